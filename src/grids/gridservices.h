#pragma once
// The three services of other modules that the grid routines call: the operator's
// right check, the package note of a quantity and the files of a goods item's first
// picture.  The modules that own them install them at start-up; until then the
// grids refuse every right (price columns stay hidden), write empty package notes
// and show no pictures.
#include <QString>
#include <functional>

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

} // namespace gridservices
