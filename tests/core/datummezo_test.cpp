#include "core/widgets/datumvalaszto.h"
#include "core/widgets/parancsbillentyu.h"
#include "platform/system/system.h"
#include "tests/fixture/scripted.h"

#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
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

    // The text shown, as a screen reader reads it.
    QString akadalymentesErtek() const { return QAccessible::queryAccessibleInterface(m_datum)->text(QAccessible::Value); }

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

// The text written whole through the field's accessibility interface, as a screen reader or an
// automation tool writes it.
void AkadalymentesIras(DatumValaszto *datum, const QString &szoveg)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(datum);
    ASSERT_TRUE(iface);
    QAccessibleEditableTextInterface *szerkesztheto = iface->editableTextInterface();
    ASSERT_TRUE(szerkesztheto);
    szerkesztheto->replaceText(0, iface->textInterface()->characterCount(), szoveg);
}

} // namespace

// The field's inherited operations act on the date it holds, or do nothing: clear(), selectAll(),
// a text written through the accessibility interface, and, in a read-only field, the keys, the
// paste and the calendar. After each, the field reads the date it shows, which a screen reader
// reads too.
TEST_F(DatumMezo, InheritedOperationsActOnTheDateShown)
{
    const struct {
        const char *nev;
        bool uresLehet;
        bool csakOlvashato;
        std::function<void(DatumValaszto *)> muvelet;
        QDate datum;
        QStringList uzenetek;
    } esetek[] = {
        {"clear() in a field that may be empty", true, false, [](DatumValaszto *d) { d->clear(); }, QDate(), {}},
        {"clear() in a document's date", false, false, [](DatumValaszto *d) { d->clear(); }, QDate(2026, 11, 30), {}},
        {"selectAll() with the day chosen, then a new date typed", false, false,
         [](DatumValaszto *d) {
             QTest::keyClick(d, Qt::Key_End);
             d->selectAll();
             QTest::keyClicks(d, QStringLiteral("20250105"));
         },
         QDate(2025, 1, 5), {}},
        {"a date written", false, false, [](DatumValaszto *d) { AkadalymentesIras(d, QStringLiteral("2025. 01. 05.")); }, QDate(2025, 1, 5), {}},
        {"a date written past the latest", false, false, [](DatumValaszto *d) { AkadalymentesIras(d, QStringLiteral("2027. 01. 05.")); },
         QDate(2026, 11, 30), {Kesobbi}},
        {"no date written", true, false, [](DatumValaszto *d) { AkadalymentesIras(d, QStringLiteral("jövő héten")); }, QDate(2026, 11, 30),
         {QStringLiteral("Hibás dátum!")}},
        {"read-only: typed", false, true, [](DatumValaszto *d) { QTest::keyClicks(d, QStringLiteral("20250105")); }, QDate(2026, 11, 30), {}},
        {"read-only: Delete", true, true, [](DatumValaszto *d) { QTest::keyClick(d, Qt::Key_Delete); }, QDate(2026, 11, 30), {}},
        {"read-only: Backspace", false, true, [](DatumValaszto *d) { QTest::keyClick(d, Qt::Key_Backspace); }, QDate(2026, 11, 30), {}},
        {"read-only: Ctrl+V", false, true,
         [](DatumValaszto *d) {
             QGuiApplication::clipboard()->setText(QStringLiteral("2025.01.05"));
             QTest::keyClick(d, Qt::Key_V, Qt::ControlModifier);
         },
         QDate(2026, 11, 30), {}},
        {"read-only: a day picked in the calendar", false, true,
         [](DatumValaszto *d) {
             QTest::keyClick(d, Qt::Key_F4);
             if (d->calendarWidget()->isVisible())
                 emit d->calendarWidget()->clicked(QDate(2025, 1, 5));
         },
         QDate(2026, 11, 30), {}},
        {"read-only: a date written", false, true, [](DatumValaszto *d) { AkadalymentesIras(d, QStringLiteral("2025. 01. 05.")); },
         QDate(2026, 11, 30), {}},
        {"made read-only with a year half typed", false, false,
         [](DatumValaszto *d) {
             QTest::keyClicks(d, QStringLiteral("2025"));
             d->setReadOnly(true);
             d->clearFocus();
         },
         QDate(2026, 11, 30), {}},
    };
    for (const auto &e : esetek) {
        SCOPED_TRACE(e.nev);
        nyitas(e.uresLehet);
        m_datum->setReadOnly(e.csakOlvashato);
        e.muvelet(m_datum);
        EXPECT_EQ(Iso(m_datum->datum()), Iso(e.datum));
        const std::string lathato = e.datum.isValid() ? e.datum.toString(QStringLiteral("yyyy. MM. dd.")).toStdString() : std::string();
        EXPECT_EQ(m_datum->text().toStdString(), lathato);
        EXPECT_EQ(akadalymentesErtek().toStdString(), lathato);
        EXPECT_FALSE(m_datum->calendarWidget()->isVisible());
        EXPECT_EQ(m_uzenetek.texts().join(u'|').toStdString(), e.uzenetek.join(u'|').toStdString());
        m_uzenetek.clear();
    }
}

// The date field stands as high as an editable drop-down list of its form, in each font size.
TEST_F(DatumMezo, AsHighAsADropDownList)
{
    nyitas(false);
    for (const int meret : {8, 9, 11, 14}) {
        SCOPED_TRACE(meret);
        QFont betu = m_ablak->font();
        betu.setPointSize(meret);
        m_ablak->setFont(betu);
        EXPECT_TRUE(QTest::qWaitFor([this] { return m_datum->height() == m_datum->sizeHint().height(); }));
        EXPECT_EQ(m_datum->height(), m_lista->height());
    }
}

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
