#pragma once

#include "core/lists/listaablak.h"

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;
struct TorzsLista;

// The master lists of the company in use: warehouses, VAT keys, partner and product groups,
// comment templates of the three document kinds and postcodes, one at a time, chosen in the tree
// at the left. Every command tests the right of the list in hand.
class TTorzsfoForm : public ListaAblak {
    Q_OBJECT
public:
    explicit TTorzsfoForm(QWidget *parent = nullptr);

    void SzinekBeallitasa();
    void GenerateQuery() override;
    void UjActExecute();
    void ModositActExecute();
    void TorlesActExecute();

    QTreeWidget *TorzsFa = nullptr;
    // Shown in place of the grid while a node that only holds lists is chosen.
    QLabel *SablonTipusLabel = nullptr;
    // The list shown; nullptr while such a node is chosen.
    const TorzsLista *AktLista = nullptr;
    // The warehouse offered first on this computer, read at each listing of the warehouses; 0: none.
    int AktGepRaktar = 0;

protected:
    void FormShow() override;

private:
    void FaFeltoltes();
    void Valasztas(QTreeWidgetItem *node);
    bool SablonTipusHiany() const;
    bool RaktarKorlat() const;
    bool Jogosult(const QString &muvelet) const;
    bool TetelSzerkesztes(int id);
    void Elrejtes(int id);
    bool Torles(int id);
    void RaktarakValtozasa();
    QColor SorSzin(int sourceRow) const;
    bool Felkover(int sourceRow) const;
};

