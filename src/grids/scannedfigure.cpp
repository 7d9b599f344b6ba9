#include "scannedfigure.h"
#include "data/errlog.h"
#include "platform/conv.h"
#include "grids/gridfw.h"
#include "platform/msgbox.h"
#include "platform/vsgrid.h"
#include "platform/widgets.h"
#include "rules/amountrange.h"
#include "rules/lookups.h"
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QSignalBlocker>
#include <functional>
#include <memory>
#include <optional>

namespace {
// 12 and more (UPC-A, EAN-13, ITF-14, the barcodes of traded goods) are a scan whether
// or not a goods has the barcode (asked only for the words of the box): no quantity or
// price is 100,000,000,000 or more (written without a point), and the amounts' range
// lets an EAN-13 through as a quantity at any price under 144.  8 to 11 (EAN-8 and a
// shop's own codes) are a scan when a goods has that barcode; shorter figures are
// ordinary ones and ask nothing.
constexpr int kBarcodeDigits = 8;
constexpr int kBarcodeDigitsAlways = 12;
// No barcode of traded goods is longer than ITF-14's 14 digits: more that no goods has
// are a figure a clerk typed, told by the range of the box or cell it went into, never
// as a scan.
constexpr int kBarcodeDigitsMost = 14;

// How many times a figure was refused in this run: a click tells by it whether the focus
// it moved was refused on the way.
quint64 s_refusals = 0;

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
// holds now, `keep` remembers it, `putBack` restores what was kept, `typedSince` tells
// whether the clerk typed into it since the program last set it.
class ScanGuard : public QObject {
public:
    // `outside`, when given, gives the words for a figure the box does not hold (out of
    // its range, too many decimals), empty for one it holds; `keepTyped` then gives the
    // box back the figure it had, behind the text left as typed.
    ScanGuard(QWidget& box, const QString& caption, std::function<QString()> typed, std::function<void()> keep,
              std::function<void()> putBack, std::function<bool()> typedSince, std::function<void()> plain = {},
              std::function<QString(const QString& name, const QString& typed)> outside = {},
              std::function<void()> keepTyped = {})
        : QObject(&box), m_box(box), m_caption(plainCaption(caption)), m_typed(std::move(typed)), m_keep(std::move(keep)),
          m_putBack(std::move(putBack)), m_typedSince(std::move(typedSince)), m_plain(std::move(plain)),
          m_outside(std::move(outside)), m_keepTyped(std::move(keepTyped))
    {
        m_keep();
        box.installEventFilter(this);
    }

    // The clerk leaves the box (Enter, Tab, a click elsewhere, an access key) or saves:
    // true when what it holds is a scan or no figure, told and put back, or a figure the
    // box does not hold, told in the words of what it holds and left as typed for the
    // clerk to mend (a figure out of range is his own, not a scan's).  A text read once
    // and taken is not asked about again.
    bool Refused()
    {
        if (!Typable()) return false;
        const QString typed = m_typed();
        if (m_taken && *m_taken == typed) return false;
        if (RefuseScannedFigure(m_caption, typed, m_box.window()->objectName(), m_putBack)) {
            m_taken.reset();
            m_putBack();  // again, for the selection the box's closing took
            m_box.setFocus();
            return true;
        }
        if (const QString why = m_outside ? m_outside(m_caption, typed) : QString(); !why.isEmpty()) {
            ++s_refusals;
            m_taken.reset();
            // What the box feeds as it is typed into (the totals) shows the figure it had
            // while the clerk is told, not the part of his text the box last held.
            if (m_keepTyped) m_keepTyped();
            MsgBox(why, vb::vbOKOnly | vb::vbCritical, QStringLiteral("提示信息"));
            if (m_keepTyped) m_keepTyped();  // again, for the selection the box's closing took
            m_box.setFocus();
            return true;
        }
        if (m_plain) m_plain();
        m_taken = m_typed();
        return false;
    }
    // Refused, for a box the clerk typed into and has not left (a save that does not
    // move the focus from where he typed).
    bool RefusedIfTyped() { return m_typedSince() && Refused(); }

    // A box the clerk can type into: shown, enabled, not read-only.
    bool Typable() const
    {
        if (!m_box.isVisible() || !m_box.isEnabled()) return false;
        if (auto* n = qobject_cast<const QAbstractSpinBox*>(&m_box)) return !n->isReadOnly();
        if (auto* t = qobject_cast<const QLineEdit*>(&m_box)) return !t->isReadOnly();
        return true;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // Back from another window (the box that refused, a menu), the clerk is still in
        // the box: what it had when he came in stays kept.
        if (watched == &m_box && e->type() == QEvent::FocusIn) {
            const Qt::FocusReason why = static_cast<QFocusEvent*>(e)->reason();
            if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason) m_keep();
        }
        return false;
    }

private:
    QWidget& m_box;
    QString m_caption;
    std::function<QString()> m_typed;
    std::function<void()> m_keep, m_putBack;
    std::function<bool()> m_typedSince;
    std::function<void()> m_plain;
    std::function<QString(const QString&, const QString&)> m_outside;
    std::function<void()> m_keepTyped;
    std::optional<QString> m_taken;  // the text last read and taken
};

ScanGuard* guardOf(QObject* box)
{
    if (!box) return nullptr;
    for (QObject* child : box->children())
        if (auto* guard = dynamic_cast<ScanGuard*>(child)) return guard;
    return nullptr;
}

// The grid whose cell `w` is the editor of, when it is one and the cell is being typed into.
VSFlexGrid* editingGrid(QWidget* w)
{
    for (QWidget* p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget())
        if (auto* g = qobject_cast<VSFlexGrid*>(p)) return g->IsEditing() ? g : nullptr;
    return nullptr;
}

// The cell editor that holds `focus` (a combo's line edit is inside its combo): the
// widget of the grid's view port it is, or is in.
QWidget* cellEditor(QWidget* focus)
{
    for (QWidget* w = focus; w && w->parentWidget(); w = w->parentWidget())
        if (qobject_cast<QAbstractScrollArea*>(w->parentWidget()->parentWidget())) return w;
    return focus;
}

// The clerk leaves `focus` without a key the box or the cell sees itself (an access key,
// a click on what takes no focus, a save), for `at` when given (where he clicked, which
// inside the box or the cell's editor is no leaving): a guarded box reads what it holds,
// a cell being typed into commits it (its own checks refusing what they refuse).  True
// when refused.
bool refusedOnLeaving(QWidget* focus, QWidget* at = nullptr)
{
    const auto inside = [at](QWidget* holder) { return at && (at == holder || holder->isAncestorOf(at)); };
    if (ScanGuard* guard = guardOf(focus)) return !inside(focus) && guard->Refused();
    if (VSFlexGrid* g = editingGrid(focus)) return !inside(cellEditor(focus)) && !g->CommitEdit();
    return false;
}

// However the clerk leaves a guarded box, what it holds is read before he is elsewhere:
// seen here, before any filter of his form (a form that moves the focus on Enter, or a
// dialog whose Enter confirms it, would otherwise take the scan as a figure and go on).
//  - Enter (or Return) on the box;
//  - the focus going from it by Tab, Shift+Tab, a click or the form's own step (not to
//    another window: the box that refuses, a menu; nor as its window closes);
//  - an access key or other shortcut while it, or a cell being typed into, has the focus:
//    refused, the key does nothing (Alt+S saves nothing); a shortcut moves no focus from
//    the cell's editor before the button's click, so the cell is committed first;
//  - a press of the mouse elsewhere in its window, on what takes no focus too (a tool
//    button): refused, the press does nothing.
// Each refusal is one box: the box's text is put back, so that the focus coming back, or
// the event going on to a parent, finds a figure already read.
class LeavingGuardedBox : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(e)->key();
            if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
            ScanGuard* guard = watched->isWidgetType() ? guardOf(watched) : nullptr;
            return guard && guard->Refused();
        }
        case QEvent::FocusOut: {
            const Qt::FocusReason why = static_cast<QFocusEvent*>(e)->reason();
            if (why == Qt::ActiveWindowFocusReason || why == Qt::PopupFocusReason || why == Qt::NoFocusReason) return false;
            auto* left = watched->isWidgetType() ? static_cast<QWidget*>(watched) : nullptr;
            if (why == Qt::MouseFocusReason && left) noteClickFocus(*left);
            ScanGuard* guard = left ? guardOf(left) : nullptr;
            return guard && guard->Refused();
        }
        case QEvent::Shortcut: {
            // The box's own label's key leaves it not: the clerk is where the key goes,
            // with his figure to mend, and is told again when he does leave (each Alt+3
            // in 金额 raised the refusal anew).
            QWidget* focus = QApplication::focusWidget();
            if (auto* label = qobject_cast<QLabel*>(watched); label && label->buddy() && focus &&
                (label->buddy() == focus || label->buddy()->isAncestorOf(focus)) && guardOf(label->buddy()))
                return false;
            return refusedOnLeaving(focus);
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            auto* at = watched->isWidgetType() ? static_cast<QWidget*>(watched) : nullptr;
            if (!at) return false;
            if (clickRefusedAsFocusMoved(*at)) return true;
            QWidget* focus = QApplication::focusWidget();
            if (!focus || at->window() != focus->window()) return false;
            return refusedOnLeaving(focus, at);
        }
        default: return false;
        }
    }

private:
    // A click gives the focus to what it lands on before its press is delivered: the
    // box or cell left reads what it holds then (the box above, a cell by its editor's
    // commit).  What was refused on the way makes the press do nothing, as an access key
    // does, and the clerk goes back to the cell he was typing into.
    struct ClickFocus {
        QPointer<QWidget> to;      // where the click put the focus
        QPointer<VSFlexGrid> grid; // the grid whose cell it left, if any
        quint64 refusals = 0;      // refusals before it
    };
    ClickFocus m_click;

    void noteClickFocus(QWidget& left)
    {
        m_click = {QApplication::focusWidget(), editingGrid(&left), s_refusals};
    }
    bool clickRefusedAsFocusMoved(QWidget& at)
    {
        if (!m_click.to || at.window() != m_click.to->window()) return false;  // a press inside a box shown meanwhile
        const bool ours = &at == m_click.to || m_click.to->isAncestorOf(&at);
        const bool refused = ours && s_refusals != m_click.refusals;
        QPointer<VSFlexGrid> grid = m_click.grid;
        m_click = {};
        if (!refused) return false;
        if (grid && QApplication::focusWidget() != grid) grid->setFocus(Qt::OtherFocusReason);
        return true;
    }
};

void watchLeaving()
{
    static QPointer<LeavingGuardedBox> watcher;
    QCoreApplication* app = QCoreApplication::instance();
    if (watcher || !app) return;
    watcher = new LeavingGuardedBox(app);
    app->installEventFilter(watcher);
}
}  // namespace

ScannedFigure ScannedIntoFigure(const QString& typed)
{
    const QString text = typed.trimmed();
    if (!digitsOnly(text) || text.size() < kBarcodeDigits) return ScannedFigure::Figure;
    const bool known = GetSpIdBySpTm(text, true) != -1;
    if (known) return ScannedFigure::Barcode;
    return text.size() >= kBarcodeDigitsAlways && text.size() <= kBarcodeDigitsMost ? ScannedFigure::TooLong : ScannedFigure::Figure;
}

bool RefuseScannedFigure(const QString& caption, const QString& typed, const QString& module, const std::function<void()>& putBack)
{
    // What does not read whole as a figure is no figure either: it would be taken as 0
    // (or as the number it begins with) and stored so.  Empty is the clerk's 0.
    if (double v = 0; !typed.trimmed().isEmpty() && !conv::ReadTypedFigure(typed, v)) {
        ++s_refusals;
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
        ++s_refusals;
        if (putBack) putBack();
        ReportFailureInHandler(module, QStringLiteral("RefuseScannedFigure"));
        return true;  // told; the figure stays as it was
    }
    if (what == ScannedFigure::Figure) return false;
    ++s_refusals;
    const QString name = plainCaption(caption);
    const QString words = what == ScannedFigure::Barcode
                              ? QStringLiteral("“%1”中输入的“%2”是条形码，不是%1，未予接受。")
                              : QStringLiteral("“%1”中输入的“%2”位数太多，不像是%1（可能是扫描的条形码），未予接受。");
    if (putBack) putBack();
    MsgBox(words.arg(name, text), vb::vbOKOnly | vb::vbCritical, QStringLiteral("提示信息"));
    return true;
}

void RefuseScansIn(NumberBox& box, const QString& caption, std::function<bool(double)> feedsInRange)
{
    watchLeaving();
    box.SetKeepsTypedText(true);  // read whole when left, never a key dropped
    auto kept = std::make_shared<double>(box.Value());
    QPointer<QLineEdit> edit = box.findChild<QLineEdit*>();
    new ScanGuard(
        box, caption, [edit] { return edit ? edit->text() : QString(); }, [&box, kept] { *kept = box.Value(); },
        [&box, kept] {
            box.SetValue(*kept);
            box.selectAll();
        },
        [edit] { return edit && edit->isModified(); }, {},
        [&box, feedsInRange = std::move(feedsInRange)](const QString& name, const QString& typed) {
            // A text that reads is asked about here only (the others were refused before);
            // an emptied box keeps the figure it had, as the box itself does.
            double v = 0;
            if (!conv::ReadTypedFigure(typed, v)) return QString();
            if (box.Holds(typed, v)) {
                // An emptied box keeps its figure, and so the totals theirs.
                if (feedsInRange && !typed.trimmed().isEmpty() && !feedsInRange(v)) return kAmountRangeFault;
                return QString();
            }
            const QString least = conv::NumText(box.MinValue()), most = conv::NumText(box.MaxValue());
            if (box.decimals() == 0)
                return QStringLiteral("“%1”要是%2到%3之间的整数，输入的“%4”未予接受。").arg(name, least, most, typed.trimmed());
            return QStringLiteral("“%1”要在%2到%3之间，最多%4位小数，输入的“%5”未予接受。")
                .arg(name, least, most, QString::number(box.decimals()), typed.trimmed());
        },
        [&box, kept, edit] {
            if (!edit) return;
            const QString typed = edit->text();
            box.SetValue(*kept);
            // Read as no figure of the box's: its figure stays, also for a figure the box
            // holds that its totals do not (the spin box would take it again from the text).
            const QSignalBlocker quiet(edit.data());
            edit->setText(typed);
            edit->setModified(true);
            box.selectAll();
        });
}

void RefuseScansIn(TextBox& box, const QString& caption)
{
    watchLeaving();
    auto kept = std::make_shared<QString>(box.Text());
    new ScanGuard(
        box, caption, [&box] { return box.Text(); }, [&box, kept] { *kept = box.Text(); },
        [&box, kept] {
            box.SetText(*kept);
            box.selectAll();
        },
        [&box] { return box.isModified(); },
        [&box] {
            // A figure typed in full-width digits, or grouped by commas, goes on as the
            // program writes it.
            if (const QString plain = conv::TypedFigureText(box.Text()); plain != box.Text().trimmed()) box.SetText(plain);
        });
}

bool RefuseUncheckedFigures(QWidget& window)
{
    // Where the clerk is typing first: the save may not have moved the focus from there.
    if (QWidget* focus = QApplication::focusWidget(); focus && window.isAncestorOf(focus) && refusedOnLeaving(focus)) return true;
    for (QObject* o : window.findChildren<QObject*>())
        if (auto* guard = dynamic_cast<ScanGuard*>(o); guard && guard->RefusedIfTyped()) return true;
    for (VSFlexGrid* g : window.findChildren<VSFlexGrid*>())
        if (g->IsEditing() && !g->CommitEdit()) return true;
    return false;
}

bool RefuseScannedCell(VSFlexGrid& grd, int col, const QString& module)
{
    if (RefuseScannedFigure(grd.TextMatrix(grd.FixedRows() - 1, col), grd.EditText(), module)) return true;
    // The figure taken goes on in the program's own characters, without the commas that
    // group it, which every reading of the cell (Val) reads as the figure it is.
    if (const QString plain = conv::TypedFigureText(grd.EditText()); plain != grd.EditText().trimmed()) grd.SetEditText(plain);
    return false;
}

void RefuseScansInFigureColumns(VSFlexGrid& grd)
{
    QObject::connect(&grd, &VSFlexGrid::ValidateEdit, &grd, [&grd](int, int col, bool& cancel) {
        if (cancel || grd.ColIndent(col) != colclass::kInput || grd.ColDataType(col) != flex::flexDTDouble) return;
        if (RefuseScannedCell(grd, col, grd.window()->objectName())) cancel = true;
    });
}
