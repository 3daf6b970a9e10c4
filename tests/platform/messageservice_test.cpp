#include "platform/ui/messageservice.h"
#include "tests/fixture/ablakkezeles.h"

#include <QAbstractButton>
#include <QDialog>
#include <gtest/gtest.h>

namespace {

struct Shown {
    QString text;
    QString details;
};

// Notes what the next real message box shows, then presses button on it.
void pressOnNextBox(QMessageBox::StandardButton button, Shown &shown)
{
    HaMegnyilik([button, &shown](QDialog *dialog) {
        auto *box = qobject_cast<QMessageBox *>(dialog);
        ASSERT_NE(box, nullptr);
        shown = {box->text(), box->detailedText()};
        box->button(button)->click();
    });
}

} // namespace

// The real boxes put a long list in their details, for warnings and questions alike.
TEST(MessageBoxes, DetailsAreShownOnlyWhenGiven)
{
    Shown plain, listed, asked;
    pressOnNextBox(QMessageBox::Ok, plain);
    ui::messages().show(ui::MessageIcon::Warning, QStringLiteral("Figyelmeztetés"), QStringLiteral("Alma"), QString());
    pressOnNextBox(QMessageBox::Ok, listed);
    ui::messages().show(ui::MessageIcon::Warning, QStringLiteral("Figyelmeztetés"), QStringLiteral("Alma\n... és még 1 tétel"),
                        QStringLiteral("Alma\nKörte"));
    pressOnNextBox(QMessageBox::Yes, asked);
    EXPECT_EQ(ui::messages().ask(QStringLiteral("Kérdés"), QStringLiteral("Törli?"), QStringLiteral("Alma\nKörte"),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No, QMessageBox::No),
              QMessageBox::Yes);
    EXPECT_FALSE(NemNyiltMeg());

    EXPECT_EQ(plain.text, QStringLiteral("Alma"));
    EXPECT_TRUE(plain.details.isEmpty());
    EXPECT_EQ(listed.text, QStringLiteral("Alma\n... és még 1 tétel"));
    EXPECT_EQ(listed.details, QStringLiteral("Alma\nKörte"));
    EXPECT_EQ(asked.details, QStringLiteral("Alma\nKörte"));
}

// Esc and the title bar's close button give the answer the question names, shown or not, never
// the box's own pick (No of Yes and No); one not shown is no button the user sees.
TEST(MessageBoxes, EscapeAndCloseGiveTheNamedAnswer)
{
    const struct {
        const char *nev;
        QMessageBox::StandardButtons buttons;
        QMessageBox::StandardButton escape;
    } esetek[] = {
        {"Yes and No, abandoned", QMessageBox::Yes | QMessageBox::No, QMessageBox::Cancel},
        {"Yes and No, kept by Yes", QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes},
        {"Yes, No and Cancel, by No", QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::No},
    };
    for (const auto &e : esetek) {
        for (const Elhagyas mod : {Elhagyas::Esc, Elhagyas::Bezaras}) {
            SCOPED_TRACE(std::string(e.nev) + (mod == Elhagyas::Esc ? ", Esc" : ", close button"));
            QMessageBox::StandardButtons latott;
            HaMegnyilik([&latott, mod](QDialog *dialog) {
                auto *box = qobject_cast<QMessageBox *>(dialog);
                ASSERT_NE(box, nullptr);
                for (QAbstractButton *b : box->buttons())
                    if (b->isVisible())
                        latott |= box->standardButton(b);
                Elhagy(dialog, mod);
            });
            EXPECT_EQ(ui::messages().ask(QStringLiteral("Kérdés"), QStringLiteral("Megtartja?"), QString(), e.buttons, QMessageBox::Yes, e.escape),
                      e.escape);
            EXPECT_FALSE(NemNyiltMeg());
            EXPECT_EQ(latott, e.buttons);
        }
    }
}
