/*
 * Describes the printed goods receipt, with its titles, warehouse caption and the settings for its
 * optional parts, and hands that description to the general document printer it derives from.
 */
#include "documents/bevetelezesnyomt.h"

namespace {

BizonylatNyomtatasLeiras BevetelezesLeiras()
{
    // The Beall members are setting keys and no setting is read here, so building the description
    // does not depend on their present values. The termekkod, cikkszam and vtsz keys also govern
    // the editor's optional columns.
    return {.cim = QStringLiteral("BEVÉTELEZÉSI BIZONYLAT"),
            .munkaNev = QStringLiteral("Bevételezési bizonylat"),
            .cimPartnerNelkul = QString(),
            .munkaNevPartnerNelkul = QString(),
            .fajta = Bizonylat::Bevetelezes,
            .toroltUzenet = QStringLiteral("Ezt a bevételezési bizonylatot egy másik felhasználó törölte a rendszerből!"),
            .hivatkozasCim = QStringLiteral("Hivatkozási szám"),
            .hivatkozasMezo = QStringLiteral("hivatkozasiszam"),
            .raktarFelirat = QStringLiteral("Bevételező raktár: "),
            .arNyomtatas = Beall::BevetelezesAr,
            .egysegarBeallitas = EgysegarBeallitas::BruttoKapcsolo,
            .egysegar = Beall::BevetelezesBruttoAr,
            .raktarNyomtatas = Beall::BevetelezesRaktar,
            .polchelyNyomtatas = Beall::BevetelezesPolchely,
            .termekkod = Beall::BevetelezesTermekkod,
            .cikkszam = Beall::BevetelezesCikkszam,
            .vtsz = Beall::BevetelezesVtsz,
            .alairas1 = Beall::BevetelezesAlairas1,
            .alairas2 = Beall::BevetelezesAlairas2,
            .peldanyszam = Beall::BevetelezesPeldany};
}

} // namespace

// The description is made by a free function because the base constructor needs it before this
// object's own part exists.
TBevetelezesNyomtForm::TBevetelezesNyomtForm(QWidget *parent)
    : BizonylatNyomtatas(BevetelezesLeiras(), parent)
{
    setObjectName(QStringLiteral("BevetelezesNyomtForm"));
}
