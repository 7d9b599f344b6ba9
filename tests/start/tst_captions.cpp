// Every "(&X)" of a caption is an access key: every form the program registers, and
// every dialog it shows on its way, is opened offscreen and its visible texts are
// read; a text that would paint a literal "&" fails, and so does a tool-bar button
// that neither shows its tool's access key nor takes it.  The labels' access keys lead
// to their controls.
#include "dbfixture.h"
#include "testsupport.h"
#include "data/globals.h"
#include "platform/formkeys.h"
#include "platform/formregistry.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "printing/deftemplates.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

namespace {

// The texts under `root` that would paint a literal "&".
QStringList literalAmpersands(QWidget& root)
{
    QStringList out;
    const QString where = root.objectName() + QStringLiteral(": ");
    if (formkeys::HasAccessKey(root.windowTitle())) out << where + QStringLiteral("title ") + root.windowTitle();
    QList<QLabel*> labels = root.findChildren<QLabel*>();
    if (auto* l = qobject_cast<QLabel*>(&root)) labels << l;
    for (QLabel* l : labels) {
        if (!l->isVisibleTo(&root) || l->buddy()) continue;
        if (l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()))) continue;
        if (formkeys::HasAccessKey(l->text())) out << where + l->objectName() + QStringLiteral(" \"") + l->text() + u'"';
    }
    for (QHeaderView* h : root.findChildren<QHeaderView*>()) {
        if (!h->isVisibleTo(&root) || !h->model()) continue;
        const int n = h->orientation() == Qt::Horizontal ? h->model()->columnCount() : h->model()->rowCount();
        for (int i = 0; i < n; ++i) {
            if (h->isSectionHidden(i)) continue;
            const QString t = h->model()->headerData(i, h->orientation(), Qt::DisplayRole).toString();
            if (formkeys::HasAccessKey(t)) out << where + QStringLiteral("header \"") + t + u'"';
        }
    }
    return out;
}

// The tool-bar buttons under `root` whose tool has an access key but whose button
// neither shows it nor takes Alt+letter.
QStringList toolsWithoutTheirKey(QWidget& root)
{
    QStringList out;
    for (QToolButton* b : root.findChildren<QToolButton*>()) {
        QAction* a = b->defaultAction();
        if (!a || !b->isVisibleTo(&root) || !formkeys::HasAccessKey(a->text())) continue;
        if (!formkeys::HasAccessKey(b->text()) || b->shortcut() != QKeySequence::mnemonic(a->text()))
            out << root.objectName() + QStringLiteral(": tool \"") + a->text() + u'"';
    }
    return out;
}

} // namespace

class TestCaptions : public QObject {
    Q_OBJECT
private slots:
    // A label finds the control it stands for: the field of its form row (also a row
    // whose field is a layout), the next cell of its grid row, the next control of its
    // box, or the first control of the frame after it.
    void labelsFindTheirControls()
    {
        QWidget w;
        auto* root = new QVBoxLayout(&w);
        auto* form = new QFormLayout;
        auto* num = new QLineEdit(&w);
        auto* numRow = new QHBoxLayout;
        numRow->addWidget(num);
        numRow->addWidget(new QPushButton(QStringLiteral("↻"), &w));
        form->addRow(QStringLiteral("单号(&B)"), numRow);
        root->addLayout(form);
        auto* grid = new QGridLayout;
        auto* gridLabel = new QLabel(QStringLiteral("名称(&N)"), &w);
        auto* name = new QLineEdit(&w);
        grid->addWidget(name, 0, 1);
        grid->addWidget(gridLabel, 0, 0);  // added after its box, shown before it
        root->addLayout(grid);
        auto* caption = new QLabel(QStringLiteral("检索结果(&L)："), &w);
        root->addWidget(caption);
        auto* frame = new QFrame(&w);
        auto* inFrame = new QLineEdit(frame);
        (new QVBoxLayout(frame))->addWidget(inFrame);
        root->addWidget(frame);
        auto* plain = new QLabel(QStringLiteral("进 && 出"), &w);
        root->addWidget(plain);
        w.show();
        auto* formLabel = qobject_cast<QLabel*>(form->itemAt(0, QFormLayout::LabelRole)->widget());
        QVERIFY(formLabel);
        QCOMPARE(formLabel->buddy(), num);
        QCOMPARE(gridLabel->buddy(), name);
        QCOMPARE(caption->buddy(), inFrame);
        QCOMPARE(plain->buddy(), nullptr);
        QVERIFY(literalAmpersands(w).isEmpty());
        // Alt+N goes to the control.
        num->setFocus();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(&w, Qt::Key_N, Qt::AltModifier);
        QVERIFY(name->hasFocus());
    }

    // Where a window gives one access key to a field and to 退出, Alt+letter goes to the
    // field every time and 退出 never takes the focus (the window stays open: a Return
    // after the letter would press 退出).
    void sharedKeyPassesExit_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");  // the command that closes the window
        QTest::newRow("company details") << "frmxt_GsInfo" << "txtEmail" << "btnExit";
        QTest::newRow("customer quick add") << "frmpop_AddKh" << "txtEmail" << "btnExit";
        QTest::newRow("customer quick edit") << "frmpop_EditKh" << "txtEmail" << "btnExit";
    }
    void sharedKeyPassesExit()
    {
        QFETCH(QString, form);
        QFETCH(QString, first);
        QFETCH(QString, second);
        testsupport::SqliteOnly("access keys do not depend on the engine");
        testsupport::ProgramFolder pf;
        testsupport::CreateCfgStore();
        testsupport::UseMainDatabase(DbEngine::SQLite);
        std::unique_ptr<QWidget> w(formregistry::Create(form));
        QVERIFY(w);
        if (auto* d = qobject_cast<QDialog*>(w.get())) d->setModal(false);
        w->show();
        QApplication::setActiveWindow(w.get());
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QStringList visited;
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w.get(), Qt::Key_C, Qt::AltModifier);
            QCoreApplication::processEvents();
            visited << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString());
        }
        QVERIFY(w->isVisible());
        QVERIFY2(!visited.contains(second), qPrintable(visited.join(u' ')));
        QCOMPARE(visited, QStringList(3, first));
    }

    // A button's access key clicks it while the key is being handled, with nothing left
    // for a timer (Qt's own click of an access key draws the button down and comes a
    // tenth of a second later: Alt+S waited that long before a save began).  A toggle
    // flips at once; a disabled button is not clicked; a key two buttons share presses
    // neither and takes the focus to one of them.
    void accessKeyClicksAtOnce_data()
    {
        QTest::addColumn<QString>("sharedWith");  // the caption of a second button, if any
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("checkable");
        QTest::addColumn<int>("clicks");
        QTest::newRow("push button") << QString() << true << false << 1;
        QTest::newRow("toggle") << QString() << true << true << 1;
        QTest::newRow("disabled") << QString() << false << false << 0;
        QTest::newRow("shared key") << QStringLiteral("删除(&S)") << true << false << 0;
    }
    void accessKeyClicksAtOnce()
    {
        QFETCH(QString, sharedWith);
        QFETCH(bool, enabled);
        QFETCH(bool, checkable);
        QFETCH(int, clicks);
        QWidget w;
        auto* lay = new QVBoxLayout(&w);
        auto* edit = new QLineEdit(&w);
        auto* save = new QPushButton(QStringLiteral("保存(&S)"), &w);
        save->setCheckable(checkable);
        save->setEnabled(enabled);
        lay->addWidget(edit);
        lay->addWidget(save);
        int clicked = 0;
        connect(save, &QPushButton::clicked, &w, [&] { ++clicked; });
        QPushButton* other = nullptr;
        if (!sharedWith.isEmpty()) {
            other = new QPushButton(sharedWith, &w);
            lay->addWidget(other);
            connect(other, &QPushButton::clicked, &w, [&] { ++clicked; });
        }
        w.show();
        edit->setFocus();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(edit, Qt::Key_S, Qt::AltModifier);
        QCOMPARE(clicked, clicks);
        QVERIFY(!save->isDown());  // no click still to come
        QCOMPARE(save->isChecked(), checkable);
        if (other) QVERIFY(save->hasFocus() || other->hasFocus());
        else QVERIFY(edit->hasFocus() || (checkable && save->hasFocus()));
    }

    void everyFormAndDialog()
    {
        testsupport::SqliteOnly("captions do not depend on the engine; the forms only need a database to open");
        testsupport::ProgramFolder pf;
        testsupport::CreateCfgStore();
        testsupport::UseMainDatabase(DbEngine::SQLite);
        testsupport::Exec("insert into TCzy (CzyId, CzyNum, CzyName, CzyYhm) values (1, '001', '管理员', 'admin')");
        pdblCurrentCzyId = 1;
        WriteDefaultTemplates(pstrAppPath);
        QStringList found, opened;
        // Every dialog a form shows on its way is read too, and then left.
        SetModalRunner([&](QDialog& d) {
            d.show();
            found << literalAmpersands(d);
            opened << d.objectName();
            return int(QDialog::Rejected);
        });
        for (const QString& name : formregistry::RegisteredNames()) {
            // The frame and the login windows start and end the program; they are read
            // without their own start.
            QPointer<QWidget> w = formregistry::Create(name);
            if (!w) continue;
            w->resize(1100, 720);
            if (auto* d = qobject_cast<QDialog*>(w.data())) d->setModal(false);
            w->show();
            QCoreApplication::processEvents();
            if (w) found << literalAmpersands(*w) << toolsWithoutTheirKey(*w);
            MsgBoxResponder::Clear();
            delete w.data();
        }
        SetModalRunner({});
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QStringLiteral("\n"))));
    }
};

TVRN_TEST_MAIN(TestCaptions)
#include "tst_captions.moc"
