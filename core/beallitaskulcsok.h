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
// The values above that are passwords: kept only in store files closed to other accounts.
inline bool JelszoKulcs(const QString &name)
{
    return name == SqlPass || name == AlapSqlJelszo || name == RegiAlapSqlJelszo;
}
// Where this computer keeps the clusters of its instances, and the port of a named instance.
inline const QString SzerverAdatkonyvtar = QStringLiteral("Szerver adatkönyvtár");
inline const QString SzerverPort = QStringLiteral("Szerver port");
inline constexpr int SzerverPortAlap = 5433;
// The maker's web address shown in messages.
inline const QString WebCim = QStringLiteral("Webcím");
inline const QString WebCimAlap = QStringLiteral("www.kalvorenta.hu");

// Per-user sections.
inline const QString Beallitasok = QStringLiteral("Beállítások");
inline const QString Running = QStringLiteral("Running");
inline const QString Szinek = QStringLiteral("Színek");

inline const QString EkezetVizsgalat = QStringLiteral("Ékezet vizsgálat induláskor");
// In "Beállítások", followed by the company's database name: "1" once the user was told that the
// program folder has no postcode file.
inline const QString IrszFajlHianyJelezve = QStringLiteral("Irányítószám fájl hiánya jelezve ");

// Printing: per user in "Beállítások" and "Nyomtatás", the document font per company.
inline const QString Nyomtatas = QStringLiteral("Nyomtatás");
inline const QString Nyomtato = QStringLiteral("Nyomtató");
inline const QString Talca = QStringLiteral("Tálca");
inline const QString Duplex = QStringLiteral("Duplex");
inline const QString PdfPath = QStringLiteral("PDF path");
inline const QString PdfAutoEmbedFonts = QStringLiteral("PDF AutoEmbedFonts");
inline const QString PdfQuality = QStringLiteral("PDF quality");
inline const QString ListaFontName = QStringLiteral("Lista font name");
inline const QString BizonylatFontName = QStringLiteral("Bizonylat font name");
inline const QString AlapNyomtatasiBetu = QStringLiteral("Palatino Linotype");
inline const QString AlapBizonylatBetu = QStringLiteral("Trebuchet MS");

// Company settings (BEALLITASOK) read by the shared stock, price and document routines.
inline const QString UtbeszarFigyelmeztetes = QStringLiteral("Utbeszar alatti kiadas figyelmeztetes");
inline const QString UtbeszarFigyelmeztetesAlap = QStringLiteral("0");
inline const QString LogoMegadva = QStringLiteral("LOGO megadva");
inline const QString LogoMegadvaAlap = QStringLiteral("0");
inline const QString AlapertelmezettOrszag = QStringLiteral("Alapértelmezett ország");
inline const QString AlapertelmezettOrszagAlap = QStringLiteral("Magyarország");

// The product windows: per user in "Beállítások", per company.
inline const QString TermekFelajanlasMezo = QStringLiteral("Termék felajánlás mező");
inline const QString TermekFelajanlasMezoAlap = QStringLiteral("MEGNEVEZES");
inline const QString PolchelyKezelese = QStringLiteral("Polchely kezelése");
inline const QString AdottRaktarTermekei = QStringLiteral("Adott raktár termékei");
inline const QString MinKeszletFigyelmeztetes = QStringLiteral("Minimális készlet figyelmeztetés");

// Per user in "Beállítások", followed by the company id: the warehouse offered first on this
// computer ("0": the company's default).
inline const QString AktGepRaktar = QStringLiteral("Alapértelmezett raktár CÉGID");

} // namespace Kulcs
