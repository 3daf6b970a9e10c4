/*
 * Registers the opener of a product's stock movements for other subsystems.
 */
#include "reports/kimutatasmegnyitok.h"

#include "core/lists/megnyitok.h"
#include "reports/mozgaslista.h"

void KimutatasMegnyitokFelvetele(Megnyitok &m)
{
    m.TermekMozgasai = TermekMozgasaiMegnyitas;
}
