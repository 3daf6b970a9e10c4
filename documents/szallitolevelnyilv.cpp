/*
 * Describes the register of issues and delivery notes to the shared register window and supplies
 * the functions that open it. The tables, columns and captions go to the base class as one
 * descriptor, and the overrides supply the list conditions, the editor, the printing and the
 * answers on what is permitted. The conditions come from the window's own filter form or, while
 * HivoFelirat is set, from the values borrowed in KolcsonzottSzures, so both must be filled before
 * the window runs. SzallitolevelMegnyitokFelvetele puts the openers into the table through which
 * other subsystems reach them.
 */
#include "documents/szallitolevelnyilv.h"

#include "core/bizonylattipusok.h"
#include "core/jogok.h"
#include "core/beallitaskulcsok.h"
#include "core/lists/megnyitok.h"
#include "core/widgets/datumvalaszto.h"
#include "documents/bizonylatlistanyomt.h"
#include "core/filters/bizonylatszures.h"
#include "documents/szallitolevelkiallit.h"
#include "documents/szallitolevelnyomt.h"

#include <QAction>
#include <QMenu>
#include <QSqlRecord>

namespace {

// The field list is written with the prefix SZ, so it must change together with fejAlias.
BizonylatNyilvLeiras Szallitolevelek()
{
    BizonylatNyilvLeiras l(Bizonylat::Kiadas);
    l.fejAlias = QStringLiteral("sz");
    l.tetelAlias = QStringLiteral("szt");
    l.listaTabla = QStringLiteral("#tempszallitolevelek");
    // Every field that oszlopok shows has to be selected here. UGYFELID has no column, yet the
    // envelope action reads it from the current row by name, so it must stay in the list.
    l.mezok = QStringLiteral("SZ.ID,SZ.BIZONYLATSZAM,SZ.UGYFELID,SZ.UGYFELNEV,SZ.KELT,SZ.FELHASZNALONEV,\n"
                             "SZ.NETTO,SZ.AFA,SZ.BRUTTO,SZ.BUILDNO,SZ.TIZEDESBEALLITASOK,SZ.MEGRENDELESSZAMA ");
    l.oszlopok = {{QStringLiteral("BIZONYLATSZAM"), QStringLiteral("Bizonylatszám"), 14},
                  {QStringLiteral("UGYFELNEV"), QStringLiteral("Partner neve"), 70},
                  {QStringLiteral("KELT"), QStringLiteral("Kelt"), 12, true, -1, QString(), true, true},
                  {QStringLiteral("MEGRENDELESSZAMA"), QStringLiteral("Megrendelés száma"), 19},
                  {QStringLiteral("NETTO"), QStringLiteral("Nettó"), 15},
                  {QStringLiteral("AFA"), QStringLiteral("ÁFA"), 15},
                  {QStringLiteral("BRUTTO"), QStringLiteral("Bruttó"), 15}};
    l.cim = QStringLiteral("Kiadások áttekintése");
    l.objektumNev = QStringLiteral("SzallitolevelnyilvForm");
    l.gridNev = QStringLiteral("Szallitolevelek");
    l.sugo = QStringLiteral("szallitolevel.htm");
    l.szinSema = QStringLiteral("Kiadas");
    l.termekListaNev = QStringLiteral(" szállítólevél");
    l.excelFajlNev = QStringLiteral("Kiadások listája");
    l.ujFelirat = QStringLiteral("Új kiadás rögzítése");
    l.ujGomb = QStringLiteral("Új kiadás");
    l.masolasFelirat = QStringLiteral("Meglévő alapján új kiadás (másolás)");
    l.stornoFelirat = QStringLiteral("Másolás ellentétes előjellel");
    l.stornoRacsMenu = QStringLiteral("Másolás ellentétes előjellel");
    l.stornoEgyebMenu = QStringLiteral("Kiadás másolása ellentétes előjellel (pl. visszáru befogadása)");
    l.torlesFelirat = QStringLiteral("Kiadás törlése");
    l.atadasFelirat = QStringLiteral("Kiadás alapján átadás készítése");
    l.racsCim = QStringLiteral("Kiadáshoz kapcsolódó műveletek:");
    l.torlesKerdes = QStringLiteral("Biztos benne, hogy törölni szeretné ezt a kiadást?");
    l.torlesHiba = QStringLiteral("A kiadás törlése nem sikerült! Próbálja újra!");
    l.toroltUzenet = QStringLiteral("Ezt a kiadást egy másik felhasználó törölte a rendszerből!");
    l.tobbRaktarUzenet = QStringLiteral("Ez a funkció nem használható olyan kiadásnál, mely egyszerre több raktárt is érintett!");
    l.partnerNelkul = QStringLiteral("Ez a kiadás partner megadása nélkül történt!");
    return l;
}

// Every opening but the main window's, refused while a delivery-note filter stands open: the
// register's own, or a sales list's.
BizonylatNyilvNyitas Nyitas()
{
    // KiadasokKolcsonzottSzurovel does not go through these terms and tests the same right itself,
    // so a change of the right has to be made in both places.
    return {{Jog::SzallitolevelBelep.kod}, true};
}

// Tests and warns in one step: with the setting at "1" the message is shown and the result is
// true, with any other value it is silently false. Call it only when the user really tries the
// operation.
bool Szigoru(const QString &uzenet)
{
    if (BeallitasOlvas(Beall::SzallitolevelSzigoru) != QLatin1String("1"))
        return false;
    Figyelmeztetes(uzenet, QStringLiteral("Figyelmeztetés"));
    return true;
}

} // namespace

TSzallitolevelnyilvForm::TSzallitolevelnyilvForm(QWidget *parent)
    : BizonylatNyilvantartas(Szallitolevelek(), parent)
{
    // Szuro() hands this form to the base class, and ListaFeltetelek reads its values unless a
    // filter is borrowed.
    Szures = new TSzallitolevelSzuresForm(this);
    // The envelope window is wired in with it.
    BoritekAct = new QAction(QStringLiteral("Boríték címzése"), this);
    // The current note's partner, by the partner's mailing address.
    connect(BoritekAct, &QAction::triggered, this,
            [this] { Megnyito().PartnerBoritek(this, Lista->ures() ? 0 : Lista->aktualisRekord().value(QStringLiteral("UGYFELID")).toInt()); });
    BoritekAct->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    // Added to the window as well as to the menu, so that Ctrl+B works while no menu is open.
    addAction(BoritekAct);
    // BoritekAct has to exist by now, since the callback puts it into the menu it is given.
    MenukLetrehozasa({}, [this](QMenu *menu) { menu->addAction(BoritekAct); });
}

// A borrowed filter arrives with its values already set, so the initial reset of the base class
// runs only when the register lists by its own filter.
void TSzallitolevelnyilvForm::InduloElsoalaphelyzet()
{
    if (HivoFelirat.isEmpty())
        BizonylatNyilvantartas::InduloElsoalaphelyzet();
}

// The switch is the caption, not the content of KolcsonzottSzures: with HivoFelirat set, even
// borrowed values that restrict nothing are used in place of the form's.
BizonylatListaFeltetelek TSzallitolevelnyilvForm::ListaFeltetelek() const
{
    return BizonylatSzuroFeltetelek(HivoFelirat.isEmpty() ? Szures->Adatok() : KolcsonzottSzures, SzallitolevelMezok);
}

// The product is 0 and the source table is left at its empty default, so forrasId is not taken for
// a goods receipt here. The result is the saved note's id, or 0 when the editor was not closed
// with OK.
int TSzallitolevelnyilvForm::Kiallitas(int modositandoId, int forrasId, bool storno)
{
    return SzallitolevelRogzitese(this, modositandoId, forrasId, storno, 0);
}

// Prints the stored note, from the header table of the kind and the common line table; the print
// form can also be given the editor's temporary tables.
void TSzallitolevelnyilvForm::BizonylatNyomtatasa(int id)
{
    TSzallitolevelNyomtForm nyomtatas(this);
    nyomtatas.Nyomtatas(id, true, 0, Bizonylat::Kiadas.fejTabla, QStringLiteral("biztetel"));
}

void TSzallitolevelnyilvForm::ListaNyomtatasa()
{
    TSzallitolevellistanyomtForm form(this);
    form.exec();
}

// Szigoru has already told the user why when this returns false.
bool TSzallitolevelnyilvForm::ModositasEngedett()
{
    return !Szigoru(QStringLiteral("Szigorú számadású bizonylat módosítása nem lehetséges!"));
}

bool TSzallitolevelnyilvForm::TorlesEngedett()
{
    return !Szigoru(QStringLiteral("Szigorú számadású bizonylat törlése nem lehetséges!"));
}

// While a filter is borrowed, ListaFeltetelek ignores the register's own form, so changes made in
// the filter window would have no effect on the list. The message names the borrowing window by
// its caption.
bool TSzallitolevelnyilvForm::SzuresElerheto()
{
    if (HivoFelirat.isEmpty())
        return true;
    Figyelmeztetes(QStringLiteral("Ez a funkció jelenleg nem használható, mert a(z) \"%1\" ablak a háttérben nyitva van!").arg(HivoFelirat),
                   QStringLiteral("Figyelmeztetés"));
    return false;
}

// --- Openers ---------------------------------------------------------------------------------------

void KiadasokAttekintese(QWidget *hivo)
{
    BizonylatNyilvNyitas nyitas;
    // Unlike the openers that use Nyitas(), this one passes no list of rights and does not narrow
    // the filter.
    nyitas.fomenubol = true;
    BizonylatNyilvMegnyitas<TSzallitolevelnyilvForm>(hivo, nyitas);
}

// Narrows the register's own filter form. HivoFelirat stays empty, so the user can still open the
// filter window and change the choice, which a borrowed filter does not allow.
void TermekKiadasai(QWidget *hivo, int termekId, const QString &termekNev)
{
    BizonylatNyilvMegnyitas<TSzallitolevelnyilvForm>(
        hivo, Nyitas(), [&](TSzallitolevelSzuresForm &szures) { szures.TermekreSzukites(termekId, termekNev); });
}

void PartnerSzallitolevelei(QWidget *hivo, int partnerId, const QString &partnerNev)
{
    BizonylatNyilvMegnyitas<TSzallitolevelnyilvForm>(
        hivo, Nyitas(), [&](TSzallitolevelSzuresForm &szures) { szures.PartnerreSzukites(partnerId, partnerNev); });
}

// Builds the window by hand, because the caption and the borrowed values must be in place before
// exec(). The right is tested first, so a user without it does not get as far as the test for a
// register already open in the background.
void KiadasokKolcsonzottSzurovel(QWidget *hivo, const QString &hivoFelirat, const BizonylatSzuroAdatok &szures)
{
    if (!JogosultsagEllenorzes(Jog::SzallitolevelBelep.kod) || HatterbenNyitva(EgyPeldany<TSzallitolevelnyilvForm>()))
        return;
    TSzallitolevelnyilvForm nyilv(hivo);
    nyilv.HivoFelirat = hivoFelirat;
    nyilv.KolcsonzottSzures = szures;
    nyilv.exec();
}

void SzallitolevelMegnyitokFelvetele(Megnyitok &m)
{
    // The movement list opens its delivery notes here, by number.
    m.Bizonylat.insert(Bizonylat::Kiadas.tipus, [](QWidget *hivo, const QSqlRecord &sor) {
        // Blanks around the number in the row must not become part of the filter value.
        const QString szam = sor.value(QStringLiteral("BIZONYLATSZAM")).toString().trimmed();
        BizonylatNyilvMegnyitas<TSzallitolevelnyilvForm>(
            hivo, Nyitas(), [&](TSzallitolevelSzuresForm &szures) { szures.BizonylatszamraSzukites(szam); });
    });
    // The two zeros and false ask for a fresh note: none to modify, no source and no reversed
    // sign. Only the product is passed on.
    m.UjBizonylat.insert(Bizonylat::Kiadas.tipus, [](QWidget *hivo, int termekId) { SzallitolevelRogzitese(hivo, 0, 0, false, termekId); });
    m.TermekBizonylatai.insert(Bizonylat::Kiadas.tipus, TermekKiadasai);
    m.PartnerBizonylatai.insert(Bizonylat::Kiadas.tipus, PartnerSzallitolevelei);
    m.KiadasokKolcsonzottSzurovel = KiadasokKolcsonzottSzurovel;
}
