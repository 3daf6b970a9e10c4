#pragma once

struct Megnyitok;

// Puts the reports that other subsystems open into the openers of the run.
void KimutatasMegnyitokFelvetele(Megnyitok &m);
