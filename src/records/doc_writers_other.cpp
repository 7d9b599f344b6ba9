#include "doc_writers_other.h"
#include "writer.h"

#define QTSZD_COLS                                                                                                         \
    WRITER_COL(QtszdNum), WRITER_COL(QtszdSzxmId), WRITER_COL(QtszdDate), WRITER_COL(QtszdYwyid), WRITER_COL(QtszdBz),     \
        WRITER_COL(QtszdJe)

double TQtszd_Addnew(const QString& QtszdNum, long QtszdSzxmId, const QDateTime& QtszdDate, long QtszdYwyid,
                     const QString& QtszdBz, double QtszdJe)
{
    return InsertRecord(QStringLiteral("TQtszd"), {QTSZD_COLS});
}

bool TQtszd_Update(const QString& QtszdNum, long QtszdSzxmId, const QDateTime& QtszdDate, long QtszdYwyid,
                   const QString& QtszdBz, double QtszdJe, double QtszdId)
{
    return UpdateRecord(QStringLiteral("TQtszd"), QStringLiteral("TQtszd_Update"), QtszdId, {QTSZD_COLS});
}
