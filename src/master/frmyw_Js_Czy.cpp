#include "frmyw_Js_Czy.h"
#include "data/dal.h"
#include "data/dialect.h"
#include "data/serverloss.h"
#include "engine/masterentry.h"
#include "engine/masterlist.h"
#include "grids/gridfw.h"
#include "grids/gridlayout.h"
#include "platform/bands.h"
#include "platform/conv.h"
#include "platform/err.h"
#include "platform/formregistry.h"
#include "platform/vsgrid.h"
#include "records/writer.h"
#include "rules/permissions.h"
#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace {
const QString kJsCzyForm = QStringLiteral("frmyw_Js_Czy");

using masterlist::ListColumn;

std::vector<ListColumn> jsCzyOperatorColumns(bool withMembership)
{
    std::vector<ListColumn> v = {
        {QStringLiteral("Fix"), QString(), 300, flex::flexAlignGeneral, flex::flexDTEmpty, false, 30},
        {QStringLiteral("CzyNum"), QStringLiteral("编号"), 800, flex::flexAlignLeftCenter, flex::flexDTString, false, 15},
        {QStringLiteral("CzyName"), QStringLiteral("姓名"), 1100, flex::flexAlignLeftCenter, flex::flexDTString, false, 15},
        {QStringLiteral("CzyYhm"), QStringLiteral("账号"), 1100, flex::flexAlignLeftCenter, flex::flexDTString, false, 15},
        {QStringLiteral("CzyBz"), QStringLiteral("备注"), 1400, flex::flexAlignLeftCenter, flex::flexDTString, false, 15},
    };
    if (withMembership)
        v.push_back({QStringLiteral("JsCzyId"), QStringLiteral("JsCzyId"), 900, flex::flexAlignGeneral, flex::flexDTEmpty, true, 30});
    v.push_back({QStringLiteral("CzyId"), QStringLiteral("CzyId"), 900, flex::flexAlignGeneral, flex::flexDTEmpty, true, 30});
    v.push_back({QStringLiteral("RowState"), QStringLiteral("RowState"), 900, flex::flexAlignGeneral, flex::flexDTEmpty, true, 30});
    return v;
}

bool jsCzyIsDataRow(const VSFlexGrid& g) { return g.Row() >= g.FixedRows() && g.Row() < g.Rows(); }

double jsCzyCell(const VSFlexGrid& g, int row, const char* key)
{
    return conv::Val(g.TextMatrix(row, g.ColIndex(QString::fromLatin1(key))));
}
} // namespace

void AddJsCzyRows(long lngJsId, const std::vector<long>& czyIds)
{
    MainTransaction t;
    if (!t.Active()) throw VbError(errnum::kAlreadyReported, QStringLiteral("无法开始事务。"));
    for (long czyId : czyIds) {
        RequireStep(AddJsCzy(lngJsId, czyId), QStringLiteral("AddJsCzy"));
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    if (!t.Commit()) throw VbError(errnum::kAlreadyReported, QStringLiteral("无法提交事务。"));
}

void DeleteJsCzyRows(const std::vector<double>& jsCzyIds)
{
    MainTransaction t;
    if (!t.Active()) throw VbError(errnum::kAlreadyReported, QStringLiteral("无法开始事务。"));
    ForgetCachedRights();
    for (double id : jsCzyIds) {
        RequireStep(ExecSql4MainDB(QStringLiteral("Delete from TJsCzy where JsCzyId=") + conv::NumText(id)),
                    QStringLiteral("Delete from TJsCzy"));
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    if (!t.Commit()) throw VbError(errnum::kAlreadyReported, QStringLiteral("无法提交事务。"));
    ForgetCachedRights();
}

frmyw_Js_Czy::frmyw_Js_Czy(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("饰演角色的操作员"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowSystemMenuHint);
    using masterlist::MasterListEngine;
    grdJs = new VSFlexGrid(this, QStringLiteral("grdJs"));
    MasterListEngine::SetupListGrid(
        *grdJs, {{QStringLiteral("Fix"), QString(), 300, flex::flexAlignGeneral, flex::flexDTEmpty, false, 30},
                 {QStringLiteral("JsNum"), QStringLiteral("编号"), 800, flex::flexAlignLeftCenter, flex::flexDTString, false, 15},
                 {QStringLiteral("JsName"), QStringLiteral("名称"), 1200, flex::flexAlignLeftCenter, flex::flexDTString, false, 15},
                 {QStringLiteral("JsBz"), QStringLiteral("备注"), 1400, flex::flexAlignLeftCenter, flex::flexDTString, false, 15},
                 {QStringLiteral("JsId"), QStringLiteral("JsId"), 900, flex::flexAlignGeneral, flex::flexDTEmpty, true, 30},
                 {QStringLiteral("RowState"), QStringLiteral("RowState"), 900, flex::flexAlignGeneral, flex::flexDTEmpty, true, 30}});
    grdJsCzy = new VSFlexGrid(this, QStringLiteral("grdJsCzy"));
    MasterListEngine::SetupListGrid(*grdJsCzy, jsCzyOperatorColumns(true));
    grdAllCzy = new VSFlexGrid(this, QStringLiteral("grdAllCzy"));
    MasterListEngine::SetupListGrid(*grdAllCzy, jsCzyOperatorColumns(false));
    // Several operators at a time are added or taken out.
    grdJsCzy->SetSelectionMode(flex::flexSelectionListBox);
    grdAllCzy->SetSelectionMode(flex::flexSelectionListBox);
    for (VSFlexGrid* g : {grdJs, grdJsCzy, grdAllCzy}) MasterListEngine::WireListGrid(*g);

    btnDel = new QPushButton(QStringLiteral("从上方列表删除(&F)"), this);
    btnDel->setObjectName(QStringLiteral("btnDel"));
    btnAdd = new QPushButton(QStringLiteral("添加到左方列表(&F)"), this);
    btnAdd->setObjectName(QStringLiteral("btnAdd"));
    connect(btnAdd, &QPushButton::clicked, this, [this] { btnAdd_Click(); });
    connect(btnDel, &QPushButton::clicked, this, [this] { btnDel_Click(); });

    auto* lay = new QGridLayout(this);
    auto label = [this](const QString& text, QWidget* buddy) {
        auto* l = new QLabel(text, this);
        l->setBuddy(buddy);
        return l;
    };
    lay->addWidget(label(QStringLiteral("角色列表(&L)"), grdJs), 0, 0);
    lay->addWidget(label(QStringLiteral("左方所选角色包含以下操作员(&L)"), grdJsCzy), 0, 1);
    lay->addWidget(label(QStringLiteral("所有的操作员(&L)"), grdAllCzy), 0, 2);
    lay->addWidget(grdJs, 1, 0, 2, 1);
    lay->addWidget(grdJsCzy, 1, 1);
    lay->addWidget(grdAllCzy, 1, 2);
    lay->addWidget(btnDel, 2, 1);
    lay->addWidget(btnAdd, 2, 2);
    lay->setRowStretch(1, 1);

    abrPopMenu = new ActiveBar(this, QStringLiteral("abrPopMenu"));
    abrPopMenu->hide();
    abrPopMenu->AddBand(QStringLiteral("popJs"), Band::PopUp)->AddTool(QStringLiteral("mnuJsGridSetting"), QStringLiteral("表格设置"));
    abrPopMenu->AddBand(QStringLiteral("popJsCzy"), Band::PopUp)->AddTool(QStringLiteral("tolJsCzyGridSetting"), QStringLiteral("表格设置"));
    abrPopMenu->AddBand(QStringLiteral("popAllCzy"), Band::PopUp)->AddTool(QStringLiteral("tolAllCzyGridSetting"), QStringLiteral("表格设置"));
    connect(abrPopMenu, &ActiveBar::ToolClick, this, &frmyw_Js_Czy::ExecPopTool);
    const std::pair<VSFlexGrid*, const char*> pops[] = {{grdJs, "popJs"}, {grdJsCzy, "popJsCzy"}, {grdAllCzy, "popAllCzy"}};
    for (const auto& [g, band] : pops) {
        const QString b = QString::fromLatin1(band);
        connect(g, &VSFlexGrid::MouseUp, this, [this, b](int button, int, int, int) {
            if (button == 2) abrPopMenu->Bands(b)->PopupMenu();
        });
    }
    connect(grdJs, &VSFlexGrid::AfterRowColChange, this, [this](int oldRow, int, int newRow, int) {
        if (oldRow != newRow) ShowJsCzy();
    });

    for (VSFlexGrid* g : {grdJs, grdJsCzy, grdAllCzy}) LoadGrdSetting(kJsCzyForm, *g);
    FillGrdFromRs(GetRecordSetFromMainDB(QStringLiteral("select * from TJs order by ") + SqlOrderText(QStringLiteral("JsNum")) + QStringLiteral(", JsId")), *grdJs, true);
    SetGrdRowsColor(*grdJs, -1);
    FillGrdFromRs(GetRecordSetFromMainDB(QStringLiteral("select * from TCzy where CzyId<>1 order by ") + SqlOrderText(QStringLiteral("CzyNum")) +
                                                 QStringLiteral(", CzyId")), *grdAllCzy, true);
    SetGrdRowsColor(*grdAllCzy, -1);
    ShowRowIcons(*grdAllCzy);
    // The first role's members are shown at once.
    if (grdJs->Rows() > grdJs->FixedRows()) grdJs->SetRow(grdJs->FixedRows());
    ShowRowIcons(*grdJs);
    resize(1000, 520);
}

frmyw_Js_Czy::~frmyw_Js_Czy() { unload(); }

void frmyw_Js_Czy::unload()
{
    if (m_unloaded) return;
    m_unloaded = true;
    for (VSFlexGrid* g : {grdJs, grdJsCzy, grdAllCzy}) SaveGrdSetting(kJsCzyForm, *g);
}

void frmyw_Js_Czy::ExecPopTool(const QString& toolName)
{
    const QString t = toolName.toLower();
    if (t == QLatin1String("mnujsgridsetting")) ShowGrdSetting(*grdJs, QString());
    else if (t == QLatin1String("toljsczygridsetting")) ShowGrdSetting(*grdJsCzy, QString());
    else if (t == QLatin1String("tolallczygridsetting")) ShowGrdSetting(*grdAllCzy, QString());
}

void frmyw_Js_Czy::ShowJsCzy()
{
    if (!jsCzyIsDataRow(*grdJs)) {
        grdJsCzy->SetRows(grdJsCzy->FixedRows());
        return;
    }
    const double jsId = jsCzyCell(*grdJs, grdJs->Row(), "JsId");
    FillGrdFromRs(GetRecordSetFromMainDB(QStringLiteral("select * from TJsCzy inner join TCzy on TJsCzy.JsCzyCzyId=TCzy.CzyId ") +
                                         QStringLiteral(" where JsCzyJsId=") + conv::NumText(jsId) + QStringLiteral(" order by ") +
                                         SqlOrderText(QStringLiteral("TCzy.CzyNum")) + QStringLiteral(", TCzy.CzyId")),
                  *grdJsCzy, true);
    SetGrdRowsColor(*grdJsCzy, -1);
    ShowRowIcons(*grdJsCzy);
}

void frmyw_Js_Czy::btnAdd_Click()
{
    if (m_busy || !jsCzyIsDataRow(*grdJs)) return;
    MainDbOperation operation;  // a lost server told once, the members read after the write included
    m_busy = true;
    btnAdd->setEnabled(false);
    btnDel->setEnabled(false);
    if (jsCzyIsDataRow(*grdAllCzy)) {
        std::vector<long> ids;
        for (int i = 0; i < grdAllCzy->SelectedRows(); ++i)
            ids.push_back(long(jsCzyCell(*grdAllCzy, grdAllCzy->SelectedRow(i), "CzyId")));
        try {
            AddJsCzyRows(long(jsCzyCell(*grdJs, grdJs->Row(), "JsId")), ids);
        } catch (...) {
            masterentry::ReportEntryFailure(QStringLiteral("frmyw_Js_Czy"), QStringLiteral("btnAdd_Click"));
        }
    }
    ShowJsCzy();
    btnAdd->setEnabled(true);
    btnDel->setEnabled(true);
    m_busy = false;
}

void frmyw_Js_Czy::btnDel_Click()
{
    if (m_busy || !jsCzyIsDataRow(*grdJs)) return;
    MainDbOperation operation;  // a lost server told once, the members read after the write included
    m_busy = true;
    btnAdd->setEnabled(false);
    btnDel->setEnabled(false);
    if (jsCzyIsDataRow(*grdJsCzy)) {
        std::vector<double> ids;
        for (int i = grdJsCzy->SelectedRows() - 1; i >= 0; --i)
            ids.push_back(jsCzyCell(*grdJsCzy, grdJsCzy->SelectedRow(i), "JsCzyId"));
        try {
            DeleteJsCzyRows(ids);
        } catch (...) {
            masterentry::ReportEntryFailure(QStringLiteral("frmyw_Js_Czy"), QStringLiteral("btnDel_Click"));
        }
    }
    ShowJsCzy();
    btnAdd->setEnabled(true);
    btnDel->setEnabled(true);
    m_busy = false;
}

frmyw_Czy_Js::frmyw_Czy_Js(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Form1"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowSystemMenuHint);
    resize(320, 240);
}

namespace {
const bool jsCzyFormsRegistered = [] {
    TVRN_REGISTER_FORM(frmyw_Js_Czy);
    TVRN_REGISTER_FORM(frmyw_Czy_Js);
    return true;
}();
} // namespace
