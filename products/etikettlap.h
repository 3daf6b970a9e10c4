#pragma once

#include "platform/report/report.h"

#include <QList>
#include <QRectF>
#include <QString>
#include <functional>
#include <memory>

#include <QObject>

class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLayout;
class QSpinBox;
class QWidget;

namespace report {
class TableSource;
}

// A sheet of self-adhesive labels, every length in millimetres: the paper (in portrait terms; a
// rotated sheet is printed in landscape), the page margins, equal columns and rows of labels, the
// margins inside each label, and the first position to print on, so that a partly used sheet can
// be finished. Labels fill the sheet column by column, top to bottom, then the next column.
struct EtikettLap {
    double szelesseg = 210;
    double hosszusag = 297;
    bool elforgatott = false;
    double lapFelso = 0, lapAlso = 0, lapBal = 0, lapJobb = 0;
    int oszlopok = 3;
    int sorok = 8;
    double felso = 6, also = 6, bal = 6, jobb = 6;
    int elsoOszlop = 1;
    int elsoSor = 1;

    // Page margins that leave no room between them are dropped.
    void MargoJavitas();
    report::PageSetup Oldal() const;
    double NyomtathatoSzelesseg() const;
    double NyomtathatoMagassag() const;
    double OszlopSzelesseg() const { return NyomtathatoSzelesseg() / oszlopok; }
    // The printable height shared by the rows, lowered by a thousandth of a millimetre at a time
    // while the rows would not fit in it.
    double EtikettMagassag() const;
    int HelyekLaponkent() const { return oszlopok * sorok; }
    // The 1-based position of the first label on the first sheet.
    int KezdoPozicio() const { return (elsoOszlop - 1) * sorok + elsoSor; }
    // The label at a 0-based position of a sheet, within the printable area.
    QRectF Etikett(int hely) const;
    // The sheets that etikettek labels take from the first position on; at least one.
    int LapSzam(int etikettek) const;
    // The label number (0-based) printed at a position of a sheet; -1 for an empty place.
    int EtikettSzam(int lap, int hely, int etikettek) const;
};

// A report of etikettek labels on lap: one band per sheet holding every place of it. terv adds the
// items of one label at its rectangle (band coordinates); kitoltes fills them for a label number
// (the items terv added, in order), and the items of an empty place are hidden.
void EtikettRiport(report::Report &riport, std::unique_ptr<report::TableSource> &lapok, const EtikettLap &lap, const QString &nev,
                   int etikettek, const std::function<void(report::Band &, const QRectF &)> &terv,
                   const std::function<void(const QList<report::Item *> &, int)> &kitoltes);

// A stored length ("12.5" or "12,5"); alap when it is none.
double TaroltSzam(const QString &szoveg, double alap);

// The controls of a sheet, shared by the label windows and kept per user in "Nyomtatás" under the
// window's prefix: the first position ("Első pozíció helye:"), the paper and its margins ("Lap
// beállítások:", with the rotation when the window offers it) and the labels ("Etikett
// beállítások:"). Changing the columns or rows caps the first position.
class EtikettLapVezerlok : public QObject {
    Q_OBJECT
public:
    EtikettLapVezerlok(QWidget *ablak, double minSzelesseg, double minHosszusag, bool forgathato);

    QSpinBox *ElsoOszlop = nullptr;
    QSpinBox *ElsoSor = nullptr;
    QComboBox *TajolasCombo = nullptr;   // only when the sheet may be rotated
    QDoubleSpinBox *LapSzelesseg = nullptr;
    QDoubleSpinBox *LapHosszusag = nullptr;
    QDoubleSpinBox *LapBal = nullptr;
    QDoubleSpinBox *LapJobb = nullptr;
    QDoubleSpinBox *LapFelso = nullptr;
    QDoubleSpinBox *LapAlso = nullptr;
    QSpinBox *Oszlopok = nullptr;
    QSpinBox *Sorok = nullptr;
    QDoubleSpinBox *EtBal = nullptr;
    QDoubleSpinBox *EtJobb = nullptr;
    QDoubleSpinBox *EtFelso = nullptr;
    QDoubleSpinBox *EtAlso = nullptr;
    QGroupBox *ElsoCsoport = nullptr;
    QGroupBox *LapCsoport = nullptr;
    QGroupBox *EtikettCsoport = nullptr;

    EtikettLap Lap() const;
    // The window's content: the first position over the window's own groups at the left, the
    // paper and the labels at the right.
    QLayout *Elrendezes(const QList<QWidget *> &sajat) const;
    void Betoltes(const QString &elotag);
    // Page margins that leave no room are dropped first; the paper is stored in tenths of a millimetre.
    void Mentes(const QString &elotag);

signals:
    void valtozas();
};
