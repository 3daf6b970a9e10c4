#include "app/main.h"
#include "core/common.h"
#include "core/editors/szuroablak.h"
#include "core/widgets/ablakfejlec.h"
#include "core/widgets/nagygomb.h"
#include "core/widgets/osszegmezo.h"
#include "core/widgets/szamjegymezo.h"
#include "tests/fixture/keszletteszt.h"
#include "tests/fixture/valodikepernyo.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QtMath>
#include <QToolButton>
#include <functional>

inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// A caption as drawn: "&&" is an ampersand, a single "&" marks the underlined letter.
QString Felirat(QString szoveg)
{
    szoveg.replace(QLatin1String("&&"), QString(QChar(0xE000)));
    szoveg.remove(QLatin1Char('&'));
    return szoveg.replace(QChar(0xE000), QLatin1Char('&'));
}

int SzovegSzelesseg(const QFontMetrics &fm, const QString &szoveg)
{
    int szelesseg = 0;
    for (const QString &sor : szoveg.split(QLatin1Char('\n')))
        szelesseg = qMax(szelesseg, fm.horizontalAdvance(sor));
    return szelesseg;
}

QString Nev(const QWidget *w)
{
    return QStringLiteral("%1 %2").arg(QString::fromLatin1(w->metaObject()->className()), w->objectName());
}

QString Hiba(const QWidget *w, const QString &szoveg, int kell, int van)
{
    return QStringLiteral("%1 \"%2\": %3 px text in %4 px").arg(Nev(w), szoveg).arg(kell).arg(van);
}

// The room a button leaves its caption, and how wide its caption with its picture is.
void GombHely(const QAbstractButton *b, int *kell, int *van)
{
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    opt.icon = b->icon();
    opt.iconSize = b->iconSize();
    QStyle::SubElement elem = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox *>(b))
        elem = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton *>(b))
        elem = QStyle::SE_RadioButtonContents;
    *van = elem == QStyle::SE_PushButtonContents && qobject_cast<const QToolButton *>(b) ? b->width() - 6
                                                                                          : b->style()->subElementRect(elem, &opt, b).width();
    *kell = SzovegSzelesseg(b->fontMetrics(), Felirat(b->text()));
    // The main window's square buttons hold their picture above the caption.
    if (!b->icon().isNull() && !qobject_cast<const NagyGomb *>(b))
        *kell += b->iconSize().width() + 4;
}

// The values of the first rows of a grid's visible columns wider than their cells, as the
// column's delegate shows them.
QStringList KiloloCellak(const QTableView *grid)
{
    QStringList hibak;
    const QAbstractItemModel *modell = grid->model();
    if (!modell)
        return hibak;
    const int margo = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1) + (grid->showGrid() ? 1 : 0);
    for (int oszlop = 0; oszlop < modell->columnCount(); ++oszlop) {
        if (grid->isColumnHidden(oszlop))
            continue;
        for (int sor = 0; sor < qMin(modell->rowCount(), 20); ++sor) {
            const QModelIndex index = modell->index(sor, oszlop);
            const auto *megjelenito = qobject_cast<const QStyledItemDelegate *>(grid->itemDelegateForIndex(index));
            const QString szoveg = megjelenito ? megjelenito->displayText(index.data(), grid->locale()) : index.data().toString();
            QFont betu = grid->font();
            if (const QVariant cellaBetu = index.data(Qt::FontRole); cellaBetu.isValid())
                betu = cellaBetu.value<QFont>().resolve(betu);
            // The text's own width: a cell cuts a text a fraction of a pixel wider than its room.
            const int kell = qCeil(QFontMetricsF(betu).horizontalAdvance(szoveg)) + margo;
            if (kell > grid->columnWidth(oszlop))
                hibak << Hiba(grid, modell->headerData(oszlop, Qt::Horizontal).toString() + QStringLiteral(": ") + szoveg, kell,
                              grid->columnWidth(oszlop));
        }
    }
    return hibak;
}

// Every label, button and column title of the window whose text is wider than its control, and
// every shown value (a date, a total, a masked number, a combo box's choice) wider than its edit.
QStringList KiloloSzovegek(const QWidget *ablak)
{
    QStringList hibak;
    for (const QWidget *w : ablak->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(ablak) || w->width() <= 0)
            continue;
        if (const auto *l = qobject_cast<const QLabel *>(w)) {
            if (l->wordWrap() || l->text().isEmpty() || Qt::mightBeRichText(l->text()))
                continue;
            const QString szoveg = l->buddy() ? Felirat(l->text()) : l->text();
            const int kell = SzovegSzelesseg(l->fontMetrics(), szoveg);
            const int van = l->contentsRect().width() - 2 * l->margin();
            if (kell > van)
                hibak << Hiba(l, szoveg, kell, van);
        } else if (const auto *b = qobject_cast<const QAbstractButton *>(w)) {
            if (b->text().isEmpty() || (qobject_cast<const QToolButton *>(b) &&
                                        static_cast<const QToolButton *>(b)->toolButtonStyle() == Qt::ToolButtonIconOnly))
                continue;
            int kell = 0;
            int van = 0;
            GombHely(b, &kell, &van);
            if (kell > van)
                hibak << Hiba(b, Felirat(b->text()), kell, van);
        } else if (const auto *f = qobject_cast<const AblakFejlec *>(w)) {
            if (f->height() > f->sizeHint().height())
                hibak << QStringLiteral("%1 stretched to %2 px from %3 px").arg(Nev(f)).arg(f->height()).arg(f->sizeHint().height());
        } else if (const auto *h = qobject_cast<const QHeaderView *>(w)) {
            if (h->orientation() != Qt::Horizontal || !h->model())
                continue;
            const int margo = 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
            // A header that highlights the sections of the selection writes the captions in bold
            // over a selected row.
            QFont betu = h->font();
            if (h->highlightSections())
                betu.setBold(true);
            for (int i = 0; i < h->count(); ++i) {
                if (h->isSectionHidden(i))
                    continue;
                const QString cim = h->model()->headerData(i, Qt::Horizontal).toString();
                const int kell = SzovegSzelesseg(QFontMetrics(betu), cim) + margo;
                if (kell > h->sectionSize(i))
                    hibak << Hiba(h, cim, kell, h->sectionSize(i));
            }
        } else if (const auto *e = qobject_cast<const QLineEdit *>(w)) {
            if (qobject_cast<const QAbstractSpinBox *>(e->parentWidget()))
                continue;   // measured with its box below
            const QString szoveg = e->displayText();
            const QMargins m = e->textMargins();
            const int van = e->contentsRect().width() - m.left() - m.right() - 4 - (e->hasFrame() ? 4 : 0);
            const int kell = e->fontMetrics().horizontalAdvance(szoveg);
            if (!szoveg.trimmed().isEmpty() && kell > van)
                hibak << Hiba(e, szoveg, kell, van);
            // A field to type into shows at least ten characters, or all it takes.
            const auto *szamjegyek = qobject_cast<const SzamjegyMezo *>(e);
            const QString hely(qMin(szamjegyek ? szamjegyek->Hossz() : e->maxLength(), 10), QLatin1Char('0'));
            if (!e->isReadOnly() && e->fontMetrics().horizontalAdvance(hely) > van)
                hibak << Hiba(e, hely, e->fontMetrics().horizontalAdvance(hely), van);
            // Nor is it squeezed below the height of its text.
            if (!qobject_cast<const QComboBox *>(e->parentWidget()) && e->height() < e->minimumSizeHint().height())
                hibak << QStringLiteral("%1 squeezed to %2 px high from %3 px").arg(Nev(e)).arg(e->height()).arg(e->minimumSizeHint().height());
        } else if (const auto *c = qobject_cast<const QComboBox *>(w)) {
            QStyleOptionComboBox opt;
            opt.initFrom(c);
            opt.editable = c->isEditable();
            const int van = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c).width();
            const int kell = c->fontMetrics().horizontalAdvance(c->currentText());
            if (kell > van)
                hibak << Hiba(c, c->currentText(), kell, van);
        } else if (const auto *s = qobject_cast<const QAbstractSpinBox *>(w)) {
            const QLineEdit *szerk = s->findChild<QLineEdit *>();
            const int kell = s->fontMetrics().horizontalAdvance(s->text());
            const int van = szerk ? szerk->width() - 4 : s->width();
            if (kell > van)
                hibak << Hiba(s, s->text(), kell, van);
        }
    }
    return hibak;
}

} // namespace

class AblakSzovegek : public KeszletTeszt {
protected:
    void SetUp() override;
    void TearDown() override
    {
        if (!m_preview)
            return;   // skipped before its set-up
        qDeleteAll(m_szurok);
        m_preview.reset();
        KeszletTeszt::TearDown();
    }

    // Shows the window as its opener shows it, lays it out, and lists the texts cut off, the
    // commands not seen whole (cut by the edge of a page that scrolls, or scrolled away) and, when
    // asked, whether the window runs past the screen.
    QStringList Vizsgalat(QWidget *ablak, bool kepernyon = true, const QList<QPushButton *> &parancsok = {})
    {
        // A window that asks something on opening is answered with Cancel.
        QTimer kerdesZaro;
        QObject::connect(&kerdesZaro, &QTimer::timeout, [ablak] {
            QWidget *modal = QApplication::activeModalWidget();
            if (modal && modal != ablak)
                if (auto *d = qobject_cast<QDialog *>(modal))
                    d->reject();
        });
        kerdesZaro.start(50);
        ablak->show();
        const QRect keret = Megjelenesig(ablak);
        QStringList hibak = KiloloSzovegek(ablak);
        for (const QTableView *grid : ablak->findChildren<QTableView *>())
            if (grid->isVisibleTo(ablak))
                hibak << KiloloCellak(grid);
        for (const QPushButton *gomb : parancsok) {
            const QRect latszik = gomb->visibleRegion().boundingRect();
            if (gomb->isVisibleTo(ablak) && latszik != gomb->rect())
                hibak << QStringLiteral("%1 \"%2\" seen %3 x %4 px of %5 x %6 px")
                             .arg(Nev(gomb), Felirat(gomb->text()))
                             .arg(latszik.width())
                             .arg(latszik.height())
                             .arg(gomb->width())
                             .arg(gomb->height());
        }
        const QRect kepernyo = ablak->screen()->availableGeometry();
        if (kepernyon && !kepernyo.contains(keret))
            hibak << QStringLiteral("off the screen: %1,%2 %3x%4").arg(keret.x()).arg(keret.y()).arg(keret.width()).arg(keret.height());
        ablak->hide();
        return hibak;
    }

    // Returns the product whose code is an EAN-13; m_bevetel is the receipt.
    int SzelesAdatok();
    int m_bevetel = 0;

    // The filter dialogs and the preview live for the whole run, as the windows expect them.
    QList<SzuroAblak *> m_szurok;
    std::unique_ptr<QWidget> m_preview;
};

#include "core/lists/listaablak.h"
#include "core/widgets/gridlablec.h"
#include "core/widgets/memoszerkeszt.h"
#include "app/beallitasfo.h"
#include "app/cegekmod.h"
#include "app/felhasznalokmod.h"
#include "app/jogosultsagok.h"
#include "app/nevjegy.h"
#include "core/print/preview.h"
#include "app/stilusbeall.h"
#include "app/torzsfo.h"
#include "documents/atadaskiallit.h"
#include "documents/atadasnyilv.h"
#include "documents/bevetelezeskiallit.h"
#include "documents/bevetelezesnyilv.h"
#include "documents/bevetelimport.h"
#include "documents/bizonylatatarazas.h"
#include "documents/bizonylatlistanyomt.h"
#include "core/filters/bizonylatszures.h"
#include "documents/leltarimport.h"
#include "documents/leltarkiallit.h"
#include "documents/leltarnyilv.h"
#include "documents/szallitolevelkiallit.h"
#include "documents/szallitolevelnyilv.h"
#include "products/afacsopmod.h"
#include "products/atarazas.h"
#include "products/boritek.h"
#include "products/keszletinfo.h"
#include "products/partneretikett.h"
#include "products/partnerimport.h"
#include "products/partnernyilv.h"
#include "products/partnernyomt.h"
#include "products/partnerszerk.h"
#include "products/partnerszures.h"
#include "products/termekimport.h"
#include "products/termeknyilv.h"
#include "products/termeknyomt.h"
#include "products/termekpolchely.h"
#include "products/termekszerk.h"
#include "core/filters/termekszures.h"
#include "products/vonalkodnyomt.h"
#include "reports/elabelista.h"
#include "reports/elabelistanyomt.h"
#include "reports/grafikonkimut.h"
#include "reports/grafikonkimutnyomt.h"
#include "reports/grafikonszures.h"
#include "reports/keszleterteklista.h"
#include "reports/keszleterteklistanyomt.h"
#include "reports/keszletertekszures.h"
#include "reports/mozgaslista.h"
#include "reports/mozgaslistanyomt.h"
#include "reports/mozgaslistaszures.h"
#include "reports/partnertoplista.h"
#include "reports/raktarankentilista.h"
#include "reports/raktarankentilistanyomt.h"
#include "reports/raktarankentiszures.h"
#include "reports/termektoplista.h"
#include "reports/toplistanyomt.h"
#include "platform/report/reportviewer.h"
#include "tests/fixture/ablakkezeles.h"
#include "tests/fixture/samplereports.h"
#include "platform/db/query.h"
#include "platform/system/system.h"

#include <memory>

void AblakSzovegek::SetUp()
{
    // The windows fit a screen of the smallest size they are made for: a smaller one squeezes them.
    const QSize kepernyo = QGuiApplication::primaryScreen()->size();
    if (kepernyo.width() < 1024 || kepernyo.height() < 600)
        GTEST_SKIP() << "needs a screen of at least 1024 x 600, as AblakSzovegekKepernyon gives it";
    KeszletTeszt::SetUp();
    // The main window stands under every other, framed by the window manager as they will be.
    m_mainForm->show();
    Megjelenesig(m_mainForm.get());
    m_preview = std::make_unique<TPreviewForm>();
    m_szurok = {new TTermekSzuresForm,        new TPartnerSzuresForm,        new TBevetelezesSzuresForm,
                new TSzallitolevelSzuresForm, new TAtadasSzuresForm,         new TLeltarSzuresForm,
                new TMozgaslistaSzuresForm,   new TKeszletertekSzuresForm,   new TRaktarankentilistaSzuresForm,
                new TGrafikonSzuresForm};
}

namespace {

using Ablak = std::unique_ptr<QWidget>;
// For a window opened from another the window it belongs to (destroyed last), and the window.
struct Nyitas {
    const char *nev;
    std::function<std::pair<Ablak, Ablak>()> nyit;
};

template <class W>
Nyitas Sima(const char *nev)
{
    return {nev, [] { return std::pair<Ablak, Ablak>{nullptr, std::make_unique<W>()}; }};
}

template <class W, class Szulo>
Nyitas Alarendelt(const char *nev)
{
    return {nev, [] {
                auto szulo = std::make_unique<Szulo>();
                auto ablak = std::make_unique<W>(szulo.get());
                return std::pair<Ablak, Ablak>{std::move(szulo), std::move(ablak)};
            }};
}

// A saved document in its editor, loaded from itself.
template <class W>
Nyitas Szerkesztes(const char *nev, int id)
{
    return {nev, [id] {
                auto szerk = std::make_unique<W>();
                szerk->ModositandoID = id;
                szerk->ForrasID = id;
                return std::pair<Ablak, Ablak>{nullptr, std::move(szerk)};
            }};
}

Nyitas TermekAdatlapja(int termekId)
{
    return {"TTermekszerkForm of a product with an EAN-13 code", [termekId] {
                auto szerk = std::make_unique<TTermekszerkForm>();
                szerk->SzerkesztettID = termekId;
                return std::pair<Ablak, Ablak>{nullptr, std::move(szerk)};
            }};
}

} // namespace

// What the lists and sheets show at their widest: today's date (the locale's, with its spaces) in
// every document register and in the movement list, the longest tax number, an EAN-13 code, a
// receipt line of 12 500.
int AblakSzovegek::SzelesAdatok()
{
    const QDate ma = sys::today();
    const QVariant partner = db::scalar(mainDb(), QStringLiteral("insert into ugyfel (szlanev, adoszam, euadoszam) "
                                                                 "values ('Kovács és Társa Kft', '12345678-2-42', 'HU12345678') returning id"));
    const int csavar = termek(QStringLiteral("Horganyzott csavar M8x40"));
    sql(QStringLiteral("update termek set termekkod='5998200012345' where id=%1").arg(csavar));
    const QList<std::tuple<QString, QString, QString, QVariantList>> fejek = {
        {QStringLiteral("bevetbizonylat"), QStringLiteral("B"), QStringLiteral("ugyfelid"), {partner}},
        {QStringLiteral("szallitolevel"), QStringLiteral("Z"), QStringLiteral("ugyfelid"), {partner}},
        {QStringLiteral("atadas"), QStringLiteral("A"), QStringLiteral("forrasraktar, celraktar"), {m_foraktar, raktar(QStringLiteral("Bolt"))}}};
    for (const auto &[tabla, tipus, mezok, ertekek] : fejek) {
        const QStringList jelek(ertekek.size(), QStringLiteral("?"));
        const int id = db::scalar(mainDb(),
                                  QStringLiteral("insert into %1 (bizonylatszam, ev, sorszam, kiallitonev, kiallitoadatok, kelt, tizedesbeallitasok, %2) "
                                                 "values ('%3-1', ?, 1, 'Teszt Kft', '1011 Budapest', ?, '2200', %4) returning id")
                                      .arg(tabla, mezok, tipus, jelek.join(QStringLiteral(", "))),
                                  QVariantList{ma.year(), ma} + ertekek)
                           .toInt();
        const double mennyiseg = tipus == QLatin1String("B") ? 12500 : 12;
        sor(tipus, id, m_foraktar, csavar, mennyiseg, mennyiseg, 987.65, ma);
        if (tipus == QLatin1String("B"))
            m_bevetel = id;
    }
    db::exec(mainDb(), QStringLiteral("insert into leltar (id, kelt, cim, raktarid, tizedesbeallitasok) values (1, ?, 'Havi', ?, '2000')"),
             {ma, m_foraktar});
    sor(QStringLiteral("L"), 1, m_foraktar, csavar, -2, -2, 0, ma);
    return csavar;
}

TEST_F(AblakSzovegek, EveryTextOfTheWindowsFitsItsControl)
{
    const int ean = SzelesAdatok();
    cegCim();
    const QList<Nyitas> ablakok = {
        Sima<TCegekModForm>("TCegekModForm"),
        Sima<TFelhasznalokModForm>("TFelhasznalokModForm"),
        Sima<TJogosultsagokForm>("TJogosultsagokForm"),
        Sima<TNevjegyForm>("TNevjegyForm"),
        Sima<TTorzsfoForm>("TTorzsfoForm"),
        Sima<TBeallitasFoForm>("TBeallitasFoForm"),
        Sima<TMemoSzerkesztForm>("TMemoSzerkesztForm"),
        Sima<TTermeknyilvForm>("TTermeknyilvForm"),
        Sima<TTermekszerkForm>("TTermekszerkForm"),
        TermekAdatlapja(ean),
        Sima<TPartnernyilvForm>("TPartnernyilvForm"),
        Sima<TPartnerszerkForm>("TPartnerszerkForm"),
        Sima<TAfacsopmodForm>("TAfacsopmodForm"),
        Sima<TAtarazasForm>("TAtarazasForm"),
        Sima<TBevetelezesKiallitForm>("TBevetelezesKiallitForm"),
        Szerkesztes<TBevetelezesKiallitForm>("TBevetelezesKiallitForm of a receipt of 12 500", m_bevetel),
        Sima<TSzallitolevelKiallitForm>("TSzallitolevelKiallitForm"),
        Sima<TAtadasKiallitForm>("TAtadasKiallitForm"),
        Sima<TLeltarKiallitForm>("TLeltarKiallitForm"),
        Sima<TBizonylatAtarazasForm>("TBizonylatAtarazasForm"),
        Sima<TBevetelezesnyilvForm>("TBevetelezesnyilvForm"),
        Sima<TSzallitolevelnyilvForm>("TSzallitolevelnyilvForm"),
        Sima<TAtadasnyilvForm>("TAtadasnyilvForm"),
        Sima<TLeltarnyilvForm>("TLeltarnyilvForm"),
        Sima<TMozgaslistaForm>("TMozgaslistaForm"),
        Sima<TKeszleterteklistaForm>("TKeszleterteklistaForm"),
        Sima<TRaktarankentilistaForm>("TRaktarankentilistaForm"),
        Sima<TPartnertoplistaForm>("TPartnertoplistaForm"),
        Sima<TTermektoplistaForm>("TTermektoplistaForm"),
        Sima<TELABElistaForm>("TELABElistaForm"),
        Sima<TGrafikonKimutForm>("TGrafikonKimutForm"),
        Alarendelt<TTermeknyomtForm, TTermeknyilvForm>("TTermeknyomtForm"),
        Alarendelt<TPartnernyomtForm, TPartnernyilvForm>("TPartnernyomtForm"),
        Alarendelt<TPartnerEtikettForm, TPartnernyilvForm>("TPartnerEtikettForm"),
        Alarendelt<TBevetelezeslistanyomtForm, TBevetelezesnyilvForm>("TBevetelezeslistanyomtForm"),
        Alarendelt<TSzallitolevellistanyomtForm, TSzallitolevelnyilvForm>("TSzallitolevellistanyomtForm"),
        Alarendelt<TAtadaslistanyomtForm, TAtadasnyilvForm>("TAtadaslistanyomtForm"),
        Alarendelt<TLeltarlistanyomtForm, TLeltarnyilvForm>("TLeltarlistanyomtForm"),
        Alarendelt<TMozgaslistanyomtForm, TMozgaslistaForm>("TMozgaslistanyomtForm"),
        Alarendelt<TKeszleterteklistanyomtForm, TKeszleterteklistaForm>("TKeszleterteklistanyomtForm"),
        Alarendelt<TRaktarankentilistanyomtForm, TRaktarankentilistaForm>("TRaktarankentilistanyomtForm"),
        Alarendelt<TPartnertoplistanyomtForm, TPartnertoplistaForm>("TPartnertoplistanyomtForm"),
        Alarendelt<TTermektoplistanyomtForm, TTermektoplistaForm>("TTermektoplistanyomtForm"),
        Alarendelt<TELABElistanyomtForm, TELABElistaForm>("TELABElistanyomtForm"),
        Alarendelt<TGrafikonKimutNyomtForm, TGrafikonKimutForm>("TGrafikonKimutNyomtForm"),
        Alarendelt<TLeltarImportForm, TLeltarKiallitForm>("TLeltarImportForm"),
    };
    for (const Nyitas &n : ablakok) {
        SCOPED_TRACE(n.nev);
        auto [szulo, ablak] = n.nyit();
        EXPECT_EQ(Vizsgalat(ablak.get()), QStringList());
    }
    for (SzuroAblak *szures : m_szurok) {
        SCOPED_TRACE(szures->metaObject()->className());
        EXPECT_EQ(Vizsgalat(szures, true, {szures->SzuresKiBtn, szures->OKBtn, szures->MegseBtn}), QStringList());
    }

    // The preview with a printout, its every button shown, and the print settings from its
    // "Beállítások" button.
    const std::unique_ptr<SampleReport> minta = sampleListReport(3);
    auto *preview = static_cast<TPreviewForm *>(m_preview.get());
    preview->ppViewer1->setReport(&minta->report);
    {
        SCOPED_TRACE("TPreviewForm");
        EXPECT_EQ(Vizsgalat(preview, true, preview->findChildren<QPushButton *>()), QStringList());
    }
    QStringList nyomtatasHibak;
    HaMegnyilik([&](QDialog *d) { nyomtatasHibak = Vizsgalat(d); });
    preview->BeallitasokBtn->click();
    EXPECT_FALSE(NemNyiltMeg());
    EXPECT_EQ(nyomtatasHibak, QStringList());
    preview->ppViewer1->setReport(nullptr);
}

#include "documents/bizonylatkiallittetel.h"

TEST_F(AblakSzovegek, DocumentLinesShowTheirProductWhole)
{
    const int csavar = termek(QStringLiteral("Horganyzott csavar M8x40, 100 db/doboz"));
    sql(QStringLiteral("update termek set termekkod='5998200012345', cikkszam='CSV-M8X40-100-HG' where id=%1").arg(csavar));

    // The line dialog of a receipt, reached with "Új tétel" and given the product.
    TBevetelezesKiallitForm bevetel;
    bevetel.show();
    // A line worth millions: the grand totals under the grid.
    tempSor(bevetel.TetelTabla(), m_foraktar, csavar, 12500, 987.65);
    bevetel.TeteladatokFrissitese();
    bevetel.CalcOsszesen();
    QApplication::processEvents();
    EXPECT_EQ(KiloloSzovegek(&bevetel), QStringList());
    QStringList tetelHibak;
    HaMegnyilik([&](QDialog *d) {
        auto *tetel = qobject_cast<TBizonylatKiallitTetelForm *>(d);
        tetel->TermekAdatokBeallitasa(csavar, QString());
        QApplication::processEvents();
        tetelHibak = KiloloSzovegek(tetel);
    });
    bevetel.UjTetel();
    EXPECT_FALSE(NemNyiltMeg());
    EXPECT_EQ(tetelHibak, QStringList());
    bevetel.close();

    // A saved stocktake correction: every column, the correction too, inside the grid.
    const int leltar = db::scalar(mainDb(), QStringLiteral("select coalesce(max(id),0)+1 from leltar")).toInt();
    db::exec(mainDb(), QStringLiteral("insert into leltar (id, kelt, cim, raktarid, tizedesbeallitasok) values (?, ?, 'Havi', ?, '2000')"),
             {leltar, QDate(2024, 1, 10), m_foraktar});
    sor(QStringLiteral("L"), leltar, m_foraktar, csavar, -12, -12, 0, QDate(2024, 1, 10));
    TLeltarKiallitForm korrekcio;
    korrekcio.ModositandoID = leltar;
    korrekcio.show();
    QApplication::processEvents();
    EXPECT_EQ(KiloloSzovegek(&korrekcio), QStringList());
    EXPECT_LE(korrekcio.Grid->horizontalHeader()->length(), korrekcio.Grid->viewport()->width());
    korrekcio.close();
}

// The line dialog over a document editor that opens maximised on a small screen, reached as the
// user reaches it: the editor from the main window's menu, the dialog with Ins, empty and once its
// product is chosen, a second time for the next line, and in a delivery note, whose lines carry a
// discount row too.
TEST_F(AblakSzovegek, DISABLED_TheLineDialogOverAnEditorIsWhole)
{
    const int csavar = termek(QStringLiteral("Horganyzott csavar M8x40, 100 db/doboz"));
    sql(QStringLiteral("update termek set termekkod='5998200012345', cikkszam='CSV-M8X40-100-HG' where id=%1").arg(csavar));
    BeallitasIras(Beall::FolyamatosRogzites, QStringLiteral("0"));
    cegCim();
    for (QAction *TMainForm::*parancs : {&TMainForm::UjBevetelezesAct, &TMainForm::UjKiadasAct}) {
        QAction *menu = m_mainForm.get()->*parancs;
        SCOPED_TRACE(menu->text().toStdString());
        HaMegnyilik([&](QDialog *szerkeszto) {
            Megjelenesig(szerkeszto);
            for (int tetel = 1; tetel <= 2; ++tetel) {
                SCOPED_TRACE(tetel);
                HaMegnyilik([&](QDialog *d) {
                    auto *sor = qobject_cast<TBizonylatKiallitTetelForm *>(d);
                    ASSERT_TRUE(sor);
                    Megjelenesig(d);
                    EXPECT_EQ(KiloloSzovegek(d), QStringList()) << "empty";
                    sor->TermekAdatokBeallitasa(csavar, QString());
                    QApplication::processEvents();
                    EXPECT_EQ(KiloloSzovegek(d), QStringList()) << "with its product";
                    sor->EditMennyiseg->setErtek(1);
                    sor->ActRendbenExecute();
                });
                AblakBillentyu(szerkeszto, Qt::Key_Insert, Qt::NoModifier);
                ASSERT_FALSE(NemNyiltMeg());
            }
            m_messages->answer(QMessageBox::Yes);
            szerkeszto->reject();
        });
        menu->trigger();
        EXPECT_FALSE(NemNyiltMeg());
        m_messages->clear();
    }
}

// The company address page, reached from the settings window's "Céges címadatok": on a small
// screen its fields keep their height and scroll rather than squeeze, under a header of its size.
TEST_F(AblakSzovegek, DISABLED_TheCompanyAddressPageKeepsItsRows)
{
    TBeallitasFoForm beallitasok;
    EXPECT_EQ(Vizsgalat(&beallitasok, false), QStringList());
    beallitasok.show();
    QApplication::processEvents();
    beallitasok.CegesBeallBtn->click();
    QApplication::processEvents();
    EXPECT_EQ(KiloloSzovegek(&beallitasok), QStringList());
}

// The windows whose texts a real screen cut: the dates of the document registers and of the
// movement list, the partner register's tax number, the product code of an EAN-13, the stock value
// list's top row with its search hint.
TEST_F(AblakSzovegek, DISABLED_TheirTextsFitARealScreen)
{
    const int ean = SzelesAdatok();
    const QList<Nyitas> ablakok = {
        Sima<TBevetelezesnyilvForm>("TBevetelezesnyilvForm"),
        Sima<TSzallitolevelnyilvForm>("TSzallitolevelnyilvForm"),
        Sima<TAtadasnyilvForm>("TAtadasnyilvForm"),
        Sima<TLeltarnyilvForm>("TLeltarnyilvForm"),
        Sima<TMozgaslistaForm>("TMozgaslistaForm"),
        Sima<TPartnernyilvForm>("TPartnernyilvForm"),
        TermekAdatlapja(ean),
        Sima<TKeszleterteklistaForm>("TKeszleterteklistaForm"),
    };
    for (const Nyitas &n : ablakok) {
        SCOPED_TRACE(n.nev);
        auto [szulo, ablak] = n.nyit();
        QStringList hibak = Vizsgalat(ablak.get(), false);
        // Nothing runs past the window's right edge (but the totals under columns scrolled off), and
        // the search hint takes two lines at most.
        const GridLablec *lablec = ablak->findChild<GridLablec *>();
        for (const QLabel *l : ablak->findChildren<QLabel *>())
            if (l->isVisibleTo(ablak.get()) && !(lablec && lablec->isAncestorOf(l))
                && l->mapTo(ablak.get(), QPoint(l->width(), 0)).x() > ablak->width())
                hibak << QStringLiteral("%1 \"%2\" past the edge").arg(Nev(l), l->text());
        if (const auto *lista = qobject_cast<const ListaAblak *>(ablak.get())) {
            const QLabel *sugo = lista->KeresesInfoLabel;
            const int sorok = sugo->heightForWidth(sugo->width()) / sugo->fontMetrics().lineSpacing();
            if (sorok > 2)
                hibak << QStringLiteral("the search hint in %1 lines").arg(sorok);
        }
        EXPECT_EQ(hibak, QStringList());
    }
}

// The texts are measured in the fonts the program installs, on a real X server under window
// managers of two families, at the smallest screen the program is made for and at the common laptop
// screen: the whole table and the windows a real screen alone shows wrong.
const QString KepernyosTesztek = QStringLiteral("AblakSzovegek.EveryTextOfTheWindowsFitsItsControl:AblakSzovegek.DISABLED_*");

TEST(AblakSzovegekKepernyon, At1366x768)
{
    for (const Asztal asztal : {Asztal::Openbox, Asztal::Xfwm4})
        ValodiKepernyon(KepernyosTesztek, QSize(1366, 768), asztal);
}

TEST(AblakSzovegekKepernyon, At1024x600)
{
    for (const Asztal asztal : {Asztal::Openbox, Asztal::Xfwm4})
        ValodiKepernyon(KepernyosTesztek, QSize(1024, 600), asztal);
}

// In Noto Sans, which writes wider than DejaVu Sans, under one window manager at both sizes.
TEST(AblakSzovegekKepernyon, InNotoSans)
{
    for (const QSize &meret : {QSize(1366, 768), QSize(1024, 600)})
        ValodiKepernyon(KepernyosTesztek, meret, Asztal::Openbox, TestFonts::NotoSans);
}

// On the smallest screen under KWin with panels, where the windows that open maximised, and the
// dialogs over them, have the least height: with the panel of KDE's own desktop at its foot in both
// families, and between panels at the top and the foot in Noto Sans.
TEST(AblakSzovegekKepernyon, At1024x600WithPanels)
{
    for (const TestFonts betuk : {TestFonts::DejaVuSans, TestFonts::NotoSans})
        ValodiKepernyon(KepernyosTesztek, QSize(1024, 600), Asztal::KWinKdePanellel, betuk);
    ValodiKepernyon(KepernyosTesztek, QSize(1024, 600), Asztal::KWinPanelekkel, TestFonts::NotoSans);
}
