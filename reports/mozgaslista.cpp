/*
 * Lists the stock movements that match the filter dialog, with money totals and, for a single
 * product, a balance column. GenerateQuery reads the dialog's conditions, has the statement and
 * the columns made from them, and loads the rows; OsszValtozasOszlop then decides whether the
 * balance can be seen. FormShow must set the sort order and the settings before that first query.
 * Changes of sort, current row and grid width reach the window by signals and an event filter,
 * without a new query. The openers differ in how they fill the dialog beforehand.
 */
#include "reports/mozgaslista.h"

#include "core/jogok.h"
#include "core/bizonylattipusok.h"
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
#include "reports/mozgaslistanyomt.h"
#include "reports/mozgaslistasql.h"
#include "reports/mozgaslistaszures.h"

#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QResizeEvent>
#include <QShortcut>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>

namespace {

const QString Osszvaltozas = QStringLiteral("OSSZVALTOZAS");

} // namespace

// Passes an empty table name to the base. The document button is made before Gombok, so it
// precedes the shared buttons.
TMozgaslistaForm::TMozgaslistaForm(QWidget *parent)
    : KimutatasAblak(QStringLiteral("Készletmozgások listája"), QStringLiteral("Készletmozgások listája V02"), 800, QStringLiteral("tétel"),
                     QString(), QStringLiteral("kimutatas_mozgaslista.htm"), QStringLiteral("TERMEKID"), parent)
{
    setObjectName(QStringLiteral("MozgaslistaForm"));
    // A child of the list that lives as long as it does; the openers fill its controls before the
    // list is shown, and each query reads them again.
    Szures = new TMozgaslistaSzuresForm(this);
    // Ties of every order follow the statement: incoming lines of a day first, then header and line.
    Lista->proxy()->setForrasSorrend(true);

    BizonylatMegtekintesAct = new QAction(QStringLiteral("Bizonylat további adatai"), this);
    connect(BizonylatMegtekintesAct, &QAction::triggered, this, &TMozgaslistaForm::BizonylatMegtekintesActExecute);
    UAdatlapAct = new QAction(QStringLiteral("Partner adatlapjának megtekintése"), this);
    UAdatlapAct->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    connect(UAdatlapAct, &QAction::triggered, this, &TMozgaslistaForm::UAdatlapActExecute);
    addAction(UAdatlapAct);

    BizonylatBtn = Gomb(QStringLiteral("Bizonylat"), QStringLiteral("Modosit"), QKeySequence(), QStringLiteral("[ Enter ]"),
                        [this] { BizonylatMegtekintesActExecute(); });
    Gombok();
    ExcelLeiras.jog = Jog::MozgaslistaNyomtatas.kod;
    // The footer's money totals as values; the quantity summed, and the unit named, under a common unit.
    ExcelLeiras.osszesen = [this](const KeresoLista::Oszlop &oszlop) {
        // The lambda holds the window, not the figures, so it returns the totals as the last
        // CalcOsszesen left them.
        const QString &m = oszlop.mezo;
        if (m == QLatin1String("NETTO") || m == QLatin1String("AFA") || m == QLatin1String("BRUTTO"))
            return ExcelOsszeg{false, m == QLatin1String("NETTO") ? OsszNetto : m == QLatin1String("AFA") ? OsszAfa : OsszBrutto};
        return ExcelMennyisegOsszeg(oszlop, m == QLatin1String("KESZLETVALTOZAS"), KozosMee);
    };
    // BizonylatAllapot sets the action alone; the button has to be told through this signal.
    connect(BizonylatMegtekintesAct, &QAction::enabledChanged, BizonylatBtn, &QWidget::setEnabled);
    connect(Lista, &KeresoLista::listaBetoltve, this, &TMozgaslistaForm::NevekSzukitese);
    // The viewport is watched rather than the grid, because its width is what the columns have to
    // fit into.
    wwDBGrid1->viewport()->installEventFilter(this);

    EgyebMenu->addAction(UAdatlapAct);
    GridMenu->addSection(QStringLiteral("Tételhez kapcsolódó műveletek:"));
    GridMenu->addAction(BizonylatMegtekintesAct);
    GridMenu->addSeparator();
    GridMenu->addAction(TermekAdatlapAct);
    GridMenu->addAction(UAdatlapAct);

    connect(Lista, &KeresoLista::kivalasztas, this, &TMozgaslistaForm::BizonylatMegtekintesActExecute);
    // A new sort order shows or hides the balance at once, from the rows already loaded.
    connect(Lista, &KeresoLista::rendezesValtozas, this, &TMozgaslistaForm::OsszValtozasOszlop);
    // Tied to the grid's present selection model. Giving the grid another model would replace that
    // object, and this connection would have to be made again.
    connect(wwDBGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this, &TMozgaslistaForm::BizonylatAllapot);
}

// --- Opening ---------------------------------------------------------------------------------------

void MozgaslistaMegnyitas(QWidget *hivo)
{
    TMozgaslistaForm lista(hivo);
    lista.Szures->SzuresTorlese();
    // Comes after the reset, so that the start values are the last word on the controls they set.
    lista.InduloElsoalaphelyzet();
    KimutatasMegjelenites(lista.Szures, &lista);
}

// Opens the list directly on one product, without showing the filter dialog first. Both rights are
// required, that of the list and that of seeing purchase prices. A raktarId of 0 sets no
// warehouse.
void TermekMozgasaiMegnyitas(QWidget *hivo, int termekId, const QString &termekNev, int raktarId)
{
    if (!JogosultsagEllenorzes(Jog::MozgaslistaBelep.kod) || !JogosultsagEllenorzes(Jog::BeszerzesiarMegtekint.kod))
        return;
    // An open list is named by its filter dialog, which the user may have left open behind.
    if (const TMozgaslistaForm *nyitott = EgyPeldany<TMozgaslistaForm>(); HatterbenNyitva(nyitott ? nyitott->Szures : nullptr))
        return;
    TMozgaslistaForm lista(hivo);
    TMozgaslistaSzuresForm &szures = *lista.Szures;
    szures.SzuresTorlese();
    if (raktarId != 0) {
        // The dialog has not been shown yet, so its warehouse entries are filled here before one
        // can be ticked. The loop sets each entry, ticking the one whose id matches; if raktarId
        // is not among the warehouses loaded, none is ticked.
        SzuresListaFeltoltes(QStringLiteral("RAKTAR"), QStringLiteral("torolt is null"), QString(), QStringLiteral("ID"), QStringLiteral("MEGNEVEZES"),
                             szures.Raktarak, szures.RaktarCLB, false);
        for (TSzuresCsopRecord &raktar : szures.Raktarak)
            raktar.Bejelolve = raktar.Azonosito == QString::number(raktarId);
    }
    szures.termeknev->setText(termekNev);
    szures.termeknevszurmod->setCurrentIndex(3);
    szures.SzuresTermekID = termekId;
    lista.exec();
}

// Start values for the general opening: the period comes from the user's setting. The opening on
// one product does not call this and so brings no period of its own.
void TMozgaslistaForm::InduloElsoalaphelyzet()
{
    QDate tol;
    QDate ig;
    IdoszakSzamitas(tol, ig, BeallitasOlvas(Beall::SzuresDatumIntervallum));
    Szures->kelttol->setDatum(tol);
    Szures->keltig->setDatum(ig);
    Szures->combokeszletkezeles->setCurrentIndex(0);
}

void TMozgaslistaForm::FormShow()
{
    Fejlec->SzinekBeallitasa(this, QStringLiteral("ForgalmiKimut"));
    TablazatBetumeret(wwDBGrid1);
    SzuresLeiras.clear();
    // Must precede GenerateQuery, which compares the sort field and direction to decide whether
    // the rows already come in order.
    Lista->RendezesiMezo = QStringLiteral("DATUM");
    Lista->RendezesiIrany = QStringLiteral("ASC");
    OsszValtozasSzamolva = false;
    PozicioID = 0;
    OsszNetto = OsszAfa = OsszBrutto = OsszMennyiseg = 0;
    KozosMee.clear();
    // This and TobbRaktar are read before the query because they decide which columns it sets up.
    PolchelyKezeles = BeallitasOlvas(Beall::PolchelyKezelese) == QLatin1String("1");
    TobbRaktar = TobbRaktarVan(true);
    GenerateQuery();
    wwDBGrid1->setFocus();
    // Follows the query, since the field's column can be found only once the columns are set.
    TermekOszlopFokusz();
}

// --- The list --------------------------------------------------------------------------------------

void TMozgaslistaForm::GenerateQuery()
{
    HomokoraKurzor homokora;
    SzuresLeirasKezdes();
    const MozgasListaFeltetelek f = Szures->Feltetelek();
    const MozgasListaUtasitas utasitas = MozgasListaSQL(f);
    SzuresLeiras = utasitas.leiras;
    // The balance column is shown once the rows are known to be of one product.
    OsszValtozasSzamolva = false;
    MozgasListaOszlopAllapot allapot;
    allapot.tobbRaktar = TobbRaktar;
    // Gross prices count as used unless the setting is "0", so an empty value means yes; the shelf
    // setting in FormShow needs an explicit "1".
    allapot.bruttoAr = BeallitasOlvas(Beall::BruttoarHasznalat) != QLatin1String("0");
    allapot.polchely = PolchelyKezeles;
    // The columns depend on the conditions too, so they are set anew at each query, before the
    // rows arrive.
    Lista->setOszlopok(MozgasListaOszlopok(f, allapot));
    // The grid sorts by the sort field; the statement orders the ties. Sorted by date ascending,
    // the statement's order is the list's own and the rows are not sorted again.
    Lista->setElorendezett(Lista->RendezesiMezo.compare(QLatin1String("DATUM"), Qt::CaseInsensitive) == 0
                           && Lista->RendezesiIrany == QLatin1String("ASC"));
    // One product's lines are few: they come in one answer rather than row by row.
    Lista->lekerdezes(DataModule1->MainConnection(), utasitas.sql, utasitas.ertekek, utasitas.egyTermek);
    // Kept for ModellSorSzin, which would otherwise search for the column at each row. It is
    // looked up after setOszlopok because the position may differ from the last query's; a
    // negative value means there is no such column.
    m_egyenlegOszlop = Lista->mezoOszlop(Osszvaltozas);
    // A picked product's statement gives its lines alone; other filters may still leave one product.
    OsszValtozasSzamolva = utasitas.egyTermek ? Lista->modell()->rowCount() > 0 : EgyTermek();
    OsszValtozasOszlop();
    SzuresLeirasLezaras();
    // Called here as well as on a change of row, because a query without rows need not bring such
    // a change.
    BizonylatAllapot();
}

// Tells whether the loaded rows all carry the same product id. An empty list gives false, which
// keeps the balance hidden, and a single row gives true. With ids 7, 7, 9 the third row ends the
// search.
bool TMozgaslistaForm::EgyTermek() const
{
    const QSqlQueryModel *modell = Lista->modell();
    const int oszlop = modell->record().indexOf(QStringLiteral("TERMEKID"));
    if (modell->rowCount() == 0 || oszlop < 0)
        return false;
    const QVariant elso = modell->data(modell->index(0, oszlop), Qt::EditRole);
    for (int sor = 1; sor < modell->rowCount(); ++sor)
        if (modell->data(modell->index(sor, oszlop), Qt::EditRole) != elso)
            return false;
    return true;
}

// Shows the balance beside the change of stock, or hides it. It needs rows of one product in
// ascending date order; in another order the figures would not follow from line to line. It works
// out the state afresh at each call, so both the query and a change of sort can use it.
void TMozgaslistaForm::OsszValtozasOszlop()
{
    const int oszlop = Lista->mezoOszlop(Osszvaltozas);
    const int mennyiseg = Lista->mezoOszlop(QStringLiteral("KESZLETVALTOZAS"));
    if (oszlop < 0 || mennyiseg < 0)
        return;
    const GridElrendezesAlatt elrendezes;
    const bool latszik = OsszValtozasSzamolva && Lista->RendezesiMezo.compare(QLatin1String("DATUM"), Qt::CaseInsensitive) == 0
                         && Lista->RendezesiIrany == QLatin1String("ASC");
    wwDBGrid1->setColumnHidden(oszlop, !latszik);
    if (!latszik)
        return;
    QHeaderView *fejlec = wwDBGrid1->horizontalHeader();
    // moveSection counts the target with the moved column already taken out. With the quantity at
    // 5 and the balance at 9, the target is 6. With the balance at 2, its removal shifts the
    // quantity to 4, so the target is 5. Either way the balance lands directly to the right.
    const int cel = fejlec->visualIndex(mennyiseg) + (fejlec->visualIndex(oszlop) > fejlec->visualIndex(mennyiseg) ? 1 : 0);
    fejlec->moveSection(fejlec->visualIndex(oszlop), cel);
    // The footer's cells have to follow the columns to their new places.
    Lablec->igazitas();
}

// The change of stock is what the list is read for. In the designed layout the partner's and the
// product's names give way to it where the grid is too narrow to show it whole beside them (a
// maximised window at 1366 px, with the warehouse column): each down to 25 characters, which hold a
// name of a line. A layout the user saved stays as he left it.
void TMozgaslistaForm::NevekSzukitese()
{
    const int valtozas = Lista->mezoOszlop(QStringLiteral("KESZLETVALTOZAS"));
    QList<std::pair<int, int>> nevek;   // column, designed width
    for (const KeresoLista::Oszlop &o : Lista->oszlopok())
        if (o.mezo == QLatin1String("UGYFELNEV") || o.mezo == QLatin1String("TERMEKNEV"))
            nevek.append({Lista->mezoOszlop(o.mezo), o.szelesseg});
    // Both name columns and the change of stock must be in the list, otherwise the widths are left
    // alone.
    if (Lista->mentettElrendezes() || valtozas < 0 || nevek.size() != 2)
        return;
    const GridElrendezesAlatt elrendezes;
    QList<int> oszlopok;
    for (const auto &[oszlop, szelesseg] : nevek) {
        // Back to the designed width first: narrowing starts from there each time, so the names
        // regain their room when the window grows.
        GridOszlopTervezettSzelesseg(wwDBGrid1, oszlop, szelesseg);
        oszlopok << oszlop;
    }
    const QHeaderView *fejlec = wwDBGrid1->horizontalHeader();
    // Narrowing is wanted while the right edge of the change of stock lies beyond the visible
    // width: a column at 900 that is 90 wide ends at 990 and does not fit into 950.
    // sectionPosition ignores horizontal scrolling, so the answer does not depend on how far the
    // user has scrolled.
    GridOszlopokSzukitese(wwDBGrid1, oszlopok, 25,
                          [&] { return fejlec->sectionPosition(valtozas) + fejlec->sectionSize(valtozas) > wwDBGrid1->viewport()->width(); });
}

bool TMozgaslistaForm::eventFilter(QObject *watched, QEvent *event)
{
    // What must show depends on the width alone: a change of height (a scroll bar across) leaves it.
    if (watched == wwDBGrid1->viewport() && event->type() == QEvent::Resize) {
        const auto *meret = static_cast<QResizeEvent *>(event);
        if (meret->size().width() != meret->oldSize().width())
            NevekSzukitese();
    }
    // The resize is only observed; the event still goes on to the base and the grid.
    return KimutatasAblak::eventFilter(watched, event);
}

// Marks the rows with a negative balance. An invalid colour means no marking, which is also the
// answer while the balance is hidden, since the user could not see the reason for it.
QColor TMozgaslistaForm::ModellSorSzin(int sor) const
{
    if (m_egyenlegOszlop < 0 || wwDBGrid1->isColumnHidden(m_egyenlegOszlop))
        return QColor();
    // Rounded before the comparison, so that a tiny remainder does not mark a row that reads as
    // zero: with two decimals -0.004 is left plain and -0.01 is marked.
    if (Kerekites(Futas.MennyisegTizedes, Lista->modell()->number(sor, m_egyenlegOszlop)) < 0)
        return Futas.FigyelemDobozSzin;
    return QColor();
}

// Recomputes the totals from the loaded rows and writes them to the footer; the members also serve
// the Excel export. The sums start from zero, so repeated calls do not add up.
void TMozgaslistaForm::CalcOsszesen()
{
    OsszNetto = OsszAfa = OsszBrutto = 0;
    const db::ColumnModel *modell = Lista->modell();
    const QSqlRecord mezok = modell->record();
    const int tipus = mezok.indexOf(QStringLiteral("FEJTIPUS"));
    const int valtozas = mezok.indexOf(QStringLiteral("KESZLETVALTOZAS"));
    const int netto = mezok.indexOf(QStringLiteral("NETTO"));
    const int afa = mezok.indexOf(QStringLiteral("AFA"));
    const int brutto = mezok.indexOf(QStringLiteral("BRUTTO"));
    // The kind is read as text only where its bytes differ from the row before.
    QByteArrayView elozoTipus;
    QString fejTipus;
    for (int sor = 0; sor < modell->rowCount(); ++sor) {
        const QByteArrayView tipusBajtok = modell->text(sor, tipus);
        // The first row has no predecessor, and a null view cannot prove that the kinds are equal,
        // so these are always read as text.
        if (sor == 0 || tipusBajtok.isNull() || tipusBajtok != elozoTipus)
            fejTipus = modell->data(modell->index(sor, tipus), Qt::EditRole).toString().trimmed();
        // The view does not own its bytes: the model must not change while the loop runs.
        elozoTipus = tipusBajtok;
        // Stocktaking lines are left out of the money totals; the quantity is worked out
        // separately below.
        if (fejTipus == Bizonylat::Leltar.tipus)
            continue;
        // Value out minus value in: receipts and incoming transfer lines count against.
        const bool bejovo = fejTipus == Bizonylat::Bevetelezes.tipus
                         || (fejTipus == Bizonylat::Atadas.tipus && modell->number(sor, valtozas) > 0);
        // A receipt of 1000 and an outgoing line of 1500 give -1000 + 1500 = 500. The two sides of
        // a transfer, equal in value, cancel each other out.
        const double elojel = bejovo ? -1 : 1;
        OsszNetto += elojel * modell->number(sor, netto);
        OsszAfa += elojel * modell->number(sor, afa);
        OsszBrutto += elojel * modell->number(sor, brutto);
    }
    const KozosMennyiseg kozos = KozosMennyisegSzamitas(modell, QStringLiteral("KESZLETVALTOZAS"), QStringLiteral("MEE"));
    OsszMennyiseg = kozos.osszeg;
    KozosMee = kozos.mee;
    // Without a common unit the quantity's cell is emptied, as a sum of pieces and kilograms would
    // mean nothing.
    Lablec->setSzoveg(QStringLiteral("KESZLETVALTOZAS"), kozos.van() ? SzamFormat(Futas.MennyisegTizedes, OsszMennyiseg) : QString());
    Lablec->setSzoveg(QStringLiteral("MEE"), KozosMee);
    const int r = Futas.ReszosszegTizedes;
    Lablec->setSzoveg(QStringLiteral("NETTO"), SzamFormat(r, OsszNetto) + QStringLiteral(" Ft"));
    Lablec->setSzoveg(QStringLiteral("AFA"), SzamFormat(r, OsszAfa) + QStringLiteral(" Ft"));
    Lablec->setSzoveg(QStringLiteral("BRUTTO"), SzamFormat(r, OsszBrutto) + QStringLiteral(" Ft"));
}

// --- Filter ----------------------------------------------------------------------------------------

void TMozgaslistaForm::SzuresActExecute()
{
    SzuresMegnyitas(Szures);
}

// Clears the conditions without calling InduloElsoalaphelyzet, so the period of the opening does
// not come back.
void TMozgaslistaForm::SzuresKikapcsolas()
{
    Szures->SzuresTorlese();
    PozicioID = 0;
    Frissites();
}

// --- Commands --------------------------------------------------------------------------------------

void TMozgaslistaForm::BizonylatAllapot()
{
    // Trimmed so that a kind padded with spaces still matches its key among the openers. A kind
    // without an opener disables the command.
    const QString fejTipus = Lista->aktualisRekord().value(QStringLiteral("FEJTIPUS")).toString().trimmed();
    BizonylatMegtekintesAct->setEnabled(!Lista->ures() && Megnyito().Bizonylat.contains(fejTipus));
}

// Replaces the base's empty command, so that Enter opens the row's document.
void TMozgaslistaForm::ModositActExecute()
{
    BizonylatMegtekintesActExecute();
}

void TMozgaslistaForm::BizonylatMegtekintesActExecute()
{
    // Checked again although the action may be disabled: Enter, a chosen row and the button call
    // this function directly.
    if (Lista->ures())
        return;
    const QSqlRecord sor = Lista->aktualisRekord();
    const auto megnyito = Megnyito().Bizonylat.constFind(sor.value(QStringLiteral("FEJTIPUS")).toString().trimmed());
    if (megnyito == Megnyito().Bizonylat.constEnd())
        return;
    (*megnyito)(this, sor);
    wwDBGrid1->setFocus();
}

void TMozgaslistaForm::NyomtatasActExecute()
{
    // The print window expects its caller to have made the checks, so a refusal ends the command
    // before the window is created.
    if (!ListaNyomtathato(Jog::MozgaslistaNyomtatas.kod))
        return;
    TMozgaslistanyomtForm form(this);
    form.exec();
}

void TMozgaslistaForm::UAdatlapActExecute()
{
    // The text is for a row that has no partner.
    SorPartnerAdatlapMegtekintes(this, QStringLiteral("Ehhez a tételhez nem tartozik partner!"));
}
