#pragma once
// The three services of other modules that the grid routines call: the operator's
// right check, the package note of a quantity and the files of a goods item's first
// picture.  By default they are the program's own routines (CanUseFunction,
// GetSlPackageNote, GetSpFirstPicFiles); a test may put its own in their place.
#include <QString>
#include <functional>
#include <unordered_map>
#include <vector>

class Recordset;

namespace gridservices {

using RightCheck = std::function<bool(const QString& strFunctionKey)>;
using PackageNote = std::function<QString(long lngSpId, double dblSl, const QString& strJldw, long enmPackageNoteType)>;
// Small, middle and large picture file of the goods item's first picture; false when none.
using FirstPicFiles = std::function<bool(long lngSpId, QString& strSmall, QString& strMiddle, QString& strLarge)>;

void SetRightCheck(RightCheck f);
void SetPackageNote(PackageNote f);
void SetFirstPicFiles(FirstPicFiles f);

bool CanUse(const QString& strFunctionKey);
QString SlPackageNote(long lngSpId, double dblSl, const QString& strJldw, long enmPackageNoteType);
bool SpFirstPicFiles(long lngSpId, QString& strSmall, QString& strMiddle, QString& strLarge);
// The small file of the first picture of every listed goods item, as SpFirstPicFiles
// gives it one by one, the pictures found in one read (GetSpFirstPicFilesOf); a goods
// item without one has no entry.  With a test's own service in place, that one for each.
std::unordered_map<long, QString> SpFirstPicSmallFilesOf(const std::vector<long>& spIds);
// The same for the goods of rows read with SpFirstPicColumns (rules/pictures.h), their
// goods id in `spField`: no read of its own for the pictures whose files are made.
std::unordered_map<long, QString> SpFirstPicSmallFilesOfRows(Recordset& rs, const QString& spField);

} // namespace gridservices
