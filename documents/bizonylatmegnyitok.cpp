/*
 * Lets the four document kinds register their own openers, then stores a pointer to the opening
 * stock object, which has to outlive m.
 */
#include "documents/bizonylatmegnyitok.h"

#include "core/lists/megnyitok.h"
#include "documents/atadasnyilv.h"
#include "documents/bevetelezeskiallit.h"
#include "documents/bevetelezesnyilv.h"
#include "documents/leltarnyilv.h"
#include "documents/szallitolevelnyilv.h"

void BizonylatMegnyitokFelvetele(Megnyitok &m)
{
    BevetelezesMegnyitokFelvetele(m);
    SzallitolevelMegnyitokFelvetele(m);
    AtadasMegnyitokFelvetele(m);
    LeltarMegnyitokFelvetele(m);
    m.NyitoKeszlet = &NyitoKeszletBevetelezese();
}
