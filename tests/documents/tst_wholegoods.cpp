// Goods assembly (Spzzd) and splitting (Spcld): the recipe read without a window, the
// whole-goods row above the parts, the New form's save by both legs, the faults, the
// Edit form, the delete, the list and the review; each case on both kinds where they are
// alike, and after each one the stock rebuilt from the documents equals what is stored.
#include "stockkindsfixture.h"
#include "cgjhdfixture.h"
#include "data/dal.h"
#include "data/globals.h"
#include "documents/engine/doclist.h"
#include "documents/engine/docsave.h"
#include "documents/qtjcd/qtjcd_row.h"
#include "documents/recipe/recipe.h"
#include "documents/recipe/wholegoods.h"
#include "documents/spcld/spcld_row.h"
#include "documents/spzzd/spzzd_row.h"
#include "documents/spzzd/spzzd_forms.h"
#include "grids/combos.h"
#include "grids/gridfw.h"
#include "platform/bands.h"
#include "platform/conv.h"
#include "platform/formregistry.h"
#include "platform/msgbox.h"
#include "platform/vsgrid.h"
#include "platform/widgets.h"
#include <QLabel>
#include <QPushButton>
#include <memory>

using namespace stockkindsfx;
using rebuildfx::Feb;
using rebuildfx::kO2;

namespace {

const QString kRefusedHead = QStringLiteral("发现以下错误，请修正后重试：");

long Fill()
{
    testsupport::UseMainDatabase(testsupport::CurrentEngine());
    rebuildfx::Master();
    Exec("insert into TCk (CkId, CkNum, CkName) values (3,'03','丙仓')");
    return rebuildfx::Openings().o2;
}

const DocFormRow& RowOf(const QString& code) { return code == QLatin1String("Spzzd") ? SpzzdFormRow() : SpcldFormRow(); }
QString Word(const QString& code) { return code == QLatin1String("Spzzd") ? QStringLiteral("组装") : QStringLiteral("拆零"); }

template <class T>
std::unique_ptr<T> Make(const char* name)
{
    QWidget* w = formregistry::Create(QString::fromLatin1(name));
    auto* f = dynamic_cast<T*>(w);
    if (!f) delete w;
    return std::unique_ptr<T>(f);
}
std::unique_ptr<WholeGoodsNewForm> MakeNew(const QString& code) { return Make<WholeGoodsNewForm>(RowOf(code).Kind().formNew); }
std::unique_ptr<WholeGoodsEditForm> MakeEdit(const QString& code) { return Make<WholeGoodsEditForm>(RowOf(code).Kind().formEdit); }

void Choose(DocNewForm& f, const char* combo, int id)
{
    ComboBox* c = f.Combo(combo);
    c->SetListIndex(GetCboIndexByItemData(*c, id));
}

void Type(VSFlexGrid* g, int row, const QString& key, const QString& text)
{
    VSFlexGridModel* m = g->Model();
    const int c = g->ColIndex(key);
    g->SetRow(row);
    g->SetCol(c);
    m->setData(m->index(row - g->FixedRows(), c), text, Qt::EditRole);
}

QStringList Boxes()
{
    QStringList out;
    for (const MsgBoxRecord& r : MsgBoxResponder::Records()) out << r.text;
    return out;
}

// Puts goods into 丙仓 by an other stock-in, so the rebuild knows where they came from.
void StockIn(long sp, double sl)
{
    Doc d;
    d.num = QStringLiteral("JC-%1").arg(sp);
    d.ck = 3;
    d.date = Feb(5);
    d.lines = {{sp, sl}};
    QVERIFY(SaveNewDocument(QtjcdFormRow(), KindDraft(QtjcdFormRow().Kind(), d), true).saved);
}

struct Part {
    long sp;
    double sl;
};

// The New form filled: 丙仓, 张三, the date, the whole goods and the parts.
void Enter(WholeGoodsNewForm& f, long whole, double wholeSl, const std::vector<Part>& parts, const QDateTime& date = Feb(10))
{
    const QString h = QString::fromLatin1(f.Kind().headStem), l = f.Kind().LineStem();
    f.DateBox("dtpDate")->SetValue(date);
    Choose(f, "cboCk", 3);
    Choose(f, "cboYwy", 1);
    QVERIFY(f.InitRowById_Whole(whole, 1));
    Type(f.grdWhole, 1, h + "Sl", conv::NumText(wholeSl));
    for (const Part& p : parts) {
        const int row = f.BlankRow();
        QVERIFY(f.InitRowById(p.sp, row));
        Type(f.grdMx, row, l + "Sl", conv::NumText(p.sl));
    }
}

double Stock(long sp, long ck)
{
    return Num(QStringLiteral("select COALESCE(sum(SpkcSl),0) from TSpkc where SpkcSpId=%1 and SpkcCkId=%2").arg(sp).arg(ck));
}

#define CHECK_REBUILD(szqc)                                                                                                      \
    do {                                                                                                                         \
        const QStringList diff = StockDifferences(szqc);                                                                         \
        QVERIFY2(diff.isEmpty(), qPrintable(diff.join(u'\n')));                                                                  \
    } while (0)

// One row per kind and engine.
void AddKindRows()
{
    QTest::addColumn<int>("engine");
    QTest::addColumn<QString>("code");
    for (const char* code : {"Spzzd", "Spcld"})
        for (DbEngine e : testsupport::Engines())
            QTest::newRow(qPrintable(QStringLiteral("%1-%2").arg(QLatin1String(code), testsupport::EngineName(e))))
                << static_cast<int>(e) << QString::fromLatin1(code);
}

// Saves through the New form; its id.
double SaveNew(WholeGoodsNewForm& f)
{
    MsgBoxResponder::Clear();
    f.btnSave_Click();
    if (!f.IsSaved()) {
        QTest::qFail(qPrintable(QStringLiteral("not saved: ") + Boxes().join(u'|')), __FILE__, __LINE__);
        return 0;
    }
    return f.mdblId;
}

void Recipe(long whole, const std::vector<Part>& parts)
{
    for (size_t i = 0; i < parts.size(); ++i)
        Exec("insert into TSpComponent (SpComponentId, SpComponentZjspId, SpComponentLjspId, SpComponentSl) values (?,?,?,?)",
             {qlonglong(900 + whole * 10 + qlonglong(i)), qlonglong(whole), qlonglong(parts[i].sp), parts[i].sl});
}

} // namespace

class TestWholeGoods : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::ProgramFolder> m_folder;

private slots:
    void init()
    {
        m_folder = std::make_unique<testsupport::ProgramFolder>();
        MsgBoxResponder::Clear();
    }
    void cleanup() { m_folder.reset(); }

    // The recipe without a window: in recipe order, each part at the whole quantity times
    // its own, rounded, with its cost price and package texts; a part gone from the goods
    // stays a line of its own; a whole goods without recipe has none.
    void recipeLines_data() { testsupport::AddEngineRows(); }
    void recipeLines()
    {
        Fill();
        Recipe(24, {{21, 2}, {23, 0.5}, {99, 1}});
        const std::vector<RecipeLine> lines = RecipeLines(24, 3);
        QCOMPARE(int(lines.size()), 3);
        QCOMPARE(lines[0].spId, 21L);
        QCOMPARE(lines[0].sl, 6.0);
        QCOMPARE(lines[0].cbj, 2.0);
        QCOMPARE(lines[0].je, 12.0);
        QCOMPARE(lines[0].packages.Package, QStringLiteral("0*6"));
        QCOMPARE(lines[1].spId, 23L);
        QCOMPARE(lines[1].sl, 1.5);
        QCOMPARE(lines[1].je, 0.75);
        QVERIFY(lines[0].found && lines[1].found && !lines[2].found);
        QCOMPARE(lines[2].sl, 3.0);
        QVERIFY(RecipeLines(25, 3).empty());

        // Packages: only the visible ones above the base unit, largest first, each part's
        // own, and a part listed twice gets its packages each time: as the one goods'
        // own package texts say.
        for (const char* p : {"9001, 23, '盒', 4, 1", "9002, 23, '箱', 12, 1", "9003, 23, '包', 2, 0", "9004, 23, '个', 1, 1"})
            Exec(QStringLiteral("insert into TSpPackage (SpPackageId, SpPackageSpId, SpPackageName, SpPackageRate, SpPackageVisible) "
                                "values (%1)").arg(QString::fromUtf8(p)));
        Recipe(28, {{23, 10}, {21, 1}, {23, 1}});
        const std::vector<RecipeLine> packed = RecipeLines(28, 3);
        QCOMPARE(int(packed.size()), 3);
        const double sls[] = {30, 3, 3};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(packed[i].spId, i == 1 ? 21L : 23L);
            QCOMPARE(packed[i].sl, sls[i]);
            RecordsetPtr u = GetRecordSetFromMainDBBound(QStringLiteral("select SpJldw from TSp where SpId=?"), {qlonglong(packed[i].spId)});
            const SlPackageTexts own = GetSlPackage(packed[i].spId, sls[i], conv::ToText(u->Fields(0).Value()), penmSetting_PackageNoteType);
            QCOMPARE(packed[i].packages.Package, own.Package);
            QCOMPARE(packed[i].packages.PackageNote, own.PackageNote);
            QCOMPARE(packed[i].packages.PackageLeftNote, own.PackageLeftNote);
            QCOMPARE(packed[i].packages.PackageRightNote, own.PackageRightNote);
        }
        QCOMPARE(packed[0].packages.Package, QStringLiteral("9002*2+9001*1+0*2"));
    }

    // The New form's save: the whole goods and the parts move in the document's warehouse
    // the kind's way round; the goods totals follow, no cost price changes; the
    // document's counts and its difference are stored.
    void saveMovesBothLegs_data() { AddKindRows(); }
    void saveMovesBothLegs()
    {
        QFETCH(QString, code);
        const long szqc = Fill();
        const bool assembly = code == QLatin1String("Spzzd");
        // 丙仓 holds A 1 before an assembly, X 1 before a splitting.
        StockIn(assembly ? 22 : 26, 1);
        auto f = MakeNew(code);
        QVERIFY(f);
        Enter(*f, 26, 2, {{22, 3}, {27, 1}});
        const QString h = QString::fromLatin1(f->Kind().headStem);
        QCOMPARE(f->txtJls->Value(), 2.0);
        QCOMPARE(f->txtSlh->Value(), 4.0);
        // 毛巾 2 × 3 against 雪碧 3 × 1.5 and 散称糖 1 × 20.
        const double jec = assembly ? -18.5 : 18.5;
        QCOMPARE(f->LineGrid().TotalBox(QStringLiteral("txtJec"))->Value(), jec);
        const double id = SaveNew(*f);
        QCOMPARE(Boxes(), QStringList{QStringLiteral("成功保存！")});
        QVERIFY(f->picTop->isEnabled() == false && !f->btnSave->isEnabled() && f->btnNext->isEnabled());
        QCOMPARE(Num(QStringLiteral("select %1Jls from T%1 where %1Id=?").arg(h), {id}), 2.0);
        QCOMPARE(Num(QStringLiteral("select %1Slh from T%1 where %1Id=?").arg(h), {id}), 4.0);
        QCOMPARE(Num(QStringLiteral("select %1Jec from T%1 where %1Id=?").arg(h), {id}), jec);
        QCOMPARE(Num(QStringLiteral("select %1SpId from T%1 where %1Id=?").arg(h), {id}), 26.0);
        QCOMPARE(Num(QStringLiteral("select %1Sl from T%1 where %1Id=?").arg(h), {id}), 2.0);
        QCOMPARE(Num(QStringLiteral("select %1Je from T%1 where %1Id=?").arg(h), {id}), 6.0);
        QCOMPARE(Num(QStringLiteral("select %1Cbj from T%1 where %1Id=?").arg(h), {id}), 3.0);
        if (assembly) {
            QCOMPARE(Stock(26, 3), 2.0);
            QCOMPARE(Stock(22, 3), -2.0);
            QCOMPARE(Stock(27, 3), -1.0);
        } else {
            QCOMPARE(Stock(26, 3), -1.0);
            QCOMPARE(Stock(22, 3), 3.0);
            QCOMPARE(Stock(27, 3), 1.0);
        }
        for (const auto& [sp, cbj] : std::vector<std::pair<long, double>>{{26, 3}, {22, 1.5}, {27, 20}})
            QCOMPARE(Num("select SpCbj from TSp where SpId=?", {qlonglong(sp)}), cbj);
        CHECK_REBUILD(szqc);

        // The next document: the whole row empty with the last quantity, one blank part row.
        f->btnNext_Click();
        QCOMPARE(f->Whole().SpId(), -1L);
        QCOMPARE(f->Whole().Sl(), 2.0);
        QCOMPARE(f->grdMx->Rows(), 2);
        QCOMPARE(f->LineGrid().TotalBox(QStringLiteral("txtJec"))->Value(), 0.0);
    }

    // 10 × 2 of the whole goods against parts worth 18.5: +1.5 for an assembly, −1.5 for a
    // splitting, shown and stored; the difference follows the whole quantity at once.
    void difference_data() { AddKindRows(); }
    void difference()
    {
        QFETCH(QString, code);
        const long szqc = Fill();
        auto f = MakeNew(code);
        Enter(*f, 24, 2, {{21, 9}, {23, 1}});
        const double sign = code == QLatin1String("Spzzd") ? 1 : -1;
        QCOMPARE(f->txtJeh->Value(), 18.5);
        QCOMPARE(f->LineGrid().TotalBox(QStringLiteral("txtJec"))->Value(), sign * 1.5);
        Type(f->grdWhole, 1, QString::fromLatin1(f->Kind().headStem) + "Sl", QStringLiteral("3"));
        QCOMPARE(f->LineGrid().TotalBox(QStringLiteral("txtJec"))->Value(), sign * 11.5);
        Type(f->grdWhole, 1, QString::fromLatin1(f->Kind().headStem) + "Sl", QStringLiteral("2"));
        const double id = SaveNew(*f);
        QCOMPARE(Num(QStringLiteral("select %1Jec from T%1 where %1Id=?").arg(QString::fromLatin1(f->Kind().headStem)), {id}), sign * 1.5);
        CHECK_REBUILD(szqc);
    }

    // The faults in one box in their order, naming the kind's whole goods; the date before
    // the opening asks, No saves nothing; only the assembly sorts at save.
    void faults_data() { AddKindRows(); }
    void faults()
    {
        QFETCH(QString, code);
        Fill();
        auto f = MakeNew(code);
        f->txtNum->SetText(QString());
        f->Combo("cboCk")->SetListIndex(-1);
        f->Combo("cboYwy")->SetListIndex(-1);
        MsgBoxResponder::Clear();
        f->btnSave_Click();
        const QString w = Word(code);
        QCOMPARE(Boxes(), QStringList{DocFaultMessage({QStringLiteral("“单号”不能空；"), QStringLiteral("请选择“仓库”；"),
                                                        QStringLiteral("请选择“业务员”；"), QStringLiteral("请指定“%1商品”；").arg(w),
                                                        QStringLiteral("“货物明细列表”中至少要包含一种商品；")})});
        QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("提示信息"));
        f->btnRefreshNum_Click();
        Enter(*f, 26, 2, {{22, 3}});
        // A quantity of 0 is refused where it is typed and stays as it was; a draft that
        // holds one is refused by the save.
        MsgBoxResponder::Clear();
        Type(f->grdWhole, 1, QString::fromLatin1(f->Kind().headStem) + "Sl", QStringLiteral("0"));
        QCOMPARE(Boxes(), QStringList{QStringLiteral("数量要求大于 0 。")});
        QCOMPARE(f->Whole().Sl(), 2.0);
        DocDraft d = f->Draft();
        d.header.insert(QStringLiteral("Sl"), 0.0);
        QCOMPARE(GatherDocFaults(f->Row(), d, kO2),
                 QStringList{QStringLiteral("商品数量要求大于0,但是“%1商品”的数量不符合要求；").arg(w)});

        // Before the opening date: asked; No stores nothing.
        f->DateBox("dtpDate")->SetValue(kO2.addDays(-1));
        MsgBoxResponder::Clear();
        MsgBoxResponder::PushAnswer(vb::vbNo);
        f->btnSave_Click();
        QCOMPARE(Boxes(), QStringList{QStringLiteral("“日期”比期初日期还要早，这样的单据不会更新商品库存，确认要保存吗？")});
        QVERIFY(!f->IsSaved());
        QCOMPARE(Num(QStringLiteral("select count(*) from T%1").arg(code)), 0.0);
        MsgBoxResponder::Clear();
        MsgBoxResponder::PushAnswer(vb::vbYes);
        f->btnSave_Click();
        QVERIFY(f->IsSaved());
        QCOMPARE(Stock(26, 3), 0.0);
        QCOMPARE(Stock(22, 3), 0.0);

        Band* setting = f->mnuMain->Bands(QStringLiteral("bndSetting"));
        QCOMPARE(setting->FindTool(QStringLiteral("tolSettingAutoSort")) != nullptr, code == QLatin1String("Spzzd"));
        QVERIFY(!f->mnuMain->Bands(QStringLiteral("popMxBtn"))->FindTool(QStringLiteral("tolMxBtnMergeSl")));
        QVERIFY(f->mnuMain->Bands(QStringLiteral("popMxBtn"))->FindTool(QStringLiteral("tolMxBtnInitMx")));
        // The whole goods' edit before the parts'.
        QStringList edits;
        for (const BandTool* t : f->mnuMain->Bands(QStringLiteral("bndEdit"))->AllTools()) edits << t->Caption();
        QCOMPARE(edits.mid(0, 2), QStringList({QStringLiteral("商品(%1商品)").arg(w), QStringLiteral("商品(零件列表)")}));
        // The number box turns red for a number of its own kind only.
        const QString taken = testsupport::Value(QStringLiteral("select %1Num from T%1").arg(code)).toString();
        auto other = MakeNew(code == QLatin1String("Spzzd") ? QStringLiteral("Spcld") : QStringLiteral("Spzzd"));
        other->txtNum->SetText(taken);
        other->CheckNum();
        QVERIFY(other->txtNum->toolTip().isEmpty());
        auto same = MakeNew(code);
        same->txtNum->SetText(taken);
        same->CheckNum();
        QCOMPARE(same->txtNum->toolTip(), QStringLiteral("“单号”已经被占用；"));
    }

    // The recipe into the parts: whole 3 with (P 2, Q 0.5) gives 6, 1.5 and a blank row of
    // 1.5; the whole goods in its own recipe and a part listed twice are refused and the
    // loading goes on; without whole goods it says so and changes nothing.
    void recipeLoad_data() { AddKindRows(); }
    void recipeLoad()
    {
        QFETCH(QString, code);
        Fill();
        Recipe(24, {{21, 2}, {24, 1}, {23, 0.5}, {21, 4}});
        auto f = MakeNew(code);
        const QString l = f->Kind().LineStem(), w = Word(code);
        MsgBoxResponder::Clear();
        f->InitMxBySpComponent();
        QCOMPARE(Boxes(), QStringList{QStringLiteral("请先选择%1商品。").arg(w)});
        QCOMPARE(f->grdMx->Rows(), 2);

        QVERIFY(f->InitRowById(22, f->BlankRow()));  // replaced by the loading
        QVERIFY(f->InitRowById_Whole(24, 1));
        Type(f->grdWhole, 1, QString::fromLatin1(f->Kind().headStem) + "Sl", QStringLiteral("3"));
        MsgBoxResponder::Clear();
        f->InitMxBySpComponent();
        QCOMPARE(Boxes(), QStringList({kRefusedHead + QStringLiteral("\r\n    该商品和%1商品相同，不能增加零件清单中；").arg(w),
                                       kRefusedHead + QStringLiteral("\r\n    该商品已经包含在零件清单中；")}));
        QCOMPARE(f->BlankRow() - f->FirstLineRow(), 2);
        QCOMPARE(f->grdMx->TextMatrix(1, f->grdMx->ColIndex("SpId")), QStringLiteral("21"));
        QCOMPARE(f->grdMx->TextMatrix(1, f->grdMx->ColIndex(l + "Sl")), QStringLiteral("6"));
        QCOMPARE(f->grdMx->TextMatrix(2, f->grdMx->ColIndex("SpId")), QStringLiteral("23"));
        QCOMPARE(f->grdMx->TextMatrix(2, f->grdMx->ColIndex(l + "Sl")), QStringLiteral("1.5"));
        // The refused last row leaves its quantity in the blank row.
        QCOMPARE(f->grdMx->TextMatrix(3, f->grdMx->ColIndex(l + "Sl")), QStringLiteral("12"));
        QCOMPARE(f->txtSlh->Value(), 7.5);
        QCOMPARE(f->txtJeh->Value(), 12.75);
        // A new whole quantity rescales no part.
        Type(f->grdWhole, 1, QString::fromLatin1(f->Kind().headStem) + "Sl", QStringLiteral("1"));
        QCOMPARE(f->grdMx->TextMatrix(1, f->grdMx->ColIndex(l + "Sl")), QStringLiteral("6"));
        if (code == QLatin1String("Spzzd")) {
            f->resize(1100, 640);
            f->show();
            QVERIFY(f->grab().save(QCoreApplication::applicationDirPath() + "/wholegoods_spzzd_new.png"));
        }
    }

    // The refusals of both rows: whole goods already among the parts; a part that is the
    // whole goods or already listed; picking again what a row holds does nothing.
    void gridRefusals_data() { AddKindRows(); }
    void gridRefusals()
    {
        QFETCH(QString, code);
        Fill();
        auto f = MakeNew(code);
        const QString w = Word(code);
        QVERIFY(f->InitRowById(21, f->BlankRow()));
        MsgBoxResponder::Clear();
        QVERIFY(!f->InitRowById_Whole(21, 1));
        QCOMPARE(Boxes(), QStringList{kRefusedHead + QStringLiteral("\r\n    该商品已经包含在零件清单中；")});
        QCOMPARE(f->Whole().SpId(), -1L);
        QVERIFY(f->InitRowById_Whole(24, 1));
        MsgBoxResponder::Clear();
        QVERIFY(!f->InitRowById_Whole(24, 1));
        QVERIFY(!f->InitRowById(21, 1));
        QVERIFY(MsgBoxResponder::Records().empty());
        QVERIFY(!f->InitRowById(24, f->BlankRow()));
        QVERIFY(!f->InitRowById(21, f->BlankRow()));
        QCOMPARE(Boxes(), QStringList({kRefusedHead + QStringLiteral("\r\n    该商品和%1商品相同，不能增加零件清单中；").arg(w),
                                       kRefusedHead + QStringLiteral("\r\n    该商品已经包含在零件清单中；")}));
        QCOMPARE(f->BlankRow() - f->FirstLineRow(), 1);
        // The whole goods' row: no marker column; its stock figures on the New form only.
        QCOMPARE(f->grdWhole->Cols(), 19);
        QCOMPARE(f->grdWhole->FixedCols(), 0);
        QCOMPARE(f->grdMx->Cols(), 20);
        auto e = MakeEdit(code);
        QCOMPARE(e->grdWhole->Cols(), 17);
        QCOMPARE(e->grdMx->Cols(), 19);
        QCOMPARE(e->grdWhole->ColIndex("Kc"), -1);
    }

    // The Edit form: saved at once nothing moves; the whole quantity 5 → 7; the
    // warehouse alone; the whole goods replaced; the recipe reloaded; each time the stock
    // by both legs agrees with the rebuild.  Handed another id it shows and saves that one.
    void edit_data() { AddKindRows(); }
    void edit()
    {
        QFETCH(QString, code);
        const long szqc = Fill();
        const QString h = code;
        auto n = MakeNew(code);
        Enter(*n, 24, 5, {{21, 2}, {23, 4}});
        const double id = SaveNew(*n);
        n->btnNext_Click();
        Enter(*n, 25, 1, {{22, 1}});
        const double other = SaveNew(*n);
        const QStringList stored = Snapshot(RowOf(code).Kind());
        const int sign = code == QLatin1String("Spzzd") ? 1 : -1;

        auto e = MakeEdit(code);
        QVERIFY(e->SetDocumentId(id));
        QCOMPARE(e->windowTitle(), code == QLatin1String("Spzzd") ? QStringLiteral("修改《商品按方组装单》") : QStringLiteral("修改《商品拆零单》"));
        // The heading over the header: the assembly's differs from its caption; the New form has none.
        const QLabel* heading = e->findChild<QLabel*>(QStringLiteral("lblTitle"));
        QVERIFY(heading);
        QCOMPARE(heading->text(), code == QLatin1String("Spzzd") ? QStringLiteral("修改《商品组装单》") : QStringLiteral("修改《商品拆零单》"));
        QVERIFY(!n->findChild<QLabel*>(QStringLiteral("lblTitle")));
        QCOMPARE(e->Whole().SpId(), 24L);
        QCOMPARE(e->Whole().Sl(), 5.0);
        QCOMPARE(e->grdWhole->TextMatrix(1, e->grdWhole->ColIndex("SpName")), QStringLiteral("礼盒"));
        MsgBoxResponder::Clear();
        e->btnSave_Click();
        QCOMPARE(Boxes(), QStringList{QStringLiteral("成功保存！")});
        // Only the change counter and the audit stamp differ.
        QCOMPARE(Stock(24, 3), sign * 5.0);
        QCOMPARE(Snapshot(RowOf(code).Kind()).mid(2), stored.mid(2));

        e = MakeEdit(code);
        QVERIFY(e->SetDocumentId(id));
        Type(e->grdWhole, 1, h + "Sl", QStringLiteral("7"));
        MsgBoxResponder::Clear();
        e->btnSave_Click();
        QVERIFY(e->IsSaved());
        QCOMPARE(Stock(24, 3), sign * 7.0);
        QCOMPARE(Stock(21, 3), -sign * 2.0);
        CHECK_REBUILD(szqc);

        e = MakeEdit(code);
        QVERIFY(e->SetDocumentId(id));
        Choose(*e, "cboCk", 2);
        e->btnSave_Click();
        QVERIFY(e->IsSaved());
        QCOMPARE(Stock(24, 3), 0.0);
        QCOMPARE(Stock(21, 3), 0.0);
        QCOMPARE(Stock(24, 2), sign * 7.0);
        CHECK_REBUILD(szqc);

        // The whole goods replaced, then the recipe reloaded over the stored parts.
        Recipe(26, {{27, 0.5}});
        e = MakeEdit(code);
        QVERIFY(e->SetDocumentId(id));
        QVERIFY(e->InitRowById_Whole(26, 1));
        MsgBoxResponder::Clear();
        e->InitMxBySpComponent();
        QVERIFY(MsgBoxResponder::Records().empty());
        QCOMPARE(e->BlankRow() - e->FirstLineRow(), 1);
        QCOMPARE(int(e->mdblDelMxIds.size()), 2);
        e->btnSave_Click();
        QVERIFY(e->IsSaved());
        QCOMPARE(Stock(24, 2), 0.0);
        QCOMPARE(Stock(26, 2), sign * 7.0);
        QCOMPARE(Stock(27, 2), -sign * 3.5);
        QCOMPARE(Num(QStringLiteral("select count(*) from T%1Mx where %1Mx%1Id=?").arg(h), {id}), 1.0);
        CHECK_REBUILD(szqc);

        // Handed the other document, the open form shows and saves that one.
        QVERIFY(e->SetDocumentId(other));
        QCOMPARE(e->Whole().SpId(), 25L);
        Type(e->grdWhole, 1, h + "Sl", QStringLiteral("4"));
        e->btnSave_Click();
        QVERIFY(e->IsSaved());
        QCOMPARE(Num(QStringLiteral("select %1Sl from T%1 where %1Id=?").arg(h), {other}), 4.0);
        QCOMPARE(Num(QStringLiteral("select %1Sl from T%1 where %1Id=?").arg(h), {id}), 7.0);
        CHECK_REBUILD(szqc);

        // Moved before the opening date: asked, Yes gives back both legs.
        e = MakeEdit(code);
        QVERIFY(e->SetDocumentId(id));
        e->DateBox("dtpDate")->SetValue(kO2.addDays(-2));
        MsgBoxResponder::Clear();
        MsgBoxResponder::PushAnswer(vb::vbYes);
        e->btnSave_Click();
        QCOMPARE(Boxes().first(),
                 QStringLiteral("本单原来的“日期”晚于期初日期，通过修改后，“日期”早于期初日期，这种情况将不会更新商品的库存，确认要保存吗？"));
        QVERIFY(e->IsSaved());
        QCOMPARE(Stock(26, 2), 0.0);
        QCOMPARE(Stock(27, 2), 0.0);
        CHECK_REBUILD(szqc);
        // And back after it: refused.
        e = MakeEdit(code);
        QVERIFY(e->SetDocumentId(id));
        e->DateBox("dtpDate")->SetValue(Feb(12));
        MsgBoxResponder::Clear();
        e->btnSave_Click();
        QCOMPARE(Boxes(), QStringList{QStringLiteral("本单原来的“日期”早于期初日期，通过修改后，“日期”晚于期初日期，这是不允许的。")});
        QVERIFY(!e->IsSaved());
        if (code == QLatin1String("Spcld") && testsupport::CurrentEngine() == DbEngine::SQLite) {
            e = MakeEdit(code);
            QVERIFY(e->SetDocumentId(other));
            e->resize(1100, 640);
            e->show();
            QVERIFY(e->grab().save(QCoreApplication::applicationDirPath() + "/wholegoods_spcld_edit.png"));
        }
    }

    // The delete gives back both legs in the stored warehouse; a document dated before the
    // opening gives back nothing.
    void deleteReverses_data() { AddKindRows(); }
    void deleteReverses()
    {
        QFETCH(QString, code);
        const long szqc = Fill();
        const DocFormRow& row = RowOf(code);
        auto n = MakeNew(code);
        Enter(*n, 24, 2, {{21, 3}});
        const double id = SaveNew(*n);
        n->btnNext_Click();
        Enter(*n, 24, 1, {{21, 1}}, kO2.addDays(-3));
        MsgBoxResponder::PushAnswer(vb::vbYes);
        const double early = SaveNew(*n);
        QVERIFY(Stock(24, 3) != 0);
        QVERIFY(DeleteStoredDocument(row, id, kO2).saved);
        QCOMPARE(Stock(24, 3), 0.0);
        QCOMPARE(Stock(21, 3), 0.0);
        CHECK_REBUILD(szqc);
        QVERIFY(DeleteStoredDocument(row, early, kO2).saved);
        QCOMPARE(Stock(24, 3), 0.0);
        QCOMPARE(Num(QStringLiteral("select count(*) from T%1Mx").arg(code)), 0.0);
        CHECK_REBUILD(szqc);
    }

    // The list: the parts' criteria meet on one line; the whole goods' class typed or
    // picked (the text before the blank); the sum of the differences; a reloaded row.
    void list_data() { AddKindRows(); }
    void list()
    {
        QFETCH(QString, code);
        Fill();
        rebuildfx::Goods(28, "8828", "螺丝", 0, 0.1);
        rebuildfx::Goods(29, "8829", "螺母", 0, 0.05);
        auto n = MakeNew(code);
        Enter(*n, 24, 1, {{28, 5}, {29, 50}});
        const double a = SaveNew(*n);
        n->btnNext_Click();
        Enter(*n, 25, 2, {{21, 1}});
        SaveNew(*n);
        const DocFormRow& row = RowOf(code);
        auto v = Make<DocListForm>(row.Kind().formView);
        QVERIFY(v);
        QCOMPARE(v->windowTitle(), QStringLiteral("浏览《商品%1单》").arg(code == QLatin1String("Spzzd") ? QStringLiteral("组装") : QStringLiteral("拆零")));
        auto at = [&](const char* control) {
            for (size_t i = 0; i < row.list.criteria.size(); ++i)
                if (qstrcmp(row.list.criteria[i].control, control) == 0) return i;
            return size_t(-1);
        };
        QCOMPARE(int(row.list.criteria.size()), 18 + 8);  // the date's two bounds count as two
        QCOMPARE(int(row.list.columns.size()), 24);
        std::vector<DocListValue> vals = v->Values();
        for (DocListValue& x : vals) x.op.clear();
        QCOMPARE(RunDocList(row, vals).count, 2L);
        QCOMPARE(RunDocList(row, vals).total, RoundNum((code == QLatin1String("Spzzd") ? 1 : -1) * (10 - 3 + 2 - 2)));
        vals[at("txtSpName")].text = QStringLiteral("螺丝");
        vals[at("txtSl")].op = QStringLiteral(">");
        vals[at("txtSl")].number = 10;
        QCOMPARE(RunDocList(row, vals).count, 0L);
        vals[at("txtSpName")].text = QStringLiteral("螺");
        QCOMPARE(RunDocList(row, vals).count, 1L);
        // The whole goods' class: typed, and as the picker writes it.
        std::vector<DocListValue> cls = v->Values();
        for (DocListValue& x : cls) x.op.clear();
        cls[at("txtZjspCode")].text = QStringLiteral("01-24");
        QCOMPARE(RunDocList(row, cls).count, 1L);
        cls[at("txtZjspCode")].text = QStringLiteral("01-24 礼盒");
        QCOMPARE(RunDocList(row, cls).count, 1L);
        cls[at("txtZjspName")].text = QStringLiteral("单瓶");
        QCOMPARE(RunDocList(row, cls).count, 0L);

        v->btnQry_Click();
        QCOMPARE(v->grdView->Rows() - v->grdView->FixedRows(), 2);
        QCOMPARE(v->findChild<NumberBox*>(QStringLiteral("txtResultJechj"))->Value(), RunDocList(row, vals).count >= 0 ? RunDocList(row, [&] {
                     std::vector<DocListValue> all = v->Values();
                     for (DocListValue& x : all) x.op.clear();
                     return all;
                 }()).total : 0.0);
        const int r = int(FindGrdRowByColText(*v->grdView, code + "Id", conv::NumText(a)));
        QCOMPARE(v->grdView->TextMatrix(r, v->grdView->ColIndex("SpName")), QStringLiteral("礼盒"));
        auto e = MakeEdit(code);
        QVERIFY(e->SetDocumentId(a));
        Type(e->grdWhole, 1, code + "Sl", QStringLiteral("3"));
        e->btnSave_Click();
        QVERIFY(e->IsSaved());
        QCOMPARE(v->grdView->TextMatrix(r, v->grdView->ColIndex(code + "Sl")), QStringLiteral("3"));
        {
            // The review's whole-goods grid: its label's access key and, for both kinds,
            // the assembly's right-button band beside the parts' one.
            auto rd = Make<WholeGoodsReadForm>(row.Kind().formRead);
            QVERIFY(rd && rd->SetDocumentId(a));
            const QString grid = code == QLatin1String("Spzzd") ? QStringLiteral("Zzsp") : QStringLiteral("Clsp");
            auto* label = rd->findChild<QLabel*>(QStringLiteral("lbl") + grid);
            QVERIFY(label);
            QCOMPARE(label->text(), code == QLatin1String("Spzzd") ? QStringLiteral("组装商品(&1)") : QStringLiteral("拆零商品(&1)"));
            QCOMPARE(label->buddy(), rd->grdWhole);
            QCOMPARE(rd->grdWhole->objectName(), QStringLiteral("grd") + grid);
            Band* pop = rd->abrPopMenu->FindBand(QStringLiteral("popZzsp"));
            QVERIFY(pop);
            QCOMPARE(pop->Tools(QStringLiteral("mnuZzspGridSetting"))->Caption(), QStringLiteral("表格设置"));
            QCOMPARE(pop->Tools(QStringLiteral("mnuZzspExportExcel"))->Caption(), QStringLiteral("导出为Excel文件"));
            QVERIFY(rd->abrPopMenu->Bands(QStringLiteral("popMx"))->FindTool(QStringLiteral("mnuMxGridSetting")));
            // The New and Edit forms' whole-goods grids keep the same band.
            QVERIFY(n->abrPopMenu->FindBand(QStringLiteral("popZzsp")) && e->abrPopMenu->FindBand(QStringLiteral("popZzsp")));
        }
        if (code == QLatin1String("Spzzd") && testsupport::CurrentEngine() == DbEngine::SQLite) {
            v->resize(1200, 600);
            v->show();
            QVERIFY(v->grab().save(QCoreApplication::applicationDirPath() + "/wholegoods_spzzd_view.png"));
            e->resize(1100, 600);
            e->show();
            QVERIFY(e->grab().save(QCoreApplication::applicationDirPath() + "/wholegoods_spzzd_edit.png"));
            auto rd = Make<WholeGoodsReadForm>(row.Kind().formRead);
            QVERIFY(rd && rd->SetDocumentId(a));
            QCOMPARE(rd->windowTitle(), QStringLiteral("回顾《商品按方组装单》"));
            QCOMPARE(rd->findChild<QLabel*>(QStringLiteral("lblTitle"))->text(), QStringLiteral("回顾《商品组装单》"));
            QCOMPARE(rd->grdWhole->TextMatrix(1, rd->grdWhole->ColIndex("SpName")), QStringLiteral("礼盒"));
            QCOMPARE(rd->grdWhole->TextMatrix(1, rd->grdWhole->ColIndex(code + "Sl")), QStringLiteral("3"));
            rd->resize(1100, 600);
            rd->show();
            QVERIFY(rd->grab().save(QCoreApplication::applicationDirPath() + "/wholegoods_spzzd_read.png"));
        }
    }

    // Without "SpCbj_Gl" both rows' cost prices and amounts, the parts' total, the
    // difference and the list's columns, criteria and sum of them are out of sight; the
    // save stores them all the same.
    void costFigures_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("right");
        for (DbEngine e : testsupport::Engines())
            for (const char* code : {"Spzzd", "Spcld"})
                for (bool right : {false, true})
                    QTest::newRow(qPrintable(QString::fromLatin1(code) + (right ? "/with/" : "/without/") + testsupport::EngineName(e)))
                        << int(e) << QString::fromLatin1(code) << right;
    }
    void costFigures()
    {
        QFETCH(QString, code);
        QFETCH(bool, right);
        Fill();
        cgjhdfx::GrantOnly(right ? QStringList{code + "_New", "SpCbj_Gl"} : QStringList{code + "_New"});
        auto hidden = [](const VSFlexGrid& g, const QString& key) {
            const int c = g.ColIndex(key);
            return c >= 0 && g.ColHidden(c) && g.ColIndent(c) == 45;
        };
        auto f = MakeNew(code);
        const QString l = f->Kind().LineStem();
        for (const QString& k : {code + "Cbj", code + "Je"}) QCOMPARE(hidden(*f->grdWhole, k), !right);
        for (const QString& k : {l + "Cbj", l + "Je"}) QCOMPARE(hidden(*f->grdMx, k), !right);
        QCOMPARE(f->txtJeh->isHidden(), !right);
        QCOMPARE(f->LineGrid().TotalBox(QStringLiteral("txtJec"))->isHidden(), !right);
        QVERIFY(!f->txtSlh->isHidden());
        Enter(*f, 24, 2, {{21, 9}, {23, 1}});
        const double id = SaveNew(*f);
        QCOMPARE(Num(QStringLiteral("select %1Jec from T%1 where %1Id=?").arg(code), {id}), code == QLatin1String("Spzzd") ? 1.5 : -1.5);
        auto v = Make<DocListForm>(RowOf(code).Kind().formView);
        for (const QString& k : {code + "Jeh", code + "Jec", code + "Cbj", code + "Je"}) QCOMPARE(hidden(*v->grdView, k), !right);
        QCOMPARE(v->findChild<QWidget*>(QStringLiteral("txtResultJechj"))->isHidden(), !right);
        for (const char* c : {"txtZjspCbj", "txtZjspJe", "txtJeh", "txtJec", "txtCbj", "txtJe"})
            QVERIFY2(v->findChild<QWidget*>(QString::fromLatin1(c))->isHidden() == !right, c);
        QVERIFY(!v->findChild<QWidget*>(QStringLiteral("txtZjspSl"))->isHidden());
    }
};

TVRN_TEST_MAIN(TestWholeGoods)
#include "tst_wholegoods.moc"
