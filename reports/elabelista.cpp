#include "reports/elabelista.h"

#include "core/jogok.h"
#include "core/bizonylattipusok.h"
#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "core/dmunit.h"
#include "core/folyamatban.h"
#include "core/futasiallapot.h"
#include "core/lists/kimutatas.h"
#include "core/widgets/ablakfejlec.h"
#include "core/widgets/datumvalaszto.h"
#include "core/widgets/gridlablec.h"
#include "core/filters/bizonylatszures.h"
#include "core/lists/megnyitok.h"
#include "core/widgets/menunyitas.h"
#include "platform/db/growingarray.h"
#include "platform/db/query.h"
#include "platform/db/result.h"
#include "reports/elabelistanyomt.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QRegularExpression>
#include <QPushButton>
#include <QScopeGuard>
#include <QShortcut>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>

#include <algorithm>
#include <charconv>

const QStringList BeszarModszerek = {QStringLiteral("csúsztatott átlagár (nettó)"),  QStringLiteral("csúsztatott átlagár (bruttó)"),
                                     QStringLiteral("súlyozott átlagár (nettó)"),    QStringLiteral("súlyozott átlagár (bruttó)"),
                                     QStringLiteral("utolsó beszerzési ár (nettó)"), QStringLiteral("utolsó beszerzési ár (bruttó)")};

int BeszarModszerIndex(const QString &text)
{
    const int index = int(BeszarModszerek.indexOf(text));
    return index < 0 ? int(BeszarModszer::UtolsoNetto) : index;
}

bool BeszarBrutto(int modszer)
{
    return BeszarModszerek.value(modszer).contains(QStringLiteral("bruttó"));
}

namespace {

bool Csusztatott(int modszer)
{
    return modszer == int(BeszarModszer::CsusztatottNetto) || modszer == int(BeszarModszer::CsusztatottBrutto);
}

bool Utolso(int modszer)
{
    return modszer == int(BeszarModszer::UtolsoNetto) || modszer == int(BeszarModszer::UtolsoBrutto);
}

// The purchase price of methods 0 and 1, the walk's average, is listed to the money type's decimals.
const int CsusztatottTizedes = 4;

// Milliseconds between two reports of the running average's progress.
const int HaladasIdoszelet = 50;

// The lines read straight from their select. "offset 0" keeps the select whole, so that the
// purchase price, a sub-select used by five columns, is computed once a line rather than in each.
// The walked price is a look-up in the joined arrays: merged into the list's statement, the
// columns made of it are computed in the same pass, without a copy of each line between.
QString ElabeForras(const ElabeListaUtasitas &utasitas)
{
    return (utasitas.setalt ? QStringLiteral("(%1) e") : QStringLiteral("(%1 offset 0) e")).arg(utasitas.sql);
}

// The walked price of a line to its decimals; 0 where the walk gave none.
QString SetaltAr(int tizedes)
{
    return QStringLiteral("coalesce(round(v.ar,%1),0)").arg(tizedes);
}

// The walked prices as v(ar), each array a sub-select's value, evaluated once: bound straight into
// the statement, it would be copied into the plan at each use of the price and sent so to every worker.
// One array indexed by line id is read by position, once a line in a function of its own, so that its
// one sub-select serves all the columns; joined as pairs, the million prices of a company's lines
// would make each worker build its own hash table of them and spill it to disk.
QString SetaltArForras(bool tomb)
{
    return tomb ? QStringLiteral(" cross join lateral unnest(array[nullif((select cast(? as bigint[]))[szt.id],0)*0.0001]) v(ar)")
                // An array whose length the planner sees makes it join on the leader alone, after the
                // workers' part.
                : QStringLiteral(" left join unnest((select cast(? as integer[])),(select cast(? as numeric[]))) v(id,ar) on v.id=szt.id");
}

// Lines that fill at least this share of the span of their ids get their prices as one array.
const int TombSuruseg = 4;

} // namespace

ElabeListaUtasitas ElabeListaSQL(const BizonylatSzuroAdatok &a, int modszer, bool arTomb)
{
    const int q = Futas.MennyisegTizedes;
    const int e = Futas.EgysegarTizedes;
    const int r = Futas.ReszosszegTizedes;
    const bool netto = !BeszarBrutto(modszer);
    // The running average is always walked on the program's side, the last purchase price when the
    // listed lines fill their span: then their purchases are read once rather than looked up line by
    // line, which the server does on one process alone.
    const bool setalt = Csusztatott(modszer) || (Utolso(modszer) && arTomb);
    QString ar;
    switch (BeszarModszer(modszer)) {
    case BeszarModszer::SulyozottNetto:
    case BeszarModszer::SulyozottBrutto:
        ar = SulyozottAtlagarSQL(netto, QStringLiteral("szt.termekid"), QStringLiteral("sz.kelt"), e);
        break;
    case BeszarModszer::UtolsoNetto:
    case BeszarModszer::UtolsoBrutto:
        ar = setalt ? SetaltAr(e) : UtolsoBeszerzesiArSQL(netto, QStringLiteral("szt.termekid"), QStringLiteral("sz.kelt"), e);
        break;
    default:
        ar = SetaltAr(CsusztatottTizedes);
    }
    // A product without margin is bought at its own selling price, as listed.
    const QString beszar = QStringLiteral("CASE WHEN t.nincsarres='T' THEN round(szt.%1,%2) ELSE %3 END")
                               .arg(netto ? QStringLiteral("egysegarnetto") : QStringLiteral("egysegarbrutto"))
                               .arg(e)
                               .arg(ar);
    const bool partnerCsoport = !SzuresListaUres(a.partnercsoportok);
    SqlFeltetel sql;
    sql << QStringLiteral("select sz.ugyfelid,sz.ugyfelnev,sz.bizonylatszam,sz.megrendelesszama,sz.kelt,szt.id,szt.termekid,szt.termeknev,"
                          "szt.termekkod,szt.cikkszam,szt.vtsz,szt.mee,t.nincsarres,")
        << QStringLiteral("szt.kedvezmeny,substring(szt.megjegyzes,1,255) as megjegyzes,")
        << QStringLiteral("round(szt.mennyiseg,%1) as mennyiseg, round(szt.egysegarnetto,%2) as egysegarnetto, "
                          "round(szt.egysegarbrutto,%2) as egysegarbrutto, round(szt.netto,%3) as netto, round(szt.afa,%3) as afa, "
                          "round(szt.brutto,%3) as brutto, ")
               .arg(q)
               .arg(e)
               .arg(r)
        << QStringLiteral("ak.rovidnev afakulcs, rk.megnevezes raktarneve, ")
        << (setalt ? QStringLiteral("b.beszar ") : beszar + QStringLiteral(" as beszar "))
        // The VAT key and the warehouse are joined by their keys, not looked up by sub-selects: each
        // sub-select is a scan started afresh for every line, on the leader alone, two million scans
        // over a company's lines.
        << QStringLiteral("from biztetel szt left join afakulcs ak on ak.id=szt.afakod left join raktar rk on rk.id=szt.raktarid")
               + (setalt ? SetaltArForras(arTomb) : QString());
    SqlFeltetel forras;
    forras << QStringLiteral(", %1 sz, termek t ").arg(Bizonylat::Kiadas.fejTabla) + (partnerCsoport ? QStringLiteral(",ugyfel u ") : QString())
           << QStringLiteral("where sz.id=szt.fejid and szt.fejtipus='%1' AND t.id=szt.termekid ").arg(Bizonylat::Kiadas.tipus)
                  + (partnerCsoport ? QStringLiteral("AND u.id=sz.ugyfelid ") : QString());
    ElabeListaUtasitas utasitas;
    utasitas.setalt = setalt;
    SzallitolevelFejSzures(forras.sorok, utasitas.leiras, a);
    SzallitolevelTetelSzures(forras, utasitas.leiras, a);
    utasitas.forras = QStringLiteral("from biztetel szt") + forras.sql();
    // The walked purchase price is computed once a line in a function of its own: the list's select
    // reads this one as written into it, and would compute a column's expression again in each of the
    // five columns made of it.
    SqlFeltetel listaForras = forras;
    if (setalt)
        listaForras.sorok.first() += QStringLiteral(", lateral unnest(array[%1]) b(beszar) ").arg(beszar);
    utasitas.sql = sql.sql() + listaForras.sql();
    utasitas.ertekek = forras.ertekek;
    return utasitas;
}

QString ElabeListaLekerdezes(const ElabeListaUtasitas &utasitas, int modszer, const QString &rendezesiMezo, const QString &rendezesiIrany)
{
    const QString g = BeszarBrutto(modszer) ? QStringLiteral("brutto") : QStringLiteral("netto");
    const QString u = QStringLiteral("egysegar") + g;
    const int e = Futas.EgysegarTizedes;
    const int r = Futas.ReszosszegTizedes;
    const QString arres = QStringLiteral("round(%1-beszar,%2)").arg(u).arg(e);
    // The list's order, then the document and the line; the field is one of the list's own.
    static const QRegularExpression Mezonev(QStringLiteral("^[A-Za-z_][A-Za-z_0-9]*$"));
    const QString mezo = Mezonev.match(rendezesiMezo).hasMatch() ? rendezesiMezo.toUpper() : QStringLiteral("KELT");
    const QString irany = rendezesiIrany == QLatin1String("DESC") ? QStringLiteral("DESC") : QStringLiteral("ASC");
    // The case-insensitive columns sort by their lower-cased text, the order their type gives, lowered
    // once a row instead of at each comparison: a year's lines of a day compare their document
    // numbers some million times.
    static const QStringList KisNagybetuNelkul{QStringLiteral("BIZONYLATSZAM"), QStringLiteral("MEGRENDELESSZAMA"), QStringLiteral("UGYFELNEV"),
                                               QStringLiteral("TERMEKNEV"),     QStringLiteral("TERMEKKOD"),        QStringLiteral("CIKKSZAM"),
                                               QStringLiteral("VTSZ"),          QStringLiteral("MEE"),              QStringLiteral("RAKTARNEVE"),
                                               QStringLiteral("AFAKULCS")};
    const auto kulcs = [&irany](const QString &m) {
        return (KisNagybetuNelkul.contains(m) ? QStringLiteral("lower(%1::text)").arg(m) : m) + QLatin1Char(' ') + irany;
    };
    QStringList rendezes{kulcs(mezo)};
    for (const QString &tovabbi : {QStringLiteral("BIZONYLATSZAM"), QStringLiteral("ID")})
        if (mezo != tovabbi)
            rendezes << kulcs(tovabbi);
    // The walked price after the line's id changes no order, but it has the prices looked up before
    // the sort, in the workers; otherwise the planner may look them up after the workers' sort,
    // computing every column of a million lines on the leader alone.
    if (utasitas.setalt && mezo != QLatin1String("BESZAR"))
        rendezes << kulcs(QStringLiteral("BESZAR"));
    return QStringLiteral("select *,round(mennyiseg*beszar,%1) beszertek,round(%2-round(mennyiseg*beszar,%1),%1) arresertek,"
                          "%3 arres,CASE WHEN %4=0 THEN 0 ELSE %3/%4*100 END as arresszazalek,"
                          "CASE WHEN beszar=0 THEN 100 ELSE %3/beszar*100 END as haszonszazalek from %5 order by %6")
        .arg(r)
        .arg(g, arres, u, ElabeForras(utasitas), rendezes.join(QLatin1Char(',')));
}

QList<KeresoLista::Oszlop> ElabeListaOszlopok(int modszer, bool tobbRaktar)
{
    const bool brutto = BeszarBrutto(modszer);
    const int q = Futas.MennyisegTizedes;
    const int e = Futas.EgysegarTizedes;
    const int r = Futas.ReszosszegTizedes;
    const QString ft = QStringLiteral(" Ft");
    const QString br = brutto ? QStringLiteral("Br. ") : QString();
    const auto cim = [&](const QString &text) { return brutto ? br + text.left(1).toLower() + text.mid(1) : text; };
    return {{QStringLiteral("BIZONYLATSZAM"), QStringLiteral("Bizonylatszám"), 14},
            {.mezo = QStringLiteral("KELT"), .felirat = QStringLiteral("Kelt"), .szelesseg = 10, .kozepre = true},
            {QStringLiteral("MEGRENDELESSZAMA"), QStringLiteral("Megrendelés száma"), 13},
            {QStringLiteral("UGYFELNEV"), QStringLiteral("Partner neve"), 35},
            {QStringLiteral("TERMEKNEV"), QStringLiteral("Termék neve"), 35},
            {QStringLiteral("TERMEKKOD"), QStringLiteral("Termékkód"), 13},
            {QStringLiteral("CIKKSZAM"), QStringLiteral("Cikkszám"), 13},
            {QStringLiteral("VTSZ"), QStringLiteral("Vtsz/Szj/Teszor"), 10},
            {.mezo = QStringLiteral("RAKTARNEVE"), .felirat = QStringLiteral("Érintett raktár"), .szelesseg = 20, .latszik = tobbRaktar,
             .elozoMezo = QStringLiteral("VTSZ")},
            {QStringLiteral("MENNYISEG"), QStringLiteral("Mennyiség"), 7, true, q},
            {QStringLiteral("MEE"), QStringLiteral("Mee."), 5},
            {QStringLiteral("KEDVEZMENY"), QStringLiteral("Kedv."), 8, true, 2, QStringLiteral("%")},
            // A layout saved under the other kind of price lacks this one's unit price.
            {QStringLiteral("EGYSEGARNETTO"), QStringLiteral("Egységár"), 14, !brutto, e, ft, true, false, QStringLiteral("KEDVEZMENY")},
            {QStringLiteral("EGYSEGARBRUTTO"), QStringLiteral("Br. egységár"), 14, brutto, e, ft, true, false, QStringLiteral("KEDVEZMENY")},
            // The printout names the method in its title band: its titles are the same for both.
            {.mezo = QStringLiteral("BESZAR"), .felirat = cim(QStringLiteral("Beszerzési ár")), .szelesseg = 14, .tizedes = e, .utotag = ft,
             .nyomtatottFelirat = QStringLiteral("Besz. ár")},
            {.mezo = QStringLiteral("ARRES"), .felirat = cim(QStringLiteral("Árrés")), .szelesseg = 14, .tizedes = e, .utotag = ft,
             .nyomtatottFelirat = QStringLiteral("Árrés")},
            {QStringLiteral("AFAKULCS"), QStringLiteral("ÁFA"), 3},
            {QStringLiteral("NETTO"), QStringLiteral("Nettó"), 14, true, r, ft},
            {QStringLiteral("AFA"), QStringLiteral("Áfa"), 14, true, r, ft},
            {QStringLiteral("BRUTTO"), QStringLiteral("Bruttó"), 14, true, r, ft},
            {.mezo = QStringLiteral("BESZERTEK"), .felirat = cim(QStringLiteral("Beszerzés értéke")), .szelesseg = 14, .tizedes = r, .utotag = ft,
             .rendezheto = false, .nyomtatottFelirat = QStringLiteral("Besz. érték")},
            {.mezo = QStringLiteral("ARRESERTEK"), .felirat = cim(QStringLiteral("Árrés összesen")), .szelesseg = 14, .tizedes = r, .utotag = ft,
             .rendezheto = false, .nyomtatottFelirat = QStringLiteral("Árrés össz.")},
            {QStringLiteral("ARRESSZAZALEK"), QStringLiteral("Árrés %"), 10, true, 2, QStringLiteral("%"), false},
            {QStringLiteral("HASZONSZAZALEK"), QStringLiteral("Haszon %"), 10, true, 2, QStringLiteral("%"), false},
            {QStringLiteral("MEGJEGYZES"), QStringLiteral("Megjegyzés (részlet)"), 50},
            {QStringLiteral("UGYFELID"), QString(), 10, false},
            {QStringLiteral("TERMEKID"), QString(), 10, false},
            {QStringLiteral("ID"), QString(), 10, false}};
}

namespace {

// The whole numbers of an array's text, "{1,2,3}".
QList<int> EgeszTomb(const QString &szoveg)
{
    QList<int> szamok;
    int szam = 0;
    bool van = false;
    for (const QChar c : szoveg) {
        if (c.isDigit()) {
            szam = szam * 10 + c.digitValue();
            van = true;
        } else if (van) {
            szamok.append(szam);
            szam = 0;
            van = false;
        }
    }
    return szamok;
}

// Room for any double in fixed notation with ten decimals: some 320 characters at most.
using AtlagHely = char[400];

// The walked average's digits as the list has always sent them: ten decimals, correctly rounded,
// written into hely.
QByteArrayView AtlagJegyek(double atlag, AtlagHely &hely)
{
    const std::to_chars_result vege = std::to_chars(hely, hely + sizeof hely, atlag, std::chars_format::fixed, 10);
    return QByteArrayView(hely, vege.ptr - hely);
}

// The walked average's text as the list has always sent it, rounded by the server to four decimals.
QString AtlagSzoveg(double atlag)
{
    AtlagHely hely;
    return QString::fromLatin1(AtlagJegyek(atlag, hely));
}

// A number's text in ten-thousandths, rounded half away from zero as the server rounds; nothing
// past the array's whole numbers.
std::optional<qint64> Tizezredek(QByteArrayView szoveg)
{
    qint64 ertek = 0;
    int tizedes = -1;
    int jegyek = 0;
    for (const char c : szoveg) {
        if (c == '.') {
            tizedes = 0;
        } else if (c >= '0' && c <= '9') {
            if (tizedes == 4) {
                ertek += c >= '5' ? 1 : 0;
                break;
            }
            if (++jegyek > 18)
                return std::nullopt;
            ertek = ertek * 10 + (c - '0');
            if (tizedes >= 0)
                ++tizedes;
        }
    }
    for (int i = std::max(tizedes, 0); i < 4; ++i) {
        if (++jegyek > 18)
            return std::nullopt;
        ertek *= 10;
    }
    return szoveg.startsWith('-') ? -ertek : ertek;
}

// The array of the prices of the span of the listed ids, in ten-thousandths, as the statement's
// value: its literal carries its bounds. Nothing when a price does not fit.
std::optional<QString> TizezredTomb(const ElabeListazottSorok &listazott, const std::function<std::optional<qint64>(size_t i)> &ar)
{
    const QByteArray hatarok = QStringLiteral("[%1:%2]={").arg(listazott.elsoId).arg(listazott.utolsoId).toLatin1();
    const size_t darab = size_t(listazott.utolsoId - listazott.elsoId + 1);
    // Written in place: a whole number and its comma take at most 21 characters.
    constexpr qsizetype SzamHossz = 21;
    QByteArray szoveg(hatarok.size() + qsizetype(darab) * SzamHossz + 1, Qt::Uninitialized);
    char *p = std::copy(hatarok.cbegin(), hatarok.cend(), szoveg.data());
    for (size_t i = 0; i < darab; ++i) {
        const std::optional<qint64> tizezredek = ar(i);
        if (!tizezredek)
            return std::nullopt;
        if (i > 0)
            *p++ = ',';
        p = std::to_chars(p, p + SzamHossz, *tizezredek).ptr;
    }
    *p++ = '}';
    return QString::fromLatin1(szoveg.constData(), p - szoveg.constData());
}

} // namespace

std::optional<qint64> ElabeTizezredek(double atlag)
{
    // AtlagSzoveg's digits, without a string a line: a company's walk gives a million averages.
    AtlagHely hely;
    return Tizezredek(AtlagJegyek(atlag, hely));
}

ElabeListazottSorok ElabeListazott(const QSqlDatabase &conn, const ElabeListaUtasitas &utasitas, int modszer)
{
    ElabeListazottSorok sorok;
    {
        QSqlQuery q = db::exec(conn, QStringLiteral("select count(*),min(sz.kelt),max(sz.kelt),min(szt.id),max(szt.id) ") + utasitas.forras,
                               utasitas.ertekek);
        if (!q.next() || q.value(0).toInt() == 0)
            return sorok;
        sorok.sorok = q.value(0).toInt();
        sorok.elso = q.value(1).toDate();
        sorok.utolso = q.value(2).toDate();
        sorok.elsoId = q.value(3).toInt();
        sorok.utolsoId = q.value(4).toInt();
    }
    sorok.arTomb = qint64(sorok.utolsoId) - sorok.elsoId < qint64(TombSuruseg) * sorok.sorok;
    if (sorok.arTomb || !Csusztatott(modszer))
        return sorok;
    QSqlQuery q = db::exec(conn,
                           QStringLiteral("select array_agg(szt.id),array_agg(szt.termekid) filter (where coalesce(t.nincsarres,'')<>'T') ")
                               + utasitas.forras,
                           utasitas.ertekek);
    if (!q.next())
        return sorok;
    sorok.listazott = EgeszTomb(q.value(0).toString());
    std::sort(sorok.listazott.begin(), sorok.listazott.end());
    // Told apart here: made distinct on the server, a company's lines would be sorted for it.
    sorok.termekek = EgeszTomb(q.value(1).toString());
    std::sort(sorok.termekek.begin(), sorok.termekek.end());
    sorok.termekek.erase(std::unique(sorok.termekek.begin(), sorok.termekek.end()), sorok.termekek.end());
    return sorok;
}

ElabeArak ElabeCsusztatottAtlag(const ElabeListaUtasitas &utasitas, const ElabeListazottSorok &listazott, int modszer,
                                const std::function<void(int kesz, int osszes)> &haladas)
{
    // The averages of the issue lines to send: by position in the span of the listed ids, or as pairs.
    std::vector<double> tomb;
    QList<int> idk;
    QList<double> atlagok;
    if (listazott.arTomb)
        tomb.assign(size_t(listazott.utolsoId - listazott.elsoId + 1), 0);
    // Many lines' products are named by the listed lines' own select rather than one by one.
    const bool setalando = listazott.arTomb || !listazott.termekek.isEmpty();
    if (listazott.utolso.isValid() && setalando) {
        const QString termekek = listazott.arTomb ? QStringLiteral("termekid in (select szt.termekid %1 and coalesce(t.nincsarres,'')<>'T')")
                                                        .arg(utasitas.forras)
                                                  : CsusztatottAtlagTermekek(listazott.termekek);
        QElapsedTimer ido;
        int osszes = 0;
        int kesz = 0;
        CsusztatottAtlagSeta(
            CsusztatottAtlagarSQL(!BeszarBrutto(modszer), listazott.utolso, termekek, true),
            [&](const CsusztatottAtlagSor &sor, double atlag) {
                ++kesz;
                // Told by time slice: served after each of two million lines, the screen would cost
                // more than the walk.
                if (haladas && ido.elapsed() >= HaladasIdoszelet) {
                    haladas(kesz, osszes);
                    ido.restart();
                }
                if (sor.fejTipus != Bizonylat::Kiadas.tipus.front() || atlag == 0)
                    return;
                if (listazott.arTomb) {
                    if (sor.id >= listazott.elsoId && sor.id <= listazott.utolsoId)
                        tomb[size_t(sor.id - listazott.elsoId)] = atlag;
                } else if (std::binary_search(listazott.listazott.cbegin(), listazott.listazott.cend(), sor.id)) {
                    idk << sor.id;
                    atlagok << atlag;
                }
            },
            [](int, double) {},
            [&](qsizetype sorok) {
                osszes = int(sorok);
                if (haladas)
                    haladas(0, osszes);
                ido.start();
            },
            listazott.arTomb ? utasitas.ertekek : QVariantList());
        if (haladas && osszes > 0)
            haladas(osszes, osszes);
    }
    ElabeArak arak;
    if (listazott.arTomb) {
        const std::optional<QString> szoveg =
            TizezredTomb(listazott, [&tomb](size_t i) { return tomb[i] == 0 ? std::optional<qint64>(0) : ElabeTizezredek(tomb[i]); });
        if (szoveg) {
            arak.tomb = true;
            arak.ertekek = {*szoveg};
            return arak;
        }
        // Past the array's whole numbers: every walked issue line of the span goes as a pair.
        for (size_t i = 0; i < tomb.size(); ++i) {
            if (tomb[i] != 0) {
                idk << listazott.elsoId + int(i);
                atlagok << tomb[i];
            }
        }
    }
    QStringList idSzovegek;
    QStringList arSzovegek;
    for (qsizetype i = 0; i < idk.size(); ++i) {
        idSzovegek << QString::number(idk.at(i));
        arSzovegek << AtlagSzoveg(atlagok.at(i));
    }
    // Bound as text lists, they go as array literals.
    arak.ertekek = {idSzovegek, arSzovegek};
    return arak;
}

ElabeArak ElabeUtolsoBeszerzesiArak(const QSqlDatabase &conn, const ElabeListaUtasitas &utasitas, const ElabeListazottSorok &listazott,
                                     int modszer)
{
    ElabeArak arak;
    const bool netto = !BeszarBrutto(modszer);
    const int e = Futas.EgysegarTizedes;
    bool ertelmes = true;
    // A cell the array cannot carry (a price past its whole numbers) leaves the prices to the server.
    const auto szam = [&ertelmes](std::optional<qint64> ertek) {
        ertelmes = ertelmes && ertek.has_value();
        return ertek.value_or(0);
    };
    const auto egesz = [](QByteArrayView szoveg) { return db::wholeText<qint64>(szoveg.data(), szoveg.size()); };

    // The listed lines to price: those of products with a margin.
    struct Sor {
        int id;
        int termekId;
        qint64 kelt;
    };
    db::GrowingArray<Sor> sorok;
    db::readRows(conn,
                 QStringLiteral("select szt.id,szt.termekid,%1 ").arg(IdopontSQL(QStringLiteral("sz.kelt"))) + utasitas.forras
                     + QStringLiteral(" and coalesce(t.nincsarres,'')<>'T'"),
                 utasitas.ertekek, [&](const db::TextRows &r) {
                     for (int i = 0; i < r.size(); ++i)
                         sorok.push_back({r.integer(i, 0), r.integer(i, 1), szam(egesz(r.text(i, 2)))});
                 });
    std::vector<int> termekek;
    termekek.reserve(sorok.size());
    for (size_t i = 0; i < sorok.size(); ++i)
        termekek.push_back(sorok[i].termekId);
    std::sort(termekek.begin(), termekek.end());
    termekek.erase(std::unique(termekek.begin(), termekek.end()), termekek.end());

    // Each listed product's last purchase price up to the first listed day, by product id...
    QStringList termekIdk;
    termekIdk.reserve(qsizetype(termekek.size()));
    for (const int id : termekek)
        termekIdk << QString::number(id);
    std::vector<qint64> kezdoArak;
    kezdoArak.reserve(termekek.size());
    db::readRows(conn,
                 QStringLiteral("select %1 from unnest(cast(? as integer[])) p(id) order by p.id")
                     .arg(UtolsoBeszerzesiArSQL(netto, QStringLiteral("p.id"), QStringLiteral("?"), e)),
                 {listazott.elso, termekIdk}, [&](const db::TextRows &r) {
                     for (int i = 0; i < r.size(); ++i)
                         kezdoArak.push_back(szam(Tizezredek(r.text(i, 0))));
                 });
    // ...and the purchases from then on up to the last listed day, in the order that takes the last.
    struct Beszerzes {
        int termekId;
        qint64 datum;
        qint64 ar;
    };
    db::GrowingArray<Beszerzes> beszerzesek;
    db::readRows(conn, BeszerzesekSQL(netto, e), {listazott.elso, listazott.utolso.addDays(1)}, [&](const db::TextRows &r) {
        for (int i = 0; i < r.size(); ++i)
            beszerzesek.push_back({r.integer(i, 0), szam(egesz(r.text(i, 1))), szam(Tizezredek(r.text(i, 2)))});
    });
    if (!ertelmes || kezdoArak.size() != termekek.size())
        return arak;

    // A line's price is that of its product's last purchase up to its date, or failing one since the
    // first listed day, the price before it.
    std::vector<qint64> tomb(size_t(listazott.utolsoId - listazott.elsoId + 1), 0);
    const Beszerzes *elso = beszerzesek.data();
    const Beszerzes *vege = elso + beszerzesek.size();
    for (size_t i = 0; i < sorok.size(); ++i) {
        const Sor &sor = sorok[i];
        // A line saved since the listed lines were counted is past the array.
        if (sor.id < listazott.elsoId || sor.id > listazott.utolsoId)
            continue;
        const Beszerzes *utan = std::upper_bound(elso, vege, sor, [](const Sor &s, const Beszerzes &b) {
            return s.termekId < b.termekId || (s.termekId == b.termekId && s.kelt < b.datum);
        });
        qint64 ar = 0;
        if (utan != elso && (utan - 1)->termekId == sor.termekId)
            ar = (utan - 1)->ar;
        else
            ar = kezdoArak[size_t(std::lower_bound(termekek.cbegin(), termekek.cend(), sor.termekId) - termekek.cbegin())];
        tomb[size_t(sor.id - listazott.elsoId)] = ar;
    }
    if (const std::optional<QString> szoveg = TizezredTomb(listazott, [&tomb](size_t i) { return std::optional<qint64>(tomb[i]); })) {
        arak.tomb = true;
        arak.ertekek = {*szoveg};
    }
    return arak;
}

// --- The window ------------------------------------------------------------------------------------

TELABElistaForm::TELABElistaForm(QWidget *parent)
    : Nyilvantartas(QStringLiteral("ELÁBÉ és árrés kimutatás"), QStringLiteral("ELÁBÉ kimutatás V2"), 960, 600, parent)
{
    setObjectName(QStringLiteral("ELABElistaForm"));
    Szures = new TSzallitolevelSzuresForm(this);
    setWindowTitle(QStringLiteral("ELÁBÉ és árrés kimutatás"));
    KeresoMezo->setMaxLength(50);
    Lablec->show();
    Lista->setElorendezett(true);

    auto *modFelirat = new QLabel(QStringLiteral("Beszerzési ár számítása:"), this);
    ComboBeszarCalc = new QComboBox(this);
    ComboBeszarCalc->addItems(BeszarModszerek);
    QHBoxLayout *mod = sorCsoport(false);
    mod->addWidget(modFelirat);
    mod->addWidget(ComboBeszarCalc);

    TermekAdatlapAct = new QAction(QStringLiteral("Termék adatlapjának megtekintése"), this);
    TermekAdatlapAct->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    connect(TermekAdatlapAct, &QAction::triggered, this, &TELABElistaForm::TermekAdatlapActExecute);
    UAdatlapAct = new QAction(QStringLiteral("Partner adatlapjának megtekintése"), this);
    UAdatlapAct->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    connect(UAdatlapAct, &QAction::triggered, this, &TELABElistaForm::UAdatlapActExecute);
    addAction(TermekAdatlapAct);
    addAction(UAdatlapAct);

    SzuresBtn = Gomb(QStringLiteral("Szűrés"), QStringLiteral("Szures"), QKeySequence(Qt::Key_F4), QStringLiteral("[ F4 ]"),
                     [this] { SzuresActExecute(); });
    NyomtatasBtn = Gomb(QStringLiteral("Nyomtatás"), QStringLiteral("Nyomtat"), QKeySequence(Qt::Key_F9), QStringLiteral("[ F9 ]"),
                        [this] { NyomtatasActExecute(); });
    ExcelGombLetrehozas();
    ExcelLeiras.jog = Jog::ElabelistaNyomtatas.kod;
    ExcelLeiras.fajlNev = QStringLiteral("ELÁBÉ és árrés kimutatás");
    ExcelLeiras.penznemKodok = {QStringLiteral("Ft")};
    ExcelLeiras.osszesen = [this](const KeresoLista::Oszlop &oszlop) {
        static const QStringList szummak{QStringLiteral("NETTO"), QStringLiteral("AFA"), QStringLiteral("BRUTTO"), QStringLiteral("BESZERTEK"),
                                         QStringLiteral("ARRESERTEK")};
        const QString &m = oszlop.mezo;
        if (szummak.contains(m))
            return ExcelOsszeg::Szumma();
        // The percentages of the totals, as the column's percentages.
        const double ertek = OsszArresertek + OsszBeszertek;
        if (m == QLatin1String("ARRESSZAZALEK"))
            return ExcelOsszeg{false, ertek != 0 ? OsszArresertek / ertek * 100 : 0.0};
        if (m == QLatin1String("HASZONSZAZALEK"))
            return ExcelOsszeg{false, OsszBeszertek != 0 ? OsszArresertek / OsszBeszertek * 100 : 100.0};
        return ExcelMennyisegOsszeg(oszlop, m == QLatin1String("MENNYISEG"), KozosMee);
    };
    EgyebBtn = Gomb(QStringLiteral("Egyéb"), QStringLiteral("Egyeb"), QKeySequence(Qt::Key_F12), QStringLiteral("[ F12 ]"),
                    [this] { MenuNyitas(EgyebMenu); });
    FrissitBtn = Gomb(QStringLiteral("Frissítés"), QStringLiteral("Frissit"), QKeySequence(Qt::Key_F5), QStringLiteral("[ F5 ]"),
                      [this] { FrissitActExecute(); });
    Jobbra(FrissitBtn);
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this,
            [] { HelpTemakor(QStringLiteral("kimutatas_elabelista.htm")); });

    EgyebMenu = new QMenu(this);
    EgyebMenu->addSection(QStringLiteral("Egyéb funkciók:"));
    EgyebMenu->addAction(TermekAdatlapAct);
    EgyebMenu->addAction(UAdatlapAct);
    GridMenu->addSection(QStringLiteral("Tételhez kapcsolódó műveletek:"));
    GridMenu->addAction(TermekAdatlapAct);
    GridMenu->addAction(UAdatlapAct);

    connect(ComboBeszarCalc, &QComboBox::activated, this, &TELABElistaForm::ComboBeszarCalcChange);
}

TELABElistaForm::~TELABElistaForm() = default;

void ElabelistaMegnyitas(QWidget *hivo)
{
    TELABElistaForm lista(hivo);
    lista.Szures->SzuresTorlese();
    lista.InduloElsoalaphelyzet();
    KimutatasMegjelenites(lista.Szures, &lista);
}

void TELABElistaForm::InduloElsoalaphelyzet()
{
    QDate tol;
    QDate ig;
    IdoszakSzamitas(tol, ig, BeallitasOlvas(Beall::SzuresDatumIntervallum));
    Szures->kelttol->setDatum(tol);
    Szures->keltig->setDatum(ig);
}

int TELABElistaForm::Modszer() const
{
    return qMax(0, ComboBeszarCalc->currentIndex());
}

void TELABElistaForm::FormShow()
{
    Fejlec->SzinekBeallitasa(this, QStringLiteral("ForgalmiKimut"));
    TablazatBetumeret(wwDBGrid1);
    SzuresLeiras.clear();
    Lista->RendezesiMezo = QStringLiteral("KELT");
    Lista->RendezesiIrany = QStringLiteral("ASC");
    PozicioID = 0;
    OsszNetto = OsszAfa = OsszBrutto = OsszMennyiseg = OsszBeszertek = OsszArresertek = 0;
    KozosMee.clear();
    const QString alap = BeallitasOlvas(Beall::BruttoarHasznalat) == QLatin1String("1")
                           ? BeszarModszerek.at(int(BeszarModszer::UtolsoBrutto))
                           : BeszarModszerek.at(int(BeszarModszer::UtolsoNetto));
    ComboBeszarCalc->setCurrentIndex(BeszarModszerIndex(BeallitasOlvas(Beall::ElabeBeszarMod, alap)));
    TobbRaktar = TobbRaktarVan(true);
    GenerateQuery();
    wwDBGrid1->setFocus();
    const QString mezo = BeallitasOlvas(Beall::TermekFelajanlasMezo);
    Lista->oszlopFokusz(Lista->mezoOszlop(mezo == QLatin1String("MEGNEVEZES") ? QStringLiteral("TERMEKNEV") : mezo));
}

void TELABElistaForm::GenerateQuery()
{
    HomokoraKurzor homokora;
    SzuresLeirasKezdes();
    const int modszer = Modszer();
    const BizonylatSzuroAdatok adatok = Szures->Adatok();
    ElabeListaUtasitas utasitas = ElabeListaSQL(adatok, modszer);
    const QSqlDatabase conn = DataModule1->MainConnection();
    SzuresLeiras = utasitas.leiras;
    // The prices walked on this side come first in the list's statement; none for the other methods.
    ElabeArak arak;
    if (Utolso(modszer)) {
        IdokorlatNelkul(conn, [&] {
            const ElabeListazottSorok listazott = ElabeListazott(conn, utasitas, modszer);
            if (listazott.arTomb)
                arak = ElabeUtolsoBeszerzesiArak(conn, utasitas, listazott, modszer);
        });
    } else if (Csusztatott(modszer)) {
        ElabeListazottSorok listazott;
        IdokorlatNelkul(conn, [&] { listazott = ElabeListazott(conn, utasitas, modszer); });
        setEnabled(false);
        TFolyamatbanForm &folyamat = Folyamatban();
        folyamat.Mutat(QStringLiteral("%1 tétel csúsztatott átlagárának számítása").arg(listazott.sorok));
        folyamat.Lepesek(0);
        const auto vege = qScopeGuard([&] {
            setEnabled(true);
            folyamat.close();
        });
        // The bar counts the walked lines.
        arak = ElabeCsusztatottAtlag(utasitas, listazott, modszer, [&folyamat](int kesz, int osszes) {
            folyamat.Lepesek(osszes);
            folyamat.Lepes(kesz);
            QApplication::processEvents();
        });
    }
    const QVariantList ertekek = arak.ertekek + utasitas.ertekek;
    if (arak.tomb)
        utasitas = ElabeListaSQL(adatok, modszer, true);
    Lista->setOszlopok(ElabeListaOszlopok(modszer, TobbRaktar));
    // Without JIT compilation: a year's lines estimate past the cost at which the server inlines and
    // optimises the compiled code, a second or more, while the time goes in the price look-ups and
    // the sort, which compiled code does not speed up. Without memoized look-ups: over a company's
    // lines the planner would otherwise join the warehouse through a cache on the leader, after the
    // workers' sort, and then compute the whole select list there, a million lines on one process;
    // joined in the workers, the select list is computed by them too.
    BeallitasokMellett(conn,
                       {{QStringLiteral("statement_timeout"), QStringLiteral("0")},
                        {QStringLiteral("jit"), QStringLiteral("off")},
                        {QStringLiteral("enable_memoize"), QStringLiteral("off")}},
                       [&] {
                           Lista->lekerdezes(conn, ElabeListaLekerdezes(utasitas, modszer, Lista->RendezesiMezo, Lista->RendezesiIrany),
                                             ertekek);
                       });
    SzuresLeirasLezaras();
}

void TELABElistaForm::CalcOsszesen()
{
    const db::ColumnModel *modell = Lista->modell();
    const QList<double> osszegek = OszlopOsszegek(modell, {QStringLiteral("NETTO"), QStringLiteral("AFA"), QStringLiteral("BRUTTO"),
                                                           QStringLiteral("BESZERTEK"), QStringLiteral("ARRESERTEK")});
    OsszNetto = osszegek.at(0);
    OsszAfa = osszegek.at(1);
    OsszBrutto = osszegek.at(2);
    OsszBeszertek = osszegek.at(3);
    OsszArresertek = osszegek.at(4);
    const KozosMennyiseg kozos = KozosMennyisegSzamitas(modell, QStringLiteral("MENNYISEG"), QStringLiteral("MEE"));
    OsszMennyiseg = kozos.osszeg;
    KozosMee = kozos.mee;
    Lablec->setSzoveg(QStringLiteral("MENNYISEG"), kozos.van() ? SzamFormat(Futas.MennyisegTizedes, OsszMennyiseg) : QString());
    Lablec->setSzoveg(QStringLiteral("MEE"), KozosMee);
    const int r = Futas.ReszosszegTizedes;
    const QString ft = QStringLiteral(" Ft");
    Lablec->setSzoveg(QStringLiteral("NETTO"), SzamFormat(r, OsszNetto) + ft);
    Lablec->setSzoveg(QStringLiteral("AFA"), SzamFormat(r, OsszAfa) + ft);
    Lablec->setSzoveg(QStringLiteral("BRUTTO"), SzamFormat(r, OsszBrutto) + ft);
    Lablec->setSzoveg(QStringLiteral("BESZERTEK"), SzamFormat(r, OsszBeszertek) + ft);
    Lablec->setSzoveg(QStringLiteral("ARRESERTEK"), SzamFormat(r, OsszArresertek) + ft);
    const double ertek = OsszArresertek + OsszBeszertek;
    Lablec->setSzoveg(QStringLiteral("ARRESSZAZALEK"), SzamFormat(2, ertek != 0 ? OsszArresertek / ertek * 100 : 0) + QStringLiteral("%"));
    Lablec->setSzoveg(QStringLiteral("HASZONSZAZALEK"),
                      SzamFormat(2, OsszBeszertek > 0 ? OsszArresertek / OsszBeszertek * 100 : 100) + QStringLiteral("%"));
}

void TELABElistaForm::ComboBeszarCalcChange()
{
    if (ComboBeszarCalc->currentIndex() < 0)
        return;
    RegIras(true, Beall::ElabeBeszarMod.Szekcio(), Beall::ElabeBeszarMod.Kulcs(), ComboBeszarCalc->currentText());
    PozicioID = 0;
    GenerateQuery();
}

void TELABElistaForm::SzuresActExecute()
{
    SzuresMegnyitas(Szures);
}

void TELABElistaForm::SzuresKikapcsolas()
{
    Szures->SzuresTorlese();
    PozicioID = 0;
    Frissites();
}

void TELABElistaForm::NyomtatasActExecute()
{
    if (!ListaNyomtathato(Jog::ElabelistaNyomtatas.kod))
        return;
    TELABElistanyomtForm form(this);
    form.exec();
}

void TELABElistaForm::TermekAdatlapActExecute()
{
    SorTermekAdatlapMegtekintes(this, QStringLiteral("TERMEKID"));
}

void TELABElistaForm::UAdatlapActExecute()
{
    SorPartnerAdatlapMegtekintes(this, QStringLiteral("Ehhez a tételhez nem tartozik partner!"));
}
