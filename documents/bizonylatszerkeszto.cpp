#include "documents/bizonylatszerkeszto.h"

#include "core/common.h"
#include "core/dmunit.h"
#include "core/editors/excelimport.h"
#include "core/futasiallapot.h"
#include "core/widgets/datumvalaszto.h"
#include "core/widgets/enternavigacio.h"
#include "core/widgets/gridlablec.h"
#include "core/widgets/listarendezo.h"
#include "core/widgets/menunyitas.h"
#include "core/widgets/parancsbillentyu.h"
#include "core/widgets/szammegjelenito.h"
#include "platform/db/columnmodel.h"
#include "platform/db/query.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFocusEvent>
#include <QMenu>
#include <QShortcut>
#include <QPushButton>
#include <QResizeEvent>
#include <QScopeGuard>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTimer>
#include <QTableView>
#include <QTextEdit>
#include <QThread>
#include <QtMath>
#include <cmath>

namespace {

const QString Figyelmeztetes_ = QStringLiteral("Figyelmeztetés");
const QString Kerdes_ = QStringLiteral("Kérdés");

QSqlDatabase Kapcsolat()
{
    return DataModule1->MainConnection();
}

// The lines a text box of an editor shows before it scrolls.
constexpr int SzovegdobozSorai = 3;

void SorokMagassaga(QAbstractScrollArea *doboz, qreal dokumentumMargo)
{
    doboz->setFixedHeight(SzovegdobozSorai * doboz->fontMetrics().lineSpacing() + qCeil(2 * dokumentumMargo) + 2 * doboz->frameWidth());
}

} // namespace

BizonylatSzerkeszto::BizonylatSzerkeszto(const BizonylatFajta &fajta, QWidget *parent)
    : QDialog(parent), m_fajta(fajta)
{
    m_tetelek = new db::ColumnModel(this);
    m_rendezo = new ListaRendezo(this);
    m_rendezo->setSourceModel(m_tetelek);
    m_azonnaliBezaras = new QTimer(this);
    m_azonnaliBezaras->setSingleShot(true);
    m_azonnaliBezaras->setInterval(1);
    connect(m_azonnaliBezaras, &QTimer::timeout, this, &BizonylatSzerkeszto::AzonnaliBezaras);
    // Save's message is all the user hears of a loss that broke off a command of a window still open.
    connect(DataModule1, &TDataModule1::KapcsolatVesztes, this, [this](bool &sajatUzenet) {
        if (ParancsotSzakitott() && !m_kellBezarni)
            sajatUzenet = true;
    });
    connect(DataModule1, &TDataModule1::KapcsolatokHelyreallitva, this, &BizonylatSzerkeszto::ParancsKozbenElveszett);
    // The user may maximise an editor; it opens so on a screen too small for its minimum with a frame.
    setWindowFlag(Qt::WindowMaximizeButtonHint);
}

void BizonylatSzerkeszto::AzonnaliBezaras()
{
    m_kellBezarni = true;
    reject();
}

BizonylatSzerkeszto::~BizonylatSzerkeszto()
{
    VezerlokLevalasztasa(this);
    TempTablaElengedes(m_fajta.tempFej);
    TempTablaElengedes(m_fajta.tempTetel);
}

QLabel *BizonylatSzerkeszto::SzamSor(QBoxLayout *fo, const QString &felirat)
{
    auto *sor = new QHBoxLayout;
    sor->addStretch();
    sor->addWidget(new QLabel(felirat, this));
    auto *szam = new QLabel(this);
    sor->addWidget(szam);
    fo->addLayout(sor);
    return szam;
}

void BizonylatSzerkeszto::RacsLetrehozas(QBoxLayout *fo, const std::function<void()> &uj)
{
    m_ujTetel = uj;
    Grid = new QTableView(this);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setModel(m_rendezo);
    Grid->installEventFilter(this);
    TablazatBetumeret(Grid);
    GridParameterKovetes(Grid, [this] {
        m_mentettElrendezes = true;
        return m_fajta.gridNev;
    });
    Grid->viewport()->installEventFilter(this);
    connect(Grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &i) {
        AktualisSorID = i.isValid() ? m_rendezo->sorId(i.row()) : 0;
        m_rendezo->setAktualisSor(AktualisSorID, Futas.AktualisSorSzin);
    });
    // The totals stand right under their columns, as in the lists: on a short screen the grid
    // keeps the height of a spacing more.
    auto *racsOszlop = new QVBoxLayout;
    racsOszlop->setSpacing(0);
    racsOszlop->addWidget(Grid, 1);
    Lablec = new GridLablec(Grid, this);
    connect(Lablec, &GridLablec::oszlopSzelesedett, this, &BizonylatSzerkeszto::NevOszlopokIgazitasa);
    racsOszlop->addWidget(Lablec);
    fo->addLayout(racsOszlop, 1);
}

bool BizonylatSzerkeszto::eventFilter(QObject *watched, QEvent *event)
{
    // The names' room depends on the grid's width alone: a change of height leaves it.
    if (watched == Grid->viewport() && event->type() == QEvent::Resize) {
        const auto *meret = static_cast<QResizeEvent *>(event);
        if (meret->size().width() != meret->oldSize().width())
            NevOszlopokIgazitasa();
    }
    if (watched == Grid && event->type() == QEvent::FocusIn && TetelekSzama() == 0 && !m_betoltes && isVisible()) {
        const Qt::FocusReason fokuszOka = static_cast<QFocusEvent *>(event)->reason();
        if (fokuszOka != Qt::ActiveWindowFocusReason && fokuszOka != Qt::PopupFocusReason)
            QTimer::singleShot(0, this, [this] {
                if (TetelekSzama() == 0 && isEnabled() && isVisible())
                    Parancs(m_ujTetel);
            });
    }
    return QDialog::eventFilter(watched, event);
}

void BizonylatSzerkeszto::keyPressEvent(QKeyEvent *event)
{
    if (!EnterLepes(this, event))
        QDialog::keyPressEvent(event);
}

QWidget *BizonylatSzerkeszto::Gombsor(const std::function<void()> &uj, const std::function<void()> &modositas,
                                      const std::function<void()> &masolas, QMenu **egyebMenu)
{
    auto *sav = new QWidget(this);
    auto *sor = new QHBoxLayout(sav);
    // The bar stands within the editor's margins, lined up with the grid and the header boxes,
    // without a margin of its own: on a short screen every line counts for the grid.
    sor->setContentsMargins(0, 0, 0, 0);
    SorGomb(sav, sor, QStringLiteral("Új tétel"), QStringLiteral("[ Ins ]"), uj);
    SorGomb(sav, sor, QStringLiteral("Módosítás"), QString(), modositas, &m_modositasCimke);
    if (masolas)
        SorGomb(sav, sor, QStringLiteral("Másolás"), QStringLiteral("[ Ctrl+Ins ]"), masolas);
    SorGomb(sav, sor, QStringLiteral("Törlés"), QStringLiteral("[ Ctrl+Del ]"), [this] { Torles(); });
    QMenu *menu = EgyebMenu(SorGomb(sav, sor, QStringLiteral("Egyéb"), QStringLiteral("[ F12 ]"), {}));
    if (m_fajta.excelBeolvasas)
        ExcelImportAct = menu->addAction(QStringLiteral("Beolvasás Excel fájlból"), QKeySequence(Qt::CTRL | Qt::Key_E), this,
                                         [this] { Parancs([this] { ExcelImportActExecute(); }); });
    ZaroGombok(sav, sor);
    if (egyebMenu)
        *egyebMenu = menu;
    return sav;
}

void BizonylatSzerkeszto::ModositasKulcsBeallitas()
{
    const bool enter = Futas.EnterNavigacio;
    m_modositasKulcs->setEnabled(!enter);
    m_modositasCimke->setText(enter ? QStringLiteral("[ Enter ]") : QStringLiteral("[ Alt+D ]"));
}

QSqlRecord BizonylatSzerkeszto::RacsAlaphelyzet()
{
    const QSqlRecord rec = m_tetelek->record();
    m_rendezo->setIdOszlop(rec.indexOf(QStringLiteral("ID")));
    for (int c = 0; c < rec.count(); ++c)
        Grid->setColumnHidden(c, true);
    return rec;
}

void BizonylatSzerkeszto::NehanySoros(QTextEdit *doboz)
{
    SorokMagassaga(doboz, doboz->document()->documentMargin());
}

void BizonylatSzerkeszto::NehanySoros(QPlainTextEdit *doboz)
{
    SorokMagassaga(doboz, doboz->document()->documentMargin());
}

void BizonylatSzerkeszto::MennyisegLablec(const std::optional<BizonylatMennyiseg> &kozos)
{
    const int t = Futas.MennyisegTizedes;
    Lablec->setSzoveg(QStringLiteral("MENNYISEG"), kozos ? SzamFormat(t, Kerekites(t, kozos->osszeg)) : QString());
    Lablec->setSzoveg(QStringLiteral("MEE"), kozos ? kozos->mee : QString());
}

int BizonylatSzerkeszto::TetelekSzama() const
{
    return m_tetelek->rowCount();
}

void BizonylatSzerkeszto::SorKereses(int id)
{
    const int sor = m_rendezo->sorAzonositoSzerint(id);
    if (sor >= 0)
        Grid->selectRow(sor);
}

void BizonylatSzerkeszto::SorraFokusz(int id)
{
    SorKereses(id);
    // A grid still empty would take the focus as entered and open the line dialog just closed.
    if (TetelekSzama() > 0)
        Grid->setFocus();
}

bool BizonylatSzerkeszto::Hiba(const QString &uzenet, QWidget *fokusz)
{
    setEnabled(true);
    Figyelmeztetes(uzenet, Figyelmeztetes_);
    if (fokusz)
        fokusz->setFocus();
    return false;
}

int BizonylatSzerkeszto::Futtatas()
{
    return exec() == QDialog::Accepted ? MentettID : 0;
}

void BizonylatSzerkeszto::setVisible(bool visible)
{
    if (visible && !m_betoltve) {
        Betoltes();
        m_betoltve = true;
    }
    QDialog::setVisible(visible);
}

void BizonylatSzerkeszto::Mentes()
{
    if (!isEnabled())
        return;
    MentesBtn->setFocus();
    setEnabled(false);
    // A window the save closed is not enabled again: each of its controls would hear of it.
    bool bezarva = false;
    const auto vege = qScopeGuard([this, &bezarva] {
        if (!bezarva)
            setEnabled(true);
    });
    if (!MentesElokeszitese())
        return;
    QMessageBox::StandardButton valasz = QMessageBox::No;
    if (BeallitasOlvas(Beall::NyomtatasKerdes) != QLatin1String("0"))
        valasz = Kerdes(m_fajta.nyomtatasKerdes, QStringLiteral("Kérdés"), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (valasz == QMessageBox::Cancel)
        return;
    MentettID = VeglegesMentes();
    if (MentettID == 0)
        return;
    if (valasz == QMessageBox::Yes && !MentettNyomtatasa())
        Figyelmeztetes(m_fajta.nyomtatasHiba, Figyelmeztetes_);
    if (m_mentesBeallitasok.minimumKeszletFigyelmeztetes)
        MinimumKeszletFigyelmeztetes(m_fajta.tipus, MentettID, QString());
    bezarva = true;
    accept();
}

// The edited copy lives in temporary tables of the connection's session: after a reconnection it
// is gone. Nothing can be saved then; the user is told so and the window closes. A command first
// asks the server once, so that a connection that broke since the last statement is met before the
// command opens a dialog; the reconnection that follows ends the window (ParancsKozbenElveszett).
void BizonylatSzerkeszto::Parancs(const std::function<void()> &muvelet)
{
    if (MasolatElveszett())
        return;
    ++m_futoParancsok;
    const auto vege = qScopeGuard([this] { --m_futoParancsok; });
    try {
        db::exec(Kapcsolat(), QStringLiteral("select 1"));
        muvelet();
    } catch (const db::SqlError &hiba) {
        if (hiba.connectionLost()) {
            m_parancsKapcsolatVesztes = true;
            throw;
        }
        // After a reconnection the command's statements find no copy: its loss is what the user hears of.
        if (!MasolatElveszett())
            throw;
    }
}

bool BizonylatSzerkeszto::ParancsotSzakitott() const
{
    return m_futoParancsok > 0 || m_parancsKapcsolatVesztes;
}

// A reconnection while a command runs, or right after one met the broken connection, is the loss
// of the copy at once: the dialogs the command opened close (each from its own event loop, which
// may not run yet) and so does the window, before the command goes on over missing tables.
void BizonylatSzerkeszto::ParancsKozbenElveszett()
{
    if (!ParancsotSzakitott())
        return;
    m_parancsKapcsolatVesztes = false;
    for (QDialog *d : findChildren<QDialog *>())
        if (d->isVisible())
            QMetaObject::invokeMethod(d, [d] { d->done(QDialog::Rejected); }, Qt::QueuedConnection);
    MasolatElveszett();
}

bool BizonylatSzerkeszto::MasolatElveszett()
{
    if (!m_sorok.Elveszett())
        return false;
    if (m_kellBezarni)
        return true;
    Figyelmeztetes(QStringLiteral("A bizonylat mentése nem sikerült, mert időközben megszakadt a kapcsolat a kiszolgálóval, és a "
                                  "szerkesztett adatok elvesztek! Az ablak most bezárul, kérem, rögzítse újra a bizonylatot!"),
                   Figyelmeztetes_);
    m_kellBezarni = true;
    reject();
    return true;
}

// The document is saved by now: a failing printout is reported and the editor still closes, so
// that a second Save cannot store it again.
bool BizonylatSzerkeszto::MentettNyomtatasa()
{
    try {
        return Nyomtatas(MentettID, false, 0, m_fajta.fejTabla, QStringLiteral("biztetel"));
    } catch (const std::exception &) {
        return false;
    }
}

void BizonylatSzerkeszto::Elonezet()
{
    if (!isEnabled())
        return;
    ElonezetBtn->setFocus();
    setEnabled(false);
    const auto vege = qScopeGuard([this] { setEnabled(true); });
    if (AdatmentesElokeszitese())
        Nyomtatas(ElonezetID(), true, 1, m_fajta.tempFej, m_fajta.tempTetel);
}

// Up to three attempts, one second apart. A check that fails, or a document that another
// workstation saved or deleted meanwhile, ends the save at once with its own message.
int BizonylatSzerkeszto::VeglegesMentes()
{
    for (int kiserlet = 0; kiserlet < 3; ++kiserlet) {
        if (kiserlet > 0)
            QThread::msleep(1000);
        if (!Ellenorzesok(1))
            return 0;
        int id = 0;
        QString uzenet;
        if (db::transactionIf(Kapcsolat(), [&] { return MentesiKiserlet(id, uzenet); }))
            return id;
        if (!uzenet.isEmpty()) {
            Hiba(uzenet, nullptr);
            return 0;
        }
    }
    Figyelmeztetes(m_fajta.mentesHiba, Figyelmeztetes_);
    return 0;
}

QString BizonylatSzerkeszto::MentesBeallitasOszlopok(QVariantList &ertekek)
{
    QStringList oszlopok;
    for (const BeallitasTetel *beallitas : {&Beall::KeszletNemMinusz, &Beall::MinKeszletFigyelmeztetes})
        oszlopok << BeallitasKifejezes(*beallitas, ertekek) + QStringLiteral("='1'");
    return oszlopok.join(u',');
}

void BizonylatSzerkeszto::MentesBeallitasokOlvasasa(const QSqlQuery &sor, int elso)
{
    m_mentesBeallitasok = {sor.value(elso).toBool(), sor.value(elso + 1).toBool()};
}

// With negative stock forbidden, the products of the lines are locked in id order before their
// stock is read, so that two saves cannot both take the last units.
bool BizonylatSzerkeszto::KeszletRendben(QString &uzenet)
{
    if (!KeszletTesztKell())
        return true;
    const QSqlDatabase conn = Kapcsolat();
    const QString tetelek = m_sorok.Tabla();
    db::exec(conn, QStringLiteral("select id from termek where id in (select termekid from %1 union select termekid from biztetel "
                                  "where fejtipus=? and fejid=?) order by id for update")
                       .arg(tetelek),
             {m_fajta.tipus, ModositandoID});
    for (const QSqlRecord &sor : db::rows(conn, KeszletEllenorzoSQL(m_fajta.tipus, ModositandoID, ModositandoID != 0, m_fajta.tempTetel))) {
        const double keszlet = sor.value(QStringLiteral("keszlet")).toDouble();
        const double mennyiseg = sor.value(QStringLiteral("summennyiseg")).toDouble();
        const int elojel = KeszletElojel(sor.value(QStringLiteral("raktarid")).toInt());
        if (keszlet + elojel * mennyiseg >= 0)
            continue;
        const QVariant racsNev = db::scalar(conn, QStringLiteral("select termeknev from %1 where termekid=? order by id limit 1").arg(tetelek),
                                            {sor.value(QStringLiteral("termekid"))});
        const QString nev = racsNev.isValid() ? racsNev.toString() : sor.value(QStringLiteral("termeknev")).toString();
        uzenet = nev + QStringLiteral(" raktárkészlete a(z) ") + sor.value(QStringLiteral("megnevezes")).toString()
               + QStringLiteral(" nevű raktárban nem mehet mínuszba!");
        return false;
    }
    return true;
}

void BizonylatSzerkeszto::Torles()
{
    if (TetelekSzama() == 0 || AktualisSorID == 0)
        return;
    const QVariant nev = db::scalar(Kapcsolat(), QStringLiteral("select termeknev from %1 where id=?").arg(m_sorok.Tabla()),
                                    {AktualisSorID});
    if (!nev.isValid()
        || Kerdes(QStringLiteral("Biztos benne, hogy törölni szeretné ezt a tételt?"), QStringLiteral("Törlés (") + nev.toString() + QLatin1Char(')'))
               != QMessageBox::Yes)
        return;
    db::exec(Kapcsolat(), QStringLiteral("delete from %1 where id=?").arg(m_sorok.Tabla()), {AktualisSorID});
    AktualisSorID = 0;
    TeteladatokFrissitese();
    CalcOsszesen();
}

void BizonylatSzerkeszto::BizonylatTetelSorrendAllitas(const QString &irany)
{
    if (QApplication::overrideCursor() || AktualisSorID == 0)
        return;
    int ujId = 0;
    {
        HomokoraKurzor homokora;
        ujId = SorMozgatas(AktualisSorID, irany, m_fajta.tempTetel, SorMozgatasFeltetel());
    }
    if (ujId <= 0)
        return;
    TeteladatokFrissitese();
    SorKereses(ujId);
    CalcOsszesen();
}

bool BizonylatSzerkeszto::Bezarhato()
{
    MegseBtn->setFocus();
    return m_kellBezarni || ModositandoID != 0
        || Kerdes(QStringLiteral("Biztos benne, hogy nem menti el az adatokat?"), Kerdes_) == QMessageBox::Yes;
}

void BizonylatSzerkeszto::reject()
{
    if (Bezarhato())
        QDialog::reject();
}

void BizonylatSzerkeszto::done(int r)
{
    AblakMeretMentes(this);
    QDialog::done(r);
}


QShortcut *BizonylatSzerkeszto::Kulcs(const QKeySequence &kulcs, const std::function<void()> &muvelet)
{
    auto *shortcut = new QShortcut(kulcs, this);
    connect(shortcut, &QShortcut::activated, this, [this, muvelet] {
        if (isEnabled())
            Parancs(muvelet);
    });
    return shortcut;
}

void BizonylatSzerkeszto::KozosBillentyuk(const std::function<void()> &uj, const std::function<void()> &modositas)
{
    Kulcs(QKeySequence(Qt::Key_Insert), uj);
    m_modositasKulcs = Kulcs(QKeySequence(Qt::ALT | Qt::Key_D), modositas);
    Kulcs(QKeySequence(Qt::CTRL | Qt::Key_Delete), [this] { Torles(); });
    Kulcs(QKeySequence(Qt::CTRL | Qt::Key_PageUp), [this] { BizonylatTetelSorrendAllitas(QStringLiteral("FEL")); });
    Kulcs(QKeySequence(Qt::CTRL | Qt::Key_PageDown), [this] { BizonylatTetelSorrendAllitas(QStringLiteral("LE")); });
    Kulcs(QKeySequence(Qt::Key_F9), [this] { Elonezet(); });
    Kulcs(QKeySequence(Qt::Key_F10), [this] { Mentes(); });
    Kulcs(QKeySequence(Qt::Key_F12), [this] { m_egyebGomb->click(); });
    const QString sugo = m_fajta.sugo;
    Kulcs(QKeySequence(Qt::Key_F1), [sugo] { HelpTemakor(sugo); });
    ParancsBillentyukElsobbsege(this);
}

QMenu *BizonylatSzerkeszto::EgyebMenu(QPushButton *egyeb)
{
    auto *menu = new QMenu(egyeb);
    QMenu *athelyezes = menu->addMenu(QStringLiteral("Aktuális sor áthelyezése"));
    athelyezes->addAction(QStringLiteral("Egy sorral feljebb"), this,
                          [this] { Parancs([this] { BizonylatTetelSorrendAllitas(QStringLiteral("FEL")); }); });
    athelyezes->addAction(QStringLiteral("Egy sorral lejjebb"), this,
                          [this] { Parancs([this] { BizonylatTetelSorrendAllitas(QStringLiteral("LE")); }); });
    GombMenu(egyeb, menu);
    // The items' own keys (the discount, the import) answer wherever the focus is in the window.
    egyeb->addAction(menu->menuAction());
    m_egyebGomb = egyeb;
    return menu;
}

QPushButton *BizonylatSzerkeszto::SorGomb(QWidget *sav, QBoxLayout *sor, const QString &felirat, const QString &billentyu,
                                          const std::function<void()> &muvelet, QLabel **cimke)
{
    auto *b = new QPushButton(felirat, sav);
    if (muvelet)
        connect(b, &QPushButton::clicked, this, [this, muvelet] { Parancs(muvelet); });
    QLabel *l = BillentyusGomb(b, billentyu, sor);
    if (cimke)
        *cimke = l;
    return b;
}

void BizonylatSzerkeszto::ZaroGombok(QWidget *sav, QBoxLayout *sor)
{
    sor->addStretch();
    ElonezetBtn = SorGomb(sav, sor, QStringLiteral("Előnézet"), QStringLiteral("[ F9 ]"), [this] { Elonezet(); });
    MentesBtn = SorGomb(sav, sor, QStringLiteral("&Mentés"), QStringLiteral("[ F10 ]"), [this] { Mentes(); });
    // Cancel closes the window whatever became of the edited copy, as Esc does.
    MegseBtn = SorGomb(sav, sor, QStringLiteral("Mégse"), QStringLiteral("[ Esc ]"), {});
    EscGomb(MegseBtn);
    connect(MegseBtn, &QPushButton::clicked, this, &BizonylatSzerkeszto::reject);
}

// "Beolvasás Excel fájlból": the kind's wizard adds lines from a sheet, beside the present lines or
// in their place as the user says. Lines not kept go in the step that adds the new ones: a wizard
// cancelled or failed leaves them, and Esc on the question abandons the import.
void BizonylatSzerkeszto::ExcelImportActExecute()
{
    if (!m_fajta.excelBeolvasas)
        return;
    if (m_egyebGomb)
        m_egyebGomb->setFocus();
    bool csere = false;
    if (TetelekSzama() > 0) {
        const QMessageBox::StandardButton valasz = Kerdes(QStringLiteral("Szeretné megtartani a táblázatban jelenleg látható sorokat?"),
                                                          QStringLiteral("Kérdés"), QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes,
                                                          QMessageBox::Cancel);
        if (valasz == QMessageBox::Cancel)
            return;
        csere = valasz == QMessageBox::No;
    }
    bool beolvasva = false;
    {
        m_betoltes = true;
        const auto vege = qScopeGuard([this] { m_betoltes = false; });
        const std::unique_ptr<ExcelImportAblak> varazslo = m_fajta.excelBeolvasas(*this);
        if (csere)
            varazslo->HozzaadasElott = [this] { db::exec(Kapcsolat(), QStringLiteral("delete from %1").arg(m_sorok.Tabla())); };
        beolvasva = varazslo->exec() == QDialog::Accepted;
    }
    if (csere && beolvasva)
        AktualisSorID = 0;
    TeteladatokFrissitese();
    CalcOsszesen();
}

void BizonylatSzerkeszto::TetelOszlopBeallitas(const ListaOszlopLeiras &oszlop)
{
    m_tervezettSzelessegek.insert(oszlop.mezo, oszlop.szelesseg);
    const int c = m_tetelek->record().indexOf(oszlop.mezo);
    m_tetelek->setHeaderData(c, Qt::Horizontal, oszlop.felirat);
    if (oszlop.tizedes < 0) {
        GridOszlopTervezettSzelesseg(Grid, c, oszlop.szelesseg);
        return;
    }
    Grid->setItemDelegateForColumn(c, new SzamMegjelenito(oszlop.tizedes, oszlop.utotag, m_tetelek));
    // A number's designed characters are its digits, the decimals among them: the column holds the
    // widest such number, negative, with the separators and the sign its delegate writes.
    const int egeszJegyek = qMax(1, oszlop.szelesseg - oszlop.tizedes);
    GridOszlopTervezettSzelesseg(Grid, c, oszlop.szelesseg, 1 - std::pow(10.0, egeszJegyek));
}

QString BizonylatSzerkeszto::TetelElrendezesBetoltes()
{
    const QString mentett = GridParameterBetoltes(Grid, m_fajta.gridNev);
    m_mentettElrendezes = !mentett.isEmpty();
    return mentett;
}

void BizonylatSzerkeszto::NevOszlopokIgazitasa()
{
    if (m_mentettElrendezes)
        return;
    const GridElrendezesAlatt elrendezes;
    QList<int> nevek;
    for (const QString &mezo : {QStringLiteral("TERMEKNEV"), QStringLiteral("RAKTARNEVE")}) {
        const int c = GridOszlop(Grid, mezo);
        if (c < 0 || Grid->isColumnHidden(c) || !m_tervezettSzelessegek.contains(mezo))
            continue;
        GridOszlopTervezettSzelesseg(Grid, c, m_tervezettSzelessegek.value(mezo));
        nevek << c;
    }
    const int termeknev = GridOszlop(Grid, QStringLiteral("TERMEKNEV"));
    if (!nevek.contains(termeknev))
        return;
    GridOszlopokSzukitese(Grid, {termeknev}, 15, [this] { return Grid->horizontalHeader()->length() > Grid->viewport()->width(); }, nevek);
}
