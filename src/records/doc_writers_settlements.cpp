#include "doc_writers_settlements.h"
#include "docwriter.h"

// Columns in the order they are set (the table's column order); the writers'
// arguments carry the column names.
#define JSD_COLS(S, Partner)                                                                                               \
    DOC_COL(S##Num), DOC_COL(S##Partner), DOC_COL(S##ZffsId), DOC_COL(S##YwyId), DOC_COL(S##Date), DOC_COL(S##Bz),         \
        DOC_COL(S##Jls), DOC_COL(S##Bcjshj)
#define JSDMX_COLS(S, Settled) DOC_COL(S##Mx##S##Id), DOC_COL(S##Mx##Settled), DOC_COL(S##MxJsje), DOC_COL(S##MxIndex)

double TCgjhjsd_Addnew(const QString& CgjhjsdNum, long CgjhjsdZffsId, long CgjhjsdGysId, const QDateTime& CgjhjsdDate,
                       long CgjhjsdYwyId, const QString& CgjhjsdBz, long CgjhjsdJls, double CgjhjsdBcjshj)
{
    return DocAddnew(QStringLiteral("TCgjhjsd"), {JSD_COLS(Cgjhjsd, GysId)});
}

bool TCgjhjsd_Update(const QString& CgjhjsdNum, long CgjhjsdZffsId, long CgjhjsdGysId, const QDateTime& CgjhjsdDate,
                     long CgjhjsdYwyId, const QString& CgjhjsdBz, long CgjhjsdJls, double CgjhjsdBcjshj, double CgjhjsdId)
{
    return DocUpdate(QStringLiteral("TCgjhjsd"), QStringLiteral("TCgjhjsd_Update"), CgjhjsdId, {JSD_COLS(Cgjhjsd, GysId)});
}

double TCgjhjsdMx_Addnew(double CgjhjsdMxCgjhjsdId, double CgjhjsdMxCgjhdId, double CgjhjsdMxJsje, long CgjhjsdMxIndex)
{
    return DocAddnew(QStringLiteral("TCgjhjsdMx"), {JSDMX_COLS(Cgjhjsd, CgjhdId)});
}

bool TCgjhjsdMx_Update(double CgjhjsdMxCgjhjsdId, double CgjhjsdMxCgjhdId, double CgjhjsdMxJsje, long CgjhjsdMxIndex,
                       double CgjhjsdMxId)
{
    return DocUpdate(QStringLiteral("TCgjhjsdMx"), QStringLiteral("TCgjhjsdMx_Update"), CgjhjsdMxId,
                     {JSDMX_COLS(Cgjhjsd, CgjhdId)});
}

double TCgthjsd_Addnew(const QString& CgthjsdNum, long CgthjsdZffsId, long CgthjsdGysId, const QDateTime& CgthjsdDate,
                       long CgthjsdYwyId, const QString& CgthjsdBz, long CgthjsdJls, double CgthjsdBcjshj)
{
    return DocAddnew(QStringLiteral("TCgthjsd"), {JSD_COLS(Cgthjsd, GysId)});
}

bool TCgthjsd_Update(const QString& CgthjsdNum, long CgthjsdZffsId, long CgthjsdGysId, const QDateTime& CgthjsdDate,
                     long CgthjsdYwyId, const QString& CgthjsdBz, long CgthjsdJls, double CgthjsdBcjshj, double CgthjsdId)
{
    return DocUpdate(QStringLiteral("TCgthjsd"), QStringLiteral("TCgthjsd_Update"), CgthjsdId, {JSD_COLS(Cgthjsd, GysId)});
}

double TCgthjsdMx_Addnew(double CgthjsdMxCgthjsdId, double CgthjsdMxCgthdId, double CgthjsdMxJsje, long CgthjsdMxIndex)
{
    return DocAddnew(QStringLiteral("TCgthjsdMx"), {JSDMX_COLS(Cgthjsd, CgthdId)});
}

bool TCgthjsdMx_Update(double CgthjsdMxCgthjsdId, double CgthjsdMxCgthdId, double CgthjsdMxJsje, long CgthjsdMxIndex,
                       double CgthjsdMxId)
{
    return DocUpdate(QStringLiteral("TCgthjsdMx"), QStringLiteral("TCgthjsdMx_Update"), CgthjsdMxId,
                     {JSDMX_COLS(Cgthjsd, CgthdId)});
}

double TPfxsjsd_Addnew(const QString& PfxsjsdNum, long PfxsjsdZffsId, long PfxsjsdKhId, const QDateTime& PfxsjsdDate,
                       long PfxsjsdYwyId, const QString& PfxsjsdBz, long PfxsjsdJls, double PfxsjsdBcjshj)
{
    return DocAddnew(QStringLiteral("TPfxsjsd"), {JSD_COLS(Pfxsjsd, KhId)});
}

bool TPfxsjsd_Update(const QString& PfxsjsdNum, long PfxsjsdZffsId, long PfxsjsdKhId, const QDateTime& PfxsjsdDate,
                     long PfxsjsdYwyId, const QString& PfxsjsdBz, long PfxsjsdJls, double PfxsjsdBcjshj, double PfxsjsdId)
{
    return DocUpdate(QStringLiteral("TPfxsjsd"), QStringLiteral("TPfxsjsd_Update"), PfxsjsdId, {JSD_COLS(Pfxsjsd, KhId)});
}

double TPfxsjsdMx_Addnew(double PfxsjsdMxPfxsjsdId, double PfxsjsdMxPfxsdId, double PfxsjsdMxJsje, long PfxsjsdMxIndex)
{
    return DocAddnew(QStringLiteral("TPfxsjsdMx"), {JSDMX_COLS(Pfxsjsd, PfxsdId)});
}

bool TPfxsjsdMx_Update(double PfxsjsdMxPfxsjsdId, double PfxsjsdMxPfxsdId, double PfxsjsdMxJsje, long PfxsjsdMxIndex,
                       double PfxsjsdMxId)
{
    return DocUpdate(QStringLiteral("TPfxsjsdMx"), QStringLiteral("TPfxsjsdMx_Update"), PfxsjsdMxId,
                     {JSDMX_COLS(Pfxsjsd, PfxsdId)});
}

double TPfthjsd_Addnew(const QString& PfthjsdNum, long PfthjsdZffsId, long PfthjsdKhId, const QDateTime& PfthjsdDate,
                       long PfthjsdYwyId, const QString& PfthjsdBz, long PfthjsdJls, double PfthjsdBcjshj)
{
    return DocAddnew(QStringLiteral("TPfthjsd"), {JSD_COLS(Pfthjsd, KhId)});
}

bool TPfthjsd_Update(const QString& PfthjsdNum, long PfthjsdZffsId, long PfthjsdKhId, const QDateTime& PfthjsdDate,
                     long PfthjsdYwyId, const QString& PfthjsdBz, long PfthjsdJls, double PfthjsdBcjshj, double PfthjsdId)
{
    return DocUpdate(QStringLiteral("TPfthjsd"), QStringLiteral("TPfthjsd_Update"), PfthjsdId, {JSD_COLS(Pfthjsd, KhId)});
}

double TPfthjsdMx_Addnew(double PfthjsdMxPfthjsdId, double PfthjsdMxPfthdId, double PfthjsdMxJsje, long PfthjsdMxIndex)
{
    return DocAddnew(QStringLiteral("TPfthjsdMx"), {JSDMX_COLS(Pfthjsd, PfthdId)});
}

bool TPfthjsdMx_Update(double PfthjsdMxPfthjsdId, double PfthjsdMxPfthdId, double PfthjsdMxJsje, long PfthjsdMxIndex,
                       double PfthjsdMxId)
{
    return DocUpdate(QStringLiteral("TPfthjsdMx"), QStringLiteral("TPfthjsdMx_Update"), PfthjsdMxId,
                     {JSDMX_COLS(Pfthjsd, PfthdId)});
}
