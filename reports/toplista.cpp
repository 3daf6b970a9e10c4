/*
 * Builds the statements of the partner and the product top list and runs the window they share.
 * Megjelenites presets the filter, FormShow sets the order and clears the totals, and
 * GenerateQuery has the derived class turn the filter into a statement and loads the rows.
 * CalcOsszesen adds up the loaded rows for the footer, and the printout and the export reuse its
 * results. The drill-down narrows the same filter for a moment and then puts it back.
 */
#include "reports/toplista.h"

#include "core/jogok.h"
#include "core/bizonylattipusok.h"
#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "core/dmunit.h"
#include "core/futasiallapot.h"
#include "core/lists/kimutatas.h"
#include "core/widgets/ablakfejlec.h"
#include "core/widgets/datumvalaszto.h"
#include "core/widgets/gridlablec.h"
#include "core/filters/bizonylatszures.h"
#include "core/lists/megnyitok.h"
#include "core/widgets/menunyitas.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>

namespace {

// Only the exact text DESC sorts downwards: an empty direction or "desc" gives ASC. The field goes
// into the statement as it is, not as a bound value, so it has to be a column name.
QString Rendezes(const QString &mezo, const QString &irany)
{
    return QStringLiteral("order by %1 %2").arg(mezo, irany == QLatin1String("DESC") ? QStringLiteral("DESC") : QStringLiteral("ASC"));
}

} // namespace

ToplistaUtasitas PartnerToplistaSQL(const BizonylatSzuroAdatok &a, const QString &rendezesiMezo, const QString &rendezesiIrany)
{
    const int v = Futas.VegosszegTizedes;
    // These are inner joins: with a partner group ticked, an issue whose ugyfelid has no row in
    // ugyfel drops out of the sums.
    const bool partnerCsoport = !SzuresListaUres(a.partnercsoportok);
    const bool termekCsoport = !SzuresListaUres(a.termekcsoportok);
    SqlFeltetel sql;
    // The sum is rounded, not the lines: with 0 decimals two lines of 0.4 give 1, not 0.
    sql << QStringLiteral("select sz.ugyfelid,sz.ugyfelnev, round(sum(szt.netto),%1) netto,round(sum(szt.afa),%1) afa,"
                          "round(sum(szt.brutto),%1) brutto ")
               .arg(v)
        << QStringLiteral("from %1 sz, biztetel szt ").arg(Bizonylat::Kiadas.fejTabla) + (partnerCsoport ? QStringLiteral(",ugyfel u ") : QString())
               + (termekCsoport ? QStringLiteral(",termek t ") : QString())
        << QStringLiteral("where sz.id=szt.fejid and szt.fejtipus='%1' ").arg(Bizonylat::Kiadas.tipus) + (partnerCsoport ? QStringLiteral("AND u.id=sz.ugyfelid ") : QString())
               + (termekCsoport ? QStringLiteral("AND t.id=szt.termekid ") : QString());
    ToplistaUtasitas utasitas;
    // The header conditions are added as text only. The line conditions get the whole SqlFeltetel,
    // so they can also bind values.
    SzallitolevelFejSzures(sql.sorok, utasitas.leiras, a);
    SzallitolevelTetelSzures(sql, utasitas.leiras, a);
    // The name is the one stored on the document, so one partner id with two recorded names gives
    // two rows.
    sql << QStringLiteral("group by sz.ugyfelid,sz.ugyfelnev") << Rendezes(rendezesiMezo, rendezesiIrany);
    utasitas.sql = sql.sql();
    utasitas.ertekek = sql.ertekek;
    return utasitas;
}

ToplistaUtasitas TermekToplistaSQL(const BizonylatSzuroAdatok &a, const QString &rendezesiMezo, const QString &rendezesiIrany)
{
    const int q = Futas.MennyisegTizedes;
    const int v = Futas.VegosszegTizedes;
    SqlFeltetel sql;
    // The first arg fills %1 and the second every %2: with 3 quantity and 0 money decimals, the
    // quantity is rounded to 3 places and the three amounts to 0.
    sql << QStringLiteral("select szt.termekid,t.megnevezes,t.mee,t.termekkod,t.cikkszam,round(sum(szt.mennyiseg),%1) mennyiseg,"
                          "round(sum(szt.netto),%2) netto,round(sum(szt.afa),%2) afa,round(sum(szt.brutto),%2) brutto ")
               .arg(q)
               .arg(v)
        << QStringLiteral("from biztetel szt,termek t where t.id=szt.termekid AND szt.fejtipus='%1' ").arg(Bizonylat::Kiadas.tipus);
    ToplistaUtasitas utasitas;
    SzallitolevelTetelSzures(sql, utasitas.leiras, a);
    QStringList fej;
    // The header conditions are collected apart because they belong inside the sub-select. Without
    // any, the sub-select is left out and the document type alone chooses the lines.
    if (SzallitolevelFejSzures(fej, utasitas.leiras, a)) {
        // Both variants leave a where clause open, which the lines of fej continue.
        sql << QStringLiteral("AND (szt.fejid in (select sz.id from szallitolevel sz ")
            << (SzuresListaUres(a.partnercsoportok) ? QStringLiteral("where sz.id>0 ") : QStringLiteral(",ugyfel u where u.id=sz.ugyfelid "))
            << fej << QStringLiteral(")) ");
    }
    sql << QStringLiteral("group by szt.termekid,t.megnevezes,t.mee,t.termekkod,t.cikkszam ");
    // The product's own columns: the grouped ones are ambiguous by their bare names.
    const QString mezo = rendezesiMezo.toUpper();
    // "cikkszam" becomes "t.CIKKSZAM". The quantity and the amounts stay bare: so they name the
    // rounded sums, while a table prefix would name columns outside the group by.
    const bool termekMezo = mezo == QLatin1String("TERMEKKOD") || mezo == QLatin1String("CIKKSZAM") || mezo == QLatin1String("MEE");
    sql << Rendezes(termekMezo ? QStringLiteral("t.") + mezo : mezo, rendezesiIrany);
    utasitas.sql = sql.sql();
    utasitas.ertekek = sql.ertekek;
    return utasitas;
}

// --- The window ------------------------------------------------------------------------------------

ForgalmiToplista::ForgalmiToplista(const QString &cim, const QString &gridNev, const QString &tetelNev, const QString &idMezo,
                                   const QString &sugo, QWidget *parent)
    : Nyilvantartas(cim, gridNev, 800, 600, parent, tetelNev)
    , m_cim(cim)
{
    Szures = new TSzallitolevelSzuresForm(this);
    setWindowTitle(cim);
    KeresoMezo->setMaxLength(50);
    Lablec->show();
    Lista->setIdMezo(idMezo);
    Lista->setElorendezett(true);

    MegtekintesAct = new QAction(QStringLiteral("Kiadások áttekintése"), this);
    connect(MegtekintesAct, &QAction::triggered, this, &ForgalmiToplista::MegtekintesActExecute);
    // No key is bound here: Enter arrives through ModositActExecute and the list's kivalasztas
    // signal.
    MegtekintesBtn = Gomb(QStringLiteral("Kiadások"), QStringLiteral("Modosit"), QKeySequence(), QStringLiteral("[ Enter ]"),
                          [this] { MegtekintesActExecute(); });
    SzuresBtn = Gomb(QStringLiteral("Szűrés"), QStringLiteral("Szures"), QKeySequence(Qt::Key_F4), QStringLiteral("[ F4 ]"),
                     [this] { SzuresActExecute(); });
    NyomtatasBtn = Gomb(QStringLiteral("Nyomtatás"), QStringLiteral("Nyomtat"), QKeySequence(Qt::Key_F9), QStringLiteral("[ F9 ]"),
                        [this] { NyomtatasActExecute(); });
    ExcelGombLetrehozas();
    ExcelLeiras.fajlNev = cim;
    ExcelLeiras.penznemKodok = {QStringLiteral("Ft")};
    // The quantity is summed, and the unit named, only under a common unit.
    ExcelLeiras.osszesen = [this](const KeresoLista::Oszlop &oszlop) {
        if (ExcelPenzOszlop(oszlop))
            return ExcelOsszeg::Szumma();
        // Mennyiseges and KozosMee are read at the export. In the constructor the virtual call
        // would give the base's false, and the unit is not known yet.
        return ExcelMennyisegOsszeg(oszlop, oszlop.mezo == QLatin1String("MENNYISEG"), Mennyiseges() ? KozosMee : QString());
    };
    // EgyebMenu is made further down; the lambda reads it only at the click.
    EgyebBtn = Gomb(QStringLiteral("Egyéb"), QStringLiteral("Egyeb"), QKeySequence(Qt::Key_F12), QStringLiteral("[ F12 ]"),
                    [this] { MenuNyitas(EgyebMenu); });
    FrissitBtn = Gomb(QStringLiteral("Frissítés"), QStringLiteral("Frissit"), QKeySequence(Qt::Key_F5), QStringLiteral("[ F5 ]"),
                      [this] { FrissitActExecute(); });
    Jobbra(FrissitBtn);
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this, [sugo] { HelpTemakor(sugo); });
    EgyebMenu = new QMenu(this);
    EgyebMenu->addSection(QStringLiteral("Egyéb funkciók:"));
    connect(Lista, &KeresoLista::kivalasztas, this, &ForgalmiToplista::MegtekintesActExecute);
}

void ForgalmiToplista::InduloElsoalaphelyzet()
{
    QDate tol;
    QDate ig;
    IdoszakSzamitas(tol, ig, BeallitasOlvas(Beall::SzuresDatumIntervallum));
    Szures->kelttol->setDatum(tol);
    Szures->keltig->setDatum(ig);
    Szures->ComboPartnerNelkul->setCurrentIndex(1);
}

void ForgalmiToplista::Megjelenites()
{
    // The reset comes first, since it would wipe out the period and the partner choice preset
    // after it.
    Szures->SzuresTorlese();
    InduloElsoalaphelyzet();
    KimutatasMegjelenites(Szures, this);
}

void ForgalmiToplista::FormShow()
{
    Fejlec->SzinekBeallitasa(this, QStringLiteral("ForgalmiKimut"));
    TablazatBetumeret(wwDBGrid1);
    // Set here because NyomtatasJog is pure virtual and cannot be called from the constructor.
    ExcelLeiras.jog = NyomtatasJog();
    SzuresLeiras.clear();
    // The setting "0" sorts by the net amount, any other value by the gross. Both order fields
    // must stand before GenerateQuery, which builds them into the statement.
    Lista->RendezesiMezo = BeallitasOlvas(Beall::BruttoarHasznalat) == QLatin1String("0") ? QStringLiteral("NETTO") : QStringLiteral("BRUTTO");
    Lista->RendezesiIrany = QStringLiteral("DESC");
    PozicioID = 0;
    OsszNetto = OsszAfa = OsszBrutto = OsszMennyiseg = 0;
    KozosMee.clear();
    GenerateQuery();
    wwDBGrid1->setFocus();
    // GenerateQuery sets the columns, so the starting column can be looked up only after it.
    Lista->oszlopFokusz(Lista->mezoOszlop(KezdoMezo()));
}

// Reads the filter anew at each run. The description comes with the statement, so the two belong
// to the same conditions.
void ForgalmiToplista::GenerateQuery()
{
    HomokoraKurzor homokora;
    SzuresLeirasKezdes();
    const ToplistaUtasitas utasitas = Utasitas(Szures->Adatok());
    SzuresLeiras = utasitas.leiras;
    Lista->setOszlopok(Oszlopok());
    Lista->lekerdezes(DataModule1->MainConnection(), utasitas.sql, utasitas.ertekek);
    SzuresLeirasLezaras();
}

void ForgalmiToplista::CalcOsszesen()
{
    const db::ColumnModel *modell = Lista->modell();
    // Adds the rows as loaded, already rounded, so the footer agrees with the column above it:
    // with 0 decimals, 10.4 and 10.4 are shown as 10 and 10 and total 20, not 21. The results
    // follow the order of the names.
    const QList<double> osszegek = OszlopOsszegek(modell, {QStringLiteral("NETTO"), QStringLiteral("AFA"), QStringLiteral("BRUTTO")});
    OsszNetto = osszegek.at(0);
    OsszAfa = osszegek.at(1);
    OsszBrutto = osszegek.at(2);
    const int v = Futas.VegosszegTizedes;
    Lablec->setSzoveg(QStringLiteral("NETTO"), SzamFormat(v, OsszNetto) + QStringLiteral(" Ft"));
    Lablec->setSzoveg(QStringLiteral("AFA"), SzamFormat(v, OsszAfa) + QStringLiteral(" Ft"));
    Lablec->setSzoveg(QStringLiteral("BRUTTO"), SzamFormat(v, OsszBrutto) + QStringLiteral(" Ft"));
    // The partner list ends here, and its quantity and unit stay 0 and empty as FormShow left
    // them.
    if (!Mennyiseges())
        return;
    const KozosMennyiseg kozos = KozosMennyisegSzamitas(modell, QStringLiteral("MENNYISEG"), QStringLiteral("MEE"));
    OsszMennyiseg = kozos.osszeg;
    KozosMee = kozos.mee;
    // 5 db and 3 db give 8 db. 5 db and 2 kg have no common unit, and the empty text also clears
    // the total of an earlier query.
    Lablec->setSzoveg(QStringLiteral("MENNYISEG"), kozos.van() ? SzamFormat(Futas.MennyisegTizedes, OsszMennyiseg) : QString());
    Lablec->setSzoveg(QStringLiteral("MEE"), KozosMee);
}

void ForgalmiToplista::SzuresActExecute()
{
    SzuresMegnyitas(Szures);
}

// The opening's default period and partner choice are not preset again here.
void ForgalmiToplista::SzuresKikapcsolas()
{
    Szures->SzuresTorlese();
    PozicioID = 0;
    Frissites();
}

void ForgalmiToplista::MegtekintesActExecute()
{
    // An empty list returns before the right is tested, and there would be no current row to
    // narrow to.
    if (Lista->ures() || !JogosultsagEllenorzes(Jog::SzallitolevelBelep.kod))
        return;
    // The filter is narrowed before Adatok reads it and restored once the register returns. Left
    // narrowed, the next refresh would list only this row's issues.
    const std::function<void()> visszaallitas = KiadasokSzurese(*Szures, Lista->aktualisRekord());
    Megnyito().KiadasokKolcsonzottSzurovel(this, m_cim, Szures->Adatok());
    visszaallitas();
    wwDBGrid1->setFocus();
}

void ForgalmiToplista::NyomtatasActExecute()
{
    if (!ListaNyomtathato(NyomtatasJog()))
        return;
    ListaNyomtatas();
}
