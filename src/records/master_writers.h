#pragma once
// Insert and update routines of the master-data tables.  Each keeps its own argument
// order; the columns each one sets, in its order, are in MasterWriterDefs().
//
// Inserts return the new id (long for short-id tables, double for long-id tables) and
// raise VbError on every failure without storing a row.  Updates return true once the
// row is stored; every failure is reported ("mdlTableUpdate", the routine's name) and
// gives false.  No routine begins or ends a transaction.
#include "data/deletecheckrules.h"
#include "records/writer.h"
#include <QString>
#include <functional>
#include <vector>

// Every master-data writer: routine, table, columns in the order it sets them.
const std::vector<WriterDef>& MasterWriterDefs();
const WriterDef* FindMasterWriter(const QString& routine);  // without regard to case
// The word of a master table's thing ("TCk": "仓库"), letter case aside; "" for a table
// without one.  The refusal of an edit of a row deleted elsewhere says it, and every
// delete check of the table names its row by it ("该仓库…", DeleteCheckRules()).
QString MasterThingWord(const QString& table);

// The rows that `rows` of `table` name (every column of the table naming another row,
// NamedRowColumns in src/records/deleterulefaults.h: those "deleted with the row" too),
// still there: read in one statement inside the write's transaction, after its rows are
// written, and held against their delete until it ends (HeldRowRead).  A delete then
// either waits and counts (or takes with it) what was written, or went first and the
// write is refused in words ("“业务员”已经被删除，请重新选择；", MasterGoneFault), raised
// so that the caller's transaction rolls back whole.  The operator stamps are left to
// the session's operator, a tree's filing under a category to the tree's code lock.
// Every writer of a table naming rows holds them so, or says where they are held
// (tests/source-rules.py, held-writes).
void HoldNamedRows(const QString& table, const std::vector<WriterCols>& rows);
// The rows a row `cols` of `table` names as HoldNamedRows holds them, for a writer that
// reads them in a statement it sends anyway (AddHeldMasterReads, GoneMasterFaultsOf).
std::vector<NamedMaster> NamedRowsOf(const QString& table, const WriterCols& cols);
// Called with the table once HoldNamedRows holds what it read (inside the write's
// transaction, before its commit): a test orders another workstation's delete after it.
void SetHeldRowsHookForTests(std::function<void(const QString& table)> hook);
// Said by a writer that holds the rows its rows of `table` name in a statement of its
// own (not through HoldNamedRows), once they are held: the test hook's call.
void NoteHeldRows(const QString& table);

// ---- goods ----
long TSplb_Addnew(long SplbParentId, const QString& SplbCode, const QString& SplbName);
long TSp_Addnew(const QString& SpCode, const QString& SpTm, const QString& SpNum, const QString& SpName,
                const QString& SpGgxh, const QString& SpCd, const QString& SpJldw, long SpSplbId, double SpPfj,
                double SpPfj2, double SpPfj3, double SpPfj4, double SpPfj5, double SpJhj, double SpLsj, double SpCbj,
                const QString& SpBz, long SpMainGysId, bool SpVisible);
bool TSp_Update(long SpId, const QString& SpTm, const QString& SpNum, const QString& SpName, const QString& SpGgxh,
                const QString& SpCd, const QString& SpBz, const QString& SpJldw, long SpMainGysId, bool SpVisible);
double TSpKcLimit_Addnew(long SpKcLimitSpId, long SpKcLimitCkId, double SpKcLimitKcMax, double SpKcLimitKcMin);
double TSpPackage_Addnew(long SpPackageSpId, const QString& SpPackageName, double SpPackageRate);
double TSpComponent_Addnew(long SpComponentZjspId, long SpComponentLjspId, double SpComponentSl);
long TSplbKey_Addnew(long SplbKeySplbId, const QString& SplbKeyName);
double TSpPic_Addnew(long SpPicSpId, const QString& SpPicNum, const QString& SpPicName, const QString& SpPicBz,
                     long SpPicIndex);

// ---- customers and suppliers ----
long TKhlb_Addnew(long KhlbParentId, const QString& KhlbCode, const QString& KhlbName, bool KhlbKhPriceSameStep,
                  long KhlbDefPrice);
long TKh_Addnew(long KhKhlbId, const QString& KhCode, const QString& KhNum, const QString& KhName, double KhXyd,
                const QString& KhQc, const QString& KhTel, const QString& KhFax, const QString& KhMobile,
                const QString& KhAdr, const QString& KhYb, const QString& KhLxr, const QString& KhEmail,
                const QString& KhWeb, const QString& KhQQ, const QString& KhMsn, const QString& KhAlibaba,
                const QString& KhBank, const QString& KhBankNum, const QString& KhSh, const QString& KhBz,
                bool KhDefUseKhSpDj, bool KhAutoUpdateKhSpDj);
bool TKh_Update(const QString& KhNum, const QString& KhName, double KhXyd, const QString& KhQc, const QString& KhTel,
                const QString& KhFax, const QString& KhMobile, const QString& KhAdr, const QString& KhYb,
                const QString& KhLxr, const QString& KhEmail, const QString& KhWeb, const QString& KhQQ,
                const QString& KhMsn, const QString& KhAlibaba, const QString& KhBank, const QString& KhBankNum,
                const QString& KhSh, const QString& KhBz, bool KhDefUseKhSpDj, bool KhAutoUpdateKhSpDj, long KhId);
double TKhlxr_Addnew(long KhlxrKhId, const QString& KhlxrName, const QString& KhlxrZw, const QString& KhlxrTel,
                     const QString& KhlxrFax, const QString& KhlxrMobile, const QString& KhlxrEmail,
                     const QString& KhlxrQQ, const QString& KhlxrMsn, const QString& KhlxrAlibaba,
                     const QString& KhlxrBz);
long TGyslb_Addnew(long GyslbParentId, const QString& GyslbCode, const QString& GyslbName);
long TGys_Addnew(long GysGyslbId, const QString& GysCode, const QString& GysNum, const QString& GysName,
                 const QString& GysQc, const QString& GysTel, const QString& GysFax, const QString& GysMobile,
                 const QString& GysAdr, const QString& GysYb, const QString& GysLxr, const QString& GysEmail,
                 const QString& GysWeb, const QString& GysQQ, const QString& GysMsn, const QString& GysAlibaba,
                 const QString& GysBank, const QString& GysBankNum, const QString& GysSh, const QString& GysBz,
                 bool GysDefUseGysSpDj, bool GysAutoUpdateGysSpDj);
bool TGys_Update(const QString& GysNum, const QString& GysName, const QString& GysQc, const QString& GysTel,
                 const QString& GysFax, const QString& GysMobile, const QString& GysAdr, const QString& GysYb,
                 const QString& GysLxr, const QString& GysEmail, const QString& GysWeb, const QString& GysQQ,
                 const QString& GysMsn, const QString& GysAlibaba, const QString& GysBank, const QString& GysBankNum,
                 const QString& GysSh, const QString& GysBz, bool GysDefUseGysSpDj, bool GysAutoUpdateGysSpDj,
                 long GysId);
double TGyslxr_Addnew(long GyslxrGysId, const QString& GyslxrName, const QString& GyslxrZw, const QString& GyslxrTel,
                      const QString& GyslxrFax, const QString& GyslxrMobile, const QString& GyslxrEmail,
                      const QString& GyslxrQQ, const QString& GyslxrMsn, const QString& GyslxrAlibaba,
                      const QString& GyslxrBz);

// ---- agreed prices and commission rates (goods first, then the partner) ----
double TKhSp_Addnew(long KhSpSpId, long KhSpKhId, double KhSpDj, const QString& KhSpBz, const QString& KhSpDfhh);
double TGysSp_Addnew(long GysSpSpId, long GysSpGysId, double GysSpDj, const QString& GysSpBz,
                     const QString& GysSpDfhh);
// Agreed-price rows of TKhSp (`customers`) or TGysSp, each as TKhSp_Addnew /
// TGysSp_Addnew writes one with an empty remark and item number, in one statement
// (records/writer.h: InsertRecords); their ids in order.
struct AgreedPriceRow {
    long spId = 0;
    long partnerId = 0;
    double dj = 0;
};
std::vector<double> AgreedPrices_Addnew(bool customers, const std::vector<AgreedPriceRow>& rows);
double TYwySpBonusRate_Addnew(long YwySpBonusRateSpId, long YwySpBonusRateYwyId, double YwySpBonusRateBonusRate);

// ---- warehouses and small dictionaries: code, name, remark (and the id last) ----
long TCk_Addnew(const QString& CkNum, const QString& CkName, const QString& CkBz);
bool TCk_Update(const QString& CkNum, const QString& CkName, const QString& CkBz, long CkId);
long TJsfs_Addnew(const QString& JsfsNum, const QString& JsfsName, const QString& JsfsBz);
bool TJsfs_Update(const QString& JsfsNum, const QString& JsfsName, const QString& JsfsBz, long JsfsId);
long TYhfs_Addnew(const QString& YhfsNum, const QString& YhfsName, const QString& YhfsBz);
bool TYhfs_Update(const QString& YhfsNum, const QString& YhfsName, const QString& YhfsBz, long YhfsId);
long TZffs_Addnew(const QString& ZffsNum, const QString& ZffsName, const QString& ZffsBz);
bool TZffs_Update(const QString& ZffsNum, const QString& ZffsName, const QString& ZffsBz, long ZffsId);
long TSzxm_Addnew(const QString& SzxmNum, const QString& SzxmName, const QString& SzxmBz);
bool TSzxm_Update(const QString& SzxmNum, const QString& SzxmName, const QString& SzxmBz, long SzxmId);
long TTjyy_Addnew(const QString& TjyyNum, const QString& TjyyName, const QString& TjyyBz);
bool TTjyy_Update(const QString& TjyyNum, const QString& TjyyName, const QString& TjyyBz, long TjyyId);
long TQtccyy_Addnew(const QString& QtccyyNum, const QString& QtccyyName, const QString& QtccyyBz);
bool TQtccyy_Update(const QString& QtccyyNum, const QString& QtccyyName, const QString& QtccyyBz, long QtccyyId);
long TQtjcyy_Addnew(const QString& QtjcyyNum, const QString& QtjcyyName, const QString& QtjcyyBz);
bool TQtjcyy_Update(const QString& QtjcyyNum, const QString& QtjcyyName, const QString& QtjcyyBz, long QtjcyyId);

// ---- salesmen, operators, roles ----
long TYwy_Addnew(const QString& YwyNum, const QString& YwyName, const QString& YwyTel, const QString& YwyAdr,
                 const QString& YwyBz, double YwyBonusRate);
// The id stands sixth, before the rate.
bool TYwy_Update(const QString& YwyNum, const QString& YwyName, const QString& YwyTel, const QString& YwyAdr,
                 const QString& YwyBz, long YwyId, double YwyBonusRate);
// `CzyMm` is the protected form (HashCzyPassword); a value not in that form is hashed
// before it is stored, so no password is ever stored in the clear.
long TCzy_Addnew(const QString& CzyNum, const QString& CzyName, const QString& CzyYhm, const QString& CzyMm,
                 const QString& CzyBz);
// An empty `CzyMm` keeps the stored password.
bool TCzy_Update(const QString& CzyNum, const QString& CzyName, const QString& CzyYhm, const QString& CzyMm,
                 const QString& CzyBz, long CzyId);
long TJs_Addnew(const QString& JsNum, const QString& JsName, const QString& JsBz);
bool TJs_Update(const QString& JsNum, const QString& JsName, const QString& JsBz, long JsId);
