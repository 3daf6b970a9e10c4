/*
 * Turns short period codes into first and last dates, and dates, months and weekdays into display
 * text. The period routine reads its start date as the anchor and then overwrites it, so a second
 * call works from the first call's result. An unknown code leaves both dates as they were.
 */
#include "core/common.h"

#include "platform/system/system.h"

#include <QLocale>
#include <QRegularExpression>

// --- Dates and preset intervals ------------------------------------------------------------------

void IdoszakSzamitas(QDate &dateFrom, QDate &dateTo, const QString &code)
{
    const QString kod = code.contains(QLatin1Char('_')) ? KarakterUtaniResz(code, QLatin1Char('_')) : code;
    // The incoming dateTo is not read; only dateFrom, or today where it is invalid, picks the
    // year, month or week.
    const QDate a = dateFrom.isValid() ? dateFrom : sys::today();
    const int y = a.year();
    struct Idoszak {
        const char *kod;
        int fromMonth;
        int toMonth;
    };
    static const Idoszak fixed[] = {{"EV", 1, 12}, {"F1", 1, 6}, {"F2", 7, 12}, {"N1", 1, 3},
                                    {"N2", 4, 6},  {"N3", 7, 9}, {"N4", 10, 12}};
    for (const Idoszak &idoszak : fixed) {
        if (kod == QLatin1String(idoszak.kod)) {
            dateFrom = QDate(y, idoszak.fromMonth, 1);
            dateTo = QDate(y, idoszak.toMonth, 1);
            // Starting from the 1st keeps the date valid for any month length: F1 gives 1 June,
            // plus 29 days, 30 June.
            dateTo = dateTo.addDays(dateTo.daysInMonth() - 1);
            return;
        }
    }
    if (kod.startsWith(QLatin1String("HO"))) {
        bool ok = true;
        // HO02 names its month; any other length, such as plain HO, takes the anchor's.
        const int month = kod.size() == 4 ? kod.mid(2, 2).toInt(&ok) : a.month();
        if (!ok || month < 1 || month > 12)
            return;
        dateFrom = QDate(y, month, 1);
        dateTo = QDate(y, month, dateFrom.daysInMonth());
    } else if (kod == QLatin1String("HET")) {
        // Qt counts Monday as 1, so a Wednesday (3) goes back two days.
        dateFrom = a.addDays(1 - a.dayOfWeek());
        dateTo = dateFrom.addDays(6);
    } else if (kod == QLatin1String("NAP")) {
        dateFrom = a;
        dateTo = a;
    }
}

int DatumEv(const QDate &date)
{
    return date.year();
}

QString HonapNev(int month, bool rovid)
{
    static const QStringList names = {QStringLiteral("január"),   QStringLiteral("február"), QStringLiteral("március"),
                                      QStringLiteral("április"),  QStringLiteral("május"),   QStringLiteral("június"),
                                      QStringLiteral("július"),   QStringLiteral("augusztus"), QStringLiteral("szeptember"),
                                      QStringLiteral("október"),  QStringLiteral("november"), QStringLiteral("december")};
    if (month < 1 || month > 12)
        return QString();
    const QString name = names.at(month - 1);
    if (!rovid)
        return name;
    // Gives "szept.", "febr." and "márc.", but "jan." and "okt.".
    const int letters = month == 9 ? 5 : month == 2 || month == 3 ? 4 : 3;
    return name.left(letters) + QLatin1Char('.');
}

QString NapNev(int dayOfWeek)
{
    static const QStringList names = {QStringLiteral("vasárnap"),  QStringLiteral("hétfő"),  QStringLiteral("kedd"),
                                      QStringLiteral("szerda"),    QStringLiteral("csütörtök"), QStringLiteral("péntek"),
                                      QStringLiteral("szombat"),   QStringLiteral("vasárnap")};
    // Here 1 is Sunday and 2 Monday, unlike QDate::dayOfWeek(); that value plus one fits, Sunday
    // becoming 8, hence the repeated last name.
    return dayOfWeek >= 1 && dayOfWeek <= 8 ? names.at(dayOfWeek - 1) : QString();
}

QString RovidDatum(const QDate &date)
{
    return QLocale().toString(date, QLocale::ShortFormat);
}

QString DatumSzamjegyek(const QDate &date)
{
    QString digits = RovidDatum(date);
    static const QRegularExpression nonDigit(QStringLiteral("[^0-9]"));
    // Digit order and count follow the default locale's short format, so the result is no fixed
    // sort key.
    return digits.remove(nonDigit);
}
