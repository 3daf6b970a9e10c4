/*
 * Lists the warehouses with the shelf of one product in each, and lets the user change or delete
 * that shelf. TermekID and TermekNev must be set before FormShow, which uses them for the heading
 * and the query. An edit starts from the button, from choosing a row or from typing in the shelf
 * column; all three lead to ModositActExecute, and AlkalmazBtnClick stores the text. Changes go to
 * the temporary table named by PolchelyTabla, and the list is reloaded after each one.
 */
#include "products/termekpolchely.h"

#include "core/widgets/ablakfejlec.h"
#include "core/common.h"
#include "core/dmunit.h"
#include "core/lists/keresolista.h"
#include "core/futasiallapot.h"
#include "platform/db/query.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSqlRecord>
#include <QTableView>

namespace {

// Tells whether a key's text can begin a shelf name: exactly one character, in upper case between
// codes 33 and 125 or a Hungarian accented letter. So "b" and "ő" pass, while space (32), Enter
// (13) and keys without text do not.
bool SzerkesztoKarakter(const QString &text)
{
    if (text.size() != 1)
        return false;
    const QChar ch = text.at(0).toUpper();
    return (ch.unicode() >= 33 && ch.unicode() <= 125) || QStringLiteral("ÁÉÍÓŐÖÚŰÜ").contains(ch);
}

} // namespace

TTermekPolchelyForm::TTermekPolchelyForm(QWidget *parent)
    : ListaAblak(QStringLiteral("Termékpolchely"), 540, parent, 470)
{
    setObjectName(QStringLiteral("TermekPolchelyForm"));
    setWindowTitle(QStringLiteral("Aktuális polchely pozíciók"));
    Fejlec->setFelirat(windowTitle());
    Lista->setOszlopok({{QStringLiteral("RAKTARNEVE"), QStringLiteral("Raktár neve"), 50}, {QStringLiteral("AZONOSITO"), QStringLiteral("Polchely"), 26}});
    // Without header sorting the rows keep the query's order, default warehouse first.
    Lista->setFejlecRendezes(false);
    KeresoMezo->hide();
    KeresesInfoLabel->hide();
    GroupBox1 = new QLabel(this);
    keresoSor()->insertWidget(0, GroupBox1, 1);

    GBModositas = new QGroupBox(QStringLiteral("Polchely módosítása"), this);
    EditPolchely = new QLineEdit(GBModositas);
    EditPolchely->setMaxLength(20);
    AlkalmazBtn = new QPushButton(QStringLiteral("&Alkalmaz"), GBModositas);
    MegseModositBtn = new QPushButton(QStringLiteral("Mégse"), GBModositas);
    auto *sor = new QHBoxLayout(GBModositas);
    sor->addWidget(new QLabel(QStringLiteral("Polchely:"), GBModositas));
    sor->addWidget(EditPolchely, 1);
    sor->addWidget(AlkalmazBtn);
    sor->addWidget(MegseModositBtn);
    keresoSor()->addWidget(GBModositas);
    connect(AlkalmazBtn, &QPushButton::clicked, this, &TTermekPolchelyForm::AlkalmazBtnClick);
    connect(MegseModositBtn, &QPushButton::clicked, this, [this] {
        Modvaltas(false);
        wwDBGrid1->setFocus();
    });

    ModositBtn = Gomb(QStringLiteral("Módosítás"), QStringLiteral("Modosit"), QKeySequence(), QStringLiteral("[ Enter ]"),
                      [this] { ModositActExecute(); });
    TorlesBtn = Gomb(QStringLiteral("Törlés"), QStringLiteral("Torles"), QKeySequence(Qt::CTRL | Qt::Key_Delete), QStringLiteral("[ Ctrl+Del ]"),
                     [this] { ToroltActExecute(); });
    // The button registers no key of its own; choosing a row in the list reaches the same edit
    // through this signal.
    connect(Lista, &KeresoLista::kivalasztas, this, [this] { ModositActExecute(); });
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this,
            [] { HelpTemakor(QStringLiteral("termekpolchely.htm")); });
    wwDBGrid1->installEventFilter(this);
    Modvaltas(false);
}

void TTermekPolchelyForm::FormShow()
{
    Fejlec->SzinekBeallitasa(this, QStringLiteral("BigTermek"));
    TablazatBetumeret(wwDBGrid1);
    GroupBox1->setText(TermekNev.trimmed().isEmpty() ? QString() : QStringLiteral("Termék neve: ") + TermekNev);
    Modvaltas(false);
    PozicioID = 0;
    Frissites();
    // Focus starts in the shelf column because eventFilter begins an edit from typing only there.
    Lista->oszlopFokusz(2);
    wwDBGrid1->setFocus();
}

// Gives one row for each warehouse not marked deleted, with an empty shelf where the product has
// none. The subselect may find at most one row per warehouse, which AlkalmazBtnClick keeps true by
// deleting before it inserts. The row's id is the warehouse's id, and aktualisRaktar relies on
// that.
void TTermekPolchelyForm::GenerateQuery()
{
    Lista->lekerdezes(DataModule1->MainConnection(),
                      QStringLiteral("select r.id,r.megnevezes as RAKTARNEVE, \n"
                                     "(select p.azonosito from %1 p where p.raktarid=r.id and p.termekid=%2) as AZONOSITO \n"
                                     "from raktar r where torolt is null \n"
                                     "order by r.alapertelmezett desc nulls last, r.megnevezes ")
                          .arg(TempTablaNev(PolchelyTabla))
                          .arg(TermekID));
}

int TTermekPolchelyForm::aktualisRaktar() const
{
    return Lista->aktualisId();
}

// An empty list of permitted warehouses means no restriction. On refusal the warning is shown
// here, so callers simply return.
bool TTermekPolchelyForm::RaktarJog()
{
    if (Futas.EngedelyezettRaktarak.isEmpty() || RaktarJogosult(aktualisRaktar()))
        return true;
    Figyelmeztetes(QStringLiteral("Nincs jogosultsága az érintett raktár kezeléséhez!"), QStringLiteral("Figyelmeztetés"));
    return false;
}

// Switches between browsing and editing. The grid is disabled during an edit because
// AlkalmazBtnClick asks for the current row only when it saves; moving to another row meanwhile
// would store the shelf under the wrong warehouse. Enter triggers AlkalmazBtn as the default
// button only while editing.
void TTermekPolchelyForm::Modvaltas(bool szerkesztes)
{
    GBModositas->setVisible(szerkesztes);
    BezarasBtn->setVisible(!szerkesztes);
    wwDBGrid1->setEnabled(!szerkesztes);
    for (QPushButton *gomb : {ModositBtn, TorlesBtn}) {
        gomb->setEnabled(!szerkesztes);
        gomb->setVisible(!szerkesztes);
    }
    AlkalmazBtn->setDefault(szerkesztes);
}

void TTermekPolchelyForm::ModositActExecute(const QString &typed)
{
    if (Lista->ures() || !RaktarJog())
        return;
    const QString azonosito = Lista->aktualisRekord().value(QStringLiteral("azonosito")).toString();
    Modvaltas(true);
    // A stored shelf wins over the typed character: with "A12" in the cell, typing "b" opens the
    // field with "A12", while an empty cell opens it with "b".
    EditPolchely->setText(azonosito.isEmpty() ? typed : azonosito);
    // Moves the cursor to the end without selecting, so the next keystroke continues the text
    // instead of replacing it.
    EditPolchely->end(false);
    EditPolchely->setFocus();
}

void TTermekPolchelyForm::AlkalmazBtnClick()
{
    const QString szoveg = SortoresekCsereje(EditPolchely->text()).trimmed();
    const int raktar = aktualisRaktar();
    const QSqlDatabase conn = DataModule1->MainConnection();
    const QString tabla = TempTablaNev(PolchelyTabla);
    // Delete and insert share one transaction, so a failed insert does not lose the old shelf.
    // Empty text, or only spaces, skips the insert and so removes the shelf.
    const bool sikeres = db::transaction(conn, [&] {
        db::exec(conn, QStringLiteral("delete from %1 where raktarid=?").arg(tabla), {raktar});
        if (!szoveg.isEmpty())
            db::exec(conn, QStringLiteral("insert into %1 (raktarid,termekid,azonosito) values (?,?,?)").arg(tabla), {raktar, TermekID, szoveg});
    });
    if (!sikeres) {
        Figyelmeztetes(QStringLiteral("A polchely módosítása nem sikerült! Próbálja újra!"), QStringLiteral("Figyelmeztetés"));
        // Edit mode stays on after a failure, keeping the typed text for another try.
        return;
    }
    Modvaltas(false);
    // Set before Frissites() so that the reload already knows which warehouse was being edited.
    PozicioID = raktar;
    Frissites();
    wwDBGrid1->setFocus();
}

// Deletes the current warehouse's shelf without asking first. The list is reloaded even after a
// failed delete, so it shows what the table really holds.
void TTermekPolchelyForm::ToroltActExecute()
{
    if (Lista->ures() || !RaktarJog())
        return;
    const int raktar = aktualisRaktar();
    if (!db::tryExec(DataModule1->MainConnection(), QStringLiteral("delete from %1 where raktarid=?").arg(TempTablaNev(PolchelyTabla)), {raktar}))
        Figyelmeztetes(QStringLiteral("A polchely törlése nem sikerült! Próbálja újra vagy kattintson a Módosítás gombra!"),
                       QStringLiteral("Figyelmeztetés"));
    PozicioID = raktar;
    Frissites();
}

// Esc while editing cancels the edit; the window closes only outside it.
void TTermekPolchelyForm::reject()
{
    if (GBModositas->isVisible()) {
        Modvaltas(false);
        wwDBGrid1->setFocus();
        return;
    }
    ListaAblak::reject();
}

bool TTermekPolchelyForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == wwDBGrid1 && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Combinations with Ctrl, Alt or Meta are left to the base class, so shortcuts such as
        // Ctrl+Del do not start an edit; Shift is allowed for capitals.
        if (GridMezoNev(wwDBGrid1, Lista->fokuszaltOszlop()) == QLatin1String("AZONOSITO") && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            && SzerkesztoKarakter(key->text())) {
            ModositActExecute(key->text());
            // The key is consumed here, since its character has already been handed to the edit
            // field and the grid must not act on it too.
            return true;
        }
    }
    return ListaAblak::eventFilter(watched, event);
}
