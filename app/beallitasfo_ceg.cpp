// The company address panel and the general panel of the settings dialog.

#include "app/beallitasfo.h"

#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "core/dmunit.h"
#include "core/futasiallapot.h"
#include "core/widgets/enternavigacio.h"
#include "core/widgets/korlatosmemo.h"
#include "app/beallitasfo_p.h"
#include "app/stilusbeall.h"
#include "app/main.h"
#include "platform/db/query.h"
#include "platform/ui/filedialogservice.h"
#include "core/filters/termekszures.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace beallitasfo;

namespace {

// Both limits are inclusive: KepMegadasa takes a 640x480 picture but refuses 641x10. Its warning
// spells the numbers out, so change the text together with these values.
constexpr int LogoMaxSzelesseg = 640;
constexpr int LogoMaxMagassag = 480;
// A setting holds at most this many characters.
constexpr int KiallitoMemoHossz = 255;
// More lines would not fit in the issuer box of the documents.
constexpr int KiallitoMemoSorok = 7;

} // namespace

// Builds the widgets and their connections only. The values come from CegesBeallBtnClick and go
// back through CimadatokMentes, so a new field has to be added in all three methods.
void TBeallitasFoForm::CimadatokPanelLetrehozasa()
{
    CimadatokPanel = new QFrame(this);
    auto *layout = new QGridLayout(CimadatokPanel);
    // Each call of Csoport points this at the form layout of the group it has just made. Rows land
    // in the group made last, so keep the addRow calls of a group ahead of the next Csoport call.
    QFormLayout *sorok = nullptr;

    QGroupBox *cim = Csoport(QStringLiteral("Cím"), CimadatokPanel, &sorok);
    EditCegNev = SzovegMezo(100, cim);
    // The name is shown for information: it is looked up by company id when the panel is loaded,
    // and CimadatokMentes does not write it back.
    EditCegNev->setReadOnly(true);
    EditCegOrszag = SzovegMezo(40, cim);
    // Made beside the country it is about, so that Tab and Enter reach it where the screen shows it.
    CBKiallitoOrszag = Jelolo(QStringLiteral("Ország megjelenítése a bizonylaton"), cim);
    EditCegIrsz = SzovegMezo(10, cim);
    EditCegVaros = SzovegMezo(40, cim);
    EditCegCim = SzovegMezo(100, cim);
    EditAdoszam = SzovegMezo(13, cim);
    EditEUAdoszam = SzovegMezo(20, cim);
    sorok->addRow(QStringLiteral("Név:"), EditCegNev);
    sorok->addRow(QStringLiteral("Ország:"), EditCegOrszag);
    sorok->addRow(QString(), CBKiallitoOrszag);
    sorok->addRow(QStringLiteral("Irányítószám:"), EditCegIrsz);
    sorok->addRow(QStringLiteral("Város:"), EditCegVaros);
    sorok->addRow(QStringLiteral("Cím:"), EditCegCim);
    sorok->addRow(QStringLiteral("Adószám:"), EditAdoszam);
    sorok->addRow(QStringLiteral("EU adószám:"), EditEUAdoszam);
    BtnCimatvet = new QPushButton(QStringLiteral("&Cím átvétele >>"), cim);
    // Buttons in a dialog are auto-default unless told otherwise, and Enter pressed in a field
    // could then trigger this one and overwrite the postal address.
    BtnCimatvet->setAutoDefault(false);
    sorok->addRow(QString(), BtnCimatvet);
    layout->addWidget(cim, 0, 0);

    QGroupBox *posta = Csoport(QStringLiteral("Levelezési cím"), CimadatokPanel, &sorok);
    EditPosNev = SzovegMezo(100, posta);
    EditPosOrszag = SzovegMezo(40, posta);
    EditPosIrsz = SzovegMezo(10, posta);
    EditPosVaros = SzovegMezo(40, posta);
    EditPosCim = SzovegMezo(100, posta);
    sorok->addRow(QStringLiteral("Név:"), EditPosNev);
    sorok->addRow(QStringLiteral("Ország:"), EditPosOrszag);
    sorok->addRow(QStringLiteral("Irányítószám:"), EditPosIrsz);
    sorok->addRow(QStringLiteral("Város:"), EditPosVaros);
    sorok->addRow(QStringLiteral("Cím:"), EditPosCim);
    layout->addWidget(posta, 0, 1);

    QGroupBox *kiallito = Csoport(QStringLiteral("Bizonylatkiállító rovatban szereplő további adatok"), CimadatokPanel, &sorok);
    // Only the length limit is given to the widget. The number of lines is checked when the panel
    // is saved, so a longer text can stand here until then.
    EditKiallitoMemo = new KorlatosMemo(KiallitoMemoHossz, kiallito);
    NavigaltSzovegdoboz(EditKiallitoMemo);
    EditKiallitoMemo->setFixedHeight(110);
    auto *egyebFelirat = new QLabel(QStringLiteral("&Egyéb adatok (pl. EV-szám, bankszámlaszám, telefon, fax, webcím, stb.):"), kiallito);
    // The label takes a row of its own, so QFormLayout does not pair it with the memo. Without the
    // buddy the shortcut marked in its text would not move the focus there.
    egyebFelirat->setBuddy(EditKiallitoMemo);
    sorok->addRow(egyebFelirat);
    sorok->addRow(EditKiallitoMemo);
    layout->addWidget(kiallito, 1, 0);

    QGroupBox *egyeb = Csoport(QStringLiteral("Egyéb céges adatokra vonatkozó beállítások"), CimadatokPanel, &sorok);
    // The lengths of these two list lines are repeated in their tooltips, so change each pair
    // together.
    EditListaSor1 = SzovegMezo(80, egyeb);
    EditListaSor1->setToolTip(QStringLiteral("Az 1. sor maximum 80 karakter lehet!"));
    EditListaSor2 = SzovegMezo(35, egyeb);
    EditListaSor2->setToolTip(QStringLiteral("A 2. sor maximum 35 karakter lehet!"));
    CBFelhasznaloNyomt = Jelolo(QStringLiteral("Felhasználói fiók (teljes név) megjelenítése a bizonylatokon"), egyeb);
    sorok->addRow(new QLabel(QStringLiteral("Listák, kimutatások bal felső sarkába nyomtatható adatok:"), egyeb));
    sorok->addRow(QStringLiteral("1. sor (pl. cégnév):"), EditListaSor1);
    sorok->addRow(QStringLiteral("2. sor (pl. adószám, telefonszám):"), EditListaSor2);
    sorok->addRow(CBFelhasznaloNyomt);
    layout->addWidget(egyeb, 1, 1);

    auto *logo = new QGroupBox(QStringLiteral("Céges LOGO és bizonylat stílus (pl. betűtípus) megadása"), CimadatokPanel);
    auto *logoSor = new QHBoxLayout(logo);
    LogoImg = new QLabel(logo);
    LogoImg->setFixedSize(200, 100);
    LogoImg->setFrameShape(QFrame::Box);
    // In the unscaled view a logo larger than the label is cut at the right and the bottom, so its
    // top left corner is what stays visible.
    LogoImg->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LogoImg->installEventFilter(this);
    logoSor->addWidget(LogoImg);
    auto *logoGombok = new QVBoxLayout;
    KepMegadasaBtn = new QPushButton(QStringLiteral("&Kép megadása"), logo);
    KepTorleseBtn = new QPushButton(QStringLiteral("Kép &törlése"), logo);
    BizonylatStilusBtn = new QPushButton(QStringLiteral("&Bizonylat stílus"), logo);
    for (QPushButton *gomb : {KepMegadasaBtn, KepTorleseBtn, BizonylatStilusBtn}) {
        gomb->setAutoDefault(false);
        logoGombok->addWidget(gomb);
    }
    logoSor->addLayout(logoGombok);
    logoSor->addStretch();
    layout->addWidget(logo, 2, 0, 1, 2);

    connect(KepMegadasaBtn, &QPushButton::clicked, this, &TBeallitasFoForm::KepMegadasa);
    connect(KepTorleseBtn, &QPushButton::clicked, this, &TBeallitasFoForm::KepTorlese);
    // The form lives on the stack; exec blocks until it is closed, so it is destroyed only after
    // the user has finished with it.
    connect(BizonylatStilusBtn, &QPushButton::clicked, this, [this] {
        TStilusBeallForm stilus(this);
        stilus.exec();
    });
    // Copies over whatever the postal fields hold, unlike CimKereses, which carries a company
    // value over only into an empty postal field. The tax numbers have no postal counterpart and
    // are left out.
    connect(BtnCimatvet, &QPushButton::clicked, this, [this] {
        EditPosNev->setText(EditCegNev->text());
        EditPosOrszag->setText(EditCegOrszag->text());
        EditPosIrsz->setText(EditCegIrsz->text());
        EditPosVaros->setText(EditCegVaros->text());
        EditPosCim->setText(EditCegCim->text());
    });
    // These are the six fields CimKereses has a branch for. A field added there must be added here
    // too, or the form will not see its events. The postal country and street are targets only, so
    // they are not watched.
    for (QLineEdit *edit : {EditCegOrszag, EditCegIrsz, EditCegVaros, EditCegCim, EditPosIrsz, EditPosVaros})
        edit->installEventFilter(this);
}

// Fills the panel from the stored settings and drops any unsaved edits, including a logo that was
// picked or removed but not saved.
void TBeallitasFoForm::CegesBeallBtnClick()
{
    EditCegNev->setText(CegNevLekerdezes(Futas.AktCegID));
    // Pairs each field with the setting it shows. The second member is a reference, so no setting
    // is copied. CimadatokMentes has the same pairs split over two tables; keep them in step.
    const std::pair<QLineEdit *, const BeallitasTetel &> mezok[] = {
        {EditCegOrszag, Beall::CegOrszag}, {EditCegIrsz, Beall::CegIrsz},     {EditCegVaros, Beall::CegVaros},
        {EditCegCim, Beall::CegCim},       {EditAdoszam, Beall::CegAdoszam},  {EditEUAdoszam, Beall::CegEUAdoszam},
        {EditPosNev, Beall::CegPosNev},    {EditPosOrszag, Beall::CegPosOrszag}, {EditPosIrsz, Beall::CegPosIrsz},
        {EditPosVaros, Beall::CegPosVaros}, {EditPosCim, Beall::CegPosCim},   {EditListaSor1, Beall::Lista1Sor},
        {EditListaSor2, Beall::Lista2Sor}};
    for (const auto &[edit, beallitas] : mezok)
        edit->setText(BeallitasOlvas(beallitas));
    // An empty postal name is offered as the company name. This changes only the screen at first,
    // but the next save stores it as the postal name.
    if (EditPosNev->text().trimmed().isEmpty())
        EditPosNev->setText(EditCegNev->text());
    JeloloBetoltes(CBKiallitoOrszag, Beall::BizonylatonOrszag);
    EditKiallitoMemo->setPlainText(BeallitasOlvas(Beall::KiallitoEgyebAdatok));
    JeloloBetoltes(CBFelhasznaloNyomt, Beall::KeszitoNyomtatasa);

    // Emptied first, so that a company without a logo, or with picture data that cannot be read,
    // does not keep showing the previous picture. A null image means "no logo" throughout this
    // form.
    Logo = QImage();
    // The setting decides whether there is a logo, not the table: removing a logo leaves its row
    // in place, so a row alone proves nothing.
    if (BeallitasOlvas(Beall::LogoMegadva) == QLatin1String("1")) {
        // Saving a new logo adds a row instead of changing the old one, so the highest id is the
        // current picture.
        QSqlQuery logoQ = db::exec(DataModule1->MainConnection(), QStringLiteral("select id, logokep from logo order by id desc limit 1"));
        if (logoQ.next())
            Logo.loadFromData(logoQ.value(1).toByteArray());
    }
    LogoMegjelenites();
    // True only for a picture chosen from a file and not yet stored. Reset here because the logo
    // just loaded is already in the table and must not be inserted again.
    UjLogo = false;
    EditCegOrszag->setFocus();
}

// Brings the preview in line with Logo. It does not follow the image by itself, so call this after
// each change of Logo.
void TBeallitasFoForm::LogoMegjelenites()
{
    if (Logo.isNull())
        LogoImg->clear();
    else
        LogoImg->setPixmap(QPixmap::fromImage(Logo));
}

// Picks a logo into memory; the database is not touched until CimadatokMentes. Cancelling or an
// unreadable file leaves the current logo as it was, while an oversized picture clears it.
void TBeallitasFoForm::KepMegadasa()
{
    const QString fajl = ui::fileDialogs().openFileName(this, QStringLiteral("LOGO megadása"), QString(),
                                                        QStringLiteral("All (*.jpg *.bmp);;JPG (*.jpg);;Bitmaps (*.bmp)"));
    if (fajl.isEmpty())
        return;
    QImage kep;
    if (!kep.load(fajl)) {
        Figyelmeztetes(QStringLiteral("A kép betöltése nem sikerült!"), QStringLiteral("Figyelmeztetés"));
        return;
    }
    // Exceeding one of the two limits is enough: a 300x500 picture is refused for its height
    // although its width would fit.
    if (kep.width() > LogoMaxSzelesseg || kep.height() > LogoMaxMagassag) {
        Logo = QImage();
        LogoMegjelenites();
        Figyelmeztetes(QStringLiteral("A LOGO mérete nem haladhatja meg a 640x480 pixel méretet!\r\nKérem, adjon meg egy másik képet!"),
                       QStringLiteral("Figyelmeztetés"));
        return;
    }
    Logo = kep;
    LogoMegjelenites();
    // Set only after the picture has passed the checks, as this is what makes CimadatokMentes
    // insert a new row.
    UjLogo = true;
    // The unscaled preview is 200x100, so a 300x80 logo shows only its left part and the user is
    // told so. With scaling on, the whole picture is visible and the notice is not needed.
    if (!LogoImg->hasScaledContents() && (kep.width() > LogoImg->width() || kep.height() > LogoImg->height()))
        Figyelmeztetes(QStringLiteral("Az előkép ablakban csak a LOGO egy részlete látható, de természetesen a bizonylaton majd a teljes "
                                      "kép látható lesz!"),
                       QStringLiteral("Figyelmeztetés"));
}

// Clears the logo in memory only. On saving, the null image turns the LogoMegadva setting off, and
// the stored rows remain.
void TBeallitasFoForm::KepTorlese()
{
    Logo = QImage();
    LogoMegjelenites();
}

// Switches the preview between natural size, cut at the label's edge, and the whole picture
// stretched to the label. QLabel does not keep the proportions when it scales, so the second view
// may look distorted.
void TBeallitasFoForm::LogoNyujtas()
{
    LogoImg->setScaledContents(!LogoImg->hasScaledContents());
}

// Completes the address from the field passed in: city from postal code, postal code from city,
// and company values into empty postal fields. An object that is not one of the six handled fields
// changes nothing.
void TBeallitasFoForm::CimKereses(QObject *mezo)
{
    const auto ures = [](const QLineEdit *edit) { return edit->text().trimmed().isEmpty(); };
    // True when the code is not empty and differs from the one remembered in m_irszBelepeskor. If
    // 1011 was remembered and the field still holds 1011, no lookup runs, so a city corrected by
    // hand is not overwritten.
    const auto valtozott = [this](const QLineEdit *edit) {
        const QString irsz = edit->text().trimmed();
        return !irsz.isEmpty() && irsz != m_irszBelepeskor;
    };
    // For an unchanged code or a foreign country the whole branch is skipped, so the postal fields
    // are not filled either.
    if (mezo == EditCegIrsz) {
        if (!valtozott(EditCegIrsz) || !BelfoldiOrszag(EditCegOrszag->text()))
            return;
        // An empty result means no city was found for the code, and the city already typed is
        // kept.
        const QString varos = VarosIrszbol(EditCegIrsz->text().trimmed());
        if (!varos.isEmpty())
            EditCegVaros->setText(varos);
        if (ures(EditPosIrsz))
            EditPosIrsz->setText(EditCegIrsz->text().trimmed());
        // Must come after the lookup above, so that the postal address receives the city just
        // found and not the one it replaced.
        if (ures(EditPosVaros))
            EditPosVaros->setText(EditCegVaros->text());
    } else if (mezo == EditCegVaros) {
        // The reverse lookup only fills an empty code. A code already typed stays, even if the
        // city is changed afterwards.
        if (!ures(EditCegVaros) && ures(EditCegIrsz))
            EditCegIrsz->setText(IrszVarosbol(EditCegVaros->text().trimmed()));
        if (ures(EditPosIrsz))
            EditPosIrsz->setText(EditCegIrsz->text());
        if (ures(EditPosVaros))
            EditPosVaros->setText(EditCegVaros->text());
    } else if (mezo == EditPosIrsz) {
        // Compared with the same remembered code as the company field, so m_irszBelepeskor has to
        // be set anew whenever either code field is entered.
        if (!valtozott(EditPosIrsz) || !BelfoldiOrszag(EditPosOrszag->text()))
            return;
        const QString varos = VarosIrszbol(EditPosIrsz->text().trimmed());
        if (!varos.isEmpty())
            EditPosVaros->setText(varos);
    } else if (mezo == EditPosVaros) {
        if (!ures(EditPosVaros) && ures(EditPosIrsz))
            EditPosIrsz->setText(IrszVarosbol(EditPosVaros->text().trimmed()));
    } else if (mezo == EditCegOrszag || mezo == EditCegCim) {
        // The cast is valid because the condition above has matched the object to one of two
        // QLineEdit members.
        auto *forras = static_cast<QLineEdit *>(mezo);
        QLineEdit *cel = mezo == EditCegOrszag ? EditPosOrszag : EditPosCim;
        if (!ures(forras) && ures(cel))
            cel->setText(forras->text());
    }
}

// Saves in a fixed order: checks, then the logo, then the settings. A failed check or a failed
// logo insert returns false before any setting is written, and the user can correct the panel and
// try again.
bool TBeallitasFoForm::CimadatokMentes()
{
    // Shows the warning, moves to the field at fault and returns false, so that each check can
    // report and leave in one statement.
    const auto hiba = [](const QString &uzenet, QWidget *fokusz) {
        Figyelmeztetes(uzenet, QStringLiteral("Figyelmeztetés"));
        fokusz->setFocus();
        return false;
    };
    if (EditCegIrsz->text().trimmed().isEmpty())
        return hiba(QStringLiteral("Kérem, adja meg az irányítószámot!"), EditCegIrsz);
    if (EditCegVaros->text().trimmed().isEmpty())
        return hiba(QStringLiteral("Kérem, adja meg a város nevét!"), EditCegVaros);
    if (EditCegCim->text().trimmed().isEmpty())
        return hiba(QStringLiteral("Kérem, adja meg a címet!"), EditCegCim);
    // Seven lines pass and eight are refused. The message has the number written out, so it must
    // follow KiallitoMemoSorok.
    if (SorokSzama(EditKiallitoMemo->toPlainText()) > KiallitoMemoSorok)
        return hiba(QStringLiteral("A helyes bizonylatkép érdekében az egyéb adatok maximum 7 sorból állhatnak!"), EditKiallitoMemo);
    // Both conditions are needed: a logo loaded from the table is not null but not new, and
    // inserting it again on each save would pile up copies.
    if (!Logo.isNull() && UjLogo) {
        // Stored as a bitmap whatever the file was; older rows stay for the documents that use them.
        QByteArray bmp;
        QBuffer buffer(&bmp);
        buffer.open(QIODevice::WriteOnly);
        // Format_RGB32 has no alpha channel, so transparency is not kept. If the encoding fails,
        // the insert is not tried and no broken picture gets into the table.
        if (!Logo.convertToFormat(QImage::Format_RGB32).save(&buffer, "BMP")
            || !db::tryExec(DataModule1->MainConnection(), QStringLiteral("insert into logo (logokep) values (?)"), {bmp})) {
            Figyelmeztetes(QStringLiteral("A LOGO elmentése nem sikerült!"), QStringLiteral("Figyelmeztetés"));
            return false;
        }
        // Cleared as soon as the row is in, so that a second save without a new choice does not
        // insert the same picture again.
        UjLogo = false;
    }
    // The address fields are stored trimmed, while the issuer memo below is stored exactly as
    // typed, line breaks included.
    const std::pair<const QLineEdit *, const BeallitasTetel &> elotte[] = {
        {EditCegOrszag, Beall::CegOrszag}, {EditCegIrsz, Beall::CegIrsz},   {EditCegVaros, Beall::CegVaros},
        {EditCegCim, Beall::CegCim},       {EditAdoszam, Beall::CegAdoszam}, {EditEUAdoszam, Beall::CegEUAdoszam}};
    for (const auto &[edit, beallitas] : elotte)
        BeallitasIras(beallitas, edit->text().trimmed());
    JeloloMentes(CBKiallitoOrszag, Beall::BizonylatonOrszag);
    BeallitasIras(Beall::KiallitoEgyebAdatok, EditKiallitoMemo->toPlainText());
    const std::pair<const QLineEdit *, const BeallitasTetel &> utana[] = {
        {EditPosNev, Beall::CegPosNev},     {EditPosOrszag, Beall::CegPosOrszag}, {EditPosIrsz, Beall::CegPosIrsz},
        {EditPosVaros, Beall::CegPosVaros}, {EditPosCim, Beall::CegPosCim},       {EditListaSor1, Beall::Lista1Sor},
        {EditListaSor2, Beall::Lista2Sor}};
    for (const auto &[edit, beallitas] : utana)
        BeallitasIras(beallitas, edit->text().trimmed());
    JeloloMentes(CBFelhasznaloNyomt, Beall::KeszitoNyomtatasa);
    // Follows the image in memory, so after KepTorlese the setting says there is no logo although
    // older rows exist. CegesBeallBtnClick relies on this.
    BeallitasIras(Beall::LogoMegadva, BoolSzoveg(!Logo.isNull()));
    return true;
}

// --- General panel -------------------------------------------------------------------------------

void TBeallitasFoForm::AltBeallPanelLetrehozasa()
{
    AltBeallPanel = new QFrame(this);
    auto *layout = new QGridLayout(AltBeallPanel);
    QFormLayout *sorok = nullptr;

    QGroupBox *tizedes = Csoport(QStringLiteral("Tizedes beállítások"), AltBeallPanel, &sorok);
    // Takes the pointer by reference, so the member itself receives the new field. The limit is
    // only a hint on the screen; AltBeallEllenorzes enforces it, and the two must agree.
    const auto tizedesSor = [&](QLineEdit *&edit, const QString &felirat, const QString &hatar) {
        edit = SzamMezo(1, tizedes);
        auto *sor = new QHBoxLayout;
        sor->addWidget(edit);
        sor->addWidget(new QLabel(hatar, tizedes));
        sor->addStretch();
        sorok->addRow(felirat, sor);
    };
    tizedesSor(EditMennyiTizedes, QStringLiteral("Mennyiség tizedesek száma:"), QStringLiteral("(állítható 0-6-ig)"));
    tizedesSor(EditEarTizedes, QStringLiteral("Egységár tizedesek száma:"), QStringLiteral("(állítható 0-4-ig)"));
    tizedesSor(EditReszosszegTizedes, QStringLiteral("Részösszeg tizedesek száma:"), QStringLiteral("(állítható 0-2-ig)"));
    tizedesSor(EditVegosszegTizedes, QStringLiteral("Végösszeg tizedesek száma:"), QStringLiteral("(állítható 0-2-ig)"));
    layout->addWidget(tizedes, 0, 0);

    QGroupBox *partner = Csoport(QStringLiteral("Partnernyilvántartás"), AltBeallPanel, &sorok);
    alaporszag = SzovegMezo(40, partner);
    CBEUA = Jelolo(QStringLiteral("EU adószámos külföldi partnerek esetén EU adómentes ÁFA kulcs felajánlása"), partner);
    sorok->addRow(QStringLiteral("Alapértelmezett ország:"), alaporszag);
    sorok->addRow(CBEUA);
    layout->addWidget(partner, 0, 1);

    QGroupBox *termek = Csoport(QStringLiteral("Terméknyilvántartás"), AltBeallPanel, &sorok);
    alapmee = SzovegMezo(5, termek);
    // The item texts are also the stored values: saving writes the current text and loading
    // searches for it. Renaming an item would leave earlier settings without a match.
    VonalkodGenCombo = Lenyilo({QStringLiteral("EAN-8"), QStringLiteral("EAN-13"), QStringLiteral("UPC-A")}, termek);
    CBAzonosTermeknevTilt = Jelolo(QStringLiteral("megnevezést"), termek);
    CBAzonosTermekkodTilt = Jelolo(QStringLiteral("termékkódot"), termek);
    CBAzonosCikkszamTilt = Jelolo(QStringLiteral("cikkszámot"), termek);
    CBBruttosAr = Jelolo(QStringLiteral("Bruttó szerinti árképzés"), termek);
    CBPolchely = Jelolo(QStringLiteral("Polchely kezelése"), termek);
    sorok->addRow(QStringLiteral("Alapértelmezett mennyiségi egység:"), alapmee);
    sorok->addRow(QStringLiteral("Vonalkód generálás formátuma:"), VonalkodGenCombo);
    sorok->addRow(new QLabel(QStringLiteral("Ne engedjen felvinni azonos...:"), termek));
    // The first three boxes finish the sentence begun by the label above, so they must stay
    // directly under it. The last two are independent options.
    for (QCheckBox *box : {CBAzonosTermeknevTilt, CBAzonosTermekkodTilt, CBAzonosCikkszamTilt, CBBruttosAr, CBPolchely})
        sorok->addRow(box);
    layout->addWidget(termek, 1, 0);

    QGroupBox *keszlet = Csoport(QStringLiteral("Készletkezelés"), AltBeallPanel, &sorok);
    CBKeszletNemMinusz = Jelolo(QStringLiteral("Raktárkészlet mennyisége nem mehet mínuszba"), keszlet);
    CBMinKeszletFigyelem = Jelolo(QStringLiteral("Figyelmeztessen, ha a készlet a megadott minimum alá csökken"), keszlet);
    sorok->addRow(CBKeszletNemMinusz);
    sorok->addRow(CBMinKeszletFigyelem);
    layout->addWidget(keszlet, 1, 1);
}

// Reloads the general panel from the stored settings, dropping unsaved edits. A new option needs a
// line here and one in AltBeallMentes.
void TBeallitasFoForm::AltBeallBtnClick()
{
    EditMennyiTizedes->setText(BeallitasOlvas(Beall::MennyisegTizedes));
    EditEarTizedes->setText(BeallitasOlvas(Beall::EgysegarTizedes));
    EditReszosszegTizedes->setText(BeallitasOlvas(Beall::ReszosszegTizedes));
    EditVegosszegTizedes->setText(BeallitasOlvas(Beall::VegosszegTizedes));
    alaporszag->setText(BeallitasOlvas(Beall::AlapertelmezettOrszag));
    JeloloBetoltes(CBEUA, Beall::EUAdomentes);
    alapmee->setText(BeallitasOlvas(Beall::AlapertelmezettMee));
    const int vonalkod = VonalkodGenCombo->findText(BeallitasOlvas(Beall::VonalkodTipus));
    // findText gives -1 for an empty or unknown value; qMax turns that into 0, so the first item,
    // EAN-8, is selected instead of none.
    VonalkodGenCombo->setCurrentIndex(qMax(vonalkod, 0));
    JeloloBetoltes(CBAzonosTermeknevTilt, Beall::AzonosTermeknevTiltas);
    JeloloBetoltes(CBAzonosTermekkodTilt, Beall::AzonosTermekkodTiltas);
    JeloloBetoltes(CBAzonosCikkszamTilt, Beall::AzonosCikkszamTiltas);
    JeloloBetoltes(CBBruttosAr, Beall::BruttoarHasznalat);
    JeloloBetoltes(CBPolchely, Beall::PolchelyKezelese);
    JeloloBetoltes(CBKeszletNemMinusz, Beall::KeszletNemMinusz);
    JeloloBetoltes(CBMinKeszletFigyelem, Beall::MinKeszletFigyelmeztetes);
    EditMennyiTizedes->setFocus();
}

// The checks of the general panel before anything is written: false after the warning.
bool TBeallitasFoForm::AltBeallEllenorzes()
{
    const QString figyelem = QStringLiteral("Figyelmeztetés");
    const QString funkcio = QStringLiteral("Figyelem! Az \"EU adószámos külföldi partnerek esetén EU adómentes ÁFA kulcs felajánlása\" "
                                           "funkció használatához ");
    // These two warnings only inform, may both appear, and do not stop the save. The tax number is
    // read from the stored setting, so one typed on the address panel counts only after that panel
    // is saved.
    if (CBEUA->isChecked()) {
        if (BeallitasOlvas(Beall::CegEUAdoszam).trimmed().isEmpty())
            Figyelmeztetes(funkcio + QStringLiteral("adja meg a Beállítások\\Céges címadatoknál cége EU adószámát!"), figyelem);
        if (EUAAfakulcsId() == 0)
            Figyelmeztetes(funkcio + QStringLiteral("vigye fel a következő ÁFA kulcsot a Törzsadatok közé:\r\n\r\n"
                                                    "ÁFA kulcs neve: EU adómentes (vagy egyéb elnevezés)\r\nRövid neve: EUA\r\n"
                                                    "ÁFA kulcs: 0%"),
                           figyelem);
    }
    // The limits are inclusive: 6 quantity decimals pass, 7 are refused. The loop stops at the
    // first field over its limit, so the user gets one warning at a time.
    const struct {
        QLineEdit *edit;
        int max;
        const char *uzenet;
    } hatarok[] = {
        {EditMennyiTizedes, 6, "A mennyiség tizedesek száma nem haladhatja meg a 6-ot!"},
        {EditEarTizedes, 4, "Az egységár tizedesek száma nem haladhatja meg a 4-et!"},
        {EditReszosszegTizedes, 2, "A részösszegek tizedesek száma nem haladhatja meg a 2-t!"},
        {EditVegosszegTizedes, 2, "A végösszeg tizedesek száma nem haladhatja meg a 2-t!"},
    };
    for (const auto &h : hatarok) {
        if (SzamErtek(h.edit) > h.max) {
            Figyelmeztetes(QString::fromUtf8(h.uzenet), figyelem);
            h.edit->setFocus();
            return false;
        }
    }
    // The question is asked only if a value is below 2, because it stands last in the condition.
    // With 4, 0 and 1 decimals, Yes gives 4, 2 and 2; No keeps the values and the save goes on.
    if (CBBruttosAr->isChecked()
        && (SzamErtek(EditEarTizedes) < 2 || SzamErtek(EditReszosszegTizedes) < 2 || SzamErtek(EditVegosszegTizedes) < 2)
        && Kerdes(QStringLiteral("Bruttó szerinti árképzés esetén a beírt bruttó árak pontos megtartása végett javasolt az egységár, a "
                                 "részösszeg és a végösszeg tizedesek számát legalább 2-re állítani!\r\n"
                                 "Szeretné a javasolt beállítást használni?"),
                  figyelem)
               == QMessageBox::Yes) {
        if (SzamErtek(EditEarTizedes) < 2)
            EditEarTizedes->setText(QStringLiteral("2"));
        // No comparison is needed as for the unit price: the limits above have already ensured
        // that these two are at most 2, so this cannot lower them.
        EditReszosszegTizedes->setText(QStringLiteral("2"));
        EditVegosszegTizedes->setText(QStringLiteral("2"));
    }
    // Checked only when the ban is being turned on, that is, when the stored value is still 0. The
    // stock lookup stands last, so it is skipped in the other cases.
    if (CBKeszletNemMinusz->isChecked() && BeallitasOlvas(Beall::KeszletNemMinusz) == QLatin1String("0") && NegativKeszletVan(0)) {
        Figyelmeztetes(QStringLiteral("A mínuszos raktárkészlet tiltását jelenleg nem lehet bekapcsolni, mert a raktárkészlet mínuszban van!"),
                       figyelem);
        CBKeszletNemMinusz->setFocus();
        return false;
    }
    // Left to the end because it may open the product register, which makes sense only when
    // nothing else is wrong.
    return AzonosTermekekEllenorzese();
}

// A duplicate ban may be turned on only while no two products repeat the value; the register then
// lists the duplicates.
bool TBeallitasFoForm::AzonosTermekekEllenorzese()
{
    // Product codes and article numbers may be left empty on many products, so empty ones are not
    // counted as duplicates. The names have no such filter: two products with an empty name do
    // count.
    const struct {
        QCheckBox *box;
        const char *sql;
        const char *uzenet;
        const char *mod;
    } tesztek[] = {
        {CBAzonosTermeknevTilt, "select megnevezes,count(megnevezes) from termek group by megnevezes having count(megnevezes)>1",
         "Az azonos termék megnevezés tiltásának bekapcsolása előtt, távolítsa el az azonos megnevezéseket a nyilvántartásból!",
         "DUPLA_MEGNEVEZES"},
        {CBAzonosTermekkodTilt,
         "select termekkod,count(termekkod) from termek where length(termekkod)>0 group by termekkod having count(termekkod)>1",
         "Az azonos termékkódok tiltásának bekapcsolása előtt, távolítsa el az azonos termékkódokat a nyilvántartásból!",
         "DUPLA_TERMEKKOD"},
        {CBAzonosCikkszamTilt,
         "select cikkszam,count(cikkszam) from termek where length(cikkszam)>0 group by cikkszam having count(cikkszam)>1",
         "Az azonos cikkszámok tiltásának bekapcsolása előtt, távolítsa el az azonos cikkszámokat a nyilvántartásból!",
         "DUPLA_CIKKSZAM"},
    };
    // Runs for each ticked box, even if its ban was already on. The first ban with duplicates ends
    // the check, so several problems come up one save at a time.
    for (const auto &t : tesztek) {
        if (!t.box->isChecked() || !db::exists(DataModule1->MainConnection(), QString::fromLatin1(t.sql)))
            continue;
        Figyelmeztetes(QString::fromUtf8(t.uzenet), QStringLiteral("Figyelmeztetés"));
        // Without a main window the register is not opened, but the warning has been shown and the
        // save is still refused.
        if (TMainForm *foablak = EgyPeldany<TMainForm>())
            foablak->TermeknyilvantartasMegnyitasa(QString::fromLatin1(t.mod), TTermekIDLista());
        return false;
    }
    return true;
}

// Writes nothing until all checks have passed. The decimal counts go both to the settings and to
// Futas, so the running program uses the new values at once.
bool TBeallitasFoForm::AltBeallMentes()
{
    if (!AltBeallEllenorzes())
        return false;
    const int mennyiseg = SzamErtek(EditMennyiTizedes);
    BeallitasIras(Beall::MennyisegTizedes, QString::number(mennyiseg));
    // Needed only when decimals are taken away: going from 3 to 1, a minimum stock of 2.345
    // becomes 2.3. Futas must still hold the old count here, so it is updated only afterwards. The
    // single arg fills both %1 places.
    if (mennyiseg < Futas.MennyisegTizedes)
        db::tryExec(DataModule1->MainConnection(),
                    QStringLiteral("update termek set minkeszlet=round(minkeszlet,%1),rminkeszlet=round(rminkeszlet,%1),buildno=buildno+1")
                        .arg(mennyiseg));
    Futas.MennyisegTizedes = mennyiseg;
    Futas.ReszosszegTizedes = SzamErtek(EditReszosszegTizedes);
    BeallitasIras(Beall::ReszosszegTizedes, QString::number(Futas.ReszosszegTizedes));
    Futas.VegosszegTizedes = SzamErtek(EditVegosszegTizedes);
    BeallitasIras(Beall::VegosszegTizedes, QString::number(Futas.VegosszegTizedes));
    JeloloMentes(CBKeszletNemMinusz, Beall::KeszletNemMinusz);
    JeloloMentes(CBMinKeszletFigyelem, Beall::MinKeszletFigyelmeztetes);
    BeallitasIras(Beall::AlapertelmezettOrszag, alaporszag->text());
    JeloloMentes(CBEUA, Beall::EUAdomentes);
    BeallitasIras(Beall::AlapertelmezettMee, alapmee->text().trimmed());
    BeallitasIras(Beall::VonalkodTipus, VonalkodGenCombo->currentText());
    JeloloMentes(CBPolchely, Beall::PolchelyKezelese);
    JeloloMentes(CBAzonosTermeknevTilt, Beall::AzonosTermeknevTiltas);
    JeloloMentes(CBAzonosTermekkodTilt, Beall::AzonosTermekkodTiltas);
    JeloloMentes(CBAzonosCikkszamTilt, Beall::AzonosCikkszamTiltas);

    const int egysegar = SzamErtek(EditEarTizedes);
    const bool brutto = CBBruttosAr->isChecked();
    // Read before the setting is overwritten below, as the comparison needs the old pricing mode.
    const bool bruttoVolt = BeallitasOlvas(Beall::BruttoarHasznalat) == QLatin1String("1");
    // Prices are recalculated only if the decimals or the pricing mode changed. If that fails,
    // both keep their old stored values, so the next save sees the difference again and retries.
    // The settings above are already written by then.
    if ((egysegar != Futas.EgysegarTizedes || brutto != bruttoVolt) && !EgysegarakUjraszamitasa(brutto, egysegar))
        return false;
    BeallitasIras(Beall::EgysegarTizedes, QString::number(egysegar));
    Futas.EgysegarTizedes = egysegar;
    BeallitasIras(Beall::BruttoarHasznalat, BoolSzoveg(brutto));
    return true;
}
