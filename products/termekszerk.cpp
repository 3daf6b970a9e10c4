/*
 * Builds the window that enters, changes or copies one row of the termek table, together with the
 * product's shelf locations. The caller sets the ids and its own name first; showing the window
 * then applies the settings and rights and loads the product. While loading runs, m_betoltes keeps
 * the change signals from setting m_valtozott, which later decides whether leaving an existing
 * product needs a question. Shelf rows are held in a temporary table, shared with the shelf
 * window, and reach polchely when the product itself is saved. Saving runs the checks, then the
 * base class's record save, which takes its values from Mezok, and TovabbiMentes adds the shelves.
 */
#include "products/termekszerk.h"

#include "core/jogok.h"
#include "core/widgets/ablakfejlec.h"
#include "core/widgets/enternavigacio.h"
#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "core/widgets/gorgetoterulet.h"
#include "core/dmunit.h"
#include "core/lists/keresolista.h"
#include "core/lists/megnyitok.h"
#include "core/lists/nyilvantartas.h"
#include "core/futasiallapot.h"
#include "core/widgets/osszegmezo.h"
#include "platform/db/query.h"
#include "products/termeknyilv.h"
#include "products/termekpolchely.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The bare name goes to the TempTabla helpers and to the shelf window; SQL written here has to
// pass it through TempTablaNev first.
const QString PolchelyTabla = QStringLiteral("#temptermekpolchely");
const QString Figyelmeztetes_ = QStringLiteral("Figyelmeztetés");

// QLineEdit cuts text set by code to the limit as well, so a limit below what the column holds
// would shorten a stored value at the next save.
QLineEdit *Mezo(QWidget *parent, int maxLength)
{
    auto *edit = new QLineEdit(parent);
    edit->setMaxLength(maxLength);
    return edit;
}

// Flags are stored as "T" or as a null string, with no separate value for off. RekordBetoltes
// matches this by comparing with "T", so a null reads as off.
QVariant Jelzo(bool on)
{
    return on ? QVariant(QStringLiteral("T")) : QVariant(QMetaType(QMetaType::QString));
}

// The trim comes last, so blanks left at the ends by the replacement go too. A text of mere blanks
// becomes empty, which the checks for required fields rely on.
QString Tisztitas(const QString &text)
{
    return SortoresekCsereje(text).trimmed();
}

// Exactly "1" means on; an empty or different value counts as off.
bool Beallitas(const BeallitasTetel &beallitas)
{
    return BeallitasOlvas(beallitas) == QLatin1String("1");
}

// The one warehouse a user is limited to; 0 when none or several.
int EgyetlenRaktar()
{
    // An empty list gives 0, "3,5" gives 0 because of the comma, and " 3 " gives 3. Text that is
    // not a number also gives 0, since toInt fails to 0.
    const QString raktarak = Futas.EngedelyezettRaktarak;
    return raktarak.isEmpty() || raktarak.contains(QLatin1Char(',')) ? 0 : raktarak.trimmed().toInt();
}

} // namespace

// The two page builders create most of the fields, so they have to run before the signals are
// connected further down. Nothing is loaded here: the product's id is not known until the caller
// sets it after construction.
TTermekszerkForm::TTermekszerkForm(QWidget *parent)
    : RekordSzerkeszto(QStringLiteral("termek"),
                       {QStringLiteral("A termék adatait egy másik felhasználó kitörölte, így a mentés nem lehetséges!"),
                        QStringLiteral("A termék adatait egy másik felhasználó módosította, így a mentés nem lehetséges!"),
                        QStringLiteral("Az adatok elmentése nem sikerült, próbálja újra!")},
                       QStringLiteral("&Mentés"), QStringLiteral("termek_rogzites.htm"), parent)
{
    setObjectName(QStringLiteral("TermekszerkForm"));
    setWindowTitle(QStringLiteral("Új termék felvitele"));
    DBEditMegnevezes = Mezo(this, 100);
    SorszamLabel = new QLabel(this);
    Inaktivlabel = new QLabel(QStringLiteral("(INAKTÍV (REJTETT) TÉTEL!) "), this);
    PageControl1 = new QTabWidget(this);
    // On a short screen the fields scroll rather than squeeze.
    PageControl1->addTab(new GorgetoTerulet(AltalanosLap(), PageControl1), QStringLiteral("Általános &adatok [ Alt+A ]"));
    PageControl1->addTab(MegjegyzesLap(), QStringLiteral("Me&gjegyzések [ Alt+G ]"));
    ElozoBtn = new QPushButton(QStringLiteral("&Előző"), this);
    KovetkezoBtn = new QPushButton(QStringLiteral("&Következő"), this);
    connect(ElozoBtn, &QPushButton::clicked, this, [this] { Lepes(-1); });
    connect(KovetkezoBtn, &QPushButton::clicked, this, [this] { Lepes(1); });

    auto *nev = new QHBoxLayout;
    nev->addWidget(new QLabel(QStringLiteral("Megnevezés:"), this));
    nev->addWidget(DBEditMegnevezes, 1);
    nev->addWidget(SorszamLabel);
    nev->addWidget(Inaktivlabel);
    auto *lepesek = new QHBoxLayout;
    BillentyusGomb(ElozoBtn, QStringLiteral("[ Alt+E ]"), lepesek);
    BillentyusGomb(KovetkezoBtn, QStringLiteral("[ Alt+K ]"), lepesek);
    lepesek->addStretch();
    auto *tartalom = new QVBoxLayout;
    tartalom->addLayout(nev);
    tartalom->addWidget(PageControl1, 1);
    tartalom->addLayout(lepesek);
    Elrendezes(tartalom);

    // textChanged also fires when code fills the edits. That is harmless during loading, where
    // Valtozas ignores it, and useful for the generated barcode, which counts as a change.
    for (QLineEdit *edit : {DBEditMegnevezes, DBMee, DBTermekkod, DBCikkszam, DBEditVTSZ, EditPolchely})
        connect(edit, &QLineEdit::textChanged, this, &TTermekszerkForm::Valtozas);
    // The amount edits change their text when they take and lose the focus: only typing counts.
    for (OsszegMezo *edit : {NettoAr, BruttoAr, MinimalisKeszlet, RakMinimalisKeszlet})
        connect(edit, &QLineEdit::textEdited, this, &TTermekszerkForm::Valtozas);
    for (QPlainTextEdit *memo : {MemoMegjegyzesSzla, MemoMegjegyzes})
        connect(memo, &QPlainTextEdit::textChanged, this, &TTermekszerkForm::Valtozas);
    for (QCheckBox *box : {CBNincsKedvezmeny, CBNincsArres})
        connect(box, &QCheckBox::toggled, this, &TTermekszerkForm::Valtozas);
    connect(DBCsoport1, &QComboBox::currentIndexChanged, this, &TTermekszerkForm::Valtozas);
    // The VAT list is not connected to Valtozas directly: AfakulcsValtozas first recomputes the
    // dependent price and then calls it.
    connect(DBAfakod, &QComboBox::currentIndexChanged, this, &TTermekszerkForm::AfakulcsValtozas);
    // clicked is sent for the user's action but not for setChecked, so TermekAdatokbetoltese has
    // to call KeszletkezelesValtozas itself after setting the box.
    connect(CBNincsKeszletkezeles, &QCheckBox::clicked, this, &TTermekszerkForm::KeszletkezelesValtozas);
    connect(DBMee, &QLineEdit::textChanged, this, &TTermekszerkForm::KeszletFelirat);
    // editingFinished comes on Enter and on losing the focus, so the other price is computed once
    // the typing is over and not at each key.
    connect(NettoAr, &QLineEdit::editingFinished, this, [this] { BruttoSzamitas(); });
    connect(BruttoAr, &QLineEdit::editingFinished, this, [this] { NettoSzamitas(); });
    connect(MinimalisKeszlet, &QLineEdit::editingFinished, this, &TTermekszerkForm::FigyelemSzinOnOff);
}

TTermekszerkForm::~TTermekszerkForm()
{
    // The work table is made only when shelves are handled, so it is released under the same
    // condition.
    if (m_polchelyMod != PolchelyMod::Nincs)
        TempTablaElengedes(PolchelyTabla);
}

// Sor returns the row's label. Those kept in members are the ones FormShow later renames or hides.
QWidget *TTermekszerkForm::AltalanosLap()
{
    auto *lap = new QWidget(this);
    auto *grid = new QGridLayout(lap);
    DBMee = Mezo(lap, 5);
    Sor(grid, QStringLiteral("Mennyiségi egység:"), DBMee);
    NettoAr = new OsszegMezo(lap);
    Sor(grid, QStringLiteral("Nettó egységár:"), NettoAr);
    BruttoAr = new OsszegMezo(lap);
    Sor(grid, QStringLiteral("Bruttó egységár:"), BruttoAr);
    DBAfakod = new QComboBox(lap);
    Sor(grid, QStringLiteral("ÁFA kulcs:"), DBAfakod);
    AktualisKeszlet = new QLabel(lap);
    LabelAktualisKeszlet = Sor(grid, QStringLiteral("Aktuális készlet:"), AktualisKeszlet);
    LabelAktualisKeszlet->setToolTip(QStringLiteral("Az aktuális készletet a program automatikusan számolja a készletmozgások alapján!"));
    MinimalisKeszlet = new OsszegMezo(lap);
    LabelMinimalisKeszlet = Sor(grid, QStringLiteral("Minimális készlet:"), MinimalisKeszlet);
    RakMinimalisKeszlet = new OsszegMezo(lap);
    LabelRakMinimalisKeszlet = Sor(grid, QStringLiteral("Raktárankénti minimum:"), RakMinimalisKeszlet);
    DBCsoport1 = new QComboBox(lap);
    Csoport1ClearBtn = new QToolButton(lap);
    Csoport1ClearBtn->setText(QStringLiteral("X"));
    Csoport1ClearBtn->setToolTip(QStringLiteral("Kiválasztás törlése"));
    // The empty entry carries the value 0. It is looked up by value, and the index change marks
    // the product as changed through the usual signal.
    connect(Csoport1ClearBtn, &QToolButton::clicked, this, [this] { DBCsoport1->setCurrentIndex(DBCsoport1->findData(0)); });
    Sor(grid, QStringLiteral("Csoport besorolás:"), DBCsoport1, Csoport1ClearBtn);
    DBTermekkod = Mezo(lap, 20);
    DBTermekkod->setToolTip(QStringLiteral("Itt megadhat bármilyen egyedi azonosítót (pl. vonalkód)!"));
    KarakterSzelesseg(DBTermekkod, 13);   // an EAN-13
    VonalkodBtn = new QToolButton(lap);
    VonalkodBtn->setText(QStringLiteral("|||"));
    VonalkodBtn->setToolTip(QStringLiteral("Vonalkód generálása"));
    connect(VonalkodBtn, &QToolButton::clicked, this, &TTermekszerkForm::VonalkodGeneralasa);
    Sor(grid, QStringLiteral("Termékkód:"), DBTermekkod, VonalkodBtn);
    DBCikkszam = Mezo(lap, 20);
    Sor(grid, QStringLiteral("Cikkszám:"), DBCikkszam);
    DBEditVTSZ = Mezo(lap, 15);
    DBEditVTSZ->setToolTip(QStringLiteral("A Vtsz/Teszor szám megadása nem kötelező!"));
    Sor(grid, QStringLiteral("Vtsz/Teszor:"), DBEditVTSZ);
    EditPolchely = Mezo(lap, 20);
    PolchelyTallozBtn = new QPushButton(QStringLiteral("&Tallózás..."), lap);
    // Push buttons in a QDialog are auto-default, so without this Enter could press the browse
    // button instead of the save button.
    PolchelyTallozBtn->setAutoDefault(false);
    connect(PolchelyTallozBtn, &QPushButton::clicked, this, &TTermekszerkForm::PolchelyTallozas);
    LabelPolchely = Sor(grid, QStringLiteral("Polchely:"), EditPolchely, PolchelyTallozBtn);
    CBNincsKeszletkezeles = new QCheckBox(QStringLiteral("Ennél a tételnél ne legyen készletkezelés (pl. szolgáltatás)"), lap);
    CBNincsKedvezmeny = new QCheckBox(QStringLiteral("Ennél a tételnél ne legyen kedvezmény (pl. szállítási költség)"), lap);
    CBNincsArres = new QCheckBox(QStringLiteral("Ennél a tételnél ne legyen árrés-számítás (pl. szállítási költség)"), lap);
    // rowCount grows with each box added, so each one gets a row of its own, across the three
    // columns.
    for (QCheckBox *box : {CBNincsKeszletkezeles, CBNincsKedvezmeny, CBNincsArres})
        grid->addWidget(box, grid->rowCount(), 0, 1, 3);
    LabelUtolsoBeszarNetto = new QLabel(lap);
    LabelUtolsoBeszarBrutto = new QLabel(lap);
    // The row is taken once, because rowCount would already be larger after the first widget is
    // placed and the caption and the prices would drift apart.
    const int row = grid->rowCount();
    grid->addWidget(new QLabel(QStringLiteral("Cikktörzs egységár:"), lap), row, 0);
    LabelUtolsoBeszarFelirat = new QLabel(QStringLiteral("Utolsó beszerzési ár:"), lap);
    LabelUtolsoBeszarFelirat->setToolTip(QStringLiteral("Az utolsó beszerzési árat a program automatikusan számolja a bevételezések alapján!"));
    grid->addWidget(LabelUtolsoBeszarFelirat, row + 1, 0);
    grid->addWidget(LabelUtolsoBeszarNetto, row + 1, 1);
    grid->addWidget(LabelUtolsoBeszarBrutto, row + 1, 2);
    return lap;
}

QWidget *TTermekszerkForm::MegjegyzesLap()
{
    auto *lap = new QWidget(this);
    auto *layout = new QVBoxLayout(lap);
    MemoMegjegyzesSzla = FeliratosMemo(QStringLiteral("Tetszőleges megjegyzés a &bizonylatokon:"), lap, layout);
    MemoMegjegyzes = FeliratosMemo(QStringLiteral("Egyéb általános megjegy&zés:"), lap, layout);
    return lap;
}

// --- Showing and loading ---------------------------------------------------------------------------

void TTermekszerkForm::FormShow()
{
    // Depends on SzerkesztettID, MasolandoID and HivoNeve being set before the window is shown.
    // Settings, rights and the shelf mode are settled first, because the loading at the end uses
    // them.
    const FutasiAllapot &m = Futas;
    Fejlec->SzinekBeallitasa(this, QStringLiteral("BigTermek"));
    AblakKozepre(this, nullptr);
    m_minFigyelmeztetes = Beallitas(Beall::MinKeszletFigyelmeztetes);
    m_bruttoMod = Beallitas(Beall::BruttoarHasznalat);
    // One price is typed and the other is derived from it; the setting picks which one is open.
    NettoAr->setEnabled(!m_bruttoMod);
    BruttoAr->setEnabled(m_bruttoMod);
    // The VAT key is locked along with the prices, since changing it would recompute one of them.
    if (!JogosultsagVizsgalat(Jog::Armodositas.kod, m.AktCegID, m.AktFelhasznaloID, true)) {
        NettoAr->setEnabled(false);
        BruttoAr->setEnabled(false);
        DBAfakod->setEnabled(false);
    }
    // A new product has no last purchase price, and for an existing one the user needs the right
    // to see it.
    const bool utbeszar = SzerkesztettID != 0 && JogosultsagVizsgalat(Jog::BeszerzesiarMegtekint.kod, m.AktCegID, m.AktFelhasznaloID, true);
    for (QLabel *label : {LabelUtolsoBeszarFelirat, LabelUtolsoBeszarNetto, LabelUtolsoBeszarBrutto})
        label->setVisible(utbeszar);
    for (OsszegMezo *ar : {NettoAr, BruttoAr}) {
        ar->setTizedes(m.EgysegarTizedes);
        ar->setUtotag(QStringLiteral(" Ft"));
    }
    for (OsszegMezo *min : {MinimalisKeszlet, RakMinimalisKeszlet})
        min->setTizedes(m.MennyisegTizedes);
    SorszamLabel->setVisible(SzerkesztettID != 0);
    // Stepping follows the rows of the product list, so the buttons appear only if that window
    // opened the editor on an existing product.
    const bool lepes = SzerkesztettID != 0 && HivoNeve == QLatin1String("TermeknyilvForm");
    ElozoBtn->setVisible(lepes);
    KovetkezoBtn->setVisible(lepes);

    const bool tobbRaktar = TobbRaktarVan(true);
    LabelRakMinimalisKeszlet->setVisible(tobbRaktar);
    RakMinimalisKeszlet->setVisible(tobbRaktar);
    const int egyRaktar = EgyetlenRaktar();
    // A user limited to one of several warehouses sees that warehouse's figures: the overall
    // minimum is hidden and the per-warehouse minimum carries the warehouse's name.
    // FigyelemSzinOnOff looks at this hiding to decide which minimum to compare.
    if (egyRaktar > 0 && tobbRaktar) {
        LabelMinimalisKeszlet->setText(QStringLiteral("*Minimális készlet:"));
        MinimalisKeszlet->hide();
        LabelAktualisKeszlet->setText(QStringLiteral("*Aktuális készlet:"));
        LabelRakMinimalisKeszlet->setText(QStringLiteral("(*%1)").arg(RaktarNev(egyRaktar)));
    } else {
        LabelAktualisKeszlet->setText(tobbRaktar ? QStringLiteral("Globális készlet:") : QStringLiteral("Aktuális készlet:"));
    }
    // A user limited to certain warehouses may not change the minimums, which belong to the
    // product as a whole. KeszletkezelesValtozas repeats this condition, so the two have to stay
    // in step.
    const bool minimumok = m.EngedelyezettRaktarak.isEmpty();
    MinimalisKeszlet->setEnabled(minimumok);
    RakMinimalisKeszlet->setEnabled(minimumok);

    // With one warehouse the location is typed straight into the edit; with several, the shelf
    // window is opened by the button. The mode must be known before loading, as
    // PolchelyekBetoltese acts on it.
    if (!Beallitas(Beall::PolchelyKezelese))
        m_polchelyMod = PolchelyMod::Nincs;
    else
        m_polchelyMod = tobbRaktar ? PolchelyMod::TobbRaktar : PolchelyMod::EgyRaktar;
    LabelPolchely->setVisible(m_polchelyMod != PolchelyMod::Nincs);
    LabelPolchely->setText(m_polchelyMod == PolchelyMod::TobbRaktar ? QStringLiteral("Polchelyek:") : QStringLiteral("Polchely:"));
    EditPolchely->setVisible(m_polchelyMod == PolchelyMod::EgyRaktar);
    PolchelyTallozBtn->setVisible(m_polchelyMod == PolchelyMod::TobbRaktar);
    // Navigating with Enter, the memos, the shelf button, the group's "X", the code's generator and
    // the steps to another product are reached only by the mouse (the steps by their Alt keys too).
    EnterNavigacionKivul({MemoMegjegyzesSzla, MemoMegjegyzes, PolchelyTallozBtn, Csoport1ClearBtn, VonalkodBtn, ElozoBtn, KovetkezoBtn});
    PageControl1->setCurrentIndex(0);
    TermekAdatokbetoltese();
    // Zero means nothing has been saved yet.
    MentettID = 0;
}

// Fills a look-up list with the rows not hidden and the one the product (or its source) refers to.
// The chosen row stays chosen while it is listed; otherwise the empty entry (value 0) is chosen.
void TTermekszerkForm::ListaBetoltes(QComboBox *combo)
{
    // When copying, the source's id stands in for the product's, so a hidden group or VAT key that
    // the source uses is still listed and can be taken over.
    const bool afa = combo == DBAfakod;
    const int id = SzerkesztettID != 0 ? SzerkesztettID : MasolandoID;
    const QString sql = afa ? ValaszthatoTorzsLekerdezes(QStringLiteral("select * from afakulcs"),
                                                         QStringLiteral("id in (select afakod from termek where id=[paramid])"),
                                                         QStringLiteral("order by kulcs desc, hosszunev"), id, 0, QString(), QString(), QString())
                            : ValaszthatoTorzsLekerdezes(QStringLiteral("select * from csoportok where tipus='T'"),
                                                         QStringLiteral("id in (select csoport1 from termek where id=[paramid])"),
                                                         QStringLiteral("order by megnevezes"), id, 0, QString(), QString(), QString());
    // The VAT list also gets the rate column, which AfaKulcs reads back from the chosen entry.
    if (afa)
        TorzsListaToltes(combo, sql, QStringLiteral("hosszunev"), QStringLiteral("kulcs"));
    else
        TorzsListaToltes(combo, sql, QStringLiteral("megnevezes"));
}

// Copies the product's shelf rows into the work table, so that edits leave polchely untouched
// until the save and cancelling needs no undo.
void TTermekszerkForm::PolchelyekBetoltese()
{
    if (m_polchelyMod == PolchelyMod::Nincs)
        return;
    const QSqlDatabase conn = DataModule1->MainConnection();
    // Stepping to another product loads again in the same window, so the previous product's table
    // has to go first.
    TempTablaTorles(conn, PolchelyTabla);
    // For a new product with no source this is 0; the select still creates the work table with the
    // columns of polchely.
    const int forras = SzerkesztettID != 0 ? SzerkesztettID : MasolandoID;
    TempTablaSelectbol(conn, PolchelyTabla, QStringLiteral("select p.* from polchely p where p.termekid=%1").arg(forras));
    // Copied rows must not keep the source's id. They get 0, the same value PolchelyTallozas hands
    // to the shelf window for a new product.
    if (SzerkesztettID == 0 && MasolandoID != 0)
        db::exec(conn, QStringLiteral("update %1 set termekid=0").arg(TempTablaNev(PolchelyTabla)));
    // With no row the query yields no value and the edit becomes empty, which also clears what an
    // earlier product left there.
    if (m_polchelyMod == PolchelyMod::EgyRaktar)
        EditPolchely->setText(db::scalar(conn, QStringLiteral("select azonosito from %1 limit 1").arg(TempTablaNev(PolchelyTabla))).toString());
}

// Runs when the window is shown and again after each step to another product, so it must leave no
// value of the previous one behind. The look-up lists are filled before the record, because the
// record's group and VAT key are selected by searching those lists.
void TTermekszerkForm::TermekAdatokbetoltese()
{
    m_betoltes = true;
    ListaBetoltes(DBCsoport1);
    ListaBetoltes(DBAfakod);
    PolchelyekBetoltese();
    // UjTermekAlapadatai does not touch the prices or the discount and margin boxes, so their
    // starting values are set here for both branches.
    NettoAr->setErtek(0);
    BruttoAr->setErtek(0);
    m_keszlet = 0;
    CBNincsKedvezmeny->setChecked(false);
    CBNincsArres->setChecked(false);
    const QString nulla = SzamFormat(Futas.EgysegarTizedes, 0) + QStringLiteral(" Ft");
    LabelUtolsoBeszarNetto->setText(nulla);
    LabelUtolsoBeszarBrutto->setText(nulla);
    Inaktivlabel->hide();

    const QSqlDatabase conn = DataModule1->MainConnection();
    QString cim;
    if (SzerkesztettID != 0) {
        cim = QStringLiteral("Termék adatainak módosítása");
        const QSqlRecord r = SzerkesztettSor();
        if (r.isEmpty()) {
            Figyelmeztetes(QStringLiteral("Ezt a terméket egy másik felhasználó törölte a rendszerből!"), Figyelmeztetes_);
            // The window is still being shown at this point, so closing waits for the next turn of
            // the event loop. QDialog::reject is called directly to pass over the question in this
            // class's own reject.
            QTimer::singleShot(0, this, [this] {
                m_valtozott = false;
                QDialog::reject();
            });
            // This early exit has to end the loading state too, otherwise Valtozas would go on
            // ignoring changes.
            m_betoltes = false;
            return;
        }
        RekordBetoltes(r);
        Inaktivlabel->setVisible(r.value(QStringLiteral("torolt")).toString() == QLatin1String("T"));
        SorszamLabel->setText(QStringLiteral("Sorszám: %1").arg(SzerkesztettID));
        double netto = 0;
        double brutto = 0;
        UtolsoBeszerzesiAr(SzerkesztettID, netto, brutto, QDate());
        LabelUtolsoBeszarNetto->setText(SzamFormat(Futas.EgysegarTizedes, netto) + QStringLiteral(" Ft"));
        LabelUtolsoBeszarBrutto->setText(SzamFormat(Futas.EgysegarTizedes, brutto) + QStringLiteral(" Ft"));
    } else {
        cim = QStringLiteral("Új termék rögzítése");
        // The source may have been deleted since the copy was asked for; the window then carries
        // on as for a plain new product.
        if (MasolandoID != 0 && !RekordLetezik(conn, MasolandoID, QStringLiteral("termek"), QStringLiteral("id")))
            MasolandoID = 0;
        if (MasolandoID != 0)
            MasolatAdatai();
        else
            UjTermekAlapadatai();
    }
    setWindowTitle(cim);
    Fejlec->setFelirat(cim);
    // Kept so that Ellenorzesok can tell whether the unit was changed.
    m_betoltottMee = DBMee->text();
    KeszletFelirat();
    // Called last among the fillers, as it needs the box and the minimums in place: it works out
    // the stock, the enabled state of the minimums and the warning colour.
    KeszletkezelesValtozas();
    DBEditMegnevezes->setFocus();
    // Both flags are reset after the last field is filled, so what the loading itself set does not
    // count as a change.
    m_betoltes = false;
    m_valtozott = false;
}

// The caller has just checked that the source exists. The copy takes over the name, product code
// and article number too, so where a ban on duplicates is on, AzonosErtek stops the save until
// they are changed.
void TTermekszerkForm::MasolatAdatai()
{
    QSqlQuery q = db::exec(DataModule1->MainConnection(), QStringLiteral("select * from termek where id=?"), {MasolandoID});
    q.next();
    RekordBetoltes(q.record());
}

// Every column the editor shows, from a product row (the hidden flag and the version excepted).
void TTermekszerkForm::RekordBetoltes(const QSqlRecord &r)
{
    DBEditMegnevezes->setText(r.value(QStringLiteral("megnevezes")).toString());
    DBTermekkod->setText(r.value(QStringLiteral("termekkod")).toString());
    DBCikkszam->setText(r.value(QStringLiteral("cikkszam")).toString());
    DBMee->setText(r.value(QStringLiteral("mee")).toString());
    DBEditVTSZ->setText(r.value(QStringLiteral("vtsz")).toString());
    MemoMegjegyzes->setPlainText(r.value(QStringLiteral("megjegyzes")).toString());
    MemoMegjegyzesSzla->setPlainText(r.value(QStringLiteral("megjegyzesszla")).toString());
    // A value not in the list gives -1 from findData; qMax turns that into 0, the empty entry, so
    // the box is not left without a selection.
    DBCsoport1->setCurrentIndex(qMax(0, DBCsoport1->findData(r.value(QStringLiteral("csoport1")).toInt())));
    // Choosing the VAT key triggers AfakulcsValtozas, which recomputes a price. The stored prices
    // are set after it so that they win over the computed one.
    DBAfakod->setCurrentIndex(qMax(0, DBAfakod->findData(r.value(QStringLiteral("afakod")).toInt())));
    NettoAr->setErtek(r.value(QStringLiteral("nettoar")).toDouble());
    BruttoAr->setErtek(r.value(QStringLiteral("bruttoar")).toDouble());
    MinimalisKeszlet->setErtek(r.value(QStringLiteral("minkeszlet")).toDouble());
    RakMinimalisKeszlet->setErtek(r.value(QStringLiteral("rminkeszlet")).toDouble());
    // The column says that stock is kept, the box says that it is not, so the test is reversed
    // here and again in Mezok.
    CBNincsKeszletkezeles->setChecked(r.value(QStringLiteral("keszletkezeles")).toString() != QLatin1String("T"));
    CBNincsKedvezmeny->setChecked(r.value(QStringLiteral("nincskedvezmeny")).toString() == QLatin1String("T"));
    CBNincsArres->setChecked(r.value(QStringLiteral("nincsarres")).toString() == QLatin1String("T"));
}

// Fills only what a new product needs beyond the resets in TermekAdatokbetoltese; the shelf edit
// has already been handled by PolchelyekBetoltese.
void TTermekszerkForm::UjTermekAlapadatai()
{
    const QSqlDatabase conn = DataModule1->MainConnection();
    for (QLineEdit *edit : {DBEditMegnevezes, DBTermekkod, DBCikkszam, DBEditVTSZ})
        edit->clear();
    MemoMegjegyzes->clear();
    MemoMegjegyzesSzla->clear();
    CBNincsKeszletkezeles->setChecked(false);
    MinimalisKeszlet->setErtek(0);
    RakMinimalisKeszlet->setErtek(0);
    // Without a default group the query gives 0, which selects the empty entry.
    const int csoport = db::scalar(conn, QStringLiteral("select id from csoportok where tipus='T' and alapertelmezett='T' limit 1")).toInt();
    DBCsoport1->setCurrentIndex(qMax(0, DBCsoport1->findData(csoport)));
    const int afa = db::scalar(conn, QStringLiteral("select id from afakulcs where alapertelmezett='T' limit 1")).toInt();
    const int afaIndex = DBAfakod->findData(afa);
    // Index 0 is the empty entry, so a default key counts only if found above it. Otherwise the
    // first real key is taken: with three entries qMin(1, 2) gives 1, and with the empty entry
    // alone qMin(1, 0) gives 0.
    DBAfakod->setCurrentIndex(afaIndex > 0 ? afaIndex : qMin(1, DBAfakod->count() - 1));
    DBMee->setText(BeallitasOlvas(Beall::AlapertelmezettMee));
}

// --- Prices, stock and shelf -----------------------------------------------------------------------

double TTermekszerkForm::AfaKulcs() const
{
    // The rate sits in the role after the entry's id. With nothing selected the data is invalid
    // and the rate is 0.
    return DBAfakod->currentData(Qt::UserRole + 1).toDouble();
}

// Leaving a price computes the other one. Only a price that comes out different is a change: a
// mere pass of the focus through the edit may also end here.
void TTermekszerkForm::BruttoSzamitas()
{
    // The VAT amount is worked out from the net price and added to it: a net price of 1000 with
    // 270 VAT gives 1270, rounded to the decimals set for unit prices.
    const int d = Futas.EgysegarTizedes;
    ArBeallitas(BruttoAr, Kerekites(d, NettoAr->ertek() + AfaNettobol(d, NettoAr->ertek(), AfaKulcs())));
}

// The opposite direction, for when the gross price is the one typed.
void TTermekszerkForm::NettoSzamitas()
{
    ArBeallitas(NettoAr, NettoBruttobol(Futas.EgysegarTizedes, BruttoAr->ertek(), AfaKulcs()));
}

// The new value is rounded before comparing: with two decimals, 1270.004 against a shown 1270 is
// no change. Setting the value from code does not send textEdited, the signal the price edits are
// watched by, so Valtozas is called by hand.
void TTermekszerkForm::ArBeallitas(OsszegMezo *ar, double ertek)
{
    if (Kerekites(Futas.EgysegarTizedes, ertek) == ar->ertek())
        return;
    ar->setErtek(ertek);
    Valtozas();
}

// The price the user types stays as it is, and the other one follows the new rate.
void TTermekszerkForm::AfakulcsValtozas()
{
    if (m_bruttoMod)
        NettoSzamitas();
    else
        BruttoSzamitas();
    Valtozas();
}

// The stock and both minimums show the unit.
void TTermekszerkForm::KeszletFelirat()
{
    const QString mee = QLatin1Char(' ') + DBMee->text();
    AktualisKeszlet->setText(SzamFormat(Futas.MennyisegTizedes, m_keszlet) + mee);
    for (OsszegMezo *min : {MinimalisKeszlet, RakMinimalisKeszlet})
        min->setUtotag(mee);
}

// Ticking the box sets both minimums to 0, and unticking it does not bring them back. The stock is
// read only for an existing product that is stock-kept; otherwise it stays 0.
void TTermekszerkForm::KeszletkezelesValtozas()
{
    m_keszlet = 0;
    const bool nincs = CBNincsKeszletkezeles->isChecked();
    if (nincs) {
        MinimalisKeszlet->setErtek(0);
        RakMinimalisKeszlet->setErtek(0);
    } else if (SzerkesztettID != 0) {
        m_keszlet = Kerekites(Futas.MennyisegTizedes, TermekKeszlet(EgyetlenRaktar(), SzerkesztettID));
    }
    // Two conditions have to hold: the product is stock-kept and the user is not limited to
    // certain warehouses.
    const bool minimumok = !nincs && Futas.EngedelyezettRaktarak.isEmpty();
    MinimalisKeszlet->setEnabled(minimumok);
    RakMinimalisKeszlet->setEnabled(minimumok);
    // The label and the colour both use m_keszlet, so they are refreshed after it has its new
    // value.
    KeszletFelirat();
    FigyelemSzinOnOff();
    Valtozas();
}

void TTermekszerkForm::FigyelemSzinOnOff()
{
    // isHidden is true only for a widget hidden explicitly. isVisible would also be false while
    // the window is not yet shown or the other tab is open, and would pick the wrong minimum.
    const double minimum = MinimalisKeszlet->isHidden() ? RakMinimalisKeszlet->ertek() : MinimalisKeszlet->ertek();
    // The comparison is strict: with a minimum of 5, a stock of 5 stays black and a stock of 4
    // turns red. A new product has no stock yet and gets no warning.
    const bool figyelem = m_minFigyelmeztetes && SzerkesztettID != 0 && !CBNincsKeszletkezeles->isChecked() && minimum > m_keszlet;
    AktualisKeszlet->setStyleSheet(figyelem ? QStringLiteral("color: red; font-weight: bold;") : QStringLiteral("color: black;"));
}

void TTermekszerkForm::VonalkodGeneralasa()
{
    // The question guards a code already in use. For a new product, or where the code is blank,
    // the new code goes in without asking.
    if (SzerkesztettID != 0 && !DBTermekkod->text().trimmed().isEmpty()
        && Kerdes(QStringLiteral("Biztos benne, hogy új vonalkódot kíván generálni?"), QStringLiteral("Kérdés")) != QMessageBox::Yes)
        return;
    DBTermekkod->setText(VonalkodGeneralas(DBTermekkod->text(), BeallitasOlvas(Beall::VonalkodTipus)));
}

// The shelf window works on the same temporary table, so nothing has to be passed back when it
// closes; TovabbiMentes reads the result from there.
void TTermekszerkForm::PolchelyTallozas()
{
    TTermekPolchelyForm form(this);
    form.TermekID = SzerkesztettID;
    form.TermekNev = DBEditMegnevezes->text().trimmed();
    form.PolchelyTabla = PolchelyTabla;
    form.exec();
}

// The single gate to m_valtozott for the field signals; loading fills the same fields and must not
// count as editing.
void TTermekszerkForm::Valtozas()
{
    if (!m_betoltes)
        m_valtozott = true;
}

// --- Checks and saving -----------------------------------------------------------------------------

bool TTermekszerkForm::LapHiba(const QString &uzenet, QWidget *fokusz)
{
    // The page is switched before the message, so that the faulty field is on show and can take
    // the focus. The name field lies above the pages and simply gets the first one.
    PageControl1->setCurrentIndex(fokusz == MemoMegjegyzes || fokusz == MemoMegjegyzesSzla ? 1 : 0);
    return Hiba(uzenet, fokusz);
}

// True means the value may be used: it is empty, duplicates are allowed by the setting, or no
// other product has it. A new product has id 0, so it is compared with the stored rows in full.
// mezo becomes part of the SQL text and must be a fixed column name; the value itself is bound.
bool TTermekszerkForm::AzonosErtek(const BeallitasTetel &beallitas, const QString &mezo, const QString &ertek, const QString &uzenet, QWidget *fokusz)
{
    if (ertek.isEmpty() || !Beallitas(beallitas))
        return true;
    if (!db::exists(DataModule1->MainConnection(), QStringLiteral("select 1 from termek where id<>? and %1=?").arg(mezo), {SzerkesztettID, ertek}))
        return true;
    return LapHiba(uzenet, fokusz);
}

bool TTermekszerkForm::Ellenorzesok()
{
    // Taking the focus away ends the edit in progress, so a price just typed has its counterpart
    // computed before the checks read either of them.
    OKBtn->setFocus();
    // Cleaning comes before the checks, so that a name of blanks is caught as empty and duplicates
    // are sought by the text that will be stored.
    for (QLineEdit *edit : {DBEditMegnevezes, DBMee, DBTermekkod, DBCikkszam, DBEditVTSZ})
        edit->setText(Tisztitas(edit->text()));
    if (DBEditMegnevezes->text().isEmpty())
        return LapHiba(QStringLiteral("Kérem, adja meg a szolgáltatás vagy termék megnevezését!"), DBEditMegnevezes);
    // The limit itself is already refused, and qAbs applies it to negative prices as well.
    for (OsszegMezo *ar : {NettoAr, BruttoAr})
        if (qAbs(ar->ertek()) >= ArHatar)
            return LapHiba(QStringLiteral("A megadott szám túl nagy!"), ar);
    if (DBMee->text().isEmpty())
        return LapHiba(QStringLiteral("Kérem, adja meg a mennyiségi egységet (pl. db, kg, óra, stb.)!"), DBMee);
    const QSqlDatabase conn = DataModule1->MainConnection();
    // The unit matters only if documents already hold lines of this product, because quantities
    // recorded so far are not converted. The user may still go on after confirming.
    if (SzerkesztettID != 0 && !CBNincsKeszletkezeles->isChecked() && DBMee->text() != m_betoltottMee
        && RekordLetezik(conn, SzerkesztettID, QStringLiteral("biztetel"), QStringLiteral("TERMEKID"))
        && Kerdes(QStringLiteral("A mennyiségi egység megváltoztatása nincs kihatással az eddig nyilvántartott készletmennyiségre!\n"
                                 "Biztos benne, hogy megváltoztatja a mennyiségi egységet?"),
                  QStringLiteral("Figyelem"))
               != QMessageBox::Yes)
        return false;
    // Another workstation may have hidden or deleted the chosen VAT key or group meanwhile.
    ListaBetoltes(DBAfakod);
    // If the chosen key vanished from the reloaded list, the empty entry with value 0 is selected
    // now and the save stops here.
    if (DBAfakod->currentData().toInt() == 0)
        return LapHiba(QStringLiteral("Kérem, határozza meg a termékhez tartozó ÁFA kulcsot!"), DBAfakod);
    // The chain stops at the first duplicate, so the user gets one message at a time, with the
    // focus on the field it concerns.
    if (!AzonosErtek(Beall::AzonosTermeknevTiltas, QStringLiteral("megnevezes"), DBEditMegnevezes->text(),
                     QStringLiteral("Ilyen nevű megnevezés már szerepel a nyilvántartásban!"), DBEditMegnevezes)
        || !AzonosErtek(Beall::AzonosTermekkodTiltas, QStringLiteral("termekkod"), DBTermekkod->text(),
                        QStringLiteral("Ilyen nevű termékkód már szerepel a nyilvántartásban!"), DBTermekkod)
        || !AzonosErtek(Beall::AzonosCikkszamTiltas, QStringLiteral("cikkszam"), DBCikkszam->text(),
                        QStringLiteral("Ilyen nevű cikkszám már szerepel a nyilvántartásban!"), DBCikkszam))
        return false;
    // A group that has vanished falls back to the empty entry without a message, since a product
    // may be saved without a group.
    ListaBetoltes(DBCsoport1);
    // Stock keeping must not be switched on for a product whose stock is below zero while the
    // settings forbid negative stock. A new product is not checked.
    if (SzerkesztettID != 0 && !CBNincsKeszletkezeles->isChecked() && Beallitas(Beall::KeszletNemMinusz)
        && NegativKeszletVan(SzerkesztettID))
        return LapHiba(QStringLiteral("A készletkezelés ennél a terméknél nem kapcsolható be, mert a mínuszos raktárkészlet nincs engedélyezve!"),
                     CBNincsKeszletkezeles);
    return true;
}

// Has to be the connection on which PolchelyekBetoltese made the work table, since TovabbiMentes
// reads that table through it.
QSqlDatabase TTermekszerkForm::Kapcsolat() const
{
    return DataModule1->MainConnection();
}

// The counterpart of RekordBetoltes: the columns read there are the ones written here, so a new
// field needs a line in both.
QList<MezoErtek> TTermekszerkForm::Mezok()
{
    return {{QStringLiteral("megnevezes"), DBEditMegnevezes->text()},
            {QStringLiteral("termekkod"), SzovegErtek(DBTermekkod->text())},
            {QStringLiteral("cikkszam"), SzovegErtek(DBCikkszam->text())},
            {QStringLiteral("mee"), DBMee->text()},
            {QStringLiteral("vtsz"), SzovegErtek(DBEditVTSZ->text())},
            {QStringLiteral("megjegyzes"), SzovegErtek(MemoMegjegyzes->toPlainText())},
            {QStringLiteral("megjegyzesszla"), SzovegErtek(MemoMegjegyzesSzla->toPlainText())},
            {QStringLiteral("nettoar"), NettoAr->ertek()},
            {QStringLiteral("bruttoar"), BruttoAr->ertek()},
            {QStringLiteral("afakod"), DBAfakod->currentData().toInt()},
            {QStringLiteral("csoport1"), DBCsoport1->currentData().toInt()},
            {QStringLiteral("keszletkezeles"), Jelzo(!CBNincsKeszletkezeles->isChecked())},
            {QStringLiteral("nincskedvezmeny"), Jelzo(CBNincsKedvezmeny->isChecked())},
            {QStringLiteral("nincsarres"), Jelzo(CBNincsArres->isChecked())},
            {QStringLiteral("minkeszlet"), MinimalisKeszlet->ertek()},
            {QStringLiteral("rminkeszlet"), RakMinimalisKeszlet->ertek()}};
}

// The shelf locations of the saved product.
bool TTermekszerkForm::TovabbiMentes(int termekId)
{
    // The id comes as a parameter because a new product has none until its row is saved;
    // SzerkesztettID is still 0 then.
    if (m_polchelyMod == PolchelyMod::Nincs)
        return true;
    const QSqlDatabase conn = Kapcsolat();
    // The stored rows are dropped and written anew instead of being compared one by one. A new
    // product has none to drop.
    if (SzerkesztettID != 0)
        db::exec(conn, QStringLiteral("delete from polchely where termekid=?"), {termekId});
    if (m_polchelyMod == PolchelyMod::EgyRaktar) {
        // An emptied edit writes no row, so clearing the text removes the location. Otherwise the
        // row goes to the default warehouse, or to the one with the lowest id if none is marked as
        // default.
        const QString polchely = EditPolchely->text().trimmed();
        if (!polchely.isEmpty())
            db::exec(conn,
                     QStringLiteral("insert into polchely (raktarid,termekid,azonosito) "
                                    "values ((select id from raktar order by alapertelmezett desc nulls last, id limit 1),?,?)"),
                     {termekId, polchely});
    } else {
        // The product's real id replaces the one in the work table. Rows of a warehouse deleted in
        // the meantime are left out.
        db::exec(conn, QStringLiteral("insert into polchely (raktarid,termekid,azonosito) select p.raktarid,?,p.azonosito from %1 p "
                                      "where p.raktarid in (select id from raktar)")
                           .arg(TempTablaNev(PolchelyTabla)),
                 {termekId});
    }
    return true;
}

bool TTermekszerkForm::Adatmentes()
{
    // The right to modify is asked for existing products only; it comes before the checks so that
    // a user without it is not sent round correcting fields.
    if (SzerkesztettID != 0 && !JogosultsagEllenorzes(Jog::TermekModosit.kod))
        return false;
    if (!Ellenorzesok() || !RekordMentes())
        return false;
    m_valtozott = false;
    // This comes after a successful save and does not affect its result. The overall minimum
    // counts only while its field is shown, so that the user is not warned about a value he cannot
    // see.
    if (!m_minFigyelmeztetes && ((!MinimalisKeszlet->isHidden() && MinimalisKeszlet->ertek() != 0) || RakMinimalisKeszlet->ertek() != 0))
        Figyelmeztetes(QStringLiteral("FIGYELEM! A minimumszint alá csökkenő készletre történő figyelmeztetés jelenleg ki van kapcsolva a Beállításokban!"),
                       Figyelmeztetes_);
    return true;
}

// The opening stock is offered after the save, because it needs the id of the stored product.
// Whatever the answer, the window then closes as accepted.
void TTermekszerkForm::OKBtnClick()
{
    if (!Adatmentes())
        return;
    if (NyitoKeszletFelajanlhato()
        && Kerdes(QStringLiteral("Szeretné most rögzíteni a nyitó készletet?"), QStringLiteral("Kérdés")) == QMessageBox::Yes)
        Megnyito().NyitoKeszlet->Rogzites(MentettID);
    accept();
}

// A new stock-kept product, a user who may record receipts and see purchase prices, and no
// document being edited (a line dialog that opened this editor takes the product itself).
bool TTermekszerkForm::NyitoKeszletFelajanlhato() const
{
    const FutasiAllapot &m = Futas;
    // The opener is tested before Elerheto is called on it, and OKBtnClick relies on this result
    // before using the same pointer.
    return SzerkesztettID == 0 && !CBNincsKeszletkezeles->isChecked() && Megnyito().NyitoKeszlet && Megnyito().NyitoKeszlet->Elerheto()
        && JogosultsagVizsgalat(Jog::BevetbizonylatUj.kod, m.AktCegID, m.AktFelhasznaloID, true)
        && JogosultsagVizsgalat(Jog::BeszerzesiarMegtekint.kod, m.AktCegID, m.AktFelhasznaloID, true);
}

void TTermekszerkForm::Lepes(int irany)
{
    // The product list supplies the order of the rows; if it is no longer open there is nowhere to
    // step. The focus then moves to the button, which ends any edit in progress, so a price
    // computed on leaving a field still counts in the m_valtozott test below.
    TTermeknyilvForm *nyilv = EgyPeldany<TTermeknyilvForm>();
    if (!nyilv)
        return;
    (irany < 0 ? ElozoBtn : KovetkezoBtn)->setFocus();
    if (m_valtozott
        && !ValtozasokMentese(QStringLiteral("Szeretné elmenteni a termék adait érintő változásokat?"), [this] { return Adatmentes(); }))
        return;
    // At the first or last row the same product is loaded again.
    if (const int termekId = nyilv->Lepes(irany))
        SzerkesztettID = termekId;
    SorszamLabel->setText(QStringLiteral("Sorszám: %1").arg(SzerkesztettID));
    // Loading clears m_valtozott, so the next step starts without a question unless something is
    // edited again.
    TermekAdatokbetoltese();
}

void TTermekszerkForm::reject()
{
    // A new product is judged by its name alone, so closing a form that holds just the default
    // values asks nothing. An existing one asks if anything was changed. QDialog also brings Esc
    // here.
    const bool kerdes = SzerkesztettID == 0 ? !DBEditMegnevezes->text().isEmpty() : m_valtozott;
    if (kerdes && Kerdes(QStringLiteral("Biztos benne, hogy nem menti el az adatokat?"), QStringLiteral("Kérdés")) != QMessageBox::Yes)
        return;
    QDialog::reject();
}

// Gives back the id of the saved product, or 0 if the window was cancelled or an editor is already
// open in the background. The three fields are set before exec, because FormShow reads them.
int TermekAdatlapNyitas(QWidget *hivo, int id, int masolandoId, const QString &hivoNeve)
{
    if (HatterbenNyitva(EgyPeldany<TTermekszerkForm>()))
        return 0;
    TTermekszerkForm form(hivo);
    form.SzerkesztettID = id;
    form.MasolandoID = masolandoId;
    form.HivoNeve = hivoNeve;
    return form.exec() == QDialog::Accepted ? form.MentettID : 0;
}

