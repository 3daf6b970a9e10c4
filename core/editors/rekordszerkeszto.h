#pragma once

#include "core/editors/parbeszedablak.h"
#include "platform/db/query.h"

#include <QList>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QVariant>
#include <utility>

class QComboBox;

// A column of the edited row and the value a save writes into it.
using MezoErtek = std::pair<QString, QVariant>;

// An optional text column's value: an empty text stores NULL.
QVariant SzovegErtek(const QString &text);

// An editor of one row of a table. The opener sets SzerkesztettID (the row shown, 0: a new one),
// MasolandoID (the row copied into a new one) and HivoNeve (its own form name), shows the editor
// and reads MentettID after OK. The save writes the row only when nobody has saved or deleted it
// since it was loaded: the version test and the write are one statement, so another workstation's
// save in between cannot be overwritten.
class RekordSzerkeszto : public ParbeszedAblak {
    Q_OBJECT
public:
    int SzerkesztettID = 0;
    int MasolandoID = 0;
    QString HivoNeve;
    // The saved row's id; 0 until saved.
    int MentettID = 0;

protected:
    // What a refused save says: the row is gone, another workstation saved it since it was loaded,
    // a statement failed.
    struct Uzenetek {
        QString torolt;
        QString modositott;
        QString hiba;
    };

    RekordSzerkeszto(const QString &tabla, const Uzenetek &uzenetek, const QString &okFelirat, const QString &sugoTema,
                     QWidget *parent);

    // An editor that serves several tables learns its table when it is opened.
    void setTabla(const QString &tabla) { m_tabla = tabla; }
    // The connection the table lives on.
    virtual QSqlDatabase Kapcsolat() const = 0;
    // The columns a save writes, with their values (at least one); asked once by each save, inside
    // its transaction.
    virtual QList<MezoErtek> Mezok() = 0;
    // The other writes of the same save, once the row has its id (a new row's new id). Returning
    // false rolls back the whole save. The transaction is open: nothing is shown or asked here;
    // the editor tells the user why once RekordMentes has returned false.
    virtual bool TovabbiMentes(int id);

    // The edited row with every column, its version kept for the save; an empty record when the
    // row is gone.
    QSqlRecord SzerkesztettSor();
    // Fills a look-up list from a statement of ValaszthatoTorzsLekerdezes on Kapcsolat(): the empty
    // entry (value 0), then each row's nevMezo with its id, and adatMezo, when given, in the role
    // Qt::UserRole + 1. The chosen row stays chosen while it is listed; otherwise the empty entry is.
    void TorzsListaToltes(QComboBox *combo, const QString &sql, const QString &nevMezo, const QString &adatMezo = QString());
    // Inserts the new row or updates the edited one, with the other writes, in one transaction.
    // A refusal or a failed statement has been shown when it returns false (a save TovabbiMentes
    // turned back is the editor's to tell); else MentettID is the row's id.
    bool RekordMentes();

private:
    int Beszuras(const QSqlDatabase &conn, const QList<MezoErtek> &mezok);
    db::Versioned Modositas(const QSqlDatabase &conn, const QList<MezoErtek> &mezok);

    QString m_tabla;
    Uzenetek m_uzenetek;
    int m_buildno = 0;
};
