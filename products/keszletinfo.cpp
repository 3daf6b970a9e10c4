/*
 * Shows one product's stock in each warehouse, with the total in the footer. The product's row is
 * read first, because its unit and minimums feed the stock column and the warnings; only then is
 * the warehouse query built and run. A valid date in Fordulonap goes into both the title and the
 * query. Two minimums are watched separately: one against the total, shown in the footer, and one
 * against each warehouse, shown as a row colour.
 */
#include "products/keszletinfo.h"

#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "core/dmunit.h"
#include "core/futasiallapot.h"
#include "core/lists/keresolista.h"
#include "core/widgets/ablakfejlec.h"
#include "core/widgets/gridlablec.h"
#include "core/widgets/listarendezo.h"
#include "platform/db/query.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString Cim = QStringLiteral("Készlet-információ");
// The default order: the default warehouse first, then the active ones before the hidden ones.
const QString AlapRendezes = QStringLiteral("ALAPERTELMEZETT");
const QString NevMezo = QStringLiteral("MEGNEVEZES");
const QString KeszletMezo = QStringLiteral("KESZLET");

QLabel *Ertek(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

TKeszletInfoForm::TKeszletInfoForm(QWidget *parent)
    : ListaAblak(QStringLiteral("Készlet-információ V2"), 540, parent, 470)
{
    setObjectName(QStringLiteral("KeszletInfoForm"));
    setWindowTitle(Cim);
    Fejlec->setFelirat(Cim);
    KeresesNelkul();

    TermekAdatok = new QGroupBox(QStringLiteral("Termék neve, adatai"), this);
    LabelMegnevezes = Ertek(TermekAdatok);
    QFont bold = LabelMegnevezes->font();
    bold.setBold(true);
    LabelMegnevezes->setFont(bold);
    LabelSorszam = Ertek(TermekAdatok);
    LabelTermekkod = Ertek(TermekAdatok);
    LabelCikkszam = Ertek(TermekAdatok);
    auto *adatok = new QGridLayout(TermekAdatok);
    adatok->addWidget(LabelMegnevezes, 0, 0, 1, 6);
    int oszlop = 0;
    // Each caption and its value take two columns, so the three pairs fill 0 to 5; hence the
    // name's span of 6 and the stretch on column 5.
    for (const auto &[felirat, ertek] : {std::pair{QStringLiteral("Sorszám:"), LabelSorszam}, std::pair{QStringLiteral("Termékkód:"), LabelTermekkod},
                                         std::pair{QStringLiteral("Cikkszám:"), LabelCikkszam}}) {
        adatok->addWidget(new QLabel(felirat, TermekAdatok), 1, oszlop++);
        adatok->addWidget(ertek, 1, oszlop++);
    }
    adatok->setColumnStretch(5, 1);
    keresoSor()->insertWidget(0, TermekAdatok, 1);
    racsOszlop()->insertWidget(0, new QLabel(QStringLiteral("Raktárankénti árukészlet "), this));
    Lablec->show();

    FrissitBtn = Gomb(QStringLiteral("Frissítés"), QStringLiteral("Frissit"), QKeySequence(Qt::Key_F5), QStringLiteral("[ F5 ]"),
                      [this] { FrissitActExecute(); });
    HelpBtn = Gomb(QStringLiteral("Segítség"), QStringLiteral("smhelp16"), QKeySequence(Qt::Key_F1), QStringLiteral("[ F1 ]"),
                   [] { HelpTemakor(QStringLiteral("keszletinformacio.htm")); });
    // The number passed in is a row of the source model, not of the proxy, so the record is read
    // from modell.
    Lista->proxy()->setSorSzin([this](int sourceRow) { return SorSzin(Lista->modell()->record(sourceRow)); });
}

void TKeszletInfoForm::FormShow()
{
    Fejlec->SzinekBeallitasa(this, QStringLiteral("BigTermek"));
    TablazatBetumeret(wwDBGrid1);
    m_minKeszletFigyelmeztetes = BeallitasOlvas(Beall::MinKeszletFigyelmeztetes) == QLatin1String("1");
    const QDate fordulonap = Fordulonap.date();
    Fejlec->setFelirat(fordulonap.isValid() ? QStringLiteral("%1 (%2)").arg(Cim, RovidDatum(fordulonap)) : Cim);
    OsszKeszlet = 0;
    PozicioID = 0;
    // Sorrend accepts this name without looking at the grid, which matters for the first query:
    // GenerateQuery asks for the order before it sets the columns.
    Lista->RendezesiMezo = AlapRendezes;
    Lista->RendezesiIrany = QStringLiteral("ASC");
    if (!TermekBetoltes()) {
        Figyelmeztetes(QStringLiteral("Ezt a terméket egy másik felhasználó törölte a rendszerből!"), QStringLiteral("Figyelmeztetés"));
        // Closed once it is up, as a window cannot close from inside its own showing.
        QTimer::singleShot(0, this, &QDialog::reject);
        return;
    }
    GenerateQuery();
    wwDBGrid1->setFocus();
}

bool TKeszletInfoForm::TermekBetoltes()
{
    QSqlQuery termek = db::exec(DataModule1->MainConnection(),
                                QStringLiteral("select id,megnevezes,termekkod,cikkszam,mee,minkeszlet,rminkeszlet from termek where id=?"), {TermekID});
    // A miss changes nothing: the labels, the unit and the minimums keep their previous values.
    if (!termek.next())
        return false;
    const QString nev = termek.value(QStringLiteral("megnevezes")).toString();
    LabelMegnevezes->setText(nev);
    LabelMegnevezes->setToolTip(nev);
    LabelSorszam->setText(termek.value(QStringLiteral("id")).toString());
    LabelTermekkod->setText(termek.value(QStringLiteral("termekkod")).toString());
    LabelCikkszam->setText(termek.value(QStringLiteral("cikkszam")).toString());
    // GenerateQuery appends the unit to the stock figures, and the minimums drive CalcOsszesen and
    // SorSzin, so all three must be read before the grid is filled.
    m_mee = termek.value(QStringLiteral("mee")).toString();
    m_minKeszlet = termek.value(QStringLiteral("minkeszlet")).toDouble();
    m_raktarMinKeszlet = termek.value(QStringLiteral("rminkeszlet")).toDouble();
    return true;
}

// The default order spells out where nulls go: in a database that sorts null highest, a descending
// alapertelmezett would otherwise put the warehouses without a value on top.
QString TKeszletInfoForm::Sorrend() const
{
    const QString mezo = Lista->RendezesiMezo;
    // Only a field of the grid's own query reaches the statement.
    if (mezo.compare(AlapRendezes, Qt::CaseInsensitive) == 0 || GridOszlop(wwDBGrid1, mezo) < 0)
        return QStringLiteral("order by r.alapertelmezett desc nulls last, r.torolt nulls first, r.megnevezes");
    // The name is taken from the grid's column rather than from the sort setting's text, and a
    // direction other than DESC means ascending.
    return QStringLiteral("order by %1 %2").arg(GridMezoNev(wwDBGrid1, GridOszlop(wwDBGrid1, mezo)),
                                              Lista->RendezesiIrany == QLatin1String("DESC") ? QStringLiteral("desc") : QStringLiteral("asc"));
}

void TKeszletInfoForm::GenerateQuery()
{
    const HomokoraKurzor kurzor;
    m_polchelyKezeles = BeallitasOlvas(Beall::PolchelyKezelese) == QLatin1String("1");
    const int tizedes = Futas.MennyisegTizedes;
    QStringList sql{QStringLiteral("select r.id,r.megnevezes,r.torolt,")};
    // Both branches yield a polchelyazonosito column, so the column list below fits either query.
    // The subselect relies on at most one shelf per product and warehouse.
    sql << (m_polchelyKezeles ? QStringLiteral("(select p.azonosito from polchely p where p.termekid=%1 and p.raktarid=r.id) polchelyazonosito, ").arg(TermekID)
                              : QStringLiteral("cast('' as varchar(20)) as polchelyazonosito, "));
    const QDate fordulonap = Fordulonap.date();
    // A null stock becomes 0 rather than an empty cell. Rounding is done in the query, so
    // CalcOsszesen adds up the same figures that the rows show.
    sql << QStringLiteral("round(coalesce(%1,0),%2) keszlet ")
               .arg(KeszletKifejezes(QString::number(TermekID), QStringLiteral("r.id"),
                                     fordulonap.isValid() ? SQLDatum(fordulonap) : QStringLiteral("null")))
               .arg(tizedes);
    sql << QStringLiteral("from raktar r ") << Sorrend();

    // Without a saved layout the name column takes the room the shelf column leaves.
    Lista->setOszlopok({{NevMezo, QStringLiteral("Raktár neve"), m_polchelyKezeles ? 42 : 63},
                        {QStringLiteral("POLCHELYAZONOSITO"), QStringLiteral("Polchely"), 20, m_polchelyKezeles},
                        {KeszletMezo, QStringLiteral("Készlet"), 20, true, tizedes, QLatin1Char(' ') + m_mee}});
    Lista->lekerdezes(DataModule1->MainConnection(), sql.join(QLatin1Char('\n')));
}

void TKeszletInfoForm::CalcOsszesen()
{
    const QSqlQueryModel *modell = Lista->modell();
    // QSqlRecord ignores case in field names, so KESZLET finds the query's keszlet.
    const int oszlop = modell->record().indexOf(KeszletMezo);
    OsszKeszlet = 0;
    for (int row = 0; row < modell->rowCount(); ++row)
        OsszKeszlet += modell->index(row, oszlop).data().toDouble();
    Lablec->setSzoveg(KeszletMezo, SzamFormat(Futas.MennyisegTizedes, OsszKeszlet) + QLatin1Char(' ') + m_mee);
    // Strictly below: with a minimum of 20, a total of 20 gives no warning and 19 does. A minimum
    // of 0 warns only for a negative total.
    const bool alatta = m_minKeszletFigyelmeztetes && m_minKeszlet > OsszKeszlet;
    Lablec->setSzoveg(NevMezo, alatta ? QStringLiteral("Globális készlet a minimumszint alatt:") : QString());
    QLabel *figyelmeztetes = Lablec->cimke(NevMezo);
    QPalette paletta = figyelmeztetes->palette();
    // Set in both cases, like the text, so a warning left by an earlier run disappears once the
    // stock is sufficient.
    paletta.setColor(QPalette::Window, alatta ? Futas.FigyelemSorSzin : palette().color(QPalette::Button));
    figyelmeztetes->setPalette(paletta);
    // A plain label does not fill its background, so the Window colour would not show without
    // this.
    figyelmeztetes->setAutoFillBackground(true);
}

// The current row's colour (painted by the list) wins over these.
QColor TKeszletInfoForm::SorSzin(const QSqlRecord &rekord) const
{
    // Tested first, so such a warehouse keeps this colour even when its stock is low.
    if (rekord.value(QStringLiteral("TOROLT")).toString() == QLatin1String("T"))
        return Futas.ToroltSorSzin;
    // Compares with the minimum per warehouse: with 5 set, a row holding 3 is marked even if the
    // total is above the product's overall minimum.
    if (m_minKeszletFigyelmeztetes && rekord.value(KeszletMezo).toDouble() < m_raktarMinKeszlet)
        return Futas.FigyelemSorSzin;
    return QColor();
}
