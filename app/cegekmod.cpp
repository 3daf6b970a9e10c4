/*
 * Runs the dialog that adds or renames a company and, for a new one, builds its database. FormShow
 * resets the fields; OK leads through MentesActExecute to the checks, the row save and then, when
 * SzerkesztettID is 0, CegLetrehozas. Mezok picks the database name and leaves it in m_adatbazis
 * for CegLetrehozas, so the save has to come first. If data is to be taken over, TablakAtvetele
 * decides which tables go and in what order, and CopySQLTable moves the rows from
 * m_forrasConnection to m_cegLetrehozConnection. Both connections are closed whenever the dialog
 * is hidden.
 */
#include "app/cegekmod.h"

#include "core/widgets/ablakfejlec.h"
#include "app/cegek.h"
#include "core/common.h"
#include "core/dmunit.h"
#include "core/folyamatban.h"
#include "core/futasiallapot.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const QString CegLetrehozConnectionNev = QStringLiteral("CegLetrehozConnection");
const QString ForrasConnectionNev = QStringLiteral("ForrasConnection");
} // namespace

TCegekModForm::TCegekModForm(QWidget *parent)
    : RekordSzerkeszto(QStringLiteral("cegek"),
                       {QStringLiteral("Ezt a céget egy másik felhasználó kitörölte, így a mentés nem lehetséges!"),
                        QStringLiteral("A cég adatait egy másik felhasználó módosította, így a mentés nem lehetséges!"),
                        QStringLiteral("Az adatok mentése során hiba lépett fel, így az adatok nem lettek elmentve!")},
                       QStringLiteral("&Mentés"), QStringLiteral("cegek_rogzites.htm"), parent)
{
    setObjectName(QStringLiteral("CegekModForm"));
    // Both handles live as long as the form and are looked up by fixed names; CegLetrehozas is
    // what connects them to actual databases.
    m_cegLetrehozConnection = db::connection(CegLetrehozConnectionNev);
    m_forrasConnection = db::connection(ForrasConnectionNev);

    setMinimumWidth(420);
    DBCegekCegnev = new QLineEdit(this);
    DBCegekCegnev->setMaxLength(100);
    auto *nev = new QFormLayout;
    nev->addRow(QStringLiteral("Cég neve:"), DBCegekCegnev);

    GBAdatatvet = new QGroupBox(this);
    auto *atvet = new QVBoxLayout(GBAdatatvet);
    CBAtvet = new QCheckBox(QStringLiteral("Adatok átvétele másik cégből"), GBAdatatvet);
    ForrasCegCombo = new QComboBox(GBAdatatvet);
    auto *forras = new QFormLayout;
    forras->addRow(QStringLiteral("Cég neve:"), ForrasCegCombo);
    auto *tablak = new QGroupBox(QStringLiteral("Átvenni kívánt adatok"), GBAdatatvet);
    auto *tablaRacs = new QGridLayout(tablak);
    // Creates a box and places it by the number of boxes so far, filling two columns row by row:
    // the fifth box has n = 4 and lands in row 2, column 0. Appending it to m_tablaDobozok must
    // follow that calculation, and it is also what makes FormShow and CBAllapotAllitas reach the
    // box.
    const auto doboz = [&](const QString &objectName, const QString &text) {
        auto *box = new QCheckBox(text, tablak);
        box->setObjectName(objectName);
        const int n = int(m_tablaDobozok.size());
        tablaRacs->addWidget(box, n / 2, n % 2);
        m_tablaDobozok << box;
        return box;
    };
    CBTablaRaktar = doboz(QStringLiteral("CBTablaRaktar"), QStringLiteral("Raktárak"));
    CBTablaAFAKULCS = doboz(QStringLiteral("CBTablaAFAKULCS"), QStringLiteral("ÁFA kulcsok"));
    CBTablaCSOPORTOKP = doboz(QStringLiteral("CBTablaCSOPORTOKP"), QStringLiteral("Partnercsoportok"));
    CBTablaCSOPORTOKT = doboz(QStringLiteral("CBTablaCSOPORTOKT"), QStringLiteral("Termékcsoportok"));
    CBTablaIRSZ = doboz(QStringLiteral("CBTablaIRSZ"), QStringLiteral("Irányítószámok"));
    CBTablaMEGJEGYSABLON = doboz(QStringLiteral("CBTablaMEGJEGYSABLON"), QStringLiteral("Megjegyzés sablon"));
    CBTablaUGYFEL = doboz(QStringLiteral("CBTablaUGYFEL"), QStringLiteral("Partnernyilvántartás"));
    CBTablaTERMEK = doboz(QStringLiteral("CBTablaTERMEK"), QStringLiteral("Terméknyilvántartás"));
    CBTablaBEALLITASOK = doboz(QStringLiteral("CBTablaBEALLITASOK"), QStringLiteral("Beállítások"));
    atvet->addWidget(CBAtvet);
    atvet->addLayout(forras);
    atvet->addWidget(tablak);

    auto *tartalom = new QVBoxLayout;
    tartalom->addLayout(nev);
    tartalom->addWidget(GBAdatatvet);
    Elrendezes(tartalom);

    connect(CBAtvet, &QCheckBox::toggled, this, &TCegekModForm::CBAtvetClick);
}

// Qt expects no QSqlDatabase copy to be alive when removeDatabase runs. The members would be
// destroyed only after this body, so they are overwritten with empty handles first.
TCegekModForm::~TCegekModForm()
{
    m_cegLetrehozConnection = QSqlDatabase();
    m_forrasConnection = QSqlDatabase();
    for (const QString &nev : {CegLetrehozConnectionNev, ForrasConnectionNev}) {
        db::close(nev);
        QSqlDatabase::removeDatabase(nev);
    }
}

void TCegekModForm::SzinekBeallitasa()
{
    Fejlec->SzinekBeallitasa(this, QStringLiteral("BigCegek"));
}

// Hiding ends the use of both databases, but the handles stay valid, so the same form can be shown
// again and reconnect. CegLetrehozas has finished by then, because MentesActExecute calls accept()
// after it.
void TCegekModForm::hideEvent(QHideEvent *event)
{
    m_cegLetrehozConnection.close();
    m_forrasConnection.close();
    ParbeszedAblak::hideEvent(event);
}

void TCegekModForm::CBAllapotAllitas(bool Enabled)
{
    for (QCheckBox *box : m_tablaDobozok)
        box->setEnabled(Enabled);
}

// Runs on each toggle of CBAtvet and is also called directly by FormShow. It only enables or
// disables the boxes; their ticks survive switching the takeover off, which is why the later code
// tests CBAtvet first.
void TCegekModForm::CBAtvetClick()
{
    CBAllapotAllitas(CBAtvet->isChecked());
    ForrasCegCombo->setEnabled(CBAtvet->isChecked());
}

// Puts the form in its starting state for each showing: the takeover group is hidden and unticked,
// and comes back only for a new company when there is a company to copy from.
void TCegekModForm::FormShow()
{
    SzinekBeallitasa();
    GBAdatatvet->hide();
    CBAtvet->setChecked(false);
    // setChecked emits toggled only when the state changes, so an already unticked box would leave
    // the controls below it enabled without this call.
    CBAtvetClick();
    for (QCheckBox *box : m_tablaDobozok)
        box->setChecked(false);
    const QSqlDatabase rendszer = DataModule1->RendszerConnection();
    if (SzerkesztettID != 0) {
        setWindowTitle(QStringLiteral("Cég módosítása"));
        const QSqlRecord ceg = SzerkesztettSor();
        // An empty record means the row vanished before the dialog opened. The reject is posted
        // through a timer so that it runs from the event loop, after the showing now in progress
        // has returned.
        if (ceg.isEmpty()) {
            Figyelmeztetes(QStringLiteral("Ezt a céget egy másik felhasználó törölte a rendszerből!"), QStringLiteral("Figyelmeztetés"));
            QTimer::singleShot(1, this, &QDialog::reject);   // AzonnaliBezaras
            return;
        }
        DBCegekCegnev->setText(ceg.value(QStringLiteral("cegnev")).toString());
    } else {
        setWindowTitle(QStringLiteral("Új cég rögzítése"));
        DBCegekCegnev->clear();
        ForrasCegCombo->clear();
        QSqlQuery cegek = db::exec(rendszer, QStringLiteral("select ID,CEGNEV,ADATBAZIS from CEGEK order by cegnev"));
        while (cegek.next()) {
            ForrasCegCombo->addItem(cegek.value(1).toString(), cegek.value(0).toInt());
            // The database name sits in the role after the id, and CegLetrehozas reads it from
            // there to connect to the source company.
            ForrasCegCombo->setItemData(ForrasCegCombo->count() - 1, cegek.value(2).toString(), Qt::UserRole + 1);
        }
        ForrasCegCombo->setCurrentIndex(ForrasCegCombo->count() > 0 ? 0 : -1);
        // With no company on record there is nothing to copy, so the group stays hidden and
        // CBAtvet stays unticked.
        GBAdatatvet->setVisible(ForrasCegCombo->count() > 0);
    }
    Fejlec->setFelirat(windowTitle());
    adjustSize();
    AblakKozepre(this, parentWidget());
    DBCegekCegnev->setFocus();
    MentettID = 0;
}

// Checks run from the name to the takeover choices and stop at the first failure, which Hiba
// reports together with the control concerned.
bool TCegekModForm::EllenorzesOK()
{
    OKBtn->setFocus();
    // The trimmed text is written back to the field because Mezok reads the name from there; a
    // name of spaces alone becomes empty and is refused.
    DBCegekCegnev->setText(DBCegekCegnev->text().trimmed());
    const QString cegnev = DBCegekCegnev->text();
    if (cegnev.isEmpty())
        return Hiba(QStringLiteral("Kérem, adja meg a cég nevét!"), DBCegekCegnev);
    const QSqlDatabase rendszer = DataModule1->RendszerConnection();
    // Leaving out the edited id lets a company keep its own name: when editing id 5, row 5 does
    // not count as a duplicate. The name is substituted last, so a %1 typed in it is not taken for
    // a placeholder.
    if (RekordSzam(rendszer, QStringLiteral("id"), QStringLiteral("cegek"),
                   QStringLiteral("id<>%1 and cegnev='%2'").arg(SzerkesztettID).arg(SQLSzoveg(cegnev, false)))
        > 0)
        return Hiba(QStringLiteral("Ilyen cégnév már szerepel a nyilvántartásban!"), DBCegekCegnev);
    // Partners and products need the tables they build on, so ticking one without the other is
    // refused here. TablakAtvetele relies on this and does not check the combinations again.
    if (CBAtvet->isChecked()) {
        if (CBTablaUGYFEL->isChecked() && !CBTablaCSOPORTOKP->isChecked())
            return Hiba(QStringLiteral("A partnernyilvántartás átvétele csak a partnercsoportok átvételével együtt lehetséges!"), CBTablaUGYFEL);
        if (CBTablaTERMEK->isChecked()
            && !(CBTablaAFAKULCS->isChecked() && CBTablaCSOPORTOKT->isChecked() && CBTablaBEALLITASOK->isChecked()))
            return Hiba(QStringLiteral("A terméknyilvántartás átvétele csak az ÁFA kulcsok, a termékcsoportok és a beállítások átvételével "
                                       "együtt lehetséges!"),
                        CBTablaTERMEK);
    }
    return true;
}

// The company list is kept in the system database, not in the databases of the companies.
QSqlDatabase TCegekModForm::Kapcsolat() const
{
    return DataModule1->RendszerConnection();
}

// A rename changes only the name; the database keeps its name.
QList<MezoErtek> TCegekModForm::Mezok()
{
    QList<MezoErtek> mezok{{QStringLiteral("cegnev"), DBCegekCegnev->text()}};
    // Only a new row gets a database name. It is kept in m_adatbazis so that CegLetrehozas creates
    // the database under exactly the name that was saved.
    if (SzerkesztettID == 0) {
        m_adatbazis = AdatbazisNevGeneralas(DBCegekCegnev->text());
        mezok.append({QStringLiteral("adatbazis"), m_adatbazis});
    }
    return mezok;
}

bool TCegekModForm::Adatmentes()
{
    return EllenorzesOK() && RekordMentes();
}

// A failed check or save keeps the dialog open with the input intact. Once the row is saved the
// dialog closes even if building the database fails, since CegLetrehozas returns no result.
void TCegekModForm::MentesActExecute()
{
    if (!Adatmentes())
        return;
    if (SzerkesztettID == 0)
        CegLetrehozas();
    accept();
}

// The new company's database with its tables; a step that fails has said so, and the company row
// stays (its database is created at the first entry).
void TCegekModForm::CegLetrehozas()
{
    // The copy calls processEvents, so without this a second click on OK could start another save
    // in the middle of it. The guard enables the form again on every return path.
    setEnabled(false);
    const auto vege = qScopeGuard([this] { setEnabled(true); });
    const FutasiAllapot &m = Futas;
    const bool atvetel = CBAtvet->isChecked();
    // The source is connected before anything is created, so an unreachable source company ends
    // the work without a new database.
    if (atvetel
        && !Kapcsolodas(m_forrasConnection, m.SQLJelszo, m.SQLFelhasznalo, ForrasCegCombo->currentData(Qt::UserRole + 1).toString(),
                        m.Adatforras, false))
        return;
    Folyamatban().Mutat();
    bool ok = AdatbazisKapcsolodas(m_cegLetrehozConnection, m_adatbazis, Folyamatban().UzenetLabel);
    Folyamatban().close();
    if (!ok)
        return;
    Folyamatban().Mutat();
    ok = CegesTablakEllenorzese(m_cegLetrehozConnection, Folyamatban().UzenetLabel, !atvetel);
    Folyamatban().close();
    if (ok && atvetel)
        TablakAtvetele();
}

// The chosen master tables, each after the tables its rows refer to.
void TCegekModForm::TablakAtvetele()
{
    const QSqlDatabase cel = m_cegLetrehozConnection;
    // The result is false both for an unticked box and for a failed copy. Where the two must be
    // told apart, as for afakulcs, the tick is tested separately.
    const auto atvesz = [this](QCheckBox *box, const QString &idField, const QString &table) {
        return box->isChecked() && CopySQLTable(idField, table, box->text());
    };
    const QString id = QStringLiteral("ID");
    const bool raktar = atvesz(CBTablaRaktar, id, QStringLiteral("RAKTAR"));
    const bool afakulcs = !CBTablaAFAKULCS->isChecked() || atvesz(CBTablaAFAKULCS, id, QStringLiteral("AFAKULCS"));
    // Both kinds of group share the CSOPORTOK table, so it is copied whole if either box is ticked
    // and the unwanted kind is deleted afterwards. With only partner groups ticked, the rows with
    // TIPUS 'T' go and those with 'P' stay.
    bool csoport = true;
    if (CBTablaCSOPORTOKP->isChecked() || CBTablaCSOPORTOKT->isChecked()) {
        csoport = CopySQLTable(id, QStringLiteral("CSOPORTOK"), QStringLiteral("Csoportok"));
        if (csoport && !CBTablaCSOPORTOKT->isChecked())
            db::tryExec(cel, QStringLiteral("DELETE FROM CSOPORTOK WHERE TIPUS='T'"));
        if (csoport && !CBTablaCSOPORTOKP->isChecked())
            db::tryExec(cel, QStringLiteral("DELETE FROM CSOPORTOK WHERE TIPUS='P'"));
    }
    // An empty id field means no ordering, no kept identity values and no sequence adjustment in
    // CopySQLTable.
    atvesz(CBTablaIRSZ, QString(), QStringLiteral("IRSZ"));
    atvesz(CBTablaMEGJEGYSABLON, id, QStringLiteral("MEGJEGYSABLON"));
    if (csoport)
        atvesz(CBTablaUGYFEL, id, QStringLiteral("UGYFEL"));
    // Products are skipped if the VAT rates or groups failed to copy, as their rows would point to
    // missing ones. POLCHELY has no box of its own and follows only when both the products and the
    // warehouses were copied.
    if (afakulcs && csoport && atvesz(CBTablaTERMEK, id, QStringLiteral("TERMEK")) && raktar)
        CopySQLTable(QString(), QStringLiteral("POLCHELY"), QStringLiteral("Polchelyek"));
    if (atvesz(CBTablaBEALLITASOK, QString(), QStringLiteral("BEALLITASOK"))) {
        // This setting is particular to the source company and is not carried over.
        db::tryExec(cel, QStringLiteral("DELETE FROM BEALLITASOK WHERE CIM='CEGNEV_MASODIK_SOR'"));
        // The copied settings belong to a database of this program's build: the first entry must
        // not treat it as new (and load the postcodes over the copied ones).
        db::tryExec(cel, QStringLiteral("insert into beallitasok (cim,ertek) values ('Build',?) on conflict (cim) do update set ertek=excluded.ertek"),
                    {QString::number(BuildSzam(Futas.ProgramVerzio))});
        // The logo has no box of its own; it comes along with the settings.
        CopySQLTable(id, QStringLiteral("LOGO"), QStringLiteral("Céges logo"));
    }
}

// Copies every row of Table from the source company's database, keeping the ids of IdField;
// identity columns other than IdField are left to the server, BUILDNO starts at 0. A failed copy
// leaves the table empty.
bool TCegekModForm::CopySQLTable(const QString &IdField, const QString &Table, const QString &Caption)
{
    Folyamatban().Mutat(Caption + QStringLiteral(" átvétele"));
    // Lets the progress window paint before the queries below block the event loop.
    QApplication::processEvents();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto vege = qScopeGuard([] {
        QApplication::restoreOverrideCursor();
        Folyamatban().close();
    });
    const QSqlDatabase cel = m_cegLetrehozConnection;
    const bool idMezo = !IdField.trimmed().isEmpty();

    QSqlQuery forras(m_forrasConnection);
    // Numeric values are fetched as strings, so decimals reach the new database without being
    // rounded through a double.
    forras.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!forras.exec(QStringLiteral("select * from ") + Table + (idMezo ? QStringLiteral(" \norder by ") + IdField : QString())))
        return Hiba(QStringLiteral("Az átvenni kívánt %1 tábla megnyitása nem sikerült!").arg(Table), nullptr);
    // Clears rows the table may already hold, which could clash with the copied ids, and restarts
    // its identity counters. The same statement cleans up after a failed copy.
    const QString urites = QStringLiteral("TRUNCATE TABLE %1 RESTART IDENTITY").arg(Table);
    if (!db::tryExec(cel, urites))
        return Hiba(QStringLiteral("Az új céghez létrehozott adatbázis %1 táblájának kiürítése nem sikerült!").arg(Table), nullptr);
    QSqlQuery celTabla(cel);
    // Returns no rows; it is run only to learn the columns of the target table.
    if (!celTabla.exec(QStringLiteral("select * from %1 where false").arg(Table)))
        return Hiba(QStringLiteral("Az új cég %1 táblájának megnyitása nem sikerült!").arg(Table), nullptr);
    const QSqlRecord celMezok = celTabla.record();
    const QSqlRecord forrasMezok = forras.record();
    // Equal counts plus every target name being found in the source mean the same set of columns,
    // whatever their order: (ID, NEV) matches (NEV, ID), but not (ID, NEV, CIM). The target has
    // already been emptied at this point.
    bool egyezik = celMezok.count() == forrasMezok.count();
    for (int i = 0; i < celMezok.count(); ++i)
        egyezik = egyezik && forrasMezok.indexOf(celMezok.fieldName(i)) >= 0;
    if (!egyezik)
        return Hiba(QStringLiteral("Az átvenni kívánt %1 tábla adatstruktúrája elavult vagy nem megfelelő, ezért annak tartalma nem vehető át!")
                        .arg(Table),
                    nullptr);

    QStringList identitas;
    // PostgreSQL folds unquoted names to lower case, hence lower() on the upper-case table name.
    QSqlQuery identitasOszlopok = db::exec(cel, QStringLiteral("select column_name from information_schema.columns where "
                                                               "table_schema=current_schema() and table_name=lower(?) and is_identity='YES'"),
                                           {Table});
    while (identitasOszlopok.next())
        identitas << identitasOszlopok.value(0).toString();
    QStringList oszlopok;
    for (int i = 0; i < celMezok.count(); ++i) {
        const QString mezo = celMezok.fieldName(i);
        // With IdField "ID" an identity column id is inserted with its old value, so references
        // from other tables still match. With an empty IdField it is left out and numbered afresh.
        if (!identitas.contains(mezo, Qt::CaseInsensitive) || mezo.compare(IdField, Qt::CaseInsensitive) == 0)
            oszlopok << mezo;
    }
    const QString beszuras = QStringLiteral("insert into %1 (%2) values (%3)")
                                 .arg(Table, oszlopok.join(QLatin1Char(',')), QStringList(oszlopok.size(), QStringLiteral("?")).join(QLatin1Char(',')));

    Folyamatban().Lepesek(forras.size());
    // The inserts and the sequence adjustment form one transaction, so a failing row undoes those
    // before it.
    const bool ok = db::transaction(cel, [&] {
        while (forras.next()) {
            Folyamatban().Lepes();
            QApplication::processEvents();
            QVariantList ertekek;
            // Values are looked up by name in the order of oszlopok, which also produced the
            // placeholders, so a different column order in the source does no harm.
            for (const QString &mezo : oszlopok)
                ertekek << (mezo.compare(QLatin1String("BUILDNO"), Qt::CaseInsensitive) == 0 ? QVariant(0) : forras.value(mezo));
            db::exec(cel, beszuras, ertekek);
        }
        // New rows of the table get ids above the copied ones.
        if (idMezo)
            db::exec(cel, QStringLiteral("select setval(pg_get_serial_sequence(lower(?), lower(?)), max(%1)) from %2 having max(%1) is not null")
                              .arg(IdField, Table),
                     {Table, IdField});
    });
    if (!ok) {
        Figyelmeztetes(QStringLiteral("A(z) %1 átvétele során hiba lépett fel!").arg(Caption), QStringLiteral("Figyelmeztetés"));
        db::tryExec(cel, urites);
        return false;
    }
    return true;
}
