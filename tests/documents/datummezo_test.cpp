#include "szerkesztobillentyuk.h"

#include "core/beallitaskulcsok.h"
#include "core/editors/parbeszedablak.h"
#include "core/filters/bizonylatszures.h"
#include "core/lists/nyilvantartas.h"
#include "core/widgets/datumvalaszto.h"
#include "documents/bizonylatszerkeszto.h"
#include "documents/leltarkiallit.h"
#include "platform/db/query.h"
#include "platform/system/system.h"
#include "tests/fixture/billentyulanc.h"
#include "tests/fixture/listateszt.h"

#include <QAbstractSpinBox>
#include <QCalendarWidget>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <utility>

// A receipt with Vasko Kft chosen by "Keresés [F3]", which leaves the focus in the date, its year
// selected: there gepeles types, and F10 saves with the print question off. The messages shown.
QStringList SzerkesztoBillentyuk::keltGepelessel(const std::function<void(BizonylatKiallitas &)> &gepeles)
{
    BeallitasIras(Beall::NyomtatasKerdes, QStringLiteral("0"));
    if (!db::scalar(mainDb(), QStringLiteral("select count(*) from ugyfel where szlanev = 'Vasko Kft'")).toInt())
        db::exec(mainDb(), QStringLiteral("insert into ugyfel (szlanev) values ('Vasko Kft')"));
    return szerkesztoben<BizonylatKiallitas>(&TMainForm::UjBevetelezesAct, [&](BizonylatKiallitas &b) {
        sorral(b);
        HaMegnyilik([](QDialog *v) {
            auto *valaszto = dynamic_cast<TorzsNyilvantartas *>(v);
            ASSERT_TRUE(valaszto);
            QTest::keyClicks(valaszto->wwDBGrid1, QStringLiteral("V"));
            QTest::keyClicks(valaszto->KeresoMezo, QStringLiteral("asko"));
            QTest::keyClick(valaszto->KeresoMezo, Qt::Key_Return);
        });
        GombBillentyu(b.UgyfelNev, Qt::Key_F3);
        EXPECT_FALSE(NemNyiltMeg());
        Aktivalasig(&b);
        ASSERT_EQ(QApplication::focusWidget(), b.KeltEdit);
        gepeles(b);
        // F10 again after a date refused at the first, which leaves the date as it was.
        for (int i = 0; i < 2 && b.isVisible(); ++i)
            GombBillentyu(QApplication::focusWidget(), Qt::Key_F10);
        EXPECT_FALSE(b.isVisible());
    });
}

QDate SzerkesztoBillentyuk::utolsoKelt()
{
    return db::scalar(mainDb(), QStringLiteral("select kelt from bevetbizonylat order by id desc limit 1")).toDate();
}

// Where the character given of the date's text stands in the line edit that shows it.
QPoint KarakterHelye(DatumValaszto *datum, int karakter)
{
    auto *szoveg = datum->findChild<QLineEdit *>();
    return QPoint(szoveg->contentsRect().left() + 3 + szoveg->fontMetrics().horizontalAdvance(szoveg->text().left(karakter)),
                  szoveg->height() / 2);
}

// A click into the date's text at the character given, as the user points at a part.
void SzerkesztoBillentyuk::datumraKattintas(DatumValaszto *datum, int karakter)
{
    QTest::mouseClick(datum->findChild<QLineEdit *>(), Qt::LeftButton, {}, KarakterHelye(datum, karakter));
}

// A date typed as the field shows it, dots and blanks or digits alone, is that date: typed into
// the receipt's date, where the program puts the focus once a partner is chosen by "Keresés [F3]",
// and saved by F10. A date the field cannot read is refused with a warning and the date before it
// is saved, never another one.
TEST_F(SzerkesztoBillentyuk, ADateTypedAsShownIsSaved)
{
    const QDate ma(2026, 12, 17);
    sys::setClock([ma] { return QDateTime(ma, QTime(9, 0)); });
    const auto oraVissza = qScopeGuard([] { sys::setClock({}); });
    const QString hibas = QStringLiteral("Hibás dátum!");
    const struct {
        const char *gepelt;
        QDate kelt;
        QStringList uzenetek;
    } esetek[] = {
        {"2026.12.15", QDate(2026, 12, 15), {}},
        {"2026. 12. 15.", QDate(2026, 12, 15), {}},
        {"2026.12.15.", QDate(2026, 12, 15), {}},
        {"20261215", QDate(2026, 12, 15), {}},
        {"2026.1.5", QDate(2026, 1, 5), {}},
        {"2026-03-04", QDate(2026, 3, 4), {}},
        {"2026-1-5", QDate(2026, 1, 5), {}},
        {"2026/2/3", QDate(2026, 2, 3), {}},
        {"2026.2.29", ma, {hibas}},
        {"2026.13", ma, {hibas}},
        {"2026.0.", ma, {hibas}},
        {"2026.12.155", QDate(2026, 12, 15), {hibas}},
        {"2026.12.1x", ma, {hibas}},
        {"1979.12.31", ma, {hibas}},
    };
    for (const auto &e : esetek) {
        SCOPED_TRACE(e.gepelt);
        EXPECT_EQ(keltGepelessel([&](BizonylatKiallitas &b) { QTest::keyClicks(b.KeltEdit, QLatin1String(e.gepelt)); }), e.uzenetek);
        EXPECT_EQ(utolsoKelt(), e.kelt);
    }
}

// A date typed over another is judged as the whole date typed, not part by part with the parts
// shown before: over 2026.11.30 the way to 2026.12.05 passes 2026.12.30, over 2025.12.20 a date of
// 2026 passes a later one, and in January the new year passes a late December. A date later than
// today is refused with the receipt's own message, and the date before it is saved. The date is
// typed again after a click into its year.
TEST_F(SzerkesztoBillentyuk, ADateTypedOverAnotherIsJudgedWhole)
{
    const QDate dec17(2026, 12, 17);
    const QString kesobbi = QStringLiteral("A bizonylat kelte nem lehet későbbi a mai napnál!");
    const struct {
        QDate ma;
        const char *elotte, *gepelt;
        QDate kelt;
        QStringList uzenetek;
    } esetek[] = {
        {dec17, "2026.11.30", "2026.12.05", QDate(2026, 12, 5), {}},
        {dec17, "2026.11.30", "20261205", QDate(2026, 12, 5), {}},
        {dec17, "2025.12.20", "2026.03.10", QDate(2026, 3, 10), {}},
        {dec17, "2025.12.20", "2026.12.17", dec17, {}},
        {QDate(2027, 1, 5), "2026.12.28", "2027.01.04", QDate(2027, 1, 4), {}},
        {dec17, "2026.01.31", "2026.02.15", QDate(2026, 2, 15), {}},
        {dec17, "2026.11.30", "2026.12.18", QDate(2026, 11, 30), {kesobbi}},
        {dec17, "2026.11.30", "2027.01.01", QDate(2026, 11, 30), {kesobbi}},
    };
    for (const auto &e : esetek) {
        SCOPED_TRACE(e.gepelt);
        const QDate ma = e.ma;
        sys::setClock([ma] { return QDateTime(ma, QTime(9, 0)); });
        const auto oraVissza = qScopeGuard([] { sys::setClock({}); });
        EXPECT_EQ(keltGepelessel([&](BizonylatKiallitas &b) {
                      QTest::keyClicks(b.KeltEdit, QLatin1String(e.elotte));
                      datumraKattintas(b.KeltEdit, 2);
                      QTest::keyClicks(b.KeltEdit, QLatin1String(e.gepelt));
                  }),
                  e.uzenetek);
        EXPECT_EQ(utolsoKelt(), e.kelt);
    }
}

// After a cursor key, a click into a part, Backspace or Delete of a part, or Ctrl+A, the digits
// typed through the X server replace the part the cursor stands in, as the field shows it; "-" moves
// on from a part typed short as "." does; Ctrl+V pastes a date written as the field shows it and
// refuses other text; Alt+Down and F4 open the calendar and change nothing. A date later than today
// reached so is refused by F10 with the receipt's own message, and the second F10 saves the date as
// it was. Each case starts over 2026.11.30 typed into the date, its year then selected by a click.
TEST_F(SzerkesztoBillentyuk, DISABLED_PartsTypedAfterACursorKeyOnARealScreen)
{
    const QDate ma(2026, 12, 17);
    sys::setClock([ma] { return QDateTime(ma, QTime(9, 0)); });
    const auto oraVissza = qScopeGuard([] { sys::setClock({}); });
    const QDate elotte(2026, 11, 30);
    const QString hibas = QStringLiteral("Hibás dátum!");
    const QString kesobbi = QStringLiteral("A bizonylat kelte nem lehet későbbi a mai napnál!");
    const struct {
        const char *billentyuk;
        QDate kelt;
        QStringList uzenetek;
        QString vagolap;
    } esetek[] = {
        {"Right 1 1", elotte, {}, {}},
        {"2 0 2 6 Right 1 5", QDate(2026, 11, 15), {}, {}},
        {"Left 2 0 2 5", QDate(2025, 11, 30), {}, {}},
        {"End 1 5", QDate(2026, 11, 15), {}, {}},
        {"Right Right Left 0 9", QDate(2026, 9, 30), {}, {}},
        {"Home End Home 2 0 2 4", QDate(2024, 11, 30), {}, {}},
        {"ctrl+a 2 0 2 6 period 1 2 period 1 5", QDate(2026, 12, 15), {}, {}},
        {"Right BackSpace 3", QDate(2026, 3, 30), {}, {}},
        {"End Delete 0 2", QDate(2026, 11, 2), {}, {}},
        {"2 0 2 6 minus 1 minus 5", QDate(2026, 1, 5), {}, {}},
        {"Right 1 2", elotte, {kesobbi}, {}},
        {"ctrl+v", QDate(2026, 10, 1), {}, QStringLiteral("2026.10.01")},
        {"ctrl+v", QDate(2026, 10, 2), {}, QStringLiteral("20261002")},
        {"ctrl+v", elotte, {hibas}, QStringLiteral("nem dátum")},
        {"ctrl+v", elotte, {kesobbi}, QStringLiteral("2026. 12. 24.")},
    };
    for (const auto &e : esetek) {
        SCOPED_TRACE(e.billentyuk + (" " + e.vagolap).toStdString());
        QGuiApplication::clipboard()->setText(e.vagolap);
        EXPECT_EQ(keltGepelessel([&](BizonylatKiallitas &b) {
                      ASSERT_TRUE(QTest::qWaitForWindowActive(&b));
                      KepernyoBillentyuk("2 0 2 6 period 1 1 period 3 0");
                      datumraKattintas(b.KeltEdit, 2);
                      KepernyoBillentyuk(e.billentyuk);
                  }),
                  e.uzenetek);
        EXPECT_EQ(utolsoKelt(), e.kelt);
    }
    // The calendar opens by the keys of a drop-down list, on the date shown, which it leaves as it was.
    for (const char *nyitas : {"alt+Down", "F4"}) {
        SCOPED_TRACE(nyitas);
        EXPECT_EQ(keltGepelessel([&](BizonylatKiallitas &b) {
                      ASSERT_TRUE(QTest::qWaitForWindowActive(&b));
                      KepernyoBillentyuk("2 0 2 6 period 1 1 period 3 0");
                      KepernyoBillentyu(nyitas);
                      QCalendarWidget *naptar = b.KeltEdit->calendarWidget();
                      ASSERT_TRUE(QTest::qWaitFor([naptar] { return naptar->isVisible(); }));
                      EXPECT_EQ(naptar->selectedDate(), elotte);
                      KepernyoBillentyu("Escape");
                      ASSERT_TRUE(QTest::qWaitFor([naptar] { return !naptar->isVisible(); }));
                      ASSERT_TRUE(QTest::qWaitFor([&b] { return QApplication::focusWidget() == b.KeltEdit; }));
                  }),
                  QStringList());
        EXPECT_EQ(utolsoKelt(), elotte);
    }
}

// The date of each editor whose date may not be later than today refuses such a date with the
// window's own message as soon as it is typed whole or Enter ends its typing, and takes one reached
// over a later date; the delivery note's date has no such bound. The focus stays in the date after a
// refusal.
TEST_F(SzerkesztoBillentyuk, EachEditorRefusesALaterDateWithItsOwnMessage)
{
    const QDate ma(2026, 12, 17);
    sys::setClock([ma] { return QDateTime(ma, QTime(9, 0)); });
    const auto oraVissza = qScopeGuard([] { sys::setClock({}); });
    raktar(QStringLiteral("Raktár 2"));
    const auto gepeles = [&](DatumValaszto *kelt, const char *szoveg) {
        datumraKattintas(kelt, 2);
        QTest::keyClicks(kelt, QLatin1String(szoveg));
    };
    const auto esetek = [&](DatumValaszto *kelt, const QString &uzenet) {
        gepeles(kelt, "2026.11.30");
        gepeles(kelt, "2026.12.05");
        EXPECT_EQ(kelt->datum(), QDate(2026, 12, 5));
        EXPECT_EQ(m_messages->texts(), QStringList());
        gepeles(kelt, "2026.12.24");
        EXPECT_EQ(kelt->datum(), uzenet.isEmpty() ? QDate(2026, 12, 24) : QDate(2026, 12, 5));
        EXPECT_EQ(m_messages->texts(), uzenet.isEmpty() ? QStringList() : QStringList{uzenet});
        EXPECT_EQ(QApplication::focusWidget(), kelt);
        // A year typed alone is judged with the month and day shown when Enter ends the typing; a
        // refused date keeps the focus for the user to type it again.
        gepeles(kelt, "2027");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(kelt->datum(), uzenet.isEmpty() ? QDate(2027, 12, 24) : QDate(2026, 12, 5));
        const QStringList ketszer = uzenet.isEmpty() ? QStringList() : QStringList{uzenet, uzenet};
        EXPECT_EQ(m_messages->texts(), ketszer);
        EXPECT_EQ(QApplication::focusWidget() == kelt, !uzenet.isEmpty());
    };
    const QString bizonylat = QStringLiteral("A bizonylat kelte nem lehet későbbi a mai napnál!");
    for (const auto &[parancs, uzenet] : {std::pair{&TMainForm::UjAtadasAct, bizonylat}, std::pair{&TMainForm::UjKiadasAct, QString()}}) {
        szerkesztoben<BizonylatKiallitas>(parancs, [&](BizonylatKiallitas &b) {
            SCOPED_TRACE(b.windowTitle().toStdString());
            esetek(b.KeltEdit, uzenet);
        });
    }
    szerkesztoben<TLeltarKiallitForm>(&TMainForm::UjLeltarAct, [&](TLeltarKiallitForm &l) {
        esetek(l.DBKelt, QStringLiteral("A korrekció dátuma nem lehet későbbi a mai napnál!"));
    });
}

void SzerkesztoBillentyuk::datumMezoben(DatumAblak ablak, const std::function<void(DatumValaszto *)> &lepesek)
{
    switch (ablak) {
    case DatumAblak::Bevetelezes:
        szerkesztoben<BizonylatKiallitas>(&TMainForm::UjBevetelezesAct, [&](BizonylatKiallitas &b) { lepesek(b.KeltEdit); });
        return;
    case DatumAblak::Leltar:
        szerkesztoben<TLeltarKiallitForm>(&TMainForm::UjLeltarAct, [&](TLeltarKiallitForm &l) { lepesek(l.DBKelt); });
        return;
    case DatumAblak::Szuro:
        HaMegnyilik([&](QDialog *lista) {
            Aktivalasig(lista);
            HaMegnyilik([&](QDialog *d) {
                auto *szuro = dynamic_cast<BizonylatSzuroAblak *>(d);
                ASSERT_TRUE(szuro);
                Aktivalasig(szuro);
                EXPECT_EQ(szuro->keltig->datum(), QDate(sys::today().year(), 12, 31));
                lepesek(szuro->keltig);
            });
            AblakBillentyu(lista, Qt::Key_F4, Qt::NoModifier);
            EXPECT_FALSE(NemNyiltMeg());
            lista->reject();
        });
        m_mainForm->BevetelezesekAct->trigger();
        EXPECT_FALSE(NemNyiltMeg());
        m_messages->clear();
        return;
    case DatumAblak::Sima: {
        QWidget ablak;
        auto *mezo = new DatumValaszto(&ablak);
        auto *sor = new QHBoxLayout(&ablak);
        sor->addWidget(mezo);
        sor->addWidget(new QLineEdit(&ablak));
        ablak.show();
        Aktivalasig(&ablak);
        lepesek(mezo);
        return;
    }
    }
}

// One step of the user's in the date field, by the keys and the mouse as offscreen tests give them,
// to the widget that has the focus (the open calendar's too): a key by its name ("kp," the keypad's
// decimal key), "wheel+" or "wheel-" (one notch of the wheel over the field, whether it has the
// focus or not), "menu:" and an item of the field's right-click menu ("copy", "paste", "delete",
// "all", "up", "down"), "away" (another window made active and then this one again), "drag:" from one
// character of the text to another, "shiftclick:" or "dblclick:" at a character, "im:" and the text
// an input method commits, "calclose" (the open calendar closed as a click elsewhere closes it),
// "text:" and the text the field must show, "elsewhere" (the field must not have the focus), or
// text typed.
void SzerkesztoBillentyuk::datumLepes(DatumValaszto *mezo, const QString &lepes)
{
    static const QHash<QString, std::pair<Qt::Key, Qt::KeyboardModifiers>> billentyuk{
        {QStringLiteral("Tab"), {Qt::Key_Tab, Qt::NoModifier}},          {QStringLiteral("End"), {Qt::Key_End, Qt::NoModifier}},
        {QStringLiteral("Home"), {Qt::Key_Home, Qt::NoModifier}},        {QStringLiteral("Right"), {Qt::Key_Right, Qt::NoModifier}},
        {QStringLiteral("Left"), {Qt::Key_Left, Qt::NoModifier}},        {QStringLiteral("Up"), {Qt::Key_Up, Qt::NoModifier}},
        {QStringLiteral("Down"), {Qt::Key_Down, Qt::NoModifier}},        {QStringLiteral("PgUp"), {Qt::Key_PageUp, Qt::NoModifier}},
        {QStringLiteral("PgDn"), {Qt::Key_PageDown, Qt::NoModifier}},    {QStringLiteral("Return"), {Qt::Key_Return, Qt::NoModifier}},
        {QStringLiteral("Del"), {Qt::Key_Delete, Qt::NoModifier}},       {QStringLiteral("BS"), {Qt::Key_Backspace, Qt::NoModifier}},
        {QStringLiteral("F4"), {Qt::Key_F4, Qt::NoModifier}},            {QStringLiteral("alt+Down"), {Qt::Key_Down, Qt::AltModifier}},
        {QStringLiteral("ctrl+a"), {Qt::Key_A, Qt::ControlModifier}},    {QStringLiteral("ctrl+v"), {Qt::Key_V, Qt::ControlModifier}},
        {QStringLiteral("ctrl+z"), {Qt::Key_Z, Qt::ControlModifier}},    {QStringLiteral("ctrl+x"), {Qt::Key_X, Qt::ControlModifier}},
        {QStringLiteral("numlock"), {Qt::Key_NumLock, Qt::NoModifier}}, {QStringLiteral("capslock"), {Qt::Key_CapsLock, Qt::NoModifier}},
        {QStringLiteral("Esc"), {Qt::Key_Escape, Qt::NoModifier}},
    };
    auto *szoveg = mezo->findChild<QLineEdit *>();
    static const QHash<QString, QString> menuElemek{
        {QStringLiteral("copy"), QLineEdit::tr("&Copy")},   {QStringLiteral("paste"), QLineEdit::tr("&Paste")},
        {QStringLiteral("delete"), QLineEdit::tr("Delete")}, {QStringLiteral("all"), QLineEdit::tr("Select All")},
        {QStringLiteral("up"), QAbstractSpinBox::tr("&Step up")}, {QStringLiteral("down"), QAbstractSpinBox::tr("Step &down")},
    };
    // The offscreen screen, as a window manager does not, may leave no window active once the
    // calendar closed: the window is made active as the user comes back to it.
    if (!QApplication::focusWidget() || !QApplication::focusWidget()->isVisible())
        Aktivalasig(mezo->window());
    QWidget *fokusz = QApplication::focusWidget();
    ASSERT_TRUE(fokusz) << lepes.toStdString();
    if (billentyuk.contains(lepes)) {
        const auto [key, modifiers] = billentyuk.value(lepes);
        QTest::keyClick(fokusz, key, modifiers);
    } else if (lepes == QLatin1String("kp,")) {
        // The Hungarian keypad's decimal key.
        QTest::sendKeyEvent(QTest::Click, fokusz, Qt::Key_Comma, QStringLiteral(","), Qt::KeypadModifier);
    } else if (lepes.startsWith(QLatin1String("wheel"))) {
        // A real wheel gives the focus to a field whose policy takes it before the field sees the
        // notch; a sent event does not.
        if ((mezo->focusPolicy() & Qt::WheelFocus) == Qt::WheelFocus)
            mezo->setFocus(Qt::MouseFocusReason);
        const QPointF kozep = mezo->rect().center();
        QWheelEvent kerek(kozep, mezo->mapToGlobal(kozep), QPoint(), QPoint(0, lepes.endsWith(u'+') ? 120 : -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(mezo, &kerek);
    } else if (lepes.startsWith(QLatin1String("menu:"))) {
        const QString felirat = menuElemek.value(lepes.mid(5));
        ASSERT_FALSE(felirat.isEmpty()) << lepes.toStdString();
        QTimer::singleShot(0, [felirat] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            ASSERT_TRUE(menu);
            for (QAction *a : menu->actions())
                if (a->text().section(u'\t', 0, 0) == felirat) {
                    EXPECT_TRUE(a->isEnabled()) << felirat.toStdString();
                    menu->setActiveAction(a);
                    QTest::keyClick(menu, Qt::Key_Return);
                    return;
                }
            ADD_FAILURE() << felirat.toStdString();
            menu->close();
        });
        QContextMenuEvent menuKeres(QContextMenuEvent::Mouse, mezo->rect().center(), mezo->mapToGlobal(mezo->rect().center()));
        QApplication::sendEvent(mezo, &menuKeres);
        // The offscreen screen leaves no window active after a menu, as a window manager does.
        Aktivalasig(mezo->window());
    } else if (lepes.startsWith(QLatin1String("drag:"))) {
        const QStringList hatarok = lepes.mid(5).split(u'-');
        const QPoint ig = KarakterHelye(mezo, hatarok.value(1).toInt());
        QTest::mousePress(szoveg, Qt::LeftButton, {}, KarakterHelye(mezo, hatarok.value(0).toInt()));
        QMouseEvent mozgas(QEvent::MouseMove, ig, szoveg->mapToGlobal(ig), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(szoveg, &mozgas);
        QTest::mouseRelease(szoveg, Qt::LeftButton, {}, ig);
    } else if (lepes.startsWith(QLatin1String("shiftclick:"))) {
        QTest::mouseClick(szoveg, Qt::LeftButton, Qt::ShiftModifier, KarakterHelye(mezo, lepes.mid(11).toInt()));
    } else if (lepes.startsWith(QLatin1String("dblclick:"))) {
        QTest::mouseDClick(szoveg, Qt::LeftButton, {}, KarakterHelye(mezo, lepes.mid(9).toInt()));
    } else if (lepes.startsWith(QLatin1String("im:"))) {
        QInputMethodEvent bevitel;
        bevitel.setCommitString(lepes.mid(3));
        QApplication::sendEvent(fokusz, &bevitel);
    } else if (lepes == QLatin1String("calclose")) {
        QWidget *naptar = QApplication::activePopupWidget();
        ASSERT_TRUE(naptar);
        naptar->close();
        Aktivalasig(mezo->window());
    } else if (lepes.startsWith(QLatin1String("text:"))) {
        EXPECT_EQ(szoveg->text(), lepes.mid(5));
    } else if (lepes == QLatin1String("elsewhere")) {
        EXPECT_FALSE(mezo->hasFocus());
    } else if (lepes == QLatin1String("away")) {
        // A window of its own, which the modal window does not block.
        QWidget masik(mezo->window(), Qt::Window);
        masik.show();
        masik.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&masik] { return QApplication::activeWindow() == &masik; }));
        EXPECT_FALSE(mezo->hasFocus());
        masik.hide();
        Aktivalasig(mezo->window());
        ASSERT_TRUE(QTest::qWaitFor([mezo] { return mezo->hasFocus(); }));
    } else {
        // Each key to the widget that has the focus as it comes: a character typed into the calendar
        // closes it.
        for (const QChar c : lepes) {
            if (!QApplication::focusWidget() || !QApplication::focusWidget()->isVisible())
                Aktivalasig(mezo->window());
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
        }
    }
}

// Every way a user changes a date ends in the date the field shows, judged whole when the typing
// ends in its window: typing, Delete and Backspace of a part, a month over a day it lacks, another
// window in the middle of a date, the wheel, the right-click menu and pasting. Each case starts
// from a date set in the field, the field entered by Tab, its year selected; the date read at the
// end and the messages shown. Today is 2026.12.17.
TEST_F(SzerkesztoBillentyuk, EveryPathToADateIsJudgedAsTheFieldShowsIt)
{
    const QDate ma(2026, 12, 17);
    sys::setClock([ma] { return QDateTime(ma, QTime(9, 0)); });
    const auto oraVissza = qScopeGuard([] { sys::setClock({}); });
    const QString hibas = QStringLiteral("Hibás dátum!");
    // The window's own message for a date later than today.
    const QString kesobbi = QStringLiteral("később");
    const int dok = int(DatumAblak::Bevetelezes) | int(DatumAblak::Leltar);
    const int mind = dok | int(DatumAblak::Szuro);
    const int szuro = int(DatumAblak::Szuro);
    const int sima = int(DatumAblak::Sima);
    const struct {
        int ablakok;
        QDate elotte;
        const char *lepesek;   // the steps, separated by "|"
        QDate datum;
        QStringList uzenetek;
        const char *vagolap = "";
    } esetek[] = {
        // Typed whole, with the keypad's comma between the parts; later than today, however far.
        {mind, {2026, 11, 30}, "2026.12.05|Tab", {2026, 12, 5}, {}},
        {mind, {2026, 11, 30}, "2026,12,05|Tab", {2026, 12, 5}, {}},
        {mind, {2026, 11, 30}, "2026|kp,|1|kp,|5", {2026, 1, 5}, {}},
        {dok, {2026, 11, 30}, "2026.12.24|Tab", {2026, 11, 30}, {kesobbi}},
        {dok, {2026, 11, 30}, "2100.01.01|Tab", {2026, 11, 30}, {kesobbi}},
        {szuro, {2026, 11, 30}, "2100.01.01|Tab", {2026, 11, 30}, {hibas}},
        // Delete and Backspace: a document's date loses the part; a filter's date is emptied, and
        // the digits after it begin a new date at its first part.
        {dok, {2026, 11, 30}, "End|Del|02|Tab", {2026, 11, 2}, {}},
        {dok, {2026, 11, 30}, "Right|Del|05|Tab", {2026, 5, 30}, {}},
        {dok, {2026, 11, 30}, "End|Del|Tab", {2026, 11, 30}, {hibas}},
        {szuro, {2026, 1, 1}, "End|Del|Tab", {}, {}},
        {szuro, {2026, 1, 1}, "End|Del|15|Tab", {}, {hibas}},
        {szuro, {2026, 1, 1}, "End|Del|2026.03.04|Tab", {2026, 3, 4}, {}},
        {mind, {2026, 11, 30}, "Right|BS|3|Tab", {2026, 3, 30}, {}},
        // A month or year typed over a day it lacks gives the month's last day, shown and read.
        {mind, {2026, 12, 31}, "Right|11|Tab", {2026, 11, 30}, {}},
        {mind, {2026, 12, 31}, "2026.11|Tab", {2026, 11, 30}, {}},
        {mind, {2026, 3, 31}, "Right|02|Tab", {2026, 2, 28}, {}},
        {mind, {2026, 1, 31}, "2026.2|Tab", {2026, 2, 28}, {}},
        {mind, {2024, 2, 29}, "2023|Tab", {2023, 2, 28}, {}},
        {mind, {2026, 11, 30}, "ctrl+a|2026.11.31", {2026, 11, 30}, {hibas}},
        // A date finished by a short day shows padded once taken; a digit past it is refused alone.
        {mind, {2026, 11, 30}, "2026.1.5|text:2026. 01. 05.|Tab", {2026, 1, 5}, {}},
        {mind, {2026, 11, 30}, "2026.10.05|1|text:2026. 10. 05.|Tab", {2026, 10, 5}, {hibas}},
        // A month left as "0" is refused at once, also by the mouse choosing another part.
        {mind, {2026, 11, 30}, "Right|0|drag:7-11|text:2026. 11. 30.|Tab", {2026, 11, 30}, {hibas}},
        // Another window in the middle of a date: the typing goes on when the user comes back.
        {mind, {2026, 11, 30}, "2026.1|away|2.05|Tab", {2026, 12, 5}, {}},
        {mind, {2026, 11, 17}, "2026.1|away|Tab", {2026, 1, 17}, {}},
        // The wheel steps the part chosen, a date being typed judged first.
        {mind, {2026, 11, 30}, "End|wheel-", {2026, 11, 29}, {}},
        {mind, {2026, 11, 30}, "Right|wheel-", {2026, 10, 30}, {}},
        {mind, {2026, 11, 20}, "2026.12.1|wheel+", {2026, 12, 2}, {}},
        {dok, {2026, 11, 30}, "2027|wheel+", {2026, 11, 30}, {kesobbi}},
        // The right-click menu goes the keys' ways.
        {dok, {2026, 11, 30}, "menu:paste|Tab", {2026, 11, 30}, {kesobbi}, "2026.12.24"},
        {dok, {2026, 11, 30}, "menu:paste|Tab", {2026, 11, 30}, {kesobbi}, "20261224"},
        {mind, {2026, 11, 30}, "menu:paste|Tab", {2026, 10, 1}, {}, "2026.10.01"},
        {mind, {2026, 11, 30}, "menu:paste|Tab", {2026, 11, 30}, {hibas}, "nem dátum"},
        {dok, {2026, 11, 30}, "End|menu:delete|02|Tab", {2026, 11, 2}, {}},
        {szuro, {2026, 11, 30}, "menu:delete|Tab", {}, {}},
        {mind, {2026, 11, 30}, "menu:all|2026.10.05", {2026, 10, 5}, {}},
        {mind, {2026, 11, 30}, "Right|menu:down", {2026, 10, 30}, {}},
        {mind, {2026, 11, 30}, "2026.1|menu:up|Tab", {2026, 2, 28}, {}},
        {mind, {2026, 11, 30}, "ctrl+v|Tab", {2026, 10, 1}, {}, "2026,10,01"},
        // Digits typed into the open calendar are typed into the field from its first part; only a
        // day picked there changes the date, judged as a typed one, and any other close keeps it.
        {dok, {2026, 11, 30}, "F4|20270105|Tab", {2026, 11, 30}, {kesobbi}},
        {szuro, {2026, 11, 30}, "F4|20270105|Tab", {2027, 1, 5}, {}},
        {mind, {2026, 11, 30}, "alt+Down|20260305", {2026, 3, 5}, {}},
        {mind, {2026, 11, 30}, "F4|2026.3.5|Tab", {2026, 3, 5}, {}},
        {mind | sima, {2026, 11, 30}, "F4|Left|Left|calclose|Tab", {2026, 11, 30}, {}},
        {mind | sima, {2026, 11, 30}, "F4|Left|Left|F4|Tab", {2026, 11, 30}, {}},
        {mind, {2026, 11, 30}, "F4|Left|Return", {2026, 11, 29}, {}},
        {dok, {2026, 12, 17}, "F4|Right|Return", {2026, 12, 17}, {kesobbi}},
        {szuro, {}, "F4|Return", {2026, 12, 17}, {}},
        // A drag, a Shift+click or a double click takes the part it reaches, which the digits replace.
        {mind, {2026, 11, 30}, "End|drag:6-7|05|Tab", {2026, 5, 30}, {}},
        {mind, {2026, 11, 30}, "drag:11-10|15|Tab", {2026, 11, 15}, {}},
        {mind, {2026, 11, 30}, "drag:1-7|05|Tab", {2026, 5, 30}, {}},
        {mind, {2026, 11, 30}, "shiftclick:7|05|Tab", {2026, 5, 30}, {}},
        {mind, {2026, 11, 30}, "dblclick:11|15|Tab", {2026, 11, 15}, {}},
        // Every step steps the part chosen, wherever in its month the date stands, after a date typed
        // or pasted whole too; an empty date steps to today.
        {mind, {2025, 10, 31}, "Up", {2026, 10, 31}, {}},
        {mind, {2025, 10, 31}, "Right|Down", {2025, 9, 30}, {}},
        {mind, {2026, 10, 29}, "End|Up|Left|Up", {2026, 11, 30}, {}},
        {mind, {2026, 11, 30}, "2026.03.01|Up", {2026, 3, 2}, {}},
        {mind, {2026, 11, 30}, "2026.03.31|Home|Down", {2025, 3, 31}, {}},
        {mind, {2026, 11, 30}, "ctrl+v|Down", {2025, 10, 1}, {}, "2026.10.01"},
        {mind, {2025, 3, 15}, "Right|PgUp", {2025, 12, 15}, {}},
        {mind, {2025, 3, 15}, "End|PgDn", {2025, 3, 5}, {}},
        {szuro, {}, "Down", {2026, 12, 17}, {}},
        {szuro, {}, "wheel-", {2026, 12, 17}, {}},
        {szuro, {2025, 12, 31}, "menu:up", {2026, 12, 31}, {}},
        // A step past the latest date is refused with the window's message, the date kept.
        {dok, {2025, 12, 31}, "menu:up", {2025, 12, 31}, {kesobbi}},
        {dok, {2026, 11, 30}, "Right|Up", {2026, 11, 30}, {kesobbi}},
        {dok, {2026, 12, 10}, "End|PgUp", {2026, 12, 10}, {kesobbi}},
        // The wheel over a field without the focus changes nothing.
        {mind, {2026, 11, 30}, "Tab|wheel-|elsewhere", {2026, 11, 30}, {}},
        // A key that is no command and that the field does not take leaves the typing going.
        {mind, {2026, 11, 30}, "2026.1|ctrl+z|2.05|Tab", {2026, 12, 5}, {}},
        {mind, {2026, 11, 30}, "2026.1|ctrl+x|2.05|Tab", {2026, 12, 5}, {}},
        {mind, {2026, 11, 30}, "2026.1|numlock|capslock|2.05|Tab", {2026, 12, 5}, {}},
        // An empty date selected whole and left stays empty; the digits typed after Delete show as typed.
        {szuro, {}, "ctrl+a|Tab", {}, {}},
        {szuro, {}, "menu:all|Tab", {}, {}},
        {szuro, {2026, 1, 1}, "End|Del|15|text:15. . .|Tab", {}, {hibas}},
        // What an input method commits is typed as keys type it.
        {dok, {2026, 11, 30}, "Right|im:12|Tab", {2026, 11, 30}, {kesobbi}},
        {mind, {2026, 11, 30}, "im:2026.10.05", {2026, 10, 5}, {}},
    };
    const auto kesobbiUzenet = [](DatumAblak ablak) {
        return ablak == DatumAblak::Leltar ? QStringLiteral("A korrekció dátuma nem lehet későbbi a mai napnál!")
                                           : QStringLiteral("A bizonylat kelte nem lehet későbbi a mai napnál!");
    };
    for (const DatumAblak ablak : {DatumAblak::Bevetelezes, DatumAblak::Leltar, DatumAblak::Szuro, DatumAblak::Sima}) {
        datumMezoben(ablak, [&](DatumValaszto *mezo) {
            for (const auto &e : esetek) {
                if (!(e.ablakok & int(ablak)))
                    continue;
                SCOPED_TRACE(QStringLiteral("%1 over %2 (%3)").arg(QLatin1String(e.lepesek), e.elotte.toString(Qt::ISODate)).arg(int(ablak)).toStdString());
                QGuiApplication::clipboard()->setText(QString::fromUtf8(e.vagolap));
                // Each row starts with no popup: a calendar the row before left open is closed.
                if (QWidget *nyitott = QApplication::activePopupWidget())
                    nyitott->close();
                mezo->setDatum(e.elotte);
                mezo->clearFocus();
                mezo->setFocus(Qt::TabFocusReason);
                ASSERT_TRUE(mezo->hasFocus());
                m_messages->clear();
                for (const QString &lepes : QString::fromUtf8(e.lepesek).split(u'|'))
                    datumLepes(mezo, lepes);
                EXPECT_EQ(mezo->datum(), e.datum);
                QStringList uzenetek = e.uzenetek;
                uzenetek.replaceInStrings(kesobbi, kesobbiUzenet(ablak));
                EXPECT_EQ(m_messages->texts(), uzenetek);
            }
        });
    }
}

// A date typed whole, or pasted, is taken: Esc after it, the user then staying in the window, or a
// digit typed past it, which alone is refused, never gives back the date from before. Typed into the
// date where a new receipt (after its partner) and a new stocktake correction put the focus, and saved
// by F10.
TEST_F(SzerkesztoBillentyuk, ADateTypedWholeOrPastedIsTaken)
{
    sys::setClock([] { return QDateTime(QDate(2026, 12, 17), QTime(9, 0)); });
    const auto oraVissza = qScopeGuard([] { sys::setClock({}); });
    const QString kerdes = QStringLiteral("Biztos benne, hogy nem menti el az adatokat?");
    const struct {
        const char *lepesek;   // separated by "|"
        const char *vagolap;
        QStringList uzenetek;
    } esetek[] = {
        {"2026.10.05|Esc", "", {kerdes}},
        {"ctrl+v|Esc", "2026.10.05", {kerdes}},
        {"2026.10.05|1", "", {QStringLiteral("Hibás dátum!")}},
    };
    const auto gepeles = [&](DatumValaszto *kelt, const char *lepesek) {
        ASSERT_EQ(QApplication::focusWidget(), kelt);
        // Esc asks whether to leave without saving: the user stays.
        if (QByteArray(lepesek).contains("Esc"))
            m_messages->answer(QMessageBox::No);
        for (const QString &lepes : QString::fromUtf8(lepesek).split(u'|'))
            datumLepes(kelt, lepes);
        GombBillentyu(QApplication::focusWidget(), Qt::Key_F10);
        EXPECT_FALSE(kelt->window()->isVisible());
    };
    for (const auto &e : esetek) {
        SCOPED_TRACE(e.lepesek);
        QGuiApplication::clipboard()->setText(QString::fromUtf8(e.vagolap));
        EXPECT_EQ(keltGepelessel([&](BizonylatKiallitas &b) { gepeles(b.KeltEdit, e.lepesek); }), e.uzenetek);
        EXPECT_EQ(utolsoKelt(), QDate(2026, 10, 5));
        EXPECT_EQ(szerkesztoben<TLeltarKiallitForm>(&TMainForm::UjLeltarAct,
                                                    [&](TLeltarKiallitForm &l) {
                                                        leltarSorral(l);
                                                        gepeles(l.DBKelt, e.lepesek);
                                                    }),
                  e.uzenetek);
        EXPECT_EQ(db::scalar(mainDb(), QStringLiteral("select kelt from leltar order by id desc limit 1")).toDate(), QDate(2026, 10, 5));
    }
}

// The receipts the register lists once lepesek ran in it, the register opened by its menu item.
QStringList BevetelezesekListaja(TMainForm *foablak, const std::function<void(QDialog *lista)> &lepesek)
{
    QStringList listazott;
    HaMegnyilik([&](QDialog *lista) {
        lepesek(lista);
        listazott = ListaOszlop(dynamic_cast<Nyilvantartas *>(lista), QStringLiteral("BIZONYLATSZAM"));
        lista->reject();
    });
    foablak->BevetelezesekAct->trigger();
    EXPECT_FALSE(NemNyiltMeg());
    return listazott;
}

// A date half typed ends with its window, unjudged, as Esc ends it. In the receipts register's
// filter, opened by F4, "2026.1" is typed over the "to" date's year (2026.12.31); then the filter
// is closed by its window's close button, or left for another window while the filter moves its
// focus to "Partner neve". Opened again by F4, or come back to, the field shows the date it reads,
// and "Rendben" lists the receipts of 2026.11.30 and 2026.12.01.
TEST_F(SzerkesztoBillentyuk, AHalfTypedDateEndsWithItsWindow)
{
    sys::setClock([] { return QDateTime(QDate(2026, 12, 17), QTime(9, 0)); });
    const auto oraVissza = qScopeGuard([] { sys::setClock({}); });
    fej(QStringLiteral("bevetbizonylat"), QDate(2026, 11, 30));
    fej(QStringLiteral("bevetbizonylat"), QDate(2026, 12, 1));
    // The "to" date as the user sees it with the focus elsewhere in the filter; then "Rendben".
    const auto szures = [](BizonylatSzuroAblak *szuro) {
        EXPECT_NE(QApplication::focusWidget(), szuro->keltig);
        EXPECT_EQ(szuro->keltig->findChild<QLineEdit *>()->text(), QStringLiteral("2026. 12. 31."));
        EXPECT_EQ(szuro->keltig->datum(), QDate(2026, 12, 31));
        GombBillentyu(QApplication::focusWidget(), Qt::Key_R, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([szuro] { return !szuro->isVisible(); }));
    };
    for (const bool bezarva : {true, false}) {
        SCOPED_TRACE(bezarva ? "closed" : "left for another window");
        const QStringList listazott = BevetelezesekListaja(m_mainForm.get(), [&](QDialog *lista) {
            Aktivalasig(lista);
            HaMegnyilik([&](QDialog *d) {
                auto *szuro = dynamic_cast<BizonylatSzuroAblak *>(d);
                ASSERT_TRUE(szuro);
                Aktivalasig(szuro);
                datumraKattintas(szuro->keltig, 2);
                QTest::keyClicks(szuro->keltig, QStringLiteral("2026.1"));
                if (bezarva) {
                    szuro->close();
                    return;
                }
                QWidget masik(szuro, Qt::Window);
                masik.show();
                Aktivalasig(&masik);
                szuro->ugyfelnev->setFocus();
                masik.hide();
                Aktivalasig(szuro);
                szures(szuro);
            });
            AblakBillentyu(lista, Qt::Key_F4, Qt::NoModifier);
            EXPECT_FALSE(NemNyiltMeg());
            if (bezarva) {
                HaMegnyilik([&](QDialog *d) {
                    auto *szuro = dynamic_cast<BizonylatSzuroAblak *>(d);
                    ASSERT_TRUE(szuro);
                    Aktivalasig(szuro);
                    szures(szuro);
                });
                AblakBillentyu(lista, Qt::Key_F4, Qt::NoModifier);
                EXPECT_FALSE(NemNyiltMeg());
            }
        });
        EXPECT_EQ(listazott, (QStringList{QStringLiteral("X-1"), QStringLiteral("X-2")}));
        EXPECT_EQ(m_messages->texts(), QStringList());
    }
}

// "Mégse" clicked with a date half typed that would be refused drops the typing as Esc does, and
// the window's own cancel runs with no word of the date: the filter closes, and the receipt asks its
// question alone.
TEST_F(SzerkesztoBillentyuk, TheCancelButtonDropsAHalfTypedDate)
{
    sys::setClock([] { return QDateTime(QDate(2026, 12, 17), QTime(9, 0)); });
    const auto oraVissza = qScopeGuard([] { sys::setClock({}); });
    datumMezoben(DatumAblak::Szuro, [this](DatumValaszto *mezo) {
        auto *szuro = dynamic_cast<ParbeszedAblak *>(mezo->window());
        ASSERT_TRUE(szuro);
        mezo->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(mezo, QStringLiteral("20"));
        QTest::mouseClick(szuro->MegseBtn, Qt::LeftButton);
        EXPECT_FALSE(szuro->isVisible());
        EXPECT_EQ(mezo->datum(), QDate(2026, 12, 31));
        EXPECT_EQ(m_messages->texts(), QStringList());
    });
    for (const DatumAblak ablak : {DatumAblak::Bevetelezes, DatumAblak::Leltar}) {
        datumMezoben(ablak, [this](DatumValaszto *mezo) {
            auto *szerkeszto = dynamic_cast<BizonylatSzerkeszto *>(mezo->window());
            ASSERT_TRUE(szerkeszto);
            mezo->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(mezo, QStringLiteral("2027"));
            m_messages->answer(QMessageBox::Yes);
            QTest::mouseClick(szerkeszto->MegseBtn, Qt::LeftButton);
            EXPECT_FALSE(szerkeszto->isVisible());
            EXPECT_EQ(m_messages->texts(), QStringList{QStringLiteral("Biztos benne, hogy nem menti el az adatokat?")});
        });
    }
}

// A key with Alt that runs a command of the window judges a date being typed first: the filter's
// "Rendben" (Alt+R) runs on an empty date selected whole, and does not run on a date refused.
TEST_F(SzerkesztoBillentyuk, ACommandKeyWithAltJudgesTheDateFirst)
{
    const struct {
        const char *gepeles;
        bool lefutott;
        QDate keltig;
        QStringList uzenetek;
    } esetek[] = {
        {"ctrl+a", true, QDate(), {}},
        {"20", false, QDate(2026, 12, 31), {QStringLiteral("Hibás dátum!")}},
    };
    sys::setClock([] { return QDateTime(QDate(2026, 12, 17), QTime(9, 0)); });
    const auto oraVissza = qScopeGuard([] { sys::setClock({}); });
    for (const auto &e : esetek) {
        SCOPED_TRACE(e.gepeles);
        datumMezoben(DatumAblak::Szuro, [&](DatumValaszto *mezo) {
            auto *szuro = dynamic_cast<BizonylatSzuroAblak *>(mezo->window());
            ASSERT_TRUE(szuro);
            if (e.lefutott)
                mezo->setDatum(QDate());
            mezo->setFocus(Qt::TabFocusReason);
            datumLepes(mezo, QLatin1String(e.gepeles));
            QTest::keyClick(mezo, Qt::Key_R, Qt::AltModifier);
            // The button's key clicks it a moment later, as the user sees it pressed: a filter that
            // runs is waited for, however busy the machine; one that does not is given that moment.
            if (e.lefutott)
                EXPECT_TRUE(QTest::qWaitFor([szuro] { return !szuro->isVisible(); }));
            else
                EXPECT_FALSE(QTest::qWaitFor([szuro] { return !szuro->isVisible(); }, 500));
            EXPECT_EQ(mezo->datum(), e.keltig);
            EXPECT_EQ(m_messages->texts(), e.uzenetek);
        });
    }
}

// The date one step gives, reckoned apart from the field: the part stepped (0 the year, 1 the month,
// 2 the day, as shown) within its month or year, the day cut to the month's last.
QDate LepettDatum(const QDate &datum, int resz, int lepesek)
{
    int ev = datum.year();
    int honap = datum.month();
    int nap = datum.day();
    if (resz == 0)
        ev += lepesek;
    else if (resz == 1)
        honap = std::clamp(honap + lepesek, 1, 12);
    else
        nap = std::clamp(nap + lepesek, 1, QDate(ev, honap, 1).daysInMonth());
    return QDate(ev, honap, std::min(nap, QDate(ev, honap, 1).daysInMonth()));
}

// The nearest widget before (or after) the field that Tab stops at.
QWidget *TabSzomszed(QWidget *mezo, bool elotte)
{
    for (QWidget *w = elotte ? mezo->previousInFocusChain() : mezo->nextInFocusChain(); w != mezo;
         w = elotte ? w->previousInFocusChain() : w->nextInFocusChain())
        if (w->window() == mezo->window() && TabMegallo(w))
            return w;
    return nullptr;
}

// Every step of every part, on the first, 15th, 28th and last day of every month of a year, in the
// receipt's date (no later than today, 2026.12.17) and the receipts filter's "to" date: the field
// entered by Tab, by Shift+Tab (the part then reached by Right) or by a click on the part, and
// stepped by Up, Down, Page Up, Page Down, a notch of the wheel either way, or the menu's two steps.
// The date read is the date reckoned here, or, where that passes today in the receipt, the date as it
// was with the receipt's message; the menu's step is offered exactly where it changes the date or
// would pass today.
TEST_F(SzerkesztoBillentyuk, EveryStepOfEveryPartGivesTheDateReckoned)
{
    const QDate ma(2026, 12, 17);
    sys::setClock([ma] { return QDateTime(ma, QTime(9, 0)); });
    const auto oraVissza = qScopeGuard([] { sys::setClock({}); });
    const QString kesobbi = QStringLiteral("A bizonylat kelte nem lehet későbbi a mai napnál!");
    const QStringList lepesek{QStringLiteral("Up"),     QStringLiteral("Down"),     QStringLiteral("PgUp"),    QStringLiteral("PgDn"),
                              QStringLiteral("wheel+"), QStringLiteral("wheel-"),   QStringLiteral("menu+"),   QStringLiteral("menu-")};
    const QList<int> lepesSzam{1, -1, 10, -10, 1, -1, 1, -1};
    // The character of "2026. 11. 30." clicked for each part.
    const int kattintas[] = {1, 7, 11};
    // The menu's step up or down: whether it was offered, and chosen if it was.
    const auto menuLepes = [](DatumValaszto *mezo, bool fel) {
        bool kinalta = false;
        const QString felirat = fel ? QAbstractSpinBox::tr("&Step up") : QAbstractSpinBox::tr("Step &down");
        QTimer::singleShot(0, [&kinalta, felirat] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            ASSERT_TRUE(menu);
            for (QAction *a : menu->actions())
                if (a->text() == felirat && a->isEnabled()) {
                    kinalta = true;
                    menu->setActiveAction(a);
                    QTest::keyClick(menu, Qt::Key_Return);
                    return;
                }
            menu->close();
        });
        QContextMenuEvent menuKeres(QContextMenuEvent::Mouse, mezo->rect().center(), mezo->mapToGlobal(mezo->rect().center()));
        QApplication::sendEvent(mezo, &menuKeres);
        Aktivalasig(mezo->window());
        return kinalta;
    };
    for (const DatumAblak ablak : {DatumAblak::Bevetelezes, DatumAblak::Szuro}) {
        datumMezoben(ablak, [&](DatumValaszto *mezo) {
            QWidget *elotte = TabSzomszed(mezo, true);
            QWidget *utana = TabSzomszed(mezo, false);
            ASSERT_TRUE(elotte && utana);
            for (int honap = 1; honap <= 12; ++honap) {
                const int utolso = QDate(2026, honap, 1).daysInMonth();
                for (const int nap : {1, 15, 28, utolso}) {
                    const QDate kezdet(2026, honap, nap);
                    for (int ut = 0; ut < 3; ++ut) {
                        for (int resz = 0; resz < 3; ++resz) {
                            for (int l = 0; l < lepesek.size(); ++l) {
                                SCOPED_TRACE(QStringLiteral("%1 part %2 way %3 %4 (%5)")
                                                 .arg(kezdet.toString(Qt::ISODate))
                                                 .arg(resz)
                                                 .arg(ut)
                                                 .arg(lepesek[l])
                                                 .arg(int(ablak))
                                                 .toStdString());
                                mezo->setDatum(kezdet);
                                m_messages->clear();
                                if (ut == 2) {
                                    elotte->setFocus(Qt::TabFocusReason);
                                    datumraKattintas(mezo, kattintas[resz]);
                                } else {
                                    QWidget *honnan = ut == 0 ? elotte : utana;
                                    honnan->setFocus(Qt::TabFocusReason);
                                    QTest::keyClick(honnan, Qt::Key_Tab, ut == 0 ? Qt::NoModifier : Qt::ShiftModifier);
                                    for (int i = 0; i < resz; ++i)
                                        QTest::keyClick(mezo, Qt::Key_Right);
                                }
                                ASSERT_TRUE(mezo->hasFocus());
                                const QDate lepett = LepettDatum(kezdet, resz, lepesSzam[l]);
                                const bool kesobb = ablak == DatumAblak::Bevetelezes && lepett != kezdet && lepett > ma;
                                const QString &lepes = lepesek[l];
                                if (lepes.startsWith(QLatin1String("menu")))
                                    EXPECT_EQ(menuLepes(mezo, lepesSzam[l] > 0), lepett != kezdet);
                                else if (lepes.startsWith(QLatin1String("wheel")))
                                    datumLepes(mezo, lepes);
                                else
                                    QTest::keyClick(mezo, lepes == QLatin1String("Up") ? Qt::Key_Up
                                                          : lepes == QLatin1String("Down") ? Qt::Key_Down
                                                          : lepes == QLatin1String("PgUp") ? Qt::Key_PageUp
                                                                                            : Qt::Key_PageDown);
                                EXPECT_EQ(mezo->datum(), kesobb ? kezdet : lepett);
                                EXPECT_EQ(m_messages->texts(), kesobb ? QStringList{kesobbi} : QStringList());
                            }
                        }
                    }
                }
            }
        });
    }
}

// Esc closes a filter with a date half typed, which then does not matter; in an open calendar it
// closes the calendar on the date it opened on, whatever day its arrows moved to.
TEST_F(SzerkesztoBillentyuk, EscLeavesADateAsItWas)
{
    datumMezoben(DatumAblak::Szuro, [](DatumValaszto *mezo) {
        QWidget *szuro = mezo->window();
        mezo->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(mezo, QStringLiteral("2026.1"));
        QTest::keyClick(mezo, Qt::Key_Escape);
        EXPECT_FALSE(szuro->isVisible());
    });
    EXPECT_EQ(m_messages->texts(), QStringList());
    datumMezoben(DatumAblak::Bevetelezes, [this](DatumValaszto *mezo) {
        mezo->setDatum(QDate(2026, 12, 8));
        mezo->setFocus(Qt::TabFocusReason);
        QTest::keyClick(mezo, Qt::Key_F4);
        QCalendarWidget *naptar = mezo->calendarWidget();
        ASSERT_TRUE(QTest::qWaitFor([naptar] { return naptar->isVisible(); }));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
        EXPECT_EQ(naptar->selectedDate(), QDate(2026, 12, 7));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(naptar->isVisible());
        EXPECT_EQ(mezo->datum(), QDate(2026, 12, 8));
        EXPECT_EQ(m_messages->texts(), QStringList());
    });
}

// A click of the mouse button (1 the left, 2 the middle) at the middle of the widget, through the X
// server, as the user clicks; the program takes it as the caller waits. (xdotool's --sync would wait
// for a move that never comes where the pointer stands already.)
void KepernyoKattintas(QWidget *hova, int gomb = 1)
{
    const QPoint hely = hova->mapToGlobal(hova->rect().center());
    EXPECT_EQ(std::system(QStringLiteral("xdotool mousemove %1 %2 click %3").arg(hely.x()).arg(hely.y()).arg(gomb).toLatin1().constData()), 0);
}

// A stocktake correction's date typed as 2026.11.30, left by Tab and entered again by Shift+Tab,
// loses only the part deleted: the digits typed after Delete fill that part, and F10 saves the
// date shown.
TEST_F(SzerkesztoBillentyuk, DISABLED_DeleteInAStocktakeDateClearsItsPartOnARealScreen)
{
    sys::setClock([] { return QDateTime(QDate(2026, 12, 17), QTime(9, 0)); });
    const auto oraVissza = qScopeGuard([] { sys::setClock({}); });
    const struct {
        const char *billentyuk;
        QDate kelt;
    } esetek[] = {
        {"End Delete 0 2", QDate(2026, 11, 2)},
        {"Right Delete 0 5", QDate(2026, 5, 30)},
    };
    for (const auto &e : esetek) {
        SCOPED_TRACE(e.billentyuk);
        EXPECT_EQ(szerkesztoben<TLeltarKiallitForm>(&TMainForm::UjLeltarAct,
                                                    [&](TLeltarKiallitForm &l) {
                                                        ASSERT_TRUE(QTest::qWaitForWindowActive(&l));
                                                        leltarSorral(l);
                                                        ASSERT_EQ(QApplication::focusWidget(), l.DBKelt);
                                                        KepernyoBillentyuk("2 0 2 6 period 1 1 period 3 0 Tab shift+Tab");
                                                        KepernyoBillentyuk(e.billentyuk);
                                                        KepernyoBillentyu("F10");
                                                        EXPECT_TRUE(QTest::qWaitFor([&l] { return !l.isVisible(); }, 10000));
                                                    }),
                  QStringList());
        EXPECT_EQ(db::scalar(mainDb(), QStringLiteral("select kelt from leltar order by id desc limit 1")).toDate(), e.kelt);
    }
}

// In the receipts register's filter, whose "to" date starts at 12.31, a month typed over that day
// shows and gives the month's last day.
TEST_F(SzerkesztoBillentyuk, DISABLED_AMonthOverALateDayInAFilterOnARealScreen)
{
    sys::setClock([] { return QDateTime(QDate(2026, 12, 17), QTime(9, 0)); });
    const auto oraVissza = qScopeGuard([] { sys::setClock({}); });
    bool szurt = false;
    HaMegnyilik([&](QDialog *lista) {
        ASSERT_TRUE(AktivLett(lista));
        HaMegnyilik([&](QDialog *d) {
            auto *szuro = dynamic_cast<BizonylatSzuroAblak *>(d);
            ASSERT_TRUE(szuro);
            ASSERT_TRUE(AktivLett(szuro));
            ASSERT_EQ(szuro->keltig->datum(), QDate(2026, 12, 31));
            datumraKattintas(szuro->keltig, 2);
            KepernyoBillentyuk("Right 1 1");
            EXPECT_EQ(szuro->keltig->findChild<QLineEdit *>()->text(), QStringLiteral("2026. 11. 30."));
            KepernyoBillentyu("Tab");
            EXPECT_EQ(szuro->keltig->datum(), QDate(2026, 11, 30));
            EXPECT_NE(QApplication::focusWidget(), szuro->keltig);
            KepernyoBillentyu("F10");
            szurt = QTest::qWaitFor([szuro] { return !szuro->isVisible(); }, 5000);
            EXPECT_EQ(szuro->Adatok().keltig, QDate(2026, 11, 30));
        });
        KepernyoBillentyu("F4");
        EXPECT_FALSE(NemNyiltMeg());
        lista->reject();
    });
    m_mainForm->BevetelezesekAct->trigger();
    EXPECT_FALSE(NemNyiltMeg());
    EXPECT_TRUE(szurt);
    EXPECT_EQ(m_messages->texts(), QStringList());
}

// The middle button pastes the text selected elsewhere into the receipt's date as Ctrl+V pastes: a
// date later than today is refused with the receipt's own message, another one is saved.
TEST_F(SzerkesztoBillentyuk, DISABLED_TheMiddleButtonPastesADateOnARealScreen)
{
    sys::setClock([] { return QDateTime(QDate(2026, 12, 17), QTime(9, 0)); });
    const auto oraVissza = qScopeGuard([] { sys::setClock({}); });
    const struct {
        const char *kijeloles;
        QDate kelt;
        QStringList uzenetek;
    } esetek[] = {
        {"2026.12.24", QDate(2026, 11, 30), {QStringLiteral("A bizonylat kelte nem lehet későbbi a mai napnál!")}},
        {"2026.10.01", QDate(2026, 10, 1), {}},
    };
    for (const auto &e : esetek) {
        SCOPED_TRACE(e.kijeloles);
        EXPECT_EQ(keltGepelessel([&](BizonylatKiallitas &b) {
                      ASSERT_TRUE(QTest::qWaitForWindowActive(&b));
                      KepernyoBillentyuk("2 0 2 6 period 1 1 period 3 0");
                      QGuiApplication::clipboard()->setText(QLatin1String(e.kijeloles), QClipboard::Selection);
                      KepernyoKattintas(b.KeltEdit, 2);
                      EXPECT_TRUE(QTest::qWaitFor(
                          [&] { return b.KeltEdit->datum() == e.kelt && m_messages->texts().size() == e.uzenetek.size(); }, 5000));
                  }),
                  e.uzenetek);
        EXPECT_EQ(utolsoKelt(), e.kelt);
    }
}

// The pointer moved to a character of the date's text and the button pressed there through the X
// server; "mousedown 1" and the like given as what to do.
void KepernyoEger(DatumValaszto *mezo, int karakter, const char *mit)
{
    const QPoint hely = mezo->findChild<QLineEdit *>()->mapToGlobal(KarakterHelye(mezo, karakter));
    EXPECT_EQ(std::system(QStringLiteral("xdotool mousemove %1 %2 %3").arg(hely.x()).arg(hely.y()).arg(QLatin1String(mit)).toLatin1().constData()), 0);
}

// In the receipt's date typed as 2026.11.30, through the X server: digits typed into the calendar
// opened by Alt+Down become the date typed from its first part, a later one refused with the
// receipt's message; a drag over the month takes the month, which the digits then replace; the
// wheel turned over the date after Tab left it changes nothing. F10 saves the date shown.
TEST_F(SzerkesztoBillentyuk, DISABLED_TheCalendarTheDragAndTheWheelOnARealScreen)
{
    sys::setClock([] { return QDateTime(QDate(2026, 12, 17), QTime(9, 0)); });
    const auto oraVissza = qScopeGuard([] { sys::setClock({}); });
    const QString kesobbi = QStringLiteral("A bizonylat kelte nem lehet későbbi a mai napnál!");
    const struct {
        const char *nev;
        std::function<void(BizonylatKiallitas &)> lepesek;
        QDate kelt;
        QStringList uzenetek;
    } esetek[] = {
        {"calendar", [](BizonylatKiallitas &b) {
             KepernyoBillentyu("alt+Down");
             QCalendarWidget *naptar = b.KeltEdit->calendarWidget();
             ASSERT_TRUE(QTest::qWaitFor([naptar] { return naptar->isVisible(); }));
             KepernyoBillentyuk("2 0 2 6 0 3 0 5");
             EXPECT_FALSE(naptar->isVisible());
         }, QDate(2026, 3, 5), {}},
        {"later in the calendar", [](BizonylatKiallitas &b) {
             KepernyoBillentyu("F4");
             QCalendarWidget *naptar = b.KeltEdit->calendarWidget();
             ASSERT_TRUE(QTest::qWaitFor([naptar] { return naptar->isVisible(); }));
             KepernyoBillentyuk("2 0 2 7 0 1 0 5");
         }, QDate(2026, 11, 30), {kesobbi}},
        {"drag", [](BizonylatKiallitas &b) {
             KepernyoBillentyu("End");
             KepernyoEger(b.KeltEdit, 6, "mousedown 1");
             KepernyoEger(b.KeltEdit, 8, "mouseup 1");
             KepernyoBillentyuk("0 5 Tab");
         }, QDate(2026, 5, 30), {}},
        {"wheel", [](BizonylatKiallitas &b) {
             KepernyoBillentyu("Tab");
             ASSERT_TRUE(QTest::qWaitFor([&b] { return QApplication::focusWidget() != b.KeltEdit; }));
             KepernyoEger(b.KeltEdit, 2, "click 5 click 5 click 4");
             QTest::qWait(300);
             EXPECT_NE(QApplication::focusWidget(), b.KeltEdit);
         }, QDate(2026, 11, 30), {}},
    };
    for (const auto &e : esetek) {
        SCOPED_TRACE(e.nev);
        EXPECT_EQ(keltGepelessel([&](BizonylatKiallitas &b) {
                      ASSERT_TRUE(QTest::qWaitForWindowActive(&b));
                      KepernyoBillentyuk("2 0 2 6 period 1 1 period 3 0");
                      e.lepesek(b);
                  }),
                  e.uzenetek);
        EXPECT_EQ(utolsoKelt(), e.kelt);
    }
}

// "Mégse" clicked through the X server with a date half typed that would be refused: the receipts
// filter closes with no word, and the receipt asks only its own question and saves nothing.
TEST_F(SzerkesztoBillentyuk, DISABLED_TheCancelButtonWithAHalfTypedDateOnARealScreen)
{
    sys::setClock([] { return QDateTime(QDate(2026, 12, 17), QTime(9, 0)); });
    const auto oraVissza = qScopeGuard([] { sys::setClock({}); });
    HaMegnyilik([&](QDialog *lista) {
        ASSERT_TRUE(AktivLett(lista));
        HaMegnyilik([&](QDialog *d) {
            auto *szuro = dynamic_cast<BizonylatSzuroAblak *>(d);
            ASSERT_TRUE(szuro);
            ASSERT_TRUE(AktivLett(szuro));
            datumraKattintas(szuro->keltig, 2);
            KepernyoBillentyuk("2 0");
            KepernyoKattintas(szuro->MegseBtn);
            EXPECT_TRUE(QTest::qWaitFor([szuro] { return !szuro->isVisible(); }, 5000));
            EXPECT_EQ(szuro->keltig->datum(), QDate(2026, 12, 31));
        });
        KepernyoBillentyu("F4");
        EXPECT_FALSE(NemNyiltMeg());
        lista->reject();
    });
    m_mainForm->BevetelezesekAct->trigger();
    EXPECT_FALSE(NemNyiltMeg());
    EXPECT_EQ(m_messages->texts(), QStringList());
    m_messages->clear();

    const int bizonylatok = db::scalar(mainDb(), QStringLiteral("select count(*) from bevetbizonylat")).toInt();
    szerkesztoben<BizonylatKiallitas>(&TMainForm::UjBevetelezesAct, [&](BizonylatKiallitas &b) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&b));
        sorral(b);
        b.KeltEdit->setFocus();
        KepernyoBillentyuk("2 0 2 7");
        m_messages->answer(QMessageBox::Yes);
        KepernyoKattintas(b.MegseBtn);
        EXPECT_TRUE(QTest::qWaitFor([&b] { return !b.isVisible(); }, 5000));
        EXPECT_EQ(m_messages->texts(), QStringList{QStringLiteral("Biztos benne, hogy nem menti el az adatokat?")});
    });
    EXPECT_EQ(db::scalar(mainDb(), QStringLiteral("select count(*) from bevetbizonylat")).toInt(), bizonylatok);
}

// The receipts register's filter closed by Alt+F4 through the window manager, with "2026.1" typed
// over the year of its "to" date (2026.12.31) after a click there: opened again by F4, the field
// shows the date it reads, and "Rendben" (Alt+R) lists the receipts of 2026.11.30 and 2026.12.01.
TEST_F(SzerkesztoBillentyuk, DISABLED_AFilterClosedByItsWindowDropsAHalfTypedDateOnARealScreen)
{
    sys::setClock([] { return QDateTime(QDate(2026, 12, 17), QTime(9, 0)); });
    const auto oraVissza = qScopeGuard([] { sys::setClock({}); });
    fej(QStringLiteral("bevetbizonylat"), QDate(2026, 11, 30));
    fej(QStringLiteral("bevetbizonylat"), QDate(2026, 12, 1));
    const QStringList listazott = BevetelezesekListaja(m_mainForm.get(), [&](QDialog *lista) {
        ASSERT_TRUE(AktivLett(lista));
        HaMegnyilik([&](QDialog *d) {
            auto *szuro = dynamic_cast<BizonylatSzuroAblak *>(d);
            ASSERT_TRUE(szuro);
            ASSERT_TRUE(AktivLett(szuro));
            KepernyoEger(szuro->keltig, 2, "click 1");
            KepernyoBillentyuk("2 0 2 6 period 1");
            // The window manager's key, which the program never sees.
            ASSERT_EQ(std::system("xdotool key alt+F4"), 0);
            EXPECT_TRUE(QTest::qWaitFor([szuro] { return !szuro->isVisible(); }, 5000));
        });
        KepernyoBillentyu("F4");
        EXPECT_FALSE(NemNyiltMeg());
        HaMegnyilik([&](QDialog *d) {
            auto *szuro = dynamic_cast<BizonylatSzuroAblak *>(d);
            ASSERT_TRUE(szuro);
            ASSERT_TRUE(AktivLett(szuro));
            EXPECT_NE(QApplication::focusWidget(), szuro->keltig);
            EXPECT_EQ(szuro->keltig->findChild<QLineEdit *>()->text(), QStringLiteral("2026. 12. 31."));
            EXPECT_EQ(szuro->keltig->datum(), QDate(2026, 12, 31));
            KepernyoBillentyu("alt+r");
            EXPECT_TRUE(QTest::qWaitFor([szuro] { return !szuro->isVisible(); }, 5000));
        });
        ASSERT_TRUE(AktivLett(lista));
        KepernyoBillentyu("F4");
        EXPECT_FALSE(NemNyiltMeg());
    });
    EXPECT_EQ(listazott, (QStringList{QStringLiteral("X-1"), QStringLiteral("X-2")}));
    EXPECT_EQ(m_messages->texts(), QStringList());
}

// A click on "Mentés" that ends a date the receipt refuses (the year 2027 typed over 2026.11.30)
// is answered by the receipt's own message box; the save does not run, the button is drawn up, the
// focus is back in the date, and the next click saves the date as it was.
TEST_F(SzerkesztoBillentyuk, DISABLED_AButtonClickedOnARefusedDateStaysUpOnARealScreen)
{
    sys::setClock([] { return QDateTime(QDate(2026, 12, 17), QTime(9, 0)); });
    const auto oraVissza = qScopeGuard([] { sys::setClock({}); });
    QString uzenet;
    EXPECT_EQ(keltGepelessel([&](BizonylatKiallitas &b) {
                  ASSERT_TRUE(QTest::qWaitForWindowActive(&b));
                  KepernyoBillentyuk("2 0 2 6 period 1 1 period 3 0 Home 2 0 2 7");
                  {
                      const RealMessages valodi;
                      bool bezarta = false;
                      HaMegnyilik([&](QDialog *d) {
                          auto *doboz = qobject_cast<QMessageBox *>(d);
                          ASSERT_TRUE(doboz);
                          uzenet = doboz->text();
                          ASSERT_TRUE(AktivLett(doboz));
                          KepernyoBillentyu("Return");
                          bezarta = QTest::qWaitFor([doboz] { return !doboz->isVisible(); }, 5000);
                      });
                      KepernyoKattintas(b.MentesBtn);
                      EXPECT_TRUE(QTest::qWaitFor([&] { return bezarta; }, 5000));
                      EXPECT_FALSE(NemNyiltMeg());
                  }
                  QTest::qWait(300);
                  EXPECT_TRUE(b.isVisible());
                  EXPECT_FALSE(b.MentesBtn->isDown());
                  EXPECT_TRUE(QTest::qWaitFor([&b] { return QApplication::focusWidget() == b.KeltEdit; }, 5000));
                  EXPECT_EQ(b.KeltEdit->datum(), QDate(2026, 11, 30));
                  KepernyoKattintas(b.MentesBtn);
                  EXPECT_TRUE(QTest::qWaitFor([&b] { return !b.isVisible(); }, 10000));
              }),
              QStringList());
    EXPECT_EQ(uzenet, QStringLiteral("A bizonylat kelte nem lehet későbbi a mai napnál!"));
    EXPECT_EQ(utolsoKelt(), QDate(2026, 11, 30));
}
