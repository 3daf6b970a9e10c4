#pragma once

#include "platform/db/columnmodel.h"
#include "platform/db/query.h"
#include "platform/xls/xlsolvaso.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QList>
#include <QVariant>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class AblakFejlec;
class ListaRendezo;
class QSqlDatabase;
class QSqlRecord;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTableView;
class QVBoxLayout;
class SzamjegyMezo;

// The values of one row read from a sheet, by column, written with bound values only.
class ImportSor {
public:
    void set(const QString &mezo, const QVariant &ertek);
    // An emptied value is NULL, as a column never given one, so a required column refuses it.
    void urites(const QString &mezo);
    QVariant ertek(const QString &mezo) const;
    // NULL, or blank text.
    bool ures(const QString &mezo) const;
    // A new row of tabla; its ID.
    int beszuras(const QSqlDatabase &conn, const QString &tabla) const;
    // The row id of tabla, written only while its version is still latottBuildno, and its version
    // raised; otherwise whether another user changed or deleted it since.
    db::Versioned modositas(const QSqlDatabase &conn, const QString &tabla, int id, int latottBuildno) const;

private:
    friend class ImportSorKoteg;
    QStringList m_mezok;
    QVariantList m_ertekek;
};

// Rows bound for one table, kept until iras writes them, in the order given, in multi-row inserts
// (the rows that follow each other with the same columns in one statement).
class ImportSorKoteg {
public:
    void hozzaadas(const ImportSor &sor) { m_sorok.append(sor); }
    // Writes the rows kept and forgets them; with azonositok, the ids of the new rows, in order.
    QList<int> iras(const QSqlDatabase &conn, const QString &tabla, bool azonositok = false);
    void torles() { m_sorok.clear(); }

private:
    QList<ImportSor> m_sorok;
};

// The rows of a wizard's table, in the order they were read.
QList<QSqlRecord> ImportSorok(const QSqlDatabase &conn, const QString &tabla);
// Blank text as NULL, for the optional text columns.
QVariant UresbolNull(const QVariant &ertek);
// A whole number typed as text ("12", "-3"); none for any other text ("12a", "1 or 1=1", "1.5").
std::optional<QVariant> EgeszSzam(const QString &szoveg);
// The id of the group of the name (kind "T" or "P"), created when missing, inside the open
// transaction: under a savepoint, so that a failed creation (another workstation made the same
// group meanwhile) leaves the transaction usable. 0 for an empty name. Throws db::SqlError when the
// group can be neither found nor made.
int CsoportMentes(const QSqlDatabase &conn, const QString &nev, const QString &tipus);
// The four keys a product is found by, in the order of the key combos: "sorszám alapján" (its
// id), "megnevezés alapján", "termékkód alapján", "cikkszám alapján".
QStringList TermekKulcsok();
// The products (at most two) whose key of that index equals kulcs, among those feltetel (SQL text of
// the caller's own, or empty) allows; none when an id is not a whole number.
std::optional<QList<QSqlRecord>> TermekKeresesKulcsra(const QSqlDatabase &conn, int kulcsIndex, const QString &kulcs,
                                                      const QString &feltetel = QString());
// The warehouses the user may record in, by name, each with its id; starts on gepRaktar (the
// workstation's default warehouse) when listed, else on the company's default, else the first.
class QComboBox;
void RaktarComboFeltoltes(QComboBox *combo, int gepRaktar);

// The Excel import wizards: a workbook and a range of its rows (page 1), the sheet column of each
// field (page 2), the reading of the rows with a check log (page 3), and, for the register imports,
// a preview of the rows read (page 4) before they are written. The wizards of the document editors
// have the first three pages and hand their rows to the editor at the end of page 3.
//
// A wizard gives its fields as column combos (a blank item, then "A" to "IV"), kept per user in its
// own settings section, and the rules of reading one row; the frame reads the workbook's first
// sheet cell by cell for it.
class ExcelImportAblak : public QDialog {
    Q_OBJECT
public:
    struct Leiras {
        QString cim;             // window caption and header text
        QString szekcio;         // per-user settings section
        QString sugoTema;
        QString fejlecKep;       // picture of the header
        bool elonezet = false;   // four pages with the preview page
        bool mentesFigyelmeztetes = false;   // page 1's advice to back up first
        int minMagassag = 0;
        QString tempTabla;       // the table of the rows read, dropped when the window goes
        // Page 3's question when the log holds lines.
        QString folytatasKerdes = QStringLiteral("A feltárt hibák ellenére biztos benne, hogy folytatja az adatok beemelését?");
    };

    ~ExcelImportAblak() override;

    // A register import's description: four pages, the advice to back up, the header picture.
    static Leiras NyilvantartasLeiras(const QString &cim, const QString &szekcio, const QString &sugoTema, int minMagassag,
                                      const QString &tempTabla);

    AblakFejlec *Fejlec = nullptr;
    QStackedWidget *PageControl1 = nullptr;
    QLineEdit *FilenevKiir = nullptr;
    QPushButton *TallozBtn = nullptr;
    SzamjegyMezo *EditInduloSor = nullptr;
    SzamjegyMezo *EditZaroSor = nullptr;
    QLabel *ModHint = nullptr;            // page 2's note on the mandatory fields
    QLabel *LabelFolyamatjelzo = nullptr;
    QPlainTextEdit *EllenorNaplo = nullptr;
    QLabel *ImportFolyamatjelzo = nullptr;   // page 4's count
    QTableView *wwDBGrid1 = nullptr;         // page 4's preview
    QPushButton *VisszaBtn = nullptr;
    QPushButton *TovabbBtn = nullptr;
    QPushButton *MegseBtn = nullptr;
    QPushButton *HelpBtn = nullptr;

    // The page shown, from 1.
    int Oldal() const;
    void TovabbBtnClick();
    void VisszaBtnClick();
    void TallozBtnClick();
    // True while the rows are read or written: the buttons do nothing and the window stays open.
    bool Fut() const { return m_fut; }
    // Page 4's count label.
    void ImportFolyamatjelzoalaphelyzet();
    // The rows of the preview.
    int ElonezetSorok() const;
    // The preview's model, its columns named by field.
    db::ColumnModel *ImportQuery = nullptr;
    void reject() override;

    // Runs first inside the transaction of SorokHozzaadasa, before the rows are handed over: the
    // editor's removal of the lines the user chose not to keep, so that they go only together with
    // the new ones coming in.
    std::function<void()> HozzaadasElott;

    // The refusals of a workbook: by the name's ending, and by what opening it found.
    static QString XlsxUzenet();
    static QString NemXlsUzenet();
    static QString OlvasasiHibaUzenet(const xls::ReadError &e);

protected:
    ExcelImportAblak(const Leiras &leiras, QWidget *parent);

    // Page 1's place for the key of an update, and page 2's grid of fields.
    QVBoxLayout *Oldal1Kiegeszites = nullptr;
    QGridLayout *Mezok = nullptr;
    QWidget *Oldal2Lap = nullptr;

    // A column combo kept under ertekNev in the settings section.
    QComboBox *OszlopCombo(const QString &ertekNev);
    // A labelled row of page 2: label, the control, and a note after it (any may be empty).
    QLabel *MezoSor(const QString &felirat, QWidget *vezerlo, const QString &megjegyzes = QString(), QWidget *masodik = nullptr);
    // Shows or hides the whole row of page 2 that cimke heads.
    void SorLathato(QLabel *cimke, bool lathato);
    // The combo's stored letters, or no selection when they are not among its items.
    void OszlopBetoltes(QComboBox *combo);
    void OszlopMentes(QComboBox *combo);
    // A stored item index; one outside the list gives alap.
    int IndexBetoltes(const QString &ertekNev, const QString &alapSzoveg, int elemek, int alap) const;
    QString Ertek(const QString &nev, const QString &alap) const;
    void ErtekMentes(const QString &nev, const QString &ertek) const;
    // No column chosen: the warning, the focus on the combo, true.
    bool OszlopBetujelHiany(QComboBox *combo);
    static bool Valasztott(const QComboBox *combo);

    // What the wizard adds to the checks of page 1 and stores (the key of an update); false stays.
    virtual bool Oldal1Ellenorzes() { return true; }
    virtual QWidget *Oldal2Fokusz() const;
    // Page 2's checks and stored values; false stays on the page.
    virtual bool Oldal2Ellenorzes() = 0;
    // Before the first row: the wizard's table of rows read and its settings.
    virtual void BeolvasasKezdete() = 0;
    // Once the workbook is open, before the first row: what the wizard asks of all the rows to read
    // (elso to utolso) at once, so that the server compares them as a set rather than row by row.
    virtual void ElozetesEllenorzes(int elso, int utolso)
    {
        Q_UNUSED(elso);
        Q_UNUSED(utolso);
    }
    // The rows read are stored, and written at the end, in blocks of at most BlokkMeret.
    static constexpr int BlokkMeret = 500;
    // One sheet row, its number from 1.
    virtual void SorBeolvasas(int r) = 0;
    // Keeps a row read for the wizard's table; the frame writes the rows kept at the end of each block.
    void SorTarolas(const ImportSor &sor) { m_tarolando.hozzaadas(sor); }
    // After the last row: the preview's columns.
    virtual void BeolvasasVege() {}
    // The preview's statement (four-page wizards).
    virtual QString ElonezetSQL() const { return QString(); }
    // Puts the rows read to use; true closes the wizard with OK.
    virtual bool ImportalasVeglegesitese() = 0;

    // The cells of row r in the column of combo; an unchosen column reads as an empty cell.
    QString CellaCim(const QComboBox *combo, int r) const;
    xls::Cell Cella(const QComboBox *combo, int r) const;
    // The text of a cell: line breaks made blanks, trimmed.
    QString CellaSzoveg(const QComboBox *combo, int r) const;
    // The text unchanged (comments).
    QString CellaNyers(const QComboBox *combo, int r) const;
    // A number cell, or text that reads as a number; none for an empty cell or other text.
    std::optional<double> CellaSzam(const QComboBox *combo, int r) const;
    QString CellaFormatum(const QComboBox *combo, int r) const;

    // The product that the key cell of row r names by the key of that index, among those feltetel
    // allows; none, with the cell's line in the log, for an empty or invalid key (an id that is no
    // whole number), no product (nincs) or more than one (tobb).
    std::optional<QSqlRecord> TermekCella(const QComboBox *combo, int r, int kulcsIndex, const QString &feltetel, const QString &nincs,
                                          const QString &tobb);

    // The check log.
    void Naplo(const QString &sor);
    void HibasCella(const QComboBox *combo, int r, const QString &szoveg);
    void HibasSor(int r, const QString &szoveg);
    void Kihagyva(int r);
    // s cut to meret with the truncation line when it is longer.
    QString Csonkitas(const QString &s, int meret, const QComboBox *combo, int r, const QString &vegzodes);

    // The register imports' final write: the question, then blokkIras for the rows read, in blocks of
    // at most BlokkMeret in the order read, in one transaction, committed when every block returned
    // true. Warnings it collects are shown after the rollback, in order, then the failure warning; a
    // failed statement rolls back with the failure warning alone.
    // elozetes, when given, runs inside the transaction before the first block with all the rows:
    // what the import asks of them at once.
    bool VeglegesIras(const QString &kerdes, const std::function<bool(const QList<QSqlRecord> &blokk, QStringList &figyelmeztetesek)> &blokkIras,
                      const std::function<void(const QList<QSqlRecord> &sorok)> &elozetes = {});
    // The document imports' end: HozzaadasElott, then sorIras for every row read, in one
    // transaction, so that an error leaves the editor's lines as they were. No row gives its
    // warning, an error the failure warning; true when every row was handed over.
    bool SorokHozzaadasa(const QList<QSqlRecord> &sorok, const std::function<void(const QSqlRecord &sor)> &sorIras);
    int ElonezetOszlop(const QString &mezo) const;
    void ElonezetOszlopBeallitas(const QString &mezo, const QString &cim, int szelesseg, bool lathato, int tizedes = -1,
                                 const QString &utotag = QString(), bool kozepre = false);

    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void FormShow();
    void OldalValtas(int oldal);
    bool Oldal1Tovabb();
    bool FajlEllenorzes();
    void TablazatBeolvasasa();
    void Oldal3Tovabb();
    void SorszamKilepes(SzamjegyMezo *edit);
    void ElonezetMegnyitas();
    // Page 4's progress while the rows are written.
    void IrasFolyamat(int n, int osszes);
    static bool Folyamat(QElapsedTimer &ora, bool elso);
    QElapsedTimer m_irasOra;

    Leiras m_leiras;
    bool m_fut = false;
    bool m_mutatva = false;
    std::unique_ptr<xls::Reader> m_munkafuzet;
    ImportSorKoteg m_tarolando;
    QList<QComboBox *> m_oszlopok;
    QLabel *m_visszaCimke = nullptr;
    ListaRendezo *m_rendezo = nullptr;
};
