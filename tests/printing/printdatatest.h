#pragma once
// What the print data tests share: a printer service without printers, the parameter
// rows and a column of a set as read back, the expected rows of a kind's table, and the
// folder the rendered pages go to.
#include "platform/recordset.h"
#include "printing/paper.h"
#include "printing/billprint/billprintkinds.h"
#include "printing/deftemplates.h"
#include <QSet>
#include <QCoreApplication>
#include <QDir>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

namespace printdatatest {

class NoPrinter : public PrinterService {
public:
    QString DefaultPrinterName() const override { return QString(); }
    std::vector<PaperForm> OwnForms(const QString&) const override { return {}; }
};

struct Row {
    QString name, caption, typeCaption;
    int type = 0;
    QVariant value;
};

inline std::vector<Row> paraRows(RecordsetPtr rs)
{
    std::vector<Row> out;
    RecordsetPtr v = rs->Clone();
    for (v->MoveFirst(); !v->IsEOF(); v->MoveNext()) {
        Row r;
        r.name = v->Fields("ParaName").Str();
        r.caption = v->Fields("ParaCaption").Str();
        r.typeCaption = v->Fields("ParaDataTypeCaption").Str();
        r.type = int(v->Fields("ParaDataType").Lng());
        const char* col = r.type == 5 ? "ParaDoubleValue" : r.type == 135 ? "ParaDatetimeValue" : "ParaStringValue";
        r.value = v->Fields(col).Value();
        out.push_back(r);
    }
    return out;
}

inline QStringList columnOf(RecordsetPtr rs, const QString& column)
{
    QStringList out;
    RecordsetPtr v = rs->Clone();
    for (v->MoveFirst(); !v->IsEOF(); v->MoveNext()) out << v->Fields(column).Str();
    return out;
}

// "Num:单号:S" items: the name after the kind's key ("!" for a name of its own), the
// label, S text, D date-time, N number, M number followed by its capital-money words.
struct Expected {
    QString name, caption;
    int type;
};
inline std::vector<Expected> expand(const QString& key, const QString& bill, const QString& items)
{
    std::vector<Expected> out;
    for (const QString& item : items.split(u' ', Qt::SkipEmptyParts)) {
        const QStringList p = item.split(u':');
        const QString name = p[0].startsWith(u'!') ? p[0].mid(1) : key + p[0], caption = bill + u'.' + p[1];
        const QChar t = p[2].at(0);
        out.push_back({name, caption, t == u'S' ? 202 : t == u'D' ? 135 : 5});
        if (t == u'M') out.push_back({name + "CnMoney", caption + "(中文大写)", 202});
    }
    return out;
}

inline QString renderDir()
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/render/");
    QDir().mkpath(dir);
    return dir;
}

// The fields of default template `name` that a print's data has not (a header or total
// field names a parameter, a column a detail column), each as "<name>: <field>": a
// field written otherwise would print blank.
inline QStringList templateFieldFaults(const QString& name, RecordsetPtr para, RecordsetPtr mx)
{
    const DefTemplate* t = FindDefTemplate(name);
    if (!t) return {name + ": no template"};
    QSet<QString> paras, columns;
    for (const Row& r : paraRows(para)) paras << r.name.toLower();
    for (int c = 0; c < mx->FieldCount(); ++c) columns << mx->FieldName(c).toLower();
    QStringList faults;
    for (const auto* fields : {&t->header, &t->totals})
        for (const DefTemplateField& x : *fields)
            if (!paras.contains(x.name.toLower())) faults << name + ": parameter " + x.name;
    for (const DefTemplateField& x : t->columns)
        if (!columns.contains(x.name.toLower())) faults << name + ": column " + x.name;
    return faults;
}
// The same for document kind `key`'s template and its print of document `id`.
inline QStringList templateFieldFaults(const QString& key, double id)
{
    const BillPrintKind* kind = FindBillPrintKind(key);
    const std::optional<BillPrintData> d = kind ? BuildBillPrintData(*kind, id) : std::nullopt;
    if (!d) return {key + ": no print data"};
    return templateFieldFaults(key, d->para, d->mx);
}

} // namespace printdatatest
