/*
 * Runs the program's main window from start to exit. FormCreate takes the start in fixed order:
 * stored values, command line, pictures and colours, system database, login, company choice and
 * company database, and it returns false at the first step that fails. After that the user works
 * through actions kept in m_parancsok, which ParancsFuttatas runs once their precondition and
 * rights allow it. The current user, company and settings are shared through Futas. Cegbelepes
 * serves both the start and a later company switch, and a lost connection is reopened with the
 * settings loaded again. Closing asks, saves and reminds before the connections are closed.
 */
#include "app/main.h"
#include "app/nevjegy.h"
#include "app/beallitasfo.h"
#include "core/jogok.h"

#include "core/beallitaskulcsok.h"
#include "app/bejelentkezes.h"
#include "app/cegek.h"
#include "app/cegekmod.h"
#include "core/common.h"
#include "core/dmunit.h"
#include "app/felhasznalok.h"
#include "app/felhasznalokmod.h"
#include "core/folyamatban.h"
#include "core/keptar.h"
#include "core/widgets/enternavigacio.h"
#include "core/widgets/linkcimke.h"
#include "core/widgets/nagygomb.h"
#include "core/widgets/parancsbillentyu.h"
#include "core/scriptform.h"
#include "app/splash.h"
#include "app/torzsfo.h"
#include "documents/atadaskiallit.h"
#include "documents/atadasnyilv.h"
#include "documents/leltarkiallit.h"
#include "documents/leltarnyilv.h"
#include "documents/bevetelezeskiallit.h"
#include "documents/bevetelezesnyilv.h"
#include "documents/szallitolevelkiallit.h"
#include "documents/szallitolevelnyilv.h"
#include "products/partnernyilv.h"
#include "products/termeknyilv.h"
#include "core/filters/termekszures.h"
#include "reports/elabelista.h"
#include "reports/grafikonkimut.h"
#include "reports/keszleterteklista.h"
#include "reports/mozgaslista.h"
#include "reports/partnertoplista.h"
#include "reports/raktarankentilista.h"
#include "reports/termektoplista.h"
#include "core/lists/megnyitok.h"
#include "core/widgets/menunyitas.h"
#include "documents/bizonylatmegnyitok.h"
#include "products/termekmegnyitok.h"
#include "reports/kimutatasmegnyitok.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/system/system.h"
#include "platform/ui/filedialogservice.h"
#include "platform/ui/windowframe.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFrame>
#include <QMenu>
#include <QShortcut>
#include <QSqlQuery>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QHBoxLayout>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QScreen>
#include <QSysInfo>
#include <QVBoxLayout>

TMainForm::TMainForm(QWidget *parent)
    : QMainWindow(parent)
{
    Futas.FoAblak = this;
    setObjectName(QStringLiteral("MainForm"));
    setFont(QFont(BetuCsalad(QStringLiteral("Tahoma")), 8));
    FeluletLetrehozasa();
}

TMainForm::~TMainForm()
{
    FrissitesKereso = nullptr;
    // FormCreate makes the script and picture windows without a parent, so Qt would not delete
    // them. Deleting null does nothing, which covers a start that stopped before they were made.
    delete EgyPeldany<TScriptForm>();
    delete EgyPeldany<TFolyamatbanForm>();
    delete EgyPeldany<TKepTarForm>();
    // Cleared only while it still points here, so that the pointer of another main window is not
    // lost.
    if (Futas.FoAblak == this)
        Futas.FoAblak = nullptr;
}

// The header and the button row have to be built before MenukLetrehozasa, which ties commands and
// menus to their buttons, and before the shortcuts at the end, which click KilepBtn and HelpBtn.
void TMainForm::FeluletLetrehozasa()
{
    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    FejlecLetrehozasa(central);
    VerzioMenuLetrehozasa();
    layout->addWidget(Fejlec);

    FejlecCsik = new QFrame(central);
    FejlecCsik->setFixedHeight(7);
    FejlecCsik->setAutoFillBackground(true);
    layout->addWidget(FejlecCsik);

    ImgHatterkep = new QLabel(central);
    ImgHatterkep->setScaledContents(true);
    // Ignored keeps the size of the picture from dictating the size of the window. The space is
    // kept while the label is hidden, because resizeEvent hides it; otherwise the rows around it
    // would jump at each resize.
    QSizePolicy kepPolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    kepPolicy.setRetainSizeWhenHidden(true);
    ImgHatterkep->setSizePolicy(kepPolicy);
    ImgHatterkep->setContextMenuPolicy(Qt::CustomContextMenu);
    ImgHatterkep->installEventFilter(this);
    layout->addWidget(ImgHatterkep, 1);

    FigyelemShape = new QFrame(central);
    FigyelemShape->setFixedHeight(33);
    FigyelemShape->setAutoFillBackground(true);
    auto *figyelem = new QHBoxLayout(FigyelemShape);
    FigyelemLabel = new QLabel(QStringLiteral("A program használata előtt feltétlen tekintse át a cégre vonatkozó beállításokat a "
                                              "Beállítások gombra kattintva!"),
                               FigyelemShape);
    QFont figyelemFont = FigyelemLabel->font();
    figyelemFont.setBold(true);
    FigyelemLabel->setFont(figyelemFont);
    FigyelemLabel->setAlignment(Qt::AlignCenter);
    figyelem->addWidget(FigyelemLabel);
    // Hidden until Cegbelepes finds the company's address empty.
    FigyelemShape->hide();
    layout->addWidget(FigyelemShape);

    GombsorLetrehozasa(central);
    layout->addWidget(Munkaterulet);
    setCentralWidget(central);
    MenukLetrehozasa();

    ImgResizeTimer = new QTimer(this);
    // A repeating timer that its own handler stops. Each resize starts it again, so it fires once
    // the resize events pause.
    ImgResizeTimer->setInterval(1);
    connect(ImgResizeTimer, &QTimer::timeout, this, &TMainForm::ImgResizeTimerTimer);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, KilepBtn, &QPushButton::click);
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, HelpBtn, &QToolButton::click);
}

void TMainForm::FejlecLetrehozasa(QWidget *parent)
{
    Fejlec = new QFrame(parent);
    Fejlec->setFixedHeight(60);
    Fejlec->setAutoFillBackground(true);
    auto *sor = new QHBoxLayout(Fejlec);
    sor->setContentsMargins(5, 5, 5, 3);
    FejlecKep = new QLabel(Fejlec);
    FejlecKep->setFixedSize(50, 50);
    FejlecKep->setScaledContents(true);
    sor->addWidget(FejlecKep);

    auto *bal = new QVBoxLayout;
    bal->setSpacing(0);
    AblakFejFelirat = new QLabel(Fejlec);
    AblakFejFelirat->setFont(QFont(QStringLiteral("Arial"), 16, QFont::Bold));
    bal->addWidget(AblakFejFelirat);
    auto *verzio = new QHBoxLayout;
    LabelVerzioFelirat = new QLabel(QStringLiteral("Verziószám:"), Fejlec);
    LabelVerzio = new LinkCimke(QString(), Fejlec);
    LabelNevjegy = new LinkCimke(QStringLiteral("Névjegy"), Fejlec);
    connect(LabelNevjegy, &LinkCimke::clicked, this, &TMainForm::LabelNevjegyClick);
    verzio->addWidget(LabelVerzioFelirat);
    verzio->addWidget(LabelVerzio);
    // The gap follows the font: a link 40 pixels wide gives 8.
    verzio->addSpacing(qRound(0.2 * LabelNevjegy->sizeHint().width()));
    verzio->addWidget(LabelNevjegy);
    verzio->addStretch();
    bal->addLayout(verzio);
    sor->addLayout(bal);

    auto *jobb = new QVBoxLayout;
    jobb->setSpacing(0);
    FeliratCegnev = new QLabel(Fejlec);
    FeliratCegnev->setFont(QFont(QStringLiteral("Arial"), 12, QFont::Bold));
    FeliratCegnev->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The caption grows to the left and never widens the window: it is shortened instead.
    FeliratCegnev->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    jobb->addWidget(FeliratCegnev);
    m_linkSor = new QHBoxLayout;
    m_linkSor->addStretch();
    LabelJelszoMod = new LinkCimke(QStringLiteral("Jelszó megváltoztatása"), Fejlec);
    LabelUserKarb = new LinkCimke(QStringLiteral("Felhasználói fiókok"), Fejlec);
    LabelCegKarb = new LinkCimke(QStringLiteral("Cégek karbantartása"), Fejlec);
    LabelCegValasztas = new LinkCimke(QStringLiteral("Cég kiválasztása"), Fejlec);
    // The links start hidden. FormCreate, Cegvalasztas and ModulFuggoEljaras show those that the
    // user may use, once it is known who has logged in and how many companies there are.
    for (LinkCimke *link : {LabelJelszoMod, LabelUserKarb, LabelCegKarb, LabelCegValasztas}) {
        link->hide();
        m_linkSor->addWidget(link);
    }
    connect(LabelCegValasztas, &LinkCimke::clicked, this, &TMainForm::LabelCegValasztasClick);
    connect(LabelCegKarb, &LinkCimke::clicked, this, &TMainForm::LabelCegKarbClick);
    connect(LabelUserKarb, &LinkCimke::clicked, this, &TMainForm::LabelUserKarbClick);
    connect(LabelJelszoMod, &LinkCimke::clicked, this, &TMainForm::LabelJelszoModClick);
    jobb->addLayout(m_linkSor);
    sor->addLayout(jobb, 1);

    HelpBtn = new QToolButton(Fejlec);
    HelpBtn->setText(QStringLiteral("Segítség [F1]"));
    HelpBtn->setToolTip(QStringLiteral("Segítség az ablak használatához"));
    HelpBtn->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    HelpBtn->setAutoRaise(true);
    connect(HelpBtn, &QToolButton::clicked, this, [] { HelpTemakor(QStringLiteral("fokepernyo.htm")); });
    sor->addWidget(HelpBtn, 0, Qt::AlignTop);
}

NagyGomb *TMainForm::Gomb(const QString &text, const QString &shortcutLabel, QBoxLayout *row)
{
    // The button is made inside Munkaterulet, so the row frame must exist before the first call.
    auto *gomb = new NagyGomb(text, Munkaterulet);
    gomb->setFixedSize(75, 70);
    gomb->setIconSize(QSize(32, 32));
    BillentyusGomb(gomb, shortcutLabel, row);
    return gomb;
}

void TMainForm::GombsorLetrehozasa(QWidget *parent)
{
    Munkaterulet = new QFrame(parent);
    Munkaterulet->setFixedHeight(100);
    Munkaterulet->setAutoFillBackground(true);
    auto *sor = new QHBoxLayout(Munkaterulet);
    sor->setContentsMargins(8, 6, 8, 4);
    sor->setSpacing(6);
    // The letter after the ampersand must be unique in the row and agree with the label beside it:
    // "Áta&dás" answers to Alt+D. KilepBtn has no such letter; its Esc key is a shortcut made in
    // FeluletLetrehozasa.
    PartnerekBtn = Gomb(QStringLiteral("&Partnerek"), QStringLiteral("[ Alt+P ]"), sor);
    TermekekBtn = Gomb(QStringLiteral("&Termékek"), QStringLiteral("[ Alt+T ]"), sor);
    BevetelezesBtn = Gomb(QStringLiteral("&Bevételezés"), QStringLiteral("[ Alt+B ]"), sor);
    KiadasBtn = Gomb(QStringLiteral("&Kiadás"), QStringLiteral("[ Alt+K ]"), sor);
    AtadasBtn = Gomb(QStringLiteral("Áta&dás"), QStringLiteral("[ Alt+D ]"), sor);
    LeltarBtn = Gomb(QStringLiteral("&Leltár"), QStringLiteral("[ Alt+L ]"), sor);
    KimutatBtn = Gomb(QStringLiteral("Kim&utatások"), QStringLiteral("[ Alt+U ]"), sor);
    sor->addStretch();
    TorzsBtn = Gomb(QStringLiteral("Törzs&adatok"), QStringLiteral("[ Alt+A ]"), sor);
    BeallBtn = Gomb(QStringLiteral("B&eállítások"), QStringLiteral("[ Alt+E ]"), sor);
    KilepBtn = Gomb(QStringLiteral("Kilépés"), QStringLiteral("[ Esc ]"), sor);
    connect(KilepBtn, &QPushButton::clicked, this, &QWidget::close);
    connect(AtadasBtn, &QPushButton::clicked, this, &TMainForm::AtadasBtnClick);
}

void TMainForm::TelepitesiErtekekBetoltese()
{
    // Without a stored path the folder of the running program is used. These values are read
    // before the command line, which may replace the login and the data source.
    Futas.ProgramUtvonal = RegOlvas(false, QString(), Kulcs::ProgramUtvonala, QApplication::applicationDirPath());
    SqlBejelentkezesBetoltese();
    Futas.Adatforras = RegOlvas(false, QString(), Kulcs::Adatforras, QString()).toUpper();
}

void TMainForm::ParancssorFeldolgozas(const QStringList &arguments)
{
    // The value follows its switch without a space: "-Ssrv\a" gives the data source "SRV\A".
    // Switches are matched by their beginning in any letter case, a later one overrides an earlier
    // one, and unknown arguments are ignored.
    for (const QString &arg : arguments) {
        if (arg.startsWith(QLatin1String("-RESET"), Qt::CaseInsensitive))
            Futas.ResetParameter = true;
        else if (arg.startsWith(QLatin1String("-KEPPDF"), Qt::CaseInsensitive))
            Futas.KepPDFParameter = true;
        else if (arg.startsWith(QLatin1String("-U"), Qt::CaseInsensitive))
            Futas.SQLFelhasznalo = arg.mid(2);
        else if (arg.startsWith(QLatin1String("-P"), Qt::CaseInsensitive))
            Futas.SQLJelszo = arg.mid(2);
        else if (arg.startsWith(QLatin1String("-S"), Qt::CaseInsensitive))
            Futas.Adatforras = arg.mid(2).toUpper().trimmed();
    }
}

void TMainForm::AdatforrasNormalizalas()
{
    // Completes the data source to the form server\instance. An empty one becomes this computer
    // with the default instance name, so SzamitogepNev must be known by now; "SRV" gets that
    // instance name added, and "SRV\A" stays as it is.
    if (Futas.Adatforras.trimmed().isEmpty())
        Futas.Adatforras = Futas.SzamitogepNev + QStringLiteral("\\KALVORENTA");
    else if (!Futas.Adatforras.contains(QLatin1Char('\\')))
        Futas.Adatforras += QStringLiteral("\\KALVORENTA");
    // Two backslashes at the end ask for a server without an instance name: "SRV\\" is cut to
    // "SRV" and PeldanyNev stays empty. The step above leaves such a value alone, since it already
    // contains a backslash.
    if (Futas.Adatforras.endsWith(QLatin1String("\\\\"))) {
        Futas.Adatforras.chop(2);
        Futas.SzerverNev = Futas.Adatforras;
        Futas.PeldanyNev.clear();
    } else {
        // "SRV\A" is split into the server SRV and the instance A.
        Futas.SzerverNev = Futas.Adatforras.section(QLatin1Char('\\'), 0, 0);
        Futas.PeldanyNev = Futas.Adatforras.section(QLatin1Char('\\'), 1);
    }
}

void TMainForm::FelhasznaloiErtekekBetoltese()
{
    Futas.EnterNavigacio = BeallitasOlvas(Beall::Navigalas) == QLatin1String("Enter");
    Futas.GridBetumeret = BeallitasOlvasEgesz(Beall::TablazatBetumeret, 7, 14);
    Futas.TermekSzuresMegtartas = BeallitasOlvas(Beall::TermekSzuresMegtartas) == QLatin1String("1");
}

void TMainForm::SzinekBeallitasa()
{
    Futas.HatterSzin = WindowsSzin(16575460);
    Futas.FejlecSzin = Qt::white;
    Futas.FejlecBetuSzin = Qt::black;
    Futas.LinkBetuSzin = WindowsSzin(12997632);
    Futas.FejlecCsikSzin = WindowsSzin(33023);
    Futas.MunkateruletSzin = WindowsSzin(16309203);
    Futas.GombSzin = WindowsSzin(16575460);
    Futas.FigyelemDobozSzin = WindowsSzin(14024703);
    Futas.FigyelemKeretSzin = WindowsSzin(11235900);
    Futas.FigyelmeztetoSzin = WindowsSzin(3026221);
    // The whole int range is given as the limit, because a colour number has no narrower range to
    // be held to here.
    auto felhasznaloiSzin = [](const BeallitasTetel &beallitas) {
        return WindowsSzin(BeallitasOlvasEgesz(beallitas, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    };
    Futas.ToroltSorSzin = felhasznaloiSzin(Beall::ToroltSor);
    Futas.FigyelemSorSzin = felhasznaloiSzin(Beall::FigyelemSor);
    Futas.AktualisSorSzin = felhasznaloiSzin(Beall::AktualisSor);
    Futas.ListaSatirozasSzin = felhasznaloiSzin(Beall::ListaSatirozas);

    // Changes one role and leaves the rest of the widget's palette. A background colour shows on
    // the frames because they were created with setAutoFillBackground.
    auto fest = [](QWidget *w, QPalette::ColorRole role, const QColor &color) {
        QPalette pal = w->palette();
        pal.setColor(role, color);
        w->setPalette(pal);
    };
    // The icons need the picture window, which FormCreate makes before calling this; without it
    // the colours below are still set.
    if (const TKepTarForm *kepTar = EgyPeldany<TKepTarForm>()) {
        setWindowIcon(kepTar->Ikon(QStringLiteral("Ikon")));
        FejlecKep->setPixmap(kepTar->Kep(QStringLiteral("Ikon")));
        HelpBtn->setIcon(kepTar->Ikon(QStringLiteral("smhelp16")));
        const std::pair<NagyGomb *, const char *> kepek[] = {
            {PartnerekBtn, "Partnerek"}, {TermekekBtn, "Termekek"},     {AtadasBtn, "atadas"},     {KiadasBtn, "Kiadas"},
            {BevetelezesBtn, "bevetelezes"}, {LeltarBtn, "Leltar"},     {KimutatBtn, "ForgalmiKimut"}, {TorzsBtn, "TorzsKarb"},
            {BeallBtn, "beallitasok"},   {KilepBtn, "Kilep"}};
        for (const auto &[gomb, kep] : kepek)
            gomb->setIcon(kepTar->Ikon(QString::fromLatin1(kep)));
    }
    fest(this, QPalette::Window, Futas.HatterSzin);
    fest(Fejlec, QPalette::Window, Futas.FejlecSzin);
    for (QLabel *label : {AblakFejFelirat, LabelVerzioFelirat, FeliratCegnev})
        fest(label, QPalette::WindowText, Futas.FejlecBetuSzin);
    for (QLabel *label : std::initializer_list<QLabel *>{LabelVerzio, LabelNevjegy, LabelJelszoMod, LabelUserKarb, LabelCegKarb,
                                                        LabelCegValasztas})
        fest(label, QPalette::WindowText, Futas.LinkBetuSzin);
    fest(HelpBtn, QPalette::ButtonText, Futas.LinkBetuSzin);
    fest(FejlecCsik, QPalette::Window, Futas.FejlecCsikSzin);
    fest(Munkaterulet, QPalette::Window, Futas.MunkateruletSzin);
    fest(FigyelemShape, QPalette::Window, Futas.FigyelmeztetoSzin);
    fest(FigyelemLabel, QPalette::WindowText, Qt::white);
    GombokStilusa(this);
}

// Returns false when the program cannot go on, be it for a failed connection, a cancelled login or
// no company. The splash window may be null; the steps then run without status texts.
bool TMainForm::FormCreate(const QStringList &arguments, TSplashForm *splash)
{
    QLabel *status = splash ? splash->UzenetLabel : nullptr;
    auto allapot = [&](const QString &text) {
        if (status)
            status->setText(text);
        // No event loop is running during the start, so the new text would not be drawn without
        // this.
        QApplication::processEvents();
    };

    // The pointer is not kept here: the single instance is found again through EgyPeldany.
    if (!EgyPeldany<TScriptForm>())
        new TScriptForm;
    Folyamatban();
    qApp->installEventFilter(this);   // DoShowHint
    FeliratCegnev->clear();
    Futas.AktFelhasznaloID = 0;
    Futas.AktFelhasznaloNev.clear();
    Futas.AktLoginNev.clear();

    TelepitesiErtekekBetoltese();
    Futas.ProgramVerzio = ProgramVerzioSzoveg();
    setWindowTitle(QStringLiteral("KALVORENTA Dulvemo"));
    QApplication::setApplicationDisplayName(QString());
    AblakFejFelirat->setText(QStringLiteral("KALVORENTA Dulvemo"));
    LabelVerzio->setText(Futas.ProgramVerzio);

    Futas.SzamitogepNev = GepNev().toUpper();
    // Has to stand between its neighbours: after the stored values, so that the switches win over
    // them, and before the normalising, so that a server given with -S is completed like a stored
    // one.
    ParancssorFeldolgozas(arguments);
    AdatforrasNormalizalas();

    Futas.AblakPoziciok.clear();
    Futas.WindowsVerzio = QSysInfo::prettyProductName().toUpper();
    if (Futas.WindowsVerzio.isEmpty())
        Futas.WindowsVerzio = QStringLiteral("n/a");

    allapot(QStringLiteral("Képek és színek betöltése"));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Must exist before SzinekBeallitasa, which takes the icons from it.
    if (!EgyPeldany<TKepTarForm>())
        new TKepTarForm;
    SzinekBeallitasa();
    FelhasznaloiErtekekBetoltese();
    QApplication::restoreOverrideCursor();

    // Each step builds on the one before and is not tried if that failed: the table check needs
    // the connection, and the login reads the user table.
    if (!RendszerKapcsolodas(status) || !RendszerTablakEllenorzese(status) || !Bejelentkezes())
        return false;
    // Also the mark that others go by later: ModulFuggoEljaras shows the user accounts link by it,
    // and the backup reminder chooses its text by it.
    LabelCegKarb->setVisible(RendszergazdaBelepve());
    LabelCegValasztas->hide();
    // No company is in use until Cegvalasztas has settled on one.
    Futas.AktCegID = 0;
    if (!Cegvalasztas(status))
        return false;
    allapot(QStringLiteral("Céges adatbázis ellenőrzése"));
    if (!Cegbelepes())
        return false;
    IndulasiFrissitesKereses();
    return true;
}

// The name check and the service start concern a server on this computer; for a remote one both
// are passed over and the connection is tried at once.
bool TMainForm::RendszerKapcsolodas(QLabel *status)
{
    // The instance name becomes a folder of this computer: one that cannot is refused at once.
    const QString nevHiba = SzerverGepen(Futas.SzerverNev) ? PeldanyNevHiba(Futas.PeldanyNev) : QString();
    if (!nevHiba.isEmpty()) {
        Figyelmeztetes(nevHiba, QStringLiteral("Figyelmeztetés"));
        return false;
    }
    // The start's outcome is not checked: a server that did not start fails the connection anyway.
    if (SzerverGepen(Futas.SzerverNev) && BeallitasOlvas(Beall::SqlAgent) == QLatin1String("1"))
        SQLSzolgaltatasInditas(Futas.SzamitogepNev, Futas.PeldanyNev, status);
    return AdatbazisKapcsolodas(DataModule1->RendszerConnection(), RendszerAdatbazisNev, status);
}

void TMainForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Without a window manager nobody gives the main window the keyboard, and the log-in closed
    // before it left it on the root window.
    if (!ui::windowManagerRuns(windowHandle()))
        activateWindow();
    // Show events come again, for instance after the window was hidden, but the warnings and the
    // stored window size belong to the first one. The flag is cleared before the call because the
    // message boxes in FormShow run an event loop of their own.
    if (m_elsoMegjelenes) {
        m_elsoMegjelenes = false;
        FormShow();
    }
}

bool AlacsonyFelbontas(const QSize &screen)
{
    // The limits themselves are enough: 1024x600 passes, 1280x599 counts as low.
    return screen.width() < 1024 || screen.height() < 600;
}

bool NagyBetumeret(const QSize &screen, double ppi)
{
    // Scales the smallest usable size by the font size and compares it with the screen. At 120 ppi
    // 1024 grows to 1280 and 600 to 750: a screen of 1280x800 gets the warning, one of 1920x1080
    // does not. At 96 ppi or less there is nothing to warn of.
    return ppi > 96 && (qRound(1024 * ppi / 96) >= screen.width() || qRound(600 * ppi / 96) >= screen.height());
}

void TMainForm::FormShow()
{
    auto kapcsolo = [](const BeallitasTetel &beallitas) { return BeallitasOlvas(beallitas) == QLatin1String("1"); };
    // Spaces are taken out, so "yyyy. MM. dd." becomes "yyyy.MM.dd."; the date check below looks
    // at whether the year comes first.
    Futas.RovidDatumFormatum = QLocale().dateFormat(QLocale::ShortFormat).remove(QLatin1Char(' '));

    const QScreen *screen = this->screen() ? this->screen() : QApplication::primaryScreen();
    // The fallback size lies above the low resolution limit, so that a missing screen raises no
    // warning.
    const QSize size = screen ? screen->size() : QSize(1024, 768);
    // A scale of 1.25 gives 120.
    const double ppi = 96 * KepernyoSkala(this);
    if (AlacsonyFelbontas(size) && kapcsolo(Beall::FelbontasEllenorzes))
        Figyelmeztetes(QStringLiteral("FIGYELEM!\r\nÖn olyan alacsony képernyőfelbontást használ, mellyel a program nem használható!\r\n"
                                      "A program futtatásához legalább 1024x600 képernyőfelbontás szükséges!"),
                       QStringLiteral("Figyelmeztetés"));
    if (NagyBetumeret(size, ppi) && kapcsolo(Beall::DpiEllenorzes))
        Figyelmeztetes(QStringLiteral("FIGYELEM!\r\n\r\nÖn az asztali környezetet jelenleg nem az alapbeállítás szerinti betűmérettel használja, ezért egyes "
                                      "ablakok nem fognak kiférni a képernyőre, illetve egyéb megjelenítési hibákat tapasztalhat!\r\n\r\n"
                                      "A megjelenítési hibák elhárításához állítsa vissza az asztali környezetet a normál (100%-os vagy 96 DPI-s) "
                                      "betűméretre, majd indítsa újra számítógépét!"),
                       QStringLiteral("Figyelmeztetés"));
    if (!Futas.RovidDatumFormatum.toUpper().startsWith(QLatin1String("YY")) && kapcsolo(Beall::DatumformatumVizsgalat)) {
        const QString text = QStringLiteral("A rendszer jelenlegi dátumformátuma (%1) eltér a magyar dátumformátumtól (yyyy.MM.dd.)!\r\n"
                                            "Módosítsa a rendszer területi beállítását (LC_TIME), amennyiben szeretné, hogy a dátumok megjelenítése "
                                            "év-hó-nap szerint történjen!\r\n\r\n"
                                            "Szeretné, hogy ez az üzenet a program következő indulásakor is megjelenjen?")
                                 .arg(Futas.RovidDatumFormatum);
        // Esc and the close button leave the check on.
        if (Kerdes(text, QStringLiteral("Figyelem"), QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, QMessageBox::Cancel) == QMessageBox::No)
            BeallitasIras(Beall::DatumformatumVizsgalat, QStringLiteral("0"));
    }
    AblakMeretBetoltes(this);
    SkalazottMinimumMeret(this, 830, 600);
    HatterkepBetoltese(BeallitasOlvas(Beall::Hatterkep));
}

void AlkalmazasElokeszitese(QApplication &app)
{
    // The library's compiled-in resources must be registered by name from a static build.
    Q_INIT_RESOURCE(schema);
    // Becomes what a plain QLocale() returns from here on, so it has to precede the translator
    // below, which picks its language by it, and FormShow, which takes the date format from it.
    QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
    QApplication::setOrganizationName(QStringLiteral("KALVORENTA"));
    QApplication::setApplicationName(QStringLiteral("Dulvemo"));
    QApplication::setApplicationVersion(ProgramVerzioSzoveg());
    AblakokKepernyonTartasa(app);
    BezaraskorAlattaLevoAktivalasa(app);
    ParancsBillentyukNemGepelnek(app);
    EnterLepesFokuszJelzese(app);
    // The application owns the translator, as it must live as long as it is installed. If no
    // translation file is found, Qt's own texts stay in English.
    auto *translator = new QTranslator(&app);
    if (translator->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
    Megnyitok &megnyitok = Megnyito();
    TermekMegnyitokFelvetele(megnyitok);
    BizonylatMegnyitokFelvetele(megnyitok);
    KimutatasMegnyitokFelvetele(megnyitok);
}

// --- Commands ------------------------------------------------------------------------------------

void TMainForm::KeszletErtekListaMeghivas(bool elfekvo)
{
    // Two commands share this check, which is why both stand in the command table with an empty
    // list of rights.
    if (!JogosultsagEllenorzes(Jog::KeszleterteklistaBelep.kod) || !JogosultsagEllenorzes(Jog::BeszerzesiarMegtekint.kod))
        return;
    KeszletErtekListaMegnyitas(this, elfekvo);
}

// Enters a command in the table and returns its action. Without a menu the action belongs to the
// window and is meant for a button. One without a function is entered all the same, disabled, and
// ParancsBekotes can supply the function later.
QAction *TMainForm::ParancsFelvetel(QMenu *menu, const QString &text, const QStringList &jogok, std::function<void()> muvelet,
                            std::function<bool()> elofeltetel)
{
    QAction *action = menu ? menu->addAction(text) : new QAction(text, this);
    m_parancsok.insert(action, {jogok, std::move(elofeltetel), std::move(muvelet)});
    // The stored entry is asked, since muvelet itself was moved away in the line above.
    action->setEnabled(bool(m_parancsok.value(action).muvelet));
    connect(action, &QAction::triggered, this, [this, action] { ParancsFuttatas(action); });
    return action;
}

void TMainForm::ParancsFuttatas(QAction *action)
{
    // A copy, so that the command being run stays intact even if the table changes while its
    // window is open.
    const Parancs parancs = m_parancsok.value(action);
    if (!parancs.muvelet)
        return;
    // The precondition comes before the rights, and the first refusal ends the run, so later
    // rights are not checked.
    if (parancs.elofeltetel && !parancs.elofeltetel())
        return;
    for (const QString &jog : parancs.jogok)
        if (!JogosultsagEllenorzes(jog))
            return;
    parancs.muvelet();
}

void TMainForm::ParancsBekotes(QAction *action, std::function<void()> muvelet)
{
    // Only the function is replaced; rights and precondition stay as entered. Enabling the action
    // also enables a button tied to it by GombParancs.
    m_parancsok[action].muvelet = std::move(muvelet);
    action->setEnabled(true);
}

namespace {

// A button that runs a command of the table, enabled while its command is.
void GombParancs(QPushButton *gomb, QAction *action)
{
    // Taken over by hand once, because enabledChanged reports later changes but not the present
    // state.
    gomb->setEnabled(action->isEnabled());
    QObject::connect(action, &QAction::enabledChanged, gomb, &QWidget::setEnabled);
    QObject::connect(gomb, &QPushButton::clicked, action, &QAction::trigger);
}

} // namespace

// The command table. A command whose window is not built yet has no action and stays disabled
// until that window's code wires it in (ParancsBekotes).
void TMainForm::MenukLetrehozasa()
{
    // Asked for on top of their own right by the stock movement list, the ELÁBÉ list and the two
    // receipt commands.
    const QString beszerzesiAr = Jog::BeszerzesiarMegtekint.kod;
    PartnerekAct = ParancsFelvetel(nullptr, QStringLiteral("&Partnerek"), {}, [this] { PartnerNyilvantartasMegnyitasa(this, -1); });
    // No right is listed because TermeknyilvantartasMegnyitasa checks it itself.
    TermekekAct = ParancsFelvetel(nullptr, QStringLiteral("&Termékek"), {},
                                  [this] { TermeknyilvantartasMegnyitasa(QString(), TTermekIDLista()); });
    BeallitasokAct = ParancsFelvetel(nullptr, QStringLiteral("B&eállítások"), {}, [this] {
        // The warning of a missing company address has done its work once the settings open.
        FigyelemShape->hide();
        TBeallitasFoForm form(this);
        form.exec();
    });
    TorzsadatokAct = ParancsFelvetel(nullptr, QStringLiteral("Törzs&adatok"), {}, [this] {
        TTorzsfoForm form(this);
        form.exec();
    });
    GombParancs(PartnerekBtn, PartnerekAct);
    GombParancs(TermekekBtn, TermekekAct);
    GombParancs(BeallBtn, BeallitasokAct);
    GombParancs(TorzsBtn, TorzsadatokAct);

    KimutMenu = new QMenu(this);
    QAction *cim = KimutMenu->addAction(QStringLiteral("További listák, kimutatások:"));
    QFont felkover = cim->font();
    felkover.setBold(true);
    cim->setFont(felkover);
    // A caption, no command: no key stops on it.
    cim->setEnabled(false);
    QMenu *keszletertek = KimutMenu->addMenu(QStringLiteral("Készletérték kimutatás"));
    KeszletertekTeljesAct = ParancsFelvetel(keszletertek, QStringLiteral("Teljes lista"), {}, [this] { KeszletErtekListaMeghivas(false); });
    KeszletertekElfekvoAct = ParancsFelvetel(keszletertek, QStringLiteral("Elfekvő készletek listája"), {}, [this] { KeszletErtekListaMeghivas(true); });
    MozgaslistaAct = ParancsFelvetel(KimutMenu, QStringLiteral("Készletmozgások listája"), {Jog::MozgaslistaBelep.kod, beszerzesiAr},
                                     [this] { MozgaslistaMegnyitas(this); });
    RaktarankentiKeszletMenu = ParancsFelvetel(KimutMenu, QStringLiteral("Raktárankénti készlet kimutatás"), {Jog::RaktarankentilistaBelep.kod},
                                               [this] { RaktarankentiListaMegnyitas(this); });
    KimutMenu->addSeparator();
    QMenu *grafikon = KimutMenu->addMenu(QStringLiteral("Grafikonos kimutatások"));
    GrafikonKiadasAct = ParancsFelvetel(grafikon, QStringLiteral("Fogyások (kiadások) alapján"), {Jog::SzallitolevelBelep.kod},
                                        [] { GrafikonMeghivasa(QStringLiteral("SZALLITOLEVEL")); });
    GrafikonBevetelezesAct = ParancsFelvetel(grafikon, QStringLiteral("Bevételezések alapján"), {Jog::BevetbizonylatBelep.kod},
                                             [] { GrafikonMeghivasa(QStringLiteral("BEVETBIZONYLAT")); });
    QMenu *toplista = KimutMenu->addMenu(QStringLiteral("Fogyás toplisták a kiadások alapján"));
    TetelforgalomAct = ParancsFelvetel(toplista, QStringLiteral("Tételforgalom kimutatás"), {Jog::TermektoplistaBelep.kod},
                                       [this] { TermektoplistaMegnyitas(this); });
    PartnerforgalomAct = ParancsFelvetel(toplista, QStringLiteral("Partnerforgalom kimutatás"), {Jog::PartnertoplistaBelep.kod},
                                         [this] { PartnertoplistaMegnyitas(this); });
    ElabeAct = ParancsFelvetel(KimutMenu, QStringLiteral("ELÁBÉ és árrés kimutatás"), {Jog::ElabelistaBelep.kod, beszerzesiAr},
                               [this] { ElabelistaMegnyitas(this); });

    KiadasMenu = new QMenu(this);
    UjKiadasAct = ParancsFelvetel(KiadasMenu, QStringLiteral("Új kiadás rögzítése"), {Jog::SzallitolevelUj.kod},
                                  [this] { SzallitolevelRogzitese(this, 0, 0, false, 0); });
    KiadasMenu->addSeparator();
    KiadasokAct = ParancsFelvetel(KiadasMenu, QStringLiteral("Kiadások áttekintése"), {Jog::SzallitolevelBelep.kod},
                                  [this] { KiadasokAttekintese(this); });

    BevetelezesMenu = new QMenu(this);
    UjBevetelezesAct =
        ParancsFelvetel(BevetelezesMenu, QStringLiteral("Új bevételezés rögzítése"), {Jog::BevetbizonylatUj.kod, beszerzesiAr},
                        [this] { BevetelezesRogzitese(this, 0, 0, false, 0); });
    BevetelezesMenu->addSeparator();
    BevetelezesekAct =
        ParancsFelvetel(BevetelezesMenu, QStringLiteral("Bevételezések áttekintése"), {Jog::BevetbizonylatBelep.kod, beszerzesiAr},
                        [this] { BevetelezesekAttekintese(this); });

    LeltarMenu = new QMenu(this);
    // A yes triggers the command of the product register instead of opening the window directly,
    // so that its right is checked here too.
    LeltarivAct = ParancsFelvetel(LeltarMenu, QStringLiteral("Leltárív nyomtatása"), {}, [this] {
        if (Kerdes(QStringLiteral("A leltárív a Terméknyilvántartás ablak Nyomtatás funkcióját használva nyomtatható ki!\r\n\r\n"
                                  "Szeretné megnyitni a Terméknyilvántartás ablakot?"),
                   QStringLiteral("Kérdés"))
            == QMessageBox::Yes)
            TermekekAct->trigger();
    });
    // The stocktake sheet prints from the product register: offered while that can be opened.
    LeltarivAct->setEnabled(TermekekAct->isEnabled());
    connect(TermekekAct, &QAction::enabledChanged, LeltarivAct, &QAction::setEnabled);
    LeltarMenu->addSeparator();
    UjLeltarAct = ParancsFelvetel(LeltarMenu, QStringLiteral("Új leltárkorrekció rögzítése"), {Jog::LeltarUj.kod},
                                  [this] { LeltarRogzitese(this, 0); });
    LeltarMenu->addSeparator();
    LeltarakAct = ParancsFelvetel(LeltarMenu, QStringLiteral("Leltárkorrekciók áttekintése"), {Jog::LeltarBelep.kod},
                                  [this] { LeltarkorrekciokAttekintese(this); });

    AtadasMenu = new QMenu(this);
    // The precondition of both transfer commands; when it returns false, ParancsFuttatas stops
    // before it gets to their rights.
    const auto egyRaktar = [] { return TobbRaktarosMuveletJog(); };
    UjAtadasAct = ParancsFelvetel(AtadasMenu, QStringLiteral("Új átadás rögzítése"), {Jog::AtadasUj.kod},
                                  [this] { AtadasRogzitese(this, 0, 0, 0); }, egyRaktar);
    AtadasMenu->addSeparator();
    AtadasokAct = ParancsFelvetel(AtadasMenu, QStringLiteral("Raktárak közötti átadások áttekintése"), {Jog::AtadasBelep.kod},
                                  [this] { AtadasokAttekintese(this); }, egyRaktar);

    // AtadasBtn is left out on purpose: its menu is opened by AtadasBtnClick, after a check of the
    // warehouses.
    GombMenu(KimutatBtn, KimutMenu);
    GombMenu(KiadasBtn, KiadasMenu);
    GombMenu(BevetelezesBtn, BevetelezesMenu);
    GombMenu(LeltarBtn, LeltarMenu);

    PopupMenu1 = new QMenu(this);
    HatterkepAct = PopupMenu1->addAction(QStringLiteral("Háttérkép megváltoztatása"));
    connect(HatterkepAct, &QAction::triggered, this, &TMainForm::HatterkepValasztas);
    // The signal comes because the label's context menu policy was set to custom. The position is
    // relative to the label, while popup wants screen coordinates.
    connect(ImgHatterkep, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { PopupMenu1->popup(ImgHatterkep->mapToGlobal(pos)); });
}

void TMainForm::AtadasBtnClick()
{
    // Checked at each click while the button stays enabled, so the user learns why transfers are
    // not available.
    if (TobbRaktarVan(false))
        MenuNyitas(AtadasMenu);
    else
        Figyelmeztetes(QStringLiteral("A raktárak közötti átadás funkció csak több raktár esetén érhető el!"), QStringLiteral("Figyelmeztetés"));
}

void TMainForm::TermeknyilvantartasMegnyitasa(const QString &Mode, const TTermekIDLista &IDLista)
{
    if (!JogosultsagEllenorzes(Jog::TermeknyilvBelep.kod))
        return;
    TermekNyilvantartasBongeszes(Mode, IDLista);
}

// --- Header links --------------------------------------------------------------------------------

void TMainForm::LabelCegKarbClick()
{
    TCegekForm form(this);
    form.exec();
}

void TMainForm::LabelUserKarbClick()
{
    TFelhasznalokForm form(this);
    form.exec();
}

void TMainForm::LabelJelszoModClick()
{
    TFelhasznalokModForm form(this);
    // Opens the user editor on the account that is logged in.
    form.SzerkesztettID = Futas.AktFelhasznaloID;
    form.exec();
}

void TMainForm::LabelNevjegyClick()
{
    TNevjegyForm form(this);
    form.exec();
}

void TMainForm::LabelCegValasztasClick()
{
    // Runs before the dialog, because the dialog may change Futas.AktCegID and the company being
    // left is the one to save.
    Automatamentes(Futas.AktCegID);
    const int elozo = Futas.AktCegID;
    TBejelentkezesForm form(this);
    form.BelepesiMod = QStringLiteral("CEGEK");
    // After a cancel, or when the same company was chosen again, the running session goes on
    // untouched.
    if (form.exec() != QDialog::Accepted || Futas.AktCegID == elozo)
        return;
    // Every way out after the window is disabled has to pass through this, or the window would
    // stay dead to the user.
    const auto visszaallitas = [this] {
        setEnabled(true);
        raise();
        activateWindow();
    };
    // Cegbelepes shows progress windows, and no command may be started here while the company is
    // being changed.
    setEnabled(false);
    bool ok = false;
    try {
        ok = Cegbelepes();
    } catch (...) {
        // Enabled again before the error travels on, so that the window is usable when the message
        // appears.
        visszaallitas();
        throw;
    }
    visszaallitas();
    // Futas.AktCegID already names the new company although entering it failed, so the program
    // ends rather than work on with the two at odds.
    if (!ok)
        ProgramLeallitas();
}

// --- Background picture --------------------------------------------------------------------------

bool TMainForm::HatterkepBetoltese(const QString &FileName)
{
    const QString alap = QDir(Futas.ProgramUtvonal).filePath(QStringLiteral("hatter-kv-uj.jpg"));
    // The given file is tried first and the default picture of the program folder second; an empty
    // name leaves just the default. If neither loads, the picture shown so far stays.
    QStringList fajlok{FileName.isEmpty() ? alap : FileName};
    if (!FileName.isEmpty())
        fajlok << alap;
    for (const QString &fajl : fajlok) {
        QPixmap kep;
        if (kep.load(fajl)) {
            ImgHatterkep->setPixmap(kep);
            return true;
        }
    }
    return false;
}

void TMainForm::HatterkepValasztas()
{
    const QString fajl = ui::fileDialogs().openFileName(
        this, QStringLiteral("Háttérkép választása"), Futas.ProgramUtvonal,
        QStringLiteral("Összes kép (*.gif *.jpg *.bmp);;CompuServe GIF Image (*.gif);;JPEG Image File (*.jpg);;Bitmaps (*.bmp)"));
    if (!fajl.isEmpty() && HatterkepBetoltese(fajl))
        BeallitasIras(Beall::Hatterkep, fajl);
}

void TMainForm::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // The stretched picture is drawn once, after the resizing has stopped.
    ImgHatterkep->hide();
    // Starting a running timer begins its interval anew, which pushes the drawing past the latest
    // resize event.
    ImgResizeTimer->start();
}

void TMainForm::ImgResizeTimerTimer()
{
    ImgHatterkep->show();
    // The timer repeats, so without this the handler would run again and again.
    ImgResizeTimer->stop();
    // How much of the company caption fits depends on the new width.
    FeliratCegnevKiirasFrissites();
    QApplication::processEvents();
}

// --- Hints and errors ----------------------------------------------------------------------------

int TMainForm::DoShowHint(QWidget *widget, QString &hint)
{
    // The price button of the document line dialog shows its price information for 30 seconds.
    Q_UNUSED(widget)
    Q_UNUSED(hint)
    return 2500;
}

// FormCreate installs this on the whole application, so it sees the events of widgets in other
// windows too and must pass on whatever it does not handle.
bool TMainForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ToolTip && watched->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(watched);
        QString hint = widget->toolTip();
        // Passed on, so that Qt can offer the event to the parent widget, which may have a hint of
        // its own.
        if (hint.isEmpty())
            return false;
        const int idotullepes = DoShowHint(widget, hint);
        QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), hint, widget, QRect(), idotullepes);
        // Handled here; otherwise Qt would show the hint itself with its own display time.
        return true;
    }
    if (watched == ImgHatterkep && event->type() == QEvent::MouseButtonDblClick) {
        HatterkepValasztas();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TMainForm::ApplicationEvents1Exception(const std::exception &error)
{
    // After a failed reconnection the program is ending: later errors are its echoes.
    if (m_leallitva)
        return;
    // Three outcomes: an error from elsewhere is shown with its text, a lost connection starts the
    // reconnection, and any other database error is shown with the server's error code.
    const auto *sqlError = dynamic_cast<const db::SqlError *>(&error);
    if (!sqlError) {
        Hibauzenet(QString::fromUtf8(error.what()));
        return;
    }
    if (sqlError->connectionLost()) {
        KapcsolatHelyreallitas();
        return;
    }
    Hibauzenet(sqlError->message() + QStringLiteral("\rOLE error code: ") + sqlError->error().nativeErrorCode());
}

void TMainForm::KapcsolatHelyreallitas()
{
    // Taken before the connections are closed, as the reopening below needs the same values.
    const db::ConnectParams rendszer = db::paramsOf(TDataModule1::RendszerConnectionNev);
    const db::ConnectParams ceg = db::paramsOf(TDataModule1::MainConnectionNev);
    db::close(TDataModule1::RendszerConnectionNev);
    db::close(TDataModule1::MainConnectionNev);
    // A window whose command the loss broke off tells the user of it itself, once: the reconnection
    // then goes on without a word of its own unless it fails.
    bool ablakJelzi = false;
    // The answer is read directly after the signal, so a receiver must set it during the call; one
    // connected through a queue would answer too late.
    emit DataModule1->KapcsolatVesztes(ablakJelzi);
    if (!ablakJelzi) {
        QStringList sorok{QStringLiteral("FIGYELEM! Megszakadt a hálózati kapcsolat a kiszolgálóval (%1)!").arg(Futas.Adatforras), QString(),
                          QStringLiteral("Leggyakoribb okok:"), QStringLiteral("- a számítógép készenléti állapotból indult el"),
                          QStringLiteral("- egy hálózati kapcsolat le lett tiltva vagy megszakadt"),
                          QStringLiteral("- megváltoztak a hálózati kapcsolatra vonatkozó beállítások")};
        // These two causes make sense only when the server is another computer.
        if (!SzerverGepen(Futas.SzerverNev))
            sorok << QStringLiteral("- a kiszolgáló gép nem elérhető") << QStringLiteral("- a kiszolgáló gépen adatbázis visszatöltés történik");
        sorok << QString() << QStringLiteral("A program most megkísérli a kapcsolat helyreállítását!");
        Figyelmeztetes(sorok.join(QLatin1String("\r\n")), QStringLiteral("Figyelmeztetés"));
    }

    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool ok = false;
    // Reloading the settings also queries the databases. An error there counts as a failed
    // reconnection and must not leave this function, which is itself called while an error is
    // handled.
    try {
        // The company database is not tried if the system database does not open.
        ok = db::open(TDataModule1::RendszerConnectionNev, rendszer).ok && db::open(TDataModule1::MainConnectionNev, ceg).ok;
        if (ok)
            AlabeallitasokEGYSZERIBetoltese();
    } catch (const std::exception &) {
        ok = false;
    }
    // Also the hourglass of the work that the lost connection broke off.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    if (!ok) {
        Figyelmeztetes(QStringLiteral("A hálózati kapcsolat helyreállítása nem sikerült, a program leáll!"), QStringLiteral("Figyelmeztetés"));
        ProgramLeallitas();
        return;
    }
    if (!ablakJelzi) {
        Informacio(QStringLiteral("A hálózati kapcsolat helyreállítása sikeresen befejeződött!"), QStringLiteral("Információ"));
        // The temporary tables of the windows still open went with the old connection.
        Figyelmeztetes(QStringLiteral("A munka folytatásához kérem, feltétlen zárja be a program minden ablakát és lépjen vissza a "
                                      "program főképernyőjére!"),
                       QStringLiteral("Figyelmeztetés"));
    }
    // Sent on success only, when both connections are open and the settings are loaded again.
    emit DataModule1->KapcsolatokHelyreallitva();
}

void TMainForm::ProgramLeallitas()
{
    // Set before the loops are left, so that errors raised while the windows close are no longer
    // shown.
    m_leallitva = true;
    // Leaves every event loop, the nested ones of open windows too; at start-up nothing runs yet.
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(1);
}

// --- Closing -------------------------------------------------------------------------------------

void TMainForm::closeEvent(QCloseEvent *event)
{
    // FormClose closes the connections, so it must not run when the user decides to stay.
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

// A true result lets the window close. The question comes first, so that a refused exit does not
// set off the automatic save, and the save comes before FormClose takes the connections away.
bool TMainForm::FormCloseQuery()
{
    if (BeallitasOlvas(Beall::KilepesKerdes) == QLatin1String("1")
        && Kerdes(QStringLiteral("Biztos benne, hogy ki szeretne lépni a programból?"), QStringLiteral("Kilépés")) != QMessageBox::Yes)
        return false;
    Automatamentes(Futas.AktCegID);
    return BiztonsagiMentesFigyelmeztetes();
}

bool TMainForm::BiztonsagiMentesFigyelmeztetes()
{
    // Zero or a negative number of days turns the reminder off, so the limits let every value
    // through.
    const int napok = BeallitasOlvasEgesz(Beall::MentesFigyelmeztetesNap, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    if (!db::isOpen(TDataModule1::RendszerConnectionNev) || napok <= 0)
        return true;
    QDateTime utolso;
    // The reminder is not worth holding up the exit: if the date cannot be read, the program
    // closes without it.
    try {
        QSqlQuery ceg = db::exec(DataModule1->RendszerConnection(), QStringLiteral("select utolsomentes from cegek where id=?"), {Futas.AktCegID});
        if (!ceg.next())
            return true;
        utolso = ceg.value(0).toDateTime();
    } catch (const db::SqlError &) {
        return true;
    }
    // With a limit of 7 days a backup made 6 days ago is recent enough, while one made 7 days ago
    // brings the reminder. If no date is stored, the reminder comes without the date line.
    if (utolso.isValid() && utolso.date().daysTo(sys::today()) < napok)
        return true;
    const QString datumSor =
        utolso.isValid() ? QStringLiteral("\r\rAz utolsó mentés dátuma: ") + utolso.toString(QStringLiteral("yyyy.MM.dd. H:mm:ss")) : QString();
    const QString visszaallithato = QStringLiteral("A mentésállomány alapján a jelenlegi állapot a későbbiekben bármikor visszaállítható!");
    // The link is hidden from everybody but the administrator, so a hidden one means a user who
    // can only pass the message on.
    if (LabelCegKarb->isHidden()) {
        Figyelmeztetes(QStringLiteral("Értesítse a Rendszergazdát, hogy készítsen biztonsági mentést a program adatairól!\r\n") + visszaallithato
                           + datumSor,
                       QStringLiteral("Figyelmeztetés"));
    } else if (!SzerverGepen(Futas.SzerverNev)) {
        Figyelmeztetes(Futas.SzerverNev + QStringLiteral(" nevű kiszolgáló gépre bejelentkezve készítsen biztonsági mentést a program adatairól!\r\n")
                           + visszaallithato + datumSor,
                       QStringLiteral("Figyelmeztetés"));
    } else if (Kerdes(QStringLiteral("A programból történő kilépés előtt készítsen adatairól biztonsági mentést!\r\n") + visszaallithato + datumSor
                          + QStringLiteral("\r\n\r\nKívánja megnyitni a mentés elkészítésére szolgáló ablakot?"),
                      QStringLiteral("Kérdés"))
               == QMessageBox::Yes) {
        // Closing is called off for now: after the company window the program runs on, and the
        // user has to choose the exit again.
        LabelCegKarbClick();
        return false;
    }
    return true;
}

void TMainForm::FormClose()
{
    db::close(TDataModule1::RendszerConnectionNev);
    db::close(TDataModule1::MainConnectionNev);
    AblakMeretMentes(this);
}

// --- Login, company choice and company entry -----------------------------------------------------

bool TMainForm::RendszergazdaBelepve() const
{
    // The administrator is recognised by AktFelhasznaloNev, in any letter case; AktLoginNev plays
    // no part.
    return Futas.AktFelhasznaloNev.toUpper() == QLatin1String("RENDSZERGAZDA");
}

bool TMainForm::Bejelentkezes()
{
    QSqlQuery felhasznalok = db::exec(DataModule1->RendszerConnection(),
                                      QStringLiteral("select ID,LOGINNAME,FULLNAME,PASSWORD from FELHASZNALOK "
                                                     "where LOGINNAME not like '%-DELETED-%'"));
    if (!felhasznalok.next()) {
        Figyelmeztetes(QStringLiteral("A program futtatásához legalább 1 felhasználó rögzítése szükséges!"), QStringLiteral("Figyelmeztetés"));
        return false;
    }
    // Everything needed is read from the first row now, because the next() below, which looks for
    // a second account, leaves that row.
    const int id = felhasznalok.value(0).toInt();
    const QString login = felhasznalok.value(1).toString();
    const QString nev = felhasznalok.value(2).toString();
    const bool jelszoNelkul = felhasznalok.value(3).toString().isEmpty();
    // The only account is taken without the dialog while it has no password.
    if (!felhasznalok.next() && jelszoNelkul) {
        Futas.AktFelhasznaloID = id;
        Futas.AktLoginNev = login;
        Futas.AktFelhasznaloNev = nev;
        return true;
    }
    TBejelentkezesForm form;
    form.BelepesiMod = QStringLiteral("FELHASZNALOK");
    return form.exec() == QDialog::Accepted;
}

// A single available company is taken without asking, and several bring up the choice. With none,
// the administrator is led to create the first one and anybody else is turned away.
bool TMainForm::Cegvalasztas(QLabel *status)
{
    QSqlQuery cegek = TBejelentkezesForm::ValaszthatoCegek(Futas.AktFelhasznaloID);
    if (cegek.next()) {
        // Read before the second next(), which moves off this row.
        const int id = cegek.value(0).toInt();
        if (!cegek.next()) {
            Futas.AktCegID = id;
            return true;
        }
        LabelCegValasztas->show();
        TBejelentkezesForm form;
        form.BelepesiMod = QStringLiteral("CEGEK");
        return form.exec() == QDialog::Accepted;
    }
    if (!RendszergazdaBelepve()) {
        Figyelmeztetes(QStringLiteral("Nincs jogosultsága belépni a programba!"), QStringLiteral("Figyelmeztetés"));
        return false;
    }
    if (status)
        status->setText(QStringLiteral("Első cég létrehozása"));
    TCegekModForm form;
    // With 0 no existing company is edited; the id of the one created comes back in MentettID.
    form.SzerkesztettID = 0;
    if (form.exec() != QDialog::Accepted)
        return false;
    Futas.AktCegID = form.MentettID;
    return true;
}

// Enters the company that Futas.AktCegID names, so that must be set beforehand. It opens the
// company's database, checks its tables and then brings the caption, links and settings in line
// with it.
bool TMainForm::Cegbelepes()
{
    QSqlQuery ceg = db::exec(DataModule1->RendszerConnection(), QStringLiteral("select CEGNEV,ADATBAZIS from CEGEK where ID=?"), {Futas.AktCegID});
    if (!ceg.next()) {
        Figyelmeztetes(QStringLiteral("A céges adatbázis nem található!"), QStringLiteral("Figyelmeztetés"));
        return false;
    }
    const QString cegnev = ceg.value(0).toString();
    const QString adatbazis = ceg.value(1).toString();
    const QSqlDatabase conn = DataModule1->MainConnection();
    TFolyamatbanForm &folyamat = Folyamatban();
    folyamat.Mutat();
    bool ok = AdatbazisKapcsolodas(conn, adatbazis, folyamat.UzenetLabel);
    // Closed whatever the result was, so that no progress window is left over a failed entry.
    folyamat.close();
    if (ok) {
        folyamat.Mutat();
        // Needs the open connection, hence it is skipped when connecting failed.
        ok = CegesTablakEllenorzese(conn, folyamat.UzenetLabel, true);
        folyamat.close();
    }
    // Caption, links and settings have not been touched up to here.
    if (!ok)
        return false;

    // The administrator sees the bare company name, another user also the own name after it, as in
    // "Cég (Felhasználó)".
    const QString felirat = RendszergazdaBelepve() ? cegnev : cegnev + QStringLiteral(" (") + Futas.AktFelhasznaloNev + QLatin1Char(')');
    CegnevFelirat(felirat);
    // The company's address is not set yet: the settings are worth a look first.
    FigyelemShape->setVisible(BeallitasOlvas(Beall::CegCim).trimmed().isEmpty());
    ModulFuggoEljaras();
    AlabeallitasokEGYSZERIBetoltese();
    // The Windows mouse-wheel setting that the company key MOUSEWHEELROUTINGCHECK guards has no
    // counterpart here; the key itself stays for the settings dialog.
    return true;
}

// Despite its name this runs at each company entry and again after a reconnection, so every step
// in it must bear repeating.
void TMainForm::AlabeallitasokEGYSZERIBetoltese()
{
    Futas.MennyisegTizedes = BeallitasOlvasEgesz(Beall::MennyisegTizedes, 0, 6);
    Futas.EgysegarTizedes = BeallitasOlvasEgesz(Beall::EgysegarTizedes, 0, 4);
    Futas.ReszosszegTizedes = BeallitasOlvasEgesz(Beall::ReszosszegTizedes, 0, 2);
    Futas.VegosszegTizedes = BeallitasOlvasEgesz(Beall::VegosszegTizedes, 0, 2);
    // Not read from a setting: the amount payable has no decimals.
    Futas.FizetendoTizedes = 0;
    PDFBeallitasokBetoltese();
    Futas.NyomtatasiFontKorrekcio =
        BeallitasOlvas(Beall::NyomtatasiFontKorrekcio) == QLatin1String("1");
    // Warehouse rights are stored per user and company, so a company switch must load them again.
    Futas.EngedelyezettRaktarak = RaktarJogokBetoltese();
    TobbRaktarMenuOnOff();
}

void TMainForm::ModulFuggoEljaras()
{
    // isHidden asks for the link's own state; isVisible would also be false as long as the main
    // window itself is not on screen.
    LabelUserKarb->setVisible(!LabelCegKarb->isHidden());
    // The administrator does not get this link; for others the right decides.
    LabelJelszoMod->setVisible(!RendszergazdaBelepve()
                               && JogosultsagVizsgalat(Jog::JelszoModositas.kod, 0, Futas.AktFelhasznaloID, true));
    CegesLinkekIgazitasa();
}

void TMainForm::CegesLinkekIgazitasa()
{
    // The links stand right-aligned under the company caption, a tenth of a link's width apart.
    m_linkSor->setSpacing(qRound(LabelCegKarb->sizeHint().width() * 0.1));
}

void TMainForm::CegValasztasKinalas(bool kinalva)
{
    LabelCegValasztas->setVisible(kinalva);
    CegesLinkekIgazitasa();
}

void TMainForm::CegnevFelirat(const QString &felirat)
{
    // The tooltip keeps the full text, from which the caption is shortened anew after each resize.
    // The label's own text may already be cut and would not grow back when the window widens.
    FeliratCegnev->setToolTip(felirat);
    FeliratCegnevKiirasFrissites();
}

void TMainForm::FeliratCegnevKiirasFrissites()
{
    QString szoveg = FeliratCegnev->toolTip();
    QString kiirt = szoveg;
    // The caption may not come nearer than 20 pixels to the right end of the program title; both
    // edges are measured in the coordinates of the header.
    const int hatar = AblakFejFelirat->mapTo(Fejlec, QPoint(AblakFejFelirat->width(), 0)).x() + 20;
    const int jobbSzel = FeliratCegnev->mapTo(Fejlec, QPoint(FeliratCegnev->width(), 0)).x();
    const QFontMetrics metrika = FeliratCegnev->fontMetrics();
    // The text is right-aligned, so its left end is the right edge less its width. With the edge
    // at 800 and the limit at 300, a text 560 wide would begin at 240, and characters are dropped
    // until text and dots together fit into 500. If nothing fits, the loop ends with the dots
    // alone.
    while (!szoveg.isEmpty() && jobbSzel - metrika.horizontalAdvance(kiirt) < hatar) {
        szoveg.chop(1);
        kiirt = szoveg + QStringLiteral("...");
    }
    FeliratCegnev->setText(kiirt);
}

void TMainForm::TobbRaktarMenuOnOff()
{
    // Stock listed by warehouse says something only when there are several, so the command is
    // hidden otherwise.
    RaktarankentiKeszletMenu->setVisible(TobbRaktarVan(true));
}
