// The per-user panels of the settings dialog: handling, printer and colours.

#include "app/beallitasfo.h"

#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "core/futasiallapot.h"
#include "app/beallitasfo_p.h"
#include "app/main.h"
#include "platform/report/printerservice.h"
#include "platform/ui/colordialogservice.h"
#include "platform/ui/filedialogservice.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace beallitasfo;

namespace {

// The codes run parallel to the items of ComboTermekTallozas: KodBetoltes and KodMentes pair them
// by position. A stored "CIKKSZAM" is index 2 here and so shows "Cikkszám". Reorder or extend both
// lists together, or stored choices will change their meaning.
const QStringList TermekTallozasKodok{QStringLiteral("MEGNEVEZES"), QStringLiteral("TERMEKKOD"), QStringLiteral("CIKKSZAM")};
// Parallel to the items of ComboElsodlegesSzures; the last code, "KELT", belongs to the item
// "Dátum".
const QStringList ElsodlegesSzuresKodok{QStringLiteral("BIZONYLATSZAM"), QStringLiteral("UGYFELNEV"), QStringLiteral("KELT")};
// Parallel to the items of ComboKimutIdoszak. The leading "-" is a real code that stands for no
// date filter, so it is stored like the others.
const QStringList KimutIdoszakKodok{QStringLiteral("-"), QStringLiteral("EV"), QStringLiteral("HO"), QStringLiteral("HET"),
                                    QStringLiteral("NAP")};
// Parallel to the six items of PDFComboQual: "DRAFT" goes with "Vázlat (formázás nélkül)" and
// "200" with "Maximális (lassú)".
const QStringList PdfMinosegKodok{QStringLiteral("DRAFT"), QStringLiteral("108"), QStringLiteral("125"),
                                  QStringLiteral("150"), QStringLiteral("175"), QStringLiteral("200")};
// These texts are data as well as captions. KezelesMentes cuts the number out of the second word
// and KezelesBeallBtnClick rebuilds the whole text from it, so a change of wording has to be made
// there too. The item for keeping everything must stay last, because loading finds it by position.
const QStringList AutMentesFajlokElemek{QStringLiteral("Utolsó 3 mentés"),  QStringLiteral("Utolsó 5 mentés"),
                                        QStringLiteral("Utolsó 7 mentés"),  QStringLiteral("Utolsó 10 mentés"),
                                        QStringLiteral("Utolsó 14 mentés"), QStringLiteral("Utolsó 30 mentés"),
                                        QStringLiteral("Minden megtartása")};

// A colour sample that can be clicked. A plain QLabel has no click signal, so the mouse release
// reaches the dialog through the event filter installed here. A new sample must also be added to
// the list in TBeallitasFoForm::eventFilter, otherwise clicking it does nothing.
QLabel *SzinMinta(QWidget *parent, QObject *figyelo)
{
    auto *minta = new QLabel(parent);
    minta->setFixedSize(60, 20);
    minta->setFrameShape(QFrame::Box);
    // Without this the label would not paint its own background, and the colour set in the palette
    // would stay invisible.
    minta->setAutoFillBackground(true);
    minta->installEventFilter(figyelo);
    return minta;
}

// The palette of the sample is the only place where a colour picked but not yet saved is kept;
// MintaSzin reads it back from the same palette role.
void SzinBeallitas(QLabel *minta, const QColor &szin)
{
    QPalette pal = minta->palette();
    pal.setColor(QPalette::Window, szin);
    minta->setPalette(pal);
}

QColor MintaSzin(const QLabel *minta)
{
    return minta->palette().color(QPalette::Window);
}

void MintaMentes(const QLabel *minta, const BeallitasTetel &beallitas)
{
    // The colour is stored as the decimal text of the number that WindowsSzinErtek gives, not as a
    // Qt colour name.
    BeallitasIras(beallitas, QString::number(WindowsSzinErtek(MintaSzin(minta))));
}

// A printer or tray combo: the list with "Default" shown as "Alapértelmezett", the stored name
// selected; a name no longer in the list selects nothing.
void NyomtatoListaBetoltes(QComboBox *combo, const QStringList &nevek, const BeallitasTetel &beallitas)
{
    // The panel can be loaded repeatedly, so the old items go first; otherwise each loading would
    // add the names again.
    combo->clear();
    for (const QString &nev : nevek)
        combo->addItem(AlapertelmezettCsere(nev));
    // The stored name gets the same replacement as the items, so that the two texts can match.
    // When findText gives -1, the combo is left with no selection, which NyomtatoListaMentes takes
    // as the sign to write nothing.
    combo->setCurrentIndex(combo->findText(AlapertelmezettCsere(BeallitasOlvas(beallitas))));
}

// A printer or tray that is not in the list any more is kept as it was stored.
void NyomtatoListaMentes(const QComboBox *combo, const BeallitasTetel &beallitas)
{
    // The shown text goes back through AlapertelmezettCsere, so the function has to work in both
    // directions for the default entry to be stored under its original name.
    if (combo->currentIndex() >= 0)
        BeallitasIras(beallitas, AlapertelmezettCsere(combo->currentText()));
}

} // namespace

// --- Handling panel ------------------------------------------------------------------------------

void TBeallitasFoForm::KezelesPanelLetrehozasa()
{
    // Only the controls are made here. Their values come from KezelesBeallBtnClick, which
    // therefore needs this method to have run before it.
    KezelesPanel = new QFrame(this);
    auto *layout = new QGridLayout(KezelesPanel);
    // Every call of Csoport puts the form layout of the new group in this pointer. The rows of a
    // group must be added before the next call, or they would land in the wrong box.
    QFormLayout *sorok = nullptr;

    QGroupBox *enter = Csoport(QStringLiteral("ENTER billentyű használata"), KezelesPanel, &sorok);
    // The two radio buttons share one parent, so Qt keeps them mutually exclusive and
    // KezelesMentes can read the choice from CBENTERKELL alone.
    CBENTERKELL = new QRadioButton(QStringLiteral("Az ENTER billentyűt a mezők közötti navigáláshoz használom"), enter);
    CBENTERNEMKELL = new QRadioButton(QStringLiteral("Az ENTER billentyűt az ablak elfogadásához használom (pl. Mentés gomb)"), enter);
    sorok->addRow(CBENTERKELL);
    sorok->addRow(CBENTERNEMKELL);
    layout->addWidget(enter, 0, 0);

    QGroupBox *egyeb = Csoport(QString(), KezelesPanel, &sorok);
    CBFolyamatosRogzitesUzenet = Jelolo(QStringLiteral("Folyamatos rögzítés üzemmódban a mentés után legyen üzenet"), egyeb);
    CBUgrasElsoSzamlara = Jelolo(QStringLiteral("Bizonylatok áttekintésénél ugrás a táblázat első sorára"), egyeb);
    CBKilepKerdes = Jelolo(QStringLiteral("Programból történő kilépéskor mindig legyen figyelmeztető üzenet"), egyeb);
    CBFolyamatosSzamlaTetel = Jelolo(QStringLiteral("Folyamatos rögzítés bekapcsolása a bizonylatok készítésénél"), egyeb);
    CBNyomtTilt = Jelolo(QStringLiteral("Bizonylatok mentésekor ne legyen nyomtatásra vonatkozó kérdés"), egyeb);
    CBSzuroAblakKell = Jelolo(QStringLiteral("A bizonylatok áttekintése és a kimutatások előtt mindig legyen szűrő ablak"), egyeb);
    CBTermekSzurMemo = Jelolo(QStringLiteral("Terméknyilvántartás szűrés megjegyzése bizonylat kiállításakor"), egyeb);
    CBVillamszures = Jelolo(QStringLiteral("Megnevezésre (névre) történő villámszűrés a partner- és cikktörzsben"), egyeb);
    CBMouseWheelRouting = Jelolo(QStringLiteral("Inaktív ablak görgetés Windows funkció használatának engedélyezése"), egyeb);
    for (QCheckBox *box : {CBFolyamatosRogzitesUzenet, CBUgrasElsoSzamlara, CBKilepKerdes, CBFolyamatosSzamlaTetel, CBNyomtTilt,
                           CBSzuroAblakKell, CBTermekSzurMemo, CBVillamszures, CBMouseWheelRouting})
        sorok->addRow(box);
    // Spans rows 1 and 2 of the left column, beside the backup and warehouse groups that take one
    // row each on the right.
    layout->addWidget(egyeb, 1, 0, 2, 1);

    QGroupBox *szures = Csoport(QString(), KezelesPanel, &sorok);
    ComboTermekTallozas = Lenyilo({QStringLiteral("Megnevezés"), QStringLiteral("Termékkód"), QStringLiteral("Cikkszám")}, szures);
    ComboElsodlegesSzures = Lenyilo({QStringLiteral("Bizonylatszám"), QStringLiteral("Partner neve"), QStringLiteral("Dátum")}, szures);
    ComboKimutIdoszak = Lenyilo({QStringLiteral("Nincs dátum szűrés"), QStringLiteral("Aktuális év"), QStringLiteral("Aktuális hónap"),
                                 QStringLiteral("Aktuális hét"), QStringLiteral("Aktuális nap")},
                                szures);
    sorok->addRow(QStringLiteral("Termék keresésnél elsődleges adat:"), ComboTermekTallozas);
    sorok->addRow(QStringLiteral("Szűréseknél elsődleges adat:"), ComboElsodlegesSzures);
    sorok->addRow(QStringLiteral("Szűréseknél felajánlott időszak:"), ComboKimutIdoszak);
    layout->addWidget(szures, 0, 1);

    QGroupBox *mentes = Csoport(QString(), KezelesPanel, &sorok);
    // Left empty here, since KezelesBeallBtnClick fills the list of days at each loading.
    MentesFigyelemCombo = new QComboBox(mentes);
    ComboAutMentes = Lenyilo({QStringLiteral("Kikapcsolva"), QStringLiteral("Napi egyszer"), QStringLiteral("Minden kilépéskor")}, mentes);
    ComboAutMentesFajlok = Lenyilo(AutMentesFajlokElemek, mentes);
    EditAutMentesHelye = new QLineEdit(mentes);
    // The folder cannot be typed. The event filter turns a click or a key press in this field into
    // a call of AutMentesHelyeValasztas.
    EditAutMentesHelye->setReadOnly(true);
    EditAutMentesHelye->installEventFilter(this);
    sorok->addRow(QStringLiteral("Biztonsági mentésre történő figyelmeztetés:"), MentesFigyelemCombo);
    sorok->addRow(QStringLiteral("Automatikus biztonsági mentés funkció:"), ComboAutMentes);
    sorok->addRow(QStringLiteral("Automatikus biztonsági mentések megtartása:"), ComboAutMentesFajlok);
    sorok->addRow(QStringLiteral("Automatikus biztonsági mentések helye:"), EditAutMentesHelye);
    layout->addWidget(mentes, 1, 1);
    connect(ComboAutMentes, &QComboBox::currentIndexChanged, this, &TBeallitasFoForm::AutMentesValtozas);

    QGroupBox *raktar = Csoport(QStringLiteral("Több raktár esetén érvényes beállítások"), KezelesPanel, &sorok);
    CBRaktarTermekei = Jelolo(QStringLiteral("Terméknyilvántartásban csak a raktárt érintő termékek megjelenítése"), raktar);
    CBAlapraktarkeszlete = Jelolo(QStringLiteral("Alapértelmezett raktár készletének mutatása az összes készlet helyett"), raktar);
    sorok->addRow(CBRaktarTermekei);
    sorok->addRow(CBAlapraktarkeszlete);
    layout->addWidget(raktar, 2, 1);
}

void TBeallitasFoForm::AutMentesValtozas()
{
    // Index 0 is "Kikapcsolva". Disabling the two controls leaves their values alone, and
    // KezelesMentes writes them even while automatic backup is off, so they are still there when
    // it is turned on again.
    const bool be = ComboAutMentes->currentIndex() != 0;
    ComboAutMentesFajlok->setEnabled(be);
    EditAutMentesHelye->setEnabled(be);
}

void TBeallitasFoForm::KezelesBeallBtnClick()
{
    // The running state in Futas is shown rather than the stored text; KezelesMentes sets both
    // together, which keeps them in step.
    CBENTERKELL->setChecked(Futas.EnterNavigacio);
    CBENTERNEMKELL->setChecked(!Futas.EnterNavigacio);
    // The last argument is the item chosen for an unknown code: index 2, "Cikkszám", here, index
    // 2, "Dátum", for the next combo, and index 0, no date filter, for the period.
    KodBetoltes(ComboTermekTallozas, Beall::TermekFelajanlasMezo, TermekTallozasKodok, 2);
    KodBetoltes(ComboElsodlegesSzures, Beall::ElsodlegesSzures, ElsodlegesSzuresKodok, 2);
    KodBetoltes(ComboKimutIdoszak, Beall::SzuresDatumIntervallum, KimutIdoszakKodok, 0);
    // Only boxes stored the plain way, "1" for checked, belong in this table. CBNyomtTilt and
    // CBMouseWheelRouting are stored the other way round and are loaded separately below.
    const std::pair<QCheckBox *, const BeallitasTetel &> jelolok[] = {
        {CBFolyamatosRogzitesUzenet, Beall::FolyamatosRogzitesUzenet}, {CBUgrasElsoSzamlara, Beall::UgrasElejere},
        {CBKilepKerdes, Beall::KilepesKerdes},                         {CBFolyamatosSzamlaTetel, Beall::FolyamatosRogzites},
        {CBSzuroAblakKell, Beall::SzuresKimutatasElott},               {CBTermekSzurMemo, Beall::TermekSzuresMegtartas},
        {CBVillamszures, Beall::Villamszures},                         {CBRaktarTermekei, Beall::AdottRaktarTermekei},
        {CBAlapraktarkeszlete, Beall::AlapraktarKeszlete}};
    for (const auto &[box, beallitas] : jelolok)
        JeloloBetoltes(box, beallitas);
    // The box says that no question should be asked, while the setting says whether to ask. So a
    // stored "0" checks the box, and KezelesMentes negates it again when writing.
    CBNyomtTilt->setChecked(BeallitasOlvas(Beall::NyomtatasKerdes) == QLatin1String("0"));

    // "Kikapcsolva" must be the first item, because then the index equals the number of days: "7
    // naponta" is at index 7, and the stored index can be read as the interval itself, with 0 for
    // no warning.
    MentesFigyelemCombo->clear();
    MentesFigyelemCombo->addItem(QStringLiteral("Kikapcsolva"));
    for (int nap = 1; nap <= 31; ++nap)
        MentesFigyelemCombo->addItem(QString::number(nap) + QStringLiteral(" naponta"));
    IndexBetoltes(MentesFigyelemCombo, Beall::MentesFigyelmeztetesNap, 0);
    // An invalid stored index selects 1, "Napi egyszer", so automatic backup then appears turned
    // on.
    IndexBetoltes(ComboAutMentes, Beall::AutomataMentes, 1);
    // Called by hand because currentIndexChanged is not emitted when loading leaves the index as
    // it was; the two dependent controls might then keep a wrong enabled state.
    AutMentesValtozas();
    const QString fajlok = BeallitasOlvas(Beall::AutomataMentesFajlok);
    // "0" selects the last item, which keeps everything. Any other value is looked up by its full
    // text: "10" becomes "Utolsó 10 mentés", index 3. A number that is not offered, such as "4",
    // gives -1 and ends at index 1, "Utolsó 5 mentés", in the line below.
    const int fajlIndex = fajlok == QLatin1String("0") ? AutMentesFajlokElemek.size() - 1
                                                       : AutMentesFajlokElemek.indexOf(QStringLiteral("Utolsó %1 mentés").arg(fajlok));
    ComboAutMentesFajlok->setCurrentIndex(fajlIndex >= 0 ? fajlIndex : 1);
    EditAutMentesHelye->setText(BeallitasOlvas(Beall::AutomataMentesUtvonal, AutomatikusMentesAlapHelye()));

    // Stored the other way round from the usual boxes: "0" means checked.
    CBMouseWheelRouting->setChecked(BeallitasOlvas(Beall::MouseWheelRoutingCheck) == QLatin1String("0"));
    // Once stored as checked, the box is locked, so the choice cannot be taken back here. The
    // disabled state also tells KezelesMentes not to show the warning again.
    CBMouseWheelRouting->setEnabled(!CBMouseWheelRouting->isChecked());
    (Futas.EnterNavigacio ? CBENTERKELL : CBENTERNEMKELL)->setFocus();
}

void TBeallitasFoForm::AutMentesHelyeValasztas()
{
    Informacio(QStringLiteral("A hely megváltoztatásához a megnyíló ablakban jelölje ki az automatikus mentések új helyét, majd kattintson "
                              "a Megnyitás gombra!"),
               QStringLiteral("Információ"));
    // The file picked serves only to name its folder. The dialog starts in the present folder with
    // a sample file name.
    const QString fajl = ui::fileDialogs().openFileName(this, QString(), QDir(EditAutMentesHelye->text()).filePath(QStringLiteral("példa mentésállomány.grm")),
                                                        QStringLiteral("Kalvorenta mentés fájlok (*.grm)"));
    // A cancelled dialog gives an empty name and the old folder stays. Otherwise the file name is
    // dropped: picking "D:/mentes/a.grm" leaves "D:/mentes". Only the field changes here; the
    // setting is written by KezelesMentes.
    if (!fajl.isEmpty())
        EditAutMentesHelye->setText(QDir::cleanPath(QFileInfo(fajl).absolutePath()));
}

bool TBeallitasFoForm::KezelesMentes()
{
    // The question comes before the first write, so an answer other than Yes leaves all settings
    // untouched. It is asked only when the box has just been checked, since KezelesBeallBtnClick
    // disables a box that was loaded as checked.
    if (CBMouseWheelRouting->isEnabled() && CBMouseWheelRouting->isChecked()
        && Kerdes(QStringLiteral("FIGYELEM!\r\n\r\nAz \"Inaktív ablakok görgetése rámutatásakor\" Windows funkció engedélyezését nem "
                                 "javasoljuk, mivel ez lehetővé teszi olyan letiltott ablakokhoz történő hozzáférést bármely alkalmazásban, "
                                 "ami szándékosan van letiltva! Abban az esetben, ha engedélyezi ezt a funkciót, úgy részlegesen elveszíti a "
                                 "garanciát a programra vonatkozóan! A beállítás elmentését követően Ön elveszíti a jogát, hogy az ehhez "
                                 "köthető programrészek működése kapcsán bármikor is reklamációval éljen, mivel ez a beállítás a program "
                                 "abnormális működéséhez vezethet és akár veszélyezteti az Ön adatainak biztonságát, konzisztenciáját!\r\n\r\n"
                                 "Biztos benne, hogy engedélyezi ezt a funkciót? (Ez a beállítás nem visszavonható és nem ajánlott!)"),
                  QStringLiteral("Figyelmeztetés"))
               != QMessageBox::Yes) {
        // With the box cleared, the next attempt to save goes through without the question, and
        // false tells the caller that nothing was saved.
        CBMouseWheelRouting->setChecked(false);
        return false;
    }
    BeallitasIras(Beall::Navigalas, CBENTERKELL->isChecked() ? QStringLiteral("Enter") : QStringLiteral("Tab"));
    // The running state is changed along with the setting, because eventFilter and the next
    // loading of the panel look at Futas.
    Futas.EnterNavigacio = CBENTERKELL->isChecked();
    // While Enter moves between the fields, the OK button must not be the default button, or Enter
    // would press it and close the editing.
    OkBtn->setDefault(!Futas.EnterNavigacio);
    KodMentes(ComboTermekTallozas, Beall::TermekFelajanlasMezo, TermekTallozasKodok);
    KodMentes(ComboElsodlegesSzures, Beall::ElsodlegesSzures, ElsodlegesSzuresKodok);
    KodMentes(ComboKimutIdoszak, Beall::SzuresDatumIntervallum, KimutIdoszakKodok);
    JeloloMentes(CBVillamszures, Beall::Villamszures);
    JeloloMentes(CBRaktarTermekei, Beall::AdottRaktarTermekei);
    JeloloMentes(CBAlapraktarkeszlete, Beall::AlapraktarKeszlete);
    JeloloMentes(CBSzuroAblakKell, Beall::SzuresKimutatasElott);
    // Negated, as the counterpart of the loading: a checked box stores that no question is asked.
    BeallitasIras(Beall::NyomtatasKerdes, BoolSzoveg(!CBNyomtTilt->isChecked()));
    JeloloMentes(CBUgrasElsoSzamlara, Beall::UgrasElejere);
    JeloloMentes(CBTermekSzurMemo, Beall::TermekSzuresMegtartas);
    // Kept in Futas as well, so that code reading the running state sees the new choice at once.
    Futas.TermekSzuresMegtartas = CBTermekSzurMemo->isChecked();
    JeloloMentes(CBFolyamatosSzamlaTetel, Beall::FolyamatosRogzites);
    JeloloMentes(CBFolyamatosRogzitesUzenet, Beall::FolyamatosRogzitesUzenet);
    JeloloMentes(CBKilepKerdes, Beall::KilepesKerdes);

    // The index is stored as it is and equals the number of days, thanks to the order in which the
    // list was filled.
    IndexMentes(MentesFigyelemCombo, Beall::MentesFigyelmeztetesNap);
    IndexMentes(ComboAutMentes, Beall::AutomataMentes);
    // The number between the first and the second blank of the item, "0" for keeping every backup.
    const QString darab = ComboAutMentesFajlok->currentText().section(QLatin1Char(' '), 1, 1);
    BeallitasIras(Beall::AutomataMentesFajlok, darab.toInt() > 0 ? darab : QStringLiteral("0"));
    BeallitasIras(Beall::AutomataMentesUtvonal, EditAutMentesHelye->text());
    // JeloloMentes cannot be used here, because it would store "1" for a checked box and this
    // setting uses "0".
    BeallitasIras(Beall::MouseWheelRoutingCheck, CBMouseWheelRouting->isChecked() ? QStringLiteral("0") : QStringLiteral("1"));
    return true;
}

// --- Printer panel -------------------------------------------------------------------------------

void TBeallitasFoForm::NyomtPanelLetrehozasa()
{
    NyomtPanel = new QFrame(this);
    auto *layout = new QVBoxLayout(NyomtPanel);
    QFormLayout *sorok = nullptr;

    layout->addWidget(Csoport(QStringLiteral("Nyomtató- és tálca beállítások"), NyomtPanel, &sorok));
    // The printer and tray combos stay empty until NyomtBeallBtnClick asks for the printers, so
    // each loading shows the current list.
    NyomtatoCombo = new QComboBox(NyomtPanel);
    TalcaCombo = new QComboBox(NyomtPanel);
    // This combo and PDFCombo are stored by item index. A new item may only be added at the end,
    // otherwise the stored values would point to different items.
    ComboDuplex = Lenyilo({QStringLiteral("Kikapcsolva"), QStringLiteral("Nyomtatóvezérelt leválogatás"),
                           QStringLiteral("Szimulált leválogatás")},
                          NyomtPanel);
    BoritekNyomtatoCombo = new QComboBox(NyomtPanel);
    BoritekTalcaCombo = new QComboBox(NyomtPanel);
    PDFCombo = Lenyilo({QStringLiteral("Beágyazott betűk nélkül (kis fájlméret)"), QStringLiteral("Beágyazott betűkkel (nagy fájlméret)")},
                       NyomtPanel);
    PDFComboQual = Lenyilo({QStringLiteral("Vázlat (formázás nélkül)"), QStringLiteral("Gyors"), QStringLiteral("Átlagos"),
                            QStringLiteral("Jó"), QStringLiteral("Magas (lassú)"), QStringLiteral("Maximális (lassú)")},
                           NyomtPanel);
    sorok->addRow(QStringLiteral("Alapértelmezett nyomtató:"), NyomtatoCombo);
    sorok->addRow(QStringLiteral("Alapértelmezett tálca:"), TalcaCombo);
    sorok->addRow(QStringLiteral("Duplex (kétoldalas) nyomtatás:"), ComboDuplex);
    sorok->addRow(QStringLiteral("Boríték, etikett, vonalkód nyomtató:"), BoritekNyomtatoCombo);
    sorok->addRow(QStringLiteral("Alapértelmezett tálca:"), BoritekTalcaCombo);
    sorok->addRow(QStringLiteral("PDF exportálás módja:"), PDFCombo);
    sorok->addRow(QStringLiteral("PDF exportálás minősége:"), PDFComboQual);

    layout->addWidget(Csoport(QStringLiteral("Margó beállítások"), NyomtPanel, &sorok));
    // Both captures and arguments rely on references: sorok is the layout of the group made last,
    // and edit is the member pointer itself, which receives the new field.
    const auto margo = [&](QLineEdit *&edit, const QString &felirat) {
        // Two digits limit each margin to 99 mm. The sum of a pair is checked only in NyomtMentes.
        edit = SzamMezo(2, NyomtPanel);
        auto *sor = new QHBoxLayout;
        sor->addWidget(edit);
        sor->addWidget(new QLabel(QStringLiteral("mm"), NyomtPanel));
        sor->addStretch();
        sorok->addRow(felirat, sor);
    };
    margo(EditListaFelsoMargo, QStringLiteral("Listák felső margó:"));
    margo(EditListaAlsoMargo, QStringLiteral("Listák alsó margó:"));
    margo(EditSzamlaFelsoMargo, QStringLiteral("Bizonylat felső margó:"));
    margo(EditSzamlaAlsoMargo, QStringLiteral("Bizonylat alsó margó:"));

    layout->addWidget(Csoport(QStringLiteral("Kimutatások stílus beállítása"), NyomtPanel, &sorok));
    CO_listasatir = SzinMinta(NyomtPanel, this);
    BetutipusLista = new QComboBox(NyomtPanel);
    sorok->addRow(QStringLiteral("Sorvezető satírozás színe:"), CO_listasatir);
    sorok->addRow(QStringLiteral("Betűtípus:"), BetutipusLista);
}

void TBeallitasFoForm::NyomtBeallBtnClick()
{
    SzinBeallitas(CO_listasatir, Futas.ListaSatirozasSzin);
    BetutipusListaFeltoltes(BetutipusLista);
    // Three steps: the stored font, then the default value of the setting if that font is not in
    // the list, and finally the first item. The list must be filled before the search.
    int betu = BetutipusLista->findText(BeallitasOlvas(Beall::ListaFontName));
    if (betu < 0)
        betu = BetutipusLista->findText(Beall::ListaFontName.Alap());
    BetutipusLista->setCurrentIndex(qMax(betu, 0));

    // The default entry is put in front of the names reported by the system, so there is something
    // to choose even when no printer is reported.
    QStringList nyomtatok{report::DefaultName};
    nyomtatok += report::printers().printerNames();
    const QStringList talcak = report::printers().trayNames(report::DefaultName);
    NyomtatoListaBetoltes(NyomtatoCombo, nyomtatok, Beall::Nyomtato);
    NyomtatoListaBetoltes(TalcaCombo, talcak, Beall::Talca);
    IndexBetoltes(ComboDuplex, Beall::Duplex, 0);
    NyomtatoListaBetoltes(BoritekNyomtatoCombo, nyomtatok, Beall::BoritekNyomtato);
    NyomtatoListaBetoltes(BoritekTalcaCombo, talcak, Beall::BoritekTalca);
    IndexBetoltes(PDFCombo, Beall::PdfAutoEmbedFonts, 0);
    // An unknown quality code selects index 1, "Gyors", which stands for "108".
    KodBetoltes(PDFComboQual, Beall::PdfQuality, PdfMinosegKodok, 1);
    EditListaFelsoMargo->setText(BeallitasOlvas(Beall::ListaMargoFelso));
    EditListaAlsoMargo->setText(BeallitasOlvas(Beall::ListaMargoAlso));
    EditSzamlaFelsoMargo->setText(BeallitasOlvas(Beall::BizonylatMargoFelso));
    EditSzamlaAlsoMargo->setText(BeallitasOlvas(Beall::BizonylatMargoAlso));
    NyomtatoCombo->setFocus();
}

bool TBeallitasFoForm::NyomtMentes()
{
    // The top and bottom margins are added separately for lists and for documents. 50 and 50 make
    // 100 and pass without a question, 60 and 41 make 101 and need a Yes. As nothing has been
    // written yet, refusing leaves every setting as it was.
    if ((SzamErtek(EditListaFelsoMargo) + SzamErtek(EditListaAlsoMargo) > 100
         || SzamErtek(EditSzamlaFelsoMargo) + SzamErtek(EditSzamlaAlsoMargo) > 100)
        && Kerdes(QStringLiteral("A szélsőséges margó beállítás hibás nyomtatáshoz vezethet! Biztos benne, hogy elmenti a megadott margó "
                                 "beállításokat?"),
                  QStringLiteral("Figyelmeztetés"))
               != QMessageBox::Yes)
        return false;
    NyomtatoListaMentes(NyomtatoCombo, Beall::Nyomtato);
    NyomtatoListaMentes(TalcaCombo, Beall::Talca);
    IndexMentes(ComboDuplex, Beall::Duplex);
    NyomtatoListaMentes(BoritekNyomtatoCombo, Beall::BoritekNyomtato);
    NyomtatoListaMentes(BoritekTalcaCombo, Beall::BoritekTalca);
    IndexMentes(PDFCombo, Beall::PdfAutoEmbedFonts);
    KodMentes(PDFComboQual, Beall::PdfQuality, PdfMinosegKodok);
    // Comes after both PDF settings are written, so anything it reads of them is already the new
    // value.
    PDFBeallitasokBetoltese();
    BeallitasIras(Beall::ListaMargoFelso, EditListaFelsoMargo->text());
    BeallitasIras(Beall::ListaMargoAlso, EditListaAlsoMargo->text());
    BeallitasIras(Beall::BizonylatMargoFelso, EditSzamlaFelsoMargo->text());
    BeallitasIras(Beall::BizonylatMargoAlso, EditSzamlaAlsoMargo->text());
    MintaMentes(CO_listasatir, Beall::ListaSatirozas);
    // NyomtBeallBtnClick shows the colour from Futas, so without this line the next opening of the
    // panel would bring back the old one.
    Futas.ListaSatirozasSzin = MintaSzin(CO_listasatir);
    BeallitasIras(Beall::ListaFontName, BetutipusLista->currentText());
    return true;
}

// --- Colour panel --------------------------------------------------------------------------------

void TBeallitasFoForm::SzinPanelLetrehozasa()
{
    SzinPanel = new QFrame(this);
    auto *layout = new QVBoxLayout(SzinPanel);
    layout->addWidget(new QLabel(QStringLiteral("Szín megváltoztatásához kattintson a kívánt színre!"), SzinPanel));
    QFormLayout *sorok = nullptr;
    layout->addWidget(Csoport(QStringLiteral("Táblázatban használt színek"), SzinPanel, &sorok));
    // The three samples carry no colour yet; SzinBeallBtnClick paints them from Futas.
    CO_toroltfelirat = SzinMinta(SzinPanel, this);
    CO_aktsor = SzinMinta(SzinPanel, this);
    CO_figyelematablazatban = SzinMinta(SzinPanel, this);
    sorok->addRow(QStringLiteral("Rejtett (inaktív) tétel:"), CO_toroltfelirat);
    sorok->addRow(QStringLiteral("Aktuális sor kijelölése:"), CO_aktsor);
    sorok->addRow(QStringLiteral("Figyelmeztetések:"), CO_figyelematablazatban);
    layout->addWidget(Csoport(QStringLiteral("Táblázatok beállításai"), SzinPanel, &sorok));
    // The field itself accepts any number of two digits. The range of 7 to 14 is enforced by
    // SzinMentes.
    EditTablazatBetuMeret = SzamMezo(2, SzinPanel);
    auto *sor = new QHBoxLayout;
    sor->addWidget(EditTablazatBetuMeret);
    sor->addWidget(new QLabel(QStringLiteral("(állítható 7-14-ig, javasolt méret: 8)"), SzinPanel));
    sor->addStretch();
    sorok->addRow(QStringLiteral("Táblázat betűmérete:"), sor);
}

void TBeallitasFoForm::SzinBeallBtnClick()
{
    SzinBeallitas(CO_toroltfelirat, Futas.ToroltSorSzin);
    SzinBeallitas(CO_aktsor, Futas.AktualisSorSzin);
    SzinBeallitas(CO_figyelematablazatban, Futas.FigyelemSorSzin);
    EditTablazatBetuMeret->setText(QString::number(Futas.GridBetumeret));
    EditTablazatBetuMeret->setFocus();
}

bool TBeallitasFoForm::SzinMentes()
{
    // Checked before anything is written, so a wrong size holds back the colours too. An emptied
    // field becomes "0" when it is left and is therefore refused; 7 and 14 themselves are
    // accepted.
    const int meret = SzamErtek(EditTablazatBetuMeret);
    if (meret < 7 || meret > 14) {
        Figyelmeztetes(QStringLiteral("A táblázat betűméretének 7 és 14 között kell lennie!"), QStringLiteral("Figyelmeztetés"));
        EditTablazatBetuMeret->setFocus();
        return false;
    }
    MintaMentes(CO_toroltfelirat, Beall::ToroltSor);
    MintaMentes(CO_figyelematablazatban, Beall::FigyelemSor);
    MintaMentes(CO_aktsor, Beall::AktualisSor);
    BeallitasIras(Beall::TablazatBetumeret, QString::number(meret));
    Futas.GridBetumeret = meret;
    // The refresh comes last, when the colours and the font size are already stored, so the main
    // window cannot work from a half-saved set. Without a main window there is nothing to refresh.
    if (TMainForm *foablak = EgyPeldany<TMainForm>())
        foablak->SzinekBeallitasa();
    return true;
}

void TBeallitasFoForm::SzinValasztas(QLabel *swatch)
{
    // The dialog opens with the present colour of the sample. Cancelling gives an invalid QColor,
    // which leaves the sample alone. A valid choice changes only the sample, and the setting
    // follows when the panel is saved.
    const QColor szin = ui::colorDialogs().color(this, MintaSzin(swatch));
    if (szin.isValid())
        SzinBeallitas(swatch, szin);
}

bool TBeallitasFoForm::eventFilter(QObject *watched, QEvent *event)
{
    // One filter serves controls of several panels. Returning true consumes the event, while break
    // passes it on to QDialog at the end, so the control still gets its normal handling.
    switch (event->type()) {
    case QEvent::FocusIn:
        // Keeps the postal code as it stood on entering the field, trimmed, so that a later
        // comparison is not misled by blanks at the ends.
        if (watched == EditCegIrsz || watched == EditPosIrsz)
            m_irszBelepeskor = static_cast<QLineEdit *>(watched)->text().trimmed();
        break;
    case QEvent::FocusOut:
        // Called for every watched object that loses the focus, not only for the address fields,
        // so CimKereses has to decide by the object whether there is anything to do.
        CimKereses(watched);
        break;
    case QEvent::MouseButtonRelease:
        if (watched == LogoImg) {
            LogoNyujtas();
            return true;
        }
        if (watched == EditAutMentesHelye) {
            AutMentesHelyeValasztas();
            return true;
        }
        // Each sample made by SzinMinta must be listed here; the loop compares pointers, and a
        // release over any other object goes on to the default handling.
        for (QLabel *minta : {CO_listasatir, CO_toroltfelirat, CO_aktsor, CO_figyelematablazatban})
            if (watched == minta) {
                SzinValasztas(minta);
                return true;
            }
        break;
    case QEvent::KeyPress:
        // The field is read-only, so keys have no editing to do and can open the folder choice
        // instead. With Futas.EnterNavigacio off, Enter opens it too; with it on, Enter is passed
        // on to move between the fields.
        if (watched == EditAutMentesHelye) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            // Enter-navigation, Tab and Esc keep their meaning; any other key changes the folder.
            if ((Futas.EnterNavigacio && (key == Qt::Key_Return || key == Qt::Key_Enter)) || key == Qt::Key_Tab
                || key == Qt::Key_Backtab || key == Qt::Key_Escape)
                break;
            AutMentesHelyeValasztas();
            return true;
        }
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}
