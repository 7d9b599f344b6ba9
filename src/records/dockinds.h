#pragma once
// The document kinds: one row per kind, data only (no widgets), so that a kind is
// described once.  The kind tables of the other layers (bill-number kinds, new grid
// lines, the paid/owed pairs that settlements move, the read openers) are lookups
// into these rows by code; the document engine adds its own columns to the same row.
// A plain array of plain rows: every field is a literal.
#include <QString>
#include <span>

enum class DocPartner { None, Customer, Supplier };

struct DocKind {
    const char* code;        // "Pfxsd": the bill-number kind, the rights prefix ("Pfxsd_Read") and the print report name
    const char* cnName;      // "批发销售单": the bill name, also the print caption
    const char* headTable;   // "TPfxsd"
    const char* headStem;    // "Pfxsd": header columns are <headStem><Field>
    const char* lineTable;   // "TPfxsdMx"; "" for a kind without lines
    const char* lineStem;    // "PfxsdMx": line columns are <lineStem><Field>
    DocPartner partner;      // the header's customer (<headStem>KhId) or supplier (<headStem>GysId)
    const char* paid;        // the paid/received column suffix of the money pair ("Ys"), "" when none
    const char* owed;        // the open amount's column suffix ("Qs"), "" when none
    const char* settlement;  // the kind whose documents settle the pair ("Pfxsjsd"), "" when none
    const char* formNew;     // "frmyw_Pfxsd_New"
    const char* formEdit;
    const char* formView;    // the list of the kind's documents
    const char* formRead;
    const char* reportName;  // the print report ("Rpt/<reportName>/" holds its templates)

    QString Code() const { return QString::fromLatin1(code); }
    QString CnName() const { return QString::fromUtf8(cnName); }
    QString HeadTable() const { return QString::fromLatin1(headTable); }
    QString LineStem() const { return QString::fromLatin1(lineStem); }
    bool HasMoneyPair() const { return *paid != 0; }
};

// Every document kind, in the order of the bill-number settings.
std::span<const DocKind> DocKinds();
// The kind of a code (without regard to case or surrounding blanks), or nullptr.
const DocKind* FindDocKind(const QString& code);
