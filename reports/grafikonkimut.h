#pragma once

#include "platform/chart/chart.h"
#include "reports/grafikonsql.h"

#include <QDialog>
#include <QStringList>
#include <array>

class AblakFejlec;
class LinkCimke;
class QAction;
class QActionGroup;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;
class TGrafikonSzuresForm;

// The series' default colours as Windows colour numbers, the third earlier year first.
inline constexpr int GrafikonAlapSzinek[4] = {11796479, 11337177, 15576423, 5728247};

// The kinds of the quick filter, in the order of its menu.
enum class VillamszuresTipus { PartnerNeve, TermekNeve, Raktar, PartnerCsoport, TermekCsoport };

// The turnover charts of issues or receipts: value, document count or quantity by weekday, day of
// month, month, quarter or year, for a chosen year and up to three earlier years beside it. The
// conditions come from the chart filter dialog (made with this window and gone with it)
// and from the quick filter; the user's choices are kept in "Grafikon" per header table.
class TGrafikonKimutForm : public QDialog {
    Q_OBJECT
public:
    explicit TGrafikonKimutForm(QWidget *parent = nullptr);

    // "SZALLITOLEVEL" or "BEVETBIZONYLAT", set by the opener before the show.
    QString BizonylatTabla;
    TGrafikonSzuresForm *Szures = nullptr;

    void FormShow();
    void FormClose();
    void GenerateQuery();
    void Frissites();
    // Builds the series of the years elsoEv to ev, ev in slot 3 and the earlier ones before it, with
    // one statement; the conditions' lines go to SzuresLeiras.
    void ForgalomStat(int elsoEv, int ev);
    // Rebuilds the four series in the checked style.
    void StilusCsere();
    // The quick filter into the filter dialog; with frissit the chart is rebuilt.
    void Villamszures(bool frissit);
    void VillamszuresTipusValtas(VillamszuresTipus tipus);
    QString GetGrafikonDocumentName() const;
    // Earlier years compared: 0 to 3.
    int Osszehasonlitas() const;
    int KivalasztottEv() const;
    int VillamszuresErtek() const;
    void VillamszuresBeallitas(int id);

    void SzuresActExecute();
    void SzuresKiActExecute();
    void FrissitActExecute();
    void NyomtatasActExecute();
    void VagolapActExecute();
    void KepMentesExecute();
    void OsszehasonlitasValasztas(int evek);
    void AlapertelmezesekVisszaallitasa();
    void EgySzinValasztas();
    void SzinValasztas();

    bool Betoltes = false;
    bool Szinkronizalas = false;
    QString Mertekegyseg;
    int Tizedesjegyek = 0;
    std::array<QColor, 4> SorozatSzinek;
    std::array<bool, 4> SorozatErtekek{true, true, true, true};
    int KivalasztottSorozat = 3;
    QStringList SzuresLeiras;
    QString GrafikonCim;
    VillamszuresTipus Villamtipus = VillamszuresTipus::TermekNeve;

    AblakFejlec *Fejlec = nullptr;
    QLabel *SzurtListaLabel = nullptr;
    LinkCimke *SzuresKiLabel = nullptr;
    QLabel *EvLabel = nullptr;
    QComboBox *EvCombo = nullptr, *BontasCombo = nullptr, *ListaCombo = nullptr, *DBVillamszures = nullptr;
    QToolButton *TargyevBtn = nullptr, *VillamszuresClearBtn = nullptr;
    LinkCimke *VillamszuresLabel = nullptr;
    chart::Chart *DBChart1 = nullptr;
    QPushButton *SzuresBtn = nullptr, *FrissitBtn = nullptr, *NyomtatasBtn = nullptr, *ExportBtn = nullptr, *NezetBtn = nullptr,
                *BezarasBtn = nullptr;

    QMenu *GrafikonMenu = nullptr, *SorozatMenu = nullptr, *VillamMenu = nullptr, *TargyevMenu = nullptr, *ExportMenu = nullptr;
    QAction *Megjelenites3D = nullptr, *ErtekItem = nullptr, *SzazalekItem = nullptr, *OszlopItem = nullptr, *VonalItem = nullptr,
            *TeruletItem = nullptr, *KorItem = nullptr, *AlapertelmezettItem = nullptr;
    QAction *EredmenyItem = nullptr, *SzinValasztasItem = nullptr, *AutomatikusItem = nullptr, *EgySzinItem = nullptr;
    QMenu *SzinMenu = nullptr;
    std::array<QAction *, 5> VillamItemek{};
    // Comparison off, then one to three earlier years.
    std::array<QAction *, 4> TargyevItemek{};
    QAction *VagolapAct = nullptr, *KepMentesAct = nullptr;

protected:
    void done(int result) override;
    void showEvent(QShowEvent *event) override;

private:
    void Felepites();
    void MenukLetrehozasa();
    void BeallitasokBetoltese();
    void EvekFeltoltese();
    void BontasValtas();
    void StilusValasztas(QAction *item);
    void MarkBeallitas();
    void OsszehasonlitasKikapcsolas();
    void AutomatikusSzinek();
    void VillamszuresListaToltes();
    void VillamszuresSzinkron();
    void SorozatMenuMegnyitas(int sorozat);
    GrafikonLekerdezes Lekerdezes() const;
    QString Kulcs(const QString &nev) const;
    chart::Style Stilus() const;
};

// The opener of the main window's two chart commands: the right GRAFIKON_BELEP (for receipts, whose
// charts show purchase values, also BESZERZESIAR_MEGTEKINT), then the chart window of the table
// with its filter dialog reset, shown modally; both are freed when it closes.
void GrafikonMeghivasa(const QString &tabla);
