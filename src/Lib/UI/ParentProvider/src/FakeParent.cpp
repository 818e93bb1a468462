#include "ParentProvider/FakeParent.h"

#include "Korvel/Util/WindowUtils.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopWidget>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QScreen>
#include <QTimer>

namespace Korvel::Rv::UI
{
namespace
{
// The first widget from `widget` up through its parents that is embedded in a graphics
// scene, or null.
QWidget* FirstEmbeddedAncestor(const QWidget* widget)
{
    for (QWidget* current = const_cast<QWidget*>(widget); current; current = current->parentWidget())
    {
        if (current->graphicsProxyWidget())
            return current;
    }
    return nullptr;
}

QPoint PrimaryAvailableCenter()
{
    const QScreen* primary = QGuiApplication::primaryScreen();
    return primary ? primary->availableGeometry().center() : QPoint();
}
}

QGraphicsView* GetView(const QGraphicsItem* item)
{
    if (!item || !item->scene())
        return nullptr;
    const QList<QGraphicsView*> views = item->scene()->views();
    if (views.isEmpty())
        return nullptr;
    const QRectF bounds = item->boundingRect();
    const QPointF center = item->mapToScene(bounds.topLeft() + QPointF(bounds.width() / 2, bounds.height() / 2));
    for (QGraphicsView* view : views)
    {
        const QRectF visible(view->mapToScene(QPoint(0, 0)), view->mapToScene(QPoint(view->width(), view->height())));
        if (visible.contains(center))
            return view;
    }
    return views.first();
}

bool TaskbarIconRequiredByWidget(const QWidget* widget)
{
    if (!widget || !widget->isVisible())
        return false;
    if (QWidget* embedded = FirstEmbeddedAncestor(widget))
    {
        const QGraphicsScene* scene = embedded->graphicsProxyWidget()->scene();
        if (!scene || scene->views().isEmpty())
            return false;
        for (const QGraphicsView* view : scene->views())
        {
            if (!TaskbarIconRequiredByWidget(view))
                return false;
        }
        return true;
    }
    const QWidget* window = widget->window();
    if (!window || !window->isVisible())
        return false;
    if (window->parentWidget())
        return TaskbarIconRequiredByWidget(window->parentWidget());
    return (window->windowFlags() & Qt::Tool) == Qt::Tool;
}

bool StaysOnTopRequiredByWidget(const QWidget* widget)
{
    for (const QWidget* current = widget; current;)
    {
        if (QWidget* embedded = FirstEmbeddedAncestor(current))
        {
            const QGraphicsScene* scene = embedded->graphicsProxyWidget()->scene();
            if (!scene)
                return false;
            for (const QGraphicsView* view : scene->views())
            {
                if (StaysOnTopRequiredByWidget(view))
                    return true;
            }
            return false;
        }
        const QWidget* window = current->window();
        if (!window)
            return false;
        if (window->windowFlags() & Qt::WindowStaysOnTopHint)
            return true;
        current = window->parentWidget();
    }
    return false;
}

FakeParent::FakeParent()
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("FakeParent"));
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(1, 1);
    // Without a compositing manager a translucent window still shows its pixel (black, or the
    // style sheet's background), right over whatever is being recorded.
    Korvel::Util::SetShowsNothing(this);
    // An invisible helper: the user's windows are in the taskbar and the window switcher, it
    // is not.
    Korvel::Util::SetSkipsTaskbarAndPager(this);
}

FakeParent::~FakeParent()
{
    Reset();
}

void FakeParent::SetupForIndirectParent(QWidget* widget, ParentProvider::Positioning positioning,
                                        ParentProvider::TaskbarIcon taskbarIcon, ParentProvider::StaysOnTop staysOnTop)
{
    if (m_target)
        m_target->removeEventFilter(this);
    m_positioning = positioning;
    m_taskbarIcon = taskbarIcon;
    m_staysOnTop = staysOnTop;
    m_target = widget;
    if (!m_target)
    {
        // Nobody's parent: hidden until the next widget, which sets the flags and the place
        // again (changing the flags of a hidden window costs a round of its native window).
        hide();
        return;
    }
    m_target->installEventFilter(this);
    show();
    UpdateWindowFlags();
    UpdatePosition();
}

void FakeParent::Reset()
{
    SetupForIndirectParent(nullptr, ParentProvider::Positioning::WidgetCenter, ParentProvider::TaskbarIcon::No,
                           ParentProvider::StaysOnTop::AsWidget);
}

void FakeParent::DeleteWhenUnused()
{
    Reset();
    m_released = true;
    if (!HoldsWidgets())
        deleteLater();
}

bool FakeParent::HoldsWidgets() const
{
    return !findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).isEmpty();
}

void FakeParent::UpdateWindowFlags()
{
    hide();
    setWindowFlag(Qt::Tool, false);
    bool onTop = false;
    switch (m_staysOnTop)
    {
    case ParentProvider::StaysOnTop::AsWidget:
        onTop = StaysOnTopRequiredByWidget(m_target);
        break;
    case ParentProvider::StaysOnTop::Yes:
        onTop = true;
        break;
    default:
        break;
    }
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    setVisible(!m_target.isNull());
}

void FakeParent::UpdatePosition()
{
    const QPoint primaryCenter = PrimaryAvailableCenter();
    QPoint anchor = primaryCenter;
    switch (m_positioning)
    {
    case ParentProvider::Positioning::WidgetCenter:
        if (m_target)
        {
            if (QWidget* embedded = FirstEmbeddedAncestor(m_target))
            {
                QGraphicsProxyWidget* proxy = embedded->graphicsProxyWidget();
                QGraphicsView* view = proxy->scene() ? GetView(proxy) : nullptr;
                if (view)
                {
                    const QPoint inEmbedded = m_target->mapTo(embedded, m_target->rect().center());
                    const QPoint inScene = proxy->mapToScene(QPointF(inEmbedded)).toPoint();
                    const QPoint inView = view->mapFromScene(QPointF(inScene));
                    anchor = view->rect().contains(inView) ? view->mapToGlobal(inView)
                                                           : Korvel::Util::GetGlobalWidgetRect(*view).center();
                }
            }
            else
                anchor = Korvel::Util::GetGlobalWidgetRect(*m_target).center();
        }
        break;
    case ParentProvider::Positioning::WidgetScreenCenter:
        if (QWidget* window = TargetWindow())
        {
            const QRect area = QApplication::desktop()->availableGeometry(window);
            if (area.isValid())
                anchor = area.center();
        }
        break;
    case ParentProvider::Positioning::PrimaryScreenCenter:
        break;
    default:
        return;
    }
    move(anchor - QPoint(width() / 2, height() / 2));
}

QWidget* FakeParent::TargetWindow() const
{
    if (!m_target)
        return nullptr;
    if (QWidget* embedded = FirstEmbeddedAncestor(m_target))
    {
        QGraphicsView* view = GetView(embedded->graphicsProxyWidget());
        return view ? view->window() : nullptr;
    }
    return m_target->window();
}

QWidget* FakeParent::GetTarget() const
{
    return m_target;
}

ParentProvider::Positioning FakeParent::GetPositioning() const
{
    return m_positioning;
}

ParentProvider::TaskbarIcon FakeParent::GetTaskbarIcon() const
{
    return m_taskbarIcon;
}

ParentProvider::StaysOnTop FakeParent::GetStaysOnTop() const
{
    return m_staysOnTop;
}

bool FakeParent::event(QEvent* event)
{
    // A child's ChildRemoved comes after it has left the list of children.
    if (event->type() == QEvent::ChildRemoved && m_released && !HoldsWidgets())
        deleteLater();
    if (event->type() == QEvent::WindowActivate)
    {
        // Hand activation back to the real window once this activation has settled.
        QTimer::singleShot(0, this, [this] {
            if (QApplication::activeWindow() != this || !m_target)
                return;
            if (QWidget* window = TargetWindow())
            {
                window->window()->activateWindow();
                // A window that bypasses the window manager (the desktop canvas) is given the
                // keyboard by Qt with the time of the last event Qt saw, and the server ignores
                // that request when the window manager gave this window the focus later: the
                // keyboard stayed here, and a click on the canvas does not take it back. The
                // server gives it at once instead.
                Korvel::Util::FocusUnmanagedWindowNow(window->window());
            }
        });
    }
    return QWidget::event(event);
}

bool FakeParent::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type())
    {
    case QEvent::Move:
        UpdatePosition();
        break;
    case QEvent::Hide:
        UpdateWindowFlags();
        break;
    case QEvent::Show:
        UpdateWindowFlags();
        UpdatePosition();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void FakeParent::closeEvent(QCloseEvent* event)
{
    event->accept();
    QTimer::singleShot(0, this, [this] {
        if (m_target)
            setVisible(true);
    });
}
}
