#pragma once
// The rounding rule lives in the data layer, so that the record writers below the
// business rules round the same way; business rules include it from here.
#include "data/roundnum.h"
