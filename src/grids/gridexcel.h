#pragma once
// The Excel export of any grid.
#include "platform/vsgrid.h"
#include <QDateTime>
#include <QString>
#include <vector>

// The file name the export writes: the chosen name with the workbook extension
// ".xlsx" (".xls" is replaced, a name without it gets it appended).
QString ExcelFileName(const QString& strChosen);
// Writes the grid's visible columns, every row (header rows first), to an Excel
// workbook the operator names; true when written.  Numeric columns are written as
// numbers; a column typed as dates, or whose data rows all hold dates as the program
// shows them, as date cells with the number format of the shown text.  The message names the file when it
// cannot be written.
bool ExportGrdToExcel(VSFlexGrid& grd, const QString& strDefaultFileName);

// Writes rows of cell texts to an Excel workbook, one sheet: a text that reads whole as
// a number (and is no code with leading zeros) is written as a number, a date as the
// program shows it as a date cell with that text's number format.  False when the
// file cannot be written.
// The text a spreadsheet shows for `moment` under a date number format of the kind the
// export writes ("yyyy-mm-dd hh:mm:ss", "yyyy\"年\"mm\"月\"dd\"日\"": y, m, d, h, s and quoted
// words; "mm" after an hour is the minutes).
QString SpreadsheetDateText(const char* numFormat, const QDateTime& moment);

bool WriteCellsToXlsx(const QString& file, const std::vector<std::vector<QString>>& rows);
