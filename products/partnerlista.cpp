/*
 * Turns the values of the partner filter into one select over ugyfel, fills the temporary list
 * table from it and describes the columns that show it. PartnerListaSQL starts from a fixed field
 * list ending in an open where clause and passes the same statement lines and hint list through
 * the filter builders, so the SQL and its readable description grow together.
 * PartnerListaLetrehozas runs the finished statement on the caller's connection, and
 * PartnerListaOszlopok names the resulting fields for the grid, the exports and the printout.
 */
#include "products/partnerlista.h"

#include "core/common.h"

const QString PartnerListaTabla = QStringLiteral("#tempugyfelek");

// The order is part of the contract: PartnerListaSQL takes index 0 as "torolt is null", 1 as
// "torolt='T'" and 2 as no condition, and the register sets the status combo to 0 and 2 by number.
const QStringList PartnerStatuszok{QStringLiteral("csak aktív (nem rejtett) partnerek megjelenítése"),
                                   QStringLiteral("csak inaktív (rejtett) partnerek megjelenítése"),
                                   QStringLiteral("minden partner megjelenítése")};

namespace {

// One row ties a member of PartnerListaFeltetelek to its column and its label, so a further text
// condition needs a member and a row in SzovegMezok but no new branch in PartnerListaSQL.
struct SzovegMezo {
    // A pointer to member lets the static table name a field without having an object;
    // PartnerListaSQL applies it to its own argument with f.*m.feltetel.
    PartnerSzovegFeltetel PartnerListaFeltetelek::*feltetel;
    const char *oszlop;
    // Holds accented letters, so it is decoded as UTF-8, while the plain ASCII column name goes
    // through Latin-1.
    const char *felirat;
};

// The text conditions between the code and the comments, in the order the list applies them.
const SzovegMezo SzovegMezok[] = {
    {&PartnerListaFeltetelek::nev, "u.szlanev", "a név"},
    {&PartnerListaFeltetelek::orszag, "u.szlaorszag", "a címnél az ország"},
    {&PartnerListaFeltetelek::irsz, "u.szlairsz", "a címnél az irányítószám"},
    {&PartnerListaFeltetelek::varos, "u.szlavaros", "a címnél a város"},
    {&PartnerListaFeltetelek::cim, "u.szlacim", "a cím"},
    {&PartnerListaFeltetelek::posnev, "u.posnev", "a levelezési címnél a címzett neve"},
    {&PartnerListaFeltetelek::posorszag, "u.posorszag", "a levelezési címnél az ország"},
    {&PartnerListaFeltetelek::posirsz, "u.posirsz", "a levelezési címnél az irányítószám"},
    {&PartnerListaFeltetelek::posvaros, "u.posvaros", "a levelezési címnél a város"},
    {&PartnerListaFeltetelek::poscim, "u.poscim", "a levelezési cím"},
    {&PartnerListaFeltetelek::kapcsolattarto, "u.kapcsolattarto", "a kapcsolattartó"},
    {&PartnerListaFeltetelek::telefonszam, "u.telefon", "a telefonszám"},
    {&PartnerListaFeltetelek::fax, "u.fax", "a faxszám"},
    {&PartnerListaFeltetelek::email, "u.email", "az e-mail cím"},
    {&PartnerListaFeltetelek::web, "u.web", "a weboldal címe"},
    {&PartnerListaFeltetelek::adoszam, "u.adoszam", "az adószám"},
    {&PartnerListaFeltetelek::euadoszam, "u.euadoszam", "az EU adószám"},
    {&PartnerListaFeltetelek::bankszamlaszam, "u.bankszamlaszam", "a bankszámlaszám"},
};

// Gives the statement line by line up to the where clause. "u.id>0" also keeps the clause valid
// when no filter is set, because the status condition added later begins with AND.
QStringList Mezok(bool megjegyzessel)
{
    // Without the comments both columns stay in the result as NULLs cast to text, so the table has
    // the same fields either way. The group name comes from a subselect, which keeps a partner
    // whose csoport1 matches no group; ucsop1 is then NULL.
    return {QStringLiteral("select u.id,u.szlanev,u.szlaorszag,u.szlairsz,u.szlavaros,u.szlacim,u.posnev,u.posorszag,u.posirsz,u.posvaros,u.poscim,"),
            QStringLiteral("u.kapcsolattarto,u.telefon,u.fax,u.bankszamlaszam,u.email,u.web,u.adoszam,u.euadoszam,u.kedvezmeny,u.torolt,"),
            megjegyzessel ? QStringLiteral("u.megjegyzes,u.megjegyzesszla,")
                          : QStringLiteral("cast(NULL as text) as megjegyzes,cast(NULL as text) as megjegyzesszla,"),
            QStringLiteral("(select cs.megnevezes from csoportok cs where cs.id=u.csoport1) ucsop1 "),
            QStringLiteral("from ugyfel u where u.id>0 ")};
}

} // namespace

PartnerListaUtasitas PartnerListaSQL(const PartnerListaFeltetelek &f)
{
    PartnerListaUtasitas u;
    QStringList sql = Mezok(f.exportMegjegyzessel);
    TolIgSzures(sql, u.leiras, f.kodtol, f.kodig, QStringLiteral("u.id"), QStringLiteral("ügyfélkód"));
    for (const SzovegMezo &m : SzovegMezok) {
        const PartnerSzovegFeltetel &feltetel = f.*m.feltetel;
        SzovegSzures(sql, u.leiras, feltetel.szoveg, feltetel.mod, QString::fromLatin1(m.oszlop), QString::fromUtf8(m.felirat));
    }
    // The comment fields stay out of SzovegMezok because their modes differ: 1 means "contains"
    // here but "equals" in the loop above. The conditions name the columns of ugyfel, so they work
    // even when the select returns NULL in their place.
    KezdodikTartalmazzaSzures(sql, u.leiras, f.megjegyzesszla.szoveg, f.megjegyzesszla.mod, QStringLiteral("u.megjegyzesszla"),
                              QStringLiteral("a bizonylat megjegyzés"));
    KezdodikTartalmazzaSzures(sql, u.leiras, f.megjegyzes.szoveg, f.megjegyzes.mod, QStringLiteral("u.megjegyzes"), QStringLiteral("a megjegyzés"));
    TolIgSzures(sql, u.leiras, f.kedvtol, f.kedvig, QStringLiteral("u.kedvezmeny"), QStringLiteral("az alapértelmezett kedvezmény"));
    SzuresListaFeltetel(sql, u.leiras, f.csoportok, QStringLiteral("u.csoport1"), QStringLiteral("a partnercsoport"));
    // Only 0 and 1 narrow the list. With 2, or a value outside the list such as -1, neither the
    // SQL nor the hint gets a line.
    if (f.statusz >= 0 && f.statusz < 2) {
        u.leiras << PartnerStatuszok.at(f.statusz) + QLatin1Char(',');
        sql << (f.statusz == 1 ? QStringLiteral(" AND u.torolt='T' ") : QStringLiteral(" AND u.torolt is null "));
    }
    u.sql = sql.join(QLatin1Char('\n'));
    return u;
}

void PartnerListaLetrehozas(const QSqlDatabase &conn, const PartnerListaUtasitas &utasitas)
{
    // The table of the previous listing has to go before the new one is made under the same name.
    // A temporary table belongs to its connection, so conn must be the one the list is read on.
    TempTablaTorles(conn, PartnerListaTabla);
    TempTablaSelectbol(conn, PartnerListaTabla, utasitas.sql);
}

QList<KeresoLista::Oszlop> PartnerListaOszlopok()
{
    // Other code relies on these names: the printout looks up ID, TELEFON and KAPCSOLATTARTO by
    // exact spelling, and RejtettExportMezo of the register recognises the mailing fields by their
    // POS prefix.
    return {{QStringLiteral("ID"), QStringLiteral("Kód"), 6},
            {QStringLiteral("SZLANEV"), QStringLiteral("Név"), 40},
            {QStringLiteral("ADOSZAM"), QStringLiteral("Adószám"), 13},
            {.mezo = QStringLiteral("EUADOSZAM"), .felirat = QStringLiteral("EU Adószám"), .szelesseg = 13, .nyomtatottFelirat = QStringLiteral("EU adószám")},
            {QStringLiteral("SZLAORSZAG"), QStringLiteral("Ország"), 15},
            {.mezo = QStringLiteral("SZLAIRSZ"), .felirat = QStringLiteral("Irsz."), .szelesseg = 6, .kozepre = true},
            {QStringLiteral("SZLAVAROS"), QStringLiteral("Város"), 20},
            {QStringLiteral("SZLACIM"), QStringLiteral("Cím"), 35},
            {QStringLiteral("KAPCSOLATTARTO"), QStringLiteral("Kapcsolattartó"), 25},
            {QStringLiteral("TELEFON"), QStringLiteral("Telefon"), 25},
            {QStringLiteral("FAX"), QStringLiteral("FAX"), 25},
            {.mezo = QStringLiteral("EMAIL"), .felirat = QStringLiteral("E-mail"), .szelesseg = 35, .nyomtatottFelirat = QStringLiteral("E-mail cím")},
            {QStringLiteral("WEB"), QStringLiteral("Weboldal címe"), 30},
            {QStringLiteral("BANKSZAMLASZAM"), QStringLiteral("Bankszámlaszám"), 26},
            {QStringLiteral("UCSOP1"), QStringLiteral("Csoport"), 20},
            // The stored value is the percentage itself.
            {QStringLiteral("KEDVEZMENY"), QStringLiteral("Kedvezmény"), 10, true, 2, QStringLiteral("%")},
            {QStringLiteral("POSNEV"), QStringLiteral("Címzett neve"), 0, false},
            {QStringLiteral("POSORSZAG"), QStringLiteral("Ország (levelezési)"), 0, false},
            {QStringLiteral("POSIRSZ"), QStringLiteral("Irsz. (levelezési)"), 0, false},
            {QStringLiteral("POSVAROS"), QStringLiteral("Város (levelezési)"), 0, false},
            {QStringLiteral("POSCIM"), QStringLiteral("Levelezési cím"), 0, false},
            {QStringLiteral("TOROLT"), QStringLiteral("Törölt (inaktív)"), 0, false},
            {QStringLiteral("MEGJEGYZESSZLA"), QStringLiteral("Bizonylat megjegyzés"), 0, false},
            {QStringLiteral("MEGJEGYZES"), QStringLiteral("Megjegyzés"), 0, false}};
}
