/*
 * Holds the names and defaults of the program's settings as data, so that readers and writers
 * share one spelling. Each entry in Beall ties a store, a section, a key and a default together at
 * compile time, and its three methods turn the texts into QString when asked. Kulcs holds bare
 * QString names, partly written out for the installation store and partly built from Beall entries
 * at program start. That order works because the entries are compile-time constants and exist
 * before any QString here is built. Changing a key's text makes the program look under another
 * name; values saved under the old one are not carried over.
 */
#pragma once

#include <QString>


// The catalogue of the company settings (table BEALLITASOK) and of the per-user values: where each
// is kept, its exact name and the default every reader passes. The per-user store tells letter case
// apart, so a value is only ever named through its entry here.
enum class Tarolo { Ceg, Felhasznalo };

// An aggregate filled by position: store, section, key, default. The last three are all plain text
// pointers, so two swapped texts still compile and only show up as a setting that is not found.
// The pointers refer to string literals, which live as long as the program, so copying an entry is
// cheap and nothing has to be freed.
struct BeallitasTetel {
    // An entry built without arguments counts as a company entry with an empty key, so it names no
    // usable setting until the key is filled in.
    Tarolo tarolo = Tarolo::Ceg;
    const char *szekcio = "";   // per-user section; empty for a company key
    // Accents, spaces and punctuation belong to the key. Some keys are accented only in part, such
    // as "Keszito nyomtatása a bizonylaton", and tidying the spelling would name a different
    // setting.
    const char *kulcs = "";
    // Kept as text whatever the setting means: "1" and "0" for switches, digits for counts and
    // margins, words for choices. Converting it is left to the reader.
    const char *alap = "";

    // The bytes are decoded as UTF-8, so the compiler must also store these plain literals as
    // UTF-8; under another execution character set the accented names would come out damaged and
    // match nothing. Each call builds a new QString.
    QString Szekcio() const { return QString::fromUtf8(szekcio); }
    // For AlapertelmezettRaktar this is only the front part of the name: the caller still has to
    // add the company id before reading or writing.
    QString Kulcs() const { return QString::fromUtf8(kulcs); }
    // An empty result is not the final default for every entry. AutomataMentesUtvonal and
    // MentesPath have defaults known only at run time, which the reader has to supply, and
    // ElabeBeszarMod has a second default that depends on gross pricing.
    QString Alap() const { return QString::fromUtf8(alap); }
};

namespace Beall {

// Short forms that keep each entry on one line. They are ordinary names of this namespace, so a
// using-directive for Beall brings both into the user's scope as well.
constexpr Tarolo C = Tarolo::Ceg;
constexpr Tarolo F = Tarolo::Felhasznalo;
// The section texts are shared by the entries below and by the QString constants in Kulcs, so an
// edit here moves both together.
constexpr const char *Beallitasok = "Beállítások";
constexpr const char *Szinek = "Színek";
// Unlike the two sections above, this one has no QString twin in Kulcs; its text is reached
// through an entry's Szekcio().
constexpr const char *Nyomtatas = "Nyomtatás";

// Company address panel.
constexpr BeallitasTetel CegOrszag{C, "", "CEG_ORSZAG", "Magyarország"};
constexpr BeallitasTetel CegIrsz{C, "", "CEG_IRSZ", ""};
constexpr BeallitasTetel CegVaros{C, "", "CEG_VAROS", ""};
constexpr BeallitasTetel CegCim{C, "", "CEG_CIM", ""};
constexpr BeallitasTetel CegAdoszam{C, "", "CEG_ADOSZAM", ""};
constexpr BeallitasTetel CegEUAdoszam{C, "", "CEG_EUADOSZAM", ""};
constexpr BeallitasTetel CegPosNev{C, "", "CEG_POSNEV", ""};
// The same default country is written out in CegOrszag, here and in AlapertelmezettOrszag, under
// three separate keys. Changing one default leaves the other two as they are.
constexpr BeallitasTetel CegPosOrszag{C, "", "CEG_POSORSZAG", "Magyarország"};
constexpr BeallitasTetel CegPosIrsz{C, "", "CEG_POSIRSZ", ""};
constexpr BeallitasTetel CegPosVaros{C, "", "CEG_POSVAROS", ""};
constexpr BeallitasTetel CegPosCim{C, "", "CEG_POSCIM", ""};
constexpr BeallitasTetel BizonylatonOrszag{C, "", "Bizonylaton ország megjelenítése", "0"};
constexpr BeallitasTetel KiallitoEgyebAdatok{C, "", "Bizonylatkiállító egyéb adatok", ""};
constexpr BeallitasTetel Lista1Sor{C, "", "Lista 1.sor", ""};
constexpr BeallitasTetel Lista2Sor{C, "", "Lista 2.sor", ""};
// "Keszito" is unaccented while the rest of the key is accented; the mixture is the stored name.
constexpr BeallitasTetel KeszitoNyomtatasa{C, "", "Keszito nyomtatása a bizonylaton", "0"};
constexpr BeallitasTetel LogoMegadva{C, "", "LOGO megadva", "0"};

// General panel.
constexpr BeallitasTetel MennyisegTizedes{C, "", "Mennyiség tizedes", "2"};
// The digit is a number of decimals, not an on/off switch. Quantities start with 2 places, while
// unit price, subtotal and grand total start with 0.
constexpr BeallitasTetel EgysegarTizedes{C, "", "Egységár tizedes", "0"};
constexpr BeallitasTetel ReszosszegTizedes{C, "", "Részösszeg tizedes", "0"};
constexpr BeallitasTetel VegosszegTizedes{C, "", "Végösszeg tizedes", "0"};
constexpr BeallitasTetel KeszletNemMinusz{C, "", "Készlet nem mehet mínuszba", "0"};
constexpr BeallitasTetel MinKeszletFigyelmeztetes{C, "", "Minimális készlet figyelmeztetés", "0"};
constexpr BeallitasTetel AlapertelmezettOrszag{C, "", "Alapértelmezett ország", "Magyarország"};
constexpr BeallitasTetel EUAdomentes{C, "", "EU adomentes eszleles", "0"};
constexpr BeallitasTetel AlapertelmezettMee{C, "", "Alapértelmezett mee", "db"};
// A word, not a switch or a number, so it must not go through the conversion used for the "0" and
// "1" entries around it.
constexpr BeallitasTetel VonalkodTipus{C, "", "Vonalkód generálás típusa", "EAN-8"};
constexpr BeallitasTetel BruttoarHasznalat{C, "", "Bruttóár használat", "0"};
constexpr BeallitasTetel PolchelyKezelese{C, "", "Polchely kezelése", "0"};
constexpr BeallitasTetel AzonosTermeknevTiltas{C, "", "Azonos terméknév tiltás", "0"};
constexpr BeallitasTetel AzonosTermekkodTiltas{C, "", "Azonos termékkód tiltás", "0"};
constexpr BeallitasTetel AzonosCikkszamTiltas{C, "", "Azonos cikkszám tiltás", "0"};

// Document panels: issue (delivery note), receipt, transfer.
constexpr BeallitasTetel SzallitolevelKelte{C, "", "Szállítólevél kelte állítható", "1"};
constexpr BeallitasTetel BevetelezesKelte{C, "", "Bevételezés kelte állítható", "1"};
constexpr BeallitasTetel AtadasKelte{C, "", "Átadás kelte állítható", "1"};
constexpr BeallitasTetel SzallitolevelSzigoru{C, "", "Szállítólevél szigorú", "0"};
constexpr BeallitasTetel SzallitolevelPartnerTel{C, "", "Szállítólevélen partner telefonszám", "0"};
constexpr BeallitasTetel UtbeszarFigyelmeztetes{C, "", "Utbeszar alatti kiadas figyelmeztetes", "0"};
// The default is a code word naming where the offered price comes from. Delivery notes start from
// a different source than receipts and transfers, which both use "UTBESZAR".
constexpr BeallitasTetel SzallitolevelArFelajanlas{C, "", "Ár felajánlása szállítólevélnél", "CIKKAR"};
constexpr BeallitasTetel BevetelezesArFelajanlas{C, "", "Ár felajánlása bevételezésnél", "UTBESZAR"};
constexpr BeallitasTetel AtadasArFelajanlas{C, "", "Ár felajánlása átadásnál", "UTBESZAR"};
// Of the three price recalculation switches only this one starts on; the two for transfers start
// off.
constexpr BeallitasTetel KiadasBevetbolAr{C, "", "Kiadas bevetbol ar ujraszamolasa", "1"};
constexpr BeallitasTetel AtadasBevetbolAr{C, "", "Atadas bevetbol ar ujraszamolasa", "0"};
constexpr BeallitasTetel AtadasKiadasbolAr{C, "", "Atadas kiadasbol ar ujraszamolasa", "0"};
// A copy count held as text, so "2" means two copies.
constexpr BeallitasTetel SzallitolevelPeldany{C, "", "Szállítólevél példányszáma", "2"};
constexpr BeallitasTetel BevetelezesPeldany{C, "", "Bevételezési bizonylat példányszáma", "2"};
constexpr BeallitasTetel AtadasPeldany{C, "", "Átadási bizonylat példányszáma", "2"};
// The signature defaults are captions to print, not switches. The same caption can stand in
// different places: "Bevételező" is the first signature of a receipt but the second of a transfer.
constexpr BeallitasTetel SzallitolevelAlairas1{C, "", "Szállítólevél aláírás1", "Kiállító"};
constexpr BeallitasTetel SzallitolevelAlairas2{C, "", "Szállítólevél aláírás2", "Átvevő"};
constexpr BeallitasTetel BevetelezesAlairas1{C, "", "Bevételezés aláírás1", "Bevételező"};
constexpr BeallitasTetel BevetelezesAlairas2{C, "", "Bevételezés aláírás2", "Átadó"};
constexpr BeallitasTetel AtadasAlairas1{C, "", "Átadás aláírás1", "Árukiadó"};
constexpr BeallitasTetel AtadasAlairas2{C, "", "Átadás aláírás2", "Bevételező"};
// The keys of the printing switches do not follow one pattern: delivery notes use "a
// szállítólevélen" where receipts and transfers use "bevételezésnél" and "átadásnál". They cannot
// be assembled from a document name, so use the entry.
constexpr BeallitasTetel SzallitolevelTermekkod{C, "", "Termékkód nyomtatása a szállítólevélen", "0"};
constexpr BeallitasTetel BevetelezesTermekkod{C, "", "Termékkód nyomtatása bevételezésnél", "0"};
constexpr BeallitasTetel AtadasTermekkod{C, "", "Termékkód nyomtatása átadásnál", "0"};
constexpr BeallitasTetel SzallitolevelCikkszam{C, "", "Cikkszám nyomtatása a szállítólevélen", "0"};
constexpr BeallitasTetel BevetelezesCikkszam{C, "", "Cikkszám nyomtatása bevételezésnél", "0"};
constexpr BeallitasTetel AtadasCikkszam{C, "", "Cikkszám nyomtatása átadásnál", "0"};
constexpr BeallitasTetel SzallitolevelVtsz{C, "", "VTSZ nyomtatása a szállítólevélen", "0"};
constexpr BeallitasTetel BevetelezesVtsz{C, "", "VTSZ nyomtatása bevételezésnél", "0"};
constexpr BeallitasTetel AtadasVtsz{C, "", "VTSZ nyomtatása átadásnál", "0"};
// Prices are printed unless switched off, in contrast to the product code, article number and VTSZ
// switches above, which start off.
constexpr BeallitasTetel SzallitolevelAr{C, "", "Ár nyomtatása a szállítólevélen", "1"};
constexpr BeallitasTetel BevetelezesAr{C, "", "Ár nyomtatása bevételezésnél", "1"};
constexpr BeallitasTetel AtadasAr{C, "", "Ár nyomtatása átadásnál", "1"};
// The warehouse switch exists for delivery notes and receipts only; there is no transfer entry to
// pair with them.
constexpr BeallitasTetel SzallitolevelRaktar{C, "", "Raktár nyomtatása a szállítólevélen", "0"};
constexpr BeallitasTetel BevetelezesRaktar{C, "", "Raktár nyomtatása bevételezésnél", "0"};
// This key lacks the article "a" found in "Raktár nyomtatása a szállítólevélen", so copying the
// wording of a neighbouring key would miss it.
constexpr BeallitasTetel SzallitolevelPolchely{C, "", "Polchely nyomtatása szállítólevélen", "1"};
constexpr BeallitasTetel BevetelezesPolchely{C, "", "Polchely nyomtatása bevételezésnél", "1"};
constexpr BeallitasTetel AtadasPolchely{C, "", "Polchely nyomtatása átadásnál", "1"};
constexpr BeallitasTetel SzallitolevelEredetiAr{C, "", "Szállítólevélen eredeti egységár feltüntetése", "0"};
// Gross unit price has entries for receipts and transfers, not for delivery notes, whose own extra
// switch is SzallitolevelEredetiAr.
constexpr BeallitasTetel BevetelezesBruttoAr{C, "", "Bruttó egységár nyomtatása bevételezésnél", "0"};
constexpr BeallitasTetel AtadasBruttoAr{C, "", "Bruttó egységár nyomtatása átadásnál", "0"};

// Document style dialog; the switches are "1" or "0", the shading a Windows colour number as
// decimal text (16309203: red 0xD3, green 0xDB, blue 0xF8).
constexpr BeallitasTetel BizonylatFontName{C, "", "Bizonylat font name", "Trebuchet MS"};
constexpr BeallitasTetel TetelnevVastag{C, "", "Tételnév vastag kiemelés", "1"};
constexpr BeallitasTetel TetelMegjegyzesItalic{C, "", "Tétel megjegyzés italic", "1"};
constexpr BeallitasTetel BizonylatRacsozas{C, "", "Bizonylat rácsozás", "1"};
// Unaccented, as are the next two keys, although the other keys of this dialog that need accents
// carry them.
constexpr BeallitasTetel BizonylatSorszamozas{C, "", "Bizonylat sorok sorszamozasa", "1"};
constexpr BeallitasTetel MennyisegekOsszegzese{C, "", "Mennyisegek osszegzese", "0"};
constexpr BeallitasTetel KeretMegjelenitese{C, "", "Keret megjelenitese", "0"};
constexpr BeallitasTetel FejlecMindenOldalon{C, "", "Fejléc minden oldalon", "0"};
// Red is the lowest byte, then green, then blue: 211 + 219 * 256 + 248 * 65536 = 16309203. Reading
// the number as RRGGBB would swap red and blue.
constexpr BeallitasTetel BizonylatBrush{C, "", "Bizonylat nyomtatás brush", "16309203"};

// Company keys written elsewhere or nowhere.
constexpr BeallitasTetel Build{C, "", "Build", ""};
constexpr BeallitasTetel MouseWheelRoutingCheck{C, "", "MOUSEWHEELROUTINGCHECK", "1"};
constexpr BeallitasTetel CegnevMasodikSor{C, "", "CEGNEV_MASODIK_SOR", ""};
constexpr BeallitasTetel TermekMegjegyzesSzallitolevel{C, "", "Termék megjegyzés szállítólevélnél", "0"};
// Written with a hyphen, where the other upper-case company keys that join words use an
// underscore.
constexpr BeallitasTetel NavonlineUser{C, "", "NAVONLINE-USER", ""};

// Handling panel (per user).
constexpr BeallitasTetel Navigalas{F, Beallitasok, "Navigálás", "Enter"};
// Differs from FolyamatosRogzites below: this key concerns the message during continuous entry,
// the other the continuous entry itself.
constexpr BeallitasTetel FolyamatosRogzitesUzenet{F, Beallitasok, "Folyamatos rögzítés közben üzenet", "0"};
constexpr BeallitasTetel UgrasElejere{F, Beallitasok, "Bizonylatok áttekintésénél ugrás az elejére", "0"};
constexpr BeallitasTetel KilepesKerdes{F, Beallitasok, "Program kilépéskor üzenet", "1"};
constexpr BeallitasTetel FolyamatosRogzites{F, Beallitasok, "Bizonylat folyamatos rögzítéssel", "0"};
constexpr BeallitasTetel NyomtatasKerdes{F, Beallitasok, "Bizonylat mentés nyomtatás kérdés", "1"};
constexpr BeallitasTetel SzuresKimutatasElott{F, Beallitasok, "Kimutatások előtt mindig legyen szűrés", "0"};
constexpr BeallitasTetel TermekSzuresMegtartas{F, Beallitasok, "Termék szűrés megtartása", "0"};
constexpr BeallitasTetel Villamszures{F, Beallitasok, "Villámszűrés", "0"};
// A field name as text, like the default of ElsodlegesSzures below; neither is a switch.
constexpr BeallitasTetel TermekFelajanlasMezo{F, Beallitasok, "Termék felajánlás mező", "MEGNEVEZES"};
constexpr BeallitasTetel ElsodlegesSzures{F, Beallitasok, "Elsődleges szűrés felajánlás mező", "UGYFELNEV"};
constexpr BeallitasTetel SzuresDatumIntervallum{F, Beallitasok, "Szűrés dátum intervallum", "EV"};
// A number of days as text, so "7" is a week.
constexpr BeallitasTetel MentesFigyelmeztetesNap{F, Beallitasok, "Mentés figyelmeztetés nap", "7"};
constexpr BeallitasTetel AutomataMentes{F, Beallitasok, "Automatamentés programból", "1"};
// An upper limit on the number of files, not a switch, unlike AutomataMentes just above.
constexpr BeallitasTetel AutomataMentesFajlok{F, Beallitasok, "Automatamentés max fájlok", "5"};
// The default is AutomatikusMentesAlapHelye().
constexpr BeallitasTetel AutomataMentesUtvonal{F, Beallitasok, "Automatamentés útvonal", ""};
constexpr BeallitasTetel AdottRaktarTermekei{F, Beallitasok, "Adott raktár termékei", "0"};
constexpr BeallitasTetel AlapraktarKeszlete{F, Beallitasok, "Alapértelmezett raktár készlete", "0"};

// Printer panel (per user).
constexpr BeallitasTetel Nyomtato{F, Beallitasok, "Nyomtató", "Default"};
// "Default" is a plain word stored like any other name, so a reader has to recognise it and not
// look for a tray called that.
constexpr BeallitasTetel Talca{F, Beallitasok, "Tálca", "Default"};
constexpr BeallitasTetel Duplex{F, Beallitasok, "Duplex", "0"};
constexpr BeallitasTetel BoritekNyomtato{F, Beallitasok, "Boríték nyomtató", "Default"};
// Note the capital in "Tálca" beside the small letter in "Boríték nyomtató". The per-user store
// tells case apart, so the two keys must keep their different styles.
constexpr BeallitasTetel BoritekTalca{F, Beallitasok, "Boríték Tálca", "Default"};
constexpr BeallitasTetel PdfAutoEmbedFonts{F, Beallitasok, "PDF AutoEmbedFonts", "1"};
constexpr BeallitasTetel PdfQuality{F, Beallitasok, "PDF quality", "108"};
// The doubled backslash is C++ escaping; the text handed out has three characters, a letter, a
// colon and one backslash.
constexpr BeallitasTetel PdfPath{F, Beallitasok, "PDF path", "C:\\"};
constexpr BeallitasTetel ListaMargoFelso{F, Beallitasok, "Margó felső", "8"};
constexpr BeallitasTetel ListaMargoAlso{F, Beallitasok, "Margó alsó", "8"};
// Documents have their own margin keys, told apart from the list margins above by the prefix
// "BIZONYLAT". All four start at 8 but change independently.
constexpr BeallitasTetel BizonylatMargoFelso{F, Beallitasok, "BIZONYLAT Margó felső", "8"};
constexpr BeallitasTetel BizonylatMargoAlso{F, Beallitasok, "BIZONYLAT Margó alsó", "8"};
// List printing is spread over three per-user sections: margins in Beallitasok, shading in Szinek,
// font in Nyomtatas. The document shading, BizonylatBrush, is a company value instead, so the two
// shadings lie in different stores.
constexpr BeallitasTetel ListaSatirozas{F, Szinek, "Lista nyomtatás brush", "14474460"};
constexpr BeallitasTetel ListaFontName{F, Nyomtatas, "Lista font name", "Palatino Linotype"};

// Chart printout (per user).
constexpr BeallitasTetel GrafikonPeldanyszam{F, Nyomtatas, "Grafikon példányszám", "1"};
constexpr BeallitasTetel GrafikonMargoBal{F, Nyomtatas, "Grafikon margó bal", "15"};
constexpr BeallitasTetel GrafikonMargoJobb{F, Nyomtatas, "Grafikon margó jobb", "15"};
// "felso" is unaccented here although the list margin key is "Margó felső" and the next key has
// "alsó" with its accent.
constexpr BeallitasTetel GrafikonMargoFelso{F, Nyomtatas, "Grafikon margó felso", "15"};
constexpr BeallitasTetel GrafikonMargoAlso{F, Nyomtatas, "Grafikon margó alsó", "15"};
constexpr BeallitasTetel GrafikonFekvo{F, Nyomtatas, "Grafikon fekvo", "1"};
constexpr BeallitasTetel GrafikonKozepre{F, Nyomtatas, "Grafikon középre", "1"};
// The switch works in the negative: the key speaks of removing the background colour, so "1" asks
// for removal and the default "0" keeps it.
constexpr BeallitasTetel GrafikonHatterNelkul{F, Nyomtatas, "Grafikon hatterszin eltavolitas", "0"};

// Colour panel (per user).
constexpr BeallitasTetel ToroltSor{F, Szinek, "TöröltLabel", "8421631"};
constexpr BeallitasTetel AktualisSor{F, Szinek, "Aktuális sor", "16777215"};
constexpr BeallitasTetel FigyelemSor{F, Szinek, "Figyelematablazatban", "12582911"};
// Belongs to the colour panel but is kept in Beallitasok, not in Szinek, so the section cannot be
// told from the grouping here.
constexpr BeallitasTetel TablazatBetumeret{F, Beallitasok, "Táblázat betűméret", "8"};

// Per-user values written by other windows, or read only.
constexpr BeallitasTetel MargoBalAllo{F, Beallitasok, "Margó bal (ALLO)", "7"};
// Left and right margins are kept separately for each orientation, 7 for ALLO and 8 for FEKVO,
// whereas the top and bottom margins have one value for both.
constexpr BeallitasTetel MargoJobbAllo{F, Beallitasok, "Margó jobb (ALLO)", "7"};
constexpr BeallitasTetel MargoBalFekvo{F, Beallitasok, "Margó bal (FEKVO)", "8"};
constexpr BeallitasTetel MargoJobbFekvo{F, Beallitasok, "Margó jobb (FEKVO)", "8"};
// The zoom takes two entries per orientation: a word here and a number in ZoomSzazalekAllo. Their
// defaults agree, "zs100Percent" and "100", and should be changed as a pair.
constexpr BeallitasTetel ZoomAllo{F, Beallitasok, "PreviewForm Zoomsetting (ALLO)", "zs100Percent"};
constexpr BeallitasTetel ZoomFekvo{F, Beallitasok, "PreviewForm Zoomsetting (FEKVO)", "zs100Percent"};
constexpr BeallitasTetel ZoomSzazalekAllo{F, Beallitasok, "PreviewForm ZoomPercentage (ALLO)", "100"};
constexpr BeallitasTetel ZoomSzazalekFekvo{F, Beallitasok, "PreviewForm ZoomPercentage (FEKVO)", "100"};
constexpr BeallitasTetel XlsPath{F, Beallitasok, "XLS path", "C:\\"};
// The default is the user's documents folder.
constexpr BeallitasTetel MentesPath{F, Beallitasok, "Mentés path", ""};
constexpr BeallitasTetel LegutolsoCeg{F, Beallitasok, "Legutolsó cég", "0"};
constexpr BeallitasTetel LegutolsoFelhasznalo{F, Beallitasok, "Legutolsó felhasználó", "Rendszergazda"};
// Followed by the company id: the warehouse offered first on this computer ("0": the company's
// default).
constexpr BeallitasTetel AlapertelmezettRaktar{F, Beallitasok, "Alapértelmezett raktár CÉGID", "0"};
constexpr BeallitasTetel Hatterkep{F, Beallitasok, "Háttérkép", ""};
constexpr BeallitasTetel DpiEllenorzes{F, Beallitasok, "DPI ellenőrzés", "1"};
constexpr BeallitasTetel FelbontasEllenorzes{F, Beallitasok, "Felbontás ellenőrzés", "1"};
constexpr BeallitasTetel DatumformatumVizsgalat{F, Beallitasok, "Dátumformátum vizsgálat induláskor", "1"};
constexpr BeallitasTetel EkezetVizsgalat{F, Beallitasok, "Ékezet vizsgálat induláskor", "1"};
constexpr BeallitasTetel FrissitesekKeresese{F, Beallitasok, "Frissítések keresése", "1"};
constexpr BeallitasTetel UtolsoFrissitesKereses{F, Beallitasok, "LastTryConnectToKalvorenta", "0"};
// The digit is an item index, as the key says, so "1" picks an entry of a choice and does not mean
// "on". The same holds for AtarazasIranya.
constexpr BeallitasTetel AtarazasModja{F, Beallitasok, "Átárazás módja itemindex", "1"};
constexpr BeallitasTetel AtarazasIranya{F, Beallitasok, "Átárazás iránya itemindex", "1"};
constexpr BeallitasTetel AtarazasNegativ{F, Beallitasok, "Átárazásnál negatív egységárak", "0"};
constexpr BeallitasTetel BoritekMeret{F, Beallitasok, "Boríték méret", "LA4"};
constexpr BeallitasTetel BoritekFelado{F, Beallitasok, "Boríték feladó címzés", "szöveg"};
constexpr BeallitasTetel BoritekOrszag{F, Beallitasok, "Borítékon feladó ország", "0"};
// A number of days as text, not a switch.
constexpr BeallitasTetel ElfekvoNapok{F, Beallitasok, "Elfekvo keszlet lista napok szama", "90"};
// "V2" is part of the key; without it another name would be read. The default is empty, so a
// reader has to cope with no basis having been chosen.
constexpr BeallitasTetel KeszletertekAlap{F, Beallitasok, "Készletérték számítás alapja V2", ""};
// Under gross pricing the default is "utolsó beszerzési ár (bruttó)".
constexpr BeallitasTetel ElabeBeszarMod{F, Beallitasok, "ELÁBÉ beszár mód", "utolsó beszerzési ár (nettó)"};
constexpr BeallitasTetel NyomtatasiFontKorrekcio{F, Nyomtatas, "PrintFontCutCorrectIsOn", "1"};
// The only entry in its section, whose name is written out here without accents.
constexpr BeallitasTetel RendszeruzenetEngedelyezes{F, "Rendszeruzenet", "Rendszeruzenetek engedelyezese", "1"};
// The section text is repeated in Kulcs::Running and not shared with it, so the two literals must
// be changed together.
constexpr BeallitasTetel SqlAgent{F, "Running", "SQLAgent", "1"};

} // namespace Beall

// Settings names read or written in more than one place, with their defaults.
namespace Kulcs {

// Installation values (the installation store's top level).
inline const QString ProgramUtvonala = QStringLiteral("Program útvonala");
// Installation names are bare strings because Tarolo has no member for that store; they carry
// neither section nor default.
inline const QString SqlUser = QStringLiteral("SQLUSER");
// A value, not a key: the default login name that goes with SqlUser. WebCimAlap and
// SzerverPortAlap pair with their keys in the same way.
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
    // QString comparison is exact and tells letter case apart: "SQLPASS" gives true, "sqlpass"
    // gives false. Pass the constants instead of retyping a name.
    return name == SqlPass || name == AlapSqlJelszo || name == RegiAlapSqlJelszo;
}
// Where this computer keeps the clusters of its instances, and the port of a named instance.
inline const QString SzerverAdatkonyvtar = QStringLiteral("Szerver adatkönyvtár");
inline const QString SzerverPort = QStringLiteral("Szerver port");
// An int, unlike the text defaults in Beall, so it needs converting wherever a text default is
// expected.
inline constexpr int SzerverPortAlap = 5433;
// The maker's web address shown in messages.
inline const QString WebCim = QStringLiteral("Webcím");
inline const QString WebCimAlap = QStringLiteral("www.kalvorenta.hu");
// The maker's download folder of updates (an https address ending in "/letoltes/frissitesek");
// empty: no update check is made.
inline const QString FrissitesekCime = QStringLiteral("Frissítések letöltési címe");
// "1" once this computer was told that the program folder has no postcode file. An account that
// cannot write the installation store keeps it in its own "Beállítások".
inline const QString IrszFajlHianyJelezve = QStringLiteral("Irányítószám fájl hiánya jelezve");

// Per-user sections.
inline const QString Beallitasok = QString::fromUtf8(Beall::Beallitasok);
// Written out again and not taken from Beall, which has no constant for this section; it must stay
// equal to the section text of Beall::SqlAgent.
inline const QString Running = QStringLiteral("Running");
inline const QString Szinek = QString::fromUtf8(Beall::Szinek);

// Built from the entry, so the key is spelled in one place only. The constant shares its name with
// the entry but not its type: code that opens both namespaces with using-directives must still
// qualify it, or the name is ambiguous.
inline const QString EkezetVizsgalat = Beall::EkezetVizsgalat.Kulcs();

// Printing: per user in "Beállítások".
inline const QString Nyomtato = Beall::Nyomtato.Kulcs();
// These constants carry the key alone. The section has to be given separately, as
// Kulcs::Beallitasok, and the default still comes from the matching Beall entry.
inline const QString Talca = Beall::Talca.Kulcs();
inline const QString Duplex = Beall::Duplex.Kulcs();
inline const QString PdfPath = Beall::PdfPath.Kulcs();
inline const QString PdfAutoEmbedFonts = Beall::PdfAutoEmbedFonts.Kulcs();
inline const QString PdfQuality = Beall::PdfQuality.Kulcs();

// Company settings (BEALLITASOK) read by the shared stock, price and document routines.
inline const QString AlapertelmezettOrszag = Beall::AlapertelmezettOrszag.Kulcs();

// The product windows: per user in "Beállítások", per company.
inline const QString PolchelyKezelese = Beall::PolchelyKezelese.Kulcs();
// Taken from a company entry, so it has no per-user section; looking it up in "Beállítások" would
// be looking in the wrong store.
inline const QString MinKeszletFigyelmeztetes = Beall::MinKeszletFigyelmeztetes.Kulcs();

} // namespace Kulcs
