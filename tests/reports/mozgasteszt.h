#pragma once

#include "reports/mozgaslista.h"
#include "reports/mozgaslistasql.h"
#include "reports/mozgaslistaszures.h"
#include "tests/fixture/keszletteszt.h"

#include <QDate>
#include <QStringList>
#include <memory>

inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

// A company with one document of each kind, inserted as their editors would save them:
// - receipt "B-1" (2024-01-10) from "Beszállító Kft" (group "Nagyker"), reference "SZ-77": Alma +10
//   and Cukor +5 kg, the Alma line commented "első szállítás";
// - delivery note "K-1" (2024-01-15) to "Vevő Bt", order "M-5": Alma -4 and Körte -1 (no stock kept);
// - transfer "A-1" (2024-01-20) from "Főraktár" to "Bolt": Alma -3 and +3;
// - stocktake correction 7 (2024-01-25) in "Főraktár": Alma -1.
class MozgasTeszt : public KeszletTeszt {
protected:
    void SetUp() override;

    // A document line; the quantity is the change's size, VAT 27 % of the net amount.
    int tetel(const QString &fejTipus, int fejId, int raktarId, int termekId, double valtozas, const QDate &datum, double netto,
              const QString &mee = QStringLiteral("db"), const QString &megjegyzes = QString());
    int partner(const QString &nev, int csoport = 0);
    int bevetel(const QString &szam, const QDate &kelt, int ugyfelId, const QString &hivszam);
    int szallitolevel(const QString &szam, const QDate &kelt, int ugyfelId, const QString &rendeles);
    int atadas(const QString &szam, const QDate &kelt, int forras, int cel);
    int leltar(int id, const QDate &kelt, int raktarId);

    // The rows of the built list (m_utasitas) as "kind number product change" in the running balance's order.
    QStringList sorok() const;
    // The list's rows as a table to select from, with m_utasitas.ertekek bound.
    QString listaSorok() const;

    MozgasListaUtasitas m_utasitas;

    int m_bolt = 0;
    int m_alma = 0, m_korte = 0, m_cukor = 0;
    int m_nagyker = 0;
    int m_beszallito = 0, m_vevo = 0;
    int m_b1 = 0, m_k1 = 0, m_a1 = 0;
};

// The list's windows over the fixture: the list, made unshown with its filter dialog reset as every
// opener does, and shown when opened.
class MozgasAblakTeszt : public MozgasTeszt {
protected:
    void TearDown() override;

    TMozgaslistaSzuresForm &szures();
    // Opens the list (non-modally, so that the test can drive it) over the filter as set.
    TMozgaslistaForm &listaNyitas();

    std::unique_ptr<TMozgaslistaForm> m_lista;
};
