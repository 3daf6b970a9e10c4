/*
 * Describes the printed transfer between warehouses, with its titles, reference field and the
 * settings for its optional parts, and hands that description to the general document printer it
 * derives from.
 */
#include "documents/atadasnyomt.h"

namespace {

BizonylatNyomtatasLeiras AtadasLeiras()
{
    // Designators have to follow the order in which the struct declares its fields, so a new one
    // goes in at its declared place. raktarakKozott is set only in this description; the receipt's
    // names a warehouse caption instead.
    return {.cim = QStringLiteral("RAKTÁRAK KÖZÖTTI ÁTADÁS"),
            .munkaNev = QStringLiteral("Raktárak közötti átadás"),
            .fajta = Bizonylat::Atadas,
            .toroltUzenet = QStringLiteral("Ezt az átadást egy másik felhasználó törölte a rendszerből!"),
            .hivatkozasCim = QStringLiteral("Hivatkozási szám"),
            .hivatkozasMezo = QStringLiteral("hivatkozasiszam"),
            .raktarakKozott = true,
            .arNyomtatas = Beall::AtadasAr,
            .egysegarBeallitas = EgysegarBeallitas::BruttoKapcsolo,
            .egysegar = Beall::AtadasBruttoAr,
            .polchelyNyomtatas = Beall::AtadasPolchely,
            .termekkod = Beall::AtadasTermekkod,
            .cikkszam = Beall::AtadasCikkszam,
            .vtsz = Beall::AtadasVtsz,
            .alairas1 = Beall::AtadasAlairas1,
            .alairas2 = Beall::AtadasAlairas2,
            .peldanyszam = Beall::AtadasPeldany};
}

} // namespace

TAtadasNyomtForm::TAtadasNyomtForm(QWidget *parent)
    : BizonylatNyomtatas(AtadasLeiras(), parent)
{
    setObjectName(QStringLiteral("AtadasNyomtForm"));
}
