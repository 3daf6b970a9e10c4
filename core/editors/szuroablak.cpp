#include "core/editors/szuroablak.h"

#include "core/common.h"
#include "core/widgets/datumvalaszto.h"
#include "core/widgets/osszegmezo.h"
#include "core/widgets/szamjegymezo.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QCursor>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

const QStringList SzuroAblak::HaromMod{QStringLiteral("kezdődik:"), QStringLiteral("pontosan:"), QStringLiteral("tartalmazza:")};
const QStringList SzuroAblak::KetMod{QStringLiteral("kezdődik:"), QStringLiteral("tartalmazza:")};
const QStringList SzuroAblak::NegyMod = SzuroAblak::HaromMod + QStringList{QStringLiteral("törzsből:")};

SzuroAblak::SzuroAblak(QWidget *parent)
    : ParbeszedAblak(QStringLiteral("&Rendben"), QStringLiteral("altalanos_kezeles.htm#szűrés"), parent)
{
    SzuresKiBtn = new QPushButton(QStringLiteral("Szűrés KI"), this);
    SzuresKiBtn->setAutoDefault(false);
    connect(SzuresKiBtn, &QPushButton::clicked, this, &SzuroAblak::SzuresKiActExecute);
    connect(new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F4), this), &QShortcut::activated, this, &SzuroAblak::SzuresKiActExecute);
}

void SzuroAblak::OKBtnClick()
{
    for (const auto &[box, lista] : std::as_const(m_csekkListak))
        SzuresListaAllapotMentes(*lista, box);
    accept();
}

void SzuroAblak::SzuresKiActExecute()
{
    SzuresTorlese();
    for (const auto &[box, lista] : std::as_const(m_csekkListak))
        SzuresListaAllapotBetoltes(*lista, box);
}

QComboBox *SzuroAblak::ModLista(QWidget *parent, const QStringList &items)
{
    auto *combo = new QComboBox(parent);
    combo->addItems(items);
    return combo;
}

QLineEdit *SzuroAblak::Mezo(QWidget *parent, int maxLength)
{
    auto *edit = new QLineEdit(parent);
    edit->setMaxLength(maxLength);
    return edit;
}

QLineEdit *SzuroAblak::KodMezo(QWidget *parent)
{
    return new SzamjegyMezo(6, parent);
}

OsszegMezo *SzuroAblak::Hatar(QWidget *parent, int tizedes, const QString &utotag)
{
    auto *edit = new OsszegMezo(parent);
    edit->setNullaUres(true);
    edit->setTizedes(tizedes);
    edit->setUtotag(utotag);
    return edit;
}

QWidget *SzuroAblak::TolIg(QWidget *parent, QWidget *tol, QWidget *ig)
{
    auto *box = new QWidget(parent);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(tol);
    row->addWidget(new QLabel(QStringLiteral("-tól"), box));
    row->addWidget(ig);
    row->addWidget(new QLabel(QStringLiteral("-ig"), box));
    row->addStretch();
    return box;
}

QWidget *SzuroAblak::Idoszak(QWidget *parent, DatumValaszto *tol, DatumValaszto *ig)
{
    for (DatumValaszto *datum : {tol, ig})
        datum->setMaximumDate(QDate(2099, 12, 31));
    auto *gomb = new QPushButton(QStringLiteral("..."), parent);
    gomb->setObjectName(QStringLiteral("IdoszakBtn1"));
    gomb->setToolTip(QStringLiteral("Gyakran használt időszakok"));
    gomb->setAutoDefault(false);
    auto *menu = new QMenu(gomb);
    menu->setObjectName(QStringLiteral("DatumMenu"));
    QList<std::pair<QString, QString>> idoszakok;
    for (int ho = 1; ho <= 12; ++ho)
        idoszakok.append({ElsoBetuNagy(HonapNev(ho, false)), QStringLiteral("HO%1").arg(ho, 2, 10, QLatin1Char('0'))});
    for (int n = 1; n <= 4; ++n)
        idoszakok.append({QStringLiteral("%1. negyedév").arg(n), QStringLiteral("N%1").arg(n)});
    idoszakok.append({QStringLiteral("1. félév"), QStringLiteral("F1")});
    idoszakok.append({QStringLiteral("2. félév"), QStringLiteral("F2")});
    idoszakok.append({QStringLiteral("Teljes év"), QStringLiteral("EV")});
    for (const auto &[felirat, kod] : idoszakok) {
        QAction *action = menu->addAction(felirat);
        action->setObjectName(QStringLiteral("DatumPopup_") + kod);
        connect(action, &QAction::triggered, tol, [tol, ig, kod] { IdoszakBeallitas(tol, ig, kod); });
    }
    connect(gomb, &QPushButton::clicked, menu, [menu] { menu->popup(QCursor::pos()); });
    QWidget *box = TolIg(parent, tol, ig);
    // Before the row's closing stretch.
    auto *row = static_cast<QHBoxLayout *>(box->layout());
    row->insertWidget(row->count() - 1, gomb);
    return box;
}

void SzuroAblak::ValasztottAzonosito(QComboBox *mod, QLineEdit *nev, int *id)
{
    connect(nev, &QLineEdit::textChanged, this, [id] { *id = 0; });
    connect(mod, &QComboBox::currentIndexChanged, this, [id] { *id = 0; });
}

void SzuroAblak::Valasztott(QComboBox *mod, QLineEdit *nev, int *id, int ujId, const QString &ujNev)
{
    nev->setText(ujNev);
    mod->setCurrentIndex(3);
    *id = ujId;
}

QGroupBox *SzuroAblak::CsekkLista(QWidget *parent, const QString &title, QListWidget *&box, TSzuresCsopArray &lista, int n)
{
    auto *group = new QGroupBox(title, parent);
    box = new QListWidget(group);
    m_csekkListak.append({box, &lista});
    auto *mind = new QPushButton(QStringLiteral("Mind kijelöl"), group);
    auto *inverz = new QPushButton(QStringLiteral("Inverz"), group);
    mind->setObjectName(QStringLiteral("Mind%1").arg(n));
    inverz->setObjectName(QStringLiteral("Inverz%1").arg(n));
    inverz->setToolTip(QStringLiteral("Fordított kijelölés"));
    for (QPushButton *b : {mind, inverz})
        b->setAutoDefault(false);
    QListWidget *list = box;
    connect(mind, &QPushButton::clicked, list, [list] { OsszesBejelolese(list); });
    connect(inverz, &QPushButton::clicked, list, [list] { JelolesekMegforditasa(list); });
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(mind);
    buttons->addWidget(inverz);
    auto *layout = new QVBoxLayout(group);
    layout->addWidget(box, 1);
    layout->addLayout(buttons);
    return group;
}

void SzuroAblak::CsekkListaFeltoltes(QListWidget *box, TSzuresCsopArray &list, const QString &table, const QString &where,
                                     const QString &orderBy, const QString &nameField, bool addEmpty)
{
    if (box->count() == 0) {
        if (SzuresListaUres(list))
            SzuresListaFeltoltes(table, where, orderBy, QStringLiteral("ID"), nameField, list, box, addEmpty);
        else
            SzuresListaMegjelenites(list, box);
    }
    SzuresListaAllapotBetoltes(list, box);
}
