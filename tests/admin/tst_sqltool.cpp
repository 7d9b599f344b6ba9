// The SQL tool on both engines: the affected count, a query's columns and rows, a
// second run replacing the first, and a refused statement told on the message page.
#include "data/dal.h"
#include "data/globals.h"
#include "dbfixture.h"
#include "platform/formregistry.h"
#include "platform/msgbox.h"
#include "platform/vsgrid.h"
#include "admin/frmxt_SQL.h"
#include "testsupport.h"
#include <QDialog>
#include <QImage>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {
// Goes through the button, as a user would, and the click returns after its handler has run, so
// callers can check the window at once. setPlainText replaces the previous statement.
void run(frmxt_SQL& w, const QString& sql)
{
    w.txtSQL->setPlainText(sql);
    w.findChild<QPushButton*>(QStringLiteral("btnExecute"))->click();
}

// Lists the column keys from left to right, hidden columns included.
QStringList keys(VSFlexGrid& g)
{
    QStringList l;
    for (int c = 0; c < g.Cols(); ++c) l << g.ColKey(c);
    return l;
}

// arg() replaces each %1 in the text, so i = 3 gives (3, '03', '仓库3'). The main database must be
// chosen before this is called.
void fiveWarehouses()
{
    for (int i = 1; i <= 5; ++i)
        testsupport::Exec(QStringLiteral("insert into TCk (CkId, CkNum, CkName) values (%1, '0%1', '仓库%1')").arg(i));
}
} // namespace

// The tests read the window's public widgets after each run: txtResult for the count or the error,
// grdResult for the rows, and tabResult for the page in front, 0 for messages and 1 for the grid.
class TestSqlTool : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init before each test function and each data row. The box records are shared
    // by the process, so without this a later check for no boxes could see an earlier test's.
    void init() { MsgBoxResponder::Clear(); }

    void registeredAsChildWindow()
    {
        // The registry makes the window from its name alone; the unique_ptr owns it and deletes it
        // at the end.
        std::unique_ptr<QWidget> w(formregistry::Create(QStringLiteral("frmxt_SQL")));
        QVERIFY(qobject_cast<frmxt_SQL*>(w.get()));
        QVERIFY(!qobject_cast<QDialog*>(w.get()));
        QCOMPARE(w->windowTitle(), QStringLiteral("数据库查询分析器"));
    }

    void affectedRows_data() { testsupport::AddEngineRows(); }
    void affectedRows()
    {
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        fiveWarehouses();
        frmxt_SQL w;
        // Ids 1 to 3 of the five match, hence the 3 in the message. The table is then queried
        // separately, so that the message is not the only witness.
        run(w, QStringLiteral("update TCk set CkBz='x' where CkId<=3"));
        QCOMPARE(w.txtResult->toPlainText(), QStringLiteral("(影响的行数有 3 行)"));
        QCOMPARE(w.tabResult->currentIndex(), 0);
        QCOMPARE(testsupport::Num(QStringLiteral("select count(*) from TCk where CkBz='x'")), 3.0);
        // Without a result set the grid keeps just its own two columns.
        QCOMPARE(keys(*w.grdResult), (QStringList{"Fix", "RowState"}));
        QVERIFY(MsgBoxResponder::Records().empty());
    }

    void selectRows_data() { testsupport::AddEngineRows(); }
    void selectRows()
    {
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        fiveWarehouses();
        frmxt_SQL w;
        run(w, QStringLiteral("select CkNum, CkName from TCk order by CkId"));
        QCOMPARE(w.tabResult->currentIndex(), 1);
        QCOMPARE(w.txtResult->toPlainText(), QStringLiteral("(影响的行数有 5 行)"));
        VSFlexGrid& g = *w.grdResult;
        // Two columns of the grid's own plus the two selected ones.
        QCOMPARE(keys(g).size(), 4);
        QCOMPARE(keys(g).mid(0, 2), (QStringList{"Fix", "RowState"}));
        // Compared in lower case because PostgreSQL folds unquoted names to lower case while
        // SQLite keeps them as written.
        QCOMPARE(keys(g)[2].toLower(), QStringLiteral("cknum"));
        QCOMPARE(g.TextMatrix(0, 3).toLower(), QStringLiteral("ckname"));
        // Row 0 is the heading, so five warehouses make six rows, and the order by puts warehouse
        // 5 in row 5.
        QCOMPARE(g.Rows(), 6);
        QCOMPARE(g.TextMatrix(5, 3), QStringLiteral("仓库5"));
        QCOMPARE(g.TextMatrix(1, 1), QStringLiteral("0"));
        QVERIFY(g.ColHidden(1));

        // A second query replaces the first: columns and rows are cut back before it.
        run(w, QStringLiteral("select CkName from TCk where CkId=2"));
        // Again the two own columns, now with one selected: 2 + 1. Columns left over from the
        // first query would show here, and old rows in the next check.
        QCOMPARE(keys(g).size(), 3);
        QCOMPARE(g.Rows(), 2);
        QCOMPARE(g.TextMatrix(1, 2), QStringLiteral("仓库2"));
        QCOMPARE(w.txtResult->toPlainText(), QStringLiteral("(影响的行数有 1 行)"));

        // A statement without rows after a query empties the grid as well.
        run(w, QStringLiteral("delete from TCk where CkId=5"));
        // Back to the two own columns and the heading row, although the delete itself affected a
        // row.
        QCOMPARE(keys(g).size(), 2);
        QCOMPARE(g.Rows(), 1);
        QCOMPARE(w.txtResult->toPlainText(), QStringLiteral("(影响的行数有 1 行)"));
    }

    void refusedStatement_data() { testsupport::AddEngineRows(); }
    void refusedStatement()
    {
        testsupport::ProgramFolder pf;
        testsupport::UseMainDatabase(testsupport::CurrentEngine());
        frmxt_SQL w;
        // A query that works comes first, so the grid has rows and its page is in front. The
        // refused statement must then undo both, or the old result would look like its answer.
        run(w, QStringLiteral("select * from TCk"));
        run(w, QStringLiteral("selec CkName frm TCk"));
        const QString text = w.txtResult->toPlainText();
        QVERIFY2(text.startsWith(QStringLiteral("\n程序运行出错，错误信息为:")), qPrintable(text));
        // The text must be longer than the fixed opening words, which means that some error text
        // follows them.
        QVERIFY(text.size() > QStringLiteral("\n程序运行出错，错误信息为:").size());
        QCOMPARE(w.tabResult->currentIndex(), 0);
        QCOMPARE(w.grdResult->Cols(), 2);
        // The refused statement stays in the editor, so the user can correct it there.
        QCOMPARE(w.txtSQL->toPlainText(), QStringLiteral("selec CkName frm TCk"));
        QVERIFY(MsgBoxResponder::Records().empty());
        // The window stays usable.
        run(w, QStringLiteral("select count(*) as n from TCk"));
        // count(*) returns a row even from an empty table, so the grid page comes to the front
        // again.
        QCOMPARE(w.tabResult->currentIndex(), 1);
    }

    void picture()
    {
        testsupport::ProgramFolder pf;
        testsupport::SqliteOnly("a picture of the window, which the engine does not change");
        testsupport::UseMainDatabase(DbEngine::SQLite);
        fiveWarehouses();
        frmxt_SQL w;
        // The size is fixed before the picture is taken, so it does not depend on a default.
        w.resize(900, 600);
        run(w, QStringLiteral("select CkId, CkNum, CkName from TCk order by CkId"));
        w.show();
        const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/render/");
        QDir().mkpath(dir);
        QVERIFY(w.grab().toImage().save(dir + QStringLiteral("frmxt_SQL.png")));
    }
};

// The class with Q_OBJECT is defined in this .cpp, so the moc output has to be included after it.
TVRN_TEST_MAIN(TestSqlTool)
#include "tst_sqltool.moc"
