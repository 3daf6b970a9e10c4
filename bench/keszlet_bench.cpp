// Times what the user waits for on a company of 20,000 products in 5 warehouses and 2,000,000
// document lines: the stock routines, document saves, list, register and report windows opened
// offscreen with their rows loaded and shown, the chart, the product import and the backup; each
// beside the bare statements doing the same work in the same run. The generated company is vacuumed,
// analysed and kept as a template: every case runs on a fresh copy of it, so no case sees what
// another one left. Run by hand:
//   bench_keszlet [port] [case ...]      (cases: kiadas bevetel atadas atadasnyilvantartas leltar leltarnyilvantartas teljes
//                                         termeknyilvantartas atarazas mozgaslista mozgaslista_termek grafikon raktarankenti keszletertek
//                                         elabe toplista ellenorzes vonalkod import inditas mentes)
// It starts a throwaway server of its own (default port 54391) in a temporary folder; with
// DULVEMO_BENCH_MAPPA set, in that folder instead, where the server and the generated company stay
// for the next run.
#include "app/alkalmazas.h"
#include "core/beallitaskulcsok.h"
#include "core/futasiallapot.h"
#include "core/common.h"
#include "core/dmunit.h"
#include "core/folyamatban.h"
#include "app/main.h"
#include "core/scriptform.h"
#include "documents/atadaskiallit.h"
#include "core/lists/keresolista.h"
#include "app/cegek.h"
#include "platform/localserver/pgarchive.h"
#include "documents/atadasnyilv.h"
#include "core/filters/bizonylatszures.h"
#include "documents/leltarkiallit.h"
#include "documents/leltarnyilv.h"
#include "documents/bevetelezeskiallit.h"
#include "platform/db/columnmodel.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/localserver/localserver.h"
#include "platform/settings/settingsstore.h"
#include "platform/ui/messageservice.h"
#include "core/widgets/osszegmezo.h"
#include "products/atarazas.h"
#include "products/termekimport.h"
#include "core/widgets/szamjegymezo.h"
#include "products/termeknyilv.h"
#include "core/filters/termekszures.h"
#include "reports/grafikonkimut.h"
#include "reports/grafikonsql.h"
#include "reports/grafikonszures.h"
#include "products/vonalkodnyomt.h"
#include "reports/mozgaslista.h"
#include "reports/mozgaslistasql.h"
#include "reports/mozgaslistaszures.h"
#include "reports/elabelista.h"
#include "reports/keszleterteklistasql.h"
#include "reports/partnertoplista.h"
#include "reports/termektoplista.h"
#include "reports/raktarankentilistasql.h"
#include "reports/raktarankentilista.h"
#include "reports/raktarankentiszures.h"
#include "reports/keszleterteklista.h"
#include "reports/keszletertekszures.h"
#include "core/widgets/datumvalaszto.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <functional>
#include <libpq-fe.h>
#include <malloc.h>
#include <unistd.h>
#include <memory>

namespace {

const QString Jelszo = QStringLiteral("bench-jelszo");
const QString Adatbazis = QStringLiteral("kv_dulvemo_bench");
constexpr int Termekek = 20000;
constexpr int Sorok = 2000000;
constexpr int BizonylatSorok = 20;

// The warnings the routines show are only counted; questions get the prepared answer.
class CsendesUzenetek : public ui::MessageService {
public:
    void show(ui::MessageIcon, const QString &, const QString &text, const QString &) override
    {
        ++darab;
        utolso = text;
    }
    QMessageBox::StandardButton ask(const QString &, const QString &, const QString &, QMessageBox::StandardButtons,
                                    QMessageBox::StandardButton, QMessageBox::StandardButton) override
    {
        return valasz;
    }
    QMessageBox::StandardButton valasz = QMessageBox::No;
    int darab = 0;
    QString utolso;
};

QSqlDatabase ceg()
{
    return DataModule1->MainConnection();
}

void kiir(const char *format, ...) __attribute__((format(printf, 1, 2)));
void kiir(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    std::vprintf(format, args);
    va_end(args);
    std::fflush(stdout);
}

// Median and minimum of the runs, in milliseconds.
struct Meres {
    double median = 0;
    double min = 0;
};

Meres median(QList<double> idok)
{
    std::sort(idok.begin(), idok.end());
    return {idok.at(idok.size() / 2), idok.constFirst()};
}

// work returns how many calls one run made; elokeszites, when given, runs untimed before each run.
Meres meres(int futasok, const std::function<int()> &work, const std::function<void()> &elokeszites = {})
{
    QList<double> idok;
    for (int i = 0; i < futasok; ++i) {
        if (elokeszites)
            elokeszites();
        QElapsedTimer ora;
        ora.start();
        const int hivasok = work();
        idok << ora.nsecsElapsed() / 1e6 / qMax(1, hivasok);
    }
    return median(idok);
}

void sor(const char *nev, const Meres &m)
{
    kiir("  %-64s %10.3f ms  (min %10.3f)\n", nev, m.median, m.min);
}

// The round trips work makes on the company connection, from libpq's trace of what the client
// sent: each Query message (a statement as text) and each Sync (closing a statement with bound
// values) is one.
struct Korok {
    int szoveges = 0;
    int kotott = 0;
};

Korok korok(const std::function<void()> &work)
{
    PGconn *pg = *static_cast<PGconn *const *>(ceg().driver()->handle().constData());
    QTemporaryFile naplo;
    naplo.open();
    FILE *ki = std::fopen(naplo.fileName().toLocal8Bit().constData(), "w");
    PQtrace(pg, ki);
    PQsetTraceFlags(pg, PQTRACE_SUPPRESS_TIMESTAMPS);
    work();
    PQuntrace(pg);
    std::fclose(ki);
    Korok k;
    for (const QByteArray &sor : naplo.readAll().split('\n')) {
        const QList<QByteArray> reszek = sor.split('\t');
        if (reszek.size() >= 3 && reszek.at(0) == "F") {
            k.szoveges += reszek.at(2).startsWith("Query");
            k.kotott += reszek.at(2).startsWith("Sync");
        }
    }
    return k;
}

void korSor(const char *nev, const Korok &k)
{
    kiir("  %-64s %4d round trips (%d as text, %d with bound values; %d through PREPARE, EXECUTE, DEALLOCATE)\n", nev,
         k.szoveges + k.kotott, k.szoveges, k.kotott, k.szoveges + 3 * k.kotott);
}

// The resident memory of the process, in bytes.
qint64 rezidens()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    return statm.readAll().split(' ').value(1).toLongLong() * sysconf(_SC_PAGESIZE);
}

// Runs a statement and reads every row, as a list would; one call.
int vegigOlvas(const QString &sql)
{
    QSqlQuery q = db::exec(ceg(), sql);
    while (q.next()) {
    }
    return 1;
}

// Statements with numbers put in: "mod(a,b)" keeps the percent sign out of the way of QString::arg.
void generalas()
{
    QElapsedTimer ora;
    ora.start();
    const QSqlDatabase c = ceg();
    const QString termekek = QString::number(Termekek);
    const QString sorok = QString::number(Sorok);
    const QString bizonylatSorok = QString::number(BizonylatSorok);
    const QString dokumentumok = QString::number(Sorok / BizonylatSorok);
    db::exec(c, QStringLiteral("insert into raktar (megnevezes) select 'Raktár '||g from generate_series(2,5) g"));
    db::exec(c, QStringLiteral("insert into termek (megnevezes, mee, nettoar, bruttoar, afakod, keszletkezeles, minkeszlet, rminkeszlet) "
                               "select 'Termék '||g, 'db', 100+mod(g,500), round((100+mod(g,500))*1.27,4), 1, "
                               "case when mod(g,50)=0 then null else 'T' end, mod(g,7)*10, mod(g,5)*3 from generate_series(1,")
                    + termekek + QStringLiteral(") g"));
    // 100,000 documents of 20 lines over five years: 30 % receipts, 55 % issues, 10 % transfers, 5 % stocktakes.
    const auto bizonylatok = [&](const QString &feltetel) {
        return QStringLiteral("(select d, kelt, extract(year from kelt)::int ev, "
                              "row_number() over (partition by extract(year from kelt) order by d) sorszam "
                              "from (select d, date '2019-01-01' + (d*1826/")
             + dokumentumok + QStringLiteral(") kelt from generate_series(0,") + dokumentumok + QStringLiteral("-1) d where ") + feltetel
             + QStringLiteral(") x) y");
    };
    const QString fejOszlopok = QStringLiteral("bizonylatszam, ev, sorszam, kiallitonev, kiallitoadatok, kelt, tizedesbeallitasok");
    const auto fejErtekek = [](const QString &elotag) {
        return QLatin1Char('\'') + elotag + QStringLiteral("'||ev||'/'||lpad(sorszam::text,5,'0'), ev, sorszam, 'Bench Kft', '', kelt, '2200'");
    };
    db::exec(c, QStringLiteral("insert into bevetbizonylat (id, ") + fejOszlopok + QStringLiteral(") select d+1, ")
                    + fejErtekek(QStringLiteral("B-")) + QStringLiteral(" from ") + bizonylatok(QStringLiteral("mod(d,20)<6")));
    db::exec(c, QStringLiteral("insert into szallitolevel (id, ugyfelid, ") + fejOszlopok + QStringLiteral(") select d+1, 0, ")
                    + fejErtekek(QStringLiteral("K-")) + QStringLiteral(" from ") + bizonylatok(QStringLiteral("mod(d,20) between 6 and 16")));
    db::exec(c, QStringLiteral("insert into atadas (id, forrasraktar, celraktar, ") + fejOszlopok
                    + QStringLiteral(") select d+1, mod(d,5)+1, mod(mod(d,5)+1,5)+1, ") + fejErtekek(QStringLiteral("A-"))
                    + QStringLiteral(" from ") + bizonylatok(QStringLiteral("mod(d,20) between 17 and 18")));
    db::exec(c, QStringLiteral("insert into leltar (id, kelt, cim, raktarid, tizedesbeallitasok) select d+1, kelt, 'Leltár', mod(d,5)+1, '2200' "
                               "from ")
                    + bizonylatok(QStringLiteral("mod(d,20)=19")));
    for (const char *tabla : {"bevetbizonylat", "szallitolevel", "atadas"})
        db::exec(c, QStringLiteral("select setval(pg_get_serial_sequence('%1','id'), (select max(id) from %1))").arg(QLatin1String(tabla)));
    // A transfer's even lines leave its warehouse, the odd ones enter the next with the same product.
    db::exec(c, QStringLiteral("insert into biztetel (fejtipus, fejid, raktarid, termekid, termeknev, mee, mennyiseg, egysegarnetto, "
                               "egysegarbrutto, netto, brutto, afakod, keszletvaltozas, datum) "
                               "select k.tipus, a.d+1, case when k.tipus='A' and mod(a.l,2)=1 then mod(mod(a.d,5)+1,5)+1 else mod(a.d,5)+1 end, "
                               "b.p, 'Termék '||b.p, 'db', b.q, b.ar, round(b.ar*1.27,4), b.q*b.ar, round(b.q*b.ar*1.27,4), 1, "
                               "case k.tipus when '+' then b.q when 'Z' then -b.q "
                               "when 'A' then case when mod(a.l,2)=0 then -b.q else b.q end "
                               "else case when mod(a.l,3)=0 then -1 else 1 end end, date '2019-01-01' + (a.d*1826/")
                    + dokumentumok + QStringLiteral(") from generate_series(0,") + sorok
                    + QStringLiteral("-1) i, lateral (select i/") + bizonylatSorok + QStringLiteral(" as d, mod(i,") + bizonylatSorok
                    + QStringLiteral(") as l) a, "
                                     "lateral (select case when mod(a.d,20)<6 then '+' when mod(a.d,20)<17 then 'Z' "
                                     "when mod(a.d,20)<19 then 'A' else 'L' end as tipus) k, "
                                     "lateral (select 1 + mod(a.d*7919 + (a.l - case when k.tipus='A' then mod(a.l,2) else 0 end)*104729, ")
                    + termekek
                    + QStringLiteral(") as p, case when k.tipus='+' then 3 else 1 end * (1 + mod(i*31,10)) as q, "
                                     "100 + mod(a.d*7919 + a.l*104729, 500) + mod(a.d,50) as ar) b"));
    // 2,000 partners take the delivery notes in turn; every fiftieth is an own withdrawal without one.
    db::exec(c, QStringLiteral("insert into ugyfel (szlanev) select 'Partner '||g from generate_series(1,2000) g"));
    db::exec(c, QStringLiteral("update szallitolevel set ugyfelid=p, ugyfelnev=case when p=0 then null else 'Partner '||p end "
                               "from (select id sid, case when mod(id,50)=0 then 0 else 1+mod(id*7,2000) end p from szallitolevel) x "
                               "where x.sid=szallitolevel.id"));
    db::exec(c, QStringLiteral("vacuum analyze"));
    kiir("Generated %d products, %d lines in %.1f s\n\n", Termekek, db::scalar(c, QStringLiteral("select count(*) from biztetel")).toInt(),
         ora.elapsed() / 1000.0);
}

// A 200-line issue: saved as document 900001 and, as an editor holds it, in its temporary line table.
const int KiadasId = 900001;
const QString KiadasTabla = QStringLiteral("#tempszallitobiztetel");

void kiadas200()
{
    const QString lista = QStringLiteral("select 'Z', %1, 1 + mod(g,5), 1 + mod(g*97,%2), 'Termék', 'db', 1 + mod(g,3), -(1 + mod(g,3)), "
                                         "100, 1, date '2024-01-01' from generate_series(1,200) g")
                              .arg(KiadasId)
                              .arg(Termekek);
    const QString oszlopok = QStringLiteral("(fejtipus, fejid, raktarid, termekid, termeknev, mee, mennyiseg, keszletvaltozas, "
                                            "egysegarnetto, afakod, datum)");
    db::exec(ceg(), QStringLiteral("insert into biztetel %1 %2").arg(oszlopok, lista));
    TempTablaLetrehozas(ceg(), KiadasTabla, QStringLiteral("biztetel"));
    db::exec(ceg(), QStringLiteral("insert into %1 %2 %3").arg(TempTablaNev(KiadasTabla), oszlopok, lista));
    db::exec(ceg(), QStringLiteral("analyze biztetel"));
}

void egyTermek()
{
    kiir("One product's stock (mean of 500 products per run):\n");
    const auto termekek = [](const std::function<void(int)> &f) {
        for (int i = 0; i < 500; ++i)
            f(1 + (i * 37) % Termekek);
        return 500;
    };
    sor("TermekKeszlet(0, id)", meres(5, [&] { return termekek([](int id) { TermekKeszlet(0, id); }); }));
    sor("TermekKeszlet(raktar, id)", meres(5, [&] { return termekek([](int id) { TermekKeszlet(1 + id % 5, id); }); }));
    sor("bare: select round(sum(keszletvaltozas),6) ... where termekid=N", meres(5, [&] {
            return termekek([](int id) {
                db::scalar(ceg(), QStringLiteral("select round(sum(keszletvaltozas),6) from biztetel where termekid=%1").arg(id));
            });
        }));
    sor("NegativKeszletVan(id)", meres(5, [&] { return termekek([](int id) { NegativKeszletVan(id); }); }));
    sor("CsusztatottAtlagar(id, net, no date)", meres(5, [&] { return termekek([](int id) { CsusztatottAtlagar(id, true, QDate()); }); }));
    sor("bare: its lines in order, read", meres(5, [&] {
            return termekek([](int id) { vegigOlvas(CsusztatottAtlagarSQL(true, QDate(), QStringLiteral("termekid=%1").arg(id))); });
        }));
    sor("UtolsoBeszerzesiAr(id, 2022-06-30)", meres(5, [&] {
            return termekek([](int id) {
                double n, b;
                UtolsoBeszerzesiAr(id, n, b, QDate(2022, 6, 30));
            });
        }));
    sor("SulyozottAtlagar(id, net, no date)", meres(5, [&] { return termekek([](int id) { SulyozottAtlagar(id, true, QDate()); }); }));
    sor("KovetkezoSorszam(2023, K-)", meres(5, [] {
            for (int i = 0; i < 50; ++i)
                KovetkezoSorszam(2023, QStringLiteral("K-"), QStringLiteral("szallitolevel"));
            return 50;
        }));
    sor("bare: highest sorszam of 2023 from the (ev, sorszam) index", meres(5, [] {
            for (int i = 0; i < 50; ++i)
                db::scalar(ceg(), QStringLiteral("select sorszam from szallitolevel where ev=2023 order by sorszam desc limit 1"));
            return 50;
        }));
}

void dokumentum()
{
    kiir("\nStock check of a 200-line document (per run):\n");
    sor("KeszletEllenorzoSQL saved document, without own lines, read",
        meres(21, [] { return vegigOlvas(KeszletEllenorzoSQL(QStringLiteral("Z"), KiadasId, true, QString())); }));
    sor("KeszletMinuszbaMegy(Z, id, true)", meres(21, [] {
            KeszletMinuszbaMegy(QStringLiteral("Z"), KiadasId, true);
            return 1;
        }));
    sor("KeszletEllenorzoSQL new document (temporary table), read",
        meres(21, [] { return vegigOlvas(KeszletEllenorzoSQL(QStringLiteral("Z"), 0, false, KiadasTabla)); }));
    sor("KeszletEllenorzoSQL edited saved document (temporary table), read",
        meres(21, [] { return vegigOlvas(KeszletEllenorzoSQL(QStringLiteral("Z"), KiadasId, false, KiadasTabla)); }));
    sor("MinimumKeszletFigyelmeztetes(Z, id, '')", meres(21, [] {
            MinimumKeszletFigyelmeztetes(QStringLiteral("Z"), KiadasId, QString());
            return 1;
        }));
    sor("bare: sum per (product, warehouse) of the document's pairs", meres(21, [] {
            return vegigOlvas(QStringLiteral("select bt.raktarid, bt.termekid, round(sum(bt.keszletvaltozas),6) from biztetel bt "
                                             "where (bt.termekid, bt.raktarid) in (select termekid, raktarid from biztetel "
                                             "where fejtipus='Z' and fejid=%1) group by bt.raktarid, bt.termekid")
                                  .arg(KiadasId));
        }));
    // The edited document's check takes every warehouse with every product of its old and new lines,
    // not only the pairs that have lines; this bare does that same work.
    sor("bare: the same sum for every warehouse × product of old and new lines", meres(21, [] {
            const QString sajat = QStringLiteral("from biztetel where fejtipus='Z' and fejid=%1").arg(KiadasId);
            return vegigOlvas(QStringLiteral("select bt.raktarid, bt.termekid, round(sum(bt.keszletvaltozas),6) from biztetel bt "
                                             "where bt.termekid=any(array(select termekid from %1 union select termekid %2)) "
                                             "and bt.raktarid=any(array(select raktarid from %1 union select raktarid %2)) "
                                             "and (bt.fejtipus<>'Z' or bt.fejid<>%3) group by bt.raktarid, bt.termekid")
                                  .arg(TempTablaNev(KiadasTabla), sajat)
                                  .arg(KiadasId));
        }));
}

// The columns of the 200-line documents the editors save below.
const QString SorOszlopok = QStringLiteral("(fejtipus, fejid, raktarid, termekid, termeknev, mee, mennyiseg, keszletvaltozas, "
                                           "egysegarnetto, netto, afa, brutto, afakod, datum)");

// A 200-line document of lista (rows of SorOszlopok) saved through its editor's Save, the window open
// with its lines and its header completed by fej, beside nyers: the bare statements that store the
// same rows in one transaction, with the stock test of negative stock forbidden when asked. Each run
// saves a new document; one more save and one more bare run of each kind count their round trips.
template <class Form>
void szerkesztoMentes(const char *cim, const QString &lista, const std::function<void(Form &)> &fej, const char *nyersNev,
                      const char *nyersTiltottNev, const std::function<int(bool keszletTeszt)> &nyers)
{
    std::unique_ptr<Form> form;
    const auto nyitas = [&] {
        form = std::make_unique<Form>();
        form->show();
        db::exec(ceg(), QStringLiteral("insert into %1 %2 %3").arg(TempTablaNev(form->TetelTabla()), SorOszlopok, lista));
        form->TeteladatokFrissitese();
        form->CalcOsszesen();
        fej(*form);
        // The user saves a window that shows its lines: their layout is done before Save is pressed.
        QApplication::processEvents();
    };
    const auto mentes = [&] {
        form->Mentes();
        if (form->MentettID == 0)
            throw std::runtime_error("the document was not saved");
        return 1;
    };
    kiir("\n%s (per run):\n", cim);
    sor("editor's Save, negative stock allowed", meres(11, mentes, nyitas));
    sor("  of which its preparation (MentesElokeszitese)", meres(11, [&] { return int(form->MentesElokeszitese()); }, nyitas));
    sor("  of which its final save (VeglegesMentes)", meres(11, [&] { return int(form->VeglegesMentes() != 0); }, [&] {
            nyitas();
            form->MentesElokeszitese();
        }));
    sor(nyersNev, meres(11, [&] { return nyers(false); }));
    // The editor's runs start on a connection that waited while the window opened, and the first
    // statement after such a wait is slower whatever it is (as after a plain sleep): the bare again,
    // each run after the same untimed opening, compares the two from one starting state.
    sor("  the same, each run after the window's opening as the Save's", meres(11, [&] { return nyers(false); }, nyitas));
    BeallitasIras(Beall::KeszletNemMinusz, QStringLiteral("1"));
    sor("editor's Save, negative stock forbidden (products locked)", meres(11, mentes, nyitas));
    BeallitasIras(Beall::KeszletNemMinusz, QStringLiteral("0"));
    sor(nyersTiltottNev, meres(11, [&] { return nyers(true); }));
    nyitas();
    korSor("editor's Save, negative stock allowed", korok(mentes));
    BeallitasIras(Beall::KeszletNemMinusz, QStringLiteral("1"));
    nyitas();
    korSor("editor's Save, negative stock forbidden (products locked)", korok(mentes));
    BeallitasIras(Beall::KeszletNemMinusz, QStringLiteral("0"));
    korSor(nyersNev, korok([&] { return nyers(false); }));
    korSor(nyersTiltottNev, korok([&] { return nyers(true); }));
    form.reset();
}

// A temporary table of biztetel's shape holding lista, for the bare statements to copy.
QString NyersSorok(const QString &nev, const QString &lista)
{
    TempTablaLetrehozas(ceg(), nev, QStringLiteral("biztetel"));
    db::exec(ceg(), QStringLiteral("insert into %1 %2 %3").arg(TempTablaNev(nev), SorOszlopok, lista));
    return TempTablaNev(nev);
}

// The bare save of a header of tabla (with its further columns and values), its number taken, and
// of the rows of sorok, as one transaction. With keszletTeszt the stock test of negative stock
// forbidden comes before the rows: the products locked in id order, then each pair's stock summed.
int nyersDokumentum(const QString &tabla, const QString &oszlopok, const QString &ertekek, const QString &sorok, bool keszletTeszt)
{
    db::transaction(ceg(), [&] {
        // The number as the editor takes it: the next of the year, under the kind's and year's lock.
        db::exec(ceg(), QStringLiteral("select pg_advisory_xact_lock(?, ?)"), {0x4e594552, 2030});
        const int szam = db::scalar(ceg(), QStringLiteral("select coalesce(max(sorszam), 0) + 1 from %1 where ev=2030").arg(tabla)).toInt();
        const int id = db::scalar(ceg(), QStringLiteral("insert into %1 (bizonylatszam, ev, sorszam, kiallitonev, kiallitoadatok, kelt, "
                                                        "tizedesbeallitasok%2) values (?, 2030, ?, 'Bench Kft', '', date '2024-01-01', '2200'%3) "
                                                        "returning id")
                                                 .arg(tabla, oszlopok, ertekek),
                                  {QStringLiteral("NYERS-%1").arg(szam), szam})
                           .toInt();
        if (keszletTeszt) {
            db::exec(ceg(), QStringLiteral("select id from termek where id in (select termekid from %1) order by id for update").arg(sorok));
            vegigOlvas(QStringLiteral("select bt.raktarid, bt.termekid, round(sum(bt.keszletvaltozas),6) from biztetel bt "
                                      "where (bt.termekid, bt.raktarid) in (select termekid, raktarid from %1) "
                                      "group by bt.raktarid, bt.termekid")
                           .arg(sorok));
        }
        db::exec(ceg(), QStringLiteral("insert into biztetel %1 select fejtipus, ?, raktarid, termekid, termeknev, mee, mennyiseg, "
                                       "keszletvaltozas, egysegarnetto, netto, afa, brutto, afakod, datum from %2 order by id")
                            .arg(SorOszlopok, sorok),
                 {id});
    });
    return 1;
}

void bevetel200()
{
    // Quantities large enough to lift every pair above zero, which the save may require.
    const QString lista = QStringLiteral("select '+', 0, 1 + mod(g,5), 1 + mod(g*89,%1), 'Termék', 'db', 100000, 100000, "
                                         "100, 10000000, 2700000, 12700000, 1, date '1899-12-30' from generate_series(1,200) g")
                              .arg(Termekek);
    const QString sorok = NyersSorok(QStringLiteral("#benchbevetel"), lista);
    szerkesztoMentes<TBevetelezesKiallitForm>("Saving a 200-line goods receipt", lista, [](TBevetelezesKiallitForm &) {},
                                              "bare: the number, the header and the 200 lines, one transaction",
                                              "bare: the same with the products locked and their stock summed", [&](bool keszletTeszt) {
                                                  return nyersDokumentum(QStringLiteral("bevetbizonylat"), QString(), QString(), sorok, keszletTeszt);
                                              });
}

// A 200-line transfer out of warehouse 1 into warehouse 2: the editor stores 400 rows and, with
// negative stock forbidden, sums the stock of both warehouses. A receipt first lifts both
// warehouses' stock of each product above zero for every run (a target already below zero refuses).
void atadas200()
{
    const QString termekek = QStringLiteral("1 + mod(g*61,%1)").arg(Termekek);
    db::exec(ceg(), QStringLiteral("insert into biztetel %1 select '+', 0, r, %2, 'Termék', 'db', 1000000, 1000000, 100, 0, 0, 0, 1, "
                                   "date '2019-01-01' from generate_series(1,200) g, generate_series(1,2) r")
                        .arg(SorOszlopok, termekek));
    const QString lista = QStringLiteral("select 'A', 0, 1, %1, 'Termék', 'db', 2, -2, 100, 200, 54, 254, 1, date '1899-12-30' "
                                         "from generate_series(1,200) g")
                              .arg(termekek);
    const QString sorok = NyersSorok(QStringLiteral("#benchatadas"), lista
                                                                       + QStringLiteral(" union all select 'A', 0, 2, %1, 'Termék', 'db', 2, 2, 100, "
                                                                                        "200, 54, 254, 1, date '1899-12-30' "
                                                                                        "from generate_series(1,200) g")
                                                                             .arg(termekek));
    szerkesztoMentes<TAtadasKiallitForm>(
        "Saving a 200-line transfer", lista, [](TAtadasKiallitForm &f) { f.setFejErtek(QStringLiteral("CELRAKTAR"), 2); },
        "bare: the number, the header and the 400 rows, one transaction",
        "bare: the same with the products locked and both warehouses' stock summed", [&](bool keszletTeszt) {
            return nyersDokumentum(QStringLiteral("atadas"), QStringLiteral(", forrasraktar, celraktar"), QStringLiteral(", 1, 2"), sorok,
                                   keszletTeszt);
        });
}

// A 20,000-line stocktake correction saved through its editor with "Készlet nem mehet mínuszba" on:
// its header and lines inserted and the stock of each of its products summed, beside the bare
// statements that do the same in one transaction. The differences are positive, so that no stock
// falls below zero.
void leltar20000()
{
    const QString lista = QStringLiteral("select 'L', 0, 1, 1 + mod(g*61,%1), 'Termék', 'db', 1 + mod(g,3), 0, date '1899-12-30' "
                                         "from generate_series(1,20000) g")
                              .arg(Termekek);
    const QString oszlopok = QStringLiteral("(fejtipus, fejid, raktarid, termekid, termeknev, mee, mennyiseg, afakod, datum)");
    std::unique_ptr<TLeltarKiallitForm> form;
    const auto nyitas = [&] {
        form = std::make_unique<TLeltarKiallitForm>();
        form->show();
        db::exec(ceg(), QStringLiteral("insert into %1 %2 %3").arg(TempTablaNev(TLeltarKiallitForm::TetelTabla), oszlopok, lista));
        form->TeteladatokFrissitese();
        form->DBCim->setText(QStringLiteral("Bench"));
    };
    TempTablaTorles(ceg(), QStringLiteral("#benchleltar"));
    TempTablaMasolas(ceg(), QStringLiteral("#benchleltar"), QStringLiteral("biztetel"),
                     QStringLiteral("select g, 'L', 0, 1, 1 + mod(g*61,%1), 'Termék', 'db', 1 + mod(g,3) from generate_series(1,20000) g").arg(Termekek),
                     {QStringLiteral("id"), QStringLiteral("fejtipus"), QStringLiteral("fejid"), QStringLiteral("raktarid"), QStringLiteral("termekid"),
                      QStringLiteral("termeknev"), QStringLiteral("mee"), QStringLiteral("mennyiseg")});
    kiir("\nSaving a 20,000-line stocktake correction, negative stock forbidden (per run):\n");
    BeallitasIras(Beall::KeszletNemMinusz, QStringLiteral("1"));
    sor("editor's Save", meres(5, [&] {
            form->Mentes();
            if (form->MentettID == 0)
                throw std::runtime_error("the correction was not saved");
            return 1;
        }, nyitas));
    BeallitasIras(Beall::KeszletNemMinusz, QStringLiteral("0"));
    sor("bare: the header, the lines and the stock sums of their products, one transaction", meres(5, [] {
            const bool ok = db::transaction(ceg(), [] {
                const int id = db::scalar(ceg(), QStringLiteral("select coalesce(max(id),0)+1 from leltar")).toInt();
                db::exec(ceg(), QStringLiteral("insert into leltar (id, kelt, cim, raktarid, tizedesbeallitasok) values (?, date '2024-01-01', "
                                               "'Nyers', 1, '2000')"),
                         {id});
                const QString sorok = TempTablaNev(QStringLiteral("#benchleltar"));
                vegigOlvas(QStringLiteral("select tmp.termekid, sum(tmp.mennyiseg), (select round(sum(bt.keszletvaltozas),6) from biztetel bt "
                                          "where bt.termekid=tmp.termekid and bt.raktarid=1) from %1 tmp group by tmp.termekid")
                               .arg(sorok));
                db::exec(ceg(), QStringLiteral("insert into biztetel (fejid, fejtipus, raktarid, termekid, termeknev, mee, mennyiseg, "
                                               "keszletvaltozas, afakod, datum) select ?, 'L', raktarid, termekid, termeknev, mee, mennyiseg, "
                                               "mennyiseg, 0, date '2024-01-01' from %1 order by id")
                                    .arg(sorok),
                         {id});
            });
            if (!ok)
                throw std::runtime_error("the bare statements failed");
            return 1;
        }));
    form.reset();
    TempTablaTorles(ceg(), QStringLiteral("#benchleltar"));
}

void teljes()
{
    kiir("\nWhole stock per product and warehouse (per run):\n");
    sor("bare: select termekid, raktarid, round(sum(..),6) group by, read",
        meres(5, [] {
            return vegigOlvas(QStringLiteral("select termekid, raktarid, round(sum(keszletvaltozas),6) from biztetel "
                                             "group by termekid, raktarid"));
        }));
    sor("NegativKeszletVan(0) (stops at the first negative pair)", meres(5, [] {
            NegativKeszletVan(0);
            return 1;
        }));
    sor("bare: every negative pair, read", meres(5, [] {
            return vegigOlvas(QStringLiteral("select bt.raktarid,bt.termekid from biztetel bt, termek t where t.id=bt.termekid "
                                             "and t.keszletkezeles='T' group by bt.termekid,bt.raktarid "
                                             "having round(sum(bt.keszletvaltozas),6)<0"));
        }));
    sor("its statement when no pair is negative (walks every pair)", meres(5, [] {
            return vegigOlvas(QStringLiteral("select bt.raktarid,bt.termekid from biztetel bt, termek t where t.id=bt.termekid "
                                             "and t.keszletkezeles='T' group by bt.termekid,bt.raktarid "
                                             "having round(sum(bt.keszletvaltozas),6)<-1000000000 limit 1"));
        }));
    sor("MinimumKeszletFigyelmeztetes('', 0, '') over all products", meres(5, [] {
            MinimumKeszletFigyelmeztetes(QString(), 0, QString());
            return 1;
        }));
    sor("running average of every product (CsusztatottAtlagSeta)", meres(5, [] {
            int n = 0;
            CsusztatottAtlagSeta(CsusztatottAtlagarSQL(true, QDate(), QStringLiteral("termekid in (select id from termek)")), {},
                                 [&n](int, double) { ++n; });
            return 1;
        }));
    sor("bare: the same lines in the same order, read", meres(5, [] {
            return vegigOlvas(CsusztatottAtlagarSQL(true, QDate(), QStringLiteral("termekid in (select id from termek)")));
        }));
}

// The product register as the main window opens it: the list built on the server and the first page
// painted, over every warehouse and over one.
void termeknyilvantartas()
{
    kiir("\nOpening the product register, %d products (per run):\n", Termekek);
    const auto megnyitas = [](int raktar) {
        TTermeknyilvForm nyilv;
        nyilv.Szures->SzuresTorlese();
        nyilv.KezdoRaktarID = raktar;
        nyilv.show();
        QApplication::processEvents();
        return 1;
    };
    sor("register, all warehouses", meres(5, [&] { return megnyitas(-1); }));
    sor("bare: stock per product, read", meres(5, [] {
            return vegigOlvas(QStringLiteral("select termekid, round(sum(keszletvaltozas),0) from biztetel group by termekid"));
        }));
    sor("register, one warehouse", meres(5, [&] { return megnyitas(1); }));
    sor("bare: stock per product in one warehouse, read", meres(5, [] {
            return vegigOlvas(QStringLiteral("select termekid, round(sum(keszletvaltozas),0) from biztetel where raktarid=1 group by termekid"));
        }));
}

// Every product 10 % up on its net price, through the dialog's OK, beside one update that computes
// the same prices on the server (2 price decimals). Each run raises the prices again.
void atarazas(CsendesUzenetek &uzenetek)
{
    kiir("\nRepricing all %d products, 10 %% up on the net price (per run):\n", Termekek);
    const auto dialogus = [&uzenetek] {
        TAtarazasForm form;
        form.show();
        form.NettoBruttoCombo->setCurrentIndex(0);
        form.IranyCombo->setCurrentIndex(1);
        form.ModCombo->setCurrentIndex(1);
        form.EditErtek->setErtek(10);
        form.RB1->setChecked(true);
        uzenetek.valasz = QMessageBox::Yes;
        form.RendbenActExecute();
        uzenetek.valasz = QMessageBox::No;
        if (form.result() != QDialog::Accepted)
            throw std::runtime_error("the repricing failed");
        return 1;
    };
    sor("mass repricing dialog, OK", meres(5, dialogus));
    sor("bare: one update computing the same prices", meres(5, [] {
            db::exec(ceg(), QStringLiteral("update termek t set nettoar=x.n, bruttoar=round(x.n+round(x.n*x.kulcs/100,2),2), buildno=t.buildno+1 "
                                           "from (select t2.id, round(t2.nettoar*1.1,2) as n, a.kulcs from termek t2 "
                                           "join afakulcs a on a.id=t2.afakod) x where x.id=t.id"));
            return 1;
        }));
}

// What the import does for n new rows of the sheet, set-based, in one transaction rolled back: the
// rows sent in multi-row inserts of 1,000, the VAT key looked up by name, the duplicate bans tested
// against the products and the rows before in one statement, and the rows that pass inserted.
void termekImportHalmazosan(int n)
{
    db::transactionIf(ceg(), [n] {
        db::exec(ceg(), QStringLiteral("create temp table benchimport (sor integer, megnevezes citext, mee citext, nettoar numeric, afa citext, "
                                       "termekkod citext, cikkszam citext) on commit drop"));
        constexpr int Koteg = 1000;
        for (int elso = 1; elso <= n; elso += Koteg) {
            QStringList sorok;
            QVariantList ertekek;
            for (int i = elso; i < elso + Koteg && i <= n; ++i) {
                sorok << QStringLiteral("(?, ?, ?, ?, ?, ?, ?)");
                ertekek << i << QStringLiteral("Nyers termék %1").arg(i) << QStringLiteral("db") << 100 + i % 500 + 0.45
                        << QStringLiteral("27%-os ÁFA") << QStringLiteral("N-%1").arg(i) << QStringLiteral("D-%1").arg(i);
            }
            db::exec(ceg(), QStringLiteral("insert into benchimport values ") + sorok.join(QLatin1Char(',')), ertekek);
        }
        const QString elso = QStringLiteral("row_number() over (partition by i.%1 order by i.sor)=1 "
                                            "and not exists (select 1 from termek t where t.%1=i.%1)");
        const QSqlQuery beszuras = db::exec(ceg(), QStringLiteral("insert into termek (megnevezes, mee, nettoar, bruttoar, afakod, termekkod, cikkszam, keszletkezeles, buildno) "
                                       "select megnevezes, mee, nettoar, round(nettoar*(1+kulcs/100),2), afakod, termekkod, cikkszam, 'T', 0 "
                                       "from (select i.*, a.id afakod, a.kulcs, %1 nev, %2 kod, %3 cikk from benchimport i "
                                       "join afakulcs a on a.hosszunev=i.afa) x where nev and kod and cikk order by sor")
                            .arg(elso.arg(QStringLiteral("megnevezes")), elso.arg(QStringLiteral("termekkod")), elso.arg(QStringLiteral("cikkszam"))));
        if (beszuras.numRowsAffected() != n)
            throw std::runtime_error("the bare import did not insert every row");
        return false;
    });
}

// A sheet of 20,000 new products (made by LibreOffice from a CSV file) imported with the duplicate
// bans on, its reading and its write timed apart, beside the same checks and inserts done
// set-based; five runs, each on a fresh copy of the company (frissCeg).
void termekImport(CsendesUzenetek &uzenetek, const QString &mappa, const std::function<void()> &frissCeg)
{
    const int n = Termekek;
    kiir("\nProduct import of %d new rows, duplicate bans on (five runs):\n", n);
    QFile csv(mappa + QStringLiteral("/import.csv"));
    if (!csv.open(QIODevice::WriteOnly))
        throw std::runtime_error("import.csv");
    for (int i = 1; i <= n; ++i)
        csv.write(QStringLiteral("Import termék %1;db;%2.45;27%-os ÁFA;I-%1;C-%1\n").arg(i).arg(100 + i % 500).toUtf8());
    csv.close();
    QProcess lo;
    lo.start(QStringLiteral("libreoffice"), {QStringLiteral("--headless"), QStringLiteral("-env:UserInstallation=file://") + mappa + QStringLiteral("/lo"),
                                             QStringLiteral("--convert-to"), QStringLiteral("xls"), QStringLiteral("--infilter=CSV:59,34,76,1"),
                                             QStringLiteral("--outdir"), mappa, csv.fileName()});
    if (!lo.waitForFinished(600000) || !QFile::exists(mappa + QStringLiteral("/import.xls")))
        throw std::runtime_error("LibreOffice made no sheet");
    QList<double> olvasasok;
    QList<double> irasok;
    QList<double> egeszek;
    QList<double> nyersek;
    for (int futas = 0; futas < 5; ++futas) {
        if (futas > 0)
            frissCeg();
        for (const BeallitasTetel *b : {&Beall::AzonosTermeknevTiltas, &Beall::AzonosTermekkodTiltas, &Beall::AzonosCikkszamTiltas})
            BeallitasIras(*b, QStringLiteral("1"));
        TTermekImportForm form(QLatin1Char('U'));
        form.show();
        form.FilenevKiir->setText(mappa + QStringLiteral("/import.xls"));
        form.EditInduloSor->setText(QStringLiteral("1"));
        form.EditZaroSor->setText(QString::number(n));
        form.TovabbBtnClick();
        const std::pair<QComboBox *, int> oszlopok[] = {{form.OszlopMegnevezes, 1}, {form.OszlopMee, 2}, {form.OszlopNettoar, 3},
                                                        {form.OszlopAfakulcs, 4},   {form.OszlopTermekkod, 5}, {form.OszlopCikkszam, 6}};
        for (const auto &[combo, index] : oszlopok)
            combo->setCurrentIndex(index);
        uzenetek.valasz = QMessageBox::Yes;
        QElapsedTimer ora;
        ora.start();
        form.TovabbBtnClick();
        const double olvasas = ora.nsecsElapsed() / 1e6;
        if (form.Oldal() == 3)
            form.TovabbBtnClick();
        if (form.Oldal() != 4 || form.ElonezetSorok() != n)
            throw std::runtime_error("the sheet was not read whole");
        ora.restart();
        form.TovabbBtnClick();
        const double iras = ora.nsecsElapsed() / 1e6;
        uzenetek.valasz = QMessageBox::No;
        if (form.result() != QDialog::Accepted)
            throw std::runtime_error("the import failed");
        ora.restart();
        termekImportHalmazosan(n);
        const double nyers = ora.nsecsElapsed() / 1e6;
        kiir("  run %d: reading %.0f ms, write %.0f ms, bare %.0f ms: %.2f times\n", futas + 1, olvasas, iras, nyers, (olvasas + iras) / nyers);
        olvasasok << olvasas;
        irasok << iras;
        egeszek << olvasas + iras;
        nyersek << nyers;
    }
    sor("import: reading and checking the sheet", median(olvasasok));
    sor("import: the final write", median(irasok));
    sor("import: reading and write", median(egeszek));
    sor("bare: the same checks set-based and the inserts, one transaction", median(nyersek));
    kiir("  import (reading + write) over bare, medians: %.2f times\n", median(egeszek).median / median(nyersek).median);
}

// Opens the movement list window through its filter set by szuro, its rows loaded and shown.
int mozgasListaMegnyitas(const std::function<void(TMozgaslistaSzuresForm &)> &szuro,
                         const std::function<void(TMozgaslistaForm &)> &nyitva = {})
{
    TMozgaslistaForm lista;
    lista.Szures->SzuresTorlese();
    szuro(*lista.Szures);
    lista.show();
    QApplication::processEvents();
    if (nyitva)
        nyitva(lista);
    return 1;
}

// The four kinds' lines of sorok, written "szt", each joined to its header: one statement a kind.
// The header gives what the list shows of it: the number, the partner's id and name and the
// reference number.
QStringList fajtakSorai(const QString &sorok)
{
    QStringList unio;
    for (const BizonylatTipus &t : MozgasBizonylatTipusok) {
        const MozgasFej k = MozgasFejKifejezesek(t.tipus);
        unio << QStringLiteral("select szt.*, %1, %2, %3, %4 from %5 join %6 sz on sz.id=szt.fejid where szt.fejtipus='%7'")
                    .arg(k.szam, k.id, k.nev, k.hivszam, sorok, t.fejTabla, t.tipus);
    }
    return unio;
}

// One product's running balance over many lines beside the server's running sum over the same
// lines: those with a header, as the list joins them.
void mozgaslistaTermek()
{
    // A product with many lines of its own: receipts and issues of one unit each on every day of five
    // years, all under document 1, which is a receipt; no delivery note has that id.
    constexpr int SokSor = 20000;
    const int termek = db::scalar(ceg(), QStringLiteral("insert into termek (megnevezes, mee, nettoar, bruttoar, afakod, keszletkezeles) "
                                                        "values ('Sok tételes termék', 'db', 1, 1, 1, 'T') returning id"))
                           .toInt();
    db::exec(ceg(), QStringLiteral("insert into biztetel (fejtipus, fejid, raktarid, termekid, termeknev, mee, mennyiseg, keszletvaltozas, afakod, datum) "
                                   "select case when mod(g,3)=0 then 'Z' else '+' end, 1, 1, %1, 'Sok tételes termék', 'db', 1, "
                                   "case when mod(g,3)=0 then -1 else 1 end, 1, date '2019-01-01' + mod(g,1826) from generate_series(1,%2) g")
                        .arg(termek)
                        .arg(SokSor));
    db::exec(ceg(), QStringLiteral("analyze biztetel"));
    // With the VAT key and the warehouse name the list shows beside each line, looked up once the
    // lines have their headers: in the block of the product's lines they made it some 20 ms slower.
    const QString nyers = QStringLiteral("with szt as materialized (select * from biztetel where termekid=%1) "
                                         "select m.*, a.rovidnev as afakulcs, r.megnevezes as raktarneve, "
                                         "sum(m.keszletvaltozas) over (order by %3) from (%2) m "
                                         "left join afakulcs a on a.id=m.afakod left join raktar r on r.id=m.raktarid order by %3")
                              .arg(QString::number(termek), fajtakSorai(QStringLiteral("szt")).join(QStringLiteral(" union all ")),
                                   QStringLiteral("m.datum, case when m.keszletvaltozas>0 then 1 else 2 end, m.fejid, m.id"));
    kiir("  (one product: %d lines, %d of them with a header)\n", SokSor,
         db::scalar(ceg(), QStringLiteral("select count(*) from (%1) n").arg(nyers)).toInt());
    // The window and the bare take turns, eleven runs each: a burst of load elsewhere on the shared
    // machine then falls on both alike, where the median of five runs in a row moved by tens of ms.
    QList<double> lista;
    QList<double> bare;
    for (int futas = 0; futas < 11; ++futas) {
        lista << meres(1, [termek] {
                     return mozgasListaMegnyitas([termek](TMozgaslistaSzuresForm &sz) {
                         sz.termeknev->setText(QStringLiteral("Sok tételes termék"));
                         sz.termeknevszurmod->setCurrentIndex(3);
                         sz.SzuresTermekID = termek;
                     });
                 }).median;
        bare << meres(1, [&nyers] { return vegigOlvas(nyers); }).median;
    }
    sor("list window, one product with its running balance", median(lista));
    sor("bare: its lines with their headers and running sum, read", median(bare));
}

// The movement list: its statement unfiltered and the window unfiltered, beside the bare read of the
// four kinds' lines with their headers, and the memory its rows take; the window over one month; one
// product's running balance over many lines beside the server's running sum.
void mozgaslista()
{
    kiir("\nStock movement list (per run):\n");
    MozgasListaFeltetelek f;
    f.mennyisegTizedes = 2;
    f.egysegarTizedes = 2;
    const QStringList unio = fajtakSorai(QStringLiteral("biztetel szt"));
    sor("its statement with the running balance, unfiltered, read", meres(5, [&] { return vegigOlvas(MozgasListaSQL(f).sql); }));

    sor("list window, unfiltered", meres(5, [&] { return mozgasListaMegnyitas([](TMozgaslistaSzuresForm &) {}); }));
    sor("bare: the four kinds' lines with their headers, read", meres(5, [&] { return vegigOlvas(unio.join(QStringLiteral(" union all "))); }));
    malloc_trim(0);
    const qint64 elotte = rezidens();
    mozgasListaMegnyitas([](TMozgaslistaSzuresForm &) {}, [&](TMozgaslistaForm &lista) {
        malloc_trim(0);
        const db::ColumnModel *modell = lista.Lista->modell();
        const double sorok = qMax(1, modell->rowCount());
        kiir("  unfiltered list: %d rows; its model %.0f bytes a row, the process grew %.0f bytes a row while it is open\n",
             modell->rowCount(), double(modell->rowBytes()) / sorok, double(rezidens() - elotte) / sorok);
    });
    const int honap = db::scalar(ceg(), QStringLiteral("select count(*) from biztetel where datum between '2021-03-01' and '2021-03-31'")).toInt();
    kiir("  (one month: %d lines)\n", honap);
    sor("list window, one month", meres(5, [&] {
            return mozgasListaMegnyitas([](TMozgaslistaSzuresForm &sz) {
                sz.kelttol->setDatum(QDate(2021, 3, 1));
                sz.keltig->setDatum(QDate(2021, 3, 31));
            });
        }));
    sor("bare: the month's lines with their headers, read", meres(5, [&] {
            QStringList honapUnio;
            for (const QString &resz : unio)
                honapUnio << resz + QStringLiteral(" and szt.datum between '2021-03-01' and '2021-03-31'");
            return vegigOlvas(honapUnio.join(QStringLiteral(" union all ")));
        }));
    mozgaslistaTermek();
}

// The chart window's monthly issues of the latest year beside three earlier years, and a weekday
// chart of the lines of products whose name begins alike; each beside the bare grouped sums.
void grafikon()
{
    kiir("\nTurnover charts (per run):\n");
    // The generated headers carry no totals: the issues get their lines' sums.
    db::exec(ceg(), QStringLiteral("update szallitolevel h set netto=t.n, brutto=t.b from (select fejid, sum(netto) n, sum(brutto) b "
                                   "from biztetel where fejtipus='Z' group by fejid) t where t.fejid=h.id"));
    db::exec(ceg(), QStringLiteral("analyze szallitolevel"));
    TGrafikonKimutForm ablak;
    ablak.Szures->SzuresTorlese();
    ablak.BizonylatTabla = QStringLiteral("SZALLITOLEVEL");
    ablak.show();
    ablak.OsszehasonlitasValasztas(3);
    const int ev = ablak.KivalasztottEv();
    sor("chart window, monthly issues of the latest year and three earlier", meres(5, [&] {
            ablak.Frissites();
            return 1;
        }));
    // The chart's own part apart: the four series' figures without the window and its drawing.
    sor("  of which the four series' figures (gaps filled)", meres(5, [&] {
            GrafikonLekerdezes havi{QStringLiteral("SZALLITOLEVEL"), GrafikonBontas::Havi, GrafikonMertek::Ertek, false, 0};
            ForgalomStatAdatok(ceg(), havi, ev - 3, ev, GrafikonFeltetelek());
            return 1;
        }));
    sor("bare: monthly sums of the four years, read", meres(5, [&] {
            return vegigOlvas(QStringLiteral("select extract(year from kelt)::int, extract(month from kelt)::int, sum(round(netto,0)) "
                                             "from szallitolevel where kelt>='%1-01-01' and kelt<'%2-01-01' group by 1, 2")
                                  .arg(ev - 3)
                                  .arg(ev + 1));
        }));
    ablak.TargyevItemek[0]->trigger();
    ablak.BontasCombo->setCurrentIndex(int(GrafikonBontas::HetNapjai));
    ablak.Szures->termeknev->setText(QStringLiteral("Termék 1"));
    sor("chart window, weekdays of the latest year, product name beginning \"Termék 1\"", meres(5, [&] {
            ablak.Frissites();
            return 1;
        }));
    sor("bare: weekday sums of the matching lines, read", meres(5, [&] {
            return vegigOlvas(QStringLiteral("select extract(dow from sz.kelt)::int, sum(round(szt.netto,0)) from szallitolevel sz "
                                             "join biztetel szt on sz.id=szt.fejid and szt.fejtipus='Z' "
                                             "where sz.kelt>='%1-01-01' and sz.kelt<'%2-01-01' and szt.termeknev ilike 'Termék 1%' group by 1")
                                  .arg(ev)
                                  .arg(ev + 1));
        }));
    ablak.reject();
}

// The stock per warehouse window over the five warehouses, today and at a past cut-off, as the main
// window opens it (only products in stock), beside the bare read of its own select (the same joins
// and sums, without the table the window keeps).
void raktarankenti()
{
    kiir("\nStock per warehouse (per run):\n");
    for (const QDate &nap : {QDate(), QDate(2021, 6, 30)}) {
        const QString cim = nap.isValid() ? QStringLiteral("at 2021-06-30") : QStringLiteral("today");
        const auto szuro = [&nap](TRaktarankentilistaForm &lista) {
            lista.Szures->SzuresTorlese();
            lista.InduloElsoalaphelyzet();
            if (nap.isValid())
                lista.Szures->fordulonap->setDatum(nap);
        };
        sor(qPrintable(QStringLiteral("list window, %1").arg(cim)), meres(5, [&] {
                TRaktarankentilistaForm lista;
                szuro(lista);
                lista.show();
                QApplication::processEvents();
                if (lista.Lista->modell()->rowCount() == 0)
                    throw std::runtime_error("the stock per warehouse list is empty");
                return 1;
            }));
        TRaktarankentilistaForm lista;
        szuro(lista);
        const RaktarankentiUtasitas u = RaktarankentiListaSQL(lista.Szures->Feltetelek());
        sor(qPrintable(QStringLiteral("bare: its statements (table, stock conditions, ordered read), %1").arg(cim)), meres(5, [&] {
                RaktarankentiListaLetrehozas(ceg(), u);
                return vegigOlvas(u.lekerdezes);
            }));
    }
}

// The stock value window at a past cut-off by four price bases, beside the bare stock sum by product
// with the same price expression (for the running average: the ordered read of the walked lines).
void keszletertek()
{
    kiir("\nStock value list at 2021-06-30 (per run):\n");
    KeszletErtekFeltetelek f;
    f.fordulonap = QDate(2021, 6, 30);
    const QString d = SQLDatum(f.fordulonap);
    const std::pair<int, QString> alapok[] = {{0, QStringLiteral("t.nettoar")},
                                              {4, SulyozottAtlagarSQL(true, QStringLiteral("t.id"), d, 2)},
                                              {6, UtolsoBeszerzesiArSQL(true, QStringLiteral("t.id"), d, 2)},
                                              {2, QString()}};
    for (const auto &[alap, ar] : alapok) {
        BeallitasIras(Beall::KeszletertekAlap, KeszletErtekAlapok.at(alap));
        sor(qPrintable(QStringLiteral("list window, %1").arg(KeszletErtekAlapok.at(alap))), meres(5, [&] {
                TKeszleterteklistaForm lista;
                lista.Szures->SzuresTorlese();
                lista.InduloElsoalaphelyzet();
                lista.Szures->fordulonap->setDatum(f.fordulonap);
                lista.show();
                QApplication::processEvents();
                if (lista.Lista->modell()->rowCount() == 0)
                    throw std::runtime_error("the stock value list is empty");
                return 1;
            }));
        if (ar.isEmpty()) {
            sor("bare: the stock sum by product, then the walked lines read in order", meres(5, [&] {
                    vegigOlvas(QStringLiteral("select termekid, sum(keszletvaltozas) from biztetel where datum<=%1 group by termekid").arg(d));
                    return vegigOlvas(CsusztatottAtlagarSQL(true, f.fordulonap, QStringLiteral("termekid>0")));
                }));
        } else {
            sor("bare: the stock sum by product with the same price", meres(5, [&] {
                    return vegigOlvas(QStringLiteral("select t.id, s.m, %1 from termek t left join (select termekid, sum(keszletvaltozas) m "
                                                     "from biztetel where datum<=%2 group by termekid) s on s.termekid=t.id "
                                                     "where t.keszletkezeles='T'")
                                          .arg(ar, d));
                }));
        }
    }
}

// The issue lines of one year or of all years, as the delivery-note filter leaves them: the
// header condition of the span and the bare statements' where clause.
struct Idoszak {
    const char *nev;
    QDate tol, ig;
    QString feltetel() const
    {
        return tol.isValid() ? QStringLiteral(" and sz.kelt>=%1 and sz.kelt<=%2").arg(SQLDatum(tol), SQLDatum(ig)) : QString();
    }
};
const Idoszak Idoszakok[] = {{"one year", QDate(2022, 1, 1), QDate(2022, 12, 31)}, {"all lines", QDate(), QDate()}};

QString SzallitolevelSorok(const Idoszak &i, const QString &joinok = QString())
{
    return QStringLiteral("from biztetel szt join szallitolevel sz on sz.id=szt.fejid join termek t on t.id=szt.termekid ") + joinok
         + QStringLiteral("where szt.fejtipus='Z'") + i.feltetel();
}

// The cost of goods sold list by the last purchase price and by the running average, over one year
// and over every issue line, the window opened as the main window opens it; beside the bare
// statements of the same figures: the issue lines with the same price expression, unsorted and in
// the list's order, and for the running average the issue lines, unsorted and in the list's order,
// and the ordered read of the walked lines.
void elabe()
{
    kiir("\nCost of goods sold list (per run):\n");
    const int e = Futas.EgysegarTizedes;
    for (const Idoszak &i : Idoszakok) {
        kiir("  (%s: %d issue lines)\n", i.nev, db::scalar(ceg(), QStringLiteral("select count(*) ") + SzallitolevelSorok(i)).toInt());
        const auto megnyitas = [&i](BeszarModszer modszer) {
            TELABElistaForm lista;
            lista.Szures->SzuresTorlese();
            lista.Szures->kelttol->setDatum(i.tol);
            lista.Szures->keltig->setDatum(i.ig);
            RegIras(true, Beall::ElabeBeszarMod.Szekcio(), Beall::ElabeBeszarMod.Kulcs(), BeszarModszerek.at(int(modszer)));
            lista.show();
            QApplication::processEvents();
            if (lista.Lista->modell()->rowCount() == 0)
                throw std::runtime_error("the cost of goods sold list is empty");
            return 1;
        };
        // The columns the list shows.
        const QString oszlopok = QStringLiteral("select sz.ugyfelid,sz.ugyfelnev,sz.bizonylatszam,sz.megrendelesszama,sz.kelt,szt.id,szt.termekid,"
                                                "szt.termeknev,szt.termekkod,szt.cikkszam,szt.vtsz,szt.mee,t.nincsarres,szt.kedvezmeny,"
                                                "substring(szt.megjegyzes,1,255),szt.mennyiseg,szt.egysegarnetto,szt.egysegarbrutto,szt.netto,"
                                                "szt.afa,szt.brutto,ak.rovidnev,rk.megnevezes");
        // The list's VAT key and warehouse, joined by their keys as the list joins them.
        const QString listaSorai = SzallitolevelSorok(
            i, QStringLiteral("left join afakulcs ak on ak.id=szt.afakod left join raktar rk on rk.id=szt.raktarid "));
        sor(qPrintable(QStringLiteral("list window, last purchase price (net), %1").arg(QLatin1String(i.nev))),
            meres(5, [&] { return megnyitas(BeszarModszer::UtolsoNetto); }));
        const QString utolsoAron = oszlopok + QStringLiteral(",")
                                 + UtolsoBeszerzesiArSQL(true, QStringLiteral("szt.termekid"), QStringLiteral("sz.kelt"), e)
                                 + QStringLiteral(" beszar ") + listaSorai;
        sor("bare: the issue lines with the same price expression, read", meres(5, [&] { return vegigOlvas(utolsoAron); }));
        // The window shows them in its order, by date, document number and line.
        sor("bare: the same, sorted as the list opens", meres(5, [&] {
                return vegigOlvas(utolsoAron + QStringLiteral(" order by sz.kelt,sz.bizonylatszam,szt.id"));
            }));
        sor(qPrintable(QStringLiteral("list window, running average (net), %1").arg(QLatin1String(i.nev))),
            meres(5, [&] { return megnyitas(BeszarModszer::CsusztatottNetto); }));
        const QString utolso = i.tol.isValid() ? SQLDatum(i.ig) : QStringLiteral("(select max(kelt) from szallitolevel)");
        const QString setalt = CsusztatottAtlagarSQL(true, QDate(), QStringLiteral("termekid in (select szt.termekid %1 and "
                                                                                   "coalesce(t.nincsarres,'')<>'T') and datum<=%2")
                                                                      .arg(SzallitolevelSorok(i), utolso),
                                                     true);
        sor("bare: the issue lines, then the walked lines in order, read", meres(5, [&] {
                vegigOlvas(oszlopok + QLatin1Char(' ') + listaSorai);
                return vegigOlvas(setalt);
            }));
        sor("bare: the same, the issue lines sorted as the list opens", meres(5, [&] {
                vegigOlvas(oszlopok + QLatin1Char(' ') + listaSorai + QStringLiteral(" order by sz.kelt,sz.bizonylatszam,szt.id"));
                return vegigOlvas(setalt);
            }));
    }
}

// The partner and the product top lists over one year (issues with a partner, as they open) and
// over every issue, beside the bare sums by partner and by product, read.
void toplista()
{
    kiir("\nTurnover top lists (per run):\n");
    const int v = Futas.VegosszegTizedes;
    for (const Idoszak &i : Idoszakok) {
        const auto megnyitas = [&i](const std::function<std::unique_ptr<ForgalmiToplista>()> &lista) {
            const std::unique_ptr<ForgalmiToplista> ablak = lista();
            TSzallitolevelSzuresForm &szures = *ablak->Szures;
            szures.SzuresTorlese();
            if (i.tol.isValid()) {
                ablak->InduloElsoalaphelyzet();
                szures.kelttol->setDatum(i.tol);
                szures.keltig->setDatum(i.ig);
            }
            ablak->show();
            QApplication::processEvents();
            if (ablak->Lista->modell()->rowCount() == 0)
                throw std::runtime_error("the top list is empty");
            return 1;
        };
        // The year opens as the lists open: only the issues with a partner.
        const QString partnerrel = i.tol.isValid() ? QStringLiteral(" and sz.ugyfelid<>0") : QString();
        const QString osszegek = QStringLiteral("round(sum(szt.netto),%1) netto,round(sum(szt.afa),%1) afa,round(sum(szt.brutto),%1) brutto ").arg(v);
        sor(qPrintable(QStringLiteral("partner top list, %1").arg(QLatin1String(i.nev))),
            meres(5, [&] { return megnyitas([] { return std::make_unique<TPartnertoplistaForm>(); }); }));
        sor("bare: sums by partner, read", meres(5, [&] {
                return vegigOlvas(QStringLiteral("select sz.ugyfelid,sz.ugyfelnev,") + osszegek + SzallitolevelSorok(i) + partnerrel
                                  + QStringLiteral(" group by sz.ugyfelid,sz.ugyfelnev order by netto desc"));
            }));
        sor(qPrintable(QStringLiteral("product top list, %1").arg(QLatin1String(i.nev))),
            meres(5, [&] { return megnyitas([] { return std::make_unique<TTermektoplistaForm>(); }); }));
        sor("bare: sums by product, read", meres(5, [&] {
                return vegigOlvas(QStringLiteral("select szt.termekid,t.megnevezes,t.mee,t.termekkod,t.cikkszam,round(sum(szt.mennyiseg),%1) mennyiseg,").arg(Futas.MennyisegTizedes)
                                  + osszegek + SzallitolevelSorok(i) + partnerrel
                                  + QStringLiteral(" group by szt.termekid,t.megnevezes,t.mee,t.termekkod,t.cikkszam order by netto desc"));
            }));
    }
}

// The transfer register as it opens: its list built on the server and the first page painted,
// unfiltered and for one product, beside the bare statement into a table and the table read in
// its order.
void atadasnyilvantartas()
{
    kiir("\nOpening the transfer register, %d transfers (per run):\n",
         db::scalar(ceg(), QStringLiteral("select count(*) from atadas")).toInt());
    const auto megnyitas = [](int termek) {
        TAtadasnyilvForm nyilv;
        nyilv.Szures->SzuresTorlese();
        if (termek)
            nyilv.Szures->TermekreSzukites(termek, QStringLiteral("Termék %1").arg(termek));
        nyilv.show();
        QApplication::processEvents();
        return 1;
    };
    const auto nyers = [](const QString &feltetel) {
        TempTablaTorles(ceg(), QStringLiteral("#benchatadasok"));
        TempTablaSelectbol(ceg(), QStringLiteral("#benchatadasok"),
                           QStringLiteral("select b.id,b.bizonylatszam,b.forrasraktar,b.celraktar,b.felhasznalonev,"
                                          "(select r1.megnevezes from raktar r1 where r1.id=b.forrasraktar) forrasraktarneve,"
                                          "(select r2.megnevezes from raktar r2 where r2.id=b.celraktar) celraktarneve,"
                                          "b.kelt,b.netto,b.afa,b.brutto,b.buildno,b.tizedesbeallitasok,b.hivatkozasiszam "
                                          "from atadas b where b.id>0 ")
                               + feltetel);
        return vegigOlvas(QStringLiteral("select * from %1 order by kelt, bizonylatszam").arg(TempTablaNev(QStringLiteral("#benchatadasok"))));
    };
    sor("register, unfiltered", meres(5, [&] { return megnyitas(0); }));
    sor("bare: the headers into a table, read in order", meres(5, [&] { return nyers(QString()); }));
    sor("register, one product", meres(5, [&] { return megnyitas(1); }));
    sor("bare: the same with the product's lines, read in order", meres(5, [&] {
            return nyers(QStringLiteral("and b.id in (select bt.fejid from biztetel bt where bt.fejtipus='A' and bt.termekid=1)"));
        }));
    TempTablaTorles(ceg(), QStringLiteral("#benchatadasok"));
}

// The stocktake-correction register over 2,000 corrections of 50 lines each (besides the
// generated documents), unfiltered and for one product, beside its bare statements.
void leltarnyilvantartas()
{
    const int elso = db::scalar(ceg(), QStringLiteral("select coalesce(max(id),0)+1 from leltar")).toInt();
    db::exec(ceg(), QStringLiteral("insert into leltar (id, kelt, cim, raktarid, tizedesbeallitasok) select %1+g, date '2020-01-01' + mod(g,1500), "
                                   "'Leltár '||g, 1 + mod(g,5), '2000' from generate_series(0,1999) g")
                        .arg(elso));
    db::exec(ceg(), QStringLiteral("insert into biztetel (fejtipus, fejid, raktarid, termekid, termeknev, mee, mennyiseg, keszletvaltozas, afakod, "
                                   "datum) select 'L', l.id, l.raktarid, 1 + mod(l.id*53+s,%1), 'Termék', 'db', 1, 1, 0, l.kelt "
                                   "from leltar l, generate_series(1,50) s where l.id>=%2")
                        .arg(Termekek)
                        .arg(elso));
    db::exec(ceg(), QStringLiteral("analyze biztetel"));
    kiir("\nOpening the stocktake-correction register, %d corrections, %d lines in all (per run):\n",
         db::scalar(ceg(), QStringLiteral("select count(*) from leltar")).toInt(), db::scalar(ceg(), QStringLiteral("select count(*) from biztetel")).toInt());
    const auto megnyitas = [](int termek) {
        TLeltarnyilvForm nyilv;
        nyilv.Szures->SzuresTorlese();
        if (termek)
            nyilv.Szures->TermekreSzukites(termek, QStringLiteral("Termék %1").arg(termek));
        nyilv.show();
        QApplication::processEvents();
        return 1;
    };
    const auto nyers = [](const QString &feltetel) {
        TempTablaTorles(ceg(), QStringLiteral("#benchleltarak"));
        TempTablaSelectbol(ceg(), QStringLiteral("#benchleltarak"),
                           QStringLiteral("select b.id,b.kelt,b.cim,b.buildno,b.tizedesbeallitasok,b.felhasznalonev,"
                                          "(select r.megnevezes from raktar r where r.id=b.raktarid) raktarneve,"
                                          "(select count(bt.id) from biztetel bt where bt.fejtipus='L' and bt.fejid=b.id) as tetelszam "
                                          "from leltar b where b.id>0 ")
                               + feltetel);
        vegigOlvas(QStringLiteral("select sum(tetelszam) from %1").arg(TempTablaNev(QStringLiteral("#benchleltarak"))));
        return vegigOlvas(QStringLiteral("select * from %1 order by kelt, id").arg(TempTablaNev(QStringLiteral("#benchleltarak"))));
    };
    sor("register, unfiltered", meres(5, [&] { return megnyitas(0); }));
    sor("bare: the headers and line counts into a table, total, read in order", meres(5, [&] { return nyers(QString()); }));
    sor("register, one product", meres(5, [&] { return megnyitas(1); }));
    sor("bare: the same with the product's lines, read in order", meres(5, [&] {
            return nyers(QStringLiteral("and b.id in (select bt.fejid from biztetel bt where bt.fejtipus='L' and bt.termekid=1)"));
        }));
    TempTablaTorles(ceg(), QStringLiteral("#benchleltarak"));
}

// The many-products walk gives every product the average of its own call.
void ellenorzes()
{
    QHash<int, double> atlagok;
    CsusztatottAtlagSeta(CsusztatottAtlagarSQL(true, QDate(), QStringLiteral("termekid in (select id from termek)")), {},
                         [&atlagok](int id, double atlag) { atlagok.insert(id, atlag); });
    int elteres = 0;
    for (int id = 1; id <= Termekek; id += 97)
        if (std::abs(atlagok.value(id) - CsusztatottAtlagar(id, true, QDate())) > 1e-9)
            ++elteres;
    kiir("\nCheck: %d products walked at once; %d of the sampled single-product averages differ\n", int(atlagok.size()), elteres);
}

// The company backup and restore beside bare pg_dump and pg_restore of the same database. The
// restore of the company in use leaves its connection closed: it is opened again afterwards.
void mentes(const QString &mappa)
{
    TCegekForm form;
    form.GenerateQuery();
    form.Lista->pozicionalas(Futas.AktCegID);
    const QString fajl = mappa + QStringLiteral("/bench.grm");
    const QString nyers = mappa + QStringLiteral("/nyers.dump");
    db::ConnectParams p = db::paramsOf(TDataModule1::SzerverConnectionNev);
    kiir("\nBackup and restore of the company (%d document lines)\n", Sorok);
    sor("AdatbazisMentes (company backup, read back, stamped)", meres(3, [&] { return int(form.AdatbazisMentes(fajl, false, QString(), 0)); }));
    sor("bare: pg_dump -Fc", meres(3, [&] {
        p.database = Adatbazis;
        return int(localserver::dumpDatabase(p, nyers, -1).ok());
    }));
    sor("AdatbazisVisszatoltes (restore into a new database, exchange)", meres(3, [&] {
        return int(form.AdatbazisVisszatoltes(DataModule1->RendszerConnection(), fajl, false, false, false));
    }));
    // The restore lets the server connection go when it is done.
    db::open(TDataModule1::SzerverConnectionNev, db::paramsOf(TDataModule1::SzerverConnectionNev));
    sor("bare: create database, pg_restore", meres(3, [&] {
        db::exec(DataModule1->SzerverConnection(), QStringLiteral("drop database if exists kv_dulvemo_nyers"));
        AdatbazisLetrehozas(QStringLiteral("kv_dulvemo_nyers"));
        p.database = QStringLiteral("kv_dulvemo_nyers");
        return int(localserver::restoreArchive(p, nyers, -1).ok());
    }));
    db::exec(DataModule1->SzerverConnection(), QStringLiteral("drop database if exists kv_dulvemo_nyers"));
    db::open(TDataModule1::MainConnectionNev, db::paramsOf(TDataModule1::MainConnectionNev));
}

// A new database with the program's creation options and citext, opened as the named connection.
void adatbazisNyitas(const QString &kapcsolat, db::ConnectParams p, const QString &nev)
{
    db::exec(DataModule1->SzerverConnection(), QStringLiteral("drop database if exists %1").arg(nev));
    db::exec(DataModule1->SzerverConnection(),
             QStringLiteral("create database %1 template template0 encoding 'UTF8' locale_provider icu icu_locale 'hu-HU' "
                            "lc_collate 'C.UTF-8' lc_ctype 'C.UTF-8'")
                 .arg(nev));
    p.database = nev;
    const db::OpenResult nyitas = db::open(kapcsolat, p);
    if (!nyitas.ok)
        throw std::runtime_error(nyitas.errorText.toStdString());
    db::exec(db::connection(kapcsolat), QStringLiteral("create extension if not exists citext"));
}

// The generated company, vacuumed and analysed; each case gets a fresh copy of it as the company.
// Its comment tells that the generation finished.
const QString Minta = Adatbazis + QStringLiteral("_minta");
const QString MintaKesz = QStringLiteral("generated");

bool mintaVan()
{
    return db::scalar(DataModule1->SzerverConnection(), QStringLiteral("select shobj_description(oid, 'pg_database') from pg_database where datname=?"),
                      {Minta})
               .toString()
           == MintaKesz;
}

void mintaGeneralas(const db::ConnectParams &p)
{
    adatbazisNyitas(TDataModule1::MainConnectionNev, p, Minta);
    if (!CegesTablakEllenorzese(ceg(), nullptr, true))
        throw std::runtime_error("schema");
    BeallitasIras(QStringLiteral("CEG_CIM"), QStringLiteral("Fő utca 1."));
    BeallitasIras(QStringLiteral("CEG_IRSZ"), QStringLiteral("1011"));
    BeallitasIras(QStringLiteral("CEG_VAROS"), QStringLiteral("Budapest"));
    BeallitasIras(Beall::NyomtatasKerdes, QStringLiteral("0"));
    generalas();
    db::close(TDataModule1::MainConnectionNev);
    db::exec(DataModule1->SzerverConnection(), QStringLiteral("comment on database %1 is '%2'").arg(Minta, MintaKesz));
}

// The company as a fresh copy of the generated one, opened as the main connection.
void frissCeg(db::ConnectParams p)
{
    QElapsedTimer ora;
    ora.start();
    db::close(TDataModule1::MainConnectionNev);
    // Entering a company lets the server connection go, as the start does.
    if (!db::isOpen(TDataModule1::SzerverConnectionNev))
        db::open(TDataModule1::SzerverConnectionNev, p);
    db::exec(DataModule1->SzerverConnection(), QStringLiteral("drop database if exists %1").arg(Adatbazis));
    db::exec(DataModule1->SzerverConnection(), QStringLiteral("create database %1 template %2 strategy file_copy").arg(Adatbazis, Minta));
    p.database = Adatbazis;
    const db::OpenResult nyitas = db::open(TDataModule1::MainConnectionNev, p);
    if (!nyitas.ok)
        throw std::runtime_error(nyitas.errorText.toStdString());
    // The stock functions as the company check replaces them, for a template of an older build.
    if (!SQLScriptFuttatas(ceg(), EgyPeldany<TScriptForm>()->Script(QStringLiteral("Keszlet")), false))
        throw std::runtime_error("stock functions");
    kiir("\n(a fresh copy of the generated company in %.1f s)\n", ora.elapsed() / 1000.0);
}

// The goods-receipt editor takes the issuer's name from the system database: one with the company,
// where the start finds it.
void cegBejegyzes(const db::ConnectParams &p)
{
    adatbazisNyitas(TDataModule1::RendszerConnectionNev, p, RendszerAdatbazisNev);
    if (!RendszerTablakEllenorzese(nullptr))
        throw std::runtime_error("system database");
    Futas.AktCegID = db::scalar(DataModule1->RendszerConnection(), QStringLiteral("insert into cegek (cegnev, adatbazis) values (?, ?) returning id"),
                                {QStringLiteral("Bench Kft"), Adatbazis})
                         .toInt();
    Futas.AktFelhasznaloNev = QStringLiteral("Bench");
}

} // namespace

// The program's settings under its own names, beside the bench's: this server's company, whose
// user has been told before that no postcode file came with the program, and no update check. The
// environment points the program at them (the XDG folders) and ends it at its main window
// (DULVEMO_INDULASMERES).
QProcessEnvironment programKornyezet(const QString &mappa)
{
    const QString adatkonyvtar = RegOlvas(false, QString(), Kulcs::SzerverAdatkonyvtar, QString());
    const QString port = RegOlvas(false, QString(), Kulcs::SzerverPort, QString());
    const QString szervezet = QCoreApplication::organizationName();
    const QString nev = QCoreApplication::applicationName();
    QCoreApplication::setOrganizationName(QStringLiteral("KALVORENTA"));
    QCoreApplication::setApplicationName(QStringLiteral("Dulvemo"));
    RegIras(false, QString(), Kulcs::SzerverAdatkonyvtar, adatkonyvtar);
    RegIras(false, QString(), Kulcs::SzerverPort, port);
    RegIras(false, QString(), Kulcs::Adatforras, Futas.Adatforras);
    RegIras(false, QString(), Kulcs::SqlUser, Futas.SQLFelhasznalo);
    RegIras(false, QString(), Kulcs::SqlPass, Futas.SQLJelszo);
    BeallitasIras(Beall::FelbontasEllenorzes, QStringLiteral("0"));
    BeallitasIras(Beall::FrissitesekKeresese, QStringLiteral("0"));
    BeallitasIras(Beall::RendszeruzenetEngedelyezes, QStringLiteral("0"));
    RegIras(false, QString(), Kulcs::IrszFajlHianyJelezve, QStringLiteral("1"));
    QCoreApplication::setOrganizationName(szervezet);
    QCoreApplication::setApplicationName(nev);
    const QString beallitasok = mappa + QStringLiteral("/settings");
    // A password is taken only from an installation file closed to other accounts.
    QFile::setPermissions(beallitasok + QStringLiteral("/system/KALVORENTA/Dulvemo.conf"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QProcessEnvironment kornyezet = QProcessEnvironment::systemEnvironment();
    kornyezet.insert(QStringLiteral("XDG_CONFIG_DIRS"), beallitasok + QStringLiteral("/system"));
    kornyezet.insert(QStringLiteral("XDG_CONFIG_HOME"), beallitasok + QStringLiteral("/user"));
    kornyezet.insert(QStringLiteral("DULVEMO_INDULASMERES"), QStringLiteral("1"));
    return kornyezet;
}

// Milliseconds from launching a program to jel on its output; it must then end well.
double kimenetig(const QProcessEnvironment &kornyezet, const QString &program, const QStringList &argumentumok, const QByteArray &jel)
{
    QProcess folyamat;
    folyamat.setProcessEnvironment(kornyezet);
    folyamat.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer ora;
    ora.start();
    folyamat.start(program, argumentumok);
    QByteArray kimenet;
    while (!kimenet.contains(jel) && folyamat.waitForReadyRead(60000))
        kimenet += folyamat.readAll();
    const double ido = ora.nsecsElapsed() / 1e6;
    const bool vege = folyamat.waitForFinished(60000);
    if (!vege) {
        folyamat.kill();
        folyamat.waitForFinished();
    }
    kimenet += folyamat.readAll();
    if (!vege || !kimenet.contains(jel) || folyamat.exitStatus() != QProcess::NormalExit || folyamat.exitCode() != 0)
        throw std::runtime_error(program.toStdString() + " did not run to its end: " + kimenet.toStdString());
    return ido;
}

// The start as the user waits for it: from launching the program to its main window shown, on this
// server's company with the built-in administrator without a password and one company (no dialog),
// beside a process of the same libraries that makes its application object and ends. A first
// start, untimed, brings the copied company to this build.
void inditas(const QString &mappa)
{
    const QProcessEnvironment kornyezet = programKornyezet(mappa);
    const QString program = QStringLiteral(DULVEMO_PROGRAM);
    kimenetig(kornyezet, program, {}, "megjelent");
    kiir("\nStart-up with %d document lines (per run):\n", Sorok);
    QList<double> idok;
    for (int i = 0; i < 5; ++i)
        idok << kimenetig(kornyezet, program, {}, "megjelent");
    sor("launch to the main window shown (a new process of the program)", median(idok));
    idok.clear();
    for (int i = 0; i < 5; ++i)
        idok << kimenetig(kornyezet, QCoreApplication::applicationFilePath(), {QStringLiteral("--ures")}, "ures");
    sor("bare: a process of the same libraries, application made, ended", median(idok));
}

// Labels by quantity for a 200-line receipt of 50,000 units: the label rows beside one bare insert
// ... select of them, and the layout of their sheets (3 x 8 labels).
void vonalkod()
{
    const int fejId = 900003;
    db::exec(ceg(), QStringLiteral("insert into biztetel (fejtipus, fejid, raktarid, termekid, termeknev, mee, mennyiseg, keszletvaltozas, "
                                   "egysegarnetto, afakod, datum) select '+', %1, 1 + mod(g,5), 1 + mod(g*61,%2), 'Termék', 'db', 250, 250, 100, 1, "
                                   "date '2024-01-01' from generate_series(1,200) g")
                        .arg(fejId)
                        .arg(Termekek));
    db::exec(ceg(), QStringLiteral("update termek set termekkod=lpad(id::text,12,'0') where id in (select termekid from biztetel where fejtipus='+' "
                                   "and fejid=%1)")
                        .arg(fejId));
    kiir("\nLabels by quantity for a 200-line receipt of 50,000 units (per run):\n");
    int sorok = 0;
    sor("label rows (VonalkodSorokKeszitese)", meres(11, [&] {
            sorok = VonalkodSorokKeszitese(QStringLiteral("+"), fejId, false);
            return 1;
        }));
    if (sorok != 50000)
        throw std::runtime_error("the label rows are not 50,000");
    const QString nyers = QStringLiteral("#benchcimkek");
    sor("bare: insert ... select of the rows with generate_series", meres(11, [&] {
            TempTablaTorles(ceg(), nyers);
            TempTablaSelectbol(ceg(), nyers,
                               QStringLiteral("select t.id, t.megnevezes, t.termekkod, t.cikkszam, t.mee, t.nettoar, t.bruttoar, m.raktarid "
                                              "from (select termekid, raktarid, sum(mennyiseg) s from biztetel where fejtipus='+' and fejid=%1 "
                                              "and mennyiseg>0 group by termekid, raktarid) m join termek t on t.id=m.termekid "
                                              "cross join generate_series(1, ceil(m.s)::integer) g where t.termekkod is not null and length(rtrim(t.termekkod))>0")
                                   .arg(fejId));
            return 1;
        }));
    VonalkodSorokKeszitese(QStringLiteral("+"), fejId, false);
    TVonalkodNyomtForm form(nullptr);
    form.VonalkodForrasTabla = VonalkodCimkeTabla;
    form.PeldanyszamMod = false;
    form.show();
    form.FormatumCombo->setCurrentText(QStringLiteral("EAN-13"));
    form.CBTermeknev->setChecked(true);
    form.CBEgysegar->setChecked(true);
    int lapok = 0;
    sor("layout of the 2,084 sheets (RiportKeszites and the pages)", meres(3, [&] {
            form.RiportKeszites();
            lapok = form.ppReport1.pageCount();
            return 1;
        }));
    kiir("  (%d sheets)\n", lapok);
    form.hide();
}

int main(int argc, char *argv[])
{
    // As root, the throwaway servers are run by this binary started again as their account.
    if (const auto exitCode = localserver::LocalServer::helperRun(argc, argv))
        return *exitCode;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Alkalmazas app(argc, argv);
    // The bare process that the start-up is timed beside.
    if (argc > 1 && qstrcmp(argv[1], "--ures") == 0) {
        kiir("ures\n");
        return 0;
    }
    const int port = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 54391;

    // The folder of the server and the generated company: kept when named, thrown away otherwise.
    QTemporaryDir ideiglenes(QDir::tempPath() + QLatin1String("/dulvemo-bench-XXXXXX"));
    const QString megtartott = qEnvironmentVariable("DULVEMO_BENCH_MAPPA");
    const QString mappa = megtartott.isEmpty() ? ideiglenes.path() : QDir(megtartott).absolutePath();
    QDir().mkpath(mappa);
    QFile::setPermissions(mappa, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                                     | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther);
    QDir(mappa + QStringLiteral("/settings")).removeRecursively();
    settings::setBaseFolder(mappa + QStringLiteral("/settings"));
    localserver::Instance peldany;
    peldany.folder = mappa + QStringLiteral("/BENCH");
    peldany.port = port;
    peldany.superuser = QStringLiteral("sa");
    peldany.password = Jelszo;
    // The start reaches it as the program does: over the loopback.
    peldany.listenAddresses = QStringLiteral("127.0.0.1");
    localserver::LocalServer szerver(peldany);
    const localserver::LocalServer::Result indulas = szerver.ensureRunning(60);
    if (!indulas.ok) {
        kiir("The server did not start: %s\n", qPrintable(indulas.reason));
        return 1;
    }
    db::ConnectParams p;
    p.host = szerver.socketFolder();
    p.port = port;
    p.user = peldany.superuser;
    p.password = Jelszo;
    p.database = QStringLiteral("postgres");
    int eredmeny = 0;
    {
        CsendesUzenetek uzenetek;
        ui::setMessageService(&uzenetek);
        TDataModule1 dataModule;
        auto mainForm = std::make_unique<TMainForm>();
        new TScriptForm;
        try {
            db::open(TDataModule1::SzerverConnectionNev, p);
            Futas.EgysegarTizedes = 2;
            cegBejegyzes(p);
            if (mintaVan())
                kiir("The generated company of an earlier run is used.\n");
            else
                mintaGeneralas(p);
            // Cases named after the port run alone; without any, all of them.
            const QStringList esetek = app.arguments().mid(2);
            const auto eset = [&](const char *nev, const std::function<void()> &futas) {
                if (esetek.isEmpty() || esetek.contains(QLatin1String(nev))) {
                    frissCeg(p);
                    futas();
                }
            };
            eset("kiadas", [] {
                kiadas200();
                egyTermek();
                dokumentum();
            });
            eset("bevetel", bevetel200);
            eset("atadas", atadas200);
            eset("atadasnyilvantartas", atadasnyilvantartas);
            eset("leltar", leltar20000);
            eset("leltarnyilvantartas", leltarnyilvantartas);
            eset("teljes", teljes);
            eset("termeknyilvantartas", termeknyilvantartas);
            eset("atarazas", [&uzenetek] { atarazas(uzenetek); });
            eset("mozgaslista", mozgaslista);
            eset("mozgaslista_termek", mozgaslistaTermek);
            eset("grafikon", grafikon);
            eset("raktarankenti", raktarankenti);
            eset("keszletertek", keszletertek);
            eset("elabe", elabe);
            eset("toplista", toplista);
            eset("ellenorzes", ellenorzes);
            eset("vonalkod", vonalkod);
            eset("import", [&] { termekImport(uzenetek, mappa, [&p] { frissCeg(p); }); });
            // The start and the restore reach the server as the program does: through the run's data source.
            RegIras(false, QString(), Kulcs::SzerverAdatkonyvtar, mappa);
            RegIras(false, QString(), Kulcs::SzerverPort, QString::number(port));
            Futas.Adatforras = QStringLiteral("localhost\\BENCH");
            Futas.SQLFelhasznalo = peldany.superuser;
            Futas.SQLJelszo = Jelszo;
            eset("inditas", [&mappa] { inditas(mappa); });
            eset("mentes", [&mappa] { mentes(mappa); });
            kiir("(%d warnings shown by the routines, the last one %d characters long: %s)\n", uzenetek.darab, int(uzenetek.utolso.size()),
                 qPrintable(uzenetek.utolso.left(80)));
        } catch (const std::exception &e) {
            kiir("Failed: %s\n", e.what());
            eredmeny = 1;
        }
        db::close(TDataModule1::MainConnectionNev);
        db::close(TDataModule1::RendszerConnectionNev);
        db::close(TDataModule1::SzerverConnectionNev);
        mainForm.reset();
        ui::setMessageService(nullptr);
    }
    szerver.stop();
    return eredmeny;
}
