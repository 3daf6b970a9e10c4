#pragma once

#include "core/editors/parbeszedablak.h"

#include <QList>

class OsszegMezo;
class QSqlDatabase;
struct BizonylatSor;

// Gives every line of an unsaved delivery note one discount percent (a negative one is a surcharge)
// and recomputes the lines in the editor's temporary line table. The discount always starts from the
// undiscounted unit price, so a new percent replaces the old one instead of compounding.
class TBizonylatAtarazasForm : public ParbeszedAblak {
    Q_OBJECT
public:
    explicit TBizonylatAtarazasForm(QWidget *parent = nullptr);

    // Set by the editor before showing.
    QString AtarazandoTabla;   // its temporary line table ("#tempszallitobiztetel")
    int EgysegarTizedesek = 2;
    int ReszosszegTizedesek = 0;

    OsszegMezo *EditKedvezmeny = nullptr;

    void FormShow() override;
    void RendbenActExecute();
    // Recomputes every line with the percent of the edit; false, after the warning, when nothing
    // was changed.
    bool AtarazasFunc();

public slots:
    void reject() override;

protected:
    void OKBtnClick() override { RendbenActExecute(); }

private:
    // The lines with their new discount and prices (elutasitott counts the products that refuse a
    // discount); false when a line cannot take them.
    bool UjSorok(const QSqlDatabase &conn, double szazalek, bool brutto, QList<BizonylatSor> &sorok, int &elutasitott) const;
    // Writes the new discounts and prices of the lines in one transaction; false when rolled back.
    bool SorokIrasa(const QSqlDatabase &conn, const QList<BizonylatSor> &sorok) const;

    bool m_fut = false;
};

