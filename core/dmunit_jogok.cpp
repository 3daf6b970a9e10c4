/*
 * Decides what the logged-in user may do and turns passwords into stored hashes and back into a
 * yes or no. Function rights work by denial: a row in JOGOSULTSAGOK takes a right away. Warehouse
 * rows work the other way round, since the first one limits the user to the warehouses listed.
 * RaktarJogokBetoltese only returns that list; the warehouse checks read
 * Futas.EngedelyezettRaktarak, which must hold a list in the same form before they run.
 */
#include "core/dmunit.h"

#include "core/jogok.h"
#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "core/futasiallapot.h"
#include "platform/db/query.h"

#include <QSqlQuery>
#include <sodium.h>
#include <stdexcept>

// --- Rights --------------------------------------------------------------------------------------

const QString NincsRaktarJog = QStringLiteral("0");
const QString RaktarJogElotag = QStringLiteral("ROGZITESMEHET_RAKTARID|");

bool JogosultsagEllenorzes(const QString &kod)
{
    return JogosultsagVizsgalat(kod, Futas.AktCegID, Futas.AktFelhasznaloID, false);
}

// One matching deny row is enough to refuse, and no row at all means allowed. User 1 is let
// through before the database is asked.
bool JogosultsagVizsgalat(const QString &kod, int cegId, int felhasznaloId, bool csendes)
{
    if (felhasznaloId == 1)
        return true;
    const int tiltas = RekordSzam(DataModule1->RendszerConnection(), QStringLiteral("ID"), QStringLiteral("JOGOSULTSAGOK"),
                                  QStringLiteral("letiltottfunkcio='%1' and cegid=%2 and felhasznaloid=%3")
                                      .arg(SQLSzoveg(kod, false))
                                      .arg(cegId)
                                      .arg(felhasznaloId));
    if (tiltas == 0)
        return true;
    if (!csendes)
        Figyelmeztetes(QStringLiteral("Nincs jogosultsága ehhez a funkcióhoz!"), QStringLiteral("Figyelmeztetés"));
    return false;
}

// The right is asked silently first, so a denial there gives no warning while ownership can still
// allow the action. With the right denied, a document stored under "user1 " still passes for the
// login "USER1".
bool SajatBizonylatJog(const QString &kod, const QString &bizonylatFelhasznalo, bool csendes)
{
    if (JogosultsagVizsgalat(kod, Futas.AktCegID, Futas.AktFelhasznaloID, true))
        return true;
    if (bizonylatFelhasznalo.trimmed().toUpper() == Futas.AktLoginNev.trimmed().toUpper())
        return true;
    if (!csendes) {
        // The comparisons below are exact, hence the upper-casing; a code matching none of them
        // keeps the general message.
        const QString k = kod.toUpper();
        QString uzenet = QStringLiteral("Nincs jogosultsága ehhez a funkcióhoz!");
        if (k == Jog::UserOwnview.kod)
            uzenet = QStringLiteral("Nincs jogosultsága más felhasználó bizonylatának megtekintéséhez!");
        else if (k == Jog::UserOwnedit.kod)
            uzenet = QStringLiteral("Nincs jogosultsága más felhasználó bizonylatának szerkesztéséhez!");
        else if (k == Jog::UserOwndelete.kod)
            uzenet = QStringLiteral("Nincs jogosultsága más felhasználó bizonylatának törléséhez!");
        Figyelmeztetes(uzenet, QStringLiteral("Figyelmeztetés"));
    }
    return false;
}

int RaktarJogAzonosito(const QString &letiltottFunkcio)
{
    if (!letiltottFunkcio.contains(RaktarJogElotag, Qt::CaseInsensitive))
        return 0;
    // "ROGZITESMEHET_RAKTARID|5" gives 5; an id that is not a whole number, is zero or is negative
    // gives 0, which the loader skips.
    bool ok = false;
    const int id = KarakterUtaniResz(letiltottFunkcio, QLatin1Char('|')).trimmed().toInt(&ok);
    return ok && id > 0 ? id : 0;
}

QString RaktarJogokBetoltese()
{
    const FutasiAllapot &m = Futas;
    if (m.AktFelhasznaloNev == QLatin1String("Rendszergazda"))
        return QString();
    QStringList ids;
    // The backslash makes LIKE take the underscore literally instead of as any one character.
    QSqlQuery sorok = db::exec(DataModule1->RendszerConnection(),
                               QStringLiteral("select letiltottfunkcio from jogosultsagok where letiltottfunkcio like 'ROGZITESMEHET\\_RAKTARID%' "
                                              "and cegid=? and felhasznaloid=?"),
                               {m.AktCegID, m.AktFelhasznaloID});
    while (sorok.next())
        if (const int id = RaktarJogAzonosito(sorok.value(0).toString()))
            ids << QString::number(id);
    // No usable row means no restriction. Returning here also keeps an empty "in ()", which is
    // invalid SQL, out of the next query.
    if (ids.isEmpty())
        return QString();
    QStringList letezok;
    // Deleted warehouses drop out and the highest alapertelmezett comes first: with 5, 7 and 9
    // allowed, 7 deleted and 9 the default, the result is "9,5".
    QSqlQuery raktarak = db::exec(DataModule1->MainConnection(), QStringLiteral("select id from raktar where id in (%1) "
                                                                                "order by alapertelmezett desc nulls last, megnevezes")
                                                                     .arg(ids.join(QLatin1Char(','))));
    while (raktarak.next())
        letezok << raktarak.value(0).toString();
    // Only deleted warehouses were allowed: the user may record in none, not in all of them.
    return letezok.isEmpty() ? NincsRaktarJog : letezok.join(QLatin1Char(','));
}

bool RaktarJogosult(int raktarId)
{
    const QString &lista = Futas.EngedelyezettRaktarak;
    if (lista.isEmpty())
        return true;
    // The added commas make whole ids match: 1 is not found in ",12,15,". The list must therefore
    // contain no blanks.
    return (QLatin1Char(',') + lista + QLatin1Char(',')).contains(QStringLiteral(",%1,").arg(raktarId));
}

bool BizonylatRaktarJogEllenorzes(const QString &countField, const QString &table, const QString &fejTipus, int fejId)
{
    const QString &lista = Futas.EngedelyezettRaktarak;
    if (lista.isEmpty())
        return true;
    // The list enters the SQL text unquoted, so one that EgeszLista rejects must stop here.
    if (!EgeszLista(lista))
        throw std::invalid_argument(QStringLiteral("Érvénytelen raktárlista: %1").arg(lista).toStdString());
    // A single row outside the list refuses the whole document: with "5,7" allowed, rows in 5 and
    // 9 count one. Rows whose raktarid is NULL are not counted, because NOT IN is never true for
    // them.
    const int kivul = RekordSzam(DataModule1->MainConnection(), countField, table,
                                 QStringLiteral("fejtipus='%1' and fejid=%2 and raktarid not in (%3)")
                                     .arg(SQLSzoveg(fejTipus, false))
                                     .arg(fejId)
                                     .arg(lista));
    if (kivul == 0)
        return true;
    Figyelmeztetes(QStringLiteral("Nincs jogosultsága az érintett raktár kezeléséhez!"), QStringLiteral("Figyelmeztetés"));
    return false;
}

// --- Passwords -----------------------------------------------------------------------------------

namespace {

// Logins compare passwords ignoring letter case and trailing blanks.
QByteArray JelszoOsszehasonlitasiAlak(const QString &jelszo)
{
    QString s = jelszo;
    while (s.endsWith(QLatin1Char(' ')))
        s.chop(1);
    return s.toUpper().toUtf8();
}

} // namespace

// Each call salts anew, so the same password gives different strings; compare through
// JelszoEgyezik, never by equality. Both functions must use the same folded form, "Titok "
// becoming "TITOK", or existing hashes stop matching. A password of blanks alone is stored as no
// password.
QString JelszoTarolasiAlak(const QString &jelszo)
{
    const QByteArray alak = JelszoOsszehasonlitasiAlak(jelszo);
    if (alak.isEmpty())
        return QStringLiteral("");   // empty, not NULL: the column holds '' for no password
    // Repeated calls are fine: sodium_init returns 1 when already initialised, and only a negative
    // value is a failure.
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium cannot be initialised");
    char hash[crypto_pwhash_STRBYTES];
    // The resulting string carries its own salt and cost limits, so changing the limits here
    // leaves older hashes verifiable.
    if (crypto_pwhash_str(hash, alak.constData(), quint64(alak.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        throw std::runtime_error("out of memory while hashing a password");
    return QString::fromLatin1(hash);
}

bool JelszoEgyezik(const QString &beirt, const QString &tarolt)
{
    const QByteArray alak = JelszoOsszehasonlitasiAlak(beirt);
    // An empty stored value is no hash to verify, so it is settled first: it accepts only an entry
    // that is empty or all blanks.
    if (tarolt.isEmpty())
        return alak.isEmpty();
    if (sodium_init() < 0)
        return false;
    const QByteArray hash = tarolt.toLatin1();
    return crypto_pwhash_str_verify(hash.constData(), alak.constData(), quint64(alak.size())) == 0;
}

// A list without a comma has one element, so "5" is refused, and so is NincsRaktarJog; "5,7" and
// the empty list pass.
bool TobbRaktarosMuveletJog()
{
    if (!Futas.EngedelyezettRaktarak.isEmpty() && !Futas.EngedelyezettRaktarak.contains(QLatin1Char(','))) {
        Figyelmeztetes(QStringLiteral("Nincs jogosultsága az érintett raktár kezeléséhez!"), QStringLiteral("Figyelmeztetés"));
        return false;
    }
    return true;
}
