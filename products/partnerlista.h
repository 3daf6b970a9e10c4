#pragma once

#include "core/lists/keresolista.h"
#include "core/szurescommon.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The list of the partner register, "#tempugyfelek": its statement comes from the values of the
// partner filter dialog, without any window, and its column table says how the register shows it.

extern const QString PartnerListaTabla;

// The items of the filter dialog's status list, which the list's hint quotes.
extern const QStringList PartnerStatuszok;

// A text condition: the text as typed (untrimmed) and its mode (0 begins, 1 equals, 2 contains; for
// the two comment fields 0 begins, 1 contains).
struct PartnerSzovegFeltetel {
    QString szoveg;
    int mod = 0;
};

// What the list is built from: the filter dialog's values in their reset state unless set.
struct PartnerListaFeltetelek {
    QString kodtol, kodig;
    PartnerSzovegFeltetel nev, orszag, irsz, varos, cim, posnev, posorszag, posirsz, posvaros, poscim, kapcsolattarto, telefonszam, fax,
        email, web, adoszam, euadoszam, bankszamlaszam;
    PartnerSzovegFeltetel megjegyzesszla{QString(), 1};
    PartnerSzovegFeltetel megjegyzes{QString(), 1};
    // Plain numbers ("0,5"); empty sets no bound.
    QString kedvtol, kedvig;
    // The partner groups, "(Üres)" with id "0".
    TSzuresCsopArray csoportok;
    // An index of PartnerStatuszok; 2 sets no condition.
    int statusz = 2;
    // The two comment columns are copied only for the export that asks for them.
    bool exportMegjegyzessel = false;
};

struct PartnerListaUtasitas {
    // The select whose rows make up the list.
    QString sql;
    // One line per active condition, in the filter builders' form (SzuresLeirasLezarasa closes them).
    QStringList leiras;
};

PartnerListaUtasitas PartnerListaSQL(const PartnerListaFeltetelek &f);
// Builds "#tempugyfelek" on conn afresh.
void PartnerListaLetrehozas(const QSqlDatabase &conn, const PartnerListaUtasitas &utasitas);
// The register's columns; the hidden ones keep their titles for the exports and prints.
QList<KeresoLista::Oszlop> PartnerListaOszlopok();
