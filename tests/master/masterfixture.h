#pragma once
// The ground of the staff and dictionary tests: a program folder with its
// configuration store, a main database on the engine of the test row with the
// function tree, the delete-check rules and the administrator (id 1), and a scripted
// operator for the modal dialogs.
#include "data/dal.h"
#include "data/deletecheckrules.h"
#include "data/functiontree.h"
#include "data/globals.h"
#include "dbfixture.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "platform/msgboxwhileopen.h"
#include "platform/popupdialog.h"
#include "platform/widgets.h"
#include "records/password.h"
#include "testsupport.h"
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QMenu>
#include <QPushButton>
#include <functional>
#include <optional>

namespace masterfx {

// A password hash made once per run: hashing is slow on purpose.
inline const QString& EmptyPasswordHash()
{
    static const QString h = HashCzyPassword(QString());
    return h;
}

// The SQLite main database made by the first case, copied for every later one:
// creating the schema file costs seconds, a copy a few milliseconds.
inline QString& SqliteTemplatePath()
{
    static QString p;
    return p;
}
inline QTemporaryDir& SqliteTemplateDir()
{
    static QTemporaryDir d;
    return d;
}

struct MasterDb {
    testsupport::ProgramFolder pf;
    explicit MasterDb(DbEngine e)
    {
        testsupport::CreateCfgStore();
        if (e == DbEngine::SQLite && !SqliteTemplatePath().isEmpty()) {
            testsupport::UseMainDatabase(e, false);
            pcnnMainMdb->Close();
            CopySqliteDatabase(SqliteTemplatePath(), pstrMainMdbFilePath);
            QVERIFY(GetMainConn());
        } else {
            testsupport::UseMainDatabase(e);
            QVERIFY(RefreshTFunction());
            QVERIFY(RefreshTCheckBeforeDel());
            testsupport::Exec(QStringLiteral("insert into TCzy (CzyId, CzyNum, CzyName, CzyYhm, CzyMm, CzyBz) values "
                                             "(1, '001', '系统管理员', 'admin', ?, '')"),
                              {EmptyPasswordHash()});
            if (e == DbEngine::SQLite) {
                const QString path = SqliteTemplateDir().path() + QStringLiteral("/main_template.db");
                CopySqliteDatabase(pstrMainMdbFilePath, path);
                SqliteTemplatePath() = path;
            }
        }
        pdblCurrentCzyId = 1;
        MsgBoxResponder::Clear();
    }
};

// The operator's part while a modal dialog is shown: each shown dialog takes the next
// scripted step (none left: it is closed as the window system would).
struct Operator {
    std::vector<std::function<void(QDialog&)>> steps;
    int shown = 0;
    Operator()
    {
        SetModalRunner([this](QDialog& d) {
            const size_t i = size_t(shown++);
            if (i < steps.size() && steps[i]) steps[i](d);
            else d.reject();
            return d.result();
        });
    }
    ~Operator() { SetModalRunner({}); }
    Operator& then(std::function<void(QDialog&)> f)
    {
        steps.push_back(std::move(f));
        return *this;
    }
};

inline void type(QWidget& w, const char* control, const QString& text)
{
    auto* tb = w.findChild<TextBox*>(QString::fromLatin1(control));
    QVERIFY2(tb, control);
    tb->SetText(text);
}

inline void click(QWidget& w, const char* button)
{
    auto* b = w.findChild<QPushButton*>(QString::fromLatin1(button));
    QVERIFY2(b, button);
    b->click();
}

// Fills number, name and remark and presses 保存; the dialog is left as the save leaves it.
inline std::function<void(QDialog&)> fillAndSave(const QString& num, const QString& name, const QString& bz = QString())
{
    return [=](QDialog& d) {
        type(d, "txtNum", num);
        type(d, "txtName", name);
        type(d, "txtBz", bz);
        click(d, "btnSave");
        // A refused save leaves the dialog open: the operator then leaves with 退出.
        if (d.result() != QDialog::Accepted) click(d, "btnExit");
    };
}

// A delete check for the table's rows that every row fails (it counts itself), as a
// rule an earlier version wrote keeps guarding.
inline void refuseDeletesOf(const QString& table, const QString& idColumn)
{
    testsupport::Exec(QStringLiteral("insert into TCheckBeforeDel (CheckBeforeDelId, CheckBeforeDelDeleteTableName, CheckBeforeDelDeleteColName, "
                                     "CheckBeforeDelCheckTableName, CheckBeforeDelCheckColName, CheckBeforeDelMessage) values (9901,?,?,?,?,?)"),
                      {table, idColumn, table, idColumn, QStringLiteral("被引用 [Recordcount] 次。")});
}
inline void allowDeletesOf(const QString& table)
{
    testsupport::Exec(QStringLiteral("delete from TCheckBeforeDel where CheckBeforeDelDeleteTableName=?"), {table});
}
// The next delete question answered 是 once that rule has been written, while the
// question is open: the answer of the check before it has changed since.
inline void refuseWhileAsked(const QString& table, const QString& idColumn)
{
    msgboxwhileopen::PushAnswer(vb::vbYes, [=] { refuseDeletesOf(table, idColumn); });
}

inline int count(const QString& sql)
{
    auto rs = GetRecordSetFromMainDB(sql);
    return rs ? rs->RecordCount() : -1;
}

// The texts of the boxes shown since the last Clear.
inline QStringList boxTexts()
{
    QStringList l;
    for (const MsgBoxRecord& r : MsgBoxResponder::Records()) l << r.text;
    return l;
}

// Shows the window active, puts the focus on `focus` and presses Alt+`key` there as a
// clerk does: the menu that opens (nullptr when none does).
inline QMenu* OpenMenuByKey(QWidget& window, QWidget& focus, Qt::Key key)
{
    window.show();
    QApplication::setActiveWindow(&window);
    if (!QTest::qWaitForWindowActive(&window)) return nullptr;
    focus.setFocus();
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &focus, key, Qt::AltModifier);
    // The menu opens from events the key posts: rounds of them, counted, not timed.
    for (int i = 0; i < 100 && !qobject_cast<QMenu*>(QApplication::activePopupWidget()); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// Pictures of windows go to "render/" beside the test program.
inline QString renderDir()
{
    const QString d = QCoreApplication::applicationDirPath() + QStringLiteral("/render/");
    QDir().mkpath(d);
    return d;
}
inline void grabTo(QWidget& w, const QString& name)
{
    w.show();
    QCoreApplication::processEvents();
    QImage img = w.grab().toImage();
    QVERIFY(!img.isNull());
    QVERIFY(img.save(renderDir() + name));
    w.hide();
}

} // namespace masterfx
