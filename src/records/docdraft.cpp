#include "records/docdraft.h"
#include "platform/conv.h"

double DocDraftLine::Num(const QString& key) const { return conv::Val(cells.value(key)); }

QString DocDraft::Text(const char* column) const { return conv::ToText(header.value(QString::fromLatin1(column))); }
double DocDraft::Num(const char* column) const { return conv::ToDouble(header.value(QString::fromLatin1(column))); }
long DocDraft::Id(const char* column) const
{
    const QVariant v = header.value(QString::fromLatin1(column));
    return v.isValid() ? long(conv::ToLong(v)) : -1;
}
QDateTime DocDraft::Date(const char* column) const { return conv::ToDate(header.value(QString::fromLatin1(column))); }
