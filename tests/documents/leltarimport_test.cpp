#include "core/futasiallapot.h"
#include "core/widgets/datumvalaszto.h"
#include "documents/leltarimport.h"
#include "documents/leltarkiallit.h"
#include "platform/db/query.h"
#include "tests/fixture/importteszt.h"
#include "tests/fixture/kiallitasteszt.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>

namespace {

const QString Kihagyva = QStringLiteral("A táblázat %1. sora hiba miatt kihagyva!");
const QString Megtartas = QStringLiteral("Szeretné megtartani a táblázatban jelenleg látható sorokat?");
const QString Folytatas = QStringLiteral("A feltárt hibák ellenére biztos benne, hogy folytatja az adatok beemelését?\n(Ez hiányos importálást "
                                         "eredményezhet!)");
const QString Egyezik = QStringLiteral("A leltározott mennyiségek megegyeznek a gépi készlettel, így nincs szükség leltárkorrekcióra!");

// The stocktake editor's "Beolvasás Excel fájlból" (Ctrl+E) over sheets made by LibreOffice, at 2
// quantity decimals. Alma has 10 in Főraktár from a receipt of 2024-02-01; Körte has none.
class LeltarImport : public KiallitasTeszt<TLeltarKiallitForm> {
protected:
    void SetUp() override
    {
        KiallitasTeszt::SetUp();
        Futas.MennyisegTizedes = 2;
        const int bevetel = fej(QStringLiteral("bevetbizonylat"), QDate(2024, 2, 1));
        sor(QStringLiteral("+"), bevetel, m_foraktar, m_alma, 10, 10, 100, QDate(2024, 2, 1));
    }

    TLeltarKiallitForm &nyit(int modositando = 0)
    {
        m_form = std::make_unique<TLeltarKiallitForm>();
        m_form->ModositandoID = modositando;
        m_form->show();
        return *m_form;
    }

    // Ctrl+E on the open editor; the wizard reads rows elso..utolso with the key in A (by name
    // unless told), the count in B and the note in C. Returns its log; the wizard is left on
    // page 3 when it did not close.
    QStringList beolvasas(const QString &fajl, int elso, int utolso, int kulcs = 1)
    {
        QStringList naplo;
        HaMegnyilik([&](QDialog *d) {
            auto *w = qobject_cast<TLeltarImportForm *>(d);
            ASSERT_TRUE(w);
            EXPECT_EQ(w->RaktarLabel->text(), QStringLiteral("(\"Főraktár\" nevű raktárban)"));
            ImportFajl(*w, fajl, elso, utolso);
            w->TovabbBtnClick();
            ASSERT_EQ(w->Oldal(), 2);
            OszlopBetu(w->OszlopTermekAzon, QStringLiteral("A"));
            w->TermekAzonCombo->setCurrentIndex(kulcs);
            OszlopBetu(w->OszlopValosKeszlet, QStringLiteral("B"));
            OszlopBetu(w->OszlopMegjegyzes, QStringLiteral("C"));
            w->TovabbBtnClick();
            naplo = ImportNaplo(*w);
            if (w->isVisible() && w->Oldal() == 3 && !naplo.isEmpty())
                w->TovabbBtnClick();
        });
        AblakBillentyu(m_form.get(), Qt::Key_E, Qt::ControlModifier);
        EXPECT_FALSE(NemNyiltMeg());
        return naplo;
    }

    // The editor's lines: name, difference, note.
    QStringList sorok() const
    {
        return ProgramTest::sorok(QStringLiteral("select concat_ws('|', termeknev, mennyiseg::float8, coalesce(megjegyzes, '-')) from %1 order by id")
                                      .arg(TempTablaNev(TLeltarKiallitForm::TetelTabla)));
    }
    // A line of the open editor, as the line dialog writes it.
    void tetel(int termekId, double kulonbozet)
    {
        BizonylatSor sor;
        sor.TermekId = termekId;
        sor.TermekNev = db::scalar(mainDb(), QStringLiteral("select megnevezes from termek where id=?"), {termekId}).toString();
        sor.Mennyiseg = kulonbozet;
        sor.Mee = QStringLiteral("db");
        m_form->SorIras(sor);
        m_form->TeteladatokFrissitese();
    }
    QString lap(const QString &nev, const XlsLap &cellak) { return XlsFajl(m_mappa.path(), nev, cellak); }

    QTemporaryDir m_mappa;
};

} // namespace

// Each row rule with its log line; a line only for a stock-kept product whose count differs from
// its machine stock after rounding, in name order, with its note as read. Keys and notes are
// bound, never part of a statement.
TEST_F(LeltarImport, RowsBecomeDifferenceLines)
{
    termek(QStringLiteral("Szolgáltatás"), false);
    termek(QStringLiteral("Iker"));
    termek(QStringLiteral("Iker"));
    const int cseresznye = termek(QStringLiteral("Cseresznye"));
    sql(QStringLiteral("update termek set torolt='T' where id=%1").arg(cseresznye));   // hidden products are found too
    const int banan = termek(QStringLiteral("Banán"));
    const int bevetel = fej(QStringLiteral("bevetbizonylat"), QDate(2024, 2, 1));
    sor(QStringLiteral("+"), bevetel, m_foraktar, banan, 4, 4, 100, QDate(2024, 2, 1));
    const QString fajl = lap(QStringLiteral("leltar"), {
        {"Alma", 12.004, "'; drop table termek; -- %_ =A1"},   // 1: +2
        {"Körte", 0, "x"},                                    // 2: equal
        {"Banán", 3.996, ""},                                 // 3: equal after rounding
        {"Szolgáltatás", 5, ""},                              // 4: no stock keeping, no line
        {"Cseresznye", 2.5, ""},                              // 5: +2.5
        {"Iker", 1, ""},
        {"alma", 3, ""},
        {"1 or 1=1", 1, ""},
        {"%", 1, ""},
        {"", 1, ""},
        {"Sehol", -1, ""},
        {"Sehol", "sok", ""},
    });
    nyit();
    m_messages->answer(QMessageBox::Yes);   // on despite the log
    EXPECT_EQ(beolvasas(fajl, 1, 12),
              (QStringList{QStringLiteral("Hibás cella (A6): rossz (több termékre) mutató azonosító!"), Kihagyva.arg(6),
                           QStringLiteral("Hibás cella (A7): a táblázatban többször található meg ugyanaz a termék!"), Kihagyva.arg(7),
                           QStringLiteral("Hibás cella (A8): azonosító alapján nem található termék!"), Kihagyva.arg(8),
                           QStringLiteral("Hibás cella (A9): azonosító alapján nem található termék!"), Kihagyva.arg(9),
                           QStringLiteral("Hibás cella (A10): hiányzó/érvénytelen termék azonosító mező!"), Kihagyva.arg(10),
                           QStringLiteral("Hibás cella (A11): azonosító alapján nem található termék!"),
                           QStringLiteral("Hibás cella (B11): negatív készletmennyiség!"), Kihagyva.arg(11),
                           QStringLiteral("Hibás cella (A12): azonosító alapján nem található termék!"),
                           QStringLiteral("Hibás cella (B12): hiányzó/érvénytelen készletmennyiség!"), Kihagyva.arg(12)}));
    EXPECT_EQ(m_messages->texts(), QStringList{Folytatas});
    EXPECT_EQ(sorok(), (QStringList{QStringLiteral("Alma|2|'; drop table termek; -- %_ =A1"), QStringLiteral("Cseresznye|2.5|-")}));
    EXPECT_EQ(db::scalar(mainDb(), QStringLiteral("select count(*) from termek")).toInt(), 7);

    // By id the key is a whole number; other text is an invalid key.
    m_messages->clear();
    m_messages->answer(QMessageBox::No);    // the present lines go
    m_messages->answer(QMessageBox::Yes);
    const QString azonosito = lap(QStringLiteral("azonosito"), {{"1 or 1=1", 1}, {"12a", 1}, {m_korte, 1.5}});
    EXPECT_EQ(beolvasas(azonosito, 1, 3, 0),
              (QStringList{QStringLiteral("Hibás cella (A1): hiányzó/érvénytelen termék azonosító mező!"), Kihagyva.arg(1),
                           QStringLiteral("Hibás cella (A2): hiányzó/érvénytelen termék azonosító mező!"), Kihagyva.arg(2)}));
    EXPECT_EQ(m_messages->texts(), (QStringList{Megtartas, Folytatas}));
    EXPECT_EQ(sorok(), QStringList{QStringLiteral("Körte|1.5|-")});
}

// The machine stock is the line dialog's: without the stored lines of the correction being
// modified, with the editor's own lines of the product. Saved, the stock is the count.
TEST_F(LeltarImport, MachineStockOfAModifiedCorrectionAndKeptLines)
{
    const QString fajl = lap(QStringLiteral("alma"), {{"Alma", 12}});
    const struct {
        const char *nev;
        bool modositott;        // of a saved correction of Alma +5 on 2024-03-05
        double sajatSor;        // a line of Alma added in the editor (0: none)
        bool megtart;
        QStringList sorok;
    } esetek[] = {
        {"new", false, 0, true, {QStringLiteral("Alma|2|-")}},
        {"new, a kept line", false, 1.5, true, {QStringLiteral("Alma|1.5|-"), QStringLiteral("Alma|0.5|-")}},
        {"new, the line dropped", false, 1.5, false, {QStringLiteral("Alma|2|-")}},
        {"modified, its lines kept", true, 0, true, {QStringLiteral("Alma|5|-"), QStringLiteral("Alma|-3|-")}},
        {"modified, its lines dropped", true, 0, false, {QStringLiteral("Alma|2|-")}},
    };
    for (const auto &e : esetek) {
        SCOPED_TRACE(e.nev);
        sql(QStringLiteral("delete from biztetel where fejtipus='L'; delete from leltar"));
        int leltar = 0;
        if (e.modositott) {
            leltar = 1;
            db::exec(mainDb(), QStringLiteral("insert into leltar (id, kelt, cim, raktarid, tizedesbeallitasok) values (1, '2024-03-05', 'Havi', ?, '2200')"),
                     {m_foraktar});
            sor(QStringLiteral("L"), leltar, m_foraktar, m_alma, 5, 5, 0, QDate(2024, 3, 5));
        }
        auto &f = nyit(leltar);
        if (e.sajatSor != 0)
            tetel(m_alma, e.sajatSor);
        m_messages->clear();
        if (f.TetelekSzama() > 0)
            m_messages->answer(e.megtart ? QMessageBox::Yes : QMessageBox::No);
        EXPECT_EQ(beolvasas(fajl, 1, 1), QStringList());
        EXPECT_EQ(sorok(), e.sorok);
        f.DBCim->setText(QStringLiteral("Havi leltár"));
        f.Mentes();
        EXPECT_EQ(TermekKeszlet(m_foraktar, m_alma), 12);
    }
}

// The action under "Egyéb" with Ctrl+E. A count equal to the machine stock gives the information
// and no line; no readable row keeps the wizard open; an error while appending leaves the editor's
// lines as they were.
TEST_F(LeltarImport, ActionNothingToAddAndAllOrNothing)
{
    auto &f = nyit();
    EXPECT_TRUE(f.ExcelImportAct->isEnabled());
    EXPECT_EQ(f.ExcelImportAct->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_E));

    const QString fajl = lap(QStringLiteral("ketto"), {{"Alma", 10}, {"Körte", 3}});
    EXPECT_EQ(beolvasas(fajl, 1, 1), QStringList());
    EXPECT_EQ(m_messages->texts(), QStringList{Egyezik});
    EXPECT_EQ(sorok(), QStringList());

    // The end row before the start row: nothing read, nothing to add.
    m_messages->clear();
    EXPECT_EQ(beolvasas(fajl, 2, 1), QStringList());
    EXPECT_EQ(m_messages->texts(), QStringList{QStringLiteral("A táblázat egyetlen beemelhető sort sem tartalmaz!")});

    // Körte's line cannot be written: Alma's, appended before it, goes too.
    tetel(m_korte, 1);
    sql(QStringLiteral("alter table %1 add constraint hibas check (mennyiseg < 3)").arg(TempTablaNev(TLeltarKiallitForm::TetelTabla)));
    m_messages->clear();
    m_messages->answer(QMessageBox::Yes);
    EXPECT_EQ(beolvasas(QString(lap(QStringLiteral("hibas"), {{"Alma", 11}, {"Körte", 5}})), 1, 2), QStringList());
    EXPECT_EQ(m_messages->texts(), (QStringList{Megtartas, QStringLiteral("Az adatok beemelése során hiba lépett fel, a művelet megszakítva!")}));
    EXPECT_EQ(sorok(), QStringList{QStringLiteral("Körte|1|-")});
}
