/*
 * Edits a report layout: a canvas, a tree and a property sheet are three views of the same
 * m_report. They share one selection, m_section and m_control, where a control of -1 means the
 * section itself. Init loads the layout and clears the selection, so it has to run once the file
 * name is set and before any editing. Mouse, sheet and tool bar end in the dialog's own methods,
 * which change m_report, refresh the views and set m_dirty; a successful save clears it again.
 */
#include "printing/designer/frmsys_RpxDesigner.h"
#include "grids/scannedfigure.h"
#include "platform/bands.h"
#include "platform/conv.h"
#include "platform/filesystem.h"
#include "platform/formregistry.h"
#include "platform/msgbox.h"
#include <QFileInfo>
#include <cmath>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
const QString kDesignerTip = QStringLiteral("提示信息");
constexpr double kDesignScale = 96.0 / 1440.0;  // screen pixels per twip
constexpr int kBandStrip = 18;                  // the strip that names a section, pixels
const bool kDesignerRegistered = TVRN_REGISTER_FORM(frmsys_RpxDesigner);

// The text serves twice: the tree and the Type row show it, and AddControl uses it as the stem of
// new names, so changing "Line" here also changes "Line1". The switch has no default, and a value
// outside the listed kinds gives an empty string.
QString designKindName(layout::ControlKind k)
{
    switch (k) {
    case layout::ControlKind::Label: return QStringLiteral("Label");
    case layout::ControlKind::Field: return QStringLiteral("Field");
    case layout::ControlKind::Line: return QStringLiteral("Line");
    case layout::ControlKind::Rectangle: return QStringLiteral("Shape");
    case layout::ControlKind::Image: return QStringLiteral("Image");
    case layout::ControlKind::PageNumber: return QStringLiteral("PageNumber");
    case layout::ControlKind::PageCount: return QStringLiteral("PageCount");
    case layout::ControlKind::Data: return QStringLiteral("DataControl");
    }
    return QString();
}
} // namespace

// The page canvas: each section under a strip with its name, its controls as they
// print.  A press selects, a drag moves, a drag from the lower right corner resizes.
class RpxCanvas : public QWidget {
public:
    explicit RpxCanvas(frmsys_RpxDesigner* owner) : QWidget(owner), m_d(owner)
    {
        setObjectName(QStringLiteral("ardRpxDesigner"));
        // With tracking on, move events also arrive while no button is down; mouseMoveEvent has to
        // filter those out.
        setMouseTracking(true);
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, QColor(236, 236, 236));
        setPalette(p);
    }
    // The canvas is as wide as the page without its left and right margins, and as high as the
    // sections with their strips. The 2 extra pixels leave room at the right and lower edges.
    QSize sizeHint() const override
    {
        const auto& r = m_d->m_report;
        int h = 0;
        for (const auto& s : r.sections) h += kBandStrip + px(s.height);
        return {px(r.page.SizeTwips().width() - r.page.left - r.page.right) + 2, h + 2};
    }
    // Rounds to the nearest pixel: 1440 twips give 96, 300 give 20 and 15 give 1.
    static int px(int twips) { return int(twips * kDesignScale + 0.5); }
    // Returns where the white body of section i starts, below its own strip. With a first section
    // of 300 twips, section 0 starts at 18 and section 1 at 18 + 20 + 18 = 56. Painting and hit
    // testing both rely on it, so they agree on the place.
    int sectionTop(int i) const
    {
        int y = 0;
        for (int k = 0; k < i; ++k) y += kBandStrip + px(m_d->m_report.sections[size_t(k)].height);
        return y + kBandStrip;
    }
    QRect controlRect(int s, int c) const
    {
        const QRect& r = m_d->m_report.sections[size_t(s)].controls[size_t(c)].rect;
        return QRect(px(r.left()), sectionTop(s) + px(r.top()), std::max(3, px(r.width())), std::max(3, px(r.height())));
    }
    // Needed after a change of section height. The scroll area does not resize its widget, so the
    // canvas has to take its new size itself; update covers the case where the size stays the
    // same.
    void relayout()
    {
        setMinimumSize(sizeHint());
        resize(sizeHint());
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter g(this);
        const auto& r = m_d->m_report;
        const int width = sizeHint().width();
        for (size_t i = 0; i < r.sections.size(); ++i) {
            const auto& s = r.sections[i];
            const int top = sectionTop(int(i));
            // The strip is highlighted only while the section itself is selected, not while one of
            // its controls is.
            g.fillRect(QRect(0, top - kBandStrip, width, kBandStrip), int(i) == m_d->m_section && m_d->m_control < 0
                                                                           ? QColor(170, 200, 240)
                                                                           : QColor(200, 200, 200));
            g.setPen(Qt::black);
            g.drawText(QRect(4, top - kBandStrip, width - 8, kBandStrip), Qt::AlignVCenter | Qt::AlignLeft, s.name);
            g.fillRect(QRect(0, top, width, px(s.height)), Qt::white);
            for (size_t c = 0; c < s.controls.size(); ++c) {
                const auto& ctl = s.controls[c];
                const QRect cr = controlRect(int(i), int(c));
                if (ctl.kind == layout::ControlKind::Line) {
                    g.setPen(QPen(Qt::black, 1));
                    g.drawLine(cr.left(), cr.top(), cr.right(), cr.top());
                } else if (ctl.kind == layout::ControlKind::Rectangle) {
                    g.setPen(QPen(Qt::black, 1));
                    // A picture is drawn only if its bare name is usable and the file loads from
                    // the report's folder. Otherwise the control falls through to the last branch
                    // and shows as a dotted box with its name, so it can still be selected.
                    g.drawRect(cr);
                } else if (ctl.kind == layout::ControlKind::Image && !SafeFileName(ctl.picture).isEmpty() &&
                           !QPixmap(r.folder + SafeFileName(ctl.picture)).isNull()) {
                    g.drawPixmap(cr, QPixmap(r.folder + SafeFileName(ctl.picture)));
                } else {
                    QFont f = font();
                    f.setFamily(layout::InstalledFontFamily(ctl.font.family));
                    f.setPointSizeF(ctl.font.size);
                    f.setBold(ctl.font.bold);
                    g.setFont(f);
                    g.setPen(QPen(QColor(150, 150, 150), 1, Qt::DotLine));
                    g.drawRect(cr);
                    g.setPen(ctl.kind == layout::ControlKind::Data ? QColor(120, 120, 120) : Qt::black);
                    // A bound field shows its data field in brackets, an unbound one its own name.
                    // Images and data controls show their names, the remaining kinds their
                    // caption.
                    const QString text = ctl.kind == layout::ControlKind::Field ? (ctl.field.isEmpty() ? ctl.name : u'[' + ctl.field + u']')
                                         : ctl.kind == layout::ControlKind::Image || ctl.kind == layout::ControlKind::Data
                                             ? ctl.name
                                             : ctl.text;
                    g.drawText(cr.adjusted(2, 0, -2, 0), int(ctl.align) | Qt::TextSingleLine, text);
                }
                if (int(i) == m_d->m_section && int(c) == m_d->m_control) {
                    g.setPen(QPen(QColor(0, 90, 200), 2));
                    g.setBrush(Qt::NoBrush);
                    g.drawRect(cr.adjusted(-1, -1, 1, 1));
                    // The 7 by 7 handle is centred on the lower right corner, the point from which
                    // mousePressEvent measures whether a drag resizes.
                    g.fillRect(QRect(cr.bottomRight() - QPoint(3, 3), QSize(7, 7)), QColor(0, 90, 200));
                }
            }
        }
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        const QPoint p = e->position().toPoint();
        const auto& r = m_d->m_report;
        // Sections and controls are searched backwards, the reverse of the painting order, so
        // where controls overlap the one drawn on top is selected.
        for (int s = int(r.sections.size()) - 1; s >= 0; --s) {
            for (int c = int(r.sections[size_t(s)].controls.size()) - 1; c >= 0; --c) {
                // The area that takes the press is a few pixels larger than the control, which
                // makes thin lines easier to catch.
                const QRect cr = controlRect(s, c).adjusted(-3, -3, 4, 4);
                if (!cr.contains(p)) continue;
                m_d->Select(s, c);
                m_drag = p;
                // The distance is the sum of both axes: a press 5 pixels across and 3 down from
                // the corner gives 8 and resizes, 5 and 4 gives 9 and moves. The choice holds
                // until the next press on a control.
                m_resizing = (controlRect(s, c).bottomRight() - p).manhattanLength() <= 8;
                m_dragging = true;
                return;
            }
            const int top = sectionTop(s);
            // No control of this section was hit, so its strip or its empty body selects the
            // section. No drag starts here.
            if (p.y() >= top - kBandStrip && p.y() < top + px(r.sections[size_t(s)].height)) {
                m_d->Select(s, -1);
                return;
            }
        }
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        if (!m_dragging || !(e->buttons() & Qt::LeftButton)) return;
        const QPoint p = e->position().toPoint(), d = p - m_drag;
        // Turns the pixels moved since the last step back into twips: 10 pixels are 150 twips.
        const int dx = int(d.x() / kDesignScale), dy = int(d.y() / kDesignScale);
        if (dx == 0 && dy == 0) return;
        if (m_resizing) m_d->ResizeSelected(dx, dy);
        else m_d->MoveSelected(dx, dy);
        // MoveSelected and ResizeSelected add to the current rectangle, so the next step must
        // count from here; measured from the first press, the same distance would be added again
        // and again.
        m_drag = p;
    }
    void mouseReleaseEvent(QMouseEvent*) override { m_dragging = false; }

private:
    frmsys_RpxDesigner* m_d;
    QPoint m_drag;
    bool m_dragging = false, m_resizing = false;
};

// Builds and connects the widgets but reads no layout; the views stay empty until Init runs.
frmsys_RpxDesigner::frmsys_RpxDesigner(QWidget* parent) : QDialog(parent)
{
    (void)kDesignerRegistered;
    setObjectName(QStringLiteral("frmsys_RpxDesigner"));
    setWindowTitle(QStringLiteral("RPX报表编辑器"));
    // The title bar gets a maximize button but no close button, so the dialog is left by btnExit
    // or Esc, and both ask about unsaved changes.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint);
    setWindowState(Qt::WindowMaximized);
    resize(1100, 720);
    auto* title = new QLabel(QStringLiteral("RPX报表编辑器"), this);
    title->setObjectName(QStringLiteral("lblTitle"));
    QFont big = title->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    title->setFont(big);
    txtRpxFile = new QLineEdit(this);
    txtRpxFile->setObjectName(QStringLiteral("txtRpxFile"));
    txtRpxFile->setReadOnly(true);
    btnExit = new QPushButton(QStringLiteral("关闭(&U)"), this);
    btnExit->setObjectName(QStringLiteral("btnExit"));
    // Push buttons in a dialog are automatic default buttons unless told otherwise, and Enter
    // would then press this one and leave the editor.
    btnExit->setAutoDefault(false);
    abrToolBar = new ActiveBar(this, QStringLiteral("abrToolBar"));
    Band* file = abrToolBar->AddBand(QStringLiteral("bndFile"), Band::ToolBand, QStringLiteral("文件"));
    // The tool bar's buttons take no focus: their letters are the keyboard's way to them.
    file->AddTool(QStringLiteral("mnuFileSave"), QStringLiteral("保存(&S)"));
    file->AddTool(QStringLiteral("mnuAddLabel"), QStringLiteral("添加标签(&L)"));
    file->AddTool(QStringLiteral("mnuAddField"), QStringLiteral("添加字段(&F)"));
    file->AddTool(QStringLiteral("mnuAddLine"), QStringLiteral("添加直线(&I)"));
    file->AddTool(QStringLiteral("mnuAddImage"), QStringLiteral("添加图片(&P)"));
    file->AddTool(QStringLiteral("mnuDeleteControl"), QStringLiteral("删除控件(&D)"));
    connect(abrToolBar, &ActiveBar::ToolClick, this, &frmsys_RpxDesigner::onTool);

    ardRpxDesigner = new RpxCanvas(this);
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(ardRpxDesigner);
    // The canvas keeps the size that relayout gives it, and the scroll bars follow from that.
    scroll->setWidgetResizable(false);
    scroll->setBackgroundRole(QPalette::Mid);
    tvwLayout = new QTreeWidget(this);
    tvwLayout->setObjectName(QStringLiteral("tvwLayout"));
    tvwLayout->setHeaderHidden(true);
    PropList1 = new QTableWidget(0, 2, this);
    PropList1->setObjectName(QStringLiteral("PropList1"));
    PropList1->setHorizontalHeaderLabels({QStringLiteral("属性"), QStringLiteral("值")});
    PropList1->verticalHeader()->hide();
    PropList1->horizontalHeader()->setStretchLastSection(true);
    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("tabSide"));
    auto* side = new QSplitter(Qt::Vertical, tabs);
    side->addWidget(tvwLayout);
    side->addWidget(PropList1);
    tabs->addTab(side, QStringLiteral("属性"));
    auto* split = new QSplitter(Qt::Horizontal, this);
    split->addWidget(scroll);
    split->addWidget(tabs);
    // Extra width goes to the canvas, the side panel keeps its own.
    split->setStretchFactor(0, 1);
    split->setSizes({760, 320});
    // Behind the panels, out of sight: fits the report footer to its controls.
    Command1 = new QPushButton(QStringLiteral("Command1"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->hide();

    auto* head = new QHBoxLayout;
    head->addWidget(title);
    head->addSpacing(20);
    head->addWidget(new QLabel(QStringLiteral("正在编辑："), this));
    head->addWidget(txtRpxFile, 1);
    head->addWidget(btnExit);
    auto* v = new QVBoxLayout(this);
    v->addLayout(head);
    if (Band* b = abrToolBar->FindBand(QStringLiteral("bndFile")); b && b->ToolBar()) v->addWidget(b->ToolBar());
    v->addWidget(split, 1);

    connect(btnExit, &QPushButton::clicked, this, &frmsys_RpxDesigner::btnExit_Click);
    connect(Command1, &QPushButton::clicked, this, &frmsys_RpxDesigner::Command1_Click);
    // Clearing or refilling the tree fires this signal too, at times without an item. The
    // m_filling test keeps fillTree from calling back into Select, which would call fillTree
    // again.
    connect(tvwLayout, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* i) {
        if (m_filling || !i) return;
        Select(i->data(0, Qt::UserRole).toInt(), i->data(0, Qt::UserRole + 1).toInt());
    });
    // cellChanged also fires for cells written by fillProps; onPropEdited drops those while
    // m_filling is set.
    connect(PropList1, &QTableWidget::cellChanged, this, &frmsys_RpxDesigner::onPropEdited);
}

// Starts over for the file in mstrRpxFile. The selection is cleared before the views are filled,
// because its indexes belong to the previous report. If loading fails the user is told and
// m_loaded stays false, which stops AddControl and mnuFileSave_Click.
void frmsys_RpxDesigner::Init()
{
    mblnIsChanged = false;
    m_dirty = false;
    m_section = m_control = -1;
    QString why;
    m_report = layout::Report();
    m_loaded = layout::LoadLayout(mstrRpxFile, m_report, &why);
    if (!m_loaded)
        MsgBox(QStringLiteral("报表格式“") + QFileInfo(mstrRpxFile).fileName() + QStringLiteral("”无法打开，不能编辑。"), vb::vbExclamation,
               kDesignerTip);
    fillTree();
    fillProps();
    ardRpxDesigner->relayout();
}

// Last step of an edit, called once m_report holds its new state: the canvas works out its size
// and its painting from the report.
void frmsys_RpxDesigner::changed()
{
    m_dirty = true;
    ardRpxDesigner->relayout();
}

// Rebuilds the whole tree, since adding or deleting shifts the control indexes kept in its items.
// UserRole holds the section index and UserRole + 1 the control index, or -1 for a section; the
// selection handler in the constructor reads the same two roles.
void frmsys_RpxDesigner::fillTree()
{
    m_filling = true;
    tvwLayout->clear();
    for (size_t s = 0; s < m_report.sections.size(); ++s) {
        auto* si = new QTreeWidgetItem(tvwLayout, {m_report.sections[s].name});
        si->setData(0, Qt::UserRole, int(s));
        si->setData(0, Qt::UserRole + 1, -1);
        for (size_t c = 0; c < m_report.sections[s].controls.size(); ++c) {
            const auto& ctl = m_report.sections[s].controls[c];
            auto* ci = new QTreeWidgetItem(si, {ctl.name + QStringLiteral(" (") + designKindName(ctl.kind) + u')'});
            ci->setData(0, Qt::UserRole, int(s));
            ci->setData(0, Qt::UserRole + 1, int(c));
            // Puts the highlight back on the shared selection. m_filling is still set, so this
            // does not count as a choice by the user.
            if (int(s) == m_section && int(c) == m_control) tvwLayout->setCurrentItem(ci);
        }
        if (int(s) == m_section && m_control < 0) tvwLayout->setCurrentItem(si);
    }
    tvwLayout->expandAll();
    m_filling = false;
}

// Rebuilds the sheet for the selection. The row names double as the property names that
// SetProperty compares, so a name changed here has to change there as well. Without a valid
// section the sheet stays empty.
void frmsys_RpxDesigner::fillProps()
{
    m_filling = true;
    PropList1->setRowCount(0);
    auto row = [&](const QString& name, const QString& value, bool editable = true) {
        const int r = PropList1->rowCount();
        PropList1->insertRow(r);
        auto* n = new QTableWidgetItem(name);
        // Without the editable flag the name column cannot be typed into; read-only values such as
        // Type are locked the same way.
        n->setFlags(Qt::ItemIsEnabled);
        PropList1->setItem(r, 0, n);
        auto* v = new QTableWidgetItem(value);
        if (!editable) v->setFlags(Qt::ItemIsEnabled);
        PropList1->setItem(r, 1, v);
    };
    if (m_section >= 0 && m_section < int(m_report.sections.size())) {
        const auto& s = m_report.sections[size_t(m_section)];
        // A section offers its height only; its name is shown but locked.
        if (m_control < 0) {
            row(QStringLiteral("Name"), s.name, false);
            row(QStringLiteral("Height"), QString::number(s.height));
        } else {
            const auto& c = s.controls[size_t(m_control)];
            row(QStringLiteral("Name"), c.name);
            row(QStringLiteral("Type"), designKindName(c.kind), false);
            if (c.kind == layout::ControlKind::Label || c.kind == layout::ControlKind::PageNumber) row(QStringLiteral("Caption"), c.text);
            if (c.kind == layout::ControlKind::Field) row(QStringLiteral("DataField"), c.field);
            if (c.kind == layout::ControlKind::Image) row(QStringLiteral("Picture"), c.picture);
            row(QStringLiteral("Left"), QString::number(c.rect.left()));
            row(QStringLiteral("Top"), QString::number(c.rect.top()));
            row(QStringLiteral("Width"), QString::number(c.rect.width()));
            row(QStringLiteral("Height"), QString::number(c.rect.height()));
            if (c.kind != layout::ControlKind::Line && c.kind != layout::ControlKind::Image) {
                row(QStringLiteral("FontSize"), QString::number(c.font.size));
                row(QStringLiteral("FontBold"), c.font.bold ? QStringLiteral("True") : QStringLiteral("False"));
            }
        }
    }
    m_filling = false;
}

// Takes edits of the value column only, and passes them on with the name from the same row.
void frmsys_RpxDesigner::onPropEdited(int r, int col)
{
    if (m_filling || col != 1) return;
    const QString name = PropList1->item(r, 0)->text(), value = PropList1->item(r, 1)->text();
    SetProperty(name, value);
}

// Checks one property as text and stores it in the selected section or control. Returns true if
// the value was accepted; a refused value leaves the report untouched and the sheet is refilled to
// show the old one.
bool frmsys_RpxDesigner::SetProperty(const QString& name, const QString& value)
{
    if (m_section < 0 || m_section >= int(m_report.sections.size())) return false;
    auto& s = m_report.sections[size_t(m_section)];
    auto refuse = [this] {
        // Queued, because this runs inside the cellChanged signal and fillProps removes the very
        // cells being edited.
        QMetaObject::invokeMethod(this, [this] { fillProps(); }, Qt::QueuedConnection);
        return false;
    };
    // A size, a place or a font size is read as every figure a clerk types: one that does
    // not read whole ("1e3", "0x10") is told in one box, the property as it was.
    const bool figure = name == QStringLiteral("Left") || name == QStringLiteral("Top") || name == QStringLiteral("Width") ||
                        name == QStringLiteral("Height") || name == QStringLiteral("FontSize");
    if (figure && RefuseScannedFigure(name, value, objectName())) return refuse();
    double typed = 0;
    bool ok = figure && conv::ReadTypedFigure(value, typed);
    const double whole = conv::RoundHalfEven(typed);
    // Places and sizes must be whole and fit an int, while a font size may have a fraction. So
    // 12.5 is refused for Left but accepted for FontSize, which takes typed and not number.
    if (ok && (whole != typed || std::fabs(whole) > 2147483647.0)) ok = name == QStringLiteral("FontSize");
    const int number = ok ? int(whole) : 0;
    if (m_control < 0) {
        if (name != QStringLiteral("Height") || !ok) return refuse();
        SetSectionHeight(m_section, number);
        return true;
    }
    auto& c = s.controls[size_t(m_control)];
    if (name == QStringLiteral("Name")) {
        // A blank name is refused, other names are stored without outer spaces. The tree shows the
        // name and has to be refilled.
        if (value.trimmed().isEmpty()) return refuse();
        c.name = value.trimmed();
        fillTree();
    } else if (name == QStringLiteral("Caption")) {
        c.text = value;
    } else if (name == QStringLiteral("DataField")) {
        c.field = value.trimmed();
    } else if (name == QStringLiteral("Picture")) {
        // A picture lies beside its template: a bare file name only.
        const QString bare = SafeFileName(value.trimmed());
        // An empty value is allowed and clears the picture. A name that SafeFileName would alter
        // is refused with a message, not quietly changed.
        if (!value.trimmed().isEmpty() && (bare.isEmpty() || bare != value.trimmed())) {
            MsgBox(QStringLiteral("图片只能是报表格式文件所在文件夹中的文件，请只填写文件名。"), vb::vbOKOnly, kDesignerTip);
            return refuse();
        }
        c.picture = bare;
    } else if (name == QStringLiteral("FontSize")) {
        const double size = typed;
        // Accepts sizes above 0 and up to 200.
        if (!ok || size <= 0 || size > 200) return refuse();
        c.font.size = size;
    } else if (name == QStringLiteral("FontBold")) {
        // True in upper or lower case sets bold; other text, such as "yes", stores False.
        c.font.bold = value.trimmed().compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0;
    } else if (name == QStringLiteral("Left") || name == QStringLiteral("Top") || name == QStringLiteral("Width") ||
               name == QStringLiteral("Height")) {
        // Left and Top run from 0 to 100000, Width and Height from 1 to 100000.
        if (!ok || number < 0 || ((name == QStringLiteral("Width") || name == QStringLiteral("Height")) && number < 1) || number > 100000)
            return refuse();
        // moveLeft and moveTop shift the rectangle and keep its size; setLeft and setTop would
        // drag the edge and change the width or height.
        if (name == QStringLiteral("Left")) c.rect.moveLeft(number);
        else if (name == QStringLiteral("Top")) c.rect.moveTop(number);
        else if (name == QStringLiteral("Width")) c.rect.setWidth(number);
        else c.rect.setHeight(number);
    } else {
        return refuse();
    }
    changed();
    // The sheet shows the stored value; refilled after the edit that changed it ends.
    QMetaObject::invokeMethod(this, [this] { fillProps(); }, Qt::QueuedConnection);
    return true;
}

// Sets the selection for all three views. The indexes are stored first because fillTree and
// fillProps read them. No size changes, so a repaint of the canvas is enough.
void frmsys_RpxDesigner::Select(int section, int control)
{
    m_section = section;
    m_control = control;
    fillTree();
    fillProps();
    ardRpxDesigner->update();
}

// Adds a control to the selected section, or to the first one if none is selected, and selects it.
// Does nothing without a loaded layout that has sections.
void frmsys_RpxDesigner::AddControl(layout::ControlKind kind)
{
    if (!m_loaded || m_report.sections.empty()) return;
    if (m_section < 0) m_section = 0;
    auto& s = m_report.sections[size_t(m_section)];
    layout::Control c;
    c.kind = kind;
    const QString stem = designKindName(kind);
    int n = 1;
    // Names are compared across all sections and without regard to case: with "Label1" and
    // "label2" present, the next label becomes "Label3".
    auto taken = [&](const QString& name) {
        for (const auto& sec : m_report.sections)
            for (const auto& other : sec.controls)
                if (other.name.compare(name, Qt::CaseInsensitive) == 0) return true;
        return false;
    };
    while (taken(stem + QString::number(n))) ++n;
    c.name = stem + QString::number(n);
    c.text = kind == layout::ControlKind::Label ? c.name : QString();
    // The offset applies to both axes and starts again after eight: 3 controls give 360 twips, 8
    // give 0.
    const int step = 120 * int(s.controls.size() % 8);  // each new one a little lower, not hiding the last
    c.rect = QRect(step, step, kind == layout::ControlKind::Line ? 3000 : 1440, kind == layout::ControlKind::Line ? 15 : 300);
    s.controls.push_back(c);
    // QRect::bottom() is the last row inside, hence the + 1. A control at 120 with height 300 has
    // its bottom at 419 and needs a section of 420.
    if (s.height < c.rect.bottom() + 1) s.height = c.rect.bottom() + 1;
    m_control = int(s.controls.size() - 1);
    fillTree();
    fillProps();
    changed();
}

// Removes the selected control and returns whether it did. Data controls are refused with a
// message.
bool frmsys_RpxDesigner::DeleteSelected()
{
    if (m_section < 0 || m_control < 0) return false;
    auto& s = m_report.sections[size_t(m_section)];
    if (s.controls[size_t(m_control)].kind == layout::ControlKind::Data) {
        MsgBox(QStringLiteral("该控件是保证报表正常工作的必要控件，不能删除。"), vb::vbOKOnly, kDesignerTip);
        return false;
    }
    s.controls.erase(s.controls.begin() + m_control);
    // The controls behind the erased one have moved down by one index, so the old value would
    // point at a neighbour; the selection goes back to the section.
    m_control = -1;
    fillTree();
    fillProps();
    changed();
    return true;
}

// Limits the height to 0 to 30000 twips, so 40000 becomes 30000. An unchanged height returns early
// and does not mark the layout as changed.
void frmsys_RpxDesigner::SetSectionHeight(int section, int twips)
{
    if (section < 0 || section >= int(m_report.sections.size())) return;
    auto& s = m_report.sections[size_t(section)];
    const int h = std::clamp(twips, 0, 30000);
    if (s.height == h) return;
    s.height = h;
    if (section == m_section && m_control < 0) fillProps();
    changed();
}

// Shifts the selected control by twips and keeps its size. Its left and top edges stop at 0: from
// Left 100, a move of -150 ends at 0.
void frmsys_RpxDesigner::MoveSelected(int dx, int dy)
{
    if (m_section < 0 || m_control < 0) return;
    QRect& r = m_report.sections[size_t(m_section)].controls[size_t(m_control)].rect;
    r.moveTo(std::max(0, r.left() + dx), std::max(0, r.top() + dy));
    fillProps();
    changed();
}

// Adds to width and height while the top left corner stays. Neither goes below 15 twips, one pixel
// on screen, so a drag past the opposite edge cannot turn the rectangle over.
void frmsys_RpxDesigner::ResizeSelected(int dw, int dh)
{
    if (m_section < 0 || m_control < 0) return;
    QRect& r = m_report.sections[size_t(m_section)].controls[size_t(m_control)].rect;
    r.setWidth(std::max(15, r.width() + dw));
    r.setHeight(std::max(15, r.height() + dh));
    fillProps();
    changed();
}

// Writes only a loaded layout with changes. On failure m_dirty stays set, which btnExit_Click uses
// to see that nothing was written. mblnIsChanged then records that the file was saved at least
// once since Init.
void frmsys_RpxDesigner::mnuFileSave_Click()
{
    if (!m_loaded || !m_dirty) return;
    if (!layout::SaveLayout(mstrRpxFile, m_report)) {
        MsgBox(QStringLiteral("无法保存报表格式文件“") + QFileInfo(mstrRpxFile).fileName() + QStringLiteral("”，请确认该文件可以写入。"),
               vb::vbExclamation, kDesignerTip);
        return;
    }
    m_dirty = false;
    mblnIsChanged = true;
}

void frmsys_RpxDesigner::btnExit_Click()
{
    // Without changes there is no question. Answering no closes the dialog and drops the changes.
    if (m_dirty && MsgBox(QStringLiteral("当前报表格式文件已经被修改，是否保存其修改的内容？"), vb::vbYesNo + vb::vbQuestion,
                          QStringLiteral("是否保存")) == vb::vbYes) {
        mnuFileSave_Click();
        if (m_dirty) return;  // not written: the changes stay on screen
    }
    hide();
    accept();
}

// Ends through accept like the button, so Esc does not produce the rejected result of a plain
// dialog.
void frmsys_RpxDesigner::reject()
{
    // Esc leaves as 关闭 does: a changed layout is not dropped without the question.
    btnExit_Click();
}

// Sets the height of each section named ReportFooter to the lowest edge of its lines, labels,
// fields and images. A label at Top 120 with Height 300 gives 420; a footer without such controls
// gets 0.
void frmsys_RpxDesigner::Command1_Click()
{
    for (size_t i = 0; i < m_report.sections.size(); ++i) {
        const auto& s = m_report.sections[i];
        if (s.name.compare(QStringLiteral("ReportFooter"), Qt::CaseInsensitive) != 0) continue;
        int bottom = 0;
        for (const auto& c : s.controls) {
            if (c.kind == layout::ControlKind::Line) bottom = std::max(bottom, std::max(c.rect.top(), c.rect.bottom() + 1));
            else if (c.kind == layout::ControlKind::Label || c.kind == layout::ControlKind::Field ||
                     c.kind == layout::ControlKind::Image)
                bottom = std::max(bottom, c.rect.top() + c.rect.height());
        }
        // A footer that already fits stays unmarked, because SetSectionHeight ignores an equal
        // height.
        SetSectionHeight(int(i), bottom);
    }
}

// The tool name is lowered before the comparison, so the names here must be in lower case even
// though the constructor registers them in mixed case. Unknown names do nothing.
void frmsys_RpxDesigner::onTool(const QString& name)
{
    const QString n = name.toLower();
    if (n == QStringLiteral("mnufilesave")) mnuFileSave_Click();
    else if (n == QStringLiteral("mnuaddlabel")) AddControl(layout::ControlKind::Label);
    else if (n == QStringLiteral("mnuaddfield")) AddControl(layout::ControlKind::Field);
    else if (n == QStringLiteral("mnuaddline")) AddControl(layout::ControlKind::Line);
    else if (n == QStringLiteral("mnuaddimage")) AddControl(layout::ControlKind::Image);
    else if (n == QStringLiteral("mnudeletecontrol")) DeleteSelected();
}
