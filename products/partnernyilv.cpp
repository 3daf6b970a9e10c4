#include "products/partnernyilv.h"

#include "core/widgets/ablakfejlec.h"
#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "core/dmunit.h"
#include "core/lists/keresolista.h"
#include "platform/db/query.h"
#include "products/partnerlista.h"
#include "products/partnerszures.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QShortcut>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>

TPartnernyilvForm *PartnernyilvForm = nullptr;

TPartnernyilvForm::TPartnernyilvForm(QWidget *parent)
    : Nyilvantartas(QStringLiteral("Partnernyilvántartás"), QStringLiteral("Partnernyilvantartas"), 1024, 600, parent, QStringLiteral("partner"))
{
    PartnernyilvForm = this;
    setObjectName(QStringLiteral("PartnernyilvForm"));
    setWindowTitle(QStringLiteral("Partnernyilvántartás"));
    KeresoMezo->setMaxLength(50);
    QFont bold = KeresoMezo->font();
    bold.setBold(true);
    KeresoMezo->setFont(bold);
    GombokLetrehozasa();
    connect(Lista, &KeresoLista::kivalasztas, this, &TPartnernyilvForm::GridEnter);
    Lista->KilepeskorUrites = true;
    VillamszuresBeallitas(QStringLiteral("SZLANEV"), [] { return std::pair<QComboBox *, QLineEdit *>(PartnerSzuresForm->nevszurmod, PartnerSzuresForm->nev); });
}

TPartnernyilvForm::~TPartnernyilvForm()
{
    if (PartnernyilvForm == this)
        PartnernyilvForm = nullptr;
    if (DataModule1)
        db::tryExec(DataModule1->MainConnection(), QStringLiteral("drop table if exists ") + TempTablaNev(PartnerListaTabla));
}

void TPartnernyilvForm::GombokLetrehozasa()
{
    // The partner's editor is opened from here once it is wired in; its key and key label follow
    // the mode (FormShow).
    ModositBtn = Gomb(QStringLiteral("Módosítás"), QStringLiteral("Modosit"), QKeySequence(), QString(), [] {}, &ModositKeyLabel);
    ModositBtn->setEnabled(false);
    FrissitBtn = Gomb(QStringLiteral("Frissítés"), QStringLiteral("Frissit"), QKeySequence(Qt::Key_F5), QStringLiteral("[ F5 ]"),
                      [this] { FrissitActExecute(); });
    KivalasztBtn = Gomb(QStringLiteral("Kiválasztás"), QStringLiteral("Rendben"), QKeySequence(), QStringLiteral("[ Enter ]"), [this] { accept(); });
    // In browse mode "Frissítés" stands where "Kiválasztás" does when picking.
    Jobbra(FrissitBtn);
    Jobbra(KivalasztBtn);
    connect(new QShortcut(QKeySequence(Qt::Key_F4), this), &QShortcut::activated, this, &TPartnernyilvForm::SzuresActExecute);
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this,
            [] { HelpTemakor(QStringLiteral("partnernyilvantartas.htm")); });
}

bool PartnerNyilvantartasMegnyitasa(QWidget *hivo, int KivalasztasID, const QString &KezdoKeresoSzoveg, const QString &KeresendoNev,
                                    int *UgyfelID, QString *UgyfelNev)
{
    if (!JogosultsagEllenorzes(QStringLiteral("PARTNERNYILV_BELEP")))
        return false;
    return NyilvantartasMegnyitas<TPartnerSzuresForm, TPartnernyilvForm>(
        hivo, PartnernyilvForm, [](TPartnerSzuresForm &szures) { szures.StatuszCombo->setCurrentIndex(0); },
        [&](TPartnernyilvForm &nyilv) {
            nyilv.KivalasztasID = KivalasztasID;
            nyilv.KezdoKeresoSzoveg = KezdoKeresoSzoveg;
            nyilv.KeresendoNev = KivalasztasID == 0 ? KeresendoNev : QString();
        },
        [&](TPartnernyilvForm &nyilv) {
            if (UgyfelID)
                *UgyfelID = nyilv.UgyfelQID();
            if (UgyfelNev)
                *UgyfelNev = nyilv.UgyfelQSZLANEV();
        });
}

// --- Opening ---------------------------------------------------------------------------------------

void TPartnernyilvForm::FormShow()
{
    Fejlec->SzinekBeallitasa(this, QStringLiteral("BigPartner"));
    TablazatBetumeret(wwDBGrid1);
    const bool valasztas = KivalasztasID >= 0;
    KivalasztBtn->setVisible(valasztas);
    KivalasztBtn->setDefault(valasztas);
    ModositBtn->setShortcut(valasztas ? QKeySequence(Qt::ALT | Qt::Key_D) : QKeySequence());
    ModositKeyLabel->setText(valasztas ? QStringLiteral("[ Alt+D ]") : QStringLiteral("[ Enter ]"));
    VillamszuresBe = RegOlvas(true, Kulcs::Beallitasok, QStringLiteral("Villámszűrés"), QStringLiteral("0")) == QLatin1String("1");
    Lista->RendezesiMezo = QStringLiteral("SZLANEV");
    Lista->RendezesiIrany = QStringLiteral("ASC");
    PozicioID = 0;
    ExportMegjegyzessel = false;
    GenerateQuery();

    if (KivalasztasID > 0)
        Lista->pozicionalas(KivalasztasID);
    else if (KivalasztasID == 0 && !KeresendoNev.trimmed().isEmpty())
        Lista->pozicionalasSzovegre(QStringLiteral("SZLANEV"), KeresendoNev);
    wwDBGrid1->setFocus();
    Lista->oszlopFokusz(Lista->mezoOszlop(QStringLiteral("SZLANEV")));
    if (valasztas && !KezdoKeresoSzoveg.trimmed().isEmpty())
        Lista->keresesInditas(KezdoKeresoSzoveg);
}

// --- The list --------------------------------------------------------------------------------------

PartnerListaFeltetelek TPartnernyilvForm::ListaFeltetelek() const
{
    PartnerListaFeltetelek f = PartnerSzuresForm->Feltetelek();
    f.exportMegjegyzessel = ExportMegjegyzessel;
    return f;
}

void TPartnernyilvForm::GenerateQuery()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto kurzor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    SzuresLeirasKezdes();
    const PartnerListaUtasitas utasitas = PartnerListaSQL(ListaFeltetelek());
    const QSqlDatabase conn = DataModule1->MainConnection();
    PartnerListaLetrehozas(conn, utasitas);
    SzuresLeiras = utasitas.leiras;
    Lista->setOszlopok(PartnerListaOszlopok());
    // The grid sorts the rows itself (by Lista->RendezesiMezo), so the server does not order them.
    Lista->lekerdezes(conn, QStringLiteral("select * from %1 where id>0 ").arg(TempTablaNev(PartnerListaTabla)));
    SzuresLeirasLezaras();
}

int TPartnernyilvForm::UgyfelQID() const
{
    return Lista->aktualisId();
}

QString TPartnernyilvForm::UgyfelQSZLANEV() const
{
    return Lista->aktualisRekord().value(QStringLiteral("SZLANEV")).toString();
}

// --- Filter ----------------------------------------------------------------------------------------

void TPartnernyilvForm::SzuresActExecute()
{
    SzuresMegnyitas(PartnerSzuresForm);
}

void TPartnernyilvForm::SzuresKikapcsolas()
{
    PartnerSzuresForm->SzuresTorlese();
    PozicioID = 0;
    Frissites();
}

// Enter or a double click: picks the row when picking, else opens it (once the editor is wired in).
void TPartnernyilvForm::GridEnter()
{
    if (KivalasztasID >= 0)
        accept();
    else
        ModositBtn->click();
}
