/*
 * Checks how windows and grids are sized, placed, styled and remembered, by calling the layout
 * helpers on small widgets built in the tests and comparing exact pixels, strings and fonts.
 * Window sizes and grid layouts travel through the user settings, seeded with RegIras and read
 * back with userValue, while window positions travel through the string Futas.AblakPoziciok. Steps
 * within a test build on what earlier steps stored, so their order matters. A window or grid is
 * "reopened" by building a new one with the same name or key, which leaves the stored value as the
 * only link between the two.
 */
#include "core/common.h"
#include "app/main.h"
#include "tests/fixture/programtest.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSortFilterProxyModel>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// The last argument is a marker that no expected value equals, so a setting that was never written
// cannot pass for an empty one.
QString userValue(const char *section, const QString &name)
{
    return RegOlvas(true, QString::fromLatin1(section), name, QStringLiteral("<nincs>"));
}

// The caller owns the parentless widget. The object name is the key under which size and position
// are stored, so two widgets with one name stand for the same window opened twice.
QWidget *ablak(const char *name, QSize size = QSize(300, 200))
{
    auto *w = new QWidget;
    w->setObjectName(QString::fromLatin1(name));
    w->resize(size);
    return w;
}

} // namespace

class Elrendezes : public ProgramTest {
protected:
    // A product list's grid: fields ID, MEGNEVEZES, TERMEKKOD, NETTOAR behind a sorting proxy.
    struct Racs {
        // Members are destroyed in reverse order: the view first, then the proxy, then the model,
        // so neither model dies while something still points at it.
        std::unique_ptr<QSqlQueryModel> model = std::make_unique<QSqlQueryModel>();
        std::unique_ptr<QSortFilterProxyModel> proxy = std::make_unique<QSortFilterProxyModel>();
        std::unique_ptr<QTableView> view = std::make_unique<QTableView>();
        // Returns the logical column, which stays the same when the user drags columns about, or
        // -1 when no field matches. Names are compared in upper case, although the query writes
        // them in lower case.
        int column(const char *field) const
        {
            for (int c = 0; c < model->columnCount(); ++c)
                if (GridMezoNev(view.get(), c) == QLatin1String(field))
                    return c;
            return -1;
        }
        // Here v is a visual position, and logicalIndex turns it into the column shown there.
        // Hidden sections are counted too, so a hidden ID still appears in the list.
        QStringList order() const
        {
            QStringList fields;
            for (int v = 0; v < view->horizontalHeader()->count(); ++v)
                fields << GridMezoNev(view.get(), view->horizontalHeader()->logicalIndex(v));
            return fields;
        }
        // The width is in characters, as the stored layout has it, not in pixels.
        int chars(const char *field) const { return GridOszlopSzelesseg(view.get(), column(field)); }
    };

    // The query needs no table and yields one row. The view and the proxy hold plain pointers to
    // each other's models, so the returned Racs has to stay alive while its view is used.
    std::unique_ptr<Racs> racs()
    {
        auto r = std::make_unique<Racs>();
        r->model->setQuery(QSqlQuery(QStringLiteral("select 1 as id, 'a' as megnevezes, 'k' as termekkod, 2.5 as nettoar"), mainDb()));
        r->proxy->setSourceModel(r->model.get());
        r->view->setModel(r->proxy.get());
        return r;
    }
};

// A normal window is stored as width, x, height; a maximized one as the word MAX, without a size.
TEST_F(Elrendezes, WindowSizeRoundTripsThroughTheUserSettings)
{
    std::unique_ptr<QWidget> w(ablak("ProbaForm"));
    w->resize(640, 480);
    AblakMeretMentes(w.get());
    EXPECT_EQ(userValue("AblakMeret", QStringLiteral("ProbaForm")), QStringLiteral("640x480"));
    std::unique_ptr<QWidget> reopened(ablak("ProbaForm"));
    AblakMeretBetoltes(reopened.get());
    EXPECT_EQ(reopened->size(), QSize(640, 480));

    w->setWindowState(Qt::WindowMaximized);
    AblakMeretMentes(w.get());
    EXPECT_EQ(userValue("AblakMeret", QStringLiteral("ProbaForm")), QStringLiteral("MAX"));
    std::unique_ptr<QWidget> maximized(ablak("ProbaForm"));
    AblakMeretBetoltes(maximized.get());
    EXPECT_TRUE(maximized->isMaximized());

    // A value that does not parse leaves the designed size, in normal state.
    RegIras(true, QStringLiteral("AblakMeret"), QStringLiteral("ProbaForm"), QStringLiteral("abc"));
    std::unique_ptr<QWidget> designed(ablak("ProbaForm", QSize(310, 210)));
    // Starting from maximized shows that loading really resets the state and does not merely leave
    // the window untouched.
    designed->setWindowState(Qt::WindowMaximized);
    AblakMeretBetoltes(designed.get());
    EXPECT_FALSE(designed->isMaximized());
    EXPECT_EQ(designed->size(), QSize(310, 210));

    // The main window has a default size (here narrowed to the 800-pixel screen); other windows keep
    // their designed one.
    std::unique_ptr<QWidget> main(ablak("MainForm"));
    AblakMeretBetoltes(main.get());
    EXPECT_EQ(main->size(), QSize(800, 720));
    std::unique_ptr<QWidget> other(ablak("MasikForm", QSize(310, 210)));
    AblakMeretBetoltes(other.get());
    EXPECT_EQ(other->size(), QSize(310, 210));
}

TEST_F(Elrendezes, WindowPositionsLastForTheRun)
{
    std::unique_ptr<QWidget> termekSzures(ablak("TermekSzuresForm"));
    termekSzures->move(40, 50);
    AblakPozicioMentes(termekSzures.get());
    // SzuresForm is also the tail of TermekSzuresForm, so a plain text search for the short name
    // would hit the longer window's entry. Having both in the string checks that whole names are
    // matched.
    std::unique_ptr<QWidget> szures(ablak("SzuresForm"));
    szures->move(100, 120);
    // Saving the size records the position as well, as the expected string shows;
    // AblakPozicioMentes is not called for this window until after the next move.
    AblakMeretMentes(szures.get());
    EXPECT_EQ(Futas.AblakPoziciok, QStringLiteral("SzuresForm=100,120|TermekSzuresForm=40,50|"));
    szures->move(110, 130);
    AblakPozicioMentes(szures.get());
    // The newest first, the earlier entry of the window gone, the other window's entry untouched.
    EXPECT_EQ(Futas.AblakPoziciok, QStringLiteral("SzuresForm=110,130|TermekSzuresForm=40,50|"));

    std::unique_ptr<QWidget> reopened(ablak("SzuresForm"));
    AblakElhelyezes(reopened.get());
    EXPECT_EQ(reopened->pos(), QPoint(110, 130));
    std::unique_ptr<QWidget> other(ablak("TermekSzuresForm"));
    AblakPozicioBetoltes(other.get());
    EXPECT_EQ(other->pos(), QPoint(40, 50));

    // After a restart the window keeps its designed position.
    Futas.AblakPoziciok.clear();
    std::unique_ptr<QWidget> restarted(ablak("SzuresForm"));
    restarted->move(7, 8);
    AblakPozicioBetoltes(restarted.get());
    EXPECT_EQ(restarted->pos(), QPoint(7, 8));
}

// The parent's centre is 100 + 400/2 = 300 across and 100 + 300/2 = 250 down. A 200 x 100 form
// centred there starts at 300 - 100 = 200 and 250 - 50 = 200.
TEST_F(Elrendezes, CentringKeepsTheCentre)
{
    std::unique_ptr<QWidget> parent(ablak("SzuloForm", QSize(400, 300)));
    parent->move(100, 100);
    std::unique_ptr<QWidget> form(ablak("GyerekForm", QSize(200, 100)));
    AblakKozepre(form.get(), parent.get());
    EXPECT_EQ(form->pos(), QPoint(200, 200));

    form->move(200, 150);
    form->resize(300, 200);
    int x = 0;
    int y = 0;
    // The centre has to be read before the form is resized: 200 + 300/2 = 350 and 150 + 200/2 =
    // 250.
    AblakKozeppont(form.get(), x, y);
    EXPECT_EQ(QPoint(x, y), QPoint(350, 250));
    form->resize(500, 400);
    // Around the remembered centre the larger form starts at 350 - 500/2 = 100 and 250 - 400/2 =
    // 50.
    AblakKozeppontra(form.get(), x, y);
    EXPECT_EQ(form->pos(), QPoint(100, 50));
}

// The offscreen screen is 800 x 800, smaller than the windows were drawn for.
TEST_F(Elrendezes, PlacedWindowsStayWholeOnTheScreen)
{
    const QRect kepernyo = QGuiApplication::primaryScreen()->availableGeometry();
    // All the rectangles below are worked out for this screen size, so the test stops here on any
    // other.
    ASSERT_EQ(kepernyo.size(), QSize(800, 800));
    // Replaces the whole position string with a single entry, opens a window of that name and
    // returns where it ended up, so one call leaves nothing for the next.
    const auto helye = [](const char *name, const QString &pozicio, QSize meret) {
        Futas.AblakPoziciok = QStringLiteral("%1=%2|").arg(QLatin1String(name), pozicio);
        std::unique_ptr<QWidget> w(ablak(name, meret));
        AblakPozicioBetoltes(w.get());
        return w->geometry();
    };
    // Negative coordinates are raised to the screen's edge, here 0,0.
    EXPECT_EQ(helye("CegForm", QStringLiteral("-38,-14"), QSize(300, 200)), QRect(0, 0, 300, 200));
    // At x = 700 a 300 wide window would end at 1000, so it moves left to 800 - 300 = 500; y rises
    // from -64 to 0.
    EXPECT_EQ(helye("PartnerForm", QStringLiteral("700,-64"), QSize(300, 200)), QRect(500, 0, 300, 200));
    // Only the bottom overflows: y becomes 800 - 200 = 600 and x stays 100.
    EXPECT_EQ(helye("PartnerForm", QStringLiteral("100,700"), QSize(300, 200)), QRect(100, 600, 300, 200));
    // Larger than the screen: the screen's size.
    EXPECT_EQ(helye("NagyForm", QStringLiteral("10,10"), QSize(900, 1000)), kepernyo);

    // Centred over a window near the edge, and centred on a point near it.
    std::unique_ptr<QWidget> szulo(ablak("SzuloForm", QSize(200, 100)));
    szulo->move(0, 700);
    std::unique_ptr<QWidget> form(ablak("GyerekForm", QSize(400, 300)));
    // The parent's centre is 100,750, so the form would start at -100,600. It is pushed right to 0
    // and up to 800 - 300 = 500.
    AblakKozepre(form.get(), szulo.get());
    EXPECT_EQ(form->geometry(), QRect(0, 500, 400, 300));
    // Centred on 790,10 the form would start at 590,-140; it ends at 800 - 400 = 400 and 0.
    AblakKozeppontra(form.get(), 790, 10);
    EXPECT_EQ(form->geometry(), QRect(400, 0, 400, 300));

    // A stored size larger than the screen, and content whose minimum is larger than the screen.
    RegIras(true, QStringLiteral("AblakMeret"), QStringLiteral("MeretForm"), QStringLiteral("1366x900"));
    std::unique_ptr<QWidget> meret(ablak("MeretForm"));
    AblakMeretBetoltes(meret.get());
    EXPECT_EQ(meret->geometry(), kepernyo);
    std::unique_ptr<QWidget> tartalom(ablak("TartalomForm"));
    auto *sor = new QVBoxLayout(tartalom.get());
    // Created without a parent; adding it to the layout hands it to the window, which deletes it.
    auto *nagy = new QWidget;
    nagy->setMinimumSize(1000, 900);
    sor->addWidget(nagy);
    // Showing the window makes the layout impose the 1000 x 900 minimum, so the helper has to fit
    // a window whose content asks for more than the screen has.
    tartalom->show();
    AblakKozepre(tartalom.get(), nullptr);
    // The intersection equals the frame only when the whole frame, title bar and borders included,
    // lies on the screen.
    EXPECT_EQ(tartalom->frameGeometry().intersected(kepernyo), tartalom->frameGeometry());
}

TEST_F(Elrendezes, GridLayoutRoundTripsThroughTheUserSettings)
{
    auto r = racs();
    // The hidden ID column is left out of the saved string.
    r->view->setColumnHidden(r->column("ID"), true);
    GridOszlopSzelessegBeallitas(r->view.get(), r->column("MEGNEVEZES"), 40);
    GridOszlopSzelessegBeallitas(r->view.get(), r->column("TERMEKKOD"), 15);
    GridOszlopSzelessegBeallitas(r->view.get(), r->column("NETTOAR"), 10);
    QHeaderView *header = r->view->horizontalHeader();
    // moveSection works with visual positions, hence the conversion from the logical column first.
    header->moveSection(header->visualIndex(r->column("TERMEKKOD")), 0);
    GridParameterMentes(r->view.get(), QStringLiteral("TermeknyilvForm.wwDBGrid1"));
    // Visible fields are written from left to right, each as field, &, width in characters, and a
    // closing bar.
    EXPECT_EQ(userValue("GridParameter", QStringLiteral("TermeknyilvForm.wwDBGrid1")),
              QStringLiteral("TERMEKKOD&15|MEGNEVEZES&40|NETTOAR&10|"));

    auto reopened = racs();
    EXPECT_EQ(GridParameterBetoltes(reopened->view.get(), QStringLiteral("TermeknyilvForm.wwDBGrid1")),
              QStringLiteral("TERMEKKOD&15|MEGNEVEZES&40|NETTOAR&10|"));
    // ID is not in the stored string, so it ends up behind the three fields that are.
    EXPECT_EQ(reopened->order(), QStringList({"TERMEKKOD", "MEGNEVEZES", "NETTOAR", "ID"}));
    EXPECT_EQ(reopened->chars("TERMEKKOD"), 15);
    EXPECT_EQ(reopened->chars("MEGNEVEZES"), 40);
    EXPECT_EQ(reopened->chars("NETTOAR"), 10);

    // With nothing stored under the key the result is empty and the columns keep the order of the
    // query.
    auto none = racs();
    EXPECT_EQ(GridParameterBetoltes(none->view.get(), QStringLiteral("Nincs")), QString());
    EXPECT_EQ(none->order(), QStringList({"ID", "MEGNEVEZES", "TERMEKKOD", "NETTOAR"}));
}

TEST_F(Elrendezes, GridLayoutWithADroppedColumn)
{
    // The dropped field still counts for the positions of the others; a bad width leaves the width.
    RegIras(true, QStringLiteral("GridParameter"), QStringLiteral("Lista"), QStringLiteral("REGIMEZO&20|NETTOAR&12|MEGNEVEZES&x|"));
    auto r = racs();
    const int width = r->view->columnWidth(r->column("MEGNEVEZES"));
    GridParameterBetoltes(r->view.get(), QStringLiteral("Lista"));
    // The stored positions are REGIMEZO 0, NETTOAR 1 and MEGNEVEZES 2. No column answers to
    // REGIMEZO, so ID keeps place 0, the next two take places 1 and 2, and TERMEKKOD is pushed to
    // the end.
    EXPECT_EQ(r->order(), QStringList({"ID", "NETTOAR", "MEGNEVEZES", "TERMEKKOD"}));
    EXPECT_EQ(r->chars("NETTOAR"), 12);
    EXPECT_EQ(r->view->columnWidth(r->column("MEGNEVEZES")), width);
}

// A column as wide as its caption, in the bold of a selected row, is saved in whole characters and
// reopens holding the caption whole; one the user made narrower than its caption stays narrower.
TEST_F(Elrendezes, GridLayoutKeepsTheCaptionsWhole)
{
    const QStringList feliratok = {QStringLiteral("Mennyiség"), QStringLiteral("ÁFA%"), QStringLiteral("Egységár"),
                                   QStringLiteral("Vtsz/Teszor"), QStringLiteral("Kedv."), QStringLiteral("Termékkód")};
    for (const QString &felirat : feliratok) {
        SCOPED_TRACE(felirat.toStdString());
        // Builds a new grid with the caption under test on NETTOAR. The caption is set on the
        // source model and reaches the header through the proxy.
        auto feliratos = [&] {
            auto r = racs();
            r->model->setHeaderData(r->column("NETTOAR"), Qt::Horizontal, felirat);
            return r;
        };
        auto r = feliratos();
        const int c = r->column("NETTOAR");
        // One character is narrower than any of these captions, so the column can only reach the
        // needed width if the helper widens it to fit the caption.
        GridOszlopTervezettSzelesseg(r->view.get(), c, 1);
        const int kell = r->view->horizontalHeader()->sectionSizeHint(c);
        EXPECT_GE(r->view->columnWidth(c), kell);
        GridParameterMentes(r->view.get(), QStringLiteral("Lista"));
        auto reopened = feliratos();
        GridParameterBetoltes(reopened->view.get(), QStringLiteral("Lista"));
        // Pixels become whole characters on saving and pixels again on loading; rounding down on
        // the way would cut the caption.
        EXPECT_GE(reopened->view->columnWidth(c), kell);

        // This setter applies the width as given, like a user dragging the column, so loading must
        // not widen it back to the caption.
        GridOszlopSzelessegBeallitas(r->view.get(), c, 2);
        GridParameterMentes(r->view.get(), QStringLiteral("Lista"));
        auto narrowed = feliratos();
        GridParameterBetoltes(narrowed->view.get(), QStringLiteral("Lista"));
        EXPECT_EQ(narrowed->chars("NETTOAR"), 2);
    }
}

TEST_F(Elrendezes, GridLayoutFollowsTheUser)
{
    RegIras(true, QStringLiteral("GridParameter"), QStringLiteral("Lista"), QStringLiteral("NETTOAR&12|MEGNEVEZES&30|"));
    auto r = racs();
    // Following is switched on before loading, so the moves and resizes made by the load itself
    // happen under watch. A save after the first of them would overwrite the layout still being
    // applied.
    GridParameterKovetes(r->view.get(), QStringLiteral("Lista"));
    GridParameterBetoltes(r->view.get(), QStringLiteral("Lista"));
    // Applying the stored layout saves nothing half done.
    EXPECT_EQ(userValue("GridParameter", QStringLiteral("Lista")), QStringLiteral("NETTOAR&12|MEGNEVEZES&30|"));
    // No save is called after this; the changed width has to reach the settings by itself.
    GridOszlopSzelessegBeallitas(r->view.get(), r->column("MEGNEVEZES"), 25);
    // Only the front is compared, because the fields missing from the stored layout may follow
    // with widths that depend on the font.
    EXPECT_TRUE(userValue("GridParameter", QStringLiteral("Lista")).startsWith(QStringLiteral("NETTOAR&12|MEGNEVEZES&25|")));
}

TEST_F(Elrendezes, TablazatBetumeretBySize)
{
    struct Case {
        int size;
        const char *body;
        int titleSize;
        int percent;
    };
    // The two small sizes use Tahoma with a title one point larger and rows at 120 percent; from 9
    // on it is Arial with an equal title size and less extra height.
    const Case cases[] = {{7, "Tahoma", 8, 120}, {8, "Tahoma", 9, 120}, {9, "Arial", 9, 110}, {12, "Arial", 12, 100}};
    for (const Case &c : cases) {
        Futas.GridBetumeret = c.size;
        QTableView grid;
        TablazatBetumeret(&grid);
        // BetuCsalad turns the wanted family into one the machine has, so the comparison does not
        // depend on Tahoma or Arial being installed.
        const QString body = BetuCsalad(QString::fromLatin1(c.body));
        EXPECT_TRUE(QFontDatabase::hasFamily(body)) << body.toStdString();
        EXPECT_EQ(QFontInfo(grid.font()).family(), body) << c.size;
        EXPECT_EQ(grid.font().pointSize(), c.size);
        EXPECT_EQ(QFontInfo(grid.horizontalHeader()->font()).family(), BetuCsalad(QStringLiteral("Arial")));
        EXPECT_EQ(grid.horizontalHeader()->font().pointSize(), c.titleSize);
        // A font 13 pixels high gives 16, and at 120 percent 19.2, rounded to 19.
        const int natural = QFontMetrics(grid.font()).height() + 3;
        EXPECT_EQ(grid.verticalHeader()->defaultSectionSize(), qRound(natural * c.percent / 100.0)) << c.size;
    }
}

// Each field gives an ascending and then a descending item, so 200 fields would need 400. The
// first 127 fields fill indexes 0 to 253, and index 254 holds the ascending item of F128, whose
// descending one no longer fits.
TEST_F(Elrendezes, RendezesMenuFeltoltesLimitsTo255Items)
{
    QStringList fields;
    for (int i = 1; i <= 200; ++i)
        fields << QStringLiteral("%1 as f%1").arg(i);
    QSqlQueryModel model;
    model.setQuery(QSqlQuery(QStringLiteral("select ") + fields.join(QLatin1Char(',')), mainDb()));
    model.setHeaderData(0, Qt::Horizontal, QStringLiteral("Első"));
    QTableView grid;
    grid.setModel(&model);
    QMenu popup;
    QStringList clicked;
    // F1 with DESC is the current order, so the second item gets the check mark.
    RendezesMenuFeltoltes(&popup, &grid, QStringLiteral("F1"), QStringLiteral("DESC"),
                          [&clicked](QAction *action) { clicked << action->data().toString() + QLatin1Char(' ') + action->text(); });
    const QList<QAction *> items = popup.actions();
    ASSERT_EQ(items.size(), 255);
    EXPECT_EQ(items.at(0)->text(), QStringLiteral("Első (növekvő)"));
    EXPECT_EQ(items.at(1)->text(), QStringLiteral("Első (csökkenő)"));
    EXPECT_FALSE(items.at(0)->isChecked());
    EXPECT_TRUE(items.at(1)->isChecked());
    EXPECT_EQ(items.at(254)->data().toString(), QStringLiteral("F128"));
    EXPECT_EQ(items.at(254)->text(), QStringLiteral("f128 (növekvő)"));
    // Index 3 is the second field, descending. Its data is the field name in upper case, while the
    // text falls back to the column name because no caption was set.
    items.at(3)->trigger();
    EXPECT_EQ(clicked, QStringList{QStringLiteral("F2 f2 (csökkenő)")});

    // Hidden fields get no item; filling again starts afresh.
    grid.setColumnHidden(0, true);
    // The 199 fields still visible would fill 398 items, so the limit applies again; a menu that
    // was not emptied first would hold more.
    RendezesMenuFeltoltes(&popup, &grid, QString(), QStringLiteral("ASC"), [](QAction *) {});
    EXPECT_EQ(popup.actions().size(), 255);
    EXPECT_EQ(popup.actions().at(0)->data().toString(), QStringLiteral("F2"));
}

// The buttons are told apart by their size: 75 x 70 gets the work area's colour and padding at the
// top, 178 x 70 the button colour and padding on the left, and 100 x 25 the button colour.
TEST_F(Elrendezes, GombokStilusa)
{
    Futas.GombSzin = QColor(10, 20, 30);
    Futas.MunkateruletSzin = QColor(40, 50, 60);
    QWidget window;
    auto *toolbar = new QPushButton(QStringLiteral("Új"), &window);
    toolbar->setFixedSize(75, 70);
    auto *menu = new QPushButton(QStringLiteral("&Termékek"), &window);
    menu->setFixedSize(178, 70);
    auto *plain = new QPushButton(QStringLiteral("Mégse"), &window);
    plain->setFixedSize(100, 25);
    // Set before styling, to show that a focus policy chosen by the form survives it.
    plain->setFocusPolicy(Qt::TabFocus);
    GombokStilusa(&window);
    EXPECT_EQ(toolbar->palette().color(QPalette::Button), Futas.MunkateruletSzin);
    EXPECT_EQ(menu->palette().color(QPalette::Button), Futas.GombSzin);
    EXPECT_EQ(plain->palette().color(QPalette::Button), Futas.GombSzin);
    EXPECT_EQ(toolbar->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(plain->focusPolicy(), Qt::TabFocus);
    EXPECT_TRUE(toolbar->styleSheet().contains(QStringLiteral("padding-top: 2px")));
    EXPECT_TRUE(menu->styleSheet().contains(QStringLiteral("padding-left: 5px")));
}

TEST_F(Elrendezes, RichEditAlapBetu)
{
    const QString serif = BetuCsalad(QStringLiteral("Times New Roman"));
    const QString mono = BetuCsalad(QStringLiteral("Courier New"));
    QTextDocument stored;
    stored.setDefaultFont(QFont(mono, 14));
    stored.setPlainText(QStringLiteral("sablon"));

    QTextEdit edit;
    edit.setFont(QFont(serif, 8));
    edit.setPlainText(QStringLiteral("megjegyzés"));
    // The template arrives as HTML; its font is applied to the note, but its text is not what the
    // test looks for.
    RichEditAlapBetu(&edit, stored.toHtml());
    QTextCursor cursor(edit.document());
    // charFormat describes the character before the cursor, so from the end it reports the font of
    // the last letter.
    cursor.movePosition(QTextCursor::End);
    EXPECT_EQ(cursor.charFormat().fontFamilies().toStringList(), QStringList{mono});
    EXPECT_EQ(cursor.charFormat().fontPointSize(), 14);
    // The user must not find the whole note selected, since the next key would then replace it.
    EXPECT_FALSE(edit.textCursor().hasSelection());

    // Without a template: the edit's font at 10 points, also for what is typed into an empty note.
    QTextEdit empty;
    empty.setFont(QFont(serif, 8));
    // A template of blanks counts as none.
    RichEditAlapBetu(&empty, QStringLiteral("  "));
    // An empty document has no character to inspect, so the format for the next typed one is read
    // instead.
    EXPECT_EQ(empty.currentCharFormat().fontFamilies().toStringList(), QStringList{serif});
    EXPECT_EQ(empty.currentCharFormat().fontPointSize(), 10);
}
