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
// whether encoded or a raw byte) and without the bidirectional controls (U+061C, U+200E, U+200F,
// U+202A to U+202E, U+2066 to U+2069).
namespace sys {

QByteArray accountText(QByteArrayView text);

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
// a line at a time as each line comes. false when output can no longer be written.
bool copyAccountText(int input, int output);

} // namespace sys
