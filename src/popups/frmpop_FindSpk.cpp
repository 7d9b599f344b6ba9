/*
 * Searches the goods library as the operator types and hands back the texts of one chosen row. The
 * two subclasses differ only in form name, searched column and whether arrow keys scroll the grid;
 * everything else is shared. Each change of txtWhere runs Search, which turns the text into a
 * condition and refills grdSp, and Ok copies the current row into the public strings before
 * confirming. RunFindSpk has to set the match mode before the text, because setting the text
 * already starts the search.
 */
#include "frmpop_FindSpk.h"
#include "data/dal.h"
#include "data/dialect.h"
#include "forms/dialogkit.h"
#include "grids/gridfw.h"
#include "grids/gridlayout.h"
#include "platform/formregistry.h"
#include "platform/msgbox.h"
#include "platform/vsgrid.h"
#include "platform/widgets.h"
#include "popups/popupprotocol.h"
#include "popups/splist.h"
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {
[[maybe_unused]] const bool kFindSpkByNameRegistered = TVRN_REGISTER_FORM(frmpop_FindSpkByName);
[[maybe_unused]] const bool kFindSpkByTmRegistered = TVRN_REGISTER_FORM(frmpop_FindSpkByTm);
bool findSpkIsEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }
} // namespace

FindSpkPicker::FindSpkPicker(const QString& strFormName, const QString& strColumn, bool blnScrollOnUpDown, QWidget* parent)
    : SpPopup(parent), m_column(strColumn), m_scroll(blnScrollOnUpDown)
{
    // The object name is also the key for loading and saving the column layout, so it must be set
    // before LoadGrdSetting runs below. The two pickers have different names and so keep separate
    // layouts.
    setObjectName(strFormName);
    setWindowTitle(QStringLiteral("查找条码库"));
    txtWhere = new TextBox(this, QStringLiteral("txtWhere"));
    MakeIconOkCancel(this, btnOk, btnCancel);
    grdSp = new VSFlexGrid(this, QStringLiteral("grdSp"));
    grdSp->DefineColumns({{"Fix", "", 300, 30},
                          {"SpTm", "条形码", 1500, 15},
                          {"SpName", "名称", 2100, 15},
                          {"SpGgxh", "规格型号", 1100, 15},
                          {"SpJldw", "单位", 600, 15},
                          {"SpCd", "产地", 1000, 15},
                          {"SpBz", "备注", 1500, 15},
                          {"SpId", "", 0, 30, true},
                          {"RowState", "", 0, 30, true}});
    grdSp->SetFixedCols(1);
    AlignTextColsLeft(*grdSp);
    grdSp->SetEditable(flex::flexEDNone);
    grdSp->SetSelectionMode(flex::flexSelectionByRow);
    grdSp->SetExplorerBar(flex::flexExSortShow);
    grdSp->AllowUserResizing = 1;
    auto* top = new QHBoxLayout;
    top->addWidget(txtWhere, 1);
    top->addWidget(btnOk);
    top->addWidget(btnCancel);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(4, 4, 4, 4);
    lay->addLayout(top);
    lay->addWidget(grdSp, 1);
    resize(600, 280);

    connect(btnOk, &QPushButton::clicked, this, [this] { Ok(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { Cancel(); });
    connect(txtWhere, &QLineEdit::textChanged, this, [this](const QString& t) { Search(t); });
    connect(grdSp, &VSFlexGrid::DblClick, this, [this] { Ok(); });
    // After a sort the first selected row becomes the current one and is scrolled into view; qMax
    // supplies column 0 when no column is current.
    connect(grdSp, &VSFlexGrid::AfterSort, this, [this](int, int) {
        if (grdSp->SelectedRows() > 0) grdSp->SetRow(grdSp->SelectedRow(0));
        if (grdSp->Row() >= grdSp->FixedRows()) grdSp->ShowCell(grdSp->Row(), qMax(grdSp->Col(), 0));
    });
    txtWhere->installEventFilter(this);
    grdSp->installEventFilter(this);
    LoadGrdSetting(objectName(), *grdSp);
}

FindSpkPicker::~FindSpkPicker() { SaveGrdSetting(objectName(), *grdSp); }

frmpop_FindSpkByName::frmpop_FindSpkByName(QWidget* parent)
    : FindSpkPicker(QStringLiteral("frmpop_FindSpkByName"), QStringLiteral("SpName"), false, parent)
{
}
frmpop_FindSpkByTm::frmpop_FindSpkByTm(QWidget* parent)
    : FindSpkPicker(QStringLiteral("frmpop_FindSpkByTm"), QStringLiteral("SpTm"), true, parent)
{
}

QString FindSpkPicker::SearchCondition(const QString& strText) const
{
    QString where;
    // Commas separate terms that must all hold. For "ab, ,cd" the pieces are "ab", a blank and
    // "cd": the blank is skipped, "ab" gets the "where " prefix because the string is still empty,
    // and "cd" is joined with " And ".
    for (const QString& piece : strText.split(u',')) {
        const QString term = piece.trimmed();
        if (term.isEmpty()) continue;
        // The library is SQLite whatever the mode.
        where += (where.isEmpty() ? QStringLiteral("where ") : QStringLiteral(" And ")) +
                 (mblnIsJqcz ? m_column + QStringLiteral(" = ") + SqlText(term)
                             : SqlLike(m_column, SqlText(LikeContains(term)), DbEngine::SQLite));
    }
    return where;
}

void FindSpkPicker::Search(const QString& strText)
{
    const QString where = SearchCondition(strText);
    // Without a term the previous result stays listed, so clearing the box does not load the whole
    // library.
    if (where.trimmed().isEmpty()) return;
    // The library is a store of its own (always SQLite) whose rows have no id column.
    RecordsetPtr rs = GetRecordSetFromSpk(QStringLiteral("select * from TSp ") + where + QStringLiteral(" order by ") + m_column + QStringLiteral(", rowid"));
    if (!rs) return;  // reported by the data routine; the rows stay
    FillGrdFromRs(rs, *grdSp, true);
    // Making the first hit current lets Enter in the text box choose it at once.
    if (grdSp->Rows() > grdSp->FixedRows()) grdSp->SetRow(grdSp->FixedRows());
}

void FindSpkPicker::Ok()
{
    const int row = grdSp->Row();
    if (row < grdSp->FixedRows() || row >= grdSp->Rows()) {
        MsgBox(QStringLiteral("请选择一个商品。"), vb::vbOKOnly, QStringLiteral("提示信息"));
        return;
    }
    // Columns are looked up by key, so the copy does not depend on their position in the grid.
    auto text = [&](const char* key) { return grdSp->TextMatrix(row, grdSp->ColIndex(QString::fromLatin1(key))); };
    mstrSpTm = text("SpTm");
    mstrSpName = text("SpName");
    mstrSpJldw = text("SpJldw");
    mstrSpGgxh = text("SpGgxh");
    mstrSpCd = text("SpCd");
    mstrSpBz = text("SpBz");
    Confirm();
}

bool FindSpkPicker::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() != QEvent::KeyPress) return SpPopup::eventFilter(o, e);
    const int key = static_cast<QKeyEvent*>(e)->key();
    if (o == txtWhere) {
        // The arrows move the grid's row while the focus stays in the text box, and stop at either
        // end: with Rows() at 5, Down has no effect on row 4. Returning true keeps the key from
        // the text box.
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            const int row = grdSp->Row();
            if (key == Qt::Key_Up && row > grdSp->FixedRows()) grdSp->SetRow(row - 1);
            if (key == Qt::Key_Down && row < grdSp->Rows() - 1) grdSp->SetRow(row + 1);
            if (m_scroll && grdSp->Row() >= grdSp->FixedRows()) grdSp->ShowCell(grdSp->Row(), qMax(grdSp->Col(), 0));
            return true;
        }
        if (findSpkIsEnter(key)) {
            Ok();
            return true;
        }
    } else if (o == grdSp && findSpkIsEnter(key)) {
        Ok();
        return true;
    }
    return SpPopup::eventFilter(o, e);
}

bool RunFindSpk(const QString& strFormName, bool blnIsJqcz, const QString& strText, SpkRecord& rec)
{
    return RunModalPopup<FindSpkPicker>(
        strFormName,
        [&](FindSpkPicker& p) {
            p.mblnIsJqcz = blnIsJqcz;
            p.txtWhere->SetText(strText);
        },
        [&](FindSpkPicker& p) {
            // The values follow the member order of SpkRecord, where SpGgxh comes before SpJldw.
            // All members are QString, so a swapped pair would still compile.
            rec = {p.mstrSpTm, p.mstrSpName, p.mstrSpGgxh, p.mstrSpJldw, p.mstrSpCd, p.mstrSpBz};
        });
}
