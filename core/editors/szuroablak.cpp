/*
 * Builds filter dialogs from row descriptions and keeps their check lists in step with the stored
 * ticks. SzovegSor, KodSor and the like only record the addresses of the caller's control
 * pointers; Sorok later creates the controls and writes them through those addresses, so the
 * pointers are usable only after it. Oldal stacks the grid and the lists, and Elrendezes puts the
 * page into a scroll area inside the base dialog. Each check list is registered in m_csekkListak,
 * from which OK saves the ticks and switching the filter off reloads them.
 */
#include "core/editors/szuroablak.h"

#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "core/futasiallapot.h"
#include "core/widgets/enternavigacio.h"
#include "core/widgets/datumvalaszto.h"
#include "core/widgets/gorgetoterulet.h"
#include "core/widgets/osszegmezo.h"
#include "core/widgets/szamjegymezo.h"
#include "core/widgets/menunyitas.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

const QStringList SzuroAblak::HaromMod{QStringLiteral("kezdődik:"), QStringLiteral("pontosan:"), QStringLiteral("tartalmazza:")};
const QStringList SzuroAblak::KetMod{QStringLiteral("kezdődik:"), QStringLiteral("tartalmazza:")};
// Its definition must follow HaromMod, since statics in one file are initialised in order. The
// added entry has index 3, which Valasztott selects.
const QStringList SzuroAblak::NegyMod = SzuroAblak::HaromMod + QStringList{QStringLiteral("törzsből:")};

SzuroAblak::SzuroAblak(QWidget *parent)
    : ParbeszedAblak(QStringLiteral("&Rendben"), QStringLiteral("altalanos_kezeles.htm#szűrés"), parent)
{
    SzuresKiBtn = new QPushButton(QStringLiteral("Szűrés KI"), this);
    // An auto-default button becomes the default while it has the focus, so Enter would switch the
    // filter off.
    SzuresKiBtn->setAutoDefault(false);
    connect(SzuresKiBtn, &QPushButton::clicked, this, &SzuroAblak::SzuresKiActExecute);
    connect(new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F4), this), &QShortcut::activated, this, &SzuroAblak::SzuresKiActExecute);
}

void SzuroAblak::OKBtnClick()
{
    // The ticks reach their arrays only here; leaving with Mégse skips this, so changes made in
    // the boxes are not stored.
    for (const auto &[box, lista] : std::as_const(m_csekkListak))
        SzuresListaAllapotMentes(*lista, box);
    accept();
}

void SzuroAblak::Elrendezes(QLayout *tartalom)
{
    auto *lap = new QWidget(this);
    tartalom->setContentsMargins(QMargins());
    lap->setLayout(tartalom);
    auto *gorgeto = new QVBoxLayout;
    gorgeto->addWidget(new GorgetoTerulet(lap, this));
    ParbeszedAblak::Elrendezes(gorgeto, SzuresKiBtn);
    TeljesMeret();
}

void SzuroAblak::TeljesMeret()
{
    // An explicit size sets WA_Resized, so the base showEvent does not fit the dialog again; a
    // later change of content needs a new call.
    resize(sizeHint());
}

void SzuroAblak::SzuresKiActExecute()
{
    SzuresTorlese();
    // Read back after SzuresTorlese, so that what it changed in the arrays shows in the boxes.
    for (const auto &[box, lista] : std::as_const(m_csekkListak))
        SzuresListaAllapotBetoltes(*lista, box);
}

void SzuroAblak::Sorok(QWidget *szulo, QGridLayout *grid, QBoxLayout *listak, const QList<SzuroSor> &sorok)
{
    // The addresses a fajta uses must be set, which the matching helper sees to; cimke, csoport
    // and gomb are optional.
    for (const SzuroSor &s : sorok) {
        QLabel *cimke = nullptr;
        switch (s.fajta) {
        case SzuroVezerlo::Szoveg:
            *s.combo = ModLista(szulo, s.elemek);
            *s.szoveg = Mezo(szulo, s.hossz);
            cimke = Sor(grid, s.felirat, *s.combo, *s.szoveg);
            break;
        case SzuroVezerlo::Kod:
            *s.kodtol = KodMezo(szulo);
            *s.kodig = KodMezo(szulo);
            cimke = Sor(grid, s.felirat, TolIg(szulo, *s.kodtol, *s.kodig));
            break;
        case SzuroVezerlo::Hatar:
            for (OsszegMezo **hatar : {s.tol, s.ig}) {
                *hatar = Hatar(szulo, s.tizedes, s.utotag);
                if (s.hossz > 0)
                    (*hatar)->setHossz(s.hossz);
            }
            cimke = Sor(grid, s.felirat, TolIg(szulo, *s.tol, *s.ig));
            break;
        case SzuroVezerlo::Valasztas:
            *s.combo = ModLista(szulo, s.elemek);
            cimke = Sor(grid, s.felirat, *s.combo);
            break;
        // A list goes into listak, not the grid, and its group box carries the title, so no label
        // is made and cimke hands back null.
        case SzuroVezerlo::Lista: {
            QGroupBox *doboz = CsekkLista(szulo, s.felirat, *s.lista, *s.bejegyzesek, s.listaSzam);
            listak->addWidget(doboz);
            if (s.csoport)
                *s.csoport = doboz;
            break;
        }
        }
        if (s.cimke)
            *s.cimke = cimke;
        // Has to come right after the row was added, because KeresesGomb aims at the last row of
        // the grid.
        if (s.gomb)
            *s.gomb = KeresesGomb(szulo, grid, s.gombFelirat);
    }
}

// Takes over listak: with entries it becomes part of the page; an empty one is deleted, which
// leaves the caller's pointer dead, and a stretch keeps the rows at the top. With lap null the
// layout has no parent and is the caller's to place.
QBoxLayout *SzuroAblak::Oldal(QWidget *lap, QGridLayout *grid, QBoxLayout *listak)
{
    auto *layout = lap ? new QVBoxLayout(lap) : new QVBoxLayout;
    layout->addLayout(grid);
    if (listak->isEmpty()) {
        delete listak;
        layout->addStretch();
    } else {
        layout->addLayout(listak, 1);
    }
    return layout;
}

// mod and szoveg are references to the caller's pointers, and their addresses are kept, so those
// variables must still exist when Sorok runs. What they hold before that does not matter.
SzuroSor SzuroAblak::SzovegSor(const QString &felirat, QComboBox *&mod, QLineEdit *&szoveg, int hossz, const QStringList &modok)
{
    return {.fajta = SzuroVezerlo::Szoveg, .felirat = felirat, .elemek = modok, .combo = &mod, .szoveg = &szoveg, .hossz = hossz};
}

SzuroSor SzuroAblak::KodSor(const QString &felirat, QLineEdit *&tol, QLineEdit *&ig)
{
    return {.fajta = SzuroVezerlo::Kod, .felirat = felirat, .kodtol = &tol, .kodig = &ig};
}

SzuroSor SzuroAblak::HatarSor(const QString &felirat, OsszegMezo *&tol, OsszegMezo *&ig, int tizedes, const QString &utotag, int hossz)
{
    return {.fajta = SzuroVezerlo::Hatar, .felirat = felirat, .tol = &tol, .ig = &ig, .hossz = hossz, .tizedes = tizedes, .utotag = utotag};
}

SzuroSor SzuroAblak::ValasztasSor(const QString &felirat, QComboBox *&combo, const QStringList &elemek)
{
    return {.fajta = SzuroVezerlo::Valasztas, .felirat = felirat, .elemek = elemek, .combo = &combo};
}

SzuroSor SzuroAblak::ListaSor(const QString &cim, QListWidget *&box, TSzuresCsopArray &lista, int n)
{
    return {.fajta = SzuroVezerlo::Lista, .felirat = cim, .lista = &box, .bejegyzesek = &lista, .listaSzam = n};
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

QPushButton *SzuroAblak::KeresesGomb(QWidget *parent, QGridLayout *grid, const QString &felirat)
{
    auto *gomb = new QPushButton(felirat, parent);
    gomb->setAutoDefault(false);
    MezokKoztiGomb(gomb);
    // Sor uses columns 0 to 2, so the button stands in column 3 of the row added last.
    grid->addWidget(gomb, grid->rowCount() - 1, 3);
    return gomb;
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
    // Adding to box's layout makes box the parent of tol and ig, whatever parent they were created
    // with.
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
    MezokKoztiGomb(gomb);
    auto *menu = new QMenu(gomb);
    menu->setObjectName(QStringLiteral("DatumMenu"));
    QList<std::pair<QString, QString>> idoszakok;
    // The codes run HO01 to HO12, N1 to N4, F1, F2 and EV; months are padded to two digits, so 3
    // gives HO03. IdoszakBeallitas receives the code of the chosen entry.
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
        // tol is the context object, so the connection ends with it; ig has to live as long.
        connect(action, &QAction::triggered, tol, [tol, ig, kod] { IdoszakBeallitas(tol, ig, kod); });
    }
    GombMenu(gomb, menu);
    QWidget *box = TolIg(parent, tol, ig);
    // Before the row's closing stretch.
    auto *row = static_cast<QHBoxLayout *>(box->layout());
    // TolIg leaves five items, the stretch last, so count() - 1 is 4 and the button lands between
    // the -ig label and the stretch.
    row->insertWidget(row->count() - 1, gomb);
    return box;
}

// Ties id to the name and the mode: a change of either, by hand or by code, sets it to 0, so an id
// lasts only while the choice it came from stands. The address of id is kept, so the variable must
// outlive the connections.
void SzuroAblak::ValasztottAzonosito(QComboBox *mod, QLineEdit *nev, int &id)
{
    int *azonosito = &id;
    connect(nev, &QLineEdit::textChanged, this, [azonosito] { *azonosito = 0; });
    connect(mod, &QComboBox::currentIndexChanged, this, [azonosito] { *azonosito = 0; });
}

QGroupBox *SzuroAblak::CsekkLista(QWidget *parent, const QString &title, QListWidget *&box, TSzuresCsopArray &lista, int n)
{
    auto *group = new QGroupBox(title, parent);
    box = new QListWidget(group);
    // The array's address is kept for OKBtnClick and SzuresKiActExecute, so it must live as long
    // as the dialog uses it.
    m_csekkListak.append({box, &lista});
    auto *mind = new QPushButton(QStringLiteral("Mind kijelöl"), group);
    auto *inverz = new QPushButton(QStringLiteral("Inverz"), group);
    mind->setObjectName(QStringLiteral("Mind%1").arg(n));
    inverz->setObjectName(QStringLiteral("Inverz%1").arg(n));
    inverz->setToolTip(QStringLiteral("Fordított kijelölés"));
    for (QPushButton *b : {mind, inverz}) {
        b->setAutoDefault(false);
        MezokKoztiGomb(b);
    }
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
    // An empty box is filled from the table when the array is empty too, otherwise from the array
    // alone; a box with entries keeps them, and only the ticks are brought back.
    if (box->count() == 0) {
        if (SzuresListaUres(list))
            SzuresListaFeltoltes(table, where, orderBy, QStringLiteral("ID"), nameField, list, box, addEmpty);
        else
            SzuresListaMegjelenites(list, box);
    }
    SzuresListaAllapotBetoltes(list, box);
}

void SzuroAblak::Valasztott(QLineEdit *nev, QComboBox *mod, int &id, const QString &szoveg, int ujId)
{
    nev->setText(szoveg);
    mod->setCurrentIndex(3);
    // Last, because where ValasztottAzonosito is connected the two calls above can emit signals
    // that set id to 0.
    id = ujId;
}

void SzuroAblak::ElsoFokusz(QWidget *ugyfelnev, QWidget *bizonylatszam, QWidget *kelttol, const QList<QPushButton *> &keresesek)
{
    EnterNavigacionKivul({keresesek.cbegin(), keresesek.cend()});
    const QString mezo = BeallitasOlvas(Beall::ElsodlegesSzures);
    // Any other setting, an empty one too, leads to kelttol, which also stands in for a disabled
    // choice.
    QWidget *fokusz = mezo == QLatin1String("UGYFELNEV") ? ugyfelnev : mezo == QLatin1String("BIZONYLATSZAM") ? bizonylatszam : kelttol;
    if (!fokusz->isEnabled())
        fokusz = kelttol;
    fokusz->setFocus();
}

void SzuroAblak::FelhasznaloCsekkLista(QListWidget *box, TSzuresCsopArray &list)
{
    // The same three cases as in CsekkListaFeltoltes, with the users as the source.
    if (box->count() == 0) {
        if (SzuresListaUres(list))
            FelhasznaloSzuresListaFeltoltes(list, box);
        else
            SzuresListaMegjelenites(list, box);
    }
    SzuresListaAllapotBetoltes(list, box);
}
