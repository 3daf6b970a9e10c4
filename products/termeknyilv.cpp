/*
 * Runs the product register: the window that lists, filters, edits, deletes, reprices and imports
 * products, and from which one can be picked for another window. An opener first sets the filter
 * and the Kezdo and Kivalasztas fields; MegjelenitesElott then reads the settings and fills the
 * warehouse combo. Each build of the list gathers this state in ListaFeltetelek and lets
 * termeklista make "#temptermekek" from it. The commands check rights, work on the current row or
 * on that table, and most of those that change data then have the list built again, using
 * PozicioID to return to a row.
 */
#include "products/termeknyilv.h"

#include "core/bizonylattipusok.h"
#include "core/jogok.h"
#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "core/widgets/datumvalaszto.h"
#include "core/widgets/elemcombo.h"
#include "core/dmunit.h"
#include "core/futasiallapot.h"
#include "core/lists/keresolista.h"
#include "core/lists/megnyitok.h"
#include "core/widgets/osszegmezo.h"
#include "core/widgets/listarendezo.h"
#include "core/szurescommon.h"
#include "platform/db/query.h"
#include "products/afacsopmod.h"
#include "products/atarazas.h"
#include "products/keszletinfo.h"
#include "products/termekimport.h"
#include "products/termeklista.h"
#include "products/termekszerk.h"
#include "products/termeknyomt.h"
#include "products/vonalkodnyomt.h"
#include "core/filters/termekszures.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalBlocker>
#include <QSqlRecord>
#include <QTableView>

namespace {

// Switches among the settings are on only when their text is exactly "1"; an empty value counts as
// off.
bool Egyes(const QString &value)
{
    return value == QLatin1String("1");
}

TorzsNyilvLeiras TermekLeiras()
{
    return {
        .objektumNev = QStringLiteral("TermeknyilvForm"),
        .cim = QStringLiteral("Terméknyilvántartás"),
        .gridNev = QStringLiteral("Termeknyilvantartas"),
        .tetelNev = QStringLiteral("tétel"),
        .listaTabla = TermekListaTabla,
        .nevMezo = QStringLiteral("MEGNEVEZES"),
        .szinSema = QStringLiteral("BigTermek"),
        .sugo = QStringLiteral("termeknyilvantartas.htm"),
        .ujFelirat = QStringLiteral("Új tétel"),
        .excelEgyszeru = QStringLiteral("Egyszerű lista (táblázatban látható oszlopok)"),
        .excelBovitett = QStringLiteral("Bővített lista (megjegyzés, utolsó beszerzési ár)"),
        .importUj = QStringLiteral("Új tételek beemelése"),
        .importMeglevo = QStringLiteral("Meglévő tételek adatainak (pl. árak) frissítése"),
        .racsCim = QStringLiteral("Tételhez kapcsolódó műveletek:"),
        .rejtettKijelolt = QStringLiteral("Kijelölt terméknél"),
        .rejtettOsszes = QStringLiteral("Táblázatban látható összes rejtett terméknél"),
        .ujJog = Jog::TermekUj.kod,
        .megtekintJog = Jog::TermekMegtekint.kod,
    };
}

} // namespace

TTermeknyilvForm::TTermeknyilvForm(QWidget *parent)
    : TorzsNyilvantartas(TermekLeiras(), parent)
{
    Szures = new TTermekSzuresForm(this);
    DBComboRaktar = new ElemCombo(this);
    LabelComboRaktar = new QLabel(QStringLiteral("Raktár:"), this);
    QHBoxLayout *raktar = sorCsoport(true);
    raktar->addWidget(LabelComboRaktar);
    raktar->addWidget(DBComboRaktar);
    // Changing the warehouse builds the list again, but only when the user can see the combo. With
    // a single warehouse it stays hidden, and no change of it may start a query.
    connect(DBComboRaktar, &QComboBox::currentIndexChanged, this, [this] {
        if (!DBComboRaktar->isHidden())
            GenerateQuery();
    });

    GombokLetrehozasa(TorlesBeallitas());
    ExcelLeiras.jog = Jog::TermeklistaNyomtatas.kod;
    ExcelLeiras.fajlNev = QStringLiteral("Terméknyilvántartás");
    ExcelLeiras.penznemKodok = {QStringLiteral("Ft")};
    // The actions made here are used by RaktarakBetoltese and MenuAllapot without a null check, so
    // they must exist before the window is first opened.
    Menuk();
    VillamszuresBeallitas(Leiras().nevMezo, [this] { return std::pair<QComboBox *, QLineEdit *>(Szures->megnevezesszurmod, Szures->megnevezes); });
}

// The last purchase prices only for those who may see them, without a message.
void TTermeknyilvForm::BovitettExport(bool bovitett)
{
    // The flag takes effect at the next build of the list, through ListaFeltetelek.
    // MegjelenitesElott clears it again at each opening.
    ExportUtbeszarral = bovitett && JogosultsagVizsgalat(Jog::BeszerzesiarMegtekint.kod, Futas.AktCegID, Futas.AktFelhasznaloID, true);
}

bool TTermeknyilvForm::RejtettExportMezo(const QString &mezo) const
{
    // Decides which hidden columns still go into the export. The UTBESZAR ones pass only with the
    // flag set, because without it they hold the product's own prices, which would be wrong under
    // a purchase price title.
    return mezo == QLatin1String("MINKESZLET") || (ExportUtbeszarral && mezo.startsWith(QLatin1String("UTBESZAR")));
}

void TTermeknyilvForm::Menuk()
{
    // Documents, movements, imports and labels open windows that are wired in with them; until then
    // their items stay disabled.
    KeszletInfoAct = new QAction(QStringLiteral("Készlet-információ"), this);
    KeszletInfoAct->setShortcut(QKeySequence(Qt::Key_F7));
    connect(KeszletInfoAct, &QAction::triggered, this, &TTermeknyilvForm::KeszletInfoActExecute);
    // Added to the window itself, the action answers to F7 without being in a menu; the menus show
    // KeszletInfoElem, which only triggers it.
    addAction(KeszletInfoAct);
    // The menus' item shows only for a stock-kept product, while the key stays the action's.
    KeszletInfoElem = new QAction(KeszletInfoAct->text(), this);
    connect(KeszletInfoElem, &QAction::triggered, KeszletInfoAct, &QAction::trigger);
    AtadasRogzitesAct = new QAction(QStringLiteral("Átadás rögzítése"), this);
    connect(AtadasRogzitesAct, &QAction::triggered, this, &TTermeknyilvForm::AtadasRogzitesExecute);
    BevetelezesRogzitesAct = new QAction(QStringLiteral("Bevételezés rögzítése"), this);
    connect(BevetelezesRogzitesAct, &QAction::triggered, this, &TTermeknyilvForm::BevetelezesRogzitesExecute);
    KiadasRogzitesAct = new QAction(QStringLiteral("Kiadás rögzítése"), this);
    connect(KiadasRogzitesAct, &QAction::triggered, this, &TTermeknyilvForm::KiadasRogzitesExecute);
    BevetelezesekAct = new QAction(QStringLiteral("Bevételezések"), this);
    connect(BevetelezesekAct, &QAction::triggered, this, [this] {
        if (TermekQID() > 0)
            Megnyito().TermekBizonylatai.value(Bizonylat::Bevetelezes.tipus)(this, TermekQID(), TermekQMEGNEVEZES());
    });
    // Needs no member because MenuAllapot never touches it: unlike the receipts and transfers, the
    // issues stay listed for a product without stock keeping. The window owns the action as its
    // parent.
    auto *kiadasok = new QAction(QStringLiteral("Kiadások"), this);
    connect(kiadasok, &QAction::triggered, this, [this] {
        if (TermekQID() > 0)
            Megnyito().TermekBizonylatai.value(Bizonylat::Kiadas.tipus)(this, TermekQID(), TermekQMEGNEVEZES());
    });
    AtadasokAct = new QAction(QStringLiteral("Átadások"), this);
    connect(AtadasokAct, &QAction::triggered, this, [this] {
        if (TermekQID() > 0)
            Megnyito().TermekBizonylatai.value(Bizonylat::Atadas.tipus)(this, TermekQID(), TermekQMEGNEVEZES());
    });
    MozgasokAct = new QAction(QStringLiteral("Termék készletmozgásainak áttekintése"), this);
    connect(MozgasokAct, &QAction::triggered, this, &TTermeknyilvForm::MozgasokActExecute);
    // Both menus get the same action objects, so hiding or showing an action once changes it in
    // both. The menu is returned so that MenuAllapot can later hide it as a whole.
    const auto mozgasMenu = [&](QMenu *menu) {
        menu->addAction(BevetelezesRogzitesAct);
        menu->addAction(KiadasRogzitesAct);
        menu->addAction(AtadasRogzitesAct);
        menu->addSeparator();
        menu->addAction(MozgasokAct);
        return menu;
    };
    const auto bizonylatMenu = [&](QMenu *menu) {
        menu->addAction(BevetelezesekAct);
        menu->addAction(kiadasok);
        menu->addAction(AtadasokAct);
    };

    // These callbacks hold kiadasok, mozgasMenu and bizonylatMenu by reference, and those are
    // locals of this method. MenukLetrehozasa therefore has to run them before it returns and must
    // not keep them for later.
    MenukLetrehozasa(
        [&](QMenu *egyeb) {
            egyeb->addAction(KeszletInfoElem);
            KeszletMozgatasMenu = mozgasMenu(egyeb->addMenu(QStringLiteral("Kiválasztott termék készletmozgatása")));
            bizonylatMenu(egyeb->addMenu(QStringLiteral("Érintett bizonylatok áttekintése")));
        },
        [this](QMenu *egyeb) {
            connect(egyeb->addAction(QStringLiteral("ÁFA kulcs csoportos módosítása")), &QAction::triggered, this,
                    &TTermeknyilvForm::AfakulcsCsoportosModositas);
            connect(egyeb->addAction(QStringLiteral("Tömeges átárazás")), &QAction::triggered, this, &TTermeknyilvForm::TomegesAtarazas);
            QMenu *vonalkod = egyeb->addMenu(QStringLiteral("Vonalkód nyomtatás"));
            connect(vonalkod->addAction(QStringLiteral("Kiválasztott termékhez")), &QAction::triggered, this, [this] { VonalkodNyomtatasPro(true); });
            connect(vonalkod->addAction(QStringLiteral("Aktuális táblázat alapján")), &QAction::triggered, this,
                    [this] { VonalkodNyomtatasPro(false); });
            connect(vonalkod->addAction(QStringLiteral("Aktuális táblázat alapján (aktuális készlet szerint)")), &QAction::triggered, this,
                    &TTermeknyilvForm::VonalkodKeszletSzerint);
        },
        [&](QMenu *racs) {
            racs->addAction(KeszletInfoElem);
            KeszletMozgasokMenu = mozgasMenu(racs->addMenu(QStringLiteral("Készletmozgások")));
            bizonylatMenu(racs->addMenu(QStringLiteral("Érintett bizonylatok áttekintése")));
            connect(racs->addAction(QStringLiteral("Vonalkód nyomtatás a termékhez")), &QAction::triggered, this,
                    [this] { VonalkodNyomtatasPro(true); });
        });
    // The state depends on the current row, so it is worked out each time a menu is about to open.
    for (QMenu *menu : {EgyebMenu, GridMenu})
        connect(menu, &QMenu::aboutToShow, this, &TTermeknyilvForm::MenuAllapot);
}

// The stock items of the current product: for a stock-kept one (those of the transfers and the
// stock information also need more than one warehouse).
void TTermeknyilvForm::MenuAllapot()
{
    const QSqlRecord rekord = Lista->aktualisRekord();
    // With no current row the field has no value, so the product counts as not stock-kept and its
    // items are hidden.
    const bool keszletkezelt = rekord.value(QStringLiteral("KESZLETKEZELES")).toString() == QLatin1String("T");
    KeszletInfoElem->setVisible(KeszletInfoAct->isVisible() && keszletkezelt);
    KeszletInfoElem->setEnabled(KeszletInfoAct->isEnabled());
    for (QMenu *menu : {KeszletMozgatasMenu, KeszletMozgasokMenu})
        menu->menuAction()->setVisible(keszletkezelt);
    BevetelezesekAct->setVisible(keszletkezelt);
    // The visibility of AtadasRogzitesAct is asked because only RaktarakBetoltese sets it, by the
    // number of warehouses. AtadasokAct was set by that too, but this line overwrites it: after
    // one row without stock keeping, a test of its own state would keep it hidden for good.
    AtadasokAct->setVisible(AtadasRogzitesAct->isVisible() && keszletkezelt);
}

// Lets a filter pick a product. id and nev are written only in the last callback, so the caller's
// values stay as they were when the right is missing or that callback is not run.
bool TermekValasztasSzurohoz(QWidget *hivo, int kivalasztasId, const QString &keresendoNev, int &id, QString &nev)
{
    if (!JogosultsagEllenorzes(Jog::TermeknyilvBelep.kod))
        return false;
    return NyilvantartasMegnyitas<TTermeknyilvForm>(
        hivo, EgyPeldany<TTermeknyilvForm>(), [](TTermekSzuresForm &szures) { szures.StatuszCombo->setCurrentIndex(0); },
        [&](TTermeknyilvForm &nyilv) {
            // The register may be an instance used before, so the fields an earlier opening could
            // have left behind are all set here, even if only to empty.
            nyilv.FokuszOszlop.clear();
            nyilv.KivalasztasID = kivalasztasId;
            nyilv.KezdoRaktarID = 0;
            nyilv.KezdoKeresoSzoveg.clear();
            nyilv.KeresendoNev = kivalasztasId != 0 ? QString() : keresendoNev;
        },
        [&](TTermeknyilvForm &nyilv) {
            id = nyilv.TermekQID();
            nev = nyilv.TermekQMEGNEVEZES();
        });
}

// Opens the register for browsing, over all active products, over those of IDLista, or over
// duplicates as Mode says. It checks no right, so the caller has to do that.
void TermekNyilvantartasBongeszes(const QString &Mode, const TTermekIDLista &IDLista)
{
    NyilvantartasMegnyitas<TTermeknyilvForm>(
        Futas.FoAblak, EgyPeldany<TTermeknyilvForm>(),
        [&](TTermekSzuresForm &szures) {
            szures.IDLista = IDLista;
            szures.DuplaMegnevezes = Mode == QLatin1String("DUPLA_MEGNEVEZES");
            szures.DuplaTermekkod = Mode == QLatin1String("DUPLA_TERMEKKOD");
            szures.DuplaCikkszam = Mode == QLatin1String("DUPLA_CIKKSZAM");
            // Only the plain list starts with the active products. With a document's products or
            // the duplicates the status is not preset, so that hidden products can show among
            // them.
            if (!szures.DuplaMegnevezes && !szures.DuplaTermekkod && !szures.DuplaCikkszam && IDLista.ures())
                szures.StatuszCombo->setCurrentIndex(0);
        },
        [&](TTermeknyilvForm &nyilv) {
            // A negative id marks browsing instead of picking; Szerkesztes tells the two apart by
            // it.
            nyilv.KivalasztasID = -1;
            // -1 asks for all warehouses: KezdoRaktar returns it unchanged, the combo has no item
            // with that id, and RaktarakBetoltese falls back to the first item. 0 lets KezdoRaktar
            // choose.
            nyilv.KezdoRaktarID = IDLista.ures() ? 0 : -1;
            // The part after the first underscore is the field name, so "DUPLA_TERMEKKOD" gives
            // "TERMEKKOD".
            nyilv.FokuszOszlop = Mode.contains(QLatin1String("DUPLA")) ? Mode.section(QLatin1Char('_'), 1) : QString();
        });
}

// --- Opening ---------------------------------------------------------------------------------------

void TTermeknyilvForm::MegjelenitesElott()
{
    MinKeszletFigyelmeztetes = Egyes(BeallitasOlvas(Beall::MinKeszletFigyelmeztetes));
    const TTermekSzuresForm &f = *Szures;
    // Sorting by the duplicated code puts the products that share it next to each other.
    if (f.DuplaTermekkod)
        Lista->RendezesiMezo = QStringLiteral("TERMEKKOD");
    else if (f.DuplaCikkszam)
        Lista->RendezesiMezo = QStringLiteral("CIKKSZAM");
    RaktarakBetoltese();
    PolchelyKezeles = Egyes(BeallitasOlvas(Beall::PolchelyKezelese));
    ExportUtbeszarral = false;
}

QString TTermeknyilvForm::KezdoOszlop() const
{
    return FokuszOszlop.isEmpty() ? BeallitasOlvas(Beall::TermekFelajanlasMezo) : FokuszOszlop;
}

void TTermeknyilvForm::RaktarakBetoltese()
{
    // Hidden first, so that the handler of the combo's changes cannot start a query while the
    // items are replaced; the blocker below stops the signals as well.
    DBComboRaktar->hide();
    LabelComboRaktar->hide();
    m_raktarak.clear();
    QSqlQuery query = db::exec(DataModule1->MainConnection(),
                               ValaszthatoTorzsLekerdezes(QStringLiteral("select id,megnevezes,alapertelmezett from raktar"),
                                                          QStringLiteral("torolt is null"), QStringLiteral("order by megnevezes"), 0, 0,
                                                          QString(), QString(), QString()));
    while (query.next())
        m_raktarak.append({query.value(0).toInt(), query.value(1).toString(), query.value(2).toString() == QLatin1String("T")});
    {
        const QSignalBlocker blocker(DBComboRaktar);
        DBComboRaktar->clear();
        DBComboRaktar->addItem(QStringLiteral("Összes raktár"), 0);
        for (const Raktar &r : m_raktarak)
            DBComboRaktar->addItem(r.nev, r.id);
        // KezdoRaktar searches m_raktarak, so it can be asked only after the loop above. An id
        // without an item gives -1, which becomes 0, the item of all warehouses.
        const int index = DBComboRaktar->findData(KezdoRaktar());
        DBComboRaktar->setCurrentIndex(qMax(0, index));
    }
    const bool tobb = TobbRaktarVan(true);
    // The rest of the class asks isHidden() and not isVisible(): Qt reports a child as visible
    // only once its window is shown, while isHidden() already follows this call, so it also works
    // while the window is being opened.
    DBComboRaktar->setVisible(tobb);
    LabelComboRaktar->setVisible(tobb);
    for (QAction *action : {KeszletInfoAct, AtadasokAct, AtadasRogzitesAct})
        action->setVisible(tobb);
}

int TTermeknyilvForm::KezdoRaktar() const
{
    // A preset other than 0 is returned as it is. For 0 the choice goes from the warehouse of this
    // computer, if the setting asks for it and there are several, to the one marked as default,
    // and the result is then held against the user's permitted warehouses.
    int id = KezdoRaktarID;
    if (id == 0) {
        if (Egyes(BeallitasOlvas(Beall::AlapraktarKeszlete)) && m_raktarak.size() > 1)
            id = AktGepRaktarID();
        // There is no break, so of several warehouses marked as default the last one by name wins.
        if (id == 0)
            for (const Raktar &r : m_raktarak)
                if (r.alapertelmezett)
                    id = r.id;
        // An empty EngedelyezettRaktarak sets no limit. Otherwise a warehouse the user has no
        // right to is replaced by the first in the list: with "3, 5" permitted, 2 becomes 3.
        if (id > 0 && !Futas.EngedelyezettRaktarak.isEmpty() && !RaktarJogosult(id))
            id = Futas.EngedelyezettRaktarak.section(QLatin1Char(','), 0, 0).trimmed().toInt();
    }
    return id;
}

int TTermeknyilvForm::DBComboRaktarErtek() const
{
    return DBComboRaktar->currentData().toInt();
}

int TTermeknyilvForm::MutatottRaktar() const
{
    // Here isVisible() is meant: a register that is closed but still exists must not report a
    // warehouse. 0 stands both for that and for all warehouses.
    return isVisible() && DBComboRaktar->isVisible() ? DBComboRaktarErtek() : 0;
}

bool TTermeknyilvForm::SzurtLista() const
{
    return !szurtlistajelzo->isHidden();
}

int TTermeknyilvForm::Lepes(int irany)
{
    Lista->lepes(irany);
    return TermekQID();
}

int TTermeknyilvForm::PolchelyRaktar() const
{
    // For all warehouses this gives 0, as a product may have a shelf in each and the list has one
    // shelf column. With the combo hidden, the first warehouse read is taken, or 0 if there is
    // none.
    if (!DBComboRaktar->isHidden())
        return qMax(0, DBComboRaktarErtek());
    return m_raktarak.isEmpty() ? 0 : m_raktarak.first().id;
}

// --- The list --------------------------------------------------------------------------------------

TermekListaFeltetelek TTermeknyilvForm::ListaFeltetelek() const
{
    const TTermekSzuresForm &f = *Szures;
    TermekListaFeltetelek l;
    f.TermekSzuroAdatokElmentese(l.szuro, l.csoportok, l.afakulcsok);
    l.duplaMegnevezes = f.DuplaMegnevezes;
    l.duplaTermekkod = f.DuplaTermekkod;
    l.duplaCikkszam = f.DuplaCikkszam;
    l.idLista = f.IDLista;
    // A hidden combo still holds a current item, which must not narrow the list, so it counts as
    // 0, like all warehouses.
    l.raktar = DBComboRaktar->isHidden() ? 0 : qMax(0, DBComboRaktarErtek());
    l.raktarNev = DBComboRaktar->currentText();
    l.adottRaktarTermekei = l.raktar > 0 && Egyes(BeallitasOlvas(Beall::AdottRaktarTermekei));
    l.polchelyKezeles = PolchelyKezeles;
    // 0 leaves the shelf column empty and hidden; a shelf filter then looks at the shelves of any
    // warehouse.
    l.polchelyRaktar = PolchelyKezeles ? PolchelyRaktar() : 0;
    l.exportMegjegyzessel = ExportMegjegyzessel;
    l.exportUtbeszarral = ExportUtbeszarral;
    l.mennyisegTizedes = Futas.MennyisegTizedes;
    l.egysegarTizedes = Futas.EgysegarTizedes;
    return l;
}

QStringList TTermeknyilvForm::ListaLetrehozas(const QSqlDatabase &conn)
{
    const TermekListaFeltetelek feltetelek = ListaFeltetelek();
    const TermekListaUtasitasok utasitasok = TermekListaSQL(feltetelek);
    TermekListaLetrehozas(conn, utasitasok);
    // The columns are set from the same conditions the table was built with, so that the decimals
    // and the shelf column agree with its content even if a setting changes later.
    Lista->setOszlopok(TermekListaOszlopok(feltetelek.mennyisegTizedes, feltetelek.egysegarTizedes, feltetelek.polchelyRaktar > 0));
    return utasitasok.leiras;
}

QColor TTermeknyilvForm::SorSzin(const QSqlRecord &rekord) const
{
    if (rekord.value(QStringLiteral("TOROLT")).toString() == QLatin1String("T"))
        return Nyilvantartas::SorSzin(rekord);
    // Only a stock strictly under the minimum is marked: 3 against 5 is, 5 against 5 is not. With
    // a warehouse chosen, MINKESZLET holds that warehouse's minimum.
    if (MinKeszletFigyelmeztetes && rekord.value(QStringLiteral("MENNYISEG")).toDouble() < rekord.value(QStringLiteral("MINKESZLET")).toDouble())
        return Futas.FigyelemSorSzin;
    return QColor();
}

int TTermeknyilvForm::TermekQID() const
{
    return Lista->aktualisId();
}

QString TTermeknyilvForm::TermekQMEGNEVEZES() const
{
    return Lista->aktualisRekord().value(QStringLiteral("MEGNEVEZES")).toString();
}

// A receipt for the current product alone; the list shows its new stock afterwards.
void TTermeknyilvForm::BevetelezesRogzitesExecute()
{
    // The id is taken before the document opens, because the refresh at the end uses it to return
    // to the same row.
    const int termekId = TermekQID();
    // A receipt also needs the right to see purchase prices, which the other two movements do not
    // ask for.
    if (termekId <= 0 || !JogosultsagEllenorzes(Jog::BevetbizonylatUj.kod)
        || !JogosultsagEllenorzes(Jog::BeszerzesiarMegtekint.kod))
        return;
    Megnyito().UjBizonylat.value(Bizonylat::Bevetelezes.tipus)(this, termekId);
    PozicioID = termekId;
    Frissites();
}

// A delivery note for the current product alone; the list shows its new stock afterwards.
void TTermeknyilvForm::KiadasRogzitesExecute()
{
    const int termekId = TermekQID();
    if (termekId <= 0 || !JogosultsagEllenorzes(Jog::SzallitolevelUj.kod))
        return;
    Megnyito().UjBizonylat.value(Bizonylat::Kiadas.tipus)(this, termekId);
    PozicioID = termekId;
    Frissites();
}

// A transfer for the current product alone, out of the warehouse the list shows.
void TTermeknyilvForm::AtadasRogzitesExecute()
{
    const int termekId = TermekQID();
    // The tests run from left to right, so with no product selected no right is checked at all.
    if (termekId <= 0 || !TobbRaktarosMuveletJog() || !JogosultsagEllenorzes(Jog::AtadasUj.kod))
        return;
    Megnyito().UjBizonylat.value(Bizonylat::Atadas.tipus)(this, termekId);
    PozicioID = termekId;
    Frissites();
}

// The movements of the current product, in the chosen warehouse alone when one is chosen.
void TTermeknyilvForm::MozgasokActExecute()
{
    if (TermekQID() <= 0)
        return;
    // 0 stands for the movements of all warehouses.
    Megnyito().TermekMozgasai(this, TermekQID(), TermekQMEGNEVEZES(), DBComboRaktar->isHidden() ? 0 : DBComboRaktarErtek());
}

// --- Filter ----------------------------------------------------------------------------------------

QDialog *TTermeknyilvForm::Szuro() const
{
    return Szures;
}

void TTermeknyilvForm::SzuresKikapcsolas()
{
    Szures->SzuresTorlese();
    // The warehouse goes back to all only if it narrows the list, that is, with
    // AdottRaktarTermekei on. Otherwise it only decides whose stock is shown and stays as chosen.
    // The blocker keeps the combo from starting a build of its own before Frissites.
    if (!DBComboRaktar->isHidden() && DBComboRaktarErtek() != 0
        && Egyes(BeallitasOlvas(Beall::AdottRaktarTermekei))) {
        const QSignalBlocker blocker(DBComboRaktar);
        DBComboRaktar->setCurrentIndex(0);
    }
    PozicioID = 0;
    Frissites();
}

// --- Commands --------------------------------------------------------------------------------------

void TTermeknyilvForm::ModositActExecute()
{
    // With nothing to edit, the command becomes the entry of a new product.
    if (Lista->ures()) {
        UjActionExecute();
        return;
    }
    if (JogosultsagEllenorzes(Jog::TermekMegtekint.kod))
        Szerkesztes(TermekQID(), 0);
}

void TTermeknyilvForm::Ujtetel(int masolandoId)
{
    // A new product has no document line yet, so the condition on the chosen warehouse's products
    // leaves it out of the list. The message tells the user why it may not appear.
    if (Szerkesztes(0, masolandoId) && !DBComboRaktar->isHidden() && DBComboRaktarErtek() != 0
        && Egyes(BeallitasOlvas(Beall::AdottRaktarTermekei)))
        Figyelmeztetes(QStringLiteral("Az új termék rögzítése sikeresen megtörtént! Kapcsolja ki a raktárra vonatkozó szűrést, amennyiben nem "
                                      "látja a listában a terméket!"),
                       QStringLiteral("Figyelmeztetés"));
}

NyilvantartasTorles TTermeknyilvForm::TorlesBeallitas() const
{
    NyilvantartasTorles t;
    t.tabla = QStringLiteral("termek");
    // The statements below need the table's name as the database knows it, not the "#" form.
    t.listaTabla = TempTablaNev(TermekListaTabla);
    t.jog = Jog::TermekTorol.kod;
    t.nevMezo = QStringLiteral("MEGNEVEZES");
    t.kijeloltMenu = QStringLiteral("Kijelölt termék törlése");
    t.osszesMenu = QStringLiteral("Táblázatban látható összes termék törlése");
    t.kerdes = QStringLiteral("Biztos benne, hogy véglegesen törölni szeretné ezt a tételt?");
    t.rejtve = QStringLiteral("Ez a tétel véglegesen nem törölhető, mert a rendszerben hivatkozás történik rá!\n"
                              "A tétel státusza rejtettre állítva, így alapesetben nem lesz látható!");
    // One document line is enough to keep the product; such a product is hidden instead of
    // deleted.
    t.hivatkozott = [](const QSqlDatabase &conn, int id) { return RekordLetezik(conn, id, QStringLiteral("biztetel"), QStringLiteral("termekid")); };
    t.torles = [](const QSqlDatabase &conn, int id) {
        // The shelf rows and the product go together or not at all, so a failure leaves the
        // product with its shelves and the user gets a message.
        if (!db::transaction(conn, [&] {
                db::exec(conn, QStringLiteral("delete from polchely where termekid in (?)"), {id});
                db::exec(conn, QStringLiteral("delete from termek where id=?"), {id});
            }))
            Figyelmeztetes(QStringLiteral("A tétel törlése nem sikerült! Próbálja újra!"), QStringLiteral("Figyelmeztetés"));
    };
    t.tomegesKerdes = QStringLiteral("Biztos benne, hogy véglegesen törölni szeretné a táblázatban látható %1 terméket?");
    t.tomegesMuvelet = QStringLiteral("Azok a termékek, amelyekre nem történt hivatkozás véglegesen törlésre kerülnek! A hivatkozással "
                                      "rendelkező termékek státuszai rejtettre lesznek állítva és nem törlődnek a rendszerből!\n"
                                      "Biztos benne, hogy elindítja a tömeges törlés folyamatot?");
    t.folyamat = QStringLiteral("Termékek törlése folyamatban...");
    // The table name is captured by value, since t is gone by the time the function is called.
    t.tomegesTorles = [lista = t.listaTabla](const QSqlDatabase &conn) {
        return db::transaction(conn, [&] {
            // Here the products go first: only after that is it known which of the listed ones had
            // no document line and were really deleted. The second statement then removes every
            // shelf row without a product, not just those of this list.
            db::exec(conn, QStringLiteral("delete from termek where id in (select id from %1) and id not in (select termekid from biztetel) ").arg(lista));
            db::exec(conn, QStringLiteral("delete from polchely where termekid not in (select id from termek)"));
        });
    };
    // Item 2 sets no condition on torolt in AllapotSzurok, so products that were only hidden show
    // up in the list.
    t.rejtettekMutatasa = [this] { Szures->StatuszCombo->setCurrentIndex(2); };
    t.visszaallitasKerdes = QStringLiteral("Biztos benne, hogy a táblázatban látható összes rejtett termék állapotát aktívra állítja?");
    return t;
}

// The price changes of the listed products: each needs its own right and the right of changing
// prices; after OK the list is built again from its first row.
template <class Dialogus>
void TTermeknyilvForm::ArModositas(const QString &jog)
{
    // The empty list is tested first, so no right is asked for when there is nothing to change.
    if (Lista->ures() || !JogosultsagEllenorzes(jog) || !JogosultsagEllenorzes(Jog::Armodositas.kod))
        return;
    Dialogus form(this);
    UjraListazoAblak(form);
}

void TTermeknyilvForm::ExcelImport(QChar mod)
{
    // Unlike in ArModositas, an empty list is no obstacle, since mode 'U' creates products and
    // needs none to start from.
    if (!JogosultsagEllenorzes(Jog::TermekXlsImport.kod) || !JogosultsagEllenorzes(Jog::Armodositas.kod))
        return;
    TTermekImportForm form(mod, this);
    UjraListazoAblak(form);
}

void TTermeknyilvForm::AfakulcsCsoportosModositas()
{
    ArModositas<TAfacsopmodForm>(Jog::AfakulcsCsopmod.kod);
}

void TTermeknyilvForm::TomegesAtarazas()
{
    ArModositas<TAtarazasForm>(Jog::TomegesAtarazas.kod);
}

// The current stock-kept product's stock per warehouse, as of the filter's cut-off date.
void TTermeknyilvForm::KeszletInfoActExecute()
{
    // The F7 key reaches this method without passing through the menu item, so what MenuAllapot
    // tests for the item is tested here again.
    if (Lista->ures() || Lista->aktualisRekord().value(QStringLiteral("KESZLETKEZELES")).toString() != QLatin1String("T")
        || !TobbRaktarVan(true))
        return;
    TKeszletInfoForm form(this);
    form.TermekID = TermekQID();
    const DatumValaszto *fordulonap = Szures->fordulonap;
    // A QDateTime without a value means no cut-off date. Otherwise the missing time makes it the
    // start of that day.
    form.Fordulonap = fordulonap->ures() ? QDateTime() : QDateTime(fordulonap->datum(), QTime());
    form.exec();
}

bool TTermeknyilvForm::Szerkesztes(int szerkesztettId, int masolandoId)
{
    // An id of 0 means a new product, copied from masolandoId when that is not 0. The last
    // argument is true when the register was opened to pick a product, because only browsing sets
    // KivalasztasID to -1.
    return RekordSzerkesztes<TTermekszerkForm>(EgyPeldany<TTermekszerkForm>(), szerkesztettId, masolandoId, KivalasztasID >= 0);
}

void TTermeknyilvForm::NyomtatasActExecute()
{
    if (!ListaNyomtathato(Jog::TermeklistaNyomtatas.kod))
        return;
    TTermeknyomtForm form(this);
    form.exec();
}

void TTermeknyilvForm::VonalkodNyomtatasPro(bool kivalasztott)
{
    if (Lista->ures() || !JogosultsagEllenorzes(Jog::TermekVonalkodnyomtatas.kod))
        return;
    // Kept so that the list can return to this row at the end, after the form's block has closed
    // and the form is destroyed.
    PozicioID = TermekQID();
    {
        TVonalkodNyomtForm form(this);
        // With 0 the labels are not tied to one product but come from the whole of the list table,
        // so the active filter applies to them too.
        form.NyomtatandoTermekID = kivalasztott ? PozicioID : 0;
        form.VonalkodForrasTabla = TermekListaTabla;
        form.PeldanyszamMod = true;
        form.PeldanyFelirat->setText(QStringLiteral("Vonalkód példányszám termékenként:"));
        const int polchely = Lista->mezoOszlop(QStringLiteral("POLCHELYAZONOSITO"));
        // The shelf goes on the label only if the list has that column and the user sees it; a
        // missing column gives a negative index.
        form.PolchelyOszlop = polchely >= 0 && !wwDBGrid1->isColumnHidden(polchely);
        form.RendezesiMezo = Lista->RendezesiMezo.toUpper();
        form.RendezesiIrany = Lista->RendezesiIrany.toUpper();
        form.exec();
    }
    Lista->pozicionalas(PozicioID);
}

void TTermeknyilvForm::VonalkodKeszletSzerint()
{
    if (Lista->ures() || !JogosultsagEllenorzes(Jog::TermekVonalkodnyomtatas.kod))
        return;
    // Negative and empty stocks are left out, and rounding up happens once, on the sum: 2.5 and
    // 1.2 make 3.7, so 4 labels are announced.
    const int darab = db::scalar(DataModule1->MainConnection(),
                                 QStringLiteral("select coalesce(ceil(sum(mennyiseg)),0) from %1 where mennyiseg>0").arg(TempTablaNev(TermekListaTabla)))
                          .toInt();
    if (darab <= 0) {
        Figyelmeztetes(QStringLiteral("A funkció csak akkor futtatható, ha Készlet oszlopban legalább 1 terméknek van készlete! "),
                       QStringLiteral("Figyelmeztetés"));
        return;
    }
    if (Kerdes(QStringLiteral("Ön %1 db vonalkód nyomtatását kezdeményezte.\rBiztos benne, hogy folytatja?").arg(darab), QStringLiteral("Kérdés"))
        != QMessageBox::Yes)
        return;
    // The chosen warehouse goes along, 0 for all. With the combo hidden, it is the first warehouse
    // read, as in PolchelyRaktar.
    const int raktar = !DBComboRaktar->isHidden() ? DBComboRaktarErtek() : m_raktarak.isEmpty() ? 0 : m_raktarak.first().id;
    VonalkodNyomtatasInditas(QStringLiteral("TERMEKEK"), raktar, false);
}
