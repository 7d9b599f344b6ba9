/*
 * Lets the user narrow the wholesale sales by document and goods criteria and runs the goods
 * summary on them. The panel creates the controls, lays them out in two blocks and reads them into
 * a plain GoodsSumFilter; the form hands that to BuildGoodsSumQuery. "Nothing chosen" travels as
 * id 0 or an empty operator, which the builder takes as no condition. The lists are filled once,
 * on the first Ready, before the base class finishes its own set-up.
 */
#include "reports/goodssum/goodssumfilter.h"
#include "platform/registryfaults.h"
#include "grids/combos.h"
#include "platform/formregistry.h"
#include "platform/widgets.h"
#include "printing/statbuild.h"
#include "reports/goodssum/goodssumforms.h"
#include "platform/shopclock.h"
#include <QDate>
#include <QGridLayout>
#include <QLabel>

namespace {

// The record lists: the list, its table stem and its trailing order.
struct GsFilterList {
    // A pointer to member, so that one constant table serves whichever panel FillLists runs on.
    ComboBox* GoodsSumFilterPanel::*combo;
    const char* stem;
};
const GsFilterList kGsFilterLists[] = {{&GoodsSumFilterPanel::cboYwy, "Ywy"},   {&GoodsSumFilterPanel::cboKh, "Kh"},
                                       {&GoodsSumFilterPanel::cboYhfs, "Yhfs"}, {&GoodsSumFilterPanel::cboJsfs, "Jsfs"},
                                       {&GoodsSumFilterPanel::cboCk, "Ck"}};

// Index -1 means no choice and becomes 0, which sets no condition in the query.
long gsPickedId(const ComboBox* c) { return c->ListIndex() >= 0 ? long(c->ItemData(c->ListIndex())) : 0; }
QString gsPickedOp(const ComboBox* c) { return c->ListIndex() >= 0 ? c->List(c->ListIndex()) : QString(); }

} // namespace

GoodsSumFilterPanel::GoodsSumFilterPanel(QWidget* panel, QGridLayout* grid, int row) : QObject(panel)
{
    auto combo = [panel](const char* name) {
        auto* c = new ComboBox(panel, QString::fromLatin1(name));
        c->setMinimumWidth(160);
        return c;
    };
    auto text = [panel](const char* name) { return new TextBox(panel, QString::fromLatin1(name)); };
    auto picker = [panel](const char* name) {
        auto* d = new DatePicker(panel, QString::fromLatin1(name), true);
        d->setDisplayFormat(kRptPeriodFormat);
        // No operator is chosen at first, so the picker starts disabled.
        d->setEnabled(false);
        return d;
    };
    // Qt's default tab order follows creation, so this sequence matches the layout: down the left
    // block, then down the right one.
    cboKh = combo("cboKh");
    cboCk = combo("cboCk");
    cboDateA = combo("cboDateA");
    dtpDateA = picker("dtpDateA");
    cboDateB = combo("cboDateB");
    dtpDateB = picker("dtpDateB");
    cboYwy = combo("cboYwy");
    cboJsfs = combo("cboJsfs");
    cboJsqxA = combo("cboJsqxA");
    dtpJsqxA = picker("dtpJsqxA");
    cboJsqxB = combo("cboJsqxB");
    dtpJsqxB = picker("dtpJsqxB");
    txtJsbz = text("txtJsbz");
    txtBz = text("txtBz");
    cboYhfs = combo("cboYhfs");
    txtShdz = text("txtShdz");
    txtCode = text("txtCode");
    txtTm = text("txtTm");
    txtNum = text("txtNum");
    txtName = text("txtName");
    // The A lists hold lower bounds and equality, the B lists upper bounds. An entry added here
    // must also be in the table of GoodsSumOperator, or its condition is silently dropped.
    for (ComboBox* c : {cboDateA, cboJsqxA}) {
        c->setMinimumWidth(60);
        for (const char* op : {">", ">=", "="}) c->AddItem(QString::fromLatin1(op));
    }
    for (ComboBox* c : {cboDateB, cboJsqxB}) {
        c->setMinimumWidth(60);
        for (const char* op : {"<", "<="}) c->AddItem(QString::fromLatin1(op));
    }
    // A chosen operator enables its picker; without one the bound is not used.
    const std::pair<ComboBox*, DatePicker*> bounds[] = {
        {cboDateA, dtpDateA}, {cboDateB, dtpDateB}, {cboJsqxA, dtpJsqxA}, {cboJsqxB, dtpJsqxB}};
    for (const auto& b : bounds) {
        ComboBox* c = b.first;
        DatePicker* d = b.second;
        // The handler covers both directions: an index going back to -1 disables the picker again.
        // With the panel object as context, the connection ends when that object is destroyed.
        connect(c, &QComboBox::currentIndexChanged, this, [c, d] { d->setEnabled(c->ListIndex() >= 0); });
    }

    auto* head = new QLabel(QStringLiteral("统计条件："), panel);
    grid->addWidget(head, row++, 0, 1, 3);
    // Two blocks side by side: the document criteria, then the remarks, the shipping
    // way, the address and the goods criteria.
    const int first = row;
    // The lambda below captures row and base by reference, so changing them moves whatever is
    // placed next. The widest rows put a label in column 0 and four controls in columns 1 to 4,
    // hence the second block starts at 5.
    int base = 0;
    auto place = [&](const char* label, QWidget* a, QWidget* b = nullptr, QWidget* c = nullptr, QWidget* d = nullptr) {
        auto* l = new QLabel(QString::fromUtf8(label), panel);
        l->setBuddy(a);
        grid->addWidget(l, row, base);
        int col = base + 1;
        for (QWidget* w : {a, b, c, d})
            if (w) grid->addWidget(w, row, col++);
        ++row;
    };
    place("客户", cboKh);
    place("仓库", cboCk);
    place("日期", cboDateA, dtpDateA, cboDateB, dtpDateB);
    place("业务员", cboYwy);
    place("结算方式", cboJsfs);
    place("结算期限", cboJsqxA, dtpJsqxA, cboJsqxB, dtpJsqxB);
    place("结算备注", txtJsbz);
    // Back to the first criteria row, so that the second block stands beside the first rather than
    // under it.
    row = first;
    base = 5;
    place("备注", txtBz);
    place("运货方式", cboYhfs);
    place("送货地址", txtShdz);
    place("类别码", txtCode);
    place("条形码", txtTm);
    place("自编号", txtNum);
    place("商品名称", txtName);
    for (TextBox* t : {txtJsbz, txtBz, txtShdz, txtCode, txtTm, txtNum, txtName}) t->setMinimumWidth(180);
}

void GoodsSumFilterPanel::FillLists()
{
    // The stem "Kh" gives table TKh, id column KhId and name column KhName, with the list ordered
    // by KhName. A new list therefore needs a table that follows this naming.
    for (const GsFilterList& l : kGsFilterLists) {
        // Table and columns come from the list's own stem, never from input.
        const QString stem = QString::fromLatin1(l.stem);
        FillCboFromTable(*(this->*l.combo), QStringLiteral("T") + stem, stem + QStringLiteral("Id"),
                         stem + QStringLiteral("Name"), QStringLiteral("Order by ") + stem + QStringLiteral("Name"));
        (this->*l.combo)->SetListIndex(-1);
    }
}

void GoodsSumFilterPanel::Clear()
{
    // The clock is read once, so all four dates agree even if midnight passes during the reset.
    const QDateTime today(ShopToday(), QTime(0, 0, 0));
    dtpDateA->SetValue(today);
    dtpJsqxA->SetValue(today);
    dtpDateB->SetValue(today.addDays(30));
    dtpJsqxB->SetValue(today.addDays(30));
    for (ComboBox* c : {cboDateA, cboDateB, cboJsqxA, cboJsqxB, cboKh, cboCk, cboYwy, cboJsfs, cboYhfs}) c->SetListIndex(-1);
    for (TextBox* t : {txtBz, txtJsbz, txtNum, txtShdz, txtCode, txtName, txtTm}) t->SetText(QString());
}

GoodsSumFilter GoodsSumFilterPanel::Filter() const
{
    // Values are taken as they stand: trimming the texts and checking the operators is left to the
    // query builder.
    GoodsSumFilter f;
    f.khId = gsPickedId(cboKh);
    f.ckId = gsPickedId(cboCk);
    f.ywyId = gsPickedId(cboYwy);
    f.jsfsId = gsPickedId(cboJsfs);
    f.yhfsId = gsPickedId(cboYhfs);
    f.dateAOp = gsPickedOp(cboDateA);
    f.dateBOp = gsPickedOp(cboDateB);
    f.jsqxAOp = gsPickedOp(cboJsqxA);
    f.jsqxBOp = gsPickedOp(cboJsqxB);
    // A date is read even while its picker is disabled; the empty operator beside it keeps it out
    // of the query.
    f.dateA = dtpDateA->Value();
    f.dateB = dtpDateB->Value();
    f.jsqxA = dtpJsqxA->Value();
    f.jsqxB = dtpJsqxB->Value();
    f.jsbz = txtJsbz->text();
    f.bz = txtBz->text();
    f.shdz = txtShdz->text();
    f.code = txtCode->text();
    f.tm = txtTm->text();
    f.num = txtNum->text();
    f.name = txtName->text();
    return f;
}

namespace {
// The variety form's row; a row its builder left out (its fault noted, which stops the
// start) gives a row of nothing rather than a null one.
const GoodsSumDef& varietyRow()
{
    // Static because callers keep the returned reference for the life of the form.
    static const GoodsSumDef blank;
    const GoodsSumDef* d = FindGoodsSumDef(QStringLiteral("frmtj_Sphz_Pfxsd"));
    if (!d) registryfaults::Note(registryfaults::Cause::Reports, QStringLiteral("the form frmtj_Sphz_Pfxsd (src/reports/goodssum/goodssumfilter.cpp) has no row: "
                                                "its row (gsVarietyRow, src/reports/goodssum/goodssumforms.cpp) was left out."));
    return d ? *d : blank;
}
} // namespace

frmtj_Sphz_Pfxsd::frmtj_Sphz_Pfxsd(QWidget* parent)
    : RptFrame(varietyRow(), parent),
      m_row(varietyRow())
{
    // The criteria fields are on the grid, from row 0, before FinishCriteria runs.
    filter = new GoodsSumFilterPanel(picCriteria, CriteriaGrid(), 0);
    FinishCriteria();
}

void frmtj_Sphz_Pfxsd::Ready()
{
    if (m_ready) return;
    // Set before the work starts, so a nested call during the set-up returns at once.
    m_ready = true;
    // The lists need their entries before the base set-up, which includes clearing the criteria.
    filter->FillLists();
    RptFrame::Ready();
}

GoodsSumCriteria frmtj_Sphz_Pfxsd::Criteria() const
{
    GoodsSumCriteria c;
    c.filter = filter->Filter();
    c.ls = LimitSort();
    return c;
}

bool frmtj_Sphz_Pfxsd::BuildQuery(const RptLimitSort& ls, RptQuery& q)
{
    GoodsSumCriteria c = Criteria();
    // The limit and sort handed in replace those Criteria read from the form.
    c.ls = ls;
    q = BuildGoodsSumQuery(m_row, c);
    // No combination of criteria is refused; with none set, the filter adds no condition to the
    // statement.
    return true;
}

void frmtj_Sphz_Pfxsd::ClearCriteria() { filter->Clear(); }

void frmtj_Sphz_Pfxsd::AddPrintValues(RptPrintValues& v) const
{
    // The form has no row limit, sort or period: the print names none.
    v.showNote = kTjNoNote;
    v.sortText = kTjNoNote;
    v.orderText = kTjNoNote;
}

namespace {
// Nothing reads this constant: it exists so that its initializer registers the form during static
// initialization.
[[maybe_unused]] const bool kForm_frmtj_Sphz_Pfxsd = TVRN_REGISTER_FORM(frmtj_Sphz_Pfxsd);
} // namespace
