/*
 * Runs the dialog in which one line of a document is entered, copied or edited. The constructor
 * builds the grid and wires the signals; FormShow then applies rights, price type and number
 * formats, and TermekAdatokbetoltese fills the fields. Amounts live in the widgets until saving: a
 * change in one of them goes through Szamitas, which reads them all, recalculates and writes them
 * back. m_sor holds the rest of the line, such as product id, unit and warehouse.
 * ActRendbenExecute checks, saves and prepares the next line. Fej, the document header, has to be
 * set before FormShow, which uses it without a test.
 */
#include "documents/bizonylatkiallittetel.h"

#include "core/jogok.h"
#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "core/dmunit.h"
#include "core/futasiallapot.h"
#include "core/widgets/ablakfejlec.h"
#include "core/widgets/enternavigacio.h"
#include "core/widgets/elemcombo.h"
#include "core/widgets/osszegmezo.h"
#include "core/widgets/parancsbillentyu.h"
#include "documents/bizonylatfej.h"
#include "platform/db/query.h"

#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSqlQuery>
#include <QToolButton>
#include <QToolTip>
#include <cmath>

namespace {

const QString Cim = QStringLiteral("Figyelmeztetés");

// The parent widget owns the new field, so the members that keep it are plain pointers with
// nothing to delete.
OsszegMezo *Osszeg(QWidget *parent, int hossz = 14)
{
    auto *mezo = new OsszegMezo(parent);
    mezo->setHossz(hossz);
    mezo->setAlignment(Qt::AlignRight);
    return mezo;
}

// A number as the general format writes it: no grouping, only the decimals it has.
QString AltalanosSzam(double value)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // Fifteen significant digits hide binary noise: 0.1 + 0.2 comes out as 0.3, not
    // 0.30000000000000004. From 1e15 upwards the 'g' format changes to exponent form.
    return locale.toString(value, 'g', 15);
}

} // namespace

TBizonylatKiallitTetelForm::TBizonylatKiallitTetelForm(QWidget *parent)
    : BizonylatTetelAblak(QStringLiteral("BizonylatKiallitTetelForm"), QStringLiteral("Bizonylatsor"), QStringLiteral("bizonylatkiallitas_tetel.htm"), parent)
{
    // Mezok has to run first: it creates the widgets that Kapcsolatok connects and filters.
    Elrendezes(Mezok());
    Kapcsolatok();
}

// Creates the fields and returns the grid for the base window to place. The name, product code and
// article number fields are not created here but taken over from m_termekSor, together with their
// buttons. Tab order follows creation order, so moving a constructor call also moves the field in
// keyboard navigation.
QLayout *TBizonylatKiallitTetelForm::Mezok()
{
    auto *racs = new QGridLayout;
    DBEditMegnevezes = m_termekSor.nev;
    QHBoxLayout *termekGombok = m_termekSor.gombok;
    DBEditTermekkod = m_termekSor.kod;
    DBEditCikkszam = m_termekSor.cikkszam;
    DBEditVTSZ = new QLineEdit(this);
    DBEditVTSZ->setMaxLength(15);
    RaktarLabel = new QLabel(this);
    DBComboRaktar = new QComboBox(this);
    EditMennyiseg = Osszeg(this);
    KeszletLabel = new QLabel(this);
    ArTipusCombo = new ElemCombo(this);
    EgysegarLabel = new QLabel(QStringLiteral("Egységár:"), this);
    EditOrigEgysegar = Osszeg(this);
    ArHintBtn = new QToolButton(this);
    ArHintBtn->setText(QStringLiteral("?"));
    EditNetto = Osszeg(this);
    EditAfa = Osszeg(this);
    // VAT is a calculated result: the user can't type it and Tab skips it, yet Ertekek still reads
    // it back from here for the checks and the save.
    EditAfa->setReadOnly(true);
    EditAfa->setFocusPolicy(Qt::NoFocus);
    EditBrutto = Osszeg(this);
    DBComboAfakulcs = new ElemCombo(this);
    AfafixBtn = new QToolButton(this);
    AfafixBtn->setToolTip(QStringLiteral("Bizonylaton belüli ÁFA kulcs felajánlás"));
    AfafixBtn->setCheckable(true);
    AfafixBtn->hide();
    KedvezmenyLabel = new QLabel(QStringLiteral("Kedvezmény:"), this);
    EditKedvezmeny = Osszeg(this, 7);
    EditKedvezmeny->setToolTip(QStringLiteral("(Felár megadásához használjon mínusz előjelet!)"));
    // A negative discount is a surcharge: 10 lowers the price by ten percent, -10 raises it.
    EditKedvezmeny->setErtekHatarok(-10000, 100);
    EditKedvezmeny->setUtotag(QStringLiteral(" %"));
    KedvezmenyesLabel = new QLabel(this);
    EditEgysegar = Osszeg(this);
    // Hidden store for the unit price after discount. The calculations write it, and the discount
    // label, the checks and the save read it, so it must stay in step although the user doesn't
    // see it.
    EditEgysegar->hide();
    EditEgysegar->setEnabled(false);
    DBMemoMegjegyzes = new QPlainTextEdit(this);
    // Otherwise Tab would insert a tab character and the keyboard user would be stuck in the memo.
    DBMemoMegjegyzes->setTabChangesFocus(true);

    // Puts one row into the grid: caption in column 0, field in column 1, optional extras in 2 and
    // 3. An empty caption leaves column 0 free for labels kept as members because their text or
    // visibility changes later.
    const auto sor = [racs](int r, const QString &felirat, QWidget *mezo, QWidget *utana = nullptr, QWidget *harmadik = nullptr) {
        if (!felirat.isEmpty())
            racs->addWidget(new QLabel(felirat, mezo->parentWidget()), r, 0);
        racs->addWidget(mezo, r, 1);
        if (utana)
            racs->addWidget(utana, r, 2);
        if (harmadik)
            racs->addWidget(harmadik, r, 3);
    };
    sor(0, QStringLiteral("Megnevezés:"), DBEditMegnevezes);
    racs->addLayout(termekGombok, 0, 2, 1, 2);
    sor(1, QStringLiteral("Termékkód:"), DBEditTermekkod);
    sor(2, QStringLiteral("Cikkszám:"), DBEditCikkszam);
    sor(3, QStringLiteral("Vtsz/Teszor:"), DBEditVTSZ);
    racs->addWidget(RaktarLabel, 4, 0);
    sor(4, QString(), DBComboRaktar);
    sor(5, QStringLiteral("Mennyiség:"), EditMennyiseg, KeszletLabel);
    // The combo and the label share this cell on purpose: ArTipusBeallitas shows one and hides the
    // other.
    racs->addWidget(ArTipusCombo, 6, 0);
    racs->addWidget(EgysegarLabel, 6, 0);
    sor(6, QString(), EditOrigEgysegar, ArHintBtn);
    sor(7, QStringLiteral("Nettó:"), EditNetto);
    sor(8, QStringLiteral("ÁFA:"), EditAfa, DBComboAfakulcs, AfafixBtn);
    sor(9, QStringLiteral("Bruttó:"), EditBrutto);
    racs->addWidget(KedvezmenyLabel, 10, 0);
    sor(10, QString(), EditKedvezmeny, KedvezmenyesLabel, EditEgysegar);
    auto *megjegyzes = new QLabel(QStringLiteral("Megjegy&zés:"), this);
    megjegyzes->setBuddy(DBMemoMegjegyzes);
    racs->addWidget(megjegyzes, 11, 0, Qt::AlignTop);
    racs->addWidget(DBMemoMegjegyzes, 11, 1, 1, 3);
    racs->setRowStretch(11, 1);
    return racs;
}

// Wires the user's actions to the calculations. It relies on signals that code-driven changes do
// not raise, namely textEdited and activated, so filling the form does not look like typing.
void TBizonylatKiallitTetelForm::Kapcsolatok()
{
    DBEditMegnevezes->installEventFilter(this);
    for (QWidget *w : {static_cast<QWidget *>(DBEditTermekkod), static_cast<QWidget *>(DBEditCikkszam), static_cast<QWidget *>(EditMennyiseg),
                       static_cast<QWidget *>(ArHintBtn), static_cast<QWidget *>(DBMemoMegjegyzes)})
        w->installEventFilter(this);
    connect(DBEditTermekkod, &QLineEdit::textEdited, this, [this] { TermekkodValtozott = true; });
    connect(DBEditCikkszam, &QLineEdit::textEdited, this, [this] { CikkszamValtozott = true; });
    // Looks the product up by the typed code. Without the flag, just tabbing through the field
    // would load the product again over the line's present data.
    connect(DBEditTermekkod, &QLineEdit::editingFinished, this, [this] {
        if (TermekkodValtozott && !DBEditTermekkod->text().trimmed().isEmpty())
            TermekAdatokBeallitasa(0, QStringLiteral("TERMEKKOD"));
    });
    connect(DBEditCikkszam, &QLineEdit::editingFinished, this, [this] {
        if (CikkszamValtozott && !DBEditCikkszam->text().trimmed().isEmpty())
            TermekAdatokBeallitasa(0, QStringLiteral("CIKKSZAM"));
    });
    // Recalculates from the unit price only if the quantity differs from the one stored when the
    // field got focus, so passing through leaves the amounts as they are.
    connect(EditMennyiseg, &QLineEdit::editingFinished, this, [this] {
        if (EditMennyiseg->ertek() != ElozoMennyiseg)
            EditOrigEgysegarExit();
    });
    for (OsszegMezo *mezo : {EditOrigEgysegar, EditKedvezmeny})
        connect(mezo, &QLineEdit::editingFinished, this, &TBizonylatKiallitTetelForm::EditOrigEgysegarExit);
    // Net and gross work the other way round from the fields above: here the typed total is the
    // starting point, not the unit price.
    for (OsszegMezo *mezo : {EditNetto, EditBrutto})
        connect(mezo, &QLineEdit::editingFinished, this, &TBizonylatKiallitTetelForm::EgysegarSzamitasa);
    // Runs on the user's choice, not on setCurrentIndex. The first choice also brings out the lock
    // button, which stays hidden until a key has been picked by hand.
    connect(DBComboAfakulcs, &QComboBox::activated, this, [this] {
        if (AfafixBtn->isHidden()) {
            AfafixBtn->show();
            AfafixBtnKepbetoltese();
        }
        EgysegarSzamitasa();
    });
    // The disabled state of the combo is itself the lock. Locking remembers the key in
    // RogzitettAfakod, and TermekAdatokbetoltese gives it to the following new lines; unlocking
    // leaves the stored value but it is no longer used.
    connect(AfafixBtn, &QToolButton::clicked, this, [this] {
        DBComboAfakulcs->setEnabled(!DBComboAfakulcs->isEnabled());
        if (!DBComboAfakulcs->isEnabled())
            RogzitettAfakod = DBComboAfakulcs->currentData().toInt();
        AfafixBtnKepbetoltese();
    });
    connect(ArTipusCombo, &QComboBox::activated, this, &TBizonylatKiallitTetelForm::ArTipusValtozas);
    connect(DBComboRaktar, &QComboBox::activated, this, [this] {
        m_sor.RaktarId = DBComboRaktar->currentData().toInt();
        KeszletKijelzes(m_sor.TermekId);
    });
    connect(KeresesBtn, &QPushButton::clicked, this, [this] { TermekTallozas(QString(), QString()); });
    connect(UjTermekBtn, &QPushButton::clicked, this, [this] {
        if (JogosultsagEllenorzes(Jog::TermekUj.kod))
            TermekSzerkMeghivas(0, 0);
    });
    connect(AdatlapBtn, &QPushButton::clicked, this,
            [this] { TermekAdatlap(m_sor.TermekId, DBEditMegnevezes->text(), [this] { TermekSzerkMeghivas(m_sor.TermekId, 0); }); });
    // A click shows the tooltip's text in a message box, except when there is nothing to tell. The
    // test compares the whole sentence, so its wording here has to stay the same as in the text
    // ArInformacio gives.
    connect(ArHintBtn, &QToolButton::clicked, this, [this] {
        const QString szoveg = ArInformacioSzoveg();
        if (!szoveg.isEmpty() && szoveg != QLatin1String("Nincs megjeleníthető árinformáció!"))
            Informacio(szoveg, QStringLiteral("Információ"));
    });
}

// Makes the name field a product picker instead of free text, records the state of some fields
// when they get focus, and handles Escape in the memo and the price tooltip. Returning true
// swallows the event; what is not handled goes on to the base class.
bool TBizonylatKiallitTetelForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == DBEditMegnevezes && event->type() == QEvent::MouseButtonDblClick) {
        TermekTallozas(QString(), QStringLiteral("MEGNEVEZES"));
        return true;
    }
    if (watched == DBEditMegnevezes && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Navigation and function keys must be let through before the printable test below, so
        // that they keep their usual effect.
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab || key->key() == Qt::Key_F2 || key->key() == Qt::Key_F3
            || key->key() == Qt::Key_F6 || key->key() == Qt::Key_F10 || key->key() == Qt::Key_Escape)
            return false;
        // Enter moves on only with Enter navigation switched on and a name present; otherwise it
        // is swallowed, so an empty name can't be passed this way.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (Futas.EnterNavigacio && !DBEditMegnevezes->text().trimmed().isEmpty())
                return false;
            return true;
        }
        // The typed character is not put into the field but handed to the product browser as the
        // search text: pressing "a" opens it searching MEGNEVEZES for "a".
        if (!key->text().isEmpty() && key->text().at(0).isPrint() && !ParancsBillentyu(key)) {
            TermekTallozas(key->text(), QStringLiteral("MEGNEVEZES"));
            return true;
        }
        return false;
    }
    // Starts a fresh watch at each entry into the field. The editingFinished handlers compare
    // against this state, and the event itself is not consumed.
    if (event->type() == QEvent::FocusIn) {
        if (watched == DBEditTermekkod)
            TermekkodValtozott = false;
        else if (watched == DBEditCikkszam)
            CikkszamValtozott = false;
        else if (watched == EditMennyiseg)
            ElozoMennyiseg = EditMennyiseg->ertek();
    }
    if (watched == DBMemoMegjegyzes && event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    // The text is built when the tooltip is asked for, so it follows the product now in the line.
    // It stays up for 30000 ms, long enough to read a price list.
    if (watched == ArHintBtn && event->type() == QEvent::ToolTip) {
        QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), ArInformacioSzoveg(), ArHintBtn, QRect(), 30000);
        return true;
    }
    return ParbeszedAblak::eventFilter(watched, event);
}

// After the quantity the user types the price: Enter passes the entry combo, which Tab still reaches.
void TBizonylatKiallitTetelForm::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && Futas.EnterNavigacio && EditMennyiseg->hasFocus()) {
        focusNextChild();
        // The second step is taken only if the combo really got the focus. When the combo is
        // hidden the first step has already passed it, and another one would jump over the price.
        if (ArTipusCombo->hasFocus())
            focusNextChild();
        return;
    }
    ParbeszedAblak::keyPressEvent(event);
}

QString TBizonylatKiallitTetelForm::Tipus() const
{
    return Fej ? Fej->FejTipus() : QString();
}

// --- Opening -------------------------------------------------------------------------------------

void TBizonylatKiallitTetelForm::FormShow()
{
    // The order of the steps matters. The warehouses are loaded before MezokElrendezese, which
    // looks at their number; the price field is enabled or disabled before ArTipusBeallitas, which
    // derives the state of net and gross from it; and a preset product comes last, since
    // TermekAdatokbetoltese starts a new line with an empty m_sor.
    Fejlec->SzinekBeallitasa(this, UjTetelMod ? QStringLiteral("Uj") : QStringLiteral("Modosit"));
    AblakPozicioBetoltes(this);
    EnterNavigacionKivul({DBMemoMegjegyzes, UjTermekBtn, KeresesBtn, AdatlapBtn});
    RaktarakBetoltese();
    TermekkodValtozott = CikkszamValtozott = false;
    // On receipts anyone may enter the price; on other documents it takes the price modification
    // right.
    EditOrigEgysegar->setEnabled(Bevetelezes() || JogosultsagVizsgalat(Jog::Armodositas.kod, Futas.AktCegID, Futas.AktFelhasznaloID, true));
    ArTipusBeallitas();
    // Only delivery notes have a discount. Visibility is more than looks here: Ertekek counts a
    // hidden discount as 0.
    const bool kedvezmeny = Szallitolevel();
    KedvezmenyLabel->setVisible(kedvezmeny);
    EditKedvezmeny->setVisible(kedvezmeny);
    EditKedvezmeny->setEnabled(kedvezmeny && JogosultsagVizsgalat(Jog::Kedvezmenymodositas.kod, Futas.AktCegID, Futas.AktFelhasznaloID, true));
    RaktarLabel->setText(Bevetelezes() ? QStringLiteral("Bevételező raktár:") : QStringLiteral("Árukiadó raktár:"));
    // On a transfer the warehouse is given by the header's source, so it can't be chosen per line.
    DBComboRaktar->setEnabled(!Atadas());
    MezokElrendezese(QStringLiteral("T"));
    FormatumokBeallitasa();
    TermekAdatokbetoltese();
    // Tested after loading because TetelMasolasa sets MasolandoTetelID to 0 when the source line
    // is not found; such a line then gets the same offers as a blank new one.
    if (UjTetelMod && MasolandoTetelID == 0 && !Atadas() && DBComboAfakulcs->isEnabled())
        EUAfakulcsFelajanlas();
    if (SoloTermekID > 0 && UjTetelMod && MasolandoTetelID == 0)
        TermekAdatokBeallitasa(SoloTermekID, QString());
}

// Sets whether prices are entered net (index 0) or gross (index 1). If the user may not choose,
// the setting or the receipt rounding decides on each call. If the user may, the setting counts
// only the first time: with a gross setting and net picked by hand, the next call keeps net.
void TBizonylatKiallitTetelForm::ArTipusBeallitas()
{
    const QStringList elemek = !ArTipusValaszthato || !Bevetelezes()
                                   ? QStringList{QStringLiteral("Nettó egységár:"), QStringLiteral("Bruttó egységár:")}
                                   : QStringList{QStringLiteral("Nettó beszerzési ár:"), QStringLiteral("Bruttó beszerzési ár:")};
    const bool bruttoBeallitas = BeallitasOlvas(Beall::BruttoarHasznalat) != QLatin1String("0");
    // Read before clear() below, which drops the selection.
    int index = ArTipusCombo->currentIndex();
    if (!ArTipusValaszthato)
        index = bruttoBeallitas || BevetelezesiKerekites ? 1 : 0;
    else if (!m_arTipusBeallitva)
        index = bruttoBeallitas ? 1 : 0;
    m_arTipusBeallitva = m_arTipusBeallitva || ArTipusValaszthato;
    ArTipusCombo->clear();
    ArTipusCombo->addItems(elemek);
    ArTipusCombo->setCurrentIndex(index);
    ArTipusCombo->setVisible(ArTipusValaszthato);
    EgysegarLabel->setText(ArTipusValaszthato ? QStringLiteral("Egységár:") : elemek.at(index));
    EgysegarLabel->setVisible(!ArTipusValaszthato);
    // At most one of net and gross can be typed in, the one matching the entry mode. Without the
    // right to change the price both are closed, since a typed total would change the price too.
    EditNetto->setEnabled(!BruttoBevitel() && EditOrigEgysegar->isEnabled());
    EditBrutto->setEnabled(BruttoBevitel() && EditOrigEgysegar->isEnabled());
}

// Recalculates from the totals, not from the unit price, because the number in the price field was
// entered under the previous mode: a net 1000 would otherwise be taken for a gross 1000.
void TBizonylatKiallitTetelForm::ArTipusValtozas()
{
    EditNetto->setEnabled(!BruttoBevitel() && EditOrigEgysegar->isEnabled());
    EditBrutto->setEnabled(BruttoBevitel() && EditOrigEgysegar->isEnabled());
    EgysegarSzamitasa();
}

// Decimals come from the header, separately for prices, totals and quantity; the discount has a
// fixed two.
void TBizonylatKiallitTetelForm::FormatumokBeallitasa()
{
    const BizonylatTizedesek t = Fej->Tizedesek();
    for (OsszegMezo *ar : {EditOrigEgysegar, EditEgysegar}) {
        ar->setTizedes(t.Egysegar);
        ar->setUtotag(QStringLiteral(" Ft"));
    }
    for (OsszegMezo *osszeg : {EditNetto, EditAfa, EditBrutto}) {
        osszeg->setTizedes(t.Reszosszeg);
        osszeg->setUtotag(QStringLiteral(" Ft"));
    }
    EditKedvezmeny->setTizedes(2);
    MennyisegFormatum();
}

// Kept apart from the other formats because the suffix depends on the product: it has to run again
// whenever m_sor.Mee changes. A unit "db" gives " db", an empty one no suffix.
void TBizonylatKiallitTetelForm::MennyisegFormatum()
{
    EditMennyiseg->setTizedes(Fej->Tizedesek().Mennyiseg);
    EditMennyiseg->setUtotag(m_sor.Mee.isEmpty() ? QString() : QLatin1Char(' ') + m_sor.Mee);
}

// Shows the warehouse only if there is one to list, several are in use and the stock handling
// value is not empty. Hiding doesn't switch it off: the combo's current item is still saved with
// the line.
void TBizonylatKiallitTetelForm::MezokElrendezese(const QString &keszletkezeles)
{
    m_keszletkezeles = keszletkezeles;
    const bool raktar = DBComboRaktar->count() > 0 && TobbRaktarVan(true) && !keszletkezeles.isEmpty();
    RaktarLabel->setVisible(raktar);
    DBComboRaktar->setVisible(raktar);
}

// The warehouses offered: the active ones the user may record in, with the edited or copied line's.
void TBizonylatKiallitTetelForm::RaktarakBetoltese()
{
    // A new line has no record of its own, hence 0. The [paramid] mark stays in the SQL text for
    // ValaszthatoTorzsLekerdezes, which gets the edited and the copied line's ids.
    const int szerkesztett = UjTetelMod ? 0 : Fej->AktualisTetelID();
    const QString sql = ValaszthatoTorzsLekerdezes(
        QStringLiteral("select ID,MEGNEVEZES,ALAPERTELMEZETT from raktar"),
        QStringLiteral("id in (select raktarid from %1 where id=[paramid])").arg(Fej->Tetelek().Tabla()),
        QStringLiteral("order by megnevezes"), szerkesztett, MasolandoTetelID, QString(), QString(), Futas.EngedelyezettRaktarak);
    DBComboRaktar->clear();
    QSqlQuery query = db::exec(DataModule1->MainConnection(), sql);
    while (query.next()) {
        DBComboRaktar->addItem(query.value(1).toString(), query.value(0).toInt());
        // The default flag goes into a second role beside the id; UjSorRaktara looks for it there.
        DBComboRaktar->setItemData(DBComboRaktar->count() - 1, query.value(2).toString() == QLatin1String("T"), Qt::UserRole + 1);
    }
}

// The keys offered: the active ones with the edited or copied line's (or kulcsId's), highest first.
void TBizonylatKiallitTetelForm::AfakulcsokBetoltese(int kulcsId)
{
    const int szerkesztett = UjTetelMod ? 0 : Fej->AktualisTetelID();
    // With kulcsId the condition names the key itself; without it the key is found through the
    // line that uses it, so the parameter passed below changes meaning as well.
    const QString feltetel = kulcsId > 0 ? QStringLiteral("id=[paramid]")
                                         : QStringLiteral("id in (select afakod from %1 where id=[paramid])").arg(Fej->Tetelek().Tabla());
    const QString sql = ValaszthatoTorzsLekerdezes(QStringLiteral("select * from afakulcs"), feltetel, QStringLiteral("order by kulcs desc, hosszunev"),
                                                   kulcsId > 0 ? kulcsId : szerkesztett, kulcsId > 0 ? 0 : MasolandoTetelID, QString(),
                                                   QString(), QString());
    // Reloading empties the combo, so the selection is kept by id and looked up again at the end.
    // If that key is no longer listed, nothing stays selected.
    const int elozo = DBComboAfakulcs->currentData().toInt();
    m_afakulcsok.clear();
    DBComboAfakulcs->clear();
    QSqlQuery query = db::exec(DataModule1->MainConnection(), sql);
    while (query.next()) {
        // m_afakulcsok and the combo are filled together and must keep the same order: the search
        // for the default key uses an index from one in the other.
        m_afakulcsok << AfakulcsSorbol(query);
        DBComboAfakulcs->addItem(m_afakulcsok.last().HosszuNev, m_afakulcsok.last().Id);
    }
    DBComboAfakulcs->setCurrentIndex(DBComboAfakulcs->findData(elozo));
}

// Puts a key into the line, listing it when it is hidden.
void TBizonylatKiallitTetelForm::AfakulcsBeallitas(int kulcsId)
{
    if (kulcsId > 0 && DBComboAfakulcs->findData(kulcsId) < 0)
        AfakulcsokBetoltese(kulcsId);
    // An id that is not in the list, such as the 0 passed for an unlocked new line, clears the
    // selection.
    DBComboAfakulcs->setCurrentIndex(DBComboAfakulcs->findData(kulcsId));
}

// Gives the rate of the selected key. With no selection the result is 0, the same as for a
// zero-rate key, so callers that need the difference must look at the key's id, as AfaEllenorzes
// does.
double TBizonylatKiallitTetelForm::AfaKulcs() const
{
    const int id = DBComboAfakulcs->currentData().toInt();
    for (const TAfakulcs &kulcs : m_afakulcsok)
        if (kulcs.Id == id)
            return kulcs.Kulcs;
    return 0;
}

// --- Starting a line -----------------------------------------------------------------------------

void TBizonylatKiallitTetelForm::TermekAdatokbetoltese()
{
    // Starts the form in one of three ways: blank new line, copy of an existing line, or editing.
    // It also runs after each save that is followed by another line, so everything left from the
    // previous line has to be cleared here.
    KeszletLabel->hide();
    KedvezmenyesLabel->hide();
    KeszletMennyiseg = 0;
    AfakulcsokBetoltese(0);
    ErtekekAlaphelyzetbe();
    if (UjTetelMod) {
        Fejlec->setFelirat(QStringLiteral("Új tétel rögzítése"));
        // Asked for before m_sor is replaced, while the previous line's data is still in it.
        const int javaslat = Atadas() ? 0 : RaktarJavaslat();
        m_sor = BizonylatSor();
        m_sor.FejTipus = Tipus();
        m_sor.Datum = NullaNap();
        DBEditMegnevezes->clear();
        for (QLineEdit *edit : {DBEditTermekkod, DBEditCikkszam, DBEditVTSZ})
            edit->clear();
        DBMemoMegjegyzes->clear();
        if (MasolandoTetelID != 0)
            TetelMasolasa();
        // A second test instead of an else: TetelMasolasa clears the id if the source can't be
        // read, and the line then gets the blank defaults here.
        if (MasolandoTetelID == 0) {
            EditKedvezmeny->setErtek(EditKedvezmeny->isVisible() ? PartnerKedvezmeny(Fej->UgyfelID()) : 0);
            UjSorRaktara(javaslat);
            // A locked key carries over to the new line; otherwise the selection is cleared and
            // the default is chosen below.
            AfakulcsBeallitas(!DBComboAfakulcs->isEnabled() ? RogzitettAfakod : 0);
            if (DBComboAfakulcs->isEnabled()) {
                int alap = -1;
                for (int i = 0; i < m_afakulcsok.size() && alap < 0; ++i)
                    if (m_afakulcsok.at(i).Alapertelmezett)
                        alap = i;
                // Takes the first key marked as default, or else the first in the list, which is
                // the highest rate by the sort order. With 27, 18 and 5 listed and 5 marked, index
                // 2 is chosen; with none marked, index 0, the 27.
                DBComboAfakulcs->setCurrentIndex(alap >= 0 ? alap : (m_afakulcsok.isEmpty() ? -1 : 0));
            }
        }
    } else {
        Fejlec->setFelirat(QStringLiteral("Tétel módosítása"));
        // If the line can't be read, the form goes on with an empty one.
        m_sor = Fej->Tetelek().Olvasas(Fej->AktualisTetelID()).value_or(BizonylatSor());
        DBEditMegnevezes->setText(m_sor.TermekNev);
        DBEditTermekkod->setText(m_sor.TermekKod);
        DBEditCikkszam->setText(m_sor.Cikkszam);
        DBEditVTSZ->setText(m_sor.Vtsz);
        DBMemoMegjegyzes->setPlainText(m_sor.Megjegyzes);
        DBComboRaktar->setCurrentIndex(DBComboRaktar->findData(m_sor.RaktarId));
        DBComboAfakulcs->setCurrentIndex(DBComboAfakulcs->findData(m_sor.AfaKod));
        // The stored amounts are shown as they were saved, without recalculation. The values go in
        // by position, so their order must match TetelErtekek, and the two prices are picked by
        // entry mode.
        ErtekekKiirasa({m_sor.Mennyiseg, BruttoBevitel() ? m_sor.OrigEgysegarBrutto : m_sor.OrigEgysegarNetto, m_sor.Kedvezmeny,
                        BruttoBevitel() ? m_sor.EgysegarBrutto : m_sor.EgysegarNetto, m_sor.Netto, m_sor.Afa, m_sor.Brutto});
    }
    // These steps read m_sor and the amount fields, so they come after all three ways of filling
    // them.
    KeszletKijelzes(m_sor.TermekId);
    setWindowTitle(Fejlec->Felirat->text());
    KedvezmenyesLabelKiiratas();
    MennyisegFormatum();
    Fokuszba();
}

// Picks the warehouse of a new line: the header's source on a transfer, else the suggested one,
// else the one set for this computer, else the one marked as default, else the first.
void TBizonylatKiallitTetelForm::UjSorRaktara(int javaslat)
{
    if (Atadas()) {
        m_sor.RaktarId = Fej->ForrasRaktar();
        DBComboRaktar->setCurrentIndex(DBComboRaktar->findData(m_sor.RaktarId));
        return;
    }
    int index = -1;
    if (javaslat != 0) {
        // A suggested warehouse missing from the list gives -1, which becomes the first item; the
        // default mark is not looked at in this case.
        index = qMax(0, DBComboRaktar->findData(javaslat));
    } else {
        const int gepRaktar = AktGepRaktarID();
        // Here a missing warehouse stays -1, so the search goes on to the default.
        index = gepRaktar != 0 ? DBComboRaktar->findData(gepRaktar) : -1;
        for (int i = 0; i < DBComboRaktar->count() && index < 0; ++i)
            if (DBComboRaktar->itemData(i, Qt::UserRole + 1).toBool())
                index = i;
        if (index < 0 && DBComboRaktar->count() > 0)
            index = 0;
    }
    DBComboRaktar->setCurrentIndex(index);
    m_sor.RaktarId = DBComboRaktar->currentData().toInt();
}

// Copies the source line into the form. Only data without a field of its own, or needed before
// saving, goes into m_sor; the rest is read back from the widgets. The source's Id is not taken
// over, so the copy remains a separate line.
void TBizonylatKiallitTetelForm::TetelMasolasa()
{
    const std::optional<BizonylatSor> forras = Fej->Tetelek().Olvasas(MasolandoTetelID);
    if (!forras) {
        // Tells the caller and FormShow that this is now an ordinary blank line.
        MasolandoTetelID = 0;
        return;
    }
    const BizonylatSor &f = *forras;
    m_sor.TermekNev = f.TermekNev;
    m_sor.TermekId = f.TermekId;
    m_sor.RaktarId = f.RaktarId;
    m_sor.Mee = f.Mee;
    DBEditMegnevezes->setText(f.TermekNev);
    DBEditTermekkod->setText(f.TermekKod);
    DBEditCikkszam->setText(f.Cikkszam);
    DBEditVTSZ->setText(f.Vtsz);
    DBMemoMegjegyzes->setPlainText(f.Megjegyzes);
    DBComboRaktar->setCurrentIndex(DBComboRaktar->findData(f.RaktarId));
    DBComboAfakulcs->setCurrentIndex(DBComboAfakulcs->findData(f.AfaKod));
    ErtekekKiirasa({f.Mennyiseg, BruttoBevitel() ? f.OrigEgysegarBrutto : f.OrigEgysegarNetto, f.Kedvezmeny,
                    BruttoBevitel() ? f.EgysegarBrutto : f.EgysegarNetto, f.Netto, f.Afa, f.Brutto});
}

// The setting chooses the field the user starts in; any other value, or a field that is hidden or
// disabled, leads to the name.
void TBizonylatKiallitTetelForm::Fokuszba()
{
    const QString mezo = BeallitasOlvas(Beall::TermekFelajanlasMezo);
    QLineEdit *edit = mezo == QLatin1String("TERMEKKOD") ? DBEditTermekkod
                    : mezo == QLatin1String("CIKKSZAM")  ? DBEditCikkszam
                                                         : DBEditMegnevezes;
    if (!edit->isVisible() || !edit->isEnabled())
        edit = DBEditMegnevezes;
    edit->setFocus();
}

// --- Amounts -------------------------------------------------------------------------------------

bool TBizonylatKiallitTetelForm::BruttoBevitel() const
{
    // Valid even while the combo is hidden, because ArTipusBeallitas sets its index in that case
    // too.
    return ArTipusCombo->currentIndex() == 1;
}

TetelSzabaly TBizonylatKiallitTetelForm::Szabaly() const
{
    const BizonylatTizedesek t = Fej->Tizedesek();
    return {AfaKulcs(), BruttoBevitel(), t.Egysegar, t.Reszosszeg, BevetelezesiKerekites};
}

TetelErtekek TBizonylatKiallitTetelForm::Ertekek() const
{
    // A hidden discount counts as 0 whatever number the field still holds. isVisible is also false
    // while the dialog itself is not shown, so the values should be read while it is open.
    return {EditMennyiseg->ertek(), EditOrigEgysegar->ertek(), EditKedvezmeny->isVisible() ? EditKedvezmeny->ertek() : 0,
            EditEgysegar->ertek(), EditNetto->ertek(), EditAfa->ertek(), EditBrutto->ertek()};
}

void TBizonylatKiallitTetelForm::ErtekekKiirasa(const TetelErtekek &t)
{
    EditMennyiseg->setErtek(t.Mennyiseg);
    EditOrigEgysegar->setErtek(t.OrigEgysegar);
    EditKedvezmeny->setErtek(t.Kedvezmeny);
    EditEgysegar->setErtek(t.Egysegar);
    EditNetto->setErtek(t.Netto);
    EditAfa->setErtek(t.Afa);
    EditBrutto->setErtek(t.Brutto);
}

// Clears the amounts but keeps the discount, so the user doesn't have to enter it again after an
// overflow.
void TBizonylatKiallitTetelForm::ErtekekAlaphelyzetbe()
{
    const double kedvezmeny = EditKedvezmeny->ertek();
    ErtekekKiirasa(TetelErtekek());
    EditKedvezmeny->setErtek(kedvezmeny);
}

void TBizonylatKiallitTetelForm::EditOrigEgysegarExit()
{
    Szamitas(ArbolSzamitas);
}

void TBizonylatKiallitTetelForm::EgysegarSzamitasa()
{
    Szamitas(OsszegbolSzamitas);
}

// An overflow is told and resets the numbers.
void TBizonylatKiallitTetelForm::Szamitas(bool (*szamitas)(TetelErtekek &, const TetelSzabaly &))
{
    // The calculation works on a copy, and its result reaches the fields only if it succeeds. Both
    // directions share this path, so they get the same rules and the same overflow handling.
    TetelErtekek t = Ertekek();
    if (!szamitas(t, Szabaly())) {
        OKBtn->setFocus();
        Figyelmeztetes(QStringLiteral("Túl nagy számokat adott meg!"), Cim);
        ErtekekAlaphelyzetbe();
        return;
    }
    ErtekekKiirasa(t);
    KedvezmenyesLabelKiiratas();
}

// Takes the price from the hidden EditEgysegar, so it must run after the amounts have been
// written. 10 gives the discounted wording, -10 the surcharge wording, and 0 hides the label.
void TBizonylatKiallitTetelForm::KedvezmenyesLabelKiiratas()
{
    const double d = EditKedvezmeny->ertek();
    KedvezmenyesLabel->setText((d >= 0 ? QStringLiteral("(Kedvezményes ár: ") : QStringLiteral("(Feláras ár: "))
                               + SzamFormat(Fej->Tizedesek().Egysegar, EditEgysegar->ertek()) + QStringLiteral(" Ft)"));
    KedvezmenyesLabel->setVisible(EditKedvezmeny->isVisible() && d != 0);
}

void TBizonylatKiallitTetelForm::AfafixBtnKepbetoltese()
{
    // A checkable button flips itself on a click; setting it from the combo's state keeps the two
    // in step.
    const bool zarolt = !DBComboAfakulcs->isEnabled();
    AfafixBtn->setChecked(zarolt);
    AfafixBtn->setText(zarolt ? QStringLiteral("Rögzítve") : QStringLiteral("Rögzít"));
}

QString TBizonylatKiallitTetelForm::ArInformacioSzoveg() const
{
    if (!Fej)
        return QString();
    // Only delivery notes pass the customer; elsewhere -1 stands in its place.
    return ArInformacio(Szallitolevel() ? Fej->UgyfelID() : -1, m_sor.TermekId, Fej->Kelt());
}

// --- Checks and posting --------------------------------------------------------------------------

bool TBizonylatKiallitTetelForm::Ellenorzesok()
{
    // Moving the focus ends the editing of the current field, so its editingFinished handler
    // recalculates the amounts before they are read below. Without it, a save started from the
    // keyboard could use the old totals.
    OKBtn->setFocus();
    DBEditMegnevezes->setText(SortoresekCsereje(DBEditMegnevezes->text()).trimmed());
    m_sor.TermekNev = DBEditMegnevezes->text();
    m_sor.Mee = SortoresekCsereje(m_sor.Mee).trimmed();
    for (QLineEdit *edit : {DBEditTermekkod, DBEditCikkszam, DBEditVTSZ})
        edit->setText(SortoresekCsereje(edit->text()).trimmed());
    m_sor.AfaKod = DBComboAfakulcs->currentIndex() < 0 ? 0 : DBComboAfakulcs->currentData().toInt();
    const TetelErtekek t = Ertekek();
    if (m_sor.TermekId == 0)
        return Hiba(QStringLiteral("Kérem, válasszon ki egy tételt!"), DBEditMegnevezes);
    if (t.Mennyiseg == 0)
        return Hiba(QStringLiteral("Kérem, adja meg a mennyiséget!"), EditMennyiseg);
    // Zero has already been refused above, so only negative quantities are left to catch.
    if (Atadas() && t.Mennyiseg < 0)
        return Hiba(QStringLiteral("Átadás esetén a mennyiség mezőben csak nullánál nagyobb értéket adhat meg!"), EditMennyiseg);
    // Both prices are tested because a surcharge can push the second above the typed one. The
    // absolute value applies the limit to negative prices too: 99,999,999,999 passes,
    // 100,000,000,000 does not.
    if (std::fabs(t.OrigEgysegar) >= 1e11 || std::fabs(t.Egysegar) >= 1e11)
        return Hiba(QStringLiteral("A megadott egységár túl nagy!"), EditOrigEgysegar);
    if (std::fabs(t.Brutto) >= 1e11)
        return Hiba(QStringLiteral("A bruttó végösszeg túl nagy!"), EditBrutto);
    // The checks stop at the first failure, so the user gets one message at a time and the stock
    // is not examined after a refused price question.
    if (!UtbeszarEllenorzes() || !KeszletEllenorzes() || !AfaEllenorzes())
        return false;
    if (t.Kedvezmeny > 100)
        return Hiba(QStringLiteral("100%-nál nagyobb kedvezmény nem adható meg!"), EditKedvezmeny);
    // Only a real discount is barred for such products; a surcharge, being negative, goes through.
    if (EditKedvezmeny->isVisible() && t.Kedvezmeny > 0 && NemKedvezmenyezhetoTermek(m_sor.TermekId, QString()) > 0)
        return Hiba(QStringLiteral("Ennél a tételnél nem adható meg kedvezmény!"), EditKedvezmeny);
    return true;
}

// Delivery notes: a price below the last purchase price is asked about (company setting).
bool TBizonylatKiallitTetelForm::UtbeszarEllenorzes()
{
    if (!Szallitolevel() || KeszletLabel->isHidden() || BeallitasOlvas(Beall::UtbeszarFigyelmeztetes) != QLatin1String("1"))
        return true;
    double netto = 0, brutto = 0;
    UtolsoBeszerzesiAr(m_sor.TermekId, netto, brutto, Fej->Kelt());
    // EditEgysegar holds a net or gross price depending on the entry mode, so the purchase price
    // of the same kind has to be compared.
    const double p = BruttoBevitel() ? brutto : netto;
    const TetelErtekek t = Ertekek();
    // Compares four decimals and drops the rest: 100.00004 and 100.00009 both become 1000000 and
    // pass, while 99.9999 against 100 brings up the question.
    if (std::trunc(t.Egysegar * 10000) >= std::trunc(p * 10000))
        return true;
    // Decides the wording and also where the focus goes after a "no": to the discount if there is
    // one, otherwise to the unit price.
    const bool kedvezmenyes = EditKedvezmeny->isVisible() && std::trunc(t.Kedvezmeny * 100) > 0;
    // The question is asked in either case, but the purchase price itself is shown only to those
    // with the right to see it.
    const QString ar = JogosultsagVizsgalat(Jog::BeszerzesiarMegtekint.kod, Futas.AktCegID, Futas.AktFelhasznaloID, true)
                           ? QStringLiteral(" (%1 Ft)").arg(SzamFormat(Fej->Tizedesek().Egysegar, p))
                           : QString();
    if (Kerdes((kedvezmenyes ? QStringLiteral("A kedvezményes ár ") : QStringLiteral("Az egységár ")) + QStringLiteral("kisebb, mint az utolsó beszerzési ár")
                   + ar + QStringLiteral("!\rBiztos benne, hogy folytatja?"),
               Cim)
        == QMessageBox::Yes)
        return true;
    (kedvezmenyes ? static_cast<QWidget *>(EditKedvezmeny) : EditOrigEgysegar)->setFocus();
    return false;
}

// With "Készlet nem mehet mínuszba" a line may not take the stock below zero: an issue takes at most
// what is there, a negative receipt line at most what it gives back.
bool TBizonylatKiallitTetelForm::KeszletEllenorzes()
{
    if (KeszletLabel->isHidden() || BeallitasOlvas(Beall::KeszletNemMinusz) != QLatin1String("1"))
        return true;
    const double q = EditMennyiseg->ertek();
    const QString mee = QLatin1Char(' ') + m_sor.Mee;
    // With 5 in stock, issuing 7 gives -2 and is refused with 5 as the maximum; 5 gives 0 and
    // passes. Rounding to six decimals keeps a tiny floating-point remainder from counting as a
    // shortage.
    if (!Bevetelezes() && Kerekites(6, KeszletMennyiseg - q) < 0)
        return Hiba(KeszletMennyiseg != 0 ? QStringLiteral("A maximum kiadható mennyiség: ") + AltalanosSzam(KeszletMennyiseg) + mee
                                          : QStringLiteral("Ez a termék nem rendelkezik kiadható készlettel!"),
                    EditMennyiseg);
    // On a receipt the quantity adds to the stock: with 5 there, -7 gives -2 and is refused with
    // -5 as the minimum.
    if (Bevetelezes() && Kerekites(6, q + KeszletMennyiseg) < 0)
        return Hiba(KeszletMennyiseg != 0 ? QStringLiteral("A minimum megadható mennyiség: ") + AltalanosSzam(-KeszletMennyiseg) + mee
                                          : QStringLiteral("Adjon meg 0-nál nagyobb mennyiséget!"),
                    EditMennyiseg);
    return true;
}

bool TBizonylatKiallitTetelForm::AfaEllenorzes()
{
    // Must come before the rate is read, since a missing key would look like a zero rate.
    if (m_sor.AfaKod == 0)
        return Hiba(QStringLiteral("Kérem, határozza meg a tételhez tartozó ÁFA kulcsot!"), DBComboAfakulcs);
    const double r = AfaKulcs();
    const TetelErtekek t = Ertekek();
    bool hibas = false;
    if (std::trunc(r * 100) == 0)
        hibas = std::trunc(t.Afa * 100) != 0;
    else if (std::fabs(t.Netto) >= 100) {
        // The VAT may differ from the rate by 0.6 percentage points. At 27 with a net of 1000, 275
        // gives 27.5 and passes, 277 gives 27.7 and fails. Nets below 100 are left out because
        // rounding distorts the ratio: 2.7 on a net of 10 rounded to 3 is already 30 percent. This
        // also avoids dividing by zero.
        const double hanyad = t.Afa / t.Netto * 100;
        hibas = hanyad < r - 0.6 || hanyad > r + 0.6;
    }
    if (hibas)
        return Hiba(QStringLiteral("A kiválasztott ÁFA kulcs nem felel meg a megadott ÁFA értéknek!"), DBComboAfakulcs);
    return true;
}

bool TBizonylatKiallitTetelForm::Adatmentes()
{
    // Fills a copy, so after a failed save m_sor is unchanged and the user can try again with the
    // form as it stands.
    BizonylatSor sor = m_sor;
    sor.TermekKod = DBEditTermekkod->text();
    sor.Cikkszam = DBEditCikkszam->text();
    sor.Vtsz = DBEditVTSZ->text();
    sor.Megjegyzes = DBMemoMegjegyzes->toPlainText();
    sor.RaktarId = Atadas() ? Fej->ForrasRaktar() : DBComboRaktar->currentData().toInt();
    TetelArakSorba(Ertekek(), Szabaly(), sor);
    int id = 0;
    // An SQL error leaves id at 0, the same as a write that gives no id, so one message covers
    // both.
    try {
        id = Fej->Tetelek().Iras(sor);
    } catch (const db::SqlError &) {
    }
    if (id == 0) {
        Figyelmeztetes(QStringLiteral("Az adatok mentése során hiba lépett fel, így az adatok nem lettek elmentve!"), Cim);
        return false;
    }
    m_sor = sor;
    m_sor.Id = id;
    return true;
}

void TBizonylatKiallitTetelForm::ActRendbenExecute()
{
    // The order is binding: nothing is written before the checks pass, and KovetkezoTetel is
    // reached only after a successful save.
    if (!Ellenorzesok() || !Adatmentes() || !KovetkezoTetel())
        return;
    // Otherwise the next line would be filled from the same source again.
    MasolandoTetelID = 0;
    TermekAdatokbetoltese();
}

void TBizonylatKiallitTetelForm::reject()
{
    // A locked key keeps its button visible, so the lock can still be seen and released later;
    // without a lock the button waits for the next choice by hand.
    if (DBComboAfakulcs->isEnabled())
        AfafixBtn->hide();
    ParbeszedAblak::reject();
}
