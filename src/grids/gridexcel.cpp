#include "gridexcel.h"
#include "gridfw.h"
#include "gridlayout.h"
#include "gridservices.h"
#include "data/dal.h"
#include "data/globals.h"
#include "platform/commondialog.h"
#include "platform/msgbox.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <xlsxwriter.h>

QString ExcelFileName(const QString& strChosen)
{
    if (strChosen.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive)) return strChosen;
    if (strChosen.endsWith(QStringLiteral(".xls"), Qt::CaseInsensitive)) return strChosen + u'x';
    return strChosen + QStringLiteral(".xlsx");
}

namespace {
void cannotWrite(const QString& file)
{
    MsgBox(QStringLiteral("无法写入文件“") + file + QStringLiteral("”，请确认该文件没有被其他程序打开，并且所在的文件夹可以写入。"),
           vb::vbExclamation, QStringLiteral("提示信息"));
}

// Only what the operator sees goes into the file: no hidden column, and no price
// column he has no right to, even where the form left one visible.
bool ExportableCol(const VSFlexGrid& grd, int c)
{
    if (grd.ColHidden(c) || grd.ColIndent(c) >= colclass::kPriceByRight) return false;
    const QString right = GetPriceColRight(grd.ColKey(c));
    return right.isEmpty() || gridservices::CanUse(right);
}

// An export holds the shop's figures: readable by this user only from the moment the
// file appears (the writer opens an existing file without changing its permissions).
lxw_workbook* newOwnerOnlyWorkbook(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return nullptr;
    f.close();
    if (!QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) return nullptr;
    return workbook_new(file.toUtf8().constData());
}

bool writeWorkbook(VSFlexGrid& grd, const QString& file)
{
    lxw_workbook* wb = newOwnerOnlyWorkbook(file);
    if (!wb) return false;
    lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
    if (!ws) {
        workbook_close(wb);
        return false;
    }
    int out = 0;
    for (int c = 0; c < grd.Cols(); ++c) {
        if (!ExportableCol(grd, c)) continue;
        const bool numeric = flex::IsNumericDataType(grd.ColDataType(c));
        worksheet_set_column(ws, lxw_col_t(out), lxw_col_t(out), std::max(4.0, grd.ColWidth(c) / 15.0 / 7.0), nullptr);
        for (int r = 0; r < grd.Rows(); ++r) {
            const QString text = grd.TextMatrix(r, c);
            if (text.isEmpty()) continue;
            bool ok = false;
            const double v = numeric && r >= grd.FixedRows() ? text.trimmed().toDouble(&ok) : 0.0;
            if (ok) worksheet_write_number(ws, lxw_row_t(r), lxw_col_t(out), v, nullptr);
            else worksheet_write_string(ws, lxw_row_t(r), lxw_col_t(out), text.toUtf8().constData(), nullptr);
        }
        ++out;
    }
    return workbook_close(wb) == LXW_NO_ERROR;
}
} // namespace

bool WriteCellsToXlsx(const QString& file, const std::vector<std::vector<QString>>& rows)
{
    lxw_workbook* wb = newOwnerOnlyWorkbook(file);
    if (!wb) return false;
    lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
    if (!ws) {
        workbook_close(wb);
        return false;
    }
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c) {
            const QString& text = rows[r][c];
            if (text.isEmpty()) continue;
            bool ok = false;
            const double v = text.trimmed().toDouble(&ok);
            const bool code = text.size() > 1 && text.startsWith(u'0') && text.at(1).isDigit();
            if (ok && !code) worksheet_write_number(ws, lxw_row_t(r), lxw_col_t(c), v, nullptr);
            else worksheet_write_string(ws, lxw_row_t(r), lxw_col_t(c), text.toUtf8().constData(), nullptr);
        }
    return workbook_close(wb) == LXW_NO_ERROR;
}

bool ExportGrdToExcel(VSFlexGrid& grd, const QString& strDefaultFileName)
{
    QString start = GetCfgParaValue(QStringLiteral("ExportExcelPath"));
    if (start.isEmpty() || !QFileInfo(start).isDir()) {
        start = pstrAppPath;
        if (!QDir().mkpath(start)) return false;
    }
    if (!start.endsWith(u'/')) start += u'/';

    CommonDialog dlg;
    dlg.Filter = QStringLiteral("Excel文件|*.xlsx");
    dlg.FileName = start + ExcelFileName(strDefaultFileName);
    if (!dlg.ShowSave(grd.window())) return false;
    const QString file = ExcelFileName(dlg.FileName);

    if (QFileInfo::exists(file)) {
        if (MsgBox(QStringLiteral("文件已经存在，是否要覆盖该文件？"), vb::vbQuestion + vb::vbYesNo, QStringLiteral("请确认")) == vb::vbNo)
            return false;
    }
    QString folder = file.left(file.lastIndexOf(u'/') + 1);
    if (folder.isEmpty()) folder = QDir::currentPath() + u'/';
    if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder)) {
        cannotWrite(file);
        return false;
    }
    if (!writeWorkbook(grd, file)) {
        cannotWrite(file);
        return false;
    }
    if (!folder.endsWith(u'/')) folder += u'/';
    if (folder.size() <= 190) SaveCfgParaValue(QStringLiteral("ExportExcelPath"), folder);
    else MsgBox(QStringLiteral("由于路径太长，程序无法更新默认的备份路径。"), vb::vbOKOnly, QStringLiteral("提示信息"));
    return true;
}
