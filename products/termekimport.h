#pragma once

#include "core/common.h"
#include "core/editors/excelimport.h"

#include <QHash>

class QComboBox;
class QLabel;
class QSqlRecord;

// The product import: in mode 'U' every accepted sheet row becomes a new product; in mode 'M' it
// updates the product found by its id, name, product code or item number, in the columns chosen.
// The rows read wait in "#temptermek" until the final write.
class TTermekImportForm : public ExcelImportAblak {
    Q_OBJECT
public:
    explicit TTermekImportForm(QChar importMod, QWidget *parent = nullptr);

    const QChar ImportMod;

    // Page 1 in mode 'M': the key.
    QComboBox *TermekAzonCombo = nullptr;
    QComboBox *OszlopAzo = nullptr;
    // Page 2.
    QComboBox *OszlopMegnevezes = nullptr;
    QComboBox *OszlopMee = nullptr;
    QComboBox *OszlopNettoar = nullptr;
    QComboBox *OszlopBruttoar = nullptr;
    QComboBox *OszlopAfakulcs = nullptr;
    QComboBox *OszlopTermekkod = nullptr;
    QComboBox *OszlopCikkszam = nullptr;
    QComboBox *OszlopVTSZ = nullptr;
    QComboBox *OszlopCsoport1 = nullptr;
    QComboBox *OszlopMegjegyzesSzla = nullptr;
    QComboBox *OszlopMegjegyzes = nullptr;
    QComboBox *OszlopMinKeszlet = nullptr;
    QComboBox *OszlopRMinKeszlet = nullptr;
    QComboBox *OszlopKeszletkezeles = nullptr;
    QComboBox *OszlopPolchely = nullptr;
    QComboBox *RaktarCombo = nullptr;
    QLabel *LabelMinKeszlet = nullptr;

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
    void SorokMegjelenitese();
    bool Polchelyes() const;
    bool RMinkeszletes() const;
    // Writes one preview row; false, with its warnings, when a test failed or the product changed.
    bool TermekIras(const QSqlRecord &sor, QStringList &figyelmeztetesek);

    // Read when the reading starts.
    bool m_bruttoar = false;
    bool m_nevTiltas = false;
    bool m_kodTiltas = false;
    bool m_cikkszamTiltas = false;
    QString m_alapMee;
    int m_alapAfakod = 0;
    double m_alapKulcs = 0;
    bool m_tobbRaktar = false;
    bool m_polchelyKezeles = false;
    bool m_megjelenitve = false;
    // The VAT keys of the texts read so far, for the reading of one sheet.
    QHash<QString, TAfakulcs> m_afakulcsok;
    QList<QLabel *> m_rminSor;
    QList<QLabel *> m_keszletSor;
    QList<QLabel *> m_polchelySor;
    QList<QWidget *> m_raktarSor;
};

