#include "gridservices.h"
#include "rules/package.h"
#include "rules/permissions.h"
#include "rules/pictures.h"
#include "platform/recordset.h"

namespace gridservices {
namespace {
RightCheck g_right;
PackageNote g_package;
FirstPicFiles g_pics;
} // namespace

void SetRightCheck(RightCheck f) { g_right = std::move(f); }
void SetPackageNote(PackageNote f) { g_package = std::move(f); }
void SetFirstPicFiles(FirstPicFiles f) { g_pics = std::move(f); }

bool CanUse(const QString& strFunctionKey) { return g_right ? g_right(strFunctionKey) : CanUseFunction(strFunctionKey); }

QString SlPackageNote(long lngSpId, double dblSl, const QString& strJldw, long enmPackageNoteType)
{
    return g_package ? g_package(lngSpId, dblSl, strJldw, enmPackageNoteType)
                     : GetSlPackageNote(lngSpId, dblSl, strJldw, enmPackageNoteType);
}

bool SpFirstPicFiles(long lngSpId, QString& strSmall, QString& strMiddle, QString& strLarge)
{
    return g_pics ? g_pics(lngSpId, strSmall, strMiddle, strLarge) : GetSpFirstPicFiles(lngSpId, strSmall, strMiddle, strLarge);
}

std::unordered_map<long, QString> SpFirstPicSmallFilesOf(const std::vector<long>& spIds)
{
    std::unordered_map<long, QString> out;
    if (g_pics) {
        for (long sp : spIds) {
            QString small, middle, large;
            if (!out.count(sp) && g_pics(sp, small, middle, large)) out.emplace(sp, small);
        }
        return out;
    }
    for (auto& [sp, files] : GetSpFirstPicFilesOf(spIds)) out.emplace(sp, std::move(files.small));
    return out;
}

std::unordered_map<long, QString> SpFirstPicSmallFilesOfRows(Recordset& rs, const QString& spField)
{
    if (g_pics) {
        std::vector<long> ids;
        if (rs.RecordCount() > 0)
            for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) ids.push_back(long(rs.Value(spField).toLongLong()));
        return SpFirstPicSmallFilesOf(ids);
    }
    std::unordered_map<long, QString> out;
    for (auto& [sp, files] : SpFirstPicFilesOfRows(rs, spField)) out.emplace(sp, std::move(files.small));
    return out;
}

} // namespace gridservices
