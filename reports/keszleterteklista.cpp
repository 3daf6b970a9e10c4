/*
 * Shows the stock value list and keeps its totals, in a normal and an idle stock form that differ
 * in title and starting filter. The opening function prepares the filter dialog first, and
 * FormShow then reads the stored settings and calls GenerateQuery. That call gathers the
 * conditions from the dialog, the settings and the basis combo, creates the list's data, works out
 * running averages where the basis needs them and only then loads the rows. CalcOsszesen sums the
 * loaded rows for the footer and leaves the common unit for the Excel export.
 */
#include "reports/keszleterteklista.h"

#include "core/jogok.h"
#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "core/dmunit.h"
#include "core/folyamatban.h"
#include "core/futasiallapot.h"
#include "core/lists/keresolista.h"
#include "core/lists/kimutatas.h"
#include "core/widgets/ablakfejlec.h"
#include "core/widgets/datumvalaszto.h"
#include "core/widgets/gridlablec.h"
#include "core/widgets/osszegmezo.h"
#include "core/lists/megnyitok.h"
#include "platform/db/query.h"
#include "platform/system/system.h"
#include "reports/keszletertekszures.h"
#include "reports/keszleterteklistanyomt.h"
#include "reports/keszleterteklistasql.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QShortcut>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <cmath>

namespace {

const QString Cim = QStringLiteral("Készletérték kimutatás");
const QString ElfekvoCim = QStringLiteral("Készletérték kimutatás - elfekvő készlet");

} // namespace

TKeszleterteklistaForm::TKeszleterteklistaForm(QWidget *parent)
    : KimutatasAblak(Cim, QStringLiteral("Készletérték kimutatás V2"), 946, QStringLiteral("termék"), KeszletErtekTabla,
                     QStringLiteral("kimutatas_keszletertek.htm"), QStringLiteral("ID"), parent)
{
    setObjectName(QStringLiteral("KeszleterteklistaForm"));
    // The filter dialog is a child of the list and is destroyed with it. It has to exist before
    // the opening function sets its starting values.
    Szures = new TKeszletertekSzuresForm(this);
    auto *alapCimke = new QLabel(QStringLiteral("Készletérték számítás alapja:"), this);
    ComboKeszletErtekAlapja = new QComboBox(this);
    ComboKeszletErtekAlapja->addItems(KeszletErtekAlapok);
    alapCimke->setBuddy(ComboKeszletErtekAlapja);
    QHBoxLayout *alap = sorCsoport(true);
    alap->addWidget(alapCimke);
    alap->addWidget(ComboKeszletErtekAlapja);
    // The activated signal comes only from the user's choice, not from setCurrentIndex. It also
    // comes when the same item is picked again, which then refreshes the list.
    connect(ComboKeszletErtekAlapja, &QComboBox::activated, this, &TKeszleterteklistaForm::ComboKeszletErtekAlapjaChange);
    Gombok();
    GridMenu->addSection(QStringLiteral("Tételhez kapcsolódó műveletek:"));
    GridMenu->addAction(TermekAdatlapAct);
    ExcelLeiras.jog = Jog::KeszleterteklistaNyomtatas.kod;
    // TOROLT is kept out of the exported columns.
    ExcelLeiras.rejtettMezo = [](const QString &mezo) { return mezo == QLatin1String("TOROLT"); };
    ExcelLeiras.kitoltes = [this](const QSqlRecord &rekord, const QString &) { return SorSzin(rekord); };
    // The value always summed; the quantity summed, and the unit named, under a common unit.
    ExcelLeiras.osszesen = [this](const KeresoLista::Oszlop &oszlop) {
        if (oszlop.mezo == QLatin1String("OSSZEG"))
            return ExcelOsszeg::Szumma();
        // KozosMee is read when the export asks for the total, not when this function is set up,
        // so it is the unit found by the latest CalcOsszesen.
        return ExcelMennyisegOsszeg(oszlop, oszlop.mezo == QLatin1String("MENNYISEG"), KozosMee);
    };
}

// --- Opening ---------------------------------------------------------------------------------------

void KeszletErtekListaMegnyitas(QWidget *hivo, bool elfekvo)
{
    // An open list is named by its filter dialog, which the user may have left open behind.
    if (const TKeszleterteklistaForm *nyitott = EgyPeldany<TKeszleterteklistaForm>(); HatterbenNyitva(nyitott ? nyitott->Szures : nullptr))
        return;
    // The list lives on the stack and takes its filter dialog with it, so both are gone once this
    // function returns.
    TKeszleterteklistaForm lista(hivo);
    // The mode comes first because InduloElsoalaphelyzet branches on it, and the starting values
    // go in after the clearing so that they stand.
    lista.Szures->ElfekvoMod = elfekvo;
    lista.Szures->SzuresTorlese();
    lista.InduloElsoalaphelyzet();
    KimutatasMegjelenites(lista.Szures, &lista);
}

void TKeszleterteklistaForm::InduloElsoalaphelyzet()
{
    TKeszletertekSzuresForm &sz = *Szures;
    sz.StatuszCombo->setCurrentIndex(0);
    const QDate ma = sys::today();
    if (sz.ElfekvoMod) {
        // A stored number of days that is not a whole number counts as the default.
        bool szam = false;
        // Spaces around the number are accepted, so " 90 " gives 90, while an empty text or "90.5"
        // falls back to the default.
        int napok = BeallitasOlvas(Beall::ElfekvoNapok).trimmed().toInt(&szam);
        if (!szam)
            napok = Beall::ElfekvoNapok.Alap().toInt();
        // Idle stock is measured from a day in the past: with 90 days stored, the reference day is
        // 90 days before today.
        sz.fordulonap->setDatum(ma.addDays(-napok));
    } else {
        sz.fordulonap->setDatum(ma);
    }
    // The number of decimals is set before the value, because the starting value below uses the
    // last decimal place.
    sz.keszlettol->setTizedes(Futas.MennyisegTizedes);
    if (!sz.ElfekvoMod)
        sz.keszlettol->setErtek(1 / std::pow(10.0, Futas.MennyisegTizedes));
}

// Everything GenerateQuery reads, that is the sort order, the shelf setting and the basis, is set
// before it is called. Focus goes to the product column afterwards, once the columns exist.
void TKeszleterteklistaForm::FormShow()
{
    Fejlec->SzinekBeallitasa(this, QStringLiteral("ForgalmiKimut"));
    TablazatBetumeret(wwDBGrid1);
    const QString cim = Szures->ElfekvoMod ? ElfekvoCim : Cim;
    setWindowTitle(cim);
    setFejlecCim(cim);
    SzuresLeiras.clear();
    Lista->RendezesiMezo = QStringLiteral("TERMEKNEV");
    Lista->RendezesiIrany = QStringLiteral("ASC");
    PolchelyKezeles = BeallitasOlvas(Beall::PolchelyKezelese) == QLatin1String("1");
    PozicioID = 0;
    OsszErtek = OsszMennyiseg = 0;
    KozosMee.clear();
    {
        // The stored basis is put in silently, since this is not a choice by the user that would
        // have to be saved and followed by a refresh.
        const QSignalBlocker csend(ComboKeszletErtekAlapja);
        ComboKeszletErtekAlapja->setCurrentIndex(KeszletErtekAlapIndex(BeallitasOlvas(Beall::KeszletertekAlap)));
    }
    GenerateQuery();
    wwDBGrid1->setFocus();
    TermekOszlopFokusz();
}

// --- The list --------------------------------------------------------------------------------------

int TKeszleterteklistaForm::PolchelyRaktar() const
{
    // Returns the id of the one warehouse the list is about, or 0 when shelves are not handled or
    // no single warehouse can be named. The checks go from the user's permissions to the number of
    // warehouses and then to the filter.
    if (!PolchelyKezeles)
        return 0;
    const QString engedelyezett = Futas.EngedelyezettRaktarak.trimmed();
    // One permitted id settles the question: "3" gives 3. A list such as "3,5" or an empty text
    // leaves it to the checks below.
    if (!engedelyezett.isEmpty() && !engedelyezett.contains(QLatin1Char(',')))
        return engedelyezett.toInt();
    const QSqlDatabase conn = DataModule1->MainConnection();
    if (RekordSzam(conn, QStringLiteral("id"), QStringLiteral("raktar"), QString()) == 1)
        return db::scalar(conn, QStringLiteral("select id from raktar")).toInt();
    int raktar = 0;
    for (const TSzuresCsopRecord &bejegyzes : std::as_const(Szures->Raktarak)) {
        if (!bejegyzes.Bejelolve)
            continue;
        // A second ticked warehouse makes the answer ambiguous and gives 0. With only warehouse 5
        // ticked the loop ends with 5, and with none ticked it ends with 0.
        if (raktar != 0)
            return 0;
        raktar = bejegyzes.Azonosito.toInt();
    }
    return raktar;
}

bool TKeszleterteklistaForm::PolchelyLatszik() const
{
    const int oszlop = Lista->mezoOszlop(QStringLiteral("POLCHELYAZONOSITO"));
    // The column set depends on the conditions, so the shelf column may be missing; the index is
    // checked before the grid is asked about it.
    return oszlop >= 0 && !wwDBGrid1->isColumnHidden(oszlop);
}

// Completes the dialog's conditions with what the dialog does not know: the shelf handling, the
// chosen basis and the decimals used for rounding.
KeszletErtekFeltetelek TKeszleterteklistaForm::Feltetelek() const
{
    KeszletErtekFeltetelek f = Szures->Feltetelek();
    f.polchelyKezeles = PolchelyKezeles;
    f.polchelyRaktar = PolchelyRaktar();
    // An empty combo selection has index -1 and counts as the first basis.
    f.alap = qMax(0, ComboKeszletErtekAlapja->currentIndex());
    f.mennyisegTizedes = Futas.MennyisegTizedes;
    f.egysegarTizedes = Futas.EgysegarTizedes;
    f.vegosszegTizedes = Futas.VegosszegTizedes;
    return f;
}

void TKeszleterteklistaForm::GenerateQuery()
{
    HomokoraKurzor homokora;
    SzuresLeirasKezdes();
    // The same snapshot is used for the statement, the columns and the averages, so the three
    // cannot differ within one rebuild.
    const KeszletErtekFeltetelek f = Feltetelek();
    const KeszletErtekUtasitas utasitas = KeszletErtekListaSQL(f, QString());
    const QSqlDatabase conn = DataModule1->MainConnection();
    KeszletErtekListaLetrehozas(conn, utasitas);
    SzuresLeiras = utasitas.leiras;
    Lista->setOszlopok(KeszletErtekOszlopok(f));
    // The running average is written into the table before the rows are read, once.
    if (CsusztatottAlap(f.alap))
        AtlagarSzamitas(f, db::scalar(conn, QStringLiteral("select count(*) from (%1) k").arg(utasitas.lekerdezes)).toInt());
    // When there is a creating statement, the reading query gets no bound values; without one,
    // ertekek are bound here.
    Lista->lekerdezes(conn, utasitas.lekerdezes, utasitas.letrehozas.isEmpty() ? utasitas.ertekek : QVariantList());
    SzuresLeirasLezaras();
}

void TKeszleterteklistaForm::AtlagarSzamitas(const KeszletErtekFeltetelek &f, int termekek)
{
    // The loop below processes events, so without this the user could start another rebuild of
    // this list while its averages are still being written.
    setEnabled(false);
    TFolyamatbanForm &folyamat = Folyamatban();
    folyamat.Mutat(QStringLiteral("%1 db termék csúsztatott átlagárának számítása").arg(termekek));
    // The number of steps is not known yet; the second callback sets it once the lines have been
    // counted.
    folyamat.Lepesek(0);
    // Enables the window and closes the progress display on every way out, including an exception
    // from the calculation.
    const auto vege = qScopeGuard([&] {
        setEnabled(true);
        folyamat.close();
    });
    qsizetype sor = 0;
    KeszletErtekAtlagarak(
        f,
        [&] {
            // The bar moves every line; the screen is served every few hundred, which keeps a
            // walk of millions of lines quick.
            if (++sor % 256 == 0) {
                // The position is the number of lines done so far, reported at 256, 512 and so on,
                // together with the event processing.
                folyamat.Lepes(int(sor));
                QApplication::processEvents();
            }
        },
        [&](qsizetype sorok) { folyamat.Lepesek(int(sorok)); });
}

void TKeszleterteklistaForm::CalcOsszesen()
{
    const db::ColumnModel *modell = Lista->modell();
    // One field is asked for, so the first sum is the only one needed.
    OsszErtek = OszlopOsszegek(modell, {QStringLiteral("OSSZEG")}).constFirst();
    const KozosMennyiseg kozos = KozosMennyisegSzamitas(modell, QStringLiteral("MENNYISEG"), QStringLiteral("MEE"));
    OsszMennyiseg = kozos.osszeg;
    KozosMee = kozos.mee;
    // Quantities are summed only under a common unit, since kilograms and pieces do not add up.
    // Without one the footer cell is cleared, so that no total from an earlier list remains.
    Lablec->setSzoveg(QStringLiteral("MENNYISEG"), kozos.van() ? SzamFormat(Futas.MennyisegTizedes, OsszMennyiseg) : QString());
    Lablec->setSzoveg(QStringLiteral("MEE"), KozosMee);
    Lablec->setSzoveg(QStringLiteral("OSSZEG"), SzamFormat(Futas.VegosszegTizedes, OsszErtek) + QStringLiteral(" Ft"));
}

void TKeszleterteklistaForm::ComboKeszletErtekAlapjaChange(int index)
{
    if (index < 0)
        return;
    // The basis is stored as its text, not its index; FormShow turns the text back into an index
    // with KeszletErtekAlapIndex, so rewording an item affects settings already saved.
    BeallitasIras(Beall::KeszletertekAlap, ComboKeszletErtekAlapja->itemText(index));
    Frissites();
}

// --- Filter ----------------------------------------------------------------------------------------

void TKeszleterteklistaForm::SzuresActExecute()
{
    SzuresMegnyitas(Szures);
}

void TKeszleterteklistaForm::SzuresKikapcsolas()
{
    Szures->SzuresTorlese();
    // The remembered position is reset before the refresh, as in FormShow, because it belonged to
    // the filtered list.
    PozicioID = 0;
    Frissites();
}

// --- Commands --------------------------------------------------------------------------------------

void TKeszleterteklistaForm::NyomtatasActExecute()
{
    // The check comes before the print dialog is created, so a refused print opens no dialog. The
    // dialog is modal and works on this list while it is open.
    if (!ListaNyomtathato(Jog::KeszleterteklistaNyomtatas.kod))
        return;
    TKeszleterteklistanyomtForm form(this);
    form.exec();
}

