/*
 * Lays out sheets of equal labels, turns them into a report, and provides the controls that edit
 * and store a sheet. The page setup gives the printable area, the area is split into places
 * numbered down each column, and places become label numbers once the skipped first ones are taken
 * off. EtikettRiport builds one band per sheet from this and fills or hides the places at printing
 * time. The controls load and save under the caller's prefix and hand their values over as a plain
 * EtikettLap.
 */
#include "products/etikettlap.h"

#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "platform/report/reportsource.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QSpinBox>

using namespace report;

void EtikettLap::MargoJavitas()
{
    // A length of 90 with margins of 50 and 50 leaves -10, so both become 0; exactly 0 counts as
    // no room too. The side margins are not touched.
    if (hosszusag - lapFelso - lapAlso <= 0)
        lapFelso = lapAlso = 0;
}

PageSetup EtikettLap::Oldal() const
{
    PageSetup oldal;
    oldal.paper = QSizeF(szelesseg, hosszusag);
    oldal.orientation = elforgatott ? QPageLayout::Landscape : QPageLayout::Portrait;
    oldal.top = lapFelso;
    oldal.bottom = lapAlso;
    oldal.left = lapBal;
    oldal.right = lapJobb;
    return oldal;
}

double EtikettLap::NyomtathatoSzelesseg() const
{
    // szelesseg is the upright width, so the size is taken from the page setup, which carries the
    // orientation.
    return Oldal().pageSize().width() - lapBal - lapJobb;
}

double EtikettLap::NyomtathatoMagassag() const
{
    return Oldal().pageSize().height() - lapFelso - lapAlso;
}

double EtikettLap::EtikettMagassag() const
{
    const double hely = NyomtathatoMagassag();
    double magassag = hely / sorok;
    // The division can round up, so that the rows together exceed the space by a hair.
    // EtikettRiport makes its band sorok times this height, and that must not be taller than the
    // printable area.
    while (sorok * magassag > hely)
        magassag -= 0.001;
    return magassag;
}

QRectF EtikettLap::Etikett(int hely) const
{
    const double magassag = EtikettMagassag();
    // Integer division gives the column and the remainder the row, so the division has to come
    // before the multiplication. With 3 columns and 8 rows on 210 by 297 without margins, place 10
    // is column 1, row 2 (from 0), at 70 across and 2 * 37.125 = 74.25 down.
    return QRectF(hely / sorok * OszlopSzelesseg(), hely % sorok * magassag, OszlopSzelesseg(), magassag);
}

int EtikettLap::LapSzam(int etikettek) const
{
    // Places skipped on the first sheet count as used. Starting at column 2, row 3 of a 3 by 8
    // sheet is position 11, so 10 are skipped; 15 labels then need 25 places, and (25 + 23) / 24
    // gives 2 sheets.
    const int helyek = KezdoPozicio() - 1 + etikettek;
    return qMax(1, (helyek + HelyekLaponkent() - 1) / HelyekLaponkent());
}

int EtikettLap::EtikettSzam(int lap, int hely, int etikettek) const
{
    // With the same 10 places skipped, place 9 of sheet 0 is empty, place 10 is label 0, and place
    // 0 of sheet 1 is label 24 - 10 = 14.
    const int szam = lap * HelyekLaponkent() + hely - (KezdoPozicio() - 1);
    return szam >= 0 && szam < etikettek ? szam : -1;
}

void EtikettRiport(Report &riport, std::unique_ptr<TableSource> &lapok, const EtikettLap &lap, const QString &nev, int etikettek,
                   const std::function<void(Band &, const QRectF &)> &terv, const std::function<void(const QList<Item *> &, int)> &kitoltes)
{
    ReportDef &def = riport.editDef();
    // Cleared before lapok is replaced, so the definition keeps no pointer to the source destroyed
    // below.
    def = ReportDef();
    def.documentName = nev;
    def.page = lap.Oldal();
    lapok = std::make_unique<TableSource>(QStringList{QStringLiteral("LAP")});
    const int lapSzam = lap.LapSzam(etikettek);
    for (int i = 0; i < lapSzam; ++i)
        lapok->addRow({i});
    // This is a bare pointer: the caller owns lapok and must keep it alive as long as the report
    // may print.
    def.source = lapok.get();

    Band &band = def.add(Band(BandKind::Detail, QStringLiteral("Lap"), lap.sorok * lap.EtikettMagassag()));
    // Where each place's items begin in the band.
    QList<int> kezdetek;
    for (int hely = 0; hely < lap.HelyekLaponkent(); ++hely) {
        kezdetek.append(int(band.items.size()));
        terv(band, lap.Etikett(hely));
    }
    // The closing entry gives the last place an end. With 3 items per label and 24 places the list
    // runs 0, 3, 6 and so on up to 72.
    kezdetek.append(int(band.items.size()));
    // Runs at printing time, after this function has returned, so everything is captured by value.
    // Items are found by index in the band instance passed in, and sor.row is the sheet number
    // because the source has one row per sheet.
    band.beforePrint = [lap, etikettek, kezdetek, kitoltes](BandInstance &sor) {
        for (int hely = 0; hely + 1 < kezdetek.size(); ++hely) {
            QList<Item *> elemek;
            for (int i = kezdetek.at(hely); i < kezdetek.at(hely + 1); ++i)
                elemek.append(&sor.band.items[i]);
            const int szam = lap.EtikettSzam(sor.row, hely, etikettek);
            if (szam < 0) {
                for (Item *elem : elemek)
                    elem->visible = false;
            } else {
                kitoltes(elemek, szam);
            }
        }
    };
}

// --- Controls --------------------------------------------------------------------------------------

double TaroltSzam(const QString &szoveg, double alap)
{
    bool ok = false;
    // An empty text, or one with both separators such as "1.234,5", does not parse and gives alap.
    const double ertek = QString(szoveg).replace(QLatin1Char(','), QLatin1Char('.')).trimmed().toDouble(&ok);
    return ok ? ertek : alap;
}

EtikettLapVezerlok::EtikettLapVezerlok(QWidget *ablak, double minSzelesseg, double minHosszusag, bool forgathato)
    : QObject(ablak)
{
    const auto egesz = [&](int tol, int ig) {
        auto *spin = new QSpinBox(ablak);
        spin->setRange(tol, ig);
        connect(spin, &QSpinBox::valueChanged, this, &EtikettLapVezerlok::valtozas);
        return spin;
    };
    const auto hossz = [&](double tol, double ig) {
        auto *spin = new QDoubleSpinBox(ablak);
        spin->setRange(tol, ig);
        spin->setDecimals(1);
        connect(spin, &QDoubleSpinBox::valueChanged, this, &EtikettLapVezerlok::valtozas);
        return spin;
    };
    const auto csoport = [&](const QString &cim, const QList<std::pair<QString, QWidget *>> &sorok) {
        auto *box = new QGroupBox(cim, ablak);
        auto *urlap = new QFormLayout(box);
        for (const auto &[felirat, vezerlo] : sorok)
            urlap->addRow(felirat, vezerlo);
        return box;
    };
    ElsoOszlop = egesz(1, 9);
    ElsoSor = egesz(1, 50);
    LapSzelesseg = hossz(minSzelesseg, 999);
    LapHosszusag = hossz(minHosszusag, 999);
    LapBal = hossz(0, 50);
    LapJobb = hossz(0, 50);
    LapFelso = hossz(0, 50);
    LapAlso = hossz(0, 50);
    Oszlopok = egesz(1, 9);
    Sorok = egesz(1, 50);
    EtBal = hossz(0, 10);
    EtJobb = hossz(0, 10);
    EtFelso = hossz(0, 10);
    EtAlso = hossz(0, 10);
    ElsoCsoport = csoport(QStringLiteral("Első pozíció helye:"), {{QStringLiteral("Oszlop:"), ElsoOszlop}, {QStringLiteral("Sor:"), ElsoSor}});
    QList<std::pair<QString, QWidget *>> lap;
    if (forgathato) {
        TajolasCombo = new QComboBox(ablak);
        TajolasCombo->addItems({QStringLiteral("Normál"), QStringLiteral("Speciális (90 fokkal elforgatott)")});
        connect(TajolasCombo, &QComboBox::currentIndexChanged, this, &EtikettLapVezerlok::valtozas);
        lap.append({QStringLiteral("Tájolás:"), TajolasCombo});
    }
    lap += {{QStringLiteral("Szélesség:"), LapSzelesseg},  {QStringLiteral("Hosszúság:"), LapHosszusag},
            {QStringLiteral("Bal margó:"), LapBal},        {QStringLiteral("Jobb margó:"), LapJobb},
            {QStringLiteral("Felső margó:"), LapFelso},    {QStringLiteral("Alsó margó:"), LapAlso}};
    LapCsoport = csoport(QStringLiteral("Lap beállítások:"), lap);
    EtikettCsoport = csoport(QStringLiteral("Etikett beállítások:"),
                             {{QStringLiteral("Oszlopok száma:"), Oszlopok}, {QStringLiteral("Sorok száma:"), Sorok},
                              {QStringLiteral("Bal margó:"), EtBal},         {QStringLiteral("Jobb margó:"), EtJobb},
                              {QStringLiteral("Felső margó:"), EtFelso},     {QStringLiteral("Alsó margó:"), EtAlso}});
    // Runs after valtozas, which was connected first. Going from 3 columns to 2 with column 3
    // chosen therefore emits valtozas twice: with the old position, then again when the lowered
    // maximum moves it to 2.
    for (QSpinBox *spin : {Oszlopok, Sorok})
        connect(spin, &QSpinBox::valueChanged, this, [this] {
            ElsoOszlop->setMaximum(Oszlopok->value());
            ElsoSor->setMaximum(Sorok->value());
        });
}

EtikettLap EtikettLapVezerlok::Lap() const
{
    EtikettLap lap;
    lap.szelesseg = LapSzelesseg->value();
    lap.hosszusag = LapHosszusag->value();
    // The combo is null when the window offers no rotation; the sheet is then upright.
    lap.elforgatott = TajolasCombo && TajolasCombo->currentIndex() == 1;
    lap.lapFelso = LapFelso->value();
    lap.lapAlso = LapAlso->value();
    lap.lapBal = LapBal->value();
    lap.lapJobb = LapJobb->value();
    lap.oszlopok = Oszlopok->value();
    lap.sorok = Sorok->value();
    lap.felso = EtFelso->value();
    lap.also = EtAlso->value();
    lap.bal = EtBal->value();
    lap.jobb = EtJobb->value();
    lap.elsoOszlop = ElsoOszlop->value();
    lap.elsoSor = ElsoSor->value();
    return lap;
}

QLayout *EtikettLapVezerlok::Elrendezes(const QList<QWidget *> &sajat) const
{
    auto *bal = new QVBoxLayout;
    bal->addWidget(ElsoCsoport);
    for (QWidget *csoport : sajat)
        bal->addWidget(csoport);
    auto *jobb = new QVBoxLayout;
    jobb->addWidget(LapCsoport);
    jobb->addWidget(EtikettCsoport);
    auto *tartalom = new QHBoxLayout;
    tartalom->addLayout(bal);
    tartalom->addLayout(jobb);
    return tartalom;
}

void EtikettLapVezerlok::Betoltes(const QString &elotag)
{
    // alap is used a second time when the text that comes back is not a number.
    const auto olvas = [&](const QString &nev, double alap) { return TaroltSzam(RegOlvas(true, Beall::Nyomtatas, elotag + nev, QString::number(alap)), alap); };
    if (TajolasCombo)
        TajolasCombo->setCurrentIndex(RegOlvas(true, Beall::Nyomtatas, elotag + QStringLiteral("tajolas"), QStringLiteral("ALLO"))
                                              == QLatin1String("FEKVO"));
    // Tenths of a millimetre: 2100 becomes 210. setValue pulls a number outside the control's
    // range back into it.
    LapSzelesseg->setValue(olvas(QStringLiteral("lapméret_szélesség"), 2100) / 10);
    LapHosszusag->setValue(olvas(QStringLiteral("lapméret_hosszúság"), 2970) / 10);
    LapFelso->setValue(olvas(QStringLiteral("lapmargofelso"), 0));
    LapAlso->setValue(olvas(QStringLiteral("lapmargoalso"), 0));
    LapBal->setValue(olvas(QStringLiteral("lapmargobal"), 0));
    LapJobb->setValue(olvas(QStringLiteral("lapmargojobb"), 0));
    Oszlopok->setValue(int(olvas(QStringLiteral("oszlopok"), 3)));
    Sorok->setValue(int(olvas(QStringLiteral("sorok"), 8)));
    EtFelso->setValue(olvas(QStringLiteral("margofelso"), 6));
    EtAlso->setValue(olvas(QStringLiteral("margoalso"), 6));
    EtBal->setValue(olvas(QStringLiteral("margobal"), 6));
    EtJobb->setValue(olvas(QStringLiteral("margojobb"), 6));
    // Setting the counts may emit no change: with 1 column stored, a new control already shows 1,
    // and the first column's maximum would stay 9. So the caps are set directly, and before the
    // first position they limit.
    ElsoOszlop->setMaximum(Oszlopok->value());
    ElsoSor->setMaximum(Sorok->value());
    ElsoOszlop->setValue(int(olvas(QStringLiteral("elsooszlop"), 1)));
    ElsoSor->setValue(int(olvas(QStringLiteral("elsosor"), 1)));
}

void EtikettLapVezerlok::Mentes(const QString &elotag)
{
    // The same rule as MargoJavitas, applied to the controls so that the window shows what gets
    // stored.
    if (LapHosszusag->value() - LapFelso->value() - LapAlso->value() <= 0) {
        LapFelso->setValue(0);
        LapAlso->setValue(0);
    }
    const auto ir = [&](const QString &nev, const QString &ertek) { RegIras(true, Beall::Nyomtatas, elotag + nev, ertek); };
    const auto hossz = [&](const QString &nev, const QDoubleSpinBox *spin) { ir(nev, QString::number(spin->value())); };
    if (TajolasCombo)
        ir(QStringLiteral("tajolas"), TajolasCombo->currentIndex() == 1 ? QStringLiteral("FEKVO") : QStringLiteral("ALLO"));
    // Rounded, since a binary product just under 2101 would otherwise be cut to 2100.
    ir(QStringLiteral("lapméret_szélesség"), QString::number(qRound(LapSzelesseg->value() * 10)));
    ir(QStringLiteral("lapméret_hosszúság"), QString::number(qRound(LapHosszusag->value() * 10)));
    hossz(QStringLiteral("lapmargofelso"), LapFelso);
    hossz(QStringLiteral("lapmargoalso"), LapAlso);
    hossz(QStringLiteral("lapmargobal"), LapBal);
    hossz(QStringLiteral("lapmargojobb"), LapJobb);
    ir(QStringLiteral("oszlopok"), QString::number(Oszlopok->value()));
    ir(QStringLiteral("sorok"), QString::number(Sorok->value()));
    hossz(QStringLiteral("margofelso"), EtFelso);
    hossz(QStringLiteral("margoalso"), EtAlso);
    hossz(QStringLiteral("margobal"), EtBal);
    hossz(QStringLiteral("margojobb"), EtJobb);
    ir(QStringLiteral("elsooszlop"), QString::number(ElsoOszlop->value()));
    ir(QStringLiteral("elsosor"), QString::number(ElsoSor->value()));
}
