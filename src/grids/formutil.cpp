/*
 * Serves the forms with combo fills and lookups, help and remark dialogs, and the export of a grid
 * to a workbook. The export starts in ExportGrdToExcel, which settles folder and file name with
 * the operator, then hands the grid to writeWorkbook, where each column must pass ExportableCol
 * before its cells are written. The dialogs run modally, so answers are read after exec returns.
 * The folder of the last export is kept in the setting ExportExcelPath and offered by the next
 * one.
 */
#include "formutil.h"
#include "gridfw.h"
#include "gridlayout.h"
#include "gridservices.h"
#include "data/dal.h"
#include "data/globals.h"
#include "platform/conv.h"
#include "platform/err.h"
#include "platform/formregistry.h"
#include "platform/msgbox.h"
#include <QDir>
#include <QFileInfo>
#include <QScreen>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <xlsxwriter.h>

void FillCboFromTable(ComboBox& cbo, const QString& strTableName, const QString& strIdField, const QString& strTextField,
                      const QString& strOtherSql)
{
    // The table, fields and rest of the query are the calling form's own texts.
    RecordsetPtr rs = GetRecordSetFromMainDB(QStringLiteral("select * from ") + strTableName + u' ' + strOtherSql);
    // Cleared before the result is tested, so a failed or empty read leaves an empty, disabled
    // combo and not the old list.
    cbo.Clear();
    if (!rs || rs->RecordCount() == 0) {
        cbo.SetEnabled(false);
        return;
    }
    cbo.SetEnabled(true);
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
        cbo.AddItem(conv::ToText(rs->Value(strTextField)));
        // NewIndex stands for the item just added, so the id must be set before another AddItem.
        cbo.SetItemData(cbo.NewIndex(), int(conv::ToLong(rs->Value(strIdField))));
    }
}

int GetCboIndexByItemData(const ComboBox& cbo, int lngValue)
{
    // The loop runs on after a hit, so the last match wins: with item data 5, 7, 5 a search for 5
    // gives 2, where FindItemDataInCbo gives 0.
    int found = -1;
    for (int i = 0; i < cbo.ListCount(); ++i)
        if (cbo.ItemData(i) == lngValue) found = i;
    return found;
}

int FindItemDataInCbo(const ComboBox& cbo, int lngValue)
{
    for (int i = 0; i < cbo.ListCount(); ++i)
        if (cbo.ItemData(i) == lngValue) return i;
    return -1;
}

void SelectAllText(TextBox& txt)
{
    txt.SetSelStart(0);
    txt.SetSelLength(int(txt.Text().size()));
}

int GetTabIndexByKey(const TabStrip& tab, const QString& strKey)
{
    for (int i = 0; i < tab.TabCount(); ++i)
        if (tab.TabKey(i) == strKey) return i;
    return -1;
}

QPoint PopupMenuAbovePoint(long lngHeight, long lngWidth, const QWidget& btn)
{
    constexpr int tpp = flex::kTwipsPerPixel;
    const QPoint topLeft = btn.mapToGlobal(QPoint(0, 0));
    const long x = topLeft.x() * tpp + btn.width() * tpp - lngWidth;
    const long y = topLeft.y() * tpp - lngHeight;
    return QPoint(int(x / tpp), int(y / tpp));
}

void PopupMenuAboveButton(QMenu* bnd, long lngHeight, long lngWidth, QWidget* btn)
{
    if (!bnd || !btn) return;
    bnd->popup(PopupMenuAbovePoint(lngHeight, lngWidth, *btn));
}

QWidget* GetFormByName(const QString& strFormName)
{
    if (QWidget* w = formregistry::FindLoaded(strFormName)) return w;
    return formregistry::Create(strFormName);
}

QString BrowseForFolder(QWidget* hwndOwner, const QString& strTitle)
{
    return BrowseForFolderDialog(hwndOwner, strTitle.isEmpty() ? QStringLiteral("选择目录") : strTitle);
}

// ---------------------------------------------------------------- help

frmsys_Help::frmsys_Help(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmsys_Help"));
    setWindowTitle(QStringLiteral("帮助"));
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    rtbDoc = new QTextBrowser(this);
    rtbDoc->setObjectName(QStringLiteral("rtbDoc"));
    lay->addWidget(rtbDoc);
    resize(640, 480);
}

namespace {
// The constant exists for its initialiser, which registers the form by name when the program
// starts.
[[maybe_unused]] const bool kHelpRegistered = TVRN_REGISTER_FORM(frmsys_Help);
}

QString GetHelpDocFile(const QString& strKey)
{
    // A key that SafeFileName reduces to nothing gets NoDoc.html, as does one whose file does not
    // exist; isFile also turns down a folder of that name.
    const QString own = SafeFileName(strKey);
    if (!own.isEmpty()) {
        const QString f = pstrAppPath + QStringLiteral("Doc/") + own + QStringLiteral(".html");
        if (QFileInfo(f).isFile()) return f;
    }
    return pstrAppPath + QStringLiteral("Doc/NoDoc.html");
}

void ShowHelpDoc(const QString& strKey)
{
    frmsys_Help dlg;
    QFile f(GetHelpDocFile(strKey));
    // A help file that cannot be opened leaves the view empty; the window is shown all the same.
    if (f.open(QIODevice::ReadOnly)) dlg.rtbDoc->setHtml(QString::fromUtf8(f.readAll()));
    if (QScreen* s = dlg.screen()) dlg.move(s->geometry().center() - dlg.rect().center());
    dlg.exec();
}

// ---------------------------------------------------------------- remarks

// The remark editor and reader belong to the pop-ups; they are reached by name and
// take their inputs as properties (mstrBz, mstrTargetFormName, mstrBillNum) and the
// invokable Init; the editor answers through mblnIsCancel and mstrBz.
void EditBillBz(const QString& strTargetFormName, const QString& strBillNum, TextBox& txtBz)
{
    auto* dlg = qobject_cast<QDialog*>(formregistry::Create(QStringLiteral("frmpop_BillBz_Edit")));
    if (!dlg) return;
    dlg->setProperty("mstrBz", txtBz.Text());
    dlg->setProperty("mstrTargetFormName", strTargetFormName);
    dlg->setProperty("mstrBillNum", strBillNum);
    QMetaObject::invokeMethod(dlg, "Init");
    dlg->exec();
    // On cancel the text box keeps its text. The answer lives in the dialog's properties, so it
    // must be read before the delete.
    if (!dlg->property("mblnIsCancel").toBool()) txtBz.SetText(dlg->property("mstrBz").toString());
    delete dlg;
}

void ShowBillBz(const QString& strBz)
{
    auto* dlg = qobject_cast<QDialog*>(formregistry::Create(QStringLiteral("frmpop_BillBz_Read")));
    if (!dlg) return;
    dlg->setProperty("mstrBz", strBz);
    QMetaObject::invokeMethod(dlg, "Init");
    dlg->exec();
    delete dlg;
}

// ---------------------------------------------------------------- Excel export

QString ExcelFileName(const QString& strChosen)
{
    // "a.xlsx" stays, "a.xls" becomes "a.xlsx" and "a.b" becomes "a.b.xlsx". Applying it twice
    // changes nothing, which ExportGrdToExcel relies on.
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
    // ColIndent serves as the column's class here: kPriceByRight and everything above it stays out
    // of the file. Columns of a lower class are still checked by key, since GetPriceColRight may
    // name a right for them.
    if (grd.ColHidden(c) || grd.ColIndent(c) >= colclass::kPriceByRight) return false;
    const QString right = GetPriceColRight(grd.ColKey(c));
    return right.isEmpty() || gridservices::CanUse(right);
}

bool writeWorkbook(VSFlexGrid& grd, const QString& file)
{
    lxw_workbook* wb = workbook_new(file.toUtf8().constData());
    if (!wb) return false;
    lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
    if (!ws) {
        // Closing also frees the workbook, so it is needed on this failure path too.
        workbook_close(wb);
        return false;
    }
    // Counts written columns apart from grid columns, so skipped ones leave no gap: with column 0
    // hidden, grid column 1 goes to sheet column 0.
    int out = 0;
    for (int c = 0; c < grd.Cols(); ++c) {
        if (!ExportableCol(grd, c)) continue;
        const bool numeric = flex::IsNumericDataType(grd.ColDataType(c));
        // The writer takes widths in characters: a grid width of 1050 gives 10, while 300 gives
        // about 2.9 and is raised to 4.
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
    // The library writes the file out on closing, so this result is what tells whether the export
    // succeeded; it also frees the workbook.
    return workbook_close(wb) == LXW_NO_ERROR;
}
} // namespace

bool ExportGrdToExcel(VSFlexGrid& grd, const QString& strDefaultFileName)
{
    QString start = GetCfgParaValue(QStringLiteral("ExportExcelPath"));
    // A remembered folder that has since gone is replaced by the program folder.
    if (start.isEmpty() || !QFileInfo(start).isDir()) {
        start = pstrAppPath;
        if (!QDir().mkpath(start)) return false;
    }
    if (!start.endsWith(u'/')) start += u'/';

    CommonDialog dlg;
    dlg.Filter = QStringLiteral("Excel文件|*.xlsx");
    dlg.FileName = start + ExcelFileName(strDefaultFileName);
    if (!dlg.ShowSave(grd.window())) return false;
    // The operator may have typed another name, so the extension is settled again before the
    // existence test: "report" must be tested as "report.xlsx", the file really written.
    const QString file = ExcelFileName(dlg.FileName);

    if (QFileInfo::exists(file)) {
        if (MsgBox(QStringLiteral("文件已经存在，是否要覆盖该文件？"), vb::vbQuestion + vb::vbYesNo, QStringLiteral("请确认")) == vb::vbNo)
            return false;
    }
    // "C:/out/a.xlsx" gives "C:/out/". Without a slash lastIndexOf is -1, the length is 0, and the
    // current folder is taken.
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
    // Only the remembered folder depends on this limit: with a longer path the workbook is already
    // written and the result is still true.
    if (folder.size() <= 190) SaveCfgParaValue(QStringLiteral("ExportExcelPath"), folder);
    else MsgBox(QStringLiteral("由于路径太长，程序无法更新默认的备份路径。"), vb::vbOKOnly, QStringLiteral("提示信息"));
    return true;
}
