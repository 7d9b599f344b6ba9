#pragma once
// A goods item's recipe (TSpComponent, kept by the goods window's recipe page) as the
// part lines of an assembly or a splitting of a whole quantity, read without a window.
#include "rules/package.h"
#include <QString>
#include <vector>

struct RecipeLine {
    long spId = 0;        // the part (SpComponentLjspId)
    double sl = 0;        // RoundNum(whole quantity × SpComponentSl)
    bool found = false;   // the part is still among the goods; the rest holds nothing else
    QString name;         // SpName
    double cbj = 0;       // its cost price SpCbj
    double je = 0;        // RoundNum(sl × cbj)
    SlPackageTexts packages;  // the package texts of sl
};

// The recipe of whole goods `lngSpId` at quantity `dblSl`, in SpComponentId order and one
// level deep (a part's own recipe is not opened).  A recipe quantity of 0 or less gives
// a line of that quantity, which the save refuses.  Raises VbError when it cannot be read.
std::vector<RecipeLine> RecipeLines(long lngSpId, double dblSl);
