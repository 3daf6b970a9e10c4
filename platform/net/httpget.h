#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

// One small download over HTTP or HTTPS, waited for with a bounded time and size: certificates
// are verified, a redirect never leads to a less safe scheme, nothing is cached.
namespace net {

struct Reply {
    bool ok = false;           // a complete answer with status 200
    int status = 0;            // the HTTP status, 0 without an answer
    QByteArray body;
    QString error;
};

struct Limits {
    int timeoutMs = 15000;
    qint64 maxBytes = 1024 * 1024;
};

// Only http and https addresses are fetched; any other gives a failed reply without a request.
Reply get(const QUrl &url, const Limits &limits = {});

} // namespace net
