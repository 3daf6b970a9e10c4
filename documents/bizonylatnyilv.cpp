/*
 * Runs the register window of one document kind, with the differences between kinds taken from the
 * description in m_leiras. GenerateQuery selects the filtered documents into a temporary table;
 * the grid is loaded from it and CalcOsszesen adds up the same table. The commands first check
 * rights on the current row, then open the editor, print or delete. After a change they set
 * PozicioID and call Frissites, so the list is read again. The constructor creates actions and
 * buttons through Parancsok, and MenukLetrehozasa must come later because it fills menus with
 * those actions.
 */
#include "documents/bizonylatnyilv.h"

#include "core/jogok.h"
#include "core/beallitaskulcsok.h"
#include "core/dmunit.h"
#include "core/widgets/datumvalaszto.h"
#include "core/futasiallapot.h"
#include "core/lists/keresolista.h"
#include "core/lists/megnyitok.h"
#include "core/widgets/ablakfejlec.h"
#include "core/widgets/gridlablec.h"
#include "core/widgets/listarendezo.h"
#include "documents/atadaskiallit.h"
#include "platform/db/query.h"
#include "core/filters/termekszures.h"
#include "core/widgets/menunyitas.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QShortcut>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>

// Header and line conditions stay apart because GenerateQuery puts the latter into a subselect.
// Both calls write to the same description, header part first. The two flags tell GenerateQuery
// whether the partner or the product table has to be joined.
BizonylatListaFeltetelek BizonylatSzuroFeltetelek(const BizonylatSzuroAdatok &a, const BizonylatSzuresMezok &m)
{
    BizonylatListaFeltetelek f;
    BizonylatFejSzures(f.fej, f.leiras, a, m);
    BizonylatTetelSzures(f.tetel, f.leiras, a, m);
    f.partnerCsoport = !SzuresListaUres(a.partnercsoportok);
    f.termekCsoport = !SzuresListaUres(a.termekcsoportok);
    return f;
}

BizonylatNyilvantartas::BizonylatNyilvantartas(const BizonylatNyilvLeiras &leiras, QWidget *parent)
    : Nyilvantartas(leiras.cim, leiras.gridNev, leiras.minSzelesseg, 600, parent, leiras.tetelNev)
    , m_leiras(leiras)
{
    setObjectName(leiras.objektumNev);
    setWindowTitle(leiras.cim);
    KeresoMezo->setMaxLength(50);
    Lablec->show();
    // Ties of an order keep the statement's: by document number.
    Lista->proxy()->setForrasSorrend(true);
    Parancsok();
    // Enter opens the document for modification, a double click prints it.
    disconnect(wwDBGrid1, &QAbstractItemView::doubleClicked, Lista, nullptr);
    // The disconnect above cuts the double click off from Lista; without it Lista would still
    // react to the click that now prints.
    connect(Lista, &KeresoLista::kivalasztas, this, &BizonylatNyilvantartas::ModositActExecute);
    connect(wwDBGrid1, &QAbstractItemView::doubleClicked, this, &BizonylatNyilvantartas::BizNyomtatasActExecute);
    // Copied for the lambda, which runs long after the constructor's reference parameter has gone.
    const QString sugo = leiras.sugo;
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this, [sugo] { HelpTemakor(sugo); });
}

BizonylatNyilvantartas::~BizonylatNyilvantartas()
{
    // The table has to last as long as the window, since CalcOsszesen reads it after the grid has
    // been loaded.
    TempTablaElengedes(m_leiras.listaTabla);
}

QString BizonylatNyilvantartas::Jog(const char *utotag) const
{
    // Joins the kind's prefix and the suffix with an underscore. Jog("UJ") calls this method,
    // while Jog::AtadasUj names a fixed right: a name before :: is not looked up among functions.
    return m_leiras.jogElotag + QLatin1Char('_') + QLatin1String(utotag);
}

void BizonylatNyilvantartas::Parancsok()
{
    // addAction on the window makes the shortcut work even when the action sits in no open menu.
    const auto akcio = [this](const QString &felirat, const QKeySequence &kulcs, std::function<void()> muvelet) {
        auto *action = new QAction(felirat, this);
        action->setShortcut(kulcs);
        addAction(action);
        connect(action, &QAction::triggered, this, std::move(muvelet));
        return action;
    };
    UjAction = akcio(m_leiras.ujFelirat, QKeySequence(Qt::Key_Insert), [this] { UjActExecute(); });
    ModositAct = akcio(QStringLiteral("Módosítás"), QKeySequence(), [this] { ModositActExecute(); });
    MasolasAct = akcio(m_leiras.masolasFelirat, QKeySequence(Qt::CTRL | Qt::Key_Insert), [this] { TetelMasolas(false); });
    StornoAct = akcio(m_leiras.stornoFelirat, QKeySequence(), [this] { TetelMasolas(true); });
    ToroltAct = akcio(m_leiras.torlesFelirat, QKeySequence(Qt::CTRL | Qt::Key_Delete), [this] { BizonylatTorlese(); });
    SzuresAct = akcio(QStringLiteral("Szűrés"), QKeySequence(Qt::Key_F4), [this] { SzuresActExecute(); });
    FrissitAct = akcio(QStringLiteral("Frissítés"), QKeySequence(Qt::Key_F5), [this] { FrissitActExecute(); });
    BizNyomtatasAct = akcio(m_leiras.nyomtatasFelirat, QKeySequence(Qt::Key_F9), [this] { BizNyomtatasActExecute(); });
    ListaNyomtatasAct = akcio(QStringLiteral("Lista nyomtatása"), QKeySequence(Qt::SHIFT | Qt::Key_F9), [this] { ListaNyomtatasActExecute(); });
    // Its key is the button's.
    ExcelAct = akcio(QStringLiteral("Excelbe ment"), QKeySequence(), [this] { ExcelExport(); });
    UAdatlapAct = akcio(QStringLiteral("Partner adatlapjának megtekintése"), QKeySequence(Qt::CTRL | Qt::Key_P), [this] { UAdatlapActExecute(); });
    ErintettTermekekAct =
        akcio(QStringLiteral("Érintett termékek megtekintése"), m_leiras.termekekKulcs, [this] { ErintettTermekekActExecute(); });
    AtadasMeghivAct = akcio(m_leiras.atadasFelirat, QKeySequence(), [this] { AtadasMeghivActExecute(); });
    // The three actions are still created for a kind without partners, so that code such as
    // FormShow can use the pointers. Removing them from the window also takes away their
    // shortcuts.
    if (!m_leiras.partneres) {
        for (QAction *action : {StornoAct, UAdatlapAct, AtadasMeghivAct}) {
            removeAction(action);
            action->setEnabled(false);
            action->setVisible(false);
        }
    }

    // Where an action already holds the key, the button gets an empty one and shows it as a label
    // only. The same key on both would be ambiguous for Qt, and neither would be triggered.
    UjBtn = Gomb(m_leiras.ujGomb, QStringLiteral("Uj"), QKeySequence(), QStringLiteral("[ Ins ]"), [this] { UjActExecute(); });
    ModositBtn = Gomb(QStringLiteral("Módosítás"), QStringLiteral("Modosit"), QKeySequence(), QStringLiteral("[ Enter ]"),
                      [this] { ModositActExecute(); }, &ModositKeyLabel);
    MasolasBtn = Gomb(QStringLiteral("Másolás"), QStringLiteral("Masol"), QKeySequence(), QStringLiteral("[ Ctrl+Ins ]"),
                      [this] { TetelMasolas(false); });
    TorlesBtn = Gomb(QStringLiteral("Törlés"), QStringLiteral("Torles"), QKeySequence(), QStringLiteral("[ Ctrl+Del ]"),
                     [this] { BizonylatTorlese(); });
    SzuresBtn = Gomb(QStringLiteral("Szűrés"), QStringLiteral("Szures"), QKeySequence(), QStringLiteral("[ F4 ]"), [this] { SzuresActExecute(); });
    // Built before the button that opens it, from the two print actions created above.
    NyomtatasMenu = new QMenu(this);
    NyomtatasMenu->addAction(BizNyomtatasAct);
    NyomtatasMenu->addAction(ListaNyomtatasAct);
    NyomtatasBtn = Gomb(QStringLiteral("Nyomtatás"), QStringLiteral("Nyomtat"), QKeySequence(Qt::ALT | Qt::Key_N), QStringLiteral("[ Alt+N ]"),
                        [this] { MenuNyitas(NyomtatasMenu); });
    ExcelGombLetrehozas();
    // The document list sums its money columns; they keep the grid's " Ft" as text.
    ExcelLeiras.jog = Jog("LISTANYOMTATAS");
    ExcelLeiras.fajlNev = m_leiras.excelFajlNev;
    // Money columns get a sum in the Excel file; for the others the default ExcelOsszeg is
    // returned.
    ExcelLeiras.osszesen = [](const KeresoLista::Oszlop &oszlop) { return ExcelPenzOszlop(oszlop) ? ExcelOsszeg::Szumma() : ExcelOsszeg(); };
    EgyebMenu = new QMenu(this);
    EgyebBtn = Gomb(QStringLiteral("Egyéb"), QStringLiteral("Egyeb"), QKeySequence(Qt::Key_F12), QStringLiteral("[ F12 ]"),
                    [this] { MenuNyitas(EgyebMenu); });
    FrissitBtn = Gomb(QStringLiteral("Frissítés"), QStringLiteral("Frissit"), QKeySequence(), QStringLiteral("[ F5 ]"), [this] { FrissitActExecute(); });
    Jobbra(FrissitBtn);
    // For a kind that cannot be copied the "Egyéb" button disappears together with the copy
    // button, so its menu is not offered either.
    if (!m_leiras.masolhato) {
        removeAction(MasolasAct);
        MasolasAct->setEnabled(false);
        MasolasBtn->hide();
        EgyebBtn->hide();
    }
}

void BizonylatNyilvantartas::MenukLetrehozasa(const std::function<void(QMenu *)> &szarmaztatott, const std::function<void(QMenu *)> &tovabbi)
{
    GridMenu->addSection(m_leiras.racsCim);
    GridMenu->addAction(ModositAct);
    // The entry has its own short text and merely triggers the action, whose longer caption stays
    // as it is. Triggering a disabled action does nothing.
    if (m_leiras.masolhato)
        GridMenu->addAction(QStringLiteral("Másolás"), MasolasAct, &QAction::trigger);
    if (m_leiras.partneres)
        GridMenu->addAction(m_leiras.stornoRacsMenu, StornoAct, &QAction::trigger);
    GridMenu->addAction(QStringLiteral("Törlés"), ToroltAct, &QAction::trigger);
    GridMenu->addSeparator();
    GridMenu->addAction(BizNyomtatasAct);
    EgyebMenu->addSection(QStringLiteral("Egyéb funkciók:"));
    if (m_leiras.partneres)
        EgyebMenu->addAction(m_leiras.stornoEgyebMenu, StornoAct, &QAction::trigger);
    // Both menus receive the same tail, so each callback runs twice, once per menu: szarmaztatott
    // before the partner and product entries, tovabbi after them.
    for (QMenu *menu : {GridMenu, EgyebMenu}) {
        if (m_leiras.partneres)
            menu->addAction(AtadasMeghivAct);
        if (szarmaztatott)
            szarmaztatott(menu);
        if (menu == GridMenu || m_leiras.partneres)
            menu->addSeparator();
        if (m_leiras.partneres)
            menu->addAction(UAdatlapAct);
        menu->addAction(ErintettTermekekAct);
        if (tovabbi)
            tovabbi(menu);
    }
}

// --- Opening and listing ---------------------------------------------------------------------------

void BizonylatNyilvantartas::InduloElsoalaphelyzet()
{
    QDate tol;
    QDate ig;
    // Turns the stored interval setting into a first and a last day, which become the filter's
    // starting dates.
    IdoszakSzamitas(tol, ig, BeallitasOlvas(Beall::SzuresDatumIntervallum));
    Szuro()->kelttol->setDatum(tol);
    Szuro()->keltig->setDatum(ig);
}

void BizonylatNyilvantartas::FormShow()
{
    Fejlec->SzinekBeallitasa(this, m_leiras.szinSema);
    TablazatBetumeret(wwDBGrid1);
    SzuresLeiras.clear();
    // Must be set before GenerateQuery, because Rendezes and Elorendezett read both. A new show
    // thus starts by date again, whatever column was sorted before.
    Lista->RendezesiMezo = QStringLiteral("KELT");
    Lista->RendezesiIrany = QStringLiteral("ASC");
    PozicioID = 0;
    NettoOsszesen = AfaOsszesen = BruttoOsszesen = 0;
    // A transfer needs a second warehouse.
    AtadasMeghivAct->setVisible(m_leiras.partneres && TobbRaktarVan(false));
    GenerateQuery();
    wwDBGrid1->setFocus();
    // The starting column is the kind's own if it names one, otherwise the partner's name, and for
    // a kind without partners the document number.
    const QString fokusz = !m_leiras.fokuszMezo.isEmpty() ? m_leiras.fokuszMezo
                           : m_leiras.partneres           ? QStringLiteral("UGYFELNEV")
                                                          : m_leiras.szamMezo;
    Lista->oszlopFokusz(Lista->mezoOszlop(fokusz));
}

QString BizonylatNyilvantartas::Rendezes() const
{
    // The sort field comes from the grid: only a column of the list is taken.
    QString mezo = QStringLiteral("KELT");
    // The name becomes part of the SQL text, so the spelling is taken from the column list and not
    // from the grid. A name that matches no column falls back to KELT.
    for (const KeresoLista::Oszlop &oszlop : m_leiras.oszlopok)
        if (oszlop.mezo.compare(Lista->RendezesiMezo, Qt::CaseInsensitive) == 0)
            mezo = oszlop.mezo;
    const bool csokkeno = Lista->RendezesiIrany == QLatin1String("DESC");
    const QString irany = csokkeno ? QStringLiteral("DESC") : QStringLiteral("ASC");
    // By date the statement gives the grid's own order (dates compare alike on the server and in
    // the grid, which puts an empty one first): the rows are not sorted again.
    if (Elorendezett()) {
        // Ascending gives KELT ASC nulls first with the number ASC, descending gives KELT DESC
        // nulls last with the number DESC. The second %2 makes the number follow the date's
        // direction.
        return QStringLiteral("order by %1 %2 %3, %4 %2")
            .arg(mezo, irany, csokkeno ? QStringLiteral("nulls last") : QStringLiteral("nulls first"), m_leiras.szamMezo);
    }
    // For other columns the grid sorts again. Sorting NETTO downwards sends NETTO DESC with the
    // number ASC, and the grid's reversal of ties then shows equal amounts by falling number.
    QString rendezes = QStringLiteral("order by ") + mezo + QLatin1Char(' ') + irany;
    // The number orders the ties in the same direction: the grid keeps the statement's order of
    // ties ascending and reverses it descending.
    if (mezo != m_leiras.szamMezo)
        rendezes += QLatin1Char(',') + m_leiras.szamMezo + QStringLiteral(" ASC");
    return rendezes;
}

bool BizonylatNyilvantartas::Elorendezett() const
{
    // Rendezes and GenerateQuery share this test, so the statement and the grid agree on which of
    // them does the sorting.
    return Lista->RendezesiMezo.compare(QLatin1String("KELT"), Qt::CaseInsensitive) == 0;
}

void BizonylatNyilvantartas::GenerateQuery()
{
    HomokoraKurzor homokora;
    SzuresLeirasKezdes();
    const BizonylatListaFeltetelek f = ListaFeltetelek();
    const QString b = m_leiras.fejAlias;
    const QString bt = m_leiras.tetelAlias;
    // Collects the text together with its bound values, so the pieces must be added in the order
    // in which they stand in the statement.
    SqlFeltetel sql;
    sql << QStringLiteral("select ") + m_leiras.mezok << QStringLiteral("from ") + m_leiras.fejTabla + QLatin1Char(' ') + b + QLatin1Char(' ');
    // Partner groups join the partners: documents without one drop out.
    sql << (f.partnerCsoport ? QStringLiteral(",ugyfel u where u.id=%1.ugyfelid ").arg(b) : QStringLiteral("where %1.id>0 ").arg(b));
    sql << f.fej;
    // Line conditions go into a subselect on the id, so a document with several matching lines is
    // listed once. The lines of the different kinds share biztetel, and the same fejid may occur
    // under another fejtipus; hence the test of the kind in both branches.
    if (!f.tetel.ures()) {
        sql << QStringLiteral("AND (%1.id in (select %2.fejid from biztetel %2 ").arg(b, bt);
        sql << (f.termekCsoport ? QStringLiteral(",termek t where t.id=%1.termekid and %1.fejtipus='%2' ").arg(bt, m_leiras.tipus)
                                : QStringLiteral("where %1.fejtipus='%2' ").arg(bt, m_leiras.tipus));
        sql << f.tetel << QStringLiteral(")) ");
    }
    const QSqlDatabase conn = DataModule1->MainConnection();
    // A refresh builds the table again under the same name, so the previous one has to go first.
    TempTablaTorles(conn, m_leiras.listaTabla);
    TempTablaSelectbol(conn, m_leiras.listaTabla, sql.sql(), sql.ertekek);
    // Must be set before ListaSzukites below, which is given this description.
    SzuresLeiras = f.leiras;

    // Works on a copy, so the description keeps its columns unchanged and the decimals are taken
    // from the current setting at each load.
    QList<KeresoLista::Oszlop> oszlopok = m_leiras.oszlopok;
    for (KeresoLista::Oszlop &oszlop : oszlopok) {
        if (oszlop.mezo == QLatin1String("NETTO") || oszlop.mezo == QLatin1String("AFA") || oszlop.mezo == QLatin1String("BRUTTO")) {
            oszlop.tizedes = Futas.VegosszegTizedes;
            oszlop.utotag = QStringLiteral(" Ft");
        }
    }
    const QStringList szukites = ListaSzukites(SzuresLeiras);
    Lista->setOszlopok(oszlopok);
    // Has to precede lekerdezes, so that rows arriving in date order are not sorted a second time
    // while loading.
    Lista->setElorendezett(Elorendezett());
    // "where true" lets the narrowing conditions be absent or follow one another freely. They
    // apply to this reading alone and leave the temporary table complete.
    Lista->lekerdezes(conn, QStringLiteral("select * from %1 where true %2 %3").arg(TempTablaNev(m_leiras.listaTabla), szukites.join(QLatin1Char(' ')), Rendezes()));
    SzuresLeirasLezaras();
    // Starts on the first row if the kind or the setting asks for it; otherwise it steps down by
    // the full row count to reach the end.
    if (m_leiras.mindigElejere || BeallitasOlvas(Beall::UgrasElejere) == QLatin1String("1"))
        Lista->elsoSor();
    else
        Lista->lepes(Lista->modell()->rowCount());
}

void BizonylatNyilvantartas::CalcOsszesen()
{
    NettoOsszesen = AfaOsszesen = BruttoOsszesen = 0;
    QSqlQuery query = db::exec(DataModule1->MainConnection(), QStringLiteral("select sum(netto) sumnetto,sum(afa) sumafa,sum(brutto) sumbrutto from %1")
                                                                   .arg(TempTablaNev(m_leiras.listaTabla)));
    if (query.next()) {
        NettoOsszesen = query.value(0).toDouble();
        AfaOsszesen = query.value(1).toDouble();
        BruttoOsszesen = query.value(2).toDouble();
    }
    // The footer uses the same number of decimals and the same " Ft" as GenerateQuery gives the
    // money columns, so the totals match the cells above them.
    const int v = Futas.VegosszegTizedes;
    Lablec->setSzoveg(QStringLiteral("NETTO"), SzamFormat(v, NettoOsszesen) + QStringLiteral(" Ft"));
    Lablec->setSzoveg(QStringLiteral("AFA"), SzamFormat(v, AfaOsszesen) + QStringLiteral(" Ft"));
    Lablec->setSzoveg(QStringLiteral("BRUTTO"), SzamFormat(v, BruttoOsszesen) + QStringLiteral(" Ft"));
}

double BizonylatNyilvantartas::ListaOsszeg(const QString &mezo) const
{
    // Returns what CalcOsszesen stored last, without a new query. A name other than NETTO and AFA
    // gives the gross total.
    return mezo == QLatin1String("NETTO") ? NettoOsszesen : mezo == QLatin1String("AFA") ? AfaOsszesen : BruttoOsszesen;
}

int BizonylatNyilvantartas::AktualisID() const
{
    return Lista->aktualisId();
}

QString BizonylatNyilvantartas::AktualisSzam() const
{
    return Lista->aktualisRekord().value(m_leiras.szamMezo).toString().trimmed();
}

// --- Filter ----------------------------------------------------------------------------------------

void BizonylatNyilvantartas::SzuresActExecute()
{
    if (SzuresElerheto())
        SzuresMegnyitas(Szuro());
}

void BizonylatNyilvantartas::SzuresKikapcsolas()
{
    if (!SzuresElerheto())
        return;
    // The reset clears the dates too: the list then holds every document.
    Szuro()->SzuresTorlese();
    // With the filter gone there is no particular document to return to, so the position is
    // cleared before the list is read again.
    PozicioID = 0;
    Frissites();
}

// --- Commands on the current document --------------------------------------------------------------

bool BizonylatNyilvantartas::BizonylatOrok(const QStringList &jogok, const QString &sajatJog, const std::function<bool()> &kiegeszites)
{
    // The empty list is ruled out first because the checks below read the current row. The first
    // check that fails ends the method with false.
    if (Lista->ures())
        return false;
    for (const QString &jog : jogok)
        if (!JogosultsagEllenorzes(jog))
            return false;
    const QSqlRecord sor = Lista->aktualisRekord();
    const int id = AktualisID();
    // Whose document it is comes from the user name in the list row, while the warehouse right is
    // checked against the document's lines in biztetel.
    if (!SajatBizonylatJog(sajatJog, sor.value(QStringLiteral("FELHASZNALONEV")).toString(), false)
        || !BizonylatRaktarJogEllenorzes(QStringLiteral("ID"), QStringLiteral("BIZTETEL"), m_leiras.tipus, id))
        return false;
    // The kind's own condition is optional. An empty std::function has to be skipped, since
    // calling it would throw.
    if (kiegeszites && !kiegeszites())
        return false;
    return TizedesBeallitasEllenorzes(BizonylatTizedesBeallitas(id, m_leiras.fejTabla));
}

QMenu *BizonylatNyilvantartas::VonalkodAlmenu(QMenu *menu, const QString &cim, const QString &darabFelirat)
{
    QMenu *almenu = menu->addMenu(cim);
    for (const auto &[felirat, termekenkent] : {std::pair{darabFelirat, false}, std::pair{QStringLiteral("Azonos mennyiséggel"), true}}) {
        // A structured binding cannot be captured by a lambda before C++20, hence the plain copy.
        const bool egyenkent = termekenkent;
        // The current row is looked up when the entry is chosen, not when the menu is built, so
        // one submenu serves whichever document is selected.
        connect(almenu->addAction(felirat), &QAction::triggered, this, [this, egyenkent] {
            if (!Lista->ures() && JogosultsagEllenorzes(Jog::TermekVonalkodnyomtatas.kod))
                Megnyito().Vonalkodok(m_leiras.tipus, AktualisID(), egyenkent);
        });
    }
    return almenu;
}

// A transfer built from the current document, whose lines must lie in one warehouse: goods
// received there move on, goods issued from there come back.
void BizonylatNyilvantartas::AtadasMeghivActExecute()
{
    // The source document is only read, so the right to view it is enough, along with the right to
    // create transfers.
    if (Lista->ures() || !TobbRaktarosMuveletJog() || !BizonylatOrok({Jog::AtadasUj.kod}, Jog::UserOwnview.kod))
        return;
    const int id = AktualisID();
    const int raktarak = db::scalar(DataModule1->MainConnection(), QStringLiteral("select count(distinct raktarid) from biztetel where fejtipus=? and fejid=?"),
                                    {m_leiras.tipus, id})
                             .toInt();
    // 0 means that no line of the document is left, 1 gives the transfer its one warehouse, and 2
    // or more cannot be covered by a single transfer.
    if (raktarak == 0)
        Figyelmeztetes(m_leiras.toroltUzenet, QStringLiteral("Figyelmeztetés"));
    else if (raktarak > 1)
        Figyelmeztetes(m_leiras.tobbRaktarUzenet, QStringLiteral("Figyelmeztetés"));
    else
        AtadasRogzitese(this, 0, id, 0, m_leiras.fejTabla.toUpper());
}

void BizonylatNyilvantartas::UjActExecute()
{
    if (!JogosultsagEllenorzes(Jog("UJ")))
        return;
    // The first argument of Kiallitas is the document to modify, the second the one to load, the
    // third marks a storno. Two zeros open an empty document. The result is the saved id, or 0
    // when nothing was saved and the list can stay as it is.
    if (const int id = Kiallitas(0, 0, false)) {
        PozicioID = id;
        Frissites();
    }
}

void BizonylatNyilvantartas::ModositActExecute()
{
    // ModositasEngedett is passed as the extra condition, so it is asked only after the general
    // rights, ownership and warehouse checks have passed.
    if (!BizonylatOrok({Jog("MODOSIT")}, Jog::UserOwnedit.kod, [this] { return ModositasEngedett(); }))
        return;
    const int id = AktualisID();
    // Qt would hand the focus of the disabled grid on to the search box, whose entry sorts the list.
    const bool racsFokusz = focusWidget() == wwDBGrid1;
    // The focus goes to the window itself before the grid is disabled, leaving Qt nothing to pass
    // on.
    if (racsFokusz)
        setFocus(Qt::OtherFocusReason);
    // While disabled, the grid takes no second Enter or double click that would start another
    // command under the open editor.
    wwDBGrid1->setEnabled(false);
    int mentett = 0;
    {
        // The grid comes back also where the editor's loading lost the connection and left the command.
        const auto racsVissza = qScopeGuard([this, racsFokusz] {
            // Enabled before the focus is given back, because a disabled widget cannot take it.
            wwDBGrid1->setEnabled(true);
            if (racsFokusz)
                wwDBGrid1->setFocus();
        });
        // The editor loads the document it modifies.
        mentett = Kiallitas(id, id, false);
    }
    // Runs after the inner block has ended, so the grid is enabled again by the time the list is
    // refreshed.
    if (mentett) {
        PozicioID = mentett;
        Frissites();
    }
}

void BizonylatNyilvantartas::TetelMasolas(bool storno)
{
    // A copy shows the old document's content and creates a new one, so it needs both the print
    // and the new-document right, but not the right to modify the source.
    if (!BizonylatOrok({Jog("NYOMTATAS"), Jog("UJ")}, Jog::UserOwnview.kod))
        return;
    // The 0 in first place makes the editor save a new document; the current one only supplies the
    // data. Copy and storno differ in the flag alone.
    if (const int id = Kiallitas(0, AktualisID(), storno)) {
        PozicioID = id;
        Frissites();
    }
}

void BizonylatNyilvantartas::BizonylatTorlese()
{
    // These checks come before the question, so the user is not asked about a document that cannot
    // be deleted anyway.
    if (Lista->ures() || !JogosultsagEllenorzes(Jog("TOROL"))
        || !SajatBizonylatJog(Jog::UserOwndelete.kod, Lista->aktualisRekord().value(QStringLiteral("FELHASZNALONEV")).toString(), false)
        || !TorlesEngedett())
        return;
    const int id = AktualisID();
    if (Kerdes(m_leiras.torlesKerdes, QStringLiteral("%1 (%2)").arg(m_leiras.szamFelirat, AktualisSzam())) != QMessageBox::Yes)
        return;
    if (!BizonylatRaktarJogEllenorzes(QStringLiteral("ID"), QStringLiteral("BIZTETEL"), m_leiras.tipus, id))
        return;
    // The product ids must be collected before the deletion, since afterwards the lines that name
    // them are gone. They are used only for the minimum stock warning at the end.
    const QString termekIdk =
        BeallitasOlvas(Beall::MinKeszletFigyelmeztetes) == QLatin1String("1") ? BizonylatTermekIdk(m_leiras.tipus, id) : QString();
    // With this setting on, a deletion that would push stock below zero stops here: removing a
    // receipt of 10 pieces when 8 have already been issued would leave 2 - 10 = -8.
    if (BeallitasOlvas(Beall::KeszletNemMinusz) == QLatin1String("1") && KeszletMinuszbaMegy(m_leiras.tipus, id, true))
        return;
    const QSqlDatabase conn = DataModule1->MainConnection();
    // Header and lines go in one transaction, so a failure cannot leave lines without their
    // document. The lines need both fejtipus and fejid, as another kind may use the same id.
    const bool torolve = db::transaction(conn, [&] {
        db::exec(conn, QStringLiteral("delete from %1 where id=?").arg(m_leiras.fejTabla), {id});
        db::exec(conn, QStringLiteral("delete from biztetel where fejtipus=? and fejid=?"), {m_leiras.tipus, id});
    });
    if (!torolve)
        Figyelmeztetes(m_leiras.torlesHiba, QStringLiteral("Figyelmeztetés"));
    else if (!termekIdk.isEmpty())
        MinimumKeszletFigyelmeztetes(QString(), 0, termekIdk);
    // The refresh follows a failed deletion as well, so the list shows what the database really
    // holds.
    PozicioID = id;
    Frissites();
}

void BizonylatNyilvantartas::BizNyomtatasActExecute()
{
    // F9, the menus and the double click all end here. Another user's document also needs the
    // right asked for by SajatBizonylatJog.
    if (Lista->ures() || !JogosultsagEllenorzes(Jog("NYOMTATAS"))
        || !SajatBizonylatJog(Jog::UserOwnview.kod, Lista->aktualisRekord().value(QStringLiteral("FELHASZNALONEV")).toString(), false))
        return;
    BizonylatNyomtatasa(AktualisID());
}

void BizonylatNyilvantartas::ListaNyomtatasActExecute()
{
    // The same right guards the Excel export, which gets it in Parancsok.
    if (!ListaNyomtathato(Jog("LISTANYOMTATAS")))
        return;
    ListaNyomtatasa();
}

void BizonylatNyilvantartas::UAdatlapActExecute()
{
    SorPartnerAdatlapMegtekintes(this, m_leiras.partnerNelkul);
}

void BizonylatNyilvantartas::ErintettTermekekActExecute()
{
    // The product register is opened through the main window's openers, so without a main window
    // there is nothing to do.
    if (Lista->ures() || !Futas.FoAblak)
        return;
    // Names the document by kind and id instead of listing its products. Leiras carries the
    // trimmed document number followed by the kind's text.
    TTermekIDLista lista;
    lista.FejTipus = m_leiras.tipus;
    lista.FejID = AktualisID();
    lista.Leiras = AktualisSzam() + m_leiras.termekListaNev;
    Megnyito().TermekNyilvantartas(lista);
}
