/*
 * Drives the note editor through its own form and checks what it leaves behind in the note. A test
 * hands its steps to szerkesztes, which queues them on the event loop and then opens the editor,
 * so the steps run while the opening call has not yet returned. Checks inside the steps see the
 * open form and the note being edited; checks after szerkesztes see the note once the form has
 * closed. SetUp supplies a note with mixed formatting, and the expected positions, words and
 * styles in the tests depend on it.
 */
#include "core/common.h"
#include "core/widgets/memoszerkeszt.h"
#include "tests/fixture/ablakkezeles.h"
#include "tests/fixture/programtest.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>

class MemoSzerkesztes : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        m_window.setObjectName(QStringLiteral("BizonylatForm"));
        auto *layout = new QVBoxLayout(&m_window);
        m_note = new QTextEdit(&m_window);
        layout->addWidget(m_note);
        // Seven bold characters ("Fontos:"), then plain text, then a last word that is red but not
        // bold. Tests rely on these positions, so changing this text changes their expected
        // results.
        m_note->setHtml(QStringLiteral("<p><b>Fontos:</b> szállítás <span style=\"color:#ff0000;\">holnap</span></p>"));
    }

    // Opens the editor on the note and runs steps in it; the editor is cancelled if steps leave it open.
    void szerkesztes(const std::function<void(TMemoSzerkesztForm *)> &steps)
    {
        // The timer has to be set before the editor is opened: the call below returns once the
        // form is closed, and the form's event loop is what delivers the timer.
        QTimer::singleShot(0, [steps] {
            TMemoSzerkesztForm *form = EloAblak<TMemoSzerkesztForm>();
            ASSERT_NE(form, nullptr);
            // Runs on every way out of the lambda, a failed ASSERT included, because a form left
            // open would keep szerkesztes from returning. The pointer is compared with the live
            // window first, so a form already gone is not dereferenced.
            const auto cancelIfOpen = qScopeGuard([form] {
                if (EloAblak<TMemoSzerkesztForm>() == form && form->isVisible())
                    form->reject();
            });
            ASSERT_TRUE(QTest::qWaitForWindowActive(form));
            steps(form);
        });
        MegjegyzesSzerkesztes(m_note);
        EXPECT_EQ(EloAblak<TMemoSzerkesztForm>(), nullptr);
    }

    // Sends the character as the event's text with an unknown key code, so accented letters such
    // as "é" need no key of their own.
    static void gepeles(QWidget *w, const QString &text)
    {
        for (const QChar ch : text)
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }

    QWidget m_window;
    QTextEdit *m_note = nullptr;
};

TEST_F(MemoSzerkesztes, CancelRestoresTheNoteExactly)
{
    const QString original = m_note->toHtml();
    szerkesztes([this](TMemoSzerkesztForm *form) {
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Megjegyzés szerkesztése"));
        // The editor works on the note itself.
        form->DBRichEdit1->selectAll();
        form->ActItalic->trigger();
        // Moving to the end also drops the selection; otherwise the typed text would replace the
        // whole note.
        form->DBRichEdit1->moveCursor(QTextCursor::End);
        gepeles(form->DBRichEdit1, QStringLiteral(" és még ez"));
        EXPECT_TRUE(m_note->toPlainText().endsWith(QStringLiteral("holnap és még ez")));
        QTest::mouseClick(form->MegseBtn, Qt::LeftButton);
    });
    EXPECT_EQ(m_note->toHtml(), original);

    // Esc inside the edit cancels too.
    szerkesztes([](TMemoSzerkesztForm *form) {
        gepeles(form->DBRichEdit1, QStringLiteral("xyz"));
        QTest::keyClick(form->DBRichEdit1, Qt::Key_Escape);
    });
    EXPECT_EQ(m_note->toHtml(), original);
}

TEST_F(MemoSzerkesztes, OkKeepsTheEditedTextAndSavesTheSize)
{
    szerkesztes([](TMemoSzerkesztForm *form) {
        form->DBRichEdit1->moveCursor(QTextCursor::End);
        gepeles(form->DBRichEdit1, QStringLiteral(" délután"));
        QTest::keyClick(form->DBRichEdit1, Qt::Key_F10);
    });
    EXPECT_EQ(m_note->toPlainText(), QStringLiteral("Fontos: szállítás holnap délután"));
    QTextCursor cursor(m_note->document());
    // A cursor reports the format of the character before it, so position 3 reads the "n" of the
    // bold "Fontos:".
    cursor.setPosition(3);
    EXPECT_EQ(cursor.charFormat().fontWeight(), QFont::Bold);
    EXPECT_NE(RegOlvas(true, QStringLiteral("AblakMeret"), QStringLiteral("MemoSzerkesztForm"), QString()), QString());
}

TEST_F(MemoSzerkesztes, ShortcutsFormatBySelectionStyle)
{
    szerkesztes([](TMemoSzerkesztForm *form) {
        QTextEdit *edit = form->DBRichEdit1;
        // Positions start at 1 because the format belongs to the preceding character.
        // characterCount includes the closing paragraph mark: the 24 characters of the note give
        // 25, so the loop ends at 24. With false it demands that no character is bold.
        auto allBold = [edit](bool bold) {
            for (int pos = 1; pos <= edit->document()->characterCount() - 1; ++pos) {
                QTextCursor c(edit->document());
                c.setPosition(pos);
                if ((c.charFormat().fontWeight() > QFont::Normal) != bold)
                    return false;
            }
            return true;
        };
        // Partly bold, reported plain at the end of the selection: Ctrl+F makes it all bold.
        edit->selectAll();
        EXPECT_FALSE(form->ActBold->isChecked());
        QTest::keyClick(edit, Qt::Key_F, Qt::ControlModifier);
        EXPECT_TRUE(allBold(true));
        EXPECT_TRUE(form->ActBold->isChecked());
        QTest::keyClick(edit, Qt::Key_F, Qt::ControlModifier);
        EXPECT_TRUE(allBold(false));

        // Ctrl+A underlines (it does not select all), Ctrl+E centres the paragraph.
        edit->moveCursor(QTextCursor::Start);
        edit->moveCursor(QTextCursor::NextWord, QTextCursor::KeepAnchor);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        EXPECT_TRUE(edit->textCursor().charFormat().fontUnderline());
        EXPECT_TRUE(form->ActUnderline->isChecked());
        // The unchanged selection is what proves that Ctrl+A did not select all.
        EXPECT_EQ(edit->textCursor().selectedText(), QStringLiteral("Fontos"));
        QTest::keyClick(edit, Qt::Key_E, Qt::ControlModifier);
        EXPECT_EQ(edit->document()->firstBlock().blockFormat().alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
        EXPECT_TRUE(form->ActKozepreIgazit->isChecked());
        EXPECT_FALSE(form->ActBalraIgazit->isChecked());
        QTest::mouseClick(form->RendbenBtn, Qt::LeftButton);
    });
}

TEST_F(MemoSzerkesztes, FontColourGoesToSelectionOrToWhatIsTypedNext)
{
    ScriptedColorDialogs colours;
    // The three answers are used up in order by the three ActBetuSzin triggers below; the invalid
    // QColor plays the cancelled dialog.
    colours.answer(QColor(0, 0, 255));
    colours.answer(QColor(0, 128, 0));
    colours.answer(QColor());
    szerkesztes([&colours](TMemoSzerkesztForm *form) {
        QTextEdit *edit = form->DBRichEdit1;
        edit->moveCursor(QTextCursor::Start);
        edit->moveCursor(QTextCursor::NextWord, QTextCursor::KeepAnchor);
        form->ActBetuSzin->trigger();
        QTextCursor first(edit->document());
        first.setPosition(2);
        EXPECT_EQ(first.charFormat().foreground().color(), QColor(0, 0, 255));

        // No selection: the colour is the edit's colour for what is typed from here on.
        edit->moveCursor(QTextCursor::End);
        form->ActBetuSzin->trigger();
        gepeles(edit, QStringLiteral(" zöld"));
        QTextCursor typed(edit->document());
        typed.movePosition(QTextCursor::End);
        EXPECT_EQ(typed.charFormat().foreground().color(), QColor(0, 128, 0));
        // A cancelled dialog changes nothing.
        form->ActBetuSzin->trigger();
        EXPECT_EQ(edit->textColor(), QColor(0, 128, 0));
        // Index 2 is the third dialog, which must open with the colour set by the second.
        EXPECT_EQ(colours.initials().value(2), QColor(0, 128, 0));
    });
}

TEST_F(MemoSzerkesztes, LineCountFollowsTheText)
{
    m_note->clear();
    szerkesztes([](TMemoSzerkesztForm *form) {
        EXPECT_EQ(form->LabelSorokSzama->text(), QStringLiteral("Sorok száma: 0"));
        gepeles(form->DBRichEdit1, QStringLiteral("első"));
        EXPECT_EQ(form->LabelSorokSzama->text(), QStringLiteral("Sorok száma: 1"));
        QTest::keyClick(form->DBRichEdit1, Qt::Key_Return);
        // The empty paragraph after Return is not counted: "első" and Return still give 1, and
        // typing in the new paragraph makes it 2.
        EXPECT_EQ(form->LabelSorokSzama->text(), QStringLiteral("Sorok száma: 1"));
        gepeles(form->DBRichEdit1, QStringLiteral("második"));
        EXPECT_EQ(form->LabelSorokSzama->text(), QStringLiteral("Sorok száma: 2"));
    });
}
