/*
 * Applies one discount percent to the lines of a document still being edited, held in a temporary
 * table. FormShow offers the percent the lines already share, RendbenActExecute checks the entry,
 * and AtarazasFunc does the work: UjSorok reads and recomputes the lines in memory, then
 * SorokIrasa writes them back. The caller sets the table name and both decimal counts before
 * showing the dialog, since they decide what is changed and how it is rounded. m_fut is set while
 * the work runs and holds off a second start and a cancel.
 */
#include "documents/bizonylatatarazas.h"

#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "core/dmunit.h"
#include "core/widgets/ablakfejlec.h"
#include "core/widgets/osszegmezo.h"
#include "documents/bizonylatsor.h"
#include "documents/tetelszamitas.h"
#include "platform/db/query.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QVBoxLayout>
#include <cmath>
#include <limits>

namespace {

const QString Cim = QStringLiteral("Kedvezmény az összes tételre");
const QString FigyelmeztetesCim = QStringLiteral("Figyelmeztetés");

// The table comes from the editor; only a temporary table name of ours is ever put into a statement.
bool AtarazhatoTabla(const QString &tabla)
{
    // A table name cannot be bound as a parameter and has to be written into the statement, hence
    // the test. "#tempszallitobiztetel" passes; "biztetel" fails for lack of the prefix.
    static const QRegularExpression minta(QStringLiteral("^#temp[a-z0-9_]+$"));
    return minta.match(tabla).hasMatch();
}

// Refuses NaN, infinity and amounts whose size reaches TetelOsszegHatar, the limit itself
// included.
bool Tarolhato(double ertek)
{
    return std::isfinite(ertek) && std::fabs(ertek) < TetelOsszegHatar;
}

// The line's discounted unit prices and amounts from its undiscounted unit price of the basis;
// false when the line cannot take them (a zero quantity has no unit price from its amount).
bool UjArak(BizonylatSor &sor, double kulcs, bool brutto, int egysegarTizedes, int reszosszegTizedes)
{
    // A discount of 10 gives a factor of 0.9, a surcharge of -10 gives 1.1, and 100 gives 0, a
    // free line.
    const double f = 1 - sor.Kedvezmeny / 100;
    TetelErtekek t;
    t.Mennyiseg = sor.Mennyiseg;
    t.Kedvezmeny = sor.Kedvezmeny;
    t.OrigEgysegar = brutto ? sor.OrigEgysegarBrutto : sor.OrigEgysegarNetto;
    // Rounded before the amounts are worked out, so they agree with the price shown on the line:
    // 199.99 less 10 percent is 179.991, which becomes 179.99 with two decimals.
    t.Egysegar = Kerekites(egysegarTizedes, t.OrigEgysegar * f);
    TetelSzabaly sz;
    sz.Kulcs = kulcs;
    sz.BruttoBevitel = brutto;
    sz.EgysegarTizedes = egysegarTizedes;
    sz.ReszosszegTizedes = reszosszegTizedes;
    if (!EgysegarbolSzamitas(t, sz))
        return false;
    // The unit price of the other basis is worked back from the line's amount and is not rounded:
    // with gross entry, a net amount of 1000 for 3 pieces gives 333.33 and so on. A division by
    // zero would give infinity or NaN, which the next test refuses.
    const double masikEgysegar = (brutto ? t.Netto : t.Brutto) / t.Mennyiseg;
    if (!Tarolhato(masikEgysegar))
        return false;
    // The line's prices are changed only after both tests have passed, so a refused line keeps its
    // old ones.
    sor.EgysegarNetto = brutto ? masikEgysegar : t.Egysegar;
    sor.EgysegarBrutto = brutto ? t.Egysegar : masikEgysegar;
    sor.Netto = t.Netto;
    sor.Afa = t.Afa;
    sor.Brutto = t.Brutto;
    return true;
}

} // namespace

TBizonylatAtarazasForm::TBizonylatAtarazasForm(QWidget *parent)
    : ParbeszedAblak(QStringLiteral("&Rendben"), QStringLiteral("bizonylatatarazas.htm"), parent)
{
    setObjectName(QStringLiteral("BizonylatAtarazasForm"));
    setWindowTitle(Cim);
    Fejlec->setFelirat(Cim);

    auto *figyelmeztetes = new QGroupBox(QStringLiteral("FIGYELMEZTETÉS!"), this);
    auto *szoveg = new QLabel(QStringLiteral("Ezt a funkciót akkor használja, ha a bizonylatra már minden tételt felrögzített és utólag "
                                             "minden bizonylatsorhoz azonos kedvezményt kíván rendelni!"),
                              figyelmeztetes);
    szoveg->setWordWrap(true);
    auto *doboz = new QVBoxLayout(figyelmeztetes);
    doboz->addWidget(szoveg);

    EditKedvezmeny = new OsszegMezo(this);
    EditKedvezmeny->setHossz(7);
    EditKedvezmeny->setAlignment(Qt::AlignRight);
    EditKedvezmeny->setToolTip(QStringLiteral("(Felár megadásához használjon mínusz előjelet!)"));
    // Only the lower end is brought into range on leaving: a percent above 100 reaches the check and
    // is refused there, rather than turned into a 100 % discount unnoticed.
    EditKedvezmeny->setErtekHatarok(-10000, std::numeric_limits<double>::max());
    EditKedvezmeny->setUtotag(QStringLiteral(" %"));
    auto *racs = new QGridLayout;
    Sor(racs, QStringLiteral("Kedvezmény %-os mértéke:"), EditKedvezmeny);

    auto *tartalom = new QVBoxLayout;
    tartalom->addWidget(figyelmeztetes);
    tartalom->addLayout(racs);
    Elrendezes(tartalom);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void TBizonylatAtarazasForm::FormShow()
{
    Fejlec->SzinekBeallitasa(this, QStringLiteral("Kiadas"));
    AblakPozicioBetoltes(this);
    EditKedvezmeny->setErtek(0);
    // With a name that fails the test nothing is queried and the field stays at 0.
    if (AtarazhatoTabla(AtarazandoTabla)) {
        QSqlQuery query = db::exec(DataModule1->MainConnection(),
                                   QStringLiteral("select distinct kedvezmeny from %1 ").arg(TempTablaNev(AtarazandoTabla)));
        // One value: every line has the same discount, which is offered.
        QList<double> ertekek;
        while (query.next())
            ertekek << query.value(0).toDouble();
        // Lines with 5, 5 and 5 give one distinct value, so 5 is offered. Lines with 5 and 0 give
        // two, and an empty table none; the field then stays at 0.
        if (ertekek.size() == 1)
            EditKedvezmeny->setErtek(ertekek.first());
    }
    EditKedvezmeny->setFocus();
}

void TBizonylatAtarazasForm::RendbenActExecute()
{
    if (m_fut)
        return;
    const double szazalek = EditKedvezmeny->ertek();
    if (szazalek > 100) {
        Hiba(QStringLiteral("100%-nál nagyobb kedvezmény nem adható meg!"), EditKedvezmeny);
        return;
    }
    // Zero is a valid entry once confirmed: the factor becomes 1, which takes existing discounts
    // off the lines.
    if (szazalek == 0
        && Kerdes(QStringLiteral("Biztos benne, hogy nem ad meg kedvezményt?"), QStringLiteral("Kérdés")) != QMessageBox::Yes)
        return;
    bool siker = false;
    {
        m_fut = true;
        // Clears the flag however the block is left, by an exception too. AtarazasFunc shows its
        // messages inside this block, so the dialog cannot be cancelled from under them.
        const auto vege = qScopeGuard([this] { m_fut = false; });
        const HomokoraKurzor homokora;
        siker = AtarazasFunc();
    }
    // A failed run also closes the dialog, and the caller sees Rejected, the same result as a
    // cancel.
    done(siker ? QDialog::Accepted : QDialog::Rejected);
}

// Every line is computed before any is written, and all are written in one transaction: a line
// that cannot take the discount leaves the whole table as it was.
bool TBizonylatAtarazasForm::AtarazasFunc()
{
    const double szazalek = EditKedvezmeny->ertek();
    // Selects the undiscounted price the calculation starts from, gross or net; the other one is
    // derived from the result.
    const bool brutto = BeallitasOlvas(Beall::BruttoarHasznalat) == QLatin1String("1");
    const QSqlDatabase conn = DataModule1->MainConnection();
    QList<BizonylatSor> sorok;
    int elutasitott = 0;
    bool siker = AtarazhatoTabla(AtarazandoTabla);
    try {
        // SorokIrasa is reached only if UjSorok accepted every line. A database error in either
        // step ends in the same warning as a refused line.
        if (siker)
            siker = UjSorok(conn, szazalek, brutto, sorok, elutasitott) && SorokIrasa(conn, sorok);
    } catch (const db::SqlError &) {
        siker = false;
    }
    if (!siker) {
        Figyelmeztetes(QStringLiteral("Nem sikerült a kedvezmény tömeges beállítása! Próbálja újra!"), FigyelmeztetesCim);
        return false;
    }
    // Told only after a successful write, since after a failure no line has been changed at all.
    if (elutasitott > 0)
        Figyelmeztetes(QStringLiteral("A bizonylat %1 olyan sort tartalmazott, ahol a kedvezményt nem lehetett alkalmazni, mivel az "
                                      "letiltásra került a tétel adatlapján!")
                           .arg(elutasitott),
                       FigyelmeztetesCim);
    return true;
}

bool TBizonylatAtarazasForm::UjSorok(const QSqlDatabase &conn, double szazalek, bool brutto, QList<BizonylatSor> &sorok,
                                     int &elutasitott) const
{
    // Subselects keep a line in the result even when its product or VAT key is not found; a join
    // could drop it and leave it at the old price unnoticed. The missing value is null, which
    // reads below as a product that accepts discounts, or as 0 percent VAT.
    QSqlQuery query = db::exec(conn, QStringLiteral("select tmp.*,"
                                                    "(select t.nincskedvezmeny from termek t where tmp.termekid=t.id ) nincskedvezmeny, "
                                                    "(select a.kulcs from afakulcs a where a.id=tmp.afakod) afaszazalek "
                                                    "from %1 tmp order by tmp.id")
                                         .arg(TempTablaNev(AtarazandoTabla)));
    while (query.next()) {
        BizonylatSor sor = BizonylatSorRekordbol(query.record());
        // A product may refuse discounts; a surcharge still applies to it.
        if (query.value(QStringLiteral("nincskedvezmeny")).toString() == QLatin1String("T") && szazalek > 0) {
            // The line is still recomputed, at 0, so a discount it had before is removed. With 10
            // entered such a line gets 0 and is counted; with -10 it gets -10 like the others.
            sor.Kedvezmeny = 0;
            ++elutasitott;
        } else {
            sor.Kedvezmeny = szazalek;
        }
        // The first line that fails ends the reading. The lines collected so far stay in sorok,
        // but the caller does not write them.
        if (!UjArak(sor, query.value(QStringLiteral("afaszazalek")).toDouble(), brutto, EgysegarTizedesek, ReszosszegTizedesek))
            return false;
        sorok << sor;
    }
    return true;
}

bool TBizonylatAtarazasForm::SorokIrasa(const QSqlDatabase &conn, const QList<BizonylatSor> &sorok) const
{
    // The undiscounted unit prices are left out on purpose of the update: the next run starts from
    // them. The values below are bound by position, with the id last.
    const QString sql = QStringLiteral("update %1 set kedvezmeny=?, egysegarnetto=?, egysegarbrutto=?, netto=?, afa=?, brutto=? where id=?")
                            .arg(TempTablaNev(AtarazandoTabla));
    // Each update must touch exactly one row. If a line has vanished since it was read, the false
    // result undoes the updates before it as well. An empty list writes nothing and counts as
    // success.
    return db::transactionIf(conn, [&] {
        for (const BizonylatSor &sor : sorok)
            if (db::exec(conn, sql, {sor.Kedvezmeny, sor.EgysegarNetto, sor.EgysegarBrutto, sor.Netto, sor.Afa, sor.Brutto, sor.Id})
                    .numRowsAffected()
                != 1)
                return false;
        return true;
    });
}

void TBizonylatAtarazasForm::reject()
{
    // Qt brings both the Esc key and the window's close button here, so neither can close the
    // dialog while the lines are being rewritten.
    if (!m_fut)
        ParbeszedAblak::reject();
}
