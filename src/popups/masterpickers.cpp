/*
 * Lets the user find a supplier, a customer or an income and expense item and returns the id of
 * the chosen row. The supplier and customer dialogs are thin shells around PartnerPickerEngine,
 * which builds its widgets into the dialog and takes the differences from a PartnerPickerKind; the
 * item dialog has its own code but shares the list helpers. A constructor builds the widgets,
 * loads the saved grid layout and leaves the lists empty, and Init then applies the id or name set
 * by the caller. Later clicks and typing refill a grid, and Choose stores the id before it
 * confirms. The grid layouts are saved on destruction.
 */
#include "masterpickers.h"
#include "data/dal.h"
#include "data/dialect.h"
#include "grids/gridexcel.h"
#include "grids/gridfw.h"
#include "grids/gridlayout.h"
#include "platform/bands.h"
#include "platform/conv.h"
#include "platform/formregistry.h"
#include "platform/msgbox.h"
#include "platform/treeview.h"
#include "platform/vsgrid.h"
#include "platform/widgets.h"
#include "popups/popupprotocol.h"
#include "popups/splist.h"
#include "rules/codes.h"
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace {
// Initialising these constants registers the forms at program start; the values themselves are not
// read again.
[[maybe_unused]] const bool kGysViewerRegistered = TVRN_REGISTER_FORM(frmpop_GysViewer);
[[maybe_unused]] const bool kKhViewerRegistered = TVRN_REGISTER_FORM(frmpop_KhViewer);
[[maybe_unused]] const bool kSzxmViewerRegistered = TVRN_REGISTER_FORM(frmpop_SzxmViewer);

// Qt reports the main Enter key as Key_Return and the one on the keypad as Key_Enter.
bool mpIsEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// The list behaviour that SetupPickerList adds, kept on the grid itself.
class PickerListFilter : public QObject {
public:
    // The grid is the filter's parent, so the filter is destroyed with it and the reference to the
    // grid stays valid for as long as events arrive.
    PickerListFilter(VSFlexGrid& grd, std::function<void()> choose) : QObject(&grd), m_grd(grd), m_choose(std::move(choose))
    {
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // Enter counts as a choice only while the list has the focus. The event ends here, so it
        // does not travel on to the dialog, which ignores Enter.
        if (e->type() == QEvent::KeyPress && mpIsEnter(static_cast<QKeyEvent*>(e)->key())) {
            if (m_choose) m_choose();
            return true;
        }
        // When the focus arrives and no data row is current, the first one becomes current, so
        // that Enter has something to choose. A grid holding only its header is left alone.
        if (e->type() == QEvent::FocusIn && m_grd.Rows() > m_grd.FixedRows() && m_grd.Row() < m_grd.FixedRows())
            m_grd.SetRow(m_grd.FixedRows());
        return QObject::eventFilter(o, e);
    }

private:
    VSFlexGrid& m_grd;
    std::function<void()> m_choose;
};

QWidget* mpBanner(QWidget* parent, const QString& text, QLabel*& label)
{
    // The label is handed back twice, through the reference for the caller's member and as the
    // result for the layout call.
    label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("lblBanner"));
    QFont f = label->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    label->setFont(f);
    return label;
}

QPushButton* mpButton(QWidget* parent, const char* name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    // Keeps Enter from clicking a focused button, which Qt would otherwise do inside a dialog.
    b->setAutoDefault(false);
    return b;
}

QProgressBar* mpProgress(QWidget* parent)
{
    auto* p = new QProgressBar(parent);
    p->setObjectName(QStringLiteral("pgbGoing"));
    p->setTextVisible(false);
    p->setMaximumWidth(160);
    // Stays hidden until FillPickerList shows it for the length of a fill.
    p->hide();
    return p;
}

// The tool names are the prefix plus a fixed ending, for example "mnuGysList1" and "GridSetting".
// mpListTool puts the same names together to recognise a click, so the two must change together.
void mpMenu(ActiveBar* bar, const QString& band, const QString& prefix)
{
    Band* b = bar->AddBand(band, Band::PopUp);
    b->AddTool(prefix + QStringLiteral("GridSetting"), QStringLiteral("表格设置"));
    b->AddTool(prefix + QStringLiteral("ExportExcel"), QStringLiteral("导出为Excel文件"));
}

// Runs the grid tools of a pop-up menu: true when the tool was one of the list's.
bool mpListTool(const QString& tool, const QString& prefix, VSFlexGrid& grd)
{
    if (tool.compare(prefix + QStringLiteral("GridSetting"), Qt::CaseInsensitive) == 0) {
        ShowGrdSetting(grd, QString());
        return true;
    }
    if (tool.compare(prefix + QStringLiteral("ExportExcel"), Qt::CaseInsensitive) == 0) {
        ExportGrdToExcel(grd, QStringLiteral("请键入文件名.xls"));
        return true;
    }
    // False tells the caller that the tool belongs to another list, so it can try the next one.
    return false;
}

// The column keys are the stem plus a field name, so "Tel" becomes "GysTel" for suppliers and
// "KhTel" for customers. The credit column and RowState are added only for a kind with withXyd.
std::vector<VSFlexGrid::ColumnSpec> partnerColumns(const PartnerPickerKind& k)
{
    using flex::flexDTDouble;
    const QString s = k.stem;
    std::vector<VSFlexGrid::ColumnSpec> c{{"Fix", "", 300, colclass::kSystem}};
    const struct {
        const char* field;
        const char* caption;
        int width;
    } cols[] = {{"Code", "类别号", 960},   {"Num", "编号", 915},        {"Name", "简称", 1620},  {"Qc", "全称", 2535},
                {"Tel", "电话", 945},      {"Fax", "传真", 900},        {"Mobile", "手机", 960}, {"Adr", "地址", 900},
                {"Yb", "邮编", 900},       {"Lxr", "联系人", 1095},     {"Email", "电子邮箱", 960},
                {"Web", "网址", 960},      {"QQ", "QQ", 960},           {"Msn", "MSN", 960},
                {"Alibaba", "阿里巴巴", 960}, {"Bank", "开户行", 990},  {"BankNum", "账号", 900},
                {"Sh", "纳税号", 900}};
    for (const auto& col : cols)
        c.push_back({s + QLatin1String(col.field), QString::fromUtf8(col.caption), col.width, colclass::kReadOnly});
    // Declared as a double, which makes mpAlignLeft align it to the right, unlike the text
    // columns.
    if (k.withXyd) c.push_back({s + QStringLiteral("Xyd"), QStringLiteral("信誉度"), 960, colclass::kReadOnly, false, flexDTDouble});
    c.push_back({s + QStringLiteral("Bz"), QStringLiteral("备注"), 2910, colclass::kReadOnly});
    // Choose and locate find the id through this key, so it has to stay the stem followed by "Id".
    c.push_back({s + QStringLiteral("Id"), s + QStringLiteral("Id"), int(k.idWidth), colclass::kSystem, true});
    if (k.withXyd) c.push_back({QStringLiteral("RowState"), QStringLiteral("RowState"), 960, colclass::kSystem, true});
    return c;
}

// Left alignment for every visible data column but the numeric ones.
void mpAlignLeft(VSFlexGrid& grd)
{
    // Column 0 is the fixed one and is skipped.
    for (int c = 1; c < grd.Cols(); ++c)
        if (grd.ColDataType(c) != flex::flexDTDouble) grd.SetColAlignment(c, flex::flexAlignLeftCenter);
        else grd.SetColAlignment(c, flex::flexAlignRightCenter);
}
} // namespace

// ---------------------------------------------------------------- list helpers

void SetupPickerList(VSFlexGrid& grd, ActiveBar* abrPopMenu, const QString& strMenuBand, const std::function<void()>& choose)
{
    grd.SetFixedCols(1);
    grd.SetFrozenCols(1);
    grd.SetEditable(flex::flexEDNone);
    grd.SetSelectionMode(flex::flexSelectionListBox);
    grd.SetExplorerBar(flex::flexExSortShowAndMove);
    grd.SetRowHeightMin(280);
    grd.ColWidthMin = 300;
    grd.AllowUserResizing = 1;
    // Reads the column types, so the caller must have defined the columns before this setup.
    mpAlignLeft(grd);
    VSFlexGrid* g = &grd;
    // The grid is also the context object of these connections, so they end with it. The lambda
    // holds its own copy of choose, which may be empty.
    QObject::connect(g, &VSFlexGrid::DblClick, g, [choose] {
        if (choose) choose();
    });
    // Moving sideways within a row changes nothing about the icons, so only a change of row
    // redraws them.
    QObject::connect(g, &VSFlexGrid::AfterRowColChange, g, [g](int oldRow, int, int newRow, int) {
        if (oldRow != newRow) ShowRowIcons(*g);
    });
    // Sorting moves the rows, so the first selected row is made current again, and the row colours
    // and icons are set anew for the new order.
    QObject::connect(g, &VSFlexGrid::AfterSort, g, [g](int, int) {
        if (g->SelectedRows() > 0) g->SetRow(g->SelectedRow(0));
        SetGrdRowsColor(*g, -1);
        ShowRowIcons(*g);
    });
    if (abrPopMenu) {
        // Button 2 is the right one. The band is looked up at the time of the click, and a missing
        // band opens nothing. The bar is captured as a bare pointer, so it has to live as long as
        // the grid can send mouse events.
        QObject::connect(g, &VSFlexGrid::MouseUp, g, [abrPopMenu, strMenuBand](int button, int, int, int) {
            if (button == 2)
                if (Band* b = abrPopMenu->Bands(strMenuBand)) b->PopupMenu();
        });
    }
    grd.installEventFilter(new PickerListFilter(grd, choose));
}

void FillPickerList(const RecordsetPtr& rs, VSFlexGrid& grd, QProgressBar* pgbGoing)
{
    // Without a recordset the grid stays as the caller left it; the searches in these dialogs have
    // already emptied it by then.
    if (!rs) return;
    if (pgbGoing) {
        // The extra 1 matters for an empty result: a range of 0 to 0 would turn the bar into Qt's
        // endless busy display, while 0 to 1 does not.
        pgbGoing->setRange(0, rs->RecordCount() + 1);
        pgbGoing->setValue(0);
        pgbGoing->show();
    }
    // One pass over the recordset; the bar shows the whole fill at once.
    FillGrdFromRs(rs, grd, false);
    if (pgbGoing) {
        pgbGoing->setValue(rs->RecordCount());
        pgbGoing->hide();
        pgbGoing->setValue(0);
    }
    SetGrdRowsColor(grd, -1);
    // Makes the first data row current if none is, so that a choice works straight after a fill.
    if (grd.Rows() > grd.FixedRows() && grd.Row() < grd.FixedRows()) grd.SetRow(grd.FixedRows());
    ShowRowIcons(grd);
}

long PickerListCurrentId(const VSFlexGrid& grd, const QString& strIdKey)
{
    const int row = grd.Row();
    // Returns -1 when no data row is current, which covers the header and an empty list, so
    // callers need no check of their own before reading the cell.
    if (row < grd.FixedRows() || row >= grd.Rows()) return -1;
    return long(conv::Val(grd.TextMatrix(row, grd.ColIndex(strIdKey))));
}

// ---------------------------------------------------------------- partner kinds

const PartnerPickerKind& GysPickerKind()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const PartnerPickerKind k{QStringLiteral("Gys"),
                                     QStringLiteral("frmpop_GysViewer"),
                                     QStringLiteral("供应商浏览器"),
                                     QStringLiteral("供应商分类"),
                                     QStringLiteral("请先选择一个供应商。"),
                                     false,
                                     1020,
                                     &GetGyslbIdByGysId};
    return k;
}

const PartnerPickerKind& KhPickerKind()
{
    // Apart from names and texts, customers differ by withXyd, which adds the credit and RowState
    // columns, by the width of the id column and by the function that finds the category.
    static const PartnerPickerKind k{QStringLiteral("Kh"),
                                     QStringLiteral("frmpop_KhViewer"),
                                     QStringLiteral("客户浏览器"),
                                     QStringLiteral("客户分类"),
                                     QStringLiteral("请先选择一个客户。"),
                                     true,
                                     555,
                                     &GetKhlbIdByKhId};
    return k;
}

// ---------------------------------------------------------------- partner engine

PartnerPickerEngine::PartnerPickerEngine(PopupDialog& dlg, const PartnerPickerKind& k, long& lngId, QString& strName)
    : QObject(&dlg), kind(k), m_dlg(dlg), m_id(lngId), m_name(strName)
{
    // The id and name are taken by reference because the caller sets them after construction, and
    // Choose has to write the id back. The stem goes into the object names, giving "grdGysList1"
    // for the first supplier list.
    const QString s = k.stem;
    dlg.setObjectName(k.formName);
    dlg.setWindowTitle(k.caption);
    dlg.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // The sizes are given in twips and converted to pixels.
    dlg.resize(8595 / flex::kTwipsPerPixel, 4725 / flex::kTwipsPerPixel);

    auto* top = new QHBoxLayout;
    top->addWidget(mpBanner(&dlg, k.caption, lblBanner));
    top->addStretch(1);
    pgbGoing = mpProgress(&dlg);
    top->addWidget(pgbGoing);
    btnOk = mpButton(&dlg, "btnOk", QStringLiteral("选择(&I)"));
    btnCancel = mpButton(&dlg, "btnCancel", QStringLiteral("取消(&U)"));
    top->addWidget(btnOk);
    top->addWidget(btnCancel);

    tabMain = new TabStrip(&dlg, QStringLiteral("tabMain"));
    auto* page0 = new QSplitter(Qt::Horizontal);
    tvwSyb = new TreeView(page0, QStringLiteral("tvwSyb"));
    tvwSyb->SetImageList(MakeLbTreeImages(tvwSyb));
    grdList1 = new VSFlexGrid(page0, QStringLiteral("grd") + s + QStringLiteral("List1"));
    page0->addWidget(tvwSyb);
    page0->addWidget(grdList1);
    // Extra width goes to the list, while the tree keeps its own.
    page0->setStretchFactor(1, 1);
    page0->setSizes({2400 / flex::kTwipsPerPixel, 6000 / flex::kTwipsPerPixel});
    auto* page1 = new QWidget;
    auto* lblWhere = new QLabel(QStringLiteral("搜索范围(&F)"), page1);
    cboSearchWhere = new ComboBox(page1, QStringLiteral("cboSearchWhere"));
    lblWhere->setBuddy(cboSearchWhere);
    auto* lblWhat = new QLabel(QStringLiteral("包含内容(&N)"), page1);
    txtSearchWhat = new TextBox(page1, QStringLiteral("txtSearchWhat"));
    txtSearchWhat->SetMaxLength(10);
    lblWhat->setBuddy(txtSearchWhat);
    grdList2 = new VSFlexGrid(page1, QStringLiteral("grd") + s + QStringLiteral("List2"));
    auto* row = new QHBoxLayout;
    row->addWidget(lblWhere);
    row->addWidget(cboSearchWhere);
    row->addSpacing(12);
    row->addWidget(lblWhat);
    row->addWidget(txtSearchWhat, 1);
    auto* l1 = new QVBoxLayout(page1);
    l1->setContentsMargins(2, 2, 2, 2);
    l1->addLayout(row);
    l1->addWidget(grdList2, 1);
    tabMain->AddTab(page0, QStringLiteral("分类查找(&1)"), QStringLiteral("Lb"));
    tabMain->AddTab(page1, QStringLiteral("模糊查找(&2)"), QStringLiteral("Search"));

    abrPopMenu = new ActiveBar(&dlg, QStringLiteral("abrPopMenu"));
    abrPopMenu->hide();
    mpMenu(abrPopMenu, QStringLiteral("pop") + s + QStringLiteral("List1"), QStringLiteral("mnu") + s + QStringLiteral("List1"));
    mpMenu(abrPopMenu, QStringLiteral("pop") + s + QStringLiteral("List2"), QStringLiteral("mnu") + s + QStringLiteral("List2"));

    auto* lay = new QVBoxLayout(&dlg);
    lay->setContentsMargins(4, 4, 4, 4);
    lay->addLayout(top);
    lay->addWidget(tabMain, 1);

    for (VSFlexGrid* g : {grdList1, grdList2}) {
        g->DefineColumns(partnerColumns(k));
        // Leaves just the header row, so the lists start empty.
        g->SetRows(1);
        // The menu band is derived from the grid's name: "grdGysList1" without its first three
        // letters gives "popGysList1", the band added above. Renaming a grid or a band on one side
        // only would leave the right click without a menu.
        SetupPickerList(*g, abrPopMenu, QStringLiteral("pop") + g->objectName().mid(3), [this] { Choose(); });
    }

    connect(btnOk, &QPushButton::clicked, this, [this] { Choose(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { Cancel(); });
    // ListCategory also runs from locate, and it ignores a node whose category is already listed.
    connect(tvwSyb, &TreeView::NodeClick, this, [this](TreeNode* n) { ListCategory(n); });
    connect(cboSearchWhere, &QComboBox::currentIndexChanged, this, [this](int) { Search(); });
    connect(txtSearchWhat, &QLineEdit::textChanged, this, [this](const QString&) { Search(); });
    connect(abrPopMenu, &ActiveBar::ToolClick, this, [this](const QString& t) { onToolClick(t); });
    // The engine is not the dialog itself, so it watches the dialog's key presses through a
    // filter.
    dlg.installEventFilter(this);

    // The load step: layouts, tree, search fields, then an empty search on tab 0.
    LoadGrdSetting(k.formName, *grdList1);
    LoadGrdSetting(k.formName, *grdList2);
    LoadLbTree(*tvwSyb, s, k.rootText);
    {
        // A combo box selects its first item as soon as it is added, which would start a search
        // halfway through the filling.
        const QSignalBlocker quiet(cboSearchWhere);
        // The order of these items must match the fields array in SearchSql: short name, own
        // number, full name.
        cboSearchWhere->AddItem(QStringLiteral("简称"));
        cboSearchWhere->AddItem(QStringLiteral("自编号"));
        cboSearchWhere->AddItem(QStringLiteral("全称"));
    }
    cboSearchWhere->SetListIndex(0);
    // Called directly because setting an index that is already 0 sends no signal.
    Search();
    // No category is listed yet, so the first click on any node has to pass the check in
    // ListCategory.
    m_listedKey.clear();
    tabMain->SetSelectedIndex(0);
    CentreOnScreen(dlg);
}

PartnerPickerEngine::~PartnerPickerEngine()
{
    // Needs both grids alive, so the engine must be destroyed before the dialog's child widgets.
    // The viewers' destructors see to that.
    SaveGrdSetting(kind.formName, *grdList1);
    SaveGrdSetting(kind.formName, *grdList2);
}

void PartnerPickerEngine::Init()
{
    // An id of -1 means that the caller knows only a name: it goes into the search box, whose
    // change signal fills the second list, and that tab is shown. Any other id is looked up in the
    // tree.
    if (m_id == -1) {
        txtSearchWhat->SetText(m_name);
        tabMain->SetSelectedIndex(1);
    } else {
        locate(m_id);
    }
}

void PartnerPickerEngine::locate(long lngId)
{
    // Ids of 0 or less name no partner, so the dialog opens with nothing listed.
    if (lngId <= 0) return;
    // -1 means that no category was found for this id.
    const long lb = kind.categoryOf(lngId);
    if (lb == -1) return;
    // Category keys end in "K", so category 7 is looked up as "7K".
    TreeNode* node = tvwSyb->Nodes().Find(QString::number(lb) + u'K');
    if (!node) return;  // its category is not in the tree: nothing is listed
    tvwSyb->SetSelectedItem(node);
    // The list is filled before the search for the row below, which reads the grid. If the id is
    // not among the rows, the selection made by the fill stays.
    ListCategory(node);
    const int idCol = grdList1->ColIndex(kind.stem + QStringLiteral("Id"));
    for (int r = grdList1->FixedRows(); r < grdList1->Rows(); ++r) {
        if (long(conv::Val(grdList1->TextMatrix(r, idCol))) == lngId) {
            grdList1->SetRow(r);
            // Filling has already made the first row current, so the selection of the other rows
            // is cleared to leave the wanted one alone.
            for (int o = grdList1->FixedRows(); o < grdList1->Rows(); ++o) grdList1->SetIsSelected(o, o == r);
            grdList1->ShowCell(r, 1);
            ShowRowIcons(*grdList1);
            break;
        }
    }
}

void PartnerPickerEngine::ListCategory(TreeNode* node)
{
    if (!node) return;
    node->EnsureVisible();
    // A second click on the listed category is ignored, which saves a query and keeps the current
    // row and sorting.
    if (node->Key().compare(m_listedKey, Qt::CaseInsensitive) == 0) return;
    m_listedKey = node->Key();
    const GrdRedrawOff once(*grdList1);
    grdList1->SetRows(grdList1->FixedRows());
    const long lb = NodeKeyId(node->Key());
    // The root has id 0 and no partners of its own. The list was emptied just before, so clicking
    // the root shows an empty list.
    if (lb == 0) return;
    const QString s = kind.stem;
    // For suppliers and category 7 this reads "select * from TGys where GysGyslbId = 7 order by
    // GysCode". The category can be put into the text because it is a number, unlike the typed
    // text in SearchSql.
    FillPickerList(GetRecordSetFromMainDB(QStringLiteral("select * from T%1 where %1%1lbId = %2 order by %1Code")
                                              .arg(s)
                                              .arg(lb)),
                   *grdList1, pgbGoing);
    // Comes after the fill, as the widths follow from the texts in the rows.
    fitNumbers(*grdList1);
}

void PartnerPickerEngine::fitNumbers(VSFlexGrid& grd) const
{
    // A telephone, fax or mobile number shows whole, however it is written.
    for (const char* field : {"Tel", "Fax", "Mobile"}) FitGrdColToText(grd, kind.stem + QLatin1String(field));
}

QString PartnerPickerEngine::SearchSql(QVariantList& params) const
{
    // Cleared first, so the parameters never outlast the statement they belong to, not even when
    // no statement is returned.
    params.clear();
    const QString text = txtSearchWhat->Text().trimmed();
    // Empty or blank text gives no statement, and Search then lists nothing instead of the whole
    // table.
    if (text.isEmpty()) return QString();
    static const char* const fields[] = {"Name", "Num", "Qc"};
    // A combo box without a selection reports -1, which is raised to 0 here and so means the short
    // name.
    const int i = qBound(0, cboSearchWhere->ListIndex(), 2);
    const QString col = kind.stem + QLatin1String(fields[i]);
    // The text is bound, not spliced, and looked for as typed: a quote is a quote, and
    // "%", "_" and a backslash are the characters themselves.
    params << QVariant(LikeContains(text));
    // The searched column also sorts the result: with index 1 for customers, both the condition
    // and the order use KhNum.
    return QStringLiteral("select * from T%1 where %2 order by %3").arg(kind.stem, SqlLike(col, QStringLiteral("?")), col);
}

// Runs for each change of the text or the field. The list is emptied before the statement is
// built, so deleting the text also clears the old hits.
void PartnerPickerEngine::Search()
{
    const GrdRedrawOff once(*grdList2);
    grdList2->SetRows(grdList2->FixedRows());
    QVariantList params;
    const QString sql = SearchSql(params);
    if (sql.isEmpty()) return;
    FillPickerList(GetRecordSetFromMainDBBound(sql, params), *grdList2, pgbGoing);
    fitNumbers(*grdList2);
}

void PartnerPickerEngine::Choose()
{
    // The open tab decides which list counts, so a row left current on the other tab is never
    // taken by mistake.
    VSFlexGrid* list = tabMain->SelectedIndex() == 1 ? grdList2 : grdList1;
    if (list->Row() < list->FixedRows() || list->Row() >= list->Rows()) {
        MsgBox(kind.noChoice, vb::vbOKOnly, QStringLiteral("提示信息"));
        return;
    }
    // Written only after the row check and before Confirm. A refused choice leaves the caller's id
    // untouched and the dialog open.
    m_id = PickerListCurrentId(*list, kind.stem + QStringLiteral("Id"));
    m_dlg.Confirm();
}

void PartnerPickerEngine::Cancel()
{
    // Raised before reject, so the flag is already set when the closing is announced.
    m_dlg.mblnIsCancel = true;
    m_dlg.reject();
}

void PartnerPickerEngine::onToolClick(const QString& tool)
{
    const QString p = QStringLiteral("mnu") + kind.stem;
    // The two prefixes differ, so a tool matches one list at most: "mnuKhList2ExportExcel" fails
    // for the first and exports the second.
    if (!mpListTool(tool, p + QStringLiteral("List1"), *grdList1)) mpListTool(tool, p + QStringLiteral("List2"), *grdList2);
}

bool PartnerPickerEngine::eventFilter(QObject* o, QEvent* e)
{
    if (o == &m_dlg && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        // Escape goes through Cancel so that the cancel flag is set, which QDialog's own handling
        // would not do.
        if (key == Qt::Key_Escape) {
            Cancel();
            return true;
        }
        if (mpIsEnter(key)) return true;  // Enter in the tree, the field list or the text box does nothing
    }
    // Other events, and those of other objects, go on unchanged.
    return QObject::eventFilter(o, e);
}

// The engine receives this dialog's own id and name members, so the caller keeps working with the
// dialog and never sees the engine.
frmpop_GysViewer::frmpop_GysViewer(QWidget* parent)
    : GysPickerPopup(parent), m_engine(new PartnerPickerEngine(*this, GysPickerKind(), mlngGysId, mstrGysName))
{
}
// Deleted here and not left to the parent's clean-up: the engine's destructor still reads the
// grids, and the base class may delete those first.
frmpop_GysViewer::~frmpop_GysViewer() { delete m_engine; }
void frmpop_GysViewer::Init() { m_engine->Init(); }

frmpop_KhViewer::frmpop_KhViewer(QWidget* parent)
    : KhPickerPopup(parent), m_engine(new PartnerPickerEngine(*this, KhPickerKind(), mlngKhId, mstrKhName))
{
}
// The same order as for suppliers: the layouts are saved while the grids still exist.
frmpop_KhViewer::~frmpop_KhViewer() { delete m_engine; }
void frmpop_KhViewer::Init() { m_engine->Init(); }

// ---------------------------------------------------------------- item picker

frmpop_SzxmViewer::frmpop_SzxmViewer(QWidget* parent) : PopupDialog(parent)
{
    setObjectName(QStringLiteral("frmpop_SzxmViewer"));
    setWindowTitle(QStringLiteral("收支项目浏览器"));
    resize(7530 / flex::kTwipsPerPixel, 5820 / flex::kTwipsPerPixel);
    auto* top = new QHBoxLayout;
    top->addWidget(mpBanner(this, QStringLiteral("收支项目浏览器"), lblBanner));
    top->addStretch(1);
    pgbGoing = mpProgress(this);
    top->addWidget(pgbGoing);
    btnOk = mpButton(this, "btnOk", QStringLiteral("选择(&I)"));
    btnCancel = mpButton(this, "btnCancel", QStringLiteral("取消(&U)"));
    top->addWidget(btnOk);
    top->addWidget(btnCancel);
    auto* lblWhere = new QLabel(QStringLiteral("搜索范围(&F)"), this);
    cboSearchWhere = new ComboBox(this, QStringLiteral("cboSearchWhere"));
    lblWhere->setBuddy(cboSearchWhere);
    auto* lblWhat = new QLabel(QStringLiteral("包含内容(&N)"), this);
    txtSearchWhat = new TextBox(this, QStringLiteral("txtSearchWhat"));
    txtSearchWhat->SetMaxLength(10);
    lblWhat->setBuddy(txtSearchWhat);
    auto* row = new QHBoxLayout;
    row->addWidget(lblWhere);
    row->addWidget(cboSearchWhere);
    row->addSpacing(12);
    row->addWidget(lblWhat);
    row->addWidget(txtSearchWhat, 1);
    grdView = new VSFlexGrid(this, QStringLiteral("grdView"));
    // The keys are the field names of TSzxm, apart from the fixed column and RowState. Choose
    // reads the id through "SzxmId".
    grdView->DefineColumns({{"Fix", "", 300, colclass::kSystem},
                            {"SzxmNum", "编号", 1590, colclass::kReadOnly},
                            {"SzxmName", "名称", 1620, colclass::kReadOnly},
                            {"SzxmBz", "备注", 1620, colclass::kReadOnly},
                            {"SzxmId", "SzxmId", 555, colclass::kSystem, true},
                            {"RowState", "RowState", 960, colclass::kSystem, true}});
    grdView->SetRows(1);
    abrPopMenu = new ActiveBar(this, QStringLiteral("abrPopMenu"));
    abrPopMenu->hide();
    mpMenu(abrPopMenu, QStringLiteral("popView"), QStringLiteral("mnuView"));
    // Follows DefineColumns, because the setup aligns columns by their type.
    SetupPickerList(*grdView, abrPopMenu, QStringLiteral("popView"), [this] { Choose(); });
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(4, 4, 4, 4);
    lay->addLayout(top);
    lay->addLayout(row);
    lay->addWidget(grdView, 1);

    connect(btnOk, &QPushButton::clicked, this, [this] { Choose(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { Cancel(); });
    connect(cboSearchWhere, &QComboBox::currentIndexChanged, this, [this](int) { Search(); });
    connect(txtSearchWhat, &QLineEdit::textChanged, this, [this](const QString&) { Search(); });
    connect(abrPopMenu, &ActiveBar::ToolClick, this, [this](const QString& t) { mpListTool(t, QStringLiteral("mnuView"), *grdView); });

    LoadGrdSetting(objectName(), *grdView);
    {
        // As in the partner dialogs, adding the first item would otherwise start a search at once.
        const QSignalBlocker quiet(cboSearchWhere);
        // SearchSql takes index 1 as the number and anything else as the name, so the order of
        // these two items matters.
        cboSearchWhere->AddItem(QStringLiteral("名称"));
        cboSearchWhere->AddItem(QStringLiteral("自编号"));
    }
    cboSearchWhere->SetListIndex(0);
    Search();
    CentreOnScreen(*this);
}

// The grid is a child widget and is deleted only after this body has run, so its layout can still
// be read.
frmpop_SzxmViewer::~frmpop_SzxmViewer() { SaveGrdSetting(objectName(), *grdView); }

void frmpop_SzxmViewer::Init()
{
    // Changing the index runs Search through its signal, so it is called directly only when the
    // index is already 0.
    if (cboSearchWhere->ListIndex() != 0) cboSearchWhere->SetListIndex(0);
    else Search();
    // A name that differs from the current text starts the search for it. With no name given the
    // box stays empty, and so does the list.
    txtSearchWhat->SetText(mstrSzxmName);
}

QString frmpop_SzxmViewer::SearchSql(QVariantList& params) const
{
    params.clear();
    const QString text = txtSearchWhat->Text().trimmed();
    if (text.isEmpty()) return QString();
    const QString col = cboSearchWhere->ListIndex() == 1 ? QStringLiteral("SzxmNum") : QStringLiteral("SzxmName");
    // The typed text travels as a bound value; only the column name, one of two constants, is put
    // into the statement.
    params << QVariant(LikeContains(text));
    return QStringLiteral("select * from TSzxm where %1 order by %2").arg(SqlLike(col, QStringLiteral("?")), col);
}

void frmpop_SzxmViewer::Search()
{
    const GrdRedrawOff once(*grdView);
    // Emptied first, so old hits vanish even when there is nothing to search for.
    grdView->SetRows(grdView->FixedRows());
    QVariantList params;
    const QString sql = SearchSql(params);
    if (sql.isEmpty()) return;
    FillPickerList(GetRecordSetFromMainDBBound(sql, params), *grdView, pgbGoing);
}

void frmpop_SzxmViewer::Choose()
{
    const int row = grdView->Row();
    // Covers an empty list and a current header row. The dialog stays open and mlngSzxmId keeps
    // its value.
    if (row < grdView->FixedRows() || row >= grdView->Rows()) {
        MsgBox(QStringLiteral("请先选择一个收支项目。"), vb::vbOKOnly, QStringLiteral("提示信息"));
        return;
    }
    mlngSzxmId = PickerListCurrentId(*grdView, QStringLiteral("SzxmId"));
    Confirm();
}

void frmpop_SzxmViewer::Cancel()
{
    mblnIsCancel = true;
    reject();
}

bool frmpop_SzxmViewer::eventFilter(QObject* o, QEvent* e) { return PopupDialog::eventFilter(o, e); }

void frmpop_SzxmViewer::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    // Goes through Cancel, because a plain reject would close the dialog without raising the
    // cancel flag.
    case Qt::Key_Escape: Cancel(); return;
    case Qt::Key_Return:
    case Qt::Key_Enter: return;  // Enter chooses only in the list
    default: PopupDialog::keyPressEvent(e);
    }
}
