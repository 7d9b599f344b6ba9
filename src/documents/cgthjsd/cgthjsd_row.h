#pragma once
// The purchase return settlement (采购退货结算单): what a supplier pays back on its
// purchase returns, moving each line's amount from the return's open CgthdQs to its
// received CgthdYs.
#include "documents/settlement/settlementkind.h"

const SettlementKind& CgthjsdSettlementRow();
