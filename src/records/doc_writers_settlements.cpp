#include "doc_writers_settlements.h"
#include "writer.h"

// Columns in the order they are set (the table's column order); the writers'
// arguments carry the column names.
#define JSD_COLS(S, Partner)                                                                                               \
    WRITER_COL(S##Num), WRITER_COL(S##Partner), WRITER_COL(S##ZffsId), WRITER_COL(S##YwyId), WRITER_COL(S##Date),          \
        WRITER_COL(S##Bz), WRITER_COL(S##Jls), WRITER_COL(S##Bcjshj)
#define JSDMX_COLS(S, Settled)                                                                                             \
    WRITER_COL(S##Mx##S##Id), WRITER_COL(S##Mx##Settled), WRITER_COL(S##MxJsje), WRITER_COL(S##MxIndex)

double TCgjhjsd_Addnew(const QString& CgjhjsdNum, long CgjhjsdZffsId, long CgjhjsdGysId, const QDateTime& CgjhjsdDate,
                       long CgjhjsdYwyId, const QString& CgjhjsdBz, long CgjhjsdJls, double CgjhjsdBcjshj)
{
    return InsertRecord(QStringLiteral("TCgjhjsd"), {JSD_COLS(Cgjhjsd, GysId)});
}

bool TCgjhjsd_Update(const QString& CgjhjsdNum, long CgjhjsdZffsId, long CgjhjsdGysId, const QDateTime& CgjhjsdDate,
                     long CgjhjsdYwyId, const QString& CgjhjsdBz, long CgjhjsdJls, double CgjhjsdBcjshj, double CgjhjsdId)
{
    return UpdateRecord(QStringLiteral("TCgjhjsd"), QStringLiteral("TCgjhjsd_Update"), CgjhjsdId,
                        {JSD_COLS(Cgjhjsd, GysId)});
}

double TCgjhjsdMx_Addnew(double CgjhjsdMxCgjhjsdId, double CgjhjsdMxCgjhdId, double CgjhjsdMxJsje, long CgjhjsdMxIndex)
{
    return InsertRecord(QStringLiteral("TCgjhjsdMx"), {JSDMX_COLS(Cgjhjsd, CgjhdId)});
}

bool TCgjhjsdMx_Update(double CgjhjsdMxCgjhjsdId, double CgjhjsdMxCgjhdId, double CgjhjsdMxJsje, long CgjhjsdMxIndex,
                       double CgjhjsdMxId)
{
    return UpdateRecord(QStringLiteral("TCgjhjsdMx"), QStringLiteral("TCgjhjsdMx_Update"), CgjhjsdMxId,
                        {JSDMX_COLS(Cgjhjsd, CgjhdId)});
}

double TCgthjsd_Addnew(const QString& CgthjsdNum, long CgthjsdZffsId, long CgthjsdGysId, const QDateTime& CgthjsdDate,
                       long CgthjsdYwyId, const QString& CgthjsdBz, long CgthjsdJls, double CgthjsdBcjshj)
{
    return InsertRecord(QStringLiteral("TCgthjsd"), {JSD_COLS(Cgthjsd, GysId)});
}

bool TCgthjsd_Update(const QString& CgthjsdNum, long CgthjsdZffsId, long CgthjsdGysId, const QDateTime& CgthjsdDate,
                     long CgthjsdYwyId, const QString& CgthjsdBz, long CgthjsdJls, double CgthjsdBcjshj, double CgthjsdId)
{
    return UpdateRecord(QStringLiteral("TCgthjsd"), QStringLiteral("TCgthjsd_Update"), CgthjsdId,
                        {JSD_COLS(Cgthjsd, GysId)});
}

double TCgthjsdMx_Addnew(double CgthjsdMxCgthjsdId, double CgthjsdMxCgthdId, double CgthjsdMxJsje, long CgthjsdMxIndex)
{
    return InsertRecord(QStringLiteral("TCgthjsdMx"), {JSDMX_COLS(Cgthjsd, CgthdId)});
}

bool TCgthjsdMx_Update(double CgthjsdMxCgthjsdId, double CgthjsdMxCgthdId, double CgthjsdMxJsje, long CgthjsdMxIndex,
                       double CgthjsdMxId)
{
    return UpdateRecord(QStringLiteral("TCgthjsdMx"), QStringLiteral("TCgthjsdMx_Update"), CgthjsdMxId,
                        {JSDMX_COLS(Cgthjsd, CgthdId)});
}

double TPfxsjsd_Addnew(const QString& PfxsjsdNum, long PfxsjsdZffsId, long PfxsjsdKhId, const QDateTime& PfxsjsdDate,
                       long PfxsjsdYwyId, const QString& PfxsjsdBz, long PfxsjsdJls, double PfxsjsdBcjshj)
{
    return InsertRecord(QStringLiteral("TPfxsjsd"), {JSD_COLS(Pfxsjsd, KhId)});
}

bool TPfxsjsd_Update(const QString& PfxsjsdNum, long PfxsjsdZffsId, long PfxsjsdKhId, const QDateTime& PfxsjsdDate,
                     long PfxsjsdYwyId, const QString& PfxsjsdBz, long PfxsjsdJls, double PfxsjsdBcjshj, double PfxsjsdId)
{
    return UpdateRecord(QStringLiteral("TPfxsjsd"), QStringLiteral("TPfxsjsd_Update"), PfxsjsdId,
                        {JSD_COLS(Pfxsjsd, KhId)});
}

double TPfxsjsdMx_Addnew(double PfxsjsdMxPfxsjsdId, double PfxsjsdMxPfxsdId, double PfxsjsdMxJsje, long PfxsjsdMxIndex)
{
    return InsertRecord(QStringLiteral("TPfxsjsdMx"), {JSDMX_COLS(Pfxsjsd, PfxsdId)});
}

bool TPfxsjsdMx_Update(double PfxsjsdMxPfxsjsdId, double PfxsjsdMxPfxsdId, double PfxsjsdMxJsje, long PfxsjsdMxIndex,
                       double PfxsjsdMxId)
{
    return UpdateRecord(QStringLiteral("TPfxsjsdMx"), QStringLiteral("TPfxsjsdMx_Update"), PfxsjsdMxId,
                        {JSDMX_COLS(Pfxsjsd, PfxsdId)});
}

double TPfthjsd_Addnew(const QString& PfthjsdNum, long PfthjsdZffsId, long PfthjsdKhId, const QDateTime& PfthjsdDate,
                       long PfthjsdYwyId, const QString& PfthjsdBz, long PfthjsdJls, double PfthjsdBcjshj)
{
    return InsertRecord(QStringLiteral("TPfthjsd"), {JSD_COLS(Pfthjsd, KhId)});
}

bool TPfthjsd_Update(const QString& PfthjsdNum, long PfthjsdZffsId, long PfthjsdKhId, const QDateTime& PfthjsdDate,
                     long PfthjsdYwyId, const QString& PfthjsdBz, long PfthjsdJls, double PfthjsdBcjshj, double PfthjsdId)
{
    return UpdateRecord(QStringLiteral("TPfthjsd"), QStringLiteral("TPfthjsd_Update"), PfthjsdId,
                        {JSD_COLS(Pfthjsd, KhId)});
}

double TPfthjsdMx_Addnew(double PfthjsdMxPfthjsdId, double PfthjsdMxPfthdId, double PfthjsdMxJsje, long PfthjsdMxIndex)
{
    return InsertRecord(QStringLiteral("TPfthjsdMx"), {JSDMX_COLS(Pfthjsd, PfthdId)});
}

bool TPfthjsdMx_Update(double PfthjsdMxPfthjsdId, double PfthjsdMxPfthdId, double PfthjsdMxJsje, long PfthjsdMxIndex,
                       double PfthjsdMxId)
{
    return UpdateRecord(QStringLiteral("TPfthjsdMx"), QStringLiteral("TPfthjsdMx_Update"), PfthjsdMxId,
                        {JSDMX_COLS(Pfthjsd, PfthdId)});
}
