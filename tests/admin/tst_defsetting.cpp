// The defaults dialog of the bill forms: the kind found from the caller's name, its
// frame with fields, labels and caption, combos in name order preselected from the
// stored ids, one row per field written on 确定 (-1 for none), disabled combos for
// empty tables, and an unknown caller that gets an empty window writing nothing.
#include "testsupport.h"
#include "dbfixture.h"
#include "data/dal.h"
#include "grids/popupforms.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "platform/widgets.h"
#include "rules/mrzsz.h"
#include "admin/frmsys_DefSetting.h"
#include "records/dockinds.h"
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {
// What each line of the dialog's table makes, from the line and the kinds' table: the
// kind's New and Edit forms and the line's others call it, the kind's bill name is its
// caption, the line's fields are its combos top to bottom.
struct Expected {
    QString stem;
    QStringList forms;
    QString caption;
    QStringList fields;
};
std::vector<Expected> expectedKinds()
{
    std::vector<Expected> out;
    for (const DefSettingKindRow& r : DefSettingKindRows()) {
        const DocKind* k = FindDocKind(QString::fromLatin1(r.stem));
        if (!k) {
            QTest::qFail(qPrintable(QStringLiteral("no kind has the line's stem ") + QLatin1String(r.stem)), __FILE__, __LINE__);
            continue;
        }
        Expected e{k->Code(), {QString::fromLatin1(k->formNew), QString::fromLatin1(k->formEdit)},
                   QStringLiteral("《") + k->CnName() + QStringLiteral("》中的"), QString::fromLatin1(r.fields).split(u' ')};
        if (*r.extraForms) e.forms << QString::fromLatin1(r.extraForms);
        out.push_back(e);
    }
    return out;
}
const QHash<QString, QString>& expectedLabels()
{
    static const QHash<QString, QString> l{
        {"Ywy", "“业务员”默认为"},     {"Ck", "“仓库”默认为"},       {"CkOut", "“调出仓”默认为"},   {"CkIn", "“调入仓”默认为"},
        {"Gys", "“供应商”默认为"},     {"Kh", "“客户”默认为"},       {"Yhfs", "“运货方式”默认为"}, {"Jsfs", "“结算方式”默认为"},
        {"Zffs", "“支付方式”默认为"},  {"Qtjcyy", "“进仓原因”默认为"}, {"Qtccyy", "“出仓原因”默认为"}, {"Tjyy", "“调价原因”默认为"},
    };
    return l;
}
const QStringList kTables{"TYwy", "TCk", "TGys", "TKh", "TYhfs", "TJsfs", "TZffs", "TQtjcyy", "TQtccyy", "TTjyy"};

// Three rows per master table whose names sort otherwise than their ids.
void fillMasters(const QStringList& except = {})
{
    for (const QString& t : kTables) {
        if (except.contains(t)) continue;
        const QString s = t.mid(1);
        for (auto [id, name] : {std::pair{3, "carl"}, {1, "Bob"}, {2, "alice"}})
            testsupport::Exec(QString("insert into %1 (%2Id, %2Name) values (%3, '%4%2')").arg(t, s).arg(id).arg(name));
    }
}
ComboBox* cbo(frmsys_DefSetting& f, const QString& key) { return f.Frame() ? f.Frame()->findChild<ComboBox*>(key) : nullptr; }
int mrzszRows() { return int(GetRecordSetFromCfgDB("select * from TMrzsz")->RecordCount()); }
void open(frmsys_DefSetting& f, const QString& caller)
{
    f.strUserFormName = caller;
    f.Init();
}
} // namespace

class TestDefSetting : public QObject {
    Q_OBJECT
private slots:
    // The dialog's kinds as their lines and the kinds' table make them, each kind one
    // line, every field one of the dialog's fields.
    void kindsTable()
    {
        const std::vector<Expected> expected = expectedKinds();
        QCOMPARE(DefSettingKinds().size(), expected.size());
        QStringList stems;
        for (size_t i = 0; i < expected.size(); ++i) {
            const auto& e = expected[i];
            const auto& k = DefSettingKinds()[i];
            QCOMPARE(k.stem, e.stem);
            QCOMPARE(k.forms, e.forms);
            QCOMPARE(k.caption, e.caption);
            QCOMPARE(k.fields, e.fields);
            QVERIFY2(!stems.contains(k.stem), qPrintable(k.stem));
            stems << k.stem;
            for (const QString& f : k.fields) QVERIFY2(FindDefSettingField(f), qPrintable(k.stem + u' ' + f));
        }
        QCOMPARE(DefSettingFields().size(), size_t(expectedLabels().size()));
    }

    // A line copied from the one above with a field left from it, or naming a kind no
    // kind has, is told at the build with the line's own place; the program's lines
    // are told nothing.
    void copiedRowIsTold_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("stem");
        QTest::addColumn<QString>("fields");
        QTest::addColumn<QString>("told");
        QTest::newRow("a stem no kind has") << "Pfthd" << "Pfthx" << ""
                                            << "names the document kind \"Pfthx\", which no kind has";
        QTest::newRow("the stem left") << "Pfxsd" << "" << ""
                                       << "the remembered defaults' row \"Pfxsd\" at tests/admin/tst_defsetting.cpp:4242: the row at "
                                          "src/admin/frmsys_DefSetting.cpp:";
        QTest::newRow("a field left") << "Pfthd" << "" << "Gys Yhfs Jsfs Ywy Ck"
                                      << "its field \"Gys\" is no master of its kind's header: TPfthd has no column PfthdGysId";
        QTest::newRow("a field none of the dialog's") << "Dkd" << "" << "Ywy CkIn CkOutt"
                                                      << "its field \"CkOutt\" is none of DefSettingFields()";
    }
    void copiedRowIsTold()
    {
        QFETCH(QString, from);
        QFETCH(QString, stem);
        QFETCH(QString, fields);
        QFETCH(QString, told);
        QCOMPARE(DefSettingKindRowFaults(DefSettingKindRows()), QStringList());
        std::vector<DefSettingKindRow> rows(DefSettingKindRows().begin(), DefSettingKindRows().end());
        const auto base = std::find_if(rows.begin(), rows.end(), [&](const DefSettingKindRow& r) { return from == QLatin1String(r.stem); });
        QVERIFY(base != rows.end());
        DefSettingKindRow slip = *base;
        const QByteArray s = stem.toLatin1(), f = fields.toLatin1();
        if (!stem.isEmpty()) slip.stem = s.constData();
        if (!fields.isEmpty()) slip.fields = f.constData();
        slip.where = {"/tree/tests/admin/tst_defsetting.cpp", 4242};
        if (stem.isEmpty() && fields.isEmpty()) rows.push_back(slip);  // the stem left: a second line of the kind
        else *base = slip;
        registryfaults::ForgetClashes();
        // A stem no kind has is noted as the kinds' rows note theirs.
        // The check first, then the registry it notes in: two statements, since the
        // operands of one "+" may be evaluated in either order (gcc takes the right first).
        QStringList all = DefSettingKindRowFaults(rows);
        all += registryfaults::Faults();
        const QStringList faults = all.filter(QStringLiteral("tst_defsetting.cpp:4242"));
        registryfaults::ForgetClashes();
        QVERIFY2(faults.size() == 1, qPrintable(faults.join(u'\n')));
        QVERIFY2(faults[0].contains(told), qPrintable(faults[0]));
    }

    void kindFromCallerName_data()
    {
        QTest::addColumn<QString>("caller");
        QTest::addColumn<QString>("stem");
        for (const auto& e : expectedKinds())
            for (const QString& form : e.forms) {
                QTest::newRow(qPrintable(form)) << form << e.stem;
                QTest::newRow(qPrintable(form.toUpper())) << form.toUpper() << e.stem;
                QTest::newRow(qPrintable(form.toLower())) << form.toLower() << e.stem;
            }
        QTest::newRow("list form") << "frmyw_Pfxsd_View" << "";
        QTest::newRow("read form") << "frmyw_Pfxsd_Read" << "";
        QTest::newRow("other income and expense") << "frmyw_Qtszd_New" << "";
        QTest::newRow("blanks around") << " frmyw_Pfxsd_New" << "";
        QTest::newRow("empty") << "" << "";
    }
    void kindFromCallerName()
    {
        QFETCH(QString, caller);
        QFETCH(QString, stem);
        const DefSettingKind* k = FindDefSettingKind(caller);
        QCOMPARE(k ? k->stem : QString(), stem);
    }

    // Every kind's window: its one frame, its caption, its fields top to bottom with
    // their labels, each combo named by its key and filled in name order.
    void frames_data() { testsupport::AddEngineRows(); }
    void frames()
    {
        testsupport::ProgramFolder pf;
        testsupport::CreateCfgStore();
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        fillMasters();
        for (const auto& e : expectedKinds()) {
            frmsys_DefSetting f;
            open(f, e.forms.last().toLower());
            QVERIFY(f.Frame());
            QCOMPARE(f.Frame()->title(), e.caption);
            QCOMPARE(f.findChildren<QGroupBox*>().size(), 1);
            QCOMPARE(f.Frame()->pos(), QPoint(8, 8));
            auto combos = f.Frame()->findChildren<ComboBox*>();
            QCOMPARE(combos.size(), e.fields.size());
            std::sort(combos.begin(), combos.end(), [](auto* a, auto* b) { return a->y() < b->y(); });
            for (int i = 0; i < e.fields.size(); ++i) {
                const QString key = "cbo" + e.stem + e.fields[i];
                QCOMPARE(combos[i]->objectName(), key);
                QCOMPARE(combos[i]->geometry(), QRect(128, 24 + 32 * i, 213, 21));
                const QString t = "T" + QString(e.fields[i]).replace("CkIn", "Ck").replace("CkOut", "Ck");
                const QString s = t.mid(1);
                QCOMPARE(combos[i]->ListCount(), 3);
                QCOMPARE(combos[i]->List(0), "alice" + s);
                QCOMPARE(combos[i]->List(1), "Bob" + s);
                QCOMPARE(combos[i]->List(2), "carl" + s);
                QCOMPARE(combos[i]->ItemData(0), 2);
                QCOMPARE(combos[i]->ItemData(2), 3);
                QCOMPARE(combos[i]->ListIndex(), -1);  // nothing stored yet
                QVERIFY(combos[i]->isEnabled());
                auto* label = qobject_cast<QLabel*>(combos[i]->parentWidget()->childAt(combos[i]->x() - 20, combos[i]->y() + 5));
                QVERIFY(label);
                QString want = expectedLabels().value(e.fields[i]);
                if (e.stem == "Cgjhd" && e.fields[i] == "Ck") want = "“进货仓库”默认为";
                QCOMPARE(label->text(), want);
            }
        }
    }

    // Preselection by the stored id (not by list position), the table order aside;
    // -1, a deleted record and an id beyond 32 bits select nothing; saving writes one
    // row per field, -1 where nothing is chosen; the same table serves several kinds
    // under their own keys.
    void preselectAndSave_data() { testsupport::AddEngineRows(); }
    void preselectAndSave()
    {
        testsupport::ProgramFolder pf;
        testsupport::CreateCfgStore();
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        fillMasters({"TYhfs"});  // an empty source table
        QVERIFY(SaveMrzszIndex("cboPfxsdKh", 3));
        QVERIFY(SaveMrzszIndex("cboPfxsdJsfs", -1));
        QVERIFY(SaveMrzszIndex("cboPfxsdYwy", 7));           // since deleted
        QVERIFY(SaveMrzszIndex("cboPfxsdCk", 1e12 + 1));     // beyond any item data
        QVERIFY(SaveMrzszIndex("cboLsxsdCk", 2));
        {
            frmsys_DefSetting f;
            open(f, "FRMYW_PFXSD_EDIT");
            QCOMPARE(cbo(f, "cboPfxsdKh")->ListIndex(), 2);
            QCOMPARE(cbo(f, "cboPfxsdKh")->Text(), QString("carlKh"));
            QCOMPARE(cbo(f, "cboPfxsdJsfs")->ListIndex(), -1);
            QCOMPARE(cbo(f, "cboPfxsdYwy")->ListIndex(), -1);
            QCOMPARE(cbo(f, "cboPfxsdCk")->ListIndex(), -1);
            QVERIFY(!cbo(f, "cboPfxsdYhfs")->isEnabled());
            QCOMPARE(cbo(f, "cboPfxsdYhfs")->ListCount(), 0);
            cbo(f, "cboPfxsdCk")->SetListIndex(1);    // Bob, id 1
            cbo(f, "cboPfxsdKh")->SetListIndex(-1);
            cbo(f, "cboPfxsdJsfs")->SetListIndex(0);  // alice, id 2
            MsgBoxResponder::Clear();
            f.findChild<QPushButton*>("btnSave")->click();
            QVERIFY(!f.mblnIsCancel);
            QCOMPARE(f.result(), int(QDialog::Accepted));
            QVERIFY(MsgBoxResponder::Records().empty());
        }
        QCOMPARE(GetMrzszIndex("cboPfxsdKh"), -1.0);
        QCOMPARE(GetMrzszIndex("cboPfxsdYhfs"), -1.0);
        QCOMPARE(GetMrzszIndex("cboPfxsdJsfs"), 2.0);
        QCOMPARE(GetMrzszIndex("cboPfxsdYwy"), -1.0);
        QCOMPARE(GetMrzszIndex("cboPfxsdCk"), 1.0);
        QCOMPARE(GetMrzszIndex("cboLsxsdCk"), 2.0);  // another kind's key untouched
        QCOMPARE(mrzszRows(), 6);
        frmsys_DefSetting l;
        open(l, "frmyw_Lsxsd_New");
        QCOMPARE(cbo(l, "cboLsxsdCk")->Text(), QString("aliceCk"));
    }

    // With nothing stored every combo opens empty; 确定 creates one row per field (-1);
    // 取消 writes nothing; through the opener the document forms call.
    void firstUseAndOpener_data() { testsupport::AddEngineRows(); }
    void firstUseAndOpener()
    {
        testsupport::ProgramFolder pf;
        testsupport::CreateCfgStore();
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        fillMasters();
        QString seen;
        bool save = false;
        bool anySelected = false;
        SetModalRunner([&](QDialog& d) -> int {
            auto& f = dynamic_cast<frmsys_DefSetting&>(d);
            seen = f.Frame() ? f.Frame()->title() : QString("(none)");
            if (f.Frame())
                for (auto* c : f.Frame()->findChildren<ComboBox*>()) anySelected = anySelected || c->ListIndex() != -1;
            f.findChild<QPushButton*>(save ? "btnSave" : "btnExit")->click();
            return d.result();
        });
        QVERIFY(!ShowComboDefSetting("frmyw_Dkd_New"));
        QCOMPARE(seen, QString("《调库单》中的"));
        QCOMPARE(mrzszRows(), 0);
        save = true;
        QVERIFY(ShowComboDefSetting("frmyw_Dkd_New"));
        QCOMPARE(mrzszRows(), 3);
        for (const char* k : {"cboDkdYwy", "cboDkdCkIn", "cboDkdCkOut"}) QCOMPARE(GetMrzszIndex(k), -1.0);
        // The stock-take summary offers the salesman only.
        QVERIFY(ShowComboDefSetting("frmyw_Pdhzd_Edit"));
        QCOMPARE(seen, QString("《盘点汇总单》中的"));
        QCOMPARE(mrzszRows(), 4);
        // An unknown caller: an empty window; 确定 closes it and writes nothing.
        QVERIFY(!ShowComboDefSetting("frmyw_Qtszd_New"));
        QCOMPARE(seen, QString("(none)"));
        QCOMPARE(mrzszRows(), 4);
        SetModalRunner({});
        QVERIFY(!anySelected);
    }

    void unknownCallerWritesNothing()
    {
        testsupport::ProgramFolder pf;
        testsupport::CreateCfgStore();
        frmsys_DefSetting f;
        open(f, "frmyw_Unknown");
        QVERIFY(!f.Frame());
        QVERIFY(f.findChildren<ComboBox*>().isEmpty());
        QCOMPARE(f.size(), QSize(375, 268));
        f.findChild<QPushButton*>("btnSave")->click();
        QCOMPARE(f.result(), int(QDialog::Rejected));
        QCOMPARE(mrzszRows(), 0);
    }

    void render_data() { testsupport::AddEngineRows(); }
    void render()
    {
        if (testsupport::CurrentEngine() != DbEngine::SQLite) return;  // one picture is enough
        testsupport::ProgramFolder pf;
        testsupport::CreateCfgStore();
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        testsupport::Exec("insert into TKh (KhId, KhName) values (1, '华联超市')");
        testsupport::Exec("insert into TYwy (YwyId, YwyName) values (1, '张三')");
        testsupport::Exec("insert into TCk (CkId, CkName) values (1, '主仓库')");
        testsupport::Exec("insert into TJsfs (JsfsId, JsfsName) values (1, '月结')");
        QVERIFY(SaveMrzszIndex("cboPfxsdKh", 1));
        QVERIFY(SaveMrzszIndex("cboPfxsdCk", 1));
        frmsys_DefSetting f;
        open(f, "frmyw_Pfxsd_New");
        f.show();
        QDir().mkpath(QCoreApplication::applicationDirPath() + "/render");
        QVERIFY(f.grab().toImage().save(QCoreApplication::applicationDirPath() + "/render/frmsys_DefSetting.png"));
    }
};

TVRN_TEST_MAIN(TestDefSetting)
#include "tst_defsetting.moc"
