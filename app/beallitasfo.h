/*
 * Declares the settings dialog and holds its controls as public members, null until the builders
 * called from the constructor create them. Each of the eight panels has three routines that work
 * on the same controls: one builds them, one loads them when the category button is pressed, and
 * one saves them. A control added for a new setting therefore needs a line in all three, or it
 * stays null, shows a stale value or loses the user's change. The widgets belong to the dialog
 * through their Qt parents, so the pointers are not deleted by hand.
 */
#pragma once

#include <QDialog>
#include <QImage>

// The members are pointers, so these names are enough here; QImage is held by value and needs its
// header.
class AblakFejlec;
class GorgetoTerulet;
class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

// The settings of the company (table BEALLITASOK) and of the user (the per-user store): a category
// page and eight panels, one shown at a time. Each panel is loaded from its stores when its button
// is pressed and saved key by key, with no transaction, so the keys written before a failing step
// stay written. The run state's copies of the values change at the moment a panel is saved.
class TBeallitasFoForm : public QDialog {
    Q_OBJECT
public:
    explicit TBeallitasFoForm(QWidget *parent = nullptr);
    ~TBeallitasFoForm() override;

    // Expects one of the panels from Panelek(); any other pointer would leave all of them hidden.
    // Afterwards the dialog has the size of the panel shown, around the same centre if it was
    // already visible.
    void PanelMegjelenit(QFrame *panel);
    // The heading is the button's own caption, so renaming a category button renames its panel as
    // well.
    void AblakFejFrissites(QPushButton *button);
    // Does nothing on the category page. On a panel it first turns empty number fields into "0"
    // and then saves.
    void RendbenActExecute();
    // Steps back one level: from a panel to the category page without saving, from there out of
    // the dialog.
    void MegseBtnClick();

    // The load (the panel button's click) and save routine of each panel.
    void CegesBeallBtnClick();
    // False means that the input was refused and keeps the panel open; true lets RendbenActExecute
    // go back to the category page. The same holds for the other save routines.
    bool CimadatokMentes();
    void AltBeallBtnClick();
    bool AltBeallMentes();
    void SzallitolevelBeallBtnClick();
    bool SzallitolevelBeallMentes();
    void BevetelezesBeallBtnClick();
    bool BevetelezesBeallMentes();
    void AtadasBeallBtnClick();
    bool AtadasBeallMentes();
    void KezelesBeallBtnClick();
    bool KezelesMentes();
    void NyomtBeallBtnClick();
    bool NyomtMentes();
    void SzinBeallBtnClick();
    bool SzinMentes();

    // The company panel's logo: "&Kép megadása", "Kép &törlése", a click on the preview.
    void KepMegadasa();
    void KepTorlese();
    void LogoNyujtas();
    // A click (or a key) in the backup folder's edit.
    void AutMentesHelyeValasztas();
    // A click on a colour swatch.
    void SzinValasztas(QLabel *swatch);

    AblakFejlec *Fejlec = nullptr;
    // The category page. It has no save routine and no help topic of its own, and counts as a
    // panel only for showing, hiding and colouring.
    QFrame *FoPanel = nullptr;
    QFrame *CimadatokPanel = nullptr;
    QFrame *AltBeallPanel = nullptr;
    QFrame *SzallitolevelPanel = nullptr;
    QFrame *BevetelezesPanel = nullptr;
    QFrame *AtadasPanel = nullptr;
    QFrame *KezelesPanel = nullptr;
    QFrame *NyomtPanel = nullptr;
    QFrame *SzinPanel = nullptr;
    // Hidden on the category page together with OkBillentyu, as there is nothing to save there.
    QPushButton *OkBtn = nullptr;
    QLabel *OkBillentyu = nullptr;
    // Reads "Bezárás" on the category page, where it closes the dialog, and "Mégse" on a panel,
    // where it only leaves the panel.
    QPushButton *MegseBtn = nullptr;
    QPushButton *HelpBtn = nullptr;
    // Enabled exactly while a panel other than the category page is shown; PanelMegjelenit
    // switches it.
    QAction *RendbenAct = nullptr;

    // Category page.
    QPushButton *CegesBeallBtn = nullptr;
    QPushButton *AltBeallBtn = nullptr;
    QPushButton *BevetelezesBeallBtn = nullptr;
    QPushButton *SzallitolevelBeallBtn = nullptr;
    QPushButton *AtadasBeallBtn = nullptr;
    QPushButton *KezelesBeallBtn = nullptr;
    QPushButton *NyomtBeallBtn = nullptr;
    QPushButton *SzinBeallBtn = nullptr;

    // Company panel.
    QLineEdit *EditCegNev = nullptr;
    QLineEdit *EditCegOrszag = nullptr;
    QLineEdit *EditCegIrsz = nullptr;
    QLineEdit *EditCegVaros = nullptr;
    QLineEdit *EditCegCim = nullptr;
    QCheckBox *CBKiallitoOrszag = nullptr;
    QLineEdit *EditAdoszam = nullptr;
    QLineEdit *EditEUAdoszam = nullptr;
    QPlainTextEdit *EditKiallitoMemo = nullptr;
    QLineEdit *EditPosNev = nullptr;
    QLineEdit *EditPosOrszag = nullptr;
    QLineEdit *EditPosIrsz = nullptr;
    QLineEdit *EditPosVaros = nullptr;
    QLineEdit *EditPosCim = nullptr;
    QPushButton *BtnCimatvet = nullptr;
    QLineEdit *EditListaSor1 = nullptr;
    QLineEdit *EditListaSor2 = nullptr;
    QCheckBox *CBFelhasznaloNyomt = nullptr;
    QLabel *LogoImg = nullptr;
    QPushButton *KepMegadasaBtn = nullptr;
    QPushButton *KepTorleseBtn = nullptr;
    QPushButton *BizonylatStilusBtn = nullptr;

    // General panel.
    QLineEdit *EditMennyiTizedes = nullptr;
    QLineEdit *EditEarTizedes = nullptr;
    QLineEdit *EditReszosszegTizedes = nullptr;
    QLineEdit *EditVegosszegTizedes = nullptr;
    QLineEdit *alaporszag = nullptr;
    QCheckBox *CBEUA = nullptr;
    QLineEdit *alapmee = nullptr;
    QComboBox *VonalkodGenCombo = nullptr;
    QCheckBox *CBAzonosTermeknevTilt = nullptr;
    QCheckBox *CBAzonosTermekkodTilt = nullptr;
    QCheckBox *CBAzonosCikkszamTilt = nullptr;
    QCheckBox *CBBruttosAr = nullptr;
    QCheckBox *CBPolchely = nullptr;
    QCheckBox *CBKeszletNemMinusz = nullptr;
    QCheckBox *CBMinKeszletFigyelem = nullptr;

    // Delivery note (issue) panel.
    QLineEdit *EditAlairas1Szallitolevel = nullptr;
    QLineEdit *EditAlairas2Szallitolevel = nullptr;
    // One digit, so 9 is the most; saving refuses 0.
    QLineEdit *EditSzallitolevelPeldany = nullptr;
    // The item index is not the stored value: items 0, 1 and 2 are kept as "1", "0" and "2".
    QComboBox *CBSzallitolevelEarCombo = nullptr;
    QCheckBox *CBTermekkodNyomtSzallitolevel = nullptr;
    QCheckBox *CBCikkszamNyomtSzallitolevel = nullptr;
    QCheckBox *CBVTSZNyomtSzallitolevel = nullptr;
    QCheckBox *CBArNyomtSzallitolevel = nullptr;
    QCheckBox *CBRaktarNyomtSzallitolevel = nullptr;
    // Hidden while shelf locations are not kept, and then neither loaded nor saved. The receipt
    // and transfer panels have the same kind of box.
    QCheckBox *CBPolchelySzallitolevel = nullptr;
    QCheckBox *CBSzallitolevelKelteModosithato = nullptr;
    // Stored as a text that shared functions convert to and from the item index, as in the other
    // two document panels.
    QComboBox *SzallitolevelArAjanlasCombo = nullptr;
    QCheckBox *CBSzallitoPartnerTel = nullptr;
    QCheckBox *CBSzallitolevelSzigoru = nullptr;
    QCheckBox *CBUtbeszarWarn = nullptr;
    // The item index is stored: 0 keeps the price of the receipt, 1 applies the issue price.
    QComboBox *BevetbolKiadasArCombo = nullptr;

    // Goods receipt panel.
    QLineEdit *EditAlairas1Bevetelezes = nullptr;
    QLineEdit *EditAlairas2Bevetelezes = nullptr;
    QLineEdit *EditBevetelezesPeldany = nullptr;
    // Only a stored "0" means the net price alone; any other value loads as net and gross.
    // CBAtadasEarCombo works the same way.
    QComboBox *CBBevetelezesEarCombo = nullptr;
    QCheckBox *CBTermekkodNyomtBevetelezes = nullptr;
    QCheckBox *CBCikkszamNyomtBevetelezes = nullptr;
    QCheckBox *CBVTSZNyomtBevetelezes = nullptr;
    QCheckBox *CBArNyomtBevetelezes = nullptr;
    QCheckBox *CBRaktarNyomtBevetelezes = nullptr;
    QCheckBox *CBPolchelyBevetelezes = nullptr;
    QCheckBox *CBBevetelezesKelteModosithato = nullptr;
    QComboBox *BevetelezesArAjanlasCombo = nullptr;

    // Transfer panel.
    QLineEdit *EditAlairas1Atadas = nullptr;
    QLineEdit *EditAlairas2Atadas = nullptr;
    QLineEdit *EditAtadasPeldany = nullptr;
    QComboBox *CBAtadasEarCombo = nullptr;
    QCheckBox *CBTermekkodNyomtAtadas = nullptr;
    QCheckBox *CBCikkszamNyomtAtadas = nullptr;
    QCheckBox *CBVTSZNyomtAtadas = nullptr;
    QCheckBox *CBArNyomtAtadas = nullptr;
    QCheckBox *CBPolchelyAtadas = nullptr;
    QCheckBox *CBAtadasKelteModosithato = nullptr;
    QComboBox *AtadasArAjanlasCombo = nullptr;
    // Both this combo and the next store their item index: 0 keeps the price of the document the
    // transfer is made from, 1 applies the transfer price.
    QComboBox *AtadasBevetArCombo = nullptr;
    QComboBox *AtadasKiadArCombo = nullptr;

    // Handling panel.
    QRadioButton *CBENTERKELL = nullptr;
    QRadioButton *CBENTERNEMKELL = nullptr;
    QCheckBox *CBFolyamatosRogzitesUzenet = nullptr;
    QCheckBox *CBUgrasElsoSzamlara = nullptr;
    QCheckBox *CBKilepKerdes = nullptr;
    QCheckBox *CBFolyamatosSzamlaTetel = nullptr;
    QCheckBox *CBNyomtTilt = nullptr;
    QCheckBox *CBSzuroAblakKell = nullptr;
    QCheckBox *CBTermekSzurMemo = nullptr;
    QCheckBox *CBVillamszures = nullptr;
    QCheckBox *CBMouseWheelRouting = nullptr;
    QComboBox *ComboTermekTallozas = nullptr;
    QComboBox *ComboElsodlegesSzures = nullptr;
    QComboBox *ComboKimutIdoszak = nullptr;
    QComboBox *MentesFigyelemCombo = nullptr;
    QComboBox *ComboAutMentes = nullptr;
    QComboBox *ComboAutMentesFajlok = nullptr;
    QLineEdit *EditAutMentesHelye = nullptr;
    QCheckBox *CBRaktarTermekei = nullptr;
    QCheckBox *CBAlapraktarkeszlete = nullptr;

    // Printer panel.
    QComboBox *NyomtatoCombo = nullptr;
    QComboBox *TalcaCombo = nullptr;
    QComboBox *ComboDuplex = nullptr;
    QComboBox *BoritekNyomtatoCombo = nullptr;
    QComboBox *BoritekTalcaCombo = nullptr;
    QComboBox *PDFCombo = nullptr;
    QComboBox *PDFComboQual = nullptr;
    QLineEdit *EditListaFelsoMargo = nullptr;
    QLineEdit *EditListaAlsoMargo = nullptr;
    QLineEdit *EditSzamlaFelsoMargo = nullptr;
    QLineEdit *EditSzamlaAlsoMargo = nullptr;
    QLabel *CO_listasatir = nullptr;
    QComboBox *BetutipusLista = nullptr;

    // Colour panel.
    QLabel *CO_toroltfelirat = nullptr;
    QLabel *CO_aktsor = nullptr;
    QLabel *CO_figyelematablazatban = nullptr;
    QLineEdit *EditTablazatBetuMeret = nullptr;

    // A new logo picture was loaded during this visit of the company panel.
    bool UjLogo = false;
    // The picture of the logo preview; null when none is shown.
    QImage Logo;

protected:
    // Brings the dialog back to the category page at each opening, so the same object can be shown
    // again.
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Overridden so that Esc acts as MegseBtn does instead of closing the dialog from an open
    // panel.
    void reject() override;

private:
    // Called once, from the constructor. It creates the panels first and connects the category
    // buttons last, since the connections need both.
    void FeluletLetrehozasa();
    void FoPanelLetrehozasa();
    void CimadatokPanelLetrehozasa();
    void AltBeallPanelLetrehozasa();
    void SzallitolevelPanelLetrehozasa();
    void BevetelezesPanelLetrehozasa();
    void AtadasPanelLetrehozasa();
    void KezelesPanelLetrehozasa();
    void NyomtPanelLetrehozasa();
    void SzinPanelLetrehozasa();
    // betoltes is the panel's load routine; it runs at each click that passes the check of the
    // permission jog, so the fields show the stored values anew.
    void PanelGomb(QPushButton *button, const QString &jog, QFrame *panel, void (TBeallitasFoForm::*betoltes)());
    // The panels in a fixed order, with the category page first. The pointers are valid only after
    // the panel builders have run.
    QList<QFrame *> Panelek() const;
    void SzinekBeallitasa();
    QString SugoTema() const;
    void CimKereses(QObject *mezo);
    void LogoMegjelenites();
    void AutMentesValtozas();
    bool AltBeallEllenorzes();
    bool AzonosTermekekEllenorzese();

    QString m_irszBelepeskor;
    // The scroll area around all the panels. Its size hint has to be renewed after each change of
    // panel, before the dialog is resized.
    GorgetoTerulet *m_lapok = nullptr;
};

