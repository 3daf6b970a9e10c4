/*
 * Loads one table row for editing and writes it back under a version check. For an edit,
 * SzerkesztettSor must run before RekordMentes, because it stores the buildno that the update
 * compares. RekordMentes chooses insert or update by SzerkesztettID, asks the subclass for its
 * columns through Mezok and for its further writes through TovabbiMentes, all inside one
 * transaction, and shows messages only after that has ended.
 */
#include "core/editors/rekordszerkeszto.h"

#include "core/common.h"
#include "platform/db/query.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QSqlQuery>
#include <QStringList>

RekordSzerkeszto::RekordSzerkeszto(const QString &tabla, const Uzenetek &uzenetek, const QString &okFelirat, const QString &sugoTema,
                                   QWidget *parent)
    : ParbeszedAblak(okFelirat, sugoTema, parent)
    , m_tabla(tabla)
    , m_uzenetek(uzenetek)
{
}

QVariant SzovegErtek(const QString &text)
{
    return text.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(text);
}

void RekordSzerkeszto::TorzsListaToltes(QComboBox *combo, const QString &sql, const QString &nevMezo, const QString &adatMezo)
{
    const QVariant valasztott = combo->currentData();
    // Held to the end of the function, so neither the clearing nor the final selection emits
    // currentIndexChanged.
    const QSignalBlocker blocker(combo);
    combo->clear();
    combo->addItem(QString(), 0);
    QSqlQuery q = db::exec(Kapcsolat(), sql);
    while (q.next()) {
        combo->addItem(q.value(nevMezo).toString(), q.value(QStringLiteral("id")));
        if (!adatMezo.isEmpty())
            combo->setItemData(combo->count() - 1, q.value(adatMezo), Qt::UserRole + 1);
    }
    // findData gives -1 when the earlier row is no longer listed, and qMax turns that into 0, the
    // empty entry.
    combo->setCurrentIndex(qMax(0, combo->findData(valasztott)));
}

bool RekordSzerkeszto::TovabbiMentes(int)
{
    return true;
}

QSqlRecord RekordSzerkeszto::SzerkesztettSor()
{
    QSqlQuery sor = db::exec(Kapcsolat(), QStringLiteral("select * from %1 where id=?").arg(m_tabla), {SzerkesztettID});
    if (!sor.next())
        return QSqlRecord();
    m_buildno = sor.value(QStringLiteral("buildno")).toInt();
    return sor.record();
}

bool RekordSzerkeszto::RekordMentes()
{
    const QSqlDatabase conn = Kapcsolat();
    int id = SzerkesztettID;
    // Starts as Written so that an insert, which has no version to compare, passes the same tests
    // as a successful update.
    db::Versioned utkozes = db::Versioned::Written;
    bool visszavonva = false;
    const bool mentve = db::transactionIf(conn, [&] {
        const QList<MezoErtek> mezok = Mezok();
        // Without a column there is no statement to build: refused as a failed save.
        Q_ASSERT(!mezok.isEmpty());
        if (mezok.isEmpty())
            return false;
        if (SzerkesztettID == 0)
            id = Beszuras(conn, mezok);
        else
            utkozes = Modositas(conn, mezok);
        // A conflict skips TovabbiMentes; visszavonva records that it was this hook that refused,
        // since the editor then gives the reason itself.
        visszavonva = utkozes == db::Versioned::Written && !TovabbiMentes(id);
        return utkozes == db::Versioned::Written && !visszavonva;
    });
    if (utkozes != db::Versioned::Written)
        return Hiba(utkozes == db::Versioned::Deleted ? m_uzenetek.torolt : m_uzenetek.modositott, nullptr);
    if (!mentve)
        return visszavonva ? false : Hiba(m_uzenetek.hiba, nullptr);
    // The next save from the same open editor passes this number, for example 8 after a row loaded
    // at 7.
    if (SzerkesztettID != 0)
        ++m_buildno;
    MentettID = id;
    return true;
}

int RekordSzerkeszto::Beszuras(const QSqlDatabase &conn, const QList<MezoErtek> &mezok)
{
    QStringList oszlopok;
    QVariantList ertekek;
    for (const auto &[oszlop, ertek] : mezok) {
        oszlopok << oszlop;
        ertekek << ertek;
    }
    // Columns nev and kod give (nev,kod) values (?,?); the values are bound in the same order.
    const QString sql = QStringLiteral("insert into %1 (%2) values (%3) returning id")
                            .arg(m_tabla, oszlopok.join(QLatin1Char(',')), QStringList(oszlopok.size(), QStringLiteral("?")).join(QLatin1Char(',')));
    return db::scalar(conn, sql, ertekek).toInt();
}

db::Versioned RekordSzerkeszto::Modositas(const QSqlDatabase &conn, const QList<MezoErtek> &mezok)
{
    QStringList beallitasok;
    QVariantList ertekek;
    for (const auto &[oszlop, ertek] : mezok) {
        beallitasok << oszlop + QStringLiteral("=?");
        ertekek << ertek;
    }
    return db::updateVersioned(conn, m_tabla, beallitasok.join(QLatin1Char(',')), ertekek, SzerkesztettID, m_buildno);
}
