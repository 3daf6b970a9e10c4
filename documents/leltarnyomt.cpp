#include "documents/leltarnyomt.h"

#include "documents/leltarkiallit.h"

namespace {

BizonylatNyomtatasLeiras LeltarLeiras()
{
    return {.cim = QStringLiteral("LELTÁRKORREKCIÓ"),
            .munkaNev = QStringLiteral("Leltárkorrekció"),
            .fejTabla = QStringLiteral("leltar"),
            .tempFej = TLeltarKiallitForm::FejTabla,
            .tempTetel = TLeltarKiallitForm::TetelTabla,
            .fejTipus = QStringLiteral("L"),
            .toroltUzenet = QStringLiteral("Ezt a leltárkorrekciót egy másik felhasználó törölte a rendszerből!"),
            .jegyzokonyv = true};
}

} // namespace

TLeltarNyomtForm::TLeltarNyomtForm(QWidget *parent)
    : BizonylatNyomtatas(LeltarLeiras(), parent)
{
    setObjectName(QStringLiteral("LeltarNyomtForm"));
}
