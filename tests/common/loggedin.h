#pragma once
// The operator a test works as.  Every write transaction holds the session operator's
// row (data/sessionoperator.h) and is refused when it is gone, as it is for an operator
// deleted while logged in: a fixture that works as an operator gives him his row, as
// the login found it.
#include "testsupport.h"
#include "dbfixture.h"
#include "data/globals.h"

namespace testsupport {
// Logs `czyId` in, his TCzy row made first (by the administrator) when the fixture has
// none.  The administrator (1) needs none: no write holds him.
inline void LogInAs(double czyId)
{
    if (czyId > 1 && Num("select count(*) from TCzy where CzyId=?", {qlonglong(czyId)}) == 0) {
        pdblCurrentCzyId = 1;
        const QString n = QString::number(qlonglong(czyId));
        Exec("insert into TCzy (CzyId, CzyNum, CzyName, CzyYhm) values (?, ?, ?, ?)",
             {qlonglong(czyId), QStringLiteral("T") + n, QStringLiteral("操作员") + n, QStringLiteral("t") + n});
    }
    pdblCurrentCzyId = czyId;
}
} // namespace testsupport
