#pragma once

#include <QApplication>
#include <QDate>
#include <QMessageBox>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <limits>
#include <optional>

class QObject;
class QWidget;

// Shared routines that every window of the program calls.

// --- Settings stores -----------------------------------------------------------------------------
// Per installation (hkcu false) or per user (hkcu true), section under the program's key.
QString RegOlvas(bool hkcu, const QString &section, const QString &name, const QString &defaultValue);
// Failures are not reported to the user; the result tells callers that must say so.
bool RegIras(bool hkcu, const QString &section, const QString &name, const QString &value);
// Per company: table BEALLITASOK of the company database.
QString BeallitasOlvas(const QString &cim, const QString &defaultValue);
QString BeallitasOlvasKapcsolaton(const QSqlDatabase &conn, const QString &cim, const QString &defaultValue);
bool BeallitasIras(const QString &cim, const QString &value);
// A stored whole number: the default when the stored text is not one or lies outside
// minimum..maximum, so that a damaged setting never gives an unusable size, port or count.
int RegOlvasEgesz(bool hkcu, const QString &section, const QString &name, int defaultValue,
                  int minimum = std::numeric_limits<int>::min(), int maximum = std::numeric_limits<int>::max());
int BeallitasOlvasEgesz(const QString &cim, int defaultValue, int minimum = std::numeric_limits<int>::min(),
                        int maximum = std::numeric_limits<int>::max());
QString BoolSzoveg(bool value);
// A value of the settings catalogue (core/beallitaskulcsok.h), read with its default and written
// to its own store.
struct BeallitasTetel;
QString BeallitasOlvas(const BeallitasTetel &beallitas);
// ... with a default known only at run time (a folder of this computer, a mode of the pricing).
QString BeallitasOlvas(const BeallitasTetel &beallitas, const QString &alap);
bool BeallitasIras(const BeallitasTetel &beallitas, const QString &value);
// A whole-number value of the catalogue, its default when the stored text is not one or lies
// outside minimum..maximum.
int BeallitasOlvasEgesz(const BeallitasTetel &beallitas, int minimum, int maximum);
// A company value of the catalogue as an SQL expression giving what BeallitasOlvas gives, for a
// statement that reads it beside its own work; its key and default are appended to ertekek in the
// order of the text's "?".
QString BeallitasKifejezes(const BeallitasTetel &beallitas, QVariantList &ertekek);
// The folder of the automatic backups when the user chose none: in the user's data folder.
QString AutomatikusMentesAlapHelye();

// --- Messages and help ---------------------------------------------------------------------------
void Figyelmeztetes(const QString &msg, const QString &caption);
void Informacio(const QString &msg, const QString &caption);
// An error box (error icon) under the caption "Hibaüzenet".
void Hibauzenet(const QString &msg);
// A command reached from another window refuses while its own window is already open lower in the
// stack (window: the open one of that window's class, EgyPeldany<T>()): true, after the warning.
bool HatterbenNyitva(const QWidget *window);
// Opens the topic's page ("page.htm" or "page.htm#anchor") from the help folder beside the program;
// a missing page, or no program to show it, is told in a warning.
void HelpTemakor(const QString &topic);
// Opens a web address in the desktop's browser: http and https only, "http://" put in front of an
// address without a scheme. A path, a file: URL or another scheme opens nothing. False when nothing
// was opened.
bool WebCimMegnyitas(const QString &cim);
// Opens a new message to the trimmed address in the desktop's mail program. The address is
// percent-encoded whole, so that no text after it can add headers or attachments.
bool LevelIras(const QString &cim);
// A question box with the arrow cursor; returns the button pressed. Esc and the window's close
// button answer escape; NoButton leaves it to the buttons: Cancel when shown, else No. A question
// one of whose answers throws the user's work away names the answer that keeps it, or one not among
// buttons (Cancel beside Yes and No) by which the command is abandoned.
QMessageBox::StandardButton Kerdes(const QString &msg, const QString &caption,
                                   QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No,
                                   QMessageBox::StandardButton defaultButton = QMessageBox::Yes,
                                   QMessageBox::StandardButton escape = QMessageBox::NoButton);
// Before a step that leaves changed data ("Figyelem, az adatok megváltoztak!"): kerdes asks whether
// to save them. True when the step may go on: "Igen" and mentes succeeded, or "Nem" (the changes
// dropped); Esc and the close button stay with the changes.
bool ValtozasokMentese(const QString &kerdes, const std::function<bool()> &mentes);
// A message that lists rows (products, document lines): the heading, then the rows, each ended by
// sorTores. Past UzenetTetelHatar rows the text keeps the first ones and ends in "... és még N tétel",
// and the whole list goes to the box's scrollable details, so that the box still fits on the screen.
struct ListasUzenet {
    QString szoveg;
    QString reszletek;
};
constexpr int UzenetTetelHatar = 30;
ListasUzenet TetelListaUzenet(const QString &fejlec, const QStringList &sorok, const QString &sorTores);
void Figyelmeztetes(const ListasUzenet &uzenet, const QString &caption);
QMessageBox::StandardButton Kerdes(const ListasUzenet &uzenet, const QString &caption,
                                   QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No,
                                   QMessageBox::StandardButton defaultButton = QMessageBox::Yes,
                                   QMessageBox::StandardButton escape = QMessageBox::NoButton);

// --- SQL literals --------------------------------------------------------------------------------
// The body of a text literal (apostrophes doubled); in LIKE mode the user's wildcards "*" and "?"
// become "%" and "_", "**" is a literal asterisk, "%", "_" and "\" are literal, and a line break is
// a blank.
QString SQLSzoveg(const QString &s, bool likeMode);
// The LIKE pattern of a search text, as SQLSzoveg writes it in LIKE mode, for binding.
QString SQLMinta(const QString &s);
// An ISO date literal with its apostrophes; NULL for a null date.
QString SQLDatum(const QDate &date);
// A number typed on this workstation, as an SQL numeric literal (a negative one in parentheses).
// Throws std::invalid_argument when the text is not a number, or one no amount column can hold
// (1e15 or more in size), so that nothing but a number the server takes ever reaches the statement.
QString SQLSzam(const QString &s);

// --- Text helpers --------------------------------------------------------------------------------
QString KonyvtarResz(const QString &path);
QString FajlnevTisztitas(const QString &s);
QString TizedesMaszk(QChar ch, int count);
QString KarakterUtaniResz(const QString &s, QChar ch);
QString KarakterElottiResz(const QString &s, QChar ch);
QString UtolsoKarakterNelkul(const QString &s);
QString ElsoBetuNagy(const QString &s);
// Trimmed, with the first letter and every letter after a blank upper-cased; the rest unchanged.
QString KezdobetukNagyitasa(const QString &s);
QString SortoresekCsereje(const QString &s);
// The lines of a memo's text as the user sees them: a last line break opens no line, and an empty
// text has none.
int SorokSzama(const QString &text);
bool BelfoldiOrszag(const QString &orszag);
int BuildSzam(const QString &version);
QString GepNev();
int KomponensIndex(const QObject *form, const QString &name);

// --- Generic SQL helpers and master-data look-ups ------------------------------------------------
struct TAfakulcs {
    int Id = 0;
    QString RovidNev;
    QString HosszuNev;
    bool Alapertelmezett = false;
    double Kulcs = 0;
};
class QSqlQuery;
// The key on the current row of a "select * from afakulcs".
TAfakulcs AfakulcsSorbol(const QSqlQuery &query);

bool RekordLetezik(const QSqlDatabase &conn, int id, const QString &table, const QString &idField);
// Is value referenced in any of the comma-separated tables' field.
bool HivatkozasVan(const QSqlDatabase &conn, const QString &tables, const QString &field, const QVariant &value);
// where is SQL text built by the caller with the literal routines; blank for every row.
int RekordSzam(const QSqlDatabase &conn, const QString &countField, const QString &table, const QString &where);
// The row's version counter, or -1 when the row is gone; for BEALLITASOK the schema build.
int RekordBuildno(const QSqlDatabase &conn, int id, const QString &table);
// The last identity value generated on the company connection.
int UtolsoIdentity(const QString &field);

// Temporary tables of a connection ("#temp..." names).
QString TempTablaNev(const QString &name);
void TempTablaTorles(const QSqlDatabase &conn, const QString &name);
// Drops a temporary table of the company connection when the window that made it goes. A lost
// connection took the table with it already: this never throws, so destructors may call it.
void TempTablaElengedes(const QString &name) noexcept;
// A temporary copy of source's columns with their defaults, NOT NULL and identity, and no rows.
void TempTablaLetrehozas(const QSqlDatabase &conn, const QString &name, const QString &source);
// A temporary table holding the rows of a select.
void TempTablaSelectbol(const QSqlDatabase &conn, const QString &name, const QString &selectSql, const QVariantList &values = {});
// Runs muvelet with the connection's session settings named in beallitasok set to the values
// given, and sets back the values they had afterwards, also when muvelet throws: a setting left
// behind would change other windows' statements.
void BeallitasokMellett(const QSqlDatabase &conn, const QList<std::pair<QString, QString>> &beallitasok,
                        const std::function<void()> &muvelet);
// The same with the statement time-out lifted.
void IdokorlatNelkul(const QSqlDatabase &conn, const std::function<void()> &muvelet);
// A temporary copy of source (its defaults, NOT NULL and identity) filled with the rows of selectSql,
// which gives source's columns in source's order ("select s.* from source s ...", a join too). New
// rows get ids after the copied ones.
void TempTablaMasolas(const QSqlDatabase &conn, const QString &name, const QString &source, const QString &selectSql);
// The same, keeping only the named columns of source (an identity among them stays one); selectSql
// gives them in that order.
void TempTablaMasolas(const QSqlDatabase &conn, const QString &name, const QString &source, const QString &selectSql,
                      const QStringList &columns);
// After rows were inserted with their ids: every identity column of table goes on past its highest
// value (an empty table keeps its identity).
void IdentitasTovabbleptetes(const QSqlDatabase &conn, const QString &table);
// "insert into cel (id, oszlopok) select kifejezesek from forras" that numbers the new rows in the
// order rendezes sorts them: forras is a table with its joins and conditions, and binds no value.
// An insert's select keeps no ORDER BY (inside a WITH the server drops it), so every row takes an id
// of cel's identity, and the ids are handed out in order, the smallest to the first row.
QString SorrendtartoBeszuras(const QString &cel, const QStringList &oszlopok, const QStringList &kifejezesek, const QString &forras,
                             const QString &rendezes);

// The statement of a master-data combo: the active rows plus the hidden row the edited record uses.
QString ValaszthatoTorzsLekerdezes(const QString &selectSql, const QString &refCondition, const QString &orderBy, int id,
                                   int fallbackId, const QString &sourceType, const QString &defaultSourceType,
                                   const QString &idList);

QString VarosIrszbol(const QString &irsz);
QString IrszVarosbol(const QString &varos);
int CsoportAzonosito(const QString &name, const QString &kind, bool create);
TAfakulcs AfakulcsKereses(const QString &key, bool byId);
QString RaktarNev(int raktarId);
QString PartnerEUAdoszam(int partnerId);
int EUAAfakulcsId();
// 0: unused; 1: the tax number is another partner's; 2: the EU tax number is another partner's.
int AdoszamEllenorzes(const QSqlDatabase &conn, const QString &adoszam, const QString &euAdoszam, int partnerId);

// True when text is a comma-separated list of integers (or empty).
bool EgeszLista(const QString &text);

// --- Stock queries -------------------------------------------------------------------------------
// Stock is never stored: it is the sum of KESZLETVALTOZAS of the document lines (BIZTETEL) per
// product and warehouse, rounded to 6 decimals by the server. Temporary line tables of the document
// editors are passed by their "#temp..." names.

// More than one warehouse in the company; hidden ones count only when withDeleted.
bool TobbRaktarVan(bool withDeleted);
// The product's stock in one warehouse, or in all of them for raktarId 0; 0 without lines.
double TermekKeszlet(int raktarId, int termekId);
// The statement's expression of a product's stock in a warehouse, or in all of them for raktar
// "null" (the company's function KESZLET): rounded to 6 decimals, null without lines; up to and
// including datum, and without the lines of the document sajatTipus, sajatId, where those are not
// "null". Each argument is an SQL expression.
QString KeszletKifejezes(const QString &termek, const QString &raktar, const QString &datum = QStringLiteral("null"),
                         const QString &sajatTipus = QStringLiteral("null"), const QString &sajatId = QStringLiteral("null"));
// The stock function's rounding of a sum of stock changes (an SQL expression, an aggregate or a
// window sum), for statements that sum the changes of many products or rows at once.
QString KeszletKerekites(const QString &osszeg);
// A stock as a list shows it: rounded to the quantity decimals, 0 without lines.
QString ListaKeszlet(const QString &keszlet, int tizedes);
// The distinct products of a document, comma-separated; empty for none.
QString BizonylatTermekIdk(const QString &fejTipus, int fejId);
// Some warehouse holds a negative stock of the product; termekId 0: of any stock-kept product.
bool NegativKeszletVan(int termekId);
// The statement that sets a document's quantities against the stock: one row per warehouse and
// stock-kept product with raktarid, megnevezes, termekid, termeknev, summennyiseg (the document's
// quantity) and keszlet (the stock). Without tempTable the saved document's own lines are the rows
// (withoutOwn: the stock leaves them out); with tempTable the edited lines of that table are, against
// the stock without the saved lines of document fejId (0: a new document).
QString KeszletEllenorzoSQL(const QString &fejTipus, int fejId, bool withoutOwn, const QString &tempTable);
// Before a saved document is deleted: true, after the warning, when a stock would go below zero.
bool KeszletMinuszbaMegy(const QString &fejTipus, int fejId, bool withoutOwn);
// Warns about stock-kept products under their minimum stock, per warehouse and in total: those of the
// document (fejTipus and fejId > 0) and/or of termekIds (comma-separated ids), or all of them.
void MinimumKeszletFigyelmeztetes(const QString &fejTipus, int fejId, const QString &termekIds);

// --- Window, grid and button layout --------------------------------------------------------------
class QAction;
class QBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QTextDocument;
class QTextEdit;
class QWidget;

// Keeps the hourglass for the life of a step, also when it leaves by an exception.
struct HomokoraKurzor {
    HomokoraKurzor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~HomokoraKurzor() { QApplication::restoreOverrideCursor(); }
    HomokoraKurzor(const HomokoraKurzor &) = delete;
    HomokoraKurzor &operator=(const HomokoraKurzor &) = delete;
};

// The installed family that draws a Windows font named by the program (Tahoma, Arial): the font
// itself, its metric-compatible alias, or fontconfig's stand-in; chosen once per run.
QString BetuCsalad(const QString &windowsFamily);

// Detaches the window's controls from the window's own slots. The dialog bases call it in their
// destructors: QDialog's destructor then hides the window, the focus leaves its field, and no slot
// that handles a field losing the focus may run in the subclass already destroyed.
void VezerlokLevalasztasa(QObject *ablak);

// Window size per user (section "AblakMeret", value named by the window's objectName: "MAX" or
// "640x480"). Called before the window shows; with SkalazottMinimumMeret it gives the window its
// state by one rule: maximised where it was closed maximised or where its design does not fit.
void AblakMeretBetoltes(QWidget *form);
// The screen's logical pixels per inch over 96.
double KepernyoSkala(const QWidget *form);
// The windows' sizes in pixels were drawn for Tahoma 8 points on a 96 dpi screen: how much wider
// the widget's own font writes (never below 1), and a designed size grown by it, so that the texts
// the design gave room to still fit.
double BetuArany(const QWidget *w);
int TervezettMeret(const QWidget *w, int pixel);
QSize TervezettMeret(const QWidget *w, const QSize &pixel);
// The window's minimum size: the design width (and, when asked, height) grown by BetuArany, never
// more than the screen's free area holds. A window the user may maximise whose minimum does not
// fit there with a title bar opens maximised instead.
void SkalazottMinimumMeret(QWidget *form, int szelesseg, int magassag, bool magassagIs = false);
// An edit at least as wide as that many digits in its own font, with its frame: a code of that
// length (an EAN-13, a tax number) shows whole.
void KarakterSzelesseg(QLineEdit *mezo, int karakter);
void AblakMeretMentes(QWidget *form);
// Places a window about to show at its place of the run (AblakPozicioBetoltes), unless it is
// maximised; a window on the screen stays where it stands.
void AblakElhelyezes(QWidget *form);
// Window positions kept for the run in Futas.AblakPoziciok: the frame's corner. A window is placed
// there as it is about to show.
void AblakPozicioBetoltes(QWidget *form);
void AblakPozicioMentes(QWidget *form);
// Centres form over parent; without one over the main window when it is shown, else over the free
// area of the screen (what panels and task bars leave).
void AblakKozepre(QWidget *form, QWidget *parent);
void AblakKozeppont(const QWidget *form, int &x, int &y);
void AblakKozeppontra(QWidget *form, int x, int y);
// From now on every window is placed once, before it is mapped, and stays whole on the screen
// (ui::placeWindowsAsShown): nothing moves, sizes or un-maximises it after the window manager has it.
void AblakokKepernyonTartasa(QApplication &app);
// From now on a modal window that closes while the keyboard is the program's and no other of its
// windows is active hands the keyboard to the window beneath it: the nearest of its parents still shown.
// Nor does a window that a modal window blocks take the keyboard back for it from another program
// on hearing late that it lost the keyboard (ui::keepKeyboardElsewhereOnLateLoss).
void BezaraskorAlattaLevoAktivalasa(QApplication &app);

// Grid columns are the fields of the QSqlQueryModel under the grid's proxies, which keep the
// column order. A column the query does not have (a calculated one) has no field name.
QString GridMezoNev(const QTableView *grid, int column);
// The column of a field (any letter case); -1 when the grid has no such field.
int GridOszlop(const QTableView *grid, const QString &field);
// GridMezoNev of every column, read at once, and the column of a field among them as GridOszlop
// finds it: for a caller that looks up many fields.
QStringList GridMezoNevek(const QTableView *grid);
int MezoOszlop(const QStringList &nevek, const QString &field);
// Column widths in characters of the grid's font, besides the room a cell leaves around its text.
int GridOszlopSzelesseg(const QTableView *grid, int column);
void GridOszlopSzelessegBeallitas(QTableView *grid, int column, int characters);
// A column's designed width in characters, widened where its title, a date as the column shows it,
// or the widest value the caller names (as the column's delegate writes it) needs more room.
void GridOszlopTervezettSzelesseg(QTableView *grid, int column, int characters, const QVariant &legszelesebb = QVariant());
// Widens a column for what the program must show in it whole (a total under it). The layout saved
// for the user keeps the width the column had before, while the column keeps the width given.
void GridOszlopSzelesites(QTableView *grid, int column, int width);
// While the grid is too narrow for what must show whole (nemFer), narrows the columns a character at
// a time, the widest first, each down to the least number of characters given. Then the columns of
// kitoltok whose cells are cut take the room the grid leaves at its right, a character at a time,
// the narrowest first, until their cells show whole or the room is used; what room is left goes to
// the first of them, so that the grid leaves none at its right.
void GridOszlopokSzukitese(QTableView *grid, const QList<int> &columns, int legkevesebb, const std::function<bool()> &nemFer,
                           const QList<int> &kitoltok = {});
// Column order and widths per user (section "GridParameter").
void GridParameterMentes(const QTableView *grid, const QString &name);
// Returns the stored text, so that the caller knows whether a layout existed.
QString GridParameterBetoltes(QTableView *grid, const QString &name);
// Saves the layout whenever the user moves or resizes a column.
void GridParameterKovetes(QTableView *grid, const QString &name);
// While one lives, the columns a window lays out itself (after a re-query resets them) are not
// saved as the user's layout.
class GridElrendezesAlatt {
public:
    GridElrendezesAlatt();
    ~GridElrendezesAlatt();
    // Whether one lives: the columns now resized are the program's, not the user's.
    static bool Folyamatban();
    GridElrendezesAlatt(const GridElrendezesAlatt &) = delete;
    GridElrendezesAlatt &operator=(const GridElrendezesAlatt &) = delete;

private:
    bool m_elozo;
};
// The same for a grid whose layout name changes with the list it shows: name is asked at each save.
void GridParameterKovetes(QTableView *grid, std::function<QString()> name);
// Grid fonts and row height from the user's grid font size (Futas.GridBetumeret).
void TablazatBetumeret(QTableView *grid);
void GombokStilusa(QWidget *control);
// Adds a button to a button row with its key label ("[ Esc ]") centred under it; such a button
// takes no default on Enter. The label is shown and hidden with the button; it is returned for
// windows that change its text.
QLabel *BillentyusGomb(QPushButton *gomb, const QString &billentyu, QBoxLayout *sor);
// A memo under its label (whose mnemonic focuses it), stretched in a column of an editor.
QPlainTextEdit *FeliratosMemo(const QString &felirat, QWidget *parent, QBoxLayout *oszlop);
// The sort popup of a list: two items per field of the grid; each item's data is the field name.
void RendezesMenuFeltoltes(QMenu *popup, const QTableView *grid, const QString &sortField, const QString &sortDir,
                           const std::function<void(QAction *)> &onClick);

// Rich-text notes are stored as Qt rich text; a stored value without markup is plain text.
void RichTextBetoltes(QTextDocument *document, const QString &stored);
QString RichTextSimaSzoveg(const QString &stored);
// The default font of a note field: the edit's family at 10 points, or the first font of richText.
void RichEditAlapBetu(QTextEdit *edit, const QString &richText);

// --- Numbers: rounding, formatting, VAT, amount in words, barcode digits -------------------------
// Half away from zero. Intermediate results are held in extended precision and stored back into
// doubles at the same steps as the business rules say, so binary cases round alike everywhere
// (1.005 to two decimals is 1.00, 2.345 is 2.35).
double KerekitesEgeszre(long double value);
double Kerekites(int decimals, double value);
// Rounded, with the locale's thousand and decimal separators and exactly decimals digits.
QString SzamFormat(int decimals, double value);
double AfaNettobol(int decimals, double net, double rate);
// The net part of a gross amount, so that net plus its VAT gives the gross exactly.
double NettoBruttobol(int decimals, double gross, double rate);
QString SzamBetuvel(double value);
// Words of a group of one to three digits.
QString SzamBetuvelSzazas(const QString &digits);
// A complete EAN-8, EAN-13 or (any other kind) 12-digit code with its check digit.
QString VonalkodGeneralas(const QString &code, const QString &kind);

// --- Dates and preset intervals ------------------------------------------------------------------
// Replaces both dates by the interval named by code ("EV", "F1", "N3", "HO03", "HET", "NAP", or a
// menu item name such as "DatumPopup_HO03") around dateFrom (today when it is null).
void IdoszakSzamitas(QDate &dateFrom, QDate &dateTo, const QString &code);
int DatumEv(const QDate &date);
QString HonapNev(int month, bool rovid);
// 1 (and 8) Sunday ... 7 Saturday.
QString NapNev(int dayOfWeek);
// The date in the workstation's short date format.
QString RovidDatum(const QDate &date);
QString DatumSzamjegyek(const QDate &date);

// --- Prices and price warnings -------------------------------------------------------------------
// A null date means no date limit.
class QComboBox;

// A list or unit price must stay below this in size: the amount columns hold no larger one.
constexpr double ArHatar = 1e11;

// The partner's discount in percent (negative: a surcharge); 0 for partner 0 or none stored.
double PartnerKedvezmeny(int partnerId);
// The product's list prices; 0 for product 0.
void TermekListaar(int termekId, double &net, double &gross);
// The unit prices after discount of the product's newest receipt line up to date; returns are skipped.
void UtolsoBeszerzesiAr(int termekId, double &net, double &gross, const QDate &date);
// The purchase prices as sub-selects for a statement over many lines: termek is the product (an SQL
// expression), datum the newest receipt date that counts (an SQL expression, "sz.kelt" to correlate
// with a document, a literal, or empty for none), tizedes the decimals of the result (-1: unrounded).
// Both give 0 where the product has no price. The last purchase price: the unit price after discount
// of the newest receipt line, returns skipped.
QString UtolsoBeszerzesiArSQL(bool net, const QString &termek, const QString &datum, int tizedes);
// The weighted average: the receipt lines' value over their quantity; 0 when that sums to 0.
QString SulyozottAtlagarSQL(bool net, const QString &termek, const QString &datum, int tizedes);
// The receipt lines that count for the last purchase price dated after one moment and before another
// (two placeholders), product by product in the order in which the price takes them: the last of a
// product up to a moment is its last purchase price there. Columns termekid, the date as whole
// microseconds (datum; see IdopontSQL) and the unit price rounded to tizedes (ar).
QString BeszerzesekSQL(bool net, int tizedes);
// A timestamp column as whole microseconds, so that moments read from several statements compare as
// numbers on the program's side.
QString IdopontSQL(const QString &oszlop);

// The running average cost of one product, fed with its stock lines in time order (by date, the
// incoming lines of a day first, then by kind and line id); transfers are not fed, since they do not
// change the company's stock. Receipts add their own value, other lines move value at the average.
class CsusztatottAtlag {
public:
    void Tetel(QChar fejTipus, double keszletvaltozas, double egysegar);
    // 0 while the product never had a positive stock.
    double Atlagar() const { return m_atlag; }

private:
    double m_mennyiseg = 0;
    double m_ertek = 0;
    double m_atlag = 0;
};

// The stock lines of the products that termekFeltetel selects (SQL text on termekid), in the order of
// the running average product by product, with the columns termekid, id, fejtipus, keszletvaltozas
// and ear (the net or gross unit price). With kiadasokIs the issue lines without a stock change come
// too (they change no average but are priced by it).
QString CsusztatottAtlagarSQL(bool net, const QDate &date, const QString &termekFeltetel, bool kiadasokIs = false);
// Its product condition naming the products by their ids. A list whose products stand in a temporary
// table names them so: a statement that reads a temporary table runs without parallel workers, which
// doubles the time of sorting a company's lines.
QString CsusztatottAtlagTermekek(const QList<int> &termekIdk);
struct CsusztatottAtlagSor {
    int termekId = 0;
    int id = 0;
    QChar fejTipus;
    double keszletvaltozas = 0;
    double egysegar = 0;
};
// Walks the lines that sql selects (those columns, in that order) for many products in one pass:
// sorUtan (may be empty) runs after every line with the product's average so far, termekVege after
// the last line of each product. Both may run statements on the company connection, since the lines
// are read before the walk.
// beolvasva, when given, learns the number of lines before the walk starts. ertekek are bound to the
// placeholders of sql.
void CsusztatottAtlagSeta(const QString &sql, const std::function<void(const CsusztatottAtlagSor &sor, double atlag)> &sorUtan,
                          const std::function<void(int termekId, double atlag)> &termekVege,
                          const std::function<void(qsizetype sorok)> &beolvasva = {}, const QVariantList &ertekek = {});
double CsusztatottAtlagar(int termekId, bool net, const QDate &date);
// Value of the product's receipt lines over their quantity, rounded to the unit-price decimals; 0 when
// the quantities add up to 0.
double SulyozottAtlagar(int termekId, bool net, const QDate &date);
// The price hint of the item dialog: the partner's last price (partnerId > 0) or the list price
// (partnerId < 0), and the last purchase price for users with the right to see it. Empty on a
// database error.
QString ArInformacio(int partnerId, int termekId, const QDate &date);
// Warns about lines of tempTable priced below the product's last purchase price (company setting).
void UtbeszarAlattiFigyelmeztetes(const QString &fejTipus, const QString &tempTable, const QDate &date);
// termekId > 0: termekId when the product takes no discount, else 0. Otherwise the line id of the
// first line of tempTable that gives a discount on such a product, else 0.
int NemKedvezmenyezhetoTermek(int termekId, const QString &tempTable);
// Rounds every product's list prices to decimals from the gross or the net price, in one transaction;
// false, after the warning, when it was rolled back.
bool EgysegarakUjraszamitasa(bool grossBase, int decimals);

// The price offered on a new document line, stored per document kind as a code:
// "NINCS", "CIKKAR", "CSUSZTATOTT", "MERLEGELT", "UTBESZAR".
void ArFelajanlasComboFeltolt(QComboBox *combo);
// The item of a code; 0 ("Nincs") for any other code.
int GetArFelajanlasComboItemindex(const QString &code);
// The code of an item; "NINCS" for any other index.
QString GetArFelajanlasStrFromItemIndex(int index);

// --- Document numbering, decimal settings, line order and document helpers -----------------------
class QPlainTextEdit;

// Prefix + year + "/" + the serial zero-padded to at least five digits.
QString BizonylatszamFormat(int year, int serial, const QString &prefix);
// The serial after the highest of the prefix and year in table; 1 for the first. Two workstations
// may get the same one: the unique document number decides at saving. With zar, inside a
// transaction, it is read under the transaction's advisory lock (zar, year), which the saves of one
// kind and year queue on: the lock and the look-up go in one round trip, and the look-up runs once
// the lock is granted, so it sees every number saved before.
int KovetkezoSorszam(int year, const QString &prefix, const QString &table, std::optional<int> zar = std::nullopt);
// Its statement: the highest SORSZAM of a year (first value) among the numbers like a pattern
// (second value) in table, answered from the table's index on (EV, SORSZAM).
QString KovetkezoSorszamSQL(const QString &table);
// The id after the highest of a table without identity; in an empty table the company setting
// "Kezdő sorszám (" + table + ")". With zar, inside a transaction, it is read as KovetkezoSorszam
// reads its serial, under the transaction's advisory lock (zar, 0): no year is 0.
int KovetkezoAzonosito(const QString &table, const QString &field, std::optional<int> zar = std::nullopt);
// The four current decimal settings as digits: quantity, unit price, line total, document total.
QString TizedesBeallitasSzoveg();
void TizedesBeallitasBontas(const QString &s, int &qty, int &unitPrice, int &line, int &total);
// A saved document can be worked on only while no current decimal setting is smaller than its own.
bool TizedesBeallitasEllenorzes(const QString &s);
QString BizonylatTizedesBeallitas(int id, const QString &table);
// Swaps a line of an editor's line table with the previous ("FEL") or next ("LE") one among the lines
// that condition (SQL text, or blank for all) selects. The line order is the order of ID, so the rows
// from the earlier one on are inserted again. The moved line's new id; 0 when nothing moved.
int SorMozgatas(int id, const QString &direction, const QString &table, const QString &condition);
// The logo printed on documents; 0 for none.
int LogoId();
// The same as an SQL expression, for the statement that writes it; its values appended to ertekek.
QString LogoIdKifejezes(QVariantList &ertekek);
// The envelope's address lines, from the partner's mailing address when partnerId is not 0.
void BoritekCimKitoltes(QPlainTextEdit *memo, const QString &name, const QString &city, const QString &street,
                        const QString &irsz, const QString &country, int partnerId);
// Upper case as the Windows ANSI rules make it: letter by letter, accents kept, ß one letter.
QString AnsiNagybetu(const QString &s);
// The lines of a mailing address: a foreign one street first, then postcode and city, then its
// country; a domestic one ("Magyarország" in any case) city, street, postcode and no country. A
// blank country is the company's default.
QStringList CimzesSorok(const QString &name, const QString &city, const QString &street, const QString &irsz, const QString &country);

// The quantity total of document lines (the rows of table that condition selects, its "?" bound to
// values) when all of them have one unit, compared trimmed and without case ("db" and "DB " are
// one), with the unit as the first line has it; nothing for no line or several units.
struct BizonylatMennyiseg {
    double osszeg = 0;
    QString mee;
};
std::optional<BizonylatMennyiseg> BizonylatKozosMennyiseg(const QSqlDatabase &conn, const QString &table, const QString &condition,
                                                          const QVariantList &values = {});
// The same for a statement that sums the lines for more: the three columns it selects over the
// lines (with "id" and "mee"), and the total read from its row, the columns from first on.
QString BizonylatKozosMennyisegOszlopok();
std::optional<BizonylatMennyiseg> BizonylatKozosMennyisegErtek(const QSqlQuery &row, int first);

// --- Report, print and Excel helpers -------------------------------------------------------------
class QComboBox;
namespace report {
class Report;
struct Item;
} // namespace report

// The caller's check before any print or preview: false, with the warning, when no printer is installed.
bool NyomtatoEllenorzes();
// The user's printer, tray, duplex and margins on a list (document false) or a document printout.
void NyomtatoBeallitas(report::Report &report, bool document);
// Envelopes and label sheets go to the user's envelope printer and tray, one copy.
void BoritekNyomtatoBeallitas(report::Report &report);
// The font printing falls back on when the one chosen in the settings is not installed.
inline const QString HelyettesitoBetutipus = QStringLiteral("Palatino Linotype");
// The company's document font or the user's list font on every text of the reports.
void RiportBetutipusBeallitas(const QList<report::Report *> &reports, bool document);
// Frame lines of a document printout (frame is the company setting "Keret megjelenitese").
void BizonylatKeretBeallitas(report::Report &report, int frame);
// Prints the report (pages: 1-based, empty for all), copy by copy when the user simulates
// collation; a printing error is shown and gives false. A printer that writes a PDF file asks for
// the file first (the dialog of PDFMentes); cancelling it prints nothing and gives false.
bool DuplexNyomtatas(report::Report &report, const QList<int> &pages = {});
void MemoRichTextCsere(report::Item &memo, report::Item &rich);
// The save dialog of a PDF file in the per-user "PDF path", proposing name without its dots; the
// folder chosen is written back. Empty when cancelled.
QString PDFFajlValasztas(const QString &name);
bool PDFMentes(report::Report &report, const QString &name);
// After a file was saved: the question kerdes, and Yes opens the file with the desktop's program
// (a failure shown as an error).
void MentettFajlMegnyitasa(const QString &kerdes, const QString &path);
void PDFBeallitasokBetoltese();
QString AlapertelmezettCsere(const QString &s);
QString BetuvagasKorrekcio(const QString &fontName, const QString &deviceType);
void BetutipusListaFeltoltes(QComboBox *combo);
// Every printable installed font, with nev selected; a name fontconfig answers only with a
// stand-in (Arial) is offered as it is written, so that keeping it keeps the name.
void BetutipusValasztoFeltoltes(QComboBox *combo, const QString &nev);
// With its trailing separator.
QString TempKonyvtar();
// A folder kept in the settings (PDF and XLS paths): one carried over from Windows ("C:\") or none
// is the user's home here.
QString HelyiKonyvtar(const QString &folder);
void FajlTorles(const QString &fileName);
QString KovetkezoOszlopBetu(const QString &col);
int ExcelIgazitas(int align);
