#include "documents/leltarnyomt.h"

#include "documents/leltarkiallit.h"

namespace {

BizonylatNyomtatasLeiras LeltarLeiras()
{
    // A record of counted stock: none of the priced documents' options apply.
    BizonylatNyomtatasLeiras l{};
    l.cim = QStringLiteral("LELTÁRKORREKCIÓ");
    l.munkaNev = QStringLiteral("Leltárkorrekció");
    l.fajta = Bizonylat::Leltar;
    l.toroltUzenet = QStringLiteral("Ezt a leltárkorrekciót egy másik felhasználó törölte a rendszerből!");
    l.jegyzokonyv = true;
    return l;
}

} // namespace

TLeltarNyomtForm::TLeltarNyomtForm(QWidget *parent)
    : BizonylatNyomtatas(LeltarLeiras(), parent)
{
    setObjectName(QStringLiteral("LeltarNyomtForm"));
}
