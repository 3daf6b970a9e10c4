/*
 * Shows the register of warehouse transfers and provides the ways into it. Atadasok() describes
 * the query, columns and texts to the common register, BizonylatNyilvantartas; the form adds its
 * filter, barcode menus, editor and printing. The openers test the multi-warehouse right first,
 * then open the register unfiltered from the main menu, or narrowed to a product or a document
 * number. AtadasMegnyitokFelvetele enters these under the transfer's type, so other lists can
 * reach them through Megnyitok without knowing this form.
 */
#include "documents/atadasnyilv.h"

#include "core/bizonylattipusok.h"
#include "core/jogok.h"
#include "core/dmunit.h"
#include "core/lists/megnyitok.h"
#include "core/widgets/datumvalaszto.h"
#include "documents/atadaskiallit.h"
#include "documents/atadasnyomt.h"
#include "documents/bizonylatlistanyomt.h"
#include "core/filters/bizonylatszures.h"

#include <QMenu>
#include <QSqlRecord>

// The aliases b and bt must match fejAlias and tetelAlias in Atadasok(), as the filter's
// conditions refer to the tables of that query.
const BizonylatSzuresMezok AtadasMezok{QStringLiteral("b"),         QStringLiteral("bt"),
                                       Bizonylat::Atadas.fejTabla,    QStringLiteral("az átadás"),
                                       QStringLiteral("hivatkozasiszam"), QStringLiteral("a hivatkozási szám"),
                                       true};

namespace {

BizonylatNyilvLeiras Atadasok()
{
    BizonylatNyilvLeiras l(Bizonylat::Atadas);
    l.fejAlias = QStringLiteral("b");
    l.tetelAlias = QStringLiteral("bt");
    l.listaTabla = QStringLiteral("#tempatadasok");
    // Each column key below has to occur here as a field or an alias. The warehouse names come
    // from subqueries, so a transfer whose warehouse no longer exists stays in the list with an
    // empty name.
    l.mezok = QStringLiteral("B.ID,B.BIZONYLATSZAM,B.FORRASRAKTAR,B.CELRAKTAR,B.FELHASZNALONEV,\n"
                             "(select r1.megnevezes from raktar r1 where r1.id=b.forrasraktar) FORRASRAKTARNEVE,\n"
                             "(select r2.megnevezes from raktar r2 where r2.id=b.celraktar) CELRAKTARNEVE,\n"
                             "B.KELT,B.NETTO,B.AFA,B.BRUTTO,B.BUILDNO,B.TIZEDESBEALLITASOK,B.HIVATKOZASISZAM ");
    l.oszlopok = {{QStringLiteral("BIZONYLATSZAM"), QStringLiteral("Bizonylatszám"), 14},
                  {QStringLiteral("KELT"), QStringLiteral("Kelt"), 12, true, -1, QString(), true, true},
                  {QStringLiteral("FORRASRAKTARNEVE"), QStringLiteral("Árukiadó raktár"), 34},
                  {QStringLiteral("CELRAKTARNEVE"), QStringLiteral("Bevételező raktár"), 34},
                  {QStringLiteral("HIVATKOZASISZAM"), QStringLiteral("Hivatkozási szám"), 18},
                  {QStringLiteral("NETTO"), QStringLiteral("Nettó"), 15},
                  {QStringLiteral("AFA"), QStringLiteral("ÁFA"), 15},
                  {QStringLiteral("BRUTTO"), QStringLiteral("Bruttó"), 15}};
    l.cim = QStringLiteral("Raktárak közötti átadások áttekintése");
    l.objektumNev = QStringLiteral("AtadasnyilvForm");
    l.gridNev = QStringLiteral("Atadas bizonylatok");
    l.sugo = QStringLiteral("atadasok.htm");
    l.szinSema = QStringLiteral("BigAtadas");
    l.termekListaNev = QStringLiteral(" átadás");
    l.excelFajlNev = QStringLiteral("Átadások listája");
    l.ujFelirat = QStringLiteral("Új átadás");
    l.ujGomb = QStringLiteral("Új átadás");
    l.masolasFelirat = QStringLiteral("Másolás");
    l.torlesFelirat = QStringLiteral("Törlés");
    l.racsCim = QStringLiteral("Átadáshoz kapcsolódó műveletek:");
    l.torlesKerdes = QStringLiteral("Biztos benne, hogy törölni szeretné ezt az átadást?");
    l.torlesHiba = QStringLiteral("Az átadás törlése nem sikerült! Próbálja újra!");
    l.partneres = false;
    l.termekekKulcs = QKeySequence(Qt::CTRL | Qt::Key_F);
    return l;
}

// The right's code, handed over by the openers that start from a product or from a movement.
const QString Belepes = Jog::AtadasBelep.kod;

} // namespace

TAtadasnyilvForm::TAtadasnyilvForm(QWidget *parent)
    : BizonylatNyilvantartas(Atadasok(), parent)
{
    // Created before anything can ask for the list, because ListaFeltetelek uses Szures without
    // testing it.
    Szures = new TAtadasSzuresForm(this);
    // The grid's menu shows the labels' submenu after the print command, "Egyéb" after the products.
    const auto vonalkod = [this](QMenu *menu) {
        // The submenu is made once for each menu it is put in, but VonalkodMenu keeps the first
        // one made.
        QMenu *almenu = VonalkodAlmenu(menu, QStringLiteral("Vonalkód nyomtatás az átadáshoz"), QStringLiteral("Az átadott mennyiség alapján"));
        if (!VonalkodMenu)
            VonalkodMenu = almenu;
    };
    // Two callbacks serve two positions in the menus, and each tests which menu it was given: the
    // first adds to the grid's menu, the second to "Egyéb". They hold their own copy of vonalkod,
    // so they do not depend on this constructor's local variable.
    MenukLetrehozasa(
        [this, vonalkod](QMenu *menu) {
            if (menu == GridMenu)
                vonalkod(menu);
        },
        [this, vonalkod](QMenu *menu) {
            if (menu == EgyebMenu)
                vonalkod(menu);
        });
}

BizonylatListaFeltetelek TAtadasnyilvForm::ListaFeltetelek() const
{
    return BizonylatSzuroFeltetelek(Szures->Adatok(), AtadasMezok);
}

int TAtadasnyilvForm::Kiallitas(int modositandoId, int forrasId, bool)
{
    // The last argument, 0, means no single product; the third parameter has no use for transfers.
    // With modositandoId 0 a new transfer is made.
    return AtadasRogzitese(this, modositandoId, forrasId, 0);
}

void TAtadasnyilvForm::BizonylatNyomtatasa(int id)
{
    TAtadasNyomtForm nyomtatas(this);
    // Opens as a preview (true) of type 0 and reads the stored header and line tables, whereas the
    // editor passes on the table names it is given.
    nyomtatas.Nyomtatas(id, true, 0, Bizonylat::Atadas.fejTabla, QStringLiteral("biztetel"));
}

void TAtadasnyilvForm::ListaNyomtatasa()
{
    TAtadaslistanyomtForm form(this);
    form.exec();
}

// --- Openers ---------------------------------------------------------------------------------------

void AtadasokAttekintese(QWidget *hivo)
{
    if (!TobbRaktarosMuveletJog())
        return;
    BizonylatNyilvNyitas nyitas;
    // Marks the opening as coming from the main menu; no filter is passed, unlike in the two
    // narrowed openings.
    nyitas.fomenubol = true;
    BizonylatNyilvMegnyitas<TAtadasnyilvForm>(hivo, nyitas);
}

void TermekAtadasai(QWidget *hivo, int termekId, const QString &termekNev)
{
    if (!TobbRaktarosMuveletJog())
        return;
    // The filter function captures termekId and termekNev by reference, so it may run only during
    // this call and must not be stored.
    BizonylatNyilvMegnyitas<TAtadasnyilvForm>(hivo, {{Belepes}},
                                                                 [&](TAtadasSzuresForm &szures) { szures.TermekreSzukites(termekId, termekNev); });
}

void AtadasMegnyitokFelvetele(Megnyitok &m)
{
    // The movement list opens its transfers here, by number.
    m.Bizonylat.insert(Bizonylat::Atadas.tipus, [](QWidget *hivo, const QSqlRecord &sor) {
        if (!TobbRaktarosMuveletJog())
            return;
        // The number is trimmed so that spaces around it do not become part of the filter.
        const QString szam = sor.value(QStringLiteral("BIZONYLATSZAM")).toString().trimmed();
        BizonylatNyilvMegnyitas<TAtadasnyilvForm>(hivo, {{Belepes}, true},
                                                                     [&](TAtadasSzuresForm &szures) { szures.BizonylatszamraSzukites(szam); });
    });
    // Both zeros mean a new transfer without a source document. The product's id lets the editor
    // start from the warehouse that the product register shows.
    m.UjBizonylat.insert(Bizonylat::Atadas.tipus, [](QWidget *hivo, int termekId) { AtadasRogzitese(hivo, 0, 0, termekId); });
    m.TermekBizonylatai.insert(Bizonylat::Atadas.tipus, TermekAtadasai);
}
