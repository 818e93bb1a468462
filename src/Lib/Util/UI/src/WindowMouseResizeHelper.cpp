/*
 * Resizes a window by its borders through an application-wide event filter. While no button is
 * pressed, moves only choose the cursor shape for the border under the pointer. A press stores the
 * window geometry and the grabbed edges, later moves compute a new geometry from that stored one,
 * and the release forgets the edges and restores the arrow cursor.
 */
#include "UtilUI/WindowMouseResizeHelper.h"

#include <QApplication>
#include <QMouseEvent>

#include <algorithm>

namespace Korvel::Rv::UI::Util
{
WindowMouseResizeHelper::WindowMouseResizeHelper(QWidget* window)
    : QObject(window)
    , m_window(window)
{
    // Without tracking, Qt reports moves over the window only while a button is held, and the
    // cursor would not change on hover.
    window->setAttribute(Qt::WA_MouseTracking);
    qApp->installEventFilter(this);
}

WindowMouseResizeHelper::~WindowMouseResizeHelper()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

WindowMouseResizeHelper::Bands WindowMouseResizeHelper::BandsAt(const QPoint& global) const
{
    const QRect g = m_window->geometry();
    Bands bands;
    // QRect::bottom() and right() are one less than origin plus size. With top 200 and height 200,
    // bottom() is 399, so the top band covers 200 to 205 and the bottom band 395 to 400, six
    // pixels each.
    bands.top = global.y() >= g.top() && global.y() <= g.top() + 5;
    bands.bottom = global.y() >= g.bottom() - 4 && global.y() <= g.bottom() + 1;
    bands.left = global.x() >= g.left() && global.x() <= g.left() + 5;
    bands.right = global.x() >= g.right() - 4 && global.x() <= g.right() + 1;
    return bands;
}

bool WindowMouseResizeHelper::Applies(QObject* watched) const
{
    if (!m_window)
        return false;
    if (m_window->minimumSize() == m_window->maximumSize())
        return false;
    if (m_window->windowFlags() & Qt::MSWindowsFixedSizeDialogHint)
        return false;
    if (m_window->isMaximized())
        return false;
    // The filter sees events of non-widget objects too, which the cast rules out. Children of the
    // window are accepted because they may cover its borders.
    auto* widget = qobject_cast<QWidget*>(watched);
    return widget && widget->window() == m_window;
}

void WindowMouseResizeHelper::ClearEdges()
{
    m_top = m_left = m_right = m_bottom = false;
}

bool WindowMouseResizeHelper::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return QObject::eventFilter(watched, event);
    if (!Applies(watched))
        return QObject::eventFilter(watched, event);

    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint global = mouse->screenPos().toPoint();
    const Bands bands = BandsAt(global);

    if (type == QEvent::MouseButtonPress)
    {
        m_pressGeometry = m_window->geometry();
        // Set for a press away from the borders as well, so a drag that crosses a border does not
        // change the cursor.
        m_pressed = true;
        ClearEdges();
        Qt::CursorShape cursor = Qt::ArrowCursor;
        // A corner point lies in two bands, so corners are tested before single edges; otherwise
        // one edge would win.
        if (bands.top && bands.left)
            m_top = m_left = true, cursor = Qt::SizeFDiagCursor;
        else if (bands.top && bands.right)
            m_top = m_right = true, cursor = Qt::SizeBDiagCursor;
        else if (bands.bottom && bands.left)
            m_bottom = m_left = true, cursor = Qt::SizeBDiagCursor;
        else if (bands.bottom && bands.right)
            m_bottom = m_right = true, cursor = Qt::SizeFDiagCursor;
        else if (bands.top)
            m_top = true, cursor = Qt::SizeVerCursor;
        else if (bands.left)
            m_left = true, cursor = Qt::SizeHorCursor;
        else if (bands.right)
            m_right = true, cursor = Qt::SizeHorCursor;
        else if (bands.bottom)
            m_bottom = true, cursor = Qt::SizeVerCursor;
        if (m_top || m_left || m_right || m_bottom)
        {
            m_window->setCursor(cursor);
            // Consumed, so the widget under the border does not also react to the press.
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

    if (type == QEvent::MouseMove)
    {
        if (m_pressed)
        {
            QRect target = m_pressGeometry;
            const QSize minimum = m_window->minimumSize();
            // The opposite edge stays fixed and the minimum size limits the travel. With bottom()
            // at 399 and a minimum height of 80, the top stops at 320, which leaves exactly 80
            // rows.
            if (m_top)
                target.setTop(std::min(global.y(), m_pressGeometry.bottom() + 1 - minimum.height()));
            if (m_left)
                target.setLeft(std::min(global.x(), m_pressGeometry.right() + 1 - minimum.width()));
            if (m_right)
                target.setWidth(std::max(global.x() - m_pressGeometry.left(), minimum.width()));
            if (m_bottom)
                target.setHeight(std::max(global.y() - m_pressGeometry.top(), minimum.height()));
            if (m_top || m_left || m_right || m_bottom)
                m_window->setGeometry(target);
            return QObject::eventFilter(watched, event);
        }
        if (bands.top && bands.left)
            m_window->setCursor(Qt::SizeFDiagCursor);
        else if (bands.right && bands.bottom)
            m_window->setCursor(Qt::SizeFDiagCursor);
        else if (bands.right && bands.top)
            m_window->setCursor(Qt::SizeBDiagCursor);
        else if (bands.left && bands.bottom)
            m_window->setCursor(Qt::SizeBDiagCursor);
        else if (bands.top || bands.bottom)
            m_window->setCursor(Qt::SizeVerCursor);
        else if (bands.left || bands.right)
            m_window->setCursor(Qt::SizeHorCursor);
        else
        {
            ClearEdges();
            m_window->setCursor(Qt::ArrowCursor);
        }
        return QObject::eventFilter(watched, event);
    }

    // MouseButtonRelease
    if (m_pressed)
    {
        m_pressed = false;
        // Only a release that ends an edge drag is consumed, like the press that began it.
        if (m_top || m_left || m_right || m_bottom)
        {
            ClearEdges();
            m_window->setCursor(Qt::ArrowCursor);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
}
