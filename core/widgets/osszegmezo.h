#pragma once

#include <QLineEdit>

// An amount edit: digits, one decimal separator and a sign. The value 0 shows as an empty text,
// so that in a filter it sets no bound; leaving the edit rounds the value to its decimals.
// With a display suffix the edit shows its value grouped and followed by the suffix while it is
// not being edited ("1 270,00 Ft", 0 included unless NullaUres) and the bare number while it is.
// Focus that does not come from the mouse selects the whole value (ErtekKijeloles).
class OsszegMezo : public QLineEdit {
    Q_OBJECT
public:
    explicit OsszegMezo(QWidget *parent = nullptr);

    // 0 for an empty or unreadable text.
    double ertek() const;
    void setErtek(double value);
    // The value as a plain number ("1270,5": decimal comma, no grouping, no suffix), the form that a
    // filter bound and the filter snapshot take; empty for an empty edit.
    QString szamSzoveg() const;
    // Sets the value from that form; an empty text empties the edit.
    void setSzamSzoveg(const QString &szoveg);
    void setTizedes(int tizedes) { m_tizedes = tizedes; }
    // Switches the display form on; utotag is appended as it stands (" Ft", " db").
    void setUtotag(const QString &utotag);
    // The display form, too, shows 0 as an empty text: a filter bound, where both mean no bound.
    void setNullaUres(bool nullaUres) { m_nullaUres = nullaUres; }
    // At most hossz characters can be typed (default 14).
    void setHossz(int hossz);
    // Leaving the edit brings a value outside min..max to the nearer end.
    void setErtekHatarok(double min, double max);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void kilepes();
    bool kijelzes() const { return m_kijelzoMod && !hasFocus(); }

    int m_tizedes = 2;
    int m_hossz = 14;
    bool m_kijelzoMod = false;
    bool m_nullaUres = false;
    double m_min = -1e300;
    double m_max = 1e300;
    QString m_utotag;
};
