/*
 * Edits one row of ugyfel: an existing partner, a new one, or a new one prefilled from another.
 * FormShow loads the fields from SzerkesztettID or MasolandoID, so the caller must set these and
 * HivoNeve before the window is shown. Text edits register themselves in m_szovegMezok, and
 * loading, trimming and saving all run over that list. Changes raise m_valtozott except while
 * m_betoltes is set; the flag decides whether stepping or closing asks about unsaved data. Saving
 * goes through Adatmentes: the right, then the checks, then the base class's RekordMentes.
 */
#include "products/partnerszerk.h"

#include "core/jogok.h"
#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "core/dmunit.h"
#include "core/futasiallapot.h"
#include "core/lists/keresolista.h"
#include "core/lists/nyilvantartas.h"
#include "core/widgets/ablakfejlec.h"
#include "core/widgets/enternavigacio.h"
#include "core/widgets/gepelesikorlat.h"
#include "core/widgets/gorgetoterulet.h"
#include "core/widgets/osszegmezo.h"
#include "platform/db/query.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Compared with HivoNeve, so it has to equal the objektumNev in the register's description. A
// match turns on the stepping buttons and the name taken from the search.
const QString PartnerNyilvantartas = QStringLiteral("PartnernyilvForm");
// A negative discount is a surcharge; this is the lowest value the field keeps once it is left.
constexpr double KedvezmenyMinimum = -10000;
// The refusal message states the limit of 10 in its own text, so the two have to change together.
constexpr int MegjegyzesSzlaSorok = 10;

} // namespace

TPartnerszerkForm::TPartnerszerkForm(QWidget *parent)
    : RekordSzerkeszto(QStringLiteral("ugyfel"),
                       {QStringLiteral("Az ügyfél adatait egy másik felhasználó kitörölte, így a mentés nem lehetséges!"),
                        QStringLiteral("Az ügyfél adatait egy másik felhasználó módosította, így a mentés nem lehetséges!"),
                        QStringLiteral("Az adatok mentése során hiba lépett fel, így az adatok nem lettek elmentve!")},
                       QStringLiteral("&Mentés"), QStringLiteral("partner_rogzites.htm"), parent)
{
    setObjectName(QStringLiteral("PartnerszerkForm"));
    setWindowTitle(QStringLiteral("Új partner felvitele"));
    UgyfelkodFelirat = new QLabel(QStringLiteral("Ügyfélkód:"), this);
    UgyfelkodLabel = new QLabel(this);
    Inaktivlabel = new QLabel(QStringLiteral("(INAKTÍV (REJTETT) PARTNER!) "), this);
    auto *nev = new QGridLayout;
    // Uses Mezo like the fields of the groups, so the name is also loaded, trimmed and saved
    // through m_szovegMezok, as its first entry.
    DBEditSZLANEV = Mezo(nev, QStringLiteral("Név:"), 100, QStringLiteral("szlanev"));

    auto *bal = new QVBoxLayout;
    bal->addLayout(nev);
    bal->addWidget(CimCsoport());
    bal->addWidget(EgyebCsoport());
    auto *jobb = new QVBoxLayout;
    jobb->addWidget(LevelezesiCsoport());
    jobb->addWidget(MegjegyzesCsoport(), 1);
    auto *lap = new QWidget(this);
    auto *oszlopok = new QHBoxLayout(lap);
    oszlopok->setContentsMargins(QMargins());
    oszlopok->addLayout(bal);
    oszlopok->addLayout(jobb);

    auto *kod = new QHBoxLayout;
    kod->addWidget(UgyfelkodFelirat);
    kod->addWidget(UgyfelkodLabel);
    kod->addStretch();
    kod->addWidget(Inaktivlabel);
    ElozoBtn = new QPushButton(QStringLiteral("&Előző"), this);
    KovetkezoBtn = new QPushButton(QStringLiteral("&Következő"), this);
    connect(ElozoBtn, &QPushButton::clicked, this, [this] { Lepes(-1); });
    connect(KovetkezoBtn, &QPushButton::clicked, this, [this] { Lepes(1); });
    auto *lepesek = new QHBoxLayout;
    BillentyusGomb(ElozoBtn, QStringLiteral("[ Alt+E ]"), lepesek);
    BillentyusGomb(KovetkezoBtn, QStringLiteral("[ Alt+K ]"), lepesek);
    lepesek->addStretch();

    auto *tartalom = new QVBoxLayout;
    tartalom->addLayout(kod);
    // On a short screen the fields scroll rather than squeeze.
    tartalom->addWidget(new GorgetoTerulet(lap, this), 1);
    tartalom->addLayout(lepesek);
    Elrendezes(tartalom);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // Has to wait until the groups and the buttons exist, since it links the widgets through their
    // member pointers.
    TabSorrend();

    for (QPlainTextEdit *memo : {MemoMegjegyzesSzla, MemoMegjegyzes})
        connect(memo, &QPlainTextEdit::textChanged, this, &TPartnerszerkForm::Valtozas);
    // The discount edit changes its text when it takes and loses the focus: only typing counts.
    connect(EditKedvezmeny, &QLineEdit::textEdited, this, &TPartnerszerkForm::Valtozas);
    // Runs on Enter and when the focus leaves, so a surcharge beyond the bound is corrected once
    // the typing is done, not in the middle of it.
    connect(EditKedvezmeny, &QLineEdit::editingFinished, this, &TPartnerszerkForm::KedvezmenyKilepes);
    connect(DBCsoport1, &QComboBox::currentIndexChanged, this, &TPartnerszerkForm::Valtozas);
    // The address look-ups run when the focus leaves an edit.
    for (QLineEdit *edit : {DBEditSZLANEV, DBEditSZLAORSZAG, DBEditSZLAIRSZ, DBEditSZLAVAROS, DBEditSZLACIM, DBEditPOSIRSZ, DBEditPOSVAROS})
        edit->installEventFilter(this);
}

// A text edit of a column in the next row of a grid, typing limited to hossz characters.
QLineEdit *TPartnerszerkForm::Mezo(QGridLayout *grid, const QString &felirat, int hossz, const QString &oszlop, QWidget *gomb)
{
    auto *edit = new QLineEdit(this);
    GepelesiKorlat::Beallitas(edit, hossz);
    connect(edit, &QLineEdit::textChanged, this, &TPartnerszerkForm::Valtozas);
    // This entry is all a new text column needs: RekordBetoltes fills it, EllenorzoSzabalyok trims
    // it and Mezok saves it. The column name must exist in ugyfel.
    m_szovegMezok.append({edit, oszlop});
    Sor(grid, felirat, edit, gomb);
    return edit;
}

QGroupBox *TPartnerszerkForm::CimCsoport()
{
    // Kept as a member because Kilepes asks it whether the focus has left the billing address as a
    // whole.
    CimGroup = new QGroupBox(QStringLiteral("Cím"), this);
    auto *grid = new QGridLayout(CimGroup);
    DBEditSZLAORSZAG = Mezo(grid, QStringLiteral("Ország:"), 40, QStringLiteral("szlaorszag"));
    DBEditSZLAIRSZ = Mezo(grid, QStringLiteral("Irányítószám:"), 10, QStringLiteral("szlairsz"));
    DBEditSZLAVAROS = Mezo(grid, QStringLiteral("Város:"), 40, QStringLiteral("szlavaros"));
    DBEditSZLACIM = Mezo(grid, QStringLiteral("Cím:"), 100, QStringLiteral("szlacim"));
    return CimGroup;
}

QGroupBox *TPartnerszerkForm::EgyebCsoport()
{
    auto *group = new QGroupBox(QStringLiteral("Egyéb adatok"), this);
    auto *grid = new QGridLayout(group);
    // Both buttons are made before the edits, because Mezo places them in the same row as the edit
    // they belong to.
    EmailBtn = new QPushButton(QStringLiteral("E-m&ail"), this);
    WEBBtn = new QPushButton(QStringLiteral("&Web"), this);
    DBEditKAPCSOLATTARTO = Mezo(grid, QStringLiteral("Kapcsolattartó:"), 100, QStringLiteral("kapcsolattarto"));
    DBEditTELEFON = Mezo(grid, QStringLiteral("Telefonszám:"), 50, QStringLiteral("telefon"));
    DBEditFAX = Mezo(grid, QStringLiteral("FAX:"), 50, QStringLiteral("fax"));
    DBEditEMAIL = Mezo(grid, QStringLiteral("E-mail cím:"), 255, QStringLiteral("email"), EmailBtn);
    DBEditWEB = Mezo(grid, QStringLiteral("Weboldal címe:"), 50, QStringLiteral("web"), WEBBtn);
    DBEditADOSZAM = Mezo(grid, QStringLiteral("Adószám:"), 13, QStringLiteral("adoszam"));
    DBEditEUADOSZAM = Mezo(grid, QStringLiteral("EU adószám:"), 20, QStringLiteral("euadoszam"));
    DBEditBANKSZAMLASZAM = Mezo(grid, QStringLiteral("Bankszámlaszám:"), 40, QStringLiteral("bankszamlaszam"));
    DBCsoport1 = new QComboBox(this);
    Csoport1ClearBtn = new QToolButton(this);
    Csoport1ClearBtn->setText(QStringLiteral("X"));
    Csoport1ClearBtn->setToolTip(QStringLiteral("Kiválasztás törlése"));
    Sor(grid, QStringLiteral("Partnercsoport:"), DBCsoport1, Csoport1ClearBtn);
    EditKedvezmeny = new OsszegMezo(this);
    EditKedvezmeny->setHossz(7);
    EditKedvezmeny->setUtotag(QStringLiteral(" %"));
    EditKedvezmeny->setToolTip(QStringLiteral("(Felár megadásához használjon mínusz előjelet!)"));
    Sor(grid, QStringLiteral("Kedvezmény:"), EditKedvezmeny);
    // In a dialog a push button is auto-default unless told otherwise, so Enter could press it
    // instead of the save button.
    for (QPushButton *gomb : {EmailBtn, WEBBtn})
        gomb->setAutoDefault(false);
    connect(EmailBtn, &QPushButton::clicked, this, [this] {
        EmailBtn->setFocus();
        LevelIras(DBEditEMAIL->text());
    });
    connect(WEBBtn, &QPushButton::clicked, this, [this] { WebCimMegnyitas(DBEditWEB->text()); });
    // Index 0 stands for no group; RekordBetoltes falls back to the same entry when it finds no
    // match.
    connect(Csoport1ClearBtn, &QToolButton::clicked, this, [this] { DBCsoport1->setCurrentIndex(0); });
    return group;
}

QGroupBox *TPartnerszerkForm::LevelezesiCsoport()
{
    auto *group = new QGroupBox(QStringLiteral("Levelezési (szállítási) cím"), this);
    auto *grid = new QGridLayout(group);
    BtnCimatvet = new QPushButton(QStringLiteral("&Cím átvétele >>"), group);
    BtnCimatvet->setAutoDefault(false);
    connect(BtnCimatvet, &QPushButton::clicked, this, &TPartnerszerkForm::Cimatvetel);
    grid->addWidget(BtnCimatvet, 0, 0, 1, 2, Qt::AlignLeft);
    DBEditPOSNEV = Mezo(grid, QStringLiteral("Név:"), 100, QStringLiteral("posnev"));
    DBEditPOSORSZAG = Mezo(grid, QStringLiteral("Ország:"), 40, QStringLiteral("posorszag"));
    DBEditPOSIRSZ = Mezo(grid, QStringLiteral("Irányítószám:"), 10, QStringLiteral("posirsz"));
    DBEditPOSVAROS = Mezo(grid, QStringLiteral("Város:"), 40, QStringLiteral("posvaros"));
    DBEditPOSCIM = Mezo(grid, QStringLiteral("Cím:"), 100, QStringLiteral("poscim"));
    return group;
}

QGroupBox *TPartnerszerkForm::MegjegyzesCsoport()
{
    auto *group = new QGroupBox(QStringLiteral("Megjegyzés"), this);
    auto *layout = new QVBoxLayout(group);
    MemoMegjegyzesSzla = FeliratosMemo(QStringLiteral("&Tetszőleges megjegyzés a bizonylatokon:"), group, layout);
    MemoMegjegyzes = FeliratosMemo(QStringLiteral("Partnerrel kapcsolatos megjegy&zések (ügyféltörténet):"), group, layout);
    return group;
}

// The designed order: the name, the billing address, the other data, the group and the discount,
// the address copy, the mailing address, the comments, then the buttons.
void TPartnerszerkForm::TabSorrend()
{
    const QList<QWidget *> sorrend{DBEditSZLANEV,   DBEditSZLAORSZAG, DBEditSZLAIRSZ,     DBEditSZLAVAROS, DBEditSZLACIM,
                                   DBEditKAPCSOLATTARTO, DBEditTELEFON, DBEditFAX,        DBEditEMAIL,     EmailBtn,
                                   DBEditWEB,       WEBBtn,           DBEditADOSZAM,      DBEditEUADOSZAM, DBEditBANKSZAMLASZAM,
                                   DBCsoport1,      Csoport1ClearBtn, EditKedvezmeny,     BtnCimatvet,     DBEditPOSNEV,
                                   DBEditPOSORSZAG, DBEditPOSIRSZ,    DBEditPOSVAROS,     DBEditPOSCIM,    MemoMegjegyzesSzla,
                                   MemoMegjegyzes,  OKBtn,            MegseBtn,           ElozoBtn,        KovetkezoBtn};
    // setTabOrder links only two widgets at a time, so the 30 entries are chained in 29 calls from
    // front to back. A widget missing from the list keeps whatever place it had.
    for (qsizetype i = 1; i < sorrend.size(); ++i)
        setTabOrder(sorrend.at(i - 1), sorrend.at(i));
}

// --- Showing and loading ---------------------------------------------------------------------------

void TPartnerszerkForm::FormShow()
{
    const FutasiAllapot &m = Futas;
    Fejlec->SzinekBeallitasa(this, QStringLiteral("Partnerek"));
    Inaktivlabel->setStyleSheet(QStringLiteral("color: %1;").arg(m.ToroltSorSzin.name()));
    AblakKozepre(this, nullptr);
    // Navigating with Enter, the memos and the buttons among the edits are reached by the mouse only.
    EnterNavigacionKivul({MemoMegjegyzesSzla, MemoMegjegyzes, EmailBtn, WEBBtn, BtnCimatvet, Csoport1ClearBtn});
    // A new partner has no code before it is saved, so the code and its caption appear only for an
    // existing one.
    UgyfelkodFelirat->setVisible(SzerkesztettID != 0);
    UgyfelkodLabel->setVisible(SzerkesztettID != 0);
    // Without the right the discount can be seen but not changed. It is still loaded and still
    // among the saved fields, so the stored value is written back as it was.
    EditKedvezmeny->setEnabled(JogosultsagVizsgalat(Jog::Kedvezmenymodositas.kod, m.AktCegID, m.AktFelhasznaloID, true));
    // Stepping needs a saved partner and the register as the caller; from other windows there is
    // no list of neighbours to step through.
    const bool lepes = SzerkesztettID != 0 && HivoNeve == PartnerNyilvantartas;
    ElozoBtn->setVisible(lepes);
    KovetkezoBtn->setVisible(lepes);
    UgyfelAdatokbetoltese();
    MentettID = 0;
}

// The partner groups not hidden, and the one the partner (or its source) refers to.
void TPartnerszerkForm::CsoportBetoltes()
{
    // The edited partner's id takes precedence over the one to be copied. Including the group
    // referred to lets a partner keep a group that has been hidden since.
    const QString sql = ValaszthatoTorzsLekerdezes(QStringLiteral("select * from csoportok where tipus='P'"),
                                                   QStringLiteral("id in (select csoport1 from ugyfel where id=[paramid])"),
                                                   QStringLiteral("order by megnevezes"), SzerkesztettID != 0 ? SzerkesztettID : MasolandoID, 0,
                                                   QString(), QString(), QString());
    // The last argument names the column that marks the default group; UjPartnerAlapadatai looks
    // for its "T" in the item data under Qt::UserRole + 1.
    TorzsListaToltes(DBCsoport1, sql, QStringLiteral("megnevezes"), QStringLiteral("alapertelmezett"));
}

void TPartnerszerkForm::UgyfelAdatokbetoltese()
{
    // While this is set, Valtozas ignores the signals that filling the fields sets off. Every way
    // out of the method has to clear it, the early return included, or later typing would not
    // count as a change.
    m_betoltes = true;
    // Filled before the record is loaded, because RekordBetoltes can select only a group that is
    // already in the combo.
    CsoportBetoltes();
    EditKedvezmeny->setErtek(0);
    Inaktivlabel->hide();
    QString cim;
    if (SzerkesztettID != 0) {
        cim = QStringLiteral("Partner adatainak módosítása");
        // The row is read again on each load, so an empty result means that the partner was
        // deleted after it had been listed.
        const QSqlRecord r = SzerkesztettSor();
        if (r.isEmpty()) {
            Figyelmeztetes(QStringLiteral("Az ügyfelet egy másik felhasználó törölte a rendszerből!"), QStringLiteral("Figyelmeztetés"));
            // The close is put off to the event loop, because this can run while the window is
            // still being shown. Calling QDialog::reject directly skips the question about unsaved
            // data, which would make no sense for a deleted partner.
            QTimer::singleShot(0, this, [this] {
                m_valtozott = false;
                QDialog::reject();
            });
            m_betoltes = false;
            return;
        }
        RekordBetoltes(r);
        Inaktivlabel->setVisible(r.value(QStringLiteral("torolt")).toString() == QLatin1String("T"));
        UgyfelkodLabel->setText(QString::number(SzerkesztettID));
    } else {
        cim = QStringLiteral("Új partner rögzítése");
        // If the partner to be copied has been deleted meanwhile, the id is cleared and the window
        // starts as an ordinary new partner.
        if (MasolandoID != 0 && !RekordLetezik(Kapcsolat(), MasolandoID, QStringLiteral("ugyfel"), QStringLiteral("id")))
            MasolandoID = 0;
        if (MasolandoID != 0) {
            QSqlQuery q = db::exec(Kapcsolat(), QStringLiteral("select * from ugyfel where id=?"), {MasolandoID});
            // The query stands before its first row until next() is called; without it the record
            // would hold field names but no values.
            q.next();
            RekordBetoltes(q.record());
        } else {
            UjPartnerAlapadatai();
        }
    }
    setWindowTitle(cim);
    Fejlec->setFelirat(cim);
    DBEditSZLANEV->setFocus();
    m_betoltes = false;
    // Freshly loaded data counts as unchanged, also after a step to another partner.
    m_valtozott = false;
}

// Every column the editor shows, from a partner row (the hidden flag and the version excepted).
void TPartnerszerkForm::RekordBetoltes(const QSqlRecord &r)
{
    for (const SzovegMezo &m : std::as_const(m_szovegMezok))
        m.edit->setText(r.value(m.oszlop).toString());
    MemoMegjegyzesSzla->setPlainText(r.value(QStringLiteral("megjegyzesszla")).toString());
    MemoMegjegyzes->setPlainText(r.value(QStringLiteral("megjegyzes")).toString());
    // findData gives -1 for a group that is not in the list, and qMax turns that into index 0, no
    // group. A NULL csoport1 reads as 0 and is looked up like any other id.
    DBCsoport1->setCurrentIndex(qMax(0, DBCsoport1->findData(r.value(QStringLiteral("csoport1")).toInt())));
    EditKedvezmeny->setErtek(r.value(QStringLiteral("kedvezmeny")).toDouble());
}

// A partner searched by name in the register starts with that name.
void TPartnerszerkForm::UjPartnerAlapadatai()
{
    // Clears the fields first, since the same window can be shown again after another partner.
    for (const SzovegMezo &m : std::as_const(m_szovegMezok))
        m.edit->clear();
    MemoMegjegyzesSzla->clear();
    MemoMegjegyzes->clear();
    // The search text is a name only while the list is ordered by name; with another order it
    // could be a tax number or a city. Case is ignored because the list's columns are written in
    // capitals.
    if (HivoNeve == PartnerNyilvantartas && NyilvantartasLista
        && NyilvantartasLista->RendezesiMezo.compare(QLatin1String("szlanev"), Qt::CaseInsensitive) == 0)
        DBEditSZLANEV->setText(KezdobetukNagyitasa(NyilvantartasLista->keresoSzoveg()));
    // Picks the group marked as default, or index 0 when none is marked.
    DBCsoport1->setCurrentIndex(qMax(0, DBCsoport1->findData(QStringLiteral("T"), Qt::UserRole + 1)));
    DBEditSZLAORSZAG->setText(BeallitasOlvas(Beall::AlapertelmezettOrszag));
}

// --- Address automation ----------------------------------------------------------------------------

// The look-ups run on a real move of the focus, not when a message box or a popup takes it for a while.
bool TPartnerszerkForm::eventFilter(QObject *watched, QEvent *event)
{
    const bool fokusz = event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut;
    if (fokusz) {
        const Qt::FocusReason ok = static_cast<QFocusEvent *>(event)->reason();
        if (ok != Qt::ActiveWindowFocusReason && ok != Qt::PopupFocusReason) {
            if (event->type() == QEvent::FocusIn)
                Belepes(watched);
            else
                Kilepes(watched);
        }
    }
    // The event is passed on in every case, so the edit still does its own focus handling.
    return RekordSzerkeszto::eventFilter(watched, event);
}

void TPartnerszerkForm::Belepes(QObject *mezo)
{
    // Remembers the postcode as it was on entry, for IrszKilepes to compare with. One member
    // serves both edits, since only one of them can have the focus at a time.
    if (mezo == DBEditSZLAIRSZ || mezo == DBEditPOSIRSZ)
        m_belepoIrsz = static_cast<QLineEdit *>(mezo)->text().trimmed();
}

void TPartnerszerkForm::Kilepes(QObject *mezo)
{
    // Leaving a billing field may also fill the mailing side, but only for a new partner, hence
    // Uj(). The mailing fields pass false because they are the target of that copy. The country is
    // handled last and without Uj(), so a blank mailing country is filled for an existing partner
    // too. Qt already reports the new focus widget when the focus-out event arrives, which is what
    // the group test relies on.
    if (mezo == DBEditSZLAIRSZ)
        IrszKilepes(DBEditSZLAIRSZ, DBEditSZLAORSZAG, DBEditSZLAVAROS, Uj());
    else if (mezo == DBEditPOSIRSZ)
        IrszKilepes(DBEditPOSIRSZ, DBEditPOSORSZAG, DBEditPOSVAROS, false);
    else if (mezo == DBEditSZLAVAROS)
        VarosKilepes(DBEditSZLAVAROS, DBEditSZLAIRSZ, Uj());
    else if (mezo == DBEditPOSVAROS)
        VarosKilepes(DBEditPOSVAROS, DBEditPOSIRSZ, false);
    else if ((mezo == DBEditSZLANEV || mezo == DBEditSZLACIM) && Uj()) {
        // Leaving either the name or the street tries both copies; a field that is already filled
        // is left as it is.
        UresreMasol(DBEditPOSNEV, DBEditSZLANEV);
        UresreMasol(DBEditPOSCIM, DBEditSZLACIM);
    }
    // Leaving the billing address for another part of the window.
    if (CimGroup->isAncestorOf(static_cast<QWidget *>(mezo)) && !CimGroup->isAncestorOf(QApplication::focusWidget()))
        UresreMasol(DBEditPOSORSZAG, DBEditSZLAORSZAG);
}

// A changed domestic postcode fills its city; masolas: a new partner's blank mailing postcode and
// city take the billing ones.
void TPartnerszerkForm::IrszKilepes(QLineEdit *irsz, QLineEdit *orszag, QLineEdit *varos, bool masolas)
{
    const QString szoveg = irsz->text().trimmed();
    // Going from 1011 to 6720 looks up the city, while merely passing through an unchanged 6720
    // does not, so a city corrected by hand survives. These early returns also skip the copy to
    // the mailing address.
    if (szoveg.isEmpty() || szoveg == m_belepoIrsz || !BelfoldiOrszag(orszag->text()))
        return;
    const QString talalt = VarosIrszbol(szoveg);
    // A city found replaces the one in the field even if that was filled; an unknown postcode
    // leaves it alone.
    if (!talalt.isEmpty())
        varos->setText(talalt);
    if (masolas)
        PostaiCimMasolas();
}

// A city without a postcode fills the postcode, whatever the country.
void TPartnerszerkForm::VarosKilepes(QLineEdit *varos, QLineEdit *irsz, bool masolas)
{
    const QString szoveg = varos->text().trimmed();
    // No comparison with an entry value is needed here, because only a blank postcode is written.
    // The copy below runs even when nothing was looked up.
    if (!szoveg.isEmpty() && irsz->text().trimmed().isEmpty())
        irsz->setText(IrszVarosbol(szoveg));
    if (masolas)
        PostaiCimMasolas();
}

void TPartnerszerkForm::PostaiCimMasolas()
{
    UresreMasol(DBEditPOSIRSZ, DBEditSZLAIRSZ);
    UresreMasol(DBEditPOSVAROS, DBEditSZLAVAROS);
}

void TPartnerszerkForm::UresreMasol(QLineEdit *cel, const QLineEdit *forras)
{
    // A field holding only spaces counts as blank. The source is copied as typed, and the trimming
    // comes with the checks before saving.
    if (cel->text().trimmed().isEmpty())
        cel->setText(forras->text());
}

void TPartnerszerkForm::Cimatvetel()
{
    // Unlike UresreMasol, this overwrites what the mailing fields hold, and a blank billing field
    // blanks its counterpart.
    DBEditPOSNEV->setText(DBEditSZLANEV->text());
    DBEditPOSORSZAG->setText(DBEditSZLAORSZAG->text());
    DBEditPOSIRSZ->setText(DBEditSZLAIRSZ->text());
    DBEditPOSVAROS->setText(DBEditSZLAVAROS->text());
    DBEditPOSCIM->setText(DBEditSZLACIM->text());
    DBEditPOSNEV->setFocus();
}

// A surcharge goes down to its bound; a discount above 100 % is left for the checks to refuse.
void TPartnerszerkForm::KedvezmenyKilepes()
{
    // For example -12000 becomes -10000. The values from there up to 100 pass the later checks
    // unchanged.
    if (EditKedvezmeny->ertek() < KedvezmenyMinimum)
        EditKedvezmeny->setErtek(KedvezmenyMinimum);
}

void TPartnerszerkForm::Valtozas()
{
    if (!m_betoltes)
        m_valtozott = true;
}

// --- Checks and saving -----------------------------------------------------------------------------

bool TPartnerszerkForm::Ellenorzesok()
{
    // The outcome is kept while the groups are read again, which happens whether or not the rules
    // passed. On success it comes before RekordMentes, so Mezok takes the group from the refreshed
    // list.
    const bool rendben = EllenorzoSzabalyok();
    // Another workstation may have hidden or deleted the chosen group meanwhile: then no group.
    CsoportBetoltes();
    return rendben;
}

bool TPartnerszerkForm::EllenorzoSzabalyok()
{
    // Saving can be started from the keyboard with the cursor still in a field. Moving the focus
    // makes that field finish first, running the address look-ups and the discount bound, so the
    // rules below see the final values.
    OKBtn->setFocus();
    // Trimming comes before the test of the name, so a name made only of spaces is refused as
    // empty.
    for (const SzovegMezo &m : std::as_const(m_szovegMezok))
        m.edit->setText(SortoresekCsereje(m.edit->text()).trimmed());
    if (DBEditSZLANEV->text().isEmpty())
        return Hiba(QStringLiteral("Kérem, adja meg a partner nevét!"), DBEditSZLANEV);
    // Ten lines pass and eleven are refused.
    if (SorokSzama(MemoMegjegyzesSzla->toPlainText()) > MegjegyzesSzlaSorok)
        return Hiba(QStringLiteral("10 sornál hosszabb egyéni megjegyzés nem adható meg!"), MemoMegjegyzesSzla);
    // Exactly 100 is accepted, which makes the partner's discount complete; 100.5 is not.
    if (EditKedvezmeny->ertek() > 100)
        return Hiba(QStringLiteral("100%-nál nagyobb kedvezmény nem adható a partner részére!"), EditKedvezmeny);
    // Comes last because it may put a question to the user, which is worth asking only when
    // nothing else stands in the way. The own id is passed along, so the partner's stored number
    // does not count against itself.
    return AdoszamKerdes(AdoszamEllenorzes(Kapcsolat(), DBEditADOSZAM->text(), DBEditEUADOSZAM->text(), SzerkesztettID));
}

// A tax number another partner has, hidden or not, is kept only when the user says so.
bool TPartnerszerkForm::AdoszamKerdes(int eredmeny)
{
    // 1 means that the tax number is taken and 2 the EU tax number; any other result lets the save
    // go on without a question.
    if (eredmeny != 1 && eredmeny != 2)
        return true;
    QLineEdit *mezo = eredmeny == 1 ? DBEditADOSZAM : DBEditEUADOSZAM;
    // The focus is set before the question, so after a "no" the cursor already stands in the field
    // to correct.
    mezo->setFocus();
    const QString fajta = eredmeny == 1 ? QStringLiteral("adószámmal") : QStringLiteral("EU adószámmal");
    return Kerdes(QStringLiteral("Már létezik ilyen %1 (%2) felrögzített partner!\r\nBiztosan folytatja?").arg(fajta, mezo->text()),
                  QStringLiteral("Figyelem"))
        == QMessageBox::Yes;
}

QSqlDatabase TPartnerszerkForm::Kapcsolat() const
{
    return DataModule1->MainConnection();
}

QList<MezoErtek> TPartnerszerkForm::Mezok()
{
    QList<MezoErtek> mezok;
    // The names paired here are columns of ugyfel, the table given to the base class in the
    // constructor.
    for (const SzovegMezo &m : std::as_const(m_szovegMezok))
        mezok.append({m.oszlop, SzovegErtek(m.edit->text())});
    // An item without data gives 0 as csoport1, the value RekordBetoltes also reads from a NULL,
    // so "no group" survives a save and a reload.
    mezok.append({{QStringLiteral("megjegyzesszla"), SzovegErtek(MemoMegjegyzesSzla->toPlainText())},
                  {QStringLiteral("megjegyzes"), SzovegErtek(MemoMegjegyzes->toPlainText())},
                  {QStringLiteral("csoport1"), DBCsoport1->currentData().toInt()},
                  {QStringLiteral("kedvezmeny"), EditKedvezmeny->ertek()}});
    return mezok;
}

bool TPartnerszerkForm::Adatmentes()
{
    // Only a change to an existing partner needs this right; a new one passes on to the checks.
    if (SzerkesztettID != 0 && !JogosultsagEllenorzes(Jog::PartnerModosit.kod))
        return false;
    if (!Ellenorzesok() || !RekordMentes())
        return false;
    // Cleared only after a successful save. After a refusal the flag stays up, so closing or
    // stepping still asks about the changes.
    m_valtozott = false;
    return true;
}

void TPartnerszerkForm::OKBtnClick()
{
    // On failure the window stays open with the data as typed, so the user can correct it and try
    // again.
    if (Adatmentes())
        accept();
}

void TPartnerszerkForm::Lepes(int irany)
{
    (irany < 0 ? ElozoBtn : KovetkezoBtn)->setFocus();
    // The focus has just been moved to the button, which completes the field being edited.
    // Anything that changes as a result is already in m_valtozott when it is tested below.
    if (!NyilvantartasLista)
        return;
    // ValtozasokMentese gets Adatmentes as the way to save; when it returns false the step is
    // abandoned and the same partner stays on screen.
    if (m_valtozott
        && !ValtozasokMentese(QStringLiteral("Szeretné elmenteni a partner adait érintő változásokat?"), [this] { return Adatmentes(); }))
        return;
    // At the first or last row the same partner is loaded again.
    NyilvantartasLista->lepes(irany);
    // An id of 0 means that the list has no current row; the partner already open is then kept and
    // loaded again.
    if (NyilvantartasLista->aktualisId() != 0)
        SzerkesztettID = NyilvantartasLista->aktualisId();
    UgyfelAdatokbetoltese();
}

void TPartnerszerkForm::reject()
{
    // For a new partner a filled name is the sign of work worth keeping, even if it was prefilled;
    // for an existing one the change flag decides. Esc and the window's close button arrive here
    // too, as QDialog sends both through reject.
    const bool kerdes = Uj() ? !DBEditSZLANEV->text().isEmpty() : m_valtozott;
    if (kerdes && Kerdes(QStringLiteral("Biztos benne, hogy nem menti el az adatokat?"), QStringLiteral("Kérdés")) != QMessageBox::Yes)
        return;
    QDialog::reject();
}

int PartnerAdatlapNyitas(QWidget *hivo, int id, int masolandoId, const QString &hivoNeve)
{
    // While the shared editor instance is open in the background no second data sheet is started,
    // and the caller gets 0, the same as after a cancel.
    if (HatterbenNyitva(EgyPeldany<TPartnerszerkForm>()))
        return 0;
    TPartnerszerkForm form(hivo);
    // These three have to be set before exec, because the loading at show time chooses between
    // editing, copying and a new partner by them.
    form.HivoNeve = hivoNeve;
    form.SzerkesztettID = id;
    form.MasolandoID = masolandoId;
    // Gives the saved partner's id only if the window was accepted. A save made while stepping,
    // followed by a cancel, therefore returns 0.
    return form.exec() == QDialog::Accepted ? form.MentettID : 0;
}

