#include "functiontree.h"
#include <algorithm>
#include <map>
#include <set>
#include "dal.h"
#include "dialect.h"
#include "errlog.h"
#include "listtable.h"
#include "platform/err.h"
#include <QHash>

namespace {
const char* const kModule = "mdlRefreshTable";
} // namespace

namespace {
// A row with the line it is written on, which the rows' check names.
constexpr FunctionNode TreeRow(FunctionNode n, registryfaults::Where where = registryfaults::Where::Here())
{
    return registryfaults::Placed(n, where);
}
} // namespace

const std::vector<FunctionNode>& FunctionTreeNodes()
{
    // id, parent, key, caption, position, right
    static const std::vector<FunctionNode> nodes = {
    TreeRow({10, 0, "Cggl", "采购管理", 1, false}),
    TreeRow({1010, 10, "Cgdd", "采购订单", 0, false}),
    TreeRow({101010, 1010, "Cgdd_New", "新增 采购订单", 0, true}),
    TreeRow({101011, 1010, "Cgdd_View", "浏览 采购订单", 1, true}),
    TreeRow({101012, 1010, "Cgdd_Print", "打印 采购订单", 2, true}),
    TreeRow({101013, 1010, "Cgdd_Preview", "预览 采购订单", 3, true}),
    TreeRow({101014, 1010, "Cgdd_Read", "回顾 采购订单", 4, true}),
    TreeRow({101015, 1010, "Cgdd_Edit", "修改 采购订单", 5, true}),
    TreeRow({101016, 1010, "Cgdd_Delete", "删除 采购订单", 6, true}),
    TreeRow({1011, 10, "Cgjhd", "采购进货单", 1, false}),
    TreeRow({101110, 1011, "Cgjhd_New", "新增 采购进货单", 0, true}),
    TreeRow({101111, 1011, "Cgjhd_View", "浏览 采购进货单", 1, true}),
    TreeRow({101112, 1011, "Cgjhd_Print", "打印 采购进货单", 2, true}),
    TreeRow({101113, 1011, "Cgjhd_Preview", "预览 采购进货单", 3, true}),
    TreeRow({101114, 1011, "Cgjhd_Read", "回顾 采购进货单", 4, true}),
    TreeRow({101115, 1011, "Cgjhd_Edit", "修改 采购进货单", 5, true}),
    TreeRow({101116, 1011, "Cgjhd_Delete", "删除 采购进货单", 6, true}),
    TreeRow({1012, 10, "Cgthd", "采购退货单", 2, false}),
    TreeRow({101210, 1012, "Cgthd_New", "新增 采购退货单", 0, true}),
    TreeRow({101211, 1012, "Cgthd_View", "浏览 采购退货单", 1, true}),
    TreeRow({101212, 1012, "Cgthd_Print", "打印 采购退货单", 2, true}),
    TreeRow({101213, 1012, "Cgthd_Preview", "预览 采购退货单", 3, true}),
    TreeRow({101214, 1012, "Cgthd_Read", "回顾 采购退货单", 4, true}),
    TreeRow({101215, 1012, "Cgthd_Edit", "修改 采购退货单", 5, true}),
    TreeRow({101216, 1012, "Cgthd_Delete", "删除 采购退货单", 6, true}),
    TreeRow({11, 0, "Xsgl", "销售管理", 2, false}),
    TreeRow({1110, 11, "Xsbjd", "销售报价单", 0, false}),
    TreeRow({111010, 1110, "Xsbjd_New", "新增 销售报价单", 0, true}),
    TreeRow({111011, 1110, "Xsbjd_View", "浏览 销售报价单", 1, true}),
    TreeRow({111012, 1110, "Xsbjd_Print", "打印 销售报价单", 2, true}),
    TreeRow({111013, 1110, "Xsbjd_Preview", "预览 销售报价单", 3, true}),
    TreeRow({111014, 1110, "Xsbjd_Read", "回顾 销售报价单", 4, true}),
    TreeRow({111015, 1110, "Xsbjd_Edit", "修改 销售报价单", 5, true}),
    TreeRow({111016, 1110, "Xsbjd_Delete", "删除 销售报价单", 6, true}),
    TreeRow({1111, 11, "Xsdd", "销售订单", 1, false}),
    TreeRow({111110, 1111, "Xsdd_New", "新增 销售订单", 0, true}),
    TreeRow({111111, 1111, "Xsdd_View", "浏览 销售订单", 1, true}),
    TreeRow({111112, 1111, "Xsdd_Print", "打印 销售订单", 2, true}),
    TreeRow({111113, 1111, "Xsdd_Preview", "预览 销售订单", 3, true}),
    TreeRow({111114, 1111, "Xsdd_Read", "回顾 销售订单", 4, true}),
    TreeRow({111115, 1111, "Xsdd_Edit", "修改 销售订单", 5, true}),
    TreeRow({111116, 1111, "Xsdd_Delete", "删除 销售订单", 6, true}),
    TreeRow({1112, 11, "Pfxsd", "批发销售单", 2, false}),
    TreeRow({111210, 1112, "Pfxsd_New", "新增 批发销售单", 0, true}),
    TreeRow({111211, 1112, "Pfxsd_View", "浏览 批发销售单", 1, true}),
    TreeRow({111212, 1112, "Pfxsd_Print", "打印 批发销售单", 2, true}),
    TreeRow({111213, 1112, "Pfxsd_Preview", "预览 批发销售单", 3, true}),
    TreeRow({111214, 1112, "Pfxsd_Read", "回顾 批发销售单", 4, true}),
    TreeRow({111215, 1112, "Pfxsd_Edit", "修改 批发销售单", 5, true}),
    TreeRow({111216, 1112, "Pfxsd_Delete", "删除 批发销售单", 6, true}),
    TreeRow({1113, 11, "Pfthd", "批发退货单", 3, false}),
    TreeRow({111310, 1113, "Pfthd_New", "新增 批发退货单", 0, true}),
    TreeRow({111311, 1113, "Pfthd_View", "浏览 批发退货单", 1, true}),
    TreeRow({111312, 1113, "Pfthd_Print", "打印 批发退货单", 2, true}),
    TreeRow({111313, 1113, "Pfthd_Preview", "预览 批发退货单", 3, true}),
    TreeRow({111314, 1113, "Pfthd_Read", "回顾 批发退货单", 4, true}),
    TreeRow({111315, 1113, "Pfthd_Edit", "修改 批发退货单", 5, true}),
    TreeRow({111316, 1113, "Pfthd_Delete", "删除 批发退货单", 6, true}),
    TreeRow({1114, 11, "Lsxsd", "零售销售单", 4, false}),
    TreeRow({111410, 1114, "Lsxsd_New", "新增 零售销售单", 0, true}),
    TreeRow({111411, 1114, "Lsxsd_View", "浏览 零售销售单", 1, true}),
    TreeRow({111412, 1114, "Lsxsd_Print", "打印 零售销售单", 2, true}),
    TreeRow({111413, 1114, "Lsxsd_Preview", "预览 零售销售单", 3, true}),
    TreeRow({111414, 1114, "Lsxsd_Read", "回顾 零售销售单", 4, true}),
    TreeRow({111415, 1114, "Lsxsd_Edit", "修改 零售销售单", 5, true}),
    TreeRow({111416, 1114, "Lsxsd_Delete", "删除 零售销售单", 6, true}),
    TreeRow({1115, 11, "Lsthd", "零售退货单", 5, false}),
    TreeRow({111510, 1115, "Lsthd_New", "新增 零售退货单", 0, true}),
    TreeRow({111511, 1115, "Lsthd_View", "浏览 零售退货单", 1, true}),
    TreeRow({111512, 1115, "Lsthd_Print", "打印 零售退货单", 2, true}),
    TreeRow({111513, 1115, "Lsthd_Preview", "预览 零售退货单", 3, true}),
    TreeRow({111514, 1115, "Lsthd_Read", "回顾 零售退货单", 4, true}),
    TreeRow({111515, 1115, "Lsthd_Edit", "修改 零售退货单", 5, true}),
    TreeRow({111516, 1115, "Lsthd_Delete", "删除 零售退货单", 6, true}),
    TreeRow({12, 0, "Nbgl", "内部管理", 3, false}),
    TreeRow({1210, 12, "Tjd", "调价单", 0, false}),
    TreeRow({121010, 1210, "Tjd_New", "新增 调价单", 0, true}),
    TreeRow({121011, 1210, "Tjd_View", "浏览 调价单", 1, true}),
    TreeRow({121012, 1210, "Tjd_Print", "打印 调价单", 2, true}),
    TreeRow({121013, 1210, "Tjd_Preview", "预览 调价单", 3, true}),
    TreeRow({121014, 1210, "Tjd_Read", "回顾 调价单", 4, true}),
    TreeRow({121015, 1210, "Tjd_Edit", "修改 调价单", 5, true}),
    TreeRow({1211, 12, "Dkd", "调库单", 1, false}),
    TreeRow({121110, 1211, "Dkd_New", "新增 调库单", 0, true}),
    TreeRow({121111, 1211, "Dkd_View", "浏览 调库单", 1, true}),
    TreeRow({121112, 1211, "Dkd_Print", "打印 调库单", 2, true}),
    TreeRow({121113, 1211, "Dkd_Preview", "预览 调库单", 3, true}),
    TreeRow({121114, 1211, "Dkd_Read", "回顾 调库单", 4, true}),
    TreeRow({121115, 1211, "Dkd_Edit", "修改 调库单", 5, true}),
    TreeRow({121116, 1211, "Dkd_Delete", "删除 调库单", 6, true}),
    TreeRow({1212, 12, "Pdd", "盘点单", 2, false}),
    TreeRow({121210, 1212, "Fqpdd", "分区盘点单", 0, false}),
    TreeRow({12121010, 121210, "Fqpdd_New", "新增 分区盘点单", 0, true}),
    TreeRow({12121011, 121210, "Fqpdd_View", "浏览 分区盘点单", 1, true}),
    TreeRow({12121012, 121210, "Fqpdd_Print", "打印 分区盘点单", 2, true}),
    TreeRow({12121013, 121210, "Fqpdd_Preview", "预览 分区盘点单", 3, true}),
    TreeRow({12121014, 121210, "Fqpdd_Read", "回顾 分区盘点单", 4, true}),
    TreeRow({12121015, 121210, "Fqpdd_Edit", "修改 分区盘点单", 5, true}),
    TreeRow({12121016, 121210, "Fqpdd_Delete", "删除 分区盘点单", 6, true}),
    TreeRow({121211, 1212, "Pdhzd", "盘点汇总单", 1, false}),
    TreeRow({12121110, 121211, "Pdhzd_New", "新增 盘点汇总单", 0, true}),
    TreeRow({12121111, 121211, "Pdhzd_View", "浏览 盘点汇总单", 1, true}),
    TreeRow({12121112, 121211, "Pdhzd_Print", "打印 盘点汇总单", 2, true}),
    TreeRow({12121113, 121211, "Pdhzd_Preview", "预览 盘点汇总单", 3, true}),
    TreeRow({12121114, 121211, "Pdhzd_Read", "回顾 盘点汇总单", 4, true}),
    TreeRow({12121115, 121211, "Pdhzd_Edit", "修改 盘点汇总单", 5, true}),
    TreeRow({1213, 12, "Qtjcd", "其他进仓单", 3, false}),
    TreeRow({121310, 1213, "Qtjcd_New", "新增 其他进仓单", 0, true}),
    TreeRow({121311, 1213, "Qtjcd_View", "浏览 其他进仓单", 1, true}),
    TreeRow({121312, 1213, "Qtjcd_Print", "打印 其他进仓单", 2, true}),
    TreeRow({121313, 1213, "Qtjcd_Preview", "预览 其他进仓单", 3, true}),
    TreeRow({121314, 1213, "Qtjcd_Read", "回顾 其他进仓单", 4, true}),
    TreeRow({121315, 1213, "Qtjcd_Edit", "修改 其他进仓单", 5, true}),
    TreeRow({121316, 1213, "Qtjcd_Delete", "删除 其他进仓单", 6, true}),
    TreeRow({1214, 12, "Qtccd", "其他出仓单", 4, false}),
    TreeRow({121410, 1214, "Qtccd_New", "新增 其他出仓单", 0, true}),
    TreeRow({121411, 1214, "Qtccd_View", "浏览 其他出仓单", 1, true}),
    TreeRow({121412, 1214, "Qtccd_Print", "打印 其他出仓单", 2, true}),
    TreeRow({121413, 1214, "Qtccd_Preview", "预览 其他出仓单", 3, true}),
    TreeRow({121414, 1214, "Qtccd_Read", "回顾 其他出仓单", 4, true}),
    TreeRow({121415, 1214, "Qtccd_Edit", "修改 其他出仓单", 5, true}),
    TreeRow({121416, 1214, "Qtccd_Delete", "删除 其他出仓单", 6, true}),
    TreeRow({1215, 12, "Spzzd", "商品组装单", 5, false}),
    TreeRow({121510, 1215, "Spzzd_New", "新增 商品组装单", 0, true}),
    TreeRow({121511, 1215, "Spzzd_View", "浏览 商品组装单", 1, true}),
    TreeRow({121512, 1215, "Spzzd_Print", "打印 商品组装单", 2, true}),
    TreeRow({121513, 1215, "Spzzd_Preview", "预览 商品组装单", 3, true}),
    TreeRow({121514, 1215, "Spzzd_Read", "回顾 商品组装单", 4, true}),
    TreeRow({121515, 1215, "Spzzd_Edit", "修改 商品组装单", 5, true}),
    TreeRow({121516, 1215, "Spzzd_Delete", "删除 商品组装单", 6, true}),
    TreeRow({1216, 12, "Spcld", "商品拆零单", 6, false}),
    TreeRow({121610, 1216, "Spcld_New", "新增 商品拆零单", 0, true}),
    TreeRow({121611, 1216, "Spcld_View", "浏览 商品拆零单", 1, true}),
    TreeRow({121612, 1216, "Spcld_Print", "打印 商品拆零单", 2, true}),
    TreeRow({121613, 1216, "Spcld_Preview", "预览 商品拆零单", 3, true}),
    TreeRow({121614, 1216, "Spcld_Read", "回顾 商品拆零单", 4, true}),
    TreeRow({121615, 1216, "Spcld_Edit", "修改 商品拆零单", 5, true}),
    TreeRow({121616, 1216, "Spcld_Delete", "删除 商品拆零单", 6, true}),
    TreeRow({13, 0, "Cwgl", "财务管理", 4, false}),
    TreeRow({1310, 13, "Cgjhjsd", "采购进货结算单", 0, false}),
    TreeRow({131010, 1310, "Cgjhjsd_New", "新增 采购进货结算单", 0, true}),
    TreeRow({131011, 1310, "Cgjhjsd_View", "浏览 采购进货结算单", 1, true}),
    TreeRow({131012, 1310, "Cgjhjsd_Print", "打印 采购进货结算单", 2, true}),
    TreeRow({131013, 1310, "Cgjhjsd_Preview", "预览 采购进货结算单", 3, true}),
    TreeRow({131014, 1310, "Cgjhjsd_Read", "回顾 采购进货结算单", 4, true}),
    TreeRow({131015, 1310, "Cgjhjsd_Edit", "修改 采购进货结算单", 5, true}),
    TreeRow({131016, 1310, "Cgjhjsd_Delete", "删除 采购进货结算单", 6, true}),
    TreeRow({1311, 13, "Cgthjsd", "采购退货结算单", 1, false}),
    TreeRow({131110, 1311, "Cgthjsd_New", "新增 采购退货结算单", 0, true}),
    TreeRow({131111, 1311, "Cgthjsd_View", "浏览 采购退货结算单", 1, true}),
    TreeRow({131112, 1311, "Cgthjsd_Print", "打印 采购退货结算单", 2, true}),
    TreeRow({131113, 1311, "Cgthjsd_Preview", "预览 采购退货结算单", 3, true}),
    TreeRow({131114, 1311, "Cgthjsd_Read", "回顾 采购退货结算单", 4, true}),
    TreeRow({131115, 1311, "Cgthjsd_Edit", "修改 采购退货结算单", 5, true}),
    TreeRow({131116, 1311, "Cgthjsd_Delete", "删除 采购退货结算单", 6, true}),
    TreeRow({1312, 13, "Pfxsjsd", "批发销售结算单", 2, false}),
    TreeRow({131210, 1312, "Pfxsjsd_New", "新增 批发销售结算单", 0, true}),
    TreeRow({131211, 1312, "Pfxsjsd_View", "浏览 批发销售结算单", 1, true}),
    TreeRow({131212, 1312, "Pfxsjsd_Print", "打印 批发销售结算单", 2, true}),
    TreeRow({131213, 1312, "Pfxsjsd_Preview", "预览 批发销售结算单", 3, true}),
    TreeRow({131214, 1312, "Pfxsjsd_Read", "回顾 批发销售结算单", 4, true}),
    TreeRow({131215, 1312, "Pfxsjsd_Edit", "修改 批发销售结算单", 5, true}),
    TreeRow({131216, 1312, "Pfxsjsd_Delete", "删除 批发销售结算单", 6, true}),
    TreeRow({1313, 13, "Pfthjsd", "批发退货结算单", 3, false}),
    TreeRow({131310, 1313, "Pfthjsd_New", "新增 批发退货结算单", 0, true}),
    TreeRow({131311, 1313, "Pfthjsd_View", "浏览 批发退货结算单", 1, true}),
    TreeRow({131312, 1313, "Pfthjsd_Print", "打印 批发退货结算单", 2, true}),
    TreeRow({131313, 1313, "Pfthjsd_Preview", "预览 批发退货结算单", 3, true}),
    TreeRow({131314, 1313, "Pfthjsd_Read", "回顾 批发退货结算单", 4, true}),
    TreeRow({131315, 1313, "Pfthjsd_Edit", "修改 批发退货结算单", 5, true}),
    TreeRow({131316, 1313, "Pfthjsd_Delete", "删除 批发退货结算单", 6, true}),
    TreeRow({1314, 13, "Qtszd", "其他收支单", 4, false}),
    TreeRow({131410, 1314, "Qtszd_New", "新增 其他收支单", 0, true}),
    TreeRow({131411, 1314, "Qtszd_View", "浏览 其他收支单", 1, true}),
    TreeRow({131412, 1314, "Qtszd_Print", "打印 其他收支单", 2, true}),
    TreeRow({131413, 1314, "Qtszd_Preview", "预览 其他收支单", 3, true}),
    TreeRow({131414, 1314, "Qtszd_Read", "回顾 其他收支单", 4, true}),
    TreeRow({131415, 1314, "Qtszd_Edit", "修改 其他收支单", 5, true}),
    TreeRow({131416, 1314, "Qtszd_Delete", "删除 其他收支单", 6, true}),
    TreeRow({14, 0, "Tjfx", "统计分析", 5, true}),
    TreeRow({15, 0, "Jczl", "基础资料", 6, false}),
    TreeRow({1510, 15, "Sp", "商品", 0, false}),
    TreeRow({151010, 1510, "Sp_Zlgl", "商品资料管理", 0, true}),
    TreeRow({151011, 1510, "SpJhj_Gl", "商品进货价管理", 1, true}),
    TreeRow({151012, 1510, "SpCbj_Gl", "商品成本价管理", 2, true}),
    TreeRow({151013, 1510, "SpPfj_Gl", "商品批发价1管理", 3, true}),
    TreeRow({151014, 1510, "SpPfj2_Gl", "商品批发价2管理", 4, true}),
    TreeRow({151015, 1510, "SpPfj3_Gl", "商品批发价3管理", 5, true}),
    TreeRow({151016, 1510, "SpPfj4_Gl", "商品批发价4管理", 6, true}),
    TreeRow({151017, 1510, "SpPfj5_Gl", "商品批发价5管理", 7, true}),
    TreeRow({151018, 1510, "SpLsj_Gl", "商品零售价管理", 8, true}),
    TreeRow({151019, 1510, "SpHyxx_Gl", "商品货源信息管理", 9, true}),
    TreeRow({151020, 1510, "SpXlxx_Gl", "商品销路信息管理", 10, true}),
    TreeRow({1511, 15, "Gys", "供应商", 1, false}),
    TreeRow({151110, 1511, "Gys_Zlgl", "供应商资料管理", 0, true}),
    TreeRow({151111, 1511, "GysJjml_Gl", "进价目录管理", 1, true}),
    TreeRow({1512, 15, "Kh", "客户", 2, false}),
    TreeRow({151210, 1512, "Kh_Zlgl", "客户资料管理", 0, true}),
    TreeRow({151211, 1512, "KhSjml_Gl", "售价目录管理", 1, true}),
    TreeRow({1513, 15, "Ck", "仓库", 3, false}),
    TreeRow({151310, 1513, "Ck_Zlgl", "仓库资料管理", 0, true}),
    TreeRow({1514, 15, "Ywy", "业务员", 4, false}),
    TreeRow({151410, 1514, "Ywy_Zlgl", "业务员资料管理", 0, true}),
    TreeRow({1515, 15, "Jsfs", "结算方式", 5, false}),
    TreeRow({151510, 1515, "Jsfs_Zlgl", "结算方式资料管理", 0, true}),
    TreeRow({1516, 15, "Yhfs", "运货方式", 6, false}),
    TreeRow({151610, 1516, "Yhfs_Zlgl", "运货方式资料管理", 0, true}),
    TreeRow({1517, 15, "Tjyy", "调价原因", 7, false}),
    TreeRow({151710, 1517, "Tjyy_Zlgl", "调价原因资料管理", 0, true}),
    TreeRow({1518, 15, "Qtjcyy", "其他进仓原因", 8, false}),
    TreeRow({151810, 1518, "Qtjcyy_Zlgl", "其他进仓原因资料管理", 0, true}),
    TreeRow({1519, 15, "Qtccyy", "其他出仓原因", 9, false}),
    TreeRow({151910, 1519, "Qtccyy_Zlgl", "其他出仓原因资料管理", 0, true}),
    TreeRow({1520, 15, "Zffs", "支付方式", 10, false}),
    TreeRow({152010, 1520, "Zffs_Zlgl", "支付方式资料管理", 0, true}),
    TreeRow({1521, 15, "Szxm", "收支项目", 11, false}),
    TreeRow({152110, 1521, "Szxm_Zlgl", "收支项目资料管理", 0, true}),
    TreeRow({1522, 15, "Xscbxm", "销售成本项目", 12, false}),
    TreeRow({152210, 1522, "Xscbxm_Zlgl", "销售成本项目资料管理", 0, true}),
    TreeRow({16, 0, "Xtwh", "系统维护", 7, false}),
    TreeRow({1610, 16, "Czy", "操作员", 0, false}),
    TreeRow({161010, 1610, "Czy_Zlgl", "操作员资料管理", 0, true}),
    TreeRow({161011, 1610, "Js_Zlgl", "角色定义", 1, true}),
    TreeRow({161012, 1610, "JsCzy", "饰演角色的操作员", 2, true}),
    TreeRow({161013, 1610, "CzyJs", "操作员所饰演的角色", 3, true}),
    TreeRow({1611, 16, "Gszl", "公司资料", 1, false}),
    TreeRow({161110, 1611, "Gszl_Edit", "修改 公司资料", 0, true}),
    TreeRow({1612, 16, "Szqc", "设置期初", 2, false}),
    TreeRow({161210, 1612, "Szqc_New", "将现在设为期初", 0, true}),
    TreeRow({161211, 1612, "Szqc_View", "浏览每期期初的库存", 1, true}),
    TreeRow({161212, 1612, "Szqc_Cw", "浏览每期期初的资产总表", 2, true}),
    TreeRow({161213, 1612, "ClearOldBill", "清理旧帐", 3, true}),
    TreeRow({1613, 16, "Dyj", "打印机", 3, false}),
    TreeRow({161310, 1613, "Dyj_Zdyzz", "自定义纸张", 0, true}),
    TreeRow({1614, 16, "Sjk", "数据库", 4, false}),
    TreeRow({161410, 1614, "Sjk_Backup", "备份", 0, true}),
    TreeRow({1615, 16, "Xtjx", "系统检修", 5, false}),
    TreeRow({161510, 1615, "Xtjx_SqlRunner", "数据库查询分析器", 0, true}),
    TreeRow({17, 0, "Qtgn", "其他功能", 8, false}),
    TreeRow({1710, 17, "SpKchc", "库存核查", 0, true}),
    TreeRow({1711, 17, "SpkcLsz", "商品库存变动流水账", 1, true}),
    };
    return nodes;
}

bool IsFunctionRight(const QString& name)
{
    for (const FunctionNode& n : FunctionTreeNodes())
        if (n.isFunction && name.compare(QLatin1String(n.name), Qt::CaseInsensitive) == 0) return true;
    return false;
}

namespace {
// The id a row of `parentId` has at `index`: a group's id × 100 + 10 + its index, a
// top-level group's 9 + its index.
long idAt(long parentId, long index) { return parentId == 0 ? 9 + index : parentId * 100 + 10 + index; }

// What the places of one group's rows say, as one slip where one explains them.  The
// ids and indexes are kept in the roles' rights (TJsqx) and in every database's
// TFunction: a mend never renumbers a row that keeps its own, only the slipped one, and
// where no one slip explains the places no row is told to take another's.
struct GroupPlaces {
    const FunctionNode* intruder = nullptr;  // a row written among rows that keep their places
    const FunctionNode* twin = nullptr;      // the row of the intruder's index beside it, where either may be new
    const FunctionNode* afterGap = nullptr;  // the first row after a row lost from between them
    long lost = -1;                          // the lost row's index
    const FunctionNode* added = nullptr;     // the group's last row, out of place: the one added, told by its place
    // Rows that keep their own indexes written out of their order (two swapped, a few
    // rotated): the first row out of order, and the rows from there in the order of
    // their indexes.
    const FunctionNode* disorder = nullptr;
    std::vector<const FunctionNode*> order;
    const FunctionNode* tangled = nullptr;   // the first row out of place where no one slip explains the places
    // Rows whose index slipped while their id stayed (a line copied with its neighbour's
    // index): the index each one's id says, under which every row keeps its own place.
    std::map<const FunctionNode*, long> indexBack;
    bool ownIndexes = false;                 // every other row keeps its own index: check ids by it
};

// `all` are the group's rows in their written order; those `elsewhere` are written among
// another group's rows (told by their parentId): their indexes count among their own
// group's places, and their lines not in its order.
GroupPlaces groupPlaces(const std::vector<const FunctionNode*>& all, const std::set<const FunctionNode*>& elsewhere, long base)
{
    GroupPlaces g;
    std::vector<const FunctionNode*> rows;
    for (const FunctionNode* r : all)
        if (!elsewhere.count(r)) rows.push_back(r);
    const long k = long(rows.size());
    const auto inPlace = [&](long skip) {
        for (long i = 0, place = base; i < k; ++i) {
            if (i == skip) continue;
            if (rows[size_t(i)]->index != place++) return false;
        }
        return true;
    };
    // Each index of the group's places once, among every row of the group: the rows
    // keep their own, whatever the order they are written in.
    std::vector<long> indexes;
    for (const FunctionNode* r : all) indexes.push_back(r->index);
    std::sort(indexes.begin(), indexes.end());
    bool ownPlaces = true;
    for (size_t i = 0; i < indexes.size(); ++i) ownPlaces = ownPlaces && indexes[i] == base + long(i);
    if (elsewhere.empty() && inPlace(-1)) return g;
    if (ownPlaces) {
        g.ownIndexes = true;
        std::vector<const FunctionNode*> sorted = rows;
        std::stable_sort(sorted.begin(), sorted.end(), [](const FunctionNode* a, const FunctionNode* b) { return a->index < b->index; });
        size_t first = 0, last = rows.size();
        while (first < rows.size() && rows[first] == sorted[first]) ++first;
        while (last > first && rows[last - 1] == sorted[last - 1]) --last;
        if (first < last) {
            g.disorder = rows[first];
            g.order.assign(sorted.begin() + long(first), sorted.begin() + long(last));
        }
        return g;
    }
    // One row written among the others, which keep their places: the slip is that row
    // (of two that would do, a copy written below its neighbour with the neighbour's
    // index: the later).  The group's last row out of place is told by its place.
    std::vector<long> candidates;
    for (long j = 0; j < k; ++j)
        if (inPlace(j)) candidates.push_back(j);
    // The group's last row is the one added: told by its place.
    if (!candidates.empty() && candidates.back() == k - 1) {
        g.added = rows.back();
        return g;
    }
    if (!candidates.empty()) {
        // Two rows of one index side by side: either may be the one added, and the
        // words say so rather than guess.
        g.intruder = rows[size_t(candidates.back())];
        if (candidates.size() > 1) g.twin = rows[size_t(candidates[candidates.size() - 2])];
        g.ownIndexes = true;
        return g;
    }
    // One row lost from between the others, which keep their indexes.
    long gapAt = -1;
    bool rising = true;
    for (long i = 0; i < k && rising; ++i) {
        const long expected = base + i + (gapAt >= 0 ? 1 : 0);
        if (rows[size_t(i)]->index == expected) continue;
        if (gapAt < 0 && rows[size_t(i)]->index == expected + 1) gapAt = i;
        else rising = false;
    }
    if (rising && gapAt >= 0) {
        g.afterGap = rows[size_t(gapAt)];
        g.lost = base + gapAt;
        g.ownIndexes = true;
        return g;
    }
    // Indexes slipped under ids that stayed: where each row out of place has the id of a
    // place no other row's index takes, and those places give every row its own, the id
    // says where the row belongs (the id is what the roles' rights hold).
    {
        std::map<const FunctionNode*, long> back;
        std::vector<long> mended;
        for (const FunctionNode* r : all) {
            const long own = r->parentId == 0 ? r->id - 9 : r->id - r->parentId * 100 - 10;
            const bool decodes = own >= base && own < base + long(all.size()) && idAt(r->parentId, own) == r->id;
            if (decodes && own != r->index) back[r] = own;
            mended.push_back(decodes ? own : r->index);
        }
        std::sort(mended.begin(), mended.end());
        bool whole = !back.empty();
        for (size_t i = 0; i < mended.size() && whole; ++i) whole = mended[i] == base + long(i);
        if (whole) {
            for (const auto& [r, own] : back)
                for (const FunctionNode* o : all)
                    if (o != r && !back.count(o) && o->index == own) whole = false;
        }
        if (whole) {
            g.indexBack = std::move(back);
            g.ownIndexes = true;
            return g;
        }
    }
    // More than one slip: told once, at the first row out of place, and no row is told
    // another index or id.
    g.ownIndexes = true;
    for (long i = 0; i < k && !g.tangled; ++i)
        if (rows[size_t(i)]->index != base + i) g.tangled = rows[size_t(i)];
    return g;
}
} // namespace

QStringList FunctionTreeFaults(const std::vector<FunctionNode>& nodes)
{
    QStringList faults = registryfaults::RowLineFaults(QStringLiteral("the function tree (FunctionTreeNodes(), src/data/functiontree.cpp)"),
                                                       QStringLiteral("TreeRow"), nodes,
                                                       [](const FunctionNode& n) { return QString::fromUtf8(n.name); });
    // The group each row is written under: the nearest group above it, of the groups
    // still open there (a group's rows close the groups opened after it).  A row written
    // among another group's rows leaves them open.
    std::set<const FunctionNode*> elsewhere;
    std::map<const FunctionNode*, const FunctionNode*> groupAbove;  // the group a row not under its own is written in
    {
        std::vector<const FunctionNode*> open;
        for (const FunctionNode& n : nodes) {
            size_t at = n.parentId == 0 ? 0 : open.size();
            while (at > 0 && open[at - 1]->id != n.parentId) --at;
            if (n.parentId != 0 && at == 0) {
                elsewhere.insert(&n);
                if (!open.empty()) groupAbove[&n] = open.back();
            } else {
                open.resize(at);
            }
            if (!n.isFunction) open.push_back(&n);
        }
    }
    // The rows of each group in their written order, and the one slip of its places.
    std::map<long, std::vector<const FunctionNode*>> groups;
    for (const FunctionNode& n : nodes) groups[n.parentId].push_back(&n);
    std::map<long, GroupPlaces> places;
    std::set<const FunctionNode*> intruders;
    for (const auto& [parent, rows] : groups) {
        places[parent] = groupPlaces(rows, elsewhere, parent == 0 ? 1 : 0);
        if (places[parent].intruder) intruders.insert(places[parent].intruder);
    }
    // Of two rows of one name, the copy is told: the one written among rows that keep
    // their places, else the later one.  The row it was copied from keeps its name.
    QHash<QString, const FunctionNode*> firstOfName;
    std::map<const FunctionNode*, const FunctionNode*> copyOf;  // the copy: the row it repeats
    for (const FunctionNode& n : nodes) {
        const QString key = QString::fromUtf8(n.name).toLower();
        const FunctionNode* first = firstOfName.value(key);
        if (!first) {
            firstOfName.insert(key, &n);
            continue;
        }
        if (intruders.count(first) && !intruders.count(&n)) copyOf[first] = &n;
        else copyOf[&n] = first;
    }
    // The next place of a group: its index and id for a row added at its end.
    const auto nextIndex = [&](long parent) { return long(groups[parent].size()) + (parent == 0 ? 1 : 0); };

    QHash<QString, const FunctionNode*> byCaption;
    QHash<long, const FunctionNode*> byId;
    for (const FunctionNode& n : nodes) byId.insert(n.id, byId.value(n.id, &n));
    QHash<long, long> placed;  // rows so far under each parent
    for (const FunctionNode& n : nodes) {
        const QString name = QString::fromUtf8(n.name);
        const QString head = QStringLiteral("the function tree's row \"") + name + QStringLiteral("\" at ") +
                             registryfaults::Place(n.where) + QStringLiteral(": ");
        const QString mend = QStringLiteral(" (FunctionTreeNodes(), src/data/functiontree.cpp).");
        const auto say = [&](const QString& what) { faults << head + what + mend; };
        if (const auto c = copyOf.find(&n); c != copyOf.end())
            say(QStringLiteral("its name is the row's at %1 too, and TFunction keeps one row a name (the second's fields "
                               "overwrite the first's); give the row its own name")
                    .arg(registryfaults::Place(c->second->where)));
        const GroupPlaces& g = places[n.parentId];
        if (elsewhere.count(&n)) {
            // A row of its group's places is one moved from among them; any other row is
            // new, and takes the place of the group it is written in.
            const FunctionNode* parent = byId.value(n.parentId);
            const FunctionNode* above = groupAbove.count(&n) ? groupAbove[&n] : nullptr;
            const QString asNew = above ? QStringLiteral("if the row is new here, it takes the group \"%2\" above it (its parentId %1) and "
                                                         "that group's next place (index %3, id %4)")
                                              .arg(above->id)
                                              .arg(QString::fromUtf8(above->name))
                                              .arg(nextIndex(above->id))
                                              .arg(idAt(above->id, nextIndex(above->id)))
                                        : QStringLiteral("if the row is new here, it takes the id of the group above it");
            if (!parent || parent->isFunction)
                say(QStringLiteral("its parentId %1 is no group of the tree; %2").arg(n.parentId).arg(asNew));
            else if (g.ownIndexes && !g.tangled && n.id == idAt(n.parentId, n.index))
                say(QStringLiteral("its parentId %1 is the group \"%2\" at %3, which the row is not written under, and its index and "
                                   "id are a place of that group's (which the roles' rights hold): if the line was moved, move it "
                                   "back among that group's rows, keeping its id and index; %4")
                        .arg(n.parentId)
                        .arg(QString::fromUtf8(parent->name), registryfaults::Place(parent->where), asNew));
            else
                say(QStringLiteral("its parentId %1 is the group \"%2\" at %3, which the row is not written under; write it among "
                                   "that group's rows, or, %4")
                        .arg(n.parentId)
                        .arg(QString::fromUtf8(parent->name), registryfaults::Place(parent->where), asNew));
        }
        // Ids and indexes are kept in the roles' rights (TJsqx): a row is added at its
        // group's end with the next place, and the rows before keep theirs.  Where one
        // slip explains the group's places, only the slipped row is told; where none
        // does, the group is told once and no row is given another index or id.
        const long place = placed.value(n.parentId) + (n.parentId == 0 ? 1 : 0);
        placed[n.parentId] += 1;
        const long end = nextIndex(n.parentId) - 1;
        if (g.intruder == &n && g.twin)
            say(QStringLiteral("its index %1 is the row \"%2\"'s at %3 too, and one of the two was added among rows that keep "
                               "their places (ids and indexes, which the roles' rights hold): the one added goes at its group's "
                               "end with index %4 and id %5, and the other keeps its index and id")
                    .arg(n.index)
                    .arg(QString::fromUtf8(g.twin->name), registryfaults::Place(g.twin->where))
                    .arg(end)
                    .arg(idAt(n.parentId, end)));
        else if (g.intruder == &n)
            say(QStringLiteral("it is written among the rows of its group, which keep their places (ids and indexes, which the "
                               "roles' rights hold); a new row goes at its group's end: move it there and give it index %1 and "
                               "id %2")
                    .arg(end)
                    .arg(idAt(n.parentId, end)));
        else if (const auto back = g.indexBack.find(&n); back != g.indexBack.end())
            say(QStringLiteral("its index %1 is not the one its id %2 says (%3), and no other row of its group has index %3; the "
                               "rows keep their ids and indexes, which the roles' rights hold: give it index %3 back, keeping its id")
                    .arg(n.index)
                    .arg(n.id)
                    .arg(back->second));
        else if (g.afterGap == &n)
            say(QStringLiteral("the row of index %1 (id %2) written before it is gone; the rows keep their ids and indexes, which "
                               "the roles' rights hold: put that row back")
                    .arg(g.lost)
                    .arg(idAt(n.parentId, g.lost)));
        else if (g.disorder == &n) {
            QStringList order;
            for (const FunctionNode* r : g.order)
                order << QStringLiteral("\"%1\" (index %2, at %3)").arg(QString::fromUtf8(r->name)).arg(r->index).arg(registryfaults::Place(r->where));
            say(QStringLiteral("it and the rows of its group after it are written out of the order of their indexes; every row "
                               "keeps its index and id, which the roles' rights hold: put the lines back in the order of their "
                               "indexes, ") +
                order.join(QStringLiteral(", ")));
        } else if (g.tangled == &n)
            say(QStringLiteral("its index %1 is not its place %2 among the rows of its group, and no one slip (a row added at the "
                               "end or among the rows, lost, or written out of order) explains the group's places; the rows keep "
                               "their ids and indexes, which the roles' rights hold: put back the rows moved or lost, and give only "
                               "a new row a new place, at its group's end")
                    .arg(n.index)
                    .arg(place));
        else if (g.added == &n && n.index != place)
            say(QStringLiteral("its index %1 is not its place %2 among the rows of its group; give it %2 (a new row goes "
                               "at its group's end; the rows before keep their ids and indexes, which the roles' rights hold)")
                    .arg(n.index)
                    .arg(place));
        // The id follows from the index the row keeps (the place it moves to for the
        // slipped row, told above with its id).
        // An id is proposed only where no other row has it: an id another row keeps is
        // that row's, held by the roles' rights, and which of the two slipped is not told
        // by the places.
        if (g.intruder != &n && !g.indexBack.count(&n)) {
            const long id = idAt(n.parentId, g.ownIndexes ? n.index : place);
            const FunctionNode* holder = byId.value(id);
            if (n.id == id) {
            } else if (!holder || holder == &n)
                say(QStringLiteral("its id %1 is not its group's id × 100 + 10 + its place (%2); give it %2").arg(n.id).arg(id));
            else
                say(QStringLiteral("its id %1 is not its group's id × 100 + 10 + its index (%2), and %2 is the id of the row \"%3\" "
                                   "at %4, which the roles' rights hold; no id is proposed: give the row back the index or id it "
                                   "had, so that the two agree")
                        .arg(n.id)
                        .arg(id)
                        .arg(QString::fromUtf8(holder->name), registryfaults::Place(holder->where)));
        }
        if (n.isFunction) {
            const QString caption = QString::fromUtf8(n.caption).remove(u' ');
            if (const FunctionNode* first = byCaption.value(caption))
                say(QStringLiteral("its caption \"%1\" is the right's \"%2\" at %3 too, and a tool finds its right by its caption "
                                   "(src/shell/dispatch.cpp); give the right its own caption")
                        .arg(QString::fromUtf8(n.caption), QString::fromUtf8(first->name), registryfaults::Place(first->where)));
            else byCaption.insert(caption, &n);
        }
    }
    return faults;
}

namespace {
[[maybe_unused]] const bool kTreeChecked =
    registryfaults::AddCheck(registryfaults::Cause::Rights, [] { return FunctionTreeFaults(FunctionTreeNodes()); });
} // namespace

void SaveTFunctionRow(Recordset& rs, long FunctionId, long FunctionParentId, const QString& FunctionName,
                      const QString& FunctionCaption, long FunctionIndex, bool FunctionIsFunction)
{
    const QString name = TrimBlanks(FunctionName);
    const QString caption = TrimBlanks(FunctionCaption);
    rs.SetFilter(QString());
    if (rs.RecordCount() > 0) rs.MoveFirst();
    rs.SetFilter(QStringLiteral("FunctionName=") + SqlText(name));
    while (rs.RecordCount() > 1) {
        rs.MoveLast();
        rs.Delete();
        rs.MoveFirst();
    }
    if (rs.RecordCount() == 0) {
        rs.AddNew();
        rs.Fields(QStringLiteral("FunctionName")) = name;
    } else {
        rs.MoveFirst();
    }
    rs.Fields(QStringLiteral("FunctionId")) = qlonglong(FunctionId);
    rs.Fields(QStringLiteral("FunctionParentId")) = qlonglong(FunctionParentId);
    rs.Fields(QStringLiteral("FunctionCaption")) = caption;
    rs.Fields(QStringLiteral("FunctionIndex")) = qlonglong(FunctionIndex);
    rs.Fields(QStringLiteral("FunctionIsFunction")) = int(GetBolAsInt(FunctionIsFunction));
    rs.Update();
}

namespace {
int g_rightsTreeGeneration = 0;
}

int RightsTreeGeneration() { return g_rightsTreeGeneration; }

namespace {
const ListTable& functionTable()
{
    static const ListTable table{QStringLiteral("TFunction"), QStringLiteral("FunctionId"), QStringLiteral("BIGINT"),
                                 {QStringLiteral("FunctionName")},
                                 {QStringLiteral("FunctionId"), QStringLiteral("FunctionParentId"), QStringLiteral("FunctionCaption"),
                                  QStringLiteral("FunctionIndex"), QStringLiteral("FunctionIsFunction")},
                                 {QStringLiteral("BIGINT"), QStringLiteral("BIGINT"), QStringLiteral("TEXT"), QStringLiteral("BIGINT"),
                                  QStringLiteral("INTEGER")}};
    return table;
}

// The nodes as rows of the table, as SaveTFunctionRow writes each.
std::vector<ListEntry> functionEntries()
{
    const std::vector<FunctionNode>& nodes = FunctionTreeNodes();
    std::vector<ListEntry> entries;
    entries.reserve(nodes.size());
    for (const FunctionNode& n : nodes)
        entries.push_back({{TrimBlanks(QString::fromUtf8(n.name))},
                           {qlonglong(n.id), qlonglong(n.parentId), TrimBlanks(QString::fromUtf8(n.caption)), qlonglong(n.index),
                            int(GetBolAsInt(n.isFunction))}});
    return entries;
}
} // namespace

bool RefreshTFunction()
{
    ++g_rightsTreeGeneration;  // whatever the outcome: a rolled-back re-seed changes nothing, but costs only a read
    const std::vector<ListEntry> entries = functionEntries();
    if (Connection* c = GetMainConn(); c && !c->InTransaction()) {
        // At most starts the tree is stored already: then only the rights of nodes no
        // longer there go.
        RecordsetPtr stored = GetRecordSetFromMainDB(QStringLiteral("select * from TFunction "));
        if (!stored) return false;
        try {
            if (ListIsStored(*stored, functionTable(), entries, true)) {
                MainTransaction trans;
                return trans.Active() &&
                       ExecSql4MainDB(QStringLiteral("Delete From TJsqx where JsqxFunctionId not in (select FunctionId from TFunction)")) &&
                       trans.Commit();
            }
        } catch (...) {
            CaptureCurrentError();
            ErrHandle(QString::fromLatin1(kModule), QStringLiteral("RefreshTFunction"), QString(), QString());
            return false;
        }
    }
    MainTransaction trans;
    if (!trans.Active()) return false;
    // Every existing node is marked stale by a negative id; the nodes of the list
    // get their ids back, so rights granted to them survive.
    if (!ExecSql4MainDB(QStringLiteral("update TFunction set FunctionId=(-1 * FunctionId)"))) return false;
    {
        RecordsetPtr rs = GetRecordSetFromMainDB(QStringLiteral("select * from TFunction "));
        if (!rs) return false;
        try {
            Connection* c = GetMainConn();
            if (!c) return false;
            // The nodes are written together; an added node's id is among its values.
            FoldOntoList(*c, *rs, functionTable(), entries, [](size_t, const std::set<qint64>&) { return QVariant(); });
        } catch (...) {
            CaptureCurrentError();
            ErrHandle(QString::fromLatin1(kModule), QStringLiteral("RefreshTFunction"), QString(), QString());
            return false;
        }
    }
    if (!ExecSql4MainDB(QStringLiteral("delete from TFunction where FunctionId<0"))) return false;
    if (!ExecSql4MainDB(QStringLiteral("Delete From TJsqx where JsqxFunctionId not in (select FunctionId from TFunction)")))
        return false;
    return trans.Commit();
}
