#pragma once
// The package texts of a quantity: the quantity (in the goods item's base unit)
// spelt out in the item's visible packages.
#include <QString>
#include <unordered_map>
#include <vector>

// The split modes (penmSetting_PackageNoteType); any other value behaves like 1.
enum enmPackageNoteType : long {
    enmPackageNoteType_Tjms = 1,     // all visible packages, largest first
    enmPackageNoteType_Jsjlsms = 2,  // the largest package and the base unit
    enmPackageNoteType_Bzdwms = 3    // the base unit only
};

struct SlPackageTexts {
    QString Package;           // "7*2+8*2+0*3": package id, "*", count; id 0 the base unit
    QString PackageNote;       // left note with the right note in parentheses
    QString PackageLeftNote;   // "2箱+2盒+3个"
    QString PackageRightNote;  // "1箱=24个;1盒=6个"
};

// Raises VbError when the packages cannot be read.
SlPackageTexts GetSlPackage(long lngSpId, double dblSl, const QString& strJldw, long enmMode);
QString GetSlPackageNote(long lngSpId, double dblSl, const QString& strJldw, long enmMode);

// One visible package above the base unit of a goods item.
struct SpPackageRate {
    double id = 0;
    QString name;
    double rate = 0;
};
// The visible packages above the base unit of every listed goods item, largest first,
// read in one query (goods lists spell out many rows at once).  A goods item without
// such packages has no entry.  Raises VbError when the packages cannot be read.
std::unordered_map<long, std::vector<SpPackageRate>> GetSpPackagesOf(const std::vector<long>& spIds);
// GetSlPackageNote over packages already read (GetSpPackagesOf).
QString SlPackageNoteFrom(const std::vector<SpPackageRate>& packages, double dblSl, const QString& strJldw, long enmMode);
