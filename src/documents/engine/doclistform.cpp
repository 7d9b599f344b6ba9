/*
 * Builds the search window of one document kind from its settings row: the criteria controls, the
 * result grid, the totals and the buttons that act on the current line. The constructor files the
 * controls under their lower-cased names in m_controls; Values reads them back in criteria order
 * for RunDocList, and btnQry_Click shows the result. The change counters read with the rows are
 * kept in m_seenVersions, which the delete compares with the stored ones. Each window enters
 * itself by kind code in docOpenLists, through which one of its rows can be read again from
 * outside.
 */
#include "doclistform.h"
#include "forms/handlerguard.h"
#include "docrefusal.h"
#include "doclinegrid.h"
#include "docsave.h"
#include "data/dal.h"
#include "data/globals.h"
#include "data/roundnum.h"
#include "grids/combos.h"
#include "grids/gridfw.h"
#include "grids/gridlayout.h"
#include "grids/scannedfigure.h"
#include "platform/bands.h"
#include "platform/conv.h"
#include "platform/msgbox.h"
#include "platform/vsgrid.h"
#include "platform/widgets.h"
#include "popups/frmpop_SpCodeViewer.h"
#include "popups/gridmenus.h"
#include "popups/partnerpickers.h"
#include "popups/popupprotocol.h"
#include "printing/billprint.h"
#include "rules/permissions.h"
#include "forms/openform.h"
#include "platform/shopclock.h"
#include <QCheckBox>
#include <algorithm>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTabBar>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QString kDocListTitle = QStringLiteral("提示信息");

// Whether the stored document is still the one the list showed: its change counter as
// stored now against the one the list read (-1: none read, nothing to compare).  The
// refusal the delete itself would give after the question, given before it.
DocRefusal seenVersionRefusal(const DocFormRow& row, double id, qint64 seen)
{
    DocRefusal r;
    if (seen < 0) return r;
    const DocKind& k = row.Kind();
    const QString stem = QString::fromLatin1(k.headStem);
    RecordsetPtr rs = GetRecordSetFromMainDBBound(QStringLiteral("select %1Ver from %2 where %1Id=?").arg(stem, k.HeadTable()), {id});
    if (!rs) return r;  // told; the delete reads it again
    if (rs->RecordCount() == 0) {
        r.kind = DocRefusalKind::Gone;
        r.text = kDocGone;
        r.icon = vb::vbInformation;
    } else if (rs->MoveFirst(), conv::ToLong(rs->Fields(0).Value()) != seen) {
        // Any difference counts, not just a higher counter: with 4 read by the list and 5 stored
        // now, the document has been saved since.
        r.kind = DocRefusalKind::ChangedElsewhere;
        r.text = kDocChangedElsewhere;
        r.icon = vb::vbCritical;
    }
    return r;
}
// The list shows cost figures where its columns hold some: a sales order keeps its cost
// but lists none.
bool listShowsCost(const DocFormRow& row)
{
    // The constructor makes the cost boxes, their labels and btnShowLr under this same test, so a
    // null txtResultCbhj or txtResultZlrhj elsewhere means that the list shows no cost.
    return row.KeepsCost() && std::any_of(row.list.columns.begin(), row.list.columns.end(), [](const DocLineColumn& c) { return c.cost; });
}

// The totals boxes from the rows the list shows, after one row was reloaded or removed
// (a query sets them from its own rows), so that they never tell an older sum.
void recountListTotals(const DocFormRow& row, VSFlexGrid& grd, NumberBox& jls, NumberBox& zje, NumberBox* cbhj, NumberBox* zlr)
{
    const QString stem = QString::fromLatin1(row.Kind().headStem);
    const QString sum = row.ListTotalColumn();
    // Columns are looked up by key, since the operator can move them; -1 means that the grid has
    // no such column.
    const int cZje = sum.isEmpty() ? -1 : grd.ColIndex(stem + sum), cCb = grd.ColIndex(stem + QStringLiteral("Cbhj")),
              cLr = grd.ColIndex(stem + QStringLiteral("Zlr"));
    double total = 0, cost = 0, profit = 0;
    for (int r = grd.FixedRows(); r < grd.Rows(); ++r) {
        if (cZje >= 0) total = RoundNum(total + grd.ValueMatrix(r, cZje));
        if (cCb >= 0) cost = RoundNum(cost + grd.ValueMatrix(r, cCb));
        if (cLr >= 0) profit = RoundNum(profit + grd.ValueMatrix(r, cLr));
    }
    // The heading rows are no documents: 6 rows with 1 fixed give a count of 5.
    jls.SetValue(double(grd.Rows() - grd.FixedRows()));
    // A figure without a column leaves its box as it was; writing the sum would put a 0 there that
    // nothing was added to.
    if (cZje >= 0) zje.SetValue(total);
    if (cbhj && cCb >= 0) cbhj->SetValue(cost);
    if (zlr && cLr >= 0) zlr->SetValue(profit);
}

// The open list of each kind, by code.
QHash<QString, QPointer<DocListForm>>& docOpenLists()
{
    // One entry per kind code. QPointer turns null when its window is destroyed, so a look-up
    // gives either a living window or null.
    static QHash<QString, QPointer<DocListForm>> lists;
    return lists;
}

QPushButton* docListButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

// Makes the criteria boxes and the result boxes alike, at least 100 wide and open to typing; the
// constructor sets the result boxes to read-only afterwards.
NumberBox* docListNumberBox(QWidget* parent, const QString& name) { return DocAmountBox(parent, name, false, 100); }

bool docListIsDated(DocCriterionKind k) { return k == DocCriterionKind::DateFrom || k == DocCriterionKind::DateTo; }
} // namespace

// The order of the steps matters: the controls must be in m_controls before btnReset_Click, which
// uses them without a null check, and the grid's columns must be defined before the stored layout
// is loaded. The cost display is set last, over whatever the layout brought.
DocListForm::DocListForm(const DocFormRow& row, QWidget* parent) : QWidget(parent), m_row(row)
{
    const DocKind& kind = row.Kind();
    // The object name is also the key under which the grid's layout is loaded here and saved in
    // the destructor; another name would lose the stored layouts.
    setObjectName(QString::fromLatin1(kind.formView));
    setWindowTitle(QString::fromUtf8(row.header.captions.viewForm));
    auto* root = new QVBoxLayout(this);
    auto* title = new QLabel(QString::fromUtf8(row.header.captions.viewForm), this);
    title->setObjectName(QStringLiteral("lblTitle"));
    QFont tf = title->font();
    tf.setPointSizeF(tf.pointSizeF() * 1.4);
    tf.setBold(true);
    title->setFont(tf);
    root->addWidget(title);
    root->addWidget(new QLabel(QStringLiteral("检索条件(&T)："), this));

    // ---- the criteria: the kind's pages (a header page and a goods page unless it
    //      names its own), each criterion a label and its controls ----
    tabMain = new QTabWidget(this);
    tabMain->setObjectName(QStringLiteral("tabMain"));
    QStringList captions;
    for (const char* c : row.list.pages) captions << QString::fromUtf8(c);
    if (captions.isEmpty()) captions = {QStringLiteral("单据主要信息(&W)"), QStringLiteral("货物明细列表(&X)")};
    // A kind without lines has no goods page.
    if (!row.save.hasLines && row.list.pages.empty()) captions = {QStringLiteral("单据主要信息(&W)")};
    tabMain->tabBar()->setVisible(captions.size() > 1);  // one page needs no tab
    // Nor does the keyboard stop there: the page's first control takes the focus when the
    // window opens and by 检索条件's letter (the hidden tab bar, which the tab control
    // passes its focus to, and its scroll buttons took it and held none, leaving the keys
    // with the window behind).
    if (captions.size() <= 1) {
        tabMain->setFocusProxy(nullptr);
        tabMain->setFocusPolicy(Qt::NoFocus);
        tabMain->tabBar()->setFocusPolicy(Qt::NoFocus);
        for (QWidget* w : tabMain->tabBar()->findChildren<QWidget*>()) w->setFocusPolicy(Qt::NoFocus);  // its scroll buttons
    }
    std::vector<QWidget*> pages;
    std::vector<QGridLayout*> grids;
    // The next free slot of each page, counted page by page, so that a criterion of one page
    // leaves no gap on another.
    std::vector<int> places(size_t(captions.size()), 0);
    for (const QString& caption : captions) {
        pages.push_back(new QWidget(tabMain));
        tabMain->addTab(pages.back(), caption);
        grids.push_back(new QGridLayout(pages.back()));
    }
    const QString partnerCombo = kind.partner == DocPartner::Customer ? QStringLiteral("cboKh") : QStringLiteral("cboGys");
    for (size_t i = 0; i < row.list.criteria.size(); ++i) {
        const DocListCriterion& c = row.list.criteria[i];
        // A page named by the criterion wins; otherwise goods criteria go to page 1 and the others
        // to page 0. The result is held to the last page there is: with a single page a goods
        // criterion moves from 1 to 0 instead of reading past the end.
        const size_t at = std::min(pages.size() - 1, size_t(c.page >= 0 ? c.page : c.goods ? 1 : 0));
        QWidget* page = pages[at];
        QGridLayout* g = grids[at];
        int& slot = places[at];
        const QString name = QString::fromLatin1(c.control);
        auto* h = new QHBoxLayout;
        h->setSpacing(2);
        QWidget* value = nullptr;
        if (docListIsDated(c.kind) || c.kind == DocCriterionKind::Number) {
            auto* cmp = new ComboBox(page, QString::fromLatin1(c.compareCombo));
            for (const QString& op : DocListComparisons(c.kind)) cmp->AddItem(op);
            cmp->setMinimumWidth(52);
            h->addWidget(cmp);
            if (docListIsDated(c.kind)) {
                auto* d = new DatePicker(page, name, true);
                d->setDisplayFormat(QStringLiteral("yyyy年MM月dd日HH时mm分ss秒"));
                value = d;
            } else {
                // A figure the list is filtered by reads as every figure of the program does.
                NumberBox* n = docListNumberBox(page, name);
                RefuseScansIn(*n, QString::fromUtf8(c.label));
                value = n;
            }
            // The comparison is filed beside its value under its own name; Values and
            // btnReset_Click fetch the two separately.
            m_controls.insert(QString::fromLatin1(c.compareCombo).toLower(), cmp);
            // The value counts only with a comparison; a box without one is disabled.
            connect(cmp, &QComboBox::currentIndexChanged, this, [value](int i) {
                value->setEnabled(i >= 0);
                // The number box is painted white only while it can be used; without a comparison
                // it falls back to its normal look.
                if (auto* n = qobject_cast<NumberBox*>(value))
                    n->setStyleSheet(i >= 0 ? QStringLiteral("background:white") : QString());
            });
            h->addWidget(value, 1);
        } else if (c.kind == DocCriterionKind::Contains) {
            value = new TextBox(page, name);
            h->addWidget(value, 1);
        } else if (c.kind == DocCriterionKind::MasterId) {
            auto* cbo = new ComboBox(page, name);
            value = cbo;
            h->addWidget(cbo, 1);
            if (name.compare(partnerCombo, Qt::CaseInsensitive) == 0) {
                cbo->setEditable(true);
                // Qt would by default add a typed text to the list when Enter is pressed, and such
                // an entry would stand for no record. The list keeps to the rows of its table.
                cbo->setInsertPolicy(QComboBox::NoInsert);
                // The key presses go to the line edit inside an editable combo, not to the combo,
                // so eventFilter has to be installed there.
                cbo->lineEdit()->installEventFilter(this);
                btnFindGys = new QToolButton(page);
                btnFindGys->setObjectName(kind.partner == DocPartner::Customer ? QStringLiteral("btnFindKh") : QStringLiteral("btnFindGys"));
                btnFindGys->setText(QStringLiteral("…"));
                connect(btnFindGys, &QToolButton::clicked, this, [this] { btnFindGys_Click(); });
                h->addWidget(btnFindGys);
            } else if (c.picker) {
                auto* b = new QToolButton(page);
                b->setObjectName(QString::fromLatin1(c.pickerButton));
                b->setText(QStringLiteral("…"));
                // The picker function is copied into the handler, which runs long after this loop
                // has moved on.
                connect(b, &QToolButton::clicked, this, [cbo, pick = c.picker] {
                    const long id = cbo->ListIndex() >= 0 ? cbo->ItemData(cbo->ListIndex()) : -1;
                    // Starts as the current record, -1 when none is chosen. When the picker
                    // returns false the combo is not touched; otherwise the id it gives is turned
                    // into the list position that holds it.
                    long chosen = id;
                    if (pick(id, cbo->currentText(), chosen)) cbo->SetListIndex(GetCboIndexByItemData(*cbo, int(chosen)));
                });
                h->addWidget(b);
            }
        } else if (c.kind == DocCriterionKind::CodeText) {
            // Typed, or written by the class picker beside it.
            auto* box = new TextBox(page, name);
            value = box;
            auto* b = new QToolButton(page);
            b->setObjectName(QString::fromLatin1(c.pickerButton));
            b->setText(QStringLiteral("…"));
            // The class id is remembered per box so that the picker gets the last choice when it
            // opens again, 0 before the first one. It plays no part in the query, where the text
            // alone counts, because the box can also be typed into.
            connect(b, &QToolButton::clicked, this, [this, box, key = name.toLower()] {
                QString code = box->Text().trimmed();
                long splb = m_codeIds.value(key);
                if (!RunSpCodeViewer(code, splb)) return;
                box->SetText(code);
                m_codeIds.insert(key, splb);
            });
            h->addWidget(box, 1);
            h->addWidget(b);
        } else if (c.kind == DocCriterionKind::Category) {
            txtSpCode = new TextBox(page, name);
            // Locked, so that the shown code changes only together with m_splbId, through the
            // picker or the reset. The window has one such box and one such id, which allows a
            // kind a single category criterion.
            txtSpCode->SetLocked(true);
            value = txtSpCode;
            btnFindCode = new QToolButton(page);
            btnFindCode->setObjectName(QStringLiteral("btnFindCode"));
            btnFindCode->setText(QStringLiteral("…"));
            connect(btnFindCode, &QToolButton::clicked, this, [this] { btnFindCode_Click(); });
            chkIncludeSubKind = new QCheckBox(QStringLiteral("含下级分类"), page);
            chkIncludeSubKind->setObjectName(QStringLiteral("chkIncludeSubKind"));
            h->addWidget(txtSpCode, 1);
            h->addWidget(btnFindCode);
            h->addWidget(chkIncludeSubKind);
        }
        // Filed before the early exits below: controls that are hidden or placed later must be
        // found by name too.
        m_controls.insert(name.toLower(), value);
        // A comparison of figures at cost the operator may not see is left out of sight
        // (and out of the query, Values); a cost comparison of a kind that keeps cost
        // stays, disabled (below).
        if (!c.cost && DocHidesFigure(kind, QString::fromLatin1(c.column))) {
            // A criterion that has no comparison yields null for the first of the two.
            for (QWidget* w : {m_controls.value(QString::fromLatin1(c.compareCombo).toLower()), value})
                if (w) w->hide();
            // Frees the layout alone. The controls are children of the page and live on, hidden,
            // since Values and btnReset_Click still reach for them.
            delete h;
            continue;
        }
        // An upper bound stands beside its lower bound, under its label (placed below).
        if (c.kind == DocCriterionKind::DateTo && i > 0 && row.list.criteria[i - 1].kind == DocCriterionKind::DateFrom) {
            // The slot is not advanced, so the upper bound takes no place of its own; its controls
            // join the lower bound's row in the second pass.
            delete h;
            continue;
        }
        // Two criteria share a grid row, each three columns apart: slot 0 gives row 0, columns 0
        // and 1; slot 3 gives row 1, columns 3 and 4. Column 2 stays empty between them.
        const int r = slot / 2, col = (slot % 2) * 3;
        auto* l = new QLabel(QString::fromUtf8(c.label), page);
        l->setBuddy(value);
        // A value that counts only with a comparison is disabled until one is chosen:
        // till then the row's letter goes to the comparison, so that it works from the
        // moment the list opens.
        if (auto* cmp = qobject_cast<ComboBox*>(m_controls.value(QString::fromLatin1(c.compareCombo).toLower()))) {
            auto follow = [l, cmp, value] { l->setBuddy(value->isEnabled() ? value : static_cast<QWidget*>(cmp)); };
            // Called once by hand for the state at the start, because the signal comes only with a
            // change.
            follow();
            // After the comparison's own handler, which opens or closes the value.
            connect(cmp, &QComboBox::currentIndexChanged, l, follow);
        }
        g->addWidget(l, r, col);
        g->addLayout(h, r, col + 1);
        ++slot;
    }
    // The upper date bounds: beside the lower ones, after "至".
    for (size_t i = 1; i < row.list.criteria.size(); ++i) {
        const DocListCriterion& c = row.list.criteria[i];
        if (!(c.kind == DocCriterionKind::DateTo && row.list.criteria[i - 1].kind == DocCriterionKind::DateFrom)) continue;
        QWidget* cmp = m_controls.value(QString::fromLatin1(c.compareCombo).toLower());
        QWidget* value = m_controls.value(QString::fromLatin1(c.control).toLower());
        QWidget* lowerValue = m_controls.value(QString::fromLatin1(row.list.criteria[i - 1].control).toLower());
        // The row layouts were not kept by criterion, so the lower bound's is found again as the
        // one that holds its date box.
        QLayout* host = nullptr;
        for (QGridLayout* g : grids)
            for (int k = 0; k < g->count() && !host; ++k)
                if (QLayout* item = g->itemAt(k)->layout(); item && item->indexOf(lowerValue) >= 0) host = item;
        if (auto* hh = qobject_cast<QHBoxLayout*>(host)) {
            hh->addWidget(new QLabel(QStringLiteral("至"), lowerValue->parentWidget()));
            hh->addWidget(cmp);
            hh->addWidget(value, 1);
        }
    }
    for (QGridLayout* g : grids) {
        // Columns 1 and 4 hold the controls of the two halves and share the spare width; the
        // labels keep their own.
        g->setColumnStretch(1, 1);
        g->setColumnStretch(4, 1);
        // The row after the last one is empty and takes the spare height, which keeps the criteria
        // at the top of the page.
        g->setRowStretch(g->rowCount(), 1);
    }
    root->addWidget(tabMain);

    // ---- the result ----
    auto* resultHead = new QHBoxLayout;
    auto* lblResult = new QLabel(QStringLiteral("检索结果(&L)："), this);
    lblResult->setObjectName(QStringLiteral("lblResult"));
    resultHead->addWidget(lblResult);
    resultHead->addStretch(1);
    txtResultJls = docListNumberBox(this, QStringLiteral("txtResultJls"));
    // The sum beside the count: the row's own, else the grand total's.
    const bool ownSum = row.list.totalColumn != nullptr;
    // The box's name goes by the same choice as its label below: the row's own sum first, then the
    // receivable for a counter kind, else the grand total.
    txtResultZjehj = docListNumberBox(this, ownSum        ? QString::fromLatin1(row.list.totalBox)
                                            : row.counter ? QStringLiteral("txtResultYshj")
                                                          : QStringLiteral("txtResultZjehj"));
    for (NumberBox* b : {txtResultJls, txtResultZjehj}) b->SetReadOnly(true);
    resultHead->addWidget(new QLabel(QStringLiteral("记录数"), this));
    resultHead->addWidget(txtResultJls);
    auto* sumLabel = new QLabel(ownSum ? QString::fromUtf8(row.list.totalLabel) : row.counter ? QStringLiteral("应收合计") : QStringLiteral("总金额合计"), this);
    resultHead->addWidget(sumLabel);
    resultHead->addWidget(txtResultZjehj);
    // No sum, or a sum of figures at cost the operator may not see.
    if (row.ListTotalColumn().isEmpty() || DocHidesFigure(kind, row.ListTotalColumn())) {
        sumLabel->hide();
        // Hidden, not left out: btnQry_Click and recountListTotals write to this box without
        // asking whether it is there.
        txtResultZjehj->hide();
    }
    if (listShowsCost(row)) {
        txtResultCbhj = docListNumberBox(this, QStringLiteral("txtResultCbhj"));
        txtResultZlrhj = docListNumberBox(this, QStringLiteral("txtResultZlrhj"));
        lblCaptionCbhj = new QLabel(QStringLiteral("成本合计"), this);
        lblCaptionCbhj->setObjectName(QStringLiteral("lblCaptionCbhj"));
        lblCaptionZlrhj = new QLabel(QStringLiteral("总利润"), this);
        lblCaptionZlrhj->setObjectName(QStringLiteral("lblCaptionZlrhj"));
        for (NumberBox* b : {txtResultCbhj, txtResultZlrhj}) b->SetReadOnly(true);
        resultHead->addWidget(lblCaptionCbhj);
        resultHead->addWidget(txtResultCbhj);
        resultHead->addWidget(lblCaptionZlrhj);
        resultHead->addWidget(txtResultZlrhj);
    }
    root->addLayout(resultHead);
    grdView = new VSFlexGrid(this, QStringLiteral("grdView"));
    // The letter leads to the results themselves, not to the read-only count that
    // stands next in the row (Alt+L put the caret in 记录数).
    lblResult->setBuddy(grdView);
    DefineDocColumns(*grdView, kind, row.list.columns, false);
    grdView->SetFixedCols(1);
    grdView->SetSelectionMode(flex::flexSelectionByRow);
    // The operator may sort by a heading and move columns, so neither a row nor a column keeps its
    // number; the code finds columns by key and documents by id.
    grdView->SetExplorerBar(flex::flexExSortAndMove);
    grdView->SetEditable(flex::flexEDNone);
    // A move within the same row changes no marker, so only a change of row draws them again.
    connect(grdView, &VSFlexGrid::AfterRowColChange, this, [this](int oldRow, int, int newRow, int) {
        if (oldRow != newRow) ShowRowIcons(*grdView);
    });
    connect(grdView, &VSFlexGrid::AfterSort, this, [this](int, int) {
        // Sorting moves the rows with their old colours and markers, so both are set anew for the
        // new order.
        SetGrdRowsColor(*grdView, -1);
        ShowRowIcons(*grdView);
    });
    root->addWidget(grdView, 1);
    abrPopMenu = new ActiveBar(this, QStringLiteral("abrPopMenu"));
    abrPopMenu->hide();
    AttachGridMenu(*abrPopMenu, *grdView, QStringLiteral("popView"), QStringLiteral("View"), DocFormRow::CostSkipList(row.list.columns));

    // ---- the buttons ----
    auto* bar = new QHBoxLayout;
    btnQry = docListButton(this, "btnQry", QStringLiteral("检索(&Q)"));
    btnReset = docListButton(this, "btnReset", QStringLiteral("重置(&R)"));
    btnRead = docListButton(this, "btnRead", QString::fromUtf8(m_row.header.captions.readButton));
    btnEdit = docListButton(this, "btnEdit", QStringLiteral("修改(&E)"));
    btnDel = docListButton(this, "btnDel", QStringLiteral("删除(&D)"));
    btnPrint = docListButton(this, "btnPrint", QStringLiteral("打印(&P)"));
    btnPreview = docListButton(this, "btnPreview", QStringLiteral("预览(&V)"));
    btnExit = docListButton(this, "btnExit", QStringLiteral("退出(&U)"));
    connect(btnQry, &QPushButton::clicked, this, [this] { btnQry_Click(); });
    connect(btnReset, &QPushButton::clicked, this, [this] { btnReset_Click(); });
    connect(btnRead, &QPushButton::clicked, this, [this] { btnRead_Click(); });
    connect(btnEdit, &QPushButton::clicked, this, [this] { btnEdit_Click(); });
    connect(btnDel, &QPushButton::clicked, this, [this] { GuardedHandler(*this, "btnDel_Click", [this] { btnDel_Click(); }); });
    connect(btnPrint, &QPushButton::clicked, this, [this] { btnPrint_Click(); });
    connect(btnPreview, &QPushButton::clicked, this, [this] { btnPreview_Click(); });
    connect(btnExit, &QPushButton::clicked, this, [this] { btnExit_Click(); });
    bar->addWidget(btnQry);
    bar->addWidget(btnReset);
    bar->addStretch(1);
    for (QPushButton* b : {btnRead, btnEdit, btnDel, btnPrint, btnPreview, btnExit}) bar->addWidget(b);
    // The button is only hidden; btnDel_Click checks noDelete again for itself.
    btnDel->setVisible(!row.list.noDelete);
    if (listShowsCost(row)) {
        btnShowLr = docListButton(this, "btnShowLr", QStringLiteral("显示成本(&C)"));
        connect(btnShowLr, &QPushButton::clicked, this, [this] { ShowLr(!IsLrShown()); });
        // Goes in before the last item, the exit button: with 9 items in the bar (8 buttons and
        // the stretch) it takes index 8 and the exit button moves to 9.
        bar->insertWidget(bar->count() - 1, btnShowLr);
    }
    root->addLayout(bar);

    // Must come before ShowLr below, so that a layout stored while cost was shown does not open
    // the list with its cost columns in view.
    LoadGrdSetting(objectName(), *grdView);
    for (const DocListCriterion& c : row.list.criteria)
        if (c.kind == DocCriterionKind::MasterId) {
            // Filled once, when the window is made; records added to the table later are not in
            // the combo until the list is opened again.
            FillCboFromTable(*Combo(c.control), QString::fromLatin1(c.table), QString::fromLatin1(c.idColumn),
                             QString::fromLatin1(c.textColumn), QString::fromLatin1(c.order));
            // Nothing chosen at first, also where the reset keeps the choice.
            Combo(c.control)->SetListIndex(-1);
        }
    // Nothing is listed yet; a query that finds rows enables them.
    for (QPushButton* b : {btnRead, btnEdit, btnDel, btnPrint, btnPreview}) b->setEnabled(false);
    // Also gives the criteria their opening state: dates set, comparisons empty and the values
    // that depend on them disabled.
    btnReset_Click();
    if (listShowsCost(row)) {
        ShowLr(false);
        // Without the cost right cost is never shown, nor asked about.
        const bool may = CanUseFunction(QString::fromLatin1(row.CostRight()));
        btnShowLr->setEnabled(may);
        for (const DocListCriterion& c : row.list.criteria)
            if (c.cost) Combo(c.compareCombo)->setEnabled(may);
    }
    // A second window of the same kind takes the entry over from the first.
    docOpenLists().insert(kind.Code().toLower(), this);
    resize(1100, 680);
}

DocListForm::~DocListForm()
{
    // The grid is a child widget and is destroyed only after this body, so its layout can still be
    // read.
    SaveGrdSetting(objectName(), *grdView);
    auto& lists = docOpenLists();
    const QString k = m_row.Kind().Code().toLower();
    // The entry may by now belong to a newer window of the kind, which must stay reachable.
    if (lists.value(k) == this) lists.remove(k);
}

// Names are compared without regard to case, as they were filed in lower case. A name the kind
// does not use gives null, and Combo also gives null for a control that is no combo.
QWidget* DocListForm::Control(const char* name) const { return m_controls.value(QString::fromLatin1(name).toLower()); }
ComboBox* DocListForm::Combo(const char* name) const { return qobject_cast<ComboBox*>(Control(name)); }

QDateTime DocListForm::OpeningDate() const { return pdatSzqcDate; }

void DocListForm::btnReset_Click()
{
    // The day comes from the shop's clock, at midnight, so a lower bound set to it takes in the
    // whole day.
    const QDateTime today(ShopToday(), QTime(0, 0));
    for (const DocListCriterion& c : m_row.list.criteria) {
        QWidget* w = Control(c.control);
        if (c.keptOnReset) continue;
        switch (c.kind) {
        case DocCriterionKind::DateFrom:
        case DocCriterionKind::DateTo:
            // The range runs from today to 30 days on: a reset on 1 March gives 1 March 00:00 and
            // 31 March 00:00. Neither counts until a comparison is chosen.
            static_cast<DatePicker*>(w)->SetValue(c.kind == DocCriterionKind::DateFrom ? today : today.addDays(30));
            Combo(c.compareCombo)->SetListIndex(-1);
            // Done by hand as well: the combo signals only a change, so one that already stands at
            // -1 would not disable the value.
            w->setEnabled(false);
            break;
        case DocCriterionKind::Number:
            static_cast<NumberBox*>(w)->SetValue(0);
            Combo(c.compareCombo)->SetListIndex(-1);
            w->setEnabled(false);
            break;
        case DocCriterionKind::Contains:
        case DocCriterionKind::CodeText: static_cast<TextBox*>(w)->SetText(QString()); break;
        case DocCriterionKind::MasterId: {
            auto* cbo = static_cast<ComboBox*>(w);
            cbo->SetListIndex(-1);
            // A text typed without choosing an entry leaves the index at -1, so setting -1 again
            // need not clear it.
            if (cbo->isEditable()) cbo->setEditText(QString());
            break;
        }
        case DocCriterionKind::Category:
            txtSpCode->SetText(QString());
            // Cleared together with the code, as the two stand for one choice; either of them
            // empty turns the criterion off.
            m_splbId = 0;
            break;
        }
    }
}

// Gives one value for each criterion, also for those that are off, because BuildDocListQuery pairs
// the two lists by position. Leaving one out would hand every later value to the wrong criterion.
std::vector<DocListValue> DocListForm::Values() const
{
    std::vector<DocListValue> out;
    for (const DocListCriterion& c : m_row.list.criteria) {
        DocListValue v;
        QWidget* w = Control(c.control);
        switch (c.kind) {
        case DocCriterionKind::DateFrom:
        case DocCriterionKind::DateTo: {
            const ComboBox* cmp = Combo(c.compareCombo);
            // Without a chosen comparison the operator stays empty, and the condition is off
            // whatever the date box holds.
            if (cmp->ListIndex() >= 0) v.op = cmp->List(cmp->ListIndex());
            const QDateTime d = static_cast<DatePicker*>(w)->Value();
            // Rebuilt from whole seconds, the finest the box shows: 10:20:30.457 becomes 10:20:30,
            // so "=" and "<=" compare with what the operator sees.
            v.date = QDateTime(d.date(), QTime(d.time().hour(), d.time().minute(), d.time().second()));
            break;
        }
        case DocCriterionKind::Number: {
            const ComboBox* cmp = Combo(c.compareCombo);
            // A cost comparison counts only for the holders of the cost right.
            const bool allowed = !DocHidesFigure(m_row.Kind(), QString::fromLatin1(c.column));
            if (cmp->ListIndex() >= 0 && allowed) v.op = cmp->List(cmp->ListIndex());
            v.number = static_cast<NumberBox*>(w)->Value();
            break;
        }
        case DocCriterionKind::Contains:
        case DocCriterionKind::CodeText: v.text = static_cast<TextBox*>(w)->Text(); break;
        case DocCriterionKind::MasterId: {
            const auto* cbo = static_cast<ComboBox*>(w);
            v.id = cbo->ListIndex() >= 0 ? cbo->ItemData(cbo->ListIndex()) : -1;
            break;
        }
        case DocCriterionKind::Category:
            v.text = txtSpCode->Text();
            v.id = m_splbId;
            v.subKinds = chkIncludeSubKind->isChecked();
            break;
        }
        out.push_back(v);
    }
    return out;
}

void DocListForm::btnQry_Click()
{
    if (RefuseUncheckedFigures(*this)) return;  // a figure typed and not read yet: read now
    const DocListResult r = RunDocList(m_row, Values());
    // Up to here nothing has been changed: after a failure the grid, the totals and the noted
    // counters still belong together from the query before.
    if (!r.rs) return;  // the failed query has been told
    txtResultJls->SetValue(double(r.count));
    txtResultZjehj->SetValue(r.total);
    if (txtResultCbhj) txtResultCbhj->SetValue(r.cost);
    if (txtResultZlrhj) txtResultZlrhj->SetValue(r.profit);
    // Counters of documents that are no longer listed must go. noteVersions then walks the whole
    // result and returns it to its first row, where the filling of the grid begins.
    m_seenVersions.clear();
    noteVersions(*r.rs);
    FillGrdFromRs(r.rs, *grdView, true);
    // The first document becomes the current one, so that the row buttons enabled below have one
    // to act on.
    if (grdView->Rows() > grdView->FixedRows()) grdView->SetRow(grdView->FixedRows());
    SetGrdRowsColor(*grdView, -1);
    ShowRowIcons(*grdView);
    // An empty result disables them again, also after an earlier query that found rows.
    setRowButtons(r.count > 0);
}

void DocListForm::ShowLr(bool blnShow)
{
    // Without cost figures the labels and boxes below were never made, and the pointers to them
    // are null.
    if (!listShowsCost(m_row)) return;
    for (QWidget* w : std::initializer_list<QWidget*>{lblCaptionCbhj, lblCaptionZlrhj, txtResultCbhj, txtResultZlrhj}) w->setVisible(blnShow);
    for (const DocLineColumn& c : m_row.list.columns)
        if (c.cost) {
            const int i = grdView->ColIndex(QString::fromLatin1(c.key));
            // Hiding works on each cost column; showing leaves out those whose class, kept in the
            // column's indent, is kPriceByRight or above. A column closed by a right so stays
            // hidden while the others appear.
            if (i >= 0) grdView->SetColHidden(i, !blnShow || grdView->ColIndent(i) >= colclass::kPriceByRight);
        }
}

// Asks for the box's own state: isVisible would also say no while the window around it is not
// shown, and the button would then switch the wrong way.
bool DocListForm::IsLrShown() const { return txtResultZlrhj && !txtResultZlrhj->isHidden(); }

void DocListForm::noteVersions(Recordset& rs)
{
    const QString stem = QString::fromLatin1(m_row.Kind().headStem);
    const int fId = rs.FieldIndex(stem + QStringLiteral("Id")), fVer = rs.FieldIndex(stem + QStringLiteral("Ver"));
    // A header without a counter column notes nothing. The look-up at the delete then gives -1,
    // and the comparison before the question is passed over.
    if (fId < 0 || fVer < 0) return;
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext())
        m_seenVersions.insert(conv::ToLong(rs.Fields(fId).Value()), conv::ToLong(rs.Fields(fVer).Value()));
    if (rs.RecordCount() > 0) rs.MoveFirst();
}

void DocListForm::setRowButtons(bool on)
{
    for (QPushButton* b : {btnRead, btnEdit, btnPrint, btnPreview, btnDel}) b->setEnabled(on);
}

// 0 means that no document is current, and each button's handler stops on it. When the last row
// has been removed no row number passes the test, so buttons that are still enabled do nothing.
double DocListForm::currentId() const
{
    const int r = grdView->Row();
    if (r < grdView->FixedRows() || r >= grdView->Rows()) return 0;
    const int c = grdView->ColIndex(QString::fromLatin1(m_row.Kind().headStem) + QStringLiteral("Id"));
    return c < 0 ? 0 : conv::Val(grdView->TextMatrix(r, c));
}

void DocListForm::ReloadOneRowOfGrdView(double dblId)
{
    const QString idText = conv::NumText(dblId);
    // The search compares texts, so the id is written as plain decimal text, the form
    // conv::NumText also gives ids in the query.
    const long r = FindGrdRowByColText(*grdView, QString::fromLatin1(m_row.Kind().headStem) + QStringLiteral("Id"), idText);
    if (r < 0) return;
    RecordsetPtr rs = ReadDocListRow(m_row, dblId);
    // A document that cannot be read, or no longer comes back from the joined statement, leaves
    // its row as it was shown.
    if (!rs || rs->RecordCount() == 0) return;
    // The new counter must replace the old one; otherwise a document changed from this very
    // workstation would be refused at the delete as changed elsewhere.
    noteVersions(*rs);
    rs->MoveFirst();
    // The row keeps its place, and the criteria are not applied again: a document whose new date
    // or amount no longer fits them stays listed until the next query.
    FillGrdRowFromRs(*rs, *grdView, r);
    recountListTotals(m_row, *grdView, *txtResultJls, *txtResultZjehj, txtResultCbhj, txtResultZlrhj);
}

void DocListForm::ReloadOneRowOfOpenList(const DocFormRow& row, double dblId) { ReloadOneRowOfOpenList(row.Kind(), dblId); }

void DocListForm::ReloadOneRowOfOpenList(const DocKind& kind, double dblId)
{
    // Does nothing when no list of the kind is open.
    if (DocListForm* f = docOpenLists().value(kind.Code().toLower())) f->ReloadOneRowOfGrdView(dblId);
}

void DocListForm::btnRead_Click()
{
    if (!CanUseFunctionOrTell(m_row.Right("Read"))) return;
    if (const double id = currentId()) OpenForm(QString::fromLatin1(m_row.Kind().formRead), id);
}

void DocListForm::btnEdit_Click()
{
    if (!CanUseFunctionOrTell(m_row.Right("Edit"))) return;
    const double id = currentId();
    if (!id) return;
    // The form depends on the document and not on the kind alone, so its name is worked out for
    // this id.
    OpenForm(DocEditFormName(m_row, id), id);
}

void DocListForm::btnPrint_Click()
{
    if (!CanUseFunctionOrTell(m_row.Right("Print"))) return;
    // Printing and preview make the same call with the same report; the flag alone tells them
    // apart, false here and true for the preview.
    if (const double id = currentId()) PrintBill(QString::fromLatin1(m_row.Kind().reportName), false, qint64(id));
}

void DocListForm::btnPreview_Click()
{
    if (!CanUseFunctionOrTell(m_row.Right("Preview"))) return;
    if (const double id = currentId()) PrintBill(QString::fromLatin1(m_row.Kind().reportName), true, qint64(id));
}

// The refusals come first, in a fixed order, and each ends the handler: the kind, the right, no
// current row, a changed document, a closed state, the kind's own check and money before the
// opening. Only a document that passes them all leads to the question, so nobody confirms a delete
// that is already known to fail.
void DocListForm::btnDel_Click()
{
    if (m_row.list.noDelete) return;  // its documents are never deleted
    if (!CanUseFunctionOrTell(m_row.Right("Delete"))) return;
    const double id = currentId();
    if (!id) return;
    // Changed or deleted by another workstation since the list read it: refused before
    // the question, not after the operator said Yes.
    if (const DocRefusal changed = seenVersionRefusal(m_row, id, m_seenVersions.value(qint64(id), -1))) return ShowRefusal(changed);
    // Closed by its state as stored now: refused before any question.
    if (m_row.save.state.Active() && !DocIsOpenByState(m_row, id)) {
        MsgBox(QString::fromUtf8(m_row.save.state.deleteRefusal), vb::vbOKOnly | vb::vbExclamation, kDocListTitle);
        return;
    }
    QString msg;
    if (!DocMayBeDeleted(m_row, id, msg)) {
        if (!msg.isEmpty()) MsgBox(msg, vb::vbOKOnly, QString());  // empty: the server's loss was the one box
        return;
    }
    const int r = grdView->Row();
    const QString stem = QString::fromLatin1(m_row.Kind().headStem);
    // The date and the number below are those the list shows, which the counter comparison above
    // has found to be current where a counter was noted.
    const QDateTime date = conv::ToDate(grdView->TextMatrix(r, grdView->ColIndex(stem + QStringLiteral("Date"))));
    // Its cash in the opening's: refused before any question (the delete tells it again
    // by the opening as stored).
    if (DocMoneyFrozen(m_row.Kind(), date, OpeningDate())) return ShowRefusal(DocFrozenDeleteRefusal(date, OpeningDate()));
    // A kind that moves no stock, or has no opening-date rule, asks the one question
    // whatever its date.
    const bool posted = !m_row.Kind().PostsStock() || !m_row.save.openingDateRule || DocPostsStock(date, OpeningDate());
    // The first text has a place for the document's number; the second takes none. The second is
    // asked only of a kind that posts stock and has the opening-date rule, for a document that
    // DocPostsStock says does not post.
    const QString question = posted ? QString::fromUtf8(m_row.header.faults.deleteQuestion).arg(grdView->TextMatrix(r, grdView->ColIndex(stem + QStringLiteral("Num"))))
                                    : QString::fromUtf8(m_row.header.faults.deleteBeforeOpeningQuestion);
    // The second button, No, is the default, so a hasty Enter deletes nothing; any answer other
    // than Yes ends here.
    if (MsgBox(question, vb::vbYesNo | vb::vbDefaultButton2 | vb::vbInformation, posted ? QStringLiteral("请确认") : kDocListTitle) != vb::vbYes) return;
    // The counter is handed on once more: another workstation may save the document while the
    // question is open, and the delete then refuses it.
    const DocSaveOutcome out = DeleteStoredDocument(m_row, id, OpeningDate(), m_seenVersions.value(qint64(id), -1));
    if (!out.saved) return ShowRefusal(out.refusal);
    // Taking out the one row spares a new query and keeps the operator's place and sorting. The
    // colours and the totals depend on the rows present, so both are worked out again.
    grdView->RemoveItem(r);
    SetGrdRowsColor(*grdView, -1);
    recountListTotals(m_row, *grdView, *txtResultJls, *txtResultZjehj, txtResultCbhj, txtResultZlrhj);
}

void DocListForm::btnExit_Click()
{
    // Inside the main window the list sits in a subwindow, which is closed as a whole; a list
    // standing by itself has no such parent and closes itself.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
    else close();
}

void DocListForm::btnFindGys_Click()
{
    const bool kh = m_row.Kind().partner == DocPartner::Customer;
    // A kind without a partner criterion has no such combo, and nothing happens.
    if (ComboBox* cbo = Combo(kh ? "cboKh" : "cboGys")) PickPartnerIntoCombo(*cbo, kh);
}

void DocListForm::btnFindCode_Click()
{
    QString code = txtSpCode->Text().trimmed();
    long splb = m_splbId;
    // When the picker is left without a choice, the code and the id both stay; otherwise they are
    // replaced together, since the query needs the two to agree.
    if (!RunSpCodeViewer(code, splb)) return;
    txtSpCode->SetText(code);
    m_splbId = splb;
}

bool DocListForm::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        ComboBox* cbo = Combo(m_row.Kind().partner == DocPartner::Customer ? "cboKh" : "cboGys");
        // Enter on either part of the keyboard opens the partner picker while the typed text
        // stands for no entry; with an entry chosen it does not. The key is not swallowed: it goes
        // on to the line edit afterwards.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && cbo && cbo->ListIndex() < 0) btnFindGys_Click();
    }
    return QWidget::eventFilter(o, e);
}
