#pragma once
// Remembered combo choices of this workstation (TMrzsz of the configuration store):
// per combo name ("cboPfxsdCk", "cboDkdCkIn" ...) the item data (the id of the
// chosen master record) of the item to preselect, -1 for none.
#include <QString>

class QComboBox;

// The stored item data for the name; -1 when none is stored; 0 after a reported failure.
double GetMrzszIndex(const QString& strMrzszName);

// Stores the item data of the combo's selected item (-1 when nothing is selected)
// under the name: one row per name, added with the name exactly as passed.  False
// after a reported failure, which leaves the stored row as it was.
bool SaveMrsz(QComboBox& objCbo, const QString& strMrzszName);

// SaveMrsz for a value at hand (for callers without a combo box).
bool SaveMrzszIndex(const QString& strMrzszName, double dblIndex);
