#pragma once

#include "core/common.h"
#include "core/editors/excelimport.h"

#include <QHash>
#include <QSet>
#include <array>
#include <memory>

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
    void ElozetesEllenorzes(int elso, int utolso) override;
    void SorBeolvasas(int r) override;
    void BeolvasasVege() override;
    QString ElonezetSQL() const override;
    bool ImportalasVeglegesitese() override;
    void showEvent(QShowEvent *event) override;

private:
    void SorokMegjelenitese();
    bool Polchelyes() const;
    bool RMinkeszletes() const;
    // The three columns that a duplicate ban may cover, with the length they are cut to.
    struct TiltottMezo {
        bool tiltas;
        QComboBox *combo;
        int meret;
        const char *mezo;
    };
    std::array<TiltottMezo, 3> TiltottMezok() const;
    // What the products hold of a row's value of a banned column: the first and last product with
    // the value, and the value's key (null when untested).
    struct Foglaltsag {
        int elsoTermek = 0;
        int utolsoTermek = 0;
        QString kulcs;
        // A product other than termekId has the value.
        bool masikTermek(int termekId) const;
    };
    struct EllenorzottSor {
        Foglaltsag mezok[3];
    };
    // For sorok rows, the products that have each row's value of each banned column: ertekek holds
    // a column's values by row (NULL where not tested), or none for a column not tested.
    QList<EllenorzottSor> Foglaltsagok(const std::array<QStringList, 3> &ertekek, qsizetype sorok) const;
    // Whether the value row r gives to the banned column of that index is taken: by a product
    // other than termekId, or by a row kept before.
    bool Foglalt(int r, int mezo, int termekId) const;
    // The banned columns of the rows read, looked up again as the write begins.
    QList<EllenorzottSor> IrasElottiTesztek(const QList<QSqlRecord> &sorok) const;
    // Writes a block of preview rows with their tests; false, with the warnings of the first row
    // whose test failed (a value another product has, a VAT key not in afakulcsok) or whose product
    // changed. csoportok keeps the groups found or made by name.
    bool TermekekIrasa(const QList<QSqlRecord> &blokk, const QList<EllenorzottSor> &tesztek, const QSet<int> &afakulcsok,
                       QHash<QString, int> &csoportok, QStringList &figyelmeztetesek);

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
    // What the check before the reading found, by row from m_elsoSor.
    QList<EllenorzottSor> m_ellenorzott;
    int m_elsoSor = 0;
    // The keys of the rows kept so far, by column.
    QSet<QString> m_kulcsok[3];
    QList<QLabel *> m_rminSor;
    QList<QLabel *> m_keszletSor;
    QList<QLabel *> m_polchelySor;
    QList<QWidget *> m_raktarSor;
};

