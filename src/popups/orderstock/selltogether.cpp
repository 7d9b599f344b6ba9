/*
 * Runs one statement per tab, for wholesale, retail and both together, and pushes the chosen goods
 * from the tab in front. SetCallerInputs stores the goods item, and Init then reads all three
 * lists with the filter as it stands in the controls. Picking another filter option only enables
 * or disables the number boxes; the lists change when the reload button calls Init again. The
 * filter is restored from the configuration on loading for the first caller and written back in
 * the destructor.
 */
#include "selltogether.h"
#include "data/dal.h"
#include "data/dialect.h"
#include "grids/gridfw.h"
#include "grids/gridlayout.h"
#include "grids/scannedfigure.h"
#include "platform/bands.h"
#include "platform/conv.h"
#include "platform/formregistry.h"
#include "platform/vsgrid.h"
#include "platform/widgets.h"
#include "popups/pushtargets.h"
#include "popups/splist.h"
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace orderstock;

namespace {
[[maybe_unused]] const bool kSellTogetherRegistered = TVRN_REGISTER_FORM(frmpop_SpListSellTogether);
const QString kSellTogether = QStringLiteral("frmpop_SpListSellTogether");

// One kind's documents holding the goods item, and its (document, goods) pairs.
struct StKind {
    // The tag goes into the statement as MxKind and is compared with 1 and 2 in SellTogetherSql.
    // The column names are put together from stem and doc: "PfxsdMx" + "Pfxsd" + "Id" is the
    // document column, "PfxsdMx" + "SpId" the goods column.
    int tag;
    const char* table;
    const char* stem;
    const char* doc;
};
constexpr StKind kStKinds[] = {{1, "TPfxsdMx", "PfxsdMx", "Pfxsd"}, {2, "TLsxsdMx", "LsxsdMx", "Lsxsd"}};

QString stNum(double v) { return conv::NumText(v); }
} // namespace

// Works in two layers: an inner set of distinct document and goods pairs, grouped by goods to get
// the share, then a join to TSp for the columns shown. If the item is in 8 wholesale documents and
// another goods in 3 of them, that goods gets 3 * 100.0 / 8 = 37.5.
QString SellTogetherSql(SellTogetherKinds kinds, long lngSpId, const SellTogetherFilter& filter)
{
    const QString s = stNum(double(lngSpId));
    QStringList pairs, counts;
    for (const StKind& k : kStKinds) {
        // Both matches neither test, so it takes both tables.
        if ((kinds == SellTogetherKinds::Wholesale && k.tag != 1) || (kinds == SellTogetherKinds::Retail && k.tag != 2)) continue;
        const QString t = QString::fromLatin1(k.table), st = QString::fromLatin1(k.stem), doc = st + QString::fromLatin1(k.doc) + QStringLiteral("Id");
        // "distinct" makes COUNT(*) count documents instead of lines, and the last condition keeps
        // the item itself out of its own list.
        pairs << QStringLiteral("select distinct ") + QString::number(k.tag) + QStringLiteral(" as MxKind, ") + doc +
                     QStringLiteral(" as MxDocId, ") + st + QStringLiteral("SpId as MxSpId from ") + t + QStringLiteral(" where ") + doc +
                     QStringLiteral(" in (select ") + doc + QStringLiteral(" from ") + t + QStringLiteral(" where ") + st +
                     QStringLiteral("SpId = ") + s + QStringLiteral(") and ") + st + QStringLiteral("SpId <> ") + s;
        // The divisor counts every document holding the item, also those with no other goods. For
        // both kinds the counts are added: 8 wholesale and 4 retail documents, with a goods found
        // in 3 and 1 of them, give 4 * 100.0 / 12 = 33.33.
        counts << QStringLiteral("(select count(distinct ") + doc + QStringLiteral(") from ") + t + QStringLiteral(" where ") + st +
                      QStringLiteral("SpId = ") + s + u')';
    }
    // Floating point on both engines: no whole-number division.
    const QString share = GetRoundFunStringForSql(QStringLiteral("(COUNT(*) * 100.0) / (") + counts.join(QStringLiteral(" + ")) + u')', 2);
    // The inner join leaves out goods that are in sales lines but have no row in TSp.
    QString sql = QStringLiteral("select TSp.*, tblSp.ProbabilityOfSellTogether from (select MxSpId, ") + share +
                  QStringLiteral(" as ProbabilityOfSellTogether from (") + pairs.join(QStringLiteral(" union all ")) +
                  QStringLiteral(") tblPairs group by MxSpId) tblSp inner join TSp on tblSp.MxSpId = TSp.SpId");
    // Strictly greater, and compared after rounding: with 50 entered, a goods at 50.00 is left
    // out.
    if (filter.choice == 2) sql += QStringLiteral(" where tblSp.ProbabilityOfSellTogether > ") + stNum(filter.probability);
    sql += QStringLiteral(" order by tblSp.ProbabilityOfSellTogether desc, TSp.SpCode, TSp.SpId");
    // The limit has to follow the order by, so that it keeps the highest shares; goods code and id
    // decide which of several equal shares stay. A count below 1 is raised to 1.
    if (filter.choice == 1) sql += QStringLiteral(" limit ") + stNum(double(qMax(filter.topRows, 1L)));
    return sql;
}

frmpop_SpListSellTogether::frmpop_SpListSellTogether(QWidget* parent)
    : ListBrowser(kSellTogether, QStringLiteral("并发销售商品"), parent)
{
    lblNote = new QLabel(this);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    const char* captions[] = {"所有", "前            行", "概率大于                %的"};
    for (int i = 0; i < 3; ++i) {
        optFilter[i] = new QRadioButton(QString::fromUtf8(captions[i]), this);
        optFilter[i]->setObjectName(QStringLiteral("optFilter_%1").arg(i));
        // clicked is emitted for the operator's clicks but not for setChecked, so code that sets a
        // button has to call SetFilterControls itself.
        connect(optFilter[i], &QRadioButton::clicked, this, [this] { SetFilterControls(); });
    }
    txtTopRows = new NumberBox(this, QStringLiteral("txtTopRows"));
    txtTopRows->setDecimals(0);
    txtTopRows->setRange(1, 100000);
    txtProbability = new NumberBox(this, QStringLiteral("txtProbability"));
    txtProbability->setDecimals(2);
    txtProbability->setRange(0, 100);
    RefuseScansIn(*txtTopRows, QStringLiteral("行数"));
    RefuseScansIn(*txtProbability, QStringLiteral("概率"));
    tabMain = new TabStrip(this, QStringLiteral("tabMain"));
    const int n = flex::flexDTDouble;
    // The three tabs differ only in names and captions, so one lambda builds page, grid, popup
    // band and push handler for each.
    auto grid = [&](const char* name, const char* tab, const char* band, const char* prefix) {
        auto* page = new QWidget;
        auto* g = new VSFlexGrid(page, QString::fromLatin1(name));
        g->DefineColumns({{"Fix", "", 300, 30},         {"SpCode", "类别码", 1005, 15}, {"SpPicture", "图片", 960, 15},
                          {"SpTm", "条形码", 1400, 15},  {"SpNum", "自编号", 1000, 15},  {"SpName", "名称", 1800, 15},
                          {"ProbabilityOfSellTogether", "概率(%)", 900, 15, false, n},
                          {"SpGgxh", "规格型号", 960, 15}, {"SpJldw", "单位", 600, 15},
                          {"SpPfj", "批发价1", 900, 15, false, n}, {"SpPfj2", "批发价2", 900, 15, false, n},
                          {"SpPfj3", "批发价3", 900, 15, false, n}, {"SpPfj4", "批发价4", 900, 15, false, n},
                          {"SpPfj5", "批发价5", 900, 15, false, n}, {"SpLsj", "零售价", 900, 15, false, n},
                          {"SpJhj", "进货价", 900, 15, false, n},  {"SpCbj", "成本价", 900, 15, false, n},
                          {"SpCd", "产地", 900, 15},              {"SpBz", "备注", 1500, 15},
                          {"SpId", "SpId", 0, 30, true},          {"RowState", "RowState", 0, 30, true}});
        auto* l = new QVBoxLayout(page);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(g);
        tabMain->AddTab(page, QString::fromUtf8(tab), QString::fromLatin1(name));
        SetUpList(*g, *abrPopMenu, QString::fromLatin1(band), QString::fromLatin1(prefix) + QStringLiteral("GridSetting"),
                  QString::fromLatin1(prefix) + QStringLiteral("ExportExcel"), true);
        SetUpGoodsList(*g, [this] { InsertSelectedSp(); });
        g->installEventFilter(this);
        return g;
    };
    // The order of these calls gives the tab indexes 0, 1 and 2 that InsertSelectedSp relies on.
    grdPfxsd = grid("grdPfxsd", "批发销售单&1", "popPfxsd", "mnuPfxsd");
    grdLsxsd = grid("grdLsxsd", "零售销售单&2", "popLsxsd", "mnuLsxsd");
    grdPfLsd = grid("grdPfLsd", "批发销售单+零售销售单&3", "popPfLsd", "mnuPfLsd");
    btnReload = Button(this, QStringLiteral("btnReload"), QStringLiteral("刷新(&R)"));
    btnInsert = Button(this, QStringLiteral("btnInsert"), QStringLiteral("插入(&I)"));
    ExitButton();
    connect(btnReload, &QPushButton::clicked, this, [this] {
        if (!RefuseUncheckedFigures(*this)) Init();  // a figure typed and not read yet: read now
    });
    connect(btnInsert, &QPushButton::clicked, this, [this] { InsertSelectedSp(); });
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(4, 4, 4, 4);
    lay->addWidget(lblNote);
    auto* opts = new QHBoxLayout;
    opts->addWidget(new QLabel(QStringLiteral("显示："), this));
    opts->addWidget(optFilter[0]);
    opts->addWidget(optFilter[1]);
    opts->addWidget(txtTopRows);
    opts->addWidget(optFilter[2]);
    opts->addWidget(txtProbability);
    opts->addStretch();
    lay->addLayout(opts);
    lay->addWidget(tabMain, 1);
    AddButtonRow(*lay, {btnReload, btnInsert, btnExit});
    KeepLayouts({grdPfxsd, grdLsxsd, grdPfLsd});
    resize(11000 / flex::kTwipsPerPixel, 6000 / flex::kTwipsPerPixel);
}

frmpop_SpListSellTogether::~frmpop_SpListSellTogether()
{
    // Without this test, a window that was never loaded for a caller would overwrite the stored
    // filter with the starting values of its controls. The controls can still be read below,
    // because Qt deletes child widgets only after this body has run.
    if (!IsLoadedForCaller()) return;  // the lists' layouts are saved by the browser
    const SellTogetherFilter f = Filter();
    SaveCfgParaValue(kSellTogether + QStringLiteral("_optFilter"), QString::number(f.choice));
    SaveCfgParaValue(kSellTogether + QStringLiteral("_txtTopRows"), QString::number(f.topRows));
    SaveCfgParaValue(kSellTogether + QStringLiteral("_txtProbability"), conv::NumText(f.probability));
}

// Only stores the values; Init has to run afterwards for the note and the lists to follow them.
void frmpop_SpListSellTogether::SetCallerInputs(const PushCallerInputs& in)
{
    mlngSpId = in.spId;
    mstrSpName = in.spName;
}

void frmpop_SpListSellTogether::LoadForFirstCaller()
{
    ListBrowser::LoadForFirstCaller();
    for (VSFlexGrid* g : {grdPfxsd, grdLsxsd, grdPfLsd}) HidePriceColsByRight(*g);
    const int choice = int(conv::Val(GetCfgParaValue(kSellTogether + QStringLiteral("_optFilter"))));
    // A stored choice outside 0 to 2 falls back to 0, every row, which also keeps the array index
    // in range.
    optFilter[choice >= 0 && choice <= 2 ? choice : 0]->setChecked(true);
    txtTopRows->SetValue(conv::Val(GetCfgParaValue(kSellTogether + QStringLiteral("_txtTopRows"))));
    txtProbability->SetValue(conv::Val(GetCfgParaValue(kSellTogether + QStringLiteral("_txtProbability"))));
    // setChecked above does not emit clicked, so the number boxes are brought in line here.
    SetFilterControls();
    tabMain->SetSelectedIndex(0);
}

// Both figures are read whatever the choice, so the destructor also saves the one not in use. With
// neither of the last two buttons checked, the choice is 0.
SellTogetherFilter frmpop_SpListSellTogether::Filter() const
{
    SellTogetherFilter f;
    f.choice = optFilter[1]->isChecked() ? 1 : optFilter[2]->isChecked() ? 2 : 0;
    f.topRows = long(txtTopRows->Value());
    f.probability = txtProbability->Value();
    return f;
}

void frmpop_SpListSellTogether::SetFilterControls()
{
    txtTopRows->setEnabled(optFilter[1]->isChecked());
    txtProbability->setEnabled(optFilter[2]->isChecked());
}

void frmpop_SpListSellTogether::showList(VSFlexGrid& grd, SellTogetherKinds kinds)
{
    ShowGoods(grd, GetRecordSetFromMainDB(SellTogetherSql(kinds, mlngSpId, Filter())));
}

// Runs for each caller and for the reload button. The third list has its own statement because its
// shares, taken over the documents of both kinds, cannot be had by adding those of the first two.
void frmpop_SpListSellTogether::Init()
{
    lblNote->setText(QStringLiteral("通过统计，客人购买“") + mstrSpName + QStringLiteral("”的同时，会购买以下商品："));
    showList(*grdPfxsd, SellTogetherKinds::Wholesale);
    showList(*grdLsxsd, SellTogetherKinds::Retail);
    showList(*grdPfLsd, SellTogetherKinds::Both);
}

void frmpop_SpListSellTogether::InsertSelectedSp()
{
    WaitCursor wait;
    // Any index other than 1 or 2 falls to the wholesale list.
    PushChosenGoods(tabMain->SelectedIndex() == 1 ? *grdLsxsd : tabMain->SelectedIndex() == 2 ? *grdPfLsd : *grdPfxsd);
}
