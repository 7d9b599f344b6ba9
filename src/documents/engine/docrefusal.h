#pragma once
// How the document forms show why a save, an edit, a delete or a pay-now refused: the
// windowless saves return the refusal (docsave.h) and this is the one place that turns
// it into a box.
#include "docsave.h"

// Shows the refusal's box (its text, icon and title, with an OK button); nothing for
// no refusal, for a failure the error reporter has already shown, or inside an
// operation that has told the server lost or out of reach (ServerLossTold).
void ShowRefusal(const DocRefusal& refusal);
