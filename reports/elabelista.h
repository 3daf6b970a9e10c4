#pragma once

#include "core/lists/keresolista.h"
#include "core/lists/nyilvantartas.h"
#include "core/szurescommon.h"

#include <optional>

class QAction;
class QComboBox;
class QMenu;
class QPushButton;
class TSzallitolevelSzuresForm;

// The purchase-price methods of the cost-of-goods-sold list, in the order of its combo.
enum class BeszarModszer { CsusztatottNetto, CsusztatottBrutto, SulyozottNetto, SulyozottBrutto, UtolsoNetto, UtolsoBrutto };
extern const QStringList BeszarModszerek;
// The stored method text read back; a text that is not a method selects the last net price.
int BeszarModszerIndex(const QString &text);
// Gross methods compare with gross selling prices.
bool BeszarBrutto(int modszer);

// The issue lines of the delivery-note filter with their purchase price by a method, in one select.
// The prices walked on the program's side (setalt: the running average, methods 0 and 1, and the
// last purchase price, methods 4 and 5, with arTomb) are its first values, in the form arTomb names
// (see ElabeCsusztatottAtlag and ElabeUtolsoBeszerzesiArak), and its other values follow.
struct ElabeListaUtasitas {
    QString sql;
    QString forras;         // the select's from and where: the listed lines without their prices
    QVariantList ertekek;   // bound to forras's placeholders
    QStringList leiras;
    bool setalt = false;
};
ElabeListaUtasitas ElabeListaSQL(const BizonylatSzuroAdatok &a, int modszer, bool arTomb = false);
// The listed lines with the purchase value, the margin and both percentages, computed by the server,
// in the list's order and then by document number and line, read from the select of utasitas.
QString ElabeListaLekerdezes(const ElabeListaUtasitas &utasitas, int modszer, const QString &rendezesiMezo, const QString &rendezesiIrany);
QList<KeresoLista::Oszlop> ElabeListaOszlopok(int modszer, bool tobbRaktar);
// What a walk of prices needs of the listed lines: their number, their first and last date and the
// span of their ids, read in one row. Lines that fill at least a quarter of their span (arTomb) get
// their prices as one array indexed by line id. Of scattered lines, for the running average, their ids
// in ascending order and their products but those without margin are read too, and only their
// prices are sent.
struct ElabeListazottSorok {
    int sorok = 0;
    QDate elso;
    QDate utolso;
    int elsoId = 0;
    int utolsoId = 0;
    bool arTomb = false;
    QList<int> listazott;
    QList<int> termekek;
};
ElabeListazottSorok ElabeListazott(const QSqlDatabase &conn, const ElabeListaUtasitas &utasitas, int modszer);
// The running average of methods 0 and 1: one ordered read of the stock lines of the listed
// products up to the newest date, the averages of the listed issue lines returned as the list's first
// values. As one array (tomb) from the first to the last listed id, each average in ten-thousandths and
// 0 where there is none; otherwise the ids and the averages as two arrays, empty when there are none.
// An average too large for the array's whole numbers sends the walked issue lines of the span as
// pairs. haladas learns the lines walked so far of all the lines to walk: once they are read, then at
// most once per time slice, and at the end.
struct ElabeArak {
    bool tomb = false;
    QVariantList ertekek;
};
ElabeArak ElabeCsusztatottAtlag(const ElabeListaUtasitas &utasitas, const ElabeListazottSorok &listazott, int modszer,
                                const std::function<void(int kesz, int osszes)> &haladas = {});
// The last purchase prices of listed lines that fill their span (methods 4 and 5), as one array like
// the running average's, in ten-thousandths: the listed lines, each listed product's price up to the
// first listed day and the purchases from then to the last are read, and each line takes its
// product's last purchase up to its date. Not tomb, with no values, when a price or a date is past
// the array's whole numbers: the server looks the prices up then.
ElabeArak ElabeUtolsoBeszerzesiArak(const QSqlDatabase &conn, const ElabeListaUtasitas &utasitas, const ElabeListazottSorok &listazott,
                                     int modszer);
// The walked average as the list shows it: its text of ten decimals rounded to four, half away from
// zero as the server rounds, in ten-thousandths; nothing when that does not fit.
std::optional<qint64> ElabeTizezredek(double atlag);

// The cost of goods sold and margin of the issue lines that its own delivery-note filter chooses.
class TELABElistaForm : public Nyilvantartas {
    Q_OBJECT
public:
    explicit TELABElistaForm(QWidget *parent = nullptr);
    ~TELABElistaForm() override;

    void InduloElsoalaphelyzet();
    void GenerateQuery() override;
    void CalcOsszesen() override;
    void SzuresKikapcsolas() override;
    // Enter opens nothing.
    void ModositActExecute() override {}

    void SzuresActExecute();
    void NyomtatasActExecute();
    void TermekAdatlapActExecute();
    void UAdatlapActExecute();
    void ComboBeszarCalcChange();

    int Modszer() const;

    bool TobbRaktar = false;
    double OsszNetto = 0, OsszAfa = 0, OsszBrutto = 0, OsszMennyiseg = 0, OsszBeszertek = 0, OsszArresertek = 0;
    QString KozosMee;

    // The list's filter, made with it and gone with it; the opener presets it before the list shows.
    TSzallitolevelSzuresForm *Szures = nullptr;
    QComboBox *ComboBeszarCalc = nullptr;
    QPushButton *SzuresBtn = nullptr;
    QPushButton *NyomtatasBtn = nullptr;
    QPushButton *EgyebBtn = nullptr;
    QPushButton *FrissitBtn = nullptr;
    QMenu *EgyebMenu = nullptr;
    QAction *TermekAdatlapAct = nullptr;
    QAction *UAdatlapAct = nullptr;

protected:
    void FormShow() override;
};

// The main window's "ELÁBÉ és árrés kimutatás"; the caller has tested the rights.
void ElabelistaMegnyitas(QWidget *hivo);
