#include "reportcatalogue.h"
#include "favourites.h"
#include "data/dal.h"
#include "forms/rptform.h"
#include "reports/engine/reportdef.h"
#include "platform/conv.h"
#include "platform/imagelist.h"
#include "platform/treeview.h"

namespace {

struct RptCatalogueLine {
    bool folder;
    const char* a;        // folder caption, or report form name
    const char* b;        // folder key, or report context name
    const char* parent;
    const char* caption;  // reports: the caption where the catalogue fixes one
};
constexpr RptCatalogueLine CatKnd(const char* caption, const char* key, const char* parent)
{
    return {true, caption, key, parent, nullptr};
}
constexpr RptCatalogueLine CatRpt(const char* form, const char* context, const char* parent, const char* caption = nullptr)
{
    return {false, form, context, parent, caption};
}

// The catalogue in the order of the tree: every parent before its children.  The
// reports whose rows name their places (ReportDef::tree) are not listed here: the tree
// puts them among their folders' reports (RptCatalogue).
const RptCatalogueLine kRptCatalogueLines[] = {
    CatKnd("销售报表", "Knd_Xsbb", "Root"),
    CatKnd("批发销售单统计", "Knd_Xsbb_Pfxsdtj", "Knd_Xsbb"),
    CatKnd("指定时段", "Knd_Xsbb_Pfxsdtj_Zdsd", "Knd_Xsbb_Pfxsdtj"),
    CatRpt("frmtj_Pfxsd_ZdsdAspHz", "enmTjZdxx_Null", "Knd_Xsbb_Pfxsdtj_Zdsd"),
    CatRpt("frmtj_Pfxsd_ZdsdLlywls", "enmTjZdxx_Null", "Knd_Xsbb_Pfxsdtj_Zdsd"),
    CatRpt("frmtj_Pfxsd_ZdsdLlspmx", "enmTjZdxx_Null", "Knd_Xsbb_Pfxsdtj_Zdsd"),
    CatKnd("指定时段指定商品", "Knd_Xsbb_Pfxsdtj_ZdsdZdsp", "Knd_Xsbb_Pfxsdtj"),
    CatRpt("frmtj_Pfxsd_ZdsdZdspAkhHz", "enmTjZdxx_Null", "Knd_Xsbb_Pfxsdtj_ZdsdZdsp"),
    CatRpt("frmtj_Pfxsd_ZdsdZdspAywyHz", "enmTjZdxx_Null", "Knd_Xsbb_Pfxsdtj_ZdsdZdsp"),
    CatRpt("frmtj_Pfxsd_ZdsdZdspAckHz", "enmTjZdxx_Null", "Knd_Xsbb_Pfxsdtj_ZdsdZdsp"),
    CatRpt("frmtj_Pfxsd_ZdsdZdspAjsfsHz", "enmTjZdxx_Null", "Knd_Xsbb_Pfxsdtj_ZdsdZdsp"),
    CatRpt("frmtj_Pfxsd_ZdsdZdspAyhfsHz", "enmTjZdxx_Null", "Knd_Xsbb_Pfxsdtj_ZdsdZdsp"),
    CatRpt("frmtj_Pfxsd_ZdsdZdspLlywls", "enmTjZdxx_Null", "Knd_Xsbb_Pfxsdtj_ZdsdZdsp"),
    CatKnd("指定时段指定客户", "Knd_Xsbb_Pfxsdtj_ZdsdZdkh", "Knd_Xsbb_Pfxsdtj"),
    CatRpt("frmtj_Pfxsd_ZdsdZdxxAspHz", "enmTjZdxx_Zdkh", "Knd_Xsbb_Pfxsdtj_ZdsdZdkh"),
    CatRpt("frmtj_Pfxsd_ZdsdZdxxLlywls", "enmTjZdxx_Zdkh", "Knd_Xsbb_Pfxsdtj_ZdsdZdkh"),
    CatRpt("frmtj_Pfxsd_ZdsdZdxxLlspmx", "enmTjZdxx_Zdkh", "Knd_Xsbb_Pfxsdtj_ZdsdZdkh"),
    CatKnd("指定时段指定仓库", "Knd_Xsbb_Pfxsdtj_ZdsdZdck", "Knd_Xsbb_Pfxsdtj"),
    CatRpt("frmtj_Pfxsd_ZdsdZdxxAspHz", "enmTjZdxx_Zdck", "Knd_Xsbb_Pfxsdtj_ZdsdZdck"),
    CatRpt("frmtj_Pfxsd_ZdsdZdxxLlywls", "enmTjZdxx_Zdck", "Knd_Xsbb_Pfxsdtj_ZdsdZdck"),
    CatRpt("frmtj_Pfxsd_ZdsdZdxxLlspmx", "enmTjZdxx_Zdck", "Knd_Xsbb_Pfxsdtj_ZdsdZdck"),
    CatKnd("指定时段指定业务员", "Knd_Xsbb_Pfxsdtj_ZdsdZdywy", "Knd_Xsbb_Pfxsdtj"),
    CatRpt("frmtj_Pfxsd_ZdsdZdxxAspHz", "enmTjZdxx_Zdywy", "Knd_Xsbb_Pfxsdtj_ZdsdZdywy"),
    CatRpt("frmtj_Pfxsd_ZdsdZdxxLlywls", "enmTjZdxx_Zdywy", "Knd_Xsbb_Pfxsdtj_ZdsdZdywy"),
    CatRpt("frmtj_Pfxsd_ZdsdZdxxLlspmx", "enmTjZdxx_Zdywy", "Knd_Xsbb_Pfxsdtj_ZdsdZdywy"),
    CatKnd("指定时段指定结算方式", "Knd_Xsbb_Pfxsdtj_ZdsdZdjsfs", "Knd_Xsbb_Pfxsdtj"),
    CatRpt("frmtj_Pfxsd_ZdsdZdxxAspHz", "enmTjZdxx_Zdjsfs", "Knd_Xsbb_Pfxsdtj_ZdsdZdjsfs"),
    CatRpt("frmtj_Pfxsd_ZdsdZdxxLlywls", "enmTjZdxx_Zdjsfs", "Knd_Xsbb_Pfxsdtj_ZdsdZdjsfs"),
    CatRpt("frmtj_Pfxsd_ZdsdZdxxLlspmx", "enmTjZdxx_Zdjsfs", "Knd_Xsbb_Pfxsdtj_ZdsdZdjsfs"),
    CatKnd("指定时段指定运货方式", "Knd_Xsbb_Pfxsdtj_ZdsdZdyhfs", "Knd_Xsbb_Pfxsdtj"),
    CatRpt("frmtj_Pfxsd_ZdsdZdxxAspHz", "enmTjZdxx_Zdyhfs", "Knd_Xsbb_Pfxsdtj_ZdsdZdyhfs"),
    CatRpt("frmtj_Pfxsd_ZdsdZdxxLlywls", "enmTjZdxx_Zdyhfs", "Knd_Xsbb_Pfxsdtj_ZdsdZdyhfs"),
    CatRpt("frmtj_Pfxsd_ZdsdZdxxLlspmx", "enmTjZdxx_Zdyhfs", "Knd_Xsbb_Pfxsdtj_ZdsdZdyhfs"),
    CatKnd("零售销售单统计", "Knd_Xsbb_Lsxsdtj", "Knd_Xsbb"),
    CatKnd("指定时段", "Knd_Xsbb_Lsxsdtj_Zdsd", "Knd_Xsbb_Lsxsdtj"),
    CatRpt("frmtj_Lsxsd_ZdsdAspHz", "enmTjZdxx_Null", "Knd_Xsbb_Lsxsdtj_Zdsd"),
    CatRpt("frmtj_Lsxsd_ZdsdLlywls", "enmTjZdxx_Null", "Knd_Xsbb_Lsxsdtj_Zdsd"),
    CatRpt("frmtj_Lsxsd_ZdsdLlspmx", "enmTjZdxx_Null", "Knd_Xsbb_Lsxsdtj_Zdsd"),
    CatKnd("指定时段指定商品", "Knd_Xsbb_Lsxsdtj_ZdsdZdsp", "Knd_Xsbb_Lsxsdtj"),
    CatRpt("frmtj_Lsxsd_ZdsdZdspAkhHz", "enmTjZdxx_Null", "Knd_Xsbb_Lsxsdtj_ZdsdZdsp"),
    CatRpt("frmtj_Lsxsd_ZdsdZdspAywyHz", "enmTjZdxx_Null", "Knd_Xsbb_Lsxsdtj_ZdsdZdsp"),
    CatRpt("frmtj_Lsxsd_ZdsdZdspAckHz", "enmTjZdxx_Null", "Knd_Xsbb_Lsxsdtj_ZdsdZdsp"),
    CatRpt("frmtj_Lsxsd_ZdsdZdspAzffsHz", "enmTjZdxx_Null", "Knd_Xsbb_Lsxsdtj_ZdsdZdsp"),
    CatRpt("frmtj_Lsxsd_ZdsdZdspAyhfsHz", "enmTjZdxx_Null", "Knd_Xsbb_Lsxsdtj_ZdsdZdsp"),
    CatRpt("frmtj_Lsxsd_ZdsdZdspLlywls", "enmTjZdxx_Null", "Knd_Xsbb_Lsxsdtj_ZdsdZdsp"),
    CatKnd("指定时段指定客户", "Knd_Xsbb_Lsxsdtj_ZdsdZdkh", "Knd_Xsbb_Lsxsdtj"),
    CatRpt("frmtj_Lsxsd_ZdsdZdxxAspHz", "enmTjZdxx_Zdkh", "Knd_Xsbb_Lsxsdtj_ZdsdZdkh"),
    CatRpt("frmtj_Lsxsd_ZdsdZdxxLlywls", "enmTjZdxx_Zdkh", "Knd_Xsbb_Lsxsdtj_ZdsdZdkh"),
    CatRpt("frmtj_Lsxsd_ZdsdZdxxLlspmx", "enmTjZdxx_Zdkh", "Knd_Xsbb_Lsxsdtj_ZdsdZdkh"),
    CatKnd("指定时段指定仓库", "Knd_Xsbb_Lsxsdtj_ZdsdZdck", "Knd_Xsbb_Lsxsdtj"),
    CatRpt("frmtj_Lsxsd_ZdsdZdxxAspHz", "enmTjZdxx_Zdck", "Knd_Xsbb_Lsxsdtj_ZdsdZdck"),
    CatRpt("frmtj_Lsxsd_ZdsdZdxxLlywls", "enmTjZdxx_Zdck", "Knd_Xsbb_Lsxsdtj_ZdsdZdck"),
    CatRpt("frmtj_Lsxsd_ZdsdZdxxLlspmx", "enmTjZdxx_Zdck", "Knd_Xsbb_Lsxsdtj_ZdsdZdck"),
    CatKnd("指定时段指定业务员", "Knd_Xsbb_Lsxsdtj_ZdsdZdywy", "Knd_Xsbb_Lsxsdtj"),
    CatRpt("frmtj_Lsxsd_ZdsdZdxxAspHz", "enmTjZdxx_Zdywy", "Knd_Xsbb_Lsxsdtj_ZdsdZdywy"),
    CatRpt("frmtj_Lsxsd_ZdsdZdxxLlywls", "enmTjZdxx_Zdywy", "Knd_Xsbb_Lsxsdtj_ZdsdZdywy"),
    CatRpt("frmtj_Lsxsd_ZdsdZdxxLlspmx", "enmTjZdxx_Zdywy", "Knd_Xsbb_Lsxsdtj_ZdsdZdywy"),
    CatKnd("指定时段指定支付方式", "Knd_Xsbb_Lsxsdtj_ZdsdZdzffs", "Knd_Xsbb_Lsxsdtj"),
    CatRpt("frmtj_Lsxsd_ZdsdZdxxAspHz", "enmTjZdxx_Zdzffs", "Knd_Xsbb_Lsxsdtj_ZdsdZdzffs"),
    CatRpt("frmtj_Lsxsd_ZdsdZdxxLlywls", "enmTjZdxx_Zdzffs", "Knd_Xsbb_Lsxsdtj_ZdsdZdzffs"),
    CatRpt("frmtj_Lsxsd_ZdsdZdxxLlspmx", "enmTjZdxx_Zdzffs", "Knd_Xsbb_Lsxsdtj_ZdsdZdzffs"),
    CatKnd("指定时段指定运货方式", "Knd_Xsbb_Lsxsdtj_ZdsdZdyhfs", "Knd_Xsbb_Lsxsdtj"),
    CatRpt("frmtj_Lsxsd_ZdsdZdxxAspHz", "enmTjZdxx_Zdyhfs", "Knd_Xsbb_Lsxsdtj_ZdsdZdyhfs"),
    CatRpt("frmtj_Lsxsd_ZdsdZdxxLlywls", "enmTjZdxx_Zdyhfs", "Knd_Xsbb_Lsxsdtj_ZdsdZdyhfs"),
    CatRpt("frmtj_Lsxsd_ZdsdZdxxLlspmx", "enmTjZdxx_Zdyhfs", "Knd_Xsbb_Lsxsdtj_ZdsdZdyhfs"),
    CatKnd("指定时段指定供应商", "Knd_Xsbb_Lsxsdtj_ZdsdZdgys", "Knd_Xsbb_Lsxsdtj"),
    CatRpt("frmtj_Lsxsd_ZdsdZdxxAspHz", "enmTjZdxx_Zdgys", "Knd_Xsbb_Lsxsdtj_ZdsdZdgys"),
    CatKnd("批零销售统计", "Knd_Xsbb_Pflstj", "Knd_Xsbb"),
    CatKnd("指定时段", "Knd_Xsbb_Pflstj_Zdsd", "Knd_Xsbb_Pflstj"),
    CatRpt("frmtj_PfLs_ZdsdAspHz", "enmTjZdxx_Null", "Knd_Xsbb_Pflstj_Zdsd"),
    CatRpt("frmtj_PfLs_ZdsdLlywls", "enmTjZdxx_Null", "Knd_Xsbb_Pflstj_Zdsd"),
    CatKnd("指定时段指定商品", "Knd_Xsbb_Pflstj_ZdsdZdsp", "Knd_Xsbb_Pflstj"),
    CatRpt("frmtj_PfLs_ZdsdZdspAkhHz", "enmTjZdxx_Null", "Knd_Xsbb_Pflstj_ZdsdZdsp"),
    CatRpt("frmtj_PfLs_ZdsdZdspAywyHz", "enmTjZdxx_Null", "Knd_Xsbb_Pflstj_ZdsdZdsp"),
    CatRpt("frmtj_PfLs_ZdsdZdspAckHz", "enmTjZdxx_Null", "Knd_Xsbb_Pflstj_ZdsdZdsp"),
    CatRpt("frmtj_PfLs_ZdsdZdspAyhfsHz", "enmTjZdxx_Null", "Knd_Xsbb_Pflstj_ZdsdZdsp"),
    CatRpt("frmtj_PfLs_ZdsdZdspLlywls", "enmTjZdxx_Null", "Knd_Xsbb_Pflstj_ZdsdZdsp"),
    CatKnd("指定时段指定客户", "Knd_Xsbb_Pflstj_ZdsdZdkh", "Knd_Xsbb_Pflstj"),
    CatRpt("frmtj_PfLs_ZdsdZdxxAspHz", "enmTjZdxx_Zdkh", "Knd_Xsbb_Pflstj_ZdsdZdkh"),
    CatRpt("frmtj_PfLs_ZdsdZdxxLlywls", "enmTjZdxx_Zdkh", "Knd_Xsbb_Pflstj_ZdsdZdkh"),
    CatKnd("指定时段指定仓库", "Knd_Xsbb_Pflstj_ZdsdZdck", "Knd_Xsbb_Pflstj"),
    CatRpt("frmtj_PfLs_ZdsdZdxxAspHz", "enmTjZdxx_Zdck", "Knd_Xsbb_Pflstj_ZdsdZdck"),
    CatRpt("frmtj_PfLs_ZdsdZdxxLlywls", "enmTjZdxx_Zdck", "Knd_Xsbb_Pflstj_ZdsdZdck"),
    CatKnd("指定时段指定业务员", "Knd_Xsbb_Pflstj_ZdsdZdywy", "Knd_Xsbb_Pflstj"),
    CatRpt("frmtj_PfLs_ZdsdZdxxAspHz", "enmTjZdxx_Zdywy", "Knd_Xsbb_Pflstj_ZdsdZdywy"),
    CatRpt("frmtj_PfLs_ZdsdZdxxLlywls", "enmTjZdxx_Zdywy", "Knd_Xsbb_Pflstj_ZdsdZdywy"),
    CatKnd("指定时段指定运货方式", "Knd_Xsbb_Pflstj_ZdsdZdyhfs", "Knd_Xsbb_Pflstj"),
    CatRpt("frmtj_PfLs_ZdsdZdxxAspHz", "enmTjZdxx_Zdyhfs", "Knd_Xsbb_Pflstj_ZdsdZdyhfs"),
    CatRpt("frmtj_PfLs_ZdsdZdxxLlywls", "enmTjZdxx_Zdyhfs", "Knd_Xsbb_Pflstj_ZdsdZdyhfs"),
    CatKnd("批发退货单统计", "Knd_Xsbb_Pfthdtj", "Knd_Xsbb"),
    CatRpt("frmtj_Pfthd_AkhHz", "enmTjZdxx_Null", "Knd_Xsbb_Pfthdtj"),
    CatKnd("指定时段", "Knd_Xsbb_Pfthdtj_Zdsd", "Knd_Xsbb_Pfthdtj"),
    CatRpt("frmtj_Pfthd_ZdsdAspHz", "enmTjZdxx_Null", "Knd_Xsbb_Pfthdtj_Zdsd"),
    CatKnd("零售退货单统计", "Knd_Xsbb_Lsthdtj", "Knd_Xsbb"),
    CatKnd("指定时段", "Knd_Xsbb_Lsthdtj_Zdsd", "Knd_Xsbb_Lsthdtj"),
    CatRpt("frmtj_Lsthd_ZdsdAspHz", "enmTjZdxx_Null", "Knd_Xsbb_Lsthdtj_Zdsd"),
    CatKnd("指定时段指定商品", "Knd_Xsbb_Lsthdtj_ZdsdZdsp", "Knd_Xsbb_Lsthdtj"),
    CatKnd("指定时段指定客户", "Knd_Xsbb_Lsthdtj_ZdsdZdkh", "Knd_Xsbb_Lsthdtj"),
    CatRpt("frmtj_Lsthd_ZdsdZdxxAspHz", "enmTjZdxx_Zdkh", "Knd_Xsbb_Lsthdtj_ZdsdZdkh"),
    CatKnd("指定时段指定仓库", "Knd_Xsbb_Lsthdtj_ZdsdZdck", "Knd_Xsbb_Lsthdtj"),
    CatRpt("frmtj_Lsthd_ZdsdZdxxAspHz", "enmTjZdxx_Zdck", "Knd_Xsbb_Lsthdtj_ZdsdZdck"),
    CatKnd("指定时段指定业务员", "Knd_Xsbb_Lsthdtj_ZdsdZdywy", "Knd_Xsbb_Lsthdtj"),
    CatRpt("frmtj_Lsthd_ZdsdZdxxAspHz", "enmTjZdxx_Zdywy", "Knd_Xsbb_Lsthdtj_ZdsdZdywy"),
    CatKnd("指定时段指定支付方式", "Knd_Xsbb_Lsthdtj_ZdsdZdzffs", "Knd_Xsbb_Lsthdtj"),
    CatRpt("frmtj_Lsthd_ZdsdZdxxAspHz", "enmTjZdxx_Zdzffs", "Knd_Xsbb_Lsthdtj_ZdsdZdzffs"),
    CatKnd("指定时段指定运货方式", "Knd_Xsbb_Lsthdtj_ZdsdZdyhfs", "Knd_Xsbb_Lsthdtj"),
    CatRpt("frmtj_Lsthd_ZdsdZdxxAspHz", "enmTjZdxx_Zdyhfs", "Knd_Xsbb_Lsthdtj_ZdsdZdyhfs"),
    CatKnd("指定时段指定供应商", "Knd_Xsbb_Lsthdtj_ZdsdZdgys", "Knd_Xsbb_Lsthdtj"),
    CatRpt("frmtj_Lsthd_ZdsdZdxxAspHz", "enmTjZdxx_Zdgys", "Knd_Xsbb_Lsthdtj_ZdsdZdgys"),
    CatKnd("批零退货统计", "Knd_Xsbb_PLthtj", "Knd_Xsbb"),
    CatKnd("批发实销统计", "Knd_Xsbb_Pfsxtj", "Knd_Xsbb"),
    CatRpt("frmtj_Pfsx_AspHz", "enmTjZdxx_Null", "Knd_Xsbb_Pfsxtj"),
    CatRpt("frmtj_Pfsx_AsplbHz", "enmTjZdxx_Null", "Knd_Xsbb_Pfsxtj"),
    CatRpt("frmtj_Pfsx_AkhHz", "enmTjZdxx_Null", "Knd_Xsbb_Pfsxtj"),
    CatKnd("零售实销统计", "Knd_Xsbb_Lssxtj", "Knd_Xsbb"),
    CatRpt("frmtj_Lssx_AspHz", "enmTjZdxx_Null", "Knd_Xsbb_Lssxtj"),
    CatRpt("frmtj_Lssx_AkhHz", "enmTjZdxx_Null", "Knd_Xsbb_Lssxtj"),
    CatKnd("指定时段指定供应商", "Knd_Xsbb_Lssxtj_ZdsdZdgys", "Knd_Xsbb_Lssxtj"),
    CatRpt("frmtj_Lssx_ZdsdZdxxAspHz", "enmTjZdxx_Zdgys", "Knd_Xsbb_Lssxtj_ZdsdZdgys"),
    CatKnd("批零实销统计", "Knd_Xsbb_PLsxtj", "Knd_Xsbb"),
    CatKnd("采购报表", "Knd_Cgbb", "Root"),
    CatKnd("采购进货单统计", "Knd_Cgbb_Cgjhdtj", "Knd_Cgbb"),
    CatRpt("frmtj_Cgjhd_AspHz", "enmTjZdxx_Null", "Knd_Cgbb_Cgjhdtj"),
    CatKnd("指定时段", "Knd_Cgbb_Cgjhdtj_Zdsd", "Knd_Cgbb_Cgjhdtj"),
    CatRpt("frmtj_Cgjhd_ZdsdAspHz", "enmTjZdxx_Null", "Knd_Cgbb_Cgjhdtj_Zdsd"),
    CatRpt("frmtj_Cgjhd_ZdsdLlspmx", "enmTjZdxx_Null", "Knd_Cgbb_Cgjhdtj_Zdsd"),
    CatKnd("指定时段指定商品", "Knd_Cgbb_Cgjhdtj_ZdsdZdsp", "Knd_Cgbb_Cgjhdtj"),
    CatRpt("frmtj_Cgjhd_ZdsdZdspLlywls", "enmTjZdxx_Null", "Knd_Cgbb_Cgjhdtj_ZdsdZdsp"),
    CatKnd("指定时段指定供应商", "Knd_Cgbb_Cgjhdtj_ZdsdZdgys", "Knd_Cgbb_Cgjhdtj"),
    CatRpt("frmtj_Cgjhd_ZdsdZdxxAspHz", "enmTjZdxx_Zdgys", "Knd_Cgbb_Cgjhdtj_ZdsdZdgys"),
    CatRpt("frmtj_Cgjhd_ZdsdZdxxLlspmx", "enmTjZdxx_Zdgys", "Knd_Cgbb_Cgjhdtj_ZdsdZdgys"),
    CatKnd("指定时段指定仓库", "Knd_Cgbb_Cgjhdtj_ZdsdZdck", "Knd_Cgbb_Cgjhdtj"),
    CatRpt("frmtj_Cgjhd_ZdsdZdxxLlspmx", "enmTjZdxx_Zdck", "Knd_Cgbb_Cgjhdtj_ZdsdZdck"),
    CatKnd("指定时段指定业务员", "Knd_Cgbb_Cgjhdtj_ZdsdZdywy", "Knd_Cgbb_Cgjhdtj"),
    CatRpt("frmtj_Cgjhd_ZdsdZdxxLlspmx", "enmTjZdxx_Zdywy", "Knd_Cgbb_Cgjhdtj_ZdsdZdywy"),
    CatKnd("指定时段指定结算方式", "Knd_Cgbb_Cgjhdtj_ZdsdZdjsfs", "Knd_Cgbb_Cgjhdtj"),
    CatRpt("frmtj_Cgjhd_ZdsdZdxxLlspmx", "enmTjZdxx_Zdjsfs", "Knd_Cgbb_Cgjhdtj_ZdsdZdjsfs"),
    CatKnd("指定时段指定运货方式", "Knd_Cgbb_Cgjhdtj_ZdsdZdyhfs", "Knd_Cgbb_Cgjhdtj"),
    CatRpt("frmtj_Cgjhd_ZdsdZdxxLlspmx", "enmTjZdxx_Zdyhfs", "Knd_Cgbb_Cgjhdtj_ZdsdZdyhfs"),
    CatKnd("采购退货单统计", "Knd_Cgbb_Cgthdtj", "Knd_Cgbb"),
    CatRpt("frmtj_Cgthd_AspHz", "enmTjZdxx_Null", "Knd_Cgbb_Cgthdtj"),
    CatKnd("指定时段", "Knd_Cgbb_Cgthdtj_Zdsd", "Knd_Cgbb_Cgthdtj"),
    CatKnd("指定时段指定商品", "Knd_Cgbb_Cgthdtj_ZdsdZdsp", "Knd_Cgbb_Cgthdtj"),
    CatRpt("frmtj_Cgthd_ZdsdZdspLlywls", "enmTjZdxx_Null", "Knd_Cgbb_Cgthdtj_ZdsdZdsp"),
    CatKnd("采购实进统计", "Knd_Cgbb_Cgsjtj", "Knd_Cgbb"),
    CatRpt("frmtj_Cgsj_AspHz", "enmTjZdxx_Null", "Knd_Cgbb_Cgsjtj"),
    CatKnd("指定时段", "Knd_Cgbb_Cgsjtj_Zdsd", "Knd_Cgbb_Cgsjtj"),
    CatKnd("指定时段指定商品", "Knd_Cgbb_Cgsjtj_ZdsdZdsp", "Knd_Cgbb_Cgsjtj"),
    CatRpt("frmtj_Cgsj_ZdsdZdspLlywls", "enmTjZdxx_Null", "Knd_Cgbb_Cgsjtj_ZdsdZdsp"),
    CatKnd("库存报表", "Knd_Kcbb", "Root"),
    CatRpt("frmtj_Kcbb_Xycgdsp", "enmTjZdxx_Null", "Knd_Kcbb", "需要采购的商品"),
    CatRpt("frmtj_Kcbb_Kctddsp", "enmTjZdxx_Null", "Knd_Kcbb", "库存太多的商品"),
    CatRpt("frmtj_Kcbb_Kctj", "enmTjZdxx_Null", "Knd_Kcbb", "库存统计"),
    CatRpt("frmtj_Kcbb_GysDgspKctj", "enmTjZdxx_Null", "Knd_Kcbb", "供应商独供商品库存统计"),
    CatRpt("frmtj_Kcbb_GysDgspXstj", "enmTjZdxx_Null", "Knd_Kcbb", "供应商独供商品销剩统计"),
    CatRpt("frmtj_Kcbb_Hglskc", "enmTjZdxx_Null", "Knd_Kcbb", "回顾历史库存"),
    CatKnd("财务报表", "Knd_Cwbb", "Root"),
    CatKnd("客户对账", "Knd_Cwbb_Khdz", "Knd_Cwbb"),
    CatRpt("frmtj_Cwbb_Khdzb_TjPfxsd", "enmTjZdxx_Null", "Knd_Cwbb_Khdz", "客户对账表-包含批发销售单"),
    CatRpt("frmtj_Cwbb_Khdzb_TjPfthd", "enmTjZdxx_Null", "Knd_Cwbb_Khdz", "客户对账表-包含批发退货单"),
    CatRpt("frmtj_Cwbb_Khdzb_LhtjPfxsdPfthd", "enmTjZdxx_Null", "Knd_Cwbb_Khdz", "客户对账表-包含批发销售单和批发退货单"),
    CatRpt("frmtj_Cwbb_Khdzmxb_TjPfxsd", "enmTjZdxx_Null", "Knd_Cwbb_Khdz", "客户对账明细表-包含批发销售单"),
    CatRpt("frmtj_Cwbb_Khdzmxb_LhtjPfxsdPfthd", "enmTjZdxx_Null", "Knd_Cwbb_Khdz", "客户对账明细表-包含批发销售单和批发退货单"),
    CatKnd("供应商对账", "Knd_Cwbb_Gysdz", "Knd_Cwbb"),
    CatRpt("frmtj_Cwbb_Gysdzb_TjCgjhd", "enmTjZdxx_Null", "Knd_Cwbb_Gysdz", "供应商对账表-包含采购进货单"),
    CatRpt("frmtj_Cwbb_Gysdzb_TjCgthd", "enmTjZdxx_Null", "Knd_Cwbb_Gysdz", "供应商对账表-包含采购退货单"),
    CatRpt("frmtj_Cwbb_Gysdzb_LhtjCgjhdCgthd", "enmTjZdxx_Null", "Knd_Cwbb_Gysdz", "供应商对账表-包含采购进货单和采购退货单"),
    CatKnd("业务员提成统计", "Knd_Cwbb_YwyTc", "Knd_Cwbb"),
    CatRpt("frmtj_Lsxsd_YwyTc_ASpHz", "enmTjZdxx_Null", "Knd_Cwbb_YwyTc", "业务员零售销售单提成统计-按商品汇总提成"),
    CatRpt("frmtj_Lsxsd_YwyTc_SpTcMx", "enmTjZdxx_Null", "Knd_Cwbb_YwyTc", "业务员零售销售单提成统计-罗列商品提成明细"),
    CatKnd("其他收支单统计", "Knd_Cwbb_Qtszd", "Knd_Cwbb"),
    CatRpt("frmtj_Qtszd_ZdsdLlmx", "enmTjZdxx_Null", "Knd_Cwbb_Qtszd", "其他收支单统计-指定时段罗列明细"),
    CatRpt("frmtj_Cwbb_Zczb", "enmTjZdxx_Null", "Knd_Cwbb", "资产总表"),
    CatRpt("frmtj_Cwbb_Jsqk_TjPfxsd", "enmTjZdxx_Null", "Knd_Cwbb", "批发销售单结算情况统计"),
    CatRpt("frmtj_Cwbb_Jsqk_TjPfthd", "enmTjZdxx_Null", "Knd_Cwbb", "批发退货单结算情况统计"),
    CatRpt("frmtj_Cwbb_Jsqk_TjCgjhd", "enmTjZdxx_Null", "Knd_Cwbb", "采购进货单结算情况统计"),
    CatRpt("frmtj_Cwbb_Jsqk_TjCgthd", "enmTjZdxx_Null", "Knd_Cwbb", "采购退货单结算情况统计"),
    CatRpt("frmtj_Cwbb_ZdsdSfkqkHztj", "enmTjZdxx_Null", "Knd_Cwbb", "指定时段-收付款情况汇总统计"),
    CatRpt("frmtj_Sphz_Pfxsd", "enmTjZdxx_Null", "Knd_Xsbb_Pfxsdtj", "批发销售单品种汇总统计"),
};

// The words of a report form name's ending, in the order a folder lists its reports
// (no ending ends another).
const struct {
    const char* ending;
    const char* words;
} kRptEndingWords[] = {
    {"AspHz", "按商品汇总"},       {"AsplbHz", "按商品类别汇总"}, {"AkhHz", "按客户汇总"},
    {"AywyHz", "按业务员汇总"},    {"AckHz", "按仓库汇总"},      {"AjsfsHz", "按结算方式汇总"},
    {"AzffsHz", "按支付方式汇总"}, {"AyhfsHz", "按运货方式汇总"}, {"AszxmHz", "按收支项目汇总"},
    {"Llywls", "罗列业务历史"},    {"Llspmx", "罗列商品明细"},    {"Llmx", "罗列明细"},
};

// A report's place among the reports of its folder: its ending's, or after them all.
int rptEndingRank(const QString& strFormName)
{
    for (int i = 0; i < int(std::size(kRptEndingWords)); ++i)
        if (strFormName.endsWith(QLatin1String(kRptEndingWords[i].ending))) return i;
    return int(std::size(kRptEndingWords));
}

const RptCatalogueLine* rptCatalogueFolder(const QString& key)
{
    for (const auto& l : kRptCatalogueLines)
        if (l.folder && key.compare(QString::fromUtf8(l.b), Qt::CaseInsensitive) == 0) return &l;
    return nullptr;
}

void addRptRow(const RptCatalogueRow& row, TreeView& tree)
{
    if (row.folder) AddKndNode(row.caption, row.key, row.parentKey, tree);
    else AddRptNode(row.caption, row.formName, row.parentKey, row.contextName, tree);
}

} // namespace

QString RptCaptionByRule(const QString& strFormName, const QString& strParentKey)
{
    QString words;
    for (const auto& e : kRptEndingWords)
        if (strFormName.endsWith(QLatin1String(e.ending))) {
            words = QString::fromUtf8(e.words);
            break;
        }
    if (words.isEmpty()) return QString();
    // Up the folders to the document folder, noting the period folder on the way.
    QString period, document;
    for (const RptCatalogueLine* f = rptCatalogueFolder(strParentKey); f; f = rptCatalogueFolder(QString::fromUtf8(f->parent))) {
        const QString caption = QString::fromUtf8(f->a);
        if (period.isEmpty() && caption.startsWith(QStringLiteral("指定时段"))) period = caption;
        const QString parent = QString::fromUtf8(f->parent);
        if (parent.compare(QStringLiteral("Knd_Xsbb"), Qt::CaseInsensitive) == 0 ||
            parent.compare(QStringLiteral("Knd_Cgbb"), Qt::CaseInsensitive) == 0) {
            document = caption;
            break;
        }
    }
    if (document.isEmpty()) return QString();
    return document + u'-' + period + words;
}

const std::vector<RptCatalogueRow>& RptCatalogue()
{
    static const std::vector<RptCatalogueRow> rows = [] {
        std::vector<RptCatalogueRow> v;
        v.reserve(std::size(kRptCatalogueLines));
        for (const auto& l : kRptCatalogueLines) {
            RptCatalogueRow r;
            r.folder = l.folder;
            r.parentKey = QString::fromUtf8(l.parent);
            if (l.folder) {
                r.caption = QString::fromUtf8(l.a);
                r.key = QString::fromUtf8(l.b);
            } else {
                r.formName = QString::fromUtf8(l.a);
                r.contextName = QString::fromUtf8(l.b);
                r.key = r.formName + u'-' + r.contextName;
                r.caption = l.caption ? QString::fromUtf8(l.caption) : RptCaptionByRule(r.formName, r.parentKey);
            }
            v.push_back(std::move(r));
        }
        // The reports whose rows name their places, each among the reports of its
        // folder by its ending (after those of the same ending already there).
        for (const ReportDef* d : ReportDefs())
            for (const ReportDef::TreePlace& place : d->tree) {
                RptCatalogueRow r;
                r.formName = d->formName;
                r.contextName = TjZdxxContextName(place.zdxx);
                r.parentKey = place.folder;
                r.key = r.formName + u'-' + r.contextName;
                r.caption = RptCaptionByRule(r.formName, r.parentKey);
                if (r.caption.isEmpty()) r.caption = d->printCaption;
                auto isFolder = [&](const RptCatalogueRow& c) {
                    return c.folder && c.key.compare(place.folder, Qt::CaseInsensitive) == 0;
                };
                auto at = std::find_if(v.begin(), v.end(), isFolder);
                Q_ASSERT_X(at != v.end(), "RptCatalogue", qPrintable(r.key));
                if (at == v.end()) continue;
                const int rank = rptEndingRank(r.formName);
                for (auto it = at + 1; it != v.end(); ++it) {
                    if (it->folder || it->parentKey.compare(place.folder, Qt::CaseInsensitive) != 0) continue;
                    if (rptEndingRank(it->formName) > rank) break;
                    at = it;
                }
                v.insert(at + 1, std::move(r));
            }
        return v;
    }();
    return rows;
}

void LoadRptTree(TreeView& tvwList)
{
    tvwList.Nodes().Clear();
    TreeNode* root = tvwList.Nodes().Add(QString(), tvw::Last, QStringLiteral("Root"), QStringLiteral("统计报表"),
                                         QStringLiteral("Root"), QStringLiteral("Root"));
    root->SetTag(QStringLiteral("Knd"));
    TreeNode* fav = tvwList.Nodes().Add(QString(), tvw::Last, QStringLiteral("FavoriteRpt"), QStringLiteral("我常用的报表"),
                                        QStringLiteral("FavoriteRpt"), QStringLiteral("FavoriteRpt"));
    fav->SetTag(QStringLiteral("Knd"));
    for (const RptCatalogueRow& row : RptCatalogue()) addRptRow(row, tvwList);
    // Expanded once their children are in: a node without children cannot stay open.
    root->SetExpanded(true);
    if (RecordsetPtr rs = GetRecordSetFromCfgDB(QStringLiteral("Select * From tblPara Where ParaName='FavoriteRpt'"))) {
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext())
            AddFavoritRptNode(conv::ToText(rs->Fields(QStringLiteral("ParaValue")).Value()).trimmed(), tvwList);
    }
    fav->SetExpanded(true);
}

void AddKndNode(const QString& strCaption, const QString& strKey, const QString& strParentKey, TreeView& tvwList)
{
    const QString key = strKey.trimmed();
    if (NodeKeyExists(key, tvwList)) return;
    TreeNode* n = tvwList.Nodes().Add(strParentKey.trimmed(), tvw::Child, key, strCaption.trimmed(),
                                      QStringLiteral("FolderClosed"), QStringLiteral("FolderOpened"));
    n->SetTag(QStringLiteral("Knd"));
}

void AddRptNode(const QString& strCaption, const QString& strFormName, const QString& strParentKey,
                const QString& strContextName, TreeView& tvwList)
{
    const QString key = strFormName.trimmed() + u'-' + strContextName;
    if (NodeKeyExists(key, tvwList)) return;
    TreeNode* n = tvwList.Nodes().Add(strParentKey.trimmed(), tvw::Child, key, strCaption.trimmed(),
                                      QStringLiteral("CrRpt"), QStringLiteral("CrRpt"));
    n->SetTag(QStringLiteral("Rpt_") + strContextName);
}

bool NodeKeyExists(const QString& strKey, const TreeView& tvwList) { return tvwList.Nodes().Exists(strKey); }
