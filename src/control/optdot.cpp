#include "optdot.h"
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>

Optdot::Optdot(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::StrongFocus); }

void Optdot::setValue(bool v)
{
    if (v && parentWidget()) {
        for (auto* other : parentWidget()->findChildren<Optdot*>(QString(), Qt::FindDirectChildrenOnly))
            if (other != this && other->m_group == m_group && other->m_value) {
                other->m_value = false;
                other->update();
            }
    }
    m_value = v;
    update();
}

void Optdot::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QStyleOptionButton opt;
    opt.initFrom(this);
    opt.state |= m_value ? QStyle::State_On : QStyle::State_Off;
    opt.text = m_caption;
    style()->drawControl(QStyle::CE_RadioButton, &opt, &p, this);
}

void Optdot::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && isEnabled()) {
        setValue(true);
        emit Click();
    }
}

QSize Optdot::sizeHint() const { return QSize(fontMetrics().horizontalAdvance(m_caption) + 24, 20); }
