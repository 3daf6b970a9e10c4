/*
 * Supplies the shared part of filter dialogs that search by document lines: the rows, their reset,
 * their reading and the partner and product searches. A derived dialog first places the rows from
 * PartnerSor and TetelSorok, which create the controls, and calls KeresesekBekotese after that;
 * TetelTorles, TetelFormatumok and TetelAdatok also need the controls to exist. A picked row
 * leaves both a name and an id, and the id is valid just as long as the name and its mode stay
 * unchanged. The two free search functions do the picking for callers that have their own fields.
 */
#include "core/filters/tetelszuroablak.h"

#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "core/futasiallapot.h"
#include "core/lists/megnyitok.h"
#include "core/widgets/osszegmezo.h"

#include <QComboBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>

TetelSzuroAblak::TetelSzuroAblak(QWidget *parent)
    : SzuroAblak(parent)
{
}

// NegyMod is needed here because a pick selects mode 3, which has to be among the items.
SzuroSor TetelSzuroAblak::PartnerSor()
{
    return SzovegSor(QStringLiteral("Partner neve:"), ugyfelnevszurmod, ugyfelnev, 100, NegyMod).Gombbal(PartnerKeresesBtn);
}

// Without kedvezmeny the two discount pointers stay null, and the methods below test for that. The
// 2 decimals and empty suffixes are starting values that TetelFormatumok replaces.
QList<SzuroSor> TetelSzuroAblak::TetelSorok(bool kedvezmeny)
{
    QList<SzuroSor> sorok{
        SzovegSor(QStringLiteral("Termék neve:"), termeknevszurmod, termeknev, 100, NegyMod).Gombbal(TermekKeresesBtn),
        SzovegSor(QStringLiteral("Termékkód:"), termekkodszurmod, termekkod, 20),
        SzovegSor(QStringLiteral("Cikkszám:"), cikkszamszurmod, cikkszam, 20),
        SzovegSor(QStringLiteral("Vtsz/Teszor:"), vtszszurmod, vtsz, 15),
        SzovegSor(QStringLiteral("Mennyiségi egység:"), meeszurmod, Mee, 15),
        HatarSor(QStringLiteral("Mennyiség:"), mennyisegtol, mennyisegig, 2, QString()),
        HatarSor(QStringLiteral("Nettó egységár:"), egysegartol, egysegarig, 2, QString()).Cimkevel(egysegarfelirat),
        HatarSor(QStringLiteral("Nettó összeg:"), tetelnettotol, tetelnettoig, 2, QString()),
        HatarSor(QStringLiteral("ÁFA értéke:"), tetelafatol, tetelafaig, 2, QString()),
        HatarSor(QStringLiteral("Bruttó összeg:"), tetelbruttotol, tetelbruttoig, 2, QString())};
    if (kedvezmeny)
        sorok << HatarSor(QStringLiteral("Kedvezmény:"), kedvezmenytol, kedvezmenyig, 2, QString(), 7);
    // Added after the optional discount so that the comment row is last in both layouts.
    sorok << SzovegSor(QStringLiteral("Megjegyzés:"), tetelmegjegyzesszurmod, tetelmegjegyzes, 255, KetMod);
    return sorok;
}

void TetelSzuroAblak::TetelTorles()
{
    // The names first: their change handlers clear the ids.
    for (QLineEdit *edit : {termeknev, termekkod, cikkszam, vtsz, Mee, tetelmegjegyzes})
        edit->clear();
    // Product code, unit and comment go back to index 1, the others to 0. The partner's name and
    // mode are not touched here, so the derived dialog resets them itself.
    const std::pair<QComboBox *, int> modok[] = {{termeknevszurmod, 0}, {termekkodszurmod, 1}, {cikkszamszurmod, 0},
                                                 {vtszszurmod, 0},      {meeszurmod, 1},       {tetelmegjegyzesszurmod, 1}};
    for (const auto &[combo, index] : modok)
        combo->setCurrentIndex(index);
    for (OsszegMezo *hatar : {mennyisegtol, mennyisegig, egysegartol, egysegarig, tetelnettotol, tetelnettoig, tetelafatol, tetelafaig,
                              tetelbruttotol, tetelbruttoig, kedvezmenytol, kedvezmenyig})
        if (hatar)
            hatar->clear();
    // The value "0" means net unit prices and any other value gross ones. The flag and the label
    // are set together, and TetelAdatok passes the flag on, so the bounds are read as the kind of
    // price the label names.
    NettoEgysegar = BeallitasOlvas(Beall::BruttoarHasznalat) == QLatin1String("0");
    egysegarfelirat->setText(NettoEgysegar ? QStringLiteral("Nettó egységár:") : QStringLiteral("Bruttó egységár:"));
}

void TetelSzuroAblak::TetelAdatok(TetelSzuroAdatok &a) const
{
    a.termeknev = termeknev->text();
    a.termeknevMod = termeknevszurmod->currentIndex();
    a.termekId = SzuresTermekID;
    a.termekkod = termekkod->text();
    a.termekkodMod = termekkodszurmod->currentIndex();
    a.cikkszam = cikkszam->text();
    a.cikkszamMod = cikkszamszurmod->currentIndex();
    a.vtsz = vtsz->text();
    a.vtszMod = vtszszurmod->currentIndex();
    a.mee = Mee->text();
    a.meeMod = meeszurmod->currentIndex();
    a.mennyisegtol = mennyisegtol->szamSzoveg();
    a.mennyisegig = mennyisegig->szamSzoveg();
    a.egysegartol = egysegartol->szamSzoveg();
    a.egysegarig = egysegarig->szamSzoveg();
    a.tetelnettotol = tetelnettotol->szamSzoveg();
    a.tetelnettoig = tetelnettoig->szamSzoveg();
    a.tetelafatol = tetelafatol->szamSzoveg();
    a.tetelafaig = tetelafaig->szamSzoveg();
    a.tetelbruttotol = tetelbruttotol->szamSzoveg();
    a.tetelbruttoig = tetelbruttoig->szamSzoveg();
    // In a dialog without a discount row the two members of a keep what the caller put in them.
    // One test covers both bounds, as they are created by the same row.
    if (kedvezmenytol) {
        a.kedvezmenytol = kedvezmenytol->szamSzoveg();
        a.kedvezmenyig = kedvezmenyig->szamSzoveg();
    }
    a.nettoEgysegar = NettoEgysegar;
    a.tetelmegjegyzes = tetelmegjegyzes->text();
    a.tetelmegjegyzesMod = tetelmegjegyzesszurmod->currentIndex();
}

void TetelSzuroAblak::TetelFormatumok()
{
    // Quantity, unit price and amounts each follow their own setting in Futas, while the discount
    // is fixed at 2 decimals and a percent sign. With EgysegarTizedes at 3, both unit price bounds
    // take 3 decimals and " Ft".
    const std::tuple<OsszegMezo *, OsszegMezo *, int, QString> formak[] = {
        {mennyisegtol, mennyisegig, Futas.MennyisegTizedes, QString()},
        {egysegartol, egysegarig, Futas.EgysegarTizedes, QStringLiteral(" Ft")},
        {tetelnettotol, tetelnettoig, Futas.ReszosszegTizedes, QStringLiteral(" Ft")},
        {tetelafatol, tetelafaig, Futas.ReszosszegTizedes, QStringLiteral(" Ft")},
        {tetelbruttotol, tetelbruttoig, Futas.ReszosszegTizedes, QStringLiteral(" Ft")},
        {kedvezmenytol, kedvezmenyig, 2, QStringLiteral(" %")}};
    for (const auto &[tol, ig, tizedes, utotag] : formak) {
        for (OsszegMezo *hatar : {tol, ig}) {
            if (!hatar)
                continue;
            hatar->setTizedes(tizedes);
            hatar->setUtotag(utotag);
        }
    }
}

void TetelSzuroAblak::KeresesekBekotese(QTabWidget *lapok)
{
    // On a tab after the second F3 does nothing. The lambda keeps the lapok pointer, so the tab
    // widget must live as long as the dialog.
    connect(new QShortcut(QKeySequence(Qt::Key_F3), this), &QShortcut::activated, this, [this, lapok] {
        if (lapok->currentIndex() == 0)
            PartnerKeresesActExecute();
        else if (lapok->currentIndex() == 1)
            TermekKeresesActExecute();
    });
    // PartnerKeresesActExecute is virtual, so an override in a derived dialog serves both the
    // button and F3.
    connect(PartnerKeresesBtn, &QPushButton::clicked, this, &TetelSzuroAblak::PartnerKeresesActExecute);
    connect(TermekKeresesBtn, &QPushButton::clicked, this, &TetelSzuroAblak::TermekKeresesActExecute);
    ValasztottAzonosito(ugyfelnevszurmod, ugyfelnev, SzuresPartnerID);
    ValasztottAzonosito(termeknevszurmod, termeknev, SzuresTermekID);
}

void TetelSzuroAblak::PartnerKeresesActExecute()
{
    PartnerKereses(this, ugyfelnev, ugyfelnevszurmod, SzuresPartnerID);
}

void TetelSzuroAblak::TermekKeresesActExecute()
{
    TermekKereses(this, termeknev, termeknevszurmod, SzuresTermekID);
}

void PartnerKereses(QWidget *hivo, QLineEdit *nev, QComboBox *mod, int &id)
{
    int valasztott = 0;
    QString nevSzoveg;
    // The result goes into locals first, so a cancelled pick leaves name, mode and id as they
    // were. Valasztott gets the three together because a change of the name alone would forget the
    // id.
    if (Megnyito().PartnerValasztas(hivo, id, QString(), nev->text(), &valasztott, &nevSzoveg))
        SzuroAblak::Valasztott(nev, mod, id, nevSzoveg, valasztott);
}

void TermekKereses(QWidget *hivo, QLineEdit *nev, QComboBox *mod, int &id)
{
    int valasztott = 0;
    QString nevSzoveg;
    // The same pattern as in PartnerKereses: the current id and typed name go to the register, and
    // the fields change just when it returns true.
    if (Megnyito().TermekValasztas(hivo, id, nev->text(), valasztott, nevSzoveg))
        SzuroAblak::Valasztott(nev, mod, id, nevSzoveg, valasztott);
}
