#include "platform/xls/xlsolvaso.h"
#include "tests/fixture/xlsminta.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString Mintak = QStringLiteral(DULVEMO_SOURCE_DIR "/tests/fixture/xls/");

std::string Szoveg(const QString &s)
{
    return s.toStdString();
}

// A line of /proc/self/status in KiB ("VmRSS", "VmHWM"); -1 when missing.
qint64 MemoriaKiB(const QByteArray &sor)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &s : f.readAll().split('\n'))
        if (s.startsWith(sor + ':'))
            return s.mid(sor.size() + 1).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// Sets the peak (VmHWM) back to what the process holds now.
bool CsucsNullazas()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    return f.open(QIODevice::WriteOnly) && f.write("5") == 1;
}

class XlsOlvaso : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_mappa = new QTemporaryDir;
        // Row 1: the cells of the table below; row 2: a text with a marker byte that becomes a NUL.
        const XlsLap lap{
            {"Árvíztűrő tükörfúrógép", 12.5, 123, 12345678901.0, "12,5", "12.5", XlsCella::Keplet(QStringLiteral("1+1"), 2),
             XlsCella::Szazalek(0.035), XlsCella::Datum(QDate(2024, 3, 1)), XlsCella(), -5, 0, "első\nmásodik", "=A1",
             " 1 000,25 ", 1e11, "abc"},
            {"NUL@VEG"},
        };
        XlsFajl(s_mappa->path(), QStringLiteral("minta"), lap);
        // A NUL inside a stored text: the marker swapped in place, so the records keep their sizes.
        QFile f(s_mappa->filePath(QStringLiteral("minta.xls")));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QByteArray tartalom = f.readAll();
        f.close();
        const qsizetype hol = tartalom.indexOf("NUL@VEG");
        ASSERT_GE(hol, 0);
        tartalom[hol + 3] = '\0';
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(tartalom);
    }
    static void TearDownTestSuite()
    {
        delete s_mappa;
        s_mappa = nullptr;
    }
    static QString Fajl(const QString &nev) { return s_mappa->filePath(nev); }
    static QTemporaryDir *s_mappa;
};

QTemporaryDir *XlsOlvaso::s_mappa = nullptr;

} // namespace

// Each cell as text and as a number in the Hungarian locale: whole numbers (codes kept as numbers)
// without fraction or exponent, text read as a number only in the locale's form, formulas empty.
TEST_F(XlsOlvaso, CellsAsTextAndAsNumber)
{
    const QLocale hu(QLocale::Hungarian, QLocale::Hungary);
    const xls::Reader r(Fajl(QStringLiteral("minta.xls")));
    struct Eset {
        const char *cim;
        xls::Cell::Type tipus;
        QString szoveg;
        std::optional<double> szam;
    };
    using T = xls::Cell::Type;
    const Eset esetek[] = {
        {"A1", T::Text, QStringLiteral("Árvíztűrő tükörfúrógép"), std::nullopt},
        {"B1", T::Number, QStringLiteral("12,5"), 12.5},
        {"C1", T::Number, QStringLiteral("123"), 123},
        {"D1", T::Number, QStringLiteral("12345678901"), 12345678901.0},
        {"E1", T::Text, QStringLiteral("12,5"), 12.5},
        {"F1", T::Text, QStringLiteral("12.5"), std::nullopt},
        {"G1", T::Empty, QString(), std::nullopt},   // a formula, though its result is stored
        {"H1", T::Number, QStringLiteral("0,035"), 0.035},
        {"I1", T::Date, QStringLiteral("2024-03-01"), std::nullopt},
        {"J1", T::Empty, QString(), std::nullopt},
        {"K1", T::Number, QStringLiteral("-5"), -5},
        {"L1", T::Number, QStringLiteral("0"), 0},
        {"M1", T::Text, QStringLiteral("első\nmásodik"), std::nullopt},
        {"N1", T::Text, QStringLiteral("=A1"), std::nullopt},
        {"O1", T::Text, QStringLiteral(" 1 000,25 "), 1000.25},
        {"P1", T::Number, QStringLiteral("100000000000"), 1e11},
        {"Q1", T::Text, QStringLiteral("abc"), std::nullopt},
        {"A2", T::Text, QStringLiteral("NUL"), std::nullopt},   // the text ends at the NUL
        {"R1", T::Empty, QString(), std::nullopt},   // past the last column
        {"A100", T::Empty, QString(), std::nullopt},   // past the last row
        {"IV65536", T::Empty, QString(), std::nullopt},
        {"IW1", T::Empty, QString(), std::nullopt},   // no address
    };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.cim);
        const xls::Cell c = r.cell(QString::fromLatin1(e.cim));
        EXPECT_EQ(c.type, e.tipus);
        EXPECT_EQ(Szoveg(c.toText(hu)), Szoveg(e.szoveg));
        EXPECT_EQ(c.toNumber(hu), e.szam);
    }
    // A cell's number format: the percent cell's, and General for a plain one and an empty one.
    EXPECT_TRUE(r.numberFormat(QStringLiteral("H1")).contains(QLatin1Char('%'))) << Szoveg(r.numberFormat(QStringLiteral("H1")));
    EXPECT_EQ(Szoveg(r.numberFormat(QStringLiteral("B1"))), "General");
    EXPECT_FALSE(r.numberFormat(QStringLiteral("A100")).contains(QLatin1Char('%')));
}

// What cannot be read is refused when it is opened, each kind with its reason.
TEST_F(XlsOlvaso, RefusedWorkbooks)
{
    QFile eredeti(Fajl(QStringLiteral("minta.xls")));
    ASSERT_TRUE(eredeti.open(QIODevice::ReadOnly));
    const QByteArray jo = eredeti.readAll();
    const auto fajl = [](const QString &nev, const QByteArray &tartalom) {
        QFile f(Fajl(nev));
        f.open(QIODevice::WriteOnly);
        f.write(tartalom);
        return f.fileName();
    };
    QByteArray veletlen(8192, '\0');
    QRandomGenerator gen(23);
    for (char &c : veletlen)
        c = char(gen.bounded(256));
    QByteArray fejlecesVeletlen = jo.left(512) + veletlen;   // a compound file's header over noise
    QByteArray hosszuNev = jo;   // a directory entry beside the workbook's whose name length is beyond 64
    const qsizetype compObj = jo.indexOf(QByteArray("C\0o\0m\0p\0O\0b\0j\0", 14)) - 2;
    ASSERT_GT(compObj, 0);
    hosszuNev[compObj + 0x40] = hosszuNev[compObj + 0x41] = char(0xFF);

    using K = xls::ReadError::Kind;
    struct Eset {
        const char *nev;
        QString utvonal;
        K ok;
    };
    const Eset esetek[] = {
        {"missing", Fajl(QStringLiteral("nincs.xls")), K::NotXls},
        {"empty", fajl(QStringLiteral("ures.xls"), {}), K::NotXls},
        {"text", fajl(QStringLiteral("szoveg.xls"), "Név;Ár\nAlma;12\n"), K::NotXls},
        {"random bytes", fajl(QStringLiteral("veletlen.xls"), veletlen), K::NotXls},
        {"header over noise", fajl(QStringLiteral("zaj.xls"), fejlecesVeletlen), K::NotXls},
        {"truncated", fajl(QStringLiteral("csonka.xls"), jo.left(jo.size() / 2)), K::NotXls},
        {"entry name too long", fajl(QStringLiteral("hosszunev.xls"), hosszuNev), K::NotXls},
        {"a folder", s_mappa->path(), K::NotXls},
        {"xlsx", Mintak + QStringLiteral("munkafuzet.xlsx"), K::Xlsx},
        {"password", Mintak + QStringLiteral("jelszavas.xls"), K::Password},
    };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.nev);
        try {
            xls::Reader r(e.utvonal);
            ADD_FAILURE() << "opened";
        } catch (const xls::ReadError &hiba) {
            EXPECT_EQ(hiba.kind(), e.ok) << hiba.what();
        }
    }
}

// A damaged compound file is refused as no workbook, and before a chain that loops is walked on: within
// a few MB, where walking the looping DIFAT or directory to its table's size took over ten MB and
// accepted the file. The workbook itself is still read.
TEST_F(XlsOlvaso, DamagedCompoundFilesRefusedInBoundedMemory)
{
    QFile eredeti(Fajl(QStringLiteral("minta.xls")));
    ASSERT_TRUE(eredeti.open(QIODevice::ReadOnly));
    const QByteArray jo = eredeti.readAll();
    struct Eset {
        const char *nev;
        XlsRongalas rongalas;
    };
    const Eset esetek[] = {
        {"DIFAT looping to itself", XlsRongalas::KorbeDifat},
        {"FAT count beyond the file's sectors", XlsRongalas::TulNagyFat},
        {"directory looping to itself", XlsRongalas::KorbeKonyvtar},
        {"workbook chain looping in the mini stream", XlsRongalas::KorbeMiniLanc},
        {"last directory entry cut off", XlsRongalas::CsonkaBejegyzes},
    };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.nev);
        const QString utvonal = Fajl(QStringLiteral("rongalt.xls"));
        QFile f(utvonal);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(RongaltXls(jo, e.rongalas));
        f.close();
        ASSERT_TRUE(CsucsNullazas());
        const qint64 elotte = MemoriaKiB("VmRSS");
        try {
            xls::Reader r(utvonal);
            ADD_FAILURE() << "opened";
        } catch (const xls::ReadError &hiba) {
            EXPECT_EQ(hiba.kind(), xls::ReadError::Kind::NotXls) << hiba.what();
        }
        EXPECT_LT(MemoriaKiB("VmHWM") - elotte, 4096) << "KiB more at the peak";
    }
    EXPECT_EQ(Szoveg(xls::Reader(Fajl(QStringLiteral("minta.xls"))).cell(0, 0).text), "Árvíztűrő tükörfúrógép");
}

TEST(XlsCim, Addresses)
{
    struct Eset {
        const char *cim;
        bool ok;
        int sor;
        int oszlop;
    };
    const Eset esetek[] = {{"A1", true, 0, 0},   {"B5", true, 4, 1},    {"Z10", true, 9, 25},  {"AA1", true, 0, 26},
                           {"IV65536", true, 65535, 255}, {"IW1", false, 0, 0}, {"A0", false, 0, 0}, {"A65537", false, 0, 0},
                           {"1A", false, 0, 0},  {"a1", false, 0, 0},   {"A-1", false, 0, 0},  {"", false, 0, 0},
                           {"AAA1", false, 0, 0}, {"A1 ", false, 0, 0}};
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.cim);
        int sor = -1;
        int oszlop = -1;
        EXPECT_EQ(xls::parseAddress(QString::fromLatin1(e.cim), sor, oszlop), e.ok);
        if (e.ok) {
            EXPECT_EQ(sor, e.sor);
            EXPECT_EQ(oszlop, e.oszlop);
        }
    }
}
