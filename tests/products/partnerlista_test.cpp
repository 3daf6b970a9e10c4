/*
 * Checks how a set of partner conditions becomes a list. PartnerListaSQL turns the conditions into
 * a statement and its description lines, PartnerListaLetrehozas runs that statement, and the names
 * are then read back from the temporary table. The fixture chains these steps in one call and can
 * also hand out the statement, so a case compares both the text and the rows it yields. The first
 * test walks the text conditions through a table of member pointers, and the second runs single
 * and combined conditions against three partners that differ in discount, group, comment and
 * hidden state.
 */
#include "core/common.h"
#include "platform/db/query.h"
#include "products/partnerlista.h"
#include "tests/fixture/cegteszt.h"

#include <QSqlQuery>
#include <functional>

// GoogleTest finds this overload by argument-dependent lookup, so it stands outside the anonymous
// namespace, in the namespace of QString. A failed comparison then prints the quoted text, where
// trailing blanks show.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

class PartnerLista : public CegTeszt {
protected:
    // The name is bound as a parameter, but tobbi goes into the update as raw SQL, so the caller
    // quotes its values. Its own place markers must be filled beforehand, because the second arg()
    // would otherwise put the id into a leftover %1.
    int partner(const QString &nev, const QString &tobbi = QString())
    {
        const int id = db::scalar(mainDb(), QStringLiteral("insert into ugyfel (szlanev) values (?) returning id"), {nev}).toInt();
        if (!tobbi.isEmpty())
            sql(QStringLiteral("update ugyfel set %1 where id=%2").arg(tobbi).arg(id));
        return id;
    }
    // The names of "#tempugyfelek" in name order.
    QStringList nevek() const
    {
        QStringList nevek;
        // Sorting here makes the result independent of the order of insertion, so the tests can
        // compare whole lists.
        QSqlQuery query = db::exec(mainDb(), QStringLiteral("select szlanev from %1 order by szlanev").arg(TempTablaNev(PartnerListaTabla)));
        while (query.next())
            nevek << query.value(0).toString();
        return nevek;
    }
    // Builds the statement, runs it and reads the result. The tests call it repeatedly under the
    // same table name and expect the rows of the latest conditions alone, so each creation has to
    // replace the previous content.
    QStringList lista(const PartnerListaFeltetelek &f, PartnerListaUtasitas *u = nullptr)
    {
        const PartnerListaUtasitas utasitas = PartnerListaSQL(f);
        PartnerListaLetrehozas(mainDb(), utasitas);
        if (u)
            *u = utasitas;
        return nevek();
    }
};

// The member pointer lets one loop set any of the text conditions, next to the column it must
// filter and the caption it must use.
struct SzovegMezo {
    PartnerSzovegFeltetel PartnerListaFeltetelek::*feltetel;
    QString oszlop;
    QString felirat;
};

} // namespace

// Every text condition filters its own column and describes itself with its caption; the order of
// the lines is the order of the conditions.
TEST_F(PartnerLista, EachTextConditionItsColumnAndLine)
{
    // Gives the conditions a row to reject. On an empty table the empty lists below would prove
    // nothing.
    partner(QStringLiteral("Alfa"));
    const SzovegMezo mezok[] = {
        {&PartnerListaFeltetelek::nev, QStringLiteral("szlanev"), QStringLiteral("a név")},
        {&PartnerListaFeltetelek::orszag, QStringLiteral("szlaorszag"), QStringLiteral("a címnél az ország")},
        {&PartnerListaFeltetelek::irsz, QStringLiteral("szlairsz"), QStringLiteral("a címnél az irányítószám")},
        {&PartnerListaFeltetelek::varos, QStringLiteral("szlavaros"), QStringLiteral("a címnél a város")},
        {&PartnerListaFeltetelek::cim, QStringLiteral("szlacim"), QStringLiteral("a cím")},
        {&PartnerListaFeltetelek::posnev, QStringLiteral("posnev"), QStringLiteral("a levelezési címnél a címzett neve")},
        {&PartnerListaFeltetelek::posorszag, QStringLiteral("posorszag"), QStringLiteral("a levelezési címnél az ország")},
        {&PartnerListaFeltetelek::posirsz, QStringLiteral("posirsz"), QStringLiteral("a levelezési címnél az irányítószám")},
        {&PartnerListaFeltetelek::posvaros, QStringLiteral("posvaros"), QStringLiteral("a levelezési címnél a város")},
        {&PartnerListaFeltetelek::poscim, QStringLiteral("poscim"), QStringLiteral("a levelezési cím")},
        {&PartnerListaFeltetelek::kapcsolattarto, QStringLiteral("kapcsolattarto"), QStringLiteral("a kapcsolattartó")},
        {&PartnerListaFeltetelek::telefonszam, QStringLiteral("telefon"), QStringLiteral("a telefonszám")},
        {&PartnerListaFeltetelek::fax, QStringLiteral("fax"), QStringLiteral("a faxszám")},
        {&PartnerListaFeltetelek::email, QStringLiteral("email"), QStringLiteral("az e-mail cím")},
        {&PartnerListaFeltetelek::web, QStringLiteral("web"), QStringLiteral("a weboldal címe")},
        {&PartnerListaFeltetelek::adoszam, QStringLiteral("adoszam"), QStringLiteral("az adószám")},
        {&PartnerListaFeltetelek::euadoszam, QStringLiteral("euadoszam"), QStringLiteral("az EU adószám")},
        {&PartnerListaFeltetelek::bankszamlaszam, QStringLiteral("bankszamlaszam"), QStringLiteral("a bankszámlaszám")},
    };
    // Gathers all the conditions during the loop, while sorok gathers the lines expected from
    // them. The order of mezok is therefore the order demanded of the description at the end.
    PartnerListaFeltetelek mind;
    QStringList sorok;
    for (const SzovegMezo &m : mezok) {
        SCOPED_TRACE(m.oszlop.toStdString());
        // Fresh conditions in each round, so one condition alone is set. The second value is the
        // mode: 0 is "begins with" and 2 is "contains".
        PartnerListaFeltetelek f;
        (f.*m.feltetel) = {QStringLiteral("x "), 0};   // passed untrimmed
        (mind.*m.feltetel) = {QStringLiteral("x"), 2};
        PartnerListaUtasitas u;
        EXPECT_TRUE(lista(f, &u).isEmpty());
        // The trailing blank must survive into the pattern: "x " gives 'x %', which a name such as
        // "xy" does not match.
        EXPECT_TRUE(u.sql.contains(QStringLiteral(" AND u.%1 ilike 'x %'").arg(m.oszlop)));
        EXPECT_EQ(u.leiras, QStringList{m.felirat + QStringLiteral(" \"x \" részlettel kezdődik,")});
        sorok << m.felirat + QStringLiteral(" \"x\" részletet tartalmazza,");
    }
    // Here the statement is built but not run, as the lines alone are of interest.
    EXPECT_EQ(PartnerListaSQL(mind).leiras, sorok);
}

// Each case: the conditions, text the statement holds, the lines exactly, and the partners listed.
TEST_F(PartnerLista, ConditionsModesAndLines)
{
    // The three partners are set so that each condition below separates them. The postcode is
    // stored with a trailing blank, which the search for "101" at its beginning must not mind.
    const int alfa = partner(QStringLiteral("Alfa Kft"), QStringLiteral("kedvezmeny=0.5, megjegyzes='hűséges vevő', szlairsz='1011 '"));
    const int csoport = db::scalar(mainDb(), QStringLiteral("insert into csoportok (megnevezes, tipus) values ('Nagyker','P') returning id")).toInt();
    // The one partner with a group, so choosing "(Üres)" has to leave it out.
    partner(QStringLiteral("Béta Bt"), QStringLiteral("kedvezmeny=10, csoport1=%1, megjegyzesszla='Szállítás: hétfő'").arg(csoport));
    // Both hidden and with a negative discount. It appears in the cases that set no status, since
    // hidden partners are left out just when the status asks for it.
    partner(QStringLiteral("Gamma Zrt"), QStringLiteral("torolt='T', kedvezmeny=-5"));
    // The last value marks the entry as chosen. The groups case expects "(Üres)" in its line and
    // not "Nagyker".
    const TSzuresCsopArray csoportok{{QStringLiteral("0"), QStringLiteral("(Üres)"), true},
                                     {QString::number(csoport), QStringLiteral("Nagyker"), false}};
    // The fragments in tartalmaz are searched for one by one, so an empty list checks nothing. The
    // lines and the names are compared whole, so an empty leiras demands that no line is made.
    struct Eset {
        const char *nev;
        // Receives conditions in their initial state. The case that sets the comment text without
        // a mode relies on this and expects "contains".
        std::function<void(PartnerListaFeltetelek &)> beallitas;
        QStringList tartalmaz;
        QStringList leiras;
        QStringList nevek;
    };
    // The discount case shows two forms of one number: "0,5" is typed with a comma, goes into the
    // statement as 0.5 and stays "0,5" in the line. With the bounds 0,5 and 5 it keeps Alfa (0.5)
    // and drops Béta (10) and Gamma (-5). With an upper bound of -1 alone, Gamma is the one left.
    const Eset esetek[] = {
        {"no condition", [](PartnerListaFeltetelek &) {}, {QStringLiteral("cast(NULL as text) as megjegyzes")}, {},
         {QStringLiteral("Alfa Kft"), QStringLiteral("Béta Bt"), QStringLiteral("Gamma Zrt")}},
        {"code range", [&](PartnerListaFeltetelek &f) { f.kodtol = f.kodig = QString::number(alfa); },
         {QStringLiteral(" AND u.id>=%1").arg(alfa)}, {QStringLiteral("ügyfélkód %1 - %1,").arg(alfa)}, {QStringLiteral("Alfa Kft")}},
        {"name equals, trailing blanks and case aside", [](PartnerListaFeltetelek &f) { f.nev = {QStringLiteral("béta bt "), 1}; }, {},
         {QStringLiteral("a név: \"béta bt \" ,")}, {QStringLiteral("Béta Bt")}},
        {"postcode begins", [](PartnerListaFeltetelek &f) { f.irsz = {QStringLiteral("101"), 0}; }, {},
         {QStringLiteral("a címnél az irányítószám \"101\" részlettel kezdődik,")}, {QStringLiteral("Alfa Kft")}},
        {"comment contains (reset mode)", [](PartnerListaFeltetelek &f) { f.megjegyzes.szoveg = QStringLiteral("vevő"); }, {},
         {QStringLiteral("a megjegyzés \"vevő\" részletet tartalmazza,")}, {QStringLiteral("Alfa Kft")}},
        {"document comment begins", [](PartnerListaFeltetelek &f) { f.megjegyzesszla = {QStringLiteral("szállítás"), 0}; }, {},
         {QStringLiteral("a bizonylat megjegyzés \"szállítás\" részlettel kezdődik,")}, {QStringLiteral("Béta Bt")}},
        {"decimal discount bound", [](PartnerListaFeltetelek &f) { f.kedvtol = QStringLiteral("0,5"); f.kedvig = QStringLiteral("5"); },
         {QStringLiteral(" AND u.kedvezmeny>=0.5")}, {QStringLiteral("az alapértelmezett kedvezmény 0,5 - 5,")}, {QStringLiteral("Alfa Kft")}},
        {"negative upper bound", [](PartnerListaFeltetelek &f) { f.kedvig = QStringLiteral("-1"); }, {},
         {QStringLiteral("az alapértelmezett kedvezmény kisebb egyenlő, mint -1,")}, {QStringLiteral("Gamma Zrt")}},
        {"groups: (Üres)", [&](PartnerListaFeltetelek &f) { f.csoportok = csoportok; }, {QStringLiteral("u.csoport1")},
         {QStringLiteral("a partnercsoport \"(Üres)\",")}, {QStringLiteral("Alfa Kft"), QStringLiteral("Gamma Zrt")}},
        {"active only", [](PartnerListaFeltetelek &f) { f.statusz = 0; }, {QStringLiteral(" AND u.torolt is null ")},
         {QStringLiteral("csak aktív (nem rejtett) partnerek megjelenítése,")}, {QStringLiteral("Alfa Kft"), QStringLiteral("Béta Bt")}},
        {"hidden only", [](PartnerListaFeltetelek &f) { f.statusz = 1; }, {QStringLiteral(" AND u.torolt='T' ")},
         {QStringLiteral("csak inaktív (rejtett) partnerek megjelenítése,")}, {QStringLiteral("Gamma Zrt")}},
        {"status last, after the groups",
         [&](PartnerListaFeltetelek &f) {
             // Set in the opposite order to the expected lines, to show that the builder fixes
             // their order and not the caller. Together the two conditions leave Alfa: Béta has a
             // group and Gamma is hidden.
             f.statusz = 0;
             f.csoportok = csoportok;
         },
         {}, {QStringLiteral("a partnercsoport \"(Üres)\","), QStringLiteral("csak aktív (nem rejtett) partnerek megjelenítése,")},
         {QStringLiteral("Alfa Kft")}},
        {"comments copied for the export", [](PartnerListaFeltetelek &f) { f.exportMegjegyzessel = true; }, {QStringLiteral("u.megjegyzes,u.megjegyzesszla,")},
         {}, {QStringLiteral("Alfa Kft"), QStringLiteral("Béta Bt"), QStringLiteral("Gamma Zrt")}},
    };
    for (const Eset &eset : esetek) {
        SCOPED_TRACE(eset.nev);
        PartnerListaFeltetelek f;
        eset.beallitas(f);
        PartnerListaUtasitas u;
        // This has to run before the checks below, since the call is what fills u.
        EXPECT_EQ(lista(f, &u), eset.nevek);
        for (const QString &resz : eset.tartalmaz)
            EXPECT_TRUE(u.sql.contains(resz)) << u.sql.toStdString();
        EXPECT_EQ(u.leiras, eset.leiras);
    }
    // The case above proves that the export statement names the comment columns; this proves that
    // the comment itself arrives in the table.
    PartnerListaFeltetelek f;
    f.exportMegjegyzessel = true;
    lista(f);
    EXPECT_EQ(db::scalar(mainDb(), QStringLiteral("select megjegyzes from %1 where id=?").arg(TempTablaNev(PartnerListaTabla)), {alfa}).toString(),
              QStringLiteral("hűséges vevő"));
}
