#include "platform/system/accounttext.h"

#include <QList>
#include <QStringList>

#include <cerrno>
#include <cwchar>
#include <locale.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace sys {

namespace {

// A control character but newline and tab (C0, DEL, C1); a format character, invisible on the screen
// (among them the bidirectional controls, the zero-width ones, the soft hyphen and the tags, the
// tag block's unassigned ones too); the line and paragraph separators.
bool dropped(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Other_Control:
        return c != U'\n' && c != U'\t';
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return c >= 0xe0000 && c <= 0xe007f;
    }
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

// The columns a character takes on a terminal, as the C library's UTF-8 locale knows them,
// whatever locale this process runs in; one it does not know takes two, the most any takes.
int columnsOf(char32_t c)
{
    if (c < 0x80)
        return 1;
    static const locale_t utf8 = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(nullptr));
    if (!utf8)
        return 2;
    const locale_t before = ::uselocale(utf8);
    const int width = ::wcwidth(wchar_t(c));
    ::uselocale(before);
    return width < 0 ? 2 : width;
}

} // namespace

QByteArray accountText(QByteArrayView text)
{
    // Qt's decoding, so that a text the account's program decoded already comes out the same.
    QList<uint> characters = QString::fromUtf8(text).toUcs4();
    characters.removeIf([](uint c) { return dropped(c); });
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(characters.constData()), characters.size()).toUtf8();
}

QString accountProgram(const QString &account, const QString &program)
{
    return QStringLiteral("A(z) %1 felhasználó nevében futó program (%2)")
        .arg(QString::fromUtf8(accountText(account.toUtf8())), QString::fromUtf8(accountText(program.toUtf8())));
}

QString accountHeading(const QString &account, const QString &program)
{
    return accountProgram(account, program) + QStringLiteral(" írja:");
}

QString accountBlock(const QString &heading, const QString &lines, int columns)
{
    QString body = lines;
    while (body.endsWith(QLatin1Char('\n')))
        body.chop(1);
    if (body.isEmpty())
        return QString();
    QStringList rows{heading};
    for (const QString &line : body.split(QLatin1Char('\n')))
        rows << accountRows(line, columns);
    return rows.join(QLatin1Char('\n'));
}

QString accountRows(const QString &line, int columns)
{
    const QString indent = QLatin1String(AccountIndent);
    if (columns <= 0)
        return indent + line;
    QString rows = indent;
    int column = int(indent.size());
    for (const char32_t c : line.toUcs4()) {
        const auto width = [&column, c] { return c == U'\t' ? 8 - column % 8 : columnsOf(c); };
        // A row holds one character at least, however narrow the terminal.
        if (column + width() >= columns && column > indent.size()) {
            rows += QLatin1Char('\n') + indent;
            column = int(indent.size());
        }
        column += width();
        rows += QString::fromUcs4(&c, 1);
    }
    return rows;
}

int terminalColumns(int fd)
{
    winsize size{};
    return ::isatty(fd) && ::ioctl(fd, TIOCGWINSZ, &size) == 0 ? size.ws_col : 0;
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

bool copyAccountText(int input, int output, const QString &heading)
{
    AccountLines lines;
    char buffer[StreamLineBytes];
    bool headed = false;
    const int columns = terminalColumns(output);
    for (;;) {
        const ssize_t n = ::read(input, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        for (const QByteArray &line : n > 0 ? lines.add(QByteArrayView(buffer, n)) : lines.finish()) {
            if (!headed && !heading.isEmpty() && !writeAll(output, heading.toUtf8() + '\n'))
                return false;
            headed = true;
            if (!writeAll(output, (heading.isEmpty() ? line : accountRows(QString::fromUtf8(line), columns).toUtf8()) + '\n'))
                return false;
        }
        if (n <= 0)
            return true;
    }
}

} // namespace sys
