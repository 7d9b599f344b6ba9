/*
 * Holds the menus of the main windows as a table of bands and tools and builds the menu control
 * from it. bandsBuild writes the table from short texts, CommandBands keeps it for the life of the
 * program, and MakeMainMenu copies it into an ActiveBar, sets the database tool and sends clicks
 * to the dispatcher by tool name. Bands are tied together only by name: a tool names the band it
 * opens, so a new group needs both a tool and a band with the same "bnd" name.
 */
#include "commandbands.h"
#include "data/globals.h"
#include "dispatch.h"
#include "platform/bands.h"
#include "platform/registryfaults.h"
#include "records/dockinds.h"

namespace {
// One tool of the written table: "name|caption|subBand", or "-" for a separator.
CommandToolDef bandsTool(const QString& text, const QString& description = QString())
{
    // The empty definition has an empty name, which is what IsSeparator tests.
    if (text == QStringLiteral("-")) return {};
    const QStringList p = text.split(u'|');
    // value() gives an empty string for a part that is not there, so "tolGsInfo|修改公司资料" makes a
    // tool that opens no band. A caption must not hold "|", which would shift the parts after it.
    return {p.value(0), p.value(1), p.value(2), description};
}

// A document kind's tool of its group band: "tol<code>|<bill name>|bnd<code>", the
// caption the kind's own (DocKind::cnName), never copied from the tool beside it.
QString bandsDocTool(const char* code, registryfaults::Where where = registryfaults::Where::Here())
{
    // "Cgdd" gives tolCgdd, opening bndCgdd, the band that the document loop in bandsBuild makes;
    // a code used here therefore has to be in kBandsDocKinds too.
    return QStringLiteral("tol%1|%2|bnd%1").arg(QString::fromLatin1(code), RowDocKind(code, where).CnName());
}

CommandBandDef bandsBand(const QString& name, const QStringList& tools, Band::Kind kind = Band::PopUp)
{
    CommandBandDef b{name, kind, {}};
    // Tools made this way carry no hint; a band whose tools need one is filled by hand, as bndPd
    // is.
    for (const QString& t : tools) b.tools.push_back(bandsTool(t));
    return b;
}

// The document kinds with a band of New and View, and the master-data bands.
const char* const kBandsDocKinds[] = {"Cgdd", "Cgjhd", "Cgthd", "Cgjhjsd", "Cgthjsd", "Xsbjd", "Xsdd", "Pfxsd",
                                      "Pfthd", "Pfxsjsd", "Pfthjsd", "Lsxsd", "Lsthd", "Tjd", "Spzzd", "Spcld",
                                      "Dkd", "Qtjcd", "Qtccd", "Qtszd", "Fqpdd", "Pdhzd", "Ptpdd"};
// Each code makes a band bnd<code>, which the tool of the same code in bndJczl opens, so the two
// lists must be changed together.
const char* const kBandsMasters[] = {"Sp", "Gys", "Kh", "Jsfs", "Yhfs", "Tjyy", "Qtjcyy", "Qtccyy", "Zffs", "Ck", "Ywy", "Szxm"};

std::vector<CommandBandDef> bandsBuild(bool pictureDesktop)
{
    std::vector<CommandBandDef> out;
    // The menu bar comes first and is the only band not of the kind PopUp. The letters after "&"
    // differ for all nine menus; a new menu needs a letter of its own to keep its key unambiguous.
    out.push_back(bandsBand(QStringLiteral("bndMenu"),
                            {QStringLiteral("tolCggl|采购管理(&G)|bndCggl"), QStringLiteral("tolXsgl|销售管理(&X)|bndXsgl"),
                             QStringLiteral("tolNbgl|内部管理(&N)|bndNbgl"), QStringLiteral("tolCwgl|财务管理(&M)|bndCwgl"),
                             QStringLiteral("tolQtgn|其他功能(&T)|bndQtgn"), QStringLiteral("tolJczl|基础资料(&J)|bndJczl"),
                             QStringLiteral("tolXtwh|系统维护(&S)|bndXtwh"), QStringLiteral("tolAbout|关于系统(&A)|bndAbout"),
                             QStringLiteral("tolExit|退出系统(&U)|bndExit")},
                            Band::MenuBar));
    // Group bands: the menus of the menu bar.
    out.push_back(bandsBand(QStringLiteral("bndCggl"),
                            {bandsDocTool("Cgdd"), QStringLiteral("-"), bandsDocTool("Cgjhd"),
                             bandsDocTool("Cgthd")}));
    out.push_back(bandsBand(QStringLiteral("bndXsgl"),
                            {bandsDocTool("Xsbjd"), bandsDocTool("Xsdd"), QStringLiteral("-"),
                             bandsDocTool("Pfxsd"), bandsDocTool("Pfthd"), QStringLiteral("-"),
                             bandsDocTool("Lsxsd"), bandsDocTool("Lsthd")}));
    // Stocktaking is no document kind but a choice of ways, so its tool is written out and opens
    // the band bndPd, filled further down.
    out.push_back(bandsBand(QStringLiteral("bndNbgl"),
                            {bandsDocTool("Tjd"), QStringLiteral("-"), bandsDocTool("Spzzd"),
                             bandsDocTool("Spcld"), QStringLiteral("-"), bandsDocTool("Dkd"),
                             QStringLiteral("-"), bandsDocTool("Qtjcd"), bandsDocTool("Qtccd"),
                             QStringLiteral("-"), QStringLiteral("tolPd|盘点|bndPd")}));
    out.push_back(bandsBand(QStringLiteral("bndCwgl"),
                            {bandsDocTool("Cgjhjsd"), bandsDocTool("Cgthjsd"),
                             QStringLiteral("-"), bandsDocTool("Pfxsjsd"),
                             bandsDocTool("Pfthjsd"), QStringLiteral("-"), bandsDocTool("Qtszd")}));
    out.push_back(bandsBand(QStringLiteral("bndQtgn"),
                            {QStringLiteral("tolQtgnKc|库存|bndQtgnKc"), QStringLiteral("-"), QStringLiteral("tolQtgnCrm|客户关系|bndQtgnCrm")}));
    out.push_back(bandsBand(QStringLiteral("bndJczl"),
                            {QStringLiteral("tolSp|商品|bndSp"), QStringLiteral("tolGys|供应商|bndGys"), QStringLiteral("tolKh|客户|bndKh"),
                             QStringLiteral("-"), QStringLiteral("tolJsfs|结算方式|bndJsfs"), QStringLiteral("tolYhfs|运货方式|bndYhfs"),
                             QStringLiteral("tolTjyy|调价原因|bndTjyy"), QStringLiteral("tolQtjcyy|其他进仓原因|bndQtjcyy"),
                             QStringLiteral("tolQtccyy|其他出仓原因|bndQtccyy"), QStringLiteral("tolZffs|支付方式|bndZffs"), QStringLiteral("-"),
                             QStringLiteral("tolCk|仓库|bndCk"), QStringLiteral("tolYwy|业务员|bndYwy"), QStringLiteral("-"),
                             QStringLiteral("tolSzxm|收支项目|bndSzxm")}));
    // ApplyDatabaseToolVisibility finds the database tool by the names bndXtwh and tolDatabase;
    // with either changed only here, it would leave the tool as it is.
    out.push_back(bandsBand(QStringLiteral("bndXtwh"),
                            {QStringLiteral("tolCzy|操作员|bndCzy"), QStringLiteral("tolSzqc|设置期初|bndSzqc"), QStringLiteral("tolGszl|公司资料|bndGszl"),
                             QStringLiteral("tolPrinter|打印机|bndPrinter"), QStringLiteral("tolDatabase|数据库|bndDatabase"),
                             QStringLiteral("tolHospital|系统检修|bndHospital")}));
    out.push_back(bandsBand(QStringLiteral("bndAbout"), {QStringLiteral("tolAboutConntectUs|联系我们"), QStringLiteral("tolAboutNews|最新动态")}));
    out.push_back(bandsBand(QStringLiteral("bndExit"),
                            {QStringLiteral("tolExitIdleSetting|闲置锁定设置"), QStringLiteral("tolExitIdle|离开锁定"), QStringLiteral("-"),
                             QStringLiteral("tolExitChangerUser|切换操作员"), QStringLiteral("-"), QStringLiteral("tolExitEnd|关闭系统")}));

    // Document bands: New, then View.
    for (const char* k : kBandsDocKinds) {
        const QString kind = QString::fromLatin1(k);
        // "Cgdd" gives bndCgdd with tolCgddNew and tolCgddView, the names the dispatcher receives
        // on a click.
        out.push_back(bandsBand(QStringLiteral("bnd") + kind,
                                {QStringLiteral("tol%1New|新增").arg(kind), QStringLiteral("tol%1View|浏览").arg(kind)}));
    }
    // Master-data bands: one tool each.
    for (const char* m : kBandsMasters)
        out.push_back(bandsBand(QStringLiteral("bnd") + QString::fromLatin1(m), {QStringLiteral("tol%1Zlgl|资料管理").arg(QString::fromLatin1(m))}));

    // Function bands.
    CommandBandDef pd{QStringLiteral("bndPd"), Band::PopUp, {}};
    pd.tools.push_back(bandsTool(QStringLiteral("tolPdFqbxpd|方式1-分区并行盘点|bndPdFqbxpd"), QStringLiteral("适用于品种较多盘点工作量大的情况")));
    pd.tools.push_back(bandsTool(QStringLiteral("tolPdZlpdhzd|方式2-直录盘点汇总结果|bndPdZlpdhzd"), QStringLiteral("适用于品种较少盘点轻松的情况")));
    pd.tools.push_back(bandsTool(QStringLiteral("-")));
    pd.tools.push_back(bandsTool(QStringLiteral("tolPdKchc|库存核查")));
    pd.tools.push_back(bandsTool(QStringLiteral("tolPdSpkcLsz|商品库存变动流水账")));
    out.push_back(pd);
    out.push_back(bandsBand(QStringLiteral("bndPdFqbxpd"), {bandsDocTool("Fqpdd"), bandsDocTool("Pdhzd")}));
    out.push_back(bandsBand(QStringLiteral("bndPdZlpdhzd"), {QStringLiteral("tolPtpdd|普通盘点单|bndPtpdd")}));
    // Two captions here also stand in bndPd under other tool names. Clicks are told apart by name,
    // so each of these tools needs its own entry in the dispatcher.
    out.push_back(bandsBand(QStringLiteral("bndQtgnKc"),
                            {QStringLiteral("tolQtgnKcKccx|库存查询"), QStringLiteral("tolQtgnKcKchc|库存核查"),
                             QStringLiteral("tolQtgnKcSpkcLsz|商品库存变动流水账")}));
    out.push_back(bandsBand(QStringLiteral("bndQtgnCrm"), {QStringLiteral("tolQtgnCrmSendSm|发送短信")}));
    out.push_back(bandsBand(QStringLiteral("bndCzy"),
                            {QStringLiteral("tolPwd|更改我的密码"), QStringLiteral("-"), QStringLiteral("tolCzyZlgl|资料管理"),
                             QStringLiteral("tolJsZlgl|角色定义"), QStringLiteral("tolJsCzy|饰演角色的操作员"), QStringLiteral("tolCzyJs|操作员所饰演的角色")}));
    out.push_back(bandsBand(QStringLiteral("bndSzqc"),
                            {QStringLiteral("tolSzqcSetNowAsQc|将现在设为期初"), QStringLiteral("tolSzqcView|浏览每期期初的库存"),
                             QStringLiteral("tolSzqcCw|浏览每期期初的资产总表"), QStringLiteral("tolSzqcClearOldBill|清理旧帐")}));
    out.push_back(bandsBand(QStringLiteral("bndGszl"), {QStringLiteral("tolGsInfo|修改公司资料")}));
    out.push_back(bandsBand(QStringLiteral("bndPrinter"),
                            {QStringLiteral("tolUserDefPage|自定义纸张"), QStringLiteral("-"),
                             QStringLiteral("tolPrinterExportVsReport|导出所有自定义的打印格式文件"),
                             QStringLiteral("tolPrinterImportVsReport|导入自定义的打印格式文件")}));
    out.push_back(bandsBand(QStringLiteral("bndDatabase"), {QStringLiteral("tolDatabaseBackup|备份")}));
    // The customer display and cash drawer settings open nothing: both desktops leave
    // them off, as every tool without an action.
    out.push_back(bandsBand(QStringLiteral("bndHospital"), {QStringLiteral("tolHospitalSqlQuery|数据库查询分析器")}));
    return out;
}
} // namespace

const std::vector<CommandBandDef>& CommandBands(bool pictureDesktop)
{
    // Both tables are built on the first call, whichever is asked for, and live until the program
    // ends. References and pointers into them, such as FindCommandBand returns, therefore stay
    // valid and need no release.
    static const std::vector<CommandBandDef> desktop = bandsBuild(false);
    static const std::vector<CommandBandDef> pictures = bandsBuild(true);
    return pictureDesktop ? pictures : desktop;
}

const CommandBandDef* FindCommandBand(const QString& bandName, bool pictureDesktop)
{
    for (const CommandBandDef& b : CommandBands(pictureDesktop))
        if (b.name.compare(bandName, Qt::CaseInsensitive) == 0) return &b;
    return nullptr;
}

void BuildCommandBands(ActiveBar& mnuMain, bool pictureDesktop)
{
    for (const CommandBandDef& def : CommandBands(pictureDesktop)) {
        Band* band = mnuMain.AddBand(def.name, def.kind);
        for (const CommandToolDef& t : def.tools) {
            if (t.IsSeparator()) {
                band->AddSeparator();
                continue;
            }
            // The sub-band is passed by name, because bndMenu is added before the bands its tools
            // open.
            BandTool* tool = band->AddTool(t.name, t.caption, t.subBand);
            if (!t.description.isEmpty()) tool->SetDescription(t.description);
        }
    }
}

void ApplyDatabaseToolVisibility(ActiveBar& mnuMain, long lngArchitecture)
{
    Band* xtwh = mnuMain.FindBand(QStringLiteral("bndXtwh"));
    BandTool* tool = xtwh ? xtwh->FindTool(QStringLiteral("tolDatabase")) : nullptr;
    if (!tool) return;
    // Showing is set as well as hiding, so a second call after a change of mode puts the tool
    // right again.
    if (lngArchitecture == 0) tool->SetVisible(true);
    else if (lngArchitecture == 1) tool->SetVisible(false);
}

ActiveBar* MakeMainMenu(QWidget* owner, bool pictureDesktop)
{
    auto* mnuMain = new ActiveBar(owner, QStringLiteral("mnuMain"));
    BuildCommandBands(*mnuMain, pictureDesktop);
    // This must follow BuildCommandBands: before it the tool does not exist yet, and the call
    // would do nothing.
    ApplyDatabaseToolVisibility(*mnuMain, plngArchitecture);
    // One handler serves the whole menu. With mnuMain as the context object, the connection ends
    // when the control is destroyed.
    QObject::connect(mnuMain, &ActiveBar::ToolClick, mnuMain, [](const QString& toolName) { ExecToolByName(toolName); });
    return mnuMain;
}
