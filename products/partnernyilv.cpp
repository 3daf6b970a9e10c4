/*
 * Supplies the partner-specific parts of the general register window: its texts and rights, its
 * menus, its list and its rules of deletion. The opener function checks the entry right, presets
 * the filter and passes the picked partner back through optional pointers. Each listing runs from
 * the filter dialog through ListaFeltetelek and PartnerListaSQL into the temporary table, which
 * the grid, the bulk delete and the printout then share. Most commands work on the current row of
 * Lista, so they test for an empty list first or fall back to something that needs no partner.
 */
#include "products/partnernyilv.h"

#include "core/bizonylattipusok.h"
#include "core/jogok.h"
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

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QSqlRecord>

namespace {

// Designated initialisers must follow the declaration order of TorzsNyilvLeiras. The editor
// compares its caller's name with the objektumNev given here, so that text has to match its own
// constant.
TorzsNyilvLeiras PartnerLeiras()
{
    return {
        .objektumNev = QStringLiteral("PartnernyilvForm"),
        .cim = QStringLiteral("Partnernyilvántartás"),
        .gridNev = QStringLiteral("Partnernyilvantartas"),
        .tetelNev = QStringLiteral("partner"),
        .listaTabla = PartnerListaTabla,
        .nevMezo = QStringLiteral("SZLANEV"),
        .szinSema = QStringLiteral("BigPartner"),
        .sugo = QStringLiteral("partnernyilvantartas.htm"),
        .ujFelirat = QStringLiteral("Új partner"),
        .ujTipp = QStringLiteral("Új partner rögzítése"),
        .szuresGomb = true,
        .excelEgyszeru = QStringLiteral("Csak a táblázatban látható oszlopok"),
        .excelBovitett = QStringLiteral("A táblázatban látható oszlopok és a partner adatlapján lévő megjegyzések"),
        .importUj = QStringLiteral("Új partnerek beemelése"),
        .importMeglevo = QStringLiteral("Meglévő partnerek adatainak frissítése"),
        .racsCim = QStringLiteral("Partnerhez kapcsolódó műveletek:"),
        .rejtettKijelolt = QStringLiteral("Kijelölt partnernél"),
        .rejtettOsszes = QStringLiteral("Táblázatban látható összes rejtett partnernél"),
        .ujJog = Jog::PartnerUj.kod,
        .megtekintJog = Jog::PartnerMegtekint.kod,
    };
}

} // namespace

TPartnernyilvForm::TPartnernyilvForm(QWidget *parent)
    : TorzsNyilvantartas(PartnerLeiras(), parent)
{
    // The filter is made first, because TorlesBeallitas and the quick filter below hand over
    // lambdas that reach into it.
    Szures = new TPartnerSzuresForm(this);
    GombokLetrehozasa(TorlesBeallitas());
    ExcelLeiras.jog = Jog::PartnerlistaNyomtatas.kod;
    ExcelLeiras.fajlNev = QStringLiteral("Partnerek");
    Menuk();
    // Pairs the name column with the dialog's own mode combo and text edit. The lambda looks them
    // up at each call, so it holds no widget pointers of its own.
    VillamszuresBeallitas(Leiras().nevMezo, [this] { return std::pair<QComboBox *, QLineEdit *>(Szures->nevszurmod, Szures->nev); });
}

void TPartnernyilvForm::Menuk()
{
    // The imports open windows that are wired in with them; until then their items stay disabled.
    auto *bevetelezesek = new QAction(QStringLiteral("Bevételezések"), this);
    // Without a current partner there is no id to pass on, so an empty list makes the command do
    // nothing. The window is found by document type in PartnerBizonylatai, where an opener for
    // that type has to be registered beforehand.
    connect(bevetelezesek, &QAction::triggered, this, [this] {
        if (!Lista->ures())
            Megnyito().PartnerBizonylatai.value(Bizonylat::Bevetelezes.tipus)(this, UgyfelQID(), UgyfelQSZLANEV());
    });
    auto *szallitolevelek = new QAction(QStringLiteral("Szállítólevelek"), this);
    connect(szallitolevelek, &QAction::triggered, this, [this] {
        if (!Lista->ures())
            Megnyito().PartnerBizonylatai.value(Bizonylat::Kiadas.tipus)(this, UgyfelQID(), UgyfelQSZLANEV());
    });
    // Called once for each of the two menus: every call makes its own submenu, but both hold the
    // same two actions, so a change to a handler reaches both places.
    const auto bizonylatMenu = [&](QMenu *menu) {
        QMenu *bizonylatok = menu->addMenu(QStringLiteral("Partner bizonylatainak áttekintése"));
        bizonylatok->addAction(bevetelezesek);
        bizonylatok->addAction(szallitolevelek);
    };
    BoritekAct = new QAction(QStringLiteral("Boríték címzése"), this);
    connect(BoritekAct, &QAction::triggered, this, &TPartnernyilvForm::BoritekActExecute);
    BoritekAct->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    // Added to the window as well as to the menus, so that Ctrl+B works while no menu is open.
    addAction(BoritekAct);

    // The empty argument leaves one menu without partner items. The builders capture bizonylatMenu
    // by reference, so they may run only until Menuk returns and must not be stored.
    MenukLetrehozasa(
        [&](QMenu *egyeb) {
            bizonylatMenu(egyeb);
            egyeb->addAction(BoritekAct);
            QMenu *etikett = egyeb->addMenu(QStringLiteral("Etikett nyomtatás"));
            connect(etikett->addAction(QStringLiteral("Kiválasztott partnernek")), &QAction::triggered, this, [this] { EtikettNyomtatas(false); });
            connect(etikett->addAction(QStringLiteral("Aktuális táblázat alapján")), &QAction::triggered, this, [this] { EtikettNyomtatas(true); });
        },
        {},
        [&](QMenu *racs) {
            bizonylatMenu(racs);
            racs->addAction(BoritekAct);
            connect(racs->addAction(QStringLiteral("Etikett nyomtatás a partnernek")), &QAction::triggered, this,
                    [this] { EtikettNyomtatas(false); });
        });
}

bool PartnerNyilvantartasMegnyitasa(QWidget *hivo, int KivalasztasID, const QString &KezdoKeresoSzoveg, const QString &KeresendoNev,
                                    int *UgyfelID, QString *UgyfelNev)
{
    if (!JogosultsagEllenorzes(Jog::PartnernyilvBelep.kod))
        return false;
    // The filter is preset to index 0, the active partners. The first lambda on the register then
    // passes the caller's wishes in, and the last one reads the result.
    return NyilvantartasMegnyitas<TPartnernyilvForm>(
        hivo, EgyPeldany<TPartnernyilvForm>(), [](TPartnerSzuresForm &szures) { szures.StatuszCombo->setCurrentIndex(0); },
        [&](TPartnernyilvForm &nyilv) {
            nyilv.KivalasztasID = KivalasztasID;
            nyilv.KezdoKeresoSzoveg = KezdoKeresoSzoveg;
            // The name to look for counts only when picking without a known id. With id 42 it is
            // dropped in favour of that partner, and with -1, plain browsing, it is dropped as
            // well.
            nyilv.KeresendoNev = KivalasztasID == 0 ? KeresendoNev : QString();
        },
        [&](TPartnernyilvForm &nyilv) {
            // Either output may be null. Both values come from the register's current row, so they
            // have to be copied while the register still exists.
            if (UgyfelID)
                *UgyfelID = nyilv.UgyfelQID();
            if (UgyfelNev)
                *UgyfelNev = nyilv.UgyfelQSZLANEV();
        });
}

// --- The list --------------------------------------------------------------------------------------

PartnerListaFeltetelek TPartnernyilvForm::ListaFeltetelek() const
{
    // The wish for comments is the register's own state, not a dialog value, so it is added on top
    // of what the dialog gives.
    PartnerListaFeltetelek f = Szures->Feltetelek();
    f.exportMegjegyzessel = ExportMegjegyzessel;
    return f;
}

QStringList TPartnernyilvForm::ListaLetrehozas(const QSqlDatabase &conn)
{
    // The same result gives both the statement that is run and the hint that is returned, so the
    // text shown cannot differ from the conditions applied.
    const PartnerListaUtasitas utasitas = PartnerListaSQL(ListaFeltetelek());
    PartnerListaLetrehozas(conn, utasitas);
    Lista->setOszlopok(PartnerListaOszlopok());
    return utasitas.leiras;
}

int TPartnernyilvForm::UgyfelQID() const
{
    return Lista->aktualisId();
}

QString TPartnernyilvForm::UgyfelQSZLANEV() const
{
    // With no current row the record has no such field, the lookup gives an invalid value, and the
    // result is an empty string.
    return Lista->aktualisRekord().value(QStringLiteral("SZLANEV")).toString();
}

// --- Filter ----------------------------------------------------------------------------------------

QDialog *TPartnernyilvForm::Szuro() const
{
    return Szures;
}

void TPartnernyilvForm::SzuresKikapcsolas()
{
    Szures->SzuresTorlese();
    // The remembered row is dropped before the refresh, because it belonged to the narrower list.
    // The dialog is cleared first, since the refresh builds the list from its values.
    PozicioID = 0;
    Frissites();
}

// --- Commands --------------------------------------------------------------------------------------

void TPartnernyilvForm::ModositActExecute()
{
    // The right to view is enough to open the data sheet; the right to modify is tested by the
    // editor itself when an existing partner is saved.
    if (!JogosultsagEllenorzes(Jog::PartnerMegtekint.kod))
        return;
    if (Lista->ures())
        UjActionExecute();
    else
        Szerkesztes(UgyfelQID(), 0);
}

bool TPartnernyilvForm::Szerkesztes(int szerkesztettId, int masolandoId)
{
    // Passes on whether the register is open for picking (KivalasztasID 0 or more). The editor
    // gets the list so that it can step to the neighbouring rows and take the search text as the
    // name of a new partner.
    return RekordSzerkesztes<TPartnerszerkForm>(EgyPeldany<TPartnerszerkForm>(), szerkesztettId, masolandoId, KivalasztasID >= 0,
                                                [this](TPartnerszerkForm &form) { form.NyilvantartasLista = Lista; });
}

bool TPartnernyilvForm::RejtettExportMezo(const QString &mezo) const
{
    // Matches the five hidden mailing address columns, POSNEV to POSCIM. The other hidden ones,
    // TOROLT and the two comments, do not begin with POS and are left out.
    return mezo.startsWith(QLatin1String("POS"));
}

NyilvantartasTorles TPartnernyilvForm::TorlesBeallitas() const
{
    // Describes deletion in two forms, for one partner and for the whole list. Both rest on the
    // same rule: a partner that a delivery note or a receipt refers to is hidden, not deleted.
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
    // The two document tables tested here are also named in the bulk delete below; a further table
    // that refers to partners has to be added in both places.
    t.hivatkozott = [](const QSqlDatabase &conn, int id) {
        return HivatkozasVan(conn, QStringLiteral("szallitolevel,bevetbizonylat"), QStringLiteral("ugyfelid"), id);
    };
    t.torles = [](const QSqlDatabase &conn, int id) { db::exec(conn, QStringLiteral("delete from ugyfel where id=?"), {id}); };
    t.tomegesKerdes = QStringLiteral("Biztos benne, hogy véglegesen törölni szeretné a táblázatban látható %1 partnert?");
    t.tomegesMuvelet = QStringLiteral("Azok a partnerek, amelyekre nem történt hivatkozás véglegesen törlésre kerülnek! A hivatkozással "
                                      "rendelkező partnerek státuszai rejtettre lesznek állítva és nem törlődnek a rendszerből!\n"
                                      "Biztos benne, hogy elindítja a tömeges törlés folyamatot?");
    t.folyamat = QStringLiteral("Partnerek törlése folyamatban...");
    // The table name is copied into the lambda at this point, so listaTabla must already be set.
    // One statement removes the unreferenced partners: with 1 to 5 listed and 2 and 4 on
    // documents, it deletes 1, 3 and 5.
    t.tomegesTorles = [lista = t.listaTabla](const QSqlDatabase &conn) {
        return db::tryExec(conn, QStringLiteral("delete from ugyfel where id in (select id from %1) and id not in (select ugyfelid from "
                                                "bevetbizonylat) and id not in (select ugyfelid from szallitolevel) ")
                                     .arg(lista));
    };
    // Index 2 lists every partner, so those just hidden can appear beside the active ones.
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
    UjraListazoAblak(form);
}

void TPartnernyilvForm::BoritekActExecute()
{
    if (!JogosultsagEllenorzes(Jog::BoritekCimzese.kod))
        return;
    TBoritekForm form(this);
    // An empty list still opens the envelope window, only with no address filled in.
    if (!Lista->ures()) {
        const QSqlRecord r = Lista->aktualisRekord();
        // Lower-case names find the upper-case columns because QSqlRecord looks up fields without
        // regard to case.
        const auto mezo = [&r](const char *nev) { return r.value(QLatin1String(nev)).toString(); };
        BoritekCimKitoltes(form.Memo1, mezo("posnev"), mezo("posvaros"), mezo("poscim"), mezo("posirsz"), mezo("posorszag"), 0);
    }
    form.exec();
}

void TPartnernyilvForm::EtikettNyomtatas(bool teljesLista)
{
    if (Lista->ures() || !JogosultsagEllenorzes(Jog::PartnerEtikett.kod))
        return;
    // The current partner is noted before the label window opens and selected again afterwards.
    // The inner block ends the form's life before the list is positioned.
    PozicioID = Lista->aktualisId();
    {
        TPartnerEtikettForm form(this);
        form.TeljesLista = teljesLista;
        form.exec();
    }
    Lista->pozicionalas(PozicioID);
}
