#pragma once
// The blank entry row at the foot of every document line grid: RowState 4, no goods
// ("-1" in SpId), zero prices and amounts, the default quantity, and the package text
// of that quantity in the base unit.
#include "platform/vsgrid.h"
#include <functional>

void AddNewRow4Xsdd(VSFlexGrid& grd, double dblSl);
void AddNewRow4Pfxsd(VSFlexGrid& grd, double dblSl);
void AddNewRow4Pfthd(VSFlexGrid& grd, double dblSl);
void AddNewRow4Lsxsd(VSFlexGrid& grd, double dblSl);
void AddNewRow4Lsthd(VSFlexGrid& grd, double dblSl);
void AddNewRow4Spzzd(VSFlexGrid& grd, double dblSl);
void AddNewRow4Spcld(VSFlexGrid& grd, double dblSl);
void AddNewRow4Qtccd(VSFlexGrid& grd, double dblSl);
void AddNewRow4Qtjcd(VSFlexGrid& grd, double dblSl);
void AddNewRow4Cgdd(VSFlexGrid& grd, double dblSl);
void AddNewRow4Cgjhd(VSFlexGrid& grd, double dblSl);
void AddNewRow4Cgthd(VSFlexGrid& grd, double dblSl);
void AddNewRow4Fqpdd(VSFlexGrid& grd, double dblSl);
void AddNewRow4PdhzdMiss(VSFlexGrid& grd, double dblSl);
void AddNewRow4Dkd(VSFlexGrid& grd, double dblSl);
// A price adjustment's and a quotation's lines hold no quantity: their blank rows take
// the quantity as every kind's does, and leave it.
void AddNewRow4Tjd(VSFlexGrid& grd, double dblSl = 0);
void AddNewRow4Xsbjd(VSFlexGrid& grd, double dblSl = 0);

// A kind's blank entry row, as a document form row names it (DocGridSpec::addBlankRow).
using BlankRowFn = void (*)(VSFlexGrid&, double);
// The blank entry row of the kind of `code` (AddNewRow4<code>, letter case aside);
// nullptr for a kind without one.
BlankRowFn KindBlankRow(const char* code);
// The code of the kind whose blank entry row `row` is ("Cgthd" for AddNewRow4Cgthd,
// "PdhzdMiss" for the missed goods' list); nullptr for any other function.
const char* BlankRowKind(BlankRowFn row);

// Removes every blank entry row (from the foot up); returns the quantity in the
// `strSlColKey` column of the lowest one removed (0 when none was found or the key is empty).
double RemoveBlankRows(VSFlexGrid& grd, const QString& strSlColKey);
// What the forms do after a sort: remember the current row number, remove every blank
// entry row, append one at the foot again through the form's own blank-row routine with
// the quantity of the removed one, and set the current row number back.
void RestoreBlankRowAfterSort(VSFlexGrid& grd, const QString& strSlColKey,
                              const std::function<void(VSFlexGrid&, double)>& addRow);

// The one row of an assembly's whole goods (grdZzsp) and of a splitting's (grdClsp):
// no goods, cost price, amount and stock 0, the quantity given; RowState 4 until goods fill it.
void AddNewRow4Zzsp(VSFlexGrid& grd, double dblSl);
void AddNewRow4Clsp(VSFlexGrid& grd, double dblSl);
