#include "gridlayout.h"
#include "gridfw.h"
#include "gridservices.h"
#include "popupforms.h"
#include "data/cfgtransaction.h"
#include "data/dal.h"
#include "data/dialect.h"
#include "data/errlog.h"
#include "data/globals.h"
#include "platform/conv.h"
#include "platform/err.h"
#include <QSet>
#include <algorithm>

namespace {
QString q(const QString& s) { return QStringLiteral("'") + GetStringWithSQM(s) + QStringLiteral("'"); }
QString n(double v) { return conv::NumText(v); }
QString b(bool v) { return QString::number(GetBolAsInt(v)); }

// GridId of a layout key, or -1 when none is stored.
double gridIdOf(const QString& strGridKey, long* frozen = nullptr)
{
    RecordsetPtr rs = GetRecordSetFromCfgDB(QStringLiteral("select GridId, GridFrozenCols from TGrid where GridKey=") + q(strGridKey));
    if (!rs || rs->RecordCount() == 0) return -1;
    rs->MoveFirst();
    if (frozen) *frozen = long(rs->Fields(QStringLiteral("GridFrozenCols")).Lng());
    return double(rs->Fields(QStringLiteral("GridId")).Lng());
}

const struct {
    const char* key;
    const char* right;
} kPriceCols[] = {{"SpJhj", "SpJhj_Gl"},   {"SpCbj", "SpCbj_Gl"},   {"SpPfj", "SpPfj_Gl"},   {"SpPfj2", "SpPfj2_Gl"},
                  {"SpPfj3", "SpPfj3_Gl"}, {"SpPfj4", "SpPfj4_Gl"}, {"SpPfj5", "SpPfj5_Gl"}, {"SpLsj", "SpLsj_Gl"}};
} // namespace

QString GetGrdKey(const QString& strFormName, const VSFlexGrid& grd)
{
    return strFormName + u'.' + grd.objectName();
}

QString GetParentFormName(const QWidget& ctl)
{
    for (const QWidget* w = ctl.parentWidget(); w; w = w->parentWidget())
        if (w->objectName().startsWith(QStringLiteral("frm"), Qt::CaseInsensitive)) return w->objectName();
    return ctl.window() ? ctl.window()->objectName() : QString();
}

void LoadGrdSetting(const QString& strFormName, VSFlexGrid& grd)
{
    long frozen = 0;
    const double id = gridIdOf(GetGrdKey(strFormName, grd), &frozen);
    if (id < 0) return;
    grd.SetFrozenCols(int(frozen));
    RecordsetPtr rs = GetRecordSetFromCfgDB(QStringLiteral("select ColKey, ColIndex, ColWidth, ColHidden from TCol where ColGridId=") +
                                            n(id) + QStringLiteral(" order by ColIndex"));
    if (!rs) return;
    const bool redraw = grd.Redraw();
    grd.SetRedraw(false);
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
        const QString key = rs->Fields(QStringLiteral("ColKey")).Str();
        const int c = grd.ColIndex(key);
        if (c < 0) {
            ExecSql4CfgDB(QStringLiteral("delete from TCol where ColGridId=") + n(id) + QStringLiteral(" and ColKey=") + q(key));
            continue;
        }
        if (!rs->Fields(QStringLiteral("ColWidth")).IsNull()) grd.SetColWidth(c, int(rs->Fields(QStringLiteral("ColWidth")).Lng()));
        // A column hidden for lack of a right stays hidden whatever the layout says.
        if (!rs->Fields(QStringLiteral("ColHidden")).IsNull())
            grd.SetColHidden(c, rs->Fields(QStringLiteral("ColHidden")).Bool() || grd.ColIndent(c) >= colclass::kPriceByRight);
        const int p = std::clamp(int(rs->Fields(QStringLiteral("ColIndex")).Lng()), 0, std::max(0, grd.Cols() - 1));
        grd.SetColPosition(c, p);
    }
    grd.SetRedraw(redraw);
}

void SaveGrdSetting(const QString& strFormName, VSFlexGrid& grd)
{
    const QString gridKey = GetGrdKey(strFormName, grd);
    StoreWorkScope layout(StoreWork::Layout);  // a closing window holds nothing but its layout
    CfgTransaction trans(QStringLiteral("mdlGrid"), QStringLiteral("SaveGrdSetting"));
    double id = gridIdOf(gridKey);
    if (id < 0) {
        const QString sql =
            QStringLiteral("insert into TGrid (GridKey, GridAllowUserFreezing, GridAllowUserResizing, GridColWidthMax, "
                           "GridColWidthMin, GridEditable, GridEllipsis, GridEnabled, GridExplorerBar, GridFixedCols, "
                           "GridFixedRows, GridRows, GridSelectionMode, GridFrozenCols) values (") +
            q(gridKey) + u',' + n(grd.AllowUserFreezing) + u',' + n(grd.AllowUserResizing) + u',' + n(grd.ColWidthMax) + u',' +
            n(grd.ColWidthMin) + u',' + n(grd.Editable()) + u',' + n(grd.Ellipsis) + u',' + b(grd.isEnabled()) + u',' +
            n(grd.ExplorerBar) + u',' + n(grd.FixedCols()) + u',' + n(grd.FixedRows()) + u',' + n(grd.Rows()) + u',' +
            n(grd.SelectionMode) + u',' + n(grd.FrozenCols()) + u')';
        if (!ExecSql4CfgDB(sql)) return;
        id = gridIdOf(gridKey);
        if (id < 0) return;
    } else if (!ExecSql4CfgDB(QStringLiteral("update TGrid set GridFrozenCols=") + n(grd.FrozenCols()) +
                              QStringLiteral(" where GridId=") + n(id))) {
        return;
    }
    if (!ExecSql4CfgDB(QStringLiteral("update TCol set ColIndex=-1 where ColGridId=") + n(id))) return;
    RecordsetPtr rs = GetRecordSetFromCfgDB(QStringLiteral("select ColKey, ColHidden from TCol where ColGridId=") + n(id) +
                                            QStringLiteral(" order by ColIndex"));
    if (!rs) return;
    // The keys of the stored rows (keys match without regard to case).
    QSet<QString> storedKeys;
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) storedKeys.insert(rs->Fields(QStringLiteral("ColKey")).Str().toLower());
    const int headerRow = grd.FixedRows() - 1;
    for (int c = 0; c < grd.Cols(); ++c) {
        const QString key = grd.ColKey(c);
        if (key.isEmpty()) continue;  // a column without a key cannot be matched again
        // A price column hidden for lack of a right is nobody's choice: its stored flag
        // stays as it is, and a new row gets none, so that the design's visibility holds
        // for an operator with the right until he saves the layout himself.
        const bool hiddenByRight = grd.ColIndent(c) >= colclass::kPriceByRight;
        if (!storedKeys.contains(key.toLower())) {
            if (!ExecSql4CfgDB(QStringLiteral("insert into TCol (ColGridId, ColIndex, ColKey, ColHeader, ColAlignment, "
                                         "ColFixedAlignment, ColComboList, ColDataType, ColIndent, ColWidth, ColHidden) values (") +
                          n(id) + u',' + n(c) + u',' + q(key) + u',' + q(grd.TextMatrix(headerRow, c)) + u',' +
                          n(grd.ColAlignment(c)) + u',' + n(grd.ColFixedAlignment(c)) + u',' + q(grd.ColComboList(c)) + u',' +
                          n(grd.ColDataType(c)) + u',' + n(grd.ColIndent(c)) + u',' + n(grd.ColWidth(c)) + u',' +
                          (hiddenByRight ? QStringLiteral("null") : b(grd.ColHidden(c))) + u')'))
                return;
            storedKeys.insert(key.toLower());
            continue;
        }
        QString sql = QStringLiteral("update TCol set ColIndex=") + n(c) + QStringLiteral(", ColWidth=") + n(grd.ColWidth(c));
        if (!hiddenByRight) sql += QStringLiteral(", ColHidden=") + b(grd.ColHidden(c));
        sql += QStringLiteral(" where ColGridId=") + n(id) + QStringLiteral(" and ColKey=") + q(key);
        if (!ExecSql4CfgDB(sql)) return;
    }
    if (!ExecSql4CfgDB(QStringLiteral("delete from TCol where ColGridId=") + n(id) + QStringLiteral(" and ColIndex=-1"))) return;
    trans.Commit();
}

std::vector<GrdSettingItem> GetGrdSettingItems(VSFlexGrid& grd, const QString& strSkipColKeyList)
{
    QHash<QString, bool> stops;
    const double id = gridIdOf(GetGrdKey(GetParentFormName(grd), grd));
    if (id >= 0) {
        RecordsetPtr rs = GetRecordSetFromCfgDB(QStringLiteral("select ColKey, ColFocusStop from TCol where ColGridId=") + n(id));
        if (rs)
            for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext())
                stops.insert(rs->Fields(QStringLiteral("ColKey")).Str().toLower(),
                             rs->Fields(QStringLiteral("ColFocusStop")).IsNull() || rs->Fields(QStringLiteral("ColFocusStop")).Bool());
    }
    std::vector<GrdSettingItem> out;
    for (int c = 0; c < grd.Cols(); ++c) {
        const QString key = grd.ColKey(c);
        if (grd.ColIndent(c) >= 16) continue;
        if (strSkipColKeyList.contains(u'[' + key + u']')) continue;
        GrdSettingItem it;
        it.key = key;
        it.caption = grd.TextMatrix(0, c);
        it.visible = !grd.ColHidden(c);
        it.focusStop = stops.value(key.toLower(), true);
        out.push_back(it);
    }
    return out;
}

void ApplyGrdSettingItems(VSFlexGrid& grd, const std::vector<GrdSettingItem>& items)
{
    for (const auto& it : items) grd.SetColHidden(grd.ColIndex(it.key), !it.visible);
    const QString form = GetParentFormName(grd);
    SaveGrdSetting(form, grd);
    const double id = gridIdOf(GetGrdKey(form, grd));
    if (id < 0) return;
    for (const auto& it : items)
        ExecSql4CfgDB(QStringLiteral("update TCol set ColFocusStop=") + b(it.focusStop) + QStringLiteral(" where ColGridId=") +
                      n(id) + QStringLiteral(" and ColKey=") + q(it.key));
}

bool ShowGrdSetting(VSFlexGrid& grd, const QString& strSkipColKeyList)
{
    auto dlg = CreatePopup<GridSettingPopup>(QStringLiteral("frmsys_GridSetting"));
    if (!dlg) return false;
    dlg->grdTarget = &grd;
    dlg->strSkipColKeyList = strSkipColKeyList;
    return ShowPopup(*dlg);
}

bool ShowAutoSortSetting(const QString& strFormName, VSFlexGrid& grd, bool& blnAutoSort, QString& strSortColName,
                         QString& strSortOrder)
{
    auto dlg = CreatePopup<AutoSortSettingPopup>(QStringLiteral("frmsys_AutoSortSetting"));
    if (!dlg) return false;
    dlg->mstrTargetFormName = strFormName;
    dlg->mblnAutoSort = blnAutoSort;
    dlg->mstrSortColName = strSortColName;
    dlg->mstrSortOrder = strSortOrder;
    dlg->mgrdTarget = &grd;
    if (!ShowPopup(*dlg)) return false;
    blnAutoSort = dlg->mblnAutoSort;
    strSortColName = dlg->mstrSortColName;
    strSortOrder = dlg->mstrSortOrder;
    return true;
}

void MoveToNextFocusCol(VSFlexGrid& grd)
{
    const QString key = grd.ColKey(grd.Col());
    const double id = gridIdOf(GetGrdKey(GetParentFormName(grd), grd));
    if (id < 0 || key.isEmpty()) return;
    RecordsetPtr rs = GetRecordSetFromCfgDB(QStringLiteral("select ColIndex from TCol where ColGridId=") + n(id) +
                                            QStringLiteral(" and ColKey=") + q(key));
    if (!rs || rs->RecordCount() == 0) return;
    rs->MoveFirst();
    const qint64 current = rs->Fields(QStringLiteral("ColIndex")).Lng();
    const QString stops = QStringLiteral("select ColKey from TCol where ColGridId=") + n(id) +
                          QStringLiteral(" and ColFocusStop=") + b(true) + QStringLiteral(" and ColIndent<=15 and COALESCE(ColHidden,") +
                          b(false) + QStringLiteral(")=") + b(false);
    rs = GetRecordSetFromCfgDB(stops + QStringLiteral(" and ColIndex>") + n(double(current)) +
                               QStringLiteral(" order by ColIndex limit 1"));
    if (!rs) return;
    if (rs->RecordCount() > 0) {
        rs->MoveFirst();
        const int c = grd.ColIndex(rs->Fields(QStringLiteral("ColKey")).Str());
        if (c >= 0) {
            grd.SetCol(c);
            grd.ShowCell(grd.Row(), c);
        }
        return;
    }
    rs = GetRecordSetFromCfgDB(stops + QStringLiteral(" order by ColIndex limit 1"));
    if (!rs || rs->RecordCount() == 0) return;
    rs->MoveFirst();
    const int c = grd.ColIndex(rs->Fields(QStringLiteral("ColKey")).Str());
    if (c < 0) return;
    grd.SetCol(c);
    if (grd.Row() < grd.Rows() - 1) grd.SetRow(grd.Row() + 1);
    grd.ShowCell(grd.Row(), c);
}

QString GetPriceColRight(const QString& strColKey)
{
    for (const auto& pc : kPriceCols)
        if (strColKey.compare(QLatin1String(pc.key), Qt::CaseInsensitive) == 0) return QString::fromLatin1(pc.right);
    return {};
}

void HidePriceColsByRight(VSFlexGrid& grd)
{
    for (const auto& pc : kPriceCols) {
        const int c = grd.ColIndex(QString::fromLatin1(pc.key));
        if (c < 0) continue;
        if (!gridservices::CanUse(QString::fromLatin1(pc.right))) {
            grd.SetColHidden(c, true);
            grd.SetColIndent(c, colclass::kPriceByRight);
        } else {
            grd.SetColIndent(c, colclass::kReadOnly);
        }
    }
}
