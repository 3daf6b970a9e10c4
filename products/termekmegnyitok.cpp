/*
 * Hands the product and partner windows to other subsystems as functions stored in a Megnyitok, so
 * that a caller needs neither the windows' types nor their headers. Picking a product opens the
 * register with presets and reads the choice back, keeping the filter and the last product in the
 * caller's TermekSzuroMegtartas when that setting is on.
 */
#include "products/termekmegnyitok.h"

#include "core/jogok.h"
#include "core/dmunit.h"
#include "core/filters/termekszures.h"
#include "core/futasiallapot.h"
#include "core/lists/megnyitok.h"
#include "core/lists/nyilvantartas.h"
#include "products/boritek.h"
#include "products/partnernyilv.h"
#include "products/partnerszerk.h"
#include "products/termeknyilv.h"
#include "products/termekszerk.h"
#include "products/vonalkodnyomt.h"

#include <QComboBox>

namespace {

// Without the right to enter, or when the last callback is not run, the caller gets the
// ValasztottTermek as it was constructed.
ValasztottTermek TermekTallozas(QWidget *hivo, TermekSzuroMegtartas &megtartas, const QString &elsoKarakter,
                                const QString &fokuszOszlop, int termekId, int raktarId, const QString &nev, bool csakKeszletkezelt)
{
    ValasztottTermek e;
    if (!JogosultsagEllenorzes(Jog::TermeknyilvBelep.kod))
        return e;
    // Read once, so that loading the filter and saving it afterwards go by the same setting.
    const bool megtartva = Futas.TermekSzuresMegtartas;
    NyilvantartasMegnyitas<TTermeknyilvForm>(
        hivo, EgyPeldany<TTermeknyilvForm>(),
        [&](TTermekSzuresForm &szures) {
            szures.StatuszCombo->setCurrentIndex(0);
            if (csakKeszletkezelt)
                szures.KeszletkezelesCombo->setCurrentIndex(0);
            if (megtartva)
                szures.TermekSzuroAdatokBetoltese(megtartas.SzuroAdatok, megtartas.Csoportok, megtartas.Afakulcsok);
        },
        [&](TTermeknyilvForm &nyilv) {
            // What the user began to type is looked up as the user looks products up ("Termék
            // felajánlás mező"): a scanner's code among the codes, whatever field it was typed into.
            nyilv.FokuszOszlop = elsoKarakter.isEmpty() ? fokuszOszlop : QString();
            // The caller's id comes first; the last product chosen stands in only when no id was
            // given and nothing was typed. With termekId 0 and a kept 57, an empty elsoKarakter
            // selects 57, while a typed "A" leaves 0 and becomes the search text. The name is used
            // only if the id is still 0.
            nyilv.KivalasztasID = termekId;
            if (termekId == 0 && megtartva && megtartas.UtolsoTermekID > 0 && elsoKarakter.isEmpty())
                nyilv.KivalasztasID = megtartas.UtolsoTermekID;
            nyilv.KezdoRaktarID = raktarId;
            nyilv.KezdoKeresoSzoveg = elsoKarakter;
            nyilv.KeresendoNev = nyilv.KivalasztasID == 0 ? nev : QString();
        },
        [&](TTermeknyilvForm &nyilv) {
            e.termekId = nyilv.TermekQID();
            e.raktarId = nyilv.DBComboRaktarErtek();
            if (megtartva) {
                nyilv.Szures->TermekSzuroAdatokElmentese(megtartas.SzuroAdatok, megtartas.Csoportok, megtartas.Afakulcsok);
                megtartas.UtolsoTermekID = e.termekId;
            }
        });
    return e;
}

// The warehouse the open product register shows, when it shows one.
int TermekRegiszterRaktar()
{
    const TTermeknyilvForm *nyilv = EgyPeldany<TTermeknyilvForm>();
    return nyilv ? nyilv->MutatottRaktar() : 0;
}

} // namespace

void TermekMegnyitokFelvetele(Megnyitok &m)
{
    m.TermekAdatlap = TermekAdatlapNyitas;
    m.PartnerAdatlap = PartnerAdatlapNyitas;
    m.TermekValasztas = TermekValasztasSzurohoz;
    m.TermekTallozas = TermekTallozas;
    m.PartnerValasztas = PartnerNyilvantartasMegnyitasa;
    m.TermekRegiszterRaktar = TermekRegiszterRaktar;
    // TermekNyilvantartasBongeszes checks no right itself, so it is checked here; TermekTallozas
    // and TermekValasztasSzurohoz do their own check.
    m.TermekNyilvantartas = [](const TTermekIDLista &lista) {
        if (JogosultsagEllenorzes(Jog::TermeknyilvBelep.kod))
            TermekNyilvantartasBongeszes(QString(), lista);
    };
    m.PartnerBoritek = PartnerBoritek;
    m.Vonalkodok = VonalkodNyomtatasInditas;
}
