#pragma once
// The wholesale sale settlement (批发销售结算单): collects from a customer on its wholesale
// sales, moving each line's amount from the sale's owed PfxsdQs to its received PfxsdYs.
#include "documents/settlement/settlementkind.h"

const SettlementKind& PfxsjsdSettlementRow();
