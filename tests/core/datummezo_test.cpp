#include "core/widgets/datumvalaszto.h"
#include "core/widgets/parancsbillentyu.h"
#include "platform/system/system.h"
#include "tests/fixture/scripted.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QShortcut>
#include <QTest>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

namespace {

const QString Kesobbi = QStringLiteral("Későbbi!");

// A date field in a form of its own, beside an editable drop-down list and a text field: one whose
// lowest date is 1980.01.01, as a document's, or one that may be empty, as a filter's. It holds
// 2026.11.30, the latest date it takes, today; it has the focus, its year chosen.
class DatumMezo : public ::testing::Test {
protected:
    // kulcsok gives the window its keys once it is built, before the focus comes into the date.
    void nyitas(bool uresLehet, const std::function<void(QWidget *)> &kulcsok = {})
    {
        sys::setClock([] { return QDateTime(QDate(2026, 11, 30), QTime(9, 0)); });
        m_ablak = std::make_unique<QWidget>();
        auto *urlap = new QFormLayout(m_ablak.get());
        m_datum = new DatumValaszto(m_ablak.get());
        if (!uresLehet)
            m_datum->setMinimumDate(QDate(1980, 1, 1));
        m_datum->setDatum(QDate(2026, 11, 30));
        m_datum->setLegkesobbDatum(QDate(2026, 11, 30), Kesobbi);
        m_lista = new QComboBox(m_ablak.get());
        m_lista->setEditable(true);
        m_szoveg = new QLineEdit(m_ablak.get());
        urlap->addRow(QStringLiteral("Kelt:"), m_datum);
        urlap->addRow(QStringLiteral("Raktár:"), m_lista);
        urlap->addRow(QStringLiteral("Hivatkozás:"), m_szoveg);
        if (kulcsok)
            kulcsok(m_ablak.get());
        m_ablak->show();
        m_ablak->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_ablak.get()));
        m_datum->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(m_datum->hasFocus());
    }
    void TearDown() override
    {
        m_ablak.reset();
        sys::setClock({});
    }

    ScriptedMessages m_uzenetek;
    std::unique_ptr<QWidget> m_ablak;
    DatumValaszto *m_datum = nullptr;
    QComboBox *m_lista = nullptr;
    QLineEdit *m_szoveg = nullptr;
};

// A date as the failures print it.
std::string Iso(const QDate &datum)
{
    return datum.toString(Qt::ISODate).toStdString();
}

} // namespace

// A command the window holds on a key the field has a use of its own for (copy, paste, select all),
// made to win over its fields as the document editors make theirs, waits on the date being typed:
// it does not run on a date refused, and runs once the date is taken.
TEST_F(DatumMezo, AWindowsCommandOnTheFieldsOwnKeyWaitsOnTheDate)
{
    const QKeyCombination billentyuk[] = {Qt::CTRL | Qt::Key_C, Qt::CTRL | Qt::Key_Insert, Qt::CTRL | Qt::Key_V, Qt::CTRL | Qt::Key_A};
    const struct {
        QString ev;
        bool lefut;
        QDate datum;
        QStringList uzenetek;
    } esetek[] = {
        {QStringLiteral("2027"), false, QDate(2026, 11, 30), {Kesobbi}},
        {QStringLiteral("2025"), true, QDate(2025, 11, 30), {}},
    };
    for (const QKeyCombination billentyu : billentyuk) {
        for (const auto &e : esetek) {
            SCOPED_TRACE(QKeySequence(billentyu).toString().toStdString() + " after " + e.ev.toStdString());
            int lefutott = 0;
            nyitas(false, [&](QWidget *ablak) {
                QObject::connect(new QShortcut(QKeySequence(billentyu), ablak), &QShortcut::activated, [&lefutott] { ++lefutott; });
                ParancsBillentyukElsobbsege(ablak);
            });
            QTest::keyClicks(m_datum, e.ev);
            QTest::keyClick(m_datum, billentyu.key(), billentyu.keyboardModifiers());
            EXPECT_EQ(lefutott, e.lefut ? 1 : 0);
            EXPECT_EQ(Iso(m_datum->datum()), Iso(e.datum));
            EXPECT_EQ(m_datum->text().toStdString(), e.datum.toString(QStringLiteral("yyyy. MM. dd.")).toStdString());
            EXPECT_EQ(m_uzenetek.texts().join(u'|').toStdString(), e.uzenetek.join(u'|').toStdString());
            m_uzenetek.clear();
        }
    }
}
