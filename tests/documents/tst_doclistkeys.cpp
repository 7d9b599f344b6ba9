// A document list opened from the desktop's menu takes the keyboard at once, and the
// access keys of its criteria work by the key as a clerk presses them:
// a row whose date or figure counts only with a comparison (日期, 结算期限, 数量合计 …)
// is reached by its letter from the moment the list opens: the comparison first, while
// its box waits for one, and the box once a comparison is chosen.  Over every kind's
// list and every such row of it.
#include "dbfixture.h"
#include "recordedrows.h"
#include "testsupport.h"
#include "data/globals.h"
#include "documents/engine/doclistform.h"
#include "documents/engine/docrow.h"
#include "forms/openform.h"
#include "platform/formregistry.h"
#include "platform/msgbox.h"
#include "platform/vsgrid.h"
#include "platform/modal.h"
#include "platform/vsgrid.h"
#include "printing/deftemplates.h"
#include "shell/frmxt_MDI.h"
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>
#include <memory>

namespace {

// The list windows of the kinds, by form name (two kinds may share none).
QStringList listForms()
{
    QStringList out;
    for (const DocFormRow* r : DocFormRows()) {
        const QString form = QString::fromLatin1(r->Kind().formView);
        if (!form.isEmpty() && !out.contains(form) && formregistry::IsRegistered(form)) out << form;
    }
    return out;
}

// The page of the criteria that holds `w`.
int pageOf(QTabWidget& pages, QWidget* w)
{
    for (int i = 0; i < pages.count(); ++i)
        if (pages.widget(i)->isAncestorOf(w)) return i;
    return -1;
}

bool focusIn(QWidget* w)
{
    QWidget* f = QApplication::focusWidget();
    return f && (f == w || w->isAncestorOf(f));
}

} // namespace

class TestDocListKeys : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::ProgramFolder> m_folder;

    // The ground a list opens on: an operator and the print templates.
    static void listGround()
    {
        testsupport::SqliteOnly("the keys do not depend on the engine; the list only needs a database to open");
        testsupport::CreateCfgStore();
        testsupport::UseMainDatabase(DbEngine::SQLite);
        testsupport::Exec("insert into TCzy (CzyId, CzyNum, CzyName, CzyYhm) values (1, '001', '管理员', 'admin')");
        pdblCurrentCzyId = 1;
        WriteDefaultTemplates(pstrAppPath);
    }

private slots:
    // The goods line grids of four kinds' forms, each a different mix of the shared
    // goods blocks: key, header and width in twips of every column, in order (no
    // header for a hidden column), written from the grids' design.
    void lineGridsAsDesigned_data()
    {
        QTest::addColumn<QStringList>("columns");
        QTest::newRow("Dkd New") << QStringList{"Fix||300", "SpCode|类别码|1005", "SpPicture|图片|960", "SpTm|条形码|1620", "SpNum|自编号|1500",
                                    "SpName|名称|2535", "SpGgxh|规格型号|960", "SpJldw|单位|1020", "DkdMxSl|数量|960",
                                    "DkdMxPackageNote|包装说明|2190", "DkdMxPackage||1665", "DkdMxPackageLeftNote||2640",
                                    "DkdMxPackageRightNote||2625", "SpId||555", "DkdMxId||1395", "RowState||960"};
        QTest::newRow("Fqpdd New") << QStringList{"Fix||300", "SpCode|类别码|1005", "SpPicture|图片|960", "SpTm|条形码|1620", "SpNum|自编号|1320",
                                    "SpName|名称|2535", "SpGgxh|规格型号|960", "SpJldw|单位|1020", "FqpddMxSl|数量|960",
                                    "FqpddMxPackageNote|包装说明|2190", "FqpddMxPackageLeftNote||2430",
                                    "FqpddMxPackageRightNote||2595", "FqpddMxPackage||1665", "SpId||555", "FqpddMxId||1140",
                                    "RowState||960"};
        QTest::newRow("Lsxsd Edit") << QStringList{"Fix||300", "SpCode|类别码|1005", "SpPicture|图片|960", "SpTm|条形码|1620", "SpNum|自编号|1320",
                                    "SpName|名称|2535", "SpGgxh|规格型号|960", "SpJldw|单位|1020", "LsxsdMxLsj|单价|900",
                                    "LsxsdMxSl|数量|960", "LsxsdMxSlOld||1410", "LsxsdMxJe|金额|960", "Kc|库存剩余|1170",
                                    "LsxsdMxPackageNote|包装说明|2190", "LsxsdMxPackageLeftNote||2430",
                                    "LsxsdMxPackageRightNote||2595", "LsxsdMxCbj|成本价|900", "LsxsdMxCb|成本|960",
                                    "LsxsdMxLr|利润|1230", "LsxsdMxPackage||1665", "SpId||555", "LsxsdMxId||1140",
                                    "RowState||960"};
        QTest::newRow("Pfthd New") << QStringList{"Fix||300", "SpCode|类别码|960", "SpPicture|图片|960", "SpTm|条形码|1770", "SpNum|自编号|960",
                                    "SpName|名称|2535", "SpGgxh|规格型号|960", "SpJldw|单位|1020", "PfthdMxPfj|单价|900",
                                    "PfthdMxSl|数量|960", "PfthdMxJe|金额|960", "PfthdMxPackageNote|包装说明|2190",
                                    "PfthdMxPackageLeftNote||2505", "PfthdMxPackageRightNote||2685", "PfthdMxPackage||1665",
                                    "SpId||615", "RowState||960"};
    }
    void lineGridsAsDesigned()
    {
        QFETCH(QStringList, columns);
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        const DocFormRow* row = FindDocFormRow(tag.section(u' ', 0, 0));
        QVERIFY(row);
        QStringList shown;
        for (const DocLineColumn& c :
             row->LineColumns(tag.endsWith(QLatin1String("New")) ? DocColumnUse::NewOnly : DocColumnUse::EditOnly))
            shown << QStringLiteral("%1|%2|%3").arg(QString::fromUtf8(c.key), c.hidden ? QString() : QString::fromUtf8(c.header)).arg(c.width);
        QCOMPARE(shown, columns);
    }

    // Every kind's line grids (New and Edit) and list columns, every field each column
    // row carries, held whole against tests/documents/doccolumns.txt: the tests above
    // compare key, header and width, not a column's class, whether it is a figure
    // (right-aligned, read as a number), how it is entered, its format, whether it is a
    // cost, stored, filled from the goods, typed on a filled line only or widened to its
    // text.  A difference is told by kind, grid, column and field.  TVRN_GOLDEN_WRITE=1
    // writes the file from the rows as they are: review the difference like code.
    void everyDocColumnAsRecorded()
    {
        auto yes = [](bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); };
        auto line = [&](const QString& code, const char* grid, const DocLineColumn& c) {
            return QStringList{code, QLatin1String(grid), QString::fromUtf8(c.key),
                               QStringLiteral("header=") + QString::fromUtf8(c.header), QStringLiteral("width=%1").arg(c.width),
                               QStringLiteral("class=%1").arg(c.colClass), QStringLiteral("hidden=") + yes(c.hidden),
                               QStringLiteral("numeric=") + yes(c.numeric), QStringLiteral("entry=%1").arg(int(c.entry)),
                               QStringLiteral("use=%1").arg(int(c.use)), QStringLiteral("format=") + QString::fromUtf8(c.format),
                               QStringLiteral("cost=") + yes(c.cost), QStringLiteral("unstored=") + yes(c.unstored),
                               QStringLiteral("goods=") + QString::fromUtf8(c.goods), QStringLiteral("lineonly=") + yes(c.lineOnly),
                               QStringLiteral("fit=") + yes(c.fit)}
                .join(u'|');
        };
        QStringList got;
        for (const DocFormRow* row : DocFormRows()) {
            const QString code = QString::fromLatin1(row->code);
            for (const DocLineColumn& c : row->LineColumns(DocColumnUse::NewOnly)) got << line(code, "new", c);
            for (const DocLineColumn& c : row->LineColumns(DocColumnUse::EditOnly)) got << line(code, "edit", c);
            for (const DocLineColumn& c : row->list.columns) got << line(code, "list", c);
        }
        const QStringList faults = testsupport::DifferencesFromRecord(QStringLiteral(TVRN_SOURCE_TOP "/tests/documents/doccolumns.txt"), got);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // Every kind's list of documents shows the columns it is designed with, in their
    // order: key, header and width in twips ("key|header|width"; no header for a hidden
    // column, no width where the design gives none).  The tables are the kinds' own rows
    // and nothing else held them: a header or width left from a neighbour's row showed
    // the clerk another word or width.
    void listColumnsAsDesigned_data()
    {
        QTest::addColumn<QStringList>("columns");
        QTest::newRow("Cgdd") << QStringList{"Fix||300", "CgddNum|单号|1410", "GysName|供应商|1440", "CgddDate|日期|1890", "CgddJeh|金额和|960",
                                "CgddQtfy|其他费用|960", "CgddZje|总金额|960", "DdztName|执行状态|1035", "YhfsName|运货方式|1065",
                                "CgddJhrq|交货日期|2205", "CgddJhdz|交货地址|2010", "YwyName|业务员|975", "CzyName|操作员|960", "CgddBz|备注|1935",
                                "CgddJls|记录数|930", "CgddSlh|数量和|960", "CgddId|CgddId|1110", "RowState|RowState|960"};
        QTest::newRow("Cgthd") << QStringList{"Fix||300", "CgthdNum|单号|1410", "GysName|供应商|1440", "CgthdDate|日期|1890", "CgthdJeh|金额和|960",
                                "CgthdQtfy|其他费用|960", "CgthdZje|总金额|960", "JsfsName|结算方式|960", "CgthdJsqx|结算期限|960",
                                "CgthdJsbz|结算备注|2010", "CkName|仓库|960", "YwyName|业务员|975", "YhfsName|运货方式|1065",
                                "CgthdShdz|送货地址|2655", "CzyName|操作员|960", "CgthdBz|备注|960", "CgthdJls|记录数|960", "CgthdSlh|数量和|960",
                                "CgthdCkId||1140", "CgthdId||975", "RowState||960"};
        QTest::newRow("Cgjhjsd") << QStringList{"Fix||300", "CgjhjsdNum|单号|1410", "GysName|供应商|1440", "CgjhjsdDate|日期|1890",
                                "CgjhjsdBcjshj|本次结算合计|1545", "CgjhjsdJls|记录数|960", "ZffsName|支付方式|1035", "YwyName|业务员|975",
                                "CzyName|操作员|960", "CgjhjsdBz|备注|1935", "CgjhjsdId|CgjhjsdId|1230", "RowState|RowState|960"};
        QTest::newRow("Cgthjsd") << QStringList{"Fix||300", "CgthjsdNum|单号|1410", "GysName|供应商|1440", "CgthjsdDate|日期|1890",
                                "CgthjsdBcjshj|本次结算合计|1545", "CgthjsdJls|记录数|960", "ZffsName|支付方式|1035", "YwyName|业务员|975",
                                "CzyName|操作员|960", "CgthjsdBz|备注|1935", "CgthjsdId|CgthjsdId|1230", "RowState|RowState|960"};
        QTest::newRow("Dkd") << QStringList{"Fix||300", "DkdNum|单号|1410", "OutCkName|调出仓|1155", "InCkName|调入仓|1140", "DkdDate|日期|1890",
                                "YwyName|业务员|975", "CzyName|操作员|960", "DkdBz|备注|1935", "DkdJls|记录数|930", "DkdSlh|数量和|1230",
                                "DkdOutCkId|DkdOutCkId|1335", "DkdInCkId|DkdInCkId|1110", "DkdId|DkdId|780",
                                "RowState|RowState|960"};
        QTest::newRow("Lsthd") << QStringList{"Fix||300", "LsthdNum|单号|1410", "KhName|客户|1440", "LsthdDate|日期|1890", "LsthdJeh|金额和|960",
                                "LsthdQtfy|其他费用|960", "LsthdZje|总金额|960", "ZffsName|支付方式|1035", "LsthdZfrq|支付日期|2205",
                                "CkName|仓库|1020", "YwyName|业务员|975", "YhfsName|运货方式|1065", "CzyName|操作员|960", "LsthdBz|备注|1935",
                                "LsthdJls|记录数|930", "LsthdSlh|数量和|960", "LsthdCkId|LsthdCkId|1125", "LsthdId|LsthdId|1005",
                                "RowState|RowState|960"};
        QTest::newRow("Lsxsd") << QStringList{"Fix||300", "LsxsdNum|单号|1410", "KhName|客户|1440", "LsxsdDate|日期|1890", "LsxsdJeh|金额和|960",
                                "LsxsdQtfy|其他费用|960", "LsxsdYs|应收|960", "LsxsdSd|收到|960", "LsxsdZl|找零|960", "ZffsName|支付方式|1035",
                                "LsxsdZfrq|支付日期|2205", "CkName|仓库|1020", "YwyName|业务员|975", "YhfsName|运货方式|1065",
                                "LsxsdShdz|送货地址|2655", "CzyName|操作员|960", "LsxsdBz|备注|1935", "LsxsdJls|记录数|930",
                                "LsxsdSlh|数量和|960", "LsxsdCbhj|成本合计|960", "LsxsdLrhj|利润合计|960", "LsxsdZlr|总利润|960",
                                "LsxsdCkId|LsxsdCkId|1170", "LsxsdId|LsxsdId|1110", "RowState|RowState|960"};
        QTest::newRow("Pfthd") << QStringList{"Fix||300", "PfthdNum|单号|1410", "KhName|客户|1440", "PfthdDate|日期|1890", "PfthdJeh|金额和|960",
                                "PfthdQtfy|其他费用|960", "PfthdZje|总金额|960", "JsfsName|结算方式|1035", "PfthdJsqx|结算期限|2205",
                                "PfthdJsbz|结算备注|2010", "CkName|仓库|1020", "YwyName|业务员|975", "YhfsName|运货方式|1065",
                                "CzyName|操作员|960", "PfthdBz|备注|1935", "PfthdJls|记录数|930", "PfthdSlh|数量和|960",
                                "PfthdCkId|PfthdCkId|1125", "PfthdId|PfthdId|1005", "RowState|RowState|960"};
        QTest::newRow("Qtjcd") << QStringList{"Fix||300", "QtjcdNum|单号|1410", "QtjcdDate|日期|1890", "QtjcdJeh|金额和|960", "CkName|仓库|1020",
                                "YwyName|业务员|975", "QtjcyyName|进仓原因|1065", "CzyName|操作员|960", "QtjcdBz|备注|1935",
                                "QtjcdJls|记录数|930", "QtjcdSlh|数量和|960", "QtjcdCkId||1170", "QtjcdId||1035", "RowState||960"};
        QTest::newRow("Qtszd") << QStringList{"Fix||300", "QtszdNum|单号|1410", "QtszdDate|日期|1890", "SzxmName|收支项目|1020", "QtszdJe|金额|960",
                                "YwyName|业务员|975", "CzyName|操作员|960", "QtszdBz|备注|1935", "QtszdSzxmId|QtszdSzxmId|1410",
                                "QtszdId|QtszdId|930", "RowState|RowState|960"};
        QTest::newRow("Xsdd") << QStringList{"Fix||300", "XsddNum|单号|1410", "KhName|客户|1440", "XsddDate|日期|1890", "XsddJeh|金额和|960",
                                "XsddQtfy|其他费用|960", "XsddZje|总金额|960", "DdztName|执行状态|1035", "YhfsName|运货方式|1065",
                                "XsddJhrq|交货日期|2205", "XsddJhdz|交货地址|2010", "YwyName|业务员|975", "CzyName|操作员|960", "XsddBz|备注|1935",
                                "XsddJls|记录数|930", "XsddSlh|数量和|960", "XsddId|XsddId|1110", "RowState|RowState|960"};
        QTest::newRow("Pdhzd") << QStringList{"Fix||0", "PdhzdNum|单号|0", "CkName|仓库|0", "PdhzdDate|日期|0", "YwyName|业务员|0", "CzyName|操作员|0",
                                "PdhzdBz|备注|0", "PdhzdJls|记录数|0", "PdhzdZmslh|账面数量和|0", "PdhzdPdslh|盘点数量和|0", "PdhzdYkslh|盈亏数量和|0",
                                "PdhzdZmjeh|账面金额和|0", "PdhzdPdjeh|盘点金额和|0", "PdhzdYkjeh|盈亏金额和|0", "PdhzdFqpddJls|分区盘点单单据数|0",
                                "PdhzdFqpddMxSumJls|由分区盘点单汇总的品种数|0", "PdhzdFqpddMxSumSlh|由分区盘点单汇总的商品数量和|0",
                                "PdhzdMissJls|漏盘商品的记录数|0", "PdhzdMissSlh|漏盘商品的数量和|0", "PdhzdId||0", "RowState||0"};
        QTest::newRow("Pfxsd") << QStringList{"Fix||0", "PfxsdNum|单号|0", "KhName|客户|0", "PfxsdDate|日期|0", "PfxsdJeh|金额和|0", "PfxsdQtfy|其他费用|0",
                                "PfxsdZje|总金额|0", "JsfsName|结算方式|0", "PfxsdJsqx|结算期限|0", "PfxsdJsbz|结算备注|0", "CkName|仓库|0",
                                "YwyName|业务员|0", "YhfsName|运货方式|0", "PfxsdShdz|送货地址|0", "CzyName|操作员|0", "PfxsdBz|备注|0",
                                "PfxsdJls|记录数|0", "PfxsdSlh|数量和|0", "PfxsdCbhj|成本合计|0", "PfxsdLrhj|利润合计|0", "PfxsdZlr|总利润|0",
                                "PfxsdCkId||0", "PfxsdId||0", "RowState||0"};
        QTest::newRow("Spzzd") << QStringList{"Fix||0", "SpzzdNum|单号|0", "SpzzdDate|日期|0", "SpzzdJeh|零件金额和|0", "SpzzdJec|金额差|0",
                                "SpCode|组装商品类别码|0", "SpTm|组装商品条码|0", "SpNum|组装商品自编号|0", "SpName|组装商品名称|0", "SpJldw|组装商品单位|0",
                                "SpzzdCbj|组装商品成本价|0", "SpzzdSl|组装商品数量|0", "SpzzdJe|组装商品金额|0", "SpzzdPackageNote|组装商品包装说明|0",
                                "CkName|仓库|0", "YwyName|业务员|0", "CzyName|操作员|0", "SpzzdBz|备注|0", "SpzzdJls|记录数|0",
                                "SpzzdSlh|数量和|0", "SpzzdSpId||0", "SpzzdCkId||0", "SpzzdId||0", "RowState||0"};
        QTest::newRow("Tjd") << QStringList{"Fix||0", "TjdNum|单号|0", "TjyyName|调价原因|0", "TjdDate|日期|0", "YwyName|业务员|0", "CzyName|操作员|0",
                                "TjdBz|备注|0", "TjdJls|记录数|0", "TjdYkcjehj|原库存金额合计|0", "TjdXkcjehj|现库存金额合计|0", "TjdTzjehj|调整金额合计|0",
                                "TjdId||0", "RowState||0"};
        QTest::newRow("Xsbjd") << QStringList{"Fix||0", "XsbjdNum|单号|0", "KhName|客户|0", "XsbjdDate|日期|0", "YwyName|业务员|0", "CzyName|操作员|0",
                                "XsbjdBz|备注|0", "XsbjdJls|记录数|0", "XsbjdId||0", "RowState||0"};
    }
    void listColumnsAsDesigned()
    {
        QFETCH(QStringList, columns);
        const DocFormRow* row = FindDocFormRow(QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY(row);
        QStringList shown;
        for (const DocLineColumn& c : row->list.columns)
            shown << QStringLiteral("%1|%2|%3").arg(QString::fromUtf8(c.key), c.hidden ? QString() : QString::fromUtf8(c.header)).arg(c.width);
        // A hidden column's header is its key or nothing, and shows nowhere.
        QStringList designed;
        for (qsizetype i = 0; i < columns.size(); ++i) {
            QStringList parts = columns[i].split(u'|');
            const DocLineColumn* c = i < qsizetype(row->list.columns.size()) ? &row->list.columns[size_t(i)] : nullptr;
            if (c && c->hidden) parts[1].clear();
            if (c && parts[2] == QLatin1String("0")) parts[2] = QString::number(c->width);
            designed << parts.join(u'|');
        }
        QCOMPARE(shown, designed);
    }

    void init()
    {
        m_folder = std::make_unique<testsupport::ProgramFolder>();
        MsgBoxResponder::Clear();
        SetModalRunner([](QDialog&) { return int(QDialog::Rejected); });
    }
    void cleanup()
    {
        SetModalRunner({});
        MsgBoxResponder::Clear();
        m_folder.reset();
    }

    // Opened in the frame over the desktop, as 浏览 opens it: the keys go to the list,
    // not to the desktop behind it (a list of one criteria page, whose page tabs are not
    // shown, as much as the others).
    void openedListTakesTheKeys_data() { comparedRowsByTheirLetters_data(); }
    void openedListTakesTheKeys()
    {
        QFETCH(QString, form);
        listGround();
        frmxt_MDI frame;
        frame.show();
        QApplication::setActiveWindow(&frame);
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        QMdiSubWindow* desktop = frame.MdiArea()->subWindowList().value(0);
        QVERIFY(desktop);
        frame.MdiArea()->setActiveSubWindow(desktop);
        QVERIFY(desktop->isAncestorOf(QApplication::focusWidget()));
        auto* list = qobject_cast<DocListForm*>(OpenForm(form));
        QVERIFY(list);
        QCoreApplication::processEvents();
        QVERIFY2(focusIn(list), qPrintable(QStringLiteral("the keyboard is on %1").arg(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QStringLiteral("nothing"))));
        // Its first row's letter, 日期(&J), goes to the date's comparison; 检索条件(&T)
        // into the criteria page.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_J, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), list->Control(list->Row().list.criteria.front().compareCombo));
        list->grdView->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_T, Qt::AltModifier);
        auto* pages = list->findChild<QTabWidget*>(QStringLiteral("tabMain"));
        QVERIFY2(focusIn(pages), qPrintable(QStringLiteral("检索条件: the keyboard is on %1").arg(QApplication::focusWidget()->objectName())));
        frame.MdiArea()->closeAllSubWindows();
    }

    void comparedRowsByTheirLetters_data()
    {
        QTest::addColumn<QString>("form");
        for (const QString& form : listForms()) QTest::newRow(qPrintable(form)) << form;
    }
    void comparedRowsByTheirLetters()
    {
        QFETCH(QString, form);
        listGround();
        std::unique_ptr<QWidget> w(formregistry::Create(form));
        auto* list = qobject_cast<DocListForm*>(w.get());
        QVERIFY(list);
        list->show();
        QApplication::setActiveWindow(list);
        QVERIFY(QTest::qWaitForWindowActive(list));
        auto* pages = list->findChild<QTabWidget*>(QStringLiteral("tabMain"));
        QVERIFY(pages);
        int rows = 0;
        for (const DocListCriterion& c : list->Row().list.criteria) {
            if (!*c.compareCombo || c.kind == DocCriterionKind::DateTo) continue;  // an upper bound stands under its lower bound's label
            QWidget* cmp = list->Control(c.compareCombo);
            QWidget* box = list->Control(c.control);
            QVERIFY(cmp && box);
            if (cmp->isHidden() || !cmp->isEnabled()) continue;  // a figure at cost out of the operator's sight
            QLabel* label = nullptr;
            for (QLabel* l : list->findChildren<QLabel*>())
                if (l->text() == QString::fromUtf8(c.label)) label = l;
            QVERIFY2(label, c.label);
            const QKeySequence letter = QKeySequence::mnemonic(label->text());
            if (letter.isEmpty()) continue;
            const QKeyCombination key = letter[0];
            const QString what = form + u' ' + QString::fromUtf8(c.label);
            pages->setCurrentIndex(pageOf(*pages, cmp));
            QVERIFY2(!box->isEnabled(), qPrintable(what + QStringLiteral(": the box is open before a comparison")));
            // A letter two rows share goes to each in turn: a few presses reach this one.
            auto press = [&](QWidget* target) {
                for (int i = 0; i < 3 && !focusIn(target); ++i) QTest::keyClick(QApplication::focusWidget(), key.key(), key.keyboardModifiers());
                return focusIn(target);
            };
            list->grdView->setFocus();
            QVERIFY2(press(cmp), qPrintable(what + QStringLiteral(": the letter did not reach the comparison")));
            // The clerk chooses a comparison by the keyboard; the box opens.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            QVERIFY2(qobject_cast<QComboBox*>(cmp)->currentIndex() >= 0 && box->isEnabled(), qPrintable(what));
            list->grdView->setFocus();
            QVERIFY2(press(box), qPrintable(what + QStringLiteral(": the letter did not reach the box")));
            // Reset: the comparison gone, the letter is the comparison's again.
            list->btnReset->click();
            QVERIFY(!box->isEnabled());
            list->grdView->setFocus();
            QVERIFY2(press(cmp), qPrintable(what + QStringLiteral(": after the reset the letter did not reach the comparison")));
            ++rows;
        }
        QVERIFY2(rows > 0, qPrintable(form + QStringLiteral(": no row with a comparison")));
        list->close();
    }

    // A letter that a criteria row shares with a page of the criteria (支付日期(&2) and
    // 第二页(&2) in 零售销售单's list) goes round both from wherever the clerk is, the
    // row's page brought forward when another page is shown: four presses from the
    // grid reach the row, the page, the row and the page.  Over every list with such
    // a letter.
    void sharedLetterRoundsThePages()
    {
        listGround();
        int shared = 0;
        for (const QString& form : listForms()) {
            std::unique_ptr<QWidget> w(formregistry::Create(form));
            auto* list = qobject_cast<DocListForm*>(w.get());
            QVERIFY2(list, qPrintable(form));
            list->show();
            QApplication::setActiveWindow(list);
            QVERIFY(QTest::qWaitForWindowActive(list));
            auto* pages = list->findChild<QTabWidget*>(QStringLiteral("tabMain"));
            QVERIFY(pages);
            for (int tab = 0; tab < pages->count(); ++tab) {
                const QKeySequence letter = QKeySequence::mnemonic(pages->tabText(tab));
                if (letter.isEmpty()) continue;
                QLabel* row = nullptr;
                for (QLabel* l : list->findChildren<QLabel*>())
                    if (l->buddy() && l->isEnabled() && !pages->widget(tab)->isAncestorOf(l) && pageOf(*pages, l) >= 0 &&
                        QKeySequence::mnemonic(l->text()) == letter)
                        row = l;
                if (!row) continue;
                ++shared;
                const int rowPage = pageOf(*pages, row);
                const QString what = form + u' ' + row->text() + u' ' + pages->tabText(tab);
                const QKeyCombination key = letter[0];
                pages->setCurrentIndex(rowPage);
                list->grdView->setFocus();
                for (int press = 0; press < 4; ++press) {
                    QTest::keyClick(QApplication::focusWidget(), key.key(), key.keyboardModifiers());
                    const QString at = what + QStringLiteral(", press %1: page %2, the keyboard on %3")
                                                  .arg(press + 1)
                                                  .arg(pages->currentIndex())
                                                  .arg(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QStringLiteral("nothing"));
                    if (press % 2 == 0)
                        QVERIFY2(pages->currentIndex() == rowPage && focusIn(row->buddy()), qPrintable(at));
                    else
                        QVERIFY2(pages->currentIndex() == tab && focusIn(pages->widget(tab)), qPrintable(at));
                }
                // From the other page itself, where the clerk works in its boxes: the row.
                pages->setCurrentIndex(tab);
                if (QWidget* first = pages->widget(tab)->nextInFocusChain(); first && pages->widget(tab)->isAncestorOf(first)) first->setFocus();
                QTest::keyClick(QApplication::focusWidget(), key.key(), key.keyboardModifiers());
                QVERIFY2(pages->currentIndex() == rowPage && focusIn(row->buddy()), qPrintable(what + QStringLiteral(": from the page itself")));
            }
            list->close();
        }
        QVERIFY2(shared > 0, "no list has a criteria row that shares its letter with a page of the criteria");
    }
};

TVRN_TEST_MAIN(TestDocListKeys)
#include "tst_doclistkeys.moc"
