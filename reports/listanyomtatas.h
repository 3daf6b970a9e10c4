#pragma once

#include "core/editors/parbeszedablak.h"
#include "platform/report/report.h"

#include <QList>
#include <QStringList>

class QCheckBox;
class QVBoxLayout;

// The print window of a report list: a small dialog of options, each a check box kept per user in
// "Nyomtatás" as "1" or "0", under "Tartalmi beállítások:" (content) and "Stílus beállítások:"
// (style). "&Rendben" (F10) stores them, lets the window lay its report out (RiportKeszites) and
// previews it; the window closes once the user printed from the preview, else it stays for another
// try. The list's creator has already refused an empty list, a missing right and a missing printer.
class ListaNyomtatasAblak : public ParbeszedAblak {
    Q_OBJECT
public:
    report::Report ppReport1;

    void FormShow() override;

protected:
    ListaNyomtatasAblak(const QString &cim, const QString &sugoTema, QWidget *parent);

    // An option in its group (stilus: the style group), read at every show.
    QCheckBox *Opcio(const QString &felirat, const QString &sugo, const QString &nev, bool alap, bool stilus);
    // Puts the two groups together; call after the last option.
    void OpciokElrendezese();
    // The report of the list's current state: bands, source and texts.
    virtual void RiportKeszites() = 0;
    void OKBtnClick() override;

private:
    struct Opcio_ {
        QCheckBox *doboz;
        QString nev;
        bool alap;
    };
    QList<Opcio_> m_opciok;
    QVBoxLayout *m_tartalmi;
    QVBoxLayout *m_stilus;
};

// The bands every list printout shares, on an A4 landscape page in millimetres.
struct ListaCim {
    QString cim;            // centred at the top
    int sorSzam = 0;        // "( n tétel )" under it
    QString tetelNev = QStringLiteral("tétel");
    bool datum = true;      // the date and time of printing, top right
    QStringList szuresLeiras;   // printed under "Szűrőfeltételek:" when the list is filtered
    bool szurt = false;
    QString alcim;          // a line under the row count, before the filter (the list's basis)
};
// A landscape (allo: portrait) A4 page named docName, without bands, with the user's list margins
// and printer.
void ListaRiportAlap(report::Report &report, const QString &docName, bool allo = false);
// The width between the margins.
double ListaSzelesseg(const report::ReportDef &def);
// The title: the company's two list lines top left, the title and the row count centred, the
// printing time top right, and the filter's lines while the list is filtered.
void ListaCimSav(report::ReportDef &def, const ListaCim &cim);
// "n/m oldal" at the right of every page's foot.
void ListaLablecSav(report::ReportDef &def);
// The grid line across the top of a row and the shading behind every second row of a page (it
// restarts on each page, so the first row under the column titles is never shaded). The detail
// band's beforePrint calls ListaSorStilus.
void ListaSorStilusElemek(report::Band &detail, double szelesseg);
void ListaSorStilus(report::BandInstance &sor, bool racsozas, bool satirozas);
