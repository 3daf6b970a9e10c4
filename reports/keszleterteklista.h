#pragma once

#include "core/egypeldany.h"
#include "reports/kimutatasablak.h"

class QComboBox;
class TKeszletertekSzuresForm;
struct KeszletErtekFeltetelek;

// The stock value list: every stock-kept product with its stock at the cut-off date, a unit price
// of the chosen basis and the value, with totals. Its filter dialog, made with it, sets
// the mode: the whole stock, the stocktake corrections of one day, or the slow-moving stock.
class TKeszleterteklistaForm : public KimutatasAblak, public EgyPeldanyos<TKeszleterteklistaForm> {
    Q_OBJECT
public:
    explicit TKeszleterteklistaForm(QWidget *parent = nullptr);

    // The opener's presets of the filter: active products, the cut-off today (slow-moving: the
    // user's number of days back) and, in normal mode, only the products in stock.
    void InduloElsoalaphelyzet();
    void GenerateQuery() override;
    void CalcOsszesen() override;
    void SzuresKikapcsolas() override;

    void SzuresActExecute() override;
    void NyomtatasActExecute() override;
    void ComboKeszletErtekAlapjaChange(int index);
    // The list's values as the filter dialog holds them.
    KeszletErtekFeltetelek Feltetelek() const;
    bool PolchelyLatszik() const;

    bool PolchelyKezeles = false;
    double OsszErtek = 0;
    double OsszMennyiseg = 0;
    QString KozosMee;

    // The list's filter, made with it and gone with it; the openers preset it before the list shows.
    TKeszletertekSzuresForm *Szures = nullptr;
    QComboBox *ComboKeszletErtekAlapja = nullptr;

protected:
    void FormShow() override;

private:
    // The warehouse whose shelf the list shows (0: none).
    int PolchelyRaktar() const;
    // Walks the lines of the listed products (termekek of them) with a progress window.
    void AtlagarSzamitas(const KeszletErtekFeltetelek &f, int termekek);
};

// The main window's "Teljes lista" (elfekvo false) and "Elfekvő készletek listája"; the caller has
// tested the rights.
void KeszletErtekListaMegnyitas(QWidget *hivo, bool elfekvo);
