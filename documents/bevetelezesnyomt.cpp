#include "documents/bevetelezesnyomt.h"

namespace {

BizonylatNyomtatasLeiras BevetelezesLeiras()
{
    return {QStringLiteral("BEVÉTELEZÉSI BIZONYLAT"),
            QStringLiteral("Bevételezési bizonylat"),
            QStringLiteral("+"),
            QStringLiteral("Ezt a bevételezési bizonylatot egy másik felhasználó törölte a rendszerből!"),
            QStringLiteral("Bevételező raktár: "),
            Beall::BevetelezesAr,
            Beall::BevetelezesBruttoAr,
            Beall::BevetelezesRaktar,
            Beall::BevetelezesPolchely,
            Beall::BevetelezesTermekkod,
            Beall::BevetelezesCikkszam,
            Beall::BevetelezesVtsz,
            Beall::BevetelezesAlairas1,
            Beall::BevetelezesAlairas2,
            Beall::BevetelezesPeldany};
}

} // namespace

TBevetelezesNyomtForm::TBevetelezesNyomtForm(QWidget *parent)
    : BizonylatNyomtatas(BevetelezesLeiras(), parent)
{
    setObjectName(QStringLiteral("BevetelezesNyomtForm"));
}
