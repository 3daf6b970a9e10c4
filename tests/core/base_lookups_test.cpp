/*
 * Puts rows into a prepared company database and checks what the program's lookup functions answer
 * about them: existence, counts, names, VAT keys, generated queries and the printed issuer block.
 * Lookups supplies insert helpers that hand back the new ID, so a test can aim at a row it knows,
 * or at ID + 1 for one that is missing. SystemLookups adds a system database with its own tables
 * for company and user names. The order of steps inside a test matters, since later expectations
 * rest on rows, settings and messages left by earlier ones.
 */
#include "core/common.h"
#include "core/dmunit.h"
#include "platform/db/query.h"
#include "tests/fixture/programtest.h"

#include <QSqlQuery>

// Every company table with its default rows (warehouse "Főraktár", the VAT keys with 27 % as the
// default, EUA at 0 %).
class Lookups : public ProgramTest {
protected:
    QString companyDatabase() override { return preparedCompanyDatabase(); }

    // Appends " returning ID" to the statement, so sql must be an insert into a table with an ID
    // column and may not end in a semicolon or a returning clause of its own. The new key arrives
    // as the statement's own result, without a second query.
    int insert(const QString &sql, const QVariantList &values = {})
    {
        return db::scalar(mainDb(), sql + QStringLiteral(" returning ID"), values).toInt();
    }

    int product(const QString &name, int afakod = 1, int csoport = 0)
    {
        return insert(QStringLiteral("insert into TERMEK (MEGNEVEZES, MEE, NETTOAR, BRUTTOAR, AFAKOD, CSOPORT1) values (?, 'db', 0, 0, ?, ?)"),
                      {name, afakod, csoport});
    }

    // The tax numbers are QVariant so that a caller can pass QVariant() and store null, which is a
    // different case from an empty text.
    int partner(const QString &name, const QVariant &adoszam, const QVariant &euAdoszam)
    {
        return insert(QStringLiteral("insert into UGYFEL (SZLANEV, ADOSZAM, EUADOSZAM) values (?, ?, ?)"), {name, adoszam, euAdoszam});
    }

    // Gives the first column as text in the order the server returns the rows, so a comparison
    // with a list of several rows needs an order by in sql.
    QStringList column(const QString &sql)
    {
        QStringList values;
        QSqlQuery q = db::exec(mainDb(), sql);
        while (q.next())
            values << q.value(0).toString();
        return values;
    }
};

TEST_F(Lookups, RecordExistsCountAndVersion)
{
    const int id = product(QStringLiteral("Csavar"));
    EXPECT_TRUE(RekordLetezik(mainDb(), id, QStringLiteral("TERMEK"), QStringLiteral("ID")));
    EXPECT_FALSE(RekordLetezik(mainDb(), id + 1, QStringLiteral("TERMEK"), QStringLiteral("ID")));
    EXPECT_FALSE(RekordLetezik(mainDb(), 0, QStringLiteral("nincs_ilyen_tabla"), QStringLiteral("ID")));   // no query at all

    product(QStringLiteral("Anya"));
    sql(QStringLiteral("update TERMEK set TOROLT='T', BUILDNO=5 where MEGNEVEZES='Anya'"));
    EXPECT_EQ(RekordSzam(mainDb(), QStringLiteral("*"), QStringLiteral("TERMEK"), QString()), 2);
    EXPECT_EQ(RekordSzam(mainDb(), QStringLiteral("*"), QStringLiteral("TERMEK"), QStringLiteral("  ")), 2);
    EXPECT_EQ(RekordSzam(mainDb(), QStringLiteral("ID"), QStringLiteral("TERMEK"), QStringLiteral("TOROLT is null")), 1);
    // SQLSzoveg has to keep the apostrophes inside the literal. Unescaped, the condition would
    // read MEGNEVEZES='x' or 'a'='a', hold for both rows and give 2 instead of 0.
    EXPECT_EQ(RekordSzam(mainDb(), QStringLiteral("*"), QStringLiteral("TERMEK"),
                         QStringLiteral("MEGNEVEZES='%1'").arg(SQLSzoveg(QStringLiteral("x' or 'a'='a"), false))),
              0);

    // The insert did not name BUILDNO, yet the column holds a real 0: the update below reaches 1,
    // while null + 1 would stay null.
    EXPECT_EQ(RekordBuildno(mainDb(), id, QStringLiteral("TERMEK")), 0);
    sql(QStringLiteral("update TERMEK set BUILDNO=BUILDNO+1 where ID=%1").arg(id));
    EXPECT_EQ(RekordBuildno(mainDb(), id, QStringLiteral("TERMEK")), 1);
    sql(QStringLiteral("delete from TERMEK where ID=%1").arg(id));
    EXPECT_EQ(RekordBuildno(mainDb(), id, QStringLiteral("TERMEK")), -1);

    // For the settings table the number comes from the text in the row whose CIM is Build, not
    // from a row with the given ID. The delete makes sure that the missing row is tested first,
    // whatever the prepared database holds.
    sql(QStringLiteral("delete from BEALLITASOK where CIM='Build'"));
    EXPECT_EQ(RekordBuildno(mainDb(), 0, QStringLiteral("beallitasok")), -1);
    sql(QStringLiteral("insert into BEALLITASOK (CIM, ERTEK) values ('Build', '163')"));
    EXPECT_EQ(RekordBuildno(mainDb(), 0, QStringLiteral("beallitasok")), 163);
    EXPECT_EQ(RekordBuildno(mainDb(), 0, QStringLiteral("BEALLITASOK")), 163);

    // Database errors reach the caller.
    EXPECT_THROW(RekordSzam(mainDb(), QStringLiteral("*"), QStringLiteral("nincs_ilyen_tabla"), QString()), db::SqlError);
}

TEST_F(Lookups, ReferenceInAnyOfTheTables)
{
    const int afa = AfakulcsKereses(QStringLiteral("18%"), false).Id;
    // A lookup that finds nothing gives Id 0, and the checks below would mean nothing with that,
    // so the test stops here.
    ASSERT_GT(afa, 0);
    EXPECT_FALSE(HivatkozasVan(mainDb(), QStringLiteral("termek,biztetel"), QStringLiteral("afakod"), afa));
    // The reference is put in the second table of the list, so the true below shows that the
    // search goes on past termek, which has no match.
    sql(QStringLiteral("insert into BIZTETEL (FEJTIPUS, FEJID, RAKTARID, TERMEKNEV, MEE, MENNYISEG, AFAKOD, DATUM) "
                       "values ('A', 1, 1, 'x', 'db', 1, %1, now())")
            .arg(afa));
    EXPECT_TRUE(HivatkozasVan(mainDb(), QStringLiteral("termek,biztetel"), QStringLiteral("afakod"), afa));
    EXPECT_TRUE(HivatkozasVan(mainDb(), QStringLiteral("termek, biztetel"), QStringLiteral("afakod"), afa));
    EXPECT_FALSE(HivatkozasVan(mainDb(), QStringLiteral("termek"), QStringLiteral("afakod"), afa));
    product(QStringLiteral("Lapát"), afa);
    EXPECT_TRUE(HivatkozasVan(mainDb(), QStringLiteral("termek"), QStringLiteral("afakod"), afa));

    // Text values are compared as they are, apostrophes included.
    product(QStringLiteral("O'Brien csavar"));
    EXPECT_TRUE(HivatkozasVan(mainDb(), QStringLiteral("biztetel"), QStringLiteral("termeknev"), QStringLiteral("X")));
    EXPECT_TRUE(HivatkozasVan(mainDb(), QStringLiteral("termek"), QStringLiteral("megnevezes"), QStringLiteral("o'brien CSAVAR")));
    EXPECT_FALSE(HivatkozasVan(mainDb(), QStringLiteral("termek"), QStringLiteral("megnevezes"), QStringLiteral("x' or '1'='1")));
}

TEST_F(Lookups, LastIdentityAndTemporaryTables)
{
    EXPECT_EQ(UtolsoIdentity(QStringLiteral(" ")), 0);
    const int id = product(QStringLiteral("Csavar"));
    EXPECT_EQ(UtolsoIdentity(QStringLiteral("ID")), id);
    const int group = insert(QStringLiteral("insert into CSOPORTOK (MEGNEVEZES, TIPUS) values ('Gépek', 'T')"));
    // The name passed is not a column named in the insert, and still the newest key comes back:
    // the group's, no longer the product's.
    EXPECT_EQ(UtolsoIdentity(QStringLiteral("ujid")), group);

    TempTablaTorles(mainDb(), QStringLiteral("#temptermekek"));   // nothing to drop yet
    TempTablaTorles(mainDb(), QString());
    TempTablaSelectbol(mainDb(), QStringLiteral("#temptermekek"), QStringLiteral("select ID, MEGNEVEZES from TERMEK"));
    // One product was inserted, so the copy has one row. TempTablaNev supplies the name for use
    // inside SQL, where a bare # is not valid in an identifier.
    EXPECT_EQ(db::scalar(mainDb(), QStringLiteral("select count(*) from %1").arg(TempTablaNev(QStringLiteral("#temptermekek")))).toInt(), 1);
    TempTablaTorles(mainDb(), QStringLiteral("#temptermekek"));
    // to_regclass gives null for an unknown name instead of failing. The pg_temp schema belongs to
    // the session, so the question has to go through mainDb(), the connection that made the table.
    EXPECT_FALSE(db::scalar(mainDb(), QStringLiteral("select to_regclass('pg_temp.\"#temptermekek\"') is not null")).toBool());
    // A permanent table of the same name is never touched.
    TempTablaTorles(mainDb(), QStringLiteral("TERMEK"));
    EXPECT_TRUE(db::scalar(mainDb(), QStringLiteral("select to_regclass('termek') is not null")).toBool());
}

TEST_F(Lookups, SelectableMasterRows)
{
    const QString select = QStringLiteral("select ID, MEGNEVEZES from RAKTAR");
    const QString ref = QStringLiteral("id in (select raktarid from leltar where id=[paramid])");
    // Exact texts are compared, so the line breaks and the blank at the end count. With both IDs 0
    // there is no edited record, and ref is left out altogether.
    EXPECT_EQ(ValaszthatoTorzsLekerdezes(select, ref, QStringLiteral("order by MEGNEVEZES"), 0, 0, QString(), QString(), QString()),
              QStringLiteral("select ID, MEGNEVEZES from RAKTAR \nwhere torolt is null \norder by MEGNEVEZES "));
    EXPECT_EQ(ValaszthatoTorzsLekerdezes(select, ref, QString(), 7, 0, QString(), QString(), QString()),
              QStringLiteral("select ID, MEGNEVEZES from RAKTAR \nwhere ( (torolt is null) or (id in (select raktarid from leltar where id=7)) ) "));
    EXPECT_EQ(ValaszthatoTorzsLekerdezes(select, ref, QString(), -1, 9, QString(), QString(), QString()),
              QStringLiteral("select ID, MEGNEVEZES from RAKTAR \nwhere ( (torolt is null) or (id in (select raktarid from leltar where id=9)) ) "));
    // The select already has a WHERE, in capitals, so the ID list must be joined with and. Since
    // ref is empty, 7 has nowhere to go, and the expected text has no torolt condition.
    EXPECT_EQ(ValaszthatoTorzsLekerdezes(select + QStringLiteral(" WHERE ID>0"), QString(), QString(), 7, 0, QString(), QString(),
                                         QStringLiteral("1,3")),
              QStringLiteral("select ID, MEGNEVEZES from RAKTAR WHERE ID>0 \nand id in (1,3) "));
    EXPECT_EQ(ValaszthatoTorzsLekerdezes(select, QStringLiteral("id in (select raktarid from biztetel where fejid=[paramid] and "
                                                                 "fejtipus='[paramforrastipus]')"),
                                         QString(), 4, 0, QString(), QStringLiteral("A"), QStringLiteral("2")),
              QStringLiteral("select ID, MEGNEVEZES from RAKTAR \nwhere id in (2) \nand ( (torolt is null) or (id in (select raktarid from "
                             "biztetel where fejid=4 and fejtipus='A')) ) "));
    // The ID list is written into the SQL as text, so anything but a list of numbers has to be
    // refused: this one would close the bracket early and add a condition that is true by itself.
    EXPECT_THROW(ValaszthatoTorzsLekerdezes(select, QString(), QString(), 0, 0, QString(), QString(), QStringLiteral("1) or (1=1")),
                 std::invalid_argument);

    // On the server: the active rows, plus the hidden one the edited record uses.
    const int regi = insert(QStringLiteral("insert into RAKTAR (MEGNEVEZES, TOROLT) values ('Régi raktár', 'T')"));
    insert(QStringLiteral("insert into RAKTAR (MEGNEVEZES, TOROLT) values ('Másik rejtett', 'T')"));
    const int leltar = insert(QStringLiteral("insert into LELTAR (ID, KELT, CIM, RAKTARID) values (12, now(), 'Leltár', ?)"), {regi});
    EXPECT_EQ(column(ValaszthatoTorzsLekerdezes(select, ref, QStringLiteral("order by MEGNEVEZES"), 0, 0, QString(), QString(), QString())),
              QStringList{QStringLiteral("1")});
    // Record 12 uses the hidden warehouse, which brings regi back beside 1. The round brackets
    // keep the macro from splitting the braced list at its comma.
    EXPECT_EQ(column(ValaszthatoTorzsLekerdezes(select, ref, QStringLiteral("order by ID"), leltar, 0, QString(), QString(), QString())),
              (QStringList{QStringLiteral("1"), QString::number(regi)}));
}

TEST_F(Lookups, PostcodesAndCities)
{
    EXPECT_EQ(VarosIrszbol(QStringLiteral("1051")), QStringLiteral("Budapest"));   // the table is empty
    EXPECT_EQ(VarosIrszbol(QStringLiteral("6720")), QString());
    // The row for 1000 must not be used: Budapest is still expected for that code below, not Nem
    // Budapest. Budakeszi goes in before Budajenő under the same code, so Budajenő, expected
    // below, is the first by name and not the first inserted.
    sql(QStringLiteral("insert into IRSZ (IRSZ, VAROS) values ('6720', 'Szeged'), ('2092', 'Budakeszi'), ('2092', 'Budajenő'), "
                       "('1000', 'Nem Budapest')"));
    EXPECT_EQ(VarosIrszbol(QStringLiteral("6720")), QStringLiteral("Szeged"));
    EXPECT_EQ(VarosIrszbol(QStringLiteral("2092")), QStringLiteral("Budajenő"));
    EXPECT_EQ(VarosIrszbol(QStringLiteral("10000")), QString());   // five characters: looked up
    EXPECT_EQ(VarosIrszbol(QStringLiteral("1000")), QStringLiteral("Budapest"));
    EXPECT_EQ(VarosIrszbol(QStringLiteral("6720' or '1'='1")), QString());
    EXPECT_EQ(IrszVarosbol(QStringLiteral("szeged")), QStringLiteral("6720"));
    EXPECT_EQ(IrszVarosbol(QStringLiteral("Debrecen")), QString());
    EXPECT_EQ(IrszVarosbol(QStringLiteral("x' or '1'='1")), QString());
}

TEST_F(Lookups, GroupsByNameAndKind)
{
    EXPECT_EQ(CsoportAzonosito(QStringLiteral("  "), QStringLiteral("T"), true), 0);
    // With false the function just looks, so nothing is created and the next call has to insert.
    EXPECT_EQ(CsoportAzonosito(QStringLiteral("Gépek"), QStringLiteral("T"), false), 0);
    const int gepek = CsoportAzonosito(QStringLiteral("Gépek"), QStringLiteral("T"), true);
    EXPECT_GT(gepek, 0);
    EXPECT_EQ(CsoportAzonosito(QStringLiteral("GÉPEK"), QStringLiteral("T"), true), gepek);
    const int partnerGroup = CsoportAzonosito(QStringLiteral("Gépek"), QStringLiteral("P"), true);
    EXPECT_NE(partnerGroup, gepek);
    const int oneil = CsoportAzonosito(QStringLiteral("O'Neil & Co"), QStringLiteral("P"), true);
    EXPECT_GT(oneil, 0);
    EXPECT_EQ(CsoportAzonosito(QStringLiteral("O'Neil & Co"), QStringLiteral("P"), false), oneil);
    // Gépek under T, Gépek under P and O'Neil & Co make 3, which also needs the prepared table to
    // start empty.
    EXPECT_EQ(db::scalar(mainDb(), QStringLiteral("select count(*) from CSOPORTOK")).toInt(), 3);
    EXPECT_EQ(db::scalar(mainDb(), QStringLiteral("select MEGNEVEZES from CSOPORTOK where ID=?"), {gepek}).toString(), QStringLiteral("Gépek"));
    // A name too long for the column is not created.
    EXPECT_EQ(CsoportAzonosito(QString(31, QLatin1Char('x')), QStringLiteral("T"), true), 0);
}

TEST_F(Lookups, VatKeys)
{
    // With true the text is read as an ID, and 0 asks for the default key. With false the same
    // text is a rate or a name, so "0" gives a different answer further down.
    const TAfakulcs alap = AfakulcsKereses(QStringLiteral("0"), true);
    EXPECT_EQ(alap.RovidNev, QStringLiteral("27%"));
    EXPECT_EQ(alap.HosszuNev, QStringLiteral("27%-os ÁFA"));
    EXPECT_TRUE(alap.Alapertelmezett);
    EXPECT_EQ(alap.Kulcs, 27.0);
    EXPECT_EQ(AfakulcsKereses(QString::number(alap.Id), true).RovidNev, QStringLiteral("27%"));
    EXPECT_EQ(AfakulcsKereses(QStringLiteral("9999"), true).Id, 0);
    EXPECT_EQ(AfakulcsKereses(QStringLiteral("1 or 1=1"), true).Id, 0);
    EXPECT_EQ(AfakulcsKereses(QStringLiteral(""), false).Id, 0);

    // By rate, as typed in an import file.
    for (const char *key : {"27", "27,0", "27.00", "0,27", "0.27", " 27 "})
        EXPECT_EQ(AfakulcsKereses(QString::fromUtf8(key), false).Id, alap.Id) << key;
    EXPECT_EQ(AfakulcsKereses(QStringLiteral("5"), false).RovidNev, QStringLiteral("5%"));
    // Several keys at 0 %: the rate decides nothing, the name search finds nothing.
    EXPECT_EQ(AfakulcsKereses(QStringLiteral("0"), false).Id, 0);
    // By name.
    EXPECT_EQ(AfakulcsKereses(QStringLiteral("EUA"), false).HosszuNev, QStringLiteral("EU adómentes"));
    EXPECT_EQ(AfakulcsKereses(QStringLiteral("alanyi adómentes"), false).RovidNev, QStringLiteral("AAM"));
    EXPECT_EQ(AfakulcsKereses(QStringLiteral("18%"), false).Kulcs, 18.0);
    EXPECT_EQ(AfakulcsKereses(QStringLiteral("x' or '1'='1"), false).Id, 0);

    // No default marked: the first key by id.
    sql(QStringLiteral("update AFAKULCS set ALAPERTELMEZETT=null"));
    EXPECT_EQ(AfakulcsKereses(QStringLiteral("0"), true).Id, db::scalar(mainDb(), QStringLiteral("select min(ID) from AFAKULCS")).toInt());
    EXPECT_FALSE(AfakulcsKereses(QStringLiteral("0"), true).Alapertelmezett);

    // Two keys at 27 %: the rate is ambiguous, the same text is searched as a name.
    sql(QStringLiteral("insert into AFAKULCS (ROVIDNEV, HOSSZUNEV, KULCS) values ('27', 'Másik 27', 27)"));
    // Here 27 matches the new key's short name, so Másik 27 wins although the older key has the
    // same rate.
    EXPECT_EQ(AfakulcsKereses(QStringLiteral("27"), false).HosszuNev, QStringLiteral("Másik 27"));
    EXPECT_EQ(AfakulcsKereses(QStringLiteral("27,0"), false).Id, 0);

    EXPECT_EQ(EUAAfakulcsId(), AfakulcsKereses(QStringLiteral("EUA"), false).Id);
    // The name alone is not enough: once EUA has a rate of 5, its ID is no longer given.
    sql(QStringLiteral("update AFAKULCS set KULCS=5 where ROVIDNEV='EUA'"));
    EXPECT_EQ(EUAAfakulcsId(), 0);
}

TEST_F(Lookups, WarehouseAndPartnerValues)
{
    EXPECT_EQ(RaktarNev(1), QStringLiteral("Főraktár"));
    // In Qt a null and an empty QString compare equal, so these lines ask for no text and do not
    // tell the two apart.
    EXPECT_EQ(RaktarNev(0), QString());
    EXPECT_EQ(RaktarNev(-1), QString());
    EXPECT_EQ(RaktarNev(99), QString());
    const int p = partner(QStringLiteral("Alfa"), QVariant(), QStringLiteral("  HU12345678 "));
    EXPECT_EQ(PartnerEUAdoszam(p), QStringLiteral("HU12345678"));
    EXPECT_EQ(PartnerEUAdoszam(0), QString());
    EXPECT_EQ(PartnerEUAdoszam(p + 1), QString());
}

TEST_F(Lookups, TaxNumberUsedByAnotherPartner)
{
    const int alfa = partner(QStringLiteral("Alfa"), QStringLiteral("12345678-2-42"), QStringLiteral("HU12345678"));
    const int beta = partner(QStringLiteral("Béta"), QStringLiteral("87654321-1-13"), QVariant());
    // One call is made per row; the result is 0 for no clash, 1 when the tax number belongs to
    // another partner and 2 when the EU number does.
    struct Case {
        const char *adoszam;
        const char *eu;
        // The partner whose own row does not count. Alfa's number clashes for beta but not for
        // alfa; 0 leaves nobody out.
        int partnerId;
        int expected;
    } cases[] = {
        {"12345678-2-42", "", 0, 1},
        {" 12345678-2-42 ", "", beta, 1},
        {"12345678-2-42", "", alfa, 0},           // the partner being edited
        {"", "hu12345678", 0, 2},
        {"---", "HU12345678", 0, 2},
        {"11111111-1-11", "HU12345678", 0, 2},
        {"-", "", 0, 0},
        {"", " - ", 0, 0},
        {"99999999-9-99", "", 0, 0},
        {"x' or '1'='1", "", 0, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(AdoszamEllenorzes(mainDb(), QString::fromUtf8(c.adoszam), QString::fromUtf8(c.eu), c.partnerId), c.expected)
            << c.adoszam << " / " << c.eu << " / " << c.partnerId;
    // A database error gives 0.
    EXPECT_EQ(AdoszamEllenorzes(systemDb(), QStringLiteral("12345678-2-42"), QString(), 0), 0);
}

// The company name, a user's full name and the issuer block of printed documents.
class SystemLookups : public Lookups {
protected:
    void SetUp() override
    {
        Lookups::SetUp();
        openSystemDatabase();
        db::exec(systemDb(), QStringLiteral("create table CEGEK (ID integer generated by default as identity primary key, "
                                            "CEGNEV citext not null, ADATBAZIS citext not null)"));
        // citext columns compare without regard to letter case, and CompanyAndUserNames needs that
        // to find the login o'neil by O'Neil.
        db::exec(systemDb(), QStringLiteral("create table FELHASZNALOK (ID integer generated by default as identity primary key, "
                                            "LOGINNAME citext not null, PASSWORD varchar(255) not null, FULLNAME citext not null)"));
    }
};

TEST_F(SystemLookups, CompanyAndUserNames)
{
    const int id = db::scalar(systemDb(), QStringLiteral("insert into CEGEK (CEGNEV, ADATBAZIS) values ('Alfa Kft.', 'kv_dulvemo_AlfaKft') "
                                                         "returning ID"))
                       .toInt();
    EXPECT_EQ(CegNevLekerdezes(id), QStringLiteral("Alfa Kft."));
    EXPECT_EQ(CegNevLekerdezes(id + 1), QString());
    db::exec(systemDb(), QStringLiteral("insert into FELHASZNALOK (LOGINNAME, PASSWORD, FULLNAME) values ('o''neil', '', 'Tom O''Neil')"));
    EXPECT_EQ(FelhasznaloTeljesNev(QStringLiteral("O'Neil")), QStringLiteral("Tom O'Neil"));
    EXPECT_EQ(FelhasznaloTeljesNev(QStringLiteral("kovacs")), QStringLiteral("kovacs"));
    // Without the table the query fails, and the login must come back just the same, with no
    // message. This has to be the last lookup, as the table stays gone.
    db::exec(systemDb(), QStringLiteral("drop table FELHASZNALOK"));
    EXPECT_EQ(FelhasznaloTeljesNev(QStringLiteral("O'Neil")), QStringLiteral("O'Neil"));
    EXPECT_TRUE(m_messages->entries().isEmpty());
}

TEST_F(SystemLookups, IssuerBlock)
{
    // The order of the rows is the order of the checks: in the first round all three settings are
    // missing, and just the first message is expected.
    const std::pair<const char *, const char *> missing[] = {
        {"CEG_CIM", "Kérem, adja meg a beállításoknál cége címét!"},
        {"CEG_IRSZ", "Kérem, adja meg a beállításoknál cége címéhez tartozó irányítószámot!"},
        {"CEG_VAROS", "Kérem, adja meg a beállításoknál cége címéhez tartozó város nevét!"},
    };
    for (const auto &[key, message] : missing) {
        m_messages->clear();
        EXPECT_EQ(BizonylatkiallitoAdatok(), QString());
        EXPECT_EQ(m_messages->texts(), QStringList{QString::fromUtf8(message)});
        BeallitasIras(QString::fromUtf8(key), QStringLiteral("  "));
        m_messages->clear();
        EXPECT_EQ(BizonylatkiallitoAdatok(), QString());
        EXPECT_EQ(m_messages->texts(), QStringList{QString::fromUtf8(message)}) << "blank " << key;
        // Fills in the setting so that the next round gets past it. Comparing key with a
        // std::string compares the text; two char pointers would compare addresses.
        BeallitasIras(QString::fromUtf8(key), key == std::string("CEG_CIM")    ? QStringLiteral("Fő utca 1.")
                                              : key == std::string("CEG_IRSZ") ? QStringLiteral("6720")
                                                                               : QStringLiteral("Szeged"));
    }
    m_messages->clear();
    EXPECT_EQ(BizonylatkiallitoAdatok(), QStringLiteral("6720 Szeged\rFő utca 1.\r"));

    BeallitasIras(QStringLiteral("CEGNEV_MASODIK_SOR"), QStringLiteral("Telephely: Üzem"));
    BeallitasIras(QStringLiteral("Bizonylaton ország megjelenítése"), QStringLiteral("1"));
    BeallitasIras(QStringLiteral("CEG_ADOSZAM"), QStringLiteral("12345678-2-42"));
    // A blank EU number gets no label; the expected text has just two blanks after the tax number.
    BeallitasIras(QStringLiteral("CEG_EUADOSZAM"), QStringLiteral("  "));
    BeallitasIras(QStringLiteral("Bizonylatkiállító egyéb adatok"), QStringLiteral("Bank: 1177"));
    EXPECT_EQ(BizonylatkiallitoAdatok(),
              QStringLiteral("Telephely: Üzem\r6720 Szeged, Magyarország\rFő utca 1.\rAdószám: 12345678-2-42  \rBank: 1177"));
    BeallitasIras(QStringLiteral("CEG_ORSZAG"), QStringLiteral("Hungary"));
    BeallitasIras(QStringLiteral("CEG_EUADOSZAM"), QStringLiteral("HU12345678"));
    EXPECT_EQ(BizonylatkiallitoAdatok(), QStringLiteral("Telephely: Üzem\r6720 Szeged, Hungary\rFő utca 1.\rAdószám: 12345678-2-42"
                                                        "\rEU adószám: HU12345678\rBank: 1177"));
    EXPECT_TRUE(m_messages->entries().isEmpty());
}
