/*
 * Builds the dialog in which the user sets the conditions for the product list, and copies those
 * conditions to and from a plain record so that a caller can keep and restore them. No product
 * query is run here. The conditions sit on two tabs, and SzuresTorlese defines the neutral state
 * in which nothing is filtered. The ticks of the group and VAT lists live twice, in the list
 * widgets and in the arrays TermekCsoportok and Afakulcsok. FormShow copies them from array to
 * widget and OKBtnClick copies them back, so the arrays are current after OK.
 */
#include "products/termekszures.h"

#include "core/widgets/ablakfejlec.h"
#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "core/widgets/datumvalaszto.h"
#include "core/futasiallapot.h"
#include "core/widgets/osszegmezo.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

// Points to the most recently constructed filter form. The constructor sets it and the destructor
// clears it, so it is null before the first form exists.
TTermekSzuresForm *TermekSzuresForm = nullptr;

// The position in the list is what gets stored as Statusz, so the order is part of the saved data.
// Index 2, every product, is the neutral choice that SzuresTorlese selects here and in the list
// below.
const QStringList TermekStatuszok{QStringLiteral("csak aktív (nem rejtett) termékek megjelenítése"),
                                  QStringLiteral("csak inaktív (rejtett) termékek megjelenítése"),
                                  QStringLiteral("minden termék megjelenítése")};
const QStringList TermekKeszletkezelesek{QStringLiteral("készletkezelést érintő termékek"),
                                         QStringLiteral("készletkezelés nélküli termékek (szolgáltatások)"),
                                         QStringLiteral("minden termék megjelenítése")};

namespace {

// The index is saved as the search mode: 0 starts with, 1 exact, 2 contains. In KetMod "contains"
// is index 1, so the same number means different things for the two lists and a field must not be
// moved from one to the other without converting it.
const QStringList HaromMod{QStringLiteral("kezdődik:"), QStringLiteral("pontosan:"), QStringLiteral("tartalmazza:")};
const QStringList KetMod{QStringLiteral("kezdődik:"), QStringLiteral("tartalmazza:")};
// Index 2 is again the choice without a condition, which lets SzuresTorlese reset these combos
// together with the status and stock ones.
const QStringList BeKi{QStringLiteral("kikapcsolva"), QStringLiteral("engedélyezve"), QStringLiteral("minden termék megjelenítése")};

QComboBox *Lista(QWidget *parent, const QStringList &items)
{
    auto *combo = new QComboBox(parent);
    combo->addItems(items);
    return combo;
}

QLineEdit *Mezo(QWidget *parent, int maxLength)
{
    auto *edit = new QLineEdit(parent);
    edit->setMaxLength(maxLength);
    return edit;
}

// Accepts up to six digits, so the largest number is 999999. The pattern uses * and not +, which
// keeps the empty text valid: an empty field means no bound.
QLineEdit *SorszamMezo(QWidget *parent)
{
    QLineEdit *edit = Mezo(parent, 6);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    return edit;
}

// Appends one labelled row below the existing ones. Without a second widget the first one spans
// both field columns. The label's parent may be null here, because TermekAdataiLap fills its grid
// before putting it in a layout; Qt gives such labels their parent when the grid is added to the
// page's layout.
void Sor(QGridLayout *grid, const QString &label, QWidget *first, QWidget *second = nullptr)
{
    const int row = grid->rowCount();
    grid->addWidget(new QLabel(label, grid->parentWidget()), row, 0);
    grid->addWidget(first, row, 1, 1, second ? 1 : 2);
    if (second)
        grid->addWidget(second, row, 2);
}

// A bound of a range, shown grouped with its decimals (and utotag) while not being edited. 0 and
// empty both set no bound, so 0 shows as an empty text.
OsszegMezo *Hatar(QWidget *parent, int tizedes, const QString &utotag)
{
    auto *edit = new OsszegMezo(parent);
    edit->setNullaUres(true);
    edit->setTizedes(tizedes);
    edit->setUtotag(utotag);
    return edit;
}

// Packs two bounds and their captions into one widget, so that a whole range fits into a single
// cell of the grid. The stretch at the end keeps them together on the left.
QWidget *TolIg(QWidget *parent, QLineEdit *tol, QLineEdit *ig)
{
    auto *box = new QWidget(parent);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(tol);
    row->addWidget(new QLabel(QStringLiteral("-tól"), box));
    row->addWidget(ig);
    row->addWidget(new QLabel(QStringLiteral("-ig"), box));
    row->addStretch();
    return box;
}

// Creates the list together with its two buttons. The list comes back through the reference box,
// so the member passed in is null until this call. The number n keeps the object names apart, for
// instance Mind1 and Mind2.
QGroupBox *CsekkLista(QWidget *parent, const QString &title, QListWidget *&box, int n)
{
    auto *group = new QGroupBox(title, parent);
    box = new QListWidget(group);
    auto *mind = new QPushButton(QStringLiteral("Mind kijelöl"), group);
    auto *inverz = new QPushButton(QStringLiteral("Inverz"), group);
    mind->setObjectName(QStringLiteral("Mind%1").arg(n));
    inverz->setObjectName(QStringLiteral("Inverz%1").arg(n));
    inverz->setToolTip(QStringLiteral("Fordított kijelölés"));
    // Push buttons in a dialog are auto-default in Qt, so without this Enter could trigger a mass
    // tick instead of accepting the dialog.
    for (QPushButton *b : {mind, inverz})
        b->setAutoDefault(false);
    // The lambdas keep the pointer's value and not the reference parameter, which ends with this
    // call. The list is also the context object of both connections, so they are dropped when it
    // is destroyed.
    QListWidget *list = box;
    QObject::connect(mind, &QPushButton::clicked, list, [list] { OsszesBejelolese(list); });
    QObject::connect(inverz, &QPushButton::clicked, list, [list] { JelolesekMegforditasa(list); });
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(mind);
    buttons->addWidget(inverz);
    auto *layout = new QVBoxLayout(group);
    layout->addWidget(box, 1);
    layout->addLayout(buttons);
    return group;
}


} // namespace

TTermekSzuresForm::TTermekSzuresForm(QWidget *parent)
    : ParbeszedAblak(QStringLiteral("&Rendben"), QStringLiteral("altalanos_kezeles.htm#szűrés"), parent)
{
    TermekSzuresForm = this;
    setObjectName(QStringLiteral("TermekSzuresForm"));
    setWindowTitle(QStringLiteral("Terméknyilvántartás szűrése"));
    Fejlec->setFelirat(windowTitle());
    PageControl1 = new QTabWidget(this);
    PageControl1->addTab(TermekAdataiLap(), QStringLiteral("&Termék adatai szerint [ Alt+T ]"));
    PageControl1->addTab(EgyebLap(), QStringLiteral("&Egyéb feltételek [ Alt+E ]"));
    SzuresKiBtn = new QPushButton(QStringLiteral("Szűrés KI"), this);
    // Keeps Enter from switching the filter off while the focus is near this button.
    SzuresKiBtn->setAutoDefault(false);
    connect(SzuresKiBtn, &QPushButton::clicked, this, &TTermekSzuresForm::SzuresKiActExecute);
    // Shift+F4 does the same as the button, whichever tab is in front.
    connect(new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F4), this), &QShortcut::activated, this,
            &TTermekSzuresForm::SzuresKiActExecute);
    auto *tartalom = new QVBoxLayout;
    tartalom->addWidget(PageControl1);
    tartalom->addWidget(SzuresKiBtn, 0, Qt::AlignLeft);
    Elrendezes(tartalom);
    // Has to come after both pages are built, because it writes to their controls. It is also
    // needed for a new form: a freshly filled combo stands at index 0, which for the status would
    // mean active products and not all of them.
    SzuresTorlese();
}

// Clears the global pointer just when it still refers to this form. If a newer form has taken it
// over, that one stays reachable.
TTermekSzuresForm::~TTermekSzuresForm()
{
    if (TermekSzuresForm == this)
        TermekSzuresForm = nullptr;
}

QWidget *TTermekSzuresForm::TermekAdataiLap()
{
    auto *lap = new QWidget(this);
    auto *grid = new QGridLayout;
    kodtol = SorszamMezo(lap);
    kodig = SorszamMezo(lap);
    Sor(grid, QStringLiteral("Sorszám:"), TolIg(lap, kodtol, kodig));
    megnevezesszurmod = Lista(lap, HaromMod);
    megnevezes = Mezo(lap, 100);
    Sor(grid, QStringLiteral("Megnevezés:"), megnevezesszurmod, megnevezes);
    // The product code has a fourth mode, "létezik:", at index 3, which the other text fields
    // lack. Being added at the end, it leaves the numbers of the first three modes unchanged.
    termekkodszurmod = Lista(lap, HaromMod + QStringList{QStringLiteral("létezik:")});
    termekkod = Mezo(lap, 20);
    Sor(grid, QStringLiteral("Termékkód:"), termekkodszurmod, termekkod);
    cikkszamszurmod = Lista(lap, HaromMod);
    cikkszam = Mezo(lap, 20);
    Sor(grid, QStringLiteral("Cikkszám:"), cikkszamszurmod, cikkszam);
    vtszszurmod = Lista(lap, HaromMod);
    vtsz = Mezo(lap, 15);
    Sor(grid, QStringLiteral("Vtsz/Teszor:"), vtszszurmod, vtsz);
    meeszurmod = Lista(lap, HaromMod);
    mee = Mezo(lap, 5);
    Sor(grid, QStringLiteral("Mennyiségi egység:"), meeszurmod, mee);
    megjegyzesszlaszurmod = Lista(lap, KetMod);
    megjegyzesszla = Mezo(lap, 255);
    Sor(grid, QStringLiteral("Bizonylat megjegyzés:"), megjegyzesszlaszurmod, megjegyzesszla);
    megjegyzesszurmod = Lista(lap, KetMod);
    megjegyzes = Mezo(lap, 255);
    Sor(grid, QStringLiteral("Megjegyzés:"), megjegyzesszurmod, megjegyzes);
    // The number of price decimals is read once, while the page is built. A later change of the
    // setting shows up in the next form that is created.
    const int arTizedes = Futas.EgysegarTizedes;
    nettoartol = Hatar(lap, arTizedes, QStringLiteral(" Ft"));
    nettoarig = Hatar(lap, arTizedes, QStringLiteral(" Ft"));
    Sor(grid, QStringLiteral("Nettó egységár:"), TolIg(lap, nettoartol, nettoarig));
    bruttoartol = Hatar(lap, arTizedes, QStringLiteral(" Ft"));
    bruttoarig = Hatar(lap, arTizedes, QStringLiteral(" Ft"));
    Sor(grid, QStringLiteral("Bruttó egységár:"), TolIg(lap, bruttoartol, bruttoarig));
    StatuszCombo = Lista(lap, TermekStatuszok);
    Sor(grid, QStringLiteral("Státusz:"), StatuszCombo);
    auto *listak = new QHBoxLayout;
    // TermekCsop1CLB and AfakulcsCLB get their values inside these two calls, so nothing may use
    // them earlier.
    listak->addWidget(CsekkLista(lap, QStringLiteral("Csoport besorolás"), TermekCsop1CLB, 1));
    listak->addWidget(CsekkLista(lap, QStringLiteral("ÁFA kulcsok"), AfakulcsCLB, 2));
    auto *layout = new QVBoxLayout(lap);
    layout->addLayout(grid);
    layout->addLayout(listak, 1);
    return lap;
}

QWidget *TTermekSzuresForm::EgyebLap()
{
    auto *lap = new QWidget(this);
    auto *grid = new QGridLayout(lap);
    fordulonap = new DatumValaszto(lap);
    fordulonap->setMaximumDate(QDate(2099, 12, 31));
    Sor(grid, QStringLiteral("Fordulónap:"), fordulonap, new QLabel(QStringLiteral("(készletmennyiség ezen a napon)"), lap));
    keszlettol = Hatar(lap, Futas.MennyisegTizedes, QString());
    keszletig = Hatar(lap, Futas.MennyisegTizedes, QString());
    Sor(grid, QStringLiteral("Készlet:"), TolIg(lap, keszlettol, keszletig));
    // Index 0 is below the minimum, 1 not below it, and 2 sets no condition, matching the reset in
    // SzuresTorlese.
    MinKeszletCombo = Lista(lap, {QStringLiteral("készletmennyiség a minimum alatt"), QStringLiteral("készletmennyiség nincs a minimum alatt"),
                                  QStringLiteral("minden termék megjelenítése")});
    Sor(grid, QStringLiteral("Minimális készlet:"), MinKeszletCombo);
    KeszletkezelesCombo = Lista(lap, TermekKeszletkezelesek);
    Sor(grid, QStringLiteral("Készletkezelés:"), KeszletkezelesCombo);
    NincsKedvezmenyCombo = Lista(lap, BeKi);
    Sor(grid, QStringLiteral("Kedvezmény:"), NincsKedvezmenyCombo);
    NincsArresCombo = Lista(lap, BeKi);
    Sor(grid, QStringLiteral("Árrés-számítás:"), NincsArresCombo);
    polchelyszurmod = Lista(lap, HaromMod);
    polchely = Mezo(lap, 20);
    // This row is laid out by hand and not with Sor, because Sor does not hand back the label it
    // makes. FormShow needs the label to hide it together with the two fields.
    const int row = grid->rowCount();
    LabelPolchely = new QLabel(QStringLiteral("Polchely:"), lap);
    grid->addWidget(LabelPolchely, row, 0);
    grid->addWidget(polchelyszurmod, row, 1);
    grid->addWidget(polchely, row, 2);
    // The empty row under the last one takes the spare height, so the fields stay at the top of
    // the page.
    grid->setRowStretch(row + 1, 1);
    return lap;
}

// Puts the conditions back to the state that filters nothing. It changes the tick arrays but not
// the list widgets, so a caller with filled lists must refresh those afterwards, as
// SzuresKiActExecute does.
void TTermekSzuresForm::SzuresTorlese()
{
    // The entries are unticked, not removed, so the lists need not be loaded from the database
    // again.
    for (TSzuresCsopArray *list : {&TermekCsoportok, &Afakulcsok})
        for (TSzuresCsopRecord &entry : *list)
            entry.Bejelolve = false;
    fordulonap->setDatum(QDate());
    // The element type is spelled out because the list mixes QLineEdit and OsszegMezo pointers,
    // from which the compiler could not deduce a common type.
    for (QLineEdit *edit : std::initializer_list<QLineEdit *>{kodtol, kodig, megnevezes, termekkod, cikkszam, vtsz, mee, megjegyzesszla, megjegyzes,
                                                             polchely, nettoartol, nettoarig, bruttoartol, bruttoarig, keszlettol, keszletig})
        edit->clear();
    // The two comment fields are left out on purpose: their list is KetMod, and they are set
    // separately below to index 1, "contains".
    for (QComboBox *mod : {megnevezesszurmod, termekkodszurmod, cikkszamszurmod, vtszszurmod, meeszurmod, polchelyszurmod})
        mod->setCurrentIndex(0);
    megjegyzesszlaszurmod->setCurrentIndex(1);
    megjegyzesszurmod->setCurrentIndex(1);
    for (QComboBox *combo : {StatuszCombo, MinKeszletCombo, KeszletkezelesCombo, NincsKedvezmenyCombo, NincsArresCombo})
        combo->setCurrentIndex(2);
    // These flags and IDLista have no control on either page. They are conditions set from code,
    // and resetting them here makes switching the filter off complete.
    DuplaMegnevezes = false;
    DuplaTermekkod = false;
    DuplaCikkszam = false;
    IDLista = TTermekIDLista();
}

// Fills a tick list by one of three routes. A box that already has items gets just its ticks
// refreshed. An empty box with an empty array is loaded from the given table. An empty box with a
// filled array, as after TermekSzuroAdatokBetoltese, is drawn from that array, which keeps the
// restored ticks.
void TTermekSzuresForm::CsekkListaFeltoltes(QListWidget *box, TSzuresCsopArray &list, const QString &table, const QString &where,
                                            const QString &orderBy, const QString &nameField, bool addEmpty)
{
    if (box->count() == 0) {
        if (SzuresListaUres(list))
            SzuresListaFeltoltes(table, where, orderBy, QStringLiteral("ID"), nameField, list, box, addEmpty);
        else
            SzuresListaMegjelenites(list, box);
    }
    // Runs on every route, so the ticks in the box match the array even when the items were
    // already there.
    SzuresListaAllapotBetoltes(list, box);
}

void TTermekSzuresForm::FormShow()
{
    Fejlec->SzinekBeallitasa(this, QStringLiteral("BigSzures"));
    AblakPozicioBetoltes(this);
    // Takes the groups of type T that are not marked as deleted. The order clause is empty here,
    // unlike for the VAT rates below, which come highest rate first and then by name.
    CsekkListaFeltoltes(TermekCsop1CLB, TermekCsoportok, QStringLiteral("CSOPORTOK"), QStringLiteral("tipus='T' and torolt is null"),
                        QString(), QStringLiteral("MEGNEVEZES"), true);
    CsekkListaFeltoltes(AfakulcsCLB, Afakulcsok, QStringLiteral("AFAKULCS"), QStringLiteral("torolt is null"),
                        QStringLiteral("kulcs desc, hosszunev"), QStringLiteral("HOSSZUNEV"), false);
    // The shelf filter is shown when shelf handling is set to "1"; a missing setting counts as
    // off. The casts give the three different widget types one common type for the loop.
    const bool polchelyKezeles = BeallitasOlvas(Kulcs::PolchelyKezelese, QStringLiteral("0")) == QLatin1String("1");
    for (QWidget *w : {static_cast<QWidget *>(polchely), static_cast<QWidget *>(polchelyszurmod), static_cast<QWidget *>(LabelPolchely)})
        w->setVisible(polchelyKezeles);
    // The first tab is brought forward before the focus is set, because the three possible focus
    // fields are all on it.
    PageControl1->setCurrentIndex(0);
    const QString mezo = RegOlvas(true, Kulcs::Beallitasok, Kulcs::TermekFelajanlasMezo, Kulcs::TermekFelajanlasMezoAlap);
    // The focus goes to the field named by the user's setting. Any value other than TERMEKKOD or
    // CIKKSZAM leads to the name field.
    QLineEdit *fokusz = mezo == QLatin1String("TERMEKKOD") ? termekkod : mezo == QLatin1String("CIKKSZAM") ? cikkszam : megnevezes;
    fokusz->setFocus();
}

// The user's ticks are copied into the arrays before the dialog closes. TermekSzuroAdatokElmentese
// reads the arrays and not the boxes, so without this step a caller would get the previous ticks.
void TTermekSzuresForm::OKBtnClick()
{
    SzuresListaAllapotMentes(TermekCsoportok, TermekCsop1CLB);
    SzuresListaAllapotMentes(Afakulcsok, AfakulcsCLB);
    accept();
}

// Resets the conditions and then redraws the ticks from the cleared arrays. The dialog stays open,
// so the user can set new conditions or confirm the empty filter with OK.
void TTermekSzuresForm::SzuresKiActExecute()
{
    SzuresTorlese();
    SzuresListaAllapotBetoltes(TermekCsoportok, TermekCsop1CLB);
    SzuresListaAllapotBetoltes(Afakulcsok, AfakulcsCLB);
}

// Copies the state of the form into the caller's record and two tick arrays. DuplaMegnevezes,
// DuplaTermekkod, DuplaCikkszam and IDLista are not part of the record, so they are neither saved
// nor restored.
void TTermekSzuresForm::TermekSzuroAdatokElmentese(TTermekSzuroAdatok &a, TSzuresCsopArray &csoportok, TSzuresCsopArray &afakulcsok) const
{
    a.Megnevezes = megnevezes->text();
    a.Termekkod = termekkod->text();
    a.Cikkszam = cikkszam->text();
    a.Vtsz = vtsz->text();
    a.Mee = mee->text();
    a.Megjegyzes = megjegyzes->text();
    a.Megjegyzesszla = megjegyzesszla->text();
    a.Polchely = polchely->text();
    a.Kodtol = kodtol->text();
    a.Kodig = kodig->text();
    // The amount fields are read with szamSzoveg because their visible text may carry digit
    // grouping and the Ft suffix. The loading side uses the matching setSzamSzoveg.
    a.Nettoartol = nettoartol->szamSzoveg();
    a.Nettoarig = nettoarig->szamSzoveg();
    a.Bruttoartol = bruttoartol->szamSzoveg();
    a.Bruttoarig = bruttoarig->szamSzoveg();
    a.Keszlettol = keszlettol->szamSzoveg();
    a.Keszletig = keszletig->szamSzoveg();
    // The modes are stored as bare indexes. The longest list has four entries, so the values fit
    // easily into eight bits.
    a.Megnevezesszurmod = quint8(megnevezesszurmod->currentIndex());
    a.Termekkodszurmod = quint8(termekkodszurmod->currentIndex());
    a.Cikkszamszurmod = quint8(cikkszamszurmod->currentIndex());
    a.Vtszszurmod = quint8(vtszszurmod->currentIndex());
    a.Meeszurmod = quint8(meeszurmod->currentIndex());
    a.Megjegyzesszurmod = quint8(megjegyzesszurmod->currentIndex());
    a.Megjegyzesszlaszurmod = quint8(megjegyzesszlaszurmod->currentIndex());
    a.MinKeszlet = quint8(MinKeszletCombo->currentIndex());
    a.NincsKedvezmeny = quint8(NincsKedvezmenyCombo->currentIndex());
    a.NincsArres = quint8(NincsArresCombo->currentIndex());
    a.Polchelyszurmod = quint8(polchelyszurmod->currentIndex());
    a.Keszletkezeles = quint8(KeszletkezelesCombo->currentIndex());
    a.Statusz = quint8(StatuszCombo->currentIndex());
    // An empty date field becomes an invalid QDateTime. For a chosen day the missing time makes Qt
    // use midnight, the start of that day.
    a.Fordulonap = fordulonap->ures() ? QDateTime() : QDateTime(fordulonap->datum(), QTime());
    // Marks the record as filled. TermekSzuroAdatokBetoltese ignores a record without this mark.
    a.Ervenyes = true;
    csoportok = TermekCsoportok;
    afakulcsok = Afakulcsok;
}

void TTermekSzuresForm::TermekSzuroAdatokBetoltese(const TTermekSzuroAdatok &a, const TSzuresCsopArray &csoportok,
                                                   const TSzuresCsopArray &afakulcsok)
{
    // A record that was never filled leaves the form as it is. Its default indexes would otherwise
    // be applied as real conditions.
    if (!a.Ervenyes)
        return;
    megnevezes->setText(a.Megnevezes);
    termekkod->setText(a.Termekkod);
    cikkszam->setText(a.Cikkszam);
    vtsz->setText(a.Vtsz);
    mee->setText(a.Mee);
    megjegyzes->setText(a.Megjegyzes);
    megjegyzesszla->setText(a.Megjegyzesszla);
    polchely->setText(a.Polchely);
    kodtol->setText(a.Kodtol);
    kodig->setText(a.Kodig);
    nettoartol->setSzamSzoveg(a.Nettoartol);
    nettoarig->setSzamSzoveg(a.Nettoarig);
    bruttoartol->setSzamSzoveg(a.Bruttoartol);
    bruttoarig->setSzamSzoveg(a.Bruttoarig);
    keszlettol->setSzamSzoveg(a.Keszlettol);
    keszletig->setSzamSzoveg(a.Keszletig);
    megnevezesszurmod->setCurrentIndex(a.Megnevezesszurmod);
    termekkodszurmod->setCurrentIndex(a.Termekkodszurmod);
    cikkszamszurmod->setCurrentIndex(a.Cikkszamszurmod);
    vtszszurmod->setCurrentIndex(a.Vtszszurmod);
    meeszurmod->setCurrentIndex(a.Meeszurmod);
    megjegyzesszurmod->setCurrentIndex(a.Megjegyzesszurmod);
    megjegyzesszlaszurmod->setCurrentIndex(a.Megjegyzesszlaszurmod);
    MinKeszletCombo->setCurrentIndex(a.MinKeszlet);
    NincsKedvezmenyCombo->setCurrentIndex(a.NincsKedvezmeny);
    NincsArresCombo->setCurrentIndex(a.NincsArres);
    polchelyszurmod->setCurrentIndex(a.Polchelyszurmod);
    KeszletkezelesCombo->setCurrentIndex(a.Keszletkezeles);
    StatuszCombo->setCurrentIndex(a.Statusz);
    // The date of an invalid QDateTime is a null date, which empties the field just as
    // SzuresTorlese does.
    fordulonap->setDatum(a.Fordulonap.date());
    // Only the arrays are replaced here; the boxes still show the old ticks until FormShow loads
    // them from the arrays. Restoring therefore belongs before the dialog is shown.
    TermekCsoportok = csoportok;
    Afakulcsok = afakulcsok;
}
