#pragma once
// Remembered combo choices of this workstation (TMrzsz of the configuration store):
// per combo name ("cboPfxsdCk", "cboDkdCkIn" ...) the item data (the id of the
// chosen master record) of the item to preselect, -1 for none.
#include <QString>

// The stored item data for the name; -1 when none is stored; 0 after a reported failure.
double GetMrzszIndex(const QString& strMrzszName);

// Stores the item data (-1 for none) under the name: one row per name, added with the
// name exactly as passed.  False after a reported failure, which leaves the stored row
// as it was; the report names the combo box the value came from (`strCboName`, empty
// for none).  The combo box form of it is SaveMrsz (grids/combos.h).
bool SaveMrzszIndex(const QString& strMrzszName, double dblIndex, const QString& strCboName = QString());
