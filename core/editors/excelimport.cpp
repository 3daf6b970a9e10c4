/*
 * Imports rows of an .xls workbook through a wizard of three pages, or four when there is a
 * preview. TovabbBtnClick drives it: page 1 checks the file, page 2 the column choices, and page 3
 * reads the sheet in blocks into a temporary table. The rows are then written from the preview
 * page, or straight from page 3 when there is none. Row values travel as ImportSor field lists,
 * which ImportSorKoteg joins into multi-row inserts. m_fut marks a running read or preview write
 * and blocks paging and closing, while m_munkafuzet holds the workbook only during the read.
 */
#include "core/editors/excelimport.h"

#include "core/common.h"
#include "core/dmunit.h"
#include "core/editors/parbeszedablak.h"
#include "core/futasiallapot.h"
#include "core/widgets/ablakfejlec.h"
#include "core/widgets/listarendezo.h"
#include "core/widgets/szammegjelenito.h"
#include "core/widgets/szamjegymezo.h"
#include "platform/db/columnmodel.h"
#include "platform/db/query.h"
#include "platform/ui/filedialogservice.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QScopeGuard>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString Figyelmeztetesek = QStringLiteral("Figyelmeztetés");
const QString TovabbHint = QStringLiteral("A folytatáshoz kattintson a Tovább gombra!");

QLabel *Cimke(const QString &szoveg, QWidget *parent, bool felkover = false)
{
    auto *l = new QLabel(szoveg, parent);
    l->setWordWrap(true);
    if (felkover) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

// A warning box: its title and text on the warning colour inside a dotted frame.
QLabel *FigyelmeztetoDoboz(const QString &szoveg, QWidget *parent)
{
    // Only the message is escaped; the markup in front makes QLabel show the whole as rich text,
    // so an unescaped "<" in the message would be taken for a tag.
    auto *doboz = new QLabel(QStringLiteral("<b>FIGYELMEZTETÉS!</b><br>") + szoveg.toHtmlEscaped(), parent);
    // FormShow finds the boxes by this object name to give them their colours, so the two names
    // have to stay the same.
    doboz->setObjectName(QStringLiteral("FigyelemDoboz"));
    doboz->setWordWrap(true);
    doboz->setMargin(6);
    return doboz;
}

} // namespace

// --- Rows ----------------------------------------------------------------------------------------------------

void ImportSor::set(const QString &mezo, const QVariant &ertek)
{
    // The two lists run in parallel: m_ertekek[i] belongs to m_mezok[i]. A field set twice is
    // overwritten in place, so a column is never named twice in a statement, and the order of
    // first setting is kept, on which the grouping in ImportSorKoteg::iras depends.
    const qsizetype i = m_mezok.indexOf(mezo);
    if (i >= 0) {
        m_ertekek[i] = ertek;
        return;
    }
    m_mezok << mezo;
    m_ertekek << ertek;
}

// The field stays in the list with a null value, so the statement writes NULL explicitly. A field
// that was never set is left out of the statement altogether.
void ImportSor::urites(const QString &mezo)
{
    set(mezo, QVariant());
}

QVariant ImportSor::ertek(const QString &mezo) const
{
    // A field that was never set gives an invalid QVariant, the same as one emptied with urites,
    // so the caller cannot tell the two apart.
    const qsizetype i = m_mezok.indexOf(mezo);
    return i >= 0 ? m_ertekek.at(i) : QVariant();
}

bool ImportSor::ures(const QString &mezo) const
{
    // Null, empty and whitespace-only values all count as empty; a number 0 does not, as its text
    // is "0".
    const QVariant v = ertek(mezo);
    return v.isNull() || v.toString().trimmed().isEmpty();
}

namespace {

// The placeholders of one row of n values: "(?,?,?)".
QString SorHelyek(qsizetype n)
{
    QString jelek = QStringLiteral("(");
    for (qsizetype i = 0; i < n; ++i)
        jelek += i ? QStringLiteral(",?") : QStringLiteral("?");
    return jelek + QLatin1Char(')');
}

} // namespace

int ImportSor::beszuras(const QSqlDatabase &conn, const QString &tabla) const
{
    // Only the values are bound. The table and field names become part of the statement text, so
    // they have to be plain identifiers from the code, and the table needs an id column for the
    // returned value.
    return db::scalar(conn, QStringLiteral("insert into %1 (%2) values %3 returning id").arg(tabla, m_mezok.join(QLatin1Char(',')), SorHelyek(m_mezok.size())),
                      m_ertekek)
        .toInt();
}

QList<int> ImportSorKoteg::iras(const QSqlDatabase &conn, const QString &tabla, bool azonositok)
{
    // Neighbouring rows with the same fields in the same order share one statement; a row with a
    // different list starts the next one. The ids come back in the order of the rows, and the list
    // stays empty when azonositok is false.
    QList<int> ujak;
    // A statement takes at most 65,535 values; a few thousand keep its text short.
    constexpr qsizetype ErtekHatar = 8000;
    qsizetype elso = 0;
    while (elso < m_sorok.size()) {
        // A reference into m_sorok, which holds only because the list is left unchanged until the
        // clear after the loop.
        const QStringList &mezok = m_sorok.at(elso).m_mezok;
        const QString helyek = SorHelyek(mezok.size());
        QStringList sorok;
        QVariantList ertekek;
        qsizetype i = elso;
        // With 12 fields a statement takes 666 rows (7,992 values), and the 667th starts the next
        // one. The max lets a row of more than 8,000 fields go alone; without it no row would be
        // taken, elso would not advance and the outer loop would never end.
        for (; i < m_sorok.size() && m_sorok.at(i).m_mezok == mezok && ertekek.size() + mezok.size() <= std::max(ErtekHatar, mezok.size()); ++i) {
            sorok << helyek;
            ertekek << m_sorok.at(i).m_ertekek;
        }
        // The rows of one VALUES list are inserted, and returned, in their order.
        QSqlQuery q = db::exec(conn, QStringLiteral("insert into %1 (%2) values %3%4")
                                         .arg(tabla, mezok.join(QLatin1Char(',')), sorok.join(QLatin1Char(',')),
                                              azonositok ? QStringLiteral(" returning id") : QString()),
                               ertekek);
        while (azonositok && q.next())
            ujak << q.value(0).toInt();
        elso = i;
    }
    // Reached only when every statement went through; an exception on the way leaves all the rows
    // queued in the batch.
    m_sorok.clear();
    return ujak;
}

db::Versioned ImportSor::modositas(const QSqlDatabase &conn, const QString &tabla, int id, int latottBuildno) const
{
    // The fields megnevezes and cikkszam give "megnevezes=?,cikkszam=?", and m_ertekek supplies
    // the values in the same order. latottBuildno is the row version that the caller saw, handed
    // on with the id for the versioned update.
    QStringList beallitas;
    for (const QString &mezo : m_mezok)
        beallitas << mezo + QStringLiteral("=?");
    return db::updateVersioned(conn, tabla, beallitas.join(QLatin1Char(',')), m_ertekek, id, latottBuildno);
}

QList<QSqlRecord> ImportSorok(const QSqlDatabase &conn, const QString &tabla)
{
    // The whole table is loaded into memory at once; VeglegesIras cuts the list into blocks
    // afterwards.
    return db::rows(conn, QStringLiteral("select * from %1 order by id").arg(tabla));
}

QVariant UresbolNull(const QVariant &ertek)
{
    // Blank text becomes a null that still has the string type. Any other value is returned as it
    // came, without trimming.
    return ertek.toString().trimmed().isEmpty() ? QVariant(QMetaType::fromType<QString>()) : ertek;
}

std::optional<QVariant> EgeszSzam(const QString &szoveg)
{
    // Nine digits at most keep the value within an int (999,999,999 is below 2,147,483,647), so
    // toInt cannot overflow. " +12 " gives 12, while "3.5", a ten-digit number and blank text give
    // no value.
    static const QRegularExpression egesz(QStringLiteral("^[+-]?[0-9]{1,9}$"));
    const QString s = szoveg.trimmed();
    if (!egesz.match(s).hasMatch())
        return std::nullopt;
    return QVariant(s.toInt());
}

int CsoportMentes(const QSqlDatabase &conn, const QString &nev, const QString &tipus)
{
    // A blank name means no group and is answered with 0; a group that was asked for but cannot be
    // had ends in an exception instead.
    if (nev.trimmed().isEmpty())
        return 0;
    // PostgreSQL refuses further statements in a transaction after a failed one until it is rolled
    // back. The savepoint confines a failed group insert, so the import around it can go on. It
    // needs an open transaction, and it covers CsoportAzonosito only when that works on the same
    // connection, as conn is not passed to it.
    db::exec(conn, QStringLiteral("savepoint csoport"));
    const int id = CsoportAzonosito(nev, tipus, true);
    if (id != 0) {
        db::exec(conn, QStringLiteral("release savepoint csoport"));
        return id;
    }
    // Rolling back to a savepoint keeps the savepoint itself, so it is released as well; otherwise
    // one more would pile up with each failed group. Then the name is looked up again without
    // creating, which finds a group that exists after all.
    db::exec(conn, QStringLiteral("rollback to savepoint csoport"));
    db::exec(conn, QStringLiteral("release savepoint csoport"));
    const int meglevo = CsoportAzonosito(nev, tipus, false);
    if (meglevo == 0)
        throw db::SqlError(QStringLiteral("insert into csoportok"), QSqlError(QStringLiteral("A csoport nem hozható létre."), QString()));
    return meglevo;
}

QStringList TermekKulcsok()
{
    // The order has to match the field array in TermekKeresesKulcsra: 0 is id, 1 megnevezes, 2
    // termekkod and 3 cikkszam. Moving one entry here without the other would search by the wrong
    // column.
    return {QStringLiteral("sorszám alapján"), QStringLiteral("megnevezés alapján"), QStringLiteral("termékkód alapján"),
            QStringLiteral("cikkszám alapján")};
}

std::optional<QList<QSqlRecord>> TermekKeresesKulcsra(const QSqlDatabase &conn, int kulcsIndex, const QString &kulcs, const QString &feltetel)
{
    static const char *const mezok[] = {"id", "megnevezes", "termekkod", "cikkszam"};
    // An index outside the list is pulled to its nearer end: -1, a combo without a selection,
    // searches by id, and 7 searches by cikkszam.
    const int index = qBound(0, kulcsIndex, 3);
    // The id is compared as a number, so a key that is no whole number gives nullopt, which
    // differs from an empty list: the first means an unusable key, the second that no product
    // matched. The other keys are compared as text.
    std::optional<QVariant> ertek = index == 0 ? EgeszSzam(kulcs) : std::optional<QVariant>(kulcs);
    if (!ertek)
        return std::nullopt;
    // Two rows are enough to tell none, one and several matches apart. feltetel is put in front of
    // " and " as it stands, so a condition with an "or" at its top level needs its own
    // parentheses.
    return db::rows(conn, QStringLiteral("select * from termek where %1%2=? order by id limit 2")
                              .arg(feltetel.isEmpty() ? QString() : feltetel + QStringLiteral(" and "), QLatin1String(mezok[index])),
                    {*ertek});
}

void RaktarComboFeltoltes(QComboBox *combo, int gepRaktar)
{
    const QString sql = ValaszthatoTorzsLekerdezes(QStringLiteral("select ID,MEGNEVEZES,ALAPERTELMEZETT from raktar where torolt is null"), QString(),
                                                   QStringLiteral("order by megnevezes"), 0, 0, QString(), QString(), Futas.EngedelyezettRaktarak);
    combo->clear();
    int alap = -1;
    QSqlQuery q = db::exec(DataModule1->MainConnection(), sql);
    while (q.next()) {
        combo->addItem(q.value(1).toString(), q.value(0).toInt());
        // Only the first warehouse marked "T" counts, should several be marked.
        if (q.value(2).toString() == QLatin1String("T") && alap < 0)
            alap = combo->count() - 1;
    }
    // Zero or less means that no warehouse is set for the computer. One that is not in the
    // filtered list gives -1 here and so falls back to the default.
    const int gep = gepRaktar > 0 ? combo->findData(gepRaktar) : -1;
    // The order of preference is the computer's warehouse, the default one, the first in the list,
    // and no selection when the list is empty.
    combo->setCurrentIndex(gep >= 0 ? gep : alap >= 0 ? alap : (combo->count() > 0 ? 0 : -1));
}

// --- The wizard ------------------------------------------------------------------------------------------------

ExcelImportAblak::ExcelImportAblak(const Leiras &leiras, QWidget *parent)
    : QDialog(parent)
    , m_leiras(leiras)
{
    setWindowTitle(leiras.cim);
    Fejlec = new AblakFejlec(this);
    Fejlec->setFelirat(leiras.cim);
    HelpBtn = new QPushButton(QStringLiteral("Segítség [F1]"), this);
    HelpBtn->setFlat(true);
    // In a QDialog an auto-default button can be pressed by Enter; Help and Browse are kept out of
    // that.
    HelpBtn->setAutoDefault(false);
    connect(HelpBtn, &QPushButton::clicked, this, [this] { HelpTemakor(m_leiras.sugoTema); });

    PageControl1 = new QStackedWidget(this);
    // Pages join the stack in the order of these calls, and Oldal and OldalValtas rely on it,
    // taking the page number as the stack index plus one. A page inserted between them would shift
    // the cases in TovabbBtnClick.
    const auto lap = [this](const QString &cim) {
        auto *w = new QWidget(PageControl1);
        auto *l = new QVBoxLayout(w);
        l->addWidget(Cimke(cim, w, true));
        PageControl1->addWidget(w);
        return std::pair<QWidget *, QVBoxLayout *>(w, l);
    };

    // Page 1: the workbook and the rows.
    auto [lap1, l1] = lap(QStringLiteral("1. lépés: Táblázat megadása"));
    if (leiras.mentesFigyelmeztetes)
        l1->addWidget(FigyelmeztetoDoboz(QStringLiteral("Az adatok beemelése előtt mindenképpen javasolt a program adatbázisáról biztonsági "
                                                        "mentést készíteni, így később visszaállíthatja az eredeti állapotot!"),
                                         lap1));
    l1->addWidget(Cimke(QStringLiteral("A Tallózás gombra kattintva adja meg, mely Excel fájl-t szeretné importálni?"), lap1));
    FilenevKiir = new QLineEdit(lap1);
    FilenevKiir->setReadOnly(true);
    TallozBtn = new QPushButton(QStringLiteral("T&allózás"), lap1);
    TallozBtn->setAutoDefault(false);
    connect(TallozBtn, &QPushButton::clicked, this, &ExcelImportAblak::TallozBtnClick);
    auto *fajlSor = new QHBoxLayout;
    fajlSor->addWidget(FilenevKiir, 1);
    fajlSor->addWidget(TallozBtn);
    l1->addLayout(fajlSor);
    EditInduloSor = new SzamjegyMezo(5, lap1, SzamjegyMezo::SzerkesztoBillentyukkel);
    EditZaroSor = new SzamjegyMezo(5, lap1, SzamjegyMezo::SzerkesztoBillentyukkel);
    for (SzamjegyMezo *edit : {EditInduloSor, EditZaroSor})
        connect(edit, &QLineEdit::editingFinished, this, [this, edit] { SorszamKilepes(edit); });
    auto *sorok = new QGridLayout;
    sorok->addWidget(Cimke(QStringLiteral("A táblázat hányadik sorától induljon a beolvasás?"), lap1), 0, 0);
    sorok->addWidget(EditInduloSor, 0, 1);
    sorok->addWidget(Cimke(QStringLiteral("(Amennyiben a táblázat első sora fejlécet tartalmaz, úgy adja meg, hogy legalább a 2. sortól "
                                          "induljon a beolvasás!)"),
                           lap1),
                     1, 0, 1, 2);
    sorok->addWidget(Cimke(QStringLiteral("A táblázat hányadik soráig tartson a beolvasás?"), lap1), 2, 0);
    sorok->addWidget(EditZaroSor, 2, 1);
    l1->addLayout(sorok);
    // Empty at this point; whatever is added to it later appears on page 1 below the row limits.
    Oldal1Kiegeszites = new QVBoxLayout;
    l1->addLayout(Oldal1Kiegeszites);
    l1->addStretch();
    l1->addWidget(Cimke(TovabbHint, lap1));

    // Page 2: the columns.
    auto [lap2, l2] = lap(QStringLiteral("2. lépés: Beállítások megadása"));
    // Kept as the parent of the combos and labels that OszlopCombo and MezoSor make, so those two
    // can be called only after this constructor has run.
    Oldal2Lap = lap2;
    l2->addWidget(Cimke(QStringLiteral("Adja meg, hogy a táblázatban melyik oszlopok felelnek meg az alábbi mezőknek:"), lap2));
    ModHint = Cimke(QString(), lap2);
    l2->addWidget(ModHint);
    Mezok = new QGridLayout;
    l2->addLayout(Mezok);
    l2->addStretch();
    l2->addWidget(Cimke(TovabbHint, lap2));

    // Page 3: the check.
    auto [lap3, l3] = lap(QStringLiteral("3. lépés: Táblázat adatainak ellenőrzése"));
    l3->addWidget(FigyelmeztetoDoboz(QStringLiteral("Amennyiben a program bármilyen hibát észlel, úgy a beolvasási folyamat végét követően "
                                                    "módosítsa az Excel állományt a kiírt üzeneteknek megfelelően, majd ismételje meg ezt a "
                                                    "funkciót!"),
                                     lap3));
    LabelFolyamatjelzo = Cimke(QString(), lap3);
    l3->addWidget(LabelFolyamatjelzo);
    l3->addWidget(Cimke(QStringLiteral("Hibák, figyelmeztetések:"), lap3));
    EllenorNaplo = new QPlainTextEdit(lap3);
    EllenorNaplo->setReadOnly(true);
    l3->addWidget(EllenorNaplo, 1);
    l3->addWidget(Cimke(TovabbHint, lap3));

    // Page 4: the preview.
    if (leiras.elonezet) {
        // Without a preview none of these objects is made; ElonezetMegnyitas, ElonezetOszlop,
        // ElonezetSorok and ImportFolyamatjelzoalaphelyzet test their pointers for that case.
        auto [lap4, l4] = lap(QStringLiteral("4. lépés: Beemelni kívánt adatok megtekintése (előnézet)"));
        ImportFolyamatjelzo = Cimke(QString(), lap4);
        l4->addWidget(ImportFolyamatjelzo);
        ImportQuery = new db::ColumnModel(this);
        m_rendezo = new ListaRendezo(this);
        m_rendezo->setSourceModel(ImportQuery);
        wwDBGrid1 = new QTableView(lap4);
        wwDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
        wwDBGrid1->setModel(m_rendezo);
        // The row under the cursor is painted in the current-row colour (none when that is white).
        connect(wwDBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &i) {
            // The grid shows the sorting model, so the row number is a position in the sorted
            // view, and sorId turns it into the id of the record. 0 stands for no current row.
            m_rendezo->setAktualisSor(i.isValid() ? m_rendezo->sorId(i.row()) : 0, Futas.AktualisSorSzin);
        });
        l4->addWidget(wwDBGrid1, 1);
        l4->addWidget(Cimke(TovabbHint, lap4));
    }

    VisszaBtn = new QPushButton(QStringLiteral("&Vissza"), this);
    TovabbBtn = new QPushButton(QStringLiteral("&Tovább"), this);
    MegseBtn = new QPushButton(QStringLiteral("Mégse"), this);
    connect(VisszaBtn, &QPushButton::clicked, this, &ExcelImportAblak::VisszaBtnClick);
    connect(TovabbBtn, &QPushButton::clicked, this, &ExcelImportAblak::TovabbBtnClick);
    connect(MegseBtn, &QPushButton::clicked, this, &ExcelImportAblak::reject);
    auto *gombok = new QHBoxLayout;
    gombok->addWidget(HelpBtn);
    gombok->addStretch();
    m_visszaCimke = BillentyusGomb(VisszaBtn, QStringLiteral("[ Alt+V ]"), gombok);
    BillentyusGomb(TovabbBtn, QStringLiteral("[ Alt+T ]"), gombok);
    BillentyusGomb(MegseBtn, QStringLiteral("[ Esc ]"), gombok);

    // The margins belong to this inner layout, so that the header above it can run to the edges of
    // the window.
    auto *also = new QVBoxLayout;
    also->setContentsMargins(8, 4, 8, 8);
    also->addWidget(PageControl1, 1);
    also->addLayout(gombok);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Fejlec);
    layout->addLayout(also, 1);
}

ExcelImportAblak::~ExcelImportAblak()
{
    VezerlokLevalasztasa(this);
    // Done here rather than in accept or reject, so the temporary table is let go however the
    // dialog was closed.
    TempTablaElengedes(m_leiras.tempTabla);
}

// The shared description of imports with a preview page and a backup warning; only the arguments
// differ. The question asked on page 3, folytatasKerdes, is not filled in here.
ExcelImportAblak::Leiras ExcelImportAblak::NyilvantartasLeiras(const QString &cim, const QString &szekcio, const QString &sugoTema,
                                                               int minMagassag, const QString &tempTabla)
{
    Leiras l;
    l.cim = cim;
    l.szekcio = szekcio;
    l.sugoTema = sugoTema;
    l.fejlecKep = QStringLiteral("BigXlsImport");
    l.elonezet = true;
    l.mentesFigyelmeztetes = true;
    l.minMagassag = minMagassag;
    l.tempTabla = tempTabla;
    return l;
}

// --- Opening and closing -------------------------------------------------------------------------------

void ExcelImportAblak::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A window can get a show event more than once. FormShow runs only for the first, as a repeat
    // would go back to page 1 and replace what the user has entered with the stored values.
    if (!m_mutatva) {
        m_mutatva = true;
        FormShow();
    }
}

void ExcelImportAblak::FormShow()
{
    Fejlec->SzinekBeallitasa(this, m_leiras.fejlecKep);
    for (QLabel *doboz : findChildren<QLabel *>(QStringLiteral("FigyelemDoboz"))) {
        QPalette pal = doboz->palette();
        pal.setColor(QPalette::Window, Futas.FigyelemDobozSzin);
        doboz->setAutoFillBackground(true);
        doboz->setPalette(pal);
        doboz->setStyleSheet(QStringLiteral("border: 1px dotted %1;").arg(Futas.FigyelemKeretSzin.name()));
    }
    if (wwDBGrid1)
        TablazatBetumeret(wwDBGrid1);
    SkalazottMinimumMeret(this, 555, m_leiras.minMagassag, m_leiras.minMagassag > 0);
    // When Enter is set to move between fields, the Next button must not be the default one, or
    // Enter would turn the page instead.
    TovabbBtn->setDefault(!Futas.EnterNavigacio);
    AblakPozicioBetoltes(this);
    FilenevKiir->setText(Ertek(QStringLiteral("XLSutvonal-file"), QString()));
    // The first run starts at row 2, below a header row.
    EditInduloSor->setText(Ertek(QStringLiteral("Indulosor"), QStringLiteral("2")));
    EditZaroSor->setText(Ertek(QStringLiteral("Zarosor"), QStringLiteral("2")));
    // m_oszlopok is filled by OszlopCombo, so the combos have to exist before the first show; one
    // made later would not get its stored column.
    for (QComboBox *combo : std::as_const(m_oszlopok))
        OszlopBetoltes(combo);
    OldalValtas(1);
    TallozBtn->setFocus();
}

void ExcelImportAblak::closeEvent(QCloseEvent *event)
{
    // Reading and writing call processEvents, so a close request can arrive in the middle of the
    // loop. Letting it through would close the dialog while its own method is still running.
    if (m_fut) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void ExcelImportAblak::reject()
{
    if (m_fut)
        return;
    // QDialog's own close handling ends in reject too, so the position is saved for the window's
    // close button as well as for Escape and Cancel. The accepting paths save it themselves.
    AblakPozicioMentes(this);
    QDialog::reject();
}

void ExcelImportAblak::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && m_fut)
        return;
    if (!ParbeszedBillentyu(this, event, m_leiras.sugoTema, [] {}))
        QDialog::keyPressEvent(event);
}

// --- Settings --------------------------------------------------------------------------------------------

QString ExcelImportAblak::Ertek(const QString &nev, const QString &alap) const
{
    // The section comes from the description, so imports with different sections keep separate
    // settings under the same value names.
    return RegOlvas(true, m_leiras.szekcio, nev, alap);
}

void ExcelImportAblak::ErtekMentes(const QString &nev, const QString &ertek) const
{
    RegIras(true, m_leiras.szekcio, nev, ertek);
}

int ExcelImportAblak::IndexBetoltes(const QString &ertekNev, const QString &alapSzoveg, int elemek, int alap) const
{
    // A stored index is taken only when it is a number within the list: with 4 elements "3" gives
    // 3, while "4", "-1" and "abc" give alap.
    bool ok = false;
    const int index = Ertek(ertekNev, alapSzoveg).toInt(&ok);
    return ok && index >= 0 && index < elemek ? index : alap;
}

QComboBox *ExcelImportAblak::OszlopCombo(const QString &ertekNev)
{
    auto *combo = new QComboBox(Oldal2Lap);
    // The object name is also the name under which the chosen column is stored, so it has to be
    // unique within the section, and renaming it loses the user's earlier choice.
    combo->setObjectName(ertekNev);
    combo->addItem(QStringLiteral(" "));
    // "IW" is the first letter pair not added, so the list ends at "IV", the 256th and last column
    // of an .xls sheet. With the blank item at 0, "A" is item 1 and "IV" item 256, which
    // MunkalapOszlop counts on.
    for (QString betu = QStringLiteral("A"); betu != QLatin1String("IW"); betu = KovetkezoOszlopBetu(betu))
        combo->addItem(betu);
    combo->setCurrentIndex(-1);
    // The order of creation matters: Oldal2Fokusz gives the focus to the first combo in this list.
    m_oszlopok.append(combo);
    return combo;
}

QLabel *ExcelImportAblak::MezoSor(const QString &felirat, QWidget *vezerlo, const QString &megjegyzes, QWidget *masodik)
{
    // An empty QGridLayout already reports one row, so the first field lands in row 1 and row 0
    // stays empty.
    const int sor = Mezok->rowCount();
    auto *label = new QLabel(felirat, Oldal2Lap);
    // With a buddy set, the "&" shortcut in the label moves the focus to the control.
    label->setBuddy(vezerlo);
    Mezok->addWidget(label, sor, 0);
    Mezok->addWidget(vezerlo, sor, 1);
    if (masodik)
        Mezok->addWidget(masodik, sor, 2);
    if (!megjegyzes.isEmpty())
        Mezok->addWidget(new QLabel(megjegyzes, Oldal2Lap), sor, 3);
    return label;
}

void ExcelImportAblak::SorLathato(QLabel *cimke, bool lathato)
{
    int sor = 0;
    int oszlop = 0;
    int sorok = 0;
    int oszlopok = 0;
    const int index = Mezok->indexOf(cimke);
    if (index < 0)
        return;
    // The row is found through its label, so callers need no row numbers. Cells without an item,
    // such as a missing second control or note, are passed over in the loop.
    Mezok->getItemPosition(index, &sor, &oszlop, &sorok, &oszlopok);
    for (int i = 0; i < Mezok->columnCount(); ++i)
        if (QLayoutItem *item = Mezok->itemAtPosition(sor, i); item && item->widget())
            item->widget()->setVisible(lathato);
}

void ExcelImportAblak::OszlopBetoltes(QComboBox *combo)
{
    // Never stored: no selection (the key column starts on "A"); stored blank: the blank item.
    const QString nincs = QStringLiteral("\x01");
    // The marker cannot clash with a stored choice, since the combos hold only a blank and column
    // letters. A stored text that is not in the list ends as no selection, because findText then
    // gives -1.
    const QString ertek = Ertek(combo->objectName(), combo->objectName() == QLatin1String("OszlopAzo") ? QStringLiteral("A") : nincs);
    if (ertek == nincs)
        combo->setCurrentIndex(-1);
    else if (ertek.trimmed().isEmpty())
        combo->setCurrentIndex(0);
    else
        combo->setCurrentIndex(combo->findText(ertek, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void ExcelImportAblak::OszlopMentes(QComboBox *combo)
{
    // No selection is stored as empty text and comes back as the blank item next time. Valasztott
    // treats both as not chosen, so nothing changes for the reading.
    ErtekMentes(combo->objectName(), combo->currentIndex() >= 0 ? combo->currentText() : QString());
}

bool ExcelImportAblak::Valasztott(const QComboBox *combo)
{
    // A disabled combo keeps its letter on the screen but counts as not chosen, so its column is
    // not read.
    return combo && combo->isEnabled() && combo->currentIndex() > 0;
}

bool ExcelImportAblak::OszlopBetujelHiany(QComboBox *combo)
{
    // True means that the column is missing. Unlike Valasztott, this does not look at whether the
    // combo is enabled.
    if (combo->currentIndex() > 0)
        return false;
    combo->setFocus();
    Figyelmeztetes(QStringLiteral("Kérem, adja meg az oszlop betűjelét!"), Figyelmeztetesek);
    return true;
}

// --- Pages ---------------------------------------------------------------------------------------------------

int ExcelImportAblak::Oldal() const
{
    return PageControl1->currentIndex() + 1;
}

void ExcelImportAblak::OldalValtas(int oldal)
{
    PageControl1->setCurrentIndex(oldal - 1);
    VisszaBtn->setVisible(oldal > 1);
    m_visszaCimke->setVisible(oldal > 1);
}

QWidget *ExcelImportAblak::Oldal2Fokusz() const
{
    // Null when there are no combos; TovabbBtnClick tests for that.
    return m_oszlopok.value(0);
}

void ExcelImportAblak::TallozBtnClick()
{
    const QString fajl = ui::fileDialogs().openFileName(this, QStringLiteral("Fájlnév megadása"), KonyvtarResz(FilenevKiir->text()),
                                                        QStringLiteral("Excel fájlok (*.xls)"));
    if (fajl.isEmpty())
        return;
    FilenevKiir->setText(fajl);
    focusNextChild();
}

void ExcelImportAblak::SorszamKilepes(SzamjegyMezo *edit)
{
    bool ok = false;
    const int ertek = edit->text().toInt(&ok);
    // Empty text, 0 and anything else that is not a positive number become 1, the first row of a
    // sheet.
    edit->setText(QString::number(ok && ertek >= 1 ? ertek : 1));
}

// Refuses what is no readable .xls workbook, by its name and then by its content.
bool ExcelImportAblak::FajlEllenorzes()
{
    const QString fajl = FilenevKiir->text();
    const auto hiba = [this](const QString &uzenet) {
        Figyelmeztetes(uzenet, Figyelmeztetesek);
        TallozBtn->setFocus();
        return false;
    };
    if (fajl.isEmpty())
        return hiba(QStringLiteral("Kérem, adja meg, hogy mely Excel fájl adatait szeretné beemelni!"));
    if (!QFileInfo(fajl).isFile())
        return hiba(QStringLiteral("A megadott fájl nem található!"));
    // Four characters tell the formats apart: "lista.xls" ends in ".XLS", while "lista.xlsx" gives
    // "XLSX" without the dot and so gets the message about saving in the older format.
    const QString vege = fajl.toUpper().right(4);
    if (vege != QLatin1String(".XLS"))
        return hiba(vege == QLatin1String("XLSX") ? XlsxUzenet() : NemXlsUzenet());
    try {
        // Opened only as a trial and closed at the end of the block. TablazatBeolvasasa opens the
        // file again and handles the same errors, since the file can change while the user is on
        // page 2.
        xls::Reader proba(fajl);
    } catch (const xls::ReadError &e) {
        return hiba(OlvasasiHibaUzenet(e));
    }
    return true;
}

QString ExcelImportAblak::XlsxUzenet()
{
    return QStringLiteral("A megadott fájl nem XLS, hanem XLSX formátumú!\nNyissa meg az állományt egy táblázatkezelőben és a Mentés "
                          "másként funkciót használva mentse le a táblázatot hagyományos XLS formátumban!");
}

QString ExcelImportAblak::NemXlsUzenet()
{
    return QStringLiteral("A megadott fájl nem Excel (XLS) formátumú!");
}

QString ExcelImportAblak::OlvasasiHibaUzenet(const xls::ReadError &e)
{
    switch (e.kind()) {
    case xls::ReadError::Kind::Xlsx: return XlsxUzenet();
    case xls::ReadError::Kind::Password: return QStringLiteral("A megadott Excel fájl jelszóval védett, így nem olvasható be!");
    case xls::ReadError::Kind::NotXls: break;
    }
    return NemXlsUzenet();
}

bool ExcelImportAblak::Oldal1Tovabb()
{
    // The page's own check runs only for a readable file, and the values are stored only after
    // both have passed, so a refused file does not replace the last good one.
    if (!FajlEllenorzes() || !Oldal1Ellenorzes())
        return false;
    ErtekMentes(QStringLiteral("XLSutvonal-file"), FilenevKiir->text());
    ErtekMentes(QStringLiteral("Indulosor"), EditInduloSor->text());
    ErtekMentes(QStringLiteral("Zarosor"), EditZaroSor->text());
    return true;
}

void ExcelImportAblak::TovabbBtnClick()
{
    if (m_fut)
        return;
    // Alt+T or Enter can arrive while a row number is still being edited. Moving the focus makes
    // that field finish its editing, so SorszamKilepes corrects the number before it is used.
    TovabbBtn->setFocus();
    switch (Oldal()) {
    case 1:
        if (Oldal1Tovabb()) {
            OldalValtas(2);
            if (QWidget *w = Oldal2Fokusz())
                w->setFocus();
        }
        break;
    case 2:
        if (!Oldal2Ellenorzes())
            return;
        // The page is turned before the read so that its progress label and log can be seen while
        // the rows are coming in.
        OldalValtas(3);
        TablazatBeolvasasa();
        break;
    case 3:
        // Any line in the log, even one about a shortened cell, makes the program ask before going
        // on; an empty log passes without a question.
        if (!EllenorNaplo->toPlainText().isEmpty()
            && Kerdes(m_leiras.folytatasKerdes, QStringLiteral("Kérdés")) != QMessageBox::Yes)
            return;
        Oldal3Tovabb();
        break;
    case 4:
        if (ImportalasVeglegesitese()) {
            AblakPozicioMentes(this);
            accept();
            return;
        }
        // The write failed or was declined: the dialog stays on the preview, and the row count
        // replaces the progress text that the write left in the label.
        wwDBGrid1->setFocus();
        ImportFolyamatjelzoalaphelyzet();
        break;
    default:
        break;
    }
}

void ExcelImportAblak::Oldal3Tovabb()
{
    if (m_leiras.elonezet) {
        OldalValtas(4);
        ImportFolyamatjelzoalaphelyzet();
        showMaximized();
        return;
    }
    if (ImportalasVeglegesitese()) {
        AblakPozicioMentes(this);
        accept();
    }
}

void ExcelImportAblak::VisszaBtnClick()
{
    if (m_fut || Oldal() <= 1)
        return;
    // Undoes the maximizing done on entering the preview. It has to come before the page change,
    // after which Oldal() no longer gives 4.
    if (Oldal() == 4)
        showNormal();
    OldalValtas(Oldal() - 1);
}

void ExcelImportAblak::ImportFolyamatjelzoalaphelyzet()
{
    if (!ImportFolyamatjelzo)
        return;
    const int n = ElonezetSorok();
    ImportFolyamatjelzo->setText(n > 0 ? QString::number(n) + QStringLiteral(" sor megtekintése:")
                                       : QStringLiteral("A táblázat egyetlen beemelhető sort sem tartalmaz!"));
}

int ExcelImportAblak::ElonezetSorok() const
{
    return ImportQuery ? ImportQuery->rowCount() : 0;
}

// --- Reading -------------------------------------------------------------------------------------------------

void ExcelImportAblak::TablazatBeolvasasa()
{
    bool sikeres = false;
    {
        m_fut = true;
        HomokoraKurzor kurzor;
        // Runs on every way out, including the early return below and an exception, so the
        // workbook is closed and the buttons work again.
        const auto vege = qScopeGuard([this] {
            m_munkafuzet.reset();
            m_fut = false;
        });
        LabelFolyamatjelzo->clear();
        EllenorNaplo->clear();
        QCoreApplication::processEvents();
        if (ImportQuery)
            ImportQuery->clear();
        BeolvasasKezdete();
        try {
            m_munkafuzet = std::make_unique<xls::Reader>(FilenevKiir->text());
        } catch (const xls::ReadError &e) {
            // Qt keeps override cursors on a stack. The one taken off for the message is put back
            // afterwards, so that the count is right when kurzor goes out of scope.
            QApplication::restoreOverrideCursor();
            Figyelmeztetes(OlvasasiHibaUzenet(e), Figyelmeztetesek);
            QApplication::setOverrideCursor(Qt::WaitCursor);
            return;
        }
        const int s = EditInduloSor->text().toInt();
        const int e = EditZaroSor->text().toInt();
        // Both limits are included: rows 2 to 11 make 10. An end before the start gives 0, and the
        // loops below then read nothing.
        const int n = std::max(0, e - s + 1);
        QElapsedTimer ora;
        m_tarolando.torles();
        ElozetesEllenorzes(s, e);
        // The rows are gathered and written block by block, so a long sheet is never held in
        // memory as a whole. If BlokkMeret were 100, rows 2 to 250 would go as 2-101, 102-201 and
        // 202-250.
        for (int elso = s; elso <= e; elso += BlokkMeret) {
            const int utolso = std::min(e, elso + BlokkMeret - 1);
            for (int r = elso; r <= utolso; ++r) {
                if (Folyamat(ora, r == s)) {
                    LabelFolyamatjelzo->setText(QStringLiteral("Sorok beolvasása folyamatban (%1/%2)").arg(r - s + 1).arg(n));
                    QCoreApplication::processEvents();
                }
                SorBeolvasas(r);
            }
            m_tarolando.iras(DataModule1->MainConnection(), TempTablaNev(m_leiras.tempTabla));
        }
        LabelFolyamatjelzo->setText(QStringLiteral("Sorok beolvasása kész (%1 db)").arg(n));
        ElonezetMegnyitas();
        BeolvasasVege();
        sikeres = true;
    }
    // This stands outside the block because the guard has to clear m_fut first; otherwise
    // TovabbBtnClick would return at once. As the page is still 3, an empty log leads straight on
    // to the preview or the final write.
    if (sikeres && EllenorNaplo->toPlainText().isEmpty())
        TovabbBtnClick();
}

void ExcelImportAblak::ElonezetMegnyitas()
{
    if (!ImportQuery)
        return;
    ImportQuery->load(DataModule1->MainConnection(), ElonezetSQL());
    // The position of id depends on the query, so it is looked up again after each load.
    m_rendezo->setIdOszlop(ImportQuery->record().indexOf(QStringLiteral("id")));
}

int ExcelImportAblak::ElonezetOszlop(const QString &mezo) const
{
    return ImportQuery ? ImportQuery->record().indexOf(mezo) : -1;
}

void ExcelImportAblak::ElonezetOszlopBeallitas(const QString &mezo, const QString &cim, int szelesseg, bool lathato, int tizedes,
                                               const QString &utotag, bool kozepre)
{
    // Positions come from the loaded query, so this works only after ElonezetMegnyitas. An unknown
    // field, or a dialog without a preview, gives -1 and is passed over.
    const int oszlop = ElonezetOszlop(mezo);
    if (oszlop < 0)
        return;
    ImportQuery->setHeaderData(oszlop, Qt::Horizontal, cim);
    wwDBGrid1->setColumnHidden(oszlop, !lathato);
    GridOszlopTervezettSzelesseg(wwDBGrid1, oszlop, szelesseg);
    // A tizedes of 0 or more chooses the number display, and kozepre is then ignored; a negative
    // one leaves the column as text. The view does not take ownership of a delegate, hence the
    // grid as its parent.
    if (tizedes >= 0)
        wwDBGrid1->setItemDelegateForColumn(oszlop, new SzamMegjelenito(tizedes, utotag, wwDBGrid1));
    else if (kozepre)
        wwDBGrid1->setItemDelegateForColumn(oszlop, new IgazitoMegjelenito(Qt::AlignCenter, wwDBGrid1));
}

QString ExcelImportAblak::CellaCim(const QComboBox *combo, int r) const
{
    return combo->currentText() + QString::number(r);
}

namespace {

// The sheet row of row number r (from 1), or -1 beyond the sheet's 65,536 rows.
int MunkalapSor(int r)
{
    // The reader counts from 0: row 1 becomes 0 and row 65,536 becomes 65,535.
    return r >= 1 && r <= 65536 ? r - 1 : -1;
}

// The sheet column of a column combo: its items are a blank one, then the letters "A" to "IV".
int MunkalapOszlop(const QComboBox *combo)
{
    // "A" is item 1 and gives column 0; "AA" is item 27 and gives 26. The blank item and no
    // selection would give -1 and -2, so the callers test Valasztott first.
    return combo->currentIndex() - 1;
}

} // namespace

// By row and column rather than by the cell's address: the cells of a long sheet are read many
// thousand times, and the address would be made and parsed again for each.
xls::Cell ExcelImportAblak::Cella(const QComboBox *combo, int r) const
{
    // Outside a read there is no workbook, and a column that was not chosen has no cells: both
    // give an empty cell instead of an error, so optional columns need no test of their own.
    if (!m_munkafuzet || !Valasztott(combo))
        return {};
    return m_munkafuzet->cell(MunkalapSor(r), MunkalapOszlop(combo));
}

QString ExcelImportAblak::CellaSzoveg(const QComboBox *combo, int r) const
{
    return SortoresekCsereje(CellaNyers(combo, r)).trimmed();
}

QString ExcelImportAblak::CellaNyers(const QComboBox *combo, int r) const
{
    return Cella(combo, r).toText();
}

std::optional<double> ExcelImportAblak::CellaSzam(const QComboBox *combo, int r) const
{
    return Cella(combo, r).toNumber();
}

QString ExcelImportAblak::CellaFormatum(const QComboBox *combo, int r) const
{
    if (!m_munkafuzet || !Valasztott(combo))
        return QString();
    return m_munkafuzet->numberFormat(MunkalapSor(r), MunkalapOszlop(combo));
}

std::optional<QSqlRecord> ExcelImportAblak::TermekCella(const QComboBox *combo, int r, int kulcsIndex, const QString &feltetel,
                                                       const QString &nincs, const QString &tobb)
{
    // An empty key is not searched for at all and shares the message of an id that is no number.
    // Each failure writes exactly one log line, so the caller only has to leave the row out when
    // nothing is returned.
    const QString kulcs = CellaSzoveg(combo, r);
    const std::optional<QList<QSqlRecord>> termekek =
        kulcs.isEmpty() ? std::nullopt : TermekKeresesKulcsra(DataModule1->MainConnection(), kulcsIndex, kulcs, feltetel);
    if (!termekek)
        HibasCella(combo, r, QStringLiteral("): hiányzó/érvénytelen termék azonosító mező!"));
    else if (termekek->isEmpty())
        HibasCella(combo, r, nincs);
    else if (termekek->size() > 1)
        HibasCella(combo, r, tobb);
    else
        return termekek->first();
    return std::nullopt;
}

// --- The check log ---------------------------------------------------------------------------------------------

void ExcelImportAblak::Naplo(const QString &sor)
{
    EllenorNaplo->appendPlainText(sor);
}

void ExcelImportAblak::HibasCella(const QComboBox *combo, int r, const QString &szoveg)
{
    // The text given has to close the parenthesis opened here: "): ..." with column C and row 12
    // becomes "Hibás cella (C12): ...". The same holds for HibasSor.
    Naplo(QStringLiteral("Hibás cella (") + CellaCim(combo, r) + szoveg);
}

void ExcelImportAblak::HibasSor(int r, const QString &szoveg)
{
    Naplo(QStringLiteral("Hibás sor (") + QString::number(r) + szoveg);
}

void ExcelImportAblak::Kihagyva(int r)
{
    Naplo(QStringLiteral("A táblázat %1. sora hiba miatt kihagyva!").arg(r));
}

QString ExcelImportAblak::Csonkitas(const QString &s, int meret, const QComboBox *combo, int r, const QString &vegzodes)
{
    // A text of exactly meret characters is kept whole. A longer one is cut and logged, and that
    // log line is what makes page 3 ask before going on.
    if (s.size() <= meret)
        return s;
    Naplo(QStringLiteral("Csonkított cella (") + CellaCim(combo, r) + QStringLiteral("): ") + QString::number(meret) + vegzodes);
    return s.left(meret);
}

// --- The final write ----------------------------------------------------------------------------------------------

bool ExcelImportAblak::Folyamat(QElapsedTimer &ora, bool elso)
{
    // The label and the pending events every tenth of a second: a repaint per row would cost more
    // than reading or writing the row itself.
    if (!elso && ora.isValid() && ora.elapsed() < 100)
        return false;
    // Restarted only when a refresh is due, so the tenth of a second counts from the last refresh.
    // Restarting it for each row would keep the elapsed time short, and the label would stand
    // still.
    ora.start();
    return true;
}

void ExcelImportAblak::IrasFolyamat(int n, int osszes)
{
    // The first row always refreshes, because m_irasOra may still be running from an earlier
    // write.
    if (!Folyamat(m_irasOra, n == 1))
        return;
    if (ImportFolyamatjelzo)
        ImportFolyamatjelzo->setText(QStringLiteral("Adatok rögzítése folyamatban (%1/%2)").arg(n).arg(osszes));
    QCoreApplication::processEvents();
}

bool ExcelImportAblak::SorokHozzaadasa(const QList<QSqlRecord> &sorok, const std::function<void(const QSqlRecord &)> &sorIras)
{
    if (sorok.isEmpty()) {
        Figyelmeztetes(QStringLiteral("A táblázat egyetlen beemelhető sort sem tartalmaz!"), Figyelmeztetesek);
        return false;
    }
    bool rendben = false;
    {
        HomokoraKurzor kurzor;
        // The whole dialog is disabled for the write, so clicks that arrive while sorIras lets
        // events through have no effect.
        setEnabled(false);
        // HozzaadasElott runs inside the same transaction ahead of the first row, so its changes
        // stand or fall together with the rows.
        rendben = db::transaction(DataModule1->MainConnection(), [&] {
            if (HozzaadasElott)
                HozzaadasElott();
            for (const QSqlRecord &sor : sorok)
                sorIras(sor);
        });
        setEnabled(true);
    }
    if (!rendben)
        Figyelmeztetes(QStringLiteral("Az adatok beemelése során hiba lépett fel, a művelet megszakítva!"), Figyelmeztetesek);
    return rendben;
}

bool ExcelImportAblak::VeglegesIras(const QString &kerdes, const std::function<bool(const QList<QSqlRecord> &, QStringList &)> &blokkIras,
                                    const std::function<void(const QList<QSqlRecord> &)> &elozetes)
{
    if (ElonezetSorok() == 0) {
        Figyelmeztetes(QStringLiteral("A táblázat egyetlen beemelhető sort sem tartalmaz!"), Figyelmeztetesek);
        return false;
    }
    if (Kerdes(kerdes + QStringLiteral("\n(Figyelem: A művelet nem visszavonható!)"), QStringLiteral("Kérdés")) != QMessageBox::Yes)
        return false;
    QStringList figyelmeztetesek;
    bool rendben = false;
    {
        m_fut = true;
        HomokoraKurzor kurzor;
        wwDBGrid1->setEnabled(false);
        const auto vege = qScopeGuard([this] {
            wwDBGrid1->setEnabled(true);
            m_fut = false;
        });
        const QSqlDatabase conn = DataModule1->MainConnection();
        rendben = db::transactionIf(conn, [&] {
            // Cleared inside the body, so that warnings gathered by an earlier run of the body
            // could not be shown a second time.
            figyelmeztetesek.clear();
            // Read again from the temporary table rather than from the grid, so sorting the
            // preview has no influence on the order of writing.
            const QList<QSqlRecord> sorok = ImportSorok(conn, TempTablaNev(m_leiras.tempTabla));
            if (elozetes)
                elozetes(sorok);
            for (qsizetype elso = 0; elso < sorok.size(); elso += BlokkMeret) {
                IrasFolyamat(int(elso) + 1, int(sorok.size()));
                // A false answer leaves the remaining blocks unwritten and makes the body answer
                // false to transactionIf, which the user then sees as a broken-off import.
                if (!blokkIras(sorok.mid(elso, BlokkMeret), figyelmeztetesek))
                    return false;
            }
            return true;
        });
    }
    if (rendben) {
        Informacio(QStringLiteral("Az adatok beemelése befejeződött!"), QStringLiteral("Információ"));
        return true;
    }
    // The messages wait until the transaction is over and the cursor is back, so no transaction
    // stays open while the user reads them. After a successful write the gathered warnings are not
    // shown.
    for (const QString &f : std::as_const(figyelmeztetesek))
        Figyelmeztetes(f, Figyelmeztetesek);
    Figyelmeztetes(QStringLiteral("Az adatok beemelése során hiba lépett fel, a művelet megszakítva!"), Figyelmeztetesek);
    return false;
}
