// The three document panels of the settings dialog: issue (delivery note), receipt and transfer.

#include "app/beallitasfo.h"

#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "app/beallitasfo_p.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

using namespace beallitasfo;

namespace {

// The controls every document panel has.
struct BizonylatPanel {
    // The page itself, parent of the controls; the dialog stores this pointer as the panel to show
    // and hide.
    QFrame *panel;
    // The rows of the left box, which decide what is printed on the document.
    QFormLayout *nyomtatas;
    // The rows of the right box, about recording the document rather than printing it.
    QFormLayout *egyeb;
};

// Builds the empty frame that the three document panels share, with the two boxes side by side.
// The result holds plain pointers and owns nothing: the widgets and layouts live on through their
// Qt parents after the struct is gone.
BizonylatPanel PanelVaz(QWidget *parent, const QString &nyomtatasCim)
{
    auto *panel = new QFrame(parent);
    auto *layout = new QHBoxLayout(panel);
    QFormLayout *nyomtatas = nullptr;
    QFormLayout *egyeb = nullptr;
    // Csoport sets nyomtatas before it returns, so the pointer is valid from this line on; the
    // next line does the same for egyeb.
    layout->addWidget(Csoport(nyomtatasCim, panel, &nyomtatas));
    layout->addWidget(Csoport(QStringLiteral("Egyéb beállítások"), panel, &egyeb));
    return {panel, nyomtatas, egyeb};
}

// The edits come back through references to pointers, so each caller passes the dialog's own
// members and they are set here directly.
void AlairasSorok(const BizonylatPanel &p, QLineEdit *&bal, QLineEdit *&jobb, QLineEdit *&peldany)
{
    bal = SzovegMezo(40, p.panel);
    jobb = SzovegMezo(40, p.panel);
    // A single digit limits the number of copies to 9 while typing. The lower limit of 1 is
    // checked only at saving, by PeldanyEllenorzes.
    peldany = SzamMezo(1, p.panel);
    p.nyomtatas->addRow(QStringLiteral("Aláírás a bizonylat alján bal oldalon:"), bal);
    p.nyomtatas->addRow(QStringLiteral("Aláírás a bizonylat alján jobb oldalon:"), jobb);
    // A form row takes one field, so the edit and its hint are joined in a layout of their own,
    // and the stretch keeps them at the left.
    auto *sor = new QHBoxLayout;
    sor->addWidget(peldany);
    sor->addWidget(new QLabel(QStringLiteral("(állítható 1-9-ig)"), p.panel));
    sor->addStretch();
    p.nyomtatas->addRow(QStringLiteral("Bizonylat példányszáma kiállításkor:"), sor);
}

// The rows follow the order of the calls, so a builder sets the order of the boxes on the screen
// by the order in which it creates them.
QCheckBox *NyomtatasJelolo(const BizonylatPanel &p, const QString &caption)
{
    QCheckBox *box = Jelolo(caption, p.panel);
    p.nyomtatas->addRow(box);
    return box;
}

// The items come from ArFelajanlasComboFeltolt. ArFelajanlasBetoltes and ArFelajanlasMentes
// convert between index and stored text with two further functions, so all three must agree on the
// item order.
QComboBox *ArFelajanlas(const BizonylatPanel &p, const QString &caption)
{
    auto *combo = new QComboBox(p.panel);
    ArFelajanlasComboFeltolt(combo);
    p.egyeb->addRow(caption, combo);
    return combo;
}

// One list for the receipt and the transfer panel, made at the first call and kept until the
// program ends, so returning a reference is valid. The item index is what gets stored, 0 for net
// and 1 for net and gross, so the order must not change.
const QStringList &BruttoEarElemek()
{
    static const QStringList elemek{QStringLiteral("Nettó egységár"), QStringLiteral("Nettó és bruttó egységár")};
    return elemek;
}

// The shelf-location box is there only while shelf locations are kept; its key is read only then.
void PolchelyBetoltes(QCheckBox *box, const BeallitasTetel &beallitas)
{
    // Read again at each load, so switching shelf locations on or off shows at the next opening of
    // the panel.
    const bool kezelt = BeallitasOlvas(Beall::PolchelyKezelese) == QLatin1String("1");
    box->setVisible(kezelt);
    if (kezelt)
        JeloloBetoltes(box, beallitas);
}

void PolchelyMentes(const QCheckBox *box, const BeallitasTetel &beallitas)
{
    // A hidden box was not loaded and its tick means nothing, so the stored value is left alone.
    // isHidden() looks at the box's own state, which PolchelyBetoltes set.
    if (!box->isHidden())
        JeloloMentes(box, beallitas);
}

void ArFelajanlasBetoltes(QComboBox *combo, const BeallitasTetel &beallitas)
{
    combo->setCurrentIndex(GetArFelajanlasComboItemindex(BeallitasOlvas(beallitas)));
}

void ArFelajanlasMentes(const QComboBox *combo, const BeallitasTetel &beallitas)
{
    BeallitasIras(beallitas, GetArFelajanlasStrFromItemIndex(combo->currentIndex()));
}

// A document of no copies is refused before anything is written.
bool PeldanyEllenorzes(QLineEdit *peldany)
{
    // SzamErtek gives 0 for an empty text, so an empty field is refused just like "0", while "1"
    // to "9" pass.
    if (SzamErtek(peldany) >= 1)
        return true;
    Figyelmeztetes(QStringLiteral("A példányszám nem lehet 1-nél kisebb érték!"), QStringLiteral("Figyelmeztetés"));
    // Puts the user back in the field to be corrected; the false below keeps the panel open.
    peldany->setFocus();
    return false;
}

// The stored value of "Szállítólevélen eredeti egységár feltüntetése" per item of its combo.
const QStringList SzallitolevelEarKodok{QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("2")};

} // namespace

// Builds the issue panel, the one with the most settings. Nothing is read from the stores here;
// the controls stay without stored values until SzallitolevelBeallBtnClick loads them.
void TBeallitasFoForm::SzallitolevelPanelLetrehozasa()
{
    const BizonylatPanel p = PanelVaz(this, QStringLiteral("Kiadási bizonylat (szállítólevél) nyomtatása"));
    SzallitolevelPanel = p.panel;
    AlairasSorok(p, EditAlairas1Szallitolevel, EditAlairas2Szallitolevel, EditSzallitolevelPeldany);
    // The items must stay in the order of SzallitolevelEarKodok: the first is stored as "1", the
    // second as "0", the third as "2". A new item needs its code at the same place in that list.
    CBSzallitolevelEarCombo = Lenyilo({QStringLiteral("Kedvezményes és eredeti nettó ár"), QStringLiteral("Kedvezményes nettó ár"),
                                       QStringLiteral("Kedvezményes nettó és bruttó ár")},
                                      p.panel);
    p.nyomtatas->addRow(QStringLiteral("Egységár feltüntetése:"), CBSzallitolevelEarCombo);
    CBTermekkodNyomtSzallitolevel = NyomtatasJelolo(p, QStringLiteral("Termékkód nyomtatása"));
    CBCikkszamNyomtSzallitolevel = NyomtatasJelolo(p, QStringLiteral("Cikkszám nyomtatása"));
    CBVTSZNyomtSzallitolevel = NyomtatasJelolo(p, QStringLiteral("Vtsz/Teszor szám nyomtatása"));
    CBArNyomtSzallitolevel = NyomtatasJelolo(p, QStringLiteral("Árak nyomtatása"));
    CBRaktarNyomtSzallitolevel = NyomtatasJelolo(p, QStringLiteral("Kiadást érintő raktár feltüntetése"));
    CBPolchelySzallitolevel = NyomtatasJelolo(p, QStringLiteral("Aktuális polchely pozíció"));

    // Made with Jelolo and added by hand, because NyomtatasJelolo would put it among the printing
    // rows.
    CBSzallitolevelKelteModosithato = Jelolo(QStringLiteral("Kiadás kelte módosítható"), p.panel);
    p.egyeb->addRow(CBSzallitolevelKelteModosithato);
    SzallitolevelArAjanlasCombo = ArFelajanlas(p, QStringLiteral("Kiadásnál ár felajánlása:"));
    CBSzallitoPartnerTel = Jelolo(QStringLiteral("Partner telefonszámának automatikus felajánlása a szállítólevélen"), p.panel);
    CBSzallitolevelSzigoru = Jelolo(QStringLiteral("Szigorú számadású bizonylat (módosítás, törlés, beszúrás letiltása)"), p.panel);
    CBUtbeszarWarn = Jelolo(QStringLiteral("Utolsó beszerzési ár alatti kiadásra történő figyelmeztetés"), p.panel);
    for (QCheckBox *box : {CBSzallitoPartnerTel, CBSzallitolevelSzigoru, CBUtbeszarWarn})
        p.egyeb->addRow(box);
    // IndexMentes stores the position, so "0" keeps the receipt's price and "1" applies the issue
    // price; the order of the two texts is part of the stored data.
    BevetbolKiadasArCombo = Lenyilo({QStringLiteral("Bevételezési ár megtartása"), QStringLiteral("Kiadási ár alkalmazása")}, p.panel);
    p.egyeb->addRow(QStringLiteral("Bevételezésből kiadás rögzítése esetén:"), BevetbolKiadasArCombo);
}

// Fills every control from its key, so changes left unsaved at an earlier visit disappear. Each
// key read here has its counterpart in SzallitolevelBeallMentes.
void TBeallitasFoForm::SzallitolevelBeallBtnClick()
{
    EditAlairas1Szallitolevel->setText(BeallitasOlvas(Beall::SzallitolevelAlairas1));
    EditAlairas2Szallitolevel->setText(BeallitasOlvas(Beall::SzallitolevelAlairas2));
    EditSzallitolevelPeldany->setText(BeallitasOlvas(Beall::SzallitolevelPeldany));
    // A stored text that is none of the three codes selects the last item, discounted net and
    // gross price, and saving the panel then writes "2" in its place.
    KodBetoltes(CBSzallitolevelEarCombo, Beall::SzallitolevelEredetiAr, SzallitolevelEarKodok, 2);
    JeloloBetoltes(CBTermekkodNyomtSzallitolevel, Beall::SzallitolevelTermekkod);
    JeloloBetoltes(CBCikkszamNyomtSzallitolevel, Beall::SzallitolevelCikkszam);
    JeloloBetoltes(CBVTSZNyomtSzallitolevel, Beall::SzallitolevelVtsz);
    JeloloBetoltes(CBArNyomtSzallitolevel, Beall::SzallitolevelAr);
    JeloloBetoltes(CBRaktarNyomtSzallitolevel, Beall::SzallitolevelRaktar);
    JeloloBetoltes(CBSzallitolevelKelteModosithato, Beall::SzallitolevelKelte);
    ArFelajanlasBetoltes(SzallitolevelArAjanlasCombo, Beall::SzallitolevelArFelajanlas);
    JeloloBetoltes(CBSzallitoPartnerTel, Beall::SzallitolevelPartnerTel);
    JeloloBetoltes(CBSzallitolevelSzigoru, Beall::SzallitolevelSzigoru);
    JeloloBetoltes(CBUtbeszarWarn, Beall::UtbeszarFigyelmeztetes);
    // A missing or invalid index falls back to the first item, keeping the receipt's price.
    IndexBetoltes(BevetbolKiadasArCombo, Beall::KiadasBevetbolAr, 0);
    PolchelyBetoltes(CBPolchelySzallitolevel, Beall::SzallitolevelPolchely);
    // The number of copies gets the focus, the one field whose value can make the saving fail.
    EditSzallitolevelPeldany->setFocus();
}

// The check of the copies comes first, since each call after it writes its key at once and a later
// refusal could not take the earlier ones back.
bool TBeallitasFoForm::SzallitolevelBeallMentes()
{
    if (!PeldanyEllenorzes(EditSzallitolevelPeldany))
        return false;
    JeloloMentes(CBSzallitolevelKelteModosithato, Beall::SzallitolevelKelte);
    JeloloMentes(CBSzallitolevelSzigoru, Beall::SzallitolevelSzigoru);
    JeloloMentes(CBSzallitoPartnerTel, Beall::SzallitolevelPartnerTel);
    JeloloMentes(CBUtbeszarWarn, Beall::UtbeszarFigyelmeztetes);
    ArFelajanlasMentes(SzallitolevelArAjanlasCombo, Beall::SzallitolevelArFelajanlas);
    IndexMentes(BevetbolKiadasArCombo, Beall::KiadasBevetbolAr);
    // The text is stored as typed; the check above has made sure that it reads as at least 1.
    BeallitasIras(Beall::SzallitolevelPeldany, EditSzallitolevelPeldany->text());
    JeloloMentes(CBRaktarNyomtSzallitolevel, Beall::SzallitolevelRaktar);
    JeloloMentes(CBTermekkodNyomtSzallitolevel, Beall::SzallitolevelTermekkod);
    JeloloMentes(CBCikkszamNyomtSzallitolevel, Beall::SzallitolevelCikkszam);
    JeloloMentes(CBVTSZNyomtSzallitolevel, Beall::SzallitolevelVtsz);
    JeloloMentes(CBArNyomtSzallitolevel, Beall::SzallitolevelAr);
    // Writes nothing while shelf locations are not kept, so the choice made earlier returns when
    // they are switched on again.
    PolchelyMentes(CBPolchelySzallitolevel, Beall::SzallitolevelPolchely);
    // Stores the code at the item's position, not the position: item 1, the discounted net price,
    // is written as "0".
    KodMentes(CBSzallitolevelEarCombo, Beall::SzallitolevelEredetiAr, SzallitolevelEarKodok);
    BeallitasIras(Beall::SzallitolevelAlairas1, EditAlairas1Szallitolevel->text());
    BeallitasIras(Beall::SzallitolevelAlairas2, EditAlairas2Szallitolevel->text());
    return true;
}

// Builds the receipt panel from the same parts as the issue panel, with fewer settings of its own:
// only the date box and the price offer stand in the right box.
void TBeallitasFoForm::BevetelezesPanelLetrehozasa()
{
    const BizonylatPanel p = PanelVaz(this, QStringLiteral("Bevételezési bizonylat nyomtatása"));
    BevetelezesPanel = p.panel;
    AlairasSorok(p, EditAlairas1Bevetelezes, EditAlairas2Bevetelezes, EditBevetelezesPeldany);
    // The list shared with the transfer panel; changing it for receipts changes the transfer's
    // choices too.
    CBBevetelezesEarCombo = Lenyilo(BruttoEarElemek(), p.panel);
    p.nyomtatas->addRow(QStringLiteral("Egységár feltüntetése:"), CBBevetelezesEarCombo);
    CBTermekkodNyomtBevetelezes = NyomtatasJelolo(p, QStringLiteral("Termékkód nyomtatása"));
    CBCikkszamNyomtBevetelezes = NyomtatasJelolo(p, QStringLiteral("Cikkszám nyomtatása"));
    CBVTSZNyomtBevetelezes = NyomtatasJelolo(p, QStringLiteral("Vtsz/Teszor szám nyomtatása"));
    CBArNyomtBevetelezes = NyomtatasJelolo(p, QStringLiteral("Árak nyomtatása"));
    CBRaktarNyomtBevetelezes = NyomtatasJelolo(p, QStringLiteral("Bevételezést érintő raktár feltüntetése"));
    CBPolchelyBevetelezes = NyomtatasJelolo(p, QStringLiteral("Aktuális polchely pozíció"));
    CBBevetelezesKelteModosithato = Jelolo(QStringLiteral("Bevételezés kelte módosítható"), p.panel);
    p.egyeb->addRow(CBBevetelezesKelteModosithato);
    BevetelezesArAjanlasCombo = ArFelajanlas(p, QStringLiteral("Bevételezésnél ár felajánlása:"));
}

void TBeallitasFoForm::BevetelezesBeallBtnClick()
{
    EditAlairas1Bevetelezes->setText(BeallitasOlvas(Beall::BevetelezesAlairas1));
    EditAlairas2Bevetelezes->setText(BeallitasOlvas(Beall::BevetelezesAlairas2));
    EditBevetelezesPeldany->setText(BeallitasOlvas(Beall::BevetelezesPeldany));
    // Only "0" selects the net price alone; an empty or unknown value selects net and gross.
    // IndexBetoltes with fallback 1 would differ from this only in how it reads odd number texts
    // such as "00".
    CBBevetelezesEarCombo->setCurrentIndex(BeallitasOlvas(Beall::BevetelezesBruttoAr) == QLatin1String("0") ? 0 : 1);
    JeloloBetoltes(CBTermekkodNyomtBevetelezes, Beall::BevetelezesTermekkod);
    JeloloBetoltes(CBCikkszamNyomtBevetelezes, Beall::BevetelezesCikkszam);
    JeloloBetoltes(CBVTSZNyomtBevetelezes, Beall::BevetelezesVtsz);
    JeloloBetoltes(CBArNyomtBevetelezes, Beall::BevetelezesAr);
    JeloloBetoltes(CBRaktarNyomtBevetelezes, Beall::BevetelezesRaktar);
    JeloloBetoltes(CBBevetelezesKelteModosithato, Beall::BevetelezesKelte);
    ArFelajanlasBetoltes(BevetelezesArAjanlasCombo, Beall::BevetelezesArFelajanlas);
    // May hide the box, so the rows seen on this panel depend on a setting that is not its own.
    PolchelyBetoltes(CBPolchelyBevetelezes, Beall::BevetelezesPolchely);
    EditBevetelezesPeldany->setFocus();
}

// Follows the order of the issue panel's save: the copies are checked, then each key is written by
// itself. True means that all the writes were reached and passed without an exception.
bool TBeallitasFoForm::BevetelezesBeallMentes()
{
    if (!PeldanyEllenorzes(EditBevetelezesPeldany))
        return false;
    JeloloMentes(CBBevetelezesKelteModosithato, Beall::BevetelezesKelte);
    ArFelajanlasMentes(BevetelezesArAjanlasCombo, Beall::BevetelezesArFelajanlas);
    BeallitasIras(Beall::BevetelezesPeldany, EditBevetelezesPeldany->text());
    JeloloMentes(CBRaktarNyomtBevetelezes, Beall::BevetelezesRaktar);
    JeloloMentes(CBTermekkodNyomtBevetelezes, Beall::BevetelezesTermekkod);
    JeloloMentes(CBCikkszamNyomtBevetelezes, Beall::BevetelezesCikkszam);
    JeloloMentes(CBVTSZNyomtBevetelezes, Beall::BevetelezesVtsz);
    JeloloMentes(CBArNyomtBevetelezes, Beall::BevetelezesAr);
    PolchelyMentes(CBPolchelyBevetelezes, Beall::BevetelezesPolchely);
    // The item index, "0" or "1", is just what the comparison in BevetelezesBeallBtnClick expects.
    IndexMentes(CBBevetelezesEarCombo, Beall::BevetelezesBruttoAr);
    BeallitasIras(Beall::BevetelezesAlairas1, EditAlairas1Bevetelezes->text());
    BeallitasIras(Beall::BevetelezesAlairas2, EditAlairas2Bevetelezes->text());
    return true;
}

// Builds the transfer panel. Unlike the other two document panels it has no box for printing the
// warehouse, so its load and save routines have no such key either.
void TBeallitasFoForm::AtadasPanelLetrehozasa()
{
    const BizonylatPanel p = PanelVaz(this, QStringLiteral("Átadásról szóló bizonylat nyomtatása"));
    AtadasPanel = p.panel;
    AlairasSorok(p, EditAlairas1Atadas, EditAlairas2Atadas, EditAtadasPeldany);
    CBAtadasEarCombo = Lenyilo(BruttoEarElemek(), p.panel);
    p.nyomtatas->addRow(QStringLiteral("Egységár feltüntetése:"), CBAtadasEarCombo);
    CBTermekkodNyomtAtadas = NyomtatasJelolo(p, QStringLiteral("Termékkód nyomtatása"));
    CBCikkszamNyomtAtadas = NyomtatasJelolo(p, QStringLiteral("Cikkszám nyomtatása"));
    CBVTSZNyomtAtadas = NyomtatasJelolo(p, QStringLiteral("Vtsz/Teszor szám nyomtatása"));
    CBArNyomtAtadas = NyomtatasJelolo(p, QStringLiteral("Árak nyomtatása"));
    CBPolchelyAtadas = NyomtatasJelolo(p, QStringLiteral("Aktuális polchely pozíció"));
    CBAtadasKelteModosithato = Jelolo(QStringLiteral("Átadás kelte módosítható"), p.panel);
    p.egyeb->addRow(CBAtadasKelteModosithato);
    AtadasArAjanlasCombo = ArFelajanlas(p, QStringLiteral("Átadásnál ár felajánlása:"));
    // The two combos are alike but belong to different sources: this one applies when a transfer
    // is recorded from a receipt, the next when it is recorded from an issue. In both, index 0
    // keeps the source document's price.
    AtadasBevetArCombo = Lenyilo({QStringLiteral("Bevételezési ár megtartása"), QStringLiteral("Átadási ár alkalmazása")}, p.panel);
    p.egyeb->addRow(QStringLiteral("Bevételezésből átadás rögzítése esetén:"), AtadasBevetArCombo);
    AtadasKiadArCombo = Lenyilo({QStringLiteral("Kiadási ár megtartása"), QStringLiteral("Átadási ár alkalmazása")}, p.panel);
    p.egyeb->addRow(QStringLiteral("Kiadásból átadás rögzítése esetén:"), AtadasKiadArCombo);
}

void TBeallitasFoForm::AtadasBeallBtnClick()
{
    EditAlairas1Atadas->setText(BeallitasOlvas(Beall::AtadasAlairas1));
    EditAlairas2Atadas->setText(BeallitasOlvas(Beall::AtadasAlairas2));
    EditAtadasPeldany->setText(BeallitasOlvas(Beall::AtadasPeldany));
    // The same reading as on the receipt panel: everything but "0" means net and gross.
    CBAtadasEarCombo->setCurrentIndex(BeallitasOlvas(Beall::AtadasBruttoAr) == QLatin1String("0") ? 0 : 1);
    JeloloBetoltes(CBTermekkodNyomtAtadas, Beall::AtadasTermekkod);
    JeloloBetoltes(CBCikkszamNyomtAtadas, Beall::AtadasCikkszam);
    JeloloBetoltes(CBVTSZNyomtAtadas, Beall::AtadasVtsz);
    JeloloBetoltes(CBArNyomtAtadas, Beall::AtadasAr);
    JeloloBetoltes(CBAtadasKelteModosithato, Beall::AtadasKelte);
    ArFelajanlasBetoltes(AtadasArAjanlasCombo, Beall::AtadasArFelajanlas);
    // For both sources an unusable stored index falls back to 0, so the price of the source
    // document is kept.
    IndexBetoltes(AtadasBevetArCombo, Beall::AtadasBevetbolAr, 0);
    IndexBetoltes(AtadasKiadArCombo, Beall::AtadasKiadasbolAr, 0);
    PolchelyBetoltes(CBPolchelyAtadas, Beall::AtadasPolchely);
    EditAtadasPeldany->setFocus();
}

// The keys are written only after the number of copies has passed. A new control of this panel
// needs its line here as well as in AtadasBeallBtnClick, or the user's choice is lost at the next
// load.
bool TBeallitasFoForm::AtadasBeallMentes()
{
    if (!PeldanyEllenorzes(EditAtadasPeldany))
        return false;
    JeloloMentes(CBAtadasKelteModosithato, Beall::AtadasKelte);
    ArFelajanlasMentes(AtadasArAjanlasCombo, Beall::AtadasArFelajanlas);
    // The source price choices are stored by position under separate keys, so receipts and issues
    // can be treated differently.
    IndexMentes(AtadasBevetArCombo, Beall::AtadasBevetbolAr);
    IndexMentes(AtadasKiadArCombo, Beall::AtadasKiadasbolAr);
    BeallitasIras(Beall::AtadasPeldany, EditAtadasPeldany->text());
    JeloloMentes(CBTermekkodNyomtAtadas, Beall::AtadasTermekkod);
    JeloloMentes(CBCikkszamNyomtAtadas, Beall::AtadasCikkszam);
    JeloloMentes(CBVTSZNyomtAtadas, Beall::AtadasVtsz);
    JeloloMentes(CBArNyomtAtadas, Beall::AtadasAr);
    // Skipped for a hidden box, just as its loading was.
    PolchelyMentes(CBPolchelyAtadas, Beall::AtadasPolchely);
    IndexMentes(CBAtadasEarCombo, Beall::AtadasBruttoAr);
    BeallitasIras(Beall::AtadasAlairas1, EditAlairas1Atadas->text());
    BeallitasIras(Beall::AtadasAlairas2, EditAlairas2Atadas->text());
    // Reached only when no write threw; RendbenActExecute then returns to the category page.
    return true;
}
