#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "core/futasiallapot.h"
#include "documents/bevetelezeskiallit.h"
#include "documents/bevetelimport.h"
#include "platform/db/query.h"
#include "tests/fixture/importteszt.h"
#include "tests/fixture/kiallitasteszt.h"

#include <QCheckBox>
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QTest>
#include <functional>

namespace {

const QString Kihagyva = QStringLiteral("A táblázat %1. sora hiba miatt kihagyva!");
const QString Megtartas = QStringLiteral("Szeretné megtartani a táblázatban jelenleg látható sorokat?");
const QString Folytatas = QStringLiteral("A feltárt hibák ellenére biztos benne, hogy folytatja az adatok beemelését?\n(Ez hiányos importálást "
                                         "eredményezhet!)");

} // namespace

// The receipt editor's "Beolvasás Excel fájlból" (Ctrl+E) over sheets made by LibreOffice; lines
// with 0 line-amount decimals and 2 unit-price decimals.
class BevetelImport : public KiallitasTeszt<TBevetelezesKiallitForm> {
protected:
    void SetUp() override
    {
        KiallitasTeszt::SetUp();
        Futas.EgysegarTizedes = 2;
        Futas.ReszosszegTizedes = 0;
        Futas.MennyisegTizedes = 0;
    }

    struct Beallitas {
        QString fajl;
        int elso = 1;
        int utolso = 1;
        int kulcs = 1;   // by name
        bool brutto = true;
        bool negativ = false;
    };
    // Ctrl+E on the open editor; the wizard runs over the sheet with key A, quantity B and price C,
    // after the user's steps on page 1. Returns its log.
    QStringList beolvasas(const Beallitas &b, const std::function<void(TBevetelImportForm &)> &oldal1 = {})
    {
        QStringList naplo;
        HaMegnyilik([&](QDialog *d) {
            auto *w = qobject_cast<TBevetelImportForm *>(d);
            ASSERT_TRUE(w);
            ImportFajl(*w, b.fajl, b.elso, b.utolso);
            if (oldal1)
                oldal1(*w);
            w->TovabbBtnClick();
            ASSERT_EQ(w->Oldal(), 2);
            OszlopBetu(w->OszlopTermekAzon, QStringLiteral("A"));
            w->TermekAzonCombo->setCurrentIndex(b.kulcs);
            OszlopBetu(w->OszlopNyitoKeszlet, QStringLiteral("B"));
            OszlopBetu(w->OszlopNyitoKeszletEar, QStringLiteral("C"));
            w->NyitoEarTipus->setCurrentIndex(b.brutto ? 1 : 0);
            w->CBNegativMehet->setChecked(b.negativ);
            w->TovabbBtnClick();
            naplo = ImportNaplo(*w);
            if (!naplo.isEmpty() && w->isVisible() && w->Oldal() == 3)
                w->TovabbBtnClick();
        });
        AblakBillentyu(m_form.get(), Qt::Key_E, Qt::ControlModifier);
        EXPECT_FALSE(NemNyiltMeg());
        return naplo;
    }
    QStringList sorok() const
    {
        return ProgramTest::sorok(QStringLiteral("select concat_ws('|', termeknev, raktarid, mennyiseg::float8, keszletvaltozas::float8, afakod, "
                                                 "origegysegarnetto::float8, origegysegarbrutto::float8, netto::float8, afa::float8, "
                                                 "brutto::float8, round(egysegarnetto, 3)::float8, egysegarbrutto::float8, "
                                                 "coalesce(megjegyzes, '-')) from pg_temp.\"#tempbevetbiztetel\" order by id"));
    }
    QString lap(const QString &nev, const XlsLap &cellak) { return XlsFajl(m_mappa.path(), nev, cellak); }

    QTemporaryDir m_mappa;
};

// Each row rule with its log line, the lines' arithmetic from a gross or a net price, and the
// present lines dropped when the user does not keep them.
TEST_F(BevetelImport, RowsBecomeReceiptLines)
{
    const int szolgaltatas = termek(QStringLiteral("Szolgáltatás"), false);
    termek(QStringLiteral("Iker"));
    termek(QStringLiteral("Iker"));
    sql(QStringLiteral("update termek set megjegyzesszla='Import megjegyzés' where id=%1").arg(m_korte));
    Q_UNUSED(szolgaltatas);
    const QString fajl = lap(QStringLiteral("bevetel"), {
        {"Alma", 3, 1000},
        {"Körte", 0, 5},
        {"Szolgáltatás", 2, 10},
        {"Iker", 1, 1},
        {"Körte", -3, 10},
        {"körte", 2, "abc"},
        {"%", 1, 1},
        {"", 1, 1},
        {"Alma", "sok", 1},
    });
    auto &f = nyitas();
    sorIras(m_alma, 1, 100);
    m_messages->answer(QMessageBox::No);   // the present line goes
    m_messages->answer(QMessageBox::Yes);   // on despite the log
    EXPECT_EQ(beolvasas({fajl, 1, 9}),
              (QStringList{QStringLiteral("Hibás cella (A3): azonosító alapján nem található készletkezeléses termék!"), Kihagyva.arg(3),
                           QStringLiteral("Hibás cella (A4): rossz (több termékre) mutató azonosító!"), Kihagyva.arg(4),
                           QStringLiteral("Hibás cella (B5): negatív készletmennyiség!"),
                           QStringLiteral("Hibás cella (C6): hiányzó/érvénytelen beszerzési ár!"),
                           QStringLiteral("Hibás cella (A7): azonosító alapján nem található készletkezeléses termék!"), Kihagyva.arg(7),
                           QStringLiteral("Hibás cella (A8): hiányzó/érvénytelen termék azonosító mező!"), Kihagyva.arg(8),
                           QStringLiteral("Hibás cella (B9): hiányzó/érvénytelen készletmennyiség!")}));
    EXPECT_EQ(m_messages->texts(), (QStringList{Megtartas, Folytatas}));
    // Gross 1000 at 27 % for 3 at 0 line decimals: the net makes net plus VAT equal the gross.
    const QString raktar = QString::number(m_foraktar);
    EXPECT_EQ(sorok(), (QStringList{QStringLiteral("Alma|%1|3|3|1|787.4|1000|2362|638|3000|787.333|1000|-").arg(raktar),
                                    QStringLiteral("Körte|%1|2|2|1|0|0|0|0|0|0|0|Import megjegyzés").arg(raktar)}));
    EXPECT_EQ(f.TetelekSzama(), 2);
}

// A clean sheet needs no click after the reading; kept lines stay. With negatives allowed a
// negative quantity is a line; a partner from another EU country gives every line the exemption
// key; a line the table cannot hold leaves the editor's lines as they were.
TEST_F(BevetelImport, CleanSheetsNegativesExemptionAndAllOrNothing)
{
    const QString tiszta = lap(QStringLiteral("tiszta"), {{"Körte", -3, 100}, {"Alma", 1e12, 1e6}});
    auto &f = nyitas();
    sorIras(m_alma, 1, 100);
    m_messages->answer(QMessageBox::Yes);   // keep the present line
    EXPECT_EQ(beolvasas({tiszta, 1, 1, 1, false, true}), QStringList());
    EXPECT_EQ(m_messages->texts(), QStringList{Megtartas});
    const QString raktar = QString::number(m_foraktar);
    const QStringList ketSor{QStringLiteral("Alma|%1|1|0|1|100|0|100|27|127|100|0|-").arg(raktar),
                             QStringLiteral("Körte|%1|-3|-3|1|100|127|-300|-81|-381|100|127|-").arg(raktar)};
    EXPECT_EQ(sorok(), ketSor);

    // The exemption key, for a partner whose EU tax number is another country's.
    BeallitasIras(Beall::EUAdomentes, QStringLiteral("1"));
    BeallitasIras(Beall::CegEUAdoszam, QStringLiteral("HU12345678"));
    const int partner = db::scalar(mainDb(), QStringLiteral("insert into ugyfel (szlanev, euadoszam) values ('Német GmbH', 'DE123456789') returning id"))
                            .toInt();
    f.UgyfelAdatokBeallitasa(partner);
    m_messages->clear();
    m_messages->answer(QMessageBox::Yes);
    EXPECT_EQ(beolvasas({tiszta, 1, 1, 1, false, true}), QStringList());
    EXPECT_EQ(sorok().last(), QStringLiteral("Körte|%1|-3|-3|%2|100|100|-300|0|-300|100|100|-").arg(raktar).arg(EUAAfakulcsId()));

    // Row 2's amount is more than a line holds: nothing of the sheet is added.
    const QStringList elotte = sorok();
    m_messages->clear();
    m_messages->answer(QMessageBox::Yes);
    EXPECT_EQ(beolvasas({tiszta, 1, 2, 1, false, true}), QStringList());
    EXPECT_EQ(m_messages->texts(), (QStringList{Megtartas, QStringLiteral("Az adatok beemelése során hiba lépett fel, a művelet megszakítva!")}));
    EXPECT_EQ(sorok(), elotte);
}

// The editor offers the import under "Egyéb" with Ctrl+E. By id the key is a whole number: other
// text gets the invalid-key line and is never part of the statement.
TEST_F(BevetelImport, ActionAndTheIdKey)
{
    auto &f = nyitas();
    QAction *parancs = nullptr;
    for (QAction *a : f.findChildren<QAction *>())
        if (a->text() == QStringLiteral("Beolvasás Excel fájlból"))
            parancs = a;
    ASSERT_TRUE(parancs);
    EXPECT_TRUE(parancs->isEnabled());
    EXPECT_EQ(parancs->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_E));

    const QString fajl = lap(QStringLiteral("azonosito"), {{"1 or 1=1", 1, 10}, {"12a", 1, 10}, {m_korte, 2, 10}});
    m_messages->answer(QMessageBox::Yes);
    EXPECT_EQ(beolvasas({fajl, 1, 3, 0, false}),
              (QStringList{QStringLiteral("Hibás cella (A1): hiányzó/érvénytelen termék azonosító mező!"), Kihagyva.arg(1),
                           QStringLiteral("Hibás cella (A2): hiányzó/érvénytelen termék azonosító mező!"), Kihagyva.arg(2)}));
    EXPECT_EQ(sorok(), QStringList{QStringLiteral("Körte|%1|2|2|1|10|12.7|20|5|25|10|12.5|-").arg(m_foraktar)});
}

// The row fields of page 1 take digits alone, typed or pasted, with the editing keys: Ctrl+A selects
// the number there, so that the digit typed takes its place, and the wizard reads the rows up to it.
// A paste of other text, or of more digits than the field's 5, changes nothing.
TEST_F(BevetelImport, RowFieldsTakeTheEditingKeys)
{
    const QString fajl = lap(QStringLiteral("sorok"), {{"Alma", 1, 10}, {"Körte", 2, 10}, {"Alma", 3, 10}, {"Körte", 4, 10}});
    const struct {
        const char *nev;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QString vagolap;   // put on the clipboard before the key, when not null
        QString utana;
    } lepesek[] = {
        {"Ctrl+A", Qt::Key_A, Qt::ControlModifier, {}, QStringLiteral("12")},
        {"3", Qt::Key_3, Qt::NoModifier, {}, QStringLiteral("3")},
        {"Ctrl+A", Qt::Key_A, Qt::ControlModifier, QStringLiteral("9"), QStringLiteral("3")},
        {"Ctrl+C", Qt::Key_C, Qt::ControlModifier, {}, QStringLiteral("3")},
        {"End", Qt::Key_End, Qt::NoModifier, {}, QStringLiteral("3")},
        {"Ctrl+V of the copy", Qt::Key_V, Qt::ControlModifier, {}, QStringLiteral("33")},
        {"Ctrl+A", Qt::Key_A, Qt::ControlModifier, {}, QStringLiteral("33")},
        {"Ctrl+X", Qt::Key_X, Qt::ControlModifier, QStringLiteral("9"), QString()},
        {"Shift+Ins of the cut", Qt::Key_Insert, Qt::ShiftModifier, {}, QStringLiteral("33")},
        {"Ctrl+Z", Qt::Key_Z, Qt::ControlModifier, {}, QString()},
        {"Ctrl+V of a letter", Qt::Key_V, Qt::ControlModifier, QStringLiteral("1a"), QString()},
        {"Ctrl+V past 5 digits", Qt::Key_V, Qt::ControlModifier, QStringLiteral("123456"), QString()},
        {"a letter", Qt::Key_B, Qt::NoModifier, {}, QString()},
        {"Ctrl+V", Qt::Key_V, Qt::ControlModifier, QStringLiteral("3"), QStringLiteral("3")},
    };
    nyitas();
    EXPECT_EQ(beolvasas({fajl, 1, 12},
                        [&](TBevetelImportForm &w) {
                            w.EditZaroSor->setFocus();
                            for (const auto &l : lepesek) {
                                SCOPED_TRACE(l.nev);
                                if (!l.vagolap.isNull())
                                    QGuiApplication::clipboard()->setText(l.vagolap);
                                QTest::keyClick(w.EditZaroSor, l.key, l.modifiers);
                                EXPECT_EQ(w.EditZaroSor->text(), l.utana);
                            }
                        }),
              QStringList());
    EXPECT_EQ(sorok().size(), 3);
}
