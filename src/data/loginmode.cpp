/*
 * Maps a stored mode number to fixed caption text; it keeps no state.
 */
#include "loginmode.h"

QString GetSqlLoginModeCaption(long mode)
{
    switch (mode) {
    case 0: return QStringLiteral("Windows身份验证");
    case 1: return QStringLiteral("SQL Server 和 Windows 混合身份验证");
    case 2: return QStringLiteral("SQL Server 验证方式");
    default: return QString();
    }
}
