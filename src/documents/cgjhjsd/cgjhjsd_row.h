#pragma once
// The purchase receipt settlement (采购进货结算单): pays down the supplier's purchase
// receipts, moving each line's amount from the receipt's owed CgjhdQf to its paid CgjhdYf.
#include "documents/settlement/settlementkind.h"

const SettlementKind& CgjhjsdSettlementRow();
