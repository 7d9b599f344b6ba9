#include "gridexcel.h"
#include "gridfw.h"
#include "gridlayout.h"
#include "gridservices.h"
#include "data/dal.h"
#include "data/globals.h"
#include "platform/commondialog.h"
#include "platform/conv.h"
#include "platform/msgbox.h"
#include "platform/registryfaults.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <xlsxwriter.h>
#include <array>
#include <iterator>

QString ExcelFileName(const QString& strChosen)
{
    if (strChosen.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive)) return strChosen;
    if (strChosen.endsWith(QStringLiteral(".xls"), Qt::CaseInsensitive)) return strChosen + u'x';
    return strChosen + QStringLiteral(".xlsx");
}

QString SpreadsheetDateText(const char* numFormat, const QDateTime& moment)
{
    const QString f = QString::fromUtf8(numFormat);
    QString out;
    bool afterHour = false;  // "mm" after an hour is minutes, else months
    for (qsizetype i = 0; i < f.size();) {
        const auto run = [&](QChar c) {
            qsizetype n = 0;
            while (i + n < f.size() && f[i + n] == c) ++n;
            return n;
        };
        const QChar c = f[i];
        if (c == u'"') {
            const qsizetype end = f.indexOf(u'"', i + 1);
            out += f.mid(i + 1, (end < 0 ? f.size() : end) - i - 1);
            i = end < 0 ? f.size() : end + 1;
            continue;
        }
        const qsizetype n = run(c);
        const auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
        if (c == u'y') {
            out += n >= 4 ? QString::number(moment.date().year()) : two(moment.date().year() % 100);
        } else if (c == u'd') {
            out += two(moment.date().day());
        } else if (c == u'h') {
            out += two(moment.time().hour());
            afterHour = true;
        } else if (c == u's') {
            out += two(moment.time().second());
        } else if (c == u'm') {
            out += afterHour ? two(moment.time().minute()) : two(moment.date().month());
            afterHour = false;
        } else {
            out += QString(n, c);
        }
        i += n;
    }
    return out;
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

// The date cells: a text in one of the forms the program shows dates in is written as a
// date with the number format of that form, so that a spreadsheet sorts and filters it
// as a date and shows the text the grid showed.
struct DateForm {
    const QString& shown;  // QDateTime's format of the text
    const char* numFormat; // the spreadsheet's of the same text
    registryfaults::Where where = {};  // given by its builder
};
// A form with the line it is written on, which the forms' check names.
DateForm DateFormRow(DateForm r, registryfaults::Where where = registryfaults::Where::Here())
{
    return registryfaults::Placed(r, where);
}
const DateForm kDateForms[] = {
    DateFormRow({conv::kDateTimeFormat, "yyyy-mm-dd hh:mm:ss"}),
    DateFormRow({conv::kDateFormat, "yyyy-mm-dd"}),
    DateFormRow({conv::kLongDateFormat, "yyyy\"年\"mm\"月\"dd\"日\""}),
};
constexpr int kDateFormCount = int(std::size(kDateForms));

// Each form's two formats show one moment alike: a number format copied from its
// neighbour would show the spreadsheet's cell otherwise than the grid showed it.
[[maybe_unused]] const bool kDateFormsChecked = registryfaults::AddCheck(registryfaults::Cause::Tools, [] {
    QStringList faults = registryfaults::RowLineFaults(QStringLiteral("the grid export's date forms (kDateForms, src/grids/gridexcel.cpp)"),
                                                       QStringLiteral("DateFormRow"), kDateForms,
                                                       [](const DateForm& f) { return QString::fromUtf8(f.numFormat); });
    const QDateTime moment(QDate(2008, 3, 5), QTime(7, 8, 9));
    for (const DateForm& f : kDateForms)
        if (const QString s = SpreadsheetDateText(f.numFormat, moment), g = moment.toString(f.shown); s != g)
            faults << QStringLiteral("the grid export's date form at %1: its number format \"%2\" shows %3 as \"%4\", the grid's "
                                     "format \"%5\" as \"%6\"; give it the number format of the grid's")
                          .arg(registryfaults::Place(f.where), QString::fromUtf8(f.numFormat), moment.toString(Qt::ISODate), s, f.shown, g);
    return faults;
});

// The form of `text` and its date, or -1 when it is none of them.
int DateFormOf(const QString& text, QDateTime& value)
{
    const QString t = text.trimmed();
    for (int i = 0; i < kDateFormCount; ++i) {
        value = QDateTime::fromString(t, kDateForms[i].shown);
        if (value.isValid() && value.toString(kDateForms[i].shown) == t) return i;
    }
    return -1;
}

// One number format per date form, made when a workbook first needs it.
class DateFormats {
public:
    explicit DateFormats(lxw_workbook* wb) : m_wb(wb) {}
    lxw_format* Get(int form)
    {
        if (!m_formats[size_t(form)]) {
            m_formats[size_t(form)] = workbook_add_format(m_wb);
            format_set_num_format(m_formats[size_t(form)], kDateForms[form].numFormat);
        }
        return m_formats[size_t(form)];
    }

private:
    lxw_workbook* m_wb;
    std::array<lxw_format*, kDateFormCount> m_formats{};
};

// Writes `text` as a date cell when it is a date in a form the program shows, from the
// spreadsheet's first day (1900-01-01) on; false otherwise, nothing written.
bool WriteDateCell(lxw_worksheet* ws, lxw_row_t row, lxw_col_t col, const QString& text, DateFormats& formats)
{
    QDateTime d;
    const int form = DateFormOf(text, d);
    if (form < 0 || d.date().year() < 1900) return false;
    lxw_datetime v{d.date().year(), d.date().month(), d.date().day(), d.time().hour(), d.time().minute(), double(d.time().second())};
    return worksheet_write_datetime(ws, row, col, &v, formats.Get(form)) == LXW_NO_ERROR;
}

// A grid column holds dates when it is typed so, or when every text of its data rows
// is a date in a form the program shows (at least one).
bool IsDateCol(const VSFlexGrid& grd, int c)
{
    if (grd.ColDataType(c) == flex::flexDTDate) return true;
    if (flex::IsNumericDataType(grd.ColDataType(c))) return false;
    bool any = false;
    QDateTime d;
    for (int r = grd.FixedRows(); r < grd.Rows(); ++r) {
        const QString text = grd.TextMatrix(r, c);
        if (text.trimmed().isEmpty()) continue;
        if (DateFormOf(text, d) < 0) return false;
        any = true;
    }
    return any;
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
    DateFormats dates(wb);
    int out = 0;
    for (int c = 0; c < grd.Cols(); ++c) {
        if (!ExportableCol(grd, c)) continue;
        const bool numeric = flex::IsNumericDataType(grd.ColDataType(c));
        const bool date = !numeric && IsDateCol(grd, c);
        worksheet_set_column(ws, lxw_col_t(out), lxw_col_t(out), std::max(4.0, grd.ColWidth(c) / 15.0 / 7.0), nullptr);
        for (int r = 0; r < grd.Rows(); ++r) {
            const QString text = grd.TextMatrix(r, c);
            if (text.isEmpty()) continue;
            const bool data = r >= grd.FixedRows();
            bool ok = false;
            const double v = numeric && data ? text.trimmed().toDouble(&ok) : 0.0;
            if (ok) worksheet_write_number(ws, lxw_row_t(r), lxw_col_t(out), v, nullptr);
            else if (!(date && data && WriteDateCell(ws, lxw_row_t(r), lxw_col_t(out), text, dates)))
                worksheet_write_string(ws, lxw_row_t(r), lxw_col_t(out), text.toUtf8().constData(), nullptr);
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
    DateFormats dates(wb);
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c) {
            const QString& text = rows[r][c];
            if (text.isEmpty()) continue;
            bool ok = false;
            const double v = text.trimmed().toDouble(&ok);
            const bool code = text.size() > 1 && text.startsWith(u'0') && text.at(1).isDigit();
            if (ok && !code) worksheet_write_number(ws, lxw_row_t(r), lxw_col_t(c), v, nullptr);
            else if (ok || !WriteDateCell(ws, lxw_row_t(r), lxw_col_t(c), text, dates))
                worksheet_write_string(ws, lxw_row_t(r), lxw_col_t(c), text.toUtf8().constData(), nullptr);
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
