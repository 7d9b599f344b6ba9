/*
 * Fills goods grids from recordsets and builds the category trees with their base image list.
 * FillSpListFromRs first loads the rows, then has FillSpNotesAndPictures complete them from
 * batched look-ups, and sets icons and colours last, all under one GrdRedrawOff. LoadLbTree hangs
 * the categories under a root node by keys made of the id and "K", which NodeKeyId turns back into
 * numbers. The picture numbers used there depend on the order in which MakeLbTreeImages adds its
 * pictures.
 */
#include "splist.h"
#include "data/dal.h"
#include "data/globals.h"
#include "grids/gridfw.h"
#include "platform/conv.h"
#include "platform/imagelist.h"
#include "platform/treeview.h"
#include "platform/vsgrid.h"
#include "rules/package.h"
#include "rules/pictures.h"
#include <QFileInfo>
#include <QHash>
#include <QPainter>
#include <QProgressBar>
#include <QPixmap>

// The earlier state is read before redrawing goes off, so guards can nest: an inner one restores
// "off" and only the outermost turns painting on again. The grid must outlive the guard.
GrdRedrawOff::GrdRedrawOff(VSFlexGrid& grd) : m_grd(grd), m_was(grd.Redraw()) { grd.SetRedraw(false); }
GrdRedrawOff::~GrdRedrawOff() { m_grd.SetRedraw(m_was); }

void FillSpNotesAndPictures(VSFlexGrid& grd, long lngFromRow, const QString& strSlColKey)
{
    // Columns are found by key, and a negative index means the grid lacks that column. Without
    // SpId, or with neither target column, there is nothing to look up or write.
    const int idCol = grd.ColIndex(QStringLiteral("SpId"));
    const int noteCol = grd.ColIndex(QStringLiteral("KcNote"));
    const int picCol = grd.ColIndex(QStringLiteral("SpPicture"));
    if (idCol < 0 || (noteCol < 0 && picCol < 0)) return;
    // A start row inside the header is moved down to the first data row, so fixed rows are never
    // overwritten.
    const int from = int(qMax<long>(lngFromRow, grd.FixedRows()));
    if (from >= grd.Rows()) return;
    std::vector<long> ids;
    ids.reserve(size_t(grd.Rows() - from));
    // One id per row, in row order: row r belongs to ids[r - from]. With from = 5, row 7 reads
    // ids[2]. This list must keep its order and duplicates, so sorting and removing repeats for
    // the queries is done on a copy.
    for (int r = from; r < grd.Rows(); ++r) ids.push_back(long(grd.ValueMatrix(r, idCol)));
    std::vector<long> unique = ids;
    std::sort(unique.begin(), unique.end());
    unique.erase(std::unique(unique.begin(), unique.end()), unique.end());

    const bool redraw = grd.Redraw();
    grd.SetRedraw(false);
    if (noteCol >= 0) {
        const auto packages = GetSpPackagesOf(unique);
        const std::vector<SpPackageRate> none;
        // Grids may lack the quantity or unit column; the note is then made with 0 or an empty
        // unit. Goods without packages get the empty list, so their note is still written.
        const int slCol = grd.ColIndex(strSlColKey);
        const int unitCol = grd.ColIndex(QStringLiteral("SpJldw"));
        for (int r = from; r < grd.Rows(); ++r) {
            const auto it = packages.find(ids[size_t(r - from)]);
            grd.SetTextMatrix(r, noteCol,
                              SlPackageNoteFrom(it == packages.end() ? none : it->second,
                                                slCol >= 0 ? grd.ValueMatrix(r, slCol) : 0.0,
                                                unitCol >= 0 ? grd.TextMatrix(r, unitCol) : QString(),
                                                penmSetting_PackageNoteType));
        }
    }
    if (picCol >= 0) {
        const auto pictures = GetSpFirstPicFilesOf(unique);
        QHash<QString, bool> present;  // goods may share a picture file
        // The disk is asked once per distinct file name, and a missing file is remembered as well.
        auto exists = [&present](const QString& f) {
            auto k = present.find(f);
            if (k == present.end()) k = present.insert(f, QFileInfo::exists(f));
            return *k;
        };
        for (int r = from; r < grd.Rows(); ++r) {
            const auto it = pictures.find(ids[size_t(r - from)]);
            if (it != pictures.end() && exists(it->second.small)) {
                grd.SetCellPictureFile(r, picCol, it->second.small);
                // Picture and text are both set in either branch, so a row filled a second time
                // keeps neither an old "无图片" beside a picture nor an old picture beside the text.
                grd.SetTextMatrix(r, picCol, QString());
            } else {
                grd.SetCellPicture(r, picCol, QPixmap());
                grd.SetTextMatrix(r, picCol, QStringLiteral("无图片"));
            }
        }
    }
    grd.SetRedraw(redraw);
}

void FillSpListFromRs(const RecordsetPtr& rs, VSFlexGrid& grd, bool blnClearFirst, QProgressBar* pgbGoing, long lngSignCol,
                      const QString& strSlColKey)
{
    if (!rs) return;
    if (pgbGoing) {
        pgbGoing->setValue(0);
        // The extra step leaves the bar just short of full while notes and pictures are made after
        // the rows. It also keeps the maximum above 0 for an empty recordset, since a QProgressBar
        // with range 0 to 0 shows a busy indicator.
        pgbGoing->setMaximum(rs->RecordCount() + 1);
        pgbGoing->show();
    }
    // This must be taken before the fill. When appending to a grid of 21 rows, the first new row
    // is 21, and only rows from there on get notes and pictures; the older ones stay untouched.
    const int from = blnClearFirst ? grd.FixedRows() : grd.Rows();
    {
        const GrdRedrawOff once(grd);  // one repaint for the rows, notes, pictures, markers and colours
        FillGrdFromRs(rs, grd, blnClearFirst);
        if (pgbGoing) pgbGoing->setValue(rs->RecordCount());
        FillSpNotesAndPictures(grd, from, strSlColKey);
        ShowRowIcons(grd);
        if (lngSignCol > -2) SetGrdRowsColor(grd, lngSignCol);
    }
    if (pgbGoing) {
        pgbGoing->hide();
        pgbGoing->setValue(0);
    }
}

void AlignTextColsLeft(VSFlexGrid& grd)
{
    for (int c = 0; c < grd.Cols(); ++c)
        if (!flex::IsNumericDataType(grd.ColDataType(c))) grd.SetColAlignment(c, flex::flexAlignLeftCenter);
}

namespace {
// Whether `t` is "yyyy-MM-dd" or "yyyy-MM-dd HH:mm:ss" by its digits and signs.
bool fitsDateTimePattern(const QString& t)
{
    // A "d" stands for a digit, other signs for themselves. A bare date of 10 characters is
    // compared with the first 10 of the pattern, so both accepted lengths share it. Only the shape
    // is tested.
    static const char pattern[] = "dddd-dd-dd dd:dd:dd";
    if (t.size() != 10 && t.size() != 19) return false;
    for (int i = 0; i < t.size(); ++i) {
        const char p = pattern[i];
        if (p == 'd' ? !t[i].isDigit() : t[i] != QLatin1Char(p)) return false;
    }
    return true;
}
} // namespace

void FormatGrdDateTimeCol(VSFlexGrid& grd, const QString& strColKey)
{
    const int c = grd.ColIndex(strColKey);
    if (c < 0) return;
    // Long lists repeat their dates (the lines of one document), and reading a date-time
    // costs a time-zone look-up: each distinct text is converted once; a text already
    // in the pattern only gains its time when it is a bare date (midnight).
    QHash<QString, QString> done;
    const QString midnight = QStringLiteral(" 00:00:00");
    for (int r = grd.FixedRows(); r < grd.Rows(); ++r) {
        const QString t = grd.TextMatrix(r, c);
        if (t.isEmpty() || (t.size() == 19 && fitsDateTimePattern(t))) continue;
        auto it = done.find(t);
        if (it == done.end()) {
            QString shown;
            if (fitsDateTimePattern(t)) {
                // "2024-03-05" becomes "2024-03-05 00:00:00" without being parsed as a date.
                shown = t + midnight;
            } else {
                const QDateTime d = conv::ToDate(t);
                // A text that cannot be read as a date is kept unchanged, and the comparison below
                // then spares the cell a write.
                shown = d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : t;
            }
            it = done.insert(t, shown);
        }
        if (*it != t) grd.SetTextMatrix(r, c, *it);
    }
}

long NodeKeyId(const QString& strKey)
{
    // For "12K" the value runs 1, then 1 * 10 + 2 = 12, and stops at "K". A key that is empty or
    // does not start with a digit gives 0, the same as the root's key.
    long v = 0;
    for (const QChar ch : strKey) {
        if (!ch.isDigit()) break;
        v = v * 10 + ch.digitValue();
    }
    return v;
}

namespace {
// The categories of T<strKind>lb, in code order, each under its parent or the root.
void addLbNodes(TreeView& tvw, const QString& strKind, const std::function<int(Recordset&)>& pictureOf)
{
    // The kind "Kh" gives the table TKhlb, sorted by KhlbCode, and the same prefix names the
    // columns below.
    const QString lb = strKind + QStringLiteral("lb");
    RecordsetPtr rs = GetRecordSetFromMainDB(QStringLiteral("select * from T") + lb + QStringLiteral(" order by ") + lb +
                                             QStringLiteral("Code"));
    if (!rs || rs->RecordCount() == 0) return;
    // The columns are found once for all the rows.
    auto column = [&](const char* name) { return rs->Fields(lb + QLatin1String(name)); };
    FieldRef id = column("Id"), parentId = column("ParentId"), codeField = column("Code"), name = column("Name");
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
        const QString key = conv::NumText(id.Value()) + u'K';
        QString parent = conv::NumText(parentId.Value()) + u'K';
        // Keys are unique in the tree: a repeated id is skipped, and so is an id of 0, whose key
        // the root already holds.
        if (tvw.Nodes().Exists(key)) continue;
        // The code order brings parents first; a parent that is missing (or comes
        // later against the order) leaves the category under the root.
        if (!tvw.Nodes().Exists(parent)) parent = QStringLiteral("0K");
        const QString code = conv::ToText(codeField.Value());
        // Without pictureOf a category shows 7 and, when selected, 8. With it, both states get the
        // same picture, so a selected category keeps its mark.
        const int pic = pictureOf ? pictureOf(*rs) : 7;
        TreeNode* n = tvw.Nodes().Add(parent, tvw::Child, key, code + u' ' + conv::ToText(name.Value()), pic,
                                      pictureOf ? pic : 8);
        n->SetTag(code);
    }
}
} // namespace

void LoadLbTree(TreeView& tvw, const QString& strKind, const QString& strRootText,
                const std::function<int(Recordset&)>& pictureOf)
{
    tvw.Nodes().Clear();
    TreeNode* root = tvw.Nodes().Add(QString(), tvw::Child, QStringLiteral("0K"), strRootText, 9, 9);
    root->SetTag(QString());
    // The categories are hung under the root while it is out of the view, which then
    // takes in the whole tree at once instead of laying itself out again per node.
    tvw.takeTopLevelItem(tvw.indexOfTopLevelItem(root));
    try {
        addLbNodes(tvw, strKind, pictureOf);
    } catch (...) {
        tvw.addTopLevelItem(root);
        throw;
    }
    tvw.addTopLevelItem(root);
    // In Qt the expanded state belongs to the view, so this comes after the root is back in it.
    root->SetExpanded(true);
}

namespace {
QPixmap folderPicture(const QColor& body, bool open)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(body.darker(150));
    p.setBrush(body);
    p.drawRect(1, 4, 13, 10);
    p.drawRect(1, 2, 6, 3);
    // The open folder is the closed one with a lighter slanted front drawn over it.
    if (open) {
        p.setBrush(body.lighter(130));
        p.drawPolygon(QPolygon({QPoint(3, 7), QPoint(15, 7), QPoint(13, 14), QPoint(1, 14)}));
    }
    return pm;
}
} // namespace

ImageList* MakeLbTreeImages(QObject* owner)
{
    auto* images = new ImageList(owner, QStringLiteral("imlTree"));
    // Six empty pictures take places 1 to 6, so that the closed folder becomes 7, the open one 8
    // and the root 9, the numbers LoadLbTree uses. AddPriceKindImages counts on exactly nine
    // pictures here to start at 10.
    for (int i = 1; i <= 6; ++i) images->Add(QStringLiteral("p%1").arg(i), QPixmap());
    images->Add(QStringLiteral("closed"), folderPicture(QColor(240, 200, 80), false));
    images->Add(QStringLiteral("open"), folderPicture(QColor(240, 200, 80), true));
    images->Add(QStringLiteral("root"), folderPicture(QColor(90, 140, 220), false));
    return images;
}
