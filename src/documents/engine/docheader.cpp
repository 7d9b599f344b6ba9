#include "docnewform.h"
#include "forms/handlerguard.h"
#include "data/dal.h"
#include "data/globals.h"
#include "grids/combos.h"
#include "grids/headerchoices.h"
#include "grids/scannedfigure.h"
#include "platform/conv.h"
#include "platform/modal.h"
#include "platform/vsgrid.h"
#include "platform/widgets.h"
#include "popups/partnerpickers.h"
#include "popups/popupprotocol.h"
#include "rules/billnum.h"
#include "rules/textlimit.h"
#include "rules/codes.h"
#include "rules/mrzsz.h"
#include "platform/shopclock.h"
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

// The header of the entry form, built from the row's fields: the number box, the master
// combos (the partner's with its picker), the dates, the texts and the remark.

namespace {
QToolButton* docToolButton(QWidget* parent, const QString& name, const QString& tip)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(QStringLiteral("…"));
    b->setToolTip(tip);
    return b;
}
} // namespace

void DocNewForm::buildHeader()
{
    picTop = new QFrame(this);
    picTop->setObjectName(QStringLiteral("picTop"));
    picTop->setFrameStyle(QFrame::StyledPanel);
    auto* grid = new QGridLayout(picTop);
    int slot = 0;
    auto place = [&](const QString& label, QWidget* buddy, QLayoutItem* item, bool wide) {
        if (wide && slot % 3 != 0) slot += 3 - slot % 3;
        const int r = slot / 3, c = (slot % 3) * 2;
        auto* l = new QLabel(label, picTop);
        l->setBuddy(buddy);
        grid->addWidget(l, r, c);
        grid->addItem(item, r, c + 1, 1, wide ? 5 : 1);
        slot += wide ? 3 : 1;
    };
    auto withButton = [&](QWidget* w, QToolButton* b) {
        auto* h = new QHBoxLayout;
        h->setSpacing(2);
        h->addWidget(w, 1);
        h->addWidget(b);
        return h;
    };
    for (const DocHeaderField& f : m_row.header.fields) {
        const QString name = QString::fromLatin1(f.control);
        const QString label = QString::fromUtf8(f.label);
        QWidget* w = nullptr;
        QLayoutItem* item = nullptr;
        switch (f.kind) {
        case DocHeaderKind::Number: {
            txtNum = new TextBox(picTop, name);
            txtNum->SetMaxLength(kIndexedTextMaxLength);
            w = txtNum;
            btnRefreshNum = docToolButton(picTop, QStringLiteral("btnRefreshNum"), QStringLiteral("自动获取单号"));
            btnRefreshNum->setText(QStringLiteral("↻"));
            connect(btnRefreshNum, &QToolButton::clicked, this, [this] { btnRefreshNum_Click(); });
            connect(txtNum, &QLineEdit::editingFinished, this, [this] { WhenConnectionFree(this, GetMainConn(), [this] { CheckNum(); }); });
            // The number as the form sets it (a new one, 自动获取单号, a stored one).
            connect(txtNum, &QLineEdit::textChanged, this, [this](const QString& t) {
                if (!txtNum->hasFocus()) m_numHeld = t;
            });
            txtNum->installEventFilter(this);
            item = withButton(txtNum, btnRefreshNum);
            break;
        }
        case DocHeaderKind::Combo: {
            auto* cbo = new ComboBox(picTop, name);
            w = cbo;
            // A record added elsewhere meanwhile (基础资料) is offered at once.
            if (*f.table) OfferAddedMasterRecords(*cbo, QString::fromLatin1(f.table));
            if (name.compare(m_partnerCombo, Qt::CaseInsensitive) == 0) {
                // The partner box takes typed text, which its picker then searches for.
                cbo->setEditable(true);
                cbo->setInsertPolicy(QComboBox::NoInsert);
                // Enter reaches the box's text field, which has the focus (the combo only
                // gets it back when the field ignores it): the picker opens once.
                cbo->lineEdit()->installEventFilter(this);
                btnFindPartner = docToolButton(picTop, m_kind.partner == DocPartner::Customer ? QStringLiteral("btnFindKh")
                                                                                              : QStringLiteral("btnFindGys"),
                                               QString());
                connect(btnFindPartner, &QToolButton::clicked, this, [this] { btnFindPartner_Click(); });
                item = withButton(cbo, btnFindPartner);
            } else if (f.picker) {
                // A master with its own picker: typed text is the picker's search text.
                cbo->setEditable(true);
                cbo->setInsertPolicy(QComboBox::NoInsert);
                QToolButton* b = docToolButton(picTop, QString::fromLatin1(f.pickerButton), QString());
                connect(b, &QToolButton::clicked, this, [this, &f] { pickMaster(f); });
                item = withButton(cbo, b);
            }
            break;
        }
        case DocHeaderKind::Amount: {
            auto* n = new NumberBox(picTop, name);
            n->SetSpinButtons(false);
            RefuseScansIn(*n, QString::fromUtf8(f.label));
            w = n;
            break;
        }
        case DocHeaderKind::Date: {
            // Document dates carry the time of day, shown to the second.
            auto* d = new DatePicker(picTop, name, true);
            d->setDisplayFormat(QStringLiteral("yyyy年MM月dd日HH时mm分ss秒"));
            w = d;
            break;
        }
        case DocHeaderKind::Text: {
            auto* txt = new TextBox(picTop, name);
            txt->SetMaxLength(f.maxLength);
            w = txt;
            break;
        }
        case DocHeaderKind::Remark: {
            auto* txt = new TextBox(picTop, name);
            w = txt;
            btnEditBz = docToolButton(picTop, QStringLiteral("btnEditBz"), QStringLiteral("备注编辑器"));
            connect(btnEditBz, &QToolButton::clicked, this, [this] { btnEditBz_Click(); });
            item = withButton(txt, btnEditBz);
            break;
        }
        }
        m_controls.insert(name.toLower(), w);
        if (!item) {
            auto* h = new QHBoxLayout;
            h->addWidget(w);
            item = h;
        }
        if (f.kind == DocHeaderKind::Remark) {
            // The operator stands beside the last short fields, the remark on a line of its own.
            lblCzy = new QLabel(picTop);
            lblCzy->setObjectName(QStringLiteral("lblCzy"));
            lblCzy->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            auto* h = new QHBoxLayout;
            h->addWidget(lblCzy);
            place(QStringLiteral("操作员"), nullptr, h, false);
        }
        place(label, w, item, f.kind == DocHeaderKind::Remark);
    }
    for (int c = 1; c < 6; c += 2) grid->setColumnStretch(c, 1);
}

ComboBox* DocNewForm::Combo(const char* name) const
{
    return qobject_cast<ComboBox*>(m_controls.value(QString::fromLatin1(name).toLower()));
}
DatePicker* DocNewForm::DateBox(const char* name) const
{
    return qobject_cast<DatePicker*>(m_controls.value(QString::fromLatin1(name).toLower()));
}
TextBox* DocNewForm::TextBoxOf(const char* name) const
{
    return qobject_cast<TextBox*>(m_controls.value(QString::fromLatin1(name).toLower()));
}

long DocNewForm::PartnerId() const
{
    const ComboBox* c = Combo(m_partnerCombo.toLatin1().constData());
    return c && c->ListIndex() >= 0 ? c->ItemData(c->ListIndex()) : -1;
}

void DocNewForm::resetHeader()
{
    std::vector<CboTableFill> fills;
    for (const DocHeaderField& f : m_row.header.fields)
        if (f.kind == DocHeaderKind::Combo)
            fills.push_back({Combo(f.control), QString::fromLatin1(f.table), QString::fromLatin1(f.idColumn), QString::fromLatin1(f.textColumn),
                             QString::fromLatin1(f.order)});
    FillCbosFromTables(fills);  // every list in one read
    for (const DocHeaderField& f : m_row.header.fields)
        if (f.kind == DocHeaderKind::Combo)
            Combo(f.control)->SetEnabled(!f.locked);  // an empty list too: 补充数据 can still add its first record
    for (const DocHeaderField& f : m_row.header.fields) {
        if (f.kind != DocHeaderKind::Combo) continue;
        ComboBox* cbo = Combo(f.control);
        // A remembered record that has since been deleted selects nothing.
        const double remembered = GetMrzszIndex(QString::fromLatin1(f.remembered));
        cbo->SetListIndex(remembered < 0 ? -1 : GetCboIndexByItemData(*cbo, int(remembered)));
        if (cbo->ListIndex() < 0 && f.fallbackId >= 0) cbo->SetListIndex(GetCboIndexByItemData(*cbo, f.fallbackId));
        if (cbo->ListIndex() < 0 && cbo->isEditable()) cbo->setEditText(QString());
    }
    txtNum->SetText(GetNewBillNum(m_kind.Code()));
    txtNum->SetBackColor(QColor(255, 255, 255));
    txtNum->setToolTip(QString());
    const QDateTime now = ShopNow();
    for (const DocHeaderField& f : m_row.header.fields) {
        if (f.kind == DocHeaderKind::Date) DateBox(f.control)->SetValue(now.addDays(f.daysAfter));
        if (f.kind == DocHeaderKind::Text || f.kind == DocHeaderKind::Remark) TextBoxOf(f.control)->SetText(QString());
        if (f.kind == DocHeaderKind::Amount) AmountBox(f.control)->SetValue(0);
    }
    lblCzy->setText(pstrCurrentCzyName);
}

void DocNewForm::putHeader(DocDraft& d) const
{
    for (const DocHeaderField& f : m_row.header.fields) {
        const QString column = QString::fromLatin1(f.column);
        switch (f.kind) {
        case DocHeaderKind::Number: d.header.insert(column, txtNum->Text()); break;
        case DocHeaderKind::Combo: {
            const ComboBox* c = Combo(f.control);
            d.header.insert(column, qlonglong(c->ListIndex() >= 0 ? c->ItemData(c->ListIndex()) : -1));
            break;
        }
        case DocHeaderKind::Date: {
            // Stored to the second, and so compared with the opening date.
            QDateTime v = DateBox(f.control)->Value();
            v.setTime(QTime(v.time().hour(), v.time().minute(), v.time().second()));
            d.header.insert(column, v);
            break;
        }
        case DocHeaderKind::Text:
        case DocHeaderKind::Remark: d.header.insert(column, TextBoxOf(f.control)->Text()); break;
        case DocHeaderKind::Amount: d.header.insert(column, AmountBox(f.control)->Value()); break;
        }
    }
}

NumberBox* DocNewForm::AmountBox(const char* name) const
{
    return qobject_cast<NumberBox*>(m_controls.value(QString::fromLatin1(name).toLower()));
}

void DocNewForm::pickMaster(const DocHeaderField& f)
{
    ComboBox* cbo = Combo(f.control);
    const long id = cbo->ListIndex() >= 0 ? cbo->ItemData(cbo->ListIndex()) : -1;
    long chosen = id;
    // Cancelled or closed, the choice stays as it was.
    if (f.picker(id, cbo->currentText(), chosen)) cbo->SetListIndex(GetCboIndexByItemData(*cbo, int(chosen)));
}

void DocNewForm::CheckNum()
{
    // Run as the focus leaves the box, on the way to another command (保存): a read
    // that fails here is logged and the command reports it, once.
    QuietReports quiet;
    GuardedHandler(*this, "CheckNum", [this] {
        const QString num = txtNum->Text().trimmed();
        const QString numCol = QString::fromLatin1(m_kind.headStem) + QStringLiteral("Num");
        // The stored document's own number never counts as taken: the one edited, or the
        // one the New form saved just now, whose save locks the header and so takes the
        // focus from the number.
        const bool taken = !num.isEmpty() && (mdblId > 0 ? ValueIsExistInMainDB4Edit(m_kind.HeadTable(), numCol, num,
                                                                                     QString::fromLatin1(m_kind.headStem) + QStringLiteral("Id"), mdblId)
                                                         : ValueIsExistInMainDB(m_kind.HeadTable(), numCol, num));
        txtNum->SetBackColor(taken ? QColor(255, 0, 0) : QColor(255, 255, 255));
        txtNum->setToolTip(taken ? QStringLiteral("“单号”已经被占用；") : QString());
    });
}

void DocNewForm::btnRefreshNum_Click()
{
    txtNum->SetText(GetNewBillNum(m_kind.Code()));
    CheckNum();
}

void DocNewForm::btnFindPartner_Click()
{
    if (ComboBox* cbo = Combo(m_partnerCombo.toLatin1().constData()))
        PickPartnerIntoCombo(*cbo, m_kind.partner == DocPartner::Customer);
}

bool DocNewForm::takeScanFromNum()
{
    const QString typed = txtNum->Text();
    if (IsSaved() || !m_row.save.hasLines || typed == m_numHeld) return false;
    const QString scan = typed.startsWith(m_numHeld) ? typed.mid(m_numHeld.size()) : typed;
    long spId = -1;  // stays so when the read fails (told): the box keeps what was typed
    GuardedHandler(*this, "txtNum_KeyPress", [&] { spId = m_grid->ScannedGoods(scan); });
    if (spId == -1) {
        // Entered, the typed number is the box's: a scan after it runs in after it.
        m_numHeld = typed;
        return false;
    }
    txtNum->SetText(m_numHeld);
    m_grid->TakeScan(spId, scan);
    return true;
}

bool DocNewForm::eventFilter(QObject* o, QEvent* e)
{
    if (o == txtNum) {
        if (e->type() == QEvent::FocusIn) m_numHeld = txtNum->Text();
        if (e->type() != QEvent::KeyPress) return QWidget::eventFilter(o, e);
        auto* k = static_cast<QKeyEvent*>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (enter && (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && takeScanFromNum()) return true;
        return QWidget::eventFilter(o, e);
    }
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        const Qt::KeyboardModifiers shift = k->modifiers() & ~Qt::KeypadModifier;
        if (m_row.counter && enter && (o == txtQtfy || o == txtSd || o == grdMx)) {
            if (o == grdMx) {
                // Ctrl alone with Enter; any other Enter is the grid's own.
                if (shift != Qt::ControlModifier) return QWidget::eventFilter(o, e);
                txtSd->setFocus();
            } else if (shift == Qt::NoModifier) {
                // Enter moves on without saving: the operator saves with the button.
                (o == txtQtfy ? static_cast<QWidget*>(txtSd) : static_cast<QWidget*>(btnSave))->setFocus();
            } else {
                return QWidget::eventFilter(o, e);
            }
            return true;
        }
        if (enter && PartnerId() < 0) btnFindPartner_Click();
    }
    return QWidget::eventFilter(o, e);  // the key goes on to the combo unchanged
}

void DocNewForm::btnEditBz_Click()
{
    if (TextBox* bz = TextBoxOf("txtBz")) EditBillBz(objectName(), txtNum->Text(), *bz);
}
