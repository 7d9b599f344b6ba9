/*
 * Keeps goods pictures from the database as JPEG files and answers with their paths. A file name
 * is built from the picture's id and its change date, so a file that exists under that name needs
 * no new read of the image. One picture at a time goes through GetSpPicFiles; lists go through
 * filesOfFirstPics, fed by a query here or by columns added to a caller's own select. Both paths
 * write the large file first and then let MakeSpPicSizes derive the two smaller ones from it.
 * SaveSpPicImage changes the row alone; its files appear at the next lookup.
 */
#include "pictures.h"

#include "chinese.h"
#include "data/dal.h"
#include "data/globals.h"
#include "rules/stock.h"
#include "rules/rulesdetail.h"
#include "platform/conv.h"
#include "platform/msgbox.h"
#include "jpeg/jpegwriter.h"
#include "platform/shopclock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QSaveFile>
#include <QStringList>
#include <algorithm>

namespace {

// The reads here go through RequireRecordset, and the callers use the result without a null test
// of their own.
RecordsetPtr query(const QString& strSQL) { return rulesdetail::RequireRecordset(GetRecordSetFromMainDB(strSQL)); }

constexpr int kTwipsPerPixel = 15;
constexpr int kMiddleTwips = 3060;  // 204 pixels
constexpr int kSmallTwips = 380;    // 25 pixels
// Applies to the scaled copies only; the large file holds the stored bytes as they are.
constexpr long kSizedQuality = 80;

void ensureFolder()
{
    // The result of mkpath is not looked at: a folder that cannot be made shows up as a failed
    // open in writeWhole.
    const QString folder = SpPicFolder();
    if (!QFileInfo::exists(folder)) QDir().mkpath(folder);
}

// Writes bytes to a file as a whole: a failed write leaves no file behind, so a
// truncated picture is never taken for a finished one.
bool writeWhole(const QString& path, const QByteArray& bytes)
{
    // QSaveFile writes to a temporary file and puts it in place at commit. The existence checks
    // below rely on this: a path that exists holds a complete file.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    if (f.write(bytes) != bytes.size()) {
        // After cancelWriting, commit throws the temporary file away instead of renaming it, so
        // the target stays as it was.
        f.cancelWriting();
        f.commit();
        return false;
    }
    return f.commit();
}

bool copyReplacing(const QString& from, const QString& to)
{
    QFile src(from);
    if (!src.open(QIODevice::ReadOnly)) return false;
    return writeWhole(to, src.readAll());
}

// One sized copy: scaled so that the longer side is `limitTwips`, or a copy of the
// large file when neither side exceeds it.
void makeSized(const QImage& large, const QString& strLarge, const QString& path, int limitTwips)
{
    // A copy already made is kept, so when one of the two sizes is missing the other is not made
    // again.
    if (QFileInfo::exists(path)) return;
    const double w = double(large.width()) * kTwipsPerPixel;
    const double h = double(large.height()) * kTwipsPerPixel;
    if (w > limitTwips || h > limitTwips) {
        // The longer side decides. 800 x 600 pixels is 12000 x 9000 twips; for the middle copy the
        // scale is 3060 / 12000 = 0.255, which gives 204 x 153 pixels. Equal sides take the
        // height, with the same result.
        const double scale = w > h ? limitTwips / w : limitTwips / h;
        // At least one pixel: a 2000 x 10 picture has a small copy 0.13 pixels high, which would
        // round to 0 and leave an empty image.
        const int pw = qMax(1, qRound(w * scale / kTwipsPerPixel));
        const int ph = qMax(1, qRound(h * scale / kTwipsPerPixel));
        // The proportions are already in pw and ph; Qt is told to use them as they stand, so the
        // rounding above is final.
        const QImage sized = large.scaled(pw, ph, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        SavePictureAsJpeg(sized, path, kSizedQuality);
    } else {
        // Small enough already: the bytes are copied, which avoids the loss of a second JPEG
        // compression.
        copyReplacing(strLarge, path);
    }
}

} // namespace

// The folder name is appended directly, so pstrAppPath has to end with a separator.
QString SpPicFolder() { return pstrAppPath + QStringLiteral("SpPic/"); }

bool GetSpPicFiles(double dblSpPicId, QString& strSmall, QString& strMiddle, QString& strLarge)
{
    // The row is read whole, image included, so a missing large file is written without a second
    // query.
    RecordsetPtr rs = query(QStringLiteral("select * from TSpPic where SpPicId=") +
                                                    conv::NumText(dblSpPicId));
    if (rs->RecordCount() == 0) return false;
    rs->MoveFirst();
    ensureFolder();
    const QString base = SpPicFolder() + conv::NumText(dblSpPicId) + QLatin1Char('_') +
                         GetDateTimeStamp(rs->Fields(QStringLiteral("SpPicEDate")).Date());
    const QString large = base + QStringLiteral("_L.JPG");
    const QString middle = base + QStringLiteral("_M.JPG");
    const QString small = base + QStringLiteral("_S.JPG");
    if (!QFileInfo::exists(large)) {
        const QByteArray bytes = rs->Value(QStringLiteral("SpPicImage")).toByteArray();
        if (bytes.isEmpty()) return false;
        if (!writeWhole(large, bytes)) return false;
    }
    // The large file must exist by now, since both copies are made from it. The middle and small
    // paths are returned even when it could not be decoded and no copies were made.
    MakeSpPicSizes(large, middle, small);
    strSmall = small;
    strMiddle = middle;
    strLarge = large;
    return true;
}

bool GetSpFirstPicFiles(long lngSpId, QString& strSmall, QString& strMiddle, QString& strLarge)
{
    RecordsetPtr rs = query(QStringLiteral("select SpPicId from TSpPic where SpPicSpId=") +
                                                    QString::number(lngSpId) +
                                                    QStringLiteral(" order by SpPicIndex LIMIT 1"));
    if (rs->RecordCount() == 0) return false;
    rs->MoveFirst();
    // Only the id is needed here; GetSpPicFiles reads the date and the image from the row itself.
    return GetSpPicFiles(rs->Fields(QStringLiteral("SpPicId")).Dbl(), strSmall, strMiddle, strLarge);
}

bool SaveSpPicImage(double dblSpPicId, const QString& strFilePath)
{
    if (!QFileInfo(strFilePath).isFile()) {
        MsgBox(QStringLiteral("文件“") + strFilePath + QStringLiteral("”不存在，请检查！"), vb::vbOKOnly,
               QStringLiteral("信息提示"));
        return false;
    }
    QFile f(strFilePath);
    if (!f.open(QIODevice::ReadOnly)) return false;
    // The bytes are stored without being decoded, so whether they form a picture shows only when
    // the sizes are made.
    const QByteArray bytes = f.readAll();
    f.close();
    if (bytes.isEmpty()) return false;

    RecordsetPtr rs = query(QStringLiteral("select SpPicEDate from TSpPic where SpPicId=") +
                                                    conv::NumText(dblSpPicId));
    if (rs->RecordCount() == 0) return false;
    rs->MoveFirst();
    QDateTime stamp = ShopNow();
    // The milliseconds are cut, so that the comparison with the old stamp works on whole seconds.
    stamp.setTime(QTime(stamp.time().hour(), stamp.time().minute(), stamp.time().second()));
    const QVariant old = rs->Value(QStringLiteral("SpPicEDate"));
    if (!old.isNull()) {
        const QDateTime was = conv::ToDate(old);
        // With an old stamp of 10:15:30 and a save at 10:15:30.4 the new one is 10:15:31. The same
        // holds when the clock was set back: 10:20:00 becomes 10:20:01. A null or invalid old date
        // leaves the current time.
        if (was.isValid() && stamp <= was) stamp = was.addSecs(1);
    }
    // Date and image change in one statement, so a reader cannot meet the new image under the old
    // stamp and keep it in a file of the old name.
    return ExecSql4MainDBBound(QStringLiteral("update TSpPic set SpPicEDate=?, SpPicImage=? where SpPicId=") +
                                   conv::NumText(dblSpPicId),
                               {QVariant(stamp), QVariant(bytes)});
}

bool MakeSpPicSizes(const QString& strLarge, const QString& strMiddle, const QString& strSmall)
{
    ensureFolder();
    // Both copies present: the large file need not be decoded at all.
    if (QFileInfo::exists(strMiddle) && QFileInfo::exists(strSmall)) return true;
    QImageReader reader(strLarge);
    // An orientation mark in the file is not applied: the copies are measured and scaled by the
    // pixels as stored.
    reader.setAutoTransform(false);
    const QImage large = reader.read();
    if (large.isNull()) return true;
    makeSized(large, strLarge, strMiddle, kMiddleTwips);
    makeSized(large, strLarge, strSmall, kSmallTwips);
    return true;
}

namespace {
// A goods item's first picture: its id and change date.
struct FirstPic {
    double id = 0;
    QDateTime edate;
};

// The files of the first pictures: those already made as they are, the images of the
// others read in one statement (of 500 at most) and written.  As GetSpPicFiles makes
// them one by one: the row as stored now names the files, and a row without an image
// has none.
std::unordered_map<long, SpPicFileSet> filesOfFirstPics(const std::vector<std::pair<long, FirstPic>>& first)
{
    std::unordered_map<long, SpPicFileSet> out;
    if (first.empty()) return out;
    ensureFolder();
    // Pairs of goods id and picture id whose large file is still to be written.
    std::vector<std::pair<long, double>> missing;
    for (const auto& [sp, pic] : first) {
        const QString base = SpPicFolder() + conv::NumText(pic.id) + QLatin1Char('_') + GetDateTimeStamp(pic.edate);
        SpPicFileSet f{base + QStringLiteral("_S.JPG"), base + QStringLiteral("_M.JPG"), base + QStringLiteral("_L.JPG")};
        if (QFileInfo::exists(f.large)) {
            MakeSpPicSizes(f.large, f.middle, f.small);
            out.emplace(sp, std::move(f));
        } else {
            missing.emplace_back(sp, pic.id);
        }
    }
    // 1200 missing pictures are read as 500, 500 and 200, which bounds both the length of the id
    // list and the images fetched by one statement.
    for (size_t from = 0; from < missing.size(); from += 500) {
        QStringList ids;
        // Leads from a picture id back to its goods item, because the rows of an "in" list come in
        // no set order. The ids arrive as doubles and are turned into whole numbers to serve as
        // keys.
        std::unordered_map<qint64, long> goodsOf;
        for (size_t i = from; i < std::min(missing.size(), from + 500); ++i) {
            ids << conv::NumText(missing[i].second);
            goodsOf.emplace(qint64(missing[i].second), missing[i].first);
        }
        RecordsetPtr img = query(QStringLiteral("select SpPicId, SpPicEDate, SpPicImage from TSpPic where SpPicId in (") +
                                 ids.join(u',') + u')');
        for (img->MoveFirst(); !img->IsEOF(); img->MoveNext()) {
            const double id = img->Fields(0).Dbl();
            const auto g = goodsOf.find(qint64(id));
            if (g == goodsOf.end()) continue;
            // The name is built again from the date that came with this image: if the picture was
            // replaced since the first read, image and stamp still belong together.
            const QString base = SpPicFolder() + conv::NumText(id) + QLatin1Char('_') + GetDateTimeStamp(img->Fields(1).Date());
            SpPicFileSet f{base + QStringLiteral("_S.JPG"), base + QStringLiteral("_M.JPG"), base + QStringLiteral("_L.JPG")};
            if (!QFileInfo::exists(f.large)) {
                const QByteArray bytes = img->Fields(2).Value().toByteArray();
                // One picture without usable bytes only drops its own goods item; the rest of the
                // batch goes on.
                if (bytes.isEmpty() || !writeWhole(f.large, bytes)) continue;
            }
            MakeSpPicSizes(f.large, f.middle, f.small);
            out.emplace(g->second, std::move(f));
        }
    }
    return out;
}
} // namespace

std::unordered_map<long, SpPicFileSet> GetSpFirstPicFilesOf(const std::vector<long>& spIds)
{
    if (spIds.empty()) return {};
    RecordsetPtr rs = query(QStringLiteral("select SpPicSpId, SpPicId, SpPicEDate from TSpPic where ") +
                            rulesdetail::GoodsIdFilter(QStringLiteral("SpPicSpId"), spIds) +
                            QStringLiteral(" order by SpPicSpId, SpPicIndex, SpPicId"));
    const std::unordered_set<long> keep = rulesdetail::IdsOfLongList(spIds);
    const int spCol = rs->FieldIndex(QStringLiteral("SpPicSpId"));
    const int idCol = rs->FieldIndex(QStringLiteral("SpPicId"));
    const int dateCol = rs->FieldIndex(QStringLiteral("SpPicEDate"));
    // The rows are sorted by goods, so the first row of each run is the first picture: goods 5, 5,
    // 7 give one entry for 5 and one for 7. `any` is needed because 0 in `last` does not yet stand
    // for a row seen.
    long last = 0;
    bool any = false;
    std::vector<std::pair<long, FirstPic>> first;
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
        const long sp = long(rs->Fields(spCol).Value().toLongLong());
        if (any && sp == last) continue;  // only the first picture of each goods item
        // An empty set lets every row through; otherwise goods outside it are dropped here.
        if (!keep.empty() && !keep.count(sp)) continue;
        any = true;
        last = sp;
        first.emplace_back(sp, FirstPic{rs->Fields(idCol).Dbl(), rs->Fields(dateCol).Date()});
    }
    return filesOfFirstPics(first);
}

QString SpFirstPicColumns(const QString& spId)
{
    // The first by index, then by id, as GetSpFirstPicFilesOf orders them.
    const QString first = QStringLiteral(" from TSpPic where SpPicSpId=") + spId + QStringLiteral(" order by SpPicIndex, SpPicId limit 1)");
    // The text starts with a comma, to follow an existing select list. Both subselects share the
    // same order, so id and date come from the same row; both are null for goods without a
    // picture. `spId` becomes part of the SQL text and must be a column name.
    return QStringLiteral(", (select SpPicId") + first + QStringLiteral(" as SpFirstPicId, (select SpPicEDate") + first +
           QStringLiteral(" as SpFirstPicEDate");
}

std::unordered_map<long, SpPicFileSet> SpFirstPicFilesOfRows(Recordset& rs, const QString& spField)
{
    std::vector<std::pair<long, FirstPic>> first;
    // The caller's rows may come in any order and name the same goods repeatedly, so a set is used
    // where GetSpFirstPicFilesOf can compare with the previous row.
    std::unordered_set<long> seen;
    const int spCol = rs.FieldIndex(spField), idCol = rs.FieldIndex(QStringLiteral("SpFirstPicId")),
              dateCol = rs.FieldIndex(QStringLiteral("SpFirstPicEDate"));
    if (rs.RecordCount() == 0) return {};
    // This moves the caller's recordset and leaves it past its last row.
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
        if (rs.Fields(idCol).Value().isNull()) continue;  // no picture
        const long sp = long(rs.Fields(spCol).Value().toLongLong());
        if (seen.insert(sp).second) first.emplace_back(sp, FirstPic{rs.Fields(idCol).Dbl(), rs.Fields(dateCol).Date()});
    }
    return filesOfFirstPics(first);
}
