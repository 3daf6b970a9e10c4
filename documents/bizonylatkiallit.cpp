/*
 * Runs the editor window for a stock document: a header record, its lines in a temporary table,
 * and the grid, footer and notes that show them. Megnyitas stores what to open, Betoltes fills the
 * lists, and BizonylatadatokBetoltese copies the source into the temporary tables, completes m_fej
 * and hands it to the widgets through Kiiras. Some fields go into m_fej as they change, while
 * Beolvasas collects the rest just before FejIrasSQL builds the post. Lines are edited in
 * TetelForm, which sees this object as its Fej; after that the grid is re-queried and CalcOsszesen
 * renews the totals. The m_fajta record decides between a partner box and a warehouse box, and
 * supplies the table names, captions and number prefix.
 */
#include "documents/bizonylatkiallit.h"

#include "core/jogok.h"
#include "core/common.h"
#include "core/dmunit.h"
#include "core/futasiallapot.h"
#include "core/lists/megnyitok.h"
#include "core/widgets/datumvalaszto.h"
#include "core/widgets/enternavigacio.h"
#include "core/widgets/gridlablec.h"
#include "core/widgets/listarendezo.h"
#include "core/widgets/memoszerkeszt.h"
#include "core/widgets/parancsbillentyu.h"
#include "documents/bizonylatatarazas.h"
#include "documents/bizonylatkiallittetel.h"
#include "documents/bizonylatsor.h"
#include "documents/tetelszamitas.h"
#include "platform/db/columnmodel.h"
#include "platform/db/query.h"
#include "platform/system/system.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QShortcut>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>

namespace {

const QString Figyelmeztetes_ = QStringLiteral("Figyelmeztetés");
const QString Kerdes_ = QStringLiteral("Kérdés");

QSqlDatabase Kapcsolat()
{
    return DataModule1->MainConnection();
}

// The line grid's columns in design order. Prices and amounts show as the line dialog and the
// totals under the grid write them; as every number of the grid they are designed in digits: nine,
// which with the separators, the sign and "Ft" take the designed 14 characters of their columns.
QList<ListaOszlopLeiras> TetelOszlopok()
{
    // The decimals are read from Futas at each call, so the next layout of the grid follows a
    // changed setting.
    const QString ft = QStringLiteral(" Ft");
    const int ar = Futas.EgysegarTizedes;
    const int osszeg = Futas.ReszosszegTizedes;
    const int penz = 9;
    // The order of this list is the design order on screen: GridElrendezes walks it and gives the
    // first entry visual position 0, the next one 1, and so on. The fields must match column names
    // of the query in TeteladatokFrissitese.
    return {{QStringLiteral("TERMEKNEV"), QStringLiteral("Megnevezés"), 77},
            {QStringLiteral("MENNYISEG"), QStringLiteral("Mennyiség"), 7, true, Futas.MennyisegTizedes},
            {QStringLiteral("MEE"), QStringLiteral("Mee."), 5},
            {QStringLiteral("KEDVEZMENY"), QStringLiteral("Kedv."), 7, true, 2, QStringLiteral("%")},
            {QStringLiteral("EGYSEGARNETTO"), QStringLiteral("Egységár"), penz, true, ar, ft},
            {QStringLiteral("EGYSEGARBRUTTO"), QStringLiteral("Br. egységár"), penz, true, ar, ft},
            {QStringLiteral("AFAKULCS"), QStringLiteral("ÁFA%"), 3},
            {QStringLiteral("NETTO"), QStringLiteral("Nettó"), penz, true, osszeg, ft},
            {QStringLiteral("AFA"), QStringLiteral("ÁFA"), penz, true, osszeg, ft},
            {QStringLiteral("BRUTTO"), QStringLiteral("Bruttó"), penz, true, osszeg, ft},
            {QStringLiteral("VTSZ"), QStringLiteral("Vtsz/Teszor"), 10},
            {QStringLiteral("TERMEKKOD"), QStringLiteral("Termékkód"), 13},
            {QStringLiteral("CIKKSZAM"), QStringLiteral("Cikkszám"), 15},
            {QStringLiteral("RAKTARNEVE"), QStringLiteral("Raktár"), 30}};
}

// A document kind's letter as an SQL literal.
QString Idezve(const QString &tipus)
{
    return QLatin1Char('\'') + SQLSzoveg(tipus, false) + QLatin1Char('\'');
}

// Adds a caption and a rich text editor under it to oszlop and returns the editor. The parent owns
// both widgets, so the caller keeps the pointer without deleting it.
QTextEdit *MegjegyzesMezo(const QString &felirat, QWidget *parent, QBoxLayout *oszlop)
{
    auto *cimke = new QLabel(felirat, parent);
    // The two captions side by side are wider than a narrow screen: they wrap rather than widen
    // the window past it.
    cimke->setWordWrap(true);
    auto *memo = new QTextEdit(parent);
    memo->setAcceptRichText(true);
    memo->setFont(QFont(BetuCsalad(BeallitasOlvas(Beall::BizonylatFontName))));
    cimke->setBuddy(memo);
    oszlop->addWidget(cimke);
    oszlop->addWidget(memo);
    return memo;
}

} // namespace

// The widgets are built before the line dialog, and the template model before both. The object
// name contains the header table, which gives the editor of each table its own name;
// PartnerSzerkMeghivas passes that name on.
BizonylatKiallitas::BizonylatKiallitas(const BizonylatFajta &fajta, QWidget *parent)
    : BizonylatSzerkeszto(fajta, parent)
{
    setObjectName(QStringLiteral("BizonylatKiallitas") + fajta.fejTabla);
    m_sablonok = new db::ColumnModel(this);
    // A single shot after 1 ms: Betoltes starts it and returns, and UjTetel opens its modal dialog
    // from the event loop instead of from the middle of loading.
    m_automataUjTetel = new QTimer(this);
    m_automataUjTetel->setSingleShot(true);
    m_automataUjTetel->setInterval(1);
    connect(m_automataUjTetel, &QTimer::timeout, this, &BizonylatKiallitas::UjTetel);
    FeluletLetrehozasa();
    TetelForm = new TBizonylatKiallitTetelForm(this);
}

BizonylatKiallitas::~BizonylatKiallitas()
{
    // The line dialog holds a pointer back to this object in Fej. It is destroyed here while the
    // members of the editor still exist; left to the child cleanup of QObject it would outlive
    // them.
    delete TetelForm;
}

// Builds the window from top to bottom. FejResz creates either the partner or the warehouse
// widgets, and Gombsor returns its menu through egyeb, so the discount action can be added only
// after that call.
void BizonylatKiallitas::FeluletLetrehozasa()
{
    auto *fo = new QVBoxLayout(this);
    BizonylatszamLabel = SzamSor(fo, QStringLiteral("Bizonylatszám:"));
    fo->addWidget(FejResz());
    RacsLetrehozas(fo, [this] { UjTetel(); });
    connect(Grid, &QTableView::doubleClicked, this, [this] { Parancs([this] { Modositas(); }); });
    auto *memok = new QHBoxLayout;
    auto *felso = new QVBoxLayout;
    auto *also = new QVBoxLayout;
    FelsoMegjegyzes = MegjegyzesMezo(m_fajta.felsoFelirat, this, felso);
    AlsoMegjegyzes = MegjegyzesMezo(m_fajta.alsoFelirat, this, also);
    memok->addLayout(felso);
    memok->addLayout(also);
    fo->addLayout(memok);
    QMenu *egyeb = nullptr;
    fo->addWidget(Gombsor([this] { UjTetel(); }, [this] { Modositas(); }, [this] { Masolas(); }, &egyeb));
    if (m_fajta.kedvezmeny) {
        auto *kedvezmeny = new QAction(QStringLiteral("Kedvezmény az összes tételre"), egyeb);
        kedvezmeny->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
        connect(kedvezmeny, &QAction::triggered, this, [this] { Parancs([this] { KedvezmenyOsszesTetelre(); }); });
        // Inserted before ExcelImportAct, and only for kinds that know a discount; the same flag
        // shows or hides the KEDVEZMENY column in GridElrendezes.
        egyeb->insertAction(ExcelImportAct, kedvezmeny);
    }
    for (QTextEdit *memo : {FelsoMegjegyzes, AlsoMegjegyzes}) {
        NehanySoros(memo);
        DuplaKattintasraSzerkesztes(memo, MegseBtn);
    }
    Billentyuk();
}

// Lays the issuer box and the box of the kind side by side. The template row is added to the
// issuer's grid last, under the date, as row 3 across both columns.
QWidget *BizonylatKiallitas::FejResz()
{
    auto *resz = new QWidget(this);
    auto *sor = new QHBoxLayout(resz);
    auto *kiallito = new QGroupBox(QStringLiteral("Kiállító adatai"), resz);
    auto *kg = new QGridLayout(kiallito);
    KiallitoNev = new QLineEdit(kiallito);
    KiallitoNev->setReadOnly(true);
    KiallitoNev->setFocusPolicy(Qt::NoFocus);
    KiallitoAdatok = new QPlainTextEdit(kiallito);
    KiallitoAdatok->setReadOnly(true);
    NehanySoros(KiallitoAdatok);
    NavigaltSzovegdoboz(KiallitoAdatok);
    KiallitoAdatok->setToolTip(QStringLiteral("Ezek az adatok a Beállításokban adhatók meg!"));
    KiallitoAdatok->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(KiallitoAdatok, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        // A new document has just received the current issuer data while loading, so the refresh
        // is offered only for a saved document that may carry older data.
        if (ModositandoID == 0)
            return;
        QMenu menu(this);
        menu.addAction(QStringLiteral("Adatok frissítése az aktuális beállítások szerint"), this,
                       [this] {
                           // Beolvasas does not read this box back, so the new text has to go into
                           // m_fej, and the box is then filled from there.
                           setFejErtek(QStringLiteral("KIALLITOADATOK"), BizonylatkiallitoAdatok());
                           KiallitoAdatok->setPlainText(FejErtek(QStringLiteral("KIALLITOADATOK")).toString());
                       });
        menu.exec(KiallitoAdatok->mapToGlobal(p));
    });
    kg->addWidget(new QLabel(QStringLiteral("Név:"), kiallito), 0, 0);
    kg->addWidget(KiallitoNev, 0, 1);
    kg->addWidget(new QLabel(QStringLiteral("Adatok:"), kiallito), 1, 0);
    kg->addWidget(KiallitoAdatok, 1, 1);
    KeltEdit = new DatumValaszto(kiallito);
    KeltEdit->setMinimumDate(QDate(1980, 1, 1));
    connect(KeltEdit, &DatumValaszto::editingFinished, this, &BizonylatKiallitas::KeltKilepes);
    kg->addWidget(new QLabel(QStringLiteral("Bizonylat kelte:"), kiallito), 2, 0);
    kg->addWidget(KeltEdit, 2, 1);
    sor->addWidget(kiallito, 1);

    // Exactly one of the two boxes is built. The pointers of the other one are what later code
    // tests, as in "if (UgyfelNev)" or "if (ForrasRaktarCombo)". Both builders create
    // HivatkozasiSzam, whose height the spacing below needs, so this line must come first.
    sor->addWidget(m_fajta.raktarakKozott ? RaktarResz(resz) : PartnerResz(resz), 1);
    // The two boxes share the grid's width, split at its centre line with a sixth of an edit's
    // height on either side.
    sor->setContentsMargins(0, 0, 0, 0);
    // The sixth is rounded before doubling, which keeps the two sides equal: an edit 24 pixels
    // high gives 2 * 4 = 8, one of 27 gives 2 * 5 = 10.
    sor->setSpacing(2 * qRound(HivatkozasiSzam->sizeHint().height() / 6.0));

    auto *sablon = new QHBoxLayout;
    SablonLabel = new QLabel(QStringLiteral("Megjegyzés &sablon:"), resz);
    SablonCombo = new QComboBox(resz);
    SablonLabel->setBuddy(SablonCombo);
    // The activated signal comes from a choice by the user, not from setCurrentIndex. Code that
    // selects an item itself must therefore call SablonValtozas afterwards, as the clear button
    // and AlapertelmezettSablon do.
    connect(SablonCombo, &QComboBox::activated, this, &BizonylatKiallitas::SablonValtozas);
    SablonTorlesBtn = new QPushButton(QStringLiteral("X"), resz);
    SablonTorlesBtn->setToolTip(QStringLiteral("Kiválasztás törlése"));
    connect(SablonTorlesBtn, &QPushButton::clicked, this, [this] {
        if (SablonCombo->currentIndex() <= 0)
            return;
        SablonCombo->setCurrentIndex(0);
        SablonValtozas();
    });
    sablon->addWidget(SablonLabel);
    sablon->addWidget(SablonCombo);
    sablon->addWidget(SablonTorlesBtn);
    kg->addLayout(sablon, 3, 0, 1, 2);
    return resz;
}

// Builds the partner box of the kinds that have a partner. Its buttons are gathered in
// m_partnerGombok, which EnterNavigacioBeallitas uses to leave them out of the Enter path.
QWidget *BizonylatKiallitas::PartnerResz(QWidget *szulo)
{
    auto *partner = new QGroupBox(QStringLiteral("Partner adatai"), szulo);
    auto *pg = new QGridLayout(partner);
    UgyfelNev = new QLineEdit(partner);
    UgyfelNev->setReadOnly(true);
    // The name is read-only, so typing cannot change it; the key presses and double clicks caught
    // in eventFilter open the partner search instead.
    UgyfelNev->installEventFilter(this);
    auto *torles = new QPushButton(QStringLiteral("X"), partner);
    torles->setToolTip(QStringLiteral("Kiválasztás törlése"));
    m_partnerGombok << torles;
    connect(torles, &QPushButton::clicked, this, [this] {
        // The ID is cleared in m_fej at once because no widget holds it. The name and the data are
        // cleared in their widgets only, from where Beolvasas takes them at the next post.
        setFejErtek(QStringLiteral("UGYFELID"), 0);
        UgyfelNev->clear();
        UgyfelAdatok->clear();
    });
    UgyfelAdatok = new QPlainTextEdit(partner);
    NehanySoros(UgyfelAdatok);
    NavigaltSzovegdoboz(UgyfelAdatok);
    UgyfelAdatok->setToolTip(QStringLiteral("Az alapértelmezettként felajánlott adatok a Partnernyilvántartásban adhatók meg!"));
    pg->addWidget(new QLabel(QStringLiteral("Név:"), partner), 0, 0);
    pg->addWidget(UgyfelNev, 0, 1);
    pg->addWidget(torles, 0, 2);
    pg->addWidget(new QLabel(QStringLiteral("Adatok:"), partner), 1, 0);
    pg->addWidget(UgyfelAdatok, 1, 1, 1, 2);
    auto *gombok = new QHBoxLayout;
    // The inner lambda copies muvelet, since it lives as long as the button. The references of the
    // outer one are used only while this method runs.
    auto gomb = [&](const QString &felirat, const std::function<void()> &muvelet) {
        auto *b = new QPushButton(felirat, partner);
        connect(b, &QPushButton::clicked, this, [this, muvelet] { Parancs(muvelet); });
        gombok->addWidget(b);
        m_partnerGombok << b;
    };
    gomb(QStringLiteral("Adatlap [F6]"), [this] { Adatlap(); });
    gomb(QStringLiteral("Új partner [F2]"), [this] { PartnerSzerkMeghivas(0, 0); });
    gomb(QStringLiteral("Keresés [F3]"), [this] { UgyfelTallozas(QString()); });
    pg->addLayout(gombok, 2, 1, 1, 2);
    pg->addWidget(new QLabel(m_fajta.hivatkozasFelirat, partner), 3, 0);
    pg->addWidget(HivatkozasiSzamMezo(partner), 3, 1, 1, 2);
    return partner;
}

// The reference number, made where its box lays it out: it follows the box's fields on the way
// Tab and Enter walk the header.
QLineEdit *BizonylatKiallitas::HivatkozasiSzamMezo(QWidget *szulo)
{
    HivatkozasiSzam = new QLineEdit(szulo);
    HivatkozasiSzam->setMaxLength(m_fajta.hivatkozasHossz);
    return HivatkozasiSzam;
}

// The two warehouses of a move; the source may change only while a new document has no line.
QWidget *BizonylatKiallitas::RaktarResz(QWidget *szulo)
{
    auto *doboz = new QGroupBox(QStringLiteral("Raktárak meghatározása"), szulo);
    auto *g = new QGridLayout(doboz);
    ForrasRaktarCombo = new QComboBox(doboz);
    CelRaktarCombo = new QComboBox(doboz);
    // A choice goes straight into m_fej as the warehouse ID, 0 for the blank first item, so
    // Beolvasas has nothing to read from these combos. Capturing mezo as a bare pointer works
    // because the callers pass string literals.
    const auto valtozas = [this](QComboBox *combo, const char *mezo) {
        connect(combo, &QComboBox::activated, this, [this, combo, mezo] { setFejErtek(QLatin1String(mezo), combo->currentData().toInt()); });
    };
    valtozas(ForrasRaktarCombo, "FORRASRAKTAR");
    valtozas(CelRaktarCombo, "CELRAKTAR");
    g->addWidget(new QLabel(QStringLiteral("Árukiadó raktár:"), doboz), 0, 0);
    g->addWidget(ForrasRaktarCombo, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Bevételező raktár:"), doboz), 1, 0);
    g->addWidget(CelRaktarCombo, 1, 1);
    g->addWidget(new QLabel(m_fajta.hivatkozasFelirat, doboz), 2, 0);
    g->addWidget(HivatkozasiSzamMezo(doboz), 2, 1);
    g->setRowStretch(3, 1);
    return doboz;
}

// Binds the keys once the widgets exist. The partner keys are left out for a move, where UgyfelNev
// is not created and UgyfelTallozas would have no name field to read.
void BizonylatKiallitas::Billentyuk()
{
    KozosBillentyuk([this] { UjTetel(); }, [this] { Modositas(); });
    Kulcs(QKeySequence(Qt::CTRL | Qt::Key_Insert), [this] { Masolas(); });
    if (UgyfelNev) {
        Kulcs(QKeySequence(Qt::Key_F3), [this] { UgyfelTallozas(QString()); });
        Kulcs(QKeySequence(Qt::Key_F2), [this] { PartnerSzerkMeghivas(0, 0); });
        Kulcs(QKeySequence(Qt::Key_F6), [this] { Adatlap(); });
    }
}

// Save is the default button only when Enter does not step between fields and the grid has no
// focus, because Enter in the grid opens the line. eventFilter keeps this up to date as the grid
// gains and loses focus.
void BizonylatKiallitas::EnterNavigacioBeallitas()
{
    const bool enter = Futas.EnterNavigacio;
    ModositasKulcsBeallitas();
    MentesBtn->setDefault(!enter && !Grid->hasFocus());
    QList<QWidget *> tabulalhato{SablonCombo, SablonTorlesBtn, FelsoMegjegyzes, AlsoMegjegyzes};
    for (QPushButton *b : m_partnerGombok)
        tabulalhato << b;
    EnterNavigacionKivul(tabulalhato);
}

void BizonylatKiallitas::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    AblakMeretBetoltes(this);
    SkalazottMinimumMeret(this, 1024, m_fajta.minimumMagassag, true);
    // Repeated at every show, since it depends on Futas.EnterNavigacio and on where the focus is.
    EnterNavigacioBeallitas();
}

// Fills the template and warehouse lists first, because loading the document selects items in
// them: Kiiras looks up the warehouses with findData, and AlapertelmezettSablon walks SablonCombo.
void BizonylatKiallitas::Betoltes()
{
    KeltEdit->setEnabled(BeallitasOlvas(m_fajta.keltAllithato) == QLatin1String("1"));
    // The general upper limit is set first; kinds that forbid a future date then narrow it to
    // today, with their own error text.
    KeltEdit->setMaximumDate(QDate(2099, 12, 31));
    if (m_fajta.jovobeliKeltTilos)
        KeltEdit->setLegkesobbDatum(sys::today(), m_fajta.jovobeliKeltHiba);
    SablonValasztasKell();
    if (m_fajta.raktarakKozott)
        RaktarListak();
    BizonylatadatokBetoltese();
    // When loading has failed, m_azonnaliBezaras is already running and the window is about to
    // close, so no line dialog may be started over it.
    if (!m_azonnaliBezaras->isActive() && MeghivasiMod == QLatin1String("SOLO"))
        m_automataUjTetel->start();
}

// Stores the request and runs the editor, returning the result of Futtatas. A product ID above 0
// selects the SOLO mode: with soloTermekId 42, Betoltes starts the timer, UjTetel follows, and the
// line dialog receives 42 as SoloTermekID.
int BizonylatKiallitas::Megnyitas(int modositandoId, int forrasId, bool ellentetes, int soloTermekId)
{
    ModositandoID = modositandoId;
    ForrasID = forrasId;
    EllentetesElojel = ellentetes;
    SoloTermekID = soloTermekId;
    MeghivasiMod = soloTermekId > 0 ? QStringLiteral("SOLO") : QString();
    return Futtatas();
}

// --- The header between the widgets and the temporary table -----------------------------------

QVariant BizonylatKiallitas::FejErtek(const QString &mezo) const
{
    // A field the header table does not have gives an invalid value, which reads as 0 or an empty
    // text. ForrasRaktar relies on this to return 0 for kinds without such a field.
    return m_fej.value(mezo);
}

// QSqlRecord ignores a name it does not contain. The record must therefore already have the fields
// of the temporary table, which BizonylatadatokBetoltese ensures even for an empty one.
void BizonylatKiallitas::setFejErtek(const QString &mezo, const QVariant &ertek)
{
    m_fej.setValue(mezo, ertek);
}

int BizonylatKiallitas::ForrasRaktar() const
{
    return FejErtek(QStringLiteral("FORRASRAKTAR")).toInt();
}

int BizonylatKiallitas::UgyfelID() const
{
    return FejErtek(QStringLiteral("UGYFELID")).toInt();
}

QDate BizonylatKiallitas::Kelt() const
{
    return FejErtek(QStringLiteral("KELT")).toDate();
}

BizonylatTizedesek BizonylatKiallitas::Tizedesek() const
{
    return {Futas.MennyisegTizedes, Futas.EgysegarTizedes, Futas.ReszosszegTizedes};
}

// Fills the widgets from m_fej, the opposite direction of Beolvasas. Call it when m_fej is
// complete, as it overwrites whatever the widgets show.
void BizonylatKiallitas::Kiiras()
{
    KiallitoNev->setText(FejErtek(QStringLiteral("KIALLITONEV")).toString());
    KiallitoAdatok->setPlainText(FejErtek(QStringLiteral("KIALLITOADATOK")).toString());
    if (UgyfelNev) {
        UgyfelNev->setText(FejErtek(QStringLiteral("UGYFELNEV")).toString());
        UgyfelAdatok->setPlainText(FejErtek(QStringLiteral("UGYFELADATOK")).toString());
    } else {
        // A warehouse missing from the list gives -1, which leaves the combo without a selection;
        // the ID in m_fej stays as it was.
        ForrasRaktarCombo->setCurrentIndex(ForrasRaktarCombo->findData(FejErtek(QStringLiteral("FORRASRAKTAR")).toInt()));
        CelRaktarCombo->setCurrentIndex(CelRaktarCombo->findData(FejErtek(QStringLiteral("CELRAKTAR")).toInt()));
    }
    KeltEdit->setDatum(Kelt());
    HivatkozasiSzam->setText(FejErtek(m_fajta.hivatkozasMezo).toString());
    RichTextBetoltes(FelsoMegjegyzes->document(), FejErtek(QStringLiteral("FELSOMEGJEGYZES")).toString());
    RichTextBetoltes(AlsoMegjegyzes->document(), FejErtek(QStringLiteral("ALSOMEGJEGYZES")).toString());
    BizonylatszamLabel->setText(FejErtek(QStringLiteral("BIZONYLATSZAM")).toString());
}

// Takes over into m_fej the fields that are typed freely. The date, the warehouses, the partner's
// ID and the issuer are not read here, because they are written to m_fej when they change.
void BizonylatKiallitas::Beolvasas()
{
    if (UgyfelNev) {
        setFejErtek(QStringLiteral("UGYFELNEV"), UgyfelNev->text());
        // The blocks keep their lines apart with a single carriage return.
        setFejErtek(QStringLiteral("UGYFELADATOK"), UgyfelAdatok->toPlainText().replace(QLatin1Char('\n'), QLatin1Char('\r')));
    }
    setFejErtek(m_fajta.hivatkozasMezo, HivatkozasiSzam->text());
    const auto megjegyzes = [this](const char *mezo, QTextEdit *memo) {
        // An untouched note keeps its stored text instead of being rewritten by toHtml. An emptied
        // one is stored as an empty string, as toHtml returns markup even for an empty document.
        if (memo->document()->isModified())
            setFejErtek(QLatin1String(mezo), memo->document()->isEmpty() ? QString() : memo->toHtml());
    };
    megjegyzes("FELSOMEGJEGYZES", FelsoMegjegyzes);
    megjegyzes("ALSOMEGJEGYZES", AlsoMegjegyzes);
}

// The post of the header into its temporary table, the first post an insert, with the company's
// current logo: one statement, its values appended to ertekek.
QString BizonylatKiallitas::FejIrasSQL(QVariantList &ertekek)
{
    // Runs first, so that the statement carries what the widgets hold now.
    Beolvasas();
    QStringList mezok, kifejezesek;
    for (int i = 0; i < m_fej.count(); ++i) {
        const QString mezo = m_fej.fieldName(i);
        // The ID is not written: an insert gets it back from the database through "returning id",
        // and an update uses it as its key.
        if (mezo.compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0)
            continue;
        mezok << mezo;
        if (mezo.compare(QLatin1String("LOGOID"), Qt::CaseInsensitive) == 0) {
            // The logo is an SQL expression and not a plain placeholder. It gets ertekek at this
            // point of the loop so that any value it adds stands in the same order as the question
            // marks.
            kifejezesek << LogoIdKifejezes(ertekek);
            continue;
        }
        kifejezesek << QStringLiteral("?");
        ertekek << m_fej.value(i);
    }
    const QString tabla = TempTablaNev(m_fajta.tempFej);
    if (m_fejId == 0)
        return QStringLiteral("insert into %1 (%2) values (%3)").arg(tabla, mezok.join(u','), kifejezesek.join(u','));
    // Joins the two lists pair by pair. Fields EV, LOGOID and KELT become
    // "EV=?,LOGOID=<expression>,KELT=?", and the ID appended next belongs to the closing "where
    // id=?".
    for (int i = 0; i < mezok.size(); ++i)
        mezok[i] += u'=' + kifejezesek.at(i);
    ertekek << m_fejId;
    return QStringLiteral("update %1 set %2 where id=?").arg(tabla, mezok.join(u','));
}

// Posts the header and, in the same statement, stamps the lines feltetel selects as its lines; an
// empty feltetel leaves the lines alone.
void BizonylatKiallitas::FejIras(const QString &feltetel)
{
    QVariantList ertekek;
    const QString fej = FejIrasSQL(ertekek);
    QString sorok;
    if (!feltetel.isEmpty()) {
        // The values must follow the placeholders in the text: those of the header first, then the
        // ID used for stamping, then whatever the condition needs. On the first post the ID is not
        // known yet, so the lines take it from the fej part of the same statement.
        if (m_fejId != 0)
            ertekek << m_fejId;
        sorok = QStringLiteral(", sorok as (%1)")
                    .arg(m_sorok.BelyegzesSQL(m_fejId == 0 ? QStringLiteral("(select id from fej)") : QStringLiteral("?"), feltetel, ertekek));
    }
    // The sorok part is not read by the final select; PostgreSQL still runs a data-modifying
    // "with" part to its end. Header and lines thus change together or not at all.
    QSqlQuery irva = db::exec(Kapcsolat(), QStringLiteral("with fej as (%1 returning id, logoid)%2 select id, logoid from fej").arg(fej, sorok),
                              ertekek);
    // Without a returned row, m_fejId and the record keep their earlier values.
    if (!irva.next())
        return;
    // From here on m_fejId is not 0, so the next FejIrasSQL builds an update instead of a second
    // insert.
    m_fejId = irva.value(0).toInt();
    setFejErtek(QStringLiteral("ID"), m_fejId);
    setFejErtek(QStringLiteral("LOGOID"), irva.value(1));
}

// --- Loading ------------------------------------------------------------------------------------

void BizonylatKiallitas::BizonylatadatokBetoltese()
{
    // Holds back CalcOsszesen until the header is complete. Both early exits below leave it set
    // and start m_azonnaliBezaras, which closes the window.
    m_betoltes = true;
    m_azonnaliBezaras->stop();
    ForrasMegjegyzes.clear();
    const QSqlDatabase conn = Kapcsolat();
    ForrasBetoltese();
    const QString tempTetel = TempTablaNev(m_fajta.tempTetel);
    // The copied lines still carry the header ID and kind of their source. For a new document they
    // are detached from it: header 0, and the kind of this editor.
    if (ModositandoID == 0 && ForrasID != 0)
        db::exec(conn, QStringLiteral("update %1 set fejid=0, fejtipus=?").arg(tempTetel), {m_fajta.tipus});
    QSqlQuery fej = db::exec(conn, QStringLiteral("select * from %1").arg(TempTablaNev(m_fajta.tempFej)));
    // Taken before next(), so m_fej has the fields of the table even when there is no row. A new
    // document on an empty header is built by filling this record.
    m_fej = fej.record();
    m_fejId = 0;
    if (fej.next()) {
        m_fej = fej.record();
        m_fejId = m_fej.value(QStringLiteral("ID")).toInt();
    } else if (ForrasTipus() == m_fajta.tipus) {
        // A source of the editor's own kind that produced no header is dropped, and a new document
        // then continues as a blank one. For a source of another kind an empty header is normal,
        // so its ForrasID stays.
        ForrasID = 0;
    }
    TeteladatokFrissitese();
    if (ModositandoID != 0) {
        setWindowTitle(m_fajta.modositasCim);
        if (m_fejId == 0) {
            Figyelmeztetes(m_fajta.betoltesTorolte, Figyelmeztetes_);
            m_azonnaliBezaras->start();
            return;
        }
        // Kept for BizonylatszamBeallitas, which returns to the original number when the date
        // comes back to the original year.
        EredetiEv = FejErtek(QStringLiteral("EV")).toInt();
        EredetiSorszam = FejErtek(QStringLiteral("SORSZAM")).toInt();
        EredetiBizonylatszam = FejErtek(QStringLiteral("BIZONYLATSZAM")).toString();
        m_betoltottBuildno = FejErtek(QStringLiteral("BUILDNO")).toInt();
    } else {
        setWindowTitle(m_fajta.ujCim);
        if (ForrasID != 0) {
            if (EllentetesElojel)
                db::exec(conn, QStringLiteral("update %1 set mennyiseg=-mennyiseg, netto=-netto, afa=-afa, brutto=-brutto").arg(tempTetel));
            // The copied totals and logo belong to the source document; the logo is filled again
            // when the header is posted.
            for (const char *mezo : {"NETTO", "AFA", "BRUTTO", "LOGOID"})
                setFejErtek(QLatin1String(mezo), 0);
            setFejErtek(QStringLiteral("TIZEDESBEALLITASOK"), QString());
            const QString forrasTipus = ForrasTipus();
            if (forrasTipus == m_fajta.tipus) {
                // Refreshes the copied partner name and data from the partner's current record. If
                // that record no longer exists, the copied texts stay.
                UgyfelAdatokBeallitasa(UgyfelID());
            } else {
                setFejErtek(QStringLiteral("UGYFELID"), 0);
                UjFejKezdoErtekek();
                // ForrasTipus can return only a receipt or a delivery note besides the editor's
                // own kind, so what is not a receipt here is a delivery note.
                const bool bevetel = forrasTipus == Bizonylat::Bevetelezes.tipus;
                const QVariant szam = db::scalar(conn, QStringLiteral("select bizonylatszam from %1 where id=?")
                                                           .arg(bevetel ? Bizonylat::Bevetelezes.fejTabla : Bizonylat::Kiadas.fejTabla),
                                                 {ForrasID});
                if (szam.isValid()) {
                    // Remembered apart from the field, since SablonValtozas compares it with the
                    // note on screen to see whether the user has changed it.
                    ForrasMegjegyzes = m_fajta.forrasMegjegyzes + szam.toString()
                                     + (bevetel ? QStringLiteral(" számú bevételezés alapján készült.") : QStringLiteral(" számú kiadás alapján készült."));
                    setFejErtek(QStringLiteral("FELSOMEGJEGYZES"), ForrasMegjegyzes);
                    RichTextBetoltes(FelsoMegjegyzes->document(), ForrasMegjegyzes);
                    RichEditAlapBetu(FelsoMegjegyzes, SablonRtf);
                }
                ForrasBizonylatbolKeszult();
            }
        } else {
            setFejErtek(QStringLiteral("UGYFELID"), 0);
            UjFejKezdoErtekek();
            AlapertelmezettSablon();
        }
        setFejErtek(QStringLiteral("BUILDNO"), 0);
        setFejErtek(QStringLiteral("PELDANYSZAM"), 0);
        // The date must be set before BizonylatszamBeallitas, which takes the year of the number
        // from Kelt().
        setFejErtek(QStringLiteral("KELT"), QDateTime(sys::today(), QTime(0, 0)));
        BizonylatszamBeallitas();
        setFejErtek(QStringLiteral("KIALLITONEV"), CegNevLekerdezes(Futas.AktCegID));
        setFejErtek(QStringLiteral("KIALLITOADATOK"), BizonylatkiallitoAdatok());
    }
    setFejErtek(QStringLiteral("TIZEDESBEALLITASOK"), TizedesBeallitasSzoveg());
    Kiiras();
    // Checked for new and saved documents alike: without issuer data, or with nothing but blanks
    // in it, the editor closes instead of opening for work.
    if (FejErtek(QStringLiteral("KIALLITOADATOK")).toString().trimmed().isEmpty()) {
        m_azonnaliBezaras->start();
        return;
    }
    // Must precede CalcOsszesen, which returns at once while the flag is set.
    m_betoltes = false;
    CalcOsszesen();
    // A copied header of the editor's own kind already has its row in the temporary table; a blank
    // one, or one built from another kind, gets its first post here.
    if (m_fejId == 0)
        UjFejIrasa();
    setEnabled(true);
    // A blank document starts at the partner or the source warehouse, one made from another kind
    // at the target warehouse if there is one, and the rest at the lines. A disabled widget cannot
    // take the focus, so the grid is the fallback.
    QWidget *fokusz = Grid;
    if (ModositandoID == 0 && ForrasID == 0)
        fokusz = UgyfelNev ? static_cast<QWidget *>(UgyfelNev) : ForrasRaktarCombo;
    else if (ModositandoID == 0 && ForrasTipus() != m_fajta.tipus)
        fokusz = CelRaktarCombo ? static_cast<QWidget *>(CelRaktarCombo) : Grid;
    (fokusz->isEnabled() ? fokusz : Grid)->setFocus();
}

void BizonylatKiallitas::AlapertelmezettSablon()
{
    // Starts at 1 because item 0 is the blank choice; item i belongs to record i - 1 of
    // m_sablonok. The first template marked "T" is applied and the search ends.
    for (int i = 1; i < SablonCombo->count(); ++i)
        if (m_sablonok->record(i - 1).value(QStringLiteral("alapertelmezett")).toString() == QLatin1String("T")) {
            SablonCombo->setCurrentIndex(i);
            SablonValtozas();
            return;
        }
}

// The kind of the source document's lines: this editor's own, a receipt's or a delivery note's.
QString BizonylatKiallitas::ForrasTipus() const
{
    // The source is recognised by its header table, regardless of case. A table that matches
    // neither of the two, or an empty name, counts as the editor's own kind.
    for (const BizonylatTipus *forras : {&Bizonylat::Bevetelezes, &Bizonylat::Kiadas})
        if (ForrasBizonylatTabla.compare(forras->fejTabla, Qt::CaseInsensitive) == 0)
            return forras->tipus;
    return m_fajta.tipus;
}

// Copies the source into the temporary tables: a document of this kind whole, or the lines of a
// document of another kind under an empty header.
void BizonylatKiallitas::ForrasBetoltese()
{
    const QSqlDatabase conn = Kapcsolat();
    const QString tipus = ForrasTipus();
    // Emptied first, so that the header of an earlier opening cannot remain beside the new one;
    // the loading code reads just the first row.
    TempTablaTorles(conn, m_fajta.tempFej);
    TempTablaMasolas(conn, m_fajta.tempFej, m_fajta.fejTabla,
                     QStringLiteral("select * from %1 where id=%2").arg(m_fajta.fejTabla).arg(tipus == m_fajta.tipus ? ForrasID : 0));
    if (tipus == m_fajta.tipus)
        m_sorok.Masolas(tipus, ForrasID);
    else
        IdegenForrasMasolasa(tipus);
}

void BizonylatKiallitas::IdegenForrasMasolasa(const QString &forrasTipus)
{
    m_sorok.Masolas(forrasTipus, ForrasID);
}

// Lists the warehouses for both combos, with a blank item of ID 0 in front. The source list takes
// the IDs of the document into account. The target list does so only for a source of the same
// kind, because the warehouses in the lines of another kind are not targets of a move.
void BizonylatKiallitas::RaktarListak()
{
    const QString forrasTipus = ForrasTipus();
    const auto feltoltes = [this](QComboBox *combo, const QString &tipus, bool forrassal) {
        const QString sql = ValaszthatoTorzsLekerdezes(
            QStringLiteral("select ID,MEGNEVEZES,ALAPERTELMEZETT from raktar"),
            QStringLiteral("id in (select raktarid from biztetel where fejid=[paramid] and fejtipus=%1 )").arg(Idezve(tipus)),
            QStringLiteral("order by megnevezes"), forrassal ? ModositandoID : 0, forrassal ? ForrasID : 0, QString(), QString(),
            Futas.EngedelyezettRaktarak);
        combo->clear();
        combo->addItem(QString(), 0);
        QSqlQuery q = db::exec(Kapcsolat(), sql);
        while (q.next()) {
            combo->addItem(q.value(1).toString(), q.value(0).toInt());
            combo->setItemData(combo->count() - 1, q.value(2).toString() == QLatin1String("T"), AlapertelmezettSzerep);
        }
    };
    feltoltes(ForrasRaktarCombo, forrasTipus, true);
    feltoltes(CelRaktarCombo, m_fajta.tipus, forrasTipus == m_fajta.tipus);
}

// Loads the templates of this kind and decides whether there is anything to choose. With no
// template, or a single one that is the default, the row is hidden; a single one without the
// default mark, or two and more, shows it.
void BizonylatKiallitas::SablonValasztasKell()
{
    m_sablonok->load(Kapcsolat(), QStringLiteral("select id, megnevezes, alsosablon, felsosablon, alapertelmezett from megjegysablon "
                                              "where tipus=? order by megnevezes"),
                   {m_fajta.tipus});
    SablonCombo->clear();
    SablonCombo->addItem(QString(), 0);
    for (int i = 0; i < m_sablonok->rowCount(); ++i)
        SablonCombo->addItem(m_sablonok->record(i).value(QStringLiteral("megnevezes")).toString(), m_sablonok->record(i).value(QStringLiteral("id")));
    const int db = m_sablonok->rowCount();
    const bool kell = db > 1 || (db == 1 && m_sablonok->record(0).value(QStringLiteral("alapertelmezett")).toString() != QLatin1String("T"));
    SablonCombo->setVisible(kell);
    SablonLabel->setVisible(kell);
    SablonTorlesBtn->setVisible(kell);
}

// Puts the chosen template into both notes. The blank item gives -1 and an empty record, which
// clears the lower note and the upper one as well, even when that holds the source text.
void BizonylatKiallitas::SablonValtozas()
{
    const int i = SablonCombo->currentIndex() - 1;
    const QSqlRecord sablon = i >= 0 ? m_sablonok->record(i) : QSqlRecord();
    setFejErtek(QStringLiteral("ALSOMEGJEGYZES"), sablon.value(QStringLiteral("alsosablon")));
    RichTextBetoltes(AlsoMegjegyzes->document(), FejErtek(QStringLiteral("ALSOMEGJEGYZES")).toString());
    // A document built from another keeps the source text above, in the template's font.
    const QString felso = sablon.value(QStringLiteral("felsosablon")).toString();
    // The upper note is kept only while it still equals the generated source text. Line breaks are
    // brought to one form on both sides first, since the editor returns them in its own way.
    if (i >= 0 && !ForrasMegjegyzes.isEmpty()
        && SortoresekCsereje(FelsoMegjegyzes->toPlainText()) == SortoresekCsereje(ForrasMegjegyzes)) {
        SablonRtf = felso;
        RichEditAlapBetu(FelsoMegjegyzes, SablonRtf);
        // m_fej has not received the reformatted note, and Beolvasas skips unmodified ones; the
        // flag makes the next post read it.
        FelsoMegjegyzes->document()->setModified(true);
        return;
    }
    setFejErtek(QStringLiteral("FELSOMEGJEGYZES"), sablon.value(QStringLiteral("felsosablon")));
    RichTextBetoltes(FelsoMegjegyzes->document(), FejErtek(QStringLiteral("FELSOMEGJEGYZES")).toString());
}

// --- Partner ------------------------------------------------------------------------------------

// Lines apart by a single carriage return: the billing postcode and city (with a country other
// than the default one), the street, the tax numbers and billing note, a shipping address that
// differs from the billing one, and the phone.
bool BizonylatKiallitas::PartnerBlokk(int ugyfelId, PartnerBlokkResz resz, QString &nev, QString &adatok)
{
    // Returns false for an unknown partner and leaves nev and adatok untouched, so the caller can
    // keep what it had.
    QSqlQuery q = db::exec(Kapcsolat(),
                           QStringLiteral("select id,szlanev,szlaorszag,szlairsz,szlavaros,szlacim,posnev,posorszag,posirsz,posvaros,poscim,"
                                          "kedvezmeny,telefon,adoszam,euadoszam,megjegyzesszla from ugyfel where id=?"),
                           {ugyfelId});
    if (!q.next())
        return false;
    const auto ertek = [&q](const char *mezo) { return q.value(QLatin1String(mezo)).toString(); };
    const QString alapOrszag = BeallitasOlvas(Beall::AlapertelmezettOrszag);
    const auto varos = [&](const char *irsz, const char *varosMezo, const char *orszag) {
        QString sor = ertek(irsz) + QLatin1Char(' ') + ertek(varosMezo);
        // With Magyarország as the default country, a Hungarian address reads "1111 Budapest" and
        // a foreign one "1010 Wien, Ausztria".
        if (ertek(orszag) != alapOrszag)
            sor += QStringLiteral(", ") + ertek(orszag);
        return sor;
    };
    nev = ertek("szlanev");
    QStringList sorok{varos("szlairsz", "szlavaros", "szlaorszag"), ertek("szlacim")};
    const auto nemUres = [&](const QString &elotag, const char *mezo) {
        if (!ertek(mezo).trimmed().isEmpty())
            sorok << elotag + ertek(mezo);
    };
    if (resz.adoszamok) {
        nemUres(QStringLiteral("Adószám: "), "adoszam");
        nemUres(QStringLiteral("EU adószám: "), "euadoszam");
    }
    nemUres(QString(), "megjegyzesszla");
    const auto azonos = [&](const char *szla, const char *pos) { return ertek(szla).trimmed().toUpper() == ertek(pos).trimmed().toUpper(); };
    // A shipping address counts only when its postcode, city and street are all filled in. It is
    // then added if the name, country, postcode, city or street differs from the billing one,
    // ignoring case and outer spaces.
    const bool vanSzallitasi = !ertek("posirsz").trimmed().isEmpty() && !ertek("posvaros").trimmed().isEmpty() && !ertek("poscim").trimmed().isEmpty();
    if (resz.szallitasiCim && vanSzallitasi
        && !(azonos("szlanev", "posnev") && azonos("szlaorszag", "posorszag") && azonos("szlairsz", "posirsz") && azonos("szlavaros", "posvaros")
             && azonos("szlacim", "poscim"))) {
        sorok << QString() << QStringLiteral("Szállítási cím:");
        if (!ertek("posnev").trimmed().isEmpty() && !azonos("szlanev", "posnev"))
            sorok << ertek("posnev");
        sorok << varos("posirsz", "posvaros", "posorszag") << ertek("poscim");
    }
    if (resz.telefon)
        nemUres(QString(), "telefon");
    adatok = sorok.join(QLatin1Char('\r'));
    return true;
}

// Makes the partner the document's own, in m_fej and in the widgets together. Nothing happens for
// a move, for an ID of 0 or below, or when PartnerAdatok fails, so the earlier partner then
// remains.
void BizonylatKiallitas::UgyfelAdatokBeallitasa(int ugyfelId)
{
    QString nev, adatok;
    if (!UgyfelNev || ugyfelId <= 0 || !PartnerAdatok(ugyfelId, nev, adatok))
        return;
    setFejErtek(QStringLiteral("UGYFELID"), ugyfelId);
    setFejErtek(QStringLiteral("UGYFELNEV"), nev);
    setFejErtek(QStringLiteral("UGYFELADATOK"), adatok);
    UgyfelNev->setText(nev);
    UgyfelAdatok->setPlainText(adatok);
    // A disabled window cannot give focus to its fields, so it is enabled before the focus moves
    // on to the date, or to the reference number when the date is locked.
    setEnabled(true);
    (KeltEdit->isEnabled() ? static_cast<QWidget *>(KeltEdit) : HivatkozasiSzam)->setFocus();
}

// Opens the partner list on the current partner. The name on screen is passed along only when the
// document has a name without a partner ID, and elsoKarakter is the character typed into the name
// field, if any.
void BizonylatKiallitas::UgyfelTallozas(const QString &elsoKarakter)
{
    int valasztott = 0;
    if (Megnyito().PartnerValasztas(this, UgyfelID(), elsoKarakter, UgyfelID() == 0 ? UgyfelNev->text() : QString(), &valasztott,
                                    nullptr))
        UgyfelAdatokBeallitasa(valasztott);
}

// An existing partner needs the right to view, a new one the right to create. Only a returned ID
// above 0 is taken over, so leaving the form without saving changes nothing in the document.
void BizonylatKiallitas::PartnerSzerkMeghivas(int ugyfelId, int masolandoId)
{
    if (!JogosultsagEllenorzes(ugyfelId > 0 ? Jog::PartnerMegtekint.kod : Jog::PartnerUj.kod))
        return;
    if (const int mentett = Megnyito().PartnerAdatlap(this, ugyfelId, masolandoId, objectName()); mentett > 0)
        UgyfelAdatokBeallitasa(mentett);
}

// A name without an ID is a partner that has no record to open, which calls for a different
// message than an empty field.
void BizonylatKiallitas::Adatlap()
{
    if (UgyfelID() > 0)
        PartnerSzerkMeghivas(UgyfelID(), 0);
    else if (!UgyfelNev->text().trimmed().isEmpty())
        Figyelmeztetes(QStringLiteral("Ennek a partnernek jelenleg nincs adatlapja!"), Figyelmeztetes_);
    else
        Figyelmeztetes(QStringLiteral("A Keresés gombra kattintva előbb válasszon ki egy partnert!"), Figyelmeztetes_);
}

// --- Number and date ----------------------------------------------------------------------------

void BizonylatKiallitas::BizonylatszamBeallitas()
{
    const int ev = Kelt().year();
    // A modified document keeps its number within its original year. Number 15 of 2023 moved to
    // 2024 gets the next number of 2024, and moved back to 2023 it is number 15 again.
    if (ModositandoID > 0 && ev == EredetiEv) {
        setFejErtek(QStringLiteral("EV"), EredetiEv);
        setFejErtek(QStringLiteral("SORSZAM"), EredetiSorszam);
        setFejErtek(QStringLiteral("BIZONYLATSZAM"), EredetiBizonylatszam);
    } else {
        const int sorszam = KovetkezoSorszam(ev, m_fajta.elotag, m_fajta.fejTabla);
        setFejErtek(QStringLiteral("EV"), ev);
        setFejErtek(QStringLiteral("SORSZAM"), sorszam);
        setFejErtek(QStringLiteral("BIZONYLATSZAM"), BizonylatszamFormat(ev, sorszam, m_fajta.elotag));
    }
    BizonylatszamLabel->setText(FejErtek(QStringLiteral("BIZONYLATSZAM")).toString());
}

void BizonylatKiallitas::KeltKilepes()
{
    if (KeltEdit->ures())
        KeltEdit->setDatum(sys::today());
    setFejErtek(QStringLiteral("KELT"), QDateTime(KeltEdit->datum(), QTime(0, 0)));
    // Only a change of year asks for a number; a new date within the same year leaves the present
    // one. An empty field has been set to today above, so the year is valid here.
    if (KeltEdit->datum().year() != FejErtek(QStringLiteral("EV")).toInt())
        BizonylatszamBeallitas();
}

// --- Lines --------------------------------------------------------------------------------------

void BizonylatKiallitas::TeteladatokFrissitese()
{
    // The totals are out of date from here until the next CalcOsszesen. This method neither renews
    // them nor restores the current row, so callers do both afterwards, using a line ID saved
    // beforehand.
    m_osszesenErvenyes = false;
    m_tetelek->load(Kapcsolat(), QStringLiteral("select bt.*,\n"
                                             "(select a.rovidnev from afakulcs a where a.id=bt.afakod) afakulcs, \n"
                                             "(select r.megnevezes from raktar r where r.id=bt.raktarid) raktarneve \n"
                                             "from %1 bt where %2 order by bt.id")
                                  .arg(TempTablaNev(m_fajta.tempTetel), TetelSzuro()));
    GridElrendezes();
    ForrasRaktarEngedelyezes();
}

// The rows the editor shows and counts: of a move, the source rows alone (target rows add to the
// stock); of any other kind, all.
QString BizonylatKiallitas::TetelSzuro() const
{
    // A constant condition instead of an empty string, because both callers put the result right
    // after "where".
    return m_fajta.raktarakKozott ? QStringLiteral("keszletvaltozas<=0") : QStringLiteral("true");
}

void BizonylatKiallitas::ForrasRaktarEngedelyezes()
{
    // ForrasRaktarCombo exists only in the editor of a move. Deleting the last line of a new
    // document unlocks it again, as every refresh of the lines comes through here.
    if (ForrasRaktarCombo)
        ForrasRaktarCombo->setEnabled(ModositandoID == 0 && TetelekSzama() == 0);
}

// The columns after every re-query, which resets them: titles, widths and formats of the design,
// the user's saved order and widths, and the columns the settings add where a fresh layout wants
// them.
void BizonylatKiallitas::GridElrendezes()
{
    const GridElrendezesAlatt elrendezes;
    const QSqlRecord rec = RacsAlaphelyzet();
    const QString egysegar = BeallitasOlvas(Beall::BruttoarHasznalat) == QLatin1String("0") ? QStringLiteral("EGYSEGARNETTO")
                                                                                           : QStringLiteral("EGYSEGARBRUTTO");
    // Both price columns start as hidden and the one matching the price basis is taken out of the
    // set, so one of them shows. The warehouse column is decided at the end of the method.
    QSet<QString> rejtett{QStringLiteral("RAKTARNEVE"), QStringLiteral("EGYSEGARNETTO"), QStringLiteral("EGYSEGARBRUTTO")};
    rejtett.remove(egysegar);
    QStringList opcionalis;
    for (const auto &[mezo, kulcs] : OpcionalisOszlopok()) {
        if (BeallitasOlvas(kulcs) == QLatin1String("1"))
            opcionalis << mezo;
        else
            rejtett << mezo;
    }
    int hely = 0;
    for (const ListaOszlopLeiras &o : TetelOszlopok()) {
        const int c = rec.indexOf(o.mezo);
        // moveSection works with visual positions, hence the lookup for each column: the moves
        // before it may have shifted it.
        Grid->horizontalHeader()->moveSection(Grid->horizontalHeader()->visualIndex(c), hely++);
        Grid->setColumnHidden(c, rejtett.contains(o.mezo));
        TetelOszlopBeallitas(o);
    }
    const QString mentett = TetelElrendezesBetoltes();
    // Set after the saved layout is applied, so a layout stored by the user cannot bring back a
    // column the kind does not have. The same holds for the warehouse column below.
    Grid->setColumnHidden(rec.indexOf(QStringLiteral("KEDVEZMENY")), !m_fajta.kedvezmeny);
    // A column the saved layout does not mention has no place of its own there, for example after
    // the price basis was switched; it is put beside its natural neighbour. Columns it does
    // mention stay where the user left them.
    if (!mentett.contains(egysegar, Qt::CaseInsensitive))
        OszlopMoge(egysegar, m_fajta.kedvezmeny ? QStringLiteral("KEDVEZMENY") : QStringLiteral("MEE"));
    for (const QString &mezo : opcionalis)
        if (!mentett.contains(mezo, Qt::CaseInsensitive))
            OszlopMoge(mezo, QStringLiteral("TERMEKNEV"));
    Grid->setColumnHidden(rec.indexOf(QStringLiteral("RAKTARNEVE")), m_fajta.raktarakKozott || !TobbRaktarVan(true));
    // Once every column shown stands: the lines then read without scrolling sideways.
    NevOszlopokIgazitasa();
}

// Moves the column of mezo right after the column of utana.
void BizonylatKiallitas::OszlopMoge(const QString &mezo, const QString &utana)
{
    QHeaderView *fejlec = Grid->horizontalHeader();
    const int honnan = fejlec->visualIndex(GridOszlop(Grid, mezo));
    const int cel = fejlec->visualIndex(GridOszlop(Grid, utana));
    // Taking a column out from the left shifts the target by one. Moving 5 behind 2 goes to
    // position 3, while moving 1 behind 4 goes to position 4, since the target itself slides to 3.
    fejlec->moveSection(honnan, honnan > cel ? cel + 1 : cel);
}

// Sums the lines from the temporary table, not from the grid, with the same filter the grid uses.
// With no lines the sums are null and read as 0.
void BizonylatKiallitas::CalcOsszesen()
{
    if (m_betoltes)
        return;
    const QSqlDatabase conn = Kapcsolat();
    const QString tabla = TempTablaNev(m_fajta.tempTetel);
    QSqlQuery ossz = db::exec(conn, QStringLiteral("select SUM(NETTO) as vegnetto, SUM(AFA) AS vegafa, %1 from %2 where %3")
                                        .arg(BizonylatKozosMennyisegOszlopok(), tabla, TetelSzuro()));
    ossz.next();
    // The quantity columns stand behind NETTO and AFA in the select, hence the index 2.
    MennyisegLablec(BizonylatKozosMennyisegErtek(ossz, 2));
    m_vegnetto = ossz.value(0).toDouble();
    m_vegafa = ossz.value(1).toDouble();
    const int v = Futas.VegosszegTizedes;
    // The footer rounds net and VAT first and adds them afterwards, so the three figures shown
    // agree. With no decimals, 100.4 and 27.4 show as 100, 27 and 127, although the plain sum
    // 127.8 would round to 128. The members keep the unrounded sums.
    const double n = Kerekites(v, m_vegnetto);
    const double a = Kerekites(v, m_vegafa);
    const int db = TetelekSzama();
    Lablec->setSzoveg(QStringLiteral("TERMEKNEV"), db > 0 ? QStringLiteral("Összesen %1 tétel").arg(db) : QString());
    Lablec->setSzoveg(QStringLiteral("NETTO"), SzamFormat(v, n) + QStringLiteral(" Ft"));
    Lablec->setSzoveg(QStringLiteral("AFA"), SzamFormat(v, a) + QStringLiteral(" Ft"));
    Lablec->setSzoveg(QStringLiteral("BRUTTO"), SzamFormat(v, Kerekites(v, n + a)) + QStringLiteral(" Ft"));
    m_osszesenErvenyes = true;
}

void BizonylatKiallitas::TetelRogzitesMeghivas(bool ujTetel, int masolandoTetel)
{
    // Leaving the date field finishes its editing and runs KeltKilepes, so the line dialog does
    // not read a date older than the one typed.
    if (KeltEdit->hasFocus())
        MentesBtn->setFocus();
    TetelForm->Fej = this;
    TetelForm->UjTetelMod = ujTetel;
    TetelForm->MasolandoTetelID = masolandoTetel;
    // Continuous entry applies to new and copied lines; a modification ends with its single line
    // whatever the setting says.
    TetelForm->FolyamatosRogzites = ujTetel && BeallitasOlvas(Beall::FolyamatosRogzites) == QLatin1String("1");
    TetelForm->BevetelezesiKerekites = m_fajta.tipus == Bizonylat::Bevetelezes.tipus;
    TetelForm->SoloTermekID = SoloTermekID;
    TetelForm->exec();
    // Determined before the refresh, which reloads the grid and its current row. An accepted
    // dialog leads to the line just written, a cancelled one back to the line that was current.
    const int id = TetelForm->result() == QDialog::Accepted ? TetelForm->Sor().Id : AktualisSorID;
    TeteladatokFrissitese();
    SorraFokusz(id);
    CalcOsszesen();
}

// With no line to modify it starts a new one, so Enter and a double click also work in an empty
// grid.
void BizonylatKiallitas::Modositas()
{
    if (TetelekSzama() == 0)
        UjTetel();
    else
        TetelRogzitesMeghivas(false, 0);
}

void BizonylatKiallitas::Masolas()
{
    if (AktualisSorID != 0)
        TetelRogzitesMeghivas(true, AktualisSorID);
}

// Prices every line afresh by the kind's price offer, in the price basis of the company, without
// the line's discount. Lines repriced before an error keep their new prices.
void BizonylatKiallitas::ArakUjraSzamolasa()
{
    const QSqlDatabase conn = Kapcsolat();
    const QString mod = BeallitasOlvas(m_fajta.arFelajanlas);
    const bool brutto = BeallitasOlvas(Beall::BruttoarHasznalat) == QLatin1String("1");
    const BizonylatTizedesek t = Tizedesek();
    try {
        // The lines are read into a list before the loop writes to the same table. No TetelSzuro
        // here: the rows the grid hides are repriced too.
        const QList<QSqlRecord> sorok = db::rows(conn, QStringLiteral("select bt.*, (select a.kulcs from afakulcs a where a.id=bt.afakod) afaszazalek "
                                                                      "from %1 bt order by bt.id")
                                                           .arg(TempTablaNev(m_fajta.tempTetel)));
        for (const QSqlRecord &rekord : sorok) {
            BizonylatSor sor = BizonylatSorRekordbol(rekord);
            const TetelSzabaly szabaly{rekord.value(QStringLiteral("afaszazalek")).toDouble(), brutto, t.Egysegar, t.Reszosszeg, false};
            TetelErtekek ertekek;
            ertekek.Mennyiseg = sor.Mennyiseg;
            ertekek.OrigEgysegar = Kerekites(t.Egysegar, FelajanlottAr(mod, sor.TermekId, !brutto, sys::today(), t.Egysegar));
            // An uncomputable price is turned into an exception, so it ends the loop through the
            // same message as a database error.
            if (!ArbolSzamitas(ertekek, szabaly))
                throw std::runtime_error("price out of range");
            const double kedvezmeny = sor.Kedvezmeny;
            TetelArakSorba(ertekek, szabaly, sor);
            // TetelArakSorba fills the line from values computed without a discount; the
            // percentage saved before the call is put back, so the row keeps it.
            sor.Kedvezmeny = kedvezmeny;
            m_sorok.Iras(sor);
        }
    } catch (const std::exception &) {
        Figyelmeztetes(QStringLiteral("Az árak automatikus újraszámolása nem sikerült!"), QStringLiteral("Figyelmeztetés"));
    }
    // Reloads after a failure as well, to show the lines already repriced. The totals are left to
    // the caller's CalcOsszesen.
    TeteladatokFrissitese();
}

// One discount for every line, then the lines priced below their last purchase price are named.
void BizonylatKiallitas::KedvezmenyOsszesTetelre()
{
    // The right is checked before anything else, then the presence of lines, so the dialog does
    // not open on an empty table.
    if (!JogosultsagEllenorzes(Jog::Kedvezmenymodositas.kod))
        return;
    if (TetelekSzama() == 0) {
        Figyelmeztetes(QStringLiteral("Először rögzítsen tételeket a bizonylatra az Új tétel gombra kattintva!"), Figyelmeztetes_);
        return;
    }
    {
        // The block ends the life of the dialog before the grid is reloaded. The dialog changes
        // the temporary line table by name, which is why its result code is not needed: the lines
        // are read again either way.
        TBizonylatAtarazasForm atarazas(this);
        atarazas.EgysegarTizedesek = Futas.EgysegarTizedes;
        atarazas.ReszosszegTizedesek = Futas.ReszosszegTizedes;
        atarazas.AtarazandoTabla = m_fajta.tempTetel;
        atarazas.exec();
    }
    // Saved before the reload so that SorKereses can return to the same line.
    const int id = AktualisSorID;
    TeteladatokFrissitese();
    SorKereses(id);
    CalcOsszesen();
    UtbeszarAlattiFigyelmeztetes(m_fajta.tipus, m_fajta.tempTetel, Kelt());
}

// --- Closing ------------------------------------------------------------------------------------

bool BizonylatKiallitas::eventFilter(QObject *watched, QEvent *event)
{
    // While the grid has the focus, Save is not the default button, so Enter belongs to the line.
    // When the focus leaves, Save becomes the default again unless Enter steps between fields.
    if (watched == Grid && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        MentesBtn->setDefault(event->type() == QEvent::FocusOut && !Futas.EnterNavigacio);
    if (watched == Grid && event->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            Parancs([this] { Modositas(); });
            return true;
        }
    }
    if (watched == UgyfelNev && event->type() == QEvent::MouseButtonDblClick) {
        Parancs([this] { UgyfelTallozas(QString()); });
        return true;
    }
    if (watched == UgyfelNev && event->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(event);
        // Navigation keys, keys without text such as the arrows, and command keys keep their usual
        // effect; returning false lets the field handle them.
        if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab || k->key() == Qt::Key_Escape || k->text().isEmpty()
            || ParancsBillentyu(k))
            return false;
        // Enter on a filled name moves to the next field. On an empty name it falls through: its
        // text is a line break, which trimmed gives an empty string, so the search opens without a
        // first character. A typed "k" opens it with "k".
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !UgyfelNev->text().trimmed().isEmpty()) {
            focusNextChild();
            return true;
        }
        const QString elsoKarakter = k->text().trimmed();
        Parancs([this, elsoKarakter] { UgyfelTallozas(elsoKarakter); });
        return true;
    }
    return BizonylatSzerkeszto::eventFilter(watched, event);
}
