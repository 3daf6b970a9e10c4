#include "products/partnernyilv.h"

#include "core/bizonylattipusok.h"
#include "core/jogok.h"
#include "core/widgets/ablakfejlec.h"
#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "core/dmunit.h"
#include "core/lists/keresolista.h"
#include "core/lists/megnyitok.h"
#include "platform/db/query.h"
#include "products/partnerimport.h"
#include "products/partnerlista.h"
#include "products/partnerszerk.h"
#include "products/boritek.h"
#include "products/partneretikett.h"
#include "products/partnernyomt.h"
#include "products/partnerszures.h"

#include <QApplication>
#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QShortcut>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>

TPartnernyilvForm::TPartnernyilvForm(QWidget *parent)
    : Nyilvantartas(QStringLiteral("Partnernyilvántartás"), QStringLiteral("Partnernyilvantartas"), 1024, 600, parent, QStringLiteral("partner"))
{
    setObjectName(QStringLiteral("PartnernyilvForm"));
    setWindowTitle(QStringLiteral("Partnernyilvántartás"));
    Szures = new TPartnerSzuresForm(this);
    KeresoMezo->setMaxLength(50);
    QFont bold = KeresoMezo->font();
    bold.setBold(true);
    KeresoMezo->setFont(bold);
    GombokLetrehozasa();
    MenukLetrehozasa();
    connect(Lista, &KeresoLista::kivalasztas, this, &TPartnernyilvForm::GridEnter);
    Lista->KilepeskorUrites = true;
    VillamszuresBeallitas(QStringLiteral("SZLANEV"), [this] { return std::pair<QComboBox *, QLineEdit *>(Szures->nevszurmod, Szures->nev); });
}

TPartnernyilvForm::~TPartnernyilvForm()
{
    TempTablaElengedes(PartnerListaTabla);
}

void TPartnernyilvForm::GombokLetrehozasa()
{
    UjBtn = Gomb(QStringLiteral("Új partner"), QStringLiteral("Uj"), QKeySequence(Qt::Key_Insert), QStringLiteral("[ Ins ]"),
                 [this] { UjActionExecute(); });
    UjBtn->setToolTip(QStringLiteral("Új partner rögzítése"));
    // Its key and key label follow the mode (FormShow).
    ModositBtn = Gomb(QStringLiteral("Módosítás"), QStringLiteral("Modosit"), QKeySequence(), QString(), [this] { ModositActExecute(); },
                      &ModositKeyLabel);
    MasolasBtn = Gomb(QStringLiteral("Másolás"), QStringLiteral("Masol"), QKeySequence(Qt::CTRL | Qt::Key_Insert), QStringLiteral("[ Ctrl+Ins ]"),
                      [this] { MasolasActExecute(); });
    TorlesGombLetrehozas(TorlesBeallitas());
    SzuresBtn = Gomb(QStringLiteral("Szűrés"), QStringLiteral("Szures"), QKeySequence(Qt::Key_F4), QStringLiteral("[ F4 ]"),
                     [this] { SzuresActExecute(); });
    NyomtatasBtn = Gomb(QStringLiteral("Nyomtatás"), QStringLiteral("Nyomtat"), QKeySequence(Qt::Key_F9), QStringLiteral("[ F9 ]"),
                        [this] { NyomtatasActExecute(); });
    ExcelMenuLetrehozas(QStringLiteral("Csak a táblázatban látható oszlopok"),
                        QStringLiteral("A táblázatban látható oszlopok és a partner adatlapján lévő megjegyzések"),
                        [this](bool bovitett) { ExportMegjegyzessel = bovitett; });
    ExcelLeiras.jog = Jog::PartnerlistaNyomtatas.kod;
    ExcelLeiras.fajlNev = QStringLiteral("Partnerek");
    ExcelLeiras.rejtettMezo = [this](const QString &mezo) {
        return mezo.startsWith(QLatin1String("POS")) || mezo == QLatin1String("TOROLT")
            || (ExportMegjegyzessel && (mezo == QLatin1String("MEGJEGYZES") || mezo == QLatin1String("MEGJEGYZESSZLA")));
    };
    ExcelLeiras.kitoltes = [this](const QSqlRecord &rekord, const QString &) { return SorSzin(rekord); };
    EgyebBtn = Gomb(QStringLiteral("Egyéb"), QStringLiteral("Egyeb"), QKeySequence(Qt::Key_F12), QStringLiteral("[ F12 ]"),
                    [this] { EgyebMenu->popup(QCursor::pos()); });
    FrissitBtn = Gomb(QStringLiteral("Frissítés"), QStringLiteral("Frissit"), QKeySequence(Qt::Key_F5), QStringLiteral("[ F5 ]"),
                      [this] { FrissitActExecute(); });
    KivalasztBtn = Gomb(QStringLiteral("Kiválasztás"), QStringLiteral("Rendben"), QKeySequence(), QStringLiteral("[ Enter ]"), [this] { accept(); });
    // In browse mode "Frissítés" stands where "Kiválasztás" does when picking.
    Jobbra(FrissitBtn);
    Jobbra(KivalasztBtn);
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this,
            [] { HelpTemakor(QStringLiteral("partnernyilvantartas.htm")); });
}

void TPartnernyilvForm::MenukLetrehozasa()
{
    // The imports open windows that are wired in with them; until then their items stay disabled.
    auto *bevetelezesek = new QAction(QStringLiteral("Bevételezések"), this);
    connect(bevetelezesek, &QAction::triggered, this, [this] {
        if (!Lista->ures())
            Megnyito().PartnerBizonylatai.value(Bizonylat::Bevetelezes.tipus)(this, UgyfelQID(), UgyfelQSZLANEV());
    });
    auto *szallitolevelek = new QAction(QStringLiteral("Szállítólevelek"), this);
    connect(szallitolevelek, &QAction::triggered, this, [this] {
        if (!Lista->ures())
            Megnyito().PartnerBizonylatai.value(Bizonylat::Kiadas.tipus)(this, UgyfelQID(), UgyfelQSZLANEV());
    });
    const auto bizonylatMenu = [&](QMenu *menu) {
        QMenu *bizonylatok = menu->addMenu(QStringLiteral("Partner bizonylatainak áttekintése"));
        bizonylatok->addAction(bevetelezesek);
        bizonylatok->addAction(szallitolevelek);
    };
    BoritekAct = new QAction(QStringLiteral("Boríték címzése"), this);
    connect(BoritekAct, &QAction::triggered, this, &TPartnernyilvForm::BoritekActExecute);
    BoritekAct->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    addAction(BoritekAct);

    EgyebMenu = new QMenu(this);
    EgyebMenu->addSection(QStringLiteral("Egyéb funkciók:"));
    bizonylatMenu(EgyebMenu);
    EgyebMenu->addAction(BoritekAct);
    QMenu *etikett = EgyebMenu->addMenu(QStringLiteral("Etikett nyomtatás"));
    connect(etikett->addAction(QStringLiteral("Kiválasztott partnernek")), &QAction::triggered, this, [this] { EtikettNyomtatas(false); });
    connect(etikett->addAction(QStringLiteral("Aktuális táblázat alapján")), &QAction::triggered, this, [this] { EtikettNyomtatas(true); });
    EgyebMenu->addSeparator();
    QMenu *import = EgyebMenu->addMenu(QStringLiteral("Adatok beemelése Excel-ből"));
    connect(import->addAction(QStringLiteral("Új partnerek beemelése")), &QAction::triggered, this, [this] { ExcelImport(QLatin1Char('U')); });
    connect(import->addAction(QStringLiteral("Meglévő partnerek adatainak frissítése")), &QAction::triggered, this,
            [this] { ExcelImport(QLatin1Char('M')); });

    RacsMenuKezdes(QStringLiteral("Partnerhez kapcsolódó műveletek:"), [this] { ModositActExecute(); }, [this] { MasolasActExecute(); });
    bizonylatMenu(GridMenu);
    GridMenu->addAction(BoritekAct);
    connect(GridMenu->addAction(QStringLiteral("Etikett nyomtatás a partnernek")), &QAction::triggered, this, [this] { EtikettNyomtatas(false); });
    RejtettVisszavonasMenuk(EgyebMenu, QStringLiteral("Kijelölt partnernél"), QStringLiteral("Táblázatban látható összes rejtett partnernél"));
}

bool PartnerNyilvantartasMegnyitasa(QWidget *hivo, int KivalasztasID, const QString &KezdoKeresoSzoveg, const QString &KeresendoNev,
                                    int *UgyfelID, QString *UgyfelNev)
{
    if (!JogosultsagEllenorzes(Jog::PartnernyilvBelep.kod))
        return false;
    return NyilvantartasMegnyitas<TPartnernyilvForm>(
        hivo, EgyPeldany<TPartnernyilvForm>(), [](TPartnerSzuresForm &szures) { szures.StatuszCombo->setCurrentIndex(0); },
        [&](TPartnernyilvForm &nyilv) {
            nyilv.KivalasztasID = KivalasztasID;
            nyilv.KezdoKeresoSzoveg = KezdoKeresoSzoveg;
            nyilv.KeresendoNev = KivalasztasID == 0 ? KeresendoNev : QString();
        },
        [&](TPartnernyilvForm &nyilv) {
            if (UgyfelID)
                *UgyfelID = nyilv.UgyfelQID();
            if (UgyfelNev)
                *UgyfelNev = nyilv.UgyfelQSZLANEV();
        });
}

// --- Opening ---------------------------------------------------------------------------------------

void TPartnernyilvForm::FormShow()
{
    Fejlec->SzinekBeallitasa(this, QStringLiteral("BigPartner"));
    TablazatBetumeret(wwDBGrid1);
    ValasztoModBeallitas();
    VillamszuresBe = BeallitasOlvas(Beall::Villamszures) == QLatin1String("1");
    Lista->RendezesiMezo = QStringLiteral("SZLANEV");
    Lista->RendezesiIrany = QStringLiteral("ASC");
    PozicioID = 0;
    ExportMegjegyzessel = false;
    GenerateQuery();

    if (KivalasztasID > 0)
        Lista->pozicionalas(KivalasztasID);
    else if (KivalasztasID == 0 && !KeresendoNev.trimmed().isEmpty())
        Lista->pozicionalasSzovegre(QStringLiteral("SZLANEV"), KeresendoNev);
    wwDBGrid1->setFocus();
    Lista->oszlopFokusz(Lista->mezoOszlop(QStringLiteral("SZLANEV")));
    if (KivalasztasID >= 0 && !KezdoKeresoSzoveg.trimmed().isEmpty())
        Lista->keresesInditas(KezdoKeresoSzoveg);
}

// --- The list --------------------------------------------------------------------------------------

PartnerListaFeltetelek TPartnernyilvForm::ListaFeltetelek() const
{
    PartnerListaFeltetelek f = Szures->Feltetelek();
    f.exportMegjegyzessel = ExportMegjegyzessel;
    return f;
}

void TPartnernyilvForm::GenerateQuery()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto kurzor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    SzuresLeirasKezdes();
    const PartnerListaUtasitas utasitas = PartnerListaSQL(ListaFeltetelek());
    const QSqlDatabase conn = DataModule1->MainConnection();
    PartnerListaLetrehozas(conn, utasitas);
    SzuresLeiras = utasitas.leiras;
    Lista->setOszlopok(PartnerListaOszlopok());
    // The grid sorts the rows itself (by Lista->RendezesiMezo), so the server does not order them.
    Lista->lekerdezes(conn, QStringLiteral("select * from %1 where id>0 ").arg(TempTablaNev(PartnerListaTabla)));
    SzuresLeirasLezaras();
}

int TPartnernyilvForm::UgyfelQID() const
{
    return Lista->aktualisId();
}

QString TPartnernyilvForm::UgyfelQSZLANEV() const
{
    return Lista->aktualisRekord().value(QStringLiteral("SZLANEV")).toString();
}

// --- Filter ----------------------------------------------------------------------------------------

void TPartnernyilvForm::SzuresActExecute()
{
    SzuresMegnyitas(Szures);
}

void TPartnernyilvForm::SzuresKikapcsolas()
{
    Szures->SzuresTorlese();
    PozicioID = 0;
    Frissites();
}

// --- Commands --------------------------------------------------------------------------------------

void TPartnernyilvForm::UjActionExecute()
{
    if (JogosultsagEllenorzes(Jog::PartnerUj.kod))
        Ujtetel(0);
}

void TPartnernyilvForm::ModositActExecute()
{
    if (!JogosultsagEllenorzes(Jog::PartnerMegtekint.kod))
        return;
    if (Lista->ures())
        UjActionExecute();
    else
        Szerkesztes(UgyfelQID(), 0);
}

void TPartnernyilvForm::MasolasActExecute()
{
    if (!Lista->ures() && JogosultsagEllenorzes(Jog::PartnerUj.kod) && JogosultsagEllenorzes(Jog::PartnerMegtekint.kod))
        Ujtetel(UgyfelQID());
}

void TPartnernyilvForm::Ujtetel(int masolandoId)
{
    Szerkesztes(0, masolandoId);
}

bool TPartnernyilvForm::Szerkesztes(int szerkesztettId, int masolandoId)
{
    return RekordSzerkesztes<TPartnerszerkForm>(EgyPeldany<TPartnerszerkForm>(), szerkesztettId, masolandoId, KivalasztasID >= 0,
                                                [this](TPartnerszerkForm &form) { form.NyilvantartasLista = Lista; });
}

NyilvantartasTorles TPartnernyilvForm::TorlesBeallitas() const
{
    NyilvantartasTorles t;
    t.tabla = QStringLiteral("ugyfel");
    t.listaTabla = TempTablaNev(PartnerListaTabla);
    t.jog = Jog::PartnerTorol.kod;
    t.nevMezo = QStringLiteral("SZLANEV");
    t.kijeloltMenu = QStringLiteral("Kijelölt partner törlése");
    t.osszesMenu = QStringLiteral("Táblázatban látható összes partner törlése");
    t.kerdes = QStringLiteral("Biztos benne, hogy véglegesen törölni szeretné ezt a partnert?");
    t.rejtve = QStringLiteral("Ez a partner véglegesen nem törölhető, mert a rendszerben hivatkozás történik rá!\n"
                              "A partner státusza rejtettre állítva, így alapesetben nem lesz látható!");
    t.hivatkozott = [](const QSqlDatabase &conn, int id) {
        return HivatkozasVan(conn, QStringLiteral("szallitolevel,bevetbizonylat"), QStringLiteral("ugyfelid"), id);
    };
    t.torles = [](const QSqlDatabase &conn, int id) { db::exec(conn, QStringLiteral("delete from ugyfel where id=?"), {id}); };
    t.tomegesKerdes = QStringLiteral("Biztos benne, hogy véglegesen törölni szeretné a táblázatban látható %1 partnert?");
    t.tomegesMuvelet = QStringLiteral("Azok a partnerek, amelyekre nem történt hivatkozás véglegesen törlésre kerülnek! A hivatkozással "
                                      "rendelkező partnerek státuszai rejtettre lesznek állítva és nem törlődnek a rendszerből!\n"
                                      "Biztos benne, hogy elindítja a tömeges törlés folyamatot?");
    t.folyamat = QStringLiteral("Partnerek törlése folyamatban...");
    t.tomegesTorles = [lista = t.listaTabla](const QSqlDatabase &conn) {
        return db::tryExec(conn, QStringLiteral("delete from ugyfel where id in (select id from %1) and id not in (select ugyfelid from "
                                                "bevetbizonylat) and id not in (select ugyfelid from szallitolevel) ")
                                     .arg(lista));
    };
    t.rejtettekMutatasa = [this] { Szures->StatuszCombo->setCurrentIndex(2); };
    t.visszaallitasKerdes = QStringLiteral("Biztos benne, hogy a táblázatban látható összes rejtett partner állapotát aktívra állítja?");
    return t;
}

void TPartnernyilvForm::NyomtatasActExecute()
{
    if (!ListaNyomtathato(Jog::PartnerlistaNyomtatas.kod))
        return;
    TPartnernyomtForm form(this);
    form.exec();
}

void TPartnernyilvForm::ExcelImport(QChar mod)
{
    if (!JogosultsagEllenorzes(Jog::PartnerXlsImport.kod))
        return;
    TPartnerImportForm form(mod, this);
    if (form.exec() != QDialog::Accepted)
        return;
    PozicioID = 0;
    Frissites();
    wwDBGrid1->setFocus();
}

void TPartnernyilvForm::BoritekActExecute()
{
    if (!JogosultsagEllenorzes(Jog::BoritekCimzese.kod))
        return;
    TBoritekForm form(this);
    if (!Lista->ures()) {
        const QSqlRecord r = Lista->aktualisRekord();
        const auto mezo = [&r](const char *nev) { return r.value(QLatin1String(nev)).toString(); };
        BoritekCimKitoltes(form.Memo1, mezo("posnev"), mezo("posvaros"), mezo("poscim"), mezo("posirsz"), mezo("posorszag"), 0);
    }
    form.exec();
}

void TPartnernyilvForm::EtikettNyomtatas(bool teljesLista)
{
    if (Lista->ures() || !JogosultsagEllenorzes(Jog::PartnerEtikett.kod))
        return;
    PozicioID = Lista->aktualisId();
    {
        TPartnerEtikettForm form(this);
        form.TeljesLista = teljesLista;
        form.exec();
    }
    Lista->pozicionalas(PozicioID);
}
