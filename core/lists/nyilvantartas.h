#pragma once

#include "core/common.h"
#include "core/lists/listaablak.h"

#include <QColor>
#include <QStringList>
#include <functional>

class LinkCimke;
class QComboBox;
class QSqlRecord;

// A register: a list window over a temporary table built on the server from the conditions of its
// filter dialog. Beside the list window's grid and search it shows the order of the list with its
// popup ("Sorrend:"), the "( Szűrt lista! )" marker whose hint lists the conditions, the link that
// switches the filter off (Shift+F4), the row count in the header, and paints rows by their data.
// The product, partner and document registers and the report lists configure it.
class Nyilvantartas : public ListaAblak {
    Q_OBJECT
public:
    // fejlecCim is the header text before the row count, tetelNev the word after it ("tétel").
    Nyilvantartas(const QString &fejlecCim, const QString &gridNev, int minWidth, int minHeight, QWidget *parent,
                  const QString &tetelNev = QStringLiteral("tétel"));

    // The lines of the active conditions, filled by GenerateQuery through the filter builders.
    QStringList SzuresLeiras;

    QLabel *szurtlistajelzo = nullptr;
    LinkCimke *labelszureskikapcs = nullptr;
    QLabel *SorrendLabel = nullptr;
    LinkCimke *SorrendFelirat = nullptr;
    QMenu *RendezPopup = nullptr;

    // "Szűrés kikapcsolása": the window resets its filter dialog and lists again.
    virtual void SzuresKikapcsolas() = 0;

    // The quick filter (per-user "Villámszűrés"), read at every show.
    bool VillamszuresBe = false;

protected:
    // At the start of GenerateQuery: no condition yet.
    void SzuresLeirasKezdes();
    // At its end: closes the condition lines, shows the marker and the link when there is any
    // condition, and the header with the row count.
    void SzuresLeirasLezaras();
    // The colour of a listed row (invalid: the grid's own). The base paints hidden rows (TOROLT 'T').
    virtual QColor SorSzin(const QSqlRecord &rekord) const;
    // F4: the filter dialog; after OK the list is built again from its first row.
    void SzuresMegnyitas(QDialog *szuro);
    // The quick filter on field mezo: a completed search of it writes its text into the filter
    // dialog's edit and mode list that szuroMezok gives (a text starting with "*": the rest, mode 2
    // "tartalmazza:"; else mode 0 "kezdődik:") and lists again.
    void VillamszuresBeallitas(const QString &mezo, std::function<std::pair<QComboBox *, QLineEdit *>()> szuroMezok);

private:
    void SorrendFeliratFrissites();
    void RendezPopupMegnyitas();

    QString m_fejlecCim;
    QString m_tetelNev;
};

// The opening of a register with its filter dialog around it, the one way every opener takes:
// refused while a register of the class is open (nyitott); the dialog is created and reset
// (SzuresTorlese) and szuroBeallitas sets the opener's presets; the register is created, beallitas
// sets its fields, and it is shown modally; after OK eredmeny reads the chosen row. Both windows are
// freed before it returns, the register first. True after OK.
template <class Szuro, class Register>
bool NyilvantartasMegnyitas(QWidget *parent, const Register *nyitott, const std::function<void(Szuro &)> &szuroBeallitas,
                            const std::function<void(Register &)> &beallitas, const std::function<void(Register &)> &eredmeny = {})
{
    if (HatterbenNyitva(nyitott))
        return false;
    Szuro szures(parent);
    szures.SzuresTorlese();
    szuroBeallitas(szures);
    Register nyilv(parent);
    beallitas(nyilv);
    if (nyilv.exec() != QDialog::Accepted)
        return false;
    if (eredmeny)
        eredmeny(nyilv);
    return true;
}
