#pragma once

#include "platform/report/report.h"

#include <QColor>
#include <QString>

class QWidget;

// The state of the run that every window and shared routine reads. Start-up, company entry, the
// login dialog, the settings dialog and the window routines write it; the main window fills it,
// and a routine can run without a main window (tests set what they need).
struct FutasiAllapot {
    QString ProgramUtvonal;
    QString SzamitogepNev;
    QString AktFelhasznaloNev;
    QString AktLoginNev;
    int AktFelhasznaloID = 0;
    int AktCegID = 0;
    QString EngedelyezettRaktarak;
    QString ProgramVerzio;
    // The window positions of the run ("name=x,y|...").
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
    // The PDF output options (PDFBeallitasokBetoltese).
    report::PdfOptions ExtraOptions1;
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

    // The main window while it is shown: windows without a parent centre on it.
    QWidget *FoAblak = nullptr;
};

extern FutasiAllapot Futas;

// A Windows colour number (red in the low byte) as a colour, and back.
QColor WindowsSzin(int value);
int WindowsSzinErtek(const QColor &color);

// The warehouse offered first on this computer in the company in use; 0: the company's default.
// It is kept in this computer's settings under AktGepRaktarKulcs().
int AktGepRaktarID();
QString AktGepRaktarKulcs();

// The program's version as set by the build.
QString ProgramVerzioSzoveg();
