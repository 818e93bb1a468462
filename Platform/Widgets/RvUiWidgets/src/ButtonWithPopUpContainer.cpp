/*
 * Holds appended widgets in a frame with the Qt::Popup window flag and places that frame beside
 * the button each time it is shown. The layout is the only record of the widgets, so indexes
 * follow its order and shift down after a removal.
 */
#include "RvUiWidgets/ButtonWithPopUpContainer.h"

#include <QApplication>
#include <QDesktopWidget>
#include <QFrame>
#include <QScreen>
#include <QVBoxLayout>

namespace Korvel::Rv::UI
{
ButtonWithPopUpContainer::ButtonWithPopUpContainer(QWidget* parent)
    : QToolButton(parent)
    , m_popup(new QFrame(this, Qt::Popup))
    , m_layout(new QVBoxLayout(m_popup))
{
    m_popup->setObjectName(QStringLiteral("popupContainer"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    connect(this, &QToolButton::clicked, this, [this] {
        if (m_showOnClick)
            ShowPopup();
    });
}

ButtonWithPopUpContainer::~ButtonWithPopUpContainer() = default;

void ButtonWithPopUpContainer::AppendWidget(QWidget* widget)
{
    if (!widget)
        return;
    m_layout->addWidget(widget);
    // A widget added to an already visible parent stays hidden until shown.
    widget->show();
}

void ButtonWithPopUpContainer::RemoveWidget(int index)
{
    QWidget* widget = GetWidget(index);
    if (!widget)
        return;
    m_layout->removeWidget(widget);
    widget->hide();
    // Deferred deletion lets a widget be removed from a handler of its own signal.
    widget->deleteLater();
}

int ButtonWithPopUpContainer::WidgetsCount() const
{
    return m_layout->count();
}

QWidget* ButtonWithPopUpContainer::GetWidget(int index) const
{
    if (index < 0 || index >= m_layout->count())
        return nullptr;
    return m_layout->itemAt(index)->widget();
}

void ButtonWithPopUpContainer::SetShowPopupOnClick(bool show)
{
    m_showOnClick = show;
}

bool ButtonWithPopUpContainer::IsShowPopupOnClick() const
{
    return m_showOnClick;
}

void ButtonWithPopUpContainer::ShowPopup()
{
    // The size must be settled before the position is worked out from it.
    m_popup->adjustSize();
    QPoint position = mapToGlobal(QPoint(0, height()));
    if (const QScreen* screen = QGuiApplication::screenAt(mapToGlobal(rect().center())))
    {
        const QRect area = screen->availableGeometry();
        const QSize size = m_popup->size();
        // QRect::bottom is one less than the true edge. With a bottom of 1079, a pop-up 200 high
        // at y 900 would reach 1100, past 1080, so it moves above the button.
        if (position.y() + size.height() > area.bottom() + 1)
            position.setY(mapToGlobal(QPoint(0, 0)).y() - size.height());
        // qMax keeps the range valid for a pop-up wider than the screen, which then starts at the
        // left edge.
        position.setX(qBound(area.left(), position.x(), qMax(area.left(), area.right() + 1 - size.width())));
    }
    m_popup->move(position);
    m_popup->show();
}

void ButtonWithPopUpContainer::HidePopup()
{
    m_popup->hide();
}

bool ButtonWithPopUpContainer::IsPopupVisible() const
{
    return m_popup->isVisible();
}

QFrame* ButtonWithPopUpContainer::GetPopup() const
{
    return m_popup;
}
}
