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

// The company's document print style (BEALLITASOK), read by the document printouts; the switches
// are "1" or "0", the shading a Windows colour number as decimal text.
inline const QString TetelnevVastag = QStringLiteral("Tételnév vastag kiemelés");
inline const QString TetelMegjegyzesDolt = QStringLiteral("Tétel megjegyzés italic");
inline const QString BizonylatRacsozas = QStringLiteral("Bizonylat rácsozás");
inline const QString BizonylatSorszamozas = QStringLiteral("Bizonylat sorok sorszamozasa");
inline const QString MennyisegOsszegzes = QStringLiteral("Mennyisegek osszegzese");
inline const QString KeretMegjelenites = QStringLiteral("Keret megjelenitese");
inline const QString FejlecMindenOldalon = QStringLiteral("Fejléc minden oldalon");
inline const QString BizonylatSatir = QStringLiteral("Bizonylat nyomtatás brush");
inline constexpr int BizonylatSatirAlap = 16309203;   // red 0xD3, green 0xDB, blue 0xF8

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

} // namespace Kulcs
