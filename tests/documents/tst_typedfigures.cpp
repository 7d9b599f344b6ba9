// Figures a clerk types into a document's line as he types them: in full-width digits
// (a Chinese input method's full-width mode) they are the figures they show, and a text
// that does not read whole as a figure is refused in one box, the cell keeping its
// figure, never taken as 0; the document then saves the figures typed.
#include "clerkfixture.h"
#include "typing.h"
#include "platform/conv.h"
#include "shell/frmxt_MDI.h"
#include <QApplication>
#include <QPushButton>

using namespace everykindfx;
using namespace clerkfx;

namespace {
// Types `text` into cell (row, col) of the grid as the clerk does: the cell made
// current, the text typed, Enter.
void TypeIntoCell(VSFlexGrid& g, int row, int col, const QString& text)
{
    if (QApplication::focusWidget() != &g && !g.isAncestorOf(QApplication::focusWidget())) g.setFocus();
    g.SetRow(row);
    g.SetCol(col);
    // Each character to the widget with the focus: the first opens the cell's editor.
    for (const QChar ch : text) testsupport::TypeText(QApplication::focusWidget(), QString(ch));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
}
} // namespace

class TestTypedFigures : public QObject {
    Q_OBJECT

private slots:
    void cleanup()
    {
        SetModalRunner({});
        MsgBoxResponder::Clear();
    }

    void lineFigures_data() { testsupport::AddEngineRows(); }
    void lineFigures()
    {
        testsupport::ProgramFolder pf;
        EveryKindsGround(testsupport::CurrentEngine());
        Answers answers;
        Frame frame;
        DocNewForm* f = OpenNew(QStringLiteral("Pfxsd"));
        QVERIFY(f);
        ChooseEveryCombo(*f);
        QVERIFY2(static_cast<SpLineTarget&>(*f).InitRowById(21, f->BlankRow()), qPrintable(Boxes()));
        VSFlexGrid& g = *f->grdMx;
        const int row = f->FirstLineRow();
        const int sl = g.ColIndex(QStringLiteral("PfxsdMxSl")), dj = g.ColIndex(QStringLiteral("PfxsdMxPfj"));
        QVERIFY(sl >= 0 && dj >= 0);
        TypeIntoCell(g, row, sl, QStringLiteral("3"));
        TypeIntoCell(g, row, dj, QStringLiteral("2"));
        QVERIFY2(MsgBoxResponder::Records().empty(), qPrintable(Boxes()));
        QCOMPARE(g.TextMatrix(row, sl), QStringLiteral("3"));
        QCOMPARE(g.TextMatrix(row, dj), QStringLiteral("2"));

        // No figure at all: one box that says what was typed, the figure kept.
        const QStringList refused{"NaN", "inf", "-Infinity", "1e309", "0x10", "12元", "１２元", "1,5", "--1", "1.2.3", "e5", "."};
        for (const int col : {sl, dj}) {
            const QString caption = g.TextMatrix(g.FixedRows() - 1, col).trimmed();
            const QString before = g.TextMatrix(row, col);
            for (const QString& typed : refused) {
                MsgBoxResponder::Clear();
                TypeIntoCell(g, row, col, typed);
                QCOMPARE(Boxes(), QStringLiteral("“%1”中输入的“%2”不是有效的数字，未予接受。").arg(caption, typed));
                QCOMPARE(MsgBoxResponder::Last().title, QStringLiteral("提示信息"));
                QCOMPARE(g.TextMatrix(row, col), before);
            }
        }

        // Full-width digits, point and minus are the figures they show.
        const std::pair<int, std::pair<QString, QString>> taken[] = {
            {sl, {"１２", "12"}}, {dj, {"１２．５", "12.5"}}, {dj, {"０.２５", "0.25"}}, {dj, {"１ｅ２", "100"}}, {dj, {"１２．５", "12.5"}},
        };
        for (const auto& [col, figure] : taken) {
            MsgBoxResponder::Clear();
            TypeIntoCell(g, row, col, figure.first);
            QVERIFY2(MsgBoxResponder::Records().empty(), qPrintable(figure.first + u'\n' + Boxes()));
            QCOMPARE(g.TextMatrix(row, col), figure.second);
        }
        MsgBoxResponder::Clear();
        f->btnSave->click();
        QVERIFY2(f->IsSaved(), qPrintable(Boxes()));
        QCOMPARE(testsupport::Num("select PfxsdMxSl from TPfxsdMx"), 12.0);
        QCOMPARE(testsupport::Num("select PfxsdMxPfj from TPfxsdMx"), 12.5);
        QCOMPARE(testsupport::Num("select PfxsdMxJe from TPfxsdMx"), 150.0);
    }
};

TVRN_TEST_MAIN(TestTypedFigures)
#include "tst_typedfigures.moc"
