/*
 * Runs the customer and supplier windows with one class, their differences being held in the two
 * PartnerKind records of KhWindowKind and GysWindowKind. A click on a tree node lists its records
 * through reloadList, and a change of the current row goes to onRowChanged, which empties the
 * three detail grids and loads them for the new record. Menu commands arrive in ExecTool by tool
 * name. Commands that write go through helpers that report failures, and then bring the tree or
 * list up to date from what is stored. mstrListedSybKey holds the key of the listed node; clearing
 * it makes the next node click read the list again.
 */
#include "partnerwindow.h"
#include "forms/formfocus.h"
#include "data/errlog.h"
#include "data/commitoutcome.h"
#include "data/dal.h"
#include "data/serverloss.h"
#include "data/dialect.h"
#include "categorylist.h"
#include "masterentry.h"
#include "mastersearch.h"
#include "popups/popupprotocol.h"
#include "master/frmyw_Lb.h"
#include "grids/combos.h"
#include "grids/gridexcel.h"
#include "grids/gridfw.h"
#include "grids/scannedfigure.h"
#include "grids/gridlayout.h"
#include "master/partnerforms.h"
#include "platform/bands.h"
#include "platform/conv.h"
#include "platform/err.h"
#include "platform/formregistry.h"
#include "platform/imagelist.h"
#include "platform/msgbox.h"
#include "platform/popupdialog.h"
#include "platform/treeview.h"
#include "platform/vsgrid.h"
#include "platform/widgets.h"
#include "popups/lbdialogs.h"
#include "popups/pricekindpics.h"
#include "master/quickpartner.h"
#include "popups/splist.h"
#include "records/master_writers.h"
#include "records/writer.h"
#include "rules/codes.h"
#include "rules/permissions.h"
#include "rules/refcheck.h"
#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QMdiSubWindow>
#include <QSplitter>
#include <QVBoxLayout>
#include <algorithm>

namespace partnerwin {

namespace {
const QString kInfoTitle = QStringLiteral("提示信息");
const QString kProgramTitle = QStringLiteral("TVRN");
const QString kExportName = QStringLiteral("请键入文件名.xls");

// Tool names, band names, node keys and column keys are all matched without regard to case.
bool same(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// A telephone, fax or mobile number: shown whole, however it is written.
bool isNumberText(const char* field) { return qstrcmp(field, "Tel") == 0 || qstrcmp(field, "Fax") == 0 || qstrcmp(field, "Mobile") == 0; }

// Builds the main list's columns for the stem s. A key such as "KhName" is also the database
// column that onValidateEdit puts into its update statement, so a key can't be renamed by itself.
// The seventh value, the indent, decides editing: 0 lets the user type in the cell, anything else
// is refused by BeforeEdit.
std::vector<masterlist::ListColumn> partnerColumns(const QString& s, bool credit)
{
    const int L = flex::flexAlignLeftCenter, R = flex::flexAlignRightCenter, G = flex::flexAlignGeneral,
              C = flex::flexAlignCenterCenter;
    const int S = flex::flexDTString, D = flex::flexDTDouble, B = flex::flexDTBoolean, E = flex::flexDTEmpty;
    // The code has indent 15 and can't be typed over, because it is given out by the category
    // commands; number and short name have 0 and are open to editing.
    std::vector<masterlist::ListColumn> c = {{QStringLiteral("Fix"), QString(), 300, G, E, false, 30},
                                             {s + QStringLiteral("Code"), QStringLiteral("类别号"), 1100, L, S, false, 15},
                                             {s + QStringLiteral("Num"), QStringLiteral("编号"), 900, L, S, false, 0},
                                             {s + QStringLiteral("Name"), QStringLiteral("简称"), 1500, L, S, false, 0}};
    // The numbers' columns hold "0755-12345678" in the list's 9.75-point type.
    const char* const texts[][3] = {{"Qc", "全称", "2400"},       {"Tel", "电话", "1400"},     {"Fax", "传真", "1400"},
                                    {"Mobile", "手机", "1400"},   {"Adr", "地址", "2400"},     {"Yb", "邮编", "800"},
                                    {"Lxr", "联系人", "900"},     {"Email", "电子邮箱", "1500"}, {"Web", "网址", "1500"},
                                    {"QQ", "QQ", "1100"},         {"Msn", "MSN", "1500"},      {"Alibaba", "阿里巴巴", "1300"},
                                    {"Bank", "开户行", "1500"},   {"BankNum", "账号", "1700"}, {"Sh", "纳税号", "1700"}};
    // Each entry holds suffix, caption and width as text. With the stem "Kh", {"Tel", "电话",
    // "1400"} becomes the key "KhTel" with width 1400, and isNumberText sets the last value to
    // true.
    for (const auto& t : texts)
        c.push_back({s + QString::fromLatin1(t[0]), QString::fromUtf8(t[1]), QString::fromLatin1(t[2]).toInt(), L, S, false, 0,
                     isNumberText(t[0])});
    // The credit figure exists for customers alone, and onValidateEdit handles its column under
    // the same hasCredit condition.
    if (credit) c.push_back({s + QStringLiteral("Xyd"), QStringLiteral("信誉度"), 900, R, D, false, 0});
    c.push_back({s + QStringLiteral("Bz"), QStringLiteral("备注"), 2000, L, S, false, 0});
    // The stem occurs twice in this key, as in "KhDefUseKhSpDj". onValidateEdit composes the same
    // text to recognise a tick column, so both places must agree.
    c.push_back({s + QStringLiteral("DefUse") + s + QStringLiteral("SpDj"), QStringLiteral("默认取约定价"), 1200, C, B, false, 0});
    c.push_back({s + QStringLiteral("AutoUpdate") + s + QStringLiteral("SpDj"),
                 credit ? QStringLiteral("自动更新售价目录") : QStringLiteral("自动更新进价目录"), 1500, C, B, false, 0});
    // Hidden from the user, yet CurrentRecordId, rowOfId and the cell edits all read the record's
    // id from this column.
    c.push_back({s + QStringLiteral("Id"), s + QStringLiteral("Id"), 600, G, E, true, 30});
    if (credit) c.push_back({QStringLiteral("RowState"), QStringLiteral("RowState"), 600, G, E, true, 30});
    return c;
}

// The contact page: the ten texts of T<stem>lxr, editable, and the hidden id.
std::vector<masterlist::ListColumn> lxrColumns(const QString& s)
{
    // With the stem "Kh" the prefix is "Khlxr", giving keys such as "KhlxrName". These are
    // database column names as well, since the contact edits write to the column named by the key.
    const QString l = s + QStringLiteral("lxr");
    std::vector<masterlist::ListColumn> c = {{QStringLiteral("Fix"), QString(), 300, flex::flexAlignGeneral, flex::flexDTEmpty, false, 30}};
    const char* const texts[][3] = {{"Name", "姓名", "1000"},  {"Zw", "职位", "1000"},      {"Tel", "电话", "1600"},
                                    {"Fax", "传真", "1600"},   {"Mobile", "手机", "1600"},  {"Email", "电子邮箱", "1500"},
                                    {"QQ", "QQ", "1100"},      {"Msn", "MSN", "1500"},      {"Alibaba", "阿里巴巴", "1300"},
                                    {"Bz", "备注", "2400"}};
    for (const auto& t : texts)
        c.push_back({l + QString::fromLatin1(t[0]), QString::fromUtf8(t[1]), QString::fromLatin1(t[2]).toInt(),
                     flex::flexAlignLeftCenter, flex::flexDTString, false, 0, isNumberText(t[0])});
    // The contact commands read the id of the row they change or delete from this hidden column.
    c.push_back({l + QStringLiteral("Id"), l + QStringLiteral("Id"), 600, flex::flexAlignGeneral, flex::flexDTEmpty, true, 30});
    return c;
}

// The goods columns that open the agreed-price and the history pages.
std::vector<masterlist::ListColumn> goodsColumns()
{
    std::vector<masterlist::ListColumn> c = {{QStringLiteral("Fix"), QString(), 300, flex::flexAlignGeneral, flex::flexDTEmpty, false, 30}};
    const char* const texts[][3] = {{"SpCode", "类别码", "1100"}, {"SpPicture", "图片", "900"}, {"SpTm", "条码", "1500"},
                                    {"SpNum", "自编号", "1100"},  {"SpName", "名称", "2000"},   {"SpGgxh", "规格型号", "1200"},
                                    {"SpJldw", "单位", "700"}};
    // Indent 15 keeps goods data from being typed over on both pages. The picture column has it
    // too, and wirePages lets that one open by its key.
    for (const auto& t : texts)
        c.push_back({QString::fromLatin1(t[0]), QString::fromUtf8(t[1]), QString::fromLatin1(t[2]).toInt(), flex::flexAlignLeftCenter,
                     flex::flexDTString, false, 15});
    return c;
}

// The indent is left to the caller because the same kind of column is editable as an agreed price
// (0) and fixed in the history (15).
masterlist::ListColumn numberColumn(const QString& key, const QString& caption, int indent)
{
    return {key, caption, 1000, flex::flexAlignRightCenter, flex::flexDTDouble, false, indent};
}
// Serves for ids that the code reads from a row but the user doesn't see; the key doubles as the
// caption.
masterlist::ListColumn hiddenColumn(const QString& key)
{
    return {key, key, 600, flex::flexAlignGeneral, flex::flexDTEmpty, true, 30};
}

// Lists the goods columns first and then those of the agreement. The price has indent 0 and can be
// edited, as can the customers' extra KhSpDfhh text; the update time has 15 and can't.
std::vector<masterlist::ListColumn> infoColumns(bool kh)
{
    std::vector<masterlist::ListColumn> c = goodsColumns();
    const QString p = kh ? QStringLiteral("KhSp") : QStringLiteral("GysSp");
    if (kh) c.push_back({QStringLiteral("KhSpDfhh"), QStringLiteral("对方货号"), 1200, flex::flexAlignLeftCenter, flex::flexDTString, false, 0});
    c.push_back(numberColumn(p + QStringLiteral("Dj"), QStringLiteral("单价"), 0));
    c.push_back({p + QStringLiteral("EDate"), QStringLiteral("更新时间"), 2400, flex::flexAlignLeftCenter, flex::flexDTString, false, 15});
    c.push_back(hiddenColumn(kh ? QStringLiteral("KhspId") : QStringLiteral("GysspId")));
    c.push_back(hiddenColumn(QStringLiteral("SpId")));
    return c;
}

// The keys are put together from the document's line prefix: "PfxsdMx" with "Pfj" gives
// "PfxsdMxPfj", next to "PfxsdMxSl" and "PfxsdMxJe". No column has indent 0, so nothing in the
// history can be typed over.
std::vector<masterlist::ListColumn> historyColumns(const QString& mx, const QString& price, const QString& date)
{
    std::vector<masterlist::ListColumn> c = goodsColumns();
    c.push_back(numberColumn(mx + price, QStringLiteral("单价"), 15));
    c.push_back(numberColumn(mx + QStringLiteral("Sl"), QStringLiteral("数量"), 15));
    c.push_back(numberColumn(mx + QStringLiteral("Je"), QStringLiteral("金额"), 15));
    c.push_back({date, QStringLiteral("购货时间"), 2400, flex::flexAlignLeftCenter, flex::flexDTString, false, 15});
    c.push_back(hiddenColumn(QStringLiteral("SpId")));
    return c;
}

// The pages of a kind: its contact table, agreed prices (T<stem>Sp) and the lines of
// its documents `doc` (wholesale sales, purchase receipts) with their price `price`.
void setPages(PartnerKind& p, const QString& doc, const QString& price, const QString& defaultPrice, const QString& infoWord)
{
    // The stem and hasCredit are read here, so a kind has to set them before it calls setPages.
    const bool kh = p.hasCredit;
    const QString a = p.stem + QStringLiteral("Sp"), t = QStringLiteral("T") + a;
    const QString mx = doc + QStringLiteral("Mx");
    p.lxrColumns = lxrColumns(p.stem);
    p.infoColumns = infoColumns(kh);
    p.historyColumns = historyColumns(mx, price, doc + QStringLiteral("Date"));
    p.side = kh ? agreedprices::Side::Kh : agreedprices::Side::Gys;
    p.infoTable = t;
    // For customers a is "KhSp" and t is "TKhSp", so the join reads "TKhSp inner join TSp on
    // TKhSp.KhSpSpId=TSp.SpId".
    const QString join = QStringLiteral("select * from ") + t + QStringLiteral(" inner join TSp on ") + t + u'.' + a +
                         QStringLiteral("SpId=TSp.SpId ");
    // Ends in an open comparison, "TKhSp.KhSpKhId=" for customers, to which FillInfo appends the
    // partner's id and the sort order.
    p.infoLoadSql = join + QStringLiteral("where ") + t + u'.' + a + p.stem + QStringLiteral("Id=");
    // Selects one agreement by its own id, "TKhSp.KhSpId=" for customers. InitRowById appends the
    // id to show the row it has just written.
    p.infoRowSql = join + QStringLiteral(" where ") + t + u'.' + a + QStringLiteral("Id=");
    p.defaultPrice = defaultPrice;
    p.infoWord = infoWord;
    // Joins the lines to their goods and to their document, and filters by the document's partner.
    // For customers %1 is "PfxsdMx", %2 is "Pfxsd" and %3 is "Kh", so the text ends in
    // "TPfxsd.PfxsdKhId=" and waits for the id.
    p.historyHeadSql = QStringLiteral("select * from (T%1 inner join TSp on T%1.%1SpId=TSp.SpId)  inner join T%2 on T%1.%1%2Id=T%2.%2Id "
                                      " where T%2.%2%3Id=")
                           .arg(mx, doc, p.stem);
    // FillHistory places the partner's id between head and tail; the tail puts the newest
    // documents first.
    p.historyTailSql = QStringLiteral(" Order by T%1.%1Date Desc").arg(doc);
    p.historyDate = doc + QStringLiteral("Date");
}

// Inserts one record under a code chosen by codedtree::AddRecordAt and returns the new id. The
// arguments go by position, and the customer's call has f.xyd after the name where the supplier's
// has nothing, so a new field has to be placed in each call separately.
long insertPartner(const PartnerKind& k, long lbId, const QString& code, const PartnerFields& f)
{
    if (k.hasCredit)
        return TKh_Addnew(lbId, code, f.num, f.name, f.xyd, f.qc, f.tel, f.fax, f.mobile, f.adr, f.yb, f.lxr, f.email, f.web,
                          f.qq, f.msn, f.alibaba, f.bank, f.bankNum, f.sh, f.bz, f.defUse, f.autoUpdate);
    return TGys_Addnew(lbId, code, f.num, f.name, f.qc, f.tel, f.fax, f.mobile, f.adr, f.yb, f.lxr, f.email, f.web, f.qq,
                       f.msn, f.alibaba, f.bank, f.bankNum, f.sh, f.bz, f.defUse, f.autoUpdate);
}
} // namespace

// Gives an empty text when the grid has no such column, so an id read through it becomes 0. The
// row isn't checked here; callers pass one that they know to be inside the grid.
QString CellText(const VSFlexGrid& g, int row, const QString& key)
{
    const int c = g.ColIndex(key);
    return c < 0 ? QString() : g.TextMatrix(row, c);
}

// Runs a write under the window's form name and the command's name. On false the callers show no
// failure message of their own; they leave the grid alone or look whether the category still
// exists.
bool WriteStep(const PartnerKind& k, const char* proc, const std::function<void()>& body)
{
    return categorylist::ReportedStep(k.formName, proc, body);
}

const PartnerKind& KhWindowKind()
{
    // Built at the first call and kept until the program ends, so windows may hold on to the
    // reference and pointers into its column lists.
    static const PartnerKind k = [] {
        PartnerKind p;
        p.formName = QStringLiteral("frmyw_Kh_Syb");
        p.caption = QStringLiteral("客户管理");
        p.stem = QStringLiteral("Kh");
        p.word = QStringLiteral("客户");
        p.tree = &codedtree::KhTree();
        p.listGrid = QStringLiteral("grdKhList");
        // Takes the stem set above, so it can't move ahead of that assignment.
        p.columns = partnerColumns(p.stem, true);
        // Split at "|" in build(); the order must be contacts, agreed prices, history, as in the
        // arrays there.
        p.tabCaptions = QStringLiteral("其它联系人&1|售价目录&2|销售历史&3");
        p.infoStem = QStringLiteral("SellInfo");
        p.historyStem = QStringLiteral("SellHistory");
        p.listMenuCaption = QStringLiteral("客户(&G)");
        p.infoMenuCaption = QStringLiteral("售价目录(&B)");
        p.historyMenuCaption = QStringLiteral("销售历史(&H)");
        p.listBandCaption = QStringLiteral("客户右键菜单");
        p.infoBandCaption = QStringLiteral("销售信息右键菜单");
        p.historyBandCaption = QStringLiteral("销售历史右键菜单");
        p.infoRight = QStringLiteral("KhSjml_Gl");
        p.findForm = QStringLiteral("frmyw_Kh_Find");
        p.newForm = QStringLiteral("frmyw_Kh_New");
        // Selects the category dialog with price settings and the tree pictures that show them; a
        // supplier category has just a name.
        p.priceKinds = true;
        p.hasCredit = true;
        p.infoCopyTools = true;
        // Comes last because setPages derives its tables, queries and columns from the stem and
        // hasCredit.
        setPages(p, QStringLiteral("Pfxsd"), QStringLiteral("Pfj"), QStringLiteral("SpPfj"), QStringLiteral("售价"));
        return p;
    }();
    return k;
}

// Differs from the customers in more than names: it has no credit figure, no price kinds and no
// copying of prices, but its history can be printed.
const PartnerKind& GysWindowKind()
{
    static const PartnerKind k = [] {
        PartnerKind p;
        p.formName = QStringLiteral("frmyw_Gys_Syb");
        p.caption = QStringLiteral("供应商管理");
        p.stem = QStringLiteral("Gys");
        p.word = QStringLiteral("供应商");
        p.tree = &codedtree::GysTree();
        p.listGrid = QStringLiteral("grdGysList");
        p.columns = partnerColumns(p.stem, false);
        p.tabCaptions = QStringLiteral("其它联系人&1|进价目录&2|采购历史&3");
        p.infoStem = QStringLiteral("BuyInfo");
        p.historyStem = QStringLiteral("BuyHistory");
        p.listMenuCaption = QStringLiteral("供应商(&G)");
        p.infoMenuCaption = QStringLiteral("进价目录(&B)");
        p.historyMenuCaption = QStringLiteral("采购历史(&H)");
        p.listBandCaption = QStringLiteral("供应商右键菜单");
        p.infoBandCaption = QStringLiteral("货源信息右键菜单");
        p.historyBandCaption = QStringLiteral("采购历史右键菜单");
        p.infoRight = QStringLiteral("GysJjml_Gl");
        p.findForm = QStringLiteral("frmyw_Gys_Find");
        p.newForm = QStringLiteral("frmyw_Gys_New");
        p.historyPrintTools = true;
        setPages(p, QStringLiteral("Cgjhd"), QStringLiteral("Jhj"), QStringLiteral("SpJhj"), QStringLiteral("进价"));
        return p;
    }();
    return k;
}

// The 999 is fixed text. ListInsert compares with codedtree::kMaxRecordsInLb, so a change of that
// constant doesn't reach this message.
QString LimitMessage(const PartnerKind& kind)
{
    return QStringLiteral("同一个分类下不允许存在999个以上的") + kind.word + u'。';
}

void UpdateKhCategory(long lngKhlbId, const QString& strName, bool blnKhPriceSameStep, long lngDefPrice)
{
    // Columns and values are matched by position, so both lists must keep the same order and
    // length.
    codedtree::UpdateCategory(codedtree::KhTree(), lngKhlbId,
                              {QStringLiteral("KhlbName"), QStringLiteral("KhlbKhPriceSameStep"), QStringLiteral("KhlbDefPrice")},
                              {TrimBlanks(strName), int(GetBolAsInt(blnKhPriceSameStep)), qlonglong(lngDefPrice)});
}

// ---------------------------------------------------------------- frame

PartnerWindow::PartnerWindow(const PartnerKind& kind, QWidget* parent) : QWidget(parent), m_kind(kind)
{
    setObjectName(kind.formName);
    setWindowTitle(kind.caption);
    // Comes before Form_Load, which already works on the tabs, bands, tree and grids made here.
    build();
    Form_Load();
}

// Covers a window that is destroyed without having been closed; after a close the second
// Form_Unload returns at once.
PartnerWindow::~PartnerWindow() { Form_Unload(); }

void PartnerWindow::closeEvent(QCloseEvent* event)
{
    // The layouts are saved while the window is closing, before the base class handles the event.
    Form_Unload();
    QWidget::closeEvent(event);
}

// Prefixes the stem: col("Id") is "KhId" for customers and "GysId" for suppliers.
QString PartnerWindow::col(const char* suffix) const { return m_kind.stem + QString::fromLatin1(suffix); }

// Loading and saving of layouts both go through this list, so a grid left out here would neither
// restore nor keep its layout.
std::vector<VSFlexGrid*> PartnerWindow::layoutGrids() const { return {grdList, grdInfo, grdHistory, grdLxr}; }

void PartnerWindow::build()
{
    // The bar has to exist before buildBands adds to it.
    mnuMain = new ActiveBar(this, QStringLiteral("mnuMain"));
    buildBands();

    tvwSyb = new TreeView(this, QStringLiteral("tvwSyb"));
    tvwSyb->SetImageList(m_kind.priceKinds ? MakeKhLbTreeImages(tvwSyb) : MakeLbTreeImages(tvwSyb));
    // The tree takes the same MIME type that rows dragged out of a grid carry; the drop handler
    // then checks which grid they came from.
    tvwSyb->SetOLEDropMimeType(kGridRowsMimeType);
    grdList = new VSFlexGrid(this, m_kind.listGrid);
    masterlist::MasterListEngine::SetupListGrid(*grdList, m_kind.columns);
    masterlist::MasterListEngine::WireListGrid(*grdList);
    grdList->SetEditable(flex::flexEDKbdMouse);
    // Lets several rows be selected, which MoveToLb uses to move them to another category in one
    // go.
    grdList->SetSelectionMode(flex::flexSelectionListBox);
    grdList->SetRowDragging(true);

    tabMain = new TabStrip(this, QStringLiteral("tabMain"));
    const QStringList captions = m_kind.tabCaptions.split(u'|');
    // The arrays below run in parallel, one entry per page: 0 is contacts, 1 agreed prices, 2
    // history. Form_Load hides page 1 by its number, so the order can't change in one place alone.
    const QString grids[] = {QStringLiteral("grdLxr"), QStringLiteral("grd") + m_kind.infoStem,
                             QStringLiteral("grd") + m_kind.historyStem};
    const QString bands[] = {QStringLiteral("bndLxr"), QStringLiteral("bnd") + m_kind.infoStem,
                             QStringLiteral("bnd") + m_kind.historyStem};
    const QString keys[] = {QStringLiteral("Lxr"), m_kind.infoStem, m_kind.historyStem};
    // Pointers to the members themselves, so that the loop can fill grdLxr, grdInfo and grdHistory
    // as it creates the grids.
    VSFlexGrid** gridSlots[] = {&grdLxr, &grdInfo, &grdHistory};
    // The AfterEdit handlers keep these pointers, so the lists they point to must live as long as
    // the grids; that is why they lead into m_kind and not to local copies.
    const std::vector<masterlist::ListColumn>* columns[] = {&m_kind.lxrColumns, &m_kind.infoColumns, &m_kind.historyColumns};
    for (int i = 0; i < 3; ++i) {
        auto* page = new QWidget(tabMain);
        page->setObjectName(QStringLiteral("pag") + keys[i]);
        auto* g = new VSFlexGrid(page, grids[i]);
        masterlist::MasterListEngine::SetupListGrid(*g, *columns[i]);
        g->SetRowHeightMin(350);
        masterlist::MasterListEngine::WireListGrid(*g);
        auto* pl = new QVBoxLayout(page);
        pl->setContentsMargins(0, 0, 0, 0);
        pl->addWidget(g);
        // value() gives an empty caption if tabCaptions has fewer than three parts, where plain
        // indexing would fail.
        tabMain->AddTab(page, captions.value(i), keys[i]);
        *gridSlots[i] = g;
        // Copied for the handler, which runs long after the bands array has gone out of scope.
        const QString band = bands[i];
        connect(g, &VSFlexGrid::MouseUp, this, [this, band](int button, int, int, int) {
            if (button == 2) mnuMain->Bands(band)->PopupMenu();
        });
        // A number typed into a cell shows whole too.
        connect(g, &VSFlexGrid::AfterEdit, this, [g, c = columns[i]] { masterlist::MasterListEngine::FitTextColumns(*g, *c); });
    }

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    lay->addWidget(mnuMain->MenuBarWidget());
    auto* split = new QSplitter(Qt::Horizontal, this);
    split->setObjectName(QStringLiteral("splMain"));
    split->addWidget(tvwSyb);
    auto* right = new QSplitter(Qt::Vertical, split);
    right->addWidget(grdList);
    right->addWidget(tabMain);
    right->setStretchFactor(0, 3);
    right->setStretchFactor(1, 2);
    split->addWidget(right);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 4);
    lay->addWidget(split, 1);
    resize(1100, 680);

    connect(mnuMain, &ActiveBar::ToolClick, this, &PartnerWindow::ExecTool);
    // Tools are enabled or disabled at the moment a band opens, so selection changes needn't
    // update the menus.
    connect(mnuMain, &ActiveBar::BandOpen, this, &PartnerWindow::EnableBandTools);
    connect(tvwSyb, &TreeView::NodeClick, this, &PartnerWindow::tvwSyb_NodeClick);
    connect(tvwSyb, &TreeView::MouseUp, this, [this](int button, int, int, int) {
        if (button == 2) mnuMain->Bands(QStringLiteral("bndSyb"))->PopupMenu();
    });
    connect(tvwSyb, &TreeView::OLEDragDrop, this,
            [this](TreeNode* node, const QMimeData* data, bool& accepted) {
                // The order of the tests matters: tvwSyb_OLEDragDrop asks the user and moves
                // records, so it may run only once the data is known to be rows dragged from this
                // window's own list.
                accepted = data && IsRowDragOf(*data, *grdList) && tvwSyb_OLEDragDrop(node);
            });
    connect(grdList, &VSFlexGrid::MouseUp, this, [this](int button, int, int, int) {
        if (button == 2) mnuMain->Bands(QStringLiteral("bnd") + m_kind.stem + QStringLiteral("List"))->PopupMenu();
    });
    connect(grdList, &VSFlexGrid::AfterRowColChange, this, [this](int oldRow, int, int newRow, int) { onRowChanged(oldRow, newRow); });
    // Refuses the heading rows and every column whose indent isn't 0, which covers the code and
    // the hidden ids.
    connect(grdList, &VSFlexGrid::BeforeEdit, this,
            [this](int row, int c, bool& cancel) { cancel = row < grdList->FixedRows() || grdList->ColIndent(c) != 0; });
    connect(grdList, &VSFlexGrid::ValidateEdit, this, &PartnerWindow::onValidateEdit);
    connect(grdList, &VSFlexGrid::AfterEdit, this, [this] { masterlist::MasterListEngine::FitTextColumns(*grdList, m_kind.columns); });
    connect(grdList, &VSFlexGrid::DblClick, this, [this] {
        const int c = grdList->Col();
        // A double click on an editable column (indent 0) is left to the cell editor; on a column
        // such as the code, with indent 15, it opens the record's dialog.
        if (c >= 0 && grdList->ColIndent(c) > 0) ListEdit();
    });
    // Must follow the loop above, because it connects handlers to the three page grids.
    wirePages();
}

// Creates the popup menus and the menu bar. The tool names are composed from the kind's stems,
// "tolKhListFind" for example, and ExecTool and EnableBandTools compose them again to recognise
// them, so a name has to change in all of these places.
void PartnerWindow::buildBands()
{
    const QString s = m_kind.stem;
    Band* menu = mnuMain->AddBand(QStringLiteral("bndMenu"), Band::MenuBar);
    Band* syb = mnuMain->AddBand(QStringLiteral("bndSyb"), Band::PopUp, QStringLiteral("目录右键菜单"));
    syb->AddTool(QStringLiteral("tolSybInsertBrother"), QStringLiteral("插入同级类别"));
    syb->AddTool(QStringLiteral("tolSybInsertChild"), QStringLiteral("插入下级类别"));
    syb->AddTool(QStringLiteral("tolSybEdit"), QStringLiteral("修改"));
    syb->AddTool(QStringLiteral("tolSybDel"), QStringLiteral("删除"));

    const QString lt = QStringLiteral("tol") + s + QStringLiteral("List");
    Band* list = mnuMain->AddBand(QStringLiteral("bnd") + s + QStringLiteral("List"), Band::PopUp, m_kind.listBandCaption);
    list->AddTool(lt + QStringLiteral("Find"), QStringLiteral("查找") + m_kind.word + QStringLiteral("(&F)"));
    list->AddSeparator();
    list->AddTool(lt + QStringLiteral("Insert"), QStringLiteral("插入"));
    list->AddTool(lt + QStringLiteral("Edit"), QStringLiteral("修改"));
    list->AddTool(lt + QStringLiteral("Del"), QStringLiteral("删除"));
    list->AddSeparator();
    list->AddTool(lt + QStringLiteral("MoveUp"), QStringLiteral("上移"));
    list->AddTool(lt + QStringLiteral("MoveDown"), QStringLiteral("下移"));
    list->AddSeparator();
    list->AddTool(lt + QStringLiteral("Change2Lb"), QStringLiteral("迁移到其他分类下"));
    list->AddSeparator();
    list->AddTool(lt + QStringLiteral("GridSetting"), QStringLiteral("表格设置"));
    list->AddTool(QStringLiteral("mnu") + s + QStringLiteral("ListExportExcel"), QStringLiteral("导出为Excel文件"));

    Band* lxr = mnuMain->AddBand(QStringLiteral("bndLxr"), Band::PopUp, QStringLiteral("其它联系人右键菜单"));
    lxr->AddTool(QStringLiteral("tolLxrNew"), QStringLiteral("增加"));
    lxr->AddTool(QStringLiteral("tolLxrDel"), QStringLiteral("删除"));
    lxr->AddSeparator();
    lxr->AddTool(QStringLiteral("tolLxrGridSetting"), QStringLiteral("表格设置"));
    lxr->AddTool(QStringLiteral("mnuLxrExportExcel"), QStringLiteral("导出为Excel文件"));

    const QString it = QStringLiteral("tol") + m_kind.infoStem;
    Band* info = mnuMain->AddBand(QStringLiteral("bnd") + m_kind.infoStem, Band::PopUp, m_kind.infoBandCaption);
    info->AddTool(it + QStringLiteral("New"), QStringLiteral("增加"));
    info->AddTool(it + QStringLiteral("Del"), QStringLiteral("删除"));
    info->AddSeparator();
    info->AddTool(it + QStringLiteral("Preview"), QStringLiteral("预览"));
    info->AddTool(it + QStringLiteral("Print"), QStringLiteral("打印"));
    // Created for customers alone; ExecTool tests the same flag before it runs these two commands.
    if (m_kind.infoCopyTools) {
        info->AddSeparator();
        info->AddTool(it + QStringLiteral("CopyTo"), QStringLiteral("把选中商品的售价同步到..."));
        info->AddTool(it + QStringLiteral("CopyAllTo"), QStringLiteral("把整个售价目录同步到..."));
    }
    info->AddSeparator();
    info->AddTool(it + QStringLiteral("GridSetting"), QStringLiteral("表格设置"));
    info->AddTool(QStringLiteral("mnu") + m_kind.infoStem + QStringLiteral("ExportExcel"), QStringLiteral("导出为Excel文件"));

    const QString ht = QStringLiteral("tol") + m_kind.historyStem;
    Band* hist = mnuMain->AddBand(QStringLiteral("bnd") + m_kind.historyStem, Band::PopUp, m_kind.historyBandCaption);
    // Only the supplier kind sets this flag, so the customers' history menu opens without preview
    // and print.
    if (m_kind.historyPrintTools) {
        hist->AddTool(ht + QStringLiteral("Preview"), QStringLiteral("预览"));
        hist->AddTool(ht + QStringLiteral("Print"), QStringLiteral("打印"));
        hist->AddSeparator();
    }
    hist->AddTool(ht + QStringLiteral("GridSetting"), QStringLiteral("表格设置"));
    hist->AddTool(QStringLiteral("mnu") + m_kind.historyStem + QStringLiteral("ExportExcel"), QStringLiteral("导出为Excel文件"));

    // The third argument names the popup band that the menu entry opens, so the popups are built
    // first and then attached here.
    menu->AddTool(QStringLiteral("tolPopSyb"), QStringLiteral("目录(&I)"), QStringLiteral("bndSyb"));
    menu->AddTool(QStringLiteral("tolPop") + s + QStringLiteral("List"), m_kind.listMenuCaption,
                  QStringLiteral("bnd") + s + QStringLiteral("List"));
    menu->AddTool(QStringLiteral("tolPopLxr"), QStringLiteral("其它联系人(&P)"), QStringLiteral("bndLxr"));
    // Form_Load looks this entry up by name to hide it from an operator without the right to the
    // agreed prices.
    menu->AddTool(QStringLiteral("tolPop") + m_kind.infoStem, m_kind.infoMenuCaption, QStringLiteral("bnd") + m_kind.infoStem);
    menu->AddTool(QStringLiteral("tolPop") + m_kind.historyStem, m_kind.historyMenuCaption,
                  QStringLiteral("bnd") + m_kind.historyStem);
    menu->AddTool(QStringLiteral("tolExit"), QStringLiteral("退出(&U)"));
}

void PartnerWindow::Form_Load()
{
    // Without the right the agreed-price page, its band's menu entry and its loader
    // are withheld until the window is opened again.
    m_infoOffered = CanUseFunction(m_kind.infoRight);
    // Tab 1 is the agreed-price page, by the order of the arrays in build().
    tabMain->setTabVisible(1, m_infoOffered);
    mnuMain->Bands(QStringLiteral("bndMenu"))->Tools(QStringLiteral("tolPop") + m_kind.infoStem)->SetVisible(m_infoOffered);
    // With no key listed, the first node click reads its records even if that node is already
    // selected.
    mstrListedSybKey.clear();
    for (VSFlexGrid* g : layoutGrids()) LoadGrdSetting(m_kind.formName, *g);
    LoadSybTree();
}

void PartnerWindow::Form_Unload()
{
    if (m_unloaded) return;
    // Set before any of the work, so that a second call from the destructor finds it done.
    m_unloaded = true;
    // The search form goes with its window (saving its layout); so does the goods browser.
    delete m_find.data();
    UnloadSpViewer();
    // The grids are child widgets and still exist here, whether the call comes from closeEvent or
    // from the destructor.
    for (VSFlexGrid* g : layoutGrids()) SaveGrdSetting(m_kind.formName, *g);
}

// Finds the command by comparing the tool's name with each known name in turn; a name that fits
// none does nothing. The copy and print branches also test the kind's flag, so they can't run for
// a kind whose menu lacks them.
void PartnerWindow::ExecTool(const QString& t)
{
    const QString s = m_kind.stem;
    const QString lt = QStringLiteral("tol") + s + QStringLiteral("List");
    const auto is = [&](const QString& key) { return same(t, key); };
    if (is(QStringLiteral("tolSybInsertBrother"))) InsertSybNode(false);
    else if (is(QStringLiteral("tolSybInsertChild"))) InsertSybNode(true);
    else if (is(QStringLiteral("tolSybEdit"))) EditSybNode();
    else if (is(QStringLiteral("tolSybDel"))) DelSybNode();
    else if (is(lt + QStringLiteral("Find"))) ShowFind();
    else if (is(lt + QStringLiteral("Insert"))) ListInsert();
    else if (is(lt + QStringLiteral("Edit"))) ListEdit();
    else if (is(lt + QStringLiteral("Del"))) ListDel();
    else if (is(lt + QStringLiteral("MoveUp"))) ListMoveUp();
    else if (is(lt + QStringLiteral("MoveDown"))) ListMoveDown();
    else if (is(lt + QStringLiteral("Change2Lb"))) ListChange2Lb();
    else if (is(lt + QStringLiteral("GridSetting"))) ShowGrdSetting(*grdList, QString());
    else if (is(QStringLiteral("mnu") + s + QStringLiteral("ListExportExcel"))) ExportGrdToExcel(*grdList, kExportName);
    else if (is(QStringLiteral("tolLxrGridSetting"))) ShowGrdSetting(*grdLxr, QString());
    else if (is(QStringLiteral("mnuLxrExportExcel"))) ExportGrdToExcel(*grdLxr, kExportName);
    else if (is(QStringLiteral("tol") + m_kind.infoStem + QStringLiteral("GridSetting"))) ShowGrdSetting(*grdInfo, QString());
    else if (is(QStringLiteral("mnu") + m_kind.infoStem + QStringLiteral("ExportExcel"))) ExportGrdToExcel(*grdInfo, kExportName);
    else if (is(QStringLiteral("tol") + m_kind.historyStem + QStringLiteral("GridSetting"))) ShowGrdSetting(*grdHistory, QString());
    else if (is(QStringLiteral("mnu") + m_kind.historyStem + QStringLiteral("ExportExcel")))
        ExportGrdToExcel(*grdHistory, kExportName);
    else if (is(QStringLiteral("tolLxrNew"))) AddLxr();
    else if (is(QStringLiteral("tolLxrDel"))) DelLxr();
    else if (is(QStringLiteral("tol") + m_kind.infoStem + QStringLiteral("New"))) OpenSpViewer4Info();
    else if (is(QStringLiteral("tol") + m_kind.infoStem + QStringLiteral("Del"))) DelInfo();
    else if (is(QStringLiteral("tol") + m_kind.infoStem + QStringLiteral("Preview"))) PrintInfo(true);
    else if (is(QStringLiteral("tol") + m_kind.infoStem + QStringLiteral("Print"))) PrintInfo(false);
    else if (m_kind.infoCopyTools && is(QStringLiteral("tol") + m_kind.infoStem + QStringLiteral("CopyTo"))) CopyInfoTo(false);
    else if (m_kind.infoCopyTools && is(QStringLiteral("tol") + m_kind.infoStem + QStringLiteral("CopyAllTo"))) CopyInfoTo(true);
    else if (m_kind.historyPrintTools && is(QStringLiteral("tol") + m_kind.historyStem + QStringLiteral("Preview"))) PrintHistory(true);
    else if (m_kind.historyPrintTools && is(QStringLiteral("tol") + m_kind.historyStem + QStringLiteral("Print"))) PrintHistory(false);
    else if (is(QStringLiteral("tolExit"))) {
        // Inside an MDI area the surrounding sub-window is closed, so that no empty frame remains;
        // standing alone, the window closes itself.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
        else close();
    }
}

void PartnerWindow::ShowFind()
{
    // One search form per window, modeless, owned by the main frame and unloaded with
    // this window; it keeps its criteria and results while hidden.
    if (!m_find) {
        // Held by a unique_ptr until its type is confirmed, so an object of another class is
        // destroyed when the method returns early.
        std::unique_ptr<QWidget> made(formregistry::Create(m_kind.findForm));
        auto* f = qobject_cast<mastersearch::SearchWindow*>(made.get());
        if (!f) return TellFormUnavailable(m_kind.findForm);
        // Ownership passes to the parent window set in the next statement; keeping it in the
        // unique_ptr as well would delete the form at the end of this block.
        made.release();
        // The flags are passed along because setParent without them would turn the form into an
        // embedded child widget. It also hides the form, so show() has to come later.
        f->setParent(window(), f->windowFlags() | Qt::Window);
        // Tells the search which window is to show a located record.
        f->frmTarget = this;
        m_find = f;
    }
    m_find->show();
    m_find->raise();
    m_find->activateWindow();
}

mastersearch::SearchWindow* PartnerWindow::FindForm() const { return m_find.data(); }

// Tests that the current row is a data row. Commands that read ids or texts from the current row
// depend on it, since the row can be a heading or lie outside an empty list.
bool PartnerWindow::HasListRow() const
{
    return grdList->Rows() > grdList->FixedRows() && grdList->Row() >= grdList->FixedRows() && grdList->Row() < grdList->Rows();
}

// Returns 0 when there is no current data row, and callers treat 0 as no record.
long PartnerWindow::CurrentRecordId() const
{
    return HasListRow() ? long(conv::Val(CellText(*grdList, grdList->Row(), col("Id")))) : 0;
}

void PartnerWindow::EnableBandTools(const QString& strBandName)
{
    Band* band = mnuMain->FindBand(strBandName);
    // A band unknown to the bar leaves everything as it is.
    if (!band) return;
    TreeNode* node = tvwSyb->SelectedItem();
    // The root's key has the id 0 and stands for no stored category, so commands that change a
    // category or file a record in it are off there.
    const bool category = node && NodeKeyId(node->Key()) != 0;
    const bool row = HasListRow();
    const auto enable = [band](const QString& tool, bool on) {
        // Tools that the kind doesn't have are passed over, such as "CopyTo" for suppliers, so one
        // list of names serves both kinds.
        if (BandTool* t = band->FindTool(tool)) t->SetEnabled(on);
    };
    const auto detailRow = [](const VSFlexGrid* g) { return g->Rows() > g->FixedRows() && g->Row() >= g->FixedRows(); };
    if (same(strBandName, QStringLiteral("bndSyb"))) {
        // A child can be added under the root too, so any selected node is enough here.
        if (node) enable(QStringLiteral("tolSybInsertChild"), true);
        for (const char* t : {"tolSybInsertBrother", "tolSybEdit", "tolSybDel"}) enable(QString::fromLatin1(t), category);
    } else if (same(strBandName, QStringLiteral("bnd") + m_kind.stem + QStringLiteral("List"))) {
        const QString lt = QStringLiteral("tol") + m_kind.stem + QStringLiteral("List");
        enable(lt + QStringLiteral("Insert"), category);
        for (const char* t : {"Edit", "Del", "Change2Lb"}) enable(lt + QString::fromLatin1(t), row);
        // Records listed under the root belong to no stored category: their codes give
        // them no places to exchange.
        for (const char* t : {"MoveUp", "MoveDown"}) enable(lt + QString::fromLatin1(t), row && listsCategory());
    } else if (same(strBandName, QStringLiteral("bnd") + m_kind.infoStem)) {
        const QString it = QStringLiteral("tol") + m_kind.infoStem;
        enable(it + QStringLiteral("New"), row);
        for (const char* t : {"Del", "Preview", "Print", "CopyTo"}) enable(it + QString::fromLatin1(t), detailRow(grdInfo));
    } else if (same(strBandName, QStringLiteral("bndLxr"))) {
        enable(QStringLiteral("tolLxrNew"), row);
        enable(QStringLiteral("tolLxrDel"), detailRow(grdLxr));
    }
}

// ---------------------------------------------------------------- tree

void PartnerWindow::setNodePicture(TreeNode* node, long lngDefPrice, bool blnSameStep)
{
    if (!m_kind.priceKinds) return;  // the supplier categories keep 7 and 8
    // One picture stands for both the default price and the same-step flag; it is used for the
    // normal and the selected state alike.
    const int pic = KhlbPictureIndex(lngDefPrice, blnSameStep);
    node->SetImage(pic);
    node->SetSelectedImage(pic);
}

void PartnerWindow::LoadSybTree()
{
    categorylist::ReloadTreeKeepingNode(*tvwSyb, [this] {
        // Customers hand over KhLbPictureOfRow as well, so that each category gets its price
        // picture while the tree is loaded.
        if (m_kind.priceKinds) LoadLbTree(*tvwSyb, m_kind.stem, m_kind.word + QStringLiteral("分类"), KhLbPictureOfRow);
        else LoadLbTree(*tvwSyb, m_kind.stem, m_kind.word + QStringLiteral("分类"));
    });
}

void PartnerWindow::RefreshSybTree()
{
    LoadSybTree();
    // Without this, a selected node that was already listed would keep its old rows, because
    // tvwSyb_NodeClick skips a key it has listed.
    mstrListedSybKey.clear();
    if (TreeNode* n = tvwSyb->SelectedItem()) tvwSyb_NodeClick(n);
}

// Null when nothing is listed or the listed key is no longer in the tree. It can differ from the
// selected node, which is why ListInsert asks here.
TreeNode* PartnerWindow::listedNode() const { return mstrListedSybKey.isEmpty() ? nullptr : tvwSyb->Nodes().Find(mstrListedSybKey); }

// Adds a category below the selected node or beside it. The dialog supplies the name,
// codedtree::AddCategory settles the code and stores the row, and the node is added to the tree
// only after that write succeeded. Returns false when nothing was added.
bool PartnerWindow::InsertSybNode(bool blnIsChild)
{
    if (m_kind.priceKinds) tvwSyb->setFocus();
    TreeNode* sel = tvwSyb->SelectedItem();
    if (!sel) return false;
    // A sibling goes under the selected node's parent. The root has none, so the next test refuses
    // a sibling there while a child is allowed.
    TreeNode* parent = blnIsChild ? sel : sel->Parent();
    if (!parent) return false;
    QString name;
    bool flag = false;
    long price = 0;
    if (m_kind.priceKinds) {
        frmyw_Kh_Lb dlg(this);
        dlg.blnIsEdit = false;
        const bool saved = ShowPopup(dlg);
        tvwSyb->setFocus();
        if (!saved) return false;
        name = dlg.strName;
        flag = dlg.blnKhPriceSameStep;
        price = dlg.menmKhlbDefPrice;
    } else if (!AskLbName(false, name, this)) {
        return false;
    }
    // Is 0 under the root, which marks a top-level category.
    const long parentId = NodeKeyId(parent->Key());
    QString code;
    long id = 0;
    // The number among the children is counted as stored, under the table's lock, so
    // that two workstations never hand out one code.
    MainDbOperation operation;  // a lost server told once, the reads after the write included
    if (!WriteStep(m_kind, "InsertSybNode", [&] {
            // The inner function receives the code chosen for the new category and inserts the
            // row; the same code comes back in `code` for the node's label.
            id = codedtree::AddCategory(*m_kind.tree, parentId,
                                        [&](const QString& c) {
                                            return m_kind.priceKinds ? TKhlb_Addnew(parentId, c, name, flag, price)
                                                                     : TGyslb_Addnew(parentId, c, name);
                                        },
                                        code, TrimBlanks(name));
        })) {
        // The write may have failed because the parent was deleted elsewhere, and then the tree is
        // read again. The root isn't a stored category, so it is left out of this check.
        if (parentId != 0 && categorylist::LbGone(*m_kind.tree, parentId)) RefreshSybTree();
        return false;
    }
    // Keys are the id followed by "K", and the label is code, blank, name: id 12 with code "0103"
    // gives the key "12K" and a label starting "0103 ". Pictures 7 and 8 are replaced for
    // customers two statements below.
    TreeNode* n = tvwSyb->Nodes().Add(parent->Key(), tvw::Child, QString::number(id) + u'K', code + u' ' + name, 7, 8);
    // The tag keeps the bare code; EditSybNode needs it to separate the name from the label.
    n->SetTag(code);
    setNodePicture(n, price, flag);
    parent->SetExpanded(true);
    if (m_kind.priceKinds) tvwSyb->setFocus();
    return true;
}

bool PartnerWindow::EditSybNode()
{
    TreeNode* n = tvwSyb->SelectedItem();
    if (!n || NodeKeyId(n->Key()) == 0) return false;
    const long id = NodeKeyId(n->Key());
    // Cuts the code and one blank off the label: "0102 华东" has 7 characters and the tag "0102" has
    // 4, so the last 7 - 4 - 1 = 2 are the name.
    QString name = n->Text().right(n->Text().size() - n->Tag().size() - 1);
    if (m_kind.priceKinds) {
        frmyw_Kh_Lb dlg(this);
        dlg.blnIsEdit = true;
        dlg.lngKhlbId = id;
        dlg.strName = name;
        if (!ShowPopup(dlg)) return false;
        MainDbOperation operation;  // a lost server told once, the reads after the write included
        if (!WriteStep(m_kind, "EditSybNode",
                       [&] { UpdateKhCategory(id, dlg.strName, dlg.blnKhPriceSameStep, dlg.menmKhlbDefPrice); })) {
            // Reads the tree again if the category was deleted elsewhere; after any other failure
            // the node stays as it was.
            if (categorylist::LbGone(*m_kind.tree, id)) RefreshSybTree();
            return false;
        }
        // The code doesn't change with an edit, so the label is rebuilt from the tag and the new
        // name.
        n->SetText(n->Tag() + u' ' + dlg.strName);
        setNodePicture(n, dlg.menmKhlbDefPrice, dlg.blnKhPriceSameStep);
        return true;
    }
    if (!AskLbName(true, name, this)) return false;
    MainDbOperation operation;  // a lost server told once, the reads after the write included
    // Suppliers' categories have no price settings, so the name alone is written.
    if (!WriteStep(m_kind, "EditSybNode", [&] { codedtree::RenameCategory(*m_kind.tree, id, name); })) {
        if (categorylist::LbGone(*m_kind.tree, id)) RefreshSybTree();
        return false;
    }
    n->SetText(n->Tag() + u' ' + name);
    return true;
}

void PartnerWindow::DelSybNode()
{
    MainDbOperation operation;  // a lost server told once, the reads after the write included
    categorylist::DeleteSelectedCategory(*tvwSyb, *m_kind.tree, m_kind.formName, mstrListedSybKey);
    // Lists the node that is selected now. If its key equals mstrListedSybKey, the click just
    // recolours the rows instead of reading them again.
    if (TreeNode* s = tvwSyb->SelectedItem()) tvwSyb_NodeClick(s);
}

void PartnerWindow::tvwSyb_NodeClick(TreeNode* node)
{
    if (!node) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    node->EnsureVisible();
    // A second click on the listed node doesn't read the database. Code that needs a fresh list
    // clears mstrListedSybKey first or calls reloadList directly.
    if (!same(node->Key(), mstrListedSybKey)) {
        // Stored before the call, because reloadList builds its query from this key.
        mstrListedSybKey = node->Key();
        reloadList(0);
    } else {
        SetGrdRowsColor(*grdList, -1);
    }
    // Qt stacks override cursors, so each one set must be restored; a return added between the two
    // would leave the wait cursor on.
    QApplication::restoreOverrideCursor();
}

// Reads the listed node's records again. lngCurrentId names the record to make current, with 0 for
// none in particular, and intFallbackRow is the row position handed over for when there is no such
// record. The callback loads the detail pages for the row that results.
void PartnerWindow::reloadList(long lngCurrentId, int intFallbackRow)
{
    categorylist::ReloadList(*grdList, categorylist::ListSqlOfNode(*m_kind.tree, mstrListedSybKey), col("Id"), lngCurrentId, intFallbackRow,
                             [this](int oldRow, int newRow) { onRowChanged(oldRow, newRow); });
    masterlist::MasterListEngine::FitTextColumns(*grdList, m_kind.columns);
}

// The result is negative when the list doesn't hold the id, so callers test it before using it as
// a row.
int PartnerWindow::rowOfId(long lngId) const { return categorylist::RowOfId(*grdList, col("Id"), lngId); }

bool PartnerWindow::tvwSyb_OLEDragDrop(TreeNode* node)
{
    TreeNode* source = tvwSyb->SelectedItem();
    // Nothing is moved unless this confirms the drop. After that the drop counts as accepted even
    // if the move is refused, because MoveToLb shows its own message.
    if (!categorylist::ConfirmDropOnNode(*tvwSyb, *grdList, node, m_kind.word)) return false;
    MoveToLb(NodeKeyId(node->Key()), source->Tag(), node->Tag());
    return true;
}

// ---------------------------------------------------------------- records

void PartnerWindow::onRowChanged(int oldRow, int newRow)
{
    // Moves between columns of one row also arrive here, and they don't need the pages read again.
    if (oldRow == newRow) return;
    ShowRowIcons(*grdList);
    // Emptied before anything is loaded, so that the previous record's contacts and prices don't
    // stay beside the new one when the row is a heading or a query fails.
    for (VSFlexGrid* g : {grdInfo, grdLxr, grdHistory}) g->SetRows(g->FixedRows());
    if (newRow < grdList->FixedRows() || newRow >= grdList->Rows()) return;
    const long id = long(conv::Val(CellText(*grdList, newRow, col("Id"))));
    LoadLxr(id);
    // Without the right the prices aren't even read, which goes further than hiding the page.
    if (m_infoOffered) LoadInfo(id);
    LoadHistory(id);
}

// Checks an edited cell and writes it at once. Each branch fills params with the new value first
// and the id last, and may set its own sql; the shared part below runs the statement in a
// transaction. If a step fails, the old text returns and the edit is cancelled.
void PartnerWindow::onValidateEdit(int row, int c, bool& cancel)
{
    MainDbOperation operation;  // the check and the write: a lost server told once
    const QString key = grdList->ColKey(c);
    const long id = long(conv::Val(CellText(*grdList, row, col("Id"))));
    const QString before = grdList->TextMatrix(row, c);
    const QString edited = grdList->EditText();
    const QString table = QStringLiteral("T") + m_kind.stem;
    const QString idCol = col("Id");
    // Restores the old text, cancels the edit and then explains why. It returns nothing, so
    // `return refuse(...)` leaves the handler in one statement.
    const auto refuse = [&](const QString& msg) {
        grdList->SetEditText(before);
        cancel = true;
        MsgBox(msg, vb::vbOKOnly, kInfoTitle);
    };
    QString sql;
    QVariantList params;
    const bool num = same(key, col("Num")), name = same(key, col("Name"));
    if (num || name) {
        // Number and short name are required, and a text of blanks counts as empty because it is
        // trimmed first.
        if (TrimBlanks(edited).isEmpty()) return refuse(num ? QStringLiteral("编号不能空。") : QStringLiteral("简称不能空。"));
        bool taken = false;
        try {
            // The record's own id goes into the check, so that saving a cell with its unchanged
            // text isn't taken for a duplicate.
            taken = ValueIsExistInMainDB4Edit(table, key, edited, idCol, id);
        } catch (...) {
            masterentry::ReportEntryFailure(m_kind.formName, QStringLiteral("ValidateEdit"));
            // If the check itself fails, the edit is refused as well, since nothing is known about
            // duplicates.
            grdList->SetEditText(before);
            cancel = true;
            return;
        }
        if (taken)
            return refuse(num ? QStringLiteral("数据库中已存在一条相同编号的记录；") : QStringLiteral("数据库中已存在一条相同简称的记录；"));
        params = {TrimBlanks(edited), qlonglong(id)};
    } else if (m_kind.hasCredit && same(key, col("Xyd"))) {
        // A scan is refused; otherwise the figure is the number the text begins with,
        // shown as plain text.
        if (RefuseScannedCell(*grdList, c, m_kind.formName)) {
            grdList->SetEditText(before);
            cancel = true;
            return;
        }
        // The text "12.5abc" gives 12.5, and the cell then shows "12.5" like the stored figure.
        const double v = conv::Val(grdList->EditText());  // in ASCII digits after the check
        grdList->SetEditText(conv::NumText(v));
        params = {v, qlonglong(id)};
    } else if (same(key, col("DefUse") + m_kind.stem + QStringLiteral("SpDj")) ||
               same(key, col("AutoUpdate") + m_kind.stem + QStringLiteral("SpDj"))) {
        // The current state is read from the cell, and its opposite is stored: a ticked cell
        // writes the value for false and shows "0".
        const bool wasTicked = grdList->CellChecked(row, c);
        // A tick also stamps the record's EDate, so this branch has three parameters and needs its
        // own statement. A filled sql keeps the general one further down from replacing it.
        sql = QStringLiteral("update ") + table + QStringLiteral(" set ") + key + QStringLiteral("=?, ") + col("EDate") +
              QStringLiteral("=? where ") + idCol + QStringLiteral("=?");
        params = {int(GetBolAsInt(!wasTicked)), WriterClock(), qlonglong(id)};
        grdList->SetEditText(wasTicked ? QStringLiteral("0") : QStringLiteral("1"));
    } else if (std::any_of(m_kind.columns.begin(), m_kind.columns.end(),
                           [&](const masterlist::ListColumn& d) { return d.indent == 0 && same(d.key, key); })) {
        // Reached for the remaining columns with indent 0. They may be emptied, unlike number and
        // short name.
        params = {TrimBlanks(edited), qlonglong(id)};
    } else {
        // A column that isn't editable writes nothing and leaves the edit alone.
        return;
    }
    // The column named in the statement is one of the kind's own editable columns
    // (checked above), never a text that came from outside.
    if (sql.isEmpty()) sql = QStringLiteral("update ") + table + QStringLiteral(" set ") + key + QStringLiteral("=? where ") + idCol + QStringLiteral("=?");
    try {
        MainTransaction t;
        RequireStep(t.Active(), QStringLiteral("ValidateEdit"));
        UpdateRowOrRefuse(sql, params, QStringLiteral("ValidateEdit"), m_kind.word);
        // Set up before the commit, as it is meant for a commit whose answer gets lost. Its query
        // counts the rows that hold this id together with the new value, which it takes from
        // params.first(); every branch above must therefore put the new value first.
        CommitOutcomeWatch watch([&] {
            return WriteLookUp{QStringLiteral("select count(*) from ") + table + QStringLiteral(" where ") + idCol + QStringLiteral("=? and ") +
                                   key + QStringLiteral("=?"),
                               {qlonglong(id), params.first()},
                               m_kind.word + QStringLiteral("“") + CellText(*grdList, row, col("Name")) + QStringLiteral("”"),
                               QStringLiteral("修改"), m_kind.caption + QStringLiteral("窗口")};
        });
        RequireStep(t.Commit(), QStringLiteral("ValidateEdit"));
    } catch (...) {
        // Failures of the update and of the commit both end here: they are reported, and the cell
        // gets its old text back.
        masterentry::ReportEntryFailure(m_kind.formName, QStringLiteral("ValidateEdit"));
        grdList->SetEditText(before);
        cancel = true;
        // Deleted at another workstation: refused, and the list shows what is stored,
        // read once the cell's edit and the action it ends are over (a posted call would
        // be served within a statement's wait, where the busy connection refuses it).
        if (masterentry::RecordGone(table, idCol, id))
            WhenTimersServed(this, [this, row] {
                MainDbOperation operation;
                // The id 0 asks for no particular record, since this one is gone; the old row
                // position is passed in its place.
                reloadList(0, row);
            });
    }
}

// Reads one record and puts it into the list as a new row. A record that can't be read, or no
// longer exists, adds nothing.
void PartnerWindow::InsertRecordRow(long lngId, int lngRow)
{
    RecordsetPtr rs = GetRecordSetFromMainDB(QStringLiteral("Select * from T") + m_kind.stem + QStringLiteral(" where ") + col("Id") +
                                             u'=' + QString::number(lngId));
    if (!rs || rs->RecordCount() == 0) return;
    rs->MoveFirst();
    // A position outside the data rows means the end: with one heading row and 5 rows in all, 0 or
    // 5 appends as row 5, while 3 inserts before the present row 3.
    if (lngRow >= grdList->Rows() || lngRow < grdList->FixedRows()) {
        grdList->AddItem(QString());
        lngRow = grdList->Rows() - 1;
    } else {
        grdList->AddItem(QString(), lngRow);
    }
    FillGrdRowFromRs(*rs, *grdList, lngRow);
    masterlist::MasterListEngine::FitTextColumns(*grdList, m_kind.columns);
    SetGrdRowsColor(*grdList, -1);
}

bool PartnerWindow::ListInsert()
{
    grdList->setFocus();
    // The new record goes into the category whose records are listed, even if another node is
    // selected in the tree.
    TreeNode* node = listedNode();
    const long lb = node ? NodeKeyId(node->Key()) : 0;
    // The root and an unlisted tree both give 0, and a record can't be filed there.
    if (lb == 0) return false;
    // Counts the rows on display to spare the user a dialog that would lead nowhere. AddRecordAt
    // can still refuse, since others may have added records in the meantime.
    if (grdList->Rows() - grdList->FixedRows() >= codedtree::kMaxRecordsInLb) {
        MsgBox(LimitMessage(m_kind), vb::vbOKOnly, kInfoTitle);
        grdList->setFocus();
        return false;
    }
    std::unique_ptr<PartnerNewDialog> dlg;
    if (m_kind.hasCredit) dlg = std::make_unique<frmyw_Kh_New>(this);
    else dlg = std::make_unique<frmyw_Gys_New>(this);
    const bool saved = ShowPopup(*dlg);
    long id = 0;
    bool ok = false;
    if (saved) {
        // Without a current row the new record goes to the end.
        const long after = CurrentRecordId();
        QString refusal;
        const PartnerFields fields = dlg->mFields;
        MainDbOperation operation;  // a lost server told once, the reads after the write included
        ok = WriteStep(m_kind, "ListInsert", [&] {
            // Gives the new record its place after the current one and calls insertPartner with
            // the code for that place. A full category comes back as id 0 with a refusal text and
            // not as a failed step.
            id = codedtree::AddRecordAt(
                *m_kind.tree, lb, after, [&](const QString& code) { return insertPartner(m_kind, lb, code, fields); }, refusal,
                fields.name);
        });
        // Three outcomes are kept apart: an id means the record was added, id 0 with a refusal
        // means the category is full, and ok being false means the write failed.
        if (ok && id == 0 && !refusal.isEmpty()) MsgBox(LimitMessage(m_kind), vb::vbOKOnly, kInfoTitle);
        // Sent only for a record that was really stored.
        if (ok && id != 0) TellMasterRecordAdded(QStringLiteral("T") + m_kind.stem, id, fields.name);
        // A failure because the category is gone needs the whole tree read again; in the other
        // cases the list is enough, with the new record current if there is one.
        if (!ok && categorylist::LbGone(*m_kind.tree, lb)) RefreshSybTree();
        else reloadList(id, grdList->Row());
    }
    // The dialog is destroyed first, so that the focus then given to the list isn't affected by
    // its closing.
    dlg.reset();
    FocusAfterCommand(*grdList);
    return ok && id != 0;
}

void PartnerWindow::ListEdit()
{
    if (!HasListRow()) return;
    // Taken before the dialog opens, so the lookups after it refer to the record that was edited.
    const long id = CurrentRecordId();
    std::unique_ptr<QuickPartnerDialog> dlg;
    if (m_kind.hasCredit) {
        auto kh = std::make_unique<frmpop_EditKh>(this);
        // The id tells the dialog which record to edit; it must be set before the dialog is shown.
        kh->mlngKhId = id;
        dlg = std::move(kh);
    } else {
        auto gys = std::make_unique<frmpop_EditGys>(this);
        gys->mlngGysId = id;
        dlg = std::move(gys);
    }
    const int row = grdList->Row();
    if (ShowPopup(*dlg)) {
        // The editor wrote the row itself: the list shows it as stored, in its place.
        MainDbOperation operation;  // a lost server told once, the reads after the write included
        RecordsetPtr rs = GetRecordSetFromMainDB(QStringLiteral("select * from T") + m_kind.stem + QStringLiteral(" where ") +
                                                 col("Id") + u'=' + QString::number(id));
        // The row is found again by id, since the position remembered before the dialog needn't
        // hold that record any more; a negative result skips the refresh.
        const int r = rowOfId(id);
        if (rs && rs->RecordCount() > 0 && r >= 0) {
            rs->MoveFirst();
            FillGrdRowFromRs(*rs, *grdList, r);
            masterlist::MasterListEngine::FitTextColumns(*grdList, m_kind.columns);
        }
    } else if (dlg->RowGoneAtSave()) {
        // Deleted at another workstation: refused, and the list shows what is stored.
        MainDbOperation operation;
        reloadList(0, row);
    }
    dlg.reset();
    FocusAfterCommand(*grdList);
}

// Checks first, asks second and deletes last. The user isn't asked about a record that can't be
// deleted, and DeleteRecord may still refuse through its refusal text, for instance when something
// has changed while the question was open.
void PartnerWindow::ListDel()
{
    if (!HasListRow()) return;
    const int row = grdList->Row();
    const long id = CurrentRecordId();
    // The check, the question, the delete and the list read again are one operation; a
    // check cut short by a lost server refuses without a box of its own.
    MainDbOperation operation;
    QString reasons;
    if (!CheckBeforeDel(double(id), QStringLiteral("T") + m_kind.stem, col("Id"), reasons)) {
        if (!ServerLossTold())
            MsgBox(QStringLiteral("不能删除该") + m_kind.word + QStringLiteral("，详细原因如下：") + reasons, vb::vbOKOnly, kProgramTitle);
        return;
    }
    // The second button is the default, so pressing Enter answers no.
    if (MsgBox(QStringLiteral("确认删除") + m_kind.word + QStringLiteral("“") + CellText(*grdList, row, col("Name")) +
                   QStringLiteral("”吗？"),
               vb::vbYesNo + vb::vbDefaultButton2 + vb::vbInformation, QStringLiteral("请确认")) != vb::vbYes)
        return;
    QString refusal;
    bool deleted = false;
    const QString name = CellText(*grdList, row, col("Name"));
    StoreWorkScope deleting(StoreWork::Delete);  // its failures are told as a delete's
    // The result isn't needed: after a failure `deleted` stays false and `refusal` stays empty,
    // which keeps the refusal message below from appearing.
    WriteStep(m_kind, "ListDel", [&] { deleted = codedtree::DeleteRecord(*m_kind.tree, id, refusal, name); });
    if (!deleted && !refusal.isEmpty())
        MsgBox(QStringLiteral("不能删除该") + m_kind.word + QStringLiteral("，详细原因如下：") + refusal, vb::vbOKOnly, kProgramTitle);
    // Read again after success, refusal and failure alike, so the list shows what is stored. The
    // old row serves as the fallback position once the record is gone.
    reloadList(rowOfId(id) >= 0 ? id : 0, row);
}

// False for the root and when nothing is listed. Moving up and down depends on it.
bool PartnerWindow::listsCategory() const { return !mstrListedSybKey.isEmpty() && NodeKeyId(mstrListedSybKey) != 0; }

void PartnerWindow::ListMoveUp()
{
    // The first data row has no record above it, and without this test the heading row would be
    // read as the neighbour.
    if (!HasListRow() || !listsCategory() || grdList->Row() <= grdList->FixedRows()) return;
    const long id = CurrentRecordId();
    // The order comes from the stored codes, so moving means exchanging places with the neighbour:
    // from row 3 the record in row 2 is the other one.
    const long other = long(conv::Val(CellText(*grdList, grdList->Row() - 1, col("Id"))));
    MainDbOperation operation;  // a lost server told once, the reads after the write included
    WriteStep(m_kind, "ListMoveUp", [&] { codedtree::SwapRecords(*m_kind.tree, id, other); });
    // Passing the id keeps the moved record current at its new place, so the command can be
    // repeated.
    reloadList(id);
}

void PartnerWindow::ListMoveDown()
{
    // The last data row is Rows() - 1 and has nothing below it: with 5 rows in all, row 4 can't
    // move down.
    if (!HasListRow() || !listsCategory() || grdList->Row() >= grdList->Rows() - 1) return;
    const long id = CurrentRecordId();
    const long other = long(conv::Val(CellText(*grdList, grdList->Row() + 1, col("Id"))));
    MainDbOperation operation;  // a lost server told once, the reads after the write included
    WriteStep(m_kind, "ListMoveDown", [&] { codedtree::SwapRecords(*m_kind.tree, id, other); });
    reloadList(id);
}

void PartnerWindow::ListChange2Lb()
{
    TreeNode* n = tvwSyb->SelectedItem();
    if (!n || !HasListRow()) return;
    frmpop_Change2Lb dlg(this);
    // Tells the dialog where the records are now; the new category comes back in mlngLbIdNew.
    dlg.mlngLbIdOld = NodeKeyId(n->Key());
    dlg.mstrLbPathOld = n->FullPath();
    dlg.mstrDataCName = m_kind.word;
    dlg.mstrDataEName = m_kind.stem;
    if (ShowPopup(dlg)) MoveToLb(dlg.mlngLbIdNew, n->Tag(), dlg.mstrPreKindCodeNew);
}

// Moves all selected records to another category in one step, for the menu command and for a drop
// on the tree alike.
void PartnerWindow::MoveToLb(long lngLbIdNew, const QString& /*strLbCodeOld*/, const QString& /*strLbCodeNew*/)
{
    // Both categories' codes are read from the database inside the move.
    std::vector<long> ids;
    for (int i = 0; i < grdList->SelectedRows(); ++i) {
        const int r = grdList->SelectedRow(i);
        // Skips a heading row that is part of the selection, because it carries no id.
        if (r >= grdList->FixedRows()) ids.push_back(long(conv::Val(CellText(*grdList, r, col("Id")))));
    }
    if (ids.empty()) return;
    // Remembered before the move for the reload below.
    const int row = grdList->Row();
    QString refusal;
    bool moved = false;
    MainDbOperation operation;  // a lost server told once, the reads after the write included
    const bool ran = WriteStep(m_kind, "MoveToLb", [&] { moved = codedtree::MoveRecordsToLb(*m_kind.tree, ids, lngLbIdNew, refusal); });
    // The refusal text only serves as a signal here; the user sees the message about the
    // category's limit.
    if (!moved && !refusal.isEmpty()) MsgBox(LimitMessage(m_kind), vb::vbOKOnly, kInfoTitle);
    // A vanished target category means the tree is out of date. Otherwise the list alone is read
    // again: after a move without a record or row to return to, and without one at the current
    // record or its row.
    if (!ran && categorylist::LbGone(*m_kind.tree, lngLbIdNew)) RefreshSybTree();
    else reloadList(moved ? 0 : CurrentRecordId(), moved ? -1 : row);
}

// Returns 0 both for an empty category and after a failure, which has been reported by then.
long PartnerWindow::GetCountOfLb(long lngLbId)
{
    try {
        return codedtree::RecordCountOfLb(*m_kind.tree, lngLbId);
    } catch (...) {
        masterentry::ReportEntryFailure(m_kind.formName, QStringLiteral("GetCountOfLb"));
        return 0;
    }
}

// Brings the tree and the list to one record, given its id. The record's category is read from the
// database, its node is listed if it isn't already, and the row is then selected.
void PartnerWindow::ShowRecord(long lngId)
{
    RecordsetPtr rs = GetRecordSetFromMainDB(QStringLiteral("select * from T") + m_kind.stem + QStringLiteral(" where ") + col("Id") +
                                             u'=' + QString::number(lngId));
    // Without a recordset nothing is known about the record, so it isn't said to be missing.
    if (!rs) return;
    if (rs->RecordCount() == 0) {
        MsgBox(QStringLiteral("该") + m_kind.word + QStringLiteral("已经不存在。"), vb::vbOKOnly, kInfoTitle);
        return;
    }
    rs->MoveFirst();
    // Composed like the node keys: a record filed under category 12 looks for "12K".
    const QString key = conv::NumText(rs->Fields(m_kind.tree->recLbColumn).Value()) + u'K';
    TreeNode* sel = tvwSyb->SelectedItem();
    // A tree just read has its root selected but nothing listed yet.
    if (!sel || !same(sel->Key(), key) || !same(mstrListedSybKey, key)) {
        TreeNode* n = tvwSyb->Nodes().Find(key);
        if (!n) {
            // A category added at another workstation since this window was loaded.
            LoadSybTree();
            // Cleared because the tree is new; otherwise a node with the same key would count as
            // listed and keep its old rows.
            mstrListedSybKey.clear();
            n = tvwSyb->Nodes().Find(key);
        }
        // A record filed under no stored category is listed under the root.
        if (!n) n = tvwSyb->Nodes().Find(QStringLiteral("0K"));
        if (!n) return;
        // Opens all the nodes above, so that the selected one can be seen.
        for (TreeNode* p = n->Parent(); p; p = p->Parent()) p->SetExpanded(true);
        tvwSyb->SetSelectedItem(n);
        // Called directly, since the list has to be filled before the record's row is looked for
        // below.
        tvwSyb_NodeClick(n);
    }
    const int r = rowOfId(lngId);
    // The record may have been moved or deleted since it was read above; the list then stays at
    // its own current row.
    if (r < 0) return;
    // The change of row also loads the detail pages through onRowChanged.
    grdList->SetRow(r);
    // Scrolls to the current column, or to the first one that isn't fixed if the current column
    // lies before it.
    grdList->ShowCell(r, std::max(grdList->Col(), grdList->FixedCols()));
}

} // namespace partnerwin
