/*
 * Edits one stocktake correction: a header with date, warehouse, title and note, and lines holding
 * differences between machine stock and counted stock. Loading copies the stored header and lines
 * into temporary tables; the line dialog works on those, TeteladatokFrissitese brings the grid
 * back in step, and the save writes them to the stored tables. ModositandoID drives the flow, 0
 * meaning a new correction, and must be set before the form runs. The version read at load,
 * m_betoltottBuildno, decides at save whether a modification may still replace the stored header.
 */
#include "documents/leltarkiallit.h"

#include "core/common.h"
#include "core/dmunit.h"
#include "core/szurescommon.h"
#include "core/futasiallapot.h"
#include "core/widgets/datumvalaszto.h"
#include "core/widgets/enternavigacio.h"
#include "core/widgets/gridlablec.h"
#include "core/widgets/listarendezo.h"
#include "documents/leltarimport.h"
#include "documents/leltarkiallittetel.h"
#include "documents/leltarnyomt.h"
#include "platform/db/columnmodel.h"
#include "platform/db/query.h"
#include "platform/system/system.h"

#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <QTimer>

namespace {

// Load, stock query and save run their statements on this one connection, so a transaction opened
// on it covers them.
QSqlDatabase Kapcsolat()
{
    return DataModule1->MainConnection();
}

const QString Sugo = QStringLiteral("leltarkiallit.htm");
const QString GridNev = QStringLiteral("Keszletkorrekcio_tetelek");
// Shared by the date field's upper limit and by Ellenorzesok, so both refuse a future date with
// the same words.
const QString JovobeliDatum = QStringLiteral("A korrekció dátuma nem lehet későbbi a mai napnál!");

// Builds the descriptor the constructor hands to the base class. It comes back as m_fajta, from
// which loading, checks and saving here take their table names, kind, lock key and messages.
BizonylatFajta Leltar()
{
    BizonylatFajta f(Bizonylat::Leltar);
    f.ujCim = QStringLiteral("Új leltárkorrekció rögzítése");
    f.modositasCim = QStringLiteral("Leltárkorrekció módosítása");
    f.gridNev = GridNev;
    f.sugo = Sugo;
    f.betoltesTorolte = QStringLiteral("Ezt a leltárkorrekciót egy másik felhasználó törölte a rendszerből!");
    f.mentesTorolte = QStringLiteral("Ezt a leltárkorrekciót egy másik felhasználó kitörölte, így a mentés nem lehetséges!");
    f.mentesModositotta = QStringLiteral("Ezt a leltárkorrekciót egy másik felhasználó módosította, így a mentés nem lehetséges!");
    f.nincsTetel = QStringLiteral("Kérem, rögzítsen legalább egy tételt a leltárkorrekcióhoz!");
    f.nyomtatasKerdes = QStringLiteral("Szeretné most kinyomtatni a korrekcióról készült jegyzőkönyvet?");
    f.nyomtatasHiba = QStringLiteral("A leltárkorrekció sikeresen el lett mentve, de a nyomtatás nem sikerült!\r"
                                     "Amennyiben elhárította a nyomtatást akadályozó problémát, úgy a bizonylatot bármikor utólag kinyomtathatja!");
    f.mentesHiba = QStringLiteral("A leltárkorrekció mentése során hiba lépett fel! A művelet visszavonva!");
    // The cast is unchecked. It holds because this descriptor is passed on only by the constructor
    // of TLeltarKiallitForm, so the editor received is one; using the descriptor for another
    // editor class would make the cast invalid.
    f.excelBeolvasas = [](BizonylatSzerkeszto &szerkeszto) {
        return std::unique_ptr<ExcelImportAblak>(std::make_unique<TLeltarImportForm>(&static_cast<TLeltarKiallitForm &>(szerkeszto)));
    };
    return f;
}

// The grid's columns in design order.
QList<ListaOszlopLeiras> Oszlopok()
{
    // The field names must match columns of the select in TeteladatokFrissitese, because
    // GridElrendezes looks them up by name; QSqlRecord ignores case, so TERMEKID finds termekid.
    // The list is built anew at each call and so picks up the current quantity decimals.
    return {{QStringLiteral("TERMEKID"), QStringLiteral("Sorszám"), 9},
            {QStringLiteral("TERMEKNEV"), QStringLiteral("Termék neve"), 50},
            {QStringLiteral("TERMEKKOD"), QStringLiteral("Termékkód"), 20},
            {QStringLiteral("CIKKSZAM"), QStringLiteral("Cikkszám"), 20},
            {QStringLiteral("MENNYISEG"), QStringLiteral("Készletkorrekció"), 16, true, Futas.MennyisegTizedes},
            {QStringLiteral("MEE"), QStringLiteral("Mee."), 5}};
}

} // namespace

TLeltarKiallitForm::TLeltarKiallitForm(QWidget *parent)
    : BizonylatSzerkeszto(Leltar(), parent)
{
    setObjectName(QStringLiteral("LeltarKiallitForm"));
    FeluletLetrehozasa();
    TetelForm = new TLeltarKiallitTetelForm(this);
}

TLeltarKiallitForm::~TLeltarKiallitForm()
{
    // Runs before the members and the base class are destroyed, so the line dialog, which was
    // given this editor, goes while the editor is still whole.
    delete TetelForm;
}

void TLeltarKiallitForm::FeluletLetrehozasa()
{
    auto *fo = new QVBoxLayout(this);
    SorszamLabel = SzamSor(fo, QStringLiteral("Sorszám:"));

    auto *fej = new QGridLayout;
    // A correction's date is never empty: Delete and Backspace clear one of its parts, as in the other
    // editors. The upper bound is lowered to today at show.
    DBKelt = new DatumValaszto(this);
    DBKelt->setDateRange(QDate(1980, 1, 1), QDate(2099, 12, 31));
    // An emptied date is filled with today as soon as the field is left.
    connect(DBKelt, &DatumValaszto::editingFinished, this, &TLeltarKiallitForm::KeltKilepes);
    DBRaktarCombo = new QComboBox(this);
    DBCim = new QLineEdit(this);
    DBCim->setMaxLength(50);
    DBMegjegyzes = new QPlainTextEdit(this);
    DBMegjegyzes->setLineWrapMode(QPlainTextEdit::NoWrap);
    DBMegjegyzes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    NehanySoros(DBMegjegyzes);
    const auto sor = [&](int r, const QString &felirat, QWidget *w) {
        auto *cimke = new QLabel(felirat, this);
        cimke->setBuddy(w);
        fej->addWidget(cimke, r, 0);
        fej->addWidget(w, r, 1);
    };
    sor(0, QStringLiteral("Korrekció dátuma:"), DBKelt);
    sor(1, QStringLiteral("Raktár:"), DBRaktarCombo);
    sor(2, QStringLiteral("Cím, megnevezés:"), DBCim);
    sor(3, QStringLiteral("Megjegyzés:"), DBMegjegyzes);
    fej->setColumnStretch(1, 1);
    fo->addLayout(fej);

    fo->addWidget(new QLabel(QStringLiteral("Gépi- és valós raktárkészlet közötti eltérés tételes felsorolása:"), this));
    RacsLetrehozas(fo, [this] { UjTetel(); });
    // Double-click and Enter in the grid take the same route, see eventFilter.
    connect(Grid, &QTableView::doubleClicked, this, [this] { Parancs([this] { Modositas(); }); });
    fo->addWidget(Gombsor([this] { UjTetel(); }, [this] { Modositas(); }, {}, nullptr));
    // Lets eventFilter see the keys typed in the note, where Escape closes the dialog.
    DBMegjegyzes->installEventFilter(this);
    KozosBillentyuk([this] { UjTetel(); }, [this] { Modositas(); });
}

void TLeltarKiallitForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    AblakMeretBetoltes(this);
    SkalazottMinimumMeret(this, 811, 600, true);
    ModositasKulcsBeallitas();
    MentesBtn->setDefault(true);
    // The note is a multi-line field, so Enter has to remain a line break there instead of moving
    // on to the next field.
    EnterNavigacionKivul({DBMegjegyzes});
}

void TLeltarKiallitForm::Betoltes()
{
    // The order matters. The limit is in place before a date is set, and the warehouses are listed
    // before BizonylatadatokBetoltese picks one by its id; with an empty list findData gives -1
    // and no warehouse would be selected.
    DBKelt->setLegkesobbDatum(sys::today(), JovobeliDatum);
    RaktarLista();
    BizonylatadatokBetoltese();
}

// The warehouses the user may record in that are not hidden, and a modified correction's own.
void TLeltarKiallitForm::RaktarLista()
{
    // If the modified correction's own warehouse were missing from the list, loading could not
    // select it, and RaktarID would return 0 for a correction that has a warehouse.
    const QString sql = ValaszthatoTorzsLekerdezes(QStringLiteral("select ID,MEGNEVEZES,ALAPERTELMEZETT from raktar"),
                                                   QStringLiteral("id in (select raktarid from leltar where id=[paramid])"),
                                                   QStringLiteral("order by megnevezes"), ModositandoID, 0, QString(), QString(),
                                                   EngedelyezettRaktarLista());
    DBRaktarCombo->clear();
    QSqlQuery q = db::exec(Kapcsolat(), sql);
    while (q.next()) {
        DBRaktarCombo->addItem(q.value(1).toString(), q.value(0).toInt());
        // The id sits in the item's normal user data, the default flag ("T") one role above it,
        // where AlapRaktar looks for it.
        DBRaktarCombo->setItemData(DBRaktarCombo->count() - 1, q.value(2).toString() == QLatin1String("T"), Qt::UserRole + 1);
    }
}

// The user's default warehouse of this company when listed, else the default one, else the first.
int TLeltarKiallitForm::AlapRaktar() const
{
    // Example: with warehouses 2, 5 and 8 listed and 5 flagged as default, a user warehouse of 8
    // gives 8, while a user warehouse of 3 is not listed and gives 5. An empty list gives 0, which
    // findData does not find, so nothing is selected.
    const int sajat = AktGepRaktarID();
    if (sajat > 0 && DBRaktarCombo->findData(sajat) >= 0)
        return sajat;
    for (int i = 0; i < DBRaktarCombo->count(); ++i)
        if (DBRaktarCombo->itemData(i, Qt::UserRole + 1).toBool())
            return DBRaktarCombo->itemData(i).toInt();
    return DBRaktarCombo->count() > 0 ? DBRaktarCombo->itemData(0).toInt() : 0;
}

void TLeltarKiallitForm::BizonylatadatokBetoltese()
{
    // While this is set CalcOsszesen returns at once, so the refresh below does not compute totals
    // for a half-loaded form; they are computed once after it is cleared.
    m_betoltes = true;
    // Cancels a close left pending by an earlier load, which would otherwise hit the correction
    // loaded now.
    m_azonnaliBezaras->stop();
    const QSqlDatabase conn = Kapcsolat();
    TempTablaTorles(conn, FejTabla);
    // For a new correction the condition becomes id=0, and the fields get their starting values in
    // the else branch below, not from a row.
    TempTablaMasolas(conn, FejTabla, m_fajta.fejTabla, QStringLiteral("select * from %1 where id=%2").arg(m_fajta.fejTabla).arg(ModositandoID));
    m_sorok.Masolas(m_fajta.tipus, ModositandoID);
    m_sorok.ArakTorlese();
    QSqlQuery fej = db::exec(conn, QStringLiteral("select id,kelt,cim,megjegyzes,buildno,raktarid,felhasznalonev from %1").arg(TempTablaNev(FejTabla)));
    const bool van = fej.next();
    if (ModositandoID != 0) {
        setWindowTitle(m_fajta.modositasCim);
        // The correction was there when the user chose it but has no header row now. The grid is
        // refreshed, the user is told, and the close is started; the fields are not filled, and
        // m_betoltes stays set so no totals are computed.
        if (!van) {
            TeteladatokFrissitese();
            Figyelmeztetes(m_fajta.betoltesTorolte, QStringLiteral("Figyelmeztetés"));
            m_azonnaliBezaras->start();
            return;
        }
        m_id = fej.value(0).toInt();
        DBKelt->setDatum(fej.value(1).toDate());
        DBCim->setText(fej.value(2).toString());
        DBMegjegyzes->setPlainText(fej.value(3).toString());
        // Kept until the save, which replaces the stored header only if it still carries this
        // number.
        m_betoltottBuildno = fej.value(4).toInt();
        DBRaktarCombo->setCurrentIndex(DBRaktarCombo->findData(fej.value(5).toInt()));
        m_felhasznalo = fej.value(6).toString();
    } else {
        setWindowTitle(m_fajta.ujCim);
        // A proposal for display only, taken without the lock key; MentesiKiserlet asks again and
        // may get a higher number.
        m_id = KovetkezoAzonosito(QStringLiteral("LELTAR"), QStringLiteral("ID"));
        DBKelt->setDatum(sys::today());
        DBCim->clear();
        DBMegjegyzes->clear();
        m_betoltottBuildno = 0;
        DBRaktarCombo->setCurrentIndex(DBRaktarCombo->findData(AlapRaktar()));
    }
    SorszamLabel->setText(QString::number(m_id));
    TeteladatokFrissitese();
    m_betoltes = false;
    CalcOsszesen();
    // TetelRogzitesMeghivas does nothing while the form is disabled, so lines can be entered only
    // from here on.
    setEnabled(true);
    DBKelt->setFocus();
}

QDate TLeltarKiallitForm::Kelt() const
{
    // An empty field gives an invalid QDate. TetelRogzitesMeghivas calls KeltKilepes first, so the
    // line dialog opens with a real date.
    return DBKelt->ures() ? QDate() : DBKelt->datum();
}

int TLeltarKiallitForm::RaktarID() const
{
    // With nothing selected the data is an invalid QVariant and the result is 0, which the
    // warehouse check in Ellenorzesok refuses.
    return DBRaktarCombo->currentData().toInt();
}

QString TLeltarKiallitForm::RaktarNev() const
{
    return DBRaktarCombo->currentText();
}

void TLeltarKiallitForm::KeltKilepes()
{
    if (DBKelt->ures())
        DBKelt->setDatum(sys::today());
}

// --- Lines --------------------------------------------------------------------------------------

// The product's stock in the correction's warehouse up to and including its date, over every
// document kind but the stored lines of the correction being modified, plus the differences
// already entered on this correction's lines of the product but kihagyottSor.
double TLeltarKiallitForm::GepiKeszlet(int termekId, int kihagyottSor) const
{
    // The values are bound by position, so their order must follow the question marks in the
    // statement. A new correction binds five: warehouse, date, product, skipped line, product. A
    // modification puts its kind and id after the date, making seven; a new one writes null into
    // the text there and must not bind them.
    QVariantList ertekek{RaktarID(), QDateTime(Kelt(), QTime(0, 0))};
    const QString sajat = ModositandoID != 0 ? QStringLiteral("?") : QStringLiteral("null");
    if (ModositandoID != 0)
        ertekek << m_fajta.tipus << ModositandoID;
    ertekek << termekId << kihagyottSor << termekId;
    QSqlQuery q = db::exec(Kapcsolat(),
                           QStringLiteral("select case when t.keszletkezeles='T' then coalesce(%1,0) else null end as mennyiseg, "
                                          "(select round(sum(tmp.mennyiseg),6) from %2 tmp where tmp.termekid=? and tmp.id<>?) as tmpmennyiseg "
                                          "from termek t where t.id=?")
                               .arg(KeszletKifejezes(QStringLiteral("t.id"), QStringLiteral("?"), QStringLiteral("?"), sajat, sajat),
                                    TempTablaNev(TetelTabla)),
                           ertekek);
    // Example: stock 10 and another line of -3 for the same product give 7; a count of 5 then
    // needs a line of -2. An unknown product gives 0.
    return q.next() ? Kerekites(Futas.MennyisegTizedes, q.value(0).toDouble() + q.value(1).toDouble()) : 0;
}

// Completes a line with what comes from the header. The warehouse is fixed on the line here, which
// is one reason RaktarEngedelyezes locks it; the date is only a placeholder, as the real one is
// handed to m_sorok.Mentes at save, so changing the date needs no rewriting of lines.
int TLeltarKiallitForm::SorIras(BizonylatSor sor)
{
    sor.FejTipus = m_fajta.tipus;
    sor.RaktarId = RaktarID();
    sor.Datum = NullaNap();
    return m_sorok.Iras(sor);
}

// To be called after any change to the temporary lines: it reloads the grid, then brings layout,
// warehouse lock and totals in step. The select also fetches fields the grid does not show, such
// as the line's id and note.
void TLeltarKiallitForm::TeteladatokFrissitese()
{
    m_tetelek->load(Kapcsolat(),
                   QStringLiteral("select bt.termekid,bt.termeknev,bt.termekkod,bt.cikkszam,bt.mennyiseg,bt.mee,bt.id,bt.fejid,bt.megjegyzes,"
                                  "bt.fejtipus,bt.raktarid from %1 bt order by bt.id")
                       .arg(TempTablaNev(TetelTabla)));
    GridElrendezes();
    RaktarEngedelyezes();
    CalcOsszesen();
}

void TLeltarKiallitForm::GridElrendezes()
{
    // Has to be a named local: it lives until the method returns and so spans all the layout
    // changes below.
    const GridElrendezesAlatt elrendezes;
    const QSqlRecord rec = RacsAlaphelyzet();
    // The design defaults are applied first and the stored layout after them, so the user's own
    // arrangement wins where there is one.
    for (const ListaOszlopLeiras &o : Oszlopok()) {
        Grid->setColumnHidden(rec.indexOf(o.mezo), false);
        TetelOszlopBeallitas(o);
    }
    TetelElrendezesBetoltes();
    NevOszlopokIgazitasa();
    m_rendezo->setAktualisSor(AktualisSorID, Futas.AktualisSorSzin);
}

// The warehouse may change only while a new correction has no line.
void TLeltarKiallitForm::RaktarEngedelyezes()
{
    // Each line's difference was worked out against the stock of the chosen warehouse. With a line
    // of -3 entered for one warehouse, switching to another would leave a figure that has nothing
    // to do with the stock there.
    DBRaktarCombo->setEnabled(ModositandoID == 0 && TetelekSzama() == 0);
}

void TLeltarKiallitForm::CalcOsszesen()
{
    if (m_betoltes)
        return;
    MennyisegLablec(BizonylatKozosMennyiseg(Kapcsolat(), TempTablaNev(TetelTabla), QStringLiteral("true")));
    const int db = TetelekSzama();
    // Without lines the footer text is empty rather than a total of 0.
    Lablec->setSzoveg(QStringLiteral("TERMEKNEV"), db > 0 ? QStringLiteral("Összesen %1 tétel").arg(db) : QString());
}

void TLeltarKiallitForm::TetelRogzitesMeghivas(bool uj)
{
    if (!isEnabled())
        return;
    // Taking the focus away makes the date field finish its editing, so a date just typed counts
    // before the line dialog asks for stock by it.
    if (DBKelt->hasFocus())
        MentesBtn->setFocus();
    KeltKilepes();
    TetelForm->UjTetelMod = uj;
    TetelForm->FolyamatosRogzites = uj && BeallitasOlvas(Beall::FolyamatosRogzites) == QLatin1String("1");
    TetelForm->exec();
    // After an accepted dialog the cursor goes to the line saved, otherwise back to the line it
    // was on. The id is chosen before the reload below rebuilds the grid.
    const int id = TetelForm->result() == QDialog::Accepted ? TetelForm->MentettSorID : AktualisSorID;
    TeteladatokFrissitese();
    SorraFokusz(id);
}

void TLeltarKiallitForm::Modositas()
{
    // With no line to modify, the command opens a new one instead.
    TetelRogzitesMeghivas(TetelekSzama() == 0);
}

// --- Checks and save ----------------------------------------------------------------------------

bool TLeltarKiallitForm::Ellenorzesok(int mod)
{
    // Mode 0 covers what can be judged from the form, and Elokeszites runs it; mode 1 asks the
    // database. The future-date check stands between them and runs in both.
    if (mod == 0) {
        if (DBKelt->ures())
            return Hiba(QStringLiteral("Kérem, adja meg a korrekció dátumát!"), DBKelt);
        // The cleaned title is written back to the field, so the check and the save see the same
        // text; a title of spaces alone counts as empty.
        DBCim->setText(SortoresekCsereje(DBCim->text()).trimmed());
        if (DBCim->text().isEmpty())
            return Hiba(QStringLiteral("Kérem, adjon egy megnevezést a leltárkorrekciónak (pl. havi leltár)!"), DBCim);
        if (TetelekSzama() == 0)
            return Hiba(m_fajta.nincsTetel, Grid);
    }
    if (Kelt() > sys::today())
        return Hiba(JovobeliDatum, DBKelt);
    if (mod == 1) {
        // The warehouse, the first line whose product is gone, and the settings the attempt acts on,
        // in one statement.
        QVariantList ertekek{RaktarID(), RaktarID()};
        // This fragment goes into the statement twice, once to tell whether such a line exists and
        // once to fetch the product name of the one with the lowest id.
        const QString torolt = QStringLiteral("from %1 tmp where tmp.termekid not in (select id from termek)").arg(TempTablaNev(TetelTabla));
        // Must run before the statement does: it receives the value list as well and supplies the
        // columns placed last in the select.
        const QString beallitasok = MentesBeallitasOszlopok(ertekek);
        QSqlQuery valasz = db::exec(Kapcsolat(),
                                    QStringLiteral("select ?<>0 and exists (select 1 from raktar where id=?), exists (select 1 %1), "
                                                   "(select tmp.termeknev %1 order by tmp.id limit 1), %2")
                                        .arg(torolt, beallitasok),
                                    ertekek);
        valasz.next();
        if (!valasz.value(0).toBool())
            return Hiba(QStringLiteral("A kiválasztott raktárt egy másik felhasználó kitörölte!"), DBRaktarCombo->isVisible() ? DBRaktarCombo : nullptr);
        if (valasz.value(1).toBool())
            return Hiba(QStringLiteral("A mentés nem lehetséges mert a(z) ") + valasz.value(2).toString()
                            + QStringLiteral(" nevű terméket egy másik felhasználó kitörölte!"),
                        nullptr);
        // The statement's own answers are columns 0 to 2, so the settings begin at 3. Adding a
        // column before them means changing this number.
        MentesBeallitasokOlvasasa(valasz, 3);
    }
    return true;
}

// The header into its temporary table, under the id the correction is saved with.
void TLeltarKiallitForm::FejIras(bool sorokkal)
{
    const QSqlDatabase conn = Kapcsolat();
    const QString fej = TempTablaNev(FejTabla);
    const QString megjegyzes = DBMegjegyzes->toPlainText();
    // Emptying the table first makes the method repeatable: every save attempt writes the header
    // again, and just one row may remain.
    db::exec(conn, QStringLiteral("delete from %1").arg(fej));
    // A new correction starts at version 0, and a modification of version 4 is written as 5. An
    // empty note or user name is stored as null. The decimals setting is the quantity decimals
    // followed by three zeros, so 2 decimals give "2000".
    db::exec(conn,
             QStringLiteral("insert into %1 (id,kelt,cim,megjegyzes,buildno,tizedesbeallitasok,raktarid,felhasznalonev) values (?,?,?,?,?,?,?,?)").arg(fej),
             {m_id, QDateTime(Kelt(), QTime(0, 0)), DBCim->text(),
              megjegyzes.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(megjegyzes),
              ModositandoID != 0 ? m_betoltottBuildno + 1 : 0,
              // Only the quantity decimals matter to a correction.
              QString::number(Futas.MennyisegTizedes) + QStringLiteral("000"), RaktarID(),
              m_felhasznalo.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(m_felhasznalo)});
    // The save skips this, since it passes the id to m_sorok.Mentes itself.
    if (sorokkal)
        m_sorok.Belyegzes(m_id);
    SorszamLabel->setText(QString::number(m_id));
}

bool TLeltarKiallitForm::Elokeszites(bool sorokkal)
{
    if (!Ellenorzesok(0))
        return false;
    CalcOsszesen();
    // The administrator is recognised by name in any letter case and leaves the user empty, which
    // FejIras stores as null; for others the login name is kept.
    m_felhasznalo = Futas.AktFelhasznaloNev.toUpper() == QLatin1String("RENDSZERGAZDA") ? QString() : Futas.AktLoginNev;
    // The save posts the header in each of its attempts.
    if (!sorokkal)
        return true;
    // One transaction, so the header and the id stamped on the lines change together or not at
    // all.
    const bool ok = db::transaction(Kapcsolat(), [this] { FejIras(true); });
    if (!ok)
        Figyelmeztetes(QStringLiteral("Az adatok mentésének előkészítése során hiba lépett fel! A művelet visszavonva!"), QStringLiteral("Figyelmeztetés"));
    return ok;
}

// A new correction takes the id after the highest one again in every attempt, under the kind's
// lock inside the attempt's transaction: simultaneous saves queue instead of colliding on the id,
// and another workstation may have saved the proposed one meanwhile. A modification replaces only
// the version it loaded: the stored header goes under that BUILDNO, or the attempt ends with the
// reason, not to be retried.
bool TLeltarKiallitForm::MentesiKiserlet(int &id, QString &uzenet)
{
    const QSqlDatabase conn = Kapcsolat();
    if (ModositandoID == 0)
        m_id = KovetkezoAzonosito(QStringLiteral("LELTAR"), QStringLiteral("ID"), m_fajta.zarKulcs());
    // Has to follow the choice of id above and precede the copy into the stored table, which reads
    // this row.
    FejIras(false);
    if (ModositandoID != 0) {
        // Example: version 4 was loaded and another user has since saved version 5. Deleting under
        // version 4 then fails as changed, and their work is not overwritten. On success the
        // deletion also frees the id for the insert below.
        const db::Versioned torolve = db::deleteVersioned(conn, m_fajta.fejTabla, ModositandoID, m_betoltottBuildno);
        if (torolve != db::Versioned::Written) {
            uzenet = torolve == db::Versioned::Changed ? m_fajta.mentesModositotta : m_fajta.mentesTorolte;
            return false;
        }
    }
    // When modifying, the stored header is already deleted at this point, so a false return relies
    // on the attempt's transaction being rolled back.
    if (!KeszletRendben(uzenet))
        return false;
    db::exec(conn, QStringLiteral("insert into %1 (id,kelt,cim,megjegyzes,buildno,tizedesbeallitasok,raktarid,felhasznalonev) "
                                  "select id,kelt,cim,megjegyzes,buildno,tizedesbeallitasok,raktarid,felhasznalonev from %2")
                       .arg(m_fajta.fejTabla, TempTablaNev(FejTabla)));
    // The lines get the final id and the real date only here; the last argument tells whether a
    // stored correction is being replaced.
    m_sorok.Mentes(m_id, QDateTime(Kelt(), QTime(0, 0)), ModositandoID != 0);
    // The caller's id is set only on success.
    id = m_id;
    return true;
}

bool TLeltarKiallitForm::Nyomtatas(int id, bool elonezet, int elonezetTipus, const QString &fejTabla, const QString &tetelTabla)
{
    TLeltarNyomtForm nyomtatas(this);
    return nyomtatas.Nyomtatas(id, elonezet, elonezetTipus, fejTabla, tetelTabla);
}

// --- Closing and keys ---------------------------------------------------------------------------

bool TLeltarKiallitForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (watched == Grid && enter) {
            Parancs([this] { Modositas(); });
            // Consuming the key matters: Enter passed on could reach the dialog, whose default
            // button is the save.
            return true;
        }
        if (watched == DBMegjegyzes && k->key() == Qt::Key_Escape) {
            reject();
            return true;
        }
    }
    return BizonylatSzerkeszto::eventFilter(watched, event);
}

// Opens the editor for the given correction, or for a new one when the id is 0. Returns 0 without
// opening when the line dialog is found open in the background, otherwise the result of Futtatas.
int LeltarRogzitese(QWidget *hivo, int modositandoId)
{
    if (HatterbenNyitva(EgyPeldany<TLeltarKiallitTetelForm>()))
        return 0;
    TLeltarKiallitForm form(hivo);
    form.ModositandoID = modositandoId;
    return form.Futtatas();
}
