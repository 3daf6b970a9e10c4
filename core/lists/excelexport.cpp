/*
 * Fills a worksheet from a search list: a header row, the listed rows and an optional totals row.
 * The columns are first worked out from the grid and the list's column table, each with its cell
 * style and a running sum. Every value then passes through one cell writer, which picks the cell
 * type and returns the number to add to that sum. The totals row comes last because it needs the
 * finished sums.
 */
#include "core/lists/excelexport.h"

#include "core/common.h"
#include "core/widgets/listarendezo.h"
#include "platform/xls/xlsiro.h"

#include <QHeaderView>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>

namespace {

// modellOszlop is the grid's logical column and is later used on records of the source model, so
// the proxy between them must keep the column order.
struct ExcelOszlop {
    int modellOszlop;
    KeresoLista::Oszlop oszlop;
    xls::Style stilus;
    bool szazalek = false;
    double osszeg = 0;
};

QList<ExcelOszlop> Oszlopok(const KeresoLista &lista, const QTableView *grid, const ExcelExportLeiras &leiras)
{
    QList<ExcelOszlop> oszlopok;
    const QHeaderView *fejlec = grid->horizontalHeader();
    // Walks the header by position on screen, so columns the user has moved are exported where
    // they are seen.
    for (int vizualis = 0; vizualis < fejlec->count(); ++vizualis) {
        const int oszlop = fejlec->logicalIndex(vizualis);
        const QString mezo = GridMezoNev(grid, oszlop);
        const auto leiro = std::find_if(lista.oszlopok().cbegin(), lista.oszlopok().cend(),
                                        [&mezo](const KeresoLista::Oszlop &o) { return o.mezo.compare(mezo, Qt::CaseInsensitive) == 0; });
        // A field of the query without a row in the column table has no title or format and is
        // left out, even if the grid shows it.
        if (leiro == lista.oszlopok().cend())
            continue;
        if (grid->isColumnHidden(oszlop) && !(leiras.rejtettMezo && leiras.rejtettMezo(leiro->mezo.toUpper())))
            continue;
        ExcelOszlop e{oszlop, *leiro, {}};
        // Upper case from here on, so the TOROLT test and the caller's callbacks can compare field
        // names without regard to the query's spelling.
        e.oszlop.mezo = e.oszlop.mezo.toUpper();
        const KeresoLista::Oszlop &o = e.oszlop;
        e.stilus.align = o.tizedes >= 0 ? xls::Align::Right : o.kozepre ? xls::Align::Centre : xls::Align::Left;
        if (o.tizedes >= 0) {
            e.szazalek = o.utotag.trimmed() == QLatin1String("%");
            e.stilus.numberFormat = e.szazalek ? xls::numberFormat(o.tizedes).remove(QStringLiteral("#,##")) + QLatin1Char('%')
                                               : xls::numberFormat(o.tizedes, o.utotag, leiras.penznemKodok.contains(o.utotag.trimmed()));
        }
        oszlopok.append(e);
    }
    return oszlopok;
}

// Lets a numeric value become a number cell in a column with no declared decimals, while a string
// of digits there stays text.
bool SzamTipus(const QVariant &ertek)
{
    switch (ertek.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// Writes one value; the number written (0 for anything else) goes into the column's sum.
double Cella(xls::Writer &w, int sor, int oszlop, const ExcelOszlop &e, QVariant ertek, const xls::Style &stilus)
{
    if (e.oszlop.mezo == QLatin1String("TOROLT"))
        ertek = ertek.toString() == QLatin1String("T") ? QVariant(QStringLiteral("Igen")) : QVariant();
    // The empty cell is still written so that it carries its style, including the row's fill.
    if (ertek.isNull() || (ertek.typeId() == QMetaType::QString && ertek.toString().isEmpty())) {
        w.setText(sor, oszlop, QString(), stilus);
        return 0;
    }
    if (ertek.typeId() == QMetaType::QDate || ertek.typeId() == QMetaType::QDateTime) {
        w.setDate(sor, oszlop, ertek.toDateTime(), stilus);
        return 0;
    }
    if (e.oszlop.tizedes >= 0 || SzamTipus(ertek)) {
        bool ok = false;
        double szam = ertek.toDouble(&ok);
        if (ok) {
            // Excel's percent format multiplies by 100, so 27 is written as 0.27. The divided
            // value is also what gets summed, in line with the cells.
            if (e.szazalek)
                szam /= 100;
            w.setNumber(sor, oszlop, szam, stilus);
            return szam;
        }
    }
    w.setText(sor, oszlop, ertek.toString().replace(QStringLiteral("\r\n"), QStringLiteral("\n")), stilus);
    return 0;
}

} // namespace

bool ExcelPenzOszlop(const KeresoLista::Oszlop &oszlop)
{
    return oszlop.tizedes >= 0 && oszlop.utotag.trimmed() == QLatin1String("Ft");
}

ExcelOsszeg ExcelMennyisegOsszeg(const KeresoLista::Oszlop &oszlop, bool mennyiseg, const QString &kozosMee)
{
    // Without a common unit the quantities cannot be added up, so every column's total stays
    // empty.
    if (kozosMee.isEmpty())
        return ExcelOsszeg();
    if (oszlop.mezo.compare(QLatin1String("MEE"), Qt::CaseInsensitive) == 0)
        return ExcelOsszeg{false, kozosMee};
    return mennyiseg ? ExcelOsszeg::Szumma() : ExcelOsszeg();
}

void ExcelLapKeszites(xls::Writer &w, const KeresoLista &lista, const QTableView *grid, const ExcelExportLeiras &leiras)
{
    QList<ExcelOszlop> oszlopok = Oszlopok(lista, grid, leiras);
    for (int i = 0; i < oszlopok.size(); ++i) {
        xls::Style fejlec;
        fejlec.bold = true;
        fejlec.align = oszlopok.at(i).stilus.align;
        w.setText(0, i, oszlopok.at(i).oszlop.felirat, fejlec);
    }
    const ListaRendezo *proxy = lista.proxy();
    const QSqlQueryModel *modell = lista.modell();
    const int sorok = proxy->rowCount();
    for (int sor = 0; sor < sorok; ++sor) {
        // The row on screen is a proxy row; after sorting it can be another row of the source
        // model, which holds the record.
        const QSqlRecord rekord = modell->record(proxy->mapToSource(proxy->index(sor, 0)).row());
        for (int i = 0; i < oszlopok.size(); ++i) {
            ExcelOszlop &e = oszlopok[i];
            // A copy, so that one row's fill does not carry over to the next.
            xls::Style stilus = e.stilus;
            if (leiras.kitoltes)
                stilus.fill = leiras.kitoltes(rekord, e.oszlop.mezo);
            e.osszeg += Cella(w, sor + 1, i, e, rekord.value(e.modellOszlop), stilus);
        }
    }
    if (!leiras.osszesen || sorok == 0)
        return;
    for (int i = 0; i < oszlopok.size(); ++i) {
        const ExcelOszlop &e = oszlopok.at(i);
        const ExcelOsszeg osszeg = leiras.osszesen(e.oszlop);
        xls::Style stilus = e.stilus;
        stilus.bold = true;
        // Sheet row 0 is the header, so three listed rows occupy rows 1 to 3 and the sum over them
        // goes into row 4.
        if (osszeg.szumma)
            w.setSum(sorok + 1, i, 1, sorok, e.osszeg, stilus);
        else if (osszeg.ertek.isValid())
            Cella(w, sorok + 1, i, e, osszeg.ertek, stilus);
    }
}
