/*
 * Shapes the general document register into the list of goods receipts: a descriptor gives its
 * fields, columns and texts, and the overrides tie the common commands to the receipt's editor and
 * printers. The rows listed depend on Szures, whose data becomes conditions through the names in
 * BevetelezesMezok. The openers at the end all go through BizonylatNyilvMegnyitas and differ in
 * the rights they pass and in how they narrow the filter. BevetelezesMegnyitokFelvetele registers
 * openers under the receipt's type, so other windows can reach them without knowing this class.
 */
#include "documents/bevetelezesnyilv.h"

#include "core/bizonylattipusok.h"
#include "core/jogok.h"
#include "core/dmunit.h"
#include "core/lists/megnyitok.h"
#include "core/widgets/datumvalaszto.h"
#include "documents/bevetelezeskiallit.h"
#include "documents/bevetelezesnyomt.h"
#include "documents/bizonylatlistanyomt.h"
#include "core/filters/bizonylatszures.h"
#include "documents/szallitolevelkiallit.h"

#include <QAction>
#include <QMenu>
#include <QSqlRecord>

// The aliases repeat fejAlias and tetelAlias of the descriptor below. Conditions written with
// these names have to fit the list's query, so change them in both places.
const BizonylatSzuresMezok BevetelezesMezok{QStringLiteral("b"), QStringLiteral("bt"), Bizonylat::Bevetelezes.fejTabla,
                                            QStringLiteral("a bevételezés"), QStringLiteral("hivatkozasiszam"),
                                            QStringLiteral("a hivatkozási szám")};

namespace {

BizonylatNyilvLeiras Bevetelezesek()
{
    BizonylatNyilvLeiras l(Bizonylat::Bevetelezes);
    l.fejAlias = QStringLiteral("b");
    l.tetelAlias = QStringLiteral("bt");
    l.listaTabla = QStringLiteral("#tempbevetek");
    // Each column listed in oszlopok takes its value from a field named here, so a new column
    // needs its field added too. ID, UGYFELID and a few others are selected without having a
    // column.
    l.mezok = QStringLiteral("B.ID,B.BIZONYLATSZAM,B.UGYFELID,B.UGYFELNEV,B.KELT,B.FELHASZNALONEV,\n"
                             "B.NETTO,B.AFA,B.BRUTTO,B.BUILDNO,B.TIZEDESBEALLITASOK,B.HIVATKOZASISZAM ");
    l.oszlopok = {{QStringLiteral("BIZONYLATSZAM"), QStringLiteral("Bizonylatszám"), 14},
                  {QStringLiteral("UGYFELNEV"), QStringLiteral("Partner neve"), 70},
                  {QStringLiteral("KELT"), QStringLiteral("Kelt"), 12, true, -1, QString(), true, true},
                  {QStringLiteral("HIVATKOZASISZAM"), QStringLiteral("Hivatkozási szám"), 17},
                  {QStringLiteral("NETTO"), QStringLiteral("Nettó"), 15},
                  {QStringLiteral("AFA"), QStringLiteral("ÁFA"), 15},
                  {QStringLiteral("BRUTTO"), QStringLiteral("Bruttó"), 15}};
    l.cim = QStringLiteral("Bevételezések áttekintése");
    l.objektumNev = QStringLiteral("BevetelezesnyilvForm");
    l.gridNev = QStringLiteral("Bevet bizonylatok");
    l.sugo = QStringLiteral("bevetelezesek.htm");
    l.szinSema = QStringLiteral("BigBevetel");
    l.termekListaNev = QStringLiteral(" bevételezés");
    l.excelFajlNev = QStringLiteral("Bevételezések listája");
    l.ujFelirat = QStringLiteral("Új bevételezés rögzítése");
    l.ujGomb = QStringLiteral("Új bevét");
    l.masolasFelirat = QStringLiteral("Meglévő alapján új bevételezés (másolás)");
    l.stornoFelirat = QStringLiteral("Bevétel másolása ellentétes előjellel");
    l.stornoRacsMenu = QStringLiteral("Másolás ellentétes előjellel (pl. visszáru)");
    l.stornoEgyebMenu = QStringLiteral("Bevételezés másolása ellentétes előjellel (pl. visszáru a szállítónak)");
    l.torlesFelirat = QStringLiteral("Bevételezés törlése");
    l.atadasFelirat = QStringLiteral("Bevételezés alapján átadás készítése");
    l.racsCim = QStringLiteral("Bevételezéshez kapcsolódó műveletek:");
    l.torlesKerdes = QStringLiteral("Biztos benne, hogy törölni szeretné ezt a bevételezési bizonylatot?");
    l.torlesHiba = QStringLiteral("A bevételezési bizonylat törlése nem sikerült! Próbálja újra!");
    l.toroltUzenet = QStringLiteral("Ezt a bevételt egy másik felhasználó törölte a rendszerből!");
    l.tobbRaktarUzenet = QStringLiteral("Ez a funkció nem használható olyan bevételezésnél, mely egyszerre több raktárt is érintett!");
    l.partnerNelkul = QStringLiteral("Ez a bevételezés partner megadása nélkül történt!");
    return l;
}

// Passed by the openers for one product and for one partner. The opener by receipt number passes
// the first right alone.
const QStringList Jogok{Jog::BevetbizonylatBelep.kod, Jog::BeszerzesiarMegtekint.kod};

} // namespace

TBevetelezesnyilvForm::TBevetelezesnyilvForm(QWidget *parent)
    : BizonylatNyilvantartas(Bevetelezesek(), parent)
{
    // ListaFeltetelek reads Szures without a null test, so the filter has to exist before the
    // first listing.
    Szures = new TBevetelezesSzuresForm(this);
    // Must be created before MenukLetrehozasa, whose first callback puts this action into a menu.
    KiadasMeghivAct = new QAction(QStringLiteral("Bevételezés alapján kiadás készítése"), this);
    connect(KiadasMeghivAct, &QAction::triggered, this, &TBevetelezesnyilvForm::KiadasMeghivActExecute);
    MenukLetrehozasa([this](QMenu *menu) { menu->addAction(KiadasMeghivAct); },
                     [this](QMenu *menu) {
                         VonalkodMenu = VonalkodAlmenu(menu, QStringLiteral("Vonalkód nyomtatás a bevételezéshez"),
                                                       QStringLiteral("A bevételezett mennyiség alapján"));
                     });
}

BizonylatListaFeltetelek TBevetelezesnyilvForm::ListaFeltetelek() const
{
    // The filter's data is read again at each call, so a listing follows the filter's present
    // state.
    return BizonylatSzuroFeltetelek(Szures->Adatok(), BevetelezesMezok);
}

int TBevetelezesnyilvForm::Kiallitas(int modositandoId, int forrasId, bool storno)
{
    // The closing 0 means no restriction to a single product. The result is the saved receipt's
    // id, or 0 when nothing was saved.
    return BevetelezesRogzitese(this, modositandoId, forrasId, storno, 0);
}

void TBevetelezesnyilvForm::BizonylatNyomtatasa(int id)
{
    TBevetelezesNyomtForm nyomtatas(this);
    // Prints from the stored header and line tables, with the preview switched on; the editor
    // passes table names of its own to the same method.
    nyomtatas.Nyomtatas(id, true, 0, Bizonylat::Bevetelezes.fejTabla, QStringLiteral("biztetel"));
}

void TBevetelezesnyilvForm::ListaNyomtatasa()
{
    TBevetelezeslistanyomtForm form(this);
    form.exec();
}

void TBevetelezesnyilvForm::KiadasMeghivActExecute()
{
    // The empty list comes first because there is no current receipt to work on then. The rights
    // follow, and the first test that fails ends the command.
    if (Lista->ures() || !TobbRaktarosMuveletJog()
        || !BizonylatOrok({Jog::SzallitolevelUj.kod}, Jog::UserOwnview.kod))
        return;
    const int id = AktualisID();
    // The rows shown were read earlier, so another user may have deleted the receipt since. Asking
    // the database again gives a clear message instead of opening a delivery note on a source that
    // is gone.
    if (!RekordLetezik(DataModule1->MainConnection(), id, QStringLiteral("BEVETBIZONYLAT"), QStringLiteral("ID"))) {
        Figyelmeztetes(Leiras().toroltUzenet, QStringLiteral("Figyelmeztetés"));
        return;
    }
    // A new delivery note with this receipt as its source. The table name goes along because an id
    // alone does not tell which kind of document it belongs to.
    SzallitolevelRogzitese(this, 0, id, false, 0, QStringLiteral("BEVETBIZONYLAT"));
}

// --- Openers ---------------------------------------------------------------------------------------

void BevetelezesekAttekintese(QWidget *hivo)
{
    // Unlike the other openers, this one passes no list of rights and no callback to narrow the
    // filter; it only marks the call as coming from the main menu.
    BizonylatNyilvNyitas nyitas;
    nyitas.fomenubol = true;
    BizonylatNyilvMegnyitas<TBevetelezesnyilvForm>(hivo, nyitas);
}

void TermekBevetelezesei(QWidget *hivo, int termekId, const QString &termekNev)
{
    // The callback holds references to this function's parameters, so it has to run before
    // BizonylatNyilvMegnyitas returns and must not be stored for later.
    BizonylatNyilvMegnyitas<TBevetelezesnyilvForm>(
        hivo, {Jogok}, [&](TBevetelezesSzuresForm &szures) { szures.TermekreSzukites(termekId, termekNev); });
}

void PartnerBevetelezesei(QWidget *hivo, int partnerId, const QString &partnerNev)
{
    BizonylatNyilvMegnyitas<TBevetelezesnyilvForm>(
        hivo, {Jogok}, [&](TBevetelezesSzuresForm &szures) { szures.PartnerreSzukites(partnerId, partnerNev); });
}

void BevetelezesMegnyitokFelvetele(Megnyitok &m)
{
    // The movement list opens its receipts here, by number.
    m.Bizonylat.insert(Bizonylat::Bevetelezes.tipus, [](QWidget *hivo, const QSqlRecord &sor) {
        // Trimmed so that blanks around the stored number do not get into the condition.
        const QString szam = sor.value(QStringLiteral("BIZONYLATSZAM")).toString().trimmed();
        BizonylatNyilvMegnyitas<TBevetelezesnyilvForm>(
            hivo, {{Jog::BevetbizonylatBelep.kod}, true},
            [&](TBevetelezesSzuresForm &szures) { szures.BizonylatszamraSzukites(szam); });
    });
    // Starts a new receipt for the product, neither a modification nor a copy. The saved receipt's
    // id is not handed back to the caller.
    m.UjBizonylat.insert(Bizonylat::Bevetelezes.tipus, [](QWidget *hivo, int termekId) { BevetelezesRogzitese(hivo, 0, 0, false, termekId); });
    // This function and the partner's can be stored without a wrapper, as they already take the
    // calling window, an id and a name.
    m.TermekBizonylatai.insert(Bizonylat::Bevetelezes.tipus, TermekBevetelezesei);
    m.PartnerBizonylatai.insert(Bizonylat::Bevetelezes.tipus, PartnerBevetelezesei);
}
