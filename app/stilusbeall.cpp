/*
 * Edits the company's print style and writes it back to the settings. The constructor only builds
 * the widgets; FormShow loads the stored values into them and MentesActExecute checks and writes
 * them. The check boxes are held with their settings in m_kapcsolok, so loading and saving are the
 * same loop over that list, while the font and the shading colour are handled on their own.
 */
#include "app/stilusbeall.h"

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

TStilusBeallForm::TStilusBeallForm(QWidget *parent)
    : ParbeszedAblak(QStringLiteral("&Mentés"), QStringLiteral("stilusbeall.htm"), parent)
{
    setObjectName(QStringLiteral("StilusBeallForm"));
    Fejlec->setFelirat(QStringLiteral("Bizonylat stílus beállítása"));
    // The title repeats the header's text, so the header has to be set first.
    setWindowTitle(Fejlec->Felirat->text());

    BetutipusBiz = new QComboBox(this);
    auto *betu = new QFormLayout;
    betu->addRow(QStringLiteral("Bizonylatok betűtípusa:"), BetutipusBiz);

    auto *stilus = new QGroupBox(this);
    auto *dobozok = new QVBoxLayout(stilus);
    CBNevVastag = KapcsoloLetrehozas(QStringLiteral("Tétel elnevezés kiemelése vastag betűvel"), Beall::TetelnevVastag);
    CBMegjegyDolt = KapcsoloLetrehozas(QStringLiteral("Tétel megjegyzése dőlt betűvel"), Beall::TetelMegjegyzesItalic);
    CBRacsozas = KapcsoloLetrehozas(QStringLiteral("Sorokat elválasztó rácsozás"), Beall::BizonylatRacsozas);
    CBSorszamozas = KapcsoloLetrehozas(QStringLiteral("Sorok sorszámozása"), Beall::BizonylatSorszamozas);
    CBMennySum = KapcsoloLetrehozas(QStringLiteral("Mennyiség oszlop összegzése"), Beall::MennyisegekOsszegzese);
    CBkeret = KapcsoloLetrehozas(QStringLiteral("Keretbe foglalt fejléc (régies stílus)"), Beall::KeretMegjelenitese);
    CBFejlecMindenOldalon = KapcsoloLetrehozas(QStringLiteral("Fejléc megjelenítése minden oldalon"), Beall::FejlecMindenOldalon);
    for (const Kapcsolo &k : m_kapcsolok)
        dobozok->addWidget(k.doboz);

    CO_bizonylatsatir = new QToolButton(this);
    // SatirBeallitas sizes its colour sample by this icon size, so it is set before the first
    // colour arrives.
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

// The order of the calls is the order of the boxes in the window and of the writes. A new switch
// needs only one more call before the constructor's loop, as loading and saving then include it.
QCheckBox *TStilusBeallForm::KapcsoloLetrehozas(const QString &felirat, const BeallitasTetel &tetel)
{
    auto *doboz = new QCheckBox(felirat, this);
    m_kapcsolok.append({doboz, tetel});
    return doboz;
}

void TStilusBeallForm::FormShow()
{
    Fejlec->SzinekBeallitasa(this, QStringLiteral("BigBeallitasok"));
    AblakKozepre(this, nullptr);
    AblakPozicioBetoltes(this);

    BetutipusListaFeltoltes(BetutipusBiz);
    // findText gives -1 for a font that is not in the list. The substitute font is tried next, and
    // if that is missing too, qMax turns -1 into 0, the first entry. A later save writes the font
    // shown, not the one stored before.
    int betu = BetutipusBiz->findText(BeallitasOlvas(Beall::BizonylatFontName));
    if (betu < 0)
        betu = BetutipusBiz->findText(HelyettesitoBetutipus);
    BetutipusBiz->setCurrentIndex(qMax(0, betu));

    for (const Kapcsolo &k : m_kapcsolok)
        k.doboz->setChecked(BeallitasOlvas(k.tetel) == QLatin1String("1"));
    SatirBeallitas(WindowsSzin(BeallitasOlvasEgesz(Beall::BizonylatBrush, 0, 0xFFFFFF)));
    BetutipusBiz->setFocus();
}

// Changes the colour and its sample together, so that the button shows the colour a save will
// write.
void TStilusBeallForm::SatirBeallitas(const QColor &szin)
{
    m_satirSzin = szin;
    QPixmap minta(CO_bizonylatsatir->iconSize());
    minta.fill(szin);
    CO_bizonylatsatir->setIcon(minta);
}

void TStilusBeallForm::SatirValasztas()
{
    const QColor szin = ui::colorDialogs().color(this, m_satirSzin);
    // An invalid colour means that none was chosen; the present one then stays.
    if (szin.isValid())
        SatirBeallitas(szin);
}

// Nothing is written until the check has passed. It refuses only the case where both the bold
// names and the italic notes are off; either one alone is enough.
void TStilusBeallForm::MentesActExecute()
{
    OKBtn->setFocus();
    // Italic notes are set apart from the line's name only by a bold name.
    if (!CBMegjegyDolt->isChecked() && !CBNevVastag->isChecked()) {
        Hiba(QStringLiteral("Esztétikai okok miatt a dőlt betűs megjegyzést csak akkor kapcsolhatja ki, ha a tétel elnevezés kiemelése "
                            "vastag betűs!"),
             CBMegjegyDolt);
        return;
    }
    BeallitasIras(Beall::BizonylatFontName, BetutipusBiz->currentText());
    for (const Kapcsolo &k : m_kapcsolok)
        BeallitasIras(k.tetel, BoolSzoveg(k.doboz->isChecked()));
    // The colour goes back to the number form that FormShow turns into a colour with WindowsSzin,
    // stored as decimal text.
    BeallitasIras(Beall::BizonylatBrush, QString::number(WindowsSzinErtek(m_satirSzin)));
    accept();
}
