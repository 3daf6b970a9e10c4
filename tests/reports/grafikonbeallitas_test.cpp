/*
 * Checks how the chart window's choices travel between the stored settings, the window and the
 * chart. A typical test writes settings, opens the window through the fixture's nyitas(), looks at
 * its combos, actions and chart, then closes it with reject() and reads the settings again. Order
 * matters: values have to be stored before opening, and what a session changed is readable after
 * closing. Other tests drive scripted colour and file dialogs, the menu, and a fixed clock with
 * emptied tables. Series 3 is the chosen year, and series 2 down to 0 are the years before it.
 */
#include "grafikonteszt.h"

#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "core/futasiallapot.h"
#include "app/main.h"
#include "platform/system/system.h"
#include "tests/fixture/ablakkezeles.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QImageReader>
#include <QSvgRenderer>
#include <QTemporaryDir>

namespace {

const QString Szekcio = QStringLiteral("Grafikon");

class GrafikonBeallitas : public GrafikonTeszt {
protected:
    // The fallback "?" equals none of the expected values, so a setting that was not written shows
    // up as a mismatch.
    static QString olvas(const QString &nev) { return RegOlvas(true, Szekcio, nev, QStringLiteral("?")); }
    static void ir(const QString &nev, const QString &ertek) { RegIras(true, Szekcio, nev, ertek); }
};

} // namespace

// First use: net values by month of the latest year, 3D, value marks on, bars in many colours, the
// product name as quick filter, no comparison, the default series colours; the gross item under gross
// pricing. Closing writes every value back.
TEST_F(GrafikonBeallitas, DefaultsAndTheirWriting)
{
    TGrafikonKimutForm &f = nyitas();
    EXPECT_EQ(f.ListaCombo->currentText(), QStringLiteral("Nettó fogyás értéke"));
    EXPECT_EQ(f.BontasCombo->currentText(), QStringLiteral("Havi"));
    EXPECT_EQ(f.EvCombo->currentText(), QStringLiteral("2024"));
    // The fixture's issues span 2022 to 2024, one entry for each year.
    EXPECT_EQ(f.EvCombo->count(), 3);
    EXPECT_TRUE(f.Megjelenites3D->isChecked());
    EXPECT_TRUE(f.DBChart1->view3D());
    EXPECT_TRUE(f.ErtekItem->isChecked());
    EXPECT_TRUE(f.OszlopItem->isChecked());
    EXPECT_TRUE(f.AutomatikusItem->isChecked());
    // Colouring by point belongs to a chart without comparison; the series' own colour and the
    // palette are therefore checked separately below.
    EXPECT_TRUE(f.DBChart1->series(3).colorEachPoint);
    EXPECT_EQ(f.Villamtipus, VillamszuresTipus::TermekNeve);
    EXPECT_EQ(f.Osszehasonlitas(), 0);
    EXPECT_EQ(f.DBChart1->series(3).color, WindowsSzin(5728247));
    EXPECT_EQ(f.DBChart1->palette().at(0), WindowsSzin(8120825));
    // January's net value, shown as a bare number in the value style on bars.
    EXPECT_EQ(f.DBChart1->markTexts(3).first(), QStringLiteral("900"));
    // Closing is what stores the settings, so this must come before the first olvas().
    f.reject();
    // Names ending in the table's name keep a separate value for each table, while the colour
    // names have no such ending and are shared. "Targyev-n" means series 3-n: "Targyev-3 MarkOn"
    // is series 0 and "Targyev-1 Color" is series 2.
    const std::pair<QString, QString> irt[] = {
        {QStringLiteral("Lista SZALLITOLEVEL"), QStringLiteral("Nettó fogyás értéke")},
        {QStringLiteral("Bontás SZALLITOLEVEL"), QStringLiteral("Havi")},
        {QStringLiteral("Hason targyevek SZALLITOLEVEL"), QStringLiteral("Targyev")},
        {QStringLiteral("3D SZALLITOLEVEL"), QStringLiteral("1")},
        {QStringLiteral("Mark SZALLITOLEVEL"), QStringLiteral("smsValue")},
        {QStringLiteral("Targyev-3 MarkOn SZALLITOLEVEL"), QStringLiteral("1")},
        {QStringLiteral("Stilus SZALLITOLEVEL"), QStringLiteral("OSZLOP")},
        {QStringLiteral("ColorEachPoint SZALLITOLEVEL"), QStringLiteral("1")},
        {QStringLiteral("Villamszures SZALLITOLEVEL"), QStringLiteral("TERMEK NEVE")},
        {QStringLiteral("Targyev-1 Color"), QStringLiteral("15576423")},
    };
    for (const auto &[nev, ertek] : irt)
        EXPECT_EQ(olvas(nev), ertek) << nev.toStdString();

    // The pricing mode has to be set before the next opening, since the first list item is chosen
    // then.
    BeallitasIras(Beall::BruttoarHasznalat, QStringLiteral("1"));
    RegIras(true, Szekcio, QStringLiteral("Lista BEVETBIZONYLAT"), QString());
    nyitas(QStringLiteral("BEVETBIZONYLAT"));
    // f still refers to the window closed above, so the new one is reached through m_ablak.
    EXPECT_EQ(m_ablak->ListaCombo->currentText(), QStringLiteral("Bruttó bevételezés"));
    EXPECT_EQ(m_ablak->windowTitle(), QStringLiteral("Grafikonos kimutatások bevételezések alapján"));
}

// Stored values come back at the next opening; unknown ones give the defaults.
TEST_F(GrafikonBeallitas, StoredAndUnknownValues)
{
    ir(QStringLiteral("Lista SZALLITOLEVEL"), QStringLiteral("Bizonylatok darabszáma"));
    ir(QStringLiteral("Bontás SZALLITOLEVEL"), QStringLiteral("Negyedéves"));
    // One earlier year beside the chosen one: Osszehasonlitas() becomes 1 and series 2 is switched
    // on.
    ir(QStringLiteral("Hason targyevek SZALLITOLEVEL"), QStringLiteral("Targyev-1"));
    ir(QStringLiteral("3D SZALLITOLEVEL"), QStringLiteral("0"));
    ir(QStringLiteral("Mark SZALLITOLEVEL"), QStringLiteral("smsPercent"));
    ir(QStringLiteral("Targyev MarkOn SZALLITOLEVEL"), QStringLiteral("0"));
    ir(QStringLiteral("Stilus SZALLITOLEVEL"), QStringLiteral("TERULET"));
    ir(QStringLiteral("ColorEachPoint SZALLITOLEVEL"), QStringLiteral("0"));
    ir(QStringLiteral("Villamszures SZALLITOLEVEL"), QStringLiteral("PARTNERCSOP1"));
    // Colours are stored as decimal numbers with red in the lowest byte, so 255 comes back as pure
    // red.
    ir(QStringLiteral("Targyev Color"), QStringLiteral("255"));
    TGrafikonKimutForm &f = nyitas();
    EXPECT_EQ(f.ListaCombo->currentText(), QStringLiteral("Bizonylatok darabszáma"));
    EXPECT_EQ(f.BontasCombo->currentText(), QStringLiteral("Negyedéves"));
    EXPECT_EQ(f.Osszehasonlitas(), 1);
    EXPECT_TRUE(f.DBChart1->series(2).active);
    EXPECT_FALSE(f.DBChart1->view3D());
    EXPECT_EQ(f.DBChart1->marksStyle(), chart::MarksStyle::Percent);
    EXPECT_FALSE(f.DBChart1->series(3).marksVisible);
    EXPECT_EQ(f.DBChart1->style(), chart::Style::Area);
    EXPECT_TRUE(f.EgySzinItem->isChecked());
    EXPECT_EQ(f.Villamtipus, VillamszuresTipus::PartnerCsoport);
    EXPECT_EQ(f.DBChart1->series(3).color, QColor(Qt::red));
    // Series 2 is 2023, whose single issue falls in the second quarter. The document counts are 0,
    // 1, 0, 0, so that quarter holds 100 % of the year.
    EXPECT_EQ(f.DBChart1->markTexts(2), (QStringList{QStringLiteral("0 %"), QStringLiteral("100 %"), QStringLiteral("0 %"), QStringLiteral("0 %")}));
    f.reject();

    // The unknown texts go in after reject(), because closing writes the window's own values and
    // would overwrite them.
    for (const QString &nev : {QStringLiteral("Lista"), QStringLiteral("Bontás"), QStringLiteral("Stilus"), QStringLiteral("Villamszures")})
        ir(nev + QStringLiteral(" SZALLITOLEVEL"), QStringLiteral("valami"));
    // Not a number, so the colour cannot be parsed and the series falls back to its default.
    ir(QStringLiteral("Targyev Color"), QStringLiteral("zöld"));
    nyitas();
    EXPECT_EQ(m_ablak->ListaCombo->currentIndex(), 0);
    EXPECT_EQ(m_ablak->BontasCombo->currentText(), QStringLiteral("Havi"));
    EXPECT_EQ(m_ablak->DBChart1->style(), chart::Style::Bar);
    EXPECT_EQ(m_ablak->Villamtipus, VillamszuresTipus::TermekNeve);
    EXPECT_EQ(m_ablak->DBChart1->series(3).color, WindowsSzin(5728247));
}

// A chosen colour is kept at closing; the defaults item puts colours, marks, 3D, style and the
// comparison back; a pie refuses comparison with the warning.
TEST_F(GrafikonBeallitas, ColoursDefaultsAndPieRefusal)
{
    ScriptedColorDialogs szinek;
    TGrafikonKimutForm &f = nyitas();
    // Brings in the previous year, so that series 2 is part of the chart when its colour is
    // changed.
    f.TargyevItemek[1]->trigger();
    // SzinValasztas() works on the series selected here, so the index is set before the call.
    f.KivalasztottSorozat = 2;
    szinek.answer(QColor(10, 20, 30));
    f.SzinValasztas();
    // The dialog must start from the series' present colour, here still the default of the
    // previous year.
    EXPECT_EQ(szinek.initials(), QList<QColor>{WindowsSzin(15576423)});
    f.VonalItem->trigger();
    EXPECT_EQ(f.DBChart1->series(2).color, QColor(10, 20, 30));   // kept through the new style
    f.reject();
    EXPECT_EQ(olvas(QStringLiteral("Targyev-1 Color")), QString::number(WindowsSzinErtek(QColor(10, 20, 30))));

    nyitas();
    EXPECT_EQ(m_ablak->DBChart1->series(2).color, QColor(10, 20, 30));
    // The 3D, mark and percent changes move the window away from its defaults; the line style and
    // the one-year comparison are already there from the session closed above. Without these
    // differences the checks after AlapertelmezettItem would prove nothing.
    m_ablak->Megjelenites3D->trigger();
    m_ablak->DBChart1->series(0).marksVisible = false;
    m_ablak->SzazalekItem->trigger();
    m_ablak->AlapertelmezettItem->trigger();
    EXPECT_EQ(m_ablak->DBChart1->series(2).color, WindowsSzin(15576423));
    EXPECT_TRUE(m_ablak->DBChart1->series(0).marksVisible);
    EXPECT_TRUE(m_ablak->DBChart1->view3D());
    EXPECT_EQ(m_ablak->DBChart1->marksStyle(), chart::MarksStyle::Value);
    EXPECT_EQ(m_ablak->DBChart1->style(), chart::Style::Bar);
    EXPECT_EQ(m_ablak->Osszehasonlitas(), 0);
    EXPECT_TRUE(m_ablak->DBChart1->series(3).colorEachPoint);

    // Switching to a pie while three earlier years are compared drops the comparison by itself,
    // and series 3 remains with its marks on.
    m_ablak->TargyevItemek[3]->trigger();
    m_ablak->KorItem->trigger();
    EXPECT_EQ(m_ablak->Osszehasonlitas(), 0);
    EXPECT_TRUE(m_ablak->DBChart1->series(3).marksVisible);
    EXPECT_FALSE(m_ablak->DBChart1->inLegend(3));
    // Leaves the list empty, so the comparison below sees just the refusal's own message.
    m_messages->clear();
    m_ablak->TargyevItemek[2]->trigger();
    EXPECT_EQ(m_messages->texts(), QStringList{QStringLiteral("Ez a funkció kördiagram esetén nem elérhető!")});
    EXPECT_EQ(m_ablak->Osszehasonlitas(), 0);
    // The refused item must not stay ticked; the mark returns to "no comparison".
    EXPECT_TRUE(m_ablak->TargyevItemek[0]->isChecked());
    // Pie marks carry the label and the unit besides the value, and January, the first month, is
    // the last in the list.
    EXPECT_EQ(m_ablak->DBChart1->markTexts(3).last(), QStringLiteral("jan. 900 Ft"));
}

// The picture dialog: a BMP at the chart's size, an SVG by its name's end, another name with the
// extension of the type chosen, the folder written back, both messages; the clipboard holds the chart.
TEST_F(GrafikonBeallitas, Pictures)
{
    QTemporaryDir mappa;
    ScriptedFileDialogs fajlok;
    TGrafikonKimutForm &f = nyitas();
    // Both the saved bitmap and the clipboard image are measured against this size.
    const QSize meret = f.DBChart1->size();
    // No extension is given, so the type selected in the dialog, BMP at first, supplies ".bmp".
    fajlok.answer(mappa.filePath(QStringLiteral("grafikon")));
    f.KepMentesAct->trigger();
    EXPECT_EQ(fajlok.captions(), QStringList{QStringLiteral("Fájlnév megadása")});
    QImageReader bmp(mappa.filePath(QStringLiteral("grafikon.bmp")));
    EXPECT_EQ(bmp.format(), QByteArray("bmp"));
    EXPECT_EQ(bmp.size(), meret);
    // The folder is stored with a closing slash, without the file's name.
    EXPECT_EQ(olvas(QStringLiteral("Grafikon path")), mappa.path() + QLatin1Char('/'));
    // The ending is recognised regardless of case and wins over the selected BMP type; the name is
    // kept as typed.
    fajlok.answer(mappa.filePath(QStringLiteral("grafikon.SVG")));
    f.KepMentesAct->trigger();
    QSvgRenderer svg(mappa.filePath(QStringLiteral("grafikon.SVG")));
    EXPECT_TRUE(svg.isValid());
    // A name of another type gets the extension of the type chosen in the dialog.
    fajlok.answer(mappa.filePath(QStringLiteral("kep.png")));
    // The extension is appended, not exchanged: "kep.png" becomes "kep.png.bmp".
    f.KepMentesAct->trigger();
    EXPECT_FALSE(QFileInfo::exists(mappa.filePath(QStringLiteral("kep.png"))));
    EXPECT_EQ(QImageReader(mappa.filePath(QStringLiteral("kep.png.bmp"))).format(), QByteArray("bmp"));
    // With SVG selected, "abra" becomes "abra.svg" and "abra.jpg" becomes "abra.jpg.svg".
    fajlok.selectFilter(QStringLiteral("SVG kép fájlok (*.svg)"));
    for (const char *nev : {"abra", "abra.jpg"}) {
        fajlok.answer(mappa.filePath(QLatin1String(nev)));
        f.KepMentesAct->trigger();
        EXPECT_TRUE(QSvgRenderer(mappa.filePath(QLatin1String(nev) + QStringLiteral(".svg"))).isValid()) << nev;
    }
    EXPECT_FALSE(QFileInfo::exists(mappa.filePath(QStringLiteral("abra.jpg"))));
    // The folder "nincs" does not exist, so the file cannot be created and the failure message
    // follows.
    fajlok.answer(mappa.filePath(QStringLiteral("nincs/grafikon.bmp")));
    f.KepMentesAct->trigger();
    const QString siker = QStringLiteral("A kép mentése sikeresen befejeződött!");
    // Five saves succeeded: grafikon.bmp, grafikon.SVG, kep.png.bmp and the two from the loop. The
    // sixth is the failed one.
    EXPECT_EQ(m_messages->texts(), (QStringList{siker, siker, siker, siker, siker, QStringLiteral("A kép mentése nem sikerült!")}));
    EXPECT_EQ(f.VagolapAct->text(), QStringLiteral("Grafikon másolása vágólapra"));
    f.VagolapAct->trigger();
    EXPECT_EQ(QApplication::clipboard()->image().size(), meret);
    // The title goes through FajlnevTisztitas() because the document name has to be usable as a
    // file name.
    EXPECT_EQ(f.GetGrafikonDocumentName(), QStringLiteral("Fogyások - ") + FajlnevTisztitas(QStringLiteral("Havi nettó fogyás értéke (2024)")));
}

// The opener's rights: the chart right, and for receipts (purchase values) the purchase-price right.
TEST_F(GrafikonBeallitas, OpenerRights)
{
    const int kovacs = felhasznaloRogzites(QStringLiteral("kovacs"), QStringLiteral("Kovács Béla"));
    const int nagy = felhasznaloRogzites(QStringLiteral("nagy"), QStringLiteral("Nagy Éva"));
    jogRogzites(m_cegId, kovacs, QStringLiteral("BESZERZESIAR_MEGTEKINT"));
    jogRogzites(m_cegId, nagy, QStringLiteral("GRAFIKON_BELEP"));
    for (const auto &[felhasznalo, tabla] : {std::pair(nagy, QStringLiteral("SZALLITOLEVEL")), std::pair(kovacs, QStringLiteral("BEVETBIZONYLAT"))}) {
        bejelentkezes(felhasznalo);
        GrafikonMeghivasa(tabla);
        EXPECT_EQ(m_messages->texts(), QStringList{QStringLiteral("Nincs jogosultsága ehhez a funkcióhoz!")});
        m_messages->clear();
    }
    // The handler is registered before the menu action is triggered, since it has to inspect and
    // close the dialog while that call is still running.
    HaMegnyilik([](QDialog *d) {
        auto *ablak = qobject_cast<TGrafikonKimutForm *>(d);
        // A failed ASSERT leaves just this handler, not the whole test.
        ASSERT_NE(ablak, nullptr);
        EXPECT_EQ(ablak->BizonylatTabla, QStringLiteral("SZALLITOLEVEL"));
        // The filter window lives alongside the chart window; both must be gone once the chart is
        // closed, as checked at the end.
        EXPECT_NE(EloAblak<TGrafikonSzuresForm>(), nullptr);
        ablak->reject();
    });
    EXPECT_TRUE(m_mainForm->GrafikonBevetelezesAct->isEnabled());
    m_mainForm->GrafikonKiadasAct->trigger();
    // False means the awaited dialog did open, so the checks in the handler really ran.
    EXPECT_FALSE(NemNyiltMeg());
    EXPECT_TRUE(m_messages->texts().isEmpty()) << m_messages->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(EloAblak<TGrafikonSzuresForm>(), nullptr);
    EXPECT_EQ(EloAblak<TGrafikonKimutForm>(), nullptr);
}

// Without any document the years offer this year alone.
TEST_F(GrafikonBeallitas, YearsWithoutDocuments)
{
    // The year list takes the current year from this clock, so it is fixed before opening, at a
    // year that differs from the fixture's documents.
    sys::setClock([] { return QDateTime(QDate(2031, 6, 1), QTime(9, 0)); });
    // The lines are deleted before the documents they belong to.
    sql(QStringLiteral("delete from biztetel; delete from szallitolevel;"));
    nyitas();
    // The fixed clock is taken off as soon as the window has filled its years, so it does not
    // carry over into other tests.
    sys::setClock({});
    EXPECT_EQ(m_ablak->EvCombo->count(), 1);
    EXPECT_EQ(m_ablak->EvCombo->currentText(), QStringLiteral("2031"));
    // The monthly breakdown still yields twelve points, all zero, instead of an empty series.
    EXPECT_EQ(ertekek(), QList<double>(12, 0));
}
