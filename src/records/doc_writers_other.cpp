/*
 * Stores an other income and expense document as one TQtszd row, with insert and update expanding
 * the same column list.
 */
#include "doc_writers_other.h"
#include "docwriter.h"

// Each name must be a parameter of both writers below, so a column added here needs one in each.
#define QTSZD_COLS                                                                                                         \
    DOC_COL(QtszdNum), DOC_COL(QtszdSzxmId), DOC_COL(QtszdDate), DOC_COL(QtszdYwyid), DOC_COL(QtszdBz), DOC_COL(QtszdJe)

double TQtszd_Addnew(const QString& QtszdNum, long QtszdSzxmId, const QDateTime& QtszdDate, long QtszdYwyid,
                     const QString& QtszdBz, double QtszdJe)
{
    return DocAddnew(QStringLiteral("TQtszd"), {QTSZD_COLS});
}

bool TQtszd_Update(const QString& QtszdNum, long QtszdSzxmId, const QDateTime& QtszdDate, long QtszdYwyid,
                   const QString& QtszdBz, double QtszdJe, double QtszdId)
{
    return DocUpdate(QStringLiteral("TQtszd"), QStringLiteral("TQtszd_Update"), QtszdId, {QTSZD_COLS});
}
