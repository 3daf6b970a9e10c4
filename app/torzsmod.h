#pragma once

#include "core/editors/rekordszerkeszto.h"
#include "core/lists/keresolista.h"

#include <QList>
#include <QString>

class OsszegMezo;
class QCheckBox;
class QLineEdit;
class QTextEdit;

// One master list of the company: the rows it shows and how, the rights of its commands, its
// entry checks and its delete rules. The master lists window and the entry dialog follow it.
struct TorzsLista {
    // A name field of the entry dialog with its refusals: when it is empty, and when another row
    // of the list has the same value (empty: the list takes repeated values).
    struct NevMezo {
        QString oszlop;
        QString uresUzenet;
        QString duplikaltUzenet;
    };

    QString felirat = QString();        // the tree node; titles the dialog
    QString szulo = QString();          // the tree node it stands under; empty: at the top
    QString lekerdezes = QString();     // the list's query; the table is its name without the final "Q"
    QString tipus = QString();          // the kind of the rows in a table of several lists; empty: every row
    QString rendezesMezo = QString();
    QString rendezesIrany = QString();
    QList<KeresoLista::Oszlop> oszlopok = {};
    QString jogElotag = QString();      // followed by "_UJ", "_MODOSIT" or "_TOROL"
    QString sugoTema = QString();       // of the entry dialog
    QList<NevMezo> nevMezok = {};
    bool rejtheto = false;     // rows can be hidden (TOROLT)
    bool aktivMarad = false;   // at least one row stays active
    // The warehouses: a user limited to some warehouses can only browse them, the main window's
    // warehouse menu follows them, and this computer may have a default warehouse of its own.
    bool raktarak = false;
    // The tables (comma-separated) and their column that refer to a row: a referenced row is
    // hidden instead of deleted. Empty: rows are deleted without a test.
    QString hivatkozoTablak = QString();
    QString hivatkozoMezo = QString();
    // The rows of another table that go with a deleted row (a warehouse's shelf locations).
    QString kapcsoltTabla = QString();
    QString kapcsoltMezo = QString();

    QString tabla() const;
    // "tipus='P'" for a kind; empty for a list of every row.
    QString tipusFeltetel() const;
    QString jog(const QString &muvelet) const;
};

// The lists in the order of the tree.
const QList<TorzsLista> &TorzsListak();
// The list of a tree node; nullptr for a node that only holds lists.
const TorzsLista *TorzsListaFeliratbol(const QString &felirat);

// One entry of a master list, new (SzerkesztettID 0) or existing. The opener sets TorzsTabla and
// TorzsFelirat (the tree node); the panel of the table is shown and its "DB" + table + column
// edits are bound to the row.
class TTorzsModForm : public RekordSzerkeszto {
    Q_OBJECT
public:
    explicit TTorzsModForm(QWidget *parent = nullptr);

    void FormShow() override;
    bool EllenorzesOK();
    bool Adatmentes();
    void MentesActExecute();

    QString TorzsTabla;
    QString TorzsFelirat;

    QWidget *RaktarPanel = nullptr;
    QLineEdit *DBRaktarMegnevezes = nullptr;
    QCheckBox *CBRaktarAlapertelmezett = nullptr;
    QCheckBox *CBAktGepRaktar = nullptr;
    QCheckBox *CBRaktarTorolt = nullptr;

    QWidget *AfakulcsPanel = nullptr;
    QLineEdit *DBAfakulcsHOSSZUNEV = nullptr;
    QLineEdit *DBAfakulcsROVIDNEV = nullptr;
    OsszegMezo *AfakulcsSzazalek = nullptr;
    QCheckBox *CBAfakulcsAlapertelmezett = nullptr;
    QCheckBox *CBAfakulcsTorolt = nullptr;

    QWidget *CsoportokPanel = nullptr;
    QLineEdit *DBCsoportokMegnevezes = nullptr;
    QCheckBox *CBCsoportokAlapertelmezett = nullptr;
    QCheckBox *CBCsoportokTorolt = nullptr;

    QWidget *MegjegySablonPanel = nullptr;
    QLineEdit *DBMegjegySablonMegnevezes = nullptr;
    QTextEdit *DBMegjegySablonFelsosablon = nullptr;
    QTextEdit *DBMegjegySablonAlsosablon = nullptr;
    QCheckBox *CBMegjegySablonAlapertelmezett = nullptr;

    QWidget *IRSZPanel = nullptr;
    QLineEdit *DBIrszVaros = nullptr;
    QLineEdit *DBIrszIrsz = nullptr;

protected:
    void OKBtnClick() override { MentesActExecute(); }
    QSqlDatabase Kapcsolat() const override;
    QList<MezoErtek> Mezok() override;
    bool TovabbiMentes(int id) override;

private:
    void PanelekLetrehozasa();
    void PanelekOff();
    void DatafieldOn();
    void AktGepRaktarMegjelenites();
    void RekordBetoltes(const QSqlRecord &rekord);
    QLineEdit *NevEdit(const TorzsLista::NevMezo &mezo) const;
    bool Duplikalt(const TorzsLista::NevMezo &mezo) const;
    bool ForditottAdozasOK();
    bool AfakulcsHivatkozasOK();
    bool AktivMaradOK();
    void AktGepRaktarMentes();

    const TorzsLista *m_lista = nullptr;
    QWidget *m_panel = nullptr;
    QCheckBox *m_alapertelmezett = nullptr;   // the panel's boxes; nullptr when it has none
    QCheckBox *m_torolt = nullptr;
    QList<QWidget *> m_kotottMezok;
    int m_aktGepRaktarID = 0;
    QString m_betoltottRovidnev;
    QString m_betoltottHosszunev;
    double m_betoltottKulcs = 0;
};

