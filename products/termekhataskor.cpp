/*
 * Offers two exclusive radio buttons and turns the checked one into an SQL fragment; the
 * constructor checks neither, so Ajanlas presets the choice, and until then Feltetel gives the
 * empty condition.
 */
#include "products/termekhataskor.h"

#include "core/common.h"
#include "products/termeklista.h"
#include "products/termeknyilv.h"

#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

TermekHataskor::TermekHataskor(QWidget *parent)
    : QGroupBox(QStringLiteral("Módosítás hatásköre:"), parent)
{
    RB1 = new QRadioButton(QStringLiteral("Összes tétel"), this);
    RB2 = new QRadioButton(QStringLiteral("Csak a jelenleg beszűrt listában"), this);
    auto *sorok = new QVBoxLayout(this);
    sorok->addWidget(RB1);
    sorok->addWidget(RB2);
}

void TermekHataskor::Ajanlas()
{
    const TTermeknyilvForm *nyilv = EgyPeldany<TTermeknyilvForm>();
    // A null form counts as unfiltered, so RB1 is checked then.
    const bool szurt = nyilv && nyilv->SzurtLista();
    (szurt ? RB2 : RB1)->setChecked(true);
}

QString TermekHataskor::Feltetel(const QString &idMezo) const
{
    if (!RB2->isChecked())
        return QString();
    return QStringLiteral("and %1 in (select id from %2) ").arg(idMezo, TempTablaNev(TermekListaTabla));
}
