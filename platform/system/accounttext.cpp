#include "platform/system/accounttext.h"

#include <QList>
#include <QStringList>

#include <cerrno>
#include <unistd.h>

namespace sys {

namespace {

bool bidiControl(char32_t c)
{
    return c == 0x061c || c == 0x200e || c == 0x200f || (c >= 0x202a && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069);
}

bool writeAll(int output, const QByteArray &bytes)
{
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = ::write(output, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

// Where a piece of at most limit bytes ends without cutting a character that may go on after it.
qsizetype pieceEnd(const QByteArray &bytes, qsizetype limit)
{
    for (qsizetype back = 1; back <= 3 && back <= limit; ++back) {
        const uchar byte = uchar(bytes[limit - back]);
        if ((byte & 0xc0) == 0x80)
            continue;
        const qsizetype length = byte >= 0xf0 ? 4 : byte >= 0xe0 ? 3 : byte >= 0xc0 ? 2 : 1;
        return length > back ? limit - back : limit;
    }
    return limit;
}

} // namespace

QByteArray accountText(QByteArrayView text)
{
    // Qt's decoding, so that a text the account's program decoded already comes out the same.
    QString kept = QString::fromUtf8(text);
    kept.removeIf([](QChar c) {
        const char16_t u = c.unicode();
        return (u < 0x20 && u != u'\n' && u != u'\t') || (u >= 0x7f && u <= 0x9f) || bidiControl(u);
    });
    return kept.toUtf8();
}

QString accountMessage(QByteArrayView text)
{
    const QList<QByteArray> lines = accountText(text).split('\n');
    QStringList kept;
    for (qsizetype i = 0; i < qMin(lines.size(), MessageLines); ++i) {
        QString line = QString::fromUtf8(lines[i]);
        if (line.size() > MessageLineCharacters) {
            line.truncate(MessageLineCharacters - (line[MessageLineCharacters - 1].isHighSurrogate() ? 1 : 0));
            line += QChar(0x2026);
        }
        kept << line;
    }
    if (lines.size() > MessageLines)
        kept << QStringLiteral("… (további %1 sor)").arg(lines.size() - MessageLines);
    return kept.join(QLatin1Char('\n'));
}

QList<QByteArray> AccountLines::add(QByteArrayView bytes)
{
    m_pending += bytes;
    QList<QByteArray> lines;
    for (;;) {
        const qsizetype newline = m_pending.indexOf('\n');
        if (newline >= 0 && newline <= StreamLineBytes) {
            lines << accountText(QByteArrayView(m_pending).first(newline));
            m_pending.remove(0, newline + 1);
        } else if (m_pending.size() >= StreamLineBytes) {
            const qsizetype end = pieceEnd(m_pending, StreamLineBytes);
            lines << accountText(QByteArrayView(m_pending).first(end));
            m_pending.remove(0, end);
        } else {
            return lines;
        }
    }
}

QList<QByteArray> AccountLines::finish()
{
    QList<QByteArray> last;
    if (!m_pending.isEmpty())
        last << accountText(m_pending);
    m_pending.clear();
    return last;
}

bool copyAccountText(int input, int output)
{
    AccountLines lines;
    char buffer[StreamLineBytes];
    for (;;) {
        const ssize_t n = ::read(input, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        for (const QByteArray &line : n > 0 ? lines.add(QByteArrayView(buffer, n)) : lines.finish())
            if (!writeAll(output, line + '\n'))
                return false;
        if (n <= 0)
            return true;
    }
}

} // namespace sys
