/*
 * Fills the test database with one small set of stock documents and gives the tests helpers to add
 * more and to read the movement list back. Headers are inserted first, because their returned ids
 * tie the lines to them; Fej builds the header insert shared by three document kinds, while tetel
 * writes the lines of all of them. A test fills m_utasitas before it calls sorok() or
 * listaSorok(). The window fixture at the end creates the list lazily and destroys it before the
 * base cleans up.
 */
#include "mozgasteszt.h"

#include "core/common.h"
#include "core/futasiallapot.h"
#include "platform/db/query.h"

#include <QSqlQuery>

// The base runs first, as m_foraktar and the database come from it. Partners and products precede
// the documents that refer to them. Alma ends at 10 - 4 - 3 - 1 = 2 in "Főraktár" and 3 in "Bolt",
// 5 in total.
void MozgasTeszt::SetUp()
{
    KeszletTeszt::SetUp();
    m_bolt = raktar(QStringLiteral("Bolt"));
    m_alma = termek(QStringLiteral("Alma"));
    m_korte = termek(QStringLiteral("Körte"), false);
    m_cukor = termek(QStringLiteral("Cukor"));
    m_nagyker = db::scalar(mainDb(), QStringLiteral("insert into csoportok (tipus, megnevezes) values ('P', 'Nagyker') returning id")).toInt();
    m_beszallito = partner(QStringLiteral("Beszállító Kft"), m_nagyker);
    m_vevo = partner(QStringLiteral("Vevő Bt"));

    m_b1 = bevetel(QStringLiteral("B-1"), QDate(2024, 1, 10), m_beszallito, QStringLiteral("SZ-77"));
    tetel(QStringLiteral("+"), m_b1, m_foraktar, m_alma, 10, QDate(2024, 1, 10), 1000, QStringLiteral("db"), QStringLiteral("első szállítás"));
    tetel(QStringLiteral("+"), m_b1, m_foraktar, m_cukor, 5, QDate(2024, 1, 10), 500, QStringLiteral("kg"));
    m_k1 = szallitolevel(QStringLiteral("K-1"), QDate(2024, 1, 15), m_vevo, QStringLiteral("M-5"));
    tetel(QStringLiteral("Z"), m_k1, m_foraktar, m_alma, -4, QDate(2024, 1, 15), 800);
    tetel(QStringLiteral("Z"), m_k1, m_foraktar, m_korte, -1, QDate(2024, 1, 15), 100);
    m_a1 = atadas(QStringLiteral("A-1"), QDate(2024, 1, 20), m_foraktar, m_bolt);
    // A transfer is two lines under one header, -3 at the source and +3 at the target, so it
    // leaves the total stock unchanged.
    tetel(QStringLiteral("A"), m_a1, m_foraktar, m_alma, -3, QDate(2024, 1, 20), 300);
    tetel(QStringLiteral("A"), m_a1, m_bolt, m_alma, 3, QDate(2024, 1, 20), 300);
    leltar(7, QDate(2024, 1, 25), m_foraktar);
    tetel(QStringLiteral("L"), 7, m_foraktar, m_alma, -1, QDate(2024, 1, 25), 0);
}

// The net amount is for the whole line, and unit prices are divided from it: net 1000 for 10
// pieces gives VAT 270, gross 1270 and unit prices 100 and 127. The change must not be 0, as its
// size is the divisor. The product's name is copied into the line by the subselect, which is why
// termekId is bound twice. A null comment is stored as SQL NULL, an empty one as empty text.
int MozgasTeszt::tetel(const QString &fejTipus, int fejId, int raktarId, int termekId, double valtozas, const QDate &datum, double netto,
                       const QString &mee, const QString &megjegyzes)
{
    const double afa = Kerekites(0, netto * 0.27);
    const double mennyiseg = qAbs(valtozas);
    return db::scalar(mainDb(),
                      QStringLiteral("insert into biztetel (fejtipus, fejid, raktarid, termekid, termeknev, mee, mennyiseg, keszletvaltozas, "
                                     "egysegarnetto, egysegarbrutto, netto, afa, brutto, afakod, datum, megjegyzes) "
                                     "values (?, ?, ?, ?, (select megnevezes from termek where id=?), ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?) returning id"),
                      {fejTipus, fejId, raktarId, termekId, termekId, mee, mennyiseg, valtozas, netto / mennyiseg, (netto + afa) / mennyiseg, netto,
                       afa, netto + afa, datum, megjegyzes.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(megjegyzes)})
        .toInt();
}

// A partner without a group gets 0 in csoport1, not NULL.
int MozgasTeszt::partner(const QString &nev, int csoport)
{
    return db::scalar(mainDb(), QStringLiteral("insert into ugyfel (szlanev, csoport1) values (?, ?) returning id"), {nev, csoport}).toInt();
}

namespace {

// Table and column names are put into the SQL text, the values are bound. The fields in mezok must
// therefore match ertekek in number and order, as one placeholder is made for each value. The
// serial number is the table's highest plus one, starting at 1 in an empty table and running on
// across years.
int Fej(const QSqlDatabase &conn, const QString &tabla, const QString &szam, const QDate &kelt, const QString &mezok, const QVariantList &ertekek)
{
    QStringList jelek;
    for (qsizetype i = 0; i < ertekek.size(); ++i)
        jelek << QStringLiteral("?");
    return db::scalar(conn,
                      QStringLiteral("insert into %1 (bizonylatszam, ev, sorszam, kiallitonev, kiallitoadatok, kelt, tizedesbeallitasok, %2) "
                                     "values (?, ?, (select coalesce(max(sorszam),0)+1 from %1), 'Teszt Kft', '', ?, '2200', %3) returning id")
                          .arg(tabla, mezok, jelek.join(QLatin1Char(','))),
                      QVariantList{szam, kelt.year(), kelt} + ertekek)
        .toInt();
}

} // namespace

// The partner's name is copied into the header, so the partner must exist by now and a later
// rename does not reach the document.
int MozgasTeszt::bevetel(const QString &szam, const QDate &kelt, int ugyfelId, const QString &hivszam)
{
    return Fej(mainDb(), QStringLiteral("bevetbizonylat"), szam, kelt, QStringLiteral("ugyfelid, ugyfelnev, hivatkozasiszam"),
               {ugyfelId, db::scalar(mainDb(), QStringLiteral("select szlanev from ugyfel where id=?"), {ugyfelId}), hivszam});
}

int MozgasTeszt::szallitolevel(const QString &szam, const QDate &kelt, int ugyfelId, const QString &rendeles)
{
    return Fej(mainDb(), QStringLiteral("szallitolevel"), szam, kelt, QStringLiteral("ugyfelid, ugyfelnev, megrendelesszama"),
               {ugyfelId, db::scalar(mainDb(), QStringLiteral("select szlanev from ugyfel where id=?"), {ugyfelId}), rendeles});
}

int MozgasTeszt::atadas(const QString &szam, const QDate &kelt, int forras, int cel)
{
    return Fej(mainDb(), QStringLiteral("atadas"), szam, kelt, QStringLiteral("forrasraktar, celraktar, hivatkozasiszam"),
               {forras, cel, QStringLiteral("H-1")});
}

// Unlike the other documents the id is chosen by the caller, so a test can name a stocktake by a
// fixed number; an id already used makes the insert fail if it is the table's key.
int MozgasTeszt::leltar(int id, const QDate &kelt, int raktarId)
{
    db::exec(mainDb(), QStringLiteral("insert into leltar (id, kelt, cim, raktarid) values (?, ?, 'Év végi leltár', ?)"), {id, kelt, raktarId});
    return id;
}

// Runs the statement anew on each call, so it shows the data as it is now. The document number is
// trimmed to keep padding out of the comparison, and whole changes print without decimals, such as
// -4.
QStringList MozgasTeszt::sorok() const
{
    QStringList sorok;
    QSqlQuery query = db::exec(mainDb(), m_utasitas.sql, m_utasitas.ertekek);
    while (query.next())
        sorok << QStringLiteral("%1 %2 %3 %4")
                     .arg(query.value(QStringLiteral("bizonylattipus")).toString(), query.value(QStringLiteral("bizonylatszam")).toString().trimmed(),
                          query.value(QStringLiteral("termeknev")).toString())
                     .arg(query.value(QStringLiteral("keszletvaltozas")).toDouble());
    return sorok;
}

QString MozgasTeszt::listaSorok() const
{
    return QStringLiteral("(%1) m").arg(m_utasitas.sql);
}

// The window goes first, so that it does not outlive what the base fixture set up.
void MozgasAblakTeszt::TearDown()
{
    m_lista.reset();
    MozgasTeszt::TearDown();
}

// The reset happens only on creation, so later calls return the same dialog with the settings a
// test has made. The reference is valid until m_lista is reset.
TMozgaslistaSzuresForm &MozgasAblakTeszt::szures()
{
    if (!m_lista) {
        m_lista = std::make_unique<TMozgaslistaForm>();
        m_lista->Szures->SzuresTorlese();
    }
    return *m_lista->Szures;
}

TMozgaslistaForm &MozgasAblakTeszt::listaNyitas()
{
    // Called to make sure the list exists; a filter set earlier stays as it is.
    szures();
    m_lista->show();
    return *m_lista;
}
