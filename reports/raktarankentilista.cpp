/*
 * Shows stock with one column per warehouse, where the set of columns depends on the filter.
 * GenerateQuery() turns the filter's values into a statement, fills a temporary table with it and
 * reads the rows back. It also stores the names of the warehouse columns, which the totals, the
 * cell colours and the printout all rely on. CalcOsszesen() then works from the loaded rows and
 * keeps its sums in fields that the printout and the Excel export use too. The opener has to clear
 * and preset the filter before the list is shown, because the first query reads it.
 */
#include "reports/raktarankentilista.h"

#include "core/jogok.h"
#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "core/dmunit.h"
#include "core/futasiallapot.h"
#include "core/lists/keresolista.h"
#include "core/lists/kimutatas.h"
#include "core/widgets/ablakfejlec.h"
#include "core/widgets/datumvalaszto.h"
#include "core/widgets/gridlablec.h"
#include "core/widgets/listarendezo.h"
#include "core/lists/megnyitok.h"
#include "platform/db/query.h"
#include "platform/system/system.h"
#include "reports/raktarankentilistanyomt.h"
#include "reports/raktarankentilistasql.h"
#include "reports/raktarankentiszures.h"

#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>

namespace {

const QString Cim = QStringLiteral("Raktárankénti készlet kimutatás");

} // namespace

// Counts the warehouses without any condition. With the limit at 150, 150 warehouses still pass
// and 151 are too many.
bool RaktarTulSok()
{
    return RekordSzam(DataModule1->MainConnection(), QStringLiteral("id"), QStringLiteral("raktar"), QString()) > RaktarankentiMax;
}

TRaktarankentilistaForm::TRaktarankentilistaForm(QWidget *parent)
    : KimutatasAblak(Cim, QStringLiteral("Raktárankénti lista"), 800, QStringLiteral("termék"), RaktarankentiTabla,
                     QStringLiteral("kimutatas_raktarankentikeszlet.htm"), QStringLiteral("ID"), parent)
{
    setObjectName(QStringLiteral("RaktarankentilistaForm"));
    // The dialog is a child of the list and is made before anything can ask for its values;
    // GenerateQuery() uses it without testing for null.
    Szures = new TRaktarankentilistaSzuresForm(this);
    Gombok();
    GridMenu->addSection(QStringLiteral("Tételhez kapcsolódó műveletek:"));
    GridMenu->addAction(TermekAdatlapAct);
    // The colour rule works on field names, so the column number is turned into a name first. The
    // Excel export below calls the same CellaSzin(), which keeps the sheet's marks equal to the
    // screen's.
    Lista->proxy()->setCellaSzin([this](int sor, int oszlop) {
        const QSqlRecord rekord = Lista->modell()->record(sor);
        return CellaSzin(rekord, rekord.fieldName(oszlop));
    });
    ExcelLeiras.jog = Jog::RaktarankentilistaNyomtatas.kod;
    ExcelLeiras.kitoltes = [this](const QSqlRecord &rekord, const QString &mezo) { return CellaSzin(rekord, mezo); };
    // Only under a common unit: the stock columns summed and the unit named.
    ExcelLeiras.osszesen = [this](const KeresoLista::Oszlop &oszlop) { return ExcelMennyisegOsszeg(oszlop, oszlop.tizedes >= 0, KozosMee); };
}

// --- Opening ---------------------------------------------------------------------------------------

void RaktarankentiListaMegnyitas(QWidget *hivo)
{
    // An open list is named by its filter dialog, which the user may have left open behind.
    if (const TRaktarankentilistaForm *nyitott = EgyPeldany<TRaktarankentilistaForm>(); HatterbenNyitva(nyitott ? nyitott->Szures : nullptr))
        return;
    // The filter is cleared first and preset after, so that the clearing cannot undo the presets.
    // With too many warehouses the filter is asked for whatever the setting says, since an
    // unfiltered list would pass the limit.
    TRaktarankentilistaForm lista(hivo);
    lista.Szures->SzuresTorlese();
    lista.InduloElsoalaphelyzet();
    // Unlike the other lists, only "1" asks for the filter first here.
    KimutatasMegjelenites(lista.Szures, &lista, BeallitasOlvas(Beall::SzuresKimutatasElott) == QLatin1String("1") || RaktarTulSok());
}

void TRaktarankentilistaForm::InduloElsoalaphelyzet()
{
    Szures->fordulonap->setDatum(sys::today());
    Szures->KeszletenCombo->setCurrentIndex(0);
}

// Puts the list into its starting state and runs the first query. The sort field has to be set
// before GenerateQuery(), which checks it against the warehouse columns. The setting for marking
// low stock is read once here, not for each cell, so a change to it does not reach the rows
// already on show.
void TRaktarankentilistaForm::FormShow()
{
    Fejlec->SzinekBeallitasa(this, QStringLiteral("ForgalmiKimut"));
    TablazatBetumeret(wwDBGrid1);
    MinKeszletJeloles = BeallitasOlvas(Beall::MinKeszletFigyelmeztetes) == QLatin1String("1");
    MindenRaktar = true;
    SzuresLeiras.clear();
    Lista->RendezesiMezo = QStringLiteral("TERMEKNEV");
    Lista->RendezesiIrany = QStringLiteral("ASC");
    PozicioID = 0;
    OsszKeszlet = 0;
    RaktarOsszKeszletek = {0};
    KozosMee.clear();
    GenerateQuery();
    wwDBGrid1->setFocus();
    TermekOszlopFokusz();
}

// --- The list --------------------------------------------------------------------------------------

void TRaktarankentilistaForm::GenerateQuery()
{
    HomokoraKurzor homokora;
    SzuresLeirasKezdes();
    // The statement object carries everything that depends on the chosen warehouses: the table's
    // select, the deletes, the column names and the description. The table must be filled before
    // the query further down reads from it.
    const RaktarankentiUtasitas u = RaktarankentiListaSQL(Szures->Feltetelek());
    const QSqlDatabase conn = DataModule1->MainConnection();
    RaktarankentiListaLetrehozas(conn, u);
    SzuresLeiras = u.leiras;
    // These are replaced before the new rows are loaded, because CellaSzin() decides by them which
    // fields are warehouse columns.
    RaktarMezoNevek = u.raktarMezok;
    MindenRaktar = u.mindenRaktar;
    // A warehouse sorted by and then filtered out: the list goes back to the name.
    if (Lista->RendezesiMezo.contains(QLatin1String("KESZLET_"), Qt::CaseInsensitive)
        && !RaktarMezoNevek.contains(Lista->RendezesiMezo, Qt::CaseInsensitive)) {
        Lista->RendezesiMezo = QStringLiteral("TERMEKNEV");
        Lista->RendezesiIrany = QStringLiteral("ASC");
    }
    // The columns are set again at each query, as another choice of warehouses gives other fields.
    Lista->setOszlopok(RaktarankentiOszlopok(u, Futas.MennyisegTizedes));
    Lista->lekerdezes(conn, u.lekerdezes);
    SzuresLeirasLezaras();
}

// Adds up stock when the rows share one unit, since pieces and kilograms have no meaningful sum.
// Without a common unit the footer cells are emptied.
void TRaktarankentilistaForm::CalcOsszesen()
{
    const db::ColumnModel *modell = Lista->modell();
    const KozosMennyiseg kozos = KozosMennyisegSzamitas(modell, QStringLiteral("OSSZKESZLET"), QStringLiteral("MEE"));
    KozosMee = kozos.mee;
    OsszKeszlet = kozos.osszeg;
    // The list of zeros has one item per warehouse column, so an index into RaktarMezoNevek is
    // valid here as well.
    RaktarOsszKeszletek = kozos.van() ? OszlopOsszegek(modell, RaktarMezoNevek) : QList<double>(RaktarMezoNevek.size(), 0);
    const int q = Futas.MennyisegTizedes;
    Lablec->setSzoveg(QStringLiteral("OSSZKESZLET"), kozos.van() ? SzamFormat(q, OsszKeszlet) : QString());
    Lablec->setSzoveg(QStringLiteral("MEE"), KozosMee);
    for (qsizetype i = 0; i < RaktarMezoNevek.size(); ++i)
        Lablec->setSzoveg(RaktarMezoNevek.at(i), kozos.van() ? SzamFormat(q, RaktarOsszKeszletek.at(i)) : QString());
}

// Gives the warning colour for stock strictly under its minimum, and an invalid colour, meaning no
// mark, otherwise. A warehouse cell of 3 against an RMINKESZLET of 5 is marked, while 5 against 5
// is not. A null minimum reads as 0, so then negative stock alone is marked.
QColor TRaktarankentilistaForm::CellaSzin(const QSqlRecord &rekord, const QString &mezo) const
{
    if (!MinKeszletJeloles)
        return QColor();
    const auto alatta = [&](const QString &minimum) { return rekord.value(mezo).toDouble() < rekord.value(minimum).toDouble(); };
    if (RaktarMezoNevek.contains(mezo, Qt::CaseInsensitive) && alatta(QStringLiteral("RMINKESZLET")))
        return Futas.FigyelemSorSzin;
    // The total is compared with MINKESZLET only when every warehouse is a column; the sum of a
    // few warehouses could look low while the product has enough elsewhere.
    if (MindenRaktar && mezo.compare(QLatin1String("OSSZKESZLET"), Qt::CaseInsensitive) == 0 && alatta(QStringLiteral("MINKESZLET")))
        return Futas.FigyelemSorSzin;
    return QColor();
}

// --- Filter ----------------------------------------------------------------------------------------

void TRaktarankentilistaForm::SzuresActExecute()
{
    SzuresMegnyitas(Szures);
}

void TRaktarankentilistaForm::SzuresKikapcsolas()
{
    // Clearing the filter would bring back every warehouse, so it is refused above the limit and
    // the present filter stays untouched.
    if (RaktarTulSok()) {
        Figyelmeztetes(QStringLiteral("A szűrés nem kapcsolható ki, mert egy kimutatásban egyszerre maximum %1 raktár megjelenítése lehetséges!\n"
                                      "Kattintson a Szűrés gombra a szűrés megváltoztatásához!")
                           .arg(RaktarankentiMax),
                       QStringLiteral("Figyelmeztetés"));
        return;
    }
    // The opener's presets are not applied again here; the list is rebuilt from what
    // SzuresTorlese() leaves in the dialog.
    Szures->SzuresTorlese();
    PozicioID = 0;
    Frissites();
}

// --- Commands --------------------------------------------------------------------------------------

void TRaktarankentilistaForm::NyomtatasActExecute()
{
    if (!ListaNyomtathato(Jog::RaktarankentilistaNyomtatas.kod))
        return;
    // Counts the columns of the list as last built, not the ticks in the dialog, so it matches
    // what would be printed. Five columns still print, six do not.
    if (RaktarMezoNevek.size() > RaktarankentiNyomtatasMax) {
        Figyelmeztetes(QStringLiteral("Egy A4-es fekvő lapra maximum csak %1 raktár oszlop fér rá!\n"
                                      "A nyomtatás előtt szűrje be a listát max. %1 raktárra vagy mentse el a táblázatot Excel fájlba!")
                           .arg(RaktarankentiNyomtatasMax),
                       QStringLiteral("Figyelmeztetés"));
        return;
    }
    TRaktarankentilistanyomtForm form(this);
    form.exec();
}

