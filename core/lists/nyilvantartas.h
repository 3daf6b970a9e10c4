#pragma once

#include "core/lists/listaablak.h"

#include <QColor>
#include <QStringList>

class LinkCimke;
class QSqlRecord;

// A register: a list window over a temporary table built on the server from the conditions of its
// filter dialog. Beside the list window's grid and search it shows the order of the list with its
// popup ("Sorrend:"), the "( Szűrt lista! )" marker whose hint lists the conditions, the link that
// switches the filter off (Shift+F4), the row count in the header, and paints rows by their data.
// The product, partner and document registers and the report lists configure it.
class Nyilvantartas : public ListaAblak {
    Q_OBJECT
public:
    // fejlecCim is the header text before the row count.
    Nyilvantartas(const QString &fejlecCim, const QString &gridNev, int minWidth, int minHeight, QWidget *parent);

    // The lines of the active conditions, filled by GenerateQuery through the filter builders.
    QStringList SzuresLeiras;

    QLabel *szurtlistajelzo = nullptr;
    LinkCimke *labelszureskikapcs = nullptr;
    QLabel *SorrendLabel = nullptr;
    LinkCimke *SorrendFelirat = nullptr;
    QMenu *RendezPopup = nullptr;

    // "Szűrés kikapcsolása": the window resets its filter dialog and lists again.
    virtual void SzuresKikapcsolas() = 0;

protected:
    // At the start of GenerateQuery: no condition yet.
    void SzuresLeirasKezdes();
    // At its end: closes the condition lines, shows the marker and the link when there is any
    // condition, and the header with the row count.
    void SzuresLeirasLezaras();
    // The colour of a listed row (invalid: the grid's own). The base paints nothing.
    virtual QColor SorSzin(const QSqlRecord &rekord) const;

private:
    void SorrendFeliratFrissites();
    void RendezPopupMegnyitas();

    QString m_fejlecCim;
};
