#pragma once

#include "core/beallitaskulcsok.h"
#include "core/bizonylattipusok.h"
#include "core/common.h"
#include "core/listaoszlop.h"
#include "documents/bizonylatsor.h"
#include "platform/db/columnmodel.h"

#include <QDialog>
#include <QHash>
#include <functional>
#include <memory>

class BizonylatSzerkeszto;
class ExcelImportAblak;
class GridLablec;
class ListaRendezo;
class QBoxLayout;
class QLabel;
class QPlainTextEdit;
class QTextEdit;
class QAction;
class QMenu;
class QSqlQuery;
class QSqlRecord;
class QTimer;
class QTableView;
class QPushButton;
class QShortcut;

// What makes one kind of stock document in its editor: its kind, texts and setting keys.
struct BizonylatFajta : BizonylatTipus {
    explicit BizonylatFajta(const BizonylatTipus &tipus) : BizonylatTipus(tipus) {}

    QString ujCim;        // captions of a new and of a modified document
    QString modositasCim;
    QString gridNev;      // the saved layout of the line grid
    BeallitasTetel keltAllithato;   // the date may be changed
    QString sugo;
    QString betoltesTorolte;   // the document to modify has vanished
    QString mentesTorolte;     // ... at the save
    QString mentesModositotta;
    QString nincsTetel;
    QString nyomtatasKerdes;
    QString nyomtatasHiba;
    QString mentesHiba;
    QString felsoFelirat;
    QString alsoFelirat;
    QString felsoMegjegyzesHiba;   // the upper comment is longer than 20 lines
    QString hivatkozasMezo = QStringLiteral("HIVATKOZASISZAM");   // the header's reference field
    QString hivatkozasFelirat = QStringLiteral("Hivatkozási szám:");
    int hivatkozasHossz = 15;
    bool jovobeliKeltTilos = true;   // the date may not be later than today
    QString jovobeliKeltHiba = QStringLiteral("A bizonylat kelte nem lehet későbbi a mai napnál!");
    bool kedvezmeny = false;         // lines carry a discount: its column, the discount on all lines, its check
    // Lines may be read from an Excel file exactly when the kind gives its wizard for it: made for the
    // editor given (of the kind's own class), it adds lines from a sheet into the temporary line table.
    std::function<std::unique_ptr<ExcelImportAblak>(BizonylatSzerkeszto &)> excelBeolvasas;
    // A move between two of the firm's warehouses: a warehouse box in place of the partner, and
    // every line stored twice, taken from the source and added to the target warehouse. The
    // editor shows the source rows; the preparation builds the target rows from them.
    bool raktarakKozott = false;
    int minimumMagassag = 610;       // of the window at 96 pixels per inch
    BeallitasTetel arFelajanlas;     // the price offer a document built from another is repriced by
    QString forrasMegjegyzes;        // "Ez a kiadás a(z) ": the start of the text of a document built from another
    // The lines' master rows were deleted.
    QString hianyzoAdatok = QStringLiteral("A mentés nem lehetséges, mert a bizonylatot érintő adatokat (pl. raktár, termék, áfakulcs) "
                                           "egy másik felhasználó kitörölte!");

    // The kind's number for the advisory lock that orders its saves while they take their number
    // (with the year) or, a stocktake correction, its id.
    int zarKulcs() const { return 0x42495A00 + tipus.at(0).unicode(); }
};

// What every stock document editor shares, whatever its header: the edited copy in temporary
// tables of the company connection, the save (checks, preparation, the print question, up to three
// attempts one second apart, each in its own transaction, the printout of the saved document), the
// preview of the unsaved one, the deletion and the moves of its lines and the question on Cancel.
// A kind supplies its checks, preparation, attempt and printout.
class BizonylatSzerkeszto : public QDialog {
    Q_OBJECT
public:
    // Set before the window is shown: 0 for a new document.
    int ModositandoID = 0;
    // The saved document's id after a successful save.
    int MentettID = 0;
    // The line the grid stands on (0: none).
    int AktualisSorID = 0;

    // mod 0: the user's input, before the preparation; mod 1: what other users may have changed
    // meanwhile, in every attempt of the final save.
    virtual bool Ellenorzesok(int mod) = 0;
    // The checks of the input, then the temporary tables made ready for the preview: the preview
    // prints the temporary lines, so they are stamped as the temporary header's lines (and a move's
    // target rows built beside them).
    bool AdatmentesElokeszitese() { return Elokeszites(true); }
    // What the save needs of it: the checks and the totals. Each attempt posts the header afresh
    // and stamps the lines as it writes them into BIZTETEL.
    bool MentesElokeszitese() { return Elokeszites(false); }
    virtual void TeteladatokFrissitese() = 0;
    virtual void CalcOsszesen() = 0;
    int TetelekSzama() const;
    // Shows the editor modally; the saved document's id, 0 when nothing was saved.
    int Futtatas();
    // As the editor is first shown, before anything of it shows, it loads its document (Betoltes):
    // all it reads of the server it reads then. A connection lost since the last statement (the
    // computer woke from standby) or while the document loads leaves the show, and the command that
    // showed it, whose handler restores the connection: no editor opens without its document.
    void setVisible(bool visible) override;
    // The saved document's id, 0 when nothing was saved.
    int VeglegesMentes();
    void Mentes();
    void Elonezet();
    // Deletes the current line after the question.
    void Torles();
    // Moves the current line up ("FEL") or down ("LE").
    void BizonylatTetelSorrendAllitas(const QString &irany);
    // The user's saved layout of the line grid applied; its text, empty where he has none.
    QString TetelElrendezesBetoltes();
    // Without a saved layout the product's name gives way, down to 15 characters, until every
    // column fits; where the grid then leaves room at its right, the product's and the warehouse's
    // names take it as far as the lines' names need, and the product's name the rest. Again
    // whenever the grid's width changes.
    void NevOszlopokIgazitasa();
    // "Beolvasás Excel fájlból" (Ctrl+E), of the kinds whose lines may be read from a sheet.
    void ExcelImportActExecute();

    // "Beolvasás Excel fájlból" in the "Egyéb" menu of the kinds whose lines may be read from a sheet.
    QAction *ExcelImportAct = nullptr;
    QPushButton *MentesBtn = nullptr;
    QPushButton *ElonezetBtn = nullptr;
    QPushButton *MegseBtn = nullptr;
    QTableView *Grid = nullptr;
    GridLablec *Lablec = nullptr;

public slots:
    void reject() override;

protected:
    BizonylatSzerkeszto(const BizonylatFajta &fajta, QWidget *parent);
    // Drops the temporary tables.
    ~BizonylatSzerkeszto() override;

    // The checks and the totals; with sorokkal the header posted and the lines stamped too.
    virtual bool Elokeszites(bool sorokkal) = 0;
    // The document and the lists the editor offers, into the window not yet shown.
    virtual void Betoltes() = 0;

    // The kind's printout of the saved document or, in preview, of the temporary tables.
    virtual bool Nyomtatas(int id, bool elonezet, int elonezetTipus, const QString &fejTabla, const QString &tetelTabla) = 0;
    // The temporary header's id, which the preview prints.
    virtual int ElonezetID() const = 0;
    // One attempt inside its transaction: false rolls it back; with uzenet set it is not retried.
    virtual bool MentesiKiserlet(int &id, QString &uzenet) = 0;
    // The sign a line's quantity changes the stock of its warehouse with.
    virtual int KeszletElojel(int raktarId) const { Q_UNUSED(raktarId); return m_sorok.Elojel(); }
    void SorKereses(int id);
    // After a line dialog: the grid holds the focus on line id, where Enter opens it again.
    void SorraFokusz(int id);
    // The lines a move swaps the current one among; empty: all of them.
    virtual QString SorMozgatasFeltetel() const { return QString(); }
    // False with uzenet when "Készlet nem mehet mínuszba" is on and a line would take a stock below 0.
    bool KeszletRendben(QString &uzenet);
    // "Készlet nem mehet mínuszba" as this attempt's check read it.
    bool KeszletTesztKell() const { return m_mentesBeallitasok.keszletNemMinusz; }
    // The company settings the save acts on ("Készlet nem mehet mínuszba", "Minimális készlet
    // figyelmeztetés"): each attempt's check of what other users changed reads them beside its own
    // columns, the ones its statement gets from MentesBeallitasOszlopok (values appended), from the
    // row's column elso on.
    static QString MentesBeallitasOszlopok(QVariantList &ertekek);
    void MentesBeallitasokOlvasasa(const QSqlQuery &sor, int elso);
    // A failed check: the window is enabled again, the warning shown and the control focused.
    bool Hiba(const QString &uzenet, QWidget *fokusz);
    // Every command of the window runs through here: the lines, the save and the preview work on
    // the edited copy, so none of them runs once the copy is lost (MasolatElveszett).
    void Parancs(const std::function<void()> &muvelet);
    void done(int r) override;

    // The window: a shortcut that runs its command while the window is enabled; the keys every
    // editor shares (Ins new line, Alt+D the current one, Ctrl+Del delete it, Ctrl+PgUp and Ctrl+PgDn
    // move it, F9 preview, F10 save, F1 help; the keys of the "Egyéb" menu's items are their actions'
    // own), which, as every key with Ctrl or Alt, are the window's in each of its fields made by then;
    // the "Egyéb" menu, opening with the line moves; the end
    // of the button row: "Előnézet", "&Mentés" and "Mégse" with their key labels.
    QShortcut *Kulcs(const QKeySequence &kulcs, const std::function<void()> &muvelet);
    void KozosBillentyuk(const std::function<void()> &uj, const std::function<void()> &modositas);
    QMenu *EgyebMenu(QPushButton *egyeb);
    void ZaroGombok(QWidget *sav, QBoxLayout *sor);
    // A button of the row sav lays out in sor, with its key label (returned in cimke) under it; its
    // click runs muvelet as a command.
    QPushButton *SorGomb(QWidget *sav, QBoxLayout *sor, const QString &felirat, const QString &billentyu,
                         const std::function<void()> &muvelet, QLabel **cimke = nullptr);
    QShortcut *m_modositasKulcs = nullptr;
    // The row under the grid: "Új tétel", "Módosítás", "Másolás" when masolas is given, "Törlés",
    // "Egyéb" (its menu in egyebMenu, with the sheet import of the kinds that have one) and the
    // closing buttons.
    QWidget *Gombsor(const std::function<void()> &uj, const std::function<void()> &modositas, const std::function<void()> &masolas,
                     QMenu **egyebMenu);
    // The key of "Módosítás" as the user navigates: Enter, or Alt+D when Enter moves on.
    void ModositasKulcsBeallitas();
    // The grid's columns all hidden after a re-query, the line id column known; the query's record.
    QSqlRecord RacsAlaphelyzet();
    // Closes the window as soon as the event loop runs, without the question on Cancel: for a
    // document that cannot be edited.
    QTimer *m_azonnaliBezaras = nullptr;
    // The label that shows the document's number or serial, right-aligned above the header.
    QLabel *SzamSor(QBoxLayout *fo, const QString &felirat);
    // The read-only line grid over m_tetelek with its footer, the current line painted and kept in
    // AktualisSorID, its column layout saved under the kind's name. Entering the grid while it has
    // no line starts a new one with uj: the focus moving into it from another control of the
    // window, not coming back to it as the window becomes active again (a line dialog closed).
    void RacsLetrehozas(QBoxLayout *fo, const std::function<void()> &uj);
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Enter that a field of the header left to the window moves on (EnterLepes); the grid's own
    // Enter opens the line.
    void keyPressEvent(QKeyEvent *event) override;
    // The footer's quantity total and unit of the lines (BizonylatKozosMennyiseg), shown only while
    // they have one unit.
    void MennyisegLablec(const std::optional<BizonylatMennyiseg> &kozos);
    // A text box of the header or a comment box: a few lines high, scrolling past them, so that the
    // line grid takes the height the window has to spare.
    static void NehanySoros(QTextEdit *doboz);
    static void NehanySoros(QPlainTextEdit *doboz);
    // A line grid column from its row of a column table: its title, designed width and number format.
    void TetelOszlopBeallitas(const ListaOszlopLeiras &oszlop);
    db::ColumnModel *m_tetelek = nullptr;
    ListaRendezo *m_rendezo = nullptr;
    // The designed widths of the line grid's columns in characters, by field.
    QHash<QString, int> m_tervezettSzelessegek;
    // The user has a saved layout of the line grid: it stays as he left it.
    bool m_mentettElrendezes = false;

    const BizonylatFajta m_fajta;
    // The edited lines, in the kind's temporary line table.
    const BizonylatTetelek m_sorok{m_fajta};
    bool m_kellBezarni = false;
    // Set while the document loads and while a sheet is read in: the totals wait.
    bool m_betoltes = false;
    QPushButton *m_egyebGomb = nullptr;   // "Egyéb", which takes the focus when a sheet is read in

private:
    bool m_betoltve = false;
    struct MentesBeallitasok {
        bool keszletNemMinusz = false;
        bool minimumKeszletFigyelmeztetes = false;
    } m_mentesBeallitasok;
    // Told once; true while the copy is lost.
    bool MasolatElveszett();
    // A command runs, or one ended on the broken connection: a reconnection now ends it.
    bool ParancsotSzakitott() const;
    void ParancsKozbenElveszett();
    int m_futoParancsok = 0;
    // A command ended on the broken connection: the reconnection the application makes is its.
    bool m_parancsKapcsolatVesztes = false;
    void AzonnaliBezaras();
    QLabel *m_modositasCimke = nullptr;
    std::function<void()> m_ujTetel;
    bool Bezarhato();
    bool MentettNyomtatasa();
};
