/*
 * Runs the print dialog of the lists and builds the parts their printouts share. A derived window
 * adds its options with Opcio, closes the set with OpciokElrendezese and lays out its report in
 * RiportKeszites, which OKBtnClick calls before the preview. The free functions work on the report
 * definition: ListaRiportAlap comes first, because it empties the definition and sets the page
 * from which the bands take their width.
 */
#include "reports/listanyomtatas.h"

#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "core/futasiallapot.h"
#include "core/widgets/ablakfejlec.h"
#include "core/windows/preview.h"
#include "platform/report/reportviewer.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using namespace report;

namespace {

// ListaSorStilusElemek gives the items these names and ListaSorStilus finds them by the same
// names.
const QString Satirozas = QStringLiteral("Satirozas");
const QString Racsozas = QStringLiteral("Racsozas");

} // namespace

ListaNyomtatasAblak::ListaNyomtatasAblak(const QString &cim, const QString &sugoTema, QWidget *parent)
    : ParbeszedAblak(QStringLiteral("&Rendben"), sugoTema, parent)
    , m_tartalmi(new QVBoxLayout)
    , m_stilus(new QVBoxLayout)
{
    setWindowTitle(cim);
    Fejlec->setFelirat(cim);
}

QCheckBox *ListaNyomtatasAblak::Opcio(const QString &felirat, const QString &sugo, const QString &nev, bool alap, bool stilus)
{
    auto *doboz = new QCheckBox(felirat, this);
    doboz->setToolTip(sugo);
    // The order of the calls is the order of the boxes in their group, and this entry is what
    // FormShow and OKBtnClick go through to load and store the option.
    m_opciok.append({doboz, nev, alap});
    (stilus ? m_stilus : m_tartalmi)->addWidget(doboz);
    return doboz;
}

void ListaNyomtatasAblak::OpciokElrendezese()
{
    auto *tartalom = new QVBoxLayout;
    const std::pair<QString, QVBoxLayout *> csoportok[] = {{QStringLiteral("Tartalmi beállítások:"), m_tartalmi},
                                                          {QStringLiteral("Stílus beállítások:"), m_stilus}};
    for (const auto &[cim, opciok] : csoportok) {
        auto *csoport = new QGroupBox(cim, this);
        // The constructor made the two layouts without a parent; here the group box takes
        // ownership of them.
        csoport->setLayout(opciok);
        tartalom->addWidget(csoport);
    }
    Elrendezes(tartalom);
}

void ListaNyomtatasAblak::FormShow()
{
    Fejlec->SzinekBeallitasa(this, QStringLiteral("BigNyomtat"));
    AblakPozicioBetoltes(this);
    // Read again at each show, so ticks changed without "&Rendben" are forgotten. A stored value
    // other than "1" leaves the box unticked.
    for (const Opcio_ &opcio : std::as_const(m_opciok))
        opcio.doboz->setChecked(RegOlvas(true, Beall::Nyomtatas, opcio.nev, BoolSzoveg(opcio.alap)) == QLatin1String("1"));
    OKBtn->setFocus();
}

void ListaNyomtatasAblak::OKBtnClick()
{
    // Stored before the layout, so the choice is kept even when the user leaves the preview
    // without printing.
    for (const Opcio_ &opcio : std::as_const(m_opciok))
        RegIras(true, Beall::Nyomtatas, opcio.nev, BoolSzoveg(opcio.doboz->isChecked()));
    {
        // The inner block ends the hourglass before the preview waits for the user.
        HomokoraKurzor homokora;
        RiportKeszites();
        RiportBetutipusBeallitas({&ppReport1}, false);
    }
    PreviewForm->ppViewer1->setReport(&ppReport1);
    PreviewForm->ElonezetTipus = 0;
    const bool nyomtatva = PreviewForm->exec() == QDialog::Accepted;
    // The preview window is shared and outlives this dialog, while ppReport1 is a member here; the
    // viewer must not keep a pointer to it.
    PreviewForm->ppViewer1->setReport(nullptr);
    if (nyomtatva)
        accept();
}

// --- Bands -----------------------------------------------------------------------------------------

void ListaRiportAlap(Report &report, const QString &docName, bool allo)
{
    ReportDef &def = report.editDef();
    // Starts from an empty definition, so that laying out the same report again does not add its
    // bands to the earlier ones.
    def = ReportDef();
    def.documentName = docName;
    def.page.paper = QSizeF(210, 297);
    def.page.orientation = allo ? QPageLayout::Portrait : QPageLayout::Landscape;
    def.page.top = def.page.bottom = def.page.left = def.page.right = 8;
    NyomtatoBeallitas(report, false);
}

double ListaSzelesseg(const ReportDef &def)
{
    // Call it after ListaRiportAlap has set the page. Margins of 8 mm on a landscape A4 leave 297
    // - 8 - 8 = 281 mm.
    return def.page.pageSize().width() - def.page.left - def.page.right;
}

void ListaCimSav(ReportDef &def, const ListaCim &cim)
{
    const double szelesseg = ListaSzelesseg(def);
    Band &band = def.add(Band(BandKind::Title, QStringLiteral("Cim"), 22));
    band.add(textItem(QStringLiteral("Lista1Sor"), QRectF(0, 0, 90, 4), BeallitasOlvas(Beall::Lista1Sor), FontSpec(QString(), 8)));
    band.add(textItem(QStringLiteral("Lista2Sor"), QRectF(0, 4, 90, 4), BeallitasOlvas(Beall::Lista2Sor), FontSpec(QString(), 8)));
    Item &datum = band.add(variableItem(QStringLiteral("Datum"), QRectF(szelesseg - 60, 0, 60, 4), QStringLiteral("{date} {time}"),
                                        FontSpec(QString(), 8), Qt::AlignRight | Qt::AlignTop));
    datum.visible = cim.datum;
    band.add(textItem(QStringLiteral("Cim"), QRectF(0, 5, szelesseg, 7), cim.cim, FontSpec(QString(), 14, true), Qt::AlignHCenter | Qt::AlignTop));
    band.add(textItem(QStringLiteral("SzurMod2"), QRectF(0, 12, szelesseg, 5), QStringLiteral("( %1 %2 )").arg(cim.sorSzam).arg(cim.tetelNev), FontSpec(QString(), 9),
                      Qt::AlignHCenter | Qt::AlignTop));
    // y is the top of the next optional line. Without alcim the filter's label stands at 18, its
    // text at 22, and the band is 27 high; with alcim they move to 23 and 27, and the height is
    // 32. With neither, the band keeps its 22.
    double y = 18;
    if (!cim.alcim.isEmpty()) {
        band.add(textItem(QStringLiteral("Alcim"), QRectF(0, y, szelesseg, 4), cim.alcim, FontSpec(QString(), 8, true)));
        y += 5;
        band.height = y + 4;
    }
    // Both are needed: a filtered list without description lines prints no empty heading.
    if (!cim.szurt || cim.szuresLeiras.isEmpty())
        return;
    band.add(textItem(QStringLiteral("SzuroFelirat"), QRectF(0, y, szelesseg, 4), QStringLiteral("Szűrőfeltételek:"), FontSpec(QString(), 8, true)));
    Item &memo = band.add(textItem(QStringLiteral("SzuroMemo"), QRectF(0, y + 4, szelesseg, 4), cim.szuresLeiras.join(QLatin1Char('\n')),
                                   FontSpec(QString(), 8)));
    memo.wordWrap = true;
    memo.stretch = true;
    // Room for the label, one line of the text and 1 mm below; longer descriptions rely on the
    // stretching.
    band.height = y + 9;
}

void ListaLablecSav(ReportDef &def)
{
    Band &band = def.add(Band(BandKind::PageFooter, QStringLiteral("Lablec"), 6));
    band.add(variableItem(QStringLiteral("Oldal"), QRectF(0, 1, ListaSzelesseg(def), 4), QStringLiteral("{page}/{pages} oldal"),
                          FontSpec(QString(), 8), Qt::AlignRight | Qt::AlignTop));
}

void ListaSorStilusElemek(Band &detail, double szelesseg)
{
    // Made first, so that the row's texts are painted over the shading.
    Item &satir = detail.add(rectItem(Satirozas, QRectF(0, 0, szelesseg, detail.height), QColor()));
    // The row's final height is not known here, and the colour is still unset; ListaSorStilus
    // supplies both for the row being printed.
    satir.growWithBand = true;
    detail.add(lineItem(Racsozas, QRectF(0, 0, szelesseg, 0.1), LinePosition::Top, 0.1));
}

// Needs a band prepared by ListaSorStilusElemek, since the items it looks up are used without a
// check.
void ListaSorStilus(BandInstance &sor, bool racsozas, bool satirozas)
{
    sor.band.item(Racsozas)->visible = racsozas;
    Item *satir = sor.band.item(Satirozas);
    satir->fillColor = Futas.ListaSatirozasSzin;
    // The row may have become higher than designed, so the shading takes the height of this
    // instance.
    satir->box.setHeight(sor.band.height);
    // Rows 2, 4 and 6 of a page are shaded, rows 1, 3 and 5 stay plain.
    satir->visible = satirozas && sor.detailOnPage % 2 == 0;
}
