#include "gridservices.h"

namespace gridservices {
namespace {
RightCheck g_right;
PackageNote g_package;
FirstPicFiles g_pics;
} // namespace

void SetRightCheck(RightCheck f) { g_right = std::move(f); }
void SetPackageNote(PackageNote f) { g_package = std::move(f); }
void SetFirstPicFiles(FirstPicFiles f) { g_pics = std::move(f); }

bool CanUse(const QString& strFunctionKey) { return g_right ? g_right(strFunctionKey) : false; }

QString SlPackageNote(long lngSpId, double dblSl, const QString& strJldw, long enmPackageNoteType)
{
    return g_package ? g_package(lngSpId, dblSl, strJldw, enmPackageNoteType) : QString();
}

bool SpFirstPicFiles(long lngSpId, QString& strSmall, QString& strMiddle, QString& strLarge)
{
    return g_pics ? g_pics(lngSpId, strSmall, strMiddle, strLarge) : false;
}

} // namespace gridservices
