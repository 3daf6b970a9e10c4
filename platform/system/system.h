#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

class QUrl;

// The few things of the computer that the program asks: the time, its name, and opening a file or
// web page with the desktop's program. Each can be replaced, so that tests control them.
namespace sys {

QDateTime now();
QDate today();
// Replaces the clock; an empty function restores the real one.
void setClock(std::function<QDateTime()> clock);

// The computer's host name as the system reports it; empty when it cannot be read.
QString computerName();

// Opens a file or address with the desktop's program; false when that failed.
bool openUrl(const QUrl &url);
void setUrlOpener(std::function<bool(const QUrl &)> opener);

} // namespace sys
