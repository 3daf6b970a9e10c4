/*
 * Edits the print style of documents: font, seven on/off options and the shading colour. The
 * constructor only builds the controls; FormShow fills them from the settings, and
 * MentesActExecute writes them back and closes the dialog. The options are driven by m_kapcsolok,
 * where each check box stands with its setting key and default, so layout, loading and saving all
 * walk the same list. The chosen colour is kept in m_satirSzin, the button showing only a sample
 * of it. The style settings are untouched until saving.
 */
#include "core/windows/stilusbeall.h"

#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "core/futasiallapot.h"
#include "core/widgets/ablakfejlec.h"
#include "platform/ui/colordialogservice.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TStilusBeallForm *StilusBeallForm = nullptr;

TStilusBeallForm::TStilusBeallForm(QWidget *parent)
    : ParbeszedAblak(QStringLiteral("&Mentés"), QStringLiteral("stilusbeall.htm"), parent)
{
    StilusBeallForm = this;
    setObjectName(QStringLiteral("StilusBeallForm"));
    Fejlec->setFelirat(QStringLiteral("Bizonylat stílus beállítása"));
    // The title is read back from the header's label, so the header text has to be set before it.
    setWindowTitle(Fejlec->Felirat->text());

    BetutipusBiz = new QComboBox(this);
    auto *betu = new QFormLayout;
    betu->addRow(QStringLiteral("Bizonylatok betűtípusa:"), BetutipusBiz);

    auto *stilus = new QGroupBox(this);
    auto *dobozok = new QVBoxLayout(stilus);
    CBNevVastag = KapcsoloLetrehozas(QStringLiteral("Tétel elnevezés kiemelése vastag betűvel"), Kulcs::TetelnevVastag, QStringLiteral("1"));
    CBMegjegyDolt = KapcsoloLetrehozas(QStringLiteral("Tétel megjegyzése dőlt betűvel"), Kulcs::TetelMegjegyzesDolt, QStringLiteral("1"));
    CBRacsozas = KapcsoloLetrehozas(QStringLiteral("Sorokat elválasztó rácsozás"), Kulcs::BizonylatRacsozas, QStringLiteral("1"));
    CBSorszamozas = KapcsoloLetrehozas(QStringLiteral("Sorok sorszámozása"), Kulcs::BizonylatSorszamozas, QStringLiteral("1"));
    CBMennySum = KapcsoloLetrehozas(QStringLiteral("Mennyiség oszlop összegzése"), Kulcs::MennyisegOsszegzes, QStringLiteral("0"));
    CBkeret = KapcsoloLetrehozas(QStringLiteral("Keretbe foglalt fejléc (régies stílus)"), Kulcs::KeretMegjelenites, QStringLiteral("0"));
    CBFejlecMindenOldalon = KapcsoloLetrehozas(QStringLiteral("Fejléc megjelenítése minden oldalon"), Kulcs::FejlecMindenOldalon,
                                               QStringLiteral("0"));
    // The boxes appear in the order of the KapcsoloLetrehozas calls above, which must therefore
    // all come before this loop.
    for (const Kapcsolo &k : m_kapcsolok)
        dobozok->addWidget(k.doboz);

    CO_bizonylatsatir = new QToolButton(this);
    CO_bizonylatsatir->setIconSize(QSize(48, 16));
    connect(CO_bizonylatsatir, &QToolButton::clicked, this, &TStilusBeallForm::SatirValasztas);
    auto *satir = new QHBoxLayout;
    satir->addWidget(new QLabel(QStringLiteral("Nyomtatásnál használt satírozások színe:"), this));
    satir->addWidget(CO_bizonylatsatir);
    satir->addStretch();

    auto *tartalom = new QVBoxLayout;
    tartalom->addLayout(betu);
    tartalom->addWidget(stilus);
    tartalom->addLayout(satir);
    Elrendezes(tartalom);
}

TStilusBeallForm::~TStilusBeallForm()
{
    // Cleared only while it still points here, so destroying an older dialog does not lose a newer
    // one.
    if (StilusBeallForm == this)
        StilusBeallForm = nullptr;
}

QCheckBox *TStilusBeallForm::KapcsoloLetrehozas(const QString &felirat, const QString &kulcs, const QString &alap)
{
    auto *doboz = new QCheckBox(felirat, this);
    // This entry is all that a new option needs: the constructor lays it out, FormShow loads it
    // and MentesActExecute saves it.
    m_kapcsolok.append({doboz, kulcs, alap});
    return doboz;
}

void TStilusBeallForm::FormShow()
{
    Fejlec->SzinekBeallitasa(this, QStringLiteral("BigBeallitasok"));
    AblakKozepre(this, nullptr);
    AblakPozicioBetoltes(this);

    BetutipusListaFeltoltes(BetutipusBiz);
    // The font list must be filled before the search. A saved font that the list lacks gives -1,
    // and the default print font is tried instead.
    int betu = BetutipusBiz->findText(BeallitasOlvas(Kulcs::BizonylatFontName, Kulcs::AlapBizonylatBetu));
    if (betu < 0)
        betu = BetutipusBiz->findText(Kulcs::AlapNyomtatasiBetu);
    // When neither font is found, -1 becomes 0 and the first font of the list is chosen.
    BetutipusBiz->setCurrentIndex(qMax(0, betu));

    // Only the text "1" ticks a box; any other stored text leaves it unticked.
    for (const Kapcsolo &k : m_kapcsolok)
        k.doboz->setChecked(BeallitasOlvas(k.kulcs, k.alap) == QLatin1String("1"));
    // The setting holds the colour as a number in the form WindowsSzin takes; saving converts back
    // with WindowsSzinErtek, so the two must remain a pair.
    SatirBeallitas(WindowsSzin(BeallitasOlvasEgesz(Kulcs::BizonylatSatir, Kulcs::BizonylatSatirAlap, 0, 0xFFFFFF)));
    BetutipusBiz->setFocus();
}

void TStilusBeallForm::SatirBeallitas(const QColor &szin)
{
    m_satirSzin = szin;
    // The sample is made in the button's icon size, which the constructor sets before any colour
    // arrives.
    QPixmap minta(CO_bizonylatsatir->iconSize());
    minta.fill(szin);
    CO_bizonylatsatir->setIcon(minta);
}

void TStilusBeallForm::SatirValasztas()
{
    const QColor szin = ui::colorDialogs().color(this, m_satirSzin);
    // An invalid colour from the dialog keeps the present one.
    if (szin.isValid())
        SatirBeallitas(szin);
}

void TStilusBeallForm::MentesActExecute()
{
    OKBtn->setFocus();
    // Italic notes are set apart from the line's name only by a bold name.
    if (!CBMegjegyDolt->isChecked() && !CBNevVastag->isChecked()) {
        // Refused only when both boxes are off; either one alone is enough. The test stands before
        // the first write, so a refused save leaves every setting as it was and the dialog open.
        Hiba(QStringLiteral("Esztétikai okok miatt a dőlt betűs megjegyzést csak akkor kapcsolhatja ki, ha a tétel elnevezés kiemelése "
                            "vastag betűs!"),
             CBMegjegyDolt);
        return;
    }
    BeallitasIras(Kulcs::BizonylatFontName, BetutipusBiz->currentText());
    for (const Kapcsolo &k : m_kapcsolok)
        BeallitasIras(k.kulcs, BoolSzoveg(k.doboz->isChecked()));
    // The colour comes from m_satirSzin, since the button holds nothing but its picture.
    BeallitasIras(Kulcs::BizonylatSatir, QString::number(WindowsSzinErtek(m_satirSzin)));
    accept();
}
