#pragma once
// Goods pictures as files: the picture bytes of a TSpPic row are written once into
// "SpPic/" under the program folder, with a middle copy (longer side at most 204
// pixels) for viewers and a small one (at most 25 pixels) for grid cells:
// "<SpPicId>_<SpPicEDate stamp>_L.JPG", "_M.JPG", "_S.JPG".  A new image gives the
// row a new stamp and so new files; files are never rewritten.
#include <QString>
#include <unordered_map>
#include <vector>

// The folder of the picture files (created when missing by the routines below).
QString SpPicFolder();

// Makes sure the three files of the picture exist and returns their paths (small
// first).  False, with nothing written and the paths untouched, when the picture has
// no row or the row holds no image.
bool GetSpPicFiles(double dblSpPicId, QString& strSmall, QString& strMiddle, QString& strLarge);
// The files of the goods item's first picture (lowest SpPicIndex); false when the
// goods item has none.
bool GetSpFirstPicFiles(long lngSpId, QString& strSmall, QString& strMiddle, QString& strLarge);
// Stores the file's bytes in the picture row and stamps the row with the current
// moment (one second past the old stamp when that is not earlier, so the new image
// always gets file names of its own).  A missing file is reported and changes
// nothing; an empty file changes nothing.  True when the image was stored.
bool SaveSpPicImage(double dblSpPicId, const QString& strFilePath);
// Makes the middle and small files from the large one where they are missing.
// Always true; a large file that cannot be read as a picture gives no copies (the
// next call tries again).
bool MakeSpPicSizes(const QString& strLarge, const QString& strMiddle, const QString& strSmall);

// The three files of one picture, small first.
class Recordset;

struct SpPicFileSet {
    QString small;
    QString middle;
    QString large;
};
// The files of the first picture (lowest SpPicIndex) of every listed goods item, as
// GetSpFirstPicFiles gives them one by one, with the pictures found in one query: the
// image itself is read only for a picture whose files are not made yet.  A goods item
// without a usable first picture has no entry.
std::unordered_map<long, SpPicFileSet> GetSpFirstPicFilesOf(const std::vector<long>& spIds);
// The same first pictures read with rows that name goods, spared a read of their own:
// SpFirstPicColumns gives the columns to add to the select (`spId` names the row's goods
// id, "TSp.SpId"), the first picture's id and change date correlated on the row, and
// SpFirstPicFilesOfRows the files of the rows' goods (`spField` the goods id field)
// from those columns, as GetSpFirstPicFilesOf gives them.
QString SpFirstPicColumns(const QString& spId);
std::unordered_map<long, SpPicFileSet> SpFirstPicFilesOfRows(Recordset& rs, const QString& spField);
