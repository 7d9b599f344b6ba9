#pragma once
// What of the document form rows disagrees with the tables they name: a column its
// kind's tables lack, a figure shown as a text or a text as a figure, a cost column on
// a kind that keeps none, a pay-now dialog of another kind, a form the program does
// not have.  One text a fault, each naming the row's
// line (DocFormRow::where) and the mend; the build, the start and every test program
// run it over DocFormRows() (registryfaults).
#include "docrow.h"
#include <QStringList>
#include <span>

QStringList DocFormRowFaults(std::span<const DocFormRow* const> rows);
