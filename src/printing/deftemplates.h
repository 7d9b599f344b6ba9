#pragma once
// The default template of every printed report, described in code and written into
// the program folder as "Rpt/<Name>/<Name>.xml" with its default key
// "<Name>_Print_DefRpt".  Each report adds one description.
#include "printing/layout/layout.h"
#include "records/progfolder.h"
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

struct DefTemplateField {
    QString caption;
    QString name;    // the parameter (header) or the detail column
    int width = 0;   // twips; header fields share the width when 0
    Qt::Alignment align = Qt::AlignLeft;
    QString format;
};

struct DefTemplate {
    QString name;                            // the report name, "Cgjhd"
    QString title;                           // printed under the company name
    std::vector<DefTemplateField> header;    // parameters above the lines, three a row
    std::vector<DefTemplateField> columns;   // the detail columns
    std::vector<DefTemplateField> totals;    // parameters below the lines, two a row
    QString footnote = QStringLiteral("pstrRptWz");
    bool pageNumbers = true;
    // Who describes it, for the message of a name described twice: a report row's place
    // ("row 2 of PeriodListDefs (src/reports/lists/listforms.cpp:204)"); empty for the
    // documents' and catalogues' descriptions of src/printing/deftemplates*.cpp.
    QString place;
};

// Descriptions kept with their own rows elsewhere (the report forms' rows) are added
// by a source registered at load time, before the list is first read; true, so that
// it can initialise a static.
using DefTemplateSource = std::function<void(std::vector<DefTemplate>&)>;
bool AddDefTemplateSource(DefTemplateSource source);

const std::vector<DefTemplate>& DefTemplates();
// Two descriptions of one report name (case ignored) would write one file twice, the
// second over the first: a text for each, naming the name and both describers' places.
// The start checks DefTemplates() with it.
QStringList DefTemplateNameFaults(const std::vector<DefTemplate>& templates);
// The descriptions of the sales documents and of the catalogues (deftemplates_sales.cpp).
void AddSalesDefTemplates(std::vector<DefTemplate>& templates);
// The purchase side (deftemplates_purchase.cpp) and the stock and money documents
// (deftemplates_stock.cpp).
void AddPurchaseDefTemplates(std::vector<DefTemplate>& templates);
void AddStockDefTemplates(std::vector<DefTemplate>& templates);
DefTemplateField DefField(const char* caption, const char* name, int width = 0, Qt::Alignment align = Qt::AlignLeft,
                          const char* format = "");
// A field whose name is made from a kind key: `key` + `suffix` ("CgddNum").
DefTemplateField DefKeyField(const char* caption, const QString& key, const char* suffix, int width = 0,
                             Qt::Alignment align = Qt::AlignLeft, const char* format = "");
DefTemplate NewDefTemplate(const char* name, const char* title);
const DefTemplate* FindDefTemplate(const QString& name);
layout::Report BuildDefaultLayout(const DefTemplate& t);

// The digest of a template file's content: its elements in order, each with its
// attributes in name order, its texts and comments; the same whatever order the file
// lists an element's attributes in (QDom writes them in the order of a hash) and
// however it indents them.  Empty when the bytes are no XML.
QByteArray DefTemplateContentDigest(const QByteArray& xml);
// The content digests of every default template that an earlier build wrote into its
// program folder, taken from the history by scripts/shipped-templates.sh
// (deftemplates_shipped.cpp).
const std::vector<const char*>& ShippedDefTemplateDigests();

// Writes every default template under "<folder>/Rpt/" and presets its default key in
// "<folder>/SYS/Config.sys" (the store must exist); "SYS/DefRptShipped.txt" lists what
// was written.  With ExistingFiles::Keep a template changed since it was written and a
// key the store has stay as they are; a missing template or key is added, and a
// template nobody changed takes the newer default: one that holds what this build last
// wrote (the list), or what any earlier build wrote (ShippedDefTemplateDigests(): a
// folder made before the list was kept).  Raises VbError when a file cannot be
// written.
void WriteDefaultTemplates(const QString& folder, ExistingFiles existing = ExistingFiles::Replace);
