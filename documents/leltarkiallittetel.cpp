/*
 * Handles the dialog for a single stocktake line. FormShow takes the warehouse and date from the
 * editor, then TermekAdatokbetoltese either clears the fields or loads the edited line. A typed
 * code, the product list and the product sheet lead to TermekAdatokBeallitasa, which sets the
 * product and has its machine stock fetched into m_gepi. Counted stock and difference are both
 * reckoned from m_gepi, so it must be current before either is converted; m_fuggo remembers which
 * of the two still waits for that. OK converts the waiting value, checks the fields and passes the
 * line to the editor's SorIras.
 */
#include "documents/leltarkiallittetel.h"

#include "core/jogok.h"
#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "core/dmunit.h"
#include "core/futasiallapot.h"
#include "core/widgets/ablakfejlec.h"
#include "core/widgets/enternavigacio.h"
#include "core/widgets/osszegmezo.h"
#include "core/widgets/parancsbillentyu.h"
#include "documents/leltarkiallit.h"
#include "platform/db/query.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

const QString Figyelmeztetes_ = QStringLiteral("Figyelmeztetés");

// Shared setup of the three quantity fields. Decimals and unit are missing here because they
// depend on the product; DisplayFormatAllitas sets them.
OsszegMezo *Keszlet(QWidget *parent)
{
    auto *mezo = new OsszegMezo(parent);
    mezo->setHossz(14);
    mezo->setAlignment(Qt::AlignRight);
    return mezo;
}

} // namespace

TLeltarKiallitTetelForm::TLeltarKiallitTetelForm(TLeltarKiallitForm *editor)
    : BizonylatTetelAblak(QStringLiteral("LeltarKiallitTetelForm"), QStringLiteral("Tétel szerkesztése"), QStringLiteral("leltarkiallit_tetel.htm"), editor),
      m_editor(editor)
{
    Elrendezes(Mezok());
}

// Builds the grid and wires the signals. The edits for name, code and item number already exist in
// m_termekSor and are only placed here, so the DB pointers are second names for the same widgets.
QLayout *TLeltarKiallitTetelForm::Mezok()
{
    auto *racs = new QGridLayout;
    DBTermeknev = m_termekSor.nev;
    DBTermeknev->installEventFilter(this);
    connect(AdatlapBtn, &QPushButton::clicked, this, &TLeltarKiallitTetelForm::Adatlap);
    connect(UjTermekBtn, &QPushButton::clicked, this, [this] {
        if (JogosultsagEllenorzes(Jog::TermekUj.kod))
            TermekSzerkMeghivas(0, 0);
    });
    connect(KeresesBtn, &QPushButton::clicked, this, [this] { TermekTallozas(QString(), QString()); });
    auto *nev = new QHBoxLayout;
    nev->addWidget(DBTermeknev, 1);
    nev->addLayout(m_termekSor.gombok);
    racs->addWidget(new QLabel(QStringLiteral("Megnevezés:"), this), 0, 0);
    racs->addLayout(nev, 0, 1, 1, 3);

    DBTermekkod = m_termekSor.kod;
    DBCikkszam = m_termekSor.cikkszam;
    Sor(racs, QStringLiteral("Termékkód:"), DBTermekkod);
    Sor(racs, QStringLiteral("Cikkszám:"), DBCikkszam);
    // Qt emits textEdited for typing but not for setText, so filling the fields from code doesn't
    // raise the flags. Without the flag, merely passing through a filled field would search again
    // and reset the quantities and the note.
    for (auto [edit, jelzo, mezo] : {std::tuple{DBTermekkod, &TermekkodValtozott, "TERMEKKOD"}, std::tuple{DBCikkszam, &CikkszamValtozott, "CIKKSZAM"}}) {
        edit->installEventFilter(this);
        connect(edit, &QLineEdit::textEdited, this, [jelzo] { *jelzo = true; });
        connect(edit, &QLineEdit::editingFinished, this, [this, edit, jelzo, mezo] {
            if (*jelzo && !edit->text().trimmed().isEmpty())
                TermekAdatokBeallitasa(0, QLatin1String(mezo));
        });
    }
    RaktarLabel = new QLabel(this);
    Sor(racs, QStringLiteral("Raktár neve:"), RaktarLabel);
    GepiKeszlet = Keszlet(this);
    GepiKeszlet->setReadOnly(true);
    GepiKeszlet->setFocusPolicy(Qt::NoFocus);
    ValosKeszlet = Keszlet(this);
    EditKulonbozet = Keszlet(this);
    DatumLabel = new QLabel(this);
    // The row is stored before anything is added because rowCount grows with the grid. The date
    // label spans both rows, beside machine and counted stock.
    const int sor = racs->rowCount();
    racs->addWidget(new QLabel(QStringLiteral("Gépi készlet:"), this), sor, 0);
    racs->addWidget(GepiKeszlet, sor, 1);
    racs->addWidget(new QLabel(QStringLiteral("Valós készlet:"), this), sor + 1, 0);
    racs->addWidget(ValosKeszlet, sor + 1, 1);
    racs->addWidget(DatumLabel, sor, 2, 2, 1);
    Sor(racs, QStringLiteral("Különbözet:"), EditKulonbozet);
    // Typing marks the field as the one that decides the value. The mark stays until its exit
    // handler or Adatmentes has worked out the other field.
    connect(ValosKeszlet, &QLineEdit::textEdited, this, [this] { m_fuggo = ValosKeszlet; });
    connect(EditKulonbozet, &QLineEdit::textEdited, this, [this] { m_fuggo = EditKulonbozet; });
    connect(ValosKeszlet, &QLineEdit::editingFinished, this, &TLeltarKiallitTetelForm::ValosKeszletKilepes);
    connect(EditKulonbozet, &QLineEdit::editingFinished, this, &TLeltarKiallitTetelForm::KulonbozetKilepes);
    DBMegjegyzes = new QPlainTextEdit(this);
    DBMegjegyzes->installEventFilter(this);
    Sor(racs, QStringLiteral("Megjegyzés:"), DBMegjegyzes);
    return racs;
}

// Warehouse and date are read again at each showing, since the same dialog instance serves the
// editor while its header can change.
void TLeltarKiallitTetelForm::FormShow()
{
    OKBtn->setDefault(true);
    EnterNavigacionKivul({DBMegjegyzes, AdatlapBtn, UjTermekBtn, KeresesBtn});
    RaktarLabel->setText(m_editor->RaktarNev());
    DatumLabel->setText(QLocale().toString(m_editor->Kelt(), QLocale::ShortFormat) + QStringLiteral(" napon"));
    TermekkodValtozott = CikkszamValtozott = false;
    TermekAdatokbetoltese();
}

// Runs at each showing and again after an OK that goes on to another line. The machine stock and
// the pending mark are reset first, so nothing of the previous line enters the new calculation.
void TLeltarKiallitTetelForm::TermekAdatokbetoltese()
{
    m_gepi = 0;
    m_fuggo = nullptr;
    GepiKeszlet->setErtek(0);
    if (UjTetelMod) {
        setWindowTitle(QStringLiteral("Új tétel rögzítése"));
        m_sorId = 0;
        m_termekId = 0;
        m_mee.clear();
        for (QLineEdit *e : {DBTermeknev, DBTermekkod, DBCikkszam})
            e->clear();
        DBMegjegyzes->clear();
        DisplayFormatAllitas();
        EditKulonbozet->setErtek(0);
        ValosKeszlet->setErtek(0);
    } else {
        setWindowTitle(QStringLiteral("Tétel módosítása"));
        m_sorId = m_editor->AktualisSorID;
        // If the line can't be read, a default-constructed one is used and the loading goes on.
        const BizonylatSor sor = m_editor->Tetelek().Olvasas(m_sorId).value_or(BizonylatSor());
        m_termekId = sor.TermekId;
        DBTermeknev->setText(sor.TermekNev);
        DBTermekkod->setText(sor.TermekKod);
        DBCikkszam->setText(sor.Cikkszam);
        m_mee = sor.Mee;
        const double kulonbozet = sor.Mennyiseg;
        DBMegjegyzes->setPlainText(sor.Megjegyzes);
        // m_mee has to be set by now, because it becomes the suffix of the quantity fields.
        DisplayFormatAllitas();
        KeszletKijelzes(m_termekId);
        EditKulonbozet->setErtek(kulonbozet);
        // The counted stock isn't stored, so it is rebuilt: machine stock 10 and a stored
        // difference of -3 show 7. KeszletKijelzes must run before this to fill m_gepi.
        ValosKeszlet->setErtek(m_gepi + kulonbozet);
    }
    Fejlec->setFelirat(windowTitle());
    Fokuszba();
}

// The setting picks the starting field; any value other than the two tested means the name. A
// disabled field can't take the focus, so the name stands in for it.
void TLeltarKiallitTetelForm::Fokuszba()
{
    const QString mezo = BeallitasOlvas(Beall::TermekFelajanlasMezo);
    QWidget *w = mezo == QLatin1String("TERMEKKOD") ? DBTermekkod : mezo == QLatin1String("CIKKSZAM") ? DBCikkszam : DBTermeknev;
    (w->isEnabled() ? w : DBTermeknev)->setFocus();
}

void TLeltarKiallitTetelForm::DisplayFormatAllitas()
{
    for (OsszegMezo *m : {GepiKeszlet, ValosKeszlet, EditKulonbozet}) {
        m->setTizedes(Futas.MennyisegTizedes);
        m->setUtotag(QLatin1Char(' ') + m_mee);
    }
}

// Finds the product by id or by typed text and makes it the line's product. When nothing is found,
// or the product isn't stock-kept, it returns before m_termekId changes, so the earlier product
// remains the line's.
void TLeltarKiallitTetelForm::TermekAdatokBeallitasa(int termekId, const QString &mezo)
{
    if (termekId == 0 && mezo.isEmpty())
        return;
    const std::optional<QSqlRecord> q = TermekKereses(QStringLiteral("select t.id,t.megnevezes,t.termekkod,t.mee,t.cikkszam,t.keszletkezeles from termek t"),
                                                      termekId, mezo, DBTermekkod, DBCikkszam);
    if (!q)
        return;
    if (q->value(QStringLiteral("keszletkezeles")).toString() != QLatin1String("T")) {
        Figyelmeztetes(QStringLiteral("A kiválasztott terméknél nincs bekapcsolva a készletkezelés! Válasszon másik terméket!"), Figyelmeztetes_);
        return;
    }
    m_termekId = q->value(QStringLiteral("id")).toInt();
    DBTermeknev->setText(q->value(QStringLiteral("megnevezes")).toString());
    DBTermekkod->setText(q->value(QStringLiteral("termekkod")).toString());
    DBCikkszam->setText(q->value(QStringLiteral("cikkszam")).toString());
    m_mee = q->value(QStringLiteral("mee")).toString();
    // The note, both quantities and the pending mark belonged to the previous product, so they are
    // cleared before the new machine stock is read.
    DBMegjegyzes->clear();
    TermekkodValtozott = CikkszamValtozott = false;
    DisplayFormatAllitas();
    ValosKeszlet->setErtek(0);
    EditKulonbozet->setErtek(0);
    m_fuggo = nullptr;
    KeszletKijelzes(m_termekId);
    ValosKeszlet->setFocus();
}

// Ids below 1 show zero without a query. When a line is edited its own id is passed so that its
// difference is left out: with stock 10 and a line of -3, counting it in would give 7, and the
// counted stock would come out as 4 instead of 7.
void TLeltarKiallitTetelForm::KeszletKijelzes(int termekId)
{
    m_gepi = 0;
    if (termekId >= 1) {
        HomokoraKurzor homokora;
        m_gepi = m_editor->GepiKeszlet(termekId, UjTetelMod ? 0 : m_sorId);
    }
    GepiKeszlet->setErtek(m_gepi);
}

// Turns the counted stock into the difference: 7 counted against 10 gives -3. If a typed
// difference is still waiting, it returns at once so as not to overwrite it.
void TLeltarKiallitTetelForm::ValosKeszletKilepes()
{
    if (m_fuggo == EditKulonbozet)
        return;
    m_fuggo = nullptr;
    // Rounding removes binary remainders, which matter because Ellenorzesok compares the
    // difference with exactly 0. A machine stock summed as 0.1 + 0.2 would otherwise differ
    // slightly from a counted 0.3.
    EditKulonbozet->setErtek(Kerekites(Futas.MennyisegTizedes, ValosKeszlet->ertek() - m_gepi));
}

// The reverse direction: machine stock 10 and a difference of -3 give 7 counted. A counted stock
// still waiting takes precedence.
void TLeltarKiallitTetelForm::KulonbozetKilepes()
{
    if (m_fuggo == ValosKeszlet)
        return;
    m_fuggo = nullptr;
    ValosKeszlet->setErtek(Kerekites(Futas.MennyisegTizedes, m_gepi + EditKulonbozet->ertek()));
}

// Expects both quantities to be in step already, which Adatmentes sees to. The product texts are
// tidied first, because the same texts are then stored in the line.
bool TLeltarKiallitTetelForm::Ellenorzesok()
{
    for (QLineEdit *e : {DBTermeknev, DBTermekkod, DBCikkszam})
        e->setText(SortoresekCsereje(e->text()).trimmed());
    if (m_termekId == 0)
        return Hiba(QStringLiteral("Kérem, válasszon ki egy terméket!"), DBTermeknev);
    // A negative result is refused only if the setting is "1". Machine stock 5 with a difference
    // of -8 gives -3 and is stopped here.
    if (ValosKeszlet->ertek() < 0 && BeallitasOlvas(Beall::KeszletNemMinusz) == QLatin1String("1"))
        return Hiba(QStringLiteral("A raktárkészlet nem mehet mínuszba!"), ValosKeszlet);
    if (EditKulonbozet->ertek() == 0)
        return Hiba(QStringLiteral("A készlet korrigálásához kérem, adja meg a gépi- és a valós készlet közötti különbséget!"), EditKulonbozet);
    return true;
}

// Converts, checks and writes, in that order. A failed check or an exception from SorIras returns
// false, and MentettSorID keeps its earlier value.
bool TLeltarKiallitTetelForm::Adatmentes()
{
    // The view typed into last gives the value, as its exit would.
    if (m_fuggo == ValosKeszlet) {
        m_fuggo = nullptr;
        ValosKeszletKilepes();
    } else if (m_fuggo == EditKulonbozet) {
        m_fuggo = nullptr;
        KulonbozetKilepes();
    }
    if (!Ellenorzesok())
        return false;
    BizonylatSor sor;
    sor.Id = UjTetelMod ? 0 : m_sorId;
    sor.TermekId = m_termekId;
    sor.TermekNev = DBTermeknev->text();
    sor.TermekKod = DBTermekkod->text();
    sor.Cikkszam = DBCikkszam->text();
    // Only the difference goes into the line; machine and counted stock are worked out again when
    // it is next loaded.
    sor.Mennyiseg = EditKulonbozet->ertek();
    sor.Mee = m_mee;
    sor.Megjegyzes = DBMegjegyzes->toPlainText();
    try {
        MentettSorID = m_editor->SorIras(sor);
    } catch (const std::exception &) {
        Figyelmeztetes(QStringLiteral("Az adatok mentése során hiba lépett fel, így az adatok nem lettek elmentve!"), Figyelmeztetes_);
        return false;
    }
    return true;
}

void TLeltarKiallitTetelForm::OKBtnClick()
{
    // Moving the focus makes the field being edited finish first, so a typed code or quantity is
    // processed before Adatmentes reads the form.
    OKBtn->setFocus();
    if (!Adatmentes() || !KovetkezoTetel())
        return;
    m_editor->TeteladatokFrissitese();
    TermekAdatokbetoltese();
}

void TLeltarKiallitTetelForm::TermekTallozas(const QString &keresoSzoveg, const QString &fokuszOszlop)
{
    const TermekValasztas::Eredmeny e =
        TermekValaszto.Tallozas(this, keresoSzoveg, fokuszOszlop, m_termekId, m_editor->RaktarID(), DBTermeknev->text(), true);
    if (e.termekId != 0)
        TermekAdatokBeallitasa(e.termekId, QString());
}

// A saved product is loaded into the line even if it was already there, so changes to its name or
// unit appear; the quantities and the note start afresh too.
void TLeltarKiallitTetelForm::TermekSzerkMeghivas(int szerkesztettId, int masolandoId)
{
    const int mentett = Megnyito().TermekAdatlap(this, szerkesztettId, masolandoId, QStringLiteral("LeltarKiallitTetelForm"));
    if (mentett != 0)
        TermekAdatokBeallitasa(mentett, QString());
}

void TLeltarKiallitTetelForm::Adatlap()
{
    // The callback captures this and reads m_termekId when it runs, not when it is handed over.
    TermekAdatlap(m_termekId, DBTermeknev->text(), [this] { TermekSzerkMeghivas(m_termekId, 0); });
}

bool TLeltarKiallitTetelForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == DBTermeknev && event->type() == QEvent::MouseButtonDblClick) {
        TermekTallozas(QString(), QStringLiteral("MEGNEVEZES"));
        return true;
    }
    // Entering a code field clears its flag, so only text typed during this visit starts a search.
    if (event->type() == QEvent::FocusIn) {
        if (watched == DBTermekkod)
            TermekkodValtozott = false;
        if (watched == DBCikkszam)
            CikkszamValtozott = false;
    }
    if (event->type() != QEvent::KeyPress)
        return ParbeszedAblak::eventFilter(watched, event);
    auto *k = static_cast<QKeyEvent *>(event);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    // The name field isn't typed into: a printable key opens the product list with that character
    // as the search text. Tab, Escape, keys without text and command keys go on to the widget.
    if (watched == DBTermeknev) {
        if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab || k->key() == Qt::Key_Escape || k->text().isEmpty()
            || ParancsBillentyu(k))
            return false;
        // Enter carries a text as well, so it must be caught before the list is opened with it. It
        // moves on only if Enter navigation is on and a name is present.
        if (enter) {
            if (Futas.EnterNavigacio && !DBTermeknev->text().trimmed().isEmpty())
                focusNextChild();
            return true;
        }
        TermekTallozas(k->text(), QStringLiteral("MEGNEVEZES"));
        return true;
    }
    if (watched == DBMegjegyzes && k->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    return ParbeszedAblak::eventFilter(watched, event);
}
