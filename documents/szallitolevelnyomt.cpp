/*
 * Sets up the shared document printing for delivery notes. One descriptor carries the titles with
 * and without a partner, the reference field and the keys of the print settings, and the form
 * passes it to its base class, adding only its own object name.
 */
#include "documents/szallitolevelnyomt.h"

namespace {

// The designated initialisers must stand in the order in which BizonylatNyomtatasLeiras declares
// its members, or the code does not compile. The Beall entries are keys of settings, not their
// values.
BizonylatNyomtatasLeiras SzallitolevelLeiras()
{
    return {.cim = QStringLiteral("SZÁLLÍTÓLEVÉL"),
            .munkaNev = QStringLiteral("Szállítólevél"),
            .cimPartnerNelkul = QStringLiteral("KIADÁSI BIZONYLAT"),
            .munkaNevPartnerNelkul = QStringLiteral("Kiadási bizonylat"),
            .fajta = Bizonylat::Kiadas,
            .toroltUzenet = QStringLiteral("Ezt a bizonylatot egy másik felhasználó törölte a rendszerből!"),
            .hivatkozasCim = QStringLiteral("Megrendelés száma"),
            .hivatkozasMezo = QStringLiteral("megrendelesszama"),
            .raktarFelirat = QStringLiteral("Árukiadó raktár: "),
            .arNyomtatas = Beall::SzallitolevelAr,
            .egysegarBeallitas = EgysegarBeallitas::KedvezmenyMod,
            .egysegar = Beall::SzallitolevelEredetiAr,
            .raktarNyomtatas = Beall::SzallitolevelRaktar,
            .polchelyNyomtatas = Beall::SzallitolevelPolchely,
            .termekkod = Beall::SzallitolevelTermekkod,
            .cikkszam = Beall::SzallitolevelCikkszam,
            .vtsz = Beall::SzallitolevelVtsz,
            .alairas1 = Beall::SzallitolevelAlairas1,
            .alairas2 = Beall::SzallitolevelAlairas2,
            .peldanyszam = Beall::SzallitolevelPeldany};
}

} // namespace

TSzallitolevelNyomtForm::TSzallitolevelNyomtForm(QWidget *parent)
    : BizonylatNyomtatas(SzallitolevelLeiras(), parent)
{
    setObjectName(QStringLiteral("SzallitolevelNyomtForm"));
}
