#pragma once

struct Megnyitok;

// Puts the document windows that other subsystems open into the openers of the run: each kind's
// document from a list row, a new one for a product, its register preset to a product or partner,
// and the receipt of a new product's opening stock.
void BizonylatMegnyitokFelvetele(Megnyitok &m);
