/*
 * Lists the rights a user can be given as constants in namespace Jog, so that code refers to a
 * right by a C++ name the compiler checks instead of by a bare string. Each constant holds both
 * the code of the right and its place in the rights editor, so one entry serves the permission and
 * the layout. Mind() collects the constants into one list, built on the first call and shared
 * afterwards. Nothing here makes one right imply another. A new right needs its own constant and,
 * to belong to the list, a place in Mind() as well.
 */
#pragma once

#include <QList>
#include <QString>

// A right of a user in a company (table JOGOSULTSAGOK): its code, the caption of its box in the
// rights editor and where that box stands there.
struct Jogosultsag {
    // Differs in each constant, unlike the caption ("Törlés" stands in four groups), so a right
    // has to be identified by this field. The constants are filled by position, and since the
    // first two fields are both strings, swapping them would still compile.
    QString kod;
    QString felirat;   // in a table group the row's label
    // The pages used below are 0, 1 and 2. Besides -1 there is -2, for the one right that is not
    // in Mind(), so code that uses this as a page index has to deal with the negative values
    // first.
    int lap;           // -1: above the pages, else the page
    // A group is known by this text alone, so its entries must spell it identically; a typo in one
    // entry would name another group.
    QString csoport;   // the group box
    // The default lets an entry leave out the fifth value. A 0 therefore means either the first
    // column of a table or a group that is no table, and csoport has to tell the two apart.
    int oszlop = 0;    // the column in a table group
};

namespace Jog {

// Must stay above the rights that use it: variables of a file are initialised from top to bottom,
// and each right copies this text when it is built.
inline const QString KimutatasCsoport = QStringLiteral("Kimutatások");
// This group and the one above are the two whose entries use oszlop values above 0, which is why
// code that lays out a table can compare csoport with these names.
inline const QString TorzsadatCsoport = QStringLiteral("Törzsadatok");

// The only right with page -1, and the only one in its group. It is also the first entry of
// Mind().
inline const Jogosultsag CegBelepes{QStringLiteral("CEG_BELEPES"), QStringLiteral("Belépés engedélyezve"), -1, QStringLiteral("Cég kiválasztása")};
// Page 0 starts here with the partner rights. This is a plain group: each entry has its own
// caption and keeps oszlop at 0.
inline const Jogosultsag PartnerUj{QStringLiteral("PARTNER_UJ"), QStringLiteral("Új partner rögzítése"), 0, QStringLiteral("Partnernyilvántartás")};
inline const Jogosultsag PartnerModosit{QStringLiteral("PARTNER_MODOSIT"), QStringLiteral("Partner módosítása"), 0, QStringLiteral("Partnernyilvántartás")};
inline const Jogosultsag PartnerTorol{QStringLiteral("PARTNER_TOROL"), QStringLiteral("Partner törlése"), 0, QStringLiteral("Partnernyilvántartás")};
// Covers the data sheet of one partner, while PartnernyilvBelep below covers the register as a
// whole. They are separate codes, so one can be held without the other.
inline const Jogosultsag PartnerMegtekint{QStringLiteral("PARTNER_MEGTEKINT"), QStringLiteral("Partner adatlap megtekintése"), 0, QStringLiteral("Partnernyilvántartás")};
inline const Jogosultsag PartnernyilvBelep{QStringLiteral("PARTNERNYILV_BELEP"), QStringLiteral("Partnernyilvántartás megtekintése"), 0, QStringLiteral("Partnernyilvántartás")};
inline const Jogosultsag PartnerlistaNyomtatas{QStringLiteral("PARTNERLISTA_NYOMTATAS"), QStringLiteral("Lista nyomtatása, exportálása"), 0, QStringLiteral("Partnernyilvántartás")};
inline const Jogosultsag PartnerXlsImport{QStringLiteral("PARTNER_XLS_IMPORT"), QStringLiteral("Adatok importálása XLS fájlból"), 0, QStringLiteral("Partnernyilvántartás")};
inline const Jogosultsag BoritekCimzese{QStringLiteral("BORITEK_CIMZESE"), QStringLiteral("Boríték címzése"), 0, QStringLiteral("Partnernyilvántartás")};
inline const Jogosultsag PartnerEtikett{QStringLiteral("PARTNER_ETIKETT"), QStringLiteral("Partner etikett készítése"), 0, QStringLiteral("Partnernyilvántartás")};
// The product rights share page 0 with the partner rights; only csoport separates the two groups.
// The first seven entries mirror the partner ones, down to captions such as "Lista nyomtatása,
// exportálása", so the caption alone does not tell which register is meant.
inline const Jogosultsag TermekUj{QStringLiteral("TERMEK_UJ"), QStringLiteral("Új tétel rögzítése"), 0, QStringLiteral("Terméknyilvántartás")};
inline const Jogosultsag TermekModosit{QStringLiteral("TERMEK_MODOSIT"), QStringLiteral("Tétel módosítása"), 0, QStringLiteral("Terméknyilvántartás")};
inline const Jogosultsag TermekTorol{QStringLiteral("TERMEK_TOROL"), QStringLiteral("Tétel törlése"), 0, QStringLiteral("Terméknyilvántartás")};
inline const Jogosultsag TermekMegtekint{QStringLiteral("TERMEK_MEGTEKINT"), QStringLiteral("Tétel adatlap megtekintése"), 0, QStringLiteral("Terméknyilvántartás")};
inline const Jogosultsag TermeknyilvBelep{QStringLiteral("TERMEKNYILV_BELEP"), QStringLiteral("Terméknyilvántartás megtekintése"), 0, QStringLiteral("Terméknyilvántartás")};
inline const Jogosultsag TermeklistaNyomtatas{QStringLiteral("TERMEKLISTA_NYOMTATAS"), QStringLiteral("Lista nyomtatása, exportálása"), 0, QStringLiteral("Terméknyilvántartás")};
inline const Jogosultsag TermekXlsImport{QStringLiteral("TERMEK_XLS_IMPORT"), QStringLiteral("Adatok importálása XLS fájlból"), 0, QStringLiteral("Terméknyilvántartás")};
// Changing VAT rates in bulk has its own code, apart from TermekModosit, which is for a single
// item, and from AfakulcsModosit on page 2, which belongs to the master data. The bulk repricing
// below is separate in the same way.
inline const Jogosultsag AfakulcsCsopmod{QStringLiteral("AFAKULCS_CSOPMOD"), QStringLiteral("ÁFA kulcsok csoportos módosítása"), 0, QStringLiteral("Terméknyilvántartás")};
inline const Jogosultsag TomegesAtarazas{QStringLiteral("TOMEGES_ATARAZAS"), QStringLiteral("Tömeges átárazás"), 0, QStringLiteral("Terméknyilvántartás")};
inline const Jogosultsag TermekVonalkodnyomtatas{QStringLiteral("TERMEK_VONALKODNYOMTATAS"), QStringLiteral("Vonalkód nyomtatás"), 0, QStringLiteral("Terméknyilvántartás")};
// By its caption this stands for a set of menu items connected with purchase prices, not for one
// window or one action.
inline const Jogosultsag BeszerzesiarMegtekint{QStringLiteral("BESZERZESIAR_MEGTEKINT"), QStringLiteral("Beszerzési árhoz kapcsolódó menüpontok"), 0, QStringLiteral("Terméknyilvántartás")};
// The reports form a table in which a report is a row. Its entries repeat the same caption and
// differ in code and column: column 0 holds the _BELEP right and column 1 the _NYOMTATAS right.
// For example, MozgaslistaBelep and MozgaslistaNyomtatas are both "Készletmozgások listája", in
// columns 0 and 1.
inline const Jogosultsag MozgaslistaBelep{QStringLiteral("MOZGASLISTA_BELEP"), QStringLiteral("Készletmozgások listája"), 0, KimutatasCsoport};
inline const Jogosultsag MozgaslistaNyomtatas{QStringLiteral("MOZGASLISTA_NYOMTATAS"), QStringLiteral("Készletmozgások listája"), 0, KimutatasCsoport, 1};
inline const Jogosultsag KeszleterteklistaBelep{QStringLiteral("KESZLETERTEKLISTA_BELEP"), QStringLiteral("Készletérték kimutatás"), 0, KimutatasCsoport};
inline const Jogosultsag KeszleterteklistaNyomtatas{QStringLiteral("KESZLETERTEKLISTA_NYOMTATAS"), QStringLiteral("Készletérték kimutatás"), 0, KimutatasCsoport, 1};
inline const Jogosultsag RaktarankentilistaBelep{QStringLiteral("RAKTARANKENTILISTA_BELEP"), QStringLiteral("Raktárankénti készlet kimutatás"), 0, KimutatasCsoport};
inline const Jogosultsag RaktarankentilistaNyomtatas{QStringLiteral("RAKTARANKENTILISTA_NYOMTATAS"), QStringLiteral("Raktárankénti készlet kimutatás"), 0, KimutatasCsoport, 1};
// The one report with no entry in column 1, so code that walks the table must not expect a pair in
// every row.
inline const Jogosultsag GrafikonBelep{QStringLiteral("GRAFIKON_BELEP"), QStringLiteral("Grafikonos kimutatások"), 0, KimutatasCsoport};
inline const Jogosultsag TermektoplistaBelep{QStringLiteral("TERMEKTOPLISTA_BELEP"), QStringLiteral("Tételforgalmi kimutatás"), 0, KimutatasCsoport};
inline const Jogosultsag TermektoplistaNyomtatas{QStringLiteral("TERMEKTOPLISTA_NYOMTATAS"), QStringLiteral("Tételforgalmi kimutatás"), 0, KimutatasCsoport, 1};
inline const Jogosultsag PartnertoplistaBelep{QStringLiteral("PARTNERTOPLISTA_BELEP"), QStringLiteral("Partnerforgalmi kimutatás"), 0, KimutatasCsoport};
inline const Jogosultsag PartnertoplistaNyomtatas{QStringLiteral("PARTNERTOPLISTA_NYOMTATAS"), QStringLiteral("Partnerforgalmi kimutatás"), 0, KimutatasCsoport, 1};
inline const Jogosultsag ElabelistaBelep{QStringLiteral("ELABELISTA_BELEP"), QStringLiteral("ELÁBÉ és árrés kimutatás"), 0, KimutatasCsoport};
inline const Jogosultsag ElabelistaNyomtatas{QStringLiteral("ELABELISTA_NYOMTATAS"), QStringLiteral("ELÁBÉ és árrés kimutatás"), 0, KimutatasCsoport, 1};
// Page 1 holds four document groups of six rights each, in the same order: view, new, modify,
// delete, print the list, print the document. Keeping that order in a new group keeps the four
// boxes alike.
inline const Jogosultsag BevetbizonylatBelep{QStringLiteral("BEVETBIZONYLAT_BELEP"), QStringLiteral("Bevételezések áttekintése"), 1, QStringLiteral("Bevételezés")};
inline const Jogosultsag BevetbizonylatUj{QStringLiteral("BEVETBIZONYLAT_UJ"), QStringLiteral("Új bevételezés rögzítése"), 1, QStringLiteral("Bevételezés")};
inline const Jogosultsag BevetbizonylatModosit{QStringLiteral("BEVETBIZONYLAT_MODOSIT"), QStringLiteral("Módosítás"), 1, QStringLiteral("Bevételezés")};
inline const Jogosultsag BevetbizonylatTorol{QStringLiteral("BEVETBIZONYLAT_TOROL"), QStringLiteral("Törlés"), 1, QStringLiteral("Bevételezés")};
// Concerns the list of documents, whereas BevetbizonylatNyomtatas below concerns the printed
// document itself. The two code names are easily confused in all four groups.
inline const Jogosultsag BevetbizonylatListanyomtatas{QStringLiteral("BEVETBIZONYLAT_LISTANYOMTATAS"), QStringLiteral("Lista nyomtatása, exportálása"), 1, QStringLiteral("Bevételezés")};
inline const Jogosultsag BevetbizonylatNyomtatas{QStringLiteral("BEVETBIZONYLAT_NYOMTATAS"), QStringLiteral("Bevételezési bizonylat nyomtatása"), 1, QStringLiteral("Bevételezés")};
// The codes of this group say SZALLITOLEVEL while its captions and box say "Kiadás". Search by the
// code when following the right through the program and by the caption when starting from the
// screen.
inline const Jogosultsag SzallitolevelBelep{QStringLiteral("SZALLITOLEVEL_BELEP"), QStringLiteral("Kiadások áttekintése"), 1, QStringLiteral("Kiadás")};
inline const Jogosultsag SzallitolevelUj{QStringLiteral("SZALLITOLEVEL_UJ"), QStringLiteral("Új kiadás rögzítése"), 1, QStringLiteral("Kiadás")};
inline const Jogosultsag SzallitolevelModosit{QStringLiteral("SZALLITOLEVEL_MODOSIT"), QStringLiteral("Módosítás"), 1, QStringLiteral("Kiadás")};
inline const Jogosultsag SzallitolevelTorol{QStringLiteral("SZALLITOLEVEL_TOROL"), QStringLiteral("Törlés"), 1, QStringLiteral("Kiadás")};
inline const Jogosultsag SzallitolevelListanyomtatas{QStringLiteral("SZALLITOLEVEL_LISTANYOMTATAS"), QStringLiteral("Lista nyomtatása, exportálása"), 1, QStringLiteral("Kiadás")};
inline const Jogosultsag SzallitolevelNyomtatas{QStringLiteral("SZALLITOLEVEL_NYOMTATAS"), QStringLiteral("Kiadási bizonylat nyomtatása"), 1, QStringLiteral("Kiadás")};
// Same six rights for transfers. "Módosítás", "Törlés" and the list printing caption are word for
// word those of the other document groups, so they make sense only together with the group box.
inline const Jogosultsag AtadasBelep{QStringLiteral("ATADAS_BELEP"), QStringLiteral("Átadások áttekintése"), 1, QStringLiteral("Átadás")};
inline const Jogosultsag AtadasUj{QStringLiteral("ATADAS_UJ"), QStringLiteral("Új átadás rögzítése"), 1, QStringLiteral("Átadás")};
inline const Jogosultsag AtadasModosit{QStringLiteral("ATADAS_MODOSIT"), QStringLiteral("Módosítás"), 1, QStringLiteral("Átadás")};
inline const Jogosultsag AtadasTorol{QStringLiteral("ATADAS_TOROL"), QStringLiteral("Törlés"), 1, QStringLiteral("Átadás")};
inline const Jogosultsag AtadasListanyomtatas{QStringLiteral("ATADAS_LISTANYOMTATAS"), QStringLiteral("Lista nyomtatása, exportálása"), 1, QStringLiteral("Átadás")};
inline const Jogosultsag AtadasNyomtatas{QStringLiteral("ATADAS_NYOMTATAS"), QStringLiteral("Átadás bizonylat nyomtatása"), 1, QStringLiteral("Átadás")};
// Stock corrections complete the page. Unlike the other three document kinds, they have no
// BEALLIT_ right among the settings on page 2.
inline const Jogosultsag LeltarBelep{QStringLiteral("LELTAR_BELEP"), QStringLiteral("Leltárkorrekciók áttekintése"), 1, QStringLiteral("Leltárkorrekció")};
inline const Jogosultsag LeltarUj{QStringLiteral("LELTAR_UJ"), QStringLiteral("Új leltárkorrekció rögzítése"), 1, QStringLiteral("Leltárkorrekció")};
inline const Jogosultsag LeltarModosit{QStringLiteral("LELTAR_MODOSIT"), QStringLiteral("Módosítás"), 1, QStringLiteral("Leltárkorrekció")};
inline const Jogosultsag LeltarTorol{QStringLiteral("LELTAR_TOROL"), QStringLiteral("Törlés"), 1, QStringLiteral("Leltárkorrekció")};
inline const Jogosultsag LeltarListanyomtatas{QStringLiteral("LELTAR_LISTANYOMTATAS"), QStringLiteral("Lista nyomtatása, exportálása"), 1, QStringLiteral("Leltárkorrekció")};
inline const Jogosultsag LeltarNyomtatas{QStringLiteral("LELTAR_NYOMTATAS"), QStringLiteral("Jegyzőkönyv nyomtatása"), 1, QStringLiteral("Leltárkorrekció")};
// The master data table on page 2 has six rows of three rights: column 0 new, column 1 modify,
// column 2 delete. RaktarTorol, for instance, lands in row "Raktárak", column 2. There is no
// viewing right in this table, unlike in the registers and document groups.
inline const Jogosultsag RaktarUj{QStringLiteral("RAKTAR_UJ"), QStringLiteral("Raktárak"), 2, TorzsadatCsoport};
inline const Jogosultsag RaktarModosit{QStringLiteral("RAKTAR_MODOSIT"), QStringLiteral("Raktárak"), 2, TorzsadatCsoport, 1};
inline const Jogosultsag RaktarTorol{QStringLiteral("RAKTAR_TOROL"), QStringLiteral("Raktárak"), 2, TorzsadatCsoport, 2};
// Leaves out the fifth value like every _UJ entry of the table and so falls into column 0; the
// _MODOSIT and _TOROL entries must give 1 and 2, or they would claim the same cell.
inline const Jogosultsag AfakulcsUj{QStringLiteral("AFAKULCS_UJ"), QStringLiteral("ÁFA kulcsok"), 2, TorzsadatCsoport};
inline const Jogosultsag AfakulcsModosit{QStringLiteral("AFAKULCS_MODOSIT"), QStringLiteral("ÁFA kulcsok"), 2, TorzsadatCsoport, 1};
inline const Jogosultsag AfakulcsTorol{QStringLiteral("AFAKULCS_TOROL"), QStringLiteral("ÁFA kulcsok"), 2, TorzsadatCsoport, 2};
inline const Jogosultsag Partnercsop1Uj{QStringLiteral("PARTNERCSOP1_UJ"), QStringLiteral("Partnercsoportok"), 2, TorzsadatCsoport};
inline const Jogosultsag Partnercsop1Modosit{QStringLiteral("PARTNERCSOP1_MODOSIT"), QStringLiteral("Partnercsoportok"), 2, TorzsadatCsoport, 1};
inline const Jogosultsag Partnercsop1Torol{QStringLiteral("PARTNERCSOP1_TOROL"), QStringLiteral("Partnercsoportok"), 2, TorzsadatCsoport, 2};
inline const Jogosultsag Termekcsop1Uj{QStringLiteral("TERMEKCSOP1_UJ"), QStringLiteral("Termékcsoportok"), 2, TorzsadatCsoport};
inline const Jogosultsag Termekcsop1Modosit{QStringLiteral("TERMEKCSOP1_MODOSIT"), QStringLiteral("Termékcsoportok"), 2, TorzsadatCsoport, 1};
inline const Jogosultsag Termekcsop1Torol{QStringLiteral("TERMEKCSOP1_TOROL"), QStringLiteral("Termékcsoportok"), 2, TorzsadatCsoport, 2};
inline const Jogosultsag MegjegysablonUj{QStringLiteral("MEGJEGYSABLON_UJ"), QStringLiteral("Megjegyzés sablonok"), 2, TorzsadatCsoport};
inline const Jogosultsag MegjegysablonModosit{QStringLiteral("MEGJEGYSABLON_MODOSIT"), QStringLiteral("Megjegyzés sablonok"), 2, TorzsadatCsoport, 1};
inline const Jogosultsag MegjegysablonTorol{QStringLiteral("MEGJEGYSABLON_TOROL"), QStringLiteral("Megjegyzés sablonok"), 2, TorzsadatCsoport, 2};
inline const Jogosultsag IrszUj{QStringLiteral("IRSZ_UJ"), QStringLiteral("Irányítószámok"), 2, TorzsadatCsoport};
inline const Jogosultsag IrszModosit{QStringLiteral("IRSZ_MODOSIT"), QStringLiteral("Irányítószámok"), 2, TorzsadatCsoport, 1};
inline const Jogosultsag IrszTorol{QStringLiteral("IRSZ_TOROL"), QStringLiteral("Irányítószámok"), 2, TorzsadatCsoport, 2};
// Back to a plain group, on the same page as the master data table. Each entry has its own
// caption, and the order of the entries is the order of the boxes.
inline const Jogosultsag BeallitCegescimadatok{QStringLiteral("BEALLIT_CEGESCIMADATOK"), QStringLiteral("Céges címadatok beállítása"), 2, QStringLiteral("Beállítások")};
inline const Jogosultsag BeallitAltalanos{QStringLiteral("BEALLIT_ALTALANOS"), QStringLiteral("Általános beállítások"), 2, QStringLiteral("Beállítások")};
inline const Jogosultsag BeallitBevetbizonylat{QStringLiteral("BEALLIT_BEVETBIZONYLAT"), QStringLiteral("Bevételezés beállításai"), 2, QStringLiteral("Beállítások")};
inline const Jogosultsag BeallitSzallitolevel{QStringLiteral("BEALLIT_SZALLITOLEVEL"), QStringLiteral("Kiadás beállításai"), 2, QStringLiteral("Beállítások")};
inline const Jogosultsag BeallitAtadas{QStringLiteral("BEALLIT_ATADAS"), QStringLiteral("Átadás beállításai"), 2, QStringLiteral("Beállítások")};
inline const Jogosultsag BeallitKezeles{QStringLiteral("BEALLIT_KEZELES"), QStringLiteral("Kezelési beállítások"), 2, QStringLiteral("Beállítások")};
inline const Jogosultsag BeallitNyomtato{QStringLiteral("BEALLIT_NYOMTATO"), QStringLiteral("Nyomtató beállítások"), 2, QStringLiteral("Beállítások")};
inline const Jogosultsag BeallitSzinek{QStringLiteral("BEALLIT_SZINEK"), QStringLiteral("Színek testre szabása"), 2, QStringLiteral("Beállítások")};
// From here on the codes lack the BEALLIT_ prefix though the group is the same. Membership of a
// group comes from csoport, so do not derive it from the code.
inline const Jogosultsag Armodositas{QStringLiteral("ARMODOSITAS"), QStringLiteral("Eladási árak módosítása"), 2, QStringLiteral("Beállítások")};
inline const Jogosultsag Kedvezmenymodositas{QStringLiteral("KEDVEZMENYMODOSITAS"), QStringLiteral("Kedvezmények módosítása"), 2, QStringLiteral("Beállítások")};
// The code says OWN, but the caption grants access to the documents of other users as well.
// Holding this right widens what a user may see, and the next two do the same for modifying and
// deleting.
inline const Jogosultsag UserOwnview{QStringLiteral("USER_OWNVIEW"), QStringLiteral("Felhasználó más felhasználó bizonylatát is megtekintheti"), 2, QStringLiteral("Beállítások")};
inline const Jogosultsag UserOwnedit{QStringLiteral("USER_OWNEDIT"), QStringLiteral("Felhasználó más felhasználó bizonylatát is módosíthatja"), 2, QStringLiteral("Beállítások")};
inline const Jogosultsag UserOwndelete{QStringLiteral("USER_OWNDELETE"), QStringLiteral("Felhasználó más felhasználó bizonylatát is törölheti"), 2, QStringLiteral("Beállítások")};
// Given on the user's own card, not in the rights editor.
inline const Jogosultsag JelszoModositas{QStringLiteral("JELSZO_MODOSITAS"), QStringLiteral("A jelszót a felhasználó szabadon módosíthatja"), -2, QString()};

// Every right of the rights editor, in the order of its boxes.
inline const QList<Jogosultsag> &Mind()
{
    // Built once, on the first call, with C++ making sure that simultaneous first calls do not
    // build it twice. The entries are copies of the constants, and the list follows their order of
    // declaration. The compiler does not notice a constant left out here; JelszoModositas is
    // absent on purpose, as it has no place in the editor.
    static const QList<Jogosultsag> mind{
        CegBelepes, PartnerUj, PartnerModosit, PartnerTorol, PartnerMegtekint, PartnernyilvBelep,
        PartnerlistaNyomtatas, PartnerXlsImport, BoritekCimzese, PartnerEtikett, TermekUj, TermekModosit,
        TermekTorol, TermekMegtekint, TermeknyilvBelep, TermeklistaNyomtatas, TermekXlsImport, AfakulcsCsopmod,
        TomegesAtarazas, TermekVonalkodnyomtatas, BeszerzesiarMegtekint, MozgaslistaBelep, MozgaslistaNyomtatas,
        KeszleterteklistaBelep, KeszleterteklistaNyomtatas, RaktarankentilistaBelep, RaktarankentilistaNyomtatas,
        GrafikonBelep, TermektoplistaBelep, TermektoplistaNyomtatas, PartnertoplistaBelep, PartnertoplistaNyomtatas,
        ElabelistaBelep, ElabelistaNyomtatas, BevetbizonylatBelep, BevetbizonylatUj, BevetbizonylatModosit,
        BevetbizonylatTorol, BevetbizonylatListanyomtatas, BevetbizonylatNyomtatas, SzallitolevelBelep,
        SzallitolevelUj, SzallitolevelModosit, SzallitolevelTorol, SzallitolevelListanyomtatas,
        SzallitolevelNyomtatas, AtadasBelep, AtadasUj, AtadasModosit, AtadasTorol, AtadasListanyomtatas,
        AtadasNyomtatas, LeltarBelep, LeltarUj, LeltarModosit, LeltarTorol, LeltarListanyomtatas, LeltarNyomtatas,
        RaktarUj, RaktarModosit, RaktarTorol, AfakulcsUj, AfakulcsModosit, AfakulcsTorol, Partnercsop1Uj,
        Partnercsop1Modosit, Partnercsop1Torol, Termekcsop1Uj, Termekcsop1Modosit, Termekcsop1Torol, MegjegysablonUj,
        MegjegysablonModosit, MegjegysablonTorol, IrszUj, IrszModosit, IrszTorol, BeallitCegescimadatok,
        BeallitAltalanos, BeallitBevetbizonylat, BeallitSzallitolevel, BeallitAtadas, BeallitKezeles,
        BeallitNyomtato, BeallitSzinek, Armodositas, Kedvezmenymodositas, UserOwnview, UserOwnedit, UserOwndelete};
    // The reference stays valid after the call because the list is static, so callers can iterate
    // over it without copying.
    return mind;
}

} // namespace Jog
