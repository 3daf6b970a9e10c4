#pragma once

#include <QList>
#include <QString>

// One kind of stock document: the letter its lines carry in BIZTETEL.FEJTIPUS, its header table and
// an editor's copies of it, the prefix of its number, its name, the prefix of its rights and the
// sign by which a line's quantity changes the stock.
struct BizonylatTipus {
    QString tipus;       // "+", "Z", "A", "L"
    QString fejTabla;    // the saved headers ("bevetbizonylat")
    QString tempFej;     // an editor's header copy ("#tempbevetbizonylat")
    QString tempTetel;   // an editor's line copy ("#tempbevetbiztetel")
    QString elotag;      // of the number ("B-"); a stocktake correction has none
    QString nev;         // "Bevételezés"
    QString jogElotag;   // "BEVETBIZONYLAT": followed by _BELEP, _UJ, _MODOSIT, _TOROL, _LISTANYOMTATAS, _NYOMTATAS
    int keszletElojel = 1;
};

namespace Bizonylat {

inline const BizonylatTipus Kiadas{QStringLiteral("Z"), QStringLiteral("szallitolevel"), QStringLiteral("#tempszallitolevel"),
                                   QStringLiteral("#tempszallitobiztetel"), QStringLiteral("K-"), QStringLiteral("Kiadás"),
                                   QStringLiteral("SZALLITOLEVEL"), -1};
inline const BizonylatTipus Bevetelezes{QStringLiteral("+"), QStringLiteral("bevetbizonylat"), QStringLiteral("#tempbevetbizonylat"),
                                        QStringLiteral("#tempbevetbiztetel"), QStringLiteral("B-"), QStringLiteral("Bevételezés"),
                                        QStringLiteral("BEVETBIZONYLAT"), 1};
// The editor's rows are the source rows, out of the source warehouse.
inline const BizonylatTipus Atadas{QStringLiteral("A"), QStringLiteral("atadas"), QStringLiteral("#tempatadas"),
                                   QStringLiteral("#tempatadasbiztetel"), QStringLiteral("A-"), QStringLiteral("Átadás"),
                                   QStringLiteral("ATADAS"), -1};
// A line holds the difference between the counted and the booked quantity.
inline const BizonylatTipus Leltar{QStringLiteral("L"), QStringLiteral("leltar"), QStringLiteral("#templeltarfej"),
                                   QStringLiteral("#templeltartetel"), QString(), QStringLiteral("Leltárkorrekció"),
                                   QStringLiteral("LELTAR"), 1};

// Every kind, in the order of the movement list.
inline const QList<BizonylatTipus> Tipusok{Kiadas, Bevetelezes, Atadas, Leltar};

} // namespace Bizonylat
