#include "scannedfigure.h"
#include "data/errlog.h"
#include "platform/conv.h"
#include "grids/gridfw.h"
#include "platform/msgbox.h"
#include "platform/vsgrid.h"
#include "platform/widgets.h"
#include "rules/lookups.h"
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

namespace {
// 12 and more (UPC-A, EAN-13, ITF-14, the barcodes of traded goods) are a scan whether
// or not a goods has the barcode (asked only for the words of the box): no quantity or
// price is 100,000,000,000 or more (written without a point), and the amounts' range
// lets an EAN-13 through as a quantity at any price under 144.  8 to 11 (EAN-8 and a
// shop's own codes) are a scan when a goods has that barcode; shorter figures are
// ordinary ones and ask nothing.
constexpr int kBarcodeDigits = 8;
constexpr int kBarcodeDigitsAlways = 12;

bool digitsOnly(const QString& t)
{
    if (t.isEmpty()) return false;
    for (const QChar ch : t)
        if (ch < u'0' || ch > u'9') return false;
    return true;
}

// The box's name as the clerk reads it: the label without its access key and colon.
QString plainCaption(QString c)
{
    c.remove(QStringLiteral("&&"));
    const int key = c.indexOf(QStringLiteral("(&"));
    if (key >= 0) c.remove(key, 4);
    c.remove(u'&');
    c = c.trimmed();
    while (c.endsWith(u'：') || c.endsWith(u':')) c.chop(1);
    return c;
}

// Keeps what a box held when the clerk came in, and its caption; `typed` reads what it
// holds now, `keep` remembers it, `putBack` restores what was kept.
class ScanGuard : public QObject {
public:
    ScanGuard(QWidget& box, const QString& caption, std::function<QString()> typed, std::function<void()> keep,
              std::function<void()> putBack, std::function<void()> plain = {})
        : QObject(&box), m_box(box), m_caption(plainCaption(caption)), m_typed(std::move(typed)), m_keep(std::move(keep)),
          m_putBack(std::move(putBack)), m_plain(std::move(plain))
    {
        m_keep();
        box.installEventFilter(this);
    }

    // Enter on the box: true when what it holds is a scan, told and put back.
    bool Refused()
    {
        if (!RefuseScannedFigure(m_caption, m_typed(), m_box.window()->objectName(), m_putBack)) {
            if (m_plain) m_plain();
            return false;
        }
        m_putBack();  // again, for the selection the box's closing took
        m_box.setFocus();
        return true;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched == &m_box && e->type() == QEvent::FocusIn) m_keep();
        return false;
    }

private:
    QWidget& m_box;
    QString m_caption;
    std::function<QString()> m_typed;
    std::function<void()> m_keep, m_putBack, m_plain;
};

// Enter reaches the guarded boxes here, before any filter of their form (a form that
// moves the focus on Enter, or a dialog whose Enter confirms it, would otherwise take
// the scan as a figure and go on).
class EnterOnGuardedBox : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        if (!watched->isWidgetType()) return false;
        for (QObject* child : watched->children())
            if (auto* guard = dynamic_cast<ScanGuard*>(child)) return guard->Refused();
        return false;
    }
};

void watchEnter()
{
    static QPointer<EnterOnGuardedBox> watcher;
    QCoreApplication* app = QCoreApplication::instance();
    if (watcher || !app) return;
    watcher = new EnterOnGuardedBox(app);
    app->installEventFilter(watcher);
}
}  // namespace

ScannedFigure ScannedIntoFigure(const QString& typed)
{
    const QString text = typed.trimmed();
    if (!digitsOnly(text) || text.size() < kBarcodeDigits) return ScannedFigure::Figure;
    const bool known = GetSpIdBySpTm(text, true) != -1;
    if (known) return ScannedFigure::Barcode;
    return text.size() >= kBarcodeDigitsAlways ? ScannedFigure::TooLong : ScannedFigure::Figure;
}

bool RefuseScannedFigure(const QString& caption, const QString& typed, const QString& module, const std::function<void()>& putBack)
{
    // What does not read whole as a figure is no figure either: it would be taken as 0
    // (or as the number it begins with) and stored so.  Empty is the clerk's 0.
    if (double v = 0; !typed.trimmed().isEmpty() && !conv::ReadTypedFigure(typed, v)) {
        if (putBack) putBack();
        MsgBox(QStringLiteral("“%1”中输入的“%2”不是有效的数字，未予接受。").arg(plainCaption(caption), typed.trimmed()),
               vb::vbOKOnly | vb::vbCritical, QStringLiteral("提示信息"));
        return true;
    }
    // A figure typed in full-width digits is read in the ASCII ones.
    const QString text = conv::PlainFigureText(typed);
    ScannedFigure what = ScannedFigure::Figure;
    try {
        what = ScannedIntoFigure(text);
    } catch (...) {
        if (putBack) putBack();
        ReportFailureInHandler(module, QStringLiteral("RefuseScannedFigure"));
        return true;  // told; the figure stays as it was
    }
    if (what == ScannedFigure::Figure) return false;
    const QString name = plainCaption(caption);
    const QString words = what == ScannedFigure::Barcode
                              ? QStringLiteral("“%1”中输入的“%2”是条形码，不是%1，未予接受。")
                              : QStringLiteral("“%1”中输入的“%2”位数太多，不像是%1（可能是扫描的条形码），未予接受。");
    if (putBack) putBack();
    MsgBox(words.arg(name, text), vb::vbOKOnly | vb::vbCritical, QStringLiteral("提示信息"));
    return true;
}

void RefuseScansIn(NumberBox& box, const QString& caption)
{
    watchEnter();
    auto kept = std::make_shared<double>(box.Value());
    QLineEdit* edit = box.findChild<QLineEdit*>();
    new ScanGuard(
        box, caption, [edit] { return edit ? edit->text() : QString(); }, [&box, kept] { *kept = box.Value(); },
        [&box, kept] {
            box.SetValue(*kept);
            box.selectAll();
        });
}

void RefuseScansIn(TextBox& box, const QString& caption)
{
    watchEnter();
    auto kept = std::make_shared<QString>(box.Text());
    new ScanGuard(
        box, caption, [&box] { return box.Text(); }, [&box, kept] { *kept = box.Text(); },
        [&box, kept] {
            box.SetText(*kept);
            box.selectAll();
        },
        [&box] {
            // A figure typed in full-width digits goes on in the ASCII ones.
            if (const QString plain = conv::PlainFigureText(box.Text()); plain != box.Text().trimmed()) box.SetText(plain);
        });
}

bool RefuseScannedCell(VSFlexGrid& grd, int col, const QString& module)
{
    if (RefuseScannedFigure(grd.TextMatrix(grd.FixedRows() - 1, col), grd.EditText(), module)) return true;
    // The figure taken goes on in the program's own characters, which every reading of
    // the cell (Val) reads as the figure it is.
    if (const QString plain = conv::PlainFigureText(grd.EditText()); plain != grd.EditText().trimmed()) grd.SetEditText(plain);
    return false;
}

void RefuseScansInFigureColumns(VSFlexGrid& grd)
{
    QObject::connect(&grd, &VSFlexGrid::ValidateEdit, &grd, [&grd](int, int col, bool& cancel) {
        if (cancel || grd.ColIndent(col) != colclass::kInput || grd.ColDataType(col) != flex::flexDTDouble) return;
        if (RefuseScannedCell(grd, col, grd.window()->objectName())) cancel = true;
    });
}
