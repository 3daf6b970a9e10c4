/*
 * Edits one user's rights company by company and stores them as what is denied: a cleared box
 * becomes a row with its code, while warehouses are stored the other way round, as allow rows. The
 * constructor builds the boxes from Jog::Mind(); FormShow fills the company lists and selects a
 * company, which makes CegComboChange load the stored rows through Adatbetoltes. Adatmentes writes
 * the state back in one transaction. KivalasztottCegID names the company on screen and Valtozott
 * tells whether it was touched since loading. SzerkesztettFelhasznaloID has to be set before
 * FormShow runs, since the first load already uses it.
 */
#include "app/jogosultsagok.h"

#include "core/widgets/ablakfejlec.h"
#include "core/widgets/enternavigacio.h"
#include "core/widgets/gorgetoterulet.h"
#include "core/common.h"
#include "core/dmunit.h"
#include "core/futasiallapot.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSqlQuery>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// A connection of its own, so that looking at another company's warehouses leaves the main
// connection on the company in use.
const QString RaktarConnectionNev = QStringLiteral("RaktarConnection");

// The column titles of the two table groups.
QStringList TablaOszlopok(const QString &csoport)
{
    // The empty list for other groups is an answer too: Csoportok then stacks the boxes in one
    // column instead of building a table.
    if (csoport == Jog::KimutatasCsoport)
        return {QStringLiteral("Megtekintés"), QStringLiteral("Nyomtatás")};
    if (csoport == Jog::TorzsadatCsoport)
        return {QStringLiteral("Új tétel"), QStringLiteral("Módosítás"), QStringLiteral("Törlés")};
    return {};
}

} // namespace

// --- The window ----------------------------------------------------------------------------------

TJogosultsagokForm::TJogosultsagokForm(QWidget *parent)
    : ParbeszedAblak(QStringLiteral("&Mentés"), QStringLiteral("felhasznalok_jogosultsag.htm"), parent)
{
    setObjectName(QStringLiteral("JogosultsagokForm"));
    FeluletLetrehozasa();
    m_raktarConnection = db::connection(RaktarConnectionNev);
}

TJogosultsagokForm::~TJogosultsagokForm()
{
    m_raktarConnection.close();
    // Qt wants no QSqlDatabase object to hold the connection when it is removed, so the member is
    // emptied first; otherwise it warns that the connection is still in use.
    m_raktarConnection = QSqlDatabase();
    QSqlDatabase::removeDatabase(RaktarConnectionNev);
}

// The order counts here: GBCegKival and its layout must stand before Csoportok(-1) fills them, and
// RaktarCLB, Mind1 and Inverz1 exist only after Csoportok(2), so the connections come last.
void TJogosultsagokForm::FeluletLetrehozasa()
{
    GBCegKival = new QGroupBox(QStringLiteral("Cég kiválasztása"), this);
    auto *cegKival = new QVBoxLayout(GBCegKival);
    CegCombo = new QComboBox(GBCegKival);
    cegKival->addWidget(CegCombo);

    GBAtvet = new QGroupBox(QStringLiteral("Beállítások átvétele felhasználó és cégnév alapján"), this);
    auto *atvet = new QGridLayout(GBAtvet);
    ForrasFelhasznaloCombo = new QComboBox(GBAtvet);
    ForrasCegCombo = new QComboBox(GBAtvet);
    ForrasBtn = new QPushButton(QStringLiteral("&Átvét"), GBAtvet);
    atvet->addWidget(new QLabel(QStringLiteral("Felhasználó:"), GBAtvet), 0, 0);
    atvet->addWidget(ForrasFelhasznaloCombo, 0, 1);
    atvet->addWidget(new QLabel(QStringLiteral("Cég:"), GBAtvet), 1, 0);
    atvet->addWidget(ForrasCegCombo, 1, 1);
    atvet->addWidget(ForrasBtn, 0, 2, 2, 1);
    auto *felso = new QHBoxLayout;
    felso->addWidget(GBCegKival, 1);
    felso->addWidget(GBAtvet, 1);

    PageControl1 = new QTabWidget(this);
    const QStringList lapok{QStringLiteral("&Alapfunkciók, kimutatások [ Alt+A ]"), QStringLiteral("&Bizonylatok [ Alt+B ]"),
                            QStringLiteral("&Egyéb funkciók [ Alt+E ]")};
    // The tab index is the lap value of the rights shown on it. A right whose lap is outside -1 to
    // 2 would get no box, and so could not be denied here.
    for (int lap = 0; lap < lapok.size(); ++lap)
        PageControl1->addTab(new GorgetoTerulet(Csoportok(lap), PageControl1), lapok.at(lap));
    // The result is null and is dropped: the boxes go straight into GBCegKival.
    Csoportok(-1);

    TeljesJogBtn = new QPushButton(QStringLiteral("&Teljes jog"), this);
    auto *tartalom = new QVBoxLayout;
    tartalom->addLayout(felso);
    tartalom->addWidget(PageControl1, 1);
    Elrendezes(tartalom, TeljesJogBtn);
    for (QWidget *gomb : std::initializer_list<QWidget *>{ForrasBtn, TeljesJogBtn, Mind1, Inverz1})
        MezokKoztiGomb(gomb);

    connect(CegCombo, &QComboBox::currentIndexChanged, this, &TJogosultsagokForm::CegComboChange);
    connect(ForrasBtn, &QPushButton::clicked, this, &TJogosultsagokForm::ForrasBtnClick);
    connect(TeljesJogBtn, &QPushButton::clicked, this, &TJogosultsagokForm::TeljesJogBtnClick);
    connect(Mind1, &QPushButton::clicked, this, [this] { OsszesBejelolese(RaktarCLB); });
    connect(Inverz1, &QPushButton::clicked, this, [this] { JelolesekMegforditasa(RaktarCLB); });
}

// The page of the right boxes of one page number, in the order of Jog::Mind(); page -1 is the
// company group above the pages.
QWidget *TJogosultsagokForm::Csoportok(int lap)
{
    QWidget *oldal = lap < 0 ? nullptr : new QWidget(this);
    auto *racs = oldal ? new QGridLayout(oldal) : nullptr;
    QHash<QString, QGroupBox *> csoportok;
    // The grid row of a label within its group. Boxes of one group with the same label share a
    // row: those with oszlop 0 and 1 land side by side in grid columns 1 and 2.
    QHash<QString, int> tablaSorok;
    for (const Jogosultsag &d : Jog::Mind()) {
        if (d.lap != lap)
            continue;
        // For page -1 the group is given, so the creating branch below is skipped; it must be,
        // because oldal and racs are null there.
        QGroupBox *csoport = lap < 0 ? GBCegKival : csoportok.value(d.csoport);
        if (!csoport) {
            csoport = new QGroupBox(d.csoport, oldal);
            const int n = int(csoportok.size());
            // Groups fill two columns row by row: the first four go to (0,0), (0,1), (1,0) and
            // (1,1).
            racs->addWidget(csoport, n / 2, n % 2, Qt::AlignTop);
            csoportok.insert(d.csoport, csoport);
            const QStringList oszlopok = TablaOszlopok(d.csoport);
            if (oszlopok.isEmpty()) {
                new QVBoxLayout(csoport);
            } else {
                auto *tabla = new QGridLayout(csoport);
                for (int i = 0; i < oszlopok.size(); ++i)
                    tabla->addWidget(new QLabel(oszlopok.at(i), csoport), 0, i + 1, Qt::AlignHCenter);
            }
        }
        auto *doboz = new QCheckBox(csoport);
        // The object name carries the right's code: Doboz searches by it and Adatmentes stores it.
        doboz->setObjectName(d.kod);
        // Fires for ticks set by code as well, which is why Adatbetoltes clears the flag as its
        // last step.
        connect(doboz, &QCheckBox::toggled, this, [this] { Valtozott = true; });
        m_dobozok << doboz;
        // The layout chosen above tells the kind of the group. GBCegKival has a plain column, so
        // its boxes take the other branch.
        if (auto *tabla = qobject_cast<QGridLayout *>(csoport->layout())) {
            const QString kulcs = d.csoport + QLatin1Char('|') + d.felirat;
            if (!tablaSorok.contains(kulcs)) {
                // The first free row: with just the titles in row 0 it is 1, for the next label 2.
                const int sor = tabla->rowCount();
                tablaSorok.insert(kulcs, sor);
                tabla->addWidget(new QLabel(d.felirat, csoport), sor, 0);
            }
            tabla->addWidget(doboz, tablaSorok.value(kulcs), d.oszlop + 1, Qt::AlignHCenter);
        } else {
            doboz->setText(d.felirat);
            csoport->layout()->addWidget(doboz);
        }
    }
    // The warehouses are not among the codes of Jog::Mind(), as they are rows of a company's
    // database; their list is placed in the next free cell after the groups.
    if (lap == 2) {
        auto *raktarak = new QGroupBox(QStringLiteral("Engedélyezett raktárak"), oldal);
        auto *raktarLayout = new QVBoxLayout(raktarak);
        RaktarCLB = new QListWidget(raktarak);
        Mind1 = new QPushButton(QStringLiteral("Mind kijelöl"), raktarak);
        Inverz1 = new QPushButton(QStringLiteral("Inverz"), raktarak);
        auto *raktarGombok = new QHBoxLayout;
        raktarGombok->addWidget(Mind1);
        raktarGombok->addWidget(Inverz1);
        raktarLayout->addWidget(RaktarCLB);
        raktarLayout->addLayout(raktarGombok);
        const int n = int(csoportok.size());
        racs->addWidget(raktarak, n / 2, n % 2);
    }
    // The stretch goes to the empty row after the last one, which takes up the spare height and
    // keeps the groups at the top.
    if (racs)
        racs->setRowStretch(racs->rowCount(), 1);
    return oldal;
}

QCheckBox *TJogosultsagokForm::Doboz(const QString &kod) const
{
    for (QCheckBox *doboz : m_dobozok)
        if (doboz->objectName() == kod)
            return doboz;
    return nullptr;
}

void TJogosultsagokForm::SzinekBeallitasa()
{
    Fejlec->SzinekBeallitasa(this, QStringLiteral("BigJogosultsag"));
}

void TJogosultsagokForm::hideEvent(QHideEvent *event)
{
    // The connection is not held open behind a hidden window; RaktarakBetoltese opens it again
    // when it is needed.
    m_raktarConnection.close();
    ParbeszedAblak::hideEvent(event);
}

// The query must give the id in its first column and the text to show in its second.
void TJogosultsagokForm::ForrasComboFeltoltes(QComboBox *combo, const QString &sql)
{
    combo->clear();
    QSqlQuery sorok = db::exec(DataModule1->RendszerConnection(), sql);
    while (sorok.next())
        combo->addItem(sorok.value(1).toString(), sorok.value(0).toInt());
    // A single choice is made for the user.
    combo->setEnabled(combo->count() != 1);
    // With no row or several nothing is selected, and ForrasBtnClick then asks for the choice.
    combo->setCurrentIndex(combo->count() == 1 ? 0 : -1);
}

void TJogosultsagokForm::FormShow()
{
    SzinekBeallitasa();
    Fejlec->setFelirat(QStringLiteral("Jogosultságok (%1)").arg(FelhasznaloFelirat));
    setWindowTitle(Fejlec->Felirat->text());
    // With 0 here the first company selected counts as a new one and is loaded, and the cleared
    // flag keeps the state of the previous showing from being offered for saving.
    KivalasztottCegID = 0;
    Valtozott = false;
    {
        // Without the blocker the first item added would start a load before its database name is
        // stored.
        const QSignalBlocker blocker(CegCombo);
        CegCombo->clear();
        QSqlQuery cegek = db::exec(DataModule1->RendszerConnection(), QStringLiteral("select id,cegnev,adatbazis from cegek \norder by cegnev "));
        while (cegek.next()) {
            CegCombo->addItem(cegek.value(1).toString(), cegek.value(0).toInt());
            CegCombo->setItemData(CegCombo->count() - 1, cegek.value(2).toString(), Qt::UserRole + 1);
        }
        // Adding the first item has selected it. Without going back to -1, choosing index 0 below
        // would be no change, and nothing would be loaded.
        CegCombo->setCurrentIndex(-1);
    }
    // A current company that is not in the list gives -1, and the first one is taken. The signals
    // are live again, so this selection does the loading.
    const int aktualis = CegCombo->findData(Futas.AktCegID);
    CegCombo->setCurrentIndex(aktualis >= 0 ? aktualis : 0);

    ForrasComboFeltoltes(ForrasFelhasznaloCombo, QStringLiteral("select id,fullname from felhasznalok where LOGINNAME<>'Rendszergazda' "
                                                                "and LOGINNAME not like '%-DELETED-%' order by fullname"));
    ForrasComboFeltoltes(ForrasCegCombo, QStringLiteral("select id,cegnev from cegek order by cegnev"));
    // Both combos are disabled when each has exactly one entry; there is then no source to choose
    // from and the group is hidden.
    GBAtvet->setVisible(ForrasFelhasznaloCombo->isEnabled() || ForrasCegCombo->isEnabled());
    PageControl1->setCurrentIndex(0);
    CegCombo->setFocus();
    AblakKozepre(this, nullptr);
    AblakPozicioBetoltes(this);
}

void TJogosultsagokForm::CegComboChange()
{
    const int ujCeg = CegCombo->currentData().toInt();
    if (ujCeg == 0 || ujCeg == KivalasztottCegID)
        return;
    // KivalasztottCegID still names the old company here, so Adatmentes writes the changes where
    // they belong. A false answer keeps that company and sets the list back to it.
    if (Valtozott && !ValtozasokMentese(QStringLiteral("Szeretné elmenteni az eddig megadott beállításokat?"), [this] { return Adatmentes(); })) {
        const QSignalBlocker blocker(CegCombo);
        CegCombo->setCurrentIndex(CegCombo->findData(KivalasztottCegID));
        return;
    }
    KivalasztottCegID = ujCeg;
    Adatbetoltes(ujCeg, SzerkesztettFelhasznaloID, false);
}

// Also the starting state of every load, because the stored rows tell only which rights to take
// away.
void TJogosultsagokForm::MindenPipaBekapcs()
{
    for (QCheckBox *doboz : m_dobozok)
        doboz->setChecked(true);
    OsszesBejelolese(RaktarCLB);
}

void TJogosultsagokForm::PipaKikapcs(const QString &Code)
{
    // A stored code without a box is passed over; the next save drops its row, since rows are
    // written for existing boxes alone.
    if (QCheckBox *doboz = Doboz(Code))
        doboz->setChecked(false);
}

// The warehouses of the company's database: that of the company in use on its own connection,
// another company's through the form's connection.
bool TJogosultsagokForm::RaktarakBetoltese(int cegId)
{
    // Emptied first, so that a failure does not leave the previous company's warehouses in the
    // list.
    RaktarLista.clear();
    QSqlDatabase conn = DataModule1->MainConnection();
    if (cegId == Futas.AktCegID) {
        m_raktarConnection.close();
    } else {
        const FutasiAllapot &m = Futas;
        // The database name that FormShow stored beside the company id.
        const QString adatbazis = CegCombo->itemData(CegCombo->findData(cegId), Qt::UserRole + 1).toString();
        if (!Kapcsolodas(m_raktarConnection, m.SQLJelszo, m.SQLFelhasznalo, adatbazis, m.Adatforras, false))
            return false;
        conn = m_raktarConnection;
    }
    // A failing query counts as a failed load: rows read so far are dropped and the caller gives
    // the warning.
    try {
        QSqlQuery raktarak = db::exec(conn, QStringLiteral("select id,megnevezes from raktar order by torolt nulls first,megnevezes"));
        while (raktarak.next())
            RaktarLista.append({raktarak.value(0).toString(), raktarak.value(1).toString(), false});
    } catch (const db::SqlError &) {
        RaktarLista.clear();
        return false;
    }
    return true;
}

// Starts from everything allowed, then takes away what the rows deny. With Atvetel the rows of
// another user or company are laid over the edited company, whose warehouse list stays; without it
// that list is read anew.
void TJogosultsagokForm::Adatbetoltes(int CegId, int FelhasznaloId, bool Atvetel)
{
    MindenPipaBekapcs();
    if (Atvetel) {
        for (TSzuresCsopRecord &raktar : RaktarLista)
            raktar.Bejelolve = false;
    } else if (!RaktarakBetoltese(CegId)) {
        // Loading goes on after the warning, because the rows of the boxes come from the system
        // database.
        Figyelmeztetes(QStringLiteral("Kapcsolathiba miatt a raktárra vonatkozó beállítás betöltése nem sikerült!"), QStringLiteral("Figyelmeztetés"));
    }
    bool voltRaktarJog = false;
    QSqlQuery sorok = db::exec(DataModule1->RendszerConnection(),
                               QStringLiteral("select letiltottfunkcio from jogosultsagok where cegid=? and felhasznaloid=?"), {CegId, FelhasznaloId});
    while (sorok.next()) {
        const QString ertek = sorok.value(0).toString();
        if (!ertek.contains(RaktarJogElotag)) {
            PipaKikapcs(ertek);
            continue;
        }
        // Warehouse ticks belong to one company's database: taken over only from the same company.
        if (Atvetel && CegId != KivalasztottCegID)
            continue;
        const int id = RaktarJogAzonosito(ertek);
        if (id == 0)
            continue;
        // Set even if no warehouse in the list has this id: the row is still a restriction, so the
        // list is not opened to all below.
        voltRaktarJog = true;
        for (TSzuresCsopRecord &raktar : RaktarLista)
            if (raktar.Azonosito == QString::number(id))
                raktar.Bejelolve = true;
    }
    // No allow row means every warehouse. This is also the outcome when the rows are taken over
    // from another company, whose warehouse rows were skipped.
    if (!voltRaktarJog)
        for (TSzuresCsopRecord &raktar : RaktarLista)
            raktar.Bejelolve = true;
    SzuresListaMegjelenites(RaktarLista, RaktarCLB);
    SzuresListaAllapotBetoltes(RaktarLista, RaktarCLB);
    Valtozott = false;
}

bool TJogosultsagokForm::Adatmentes()
{
    // Has to come first: the count and the rows below work from RaktarLista, not from the list on
    // screen.
    SzuresListaAllapotMentes(RaktarLista, RaktarCLB);
    const QSqlDatabase conn = DataModule1->RendszerConnection();
    const QString beszuras = QStringLiteral("INSERT INTO JOGOSULTSAGOK (CEGID,FELHASZNALOID,LETILTOTTFUNKCIO) VALUES (?,?,?)");
    const QVariant ceg = KivalasztottCegID;
    const QVariant felhasznalo = SzerkesztettFelhasznaloID;
    // With three warehouses, two ticks give two allow rows and three ticks give none.
    const qsizetype bejelolt = std::count_if(RaktarLista.begin(), RaktarLista.end(), [](const TSzuresCsopRecord &r) { return r.Bejelolve; });
    // The delete and the inserts stand or fall together. Rows deleted without new ones would read
    // back as full rights.
    const bool ok = db::transaction(conn, [&] {
        db::exec(conn, QStringLiteral("delete from jogosultsagok where cegid=? and felhasznaloid=?"), {ceg, felhasznalo});
        for (const QCheckBox *doboz : m_dobozok)
            if (!doboz->isChecked())
                db::exec(conn, beszuras, {ceg, felhasznalo, doboz->objectName()});
        // Every warehouse ticked means no allow row: all warehouses.
        if (bejelolt < RaktarLista.size())
            for (const TSzuresCsopRecord &raktar : RaktarLista)
                if (raktar.Bejelolve)
                    db::exec(conn, beszuras, {ceg, felhasznalo, RaktarJogElotag + raktar.Azonosito});
    });
    if (!ok)
        Figyelmeztetes(QStringLiteral("Hiba történt a jogosultságok elmentése közben! A beállítások nem lettek elmentve!"),
                       QStringLiteral("Figyelmeztetés"));
    return ok;
}

void TJogosultsagokForm::ForrasBtnClick()
{
    if (ForrasFelhasznaloCombo->currentIndex() < 0) {
        Figyelmeztetes(QStringLiteral("Kérem, adja meg annak a felhasználónak a nevét, akinek a jogosultságait át szeretné venni!"),
                       QStringLiteral("Figyelmeztetés"));
        ForrasFelhasznaloCombo->setFocus();
        return;
    }
    if (ForrasCegCombo->currentIndex() < 0) {
        Figyelmeztetes(QStringLiteral("Kérem, válassza ki azt a céget, melyből a jogosultságokat át szeretné venni!"),
                       QStringLiteral("Figyelmeztetés"));
        ForrasCegCombo->setFocus();
        return;
    }
    // Only the screen changes; the edited user's rows are rewritten when the window is saved.
    Adatbetoltes(ForrasCegCombo->currentData().toInt(), ForrasFelhasznaloCombo->currentData().toInt(), true);
    // Adatbetoltes has just cleared the flag, but what was taken over is not saved yet.
    Valtozott = true;
}

void TJogosultsagokForm::TeljesJogBtnClick()
{
    MindenPipaBekapcs();
}

void TJogosultsagokForm::MentesActExecute()
{
    SzuresListaAllapotMentes(RaktarLista, RaktarCLB);
    // Without any tick no allow row would be written, and that reads back as every warehouse, so
    // the save is refused.
    if (SzuresListaUres(RaktarLista)) {
        // Turns to the page with the warehouse list, so that the user sees what the warning is
        // about.
        PageControl1->setCurrentIndex(2);
        Figyelmeztetes(QStringLiteral("Legalább 1 engedélyezett raktárt válasszon ki!"), QStringLiteral("Figyelmeztetés"));
        return;
    }
    // After a failed save the window stays open with the settings as they were.
    if (Adatmentes())
        accept();
}
