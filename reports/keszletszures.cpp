/*
 * Common base of the stock filter dialogs: it creates the product rows and group lists, clears
 * them and reads them back as plain values. A derived constructor must call DatumSor and all the
 * row builders first, because TermekSzuresTorlese and TermekFeltetelek use the widgets without a
 * null test. Ticks live in the arrays Raktarak, TermekCsoportok and Afakulcsok, which
 * CsoportokFeltoltese passes on for loading.
 */
#include "reports/keszletszures.h"

#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "core/widgets/datumvalaszto.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

void KeszletTermekSzures(const KeszletTermekFeltetelek &f, SqlFeltetel &sql, QStringList &leiras)
{
    TermekAdatSzures(f.adatok, f.termekcsoportok, f.afakulcsok, sql, leiras);
}

KeszletSzuroAblak::KeszletSzuroAblak(QWidget *parent)
    : SzuroAblak(parent)
{
    setWindowTitle(QStringLiteral("Termékek szűrése"));
}

void KeszletSzuroAblak::done(int result)
{
    // The result is not looked at, so a cancel that arrives here is held back by a failing check
    // just like an OK. EllenorzesOk is virtual, so the derived dialog's rules decide.
    if (EllenorzesOk())
        SzuroAblak::done(result);
}

void KeszletSzuroAblak::DatumSor(QGridLayout *grid, const QString &megjegyzes)
{
    fordulonap = new DatumValaszto(this);
    fordulonap->setMaximumDate(QDate(2099, 12, 31));
    // The label is kept in a member because a derived dialog may rewrite the hint later, as the
    // stock value filter does for each mode.
    Label6 = new QLabel(megjegyzes, this);
    QLabel *felirat = Sor(grid, QStringLiteral("Fordulónap:"), fordulonap, Label6);
    // font() gives read-only access, so a copy is made bold and set back.
    QFont felkover = felirat->font();
    felkover.setBold(true);
    felirat->setFont(felkover);
}

QList<SzuroSor> KeszletSzuroAblak::TermekSorok()
{
    return {KodSor(QStringLiteral("Sorszám:"), kodtol, kodig), SzovegSor(QStringLiteral("Megnevezés:"), megnevezesszurmod, megnevezes, 100),
            SzovegSor(QStringLiteral("Termékkód:"), termekkodszurmod, termekkod, 20),
            SzovegSor(QStringLiteral("Cikkszám:"), cikkszamszurmod, cikkszam, 20)};
}

SzuroSor KeszletSzuroAblak::MeeSor()
{
    return SzovegSor(QStringLiteral("Mennyiségi egység:"), meeszurmod, mee, 5);
}

SzuroSor KeszletSzuroAblak::VtszSor()
{
    return SzovegSor(QStringLiteral("Vtsz/Teszor:"), vtszszurmod, vtsz, 15);
}

SzuroSor KeszletSzuroAblak::MegjegyzesSor()
{
    return SzovegSor(QStringLiteral("Megjegyzés:"), megjegyzesszurmod, megjegyzes, 255, KetMod);
}

QList<SzuroSor> KeszletSzuroAblak::CsoportSorok()
{
    return {ListaSor(QStringLiteral("Raktár"), RaktarCLB, Raktarak, 1),
            ListaSor(QStringLiteral("Csoport besorolás"), TermekCsop1CLB, TermekCsoportok, 2),
            ListaSor(QStringLiteral("ÁFA kulcsok"), AfakulcsCLB, Afakulcsok, 3)};
}

void KeszletSzuroAblak::TermekSzuresTorlese()
{
    // Clears the ticks in the arrays, which are what the filter values are read from; the list
    // widgets are not touched here. While the arrays are still empty, as in a constructor, the
    // loops do nothing.
    for (TSzuresCsopArray *lista : {&Raktarak, &TermekCsoportok, &Afakulcsok})
        for (TSzuresCsopRecord &bejegyzes : *lista)
            bejegyzes.Bejelolve = false;
    // An invalid date stands for no cut-off day.
    fordulonap->setDatum(QDate());
    for (QLineEdit *edit : {kodtol, kodig, megnevezes, termekkod, cikkszam, vtsz, mee, megjegyzes})
        edit->clear();
    for (QComboBox *mod : {megnevezesszurmod, termekkodszurmod, cikkszamszurmod, vtszszurmod, meeszurmod})
        mod->setCurrentIndex(0);
    // This box is built with its own set of modes (KetMod), and its default is the second entry,
    // unlike the boxes above.
    megjegyzesszurmod->setCurrentIndex(1);
}

void KeszletSzuroAblak::CsoportokFeltoltese(const QString &raktarFeltetel)
{
    // A column name that hides the edit field of the same name within this method.
    const QString megnevezes = QStringLiteral("MEGNEVEZES");
    // The warehouse condition comes from the caller as SQL text, so each dialog can decide which
    // warehouses it offers; the other two lists have fixed conditions.
    CsekkListaFeltoltes(RaktarCLB, Raktarak, QStringLiteral("RAKTAR"), raktarFeltetel, QString(), megnevezes, false);
    CsekkListaFeltoltes(TermekCsop1CLB, TermekCsoportok, QStringLiteral("CSOPORTOK"), QStringLiteral("tipus='T' and torolt is null"), QString(),
                        megnevezes, true);
    CsekkListaFeltoltes(AfakulcsCLB, Afakulcsok, QStringLiteral("AFAKULCS"), QStringLiteral("torolt is null"), QStringLiteral("kulcs desc, hosszunev"),
                        QStringLiteral("HOSSZUNEV"), false);
}

void KeszletSzuroAblak::TermekFokusz()
{
    const QString mezo = BeallitasOlvas(Beall::TermekFelajanlasMezo);
    // Any setting other than the two codes, including a missing one, leads to the name field.
    QLineEdit *fokusz = mezo == QLatin1String("TERMEKKOD") ? termekkod : mezo == QLatin1String("CIKKSZAM") ? cikkszam : megnevezes;
    fokusz->setFocus();
}

// Warehouses are left out, since they limit the stock lines and not the products; the derived
// dialog adds Raktarak itself. The number bounds are handed on as typed text.
KeszletTermekFeltetelek KeszletSzuroAblak::TermekFeltetelek() const
{
    KeszletTermekFeltetelek f;
    TTermekSzuroAdatok &a = f.adatok;
    a.Kodtol = kodtol->text();
    a.Kodig = kodig->text();
    a.Megnevezes = megnevezes->text();
    a.Megnevezesszurmod = megnevezesszurmod->currentIndex();
    a.Termekkod = termekkod->text();
    a.Termekkodszurmod = termekkodszurmod->currentIndex();
    a.Cikkszam = cikkszam->text();
    a.Cikkszamszurmod = cikkszamszurmod->currentIndex();
    a.Mee = mee->text();
    a.Meeszurmod = meeszurmod->currentIndex();
    a.Vtsz = vtsz->text();
    a.Vtszszurmod = vtszszurmod->currentIndex();
    a.Megjegyzes = megjegyzes->text();
    a.Megjegyzesszurmod = megjegyzesszurmod->currentIndex();
    f.termekcsoportok = TermekCsoportok;
    f.afakulcsok = Afakulcsok;
    return f;
}
