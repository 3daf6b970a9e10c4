/*
 * Answers for the time and for opening addresses from a stored replacement function while one is
 * set, and from Qt otherwise.
 */
#include "platform/system/system.h"

#include <QDesktopServices>
#include <QSysInfo>
#include <QUrl>

namespace sys {

namespace {

std::function<QDateTime()> &clock()
{
    static std::function<QDateTime()> fn;
    return fn;
}

std::function<bool(const QUrl &)> &opener()
{
    static std::function<bool(const QUrl &)> fn;
    return fn;
}

} // namespace

QDateTime now()
{
    return clock() ? clock()() : QDateTime::currentDateTime();
}

QDate today()
{
    // Taken from now(), so a replaced clock moves the date too: one set to 23:59 on 3 May gives 3
    // May.
    return now().date();
}

void setClock(std::function<QDateTime()> fn)
{
    clock() = std::move(fn);
}

QString computerName()
{
    return QSysInfo::machineHostName();
}

bool openUrl(const QUrl &url)
{
    return opener() ? opener()(url) : QDesktopServices::openUrl(url);
}

void setUrlOpener(std::function<bool(const QUrl &)> fn)
{
    opener() = std::move(fn);
}

} // namespace sys
