#pragma once
// The package texts of a quantity: the quantity (in the goods item's base unit)
// spelt out in the item's visible packages.
#include <QString>
#include <unordered_map>
#include <vector>

class Recordset;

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
// The same read in two halves, for a caller that sends it beside other reads: the
// statement over the goods `goodsIn` selects (a subquery of goods ids), and the packages
// from its rows.
QString SpPackagesOfSql(const QString& goodsIn);
std::unordered_map<long, std::vector<SpPackageRate>> SpPackagesOfRows(Recordset& rs);
// GetSlPackage and GetSlPackageNote over packages already read (GetSpPackagesOf).
SlPackageTexts SlPackageFrom(const std::vector<SpPackageRate>& packages, double dblSl, const QString& strJldw, long enmMode);
QString SlPackageNoteFrom(const std::vector<SpPackageRate>& packages, double dblSl, const QString& strJldw, long enmMode);

// ---- The package expression of one document line, read and written without a window.

// The entries of an expression "12*2+0*3", in entry order: the package id (0 the base
// unit) and its count, each the leading number of its part (no number reads as 0).  An
// empty expression and an entry without "*" give no entry.
struct SlPackageEntries {
    std::vector<double> ids;
    std::vector<double> counts;
};
SlPackageEntries ParseSlPackage(const QString& strPackage);
// The count of the first entry of that id; 0 when there is none.
double SlPackageCountOf(const SlPackageEntries& entries, double dblPackageId);

// "1<package>=<rate><unit>", as the right note writes one package (1箱=36支).
QString SlPackageRateNote(const QString& strPackageName, double dblRate, const QString& strJldw);

// One row of the quantity calculator: a package (id 0 the base unit), its rate in base
// units, the count entered and the quantity it makes (RoundNum(count * rate)).
struct SlCalcRow {
    double id = 0;
    QString name;
    double rate = 1;
    double bs = 0;
    double sl = 0;
};
// The total of the rows: RoundNum(total + quantity) from the top down.
double SlCalcTotal(const std::vector<SlCalcRow>& rows);
// The expression and the three notes of the rows whose quantity is not 0, in row order:
// "0*0" and "0<unit>" when none counts.  The right note names only packages (never the
// base-unit row), joined by ";".
SlPackageTexts SlPackageOfRows(const std::vector<SlCalcRow>& rows, const QString& strJldw);
