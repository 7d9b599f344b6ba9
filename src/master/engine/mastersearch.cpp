/*
 * Builds and runs a modeless search dialog whose table, criteria and result columns come from the
 * SearchDef it is given. build() makes one text box per criterion, and btnQry_Click passes their
 * texts to BuildSearchSql and fills the result grid from the query. A double click or the locate
 * button passes the current row's id to LocateId, which each derived window supplies. The order of
 * m_boxes must match the order of the criteria, since text and column are paired by position.
 */
#include "mastersearch.h"
#include "data/dal.h"
#include "data/dialect.h"
#include "grids/gridexcel.h"
#include "grids/gridfw.h"
#include "grids/gridlayout.h"
#include "platform/bands.h"
#include "platform/conv.h"
#include "platform/msgbox.h"
#include "platform/vsgrid.h"
#include "platform/widgets.h"
#include "popups/frmpop_SpPic.h"
#include "popups/splist.h"
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace mastersearch {

QString BuildSearchSql(const SearchDef& def, const std::vector<QString>& texts)
{
    QString sql = QStringLiteral("select * from ") + def.table + QStringLiteral(" ");
    // Remembers whether a condition has been written, because the leading criteria may be blank:
    // the texts "", "ab" and "c" give " where " for the second criterion and " and " for the
    // third.
    bool first = true;
    // Stops at the shorter of the two lists, so a missing text counts as a blank one.
    for (size_t i = 0; i < def.criteria.size() && i < texts.size(); ++i) {
        const QString t = TrimBlanks(texts[i]);
        if (t.isEmpty()) continue;
        sql += first ? QStringLiteral(" where ") : QStringLiteral(" and ");
        first = false;
        sql += SqlLike(def.criteria[i].column, SqlText(LikeContains(t)));
    }
    sql += QStringLiteral(" order by ");
    // front() needs at least one criterion; without any, the rows are sorted by id alone. The id
    // comes last to give rows with equal codes a fixed order.
    if (!def.criteria.empty()) sql += SqlOrderText(def.criteria.front().column) + QStringLiteral(", ");
    return sql + def.idColumn;
}

SearchWindow::SearchWindow(SearchDef def, QWidget* parent) : QDialog(parent), m_def(std::move(def))
{
    // The parameter has been moved from by now, so the body reads m_def and not def.
    setObjectName(m_def.formName);
    setWindowFlag(Qt::Window, true);
    setModal(false);
    build();
    // Needs the grid that build() creates, with its columns already set up.
    LoadGrdSetting(m_def.formName, *grdView);
    HidePriceColsByRight(*grdView);
    for (TextBox* b : m_boxes) b->SetText(QString());
}

// The grid is a child widget and still exists while this body runs, so its layout can be saved
// here.
SearchWindow::~SearchWindow() { Unload(); }

void SearchWindow::Unload()
{
    if (m_unloaded) return;
    // Set before the save, so that an explicit Unload() followed by the destructor saves once.
    m_unloaded = true;
    SaveGrdSetting(m_def.formName, *grdView);
}

void SearchWindow::closeEvent(QCloseEvent* event)
{
    // Closing only hides: criteria, results and count stay for the next showing.
    event->ignore();
    hide();
}

// Searches by object name; a name that matches no box gives null, which the caller has to test.
TextBox* SearchWindow::Criteria(const QString& box) const { return findChild<TextBox*>(box); }

void SearchWindow::build()
{
    setWindowTitle(m_def.caption);
    auto* outer = new QVBoxLayout(this);
    auto* title = new QLabel(m_def.caption, this);
    title->setObjectName(QStringLiteral("lblTitle"));
    QFont tf(QStringLiteral("楷体_GB2312"));
    tf.setBold(true);
    tf.setPointSize(14);
    title->setFont(tf);
    outer->addWidget(title);

    auto* crit = new QGroupBox(QStringLiteral("检索条件(&T)："), this);
    crit->setObjectName(QStringLiteral("fraWhere"));
    auto* cg = new QGridLayout(crit);
    int i = 0;
    for (const Criterion& c : m_def.criteria) {
        auto* lbl = new QLabel(c.label, crit);
        auto* box = new TextBox(crit, c.box);
        box->SetMaxLength(0);
        lbl->setBuddy(box);
        // Four criteria fit in a row, each taking a label column and a box column: the sixth (i =
        // 5) lands in row 1, columns 2 and 3.
        cg->addWidget(lbl, i / 4, (i % 4) * 2);
        cg->addWidget(box, i / 4, (i % 4) * 2 + 1);
        // Kept in criteria order, because btnQry_Click collects the texts from here and
        // BuildSearchSql matches them to the columns by index.
        m_boxes.push_back(box);
        ++i;
    }
    btnQry = new QPushButton(QStringLiteral("检索(&Q)"), crit);
    btnQry->setObjectName(QStringLiteral("btnQry"));
    btnReset = new QPushButton(QStringLiteral("重置(&R)"), crit);
    btnReset->setObjectName(QStringLiteral("btnReset"));
    // Column 8 is the first one free, since four label and box pairs fill columns 0 to 7.
    cg->addWidget(btnQry, 0, 8);
    cg->addWidget(btnReset, 1, 8);
    outer->addWidget(crit);

    auto* res = new QGroupBox(QStringLiteral("检索结果(&L)："), this);
    res->setObjectName(QStringLiteral("fraResult"));
    auto* rl = new QVBoxLayout(res);
    grdView = new VSFlexGrid(res, QStringLiteral("grdView"));
    masterlist::MasterListEngine::SetupListGrid(*grdView, m_def.columns);
    masterlist::MasterListEngine::WireListGrid(*grdView);
    grdView->SetRowHeightMin(350);
    grdView->SetEditable(flex::flexEDKbdMouse);
    if (!m_def.pictureColumn.isEmpty()) grdView->SetColComboList(grdView->ColIndex(m_def.pictureColumn), QStringLiteral("..."));
    rl->addWidget(grdView);
    outer->addWidget(res, 1);

    auto* bottom = new QHBoxLayout;
    auto* lblCount = new QLabel(QStringLiteral("检索出："), this);
    lblJls = new QLabel(QStringLiteral("0 条记录"), this);
    lblJls->setObjectName(QStringLiteral("lblJls"));
    bottom->addWidget(lblCount);
    bottom->addWidget(lblJls);
    bottom->addStretch();
    btnGo = new QPushButton(QStringLiteral("定位(&G)"), this);
    btnGo->setObjectName(QStringLiteral("btnGo"));
    btnExit = new QPushButton(QStringLiteral("关闭(&U)"), this);
    btnExit->setObjectName(QStringLiteral("btnExit"));
    bottom->addWidget(btnGo);
    bottom->addWidget(btnExit);
    outer->addLayout(bottom);

    abrPopMenu = new ActiveBar(this, QStringLiteral("abrPopMenu"));
    abrPopMenu->hide();
    Band* pop = abrPopMenu->AddBand(QStringLiteral("popView"), Band::PopUp);
    pop->AddTool(QStringLiteral("mnuViewGridSetting"), QStringLiteral("表格设置"));
    pop->AddTool(QStringLiteral("mnuViewExportExcel"), QStringLiteral("导出为Excel文件"));
    connect(abrPopMenu, &ActiveBar::ToolClick, this, [this](const QString& tool) {
        if (tool.compare(QStringLiteral("mnuViewGridSetting"), Qt::CaseInsensitive) == 0) ShowGrdSetting(*grdView, QString());
        else if (tool.compare(QStringLiteral("mnuViewExportExcel"), Qt::CaseInsensitive) == 0)
            ExportGrdToExcel(*grdView, QStringLiteral("请键入文件名.xls"));
    });
    connect(grdView, &VSFlexGrid::MouseUp, this, [this](int button, int, int, int) {
        if (button == 2) abrPopMenu->Bands(QStringLiteral("popView"))->PopupMenu();
    });
    // No text is typed into a result; the picture column opens only for its button.
    connect(grdView, &VSFlexGrid::BeforeEdit, this, [this](int, int col, bool& cancel) {
        // An editor opens where the column's indent is 0 or the column is the picture column. With
        // no picture column set, the indent alone decides.
        cancel = grdView->ColIndent(col) != 0 &&
                 (m_def.pictureColumn.isEmpty() || grdView->ColKey(col).compare(m_def.pictureColumn, Qt::CaseInsensitive) != 0);
    });
    // Refuses whatever was typed in a cell that did open, which keeps the results read-only.
    connect(grdView, &VSFlexGrid::ValidateEdit, this, [](int, int, bool& cancel) { cancel = true; });
    connect(grdView, &VSFlexGrid::CellButtonClick, this, [this](int row, int) {
        const int idCol = grdView->ColIndex(m_def.idColumn);
        // A heading row or a grid without the id column opens no picture list; the focus returns
        // to the grid in either case.
        if (row >= grdView->FixedRows() && idCol >= 0)
            ShowSpPicList(long(conv::Val(grdView->TextMatrix(row, idCol))), false, grdView);
        grdView->setFocus();
    });
    connect(grdView, &VSFlexGrid::DblClick, this, [this] { btnGo_Click(); });
    connect(btnQry, &QPushButton::clicked, this, [this] { btnQry_Click(); });
    connect(btnReset, &QPushButton::clicked, this, [this] { btnReset_Click(); });
    connect(btnGo, &QPushButton::clicked, this, [this] { btnGo_Click(); });
    connect(btnExit, &QPushButton::clicked, this, [this] { hide(); });
    resize(900, 560);
}

void SearchWindow::btnQry_Click()
{
    std::vector<QString> texts;
    for (TextBox* b : m_boxes) texts.push_back(b->Text());
    RecordsetPtr rs = GetRecordSetFromMainDB(BuildSearchSql(m_def, texts));
    if (!rs) return;  // reported by the data routine; grid and count stay as they were
    lblJls->setText(QString::number(rs->RecordCount()) + QStringLiteral(" 条记录"));
    // Drawing stays off while rows, pictures and colours are filled in. A return added before
    // SetRedraw(true) would leave the grid frozen.
    grdView->SetRedraw(false);
    FillGrdFromRs(rs, *grdView, true);
    masterlist::MasterListEngine::FitTextColumns(*grdView, m_def.columns);
    // Makes the first result current, so that the locate button works without a click in the grid.
    // An empty result has no such row to select.
    if (grdView->Rows() > grdView->FixedRows()) grdView->SetRow(grdView->FixedRows());
    // Each row's first picture (or "无图片"), all read in one query.
    if (!m_def.pictureColumn.isEmpty()) FillSpNotesAndPictures(*grdView, grdView->FixedRows());
    SetGrdRowsColor(*grdView, -1);
    ShowRowIcons(*grdView);
    grdView->SetRedraw(true);
}

void SearchWindow::btnReset_Click()
{
    for (TextBox* b : m_boxes) b->SetText(QString());
}

void SearchWindow::btnGo_Click()
{
    const int r = grdView->Row();
    const int idCol = grdView->ColIndex(m_def.idColumn);
    // The row may be a heading or lie outside the grid when nothing was found, and a negative
    // idCol means that the id column is absent.
    if (r < grdView->FixedRows() || r >= grdView->Rows() || idCol < 0) return;
    LocateId(long(conv::Val(grdView->TextMatrix(r, idCol))));
}

} // namespace mastersearch
