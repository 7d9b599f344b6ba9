// The settlement forms driven by their controls, over the settlement rows on both
// engines: the New form (the partner confirmed, its open documents listed, lines taken
// over and typed, the save and what it moves, print, preview and next), the faults in
// the forms' order with their texts, the Edit form (changed, typed back, removed and
// re-added lines, no change; the other candidates and the receipt settlement's
// unrounded test), the rights, and the windows as pictures.
#include "cgjhdfixture.h"
#include "platform/datetexts.h"
#include "found.h"
#include "data/commitoutcome.h"
#include "data/errlog.h"
#include "platform/connfailure.h"
#include "documents/settlement/paynowdialog.h"
#include "documents/settlement/settlementform.h"
#include "documents/settlement/settlementkind.h"
#include "settlementcodes.h"
#include "documents/engine/docrow.h"
#include "documents/engine/docsave.h"
#include "documents/engine/doclistform.h"
#include "grids/popupforms.h"
#include "platform/bands.h"
#include "platform/conv.h"
#include "records/dockinds.h"
#include "forms/openform.h"
#include "shell/frmxt_MDI.h"
#include "statementwaits.h"
#include "platform/recordset.h"
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <atomic>

using namespace cgjhdfx;

namespace {

// One settlement kind's forms and what they say where the kinds differ.
struct KindCase {
    const char* code;
    long partner;              // the fixture's partner (TGys / TKh)
    const char* typedPartner;  // its name as typed, in other letter case
    const char* newNoLines;    // the New form's fault for no lines
    const char* editNoWay;     // the Edit form's fault for no payment way
    const char* alreadyLine;   // a document chosen twice
    const char* afterLabel;    // txtJshsq's label
    const char* leftLabel;     // txtSqhj's label
    bool editListsRemainder;   // the Edit form lists a document owing a remainder that rounds to 0
};

const KindCase kKindCases[] = {
    {"Cgjhjsd", 303, "acme SUPPLY", "“结算明细列表”中至少要包含一张要结算的单据；", "请选择“支付方式”；", "该采购进货单已经在结算明细列表中了。",
     "本次结算后尚欠付", "尚欠付合计", true},
    {"Cgthjsd", 303, "acme SUPPLY", "“结算明细列表”中至少要包含一种商品；", "请选择“支收方式”；", "该采购退货单已经在结算明细列表中了。",
     "本次结算后尚欠收", "尚欠收合计", false},
    {"Pfxsjsd", 403, "acme SUPPLY", "“结算明细列表”中至少要包含一张要结算的单据；", "请选择“支收方式”；", "该批发销售单已经在结算明细列表中了。",
     "本次结算后尚欠付", "尚欠付合计", false},
    {"Pfthjsd", 403, "acme SUPPLY", "“结算明细列表”中至少要包含一张要结算的单据；", "请选择“支付方式”；", "该批发退货单已经在结算明细列表中了。",
     "本次结算后尚欠付", "尚欠付合计", false},
};

const KindCase& Case(const QString& code)
{
    for (const KindCase& c : kKindCases)
        if (code == QLatin1String(c.code)) return c;
    return kKindCases[0];
}

const DocKind& Settlement(const QString& code, const char* file = __builtin_FILE(), int line = __builtin_LINE())
{
    return testsupport::Found(FindDocKind(code), code, file, line);
}
const DocKind& Settled(const QString& code) { return *SettledKindOf(Settlement(code)); }
QString H(const DocKind& k, const char* suffix) { return QString::fromLatin1(k.headStem) + QString::fromLatin1(suffix); }
QString PartnerCol(const DocKind& k) { return H(k, k.partner == DocPartner::Customer ? "KhId" : "GysId"); }

// A settled document: its whole amount and what was paid on it.
void Doc(const DocKind& d, double id, const QString& num, double total, double paid, long partner)
{
    Exec(QStringLiteral("insert into %1 (%2, %3, %4, %5, %6, %7, %8) values (?,?,?,?,?,?,?)")
             .arg(d.HeadTable(), H(d, "Id"), H(d, "Num"), PartnerCol(d), H(d, "Date"), H(d, "Zje"), H(d, d.paid), H(d, d.owed)),
         {id, num, qlonglong(partner), QDateTime(QDate(2026, 3, 1), QTime(9, 0)).addDays(int(id)), total, paid, total - paid});
}

double Paid(const QString& code, double id)
{
    const DocKind& d = Settled(code);
    return Num(QStringLiteral("select %1 from %2 where %3=?").arg(H(d, d.paid), d.HeadTable(), H(d, "Id")), {id});
}
double Owed(const QString& code, double id)
{
    const DocKind& d = Settled(code);
    return Num(QStringLiteral("select %1 from %2 where %3=?").arg(H(d, d.owed), d.HeadTable(), H(d, "Id")), {id});
}
double Head(const QString& code, const char* suffix)
{
    const DocKind& s = Settlement(code);
    return Num(QStringLiteral("select %1 from %2").arg(H(s, suffix), s.HeadTable()));
}
double Count(const QString& code) { return Num(QStringLiteral("select count(*) from %1").arg(Settlement(code).HeadTable())); }

// The fixture: R1 300/0/300 and R2 200/50/150 (whole/paid/owed), the overpaid R3
// 100/130/-30, the cleared R4 80/80/0, R5 of the other partner; the payment ways and
// the salesman remembered, the remembered partner gone.
void FillMasters()
{
    FillFixtureRows();
    Exec("insert into TZffs (ZffsId, ZffsName) values (1,'现金支付'),(2,'转账')");
    Exec("insert into TGys (GysId, GysName) values (303,'ACME Supply')");
    Exec("insert into TKh (KhId, KhName) values (402,'乙客户'),(403,'ACME Supply')");
}

void FillKind(const QString& code)
{
    SaveMrzszIndex(QStringLiteral("cbo") + code + QStringLiteral("Zffs"), 1);
    SaveMrzszIndex(QStringLiteral("cbo") + code + QStringLiteral("Ywy"), 1);
    SaveMrzszIndex(QStringLiteral("cbo") + code + (Settlement(code).partner == DocPartner::Customer ? "Kh" : "Gys"), 999);
    const DocKind& d = Settled(code);
    const long p = Case(code).partner;
    Doc(d, 1, QStringLiteral("R1"), 300, 0, p);
    Doc(d, 2, QStringLiteral("R2"), 200, 50, p);
    Doc(d, 3, QStringLiteral("R3"), 100, 130, p);
    Doc(d, 4, QStringLiteral("R4"), 80, 80, p);
    Doc(d, 5, QStringLiteral("R5"), 90, 0, p - 1);
    MsgBoxResponder::Clear();
}

void Fill(const QString& code)
{
    testsupport::UseMainDatabase(testsupport::CurrentEngine());
    FillMasters();
    FillKind(code);
}

std::unique_ptr<DocListForm> ListOf(const QString& code) { return Make<DocListForm>(Settlement(code).formView); }

std::unique_ptr<SettlementNewForm> NewForm(const QString& code) { return Make<SettlementNewForm>(Settlement(code).formNew); }
std::unique_ptr<SettlementEditForm> EditForm(const QString& code, double id)
{
    auto f = Make<SettlementEditForm>(Settlement(code).formEdit);
    if (f && !f->SetDocumentId(id)) f.reset();
    return f;
}

QString CellOf(VSFlexGrid& g, int row, const QString& key) { return g.TextMatrix(row, g.ColIndex(key)); }
// A grid's column as the rows show it.
QStringList Column(VSFlexGrid& g, const QString& key)
{
    QStringList out;
    for (int r = g.FixedRows(); r < g.Rows(); ++r) out << CellOf(g, r, key);
    return out;
}
int RowOf(VSFlexGrid& g, const QString& key, const QString& text)
{
    for (int r = g.FixedRows(); r < g.Rows(); ++r)
        if (CellOf(g, r, key) == text) return r;
    return -1;
}

// The partner typed and confirmed.
void Confirm(SettlementNewForm& f, const QString& typed)
{
    f.cboPartner->SetListIndex(-1);
    f.cboPartner->setEditText(typed);
    f.btnPartnerOk_Click();
}

// The operator chooses the candidate of that number with 选择.
void Choose(SettlementForm& f, const QString& num)
{
    const QString key = f.Row().Doc("Num");
    f.grdCandidates->SetRow(RowOf(*f.grdCandidates, key, num));
    f.btnSelect_Click();
}

// The operator types an amount into the line of that number, as the grid's editor does.
void TypeAmount(SettlementForm& f, const QString& num, const QString& text)
{
    VSFlexGrid& g = *f.grdMx;
    const int r = RowOf(g, f.Row().Doc("Num"), num);
    const int c = g.ColIndex(f.Row().Line("Jsje"));
    g.SetRow(r);
    g.SetCol(c);
    g.Model()->setData(g.Model()->index(r - g.FixedRows(), c), text, Qt::EditRole);
}

void RemoveLine(SettlementForm& f, const QString& num)
{
    f.grdMx->SetRow(RowOf(*f.grdMx, f.Row().Doc("Num"), num));
    f.btnDel_Click();
}

QString Fault(const QStringList& faults) { return DocFaultMessage(faults); }

// A settlement saved through the New form: the partner, then each document at its amount.
double SaveThroughNew(const QString& code, const std::vector<std::pair<QString, QString>>& lines)
{
    auto f = NewForm(code);
    Confirm(*f, QString::fromLatin1(Case(code).typedPartner));
    for (const auto& [num, amount] : lines) {
        Choose(*f, num);
        TypeAmount(*f, num, amount);
    }
    MsgBoxResponder::Clear();
    f->btnSave_Click();
    if (Boxes() != QStringList{QStringLiteral("成功保存！")}) QTest::qFail(qPrintable(Boxes().join('|')), __FILE__, __LINE__);
    return f->mdblId;
}

// The pay-now dialog that settles at once in kind `code`, over the fixture's R1 (open
// 300), shown as its document's save shows it.
std::unique_ptr<DocPayNowDialog> PayNowOnR1(const QString& code)
{
    for (const DocFormRow* r : DocFormRows())
        if (r->payNow && code == QLatin1String(r->payNow->settlementCode)) {
            auto d = std::make_unique<DocPayNowDialog>(*r);
            d->mdblDocId = 1;
            d->mstrDocNum = QStringLiteral("R1");
            d->mdblYf = 300;
            d->mlngPartnerId = Case(code).partner;
            d->mstrPartnerName = QStringLiteral("ACME Supply");
            d->Init();
            d->cboZffs->SetListIndex(0);
            d->cboYwy->SetListIndex(0);
            d->show();
            QApplication::setActiveWindow(d.get());
            if (!QTest::qWaitForWindowActive(d.get())) QTest::qFail("the pay-now dialog is not active", __FILE__, __LINE__);
            return d;
        }
    QTest::qFail(qPrintable(QStringLiteral("no pay-now dialog settles in ") + code), __FILE__, __LINE__);
    return nullptr;
}

} // namespace

class TestSettlementForm : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::ProgramFolder> m_folder;

    static void addCustomerRows()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("code");
        for (DbEngine e : testsupport::Engines())
            for (const char* code : {"Pfxsjsd", "Pfthjsd"})
                QTest::newRow(qPrintable(QString::fromLatin1(code) + u'/' + testsupport::EngineName(e))) << int(e) << QString::fromLatin1(code);
    }
    static void addKindRows()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("code");
        for (DbEngine e : testsupport::Engines())
            for (const KindCase& c : kKindCases)
                QTest::newRow(qPrintable(QString::fromLatin1(c.code) + u'/' + testsupport::EngineName(e))) << int(e) << QString::fromLatin1(c.code);
    }

private slots:
    // The cases below run over this table: every settlement kind of the document rows
    // has its row of texts, so that a new kind is run by each case once its row is added.
    void everySettlementKindHasACase()
    {
        const QStringList missing = testsupport::MissingCases(kKindCases);
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral("; "))));
    }
    void init() { m_folder = std::make_unique<testsupport::ProgramFolder>(); }
    void cleanup()
    {
        pdatSzqcDate = QDateTime(QDate(1900, 1, 1), QTime(0, 0));
        SetModalRunner({});
        pdblCurrentCzyId = 1;
        ForgetCachedRights();
        MsgBoxResponder::Clear();
        m_folder.reset();
    }

    // A save from the keyboard in the program's frame, while the "saved" box has taken the
    // activation: the panels the focus was in are locked, and the focus stays in the
    // settlement, on 打印, so that the frame activated again does not bring the desktop
    // (opened first, with controls of its own) up over it.  New and Edit forms; the New
    // form's 下一单 after it.
    void keyboardSaveKeepsFocus_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("edit");
        for (DbEngine e : testsupport::Engines())
            for (const KindCase& c : kKindCases)
                for (bool edit : {false, true})
                    QTest::newRow(qPrintable(QString::fromLatin1(c.code) + (edit ? ": edit/" : ": new/") + testsupport::EngineName(e)))
                        << int(e) << QString::fromLatin1(c.code) << edit;
    }
    void keyboardSaveKeepsFocus()
    {
        QFETCH(QString, code);
        QFETCH(bool, edit);
        Fill(code);
        const double stored = edit ? SaveThroughNew(code, {{QStringLiteral("R1"), QStringLiteral("100")}}) : 0;
        QVERIFY(!edit || stored > 0);
        frmxt_MDI frame;
        frame.resize(1200, 800);
        frame.show();
        QApplication::setActiveWindow(&frame);
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        auto* desk = new QWidget;
        desk->setObjectName(QStringLiteral("desk"));
        (new QLineEdit(desk))->setObjectName(QStringLiteral("txtGsName"));
        frame.MdiArea()->addSubWindow(desk)->showMaximized();
        const DocKind& k = Settlement(code);
        auto* f = qobject_cast<SettlementForm*>(edit ? OpenForm(QString::fromLatin1(k.formEdit), stored) : OpenForm(QString::fromLatin1(k.formNew)));
        QVERIFY(f);
        auto* sub = qobject_cast<QMdiSubWindow*>(f->parentWidget());
        QVERIFY(sub);
        sub->showMaximized();
        QCoreApplication::processEvents();
        QCOMPARE(frame.MdiArea()->activeSubWindow(), sub);
        if (!edit) {
            auto* n = qobject_cast<SettlementNewForm*>(f);
            QVERIFY(n);
            // 确定 and 取消 pressed from the keyboard disable themselves with the focus:
            // it goes on to the partner's open documents, and back to the partner box.
            const auto focusIn = [](const QWidget* w) { return QApplication::focusWidget() == w || w->isAncestorOf(QApplication::focusWidget()); };
            n->cboPartner->SetListIndex(-1);
            n->cboPartner->setEditText(QString::fromLatin1(Case(code).typedPartner));
            for (bool again : {false, true}) {
                n->btnPartnerOk->setFocus(Qt::TabFocusReason);
                QTest::keyClick(n->btnPartnerOk, Qt::Key_Space);
                QVERIFY(!n->btnPartnerOk->isEnabled());
                QVERIFY2(focusIn(f->grdCandidates), qPrintable(QApplication::focusWidget()->objectName()));
                if (again) break;
                n->btnPartnerCancel->setFocus(Qt::TabFocusReason);
                QTest::keyClick(n->btnPartnerCancel, Qt::Key_Space);
                QVERIFY(n->btnPartnerOk->isEnabled());
                QVERIFY2(focusIn(n->cboPartner), qPrintable(QApplication::focusWidget()->objectName()));
            }
            Choose(*f, QStringLiteral("R1"));
        }
        TypeAmount(*f, QStringLiteral("R1"), QStringLiteral("90"));
        f->cboYwy->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->cboYwy));
        MsgBoxResponder::Clear();
        testsupport::CheckFocusKeptThroughBox(frame, *f, [&] {
            f->btnSave_Click();
            QCOMPARE(Boxes(), QStringList{QStringLiteral("成功保存！")});
            QVERIFY(f->IsSaved());
        });
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->btnPrint));
        if (!edit) {
            // 下一单 from the keyboard disables itself with the focus: the next settlement
            // starts in the first header field, as a fresh form does, and the next Enter
            // stays in it instead of pressing 退出.
            auto* n = static_cast<SettlementNewForm*>(f);
            n->btnNext->setFocus(Qt::TabFocusReason);
            QTest::keyClick(n->btnNext, Qt::Key_Space);
            QVERIFY(!f->IsSaved());
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->txtNum));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCoreApplication::processEvents();
            QVERIFY(frame.MdiArea()->subWindowList().contains(sub));
        }
        frame.MdiArea()->closeAllSubWindows();
    }

    // In network mode, the caret in 单号 after an edit, and a read of the same window
    // that waits for another workstation: 选择(F) on the settlement form (the document the
    // line is read from held), a click on ↻ in the pay-now dialog (the settlements the new
    // number is counted from held).  The offer to stop comes up (the real window, as the
    // clerk meets it) and takes the window's focus from the number box.  The box's check
    // waits for the read's end, where the busy connection would have refused it and its
    // failure's box come up under the offer: no box, the read's work done once the other
    // workstation lets go (the offer goes by itself with the server's answer), the number
    // checked then, and the window answers its next command.  PostgreSQL only: SQLite's
    // statements never wait on another workstation.
    void numberLeftToTheOffer_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("payNow");
        if (!testsupport::PgFromEnv()) {
            QTest::newRow("no PostgreSQL") << int(DbEngine::SQLite) << QString() << false;
            return;
        }
        for (const KindCase& c : kKindCases)
            for (bool payNow : {false, true})
                QTest::newRow(qPrintable(QString::fromLatin1(c.code) + (payNow ? QStringLiteral(": pay-now ↻") : QStringLiteral(": 选择"))))
                    << int(DbEngine::PostgreSQL) << QString::fromLatin1(c.code) << payNow;
    }
    void numberLeftToTheOffer()
    {
        QFETCH(QString, code);
        QFETCH(bool, payNow);
        if (code.isEmpty()) QSKIP("needs PostgreSQL (TVRN_TEST_PG): SQLite's statements never wait on another workstation");
        Fill(code);
        SaveThroughNew(code, {{QStringLiteral("R2"), QStringLiteral("10")}});
        const DocKind& k = Settlement(code);
        const RecordsetPtr stored = GetRecordSetFromMainDB(QStringLiteral("select %1 from %2").arg(H(k, "Num"), k.HeadTable()));
        QVERIFY(stored && stored->RecordCount() == 1);
        stored->MoveFirst();
        const QString taken = stored->Fields(0).Value().toString();
        QVERIFY(!taken.isEmpty());
        std::unique_ptr<SettlementNewForm> f;
        std::unique_ptr<DocPayNowDialog> d;
        QWidget* window = nullptr;
        TextBox* num = nullptr;
        if (payNow) {
            d = PayNowOnR1(code);
            QVERIFY(d);
            d->tabMain->setCurrentIndex(0);
            window = d.get();
            num = d->txtNum;
        } else {
            f = NewForm(code);
            QVERIFY(f);
            f->show();
            QApplication::setActiveWindow(f.get());
            QVERIFY(QTest::qWaitForWindowActive(f.get()));
            Confirm(*f, QString::fromLatin1(Case(code).typedPartner));
            f->grdCandidates->SetRow(RowOf(*f->grdCandidates, f->Row().Doc("Num"), QStringLiteral("R1")));
            window = f.get();
            num = f->txtNum;
        }
        num->setFocus(Qt::TabFocusReason);
        num->selectAll();
        QTest::keyClicks(num, taken);
        QCOMPARE(num->Text(), taken);

        // Every box the program raises is recorded by the runner; the offer is its own window.
        QStringList shown;
        SetModalRunner([&shown](QDialog& dlg) {
            auto* box = qobject_cast<QMessageBox*>(&dlg);
            shown << (box ? box->text() : dlg.objectName());
            return int(QDialog::Rejected);
        });
        std::atomic<bool> offerUp{false};
        struct OfferWatch : QObject {
            std::atomic<bool>& up;
            explicit OfferWatch(std::atomic<bool>& u) : up(u) {}
            bool eventFilter(QObject* o, QEvent* e) override
            {
                if (e->type() == QEvent::WindowActivate && o->objectName() == QStringLiteral("frmStopOffer")) up = true;
                return false;
            }
        } watch(offerUp);
        qApp->installEventFilter(&watch);
        Connection::SetStopOfferForTests(50);
        MsgBoxResponder::Deactivate();
        struct Restore {
            ~Restore()
            {
                MsgBoxResponder::Activate();
                Connection::SetStopOfferForTests(0);
            }
        } restore;
        {
            GoodsReadWaits waits(payNow ? k.HeadTable() : Settled(code).HeadTable(), &offerUp);
            QVERIFY(waits.Held());
            if (payNow) QTest::mouseClick(d->btnRefreshNum, Qt::LeftButton);
            else QTest::keyClick(num, Qt::Key_F, Qt::AltModifier);
            QVERIFY(waits.Waited());
        }
        qApp->removeEventFilter(&watch);
        QCoreApplication::processEvents();
        QCOMPARE(shown, QStringList());
        for (QWidget* w : QApplication::topLevelWidgets())
            QVERIFY2(!(w->objectName() == QStringLiteral("frmStopOffer") && w->isVisible()), "the offer stayed");
        QApplication::setActiveWindow(window);
        QVERIFY(QTest::qWaitForWindowActive(window));
        if (payNow) {
            // The new number, free, checked; the settlement then saved by its key.
            QVERIFY(num->Text() != taken);
            QCOMPARE(num->toolTip(), QString());
            num->setFocus(Qt::TabFocusReason);
            QTest::keyClick(num, Qt::Key_S, Qt::AltModifier);
            QCOMPARE(shown, QStringList{QStringLiteral("成功保存！")});
            QVERIFY(d->mblnSaveSuccess);
            return;
        }
        QCOMPARE(Column(*f->grdMx, f->Row().Doc("Num")), QStringList{QStringLiteral("R1")});
        QCOMPARE(num->toolTip(), QStringLiteral("“单号”已经被占用；"));
        // The form answers: the next document taken by the same key.
        f->grdCandidates->SetRow(RowOf(*f->grdCandidates, f->Row().Doc("Num"), QStringLiteral("R3")));
        num->setFocus(Qt::TabFocusReason);
        QTest::keyClick(num, Qt::Key_F, Qt::AltModifier);
        QCOMPARE(Column(*f->grdMx, f->Row().Doc("Num")), (QStringList{QStringLiteral("R1"), QStringLiteral("R3")}));
        QCOMPARE(shown, QStringList());
    }

    // A settlement saved from the keyboard with the caret in the number the clerk typed
    // (Alt+S), on the New form and in the pay-now dialog: the focus leaves the number as
    // the save locks the header, and its check then finds the settlement just stored
    // under it, which is no other settlement's.
    void savedNumberIsItsOwn_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("payNow");
        for (DbEngine e : testsupport::Engines())
            for (const KindCase& c : kKindCases)
                for (bool payNow : {false, true})
                    QTest::newRow(qPrintable(QString::fromLatin1(c.code) + (payNow ? QStringLiteral(": pay-now/") : QStringLiteral(": new/")) +
                                             testsupport::EngineName(e)))
                        << int(e) << QString::fromLatin1(c.code) << payNow;
    }
    void savedNumberIsItsOwn()
    {
        QFETCH(QString, code);
        QFETCH(bool, payNow);
        Fill(code);
        std::unique_ptr<SettlementNewForm> f;
        std::unique_ptr<DocPayNowDialog> d;
        TextBox* num = nullptr;
        if (payNow) {
            d = PayNowOnR1(code);
            QVERIFY(d);
            d->tabMain->setCurrentIndex(0);
            num = d->txtNum;
        } else {
            f = NewForm(code);
            QVERIFY(f);
            f->show();
            QApplication::setActiveWindow(f.get());
            QVERIFY(QTest::qWaitForWindowActive(f.get()));
            Confirm(*f, QString::fromLatin1(Case(code).typedPartner));
            Choose(*f, QStringLiteral("R1"));
            TypeAmount(*f, QStringLiteral("R1"), QStringLiteral("100"));
            num = f->txtNum;
        }
        num->setFocus(Qt::TabFocusReason);
        num->selectAll();
        QTest::keyClicks(num, QStringLiteral("JS-OWN-1"));
        MsgBoxResponder::Clear();
        QTest::keyClick(num, Qt::Key_S, Qt::AltModifier);
        QCOMPARE(Boxes(), QStringList{QStringLiteral("成功保存！")});
        QVERIFY(payNow ? d->mblnSaveSuccess : f->IsSaved());
        QVERIFY(num != QApplication::focusWidget());
        QCoreApplication::processEvents();
        QCOMPARE(num->Text(), QStringLiteral("JS-OWN-1"));
        QCOMPARE(num->toolTip(), QString());
        QCOMPARE(num->BackColor(), QColor(255, 255, 255));
    }

    // The New form: the remembered partner gone selects nothing; a typed name in other
    // letter case confirms the partner; its documents still open are listed (the
    // overpaid one too, the cleared one and the other partner's not) with their totals;
    // each line settles the whole open amount until typed over; a document chosen twice
    // is one line; the save moves 120 and 150, and the overpaid -30 brings R3 to 0.
    void newFormSaves_data() { addKindRows(); }
    void newFormSaves()
    {
        QFETCH(QString, code);
        Fill(code);
        const KindCase& kc = Case(code);
        auto f = NewForm(code);
        QVERIFY(f);
        QCOMPARE(f->windowTitle(), QStringLiteral("新增《") + Settlement(code).CnName() + QStringLiteral("》"));
        QCOMPARE(f->lblTitle->text(), f->windowTitle());
        QCOMPARE(f->cboPartner->ListIndex(), -1);
        QCOMPARE(f->cboZffs->ItemData(f->cboZffs->ListIndex()), 1);
        QVERIFY(!f->picMx->isEnabled() && !f->btnSelect->isEnabled());
        QVERIFY(!f->btnPrint->isEnabled() && !f->btnPreview->isEnabled() && !f->btnNext->isEnabled());
        QCOMPARE(f->findChild<QLabel*>(QStringLiteral("lblJshsq"))->text(), QString::fromUtf8(kc.afterLabel));
        QCOMPARE(f->findChild<QLabel*>(QStringLiteral("lblSqhj"))->text(), QString::fromUtf8(kc.leftLabel));

        // Enter in the partner box with nothing chosen opens the partner picker; with a
        // partner chosen it does nothing.
        {
            Operator op;
            f->cboPartner->setEditText(QStringLiteral("ac"));
            QTest::keyClick(f->cboPartner->lineEdit(), Qt::Key_Return);
            QCOMPARE(op.shown, QStringList{QStringLiteral("frmpop_") + f->Row().PartnerStem() + QStringLiteral("Viewer")});
            f->cboPartner->SetListIndex(0);
            QTest::keyClick(f->cboPartner->lineEdit(), Qt::Key_Return);
            QCOMPARE(op.shown.size(), 1);
        }
        // An unknown name is refused; the known one in other letter case is taken.
        MsgBoxResponder::Clear();
        Confirm(*f, QStringLiteral("没有这个"));
        QCOMPARE(Boxes(), QStringList{f->Row().PartnerNotFound()});
        QCOMPARE(MsgBoxResponder::Last().icon, int(vb::vbCritical));
        QVERIFY(!f->PartnerConfirmed());
        // Typed over another chosen item: the typed name is what counts.
        f->cboPartner->SetListIndex(0);
        f->cboPartner->setEditText(QString::fromLatin1(kc.typedPartner));
        f->btnPartnerOk_Click();
        QVERIFY(f->PartnerConfirmed());
        QCOMPARE(f->cboPartner->ItemData(f->cboPartner->ListIndex()), int(kc.partner));
        QVERIFY(!f->cboPartner->isEnabled() && f->btnPartnerCancel->isEnabled() && f->picMx->isEnabled());
        const QString num = f->Row().Doc("Num");
        QCOMPARE(Column(*f->grdCandidates, num), (QStringList{"R1", "R2", "R3"}));
        QCOMPARE(f->txtCandCount->Value(), 3.0);
        QCOMPARE(f->txtWhole->Value(), 600.0);
        QCOMPARE(f->txtPaid->Value(), 180.0);
        QCOMPARE(f->txtOwed->Value(), 420.0);

        Choose(*f, QStringLiteral("R1"));
        QCOMPARE(CellOf(*f->grdMx, 1, f->Row().Line("Jsje")), QStringLiteral("300"));
        QCOMPARE(CellOf(*f->grdMx, 1, QStringLiteral("Sq")), QStringLiteral("0"));
        // A figure with a word after it is no figure: refused, the amount kept.
        MsgBoxResponder::Clear();
        TypeAmount(*f, QStringLiteral("R1"), QStringLiteral("120元"));
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
        QVERIFY2(MsgBoxResponder::Last().text.endsWith(QStringLiteral("中输入的“120元”不是有效的数字，未予接受。")), qPrintable(MsgBoxResponder::Last().text));
        QCOMPARE(CellOf(*f->grdMx, 1, f->Row().Line("Jsje")), QStringLiteral("300"));
        MsgBoxResponder::Clear();
        TypeAmount(*f, QStringLiteral("R1"), QStringLiteral("１２０"));
        QCOMPARE(CellOf(*f->grdMx, 1, f->Row().Line("Jsje")), QStringLiteral("120"));
        QCOMPARE(CellOf(*f->grdMx, 1, QStringLiteral("Sq")), QStringLiteral("180"));
        Choose(*f, QStringLiteral("R2"));
        TypeAmount(*f, QStringLiteral("R2"), QStringLiteral("150"));
        // The first line again: one line, made current, and the box.
        f->grdMx->SetRow(2);
        MsgBoxResponder::Clear();
        Choose(*f, QStringLiteral("R1"));
        QCOMPARE(Boxes(), QStringList{QString::fromUtf8(kc.alreadyLine)});
        QCOMPARE(MsgBoxResponder::Last().icon, int(vb::vbInformation));
        QCOMPARE(f->grdMx->Row(), 1);
        QCOMPARE(f->txtJls->Value(), 2.0);
        QCOMPARE(f->txtBcjshj->Value(), 270.0);
        QCOMPARE(f->txtSqhj->Value(), 180.0);
        QCOMPARE(f->txtJshsq->Value(), 150.0);
        // The candidates stay as they were read.
        QCOMPARE(f->txtCandCount->Value(), 3.0);
        // Sorted by the amount, R2 first: the current line stays R1, and the lines are
        // numbered in the order shown.
        SortGrdByColKey(*f->grdMx, f->Row().Line("Jsje"), QStringLiteral("DESC"));
        QCOMPARE(Column(*f->grdMx, num), (QStringList{"R2", "R1"}));
        QCOMPARE(CellOf(*f->grdMx, f->grdMx->Row(), num), QStringLiteral("R1"));

        MsgBoxResponder::Clear();
        f->btnSave_Click();
        QCOMPARE(Boxes(), QStringList{QStringLiteral("成功保存！")});
        QVERIFY(f->IsSaved());
        QVERIFY(!f->btnSave->isEnabled() && !f->picTop->isEnabled() && !f->picMx->isEnabled());
        QVERIFY(f->btnPrint->isEnabled() && f->btnPreview->isEnabled() && f->btnNext->isEnabled());
        QCOMPARE(Head(code, "Jls"), 2.0);
        QCOMPARE(Head(code, "Bcjshj"), 270.0);
        QCOMPARE(Head(code, "ZffsId"), 1.0);
        QCOMPARE(Head(code, "Ywyid"), 1.0);
        QCOMPARE(Head(code, Settlement(code).partner == DocPartner::Customer ? "KhId" : "GysId"), double(kc.partner));
        QCOMPARE((QList<double>{Paid(code, 1), Owed(code, 1), Paid(code, 2), Owed(code, 2)}), (QList<double>{120, 180, 200, 0}));
        const QString mx = QString::fromLatin1(Settlement(code).lineTable);
        QCOMPARE(Num(QStringLiteral("select %1 from %2 where %3=2").arg(f->Row().Line("Index"), mx, f->Row().LineDocId())), 1.0);
        QCOMPARE(Num(QStringLiteral("select %1 from %2 where %3=1").arg(f->Row().Line("Index"), mx, f->Row().LineDocId())), 2.0);
        // Print and preview go to the print form.
        {
            Operator op;
            f->btnPreview_Click();
            QCOMPARE(op.shown, QStringList{QStringLiteral("frmyw_Bill_Print")});
        }

        // The next one starts afresh; the overpaid candidate settles to 0.
        f->btnNext_Click();
        QVERIFY(!f->btnPrint->isEnabled() && !f->btnNext->isEnabled() && f->btnSave->isEnabled());
        QCOMPARE(f->mdblId, 0.0);
        QCOMPARE(f->grdMx->Rows(), f->grdMx->FixedRows());
        QVERIFY(!f->PartnerConfirmed());
        Confirm(*f, QString::fromLatin1(kc.typedPartner));
        QCOMPARE(Column(*f->grdCandidates, num), (QStringList{"R1", "R3"}));
        Choose(*f, QStringLiteral("R3"));
        QCOMPARE(CellOf(*f->grdMx, 1, f->Row().Line("Jsje")), QStringLiteral("-30"));
        MsgBoxResponder::Clear();
        f->btnSave_Click();
        QCOMPARE(Boxes(), QStringList{QStringLiteral("成功保存！")});
        QCOMPARE(Owed(code, 3), 0.0);
        QCOMPARE(Paid(code, 3), 100.0);
        QCOMPARE(Count(code), 2.0);
    }

    // The New form's faults, all gathered in the forms' order; the number taken only
    // when nothing else is wrong; the amounts against what the form shows.
    void newFormFaults_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("what");
        for (DbEngine e : testsupport::Engines())
            for (const KindCase& c : kKindCases)
                for (const char* what : {"nothing", "no salesman, number taken", "number taken", "amounts", "released"})
                    QTest::newRow(qPrintable(QString::fromLatin1(c.code) + u' ' + QLatin1String(what) + u'/' + testsupport::EngineName(e)))
                        << int(e) << QString::fromLatin1(c.code) << QString::fromLatin1(what);
    }
    void newFormFaults()
    {
        QFETCH(QString, code);
        QFETCH(QString, what);
        Fill(code);
        const KindCase& kc = Case(code);
        // Another settlement holds the number "JS-1".
        SaveThroughNew(code, {{QStringLiteral("R2"), QStringLiteral("10")}});
        Exec(QStringLiteral("update %1 set %2='JS-1'").arg(Settlement(code).HeadTable(), H(Settlement(code), "Num")));
        const QList<double> before = {Paid(code, 1), Paid(code, 2), Paid(code, 3)};
        auto f = NewForm(code);
        QStringList expected;
        if (what == QLatin1String("nothing")) {
            f->txtNum->SetText(QStringLiteral("  "));
            f->cboZffs->SetListIndex(-1);
            f->cboYwy->SetListIndex(-1);
            expected = {QStringLiteral("“单号”不能空；"), QStringLiteral("请选择“") + f->Row().PartnerLabel() + QStringLiteral("”；"),
                        QStringLiteral("请选择“支付方式”；"), QStringLiteral("请选择“业务员”；"), QString::fromUtf8(kc.newNoLines)};
        } else if (what == QLatin1String("no salesman, number taken")) {
            Confirm(*f, QString::fromLatin1(kc.typedPartner));
            Choose(*f, QStringLiteral("R1"));
            f->txtNum->SetText(QStringLiteral("JS-1"));
            f->cboYwy->SetListIndex(-1);
            expected = {QStringLiteral("请选择“业务员”；")};
        } else if (what == QLatin1String("number taken")) {
            Confirm(*f, QString::fromLatin1(kc.typedPartner));
            Choose(*f, QStringLiteral("R1"));
            f->txtNum->SetText(QStringLiteral(" JS-1 "));
            f->CheckNum();
            QCOMPARE(f->txtNum->toolTip(), QStringLiteral("“单号”已经被占用；"));
            expected = {QStringLiteral("“单号”已经被占用；")};
        } else if (what == QLatin1String("amounts")) {
            Confirm(*f, QString::fromLatin1(kc.typedPartner));
            for (const char* n : {"R1", "R2", "R3"}) Choose(*f, QString::fromLatin1(n));
            TypeAmount(*f, QStringLiteral("R1"), QStringLiteral("300.01"));
            TypeAmount(*f, QStringLiteral("R2"), QStringLiteral("0"));
            TypeAmount(*f, QStringLiteral("R3"), QStringLiteral("-31"));
            QCOMPARE(CellOf(*f->grdMx, 2, f->Row().Line("Jsje")), QStringLiteral("0"));
            expected = {kSettleAboveZeroFault.arg(1).arg(QStringLiteral("R1"), QStringLiteral("300")),
                        kSettleAboveZeroFault.arg(2).arg(QStringLiteral("R2"), QStringLiteral("140")),
                        kSettleBelowZeroFault.arg(3).arg(QStringLiteral("R3"), QStringLiteral("-30"))};
        } else {
            // Released after lines were taken: both grids empty, the lines fault.
            Confirm(*f, QString::fromLatin1(kc.typedPartner));
            Choose(*f, QStringLiteral("R1"));
            f->btnPartnerCancel_Click();
            QCOMPARE(f->grdMx->Rows(), f->grdMx->FixedRows());
            QCOMPARE(f->grdCandidates->Rows(), f->grdCandidates->FixedRows());
            QCOMPARE(f->txtOwed->Value(), 0.0);
            expected = {QString::fromUtf8(kc.newNoLines)};
        }
        MsgBoxResponder::Clear();
        f->btnSave_Click();
        QCOMPARE(Boxes(), QStringList{Fault(expected)});
        QCOMPARE(MsgBoxResponder::Last().icon, int(vb::vbCritical));
        QVERIFY(!f->IsSaved());
        QCOMPARE(Count(code), 1.0);
        QCOMPARE((QList<double>{Paid(code, 1), Paid(code, 2), Paid(code, 3)}), before);
    }

    // A second workstation settled R1 after the form listed it: the save refuses with
    // the stored open amount and writes nothing.
    void newFormStoredAmountHolds_data() { addKindRows(); }
    void newFormStoredAmountHolds()
    {
        QFETCH(QString, code);
        Fill(code);
        auto f = NewForm(code);
        Confirm(*f, QString::fromLatin1(Case(code).typedPartner));
        Choose(*f, QStringLiteral("R1"));
        TypeAmount(*f, QStringLiteral("R1"), QStringLiteral("250"));
        f->txtNum->SetText(QStringLiteral("JS-2"));
        SaveThroughNew(code, {{QStringLiteral("R1"), QStringLiteral("100")}});
        MsgBoxResponder::Clear();
        f->btnSave_Click();
        QCOMPARE(Boxes(), QStringList{Fault({kSettleAboveZeroFault.arg(1).arg(QStringLiteral("R1"), QStringLiteral("200"))})});
        QVERIFY(!f->IsSaved() && f->btnSave->isEnabled());
        QCOMPARE(Owed(code, 1), 200.0);
        QCOMPARE(Count(code), 1.0);
    }

    // The Edit form: loaded with the settlement's lines (R1 100, R2 50) and the
    // candidates without this settlement; each change moves only its difference.
    // A bill number shows whole in the candidates and in the lines, however long its
    // numbering rule makes it; in the New form and in the Edit form.
    void billNumbersShowWhole_data() { addKindRows(); }
    void billNumbersShowWhole()
    {
        QFETCH(QString, code);
        Fill(code);
        const DocKind& d = Settled(code);
        const QString longNum = QStringLiteral("XS-2026-12-29-0000012");
        Exec(QStringLiteral("update %1 set %2=? where %3=1").arg(d.HeadTable(), H(d, "Num"), H(d, "Id")), {longNum});
        const auto whole = [&](SettlementForm& f, const char* where) {
            f.resize(1100, 650);
            f.show();
            QCoreApplication::processEvents();
            for (VSFlexGrid* g : {f.grdCandidates, f.grdMx}) {
                const int r = RowOf(*g, f.Row().Doc("Num"), longNum), c = g->ColIndex(f.Row().Doc("Num"));
                QVERIFY2(r >= g->FixedRows(), where);
                const QString cut = testsupport::CellTextCut(*g, g->Model()->index(r - g->FixedRows(), c));
                QVERIFY2(cut.isEmpty(), qPrintable(QString::fromLatin1(where) + u' ' + g->objectName() + QStringLiteral(": ") + cut));
            }
        };
        auto n = NewForm(code);
        Confirm(*n, QString::fromLatin1(Case(code).typedPartner));
        Choose(*n, longNum);
        whole(*n, "New");
        n.reset();
        const double id = SaveThroughNew(code, {{longNum, QStringLiteral("100")}});
        auto e = EditForm(code, id);
        QVERIFY(e);
        whole(*e, "Edit");
    }

    void editMovesDifferences_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("change");
        QTest::addColumn<double>("r1Paid");  // after the save
        QTest::addColumn<bool>("newLineId");  // R1's line is another row afterwards
        for (DbEngine e : testsupport::Engines())
            for (const KindCase& c : kKindCases) {
                const QString n = QString::fromLatin1(c.code) + u' ';
                const QString en = u'/' + testsupport::EngineName(e);
                auto row = [&](const char* change, double paid, bool newId) {
                    QTest::newRow(qPrintable(n + QLatin1String(change) + en)) << int(e) << QString::fromLatin1(c.code) << QString::fromLatin1(change)
                                                                              << paid << newId;
                };
                row("100 to 60", 60, false);
                row("typed back", 100, false);
                row("removed", 0, false);
                row("removed and re-added", 300, true);
                row("no change", 100, false);
            }
    }
    void editMovesDifferences()
    {
        QFETCH(QString, code);
        QFETCH(QString, change);
        QFETCH(double, r1Paid);
        QFETCH(bool, newLineId);
        Fill(code);
        const double id = SaveThroughNew(code, {{QStringLiteral("R1"), QStringLiteral("100")}, {QStringLiteral("R2"), QStringLiteral("50")}});
        const QString lineId = QStringLiteral("select %1 from %2 where %3=1")
                                   .arg(Settlement(code).LineStem() + QStringLiteral("Id"), QString::fromLatin1(Settlement(code).lineTable),
                                        testsupport::Found(FindSettlementKind(code), code).LineDocId());
        const double r1Line = Num(lineId);
        auto f = EditForm(code, id);
        QVERIFY(f);
        QCOMPARE(f->windowTitle(), QStringLiteral("修改《") + Settlement(code).CnName() + QStringLiteral("》"));
        QCOMPARE(f->lblPartner->text(), QStringLiteral("ACME Supply"));
        QVERIFY(!f->btnPrint->isEnabled() && f->btnSave->isEnabled());
        const SettlementKind& row = f->Row();
        const QString num = row.Doc("Num");
        // The lines: stored amounts, and Sq the stored open amount; the candidates
        // without this settlement, this settlement's first.
        QCOMPARE(Column(*f->grdMx, num), (QStringList{"R1", "R2"}));
        QCOMPARE(Column(*f->grdMx, row.Line("Jsje")), (QStringList{"100", "50"}));
        QCOMPARE(Column(*f->grdMx, QStringLiteral("Sq")), (QStringList{"200", "100"}));
        QCOMPARE(Column(*f->grdCandidates, num), (QStringList{"R1", "R2", "R3"}));
        QCOMPARE(Column(*f->grdCandidates, row.Doc(Settled(code).owed) + QStringLiteral("_Old")), (QStringList{"300", "150", "-30"}));
        QCOMPARE(f->txtOwed->Value(), 420.0);
        QCOMPARE(f->txtBcjshj->Value(), 150.0);
        QCOMPARE(f->txtJshsq->Value(), 270.0);
        // As loaded, nothing to lose if the window is handed another settlement.
        QVERIFY(!f->HasUnsavedChanges());

        if (change == QLatin1String("100 to 60")) {
            TypeAmount(*f, QStringLiteral("R1"), QStringLiteral("60"));
            QCOMPARE(CellOf(*f->grdMx, 1, QStringLiteral("Sq")), QStringLiteral("240"));
            QCOMPARE(CellOf(*f->grdMx, 1, QStringLiteral("RowState")), QStringLiteral("1"));
        } else if (change == QLatin1String("typed back")) {
            TypeAmount(*f, QStringLiteral("R1"), QStringLiteral("60"));
            TypeAmount(*f, QStringLiteral("R1"), QStringLiteral("100"));
            QCOMPARE(CellOf(*f->grdMx, 1, QStringLiteral("RowState")), QStringLiteral("1"));
        } else if (change == QLatin1String("removed")) {
            RemoveLine(*f, QStringLiteral("R1"));
            QCOMPARE(f->mdblDelMxIds, std::vector<double>{r1Line});
        } else if (change == QLatin1String("removed and re-added")) {
            RemoveLine(*f, QStringLiteral("R1"));
            Choose(*f, QStringLiteral("R1"));
            QCOMPARE(CellOf(*f->grdMx, 2, row.Line("Jsje")), QStringLiteral("300"));
            QCOMPARE(CellOf(*f->grdMx, 2, QStringLiteral("RowState")), QStringLiteral("2"));
        }
        // Every change, the amount typed back included (the line stays marked changed),
        // is one the window would lose.
        QCOMPARE(f->HasUnsavedChanges(), change != QLatin1String("no change"));
        const QList<double> r2 = {Paid(code, 2), Owed(code, 2)};
        // The kind's list, open with the settlement's row, shows it as saved.
        auto list = ListOf(code);
        QVERIFY(list);
        list->btnQry_Click();
        const QString bcjshj = H(Settlement(code), "Bcjshj");
        const int listRow = int(FindGrdRowByColText(*list->grdView, H(Settlement(code), "Id"), conv::NumText(id)));
        QVERIFY(listRow > 0);
        QCOMPARE(CellOf(*list->grdView, listRow, bcjshj), QStringLiteral("150"));
        MsgBoxResponder::Clear();
        f->btnSave_Click();
        QCOMPARE(Boxes(), QStringList{QStringLiteral("成功保存！")});
        QCOMPARE(CellOf(*list->grdView, listRow, bcjshj), conv::NumText(r1Paid + 50));
        QVERIFY(!f->btnSave->isEnabled() && f->btnPrint->isEnabled() && f->btnPreview->isEnabled());
        QVERIFY(!f->HasUnsavedChanges());
        QCOMPARE(Paid(code, 1), r1Paid);
        QCOMPARE(Owed(code, 1), 300 - r1Paid);
        QCOMPARE((QList<double>{Paid(code, 2), Owed(code, 2)}), r2);
        const double lines = change == QLatin1String("removed") ? 1 : 2;
        QCOMPARE(Head(code, "Jls"), lines);
        QCOMPARE(Head(code, "Bcjshj"), r1Paid + 50);
        if (change != QLatin1String("removed")) QCOMPARE(Num(lineId) != r1Line, newLineId);
        // The line order follows the grid.
        QCOMPARE(Num(QStringLiteral("select min(%1) from %2").arg(row.Line("Index"), QString::fromLatin1(Settlement(code).lineTable))), 1.0);
    }

    // The Edit form's faults in its order, with its own texts; the settlement's own
    // number is never taken, another's is.
    void editFaults_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("what");
        for (DbEngine e : testsupport::Engines())
            for (const KindCase& c : kKindCases)
                for (const char* what : {"nothing", "own number", "other's number", "over", "changed elsewhere"})
                    QTest::newRow(qPrintable(QString::fromLatin1(c.code) + u' ' + QLatin1String(what) + u'/' + testsupport::EngineName(e)))
                        << int(e) << QString::fromLatin1(c.code) << QString::fromLatin1(what);
    }
    void editFaults()
    {
        QFETCH(QString, code);
        QFETCH(QString, what);
        Fill(code);
        const KindCase& kc = Case(code);
        const double other = SaveThroughNew(code, {{QStringLiteral("R2"), QStringLiteral("10")}});
        const double id = SaveThroughNew(code, {{QStringLiteral("R1"), QStringLiteral("100")}});
        const DocKind& s = Settlement(code);
        const QString otherNum = testsupport::Value(QStringLiteral("select %1 from %2 where %3=%4").arg(H(s, "Num"), s.HeadTable(), H(s, "Id"), conv::NumText(other))).toString();
        auto f = EditForm(code, id);
        QStringList expected;
        if (what == QLatin1String("nothing")) {
            f->txtNum->SetText(QString());
            f->cboZffs->SetListIndex(-1);
            f->cboYwy->SetListIndex(-1);
            RemoveLine(*f, QStringLiteral("R1"));
            expected = {QStringLiteral("“单号”不能空；"), QString::fromUtf8(kc.editNoWay), QStringLiteral("请选择“业务员”；"),
                        QStringLiteral("“结算明细列表”中至少要包含一张要结算的单据；")};
        } else if (what == QLatin1String("own number")) {
            // No list is open: the save's reload of its row does nothing.
            f->CheckNum();
            QVERIFY(f->txtNum->toolTip().isEmpty());
            TypeAmount(*f, QStringLiteral("R1"), QStringLiteral("90"));
        } else if (what == QLatin1String("other's number")) {
            f->txtNum->SetText(otherNum);
            expected = {QStringLiteral("“单号”已经被占用；")};
        } else if (what == QLatin1String("changed elsewhere")) {
            // Another window saved the settlement after this one loaded it.
            auto first = EditForm(code, id);
            TypeAmount(*first, QStringLiteral("R1"), QStringLiteral("80"));
            MsgBoxResponder::Clear();
            first->btnSave_Click();
            QCOMPARE(Boxes(), QStringList{QStringLiteral("成功保存！")});
            TypeAmount(*f, QStringLiteral("R1"), QStringLiteral("60"));
            MsgBoxResponder::Clear();
            f->btnSave_Click();
            QCOMPARE(Boxes(), QStringList{kDocChangedElsewhere});
            QCOMPARE(Paid(code, 1), 80.0);
            return;
        } else {
            // R1 owes 300 without this settlement.
            TypeAmount(*f, QStringLiteral("R1"), QStringLiteral("301"));
            expected = {kSettleAboveZeroFault.arg(1).arg(QStringLiteral("R1"), QStringLiteral("300"))};
        }
        MsgBoxResponder::Clear();
        f->btnSave_Click();
        if (expected.isEmpty()) {
            QCOMPARE(Boxes(), QStringList{QStringLiteral("成功保存！")});
            QCOMPARE(Paid(code, 1), 90.0);
        } else {
            QCOMPARE(Boxes(), QStringList{Fault(expected)});
            QVERIFY(f->btnSave->isEnabled());
            QCOMPARE(Paid(code, 1), 100.0);
        }
    }

    // A settlement an opening made after it holds in its cash: the Edit form saves a
    // change of its remark, and refuses one of its amounts, which the opening's 现金
    // keeps, in words that say why.
    void editAtTheOpening_data() { addKindRows(); }
    void editAtTheOpening()
    {
        QFETCH(QString, code);
        Fill(code);
        const double id = SaveThroughNew(code, {{QStringLiteral("R1"), QStringLiteral("100")}});
        const DocKind& s = Settlement(code);
        const QDateTime date = conv::ToDate(testsupport::Value(QStringLiteral("select %1 from %2").arg(H(s, "Date"), s.HeadTable())));
        pdatSzqcDate = date.addSecs(60);
        {
            auto f = EditForm(code, id);
            QVERIFY(f);
            TypeAmount(*f, QStringLiteral("R1"), QStringLiteral("90"));
            MsgBoxResponder::Clear();
            f->btnSave_Click();
            QCOMPARE(Boxes(), QStringList{Fault({QStringLiteral("本单的“日期”（%1）不晚于期初日期（%2），它的金额已经计入期初的现金，"
                                                                "修改时只能保持它的日期、金额和往来单位不变；")
                                                     .arg(GetChsDateTimeString(date), GetChsDateTimeString(pdatSzqcDate))})});
            QVERIFY(f->btnSave->isEnabled());
        }
        auto f = EditForm(code, id);
        f->txtBz->SetText(QStringLiteral("补记"));
        MsgBoxResponder::Clear();
        f->btnSave_Click();
        QCOMPARE(Boxes(), QStringList{QStringLiteral("成功保存！")});
        QCOMPARE(testsupport::Value(QStringLiteral("select %1 from %2").arg(H(s, "Bz"), s.HeadTable())).toString(), QStringLiteral("补记"));
        QCOMPARE(Paid(code, 1), 100.0);
    }

    // The Edit form's other candidates: a document owing a remainder that rounds to 0
    // is listed by the receipt settlement alone; a cleared one by none.
    void editCandidatesRemainder_data() { addKindRows(); }
    void editCandidatesRemainder()
    {
        QFETCH(QString, code);
        Fill(code);
        const DocKind& d = Settled(code);
        Doc(d, 6, QStringLiteral("R6"), 70, 70 - 1e-10, Case(code).partner);
        const double id = SaveThroughNew(code, {{QStringLiteral("R1"), QStringLiteral("100")}});
        auto f = EditForm(code, id);
        const QStringList listed = Column(*f->grdCandidates, f->Row().Doc("Num"));
        QVERIFY(!listed.contains(QStringLiteral("R4")));
        QCOMPARE(listed.contains(QStringLiteral("R6")), Case(code).editListsRemainder);
        QCOMPARE(f->Row().quirks.editCandidatesUnrounded, Case(code).editListsRemainder);
    }

    // The rights of print and preview, asked when used; the menus of the two forms.
    void rightsAndMenus_data() { addKindRows(); }
    void rightsAndMenus()
    {
        QFETCH(QString, code);
        Fill(code);
        // A settlement that is gone does not open.
        auto gone = Make<SettlementEditForm>(Settlement(code).formEdit);
        MsgBoxResponder::Clear();
        QVERIFY(!gone->SetDocumentId(999));
        QCOMPARE(Boxes(), QStringList{kDocGone});
        const double id = SaveThroughNew(code, {{QStringLiteral("R1"), QStringLiteral("100")}});
        auto f = EditForm(code, id);
        f->btnSave_Click();
        GrantOnly({code + QStringLiteral("_Edit"), code + QStringLiteral("_Preview")});
        {
            Operator op;
            MsgBoxResponder::Clear();
            f->btnPrint_Click();
            QCOMPARE(Boxes(), QStringList{QStringLiteral("你没有使用该功能的权限；")});
            QCOMPARE(MsgBoxResponder::Last().icon, 0);
            QVERIFY(op.shown.isEmpty());
            MsgBoxResponder::Clear();
            f->btnPreview_Click();
            QVERIFY2(Boxes().isEmpty(), qPrintable(Boxes().join('|')));
            QCOMPARE(op.shown, QStringList{QStringLiteral("frmyw_Bill_Print")});
        }
        // 回顾此单 of a line without the read right of the settled kind.
        MsgBoxResponder::Clear();
        f->grdMx->SetRow(1);
        emit f->abrPopMenu->ToolClick(QStringLiteral("mnuMxView") + QString::fromLatin1(Settled(code).headStem));
        QCOMPARE(Boxes(), QStringList{QStringLiteral("你没有回顾") + Settled(code).CnName() + QStringLiteral("的权限；")});

        const auto tools = [](ActiveBar& bar, const char* band) {
            QStringList out;
            for (BandTool* t : bar.Bands(QString::fromLatin1(band))->AllTools()) out << t->Name();
            return out;
        };
        auto n = NewForm(code);
        const QString p = n->Row().PartnerStem();
        QCOMPARE(tools(*n->mnuMain, "bndAdd"), (QStringList{"tolAdd" + p, "tolAddZffs", "tolAddYwy"}));
        QCOMPARE(tools(*n->mnuMain, "bndSetting"), (QStringList{"tolSettingComboDef", "tolSettingOpAuto", "tolSettingNumFormat"}));
        QCOMPARE(tools(*f->mnuMain, "bndAdd"), (QStringList{"tolAddZffs", "tolAddYwy"}));
        QCOMPARE(tools(*f->mnuMain, "bndSetting"), (QStringList{"tolSettingComboDef", "tolSettingOpAuto"}));
        const QString d = QString::fromLatin1(Settled(code).headStem);
        QCOMPARE(tools(*f->abrPopMenu, "popMx"), (QStringList{"mnuMxView" + d, "mnuMxGridSetting", "mnuMxExportExcel"}));
        QCOMPARE(tools(*f->abrPopMenu, ("pop" + d).toLatin1().constData()),
                 (QStringList{"mnu" + d + "View" + d, "mnu" + d + "GridSetting", "mnu" + d + "ExportExcel"}));
    }

    // A failure inside the save's transaction changes no document and leaves the form
    // as it was.
    void failedSaveWritesNothing_data() { addKindRows(); }
    void failedSaveWritesNothing()
    {
        QFETCH(QString, code);
        Fill(code);
        auto f = NewForm(code);
        Confirm(*f, QString::fromLatin1(Case(code).typedPartner));
        Choose(*f, QStringLiteral("R1"));
        Choose(*f, QStringLiteral("R2"));
        FailOn(Settlement(code).lineTable, "INSERT");
        MsgBoxResponder::Clear();
        f->btnSave_Click();
        QVERIFY(!Boxes().contains(QStringLiteral("成功保存！")));
        QVERIFY(!f->IsSaved() && f->btnSave->isEnabled());
        QCOMPARE(f->grdMx->Rows() - f->grdMx->FixedRows(), 2);
        QCOMPARE(Count(code), 0.0);
        QCOMPARE((QList<double>{Owed(code, 1), Owed(code, 2)}), (QList<double>{300, 150}));
    }

    // A settlement whose commit outcome stayed unknown, and which was stored, saved
    // again from its New form: the operator is told it was saved already, the form is
    // as after its save, and there is one settlement, its document paid once.  The
    // COMMIT's answer is lost through the commit's stand-in for a broken connection.
    void newFormSavedAgainAfterAnUnknownOutcome_data() { addKindRows(); }
    void newFormSavedAgainAfterAnUnknownOutcome()
    {
        QFETCH(QString, code);
        Fill(code);
        auto f = NewForm(code);
        Confirm(*f, QString::fromLatin1(Case(code).typedPartner));
        Choose(*f, QStringLiteral("R1"));
        TypeAmount(*f, QStringLiteral("R1"), QStringLiteral("120"));
        const QString num = f->txtNum->Text().trimmed();
        LoseNextCommitAnswerForTests();
        MsgBoxResponder::Clear();
        f->btnSave_Click();
        QCOMPARE(Boxes(), QStringList{FailureInOwnWords(errnum::kCommitUnknown, QString())});
        QVERIFY(!f->IsSaved() && f->btnSave->isEnabled());
        QCOMPARE(Count(code), 1.0);

        MsgBoxResponder::Clear();
        f->btnSave_Click();
        QCOMPARE(Boxes(), QStringList{QStringLiteral("单据“") + num +
                                      QStringLiteral("”在上次保存时已经保存了（当时与服务器的连接断开，没能确认保存的结果），这次不再重复保存。")});
        QCOMPARE(MsgBoxResponder::Last().icon, int(vb::vbInformation));
        QVERIFY(f->IsSaved() && !f->btnSave->isEnabled());
        QVERIFY(f->btnPrint->isEnabled() && f->btnNext->isEnabled());
        QCOMPARE(f->mdblId, Head(code, "Id"));
        QCOMPARE(Count(code), 1.0);
        QCOMPARE((QList<double>{Paid(code, 1), Owed(code, 1)}), (QList<double>{120, 180}));
    }

    // A clerk comes into the settlement lines by the keyboard and types an amount at
    // once: it goes into 本次结算 of the current line, each kind.
    void keyboardIntoTheLines_data()
    {
        QTest::addColumn<QString>("code");
        for (const KindCase& c : kKindCases) QTest::newRow(c.code) << QString::fromLatin1(c.code);
    }
    void keyboardIntoTheLines()
    {
        QFETCH(QString, code);
        testsupport::SqliteOnly("keys of the window; the documents listed come from either engine alike");
        testsupport::UseMainDatabase(DbEngine::SQLite);
        FillMasters();
        FillKind(code);
        auto f = NewForm(code);
        Confirm(*f, QString::fromLatin1(Case(code).typedPartner));
        Choose(*f, QStringLiteral("R1"));
        f->resize(1200, 640);
        f->show();
        QApplication::setActiveWindow(f.get());
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
        VSFlexGrid& g = *f->grdMx;
        g.SetCol(0);
        f->cboYwy->setFocus();
        g.setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(&g));
        QCOMPARE(CellOf(g, g.Row(), f->Row().Doc("Num")), QStringLiteral("R1"));
        QCOMPARE(g.ColKey(g.Col()), f->Row().Line("Jsje"));
        QTest::keyClick(&g, Qt::Key_9);
        QVERIFY(g.IsEditing());
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("0"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(CellOf(g, RowOf(g, f->Row().Doc("Num"), QStringLiteral("R1")), f->Row().Line("Jsje")), QStringLiteral("90"));
    }

    // The keys along a line keep to 本次结算, the one cell that takes typing: Home then
    // Right and a figure, Return, settle that figure (never left on 尚欠, where it went
    // nowhere and the next save stored the full amounts); End and Left stay there too,
    // Tab and Shift+Tab go from line to line on it.
    // A figure typed on 尚欠 all the same (the clerk clicked there) is told in one box
    // and changes nothing.  Each kind.
    void keysKeepToTheAmount_data()
    {
        QTest::addColumn<QString>("code");
        for (const KindCase& c : kKindCases) QTest::newRow(c.code) << QString::fromLatin1(c.code);
    }
    void keysKeepToTheAmount()
    {
        QFETCH(QString, code);
        testsupport::SqliteOnly("keys of the window; the documents listed come from either engine alike");
        testsupport::UseMainDatabase(DbEngine::SQLite);
        FillMasters();
        FillKind(code);
        auto f = NewForm(code);
        Confirm(*f, QString::fromLatin1(Case(code).typedPartner));
        Choose(*f, QStringLiteral("R1"));
        Choose(*f, QStringLiteral("R2"));
        f->resize(1200, 640);
        f->show();
        QApplication::setActiveWindow(f.get());
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
        VSFlexGrid& g = *f->grdMx;
        const QString amount = f->Row().Line("Jsje");
        const int r = RowOf(g, f->Row().Doc("Num"), QStringLiteral("R1"));
        const int r2 = RowOf(g, f->Row().Doc("Num"), QStringLiteral("R2"));
        g.SetRow(r);
        f->cboYwy->setFocus();
        g.setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(&g));
        for (Qt::Key key : {Qt::Key_Home, Qt::Key_Right, Qt::Key_End, Qt::Key_Left, Qt::Key_Right}) {
            QTest::keyClick(&g, key);
            QVERIFY2(g.ColKey(g.Col()) == amount, qPrintable(g.ColKey(g.Col())));
        }
        // Tab and Shift+Tab go from line to line on the amount.
        QTest::keyClick(&g, Qt::Key_Tab);
        QCOMPARE((QStringList{QString::number(g.Row()), g.ColKey(g.Col())}), (QStringList{QString::number(r2), amount}));
        QTest::keyClick(&g, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE((QStringList{QString::number(g.Row()), g.ColKey(g.Col())}), (QStringList{QString::number(r), amount}));
        MsgBoxResponder::Clear();
        for (const char ch : {'1', '0', '0'}) QTest::keyClick(QApplication::focusWidget(), ch);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(CellOf(g, r, amount), QStringLiteral("100"));
        QCOMPARE(CellOf(g, r, QStringLiteral("Sq")), QStringLiteral("200"));
        QCOMPARE(Boxes(), QStringList());
        // 尚欠 reached by the mouse: the figure is told, nothing changes.
        g.setFocus();
        g.Select(r, g.ColIndex(QStringLiteral("Sq")));
        for (const char ch : {'4', '0', '0'}) QTest::keyClick(QApplication::focusWidget(), ch);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(Boxes(), QStringList{QStringLiteral("“尚欠”一栏不能输入，刚才输入的未予接受。")});
        QCOMPARE(CellOf(g, r, amount), QStringLiteral("100"));
        QCOMPARE(CellOf(g, r, QStringLiteral("Sq")), QStringLiteral("200"));
    }

    // The New form with lines and the Edit form as a clerk sees them.
    void pictures()
    {
        testsupport::SqliteOnly("the pictures show the windows, which look the same on either engine");
        testsupport::UseMainDatabase(DbEngine::SQLite);
        FillMasters();
        for (const KindCase& c : kKindCases) {
            const QString code = QString::fromLatin1(c.code);
            FillKind(code);
            auto f = NewForm(code);
            Confirm(*f, QString::fromLatin1(c.typedPartner));
            Choose(*f, QStringLiteral("R1"));
            Choose(*f, QStringLiteral("R2"));
            TypeAmount(*f, QStringLiteral("R1"), QStringLiteral("120"));
            f->resize(1200, 640);
            QVERIFY(f->grab().save(QCoreApplication::applicationDirPath() + QStringLiteral("/%1_new.png").arg(code.toLower())));
            MsgBoxResponder::Clear();
            f->btnSave_Click();
            auto e = EditForm(code, f->mdblId);
            e->resize(1200, 640);
            QVERIFY(e->grab().save(QCoreApplication::applicationDirPath() + QStringLiteral("/%1_edit.png").arg(code.toLower())));
        }
    }

    // ---- the customer's settlements: wholesale sales and returns ----

    // New: R7 of 500 with 200 received (refunded) settled by 120 shows 本次结算 120
    // and 尚欠 180; saved, R7 holds 320 and 180 and the settlement 120 on one line.
    void customerNewFigures_data() { addCustomerRows(); }
    void customerNewFigures()
    {
        QFETCH(QString, code);
        Fill(code);
        Doc(Settled(code), 7, QStringLiteral("R7"), 500, 200, 403);
        auto f = NewForm(code);
        Confirm(*f, QStringLiteral("acme SUPPLY"));
        Choose(*f, QStringLiteral("R7"));
        QCOMPARE(CellOf(*f->grdMx, 1, f->Row().Line("Jsje")), QStringLiteral("300"));
        TypeAmount(*f, QStringLiteral("R7"), QStringLiteral("120"));
        QCOMPARE(CellOf(*f->grdMx, 1, f->Row().Line("Jsje")), QStringLiteral("120"));
        QCOMPARE(CellOf(*f->grdMx, 1, QStringLiteral("Sq")), QStringLiteral("180"));
        QCOMPARE(f->txtBcjshj->Value(), 120.0);
        QCOMPARE(f->txtSqhj->Value(), 180.0);
        MsgBoxResponder::Clear();
        f->btnSave_Click();
        QCOMPARE(Boxes(), QStringList{QStringLiteral("成功保存！")});
        QCOMPARE(Paid(code, 7), 320.0);
        QCOMPARE(Owed(code, 7), 180.0);
        QCOMPARE(Head(code, "Bcjshj"), 120.0);
        QCOMPARE(Head(code, "Jls"), 1.0);
        QCOMPARE(Head(code, "KhId"), 403.0);
    }

    // Edit: R7 (500) received 200 by another settlement and 120 by this one, which also
    // settles R1 by 10.  Its candidate shows 200 and 300 without this settlement, and
    // 320 and 180 stored; each change moves R7 by its net difference only.
    void customerEditFigures_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("change");
        QTest::addColumn<double>("paid");  // R7's afterwards
        QTest::addColumn<double>("bcjshj");
        for (DbEngine e : testsupport::Engines())
            for (const char* code : {"Pfxsjsd", "Pfthjsd"}) {
                const auto row = [&](const char* change, double paid, double bcjshj) {
                    QTest::newRow(qPrintable(QString::fromLatin1(code) + u' ' + QLatin1String(change) + u'/' + testsupport::EngineName(e)))
                        << int(e) << QString::fromLatin1(code) << QString::fromLatin1(change) << paid << bcjshj;
                };
                row("120 to 90 to 150", 350, 160);
                row("removed, R1 kept", 200, 10);
                row("removed and chosen again", 500, 310);
                row("no change", 320, 130);
            }
    }
    void customerEditFigures()
    {
        QFETCH(QString, code);
        QFETCH(QString, change);
        QFETCH(double, paid);
        QFETCH(double, bcjshj);
        Fill(code);
        const DocKind& d = Settled(code);
        Doc(d, 7, QStringLiteral("R7"), 500, 0, 403);
        SaveThroughNew(code, {{QStringLiteral("R7"), QStringLiteral("200")}});
        const double id = SaveThroughNew(code, {{QStringLiteral("R7"), QStringLiteral("120")}, {QStringLiteral("R1"), QStringLiteral("10")}});
        const DocKind& s = Settlement(code);
        const QString lineOfR7 = QStringLiteral("select %1Id from %2 where %3=7 and %1%4=%5")
                                     .arg(s.LineStem(), QString::fromLatin1(s.lineTable), testsupport::Found(FindSettlementKind(code), code).LineDocId(),
                                          H(s, "Id"), conv::NumText(id));
        const double storedLine = Num(lineOfR7);
        const auto ver = [&](double doc) { return Num(QStringLiteral("select %1 from %2 where %3=?").arg(H(d, "Ver"), d.HeadTable(), H(d, "Id")), {doc}); };
        const double ver7 = ver(7), ver1 = ver(1);
        auto f = EditForm(code, id);
        QVERIFY(f);
        const SettlementKind& row = f->Row();
        VSFlexGrid& cand = *f->grdCandidates;
        const int r7 = RowOf(cand, row.Doc("Num"), QStringLiteral("R7"));
        QCOMPARE(CellOf(cand, r7, row.Doc(d.paid) + QStringLiteral("_Old")), QStringLiteral("200"));
        QCOMPARE(CellOf(cand, r7, row.Doc(d.owed) + QStringLiteral("_Old")), QStringLiteral("300"));
        QCOMPARE(CellOf(cand, r7, row.Doc(d.paid)), QStringLiteral("320"));
        QCOMPARE(CellOf(cand, r7, row.Doc(d.owed)), QStringLiteral("180"));
        QCOMPARE(CellOf(*f->grdMx, RowOf(*f->grdMx, row.Doc("Num"), QStringLiteral("R7")), QStringLiteral("Sq")), QStringLiteral("180"));
        if (change == QLatin1String("120 to 90 to 150")) {
            TypeAmount(*f, QStringLiteral("R7"), QStringLiteral("90"));
            QCOMPARE(CellOf(*f->grdMx, 1, QStringLiteral("Sq")), QStringLiteral("210"));
            TypeAmount(*f, QStringLiteral("R7"), QStringLiteral("150"));
            QCOMPARE(CellOf(*f->grdMx, 1, QStringLiteral("Sq")), QStringLiteral("150"));
        } else if (change == QLatin1String("removed, R1 kept")) {
            RemoveLine(*f, QStringLiteral("R7"));
        } else if (change == QLatin1String("removed and chosen again")) {
            RemoveLine(*f, QStringLiteral("R7"));
            Choose(*f, QStringLiteral("R7"));
            QCOMPARE(CellOf(*f->grdMx, 2, row.Line("Jsje")), QStringLiteral("300"));
        }
        MsgBoxResponder::Clear();
        f->btnSave_Click();
        QCOMPARE(Boxes(), QStringList{QStringLiteral("成功保存！")});
        QCOMPARE(Paid(code, 7), paid);
        QCOMPARE(Owed(code, 7), 500 - paid);
        QCOMPARE(Paid(code, 1), 10.0);
        QCOMPARE(Num(QStringLiteral("select %1 from %2 where %3=?").arg(H(s, "Bcjshj"), s.HeadTable(), H(s, "Id")), {id}), bcjshj);
        if (change == QLatin1String("removed, R1 kept")) QCOMPARE(Num(QString(lineOfR7).replace(s.LineStem() + "Id from", "count(*) from")), 0.0);
        if (change == QLatin1String("removed and chosen again")) QVERIFY(Num(lineOfR7) != storedLine);
        if (change == QLatin1String("no change")) {
            QCOMPARE(ver(7), ver7);
            QCOMPARE(ver(1), ver1);
            QCOMPARE(Num(lineOfR7), storedLine);
        }
    }

    // The words of the customer's forms: the captions, the customer's controls and
    // label, the grids' headers and the totals in the kind's wording, the customer's
    // tools on the New form only, the settings tool's caption (both open the operation
    // settings) and the number rule asked under the kind's name.
    void customerTexts_data()
    {
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("wording");  // whole/paid/owed in the kind's words
        QTest::addColumn<QString>("totals");   // the candidate totals' labels
        QTest::addColumn<QString>("opAuto");   // tolSettingOpAuto on New, on Edit
        for (DbEngine e : testsupport::Engines()) {
            const QString en = u'/' + testsupport::EngineName(e);
            QTest::newRow(qPrintable("Pfxsjsd" + en)) << int(e) << "Pfxsjsd" << "应收 已收 欠收" << "记录数 应收合计 原已收合计 原欠收合计 本次结算后尚欠付"
                                                   << "操作自动化 包装说明构成设定";
            QTest::newRow(qPrintable("Pfthjsd" + en)) << int(e) << "Pfthjsd" << "应付 已付 欠付" << "记录数 应付合计 原已付合计 原欠付合计 本次结算后尚欠付"
                                                   << "包装说明构成设定 包装说明构成设定";
        }
    }
    void customerTexts()
    {
        QFETCH(QString, code);
        QFETCH(QString, wording);
        QFETCH(QString, totals);
        QFETCH(QString, opAuto);
        Fill(code);
        const QStringList w = wording.split(u' ');
        const QString cn = Settlement(code).CnName();
        const QString d = QString::fromLatin1(Settled(code).headStem);
        const auto labelOf = [](QWidget& form, QWidget* w) {
            for (QLabel* l : form.findChildren<QLabel*>())
                if (l->buddy() == w) return l->text();
            return QString();
        };
        const auto headers = [](VSFlexGrid& g, const QStringList& keys) {
            QStringList out;
            for (const QString& k : keys) out << g.TextMatrix(0, g.ColIndex(k));
            return out;
        };
        const auto totalLabels = [&](SettlementForm& f) {
            QStringList out;
            for (NumberBox* b : {f.txtCandCount, f.txtWhole, f.txtPaid, f.txtOwed, f.txtJshsq}) out << labelOf(f, b);
            return out.join(u' ');
        };
        const QString paid = d + QString::fromLatin1(Settled(code).paid), owed = d + QString::fromLatin1(Settled(code).owed);

        // The remembered customer is chosen, not confirmed; a number the other customer
        // settlement kind holds is free here.
        SaveMrzszIndex(QStringLiteral("cbo") + code + QStringLiteral("Kh"), 403);
        const QString other = code == QLatin1String("Pfxsjsd") ? QStringLiteral("Pfthjsd") : QStringLiteral("Pfxsjsd");
        Exec(QStringLiteral("insert into T%1 (%1Id, %1Num, %1KhId, %1ZffsId, %1YwyId, %1Date, %1Jls, %1Bcjshj) values (90,'JS-9',403,1,1,?,0,0)").arg(other),
             {QDateTime(QDate(2026, 3, 9), QTime(8, 0))});
        auto n = NewForm(code);
        QCOMPARE(n->windowTitle(), QStringLiteral("新增《") + cn + QStringLiteral("》"));
        QCOMPARE(n->cboPartner->ItemData(n->cboPartner->ListIndex()), 403);
        QVERIFY(!n->PartnerConfirmed());
        n->txtNum->SetText(QStringLiteral("JS-9"));
        n->CheckNum();
        QVERIFY(n->txtNum->toolTip().isEmpty());
        for (const QString& name : QStringList{"cboKh", "btnFindKh", "btnKhOk", "btnKhCancel", "grd" + d, "pic" + d})
            QVERIFY2(n->findChild<QWidget*>(name), qPrintable(name));
        QCOMPARE(labelOf(*n, n->cboPartner), QStringLiteral("客户(&Z)"));
        QCOMPARE(headers(*n->grdCandidates, {d + "Zje", paid, owed}), w);
        QCOMPARE(headers(*n->grdMx, {"Y" + QString::fromLatin1(Settled(code).owed).toLower(), "Sq"}), (QStringList{"原" + w[2], "尚欠"}));
        QCOMPARE(totalLabels(*n), totals);
        QCOMPARE(labelOf(*n, n->txtSqhj), QStringLiteral("尚欠付合计"));
        QCOMPARE(testsupport::Found(n->mnuMain->Bands("bndAdd")->FindTool("tolAddKh"), "tolAddKh").Caption(), QStringLiteral("客户"));
        QCOMPARE(testsupport::Found(n->mnuMain->Bands("bndEdit")->FindTool("tolEditKh"), "tolEditKh").Caption(), QStringLiteral("客户"));
        MsgBoxResponder::Clear();
        Confirm(*n, QStringLiteral("没有这个"));
        QCOMPARE(Boxes(), QStringList{QStringLiteral("未找到该客户，请在下拉列表中选择一个客户。")});
        n->cboPartner->SetListIndex(-1);
        n->cboZffs->SetListIndex(-1);
        MsgBoxResponder::Clear();
        n->btnSave_Click();
        QCOMPARE(Boxes(), QStringList{Fault({QStringLiteral("请选择“客户”；"), QStringLiteral("请选择“支付方式”；"),
                                             QStringLiteral("“结算明细列表”中至少要包含一张要结算的单据；")})});

        const double id = SaveThroughNew(code, {{QStringLiteral("R1"), QStringLiteral("100")}});
        auto e = EditForm(code, id);
        QCOMPARE(e->windowTitle(), QStringLiteral("修改《") + cn + QStringLiteral("》"));
        QCOMPARE(e->lblPartner->objectName(), QStringLiteral("lblKh"));
        QCOMPARE(labelOf(*e, e->lblPartner), QStringLiteral("客户(&Z)"));
        QCOMPARE(headers(*e->grdCandidates, {d + "Zje", paid + "_Old", paid, owed + "_Old", owed}),
                 (QStringList{w[0], w[1], w[1] + "(含本单)", w[2], w[2] + "(含本单)"}));
        QCOMPARE(headers(*e->grdMx, {owed + "_Old"}), QStringList{"原" + w[2]});
        QCOMPARE(totalLabels(*e), totals);
        QVERIFY(!e->mnuMain->Bands("bndAdd")->FindTool("tolAddKh"));

        // The settings tool of each form, and what it opens; the number rule of the kind.
        Operator op;
        QStringList numberRule;
        op.act = [&](QDialog& dlg) {
            if (auto* p = qobject_cast<NumFormatPopup*>(&dlg)) numberRule << p->mstrBillCnName << p->mstrBillEnName;
        };
        QCOMPARE(testsupport::Found(n->mnuMain->Bands("bndSetting")->FindTool("tolSettingOpAuto"), "tolSettingOpAuto").Caption() + u' ' +
                     testsupport::Found(e->mnuMain->Bands("bndSetting")->FindTool("tolSettingOpAuto"), "tolSettingOpAuto").Caption(),
                 opAuto);
        n->ToolClick(QStringLiteral("tolSettingOpAuto"));
        e->ToolClick(QStringLiteral("tolSettingOpAuto"));
        n->ToolClick(QStringLiteral("tolSettingNumFormat"));
        QCOMPARE(op.shown, (QStringList{"frmsys_OperateSetting", "frmsys_OperateSetting", "frmsys_NumFormat"}));
        QCOMPARE(numberRule, (QStringList{cn, code}));
    }
};

TVRN_TEST_MAIN(TestSettlementForm)
#include "tst_settlementform.moc"
