#pragma once

#include <QColor>
#include <QMainWindow>
#include <QString>
#include <QStringList>

class QLabel;
class QFrame;
class TSplashForm;
class QApplication;

// The main window. Its fields are the state of the run that every window reads.
class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainForm(QWidget *parent = nullptr);
    ~TMainForm() override;

    // The start-up sequence, run while the splash is up. False: the program must end.
    bool FormCreate(const QStringList &arguments, TSplashForm *splash);
    // The checks of the first show.
    void FormShow();
    void SzinekBeallitasa();

    // Start-up steps that other windows and tests call on their own.
    void TelepitesiErtekekBetoltese();
    void ParancssorFeldolgozas(const QStringList &arguments);
    void AdatforrasNormalizalas();
    void FelhasznaloiErtekekBetoltese();

    // Run state.
    QString ProgramUtvonal;
    QString SzamitogepNev;
    QString AktFelhasznaloNev;
    QString AktLoginNev;
    int AktFelhasznaloID = 0;
    int AktCegID = 0;
    QString EngedelyezettRaktarak;
    QString ProgramVerzio;
    QString AblakPoziciok;
    QString WindowsVerzio;
    QString SQLFelhasznalo;
    QString SQLJelszo;
    QString Adatforras;
    QString SzerverNev;
    QString PeldanyNev;
    int MennyisegTizedes = 0;
    int EgysegarTizedes = 0;
    int ReszosszegTizedes = 0;
    int VegosszegTizedes = 0;
    int FizetendoTizedes = 0;
    bool EnterNavigacio = true;
    bool TermekSzuresMegtartas = false;
    int GridBetumeret = 8;
    bool ResetParameter = false;
    bool KepPDFParameter = false;
    bool NyomtatasiFontKorrekcio = false;
    QString SzerverTizedesJel = QStringLiteral(".");
    // The short date format of the run, without blanks.
    QString RovidDatumFormatum;

    // The palette.
    QColor HatterSzin;
    QColor FejlecSzin;
    QColor FejlecBetuSzin;
    QColor LinkBetuSzin;
    QColor FejlecCsikSzin;
    QColor MunkateruletSzin;
    QColor GombSzin;
    QColor FigyelemDobozSzin;
    QColor FigyelemKeretSzin;
    QColor FigyelmeztetoSzin;
    QColor ToroltSorSzin;
    QColor FigyelemSorSzin;
    QColor AktualisSorSzin;
    QColor ListaSatirozasSzin;

    // Header of the window.
    QLabel *AblakFejFelirat = nullptr;
    QLabel *LabelVerzioFelirat = nullptr;
    QLabel *LabelVerzio = nullptr;
    QLabel *LabelNevjegy = nullptr;
    QLabel *FeliratCegnev = nullptr;
    QFrame *Fejlec = nullptr;
    QFrame *FejlecCsik = nullptr;
    QFrame *Munkaterulet = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FeluletLetrehozasa();
    bool m_elsoMegjelenes = true;
};

extern TMainForm *MainForm;

// A Windows colour number (red in the low byte) as a colour, and back.
QColor WindowsSzin(int value);
int WindowsSzinErtek(const QColor &color);

// The program's version as set by the build.
QString ProgramVerzioSzoveg();

// Hungarian locale and Qt's Hungarian texts for the whole program, and its name for the settings.
void AlkalmazasElokeszitese(QApplication &app);
