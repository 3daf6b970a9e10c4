#pragma once

#include <QString>

// Settings keys read or written in more than one place, with their defaults.
namespace Kulcs {

// Installation values (the installation store's top level).
inline const QString ProgramUtvonala = QStringLiteral("Program útvonala");
inline const QString SqlUser = QStringLiteral("SQLUSER");
inline const QString SqlUserAlap = QStringLiteral("sa");
inline const QString SqlPass = QStringLiteral("SQLPASS");
inline const QString OldSqlPass = QStringLiteral("OLDSQLPASS");
inline const QString Adatforras = QStringLiteral("Adatforrás");
// The built-in default passwords of the server login: installation values, never written in the code.
inline const QString AlapSqlJelszo = QStringLiteral("SQLPASS_ALAP");
inline const QString RegiAlapSqlJelszo = QStringLiteral("SQLPASS_REGI");
// Where this computer keeps the clusters of its instances, and the port of a named instance.
inline const QString SzerverAdatkonyvtar = QStringLiteral("Szerver adatkönyvtár");
inline const QString SzerverPort = QStringLiteral("Szerver port");
inline const QString SzerverPortAlap = QStringLiteral("5433");
// The maker's web address shown in messages.
inline const QString WebCim = QStringLiteral("Webcím");
inline const QString WebCimAlap = QStringLiteral("www.kalvorenta.hu");

// Per-user sections.
inline const QString Beallitasok = QStringLiteral("Beállítások");
inline const QString Running = QStringLiteral("Running");
inline const QString Szinek = QStringLiteral("Színek");

inline const QString EkezetVizsgalat = QStringLiteral("Ékezet vizsgálat induláskor");

} // namespace Kulcs
