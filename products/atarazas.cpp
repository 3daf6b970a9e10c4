/*
 * Changes the net or gross price of many products at once, by an amount or a percentage, up or
 * down. The dialog restores the last direction and mode, and Mod turns its fields into one set of
 * parameters. Atarazas then locks and reads the products in a transaction, passes each through
 * TermekAtarazasa and collects the results in ArKoteg, which writes them in batches.
 * TermekAtarazasa does only arithmetic and touches neither dialog nor database. Progress painting
 * lets events in during the run, so m_fut and the disabled window keep a second run or a close
 * from starting.
 */
#include "products/atarazas.h"

#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "core/dmunit.h"
#include "core/folyamatban.h"
#include "core/futasiallapot.h"
#include "core/widgets/ablakfejlec.h"
#include "core/widgets/osszegmezo.h"
#include "platform/db/query.h"
#include "products/termekhataskor.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QSqlQuery>
#include <QVBoxLayout>
#include <charconv>
#include <vector>

namespace {

const QString Cim = QStringLiteral("Tömeges átárazás");
// The item indexes of the direction and mode lists.
constexpr int Csokkentes = 0;
constexpr int Emeles = 1;
constexpr int Osszegben = 0;
constexpr int Szazalekban = 1;
// The rows written by one statement.
constexpr int Koteg = 10000;

// A stored item index; one the list does not have gives its first item.
int TaroltIndex(const BeallitasTetel &beallitas, const QComboBox *combo)
{
    // With a list of two items a stored "1" is kept, while "2", "-1" or a text that is no number
    // gives 0.
    bool ok = false;
    const int index = BeallitasOlvas(beallitas).toInt(&ok);
    return ok && index >= 0 && index < combo->count() ? index : 0;
}

// The new prices of a batch of products, written by id with their counters raised, one statement
// for the batch: a statement per product would make a run over many thousands of products slow.
// The values travel as array texts, each number in its shortest exact form.
class ArKoteg {
public:
    explicit ArKoteg(const QSqlDatabase &conn)
        : m_conn(conn)
    {
    }

    // The three arrays grow in step: the same position in each belongs to the same product. A full
    // batch is written at once and its result kept in m_rendben, so the caller needs to look only
    // at its own last Iras. With 25000 products two batches of 10000 go out from here and the last
    // 5000 from that final call.
    void Hozzaad(int id, double netto, double brutto)
    {
        Elem(m_idk, id);
        Elem(m_nettok, netto);
        Elem(m_bruttok, brutto);
        if (++m_darab >= Koteg)
            Iras();
    }

    // False when a row of the batch was not written.
    bool Iras()
    {
        // Nothing may be waiting, when no product was added or the last one just filled a batch.
        // The result of the earlier batches is still returned.
        if (m_darab == 0)
            return m_rendben;
        const auto tomb = [](const QByteArray &elemek) { return QString::fromLatin1('{' + elemek + '}'); };
        // unnest pairs the arrays by position into rows. The counter is raised without being
        // compared, so the caller must already hold the locks on these rows.
        const QSqlQuery iras = db::exec(m_conn,
                                        QStringLiteral("update termek t set nettoar=v.nettoar, bruttoar=v.bruttoar, buildno=t.buildno+1 "
                                                       "from unnest(?::integer[], ?::numeric[], ?::numeric[]) as v(id, nettoar, bruttoar) "
                                                       "where t.id=v.id"),
                                        {tomb(m_idk), tomb(m_nettok), tomb(m_bruttok)});
        // An id that no longer exists, or one that stands twice in the batch, makes the row count
        // fall short. One failed batch keeps the result false for good.
        m_rendben = m_rendben && iras.numRowsAffected() == m_darab;
        m_darab = 0;
        // The arrays must be emptied together with the counter: Elem decides by emptiness whether
        // a comma is due, and leftover elements would be written again.
        for (QByteArray *tomb : {&m_idk, &m_nettok, &m_bruttok})
            tomb->clear();
        return m_rendben;
    }

private:
    // to_chars ignores the locale and writes a decimal point, while a decimal comma would split
    // one price into two array elements. The buffer holds the longest shortest-form double, and
    // since no closing zero is written, the length comes from the returned pointer.
    template <class Szam>
    static void Elem(QByteArray &tomb, Szam ertek)
    {
        char szoveg[32];
        const std::to_chars_result vege = std::to_chars(szoveg, szoveg + sizeof szoveg, ertek);
        if (!tomb.isEmpty())
            tomb += ',';
        tomb.append(szoveg, vege.ptr - szoveg);
    }

    QSqlDatabase m_conn;
    QByteArray m_idk;
    QByteArray m_nettok;
    QByteArray m_bruttok;
    int m_darab = 0;
    bool m_rendben = true;
};

// The rate is kept for each product, because one run may cover products of different VAT keys.
struct AtarazandoTermek {
    int id;
    double netto;
    double brutto;
    double kulcs;
};

} // namespace

void TermekAtarazasa(const AtarazasModja &mod, double kulcs, double &netto, double &brutto)
{
    const long double ar = mod.bruttoAlapon ? brutto : netto;
    const long double v = mod.ertek;
    long double uj = 0;
    // A price of 1000 with the value 15 becomes 1000 * 1.15 = 1150 or 1000 * 0.85 = 850 as a
    // percentage, and 1015 or 985 as an amount.
    if (mod.szazalek)
        uj = mod.emeles ? ar * (v / 100 + 1) : ar * ((100 - v) / 100);
    else
        uj = mod.emeles ? ar + v : ar - v;
    const int n = mod.tizedes;
    // The price the change is based on is rounded first and the other one derived from the rounded
    // figure, so the stored pair belongs together. With two decimals, net 99.99 raised by 10
    // percent gives 109.989, rounded to 109.99, and the VAT is taken from 109.99.
    if (mod.bruttoAlapon) {
        brutto = Kerekites(n, static_cast<double>(uj));
        netto = NettoBruttobol(n, brutto, kulcs);
    } else {
        netto = Kerekites(n, static_cast<double>(uj));
        brutto = Kerekites(n, netto + AfaNettobol(n, netto, kulcs));
    }
    // Both prices go to zero even if just one is negative, so they still match: net 300 lowered by
    // 500 ends as 0 and 0, not -200. A price that was negative before is caught here too.
    if (mod.negativTiltva && (netto < 0 || brutto < 0)) {
        netto = 0;
        brutto = 0;
    }
}

TAtarazasForm::TAtarazasForm(QWidget *parent)
    : ParbeszedAblak(QStringLiteral("&Rendben"), QStringLiteral("termek_atarazas.htm"), parent)
{
    setObjectName(QStringLiteral("AtarazasForm"));
    setWindowTitle(Cim);
    Fejlec->setFelirat(Cim);

    auto *parameterek = new QGroupBox(QStringLiteral("Átárazás paraméterei:"), this);
    NettoBruttoCombo = new QComboBox(parameterek);
    NettoBruttoCombo->addItems({QStringLiteral("Nettó"), QStringLiteral("Bruttó")});
    IranyCombo = new QComboBox(parameterek);
    IranyCombo->addItems({QStringLiteral("Árcsökkentés"), QStringLiteral("Áremelés")});
    ModCombo = new QComboBox(parameterek);
    ModCombo->addItems({QStringLiteral("Összegben kifejezett"), QStringLiteral("Százalékban kifejezett")});
    EditErtek = new OsszegMezo(parameterek);
    CBNegativArMehet = new QCheckBox(QStringLiteral("Negatív egységárak engedélyezése"), parameterek);
    auto *sorok = new QGridLayout(parameterek);
    Sor(sorok, QStringLiteral("Ár típusa:"), NettoBruttoCombo);
    Sor(sorok, QStringLiteral("Átárazás iránya:"), IranyCombo);
    Sor(sorok, QStringLiteral("Átárazás módja:"), ModCombo);
    LabelAr = Sor(sorok, QStringLiteral("Árváltozás:"), EditErtek);
    sorok->addWidget(CBNegativArMehet, sorok->rowCount(), 1, 1, 2);

    Hataskor = new TermekHataskor(this);
    RB1 = Hataskor->RB1;
    RB2 = Hataskor->RB2;

    auto *tartalom = new QVBoxLayout;
    tartalom->addWidget(parameterek);
    tartalom->addWidget(Hataskor);
    Elrendezes(tartalom);

    // Connected last, because addItems moves the index of an empty combo from -1 to 0 and would
    // call these slots before the label, the edit and the check box exist.
    connect(IranyCombo, &QComboBox::currentIndexChanged, this, &TAtarazasForm::IranyValtozas);
    connect(ModCombo, &QComboBox::currentIndexChanged, this, &TAtarazasForm::ModValtozas);
}

void TAtarazasForm::FormShow()
{
    Fejlec->SzinekBeallitasa(this, QStringLiteral("BigTermek"));
    AblakPozicioBetoltes(this);
    // Any stored value other than "0" selects the gross price.
    NettoBruttoCombo->setCurrentIndex(BeallitasOlvas(Beall::BruttoarHasznalat) != QLatin1String("0") ? 1 : 0);
    {
        // The slots are held back while both indexes are set, then called once by hand below. That
        // also covers an index that did not change and so would give no signal.
        const QSignalBlocker irany(IranyCombo);
        const QSignalBlocker mod(ModCombo);
        IranyCombo->setCurrentIndex(TaroltIndex(Beall::AtarazasIranya, IranyCombo));
        ModCombo->setCurrentIndex(TaroltIndex(Beall::AtarazasModja, ModCombo));
    }
    IranyValtozas();
    ModValtozas();
    CBNegativArMehet->setChecked(BeallitasOlvas(Beall::AtarazasNegativ) == QLatin1String("1"));
    NettoBruttoCombo->setFocus();
    Hataskor->Ajanlas();
}

void TAtarazasForm::IranyValtozas()
{
    LabelAr->setText(IranyCombo->currentText() + QLatin1Char(':'));
    CBNegativArMehet->setVisible(NegativArValaszthato());
}

void TAtarazasForm::ModValtozas()
{
    const bool szazalek = ModCombo->currentIndex() == Szazalekban;
    EditErtek->setTizedes(szazalek ? 2 : Futas.EgysegarTizedes);
    EditErtek->setHossz(szazalek ? 5 : 8);
    EditErtek->setUtotag(szazalek ? QStringLiteral(" %") : QStringLiteral(" Ft"));
    // The value is cleared because its unit has changed: 50 typed as an amount must not become 50
    // percent.
    EditErtek->setErtek(0);
    CBNegativArMehet->setVisible(NegativArValaszthato());
}

// Only a decrease by an amount can take a price below zero.
bool TAtarazasForm::NegativArValaszthato() const
{
    // A percentage decrease stops at 100, which Ellenorzes enforces, so a positive price ends at
    // zero at the lowest.
    return IranyCombo->currentIndex() == Csokkentes && ModCombo->currentIndex() == Osszegben;
}

AtarazasModja TAtarazasForm::Mod() const
{
    AtarazasModja mod;
    mod.bruttoAlapon = NettoBruttoCombo->currentIndex() == 1;
    mod.emeles = IranyCombo->currentIndex() == Emeles;
    mod.szazalek = ModCombo->currentIndex() == Szazalekban;
    mod.ertek = EditErtek->ertek();
    mod.tizedes = Futas.EgysegarTizedes;
    // The check box keeps its state while hidden, so it counts only where the choice is offered.
    // In the other cases the ban is off, and a price already below zero stays negative.
    mod.negativTiltva = NegativArValaszthato() && !CBNegativArMehet->isChecked();
    return mod;
}

bool TAtarazasForm::Ellenorzes()
{
    const double ertek = EditErtek->ertek();
    // Changing the mode sets the value to 0, so pressing OK without typing a new one stops here.
    if (ertek <= 0)
        return Hiba(QStringLiteral("A megadott értéknek 0-nál nagyobbnak kell lennie!"), EditErtek);
    // The edit cannot take more than "100" typed, but a value may come otherwise.
    if (ModCombo->currentIndex() == Szazalekban && IranyCombo->currentIndex() == Csokkentes && ertek > 100)
        return Hiba(QStringLiteral("A százalékos kedvezmény nem lehet 100%-nál nagyobb!"), EditErtek);
    return Kerdes(QStringLiteral("Biztosan el kívánja indítani az átárazást?"), QStringLiteral("Kérdés")) == QMessageBox::Yes;
}

void TAtarazasForm::RendbenActExecute()
{
    OKBtn->setFocus();
    if (m_fut || !Ellenorzes())
        return;
    // Saved before the transaction begins, so the choices are remembered even when the run is
    // withdrawn. The value itself is not stored.
    BeallitasIras(Beall::AtarazasIranya, QString::number(IranyCombo->currentIndex()));
    BeallitasIras(Beall::AtarazasModja, QString::number(ModCombo->currentIndex()));
    BeallitasIras(Beall::AtarazasNegativ, CBNegativArMehet->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    if (!Atarazas()) {
        Figyelmeztetes(QStringLiteral("Hiba történt a tömeges átárazás során! Az átárazás visszavonva!"), QStringLiteral("Figyelmeztetés"));
        return;
    }
    Informacio(QStringLiteral("A tömeges átárazás sikeresen befejeződött!"), QStringLiteral("Információ"));
    accept();
}

// The rows are read and locked inside the transaction: a product another workstation saved before
// the run is repriced from its saved price, one it saves during the run waits for the run, and an
// editor opened before the run finds the counter raised and refuses to overwrite the new prices.
bool TAtarazasForm::Atarazas()
{
    const HomokoraKurzor kurzor;
    m_fut = true;
    setEnabled(false);
    TFolyamatbanForm &folyamat = Folyamatban();
    // Runs after the transaction has ended, whichever way that happens, so the window stays locked
    // until then.
    const auto vege = qScopeGuard([&] {
        setEnabled(true);
        folyamat.close();
        m_fut = false;
    });
    // The fields are read once, so the whole run works with the same parameters.
    const AtarazasModja mod = Mod();
    const QSqlDatabase conn = DataModule1->MainConnection();
    return db::transactionIf(conn, [&] {
        std::vector<AtarazandoTermek> termekek;
        // Only the product rows are locked, not those of the VAT keys. Locking in id order keeps
        // two runs from each waiting for rows the other holds. As the text is joined, the scope
        // condition must bring its own "and" and closing space.
        QSqlQuery seged = db::exec(conn, QStringLiteral("select t.id, t.afakod, t.nettoar, t.bruttoar, t.buildno, a.kulcs "
                                                        "from termek t, afakulcs a where t.afakod=a.id %1"
                                                        "order by t.id for update of t")
                                             .arg(Hataskor->Feltetel(QStringLiteral("t.id"))));
        while (seged.next())
            termekek.push_back({seged.value(0).toInt(), seged.value(2).toDouble(), seged.value(3).toDouble(), seged.value(5).toDouble()});
        // Releases the result set before the writes; the row locks last until the transaction
        // ends.
        seged.finish();

        // With no products the loop is skipped, so the division by darab cannot meet a zero, and
        // the empty batch counts as success.
        const int darab = int(termekek.size());
        folyamat.Mutat(QStringLiteral("%1 db termék átárazása folyamatban").arg(darab));
        folyamat.Lepesek(darab);
        ArKoteg koteg(conn);
        int lepes = 0;
        for (AtarazandoTermek &t : termekek) {
            ++lepes;
            // The bar moves by whole percents: painting it for every product would cost more than
            // the repricing itself.
            if (lepes * 100 / darab != (lepes - 1) * 100 / darab) {
                // With 250 products step 3 paints, as 300 / 250 is 1 and 200 / 250 is 0, but step
                // 4 does not, as both sides give 1. Up to 100 products each step paints.
                folyamat.Lepes(lepes);
                QApplication::processEvents();
            }
            // A product whose new net or gross price reaches the limit is not added to the batch,
            // so it keeps its saved prices and counter and does not affect the row count check.
            TermekAtarazasa(mod, t.kulcs, t.netto, t.brutto);
            if (qAbs(t.netto) < ArHatar && qAbs(t.brutto) < ArHatar)
                koteg.Hozzaad(t.id, t.netto, t.brutto);
        }
        // Writes the last, partly filled batch and reports on all of them.
        return koteg.Iras();
    });
}

void TAtarazasForm::reject()
{
    if (!m_fut)
        ParbeszedAblak::reject();
}
