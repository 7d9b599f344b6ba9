#pragma once
// The wholesale return settlement (批发退货结算单): refunds a customer on its wholesale
// returns, moving each line's amount from the return's owed PfthdQf to its paid PfthdYf.
#include "documents/settlement/settlementkind.h"

const SettlementKind& PfthjsdSettlementRow();
