#pragma once

struct Megnyitok;

// Puts the product and partner windows that other subsystems open into the openers of the run:
// the sheets, the registers as pickers or preset to a document's products, the envelope and the
// barcode labels.
void TermekMegnyitokFelvetele(Megnyitok &m);
