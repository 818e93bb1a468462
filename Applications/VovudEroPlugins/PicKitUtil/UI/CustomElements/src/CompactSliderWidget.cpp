/*
 * Shows a slider's label and spin box in one row over the slider, and keeps the mouse from the
 * spin box for about a second after the pointer reaches it. The first Enter on an armed spin box
 * starts the timer and makes the box transparent to the mouse, so that events go to what lies
 * beneath. OnTimeout makes it solid again; entering the label or leaving the widget cancels the
 * wait and arms it anew.
 */
#include <Korvel/VovudEro/PicKitUtil/CompactSliderWidget.h>

#include "ui_AbstractSliderWidget.h"

#include <Korvel/Util/WidgetStyle.h>
#include <Korvel/VovudEro/PropertyConstants.h>

#include <QCursor>
#include <QEvent>
#include <QHBoxLayout>
#include <QSpacerItem>

namespace Korvel::VovudEro
{
CompactSliderWidget::CompactSliderWidget(QWidget* parent, Qt::WindowFlags flags)
    : AbstractSliderWidget(parent, flags), m_timer(new QTimer(this))
{
    AbstractSliderWidget::setProperty("horizontalLayout", true);
    m_timer->setInterval(1000);
    connect(m_timer.data(), &QTimer::timeout, this, &CompactSliderWidget::OnTimeout);
    m_ui->label->installEventFilter(this);
}

CompactSliderWidget::~CompactSliderWidget() = default;

// Needs a layout already set on this widget. The setLayout at the end makes content the parent of
// the label and the spin box.
void CompactSliderWidget::ChangeLayoutToHorizontal()
{
    auto* content = new QFrame(m_ui->slider);
    content->setObjectName(QStringLiteral("contentFrame"));
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    QLayout* current = layout();
    current->removeWidget(m_ui->label);
    row->addWidget(m_ui->label);
    row->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    current->removeWidget(m_ui->spinBox);
    row->addWidget(m_ui->spinBox);
    content->setLayout(row);
}

void CompactSliderWidget::ResetSpinBoxState()
{
    m_armed = true;
    if (m_timer)
        m_timer->stop();
    SetTransparentForMouseEvents(false);
}

void CompactSliderWidget::SetTransparentForMouseEvents(bool transparent)
{
    m_ui->spinBox->setAttribute(Qt::WA_TransparentForMouseEvents, transparent);
}

void CompactSliderWidget::SetStateCustomHover(bool hovered)
{
    const QString text = hovered ? QStringLiteral("true") : QStringLiteral("false");
    Util::ApplyWidgetStyle(m_ui->label, text, PropertyConstants::HOVERED);
    Util::ApplyWidgetStyle(m_ui->spinBox, text, PropertyConstants::HOVERED);
}

bool CompactSliderWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Enter)
    {
        if (watched == m_ui->label)
            ResetSpinBoxState();
        else if (watched == m_ui->spinBox && m_ui->spinBox->isEnabled() && m_armed && !m_ui->spinBox->hasFocus())
        {
            if (m_timer)
                m_timer->start();
            // Cleared so that the Enter that follows the timeout goes through to the base filter
            // instead of starting the wait again.
            m_armed = false;
            SetTransparentForMouseEvents(true);
            event->accept();
            return true;
        }
    }
    return AbstractSliderWidget::eventFilter(watched, event);
}

void CompactSliderWidget::OnTimeout()
{
    // The timer repeats, so returning here while the wheel is in use just tries again a second
    // later.
    if (m_ui->slider->WheelInProcess())
        return;
    if (m_timer)
        m_timer->stop();
    SetTransparentForMouseEvents(false);
    // The window system then reports the pointer afresh to whatever lies under it now.
    const QPoint at = QCursor::pos();
    QCursor::setPos(at.x() + 1, at.y());
}

bool CompactSliderWidget::event(QEvent* event)
{
    if (event->type() == QEvent::Enter)
        SetStateCustomHover(true);
    else if (event->type() == QEvent::Leave)
    {
        ResetSpinBoxState();
        SetStateCustomHover(false);
    }
    return AbstractSliderWidget::event(event);
}
}
