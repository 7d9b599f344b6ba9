#pragma once
// Fixture helpers the rules tests share: statements and single values on the main
// database, and goods rows with their list prices.
#include "data/dal.h"
#include "data/globals.h"
#include "dbfixture.h"
#include "platform/conv.h"
#include "testsupport.h"

namespace rulesfixture {

using testsupport::Exec;
using testsupport::Num;
using testsupport::Value;

// A goods row with its list prices.
inline void AddSp(long id, double jhj, double pfj, double lsj, double cbj = 0)
{
    Exec(QStringLiteral("insert into TSp (SpId, SpName, SpJldw, SpJhj, SpPfj, SpPfj2, SpPfj3, SpPfj4, SpPfj5, SpLsj, SpCbj, SpKc, SpJe) "
                        "values (%1, 'g%1', '个', %2, %3, %4, %5, %6, %7, %8, %9, 0, 0)")
             .arg(id)
             .arg(conv::NumText(jhj), conv::NumText(pfj), conv::NumText(pfj + 0.2), conv::NumText(pfj + 0.3), conv::NumText(pfj + 0.4),
                  conv::NumText(pfj + 0.5), conv::NumText(lsj), conv::NumText(cbj)));
}

} // namespace rulesfixture
