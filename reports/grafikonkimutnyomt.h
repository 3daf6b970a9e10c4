#pragma once

#include "core/editors/parbeszedablak.h"
#include "platform/report/report.h"

#include <QImage>
#include <memory>

class LeptetoMezo;
class QCheckBox;
class QComboBox;
class QRadioButton;
class QTemporaryFile;
class TGrafikonKimutForm;
namespace report {
class ReportViewer;
}

// Prints the chart of the turnover charts window, or saves it as PDF: the chart is drawn into a
// temporary bitmap, which a one-page report shows stretched into the printable area, with its own
// whole-page viewer. The options are kept per user in "Nyomtatás".
class TGrafikonKimutNyomtForm : public ParbeszedAblak {
    Q_OBJECT
public:
    explicit TGrafikonKimutNyomtForm(TGrafikonKimutForm *grafikon, QWidget *parent = nullptr);
    ~TGrafikonKimutNyomtForm() override;

    void FormShow() override;
    // Draws the chart into a new temporary picture (white behind it when asked); false after the
    // warning when it cannot be written or read back.
    bool TempGrafFajlGeneralas();
    void TempGrafFajlTorles();
    // Lays the page out from the margins, orientation and centring.
    void ViewerFrissites();
    void BeallitasokMentese();
    void PDFKeszites();

    bool Betoltes = false;
    QString TempFajl;
    report::Report ppReport1;
    report::ReportViewer *ppViewer1 = nullptr;
    QComboBox *NyomtatoCombo = nullptr, *TalcaCombo = nullptr;
    LeptetoMezo *EditPeldanyszam = nullptr, *BalMargo = nullptr, *JobbMargo = nullptr, *FelsoMargo = nullptr, *Alsomargo = nullptr;
    QRadioButton *RBFekvo = nullptr, *RBAllo = nullptr;
    QCheckBox *CBCenter = nullptr, *CBNoHatter = nullptr;
    QPushButton *PDFBtn = nullptr;

protected:
    // "Nyomtatás" (F9).
    void OKBtnClick() override;
    void done(int result) override;

private:
    void TalcakFeltoltese();

    TGrafikonKimutForm *m_grafikon;
    std::unique_ptr<QTemporaryFile> m_tempFajl;
    QImage m_kep;
};
