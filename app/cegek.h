#pragma once

#include "core/lists/listaablak.h"

#include <QDate>
#include <QSqlDatabase>
#include <QStringList>

class QMenu;
class QPushButton;
class QSqlRecord;

// The companies of the system database: new, modify, delete, backup and restore.
class TCegekForm : public ListaAblak {
    Q_OBJECT
public:
    explicit TCegekForm(QWidget *parent = nullptr);

    void SzinekBeallitasa();
    void GenerateQuery() override;
    void UjActExecute();
    void ModositActExecute();
    void TorlesActExecute();

    // Backup and restore (on the server computer only).
    void MentActExecute();
    void VisszatoltesActExecute();
    void Kivlasztottcgmentse1Click();
    void Teljesrendszersszescgmentse1Click();
    void Kivlasztottcgvisszatltse1Click();
    void Teljesrendszervisszatltse1Click();
    // Backs up the system database (Rendszer) or the company of the current row; CegId > 0 backs
    // up that company silently (automatic backup). The file appears under its name only whole and
    // readable; until then an older file of that name stays as it was.
    bool AdatbazisMentes(const QString &FileName, bool Rendszer, const QString &Utotag, int CegId);
    // Checks a backup's information file and, unless CsakEllenorzes, restores it: Rendszer a system
    // backup, Teljes a company file of one, neither a company backup into the current row's company.
    bool AdatbazisVisszatoltes(const QSqlDatabase &Conn, const QString &FileName, bool Rendszer, bool Teljes, bool CsakEllenorzes);

    QPushButton *MentBtn = nullptr;
    QPushButton *VisszatoltesBtn = nullptr;
    QMenu *MentMenu = nullptr;
    QMenu *ToltMenu = nullptr;
    // The "Cégek" lines (key=value) of the system backup being restored.
    QStringList VisszatoltendoCegekListaja;

protected:
    void FormShow() override;

private:
    struct CegSor {
        int id = 0;
        QString cegnev;
        QString adatbazis;
    };
    // True on the server computer; elsewhere the refusal of the command named.
    static bool KiszolgaloGeprol(const QString &funkcio);
    QList<CegSor> CegekSorai() const;
    CegSor AktualisCeg() const;
    bool MentesFajlokIrasa(const QString &FileName, bool Rendszer, const CegSor &ceg, const QString &Utotag, const QString &adatbazis,
                           bool csendes, const QString &hiba);
    QString MentesKonyvtar() const;
    // The file dialog of a backup (mentes) or restore; remembers the folder and disables the
    // window. Empty after a cancel, which it reports.
    QString FajlValasztas(bool mentes, const QString &alap, const QString &szuro, const QString &kiterjesztes);
    void MunkaVege();
    bool RendszerVisszatoltesElokeszites(const QString &FileName, QList<QPair<QString, QString>> &fajlok);
    bool Betoltes(const QString &fajl, const QString &uj, QString &hiba);
    bool Csere(const QList<QPair<QString, QString>> &parok, const QStringList &eltavolitandok);
    bool VisszatoltesiHiba(const QString &file, const QString &mentettVerzio);
};

// The file names of a backup.
// The information file beside a backup: as it is written, and as a restore looks for it.
QString InformaciosFajlNev(const QString &backup, bool olvasashoz);
// The company's file in a system backup; companies whose names clean to the same file name get
// their id before the suffix.
QString RendszerMentesCegFajl(const QString &cegnev, int id, const QStringList &osszesCegnev, const QString &Utotag);
// The automatic backup of a company on a day.
QString AutomataMentesFajl(const QString &cegnev, const QDate &nap);

