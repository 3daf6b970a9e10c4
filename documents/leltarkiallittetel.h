#pragma once

#include "core/editors/parbeszedablak.h"
#include "core/egypeldany.h"
#include "documents/termekvalasztas.h"

class OsszegMezo;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class TLeltarKiallitForm;

// Enters or edits one line of the stocktake-correction editor: a stock-kept product, its machine
// stock in the correction's warehouse on the correction's date, the counted stock and the
// difference, which is what the line stores and adds to the stock. Counted stock and difference
// are two views of one value. OK writes the line into the editor's temporary line table, Cancel
// writes nothing. The editor creates one instance with itself, so the kept product filter lasts as
// long as the editor window.
class TLeltarKiallitTetelForm : public BizonylatTetelAblak, public EgyPeldanyos<TLeltarKiallitTetelForm> {
    Q_OBJECT
public:
    explicit TLeltarKiallitTetelForm(TLeltarKiallitForm *editor);

    // The line written last (its id in the temporary table).
    int MentettSorID = 0;

    void FormShow() override;
    void TermekAdatokbetoltese();
    // mezo: "TERMEKKOD" or "CIKKSZAM" finds the product by the typed text, anything else by id.
    void TermekAdatokBeallitasa(int termekId, const QString &mezo);
    void KeszletKijelzes(int termekId);
    void TermekTallozas(const QString &keresoSzoveg, const QString &fokuszOszlop);
    void TermekSzerkMeghivas(int szerkesztettId, int masolandoId);
    void Adatlap();
    // The two views of the difference, when the counted stock or the difference is left.
    void ValosKeszletKilepes();
    void KulonbozetKilepes();
    bool Ellenorzesok();
    bool Adatmentes();

    int TermekID() const { return m_termekId; }
    double GepiKeszletErtek() const { return m_gepi; }

    TermekValasztas TermekValaszto;
    bool TermekkodValtozott = false;
    bool CikkszamValtozott = false;

    QLineEdit *DBTermeknev = nullptr;
    QLineEdit *DBTermekkod = nullptr;
    QLineEdit *DBCikkszam = nullptr;
    QLabel *RaktarLabel = nullptr;
    OsszegMezo *GepiKeszlet = nullptr;
    OsszegMezo *ValosKeszlet = nullptr;
    OsszegMezo *EditKulonbozet = nullptr;
    QLabel *DatumLabel = nullptr;
    QPlainTextEdit *DBMegjegyzes = nullptr;

protected:
    void OKBtnClick() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLayout *Mezok();
    void DisplayFormatAllitas();
    void Fokuszba();

    TLeltarKiallitForm *m_editor;
    int m_sorId = 0;
    int m_termekId = 0;
    QString m_mee;
    double m_gepi = 0;
    // The view typed into last and not yet turned into the other one.
    OsszegMezo *m_fuggo = nullptr;
};

