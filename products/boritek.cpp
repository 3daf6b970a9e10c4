/*
 * Prints one envelope from a dialog. Showing the window loads the settings into its controls; OK
 * writes them back, builds the report for the chosen size and opens the preview. The size table
 * and the mode names are matched to the buttons by index alone, so the tables and the button
 * arrays must keep one order. The report belongs to the window, and its positions are millimetres
 * counted from the margins. A separate function checks the permission, fills in a partner's
 * address and runs the dialog.
 */
#include "products/boritek.h"

#include "core/jogok.h"
#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "core/dmunit.h"
#include "core/futasiallapot.h"
#include "core/widgets/ablakfejlec.h"
#include "core/print/preview.h"
#include "platform/db/query.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace report;

namespace {

// The caption gives height by width, while szelesseg is the long side and magassag the short one.
// nev is the value kept in the settings, so a renamed entry no longer matches what users have
// stored.
struct Boritek {
    const char *nev;
    const char *felirat;
    double szelesseg;
    double magassag;
};
const Boritek Boritekok[] = {{"LA4", "LA4, DL\n110x220 mm", 220, 110},
                             {"LC6", "LC6\n114x162 mm", 162, 114},
                             {"LC6/5", "LC6/5\n114x229 mm", 229, 114},
                             {"LC5", "LC5, TC5\n162x229 mm", 229, 162}};
// Stored values in the order of RBNincs, RBSzoveg, RBLogo and RBLogoSzoveg; FormShow and
// OKBtnClick pair them by index. RiportKeszites compares with the same words, so a new spelling
// has to be changed there too.
const char *const Modok[] = {"nincs", "szöveg", "logo", "logo-szöveg"};
// Kept free on each side: LA4 leaves 220 - 30 = 190 by 110 - 30 = 80 to print on.
const double Margo = 15;

} // namespace

TBoritekForm::TBoritekForm(QWidget *parent)
    : ParbeszedAblak(QStringLiteral("&Rendben"), QStringLiteral("boritek.htm"), parent)
{
    setObjectName(QStringLiteral("BoritekForm"));
    Fejlec->setFelirat(QStringLiteral("Boríték címzése"));
    setWindowTitle(QStringLiteral("Boríték címzése"));

    auto *felado = new QGroupBox(QStringLiteral("Feladóra vonatkozó beállítások"), this);
    auto *feladoOszlop = new QVBoxLayout(felado);
    RBNincs = new QRadioButton(QStringLiteral("Ne nyomtasson feladót a borítékra"), felado);
    RBSzoveg = new QRadioButton(QStringLiteral("A feladó szövegként jelenjen meg"), felado);
    RBLogo = new QRadioButton(QStringLiteral("A feladó helyén csak a céglogo jelenjen meg"), felado);
    RBLogoSzoveg = new QRadioButton(QStringLiteral("A feladó, mint céglogo és szöveg is látszódjon"), felado);
    CBOrszag = new QCheckBox(QStringLiteral("Feladónál ország megjelenítése"), felado);
    for (QRadioButton *rb : {RBNincs, RBSzoveg, RBLogo, RBLogoSzoveg}) {
        feladoOszlop->addWidget(rb);
        connect(rb, &QRadioButton::toggled, this, &TBoritekForm::FeladoAllapot);
    }
    feladoOszlop->addWidget(CBOrszag);

    auto *cimzett = new QGroupBox(QStringLiteral("Címzett adatai (név, város, cím, irányítószám)"), this);
    Memo1 = new QPlainTextEdit(cimzett);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    (new QVBoxLayout(cimzett))->addWidget(Memo1);

    auto *tipus = new QGroupBox(QStringLiteral("Boríték típusa"), this);
    auto *gombok = new QHBoxLayout(tipus);
    for (int i = 0; i < 4; ++i) {
        auto *gomb = new QToolButton(tipus);
        gomb->setText(QString::fromUtf8(Boritekok[i].felirat));
        gomb->setCheckable(true);
        gomb->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        // The buttons are checkable but not exclusive by themselves, so each click sets all four.
        // This also keeps a button down when it is clicked again, which would otherwise release it
        // and leave no size.
        connect(gomb, &QToolButton::clicked, this, [this, i] {
            for (int j = 0; j < 4; ++j)
                MeretGombok[j]->setChecked(j == i);
        });
        MeretGombok[i] = gomb;
        gombok->addWidget(gomb);
    }

    auto *tartalom = new QVBoxLayout;
    tartalom->addWidget(felado);
    tartalom->addWidget(cimzett);
    tartalom->addWidget(tipus);
    Elrendezes(tartalom);
}

void TBoritekForm::FormShow()
{
    Fejlec->SzinekBeallitasa(this, QStringLiteral("BigNyomtat"));
    AblakPozicioBetoltes(this);
    const QString mod = BeallitasOlvas(Beall::BoritekFelado);
    QRadioButton *modok[] = {RBNincs, RBSzoveg, RBLogo, RBLogoSzoveg};
    for (int i = 0; i < 4; ++i)
        modok[i]->setChecked(mod == QString::fromUtf8(Modok[i]));
    CBOrszag->setChecked(BeallitasOlvas(Beall::BoritekOrszag) == QLatin1String("1"));
    const QString meret = BeallitasOlvas(Beall::BoritekMeret);
    for (int i = 0; i < 4; ++i)
        MeretGombok[i]->setChecked(meret == QLatin1String(Boritekok[i].nev));
    // toggled fires only on a change, so the country box is set here for the case where no button
    // changed state.
    FeladoAllapot();
    if (Memo1->toPlainText().isEmpty())
        Memo1->setFocus();
    else
        OKBtn->setFocus();
}

void TBoritekForm::FeladoAllapot()
{
    // Disabling keeps the tick, so the choice is still stored and comes back with a text mode.
    CBOrszag->setEnabled(RBSzoveg->isChecked() || RBLogoSzoveg->isChecked());
}

QString TBoritekForm::Meret() const
{
    for (int i = 0; i < 4; ++i)
        if (MeretGombok[i]->isChecked())
            return QLatin1String(Boritekok[i].nev);
    return QString();
}

void TBoritekForm::keyPressEvent(QKeyEvent *event)
{
    // Enter in the address box starts a new line.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && Memo1->hasFocus())
        return;
    ParbeszedAblak::keyPressEvent(event);
}

void TBoritekForm::OKBtnClick()
{
    if (!NyomtatoEllenorzes())
        return;
    // Switching the radio button before the mode is read below makes the fallback count for the
    // report and the stored setting alike.
    if (BeallitasOlvas(Beall::LogoMegadva) == QLatin1String("0") && (RBLogo->isChecked() || RBLogoSzoveg->isChecked())) {
        Figyelmeztetes(QStringLiteral("A nyomtatás során a feladó csak szövegként fog megjelenni, mert jelenleg a beállításokban nincs megadva céges logo!"),
                       QStringLiteral("Figyelmeztetés"));
        RBSzoveg->setChecked(true);
    }
    QString mod;
    // With no button down mod stays empty, and RiportKeszites then prints neither logo nor sender
    // text.
    const QRadioButton *modok[] = {RBNincs, RBSzoveg, RBLogo, RBLogoSzoveg};
    for (int i = 0; i < 4; ++i)
        if (modok[i]->isChecked())
            mod = QString::fromUtf8(Modok[i]);
    // A stored mode or size this window does not know stays as it is.
    if (!mod.isEmpty())
        BeallitasIras(Beall::BoritekFelado, mod);
    BeallitasIras(Beall::BoritekOrszag, BoolSzoveg(CBOrszag->isChecked()));
    if (!Meret().isEmpty())
        BeallitasIras(Beall::BoritekMeret, Meret());
    {
        HomokoraKurzor homokora;
        RiportKeszites(mod);
    }
    RiportElonezet(ppReport1, 3);
}

void TBoritekForm::RiportKeszites(const QString &mod)
{
    // With no size button down the envelope is built as LC5, the entry preset in boritek, but that
    // size is not stored.
    const QString meret = Meret().isEmpty() ? QStringLiteral("LC5") : Meret();
    Boritek boritek = Boritekok[3];
    for (const Boritek &b : Boritekok)
        if (meret == QLatin1String(b.nev))
            boritek = b;
    ReportDef &def = ppReport1.editDef();
    // The report lives as long as the window, so a second OK has to start from an empty definition
    // or the earlier band would remain in it.
    def = ReportDef();
    def.documentName = QStringLiteral("Boríték");
    // The paper is given upright, short side first, and turned by the landscape setting: LA4 is
    // passed as 110 by 220 and printed 220 wide.
    def.page.paper = QSizeF(boritek.magassag, boritek.szelesseg);
    def.page.orientation = QPageLayout::Landscape;
    def.page.top = def.page.bottom = def.page.left = def.page.right = Margo;
    const double w = boritek.szelesseg - 2 * Margo;
    const double h = boritek.magassag - 2 * Margo;
    Band &band = def.add(Band(BandKind::Title, QStringLiteral("Boritek"), h));

    const bool logo = mod == QLatin1String("logo") || mod == QStringLiteral("logo-szöveg");
    const bool szoveg = mod == QStringLiteral("szöveg") || mod == QStringLiteral("logo-szöveg");
    // On LA4, with w 190 and h 80, the addressee begins 190 / 2 + 10 = 105 across and 80 / 2 + 15
    // = 55 down.
    const double cimzettBal = w / 2 + 10;
    const double cimzettFent = h / 2 + 15;
    if (logo) {
        const QVariant kep = db::scalar(DataModule1->MainConnection(), QStringLiteral("select logokep from logo order by id desc limit 1"));
        // Its own size at 3.78 pixels per millimetre, shrunk into the frame only when larger.
        band.add(imageItem(QStringLiteral("ppLogo"), QRectF(0, 0, 50, 20), QImage::fromData(kep.toByteArray()), ImageFit::ShrinkToFit));
    }
    if (szoveg) {
        QStringList sorok{BeallitasOlvas(Beall::CegPosNev), BeallitasOlvas(Beall::CegPosVaros), BeallitasOlvas(Beall::CegPosCim),
                          BeallitasOlvas(Beall::CegPosIrsz)};
        if (CBOrszag->isChecked())
            sorok << BeallitasOlvas(Beall::CegPosOrszag) + QLatin1Char(' ');
        // Its room reaches down to the envelope's bottom edge beside the addressee, so it never
        // stretches the envelope's one band past the sheet (onto a second, blank page).
        const double teteje = logo ? 21 : 0;
        // Ends 5 mm before the addressee's left edge. Under a logo, which is 20 high, it starts at
        // 21 and on LA4 gets 80 - 21 = 59.
        Item &felado = band.add(textItem(QStringLiteral("FeladoMemo"), QRectF(0, teteje, cimzettBal - 5, h - teteje), sorok.join(QLatin1Char('\n'))));
        felado.wordWrap = true;
    }
    Item &cimzett = band.add(textItem(QStringLiteral("CimzettMemo"), QRectF(cimzettBal, cimzettFent, cimzettBal - 11, h - cimzettFent - 1),
                                      Memo1->toPlainText()));
    cimzett.wordWrap = true;
    cimzett.stretch = true;
    BoritekNyomtatoBeallitas(ppReport1);
}

void PartnerBoritek(QWidget *hivo, int ugyfelId)
{
    if (!JogosultsagEllenorzes(Jog::BoritekCimzese.kod))
        return;
    TBoritekForm form(hivo);
    // Done before exec, so FormShow already finds the text and puts the focus on OK.
    if (ugyfelId > 0)
        BoritekCimKitoltes(form.Memo1, QString(), QString(), QString(), QString(), QString(), ugyfelId);
    form.exec();
}
