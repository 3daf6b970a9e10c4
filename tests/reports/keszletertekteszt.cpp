/*
 * Writes stock lines straight into the database and reads the stock value list back as plain
 * values, under a clock fixed for the length of a test. One list window is shared by the methods:
 * szures() creates it on first need, listaNyitas() shows it, and sorok() and ertek() read its
 * rows, so these two need it created before.
 */
#include "keszletertekteszt.h"

#include "core/common.h"
#include "core/lists/keresolista.h"
#include "core/widgets/listarendezo.h"
#include "platform/db/query.h"
#include "platform/system/system.h"

#include <QSqlQueryModel>
#include <QSqlRecord>

void KeszletertekTeszt::SetUp()
{
    KeszletTeszt::SetUp();
    sys::setClock([] { return QDateTime(QDate(2024, 6, 1), QTime(10, 0)); });
}

void KeszletertekTeszt::TearDown()
{
    // The list goes while the fixed clock and the base fixture still stand.
    m_lista.reset();
    sys::setClock({});
    KeszletTeszt::TearDown();
}

int KeszletertekTeszt::mozgas(const QString &fejTipus, int termekId, double valtozas, double egysegar, const QDate &datum, int raktarId, int fejId)
{
    // Outside receipts the quantity loses its sign: an issue of -4 at 5 stores quantity 4, net 20,
    // gross 25.4 and change -4, while a receipt of -4 stores -4, -20 and -25.4.
    const double mennyiseg = fejTipus == QLatin1String("+") ? valtozas : qAbs(valtozas);
    return db::scalar(mainDb(),
                      QStringLiteral("insert into biztetel (fejtipus, fejid, raktarid, termekid, termeknev, mee, mennyiseg, keszletvaltozas, "
                                     "egysegarnetto, egysegarbrutto, netto, brutto, afakod, datum) "
                                     "values (?, ?, ?, ?, (select megnevezes from termek where id=?), 'db', ?, ?, ?, ?, ?, ?, 1, ?) returning id"),
                      {fejTipus, fejId, raktarId ? raktarId : m_foraktar, termekId, termekId, mennyiseg, valtozas, egysegar, egysegar * 1.27,
                       mennyiseg * egysegar, mennyiseg * egysegar * 1.27, datum})
        .toInt();
}

TKeszletertekSzuresForm &KeszletertekTeszt::szures(bool elfekvo)
{
    // Only the call that creates the list heeds elfekvo, and it sets the mode before the filter is
    // reset.
    if (!m_lista) {
        m_lista = std::make_unique<TKeszleterteklistaForm>();
        m_lista->Szures->ElfekvoMod = elfekvo;
        m_lista->Szures->SzuresTorlese();
        m_lista->InduloElsoalaphelyzet();
    }
    return *m_lista->Szures;
}

TKeszleterteklistaForm &KeszletertekTeszt::listaNyitas()
{
    szures();
    m_lista->show();
    return *m_lista;
}

QStringList KeszletertekTeszt::sorok() const
{
    QStringList sorok;
    const ListaRendezo *proxy = m_lista->Lista->proxy();
    const QSqlQueryModel *modell = m_lista->Lista->modell();
    for (int row = 0; row < proxy->rowCount(); ++row) {
        // The proxy holds the order shown, the model that of the query, so a row is mapped back
        // before its record is read.
        const QSqlRecord r = modell->record(proxy->mapToSource(proxy->index(row, 0)).row());
        sorok << QStringLiteral("%1 %2 %3 %4")
                     .arg(r.value(QStringLiteral("termeknev")).toString())
                     .arg(r.value(QStringLiteral("mennyiseg")).toDouble())
                     .arg(r.value(QStringLiteral("egysegar")).toDouble())
                     .arg(r.value(QStringLiteral("osszeg")).toDouble());
    }
    return sorok;
}

QVariant KeszletertekTeszt::ertek(const QString &termek, const QString &mezo) const
{
    const QSqlQueryModel *modell = m_lista->Lista->modell();
    for (int row = 0; row < modell->rowCount(); ++row)
        if (modell->record(row).value(QStringLiteral("termeknev")).toString() == termek)
            return modell->record(row).value(mezo);
    // An unlisted product gives an invalid QVariant, which converts to 0 or an empty string.
    return QVariant();
}
