#pragma once

#include "core/beallitaskulcsok.h"
#include "core/editors/parbeszedablak.h"

#include <QColor>
#include <QList>

class QCheckBox;
class QComboBox;
class QToolButton;

// How the company's documents look when printed: their font, the emphasis of line names and
// notes, grid, numbering, quantity total, framed header, header on every page and the shading
// colour, all kept as company settings. Opened from the settings dialog's company panel, whose
// right it shares.
class TStilusBeallForm : public ParbeszedAblak {
    Q_OBJECT
public:
    explicit TStilusBeallForm(QWidget *parent);

    QComboBox *BetutipusBiz = nullptr;
    QCheckBox *CBNevVastag = nullptr;
    QCheckBox *CBMegjegyDolt = nullptr;
    QCheckBox *CBRacsozas = nullptr;
    QCheckBox *CBSorszamozas = nullptr;
    QCheckBox *CBMennySum = nullptr;
    QCheckBox *CBkeret = nullptr;
    QCheckBox *CBFejlecMindenOldalon = nullptr;
    // The shading colour's swatch: a click opens the colour dialog.
    QToolButton *CO_bizonylatsatir = nullptr;

    QColor SatirSzin() const { return m_satirSzin; }
    void FormShow() override;
    void MentesActExecute();

protected:
    void OKBtnClick() override { MentesActExecute(); }

private:
    // A switch of the style: its box and its setting.
    struct Kapcsolo {
        QCheckBox *doboz;
        BeallitasTetel tetel;
    };

    QCheckBox *KapcsoloLetrehozas(const QString &felirat, const BeallitasTetel &tetel);
    void SatirBeallitas(const QColor &szin);
    void SatirValasztas();

    QList<Kapcsolo> m_kapcsolok;   // in the order they are written
    QColor m_satirSzin;
};

