#pragma once

#include "core/egypeldany.h"
#include "core/futasiallapot.h"

#include <QColor>
#include <QHash>
#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>

class LinkCimke;
class NagyGomb;
class QAction;
class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QFrame;
class QMenu;
class QTimer;
class QToolButton;
class TSplashForm;
class QApplication;
struct TTermekIDLista;

// The main window. It fills the run state (Futas) that every window reads.
class TMainForm : public QMainWindow, public EgyPeldanyos<TMainForm> {
    Q_OBJECT
public:
    explicit TMainForm(QWidget *parent = nullptr);
    ~TMainForm() override;

    // The start-up sequence, run while the splash is up. False: the program must end.
    bool FormCreate(const QStringList &arguments, TSplashForm *splash);
    // The checks of the first show.
    void FormShow();
    void SzinekBeallitasa();

    // Start-up steps that other windows and tests call on their own.
    void TelepitesiErtekekBetoltese();
    void ParancssorFeldolgozas(const QStringList &arguments);
    void AdatforrasNormalizalas();
    void FelhasznaloiErtekekBetoltese();
    // The local server's start (on the server computer) and the system database, opened or created.
    bool RendszerKapcsolodas(QLabel *status);

    // Company entry.
    bool Cegbelepes();
    void AlabeallitasokEGYSZERIBetoltese();
    void ModulFuggoEljaras();
    void CegesLinkekIgazitasa();
    void FeliratCegnevKiirasFrissites();
    // "Cég kiválasztása" offered (while there is more than one company) or not.
    void CegValasztasKinalas(bool kinalva);
    // The caption of the company in use (its tip whole, its text cut to the room there is).
    void CegnevFelirat(const QString &felirat);
    void TobbRaktarMenuOnOff();

    // Start-up after the system database: login, company choice (or the first company), entry.
    bool Bejelentkezes();
    bool Cegvalasztas(QLabel *status);
    // The logged-in user is the administrator (his full name is "Rendszergazda" in any case).
    bool RendszergazdaBelepve() const;

    // Commands.
    void TermeknyilvantartasMegnyitasa(const QString &Mode, const TTermekIDLista &IDLista);
    // The stock value list, whole (elfekvo false) or of the slow-moving stock, after both its rights.
    void KeszletErtekListaMeghivas(bool elfekvo);
    bool HatterkepBetoltese(const QString &FileName);
    // The hint of widget is shown with the returned hide time-out (ms).
    int DoShowHint(QWidget *widget, QString &hint);
    void ApplicationEvents1Exception(const std::exception &error);
    // Runs a command of the table: its rights in order, then what it does.
    void ParancsFuttatas(QAction *action);
    // A window built later wires its command in; the command is enabled from then on.
    void ParancsBekotes(QAction *action, std::function<void()> muvelet);
    // Ends the program (a failed company entry or reconnection).
    void ProgramLeallitas();
    bool ProgramLeallitva() const { return m_leallitva; }

    // Backs up the company silently into the automatic backups' folder (on the server computer,
    // as the per-user mode says) and keeps the newest of them.
    void Automatamentes(int CegId);

    // The online update check: Automatikus at start-up (no up-to-date message, no failure question),
    // VerzioKereses offers a newer version, Uzenetek shows remote messages.
    void FrissitesKeresese(bool Automatikus, bool VerzioKereses, bool Uzenetek);
    // Tells the user to leave the program before installing, and opens the update page.
    void VerzioLetoltoOldalMegnyitasa();
    static QString FrissitesiOldal();
    // The start-up's check: at most once a day, as the two per-user switches say.
    void IndulasiFrissitesKereses();
    void LabelVerzioClick();
    void PopupVerzioPopup();
    QMenu *PopupVerzio = nullptr;
    QAction *MenuAutoFrissOn = nullptr;
    QAction *MenuAutoFrissOff = nullptr;
    QAction *MenuRendszeruzenetOn = nullptr;
    QAction *MenuRendszeruzenetOff = nullptr;
    // How long the version file is waited for.
    int FrissitesVarakozasMs = 15000;

    // Closing.
    bool FormCloseQuery();
    void FormClose();

    // Header of the window.
    QLabel *FejlecKep = nullptr;
    QLabel *AblakFejFelirat = nullptr;
    QLabel *LabelVerzioFelirat = nullptr;
    LinkCimke *LabelVerzio = nullptr;
    LinkCimke *LabelNevjegy = nullptr;
    QLabel *FeliratCegnev = nullptr;
    LinkCimke *LabelCegValasztas = nullptr;
    LinkCimke *LabelCegKarb = nullptr;
    LinkCimke *LabelUserKarb = nullptr;
    LinkCimke *LabelJelszoMod = nullptr;
    QToolButton *HelpBtn = nullptr;
    QFrame *Fejlec = nullptr;
    QFrame *FejlecCsik = nullptr;
    QLabel *ImgHatterkep = nullptr;
    QFrame *FigyelemShape = nullptr;
    QLabel *FigyelemLabel = nullptr;
    QFrame *Munkaterulet = nullptr;

    // The buttons of the bottom panel.
    NagyGomb *PartnerekBtn = nullptr;
    NagyGomb *TermekekBtn = nullptr;
    NagyGomb *BevetelezesBtn = nullptr;
    NagyGomb *KiadasBtn = nullptr;
    NagyGomb *AtadasBtn = nullptr;
    NagyGomb *LeltarBtn = nullptr;
    NagyGomb *KimutatBtn = nullptr;
    NagyGomb *TorzsBtn = nullptr;
    NagyGomb *BeallBtn = nullptr;
    NagyGomb *KilepBtn = nullptr;

    // Menus and their commands.
    QMenu *KimutMenu = nullptr;
    QMenu *KiadasMenu = nullptr;
    QMenu *BevetelezesMenu = nullptr;
    QMenu *LeltarMenu = nullptr;
    QMenu *AtadasMenu = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QAction *PartnerekAct = nullptr;
    QAction *TermekekAct = nullptr;
    QAction *BeallitasokAct = nullptr;
    QAction *TorzsadatokAct = nullptr;
    QAction *UjKiadasAct = nullptr;
    QAction *KiadasokAct = nullptr;
    QAction *UjBevetelezesAct = nullptr;
    QAction *BevetelezesekAct = nullptr;
    QAction *LeltarivAct = nullptr;
    QAction *UjLeltarAct = nullptr;
    QAction *LeltarakAct = nullptr;
    QAction *UjAtadasAct = nullptr;
    QAction *AtadasokAct = nullptr;
    QAction *KeszletertekTeljesAct = nullptr;
    QAction *KeszletertekElfekvoAct = nullptr;
    QAction *MozgaslistaAct = nullptr;
    QAction *RaktarankentiKeszletMenu = nullptr;
    QAction *GrafikonKiadasAct = nullptr;
    QAction *GrafikonBevetelezesAct = nullptr;
    QAction *TetelforgalomAct = nullptr;
    QAction *PartnerforgalomAct = nullptr;
    QAction *ElabeAct = nullptr;
    QAction *HatterkepAct = nullptr;
    QTimer *ImgResizeTimer = nullptr;

    // Header links and buttons.
    void LabelCegValasztasClick();
    void LabelNevjegyClick();
    void LabelCegKarbClick();
    void LabelUserKarbClick();
    void LabelJelszoModClick();
    void AtadasBtnClick();
    void HatterkepValasztas();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Parancs {
        QStringList jogok;
        std::function<bool()> elofeltetel;   // tested before the rights; false stops the command
        std::function<void()> muvelet;       // empty until the window it opens is built
    };

    void FeluletLetrehozasa();
    void FejlecLetrehozasa(QWidget *parent);
    void GombsorLetrehozasa(QWidget *parent);
    void MenukLetrehozasa();
    void ParancsokFelvetele();
    NagyGomb *Gomb(const QString &text, const QString &shortcutLabel, QBoxLayout *row);
    QAction *ParancsFelvetel(QMenu *menu, const QString &text, const QStringList &jogok, std::function<void()> muvelet = {},
                     std::function<bool()> elofeltetel = {});
    void KapcsolatHelyreallitas();
    void VerzioMenuLetrehozasa();
    // The offer of a newer version; true when the user asked for the installation.
    bool VerzioAjanlat(const QString &verzio, const QString &megjegyzes, bool Automatikus);
    void TavoliUzenet(QString sor);
    bool BiztonsagiMentesFigyelmeztetes();
    void ImgResizeTimerTimer();

    QHash<QAction *, Parancs> m_parancsok;
    QHBoxLayout *m_linkSor = nullptr;
    bool m_elsoMegjelenes = true;
    bool m_leallitva = false;
};

// The first show's screen checks: a screen too small for the program, and a text size at which
// the windows do not fit on the screen.
bool AlacsonyFelbontas(const QSize &screen);
bool NagyBetumeret(const QSize &screen, double ppi);

// Hungarian locale and Qt's Hungarian texts for the whole program, its name for the settings, and
// the openers by which the subsystems open each other's windows.
void AlkalmazasElokeszitese(QApplication &app);
