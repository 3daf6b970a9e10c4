/*
 * Fetches one address and blocks the caller in a local event loop until the reply finishes, fails
 * or is aborted. Body bytes are gathered as they arrive, and both the announced and the actual
 * size are held against the limit. The outcome is judged only after the loop ends and the last
 * bytes are taken.
 */
#include "platform/net/httpget.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace net {

Reply get(const QUrl &url, const Limits &limits)
{
    Reply result;
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.host().isEmpty()) {
        result.error = QStringLiteral("unsupported address");
        return result;
    }
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    // This timeout starts again whenever bytes move, so a slow trickle could outlast it; the
    // deadline timer below bounds the whole transfer.
    request.setTransferTimeout(limits.timeoutMs);
    QNetworkReply *reply = manager.get(request);
    // The reply keeps only a small part of the answer at a time and the body takes it as it comes,
    // so an answer larger than the limit is stopped near the limit, not after it has arrived.
    reply->setReadBufferSize(qMin<qint64>(limits.maxBytes + 1, 64 * 1024));
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    bool tooLarge = false;
    QByteArray body;
    // The flag is set before abort(), which emits finished at once, so a nested call does not
    // abort again.
    const auto refuse = [&] {
        if (!tooLarge) {
            tooLarge = true;
            reply->abort();
        }
    };
    const auto take = [&] {
        body += reply->readAll();
        if (body.size() > limits.maxBytes)
            refuse();
    };
    QObject::connect(&deadline, &QTimer::timeout, reply, &QNetworkReply::abort);
    // An announced length over the limit ends the transfer early; without that header, the count
    // in take decides.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [&] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > limits.maxBytes)
            refuse();
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, take);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    deadline.start(limits.timeoutMs);
    // A reply already finished would never quit the loop. Other timers and events still run while
    // it waits.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    // Bytes left in the buffer at the end are collected here, which can still exceed the limit, so
    // tooLarge is tested again below.
    if (!tooLarge)
        take();
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() == QNetworkReply::NoError && !tooLarge && result.status == 200) {
        result.body = body;
        result.ok = true;
    } else {
        result.error = tooLarge ? QStringLiteral("answer too large") : reply->errorString();
    }
    reply->deleteLater();
    return result;
}

} // namespace net
