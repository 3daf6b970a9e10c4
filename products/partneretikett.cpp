/*
 * Prints partner addresses as labels, using the sheet layout, font, size and capitals chosen in
 * the dialog. FormShow loads the saved choices, OKBtnClick saves them and then has RiportKeszites
 * turn them and the lines from Cimek into the report that is previewed. The partners are read from
 * the register passed to the constructor, so that window must outlive the dialog.
 */
#include "products/partneretikett.h"

#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "core/lists/keresolista.h"
#include "core/widgets/ablakfejlec.h"
#include "core/widgets/listarendezo.h"
#include "core/print/preview.h"
#include "platform/report/reportsource.h"
#include "products/partnernyilv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QSpinBox>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QVBoxLayout>

using namespace report;

namespace {

// Stands before each settings name on reading and on writing and is handed to LapVezerlok too, so
// a changed prefix would no longer find the values already saved.
const QString Elotag = QStringLiteral("Partneretikett_");

QString Olvas(const QString &nev, const QString &alap)
{
    return RegOlvas(true, Beall::Nyomtatas, Elotag + nev, alap);
}
void Ir(const QString &nev, const QString &ertek)
{
    RegIras(true, Beall::Nyomtatas, Elotag + nev, ertek);
}

} // namespace

TPartnerEtikettForm::TPartnerEtikettForm(TPartnernyilvForm *nyilv)
    : ParbeszedAblak(QStringLiteral("&Rendben"), QStringLiteral("partner_etikett.htm"), nyilv)
    , m_nyilv(nyilv)
{
    setObjectName(QStringLiteral("PartnerEtikettForm"));
    Fejlec->setFelirat(QStringLiteral("Partner etikett nyomtatása"));
    setWindowTitle(QStringLiteral("Partner etikett nyomtatása"));
    LapVezerlok = new EtikettLapVezerlok(this, 30, 20, false);
    BetutipusCombo = new QComboBox(this);
    BetumeretCombo = new QComboBox(this);
    for (int meret = 7; meret <= 14; ++meret)
        BetumeretCombo->addItem(QString::number(meret));
    CBNagybetu = new QCheckBox(QStringLiteral("Kiírás nyomtatott nagy betűvel"), this);
    auto *stilus = new QGroupBox(QStringLiteral("Stílus beállítások:"), this);
    auto *stilusUrlap = new QFormLayout(stilus);
    stilusUrlap->addRow(QStringLiteral("Betűtípus:"), BetutipusCombo);
    stilusUrlap->addRow(QStringLiteral("Betűméret:"), BetumeretCombo);
    stilusUrlap->addRow(CBNagybetu);

    Elrendezes(LapVezerlok->Elrendezes({stilus}));
}

// The unique_ptr member needs the complete TableSource type where it is destroyed, hence a
// destructor defined here and not in the header.
TPartnerEtikettForm::~TPartnerEtikettForm() = default;

void TPartnerEtikettForm::FormShow()
{
    Fejlec->SzinekBeallitasa(this, QStringLiteral("BigNyomtat"));
    AblakPozicioBetoltes(this);
    LapVezerlok->Betoltes(Elotag);
    BetutipusValasztoFeltoltes(BetutipusCombo, Olvas(QStringLiteral("betutipus"), QStringLiteral("Arial")));
    // findText gives -1 for a saved size outside 7 to 14, and the first entry is taken then: a
    // stored "16" selects 7.
    const int meret = BetumeretCombo->findText(Olvas(QStringLiteral("betumeret"), QStringLiteral("10")));
    BetumeretCombo->setCurrentIndex(meret >= 0 ? meret : 0);
    CBNagybetu->setChecked(Olvas(QStringLiteral("adatok_nagybetuvel"), QStringLiteral("0")) == QLatin1String("1"));
    LapVezerlok->ElsoOszlop->setFocus();
}

QList<QStringList> TPartnerEtikettForm::Cimek() const
{
    // Read from the register's list as it stands, so that its filter and cursor stay untouched.
    QList<QSqlRecord> rekordok;
    if (TeljesLista) {
        const ListaRendezo *proxy = m_nyilv->Lista->proxy();
        // Sorting and filtering live in the proxy, so its row is mapped to the model's before the
        // record is read; the bare row number could pick another partner.
        for (int sor = 0; sor < proxy->rowCount(); ++sor)
            rekordok.append(m_nyilv->Lista->modell()->record(proxy->mapToSource(proxy->index(sor, 0)).row()));
    } else if (!m_nyilv->Lista->ures()) {
        rekordok.append(m_nyilv->Lista->aktualisRekord());
    }
    const bool nagybetu = CBNagybetu->isChecked();
    QList<QStringList> cimek;
    for (const QSqlRecord &r : rekordok) {
        const auto mezo = [&r](const char *nev) { return r.value(QLatin1String(nev)).toString(); };
        QStringList sorok = CimzesSorok(mezo("posnev"), mezo("posvaros"), mezo("poscim"), mezo("posirsz"), mezo("posorszag"));
        if (nagybetu)
            for (QString &sor : sorok)
                sor = AnsiNagybetu(sor);
        cimek.append(sorok);
    }
    return cimek;
}

void TPartnerEtikettForm::RiportKeszites()
{
    const EtikettLap lap = LapVezerlok->Lap();
    const QList<QStringList> cimek = Cimek();
    const FontSpec betu(BetutipusCombo->currentText(), BetumeretCombo->currentText().toDouble());
    // Holds lap and betu by reference, so it must not be called after this method returns. On a
    // label 70 wide with side margins of 5, the text gets 70 - 1 - 5 - 5 = 59.
    const auto terv = [&](Band &band, const QRectF &cimke) {
        Item &cim = band.add(textItem(QStringLiteral("Cim"),
                                      QRectF(cimke.left() + lap.bal, cimke.top() + lap.felso, cimke.width() - 1 - lap.bal - lap.jobb,
                                             cimke.height() - 1 - lap.felso - lap.also),
                                      QString(), betu));
        cim.wordWrap = true;
    };
    // Keeps its own copy of the addresses, so it can run after the local list is gone. Index 0 is
    // right because terv puts a single item on a label.
    const auto kitoltes = [cimek](const QList<Item *> &elemek, int szam) {
        elemek.at(0)->text = cimek.at(szam).join(QLatin1Char('\n'));
        elemek.at(0)->visible = true;
    };
    EtikettRiport(ppReport1, m_lapok, lap, QStringLiteral("Partner etikett"), int(cimek.size()), terv, kitoltes);
    BoritekNyomtatoBeallitas(ppReport1);
}

// The choices are saved before the report is built, so they are kept even when the preview returns
// false and the dialog stays open.
void TPartnerEtikettForm::OKBtnClick()
{
    LapVezerlok->Mentes(Elotag);
    Ir(QStringLiteral("betutipus"), BetutipusCombo->currentText());
    Ir(QStringLiteral("betumeret"), BetumeretCombo->currentText());
    Ir(QStringLiteral("adatok_nagybetuvel"), BoolSzoveg(CBNagybetu->isChecked()));
    {
        HomokoraKurzor homokora;
        RiportKeszites();
    }
    if (RiportElonezet(ppReport1, 3))
        accept();
}
