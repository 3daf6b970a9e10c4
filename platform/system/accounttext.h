#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

// Text that another account wrote (a program it runs, a file it keeps), made fit for root's
// terminal, where a control sequence could set the window's title, rewrite or hide what stands on
// the screen, or fill the clipboard, and a bidirectional control could show a line in another order
// than it runs. One rule for every such text: valid UTF-8 (what is no valid UTF-8 becomes U+FFFD,
// as Qt decodes it), without a control character but newline and tab (no C0, no DEL, no C1
// whether encoded or a raw byte), without a format character (Unicode's category Cf: the
// bidirectional controls, the zero-width space and joiners, the word joiner, the byte order mark,
// the soft hyphen, the tags U+E0000 to U+E007F ...), which the screen does not show, and without
// the line and paragraph separators U+2028 and U+2029.
namespace sys {

QByteArray accountText(QByteArrayView text);

// On root's terminal another account's lines stand apart from root's own words, so that none of
// them reads as the tool's: under a heading that names the account and its program, each line
// indented by AccountIndent.
inline constexpr char AccountIndent[] = "    ";
QString accountHeading(const QString &account, const QString &program);
// How root's words name the account's program: "A(z) FIÓK felhasználó nevében futó program
// (PROGRAM)", both under the rule.
QString accountProgram(const QString &account, const QString &program);
// The heading, then each line of lines (text under the rule) indented, as rows of a terminal of
// the columns given (accountRows); empty for no text.
QString accountBlock(const QString &heading, const QString &lines, int columns = 0);

// A terminal breaks a line wider than it, and the rest of the line then stands at its first
// column, where it would read as root's own words: on a terminal of the columns given, a line of
// the account's (text under the rule) is broken into rows that each fit before the last column,
// every row indented. For 0 columns (the text goes to no terminal) the line stays whole, indented.
QString accountRows(const QString &line, int columns);
// The columns of the terminal at the descriptor; 0 for a descriptor that is none, or a terminal
// that tells no width.
int terminalColumns(int fd);

// The rule, bounded for a message: at most MessageLines lines of at most MessageLineCharacters
// characters; a line cut short ends in "…", and a last line tells how many lines were left off.
inline constexpr qsizetype MessageLines = 60;
inline constexpr qsizetype MessageLineCharacters = 500;
QString accountMessage(QByteArrayView text);

// What another account's program writes as it goes, cut into lines under the rule: a line longer
// than StreamLineBytes comes in pieces of at most that length.
inline constexpr qsizetype StreamLineBytes = 4096;
class AccountLines {
public:
    // The lines that the bytes complete, each without its newline.
    QList<QByteArray> add(QByteArrayView bytes);
    // A last line that no newline ended, when there is one.
    QList<QByteArray> finish();

private:
    QByteArray m_pending;
};

// Copies what another account's program writes to input, until it ends, to output under the rule,
// a line at a time as each line comes, set apart: heading before the first line, each line
// indented, in rows that fit the terminal output is; without a heading (root's own words that carry
// a value from outside), as they come.
// false when output can no longer be written.
bool copyAccountText(int input, int output, const QString &heading);

} // namespace sys
