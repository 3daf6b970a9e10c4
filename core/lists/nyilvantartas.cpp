#include "core/lists/nyilvantartas.h"

#include "core/widgets/ablakfejlec.h"
#include "core/common.h"
#include "core/futasiallapot.h"
#include "core/lists/keresolista.h"
#include "core/widgets/linkcimke.h"
#include "core/szurescommon.h"
#include "core/widgets/listarendezo.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QShortcut>
#include <QSqlQueryModel>
#include <QSqlRecord>

Nyilvantartas::Nyilvantartas(const QString &fejlecCim, const QString &gridNev, int minWidth, int minHeight, QWidget *parent,
                             const QString &tetelNev)
    : ListaAblak(gridNev, minWidth, parent, minHeight)
    , m_fejlecCim(fejlecCim)
    , m_tetelNev(tetelNev)
{
    szurtlistajelzo = new QLabel(QStringLiteral("( Szűrt lista! )"), this);
    labelszureskikapcs = new LinkCimke(QStringLiteral("Szűrés kikapcsolása"), this);
    labelszureskikapcs->setToolTip(QStringLiteral("Szűrés kikapcsolása [ Shift+F4 ]"));
    SorrendLabel = new QLabel(QStringLiteral("Sorrend:"), this);
    SorrendFelirat = new LinkCimke(QString(), this);
    RendezPopup = new QMenu(this);
    QFont bold = szurtlistajelzo->font();
    bold.setBold(true);
    szurtlistajelzo->setFont(bold);
    szurtlistajelzo->hide();
    labelszureskikapcs->hide();

    QHBoxLayout *sor = keresoSor();
    sor->addWidget(szurtlistajelzo);
    sor->addWidget(labelszureskikapcs);
    sor->addSpacing(16);
    sor->addWidget(SorrendLabel);
    sor->addSpacing(5);
    sor->addWidget(SorrendFelirat);

    connect(labelszureskikapcs, &LinkCimke::clicked, this, [this] { SzuresKikapcsolas(); });
    connect(new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F4), this), &QShortcut::activated, this, [this] { SzuresKikapcsolas(); });
    connect(SorrendFelirat, &LinkCimke::clicked, this, &Nyilvantartas::RendezPopupMegnyitas);
    connect(Lista, &KeresoLista::rendezesValtozas, this, &Nyilvantartas::SorrendFeliratFrissites);
    Lista->proxy()->setSorSzin([this](int sourceRow) { return SorSzin(Lista->modell()->record(sourceRow)); });
}

QColor Nyilvantartas::SorSzin(const QSqlRecord &rekord) const
{
    if (rekord.value(QStringLiteral("TOROLT")).toString() == QLatin1String("T"))
        return Futas.ToroltSorSzin;
    return QColor();
}

void Nyilvantartas::SzuresLeirasKezdes()
{
    szurtlistajelzo->hide();
    labelszureskikapcs->hide();
    szurtlistajelzo->setToolTip(QString());
    SzuresLeiras.clear();
}

void Nyilvantartas::SzuresLeirasLezaras()
{
    SzuresLeirasLezarasa(SzuresLeiras);
    szurtlistajelzo->setToolTip(QStringLiteral("Szűrőfeltételek:\n") + SzuresLeiras.join(QLatin1Char('\n')));
    szurtlistajelzo->setVisible(!SzuresLeiras.isEmpty());
    labelszureskikapcs->setVisible(!SzuresLeiras.isEmpty());
    Fejlec->setFelirat(QStringLiteral("%1 (%2 %3)").arg(m_fejlecCim).arg(Lista->modell()->rowCount()).arg(m_tetelNev));
    SorrendFeliratFrissites();
}

void Nyilvantartas::SorrendFeliratFrissites()
{
    SorrendFelirat->setText(QStringLiteral("%1 szerint %2")
                                .arg(Lista->oszlopFelirat(Lista->RendezesiMezo),
                                     Lista->RendezesiIrany == QLatin1String("DESC") ? QStringLiteral("csökkenő") : QStringLiteral("növekvő")));
}

void Nyilvantartas::RendezPopupMegnyitas()
{
    RendezesMenuFeltoltes(RendezPopup, wwDBGrid1, Lista->RendezesiMezo, Lista->RendezesiIrany, [this](QAction *action) {
        Lista->rendez(action->data().toString(),
                      action->text().contains(QStringLiteral("(csökkenő)")) ? QStringLiteral("DESC") : QStringLiteral("ASC"));
    });
    RendezPopup->popup(QCursor::pos());
}

void Nyilvantartas::SzuresMegnyitas(QDialog *szuro)
{
    if (szuro->exec() != QDialog::Accepted)
        return;
    PozicioID = 0;
    Frissites();
    wwDBGrid1->setFocus();
}

void Nyilvantartas::VillamszuresBeallitas(const QString &mezo, std::function<std::pair<QComboBox *, QLineEdit *>()> szuroMezok)
{
    Lista->VillamszuresAlkalmazhato = [this, mezo](const QString &keresett) { return VillamszuresBe && keresett == mezo; };
    connect(Lista, &KeresoLista::villamszures, this, [this, szuroMezok](const QString &szoveg) {
        const auto [mod, edit] = szuroMezok();
        const bool tartalmazza = szoveg.startsWith(QLatin1Char('*'));
        mod->setCurrentIndex(tartalmazza ? 2 : 0);
        edit->setText(tartalmazza ? szoveg.mid(1) : szoveg);
        Frissites();
    });
}
