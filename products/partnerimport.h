#pragma once

#include "core/editors/excelimport.h"

class QComboBox;
class QSqlRecord;

// The partner import: in mode 'U' every accepted sheet row becomes a new partner; in mode 'M' it
// updates the partner whose code (its id) stands in the key column, in the columns chosen. The rows
// read wait in "#tempugyfel" until the final write.
class TPartnerImportForm : public ExcelImportAblak {
    Q_OBJECT
public:
    explicit TPartnerImportForm(QChar importMod, QWidget *parent = nullptr);

    const QChar ImportMod;
    QComboBox *OszlopAzo = nullptr;
    // The field combos by their settings names ("OszlopSzlaNev", ...).
    QComboBox *Oszlop(const QString &nev) const;
    QComboBox *OszlopSzlaNev = nullptr;
    QComboBox *OszlopKedvezmeny = nullptr;

protected:
    bool Oldal1Ellenorzes() override;
    bool Oldal2Ellenorzes() override;
    void BeolvasasKezdete() override;
    void SorBeolvasas(int r) override;
    void BeolvasasVege() override;
    QString ElonezetSQL() const override;
    bool ImportalasVeglegesitese() override;
    void showEvent(QShowEvent *event) override;

private:
    bool PartnerIras(const QSqlRecord &sor, QStringList &figyelmeztetesek);

    QString m_alapOrszag;
    bool m_megjelenitve = false;
};

