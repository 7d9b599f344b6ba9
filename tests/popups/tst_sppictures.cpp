// The goods picture list and viewer: pictures in display order with a preview, the
// large view from Enter and double clicks, and Save as: a byte-identical copy, the
// overwrite question, silence on cancel and the message for a copy that fails.
#include "popupfixture.h"
#include "platform/commondialog.h"
#include "platform/formregistry.h"
#include "popups/frmpop_SpPic.h"
#include "popups/popupprotocol.h"
#include "rules/pictures.h"
#include <QFile>
#include <QLabel>
#include <QPushButton>

using namespace popfx;

namespace {
// A file that cannot be opened gives an empty array, the same as an empty file, so a comparison of
// two results means something only when one side is known to hold data.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

// Qt Test runs each test slot once for every row its _data partner adds. The folder is a member
// while the forms are locals of the tests, so the forms are destroyed first and the folder
// outlives them.
class TestSpPictures : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::ProgramFolder> m_pf;

private slots:
    void initTestCase() { CommonDialog::Activate(); }
    // Runs before every row, so the checks for an empty message record in the tests start from
    // nothing.
    void init() { MsgBoxResponder::Clear(); }
    // Runs after every row, even when a failed check has left the test early, so the next row
    // builds its own folder.
    void cleanup() { m_pf.reset(); }

    void listOrderAndPreview_data() { testsupport::AddEngineRows(); }
    void listOrderAndPreview()
    {
        m_pf = std::make_unique<testsupport::ProgramFolder>();
        FillFixture();
        frmpop_SpPicList l;
        // The goods id has to be set before Init, which fills the grid for it.
        l.mlngSpId = 11;
        l.Init();
        // By SpPicIndex, whatever the ids.
        QCOMPARE(Column(*l.grdPictures, "SpPicId"), (QStringList{"101", "102", "103"}));
        QCOMPARE(Column(*l.grdPictures, "SpPicNum"), (QStringList{"P-1", "P-2", "P-3"}));
        QCOMPARE(Column(*l.grdPictures, "SpPicEDate").first(), QStringLiteral("2026-01-02 03:04:05"));
        // Row 0 is the heading, so 1 is the first picture.
        QCOMPARE(l.grdPictures->Row(), 1);
        QVERIFY(!l.grdPictures->CellPicture(1, l.grdPictures->ColIndex("SpPicture")).isNull());
        QVERIFY(l.lblNoPic->isHidden());
        QVERIFY(!l.picPicture->pixmap().isNull());
        const QImage first = l.picPicture->pixmap().toImage();
        // The centre pixel is read from the pixmap's own size, so the check does not depend on how
        // large the preview is drawn.
        QVERIFY(qRed(first.pixel(first.width() / 2, first.height() / 2)) > 200);
        l.grdPictures->SetRow(2);  // the preview follows the current row
        const QImage second = l.picPicture->pixmap().toImage();
        QVERIFY(qBlue(second.pixel(second.width() / 2, second.height() / 2)) > 200);

        frmpop_SpPicList none;
        none.mlngSpId = 12;
        none.Init();
        // Goods 12 has no pictures: only the heading row is left.
        QCOMPARE(none.grdPictures->Rows(), 1);
        QVERIFY(!none.lblNoPic->isHidden());
        // Created before the key press, so that a dialog opened by mistake would be recorded in
        // shown.
        Operator op;
        QTest::keyClick(none.grdPictures, Qt::Key_Return);  // no picture: nothing opens
        QVERIFY(op.shown.isEmpty());
    }

    void largeViewFromTheList_data() { testsupport::AddEngineRows(); }
    void largeViewFromTheList()
    {
        m_pf = std::make_unique<testsupport::ProgramFolder>();
        FillFixture();
        Operator op;
        QStringList viewed;
        // Called for each dialog as it is shown. The calls nest: a key sent to the list opens a
        // viewer, and this handler runs again for that viewer before the list's branch goes on.
        op.act = [&](QDialog& d) {
            if (auto* l = qobject_cast<frmpop_SpPicList*>(&d)) {
                l->grdPictures->SetRow(2);
                QTest::keyClick(l->grdPictures, Qt::Key_Return);
                emit l->grdPictures->DblClick();
                // Enter on the cancel button also opens the large view instead of closing the
                // list. With the two lines above it gives the three P-2 entries in viewed.
                QTest::keyClick(l->btnCancel, Qt::Key_Enter);
                l->grdPictures->SetRow(3);
                QTest::keyClick(l->picPicture, Qt::Key_Return);
                // Closes the list; without it the modal ShowSpPicList below would not return.
                QTest::keyClick(l->grdPictures, Qt::Key_Escape);
            } else if (auto* v = qobject_cast<frmpop_SpPicViewer*>(&d)) {
                // One line per viewer, such as "P-2/背面/102/2026-01-02 03:04:05+"; the closing plus
                // sign says that a large file was there.
                viewed << v->txtNum->Text() + "/" + v->txtName->Text() + "/" + QString::number(v->mdblId) + "/" +
                              v->mdatEditDate.toString("yyyy-MM-dd HH:mm:ss") + (v->LargeFile().isEmpty() ? "" : "+");
                QTest::keyClick(v->txtName, Qt::Key_Return);  // Enter closes the viewer
                // A failure here is recorded but leaves only this handler, not the test.
                QVERIFY(v->isHidden());
            }
        };
        ShowSpPicList(11, true);
        // One list and four viewers: three opened from row 2 and one from row 3.
        QCOMPARE(op.shown, (QStringList{"frmpop_SpPicList", "frmpop_SpPicViewer", "frmpop_SpPicViewer",
                                        "frmpop_SpPicViewer", "frmpop_SpPicViewer"}));
        QCOMPARE(viewed, (QStringList{"P-2/背面/102/2026-01-02 03:04:05+", "P-2/背面/102/2026-01-02 03:04:05+",
                                      "P-2/背面/102/2026-01-02 03:04:05+", "P-3/侧面/103/2026-01-02 03:04:05+"}));
        QVERIFY(!formregistry::FindLoaded("frmpop_SpPicList"));
    }

    void saveAs_data() { testsupport::AddEngineRows(); }
    void saveAs()
    {
        m_pf = std::make_unique<testsupport::ProgramFolder>();
        FillFixture();
        frmpop_SpPicViewer v;
        v.mdblId = 101;
        v.mstrNum = "P-1";
        v.mstrName = "正面";
        v.Init();
        QVERIFY(v.lblNoPic->isHidden());
        const QByteArray large = fileBytes(v.LargeFile());
        // Guards the comparisons below: if the large file could not be read, two empty arrays
        // would compare equal.
        QVERIFY(large.size() > 1000);

        // A new file keeps the name as typed (no extension added) and is the large file byte for byte.
        const QString target = m_pf->Path() + "copy";
        // Answers are queued ahead, because SaveAs asks for the path while it runs.
        CommonDialog::PushAnswer(target);
        QVERIFY(v.SaveAs());
        QCOMPARE(fileBytes(target), large);
        // The dialog is offered no file name, although the viewer has a number and a name.
        QVERIFY(CommonDialog::LastInitialFileName().isEmpty());
        QVERIFY(MsgBoxResponder::Records().empty());

        // Over an existing file: asked first; No leaves it alone.
        QFile other(m_pf->Path() + "old.JPG");
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.write("old");
        other.close();
        CommonDialog::PushAnswer(m_pf->Path() + "old.JPG");
        // This save asks twice, first for the path and then about overwriting, so both answers
        // must be waiting before the call.
        MsgBoxResponder::PushAnswer(vb::vbNo);
        QVERIFY(!v.SaveAs());
        QCOMPARE(fileBytes(m_pf->Path() + "old.JPG"), QByteArray("old"));
        const MsgBoxRecord asked = MsgBoxResponder::Last();
        QCOMPARE(asked.text, "文件“" + m_pf->Path() + "old.JPG”将会被覆盖，是否继续保存？");
        QCOMPARE(asked.title, QStringLiteral("提示信息"));
        QCOMPARE(asked.buttons, vb::vbYesNo);
        QCOMPARE(asked.icon, vb::vbInformation);
        CommonDialog::PushAnswer(m_pf->Path() + "old.JPG");
        MsgBoxResponder::PushAnswer(vb::vbYes);
        QVERIFY(v.SaveAs());
        // Equality also shows that the three old bytes were replaced, not added to.
        QCOMPARE(fileBytes(m_pf->Path() + "old.JPG"), large);

        // A cancelled dialog is silent.
        MsgBoxResponder::Clear();
        CommonDialog::PushAnswer(QString());
        QVERIFY(!v.SaveAs());
        QVERIFY(MsgBoxResponder::Records().empty());

        // A copy that cannot be written is told, with the export's words.
        const QString bad = m_pf->Path() + "no-such-folder/x.JPG";
        // The folder does not exist, so the write must fail, and with no file at that path there
        // is no overwrite question. That is why exactly one message is expected.
        CommonDialog::PushAnswer(bad);
        QVERIFY(!v.SaveAs());
        QCOMPARE(MsgBoxResponder::Records().size(), size_t(1));
        QCOMPARE(MsgBoxResponder::Last().text,
                 "无法写入文件“" + bad + "”，请确认该文件没有被其他程序打开，并且所在的文件夹可以写入。");
        QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("提示信息"));
    }

    void viewerWithoutPicture_data() { testsupport::AddEngineRows(); }
    void viewerWithoutPicture()
    {
        m_pf = std::make_unique<testsupport::ProgramFolder>();
        FillFixture();
        frmpop_SpPicViewer v;
        // An id outside the fixture's 101 to 103 for goods 11; the viewer then has no large file.
        v.mdblId = 999;
        v.Init();
        QVERIFY(!v.lblNoPic->isHidden());
        QVERIFY(v.LargeFile().isEmpty());
        // A usable path is queued all the same, so a save that went ahead by mistake would leave a
        // file for the check below to find.
        CommonDialog::PushAnswer(m_pf->Path() + "x.JPG");
        QVERIFY(!v.SaveAs());  // nothing to save: silent
        QVERIFY(!QFile::exists(m_pf->Path() + "x.JPG"));
        QVERIFY(MsgBoxResponder::Records().empty());
        Operator op;
        // Must be set before the modal call, which returns only when the dialog closes. The cast
        // relies on the viewer being the one dialog shown here.
        op.act = [](QDialog& d) { QTest::keyClick(static_cast<frmpop_SpPicViewer&>(d).btnExit, Qt::Key_Escape); };
        // Escape counts as a cancel: the call returns false and the viewer's own flag agrees.
        QVERIFY(!RunModalPopupOn<frmpop_SpPicViewer>(v, {}, {}));
        QVERIFY(v.mblnIsCancel);
    }
};

// The .moc include that follows supplies the meta-object code Q_OBJECT needs, because the class is
// defined in a source file and not in a header.
TVRN_TEST_MAIN(TestSpPictures)
#include "tst_sppictures.moc"
