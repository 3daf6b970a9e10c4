/*
 * Prepares the application object, builds the main window and takes it through a start-up that
 * ends in a connection to the system database. AlkalmazasElokeszitese sets the locale and the
 * translations. FormCreate then gathers its values in layers: stored settings first, command-line
 * switches over them, and the result is normalised into the server and instance names that the
 * service start and the connection depend on. The picture store has to exist before the colours
 * and the window icon are applied. The first show of the window runs the screen, DPI and date
 * format checks.
 */
#include "core/main.h"

#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "core/dmunit.h"
#include "core/folyamatban.h"
#include "core/keptar.h"
#include "core/splash.h"
#include "platform/system/system.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QScreen>
#include <QSysInfo>
#include <QVBoxLayout>

TMainForm *MainForm = nullptr;

// The lowest byte is red, then green, then blue, the reverse of the usual RRGGBB order. 33023 is
// 0x0080FF, so it gives red 255, green 128, blue 0. Bits above the third byte are ignored.
QColor WindowsSzin(int value)
{
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

// The inverse of WindowsSzin: red 255, green 128, blue 0 gives 255 + 128 * 256 = 33023. Alpha is
// dropped.
int WindowsSzinErtek(const QColor &color)
{
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

// The macro must expand to a string literal, since QStringLiteral builds the string at compile
// time.
QString ProgramVerzioSzoveg()
{
    return QStringLiteral(DULVEMO_VERSION);
}

TMainForm::TMainForm(QWidget *parent)
    : QMainWindow(parent)
{
    // Set before the interface is built, so that code running from here on can already reach the
    // window through the global pointer.
    MainForm = this;
    setObjectName(QStringLiteral("MainForm"));
    FeluletLetrehozasa();
}

TMainForm::~TMainForm()
{
    delete FolyamatbanForm;
    delete KepTarForm;
    // Cleared only while it still points here, so destroying this window leaves a pointer to
    // another one intact.
    if (MainForm == this)
        MainForm = nullptr;
}

// Creates the widgets without their colours; SzinekBeallitasa must follow, and FormCreate fills in
// the title and the version. The frames fill their own background, otherwise the palette colours
// set later would not be painted.
void TMainForm::FeluletLetrehozasa()
{
    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    Fejlec = new QFrame(central);
    Fejlec->setAutoFillBackground(true);
    auto *fej = new QHBoxLayout(Fejlec);
    AblakFejFelirat = new QLabel(Fejlec);
    QFont fejFont = AblakFejFelirat->font();
    fejFont.setBold(true);
    fejFont.setPointSize(14);
    AblakFejFelirat->setFont(fejFont);
    LabelVerzioFelirat = new QLabel(QStringLiteral("Verziószám:"), Fejlec);
    LabelVerzio = new QLabel(Fejlec);
    LabelNevjegy = new QLabel(QStringLiteral("Névjegy"), Fejlec);
    FeliratCegnev = new QLabel(Fejlec);
    FeliratCegnev->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *feliratok = new QVBoxLayout;
    feliratok->addWidget(AblakFejFelirat);
    auto *verzio = new QHBoxLayout;
    verzio->addWidget(LabelVerzioFelirat);
    verzio->addWidget(LabelVerzio);
    verzio->addWidget(LabelNevjegy);
    verzio->addStretch();
    feliratok->addLayout(verzio);
    fej->addLayout(feliratok);
    fej->addStretch();
    fej->addWidget(FeliratCegnev);
    layout->addWidget(Fejlec);

    FejlecCsik = new QFrame(central);
    FejlecCsik->setFixedHeight(3);
    FejlecCsik->setAutoFillBackground(true);
    layout->addWidget(FejlecCsik);

    Munkaterulet = new QFrame(central);
    Munkaterulet->setAutoFillBackground(true);
    // Stretch 1 gives the work area all the spare height; the header and the strip keep theirs.
    layout->addWidget(Munkaterulet, 1);
    setCentralWidget(central);
}

void TMainForm::TelepitesiErtekekBetoltese()
{
    ProgramUtvonal = RegOlvas(false, QString(), Kulcs::ProgramUtvonala, QApplication::applicationDirPath());
    SQLFelhasznalo = RegOlvas(false, QString(), Kulcs::SqlUser, Kulcs::SqlUserAlap);
    // The flag chooses which of two stored values serves as the fallback passed to the SqlPass
    // read below.
    const QString alapJelszo = RegOlvas(false, QString(), Kulcs::OldSqlPass, QString()) == QLatin1String("1")
                                 ? RegOlvas(false, QString(), Kulcs::RegiAlapSqlJelszo, QString())
                                 : RegOlvas(false, QString(), Kulcs::AlapSqlJelszo, QString());
    SQLJelszo = RegOlvas(false, QString(), Kulcs::SqlPass, alapJelszo);
    Adatforras = RegOlvas(false, QString(), Kulcs::Adatforras, QString()).toUpper();
}

// A value is attached to its switch with no space: "-Ssrv1\abc" sets SRV1\ABC. When a switch is
// repeated, the last one wins. Matching is by prefix, so a new switch starting with -U, -P or -S
// must be tested before these: "-PRINT" would otherwise be read as -P with the value "RINT".
void TMainForm::ParancssorFeldolgozas(const QStringList &arguments)
{
    for (const QString &arg : arguments) {
        if (arg.startsWith(QLatin1String("-RESET"), Qt::CaseInsensitive))
            ResetParameter = true;
        else if (arg.startsWith(QLatin1String("-KEPPDF"), Qt::CaseInsensitive))
            KepPDFParameter = true;
        else if (arg.startsWith(QLatin1String("-U"), Qt::CaseInsensitive))
            SQLFelhasznalo = arg.mid(2);
        else if (arg.startsWith(QLatin1String("-P"), Qt::CaseInsensitive))
            SQLJelszo = arg.mid(2);
        else if (arg.startsWith(QLatin1String("-S"), Qt::CaseInsensitive))
            Adatforras = arg.mid(2).toUpper().trimmed();
    }
}

// Needs SzamitogepNev, which stands in for a missing server name. With computer PC1, an empty
// source becomes PC1 plus the fixed instance suffix, and "SRV" gets the same suffix, while
// "SRV\SQL2" is kept and splits into SRV and SQL2.
void TMainForm::AdatforrasNormalizalas()
{
    if (Adatforras.trimmed().isEmpty())
        Adatforras = SzamitogepNev + QStringLiteral("\\KALVORENTA");
    else if (!Adatforras.contains(QLatin1Char('\\')))
        Adatforras += QStringLiteral("\\KALVORENTA");
    // Two closing backslashes mean a server without an instance name: "SRV\\" becomes "SRV" with
    // PeldanyNev empty. The backslashes also keep the branch above from appending the suffix.
    if (Adatforras.endsWith(QLatin1String("\\\\"))) {
        Adatforras.chop(2);
        SzerverNev = Adatforras;
        PeldanyNev.clear();
    } else {
        SzerverNev = Adatforras.section(QLatin1Char('\\'), 0, 0);
        PeldanyNev = Adatforras.section(QLatin1Char('\\'), 1);
    }
}

void TMainForm::FelhasznaloiErtekekBetoltese()
{
    EnterNavigacio = RegOlvas(true, Kulcs::Beallitasok, QStringLiteral("Navigálás"), QStringLiteral("Enter")) == QLatin1String("Enter");
    GridBetumeret = RegOlvas(true, Kulcs::Beallitasok, QStringLiteral("Táblázat betűméret"), QStringLiteral("8")).toInt();
    TermekSzuresMegtartas =
        RegOlvas(true, Kulcs::Beallitasok, QStringLiteral("Termék szűrés megtartása"), QStringLiteral("0")) == QLatin1String("1");
}

void TMainForm::SzinekBeallitasa()
{
    HatterSzin = WindowsSzin(16575460);
    FejlecSzin = Qt::white;
    FejlecBetuSzin = Qt::black;
    LinkBetuSzin = WindowsSzin(12997632);
    FejlecCsikSzin = WindowsSzin(33023);
    MunkateruletSzin = WindowsSzin(16309203);
    GombSzin = WindowsSzin(16575460);
    FigyelemDobozSzin = WindowsSzin(14024703);
    FigyelemKeretSzin = WindowsSzin(11235900);
    FigyelmeztetoSzin = WindowsSzin(3026221);
    // Text that is not a whole number falls back to the default, so a damaged setting cannot
    // produce an arbitrary colour.
    auto felhasznaloiSzin = [](const QString &key, int defaultValue) {
        bool ok = false;
        const int value = RegOlvas(true, Kulcs::Szinek, key, QString::number(defaultValue)).trimmed().toInt(&ok);
        return WindowsSzin(ok ? value : defaultValue);
    };
    ToroltSorSzin = felhasznaloiSzin(QStringLiteral("TöröltLabel"), 8421631);
    FigyelemSorSzin = felhasznaloiSzin(QStringLiteral("Figyelematablazatban"), 12582911);
    AktualisSorSzin = felhasznaloiSzin(QStringLiteral("Aktuális sor"), 16777215);
    ListaSatirozasSzin = felhasznaloiSzin(QStringLiteral("Lista nyomtatás brush"), 14474460);

    // Changes one role in a copy of the widget's palette, so its other colours stay as they were.
    auto fest = [](QWidget *w, QPalette::ColorRole role, const QColor &color) {
        QPalette pal = w->palette();
        pal.setColor(role, color);
        w->setPalette(pal);
    };
    if (KepTarForm)
        setWindowIcon(KepTarForm->Ikon(QStringLiteral("Ikon")));
    fest(this, QPalette::Window, HatterSzin);
    fest(Fejlec, QPalette::Window, FejlecSzin);
    for (QLabel *label : {AblakFejFelirat, LabelVerzioFelirat, FeliratCegnev})
        fest(label, QPalette::WindowText, FejlecBetuSzin);
    for (QLabel *label : {LabelVerzio, LabelNevjegy})
        fest(label, QPalette::WindowText, LinkBetuSzin);
    fest(FejlecCsik, QPalette::Window, FejlecCsikSzin);
    fest(Munkaterulet, QPalette::Window, MunkateruletSzin);
}

// The splash may be null; progress texts are then skipped. The return value is the outcome of the
// database connection alone.
bool TMainForm::FormCreate(const QStringList &arguments, TSplashForm *splash)
{
    QLabel *status = splash ? splash->UzenetLabel : nullptr;
    auto allapot = [&](const QString &text) {
        if (status)
            status->setText(text);
        // The start-up steps do not return to the event loop, so a new text is painted only if
        // events are processed here. Other pending events run at this point too.
        QApplication::processEvents();
    };

    if (!FolyamatbanForm)
        new TFolyamatbanForm;
    FeliratCegnev->clear();
    AktFelhasznaloID = 0;
    AktFelhasznaloNev.clear();
    AktLoginNev.clear();

    TelepitesiErtekekBetoltese();
    ProgramVerzio = ProgramVerzioSzoveg();
    setWindowTitle(QStringLiteral("KALVORENTA Dulvemo"));
    QApplication::setApplicationDisplayName(QString());
    AblakFejFelirat->setText(QStringLiteral("KALVORENTA Dulvemo"));
    LabelVerzio->setText(ProgramVerzio);

    SzamitogepNev = GepNev().toUpper();
    // Runs after the stored values are loaded, so that switches override them, and before
    // normalisation, so that a source given with -S is completed as well.
    ParancssorFeldolgozas(arguments);
    AdatforrasNormalizalas();

    AblakPoziciok.clear();
    WindowsVerzio = QSysInfo::prettyProductName().toUpper();
    if (WindowsVerzio.isEmpty())
        WindowsVerzio = QStringLiteral("n/a");

    allapot(QStringLiteral("Képek és színek betöltése"));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Must come before SzinekBeallitasa, which takes the window icon from this form and skips it
    // when there is none.
    if (!KepTarForm)
        new TKepTarForm;
    SzinekBeallitasa();
    FelhasznaloiErtekekBetoltese();
    QApplication::restoreOverrideCursor();

    // Comes before the connection, which may need the service running. The stored switch counts as
    // on until it is set to something other than "1".
    if (SzerverGepen(SzerverNev) && RegOlvas(true, Kulcs::Running, QStringLiteral("SQLAgent"), QStringLiteral("1")) == QLatin1String("1"))
        SQLSzolgaltatasInditas(SzamitogepNev, PeldanyNev, status);

    return AdatbazisKapcsolodas(DataModule1->RendszerConnection(), RendszerAdatbazisNev, status);
}

void TMainForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_elsoMegjelenes) {
        // Cleared before the call because the message boxes in FormShow run their own event loop,
        // where another show event would start the checks again.
        m_elsoMegjelenes = false;
        FormShow();
    }
}

void TMainForm::FormShow()
{
    // A check without a stored value is on.
    auto kapcsolo = [](const QString &key) {
        return RegOlvas(true, Kulcs::Beallitasok, key, QStringLiteral("1")) == QLatin1String("1");
    };
    RovidDatumFormatum = QLocale().dateFormat(QLocale::ShortFormat).remove(QLatin1Char(' '));

    const QScreen *screen = this->screen() ? this->screen() : QApplication::primaryScreen();
    const QSize size = screen ? screen->size() : QSize(1024, 768);
    const double ppi = screen ? screen->logicalDotsPerInch() : 96.0;
    if ((size.width() < 1024 || size.height() < 600) && kapcsolo(QStringLiteral("Felbontás ellenőrzés")))
        Figyelmeztetes(QStringLiteral("FIGYELEM!\r\nÖn olyan alacsony képernyőfelbontást használ, mellyel a program nem használható!\r\n"
                                      "A program futtatásához legalább 1024x600 képernyőfelbontás szükséges!"),
                       QStringLiteral("Figyelmeztetés"));
    // Warns only if a 1024x600 window scaled to this DPI would fill or exceed the screen. At 120
    // DPI it needs 1280x750, so a 1280 wide screen gets the warning and a 1920x1080 one does not.
    if (ppi > 96 && (qRound(1024 * ppi / 96) >= size.width() || qRound(600 * ppi / 96) >= size.height())
        && kapcsolo(QStringLiteral("DPI ellenőrzés")))
        Figyelmeztetes(QStringLiteral("FIGYELEM!\r\n\r\nÖn a Windows-t jelenleg nem az alapbeállítás szerinti betűmérettel használja, ezért egyes "
                                      "ablakok nem fognak kiférni a képernyőre, illetve egyéb megjelenítési hibákat tapasztalhat!\r\n\r\n"
                                      "A megjelenítési hibák elhárításához állítsa vissza a Windows-t a normál (100%-os vagy 96 DPI-s) "
                                      "betűméretre, majd indítsa újra számítógépét!"),
                       QStringLiteral("Figyelmeztetés"));
    if (!RovidDatumFormatum.toUpper().startsWith(QLatin1String("YY")) && kapcsolo(QStringLiteral("Dátumformátum vizsgálat induláskor"))) {
        const QString text = QStringLiteral("A Windows jelenlegi dátumformátuma (%1) eltér a magyar dátumformátumtól (yyyy.MM.dd.)!\r\n"
                                            "Módosítsa a Windows területi beállítását, amennyiben szeretné, hogy a dátumok megjelenítése "
                                            "év-hó-nap szerint történjen!\r\n\r\n"
                                            "Szeretné, hogy ez az üzenet a program következő indulásakor is megjelenjen?")
                                 .arg(RovidDatumFormatum);
        // "No" writes "0" under the key the condition above reads, so the question stays away at
        // later starts.
        if (Kerdes(text, QStringLiteral("Figyelem")) == QMessageBox::No)
            RegIras(true, Kulcs::Beallitasok, QStringLiteral("Dátumformátum vizsgálat induláskor"), QStringLiteral("0"));
    }
    // Only the width follows the DPI: at 120 it is 830 * 120 / 96 = 1037.5, rounded to 1038.
    setMinimumSize(qRound(830 * ppi / 96), 600);
}

void AlkalmazasElokeszitese(QApplication &app)
{
    // The library's compiled-in resources must be registered by name from a static build.
    Q_INIT_RESOURCE(schema);
    // Has to precede the translator's load, where QLocale() returns this default and so selects
    // the Hungarian file.
    QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
    QApplication::setOrganizationName(QStringLiteral("KALVORENTA"));
    QApplication::setApplicationName(QStringLiteral("Dulvemo"));
    QApplication::setApplicationVersion(ProgramVerzioSzoveg());
    auto *translator = new QTranslator(&app);
    // A missing translation is no error: Qt's own texts then stay untranslated, and the unused
    // translator goes with its parent, the application.
    if (translator->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
}
