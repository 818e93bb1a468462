#include "DesktopCanvas/ScreenView.h"

#include "RectMapping.h"
#include "DesktopCanvas/IUser.h"

#include "Korvel/BoolLock.h"
#include "Korvel/Util/AutoMask.h"
#include "Korvel/Util/PointerButtons.h"
#include "Korvel/Util/WindowUtils.h"
#include "UtilUI/MaskController.h"
#include "UtilUI/WindowHelpers.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QCursor>
#include <QGraphicsItem>
#include <QGraphicsSceneWheelEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QWindow>

#include <glog/logging.h>

#include <cmath>
#include <mutex>

namespace Korvel::Rv::Service::DesktopCanvas
{
namespace
{
// Transparent too: an application style sheet that gives every widget a background must not
// turn the canvas into an opaque sheet over the desktop.
const char* const kNoFrameStyle =
    "border: none; margin: 0px 0px 0px 0px; padding: 0px 0px 0px 0px; background: transparent;";
constexpr int kPassThroughAlpha = 91;

// The view whose press began the drag under way, if any: one for the whole canvas, since a drag
// that crosses screens reaches the other views through the first one's hold. A drag whose view
// went away (Escape with the button held, a module switch) has ended for the canvas, whatever
// the application still believes of the button: its release went to another window.
QPointer<QWidget>& DragOwner()
{
    static QPointer<QWidget> owner;
    return owner;
}

bool DragUnderWay()
{
    return DragOwner() && QGuiApplication::mouseButtons() != Qt::NoButton;
}

// Pins a scroll bar: only while locked may its value change (the view positions itself then).
class ScrollGuard : public QObject, public Korvel::BoolLock
{
public:
    explicit ScrollGuard(QScrollBar* bar)
        : QObject(bar)
        , m_bar(bar)
        , m_value(bar->value())
    {
        connect(bar, &QScrollBar::valueChanged, this, &ScrollGuard::OnValueChanged);
    }

private:
    void OnValueChanged(int value)
    {
        if (value == m_value)
            return;
        if (IsLocked())
            m_value = value;
        else
            m_bar->setValue(m_value);
    }

    QScrollBar* m_bar;
    int m_value;
};

// Moves a position that lies just outside the desktop (one past the last pixel) back onto it.
// Returns the event to deliver: the original, or a corrected copy in `storage`.
QMouseEvent* UpdateMouseEvent(const QRegion& desktop, QMouseEvent* event, std::unique_ptr<QMouseEvent>& storage)
{
    const QPoint p = event->screenPos().toPoint();
    if (desktop.isEmpty() || desktop.contains(p))
        return event;
    QPoint delta;
    if (desktop.contains(p + QPoint(0, -1)))
        delta = QPoint(0, -1);
    else if (desktop.contains(p + QPoint(-1, 0)))
        delta = QPoint(-1, 0);
    else if (desktop.contains(p + QPoint(-1, -1)))
        delta = QPoint(-1, -1);
    else
    {
        LOG_FIRST_N(ERROR, 10) << __PRETTY_FUNCTION__ << ": Cannot detect delta for current position";
        return event;
    }
    storage = std::make_unique<QMouseEvent>(event->type(), event->localPos() + delta, event->windowPos() + delta,
                                            event->screenPos() + delta, event->button(), event->buttons(),
                                            event->modifiers(), event->source());
    storage->setTimestamp(event->timestamp());
    return storage.get();
}
}

struct ScreenView::Impl
{
    explicit Impl(ScreenView* view)
        : owner(view)
        , horizontalGuard(view->horizontalScrollBar())
        , verticalGuard(view->verticalScrollBar())
    {
    }

    QList<QGraphicsItem*> GetItemsUnderPoint(const QPoint& global) const
    {
        QGraphicsScene* scene = owner->scene();
        if (!scene)
            return {};
        const QRect rect(owner->mapFromGlobal(global), QSize(1, 1));
        const QTransform viewport = owner->viewportTransform();
        if (viewport.type() == QTransform::TxNone)
            return scene->items(QRectF(rect), Qt::IntersectsItemShape, Qt::DescendingOrder, QTransform());
        if (viewport.type() <= QTransform::TxScale)
            return scene->items(viewport.inverted().mapRect(QRectF(rect)), Qt::IntersectsItemShape,
                                Qt::DescendingOrder, viewport);
        return scene->items(viewport.inverted().map(QPolygonF(QRectF(rect))), Qt::IntersectsItemShape,
                            Qt::DescendingOrder, viewport);
    }

    QCursor GetCursorForPoint(const QPoint& global) const
    {
        for (QGraphicsItem* item : GetItemsUnderPoint(global))
            if (item->hasCursor())
                return item->cursor();
        return owner->cursor();
    }

    bool Painted() const
    {
        const QBackingStore* store = owner->backingStore();
        return store && !store->size().isEmpty();
    }

    // Whether clicks at the pointer reach the scene or the window beneath: decided again on
    // every tick, since in pass-through mode it depends on what is painted under the pointer.
    void UpdateMouseInput()
    {
        // A drag goes on where it began: while a button is down the view takes input and holds
        // the pointer as it did at the press. Were the pointer let go of in mid-drag, the rest of
        // the drag, its release too, would go to the window beneath wherever clicks pass through.
        if (DragUnderWay())
            return;
        // A press the server has already given to the held view, but the application has not read
        // yet: let go of the hold now and the server, which gives a press made during a hold no
        // hold of its own, sends the rest of that drag, its release too, to whatever window is
        // under the pointer. The next tick decides again.
        if (QWidget::mouseGrabber() == owner->viewport() && Korvel::Util::AnyPointerButtonDown())
            return;
        if (!owner->scene())
            Korvel::Util::setIgnoresMouseEvents(owner, true);
        else if (transparentForMouseEvents)
            // Before its first paint nothing is drawn under the pointer yet.
            Korvel::Util::setIgnoresMouseEvents(
                owner, !Painted() || owner->GetPixelColor(QCursor::pos()).alpha() < kPassThroughAlpha);
        else
            Korvel::Util::setIgnoresMouseEvents(owner, false);
        UpdatePointerHold(owner->scene() && !transparentForMouseEvents);
    }

    // Without a compositing manager the view is cut to what it paints, and the server gives it
    // clicks only there. While it must take every click it holds the pointer instead (the one
    // view under the cursor holds it for the canvas); the desktop beneath stays live and is
    // never captured.
    void UpdatePointerHold(bool takeEveryClick)
    {
        Korvel::Util::AutoMaskHelper* mask = Korvel::Util::AutoMaskHelper::Find(owner);
        const bool hold = takeEveryClick && mask && mask->IsMasking() && owner->scene() && owner->isVisible();
        QWidget* viewport = owner->viewport();
        const bool holding = QWidget::mouseGrabber() == viewport;
        if (!hold)
        {
            if (holding)
            {
                // The shape follows the paints a moment later. Were the hold let go while what
                // was just painted under the pointer (a panel that came up there) is still cut
                // out of it, the server would put the pointer over the window beneath, and a
                // click on the panel would go there.
                if (mask && mask->IsMasking())
                    mask->UpdateNow();
                viewport->releaseMouse();
            }
            return;
        }
        if (!owner->rect().contains(owner->mapFromGlobal(QCursor::pos())))
            return;
        if (!holding)
            viewport->grabMouse();
        else if (QWindow* window = owner->windowHandle())
            // The server ends a grab by itself (the window unmapped, another client's grab);
            // taking it again replaces ours without a gap.
            window->setMouseGrabEnabled(true);
    }

    ScreenView* owner;
    std::weak_ptr<IUser> user;
    QRegion globalDesktopRegion;
    double scaleFactor = 1.0;
    QTransform toScene;
    QTransform fromScene;
    int passThroughTimer = 0;
    QCursor pressCursor = QCursor(Qt::ArrowCursor);
    bool transparentForMouseEvents = false;
    ScrollGuard horizontalGuard;
    ScrollGuard verticalGuard;
};

ScreenView::ScreenView(const QScreen* screen, QWidget* parent)
    : QGraphicsView(parent)
    , m_impl(new Impl(this))
{
    setGeometry(screen->geometry());
    setFixedSize(geometry().size());
    setWindowFlags(Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint | Qt::BypassWindowManagerHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_MouseTracking);
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    // What the scene leaves unaccepted ends at the viewport: the view's own mouse events are
    // the ones the server reports from beyond it (see event()).
    viewport()->setAttribute(Qt::WA_NoMousePropagation);
    Korvel::Rv::UI::Util::AllowBypassOnTop(this);
    Korvel::Util::SetWindowVisibleOnAllSpaces(winId());
    Korvel::Util::setHasShadow(winId(), false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    setViewportUpdateMode(QGraphicsView::SmartViewportUpdate);
    setStyleSheet(QLatin1String(kNoFrameStyle));
    ensurePolished();
    viewport()->setStyleSheet(QLatin1String(kNoFrameStyle));
    viewport()->ensurePolished();
    setViewportMargins(0, 0, 0, 0);
    m_impl->scaleFactor = screen->devicePixelRatio();
    m_impl->toScene = QTransform::fromTranslate(screen->geometry().x(), screen->geometry().y());
    m_impl->fromScene = m_impl->toScene.inverted();
    Korvel::Rv::UI::Util::AttachAutoMaskHelper(this);
}

ScreenView::~ScreenView() = default;

QPoint ScreenView::MapGlobalToScene(const QPoint& point) const
{
    return m_impl->toScene.map(mapFromGlobal(point));
}

QRect ScreenView::MapGlobalToScene(const QRect& rect) const
{
    return MapRectCorners(rect, [this](const QPoint& point) { return MapGlobalToScene(point); });
}

QPoint ScreenView::MapGlobalFromScene(const QPoint& point) const
{
    return mapToGlobal(m_impl->fromScene.map(point));
}

QRect ScreenView::MapGlobalFromScene(const QRect& rect) const
{
    return MapRectCorners(rect, [this](const QPoint& point) { return MapGlobalFromScene(point); });
}

void ScreenView::SetGlobalDesktopRegion(const QRegion& region)
{
    m_impl->globalDesktopRegion = region;
}

void ScreenView::SetUser(const std::shared_ptr<IUser>& user)
{
    m_impl->user = user;
    if (DragOwner() == this)
        DragOwner() = nullptr;
    if (!user)
    {
        setScene(nullptr);
        return;
    }
    setScene(user->GetScene());
    if (!scene())
        return;
    std::lock(m_impl->horizontalGuard, m_impl->verticalGuard);
    std::lock_guard<ScrollGuard> horizontal(m_impl->horizontalGuard, std::adopt_lock);
    std::lock_guard<ScrollGuard> vertical(m_impl->verticalGuard, std::adopt_lock);
    setTransform(m_impl->fromScene, false);
    const QPoint p1 = m_impl->toScene.map(mapFromGlobal(geometry().topLeft()));
    const QPoint p2 = m_impl->toScene.map(mapFromGlobal(geometry().bottomRight()));
    const int w = p2.x() - p1.x() + 1;
    const int h = p2.y() - p1.y() + 1;
    centerOn(p1.x() + w * 0.5, p1.y() + h * 0.5);
    const QPointF delta = mapToScene(QPoint(0, 0)) - QPointF(p1);
    if (std::abs(delta.x()) > 1e-12 || std::abs(delta.y()) > 1e-12)
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": Error in positioning on scene, delta = (" << delta.x() << ", "
                   << delta.y() << ")";
}

void ScreenView::SetTransparentForMouseEvents(bool transparent)
{
    m_impl->transparentForMouseEvents = transparent;
}

double ScreenView::GetScaleFactor() const
{
    return m_impl->scaleFactor;
}

QColor ScreenView::GetPixelColor(const QPoint& global) const
{
    const QPoint local = mapFromGlobal(global);
    if (!rect().contains(local))
        return QColor();
    QBackingStore* store = backingStore();
    if (!store)
    {
        LOG_FIRST_N(ERROR, 10) << __PRETTY_FUNCTION__ << ": QBackingStore is NULL!";
        return QColor();
    }
    if (store->size().isEmpty())
    {
        LOG_FIRST_N(ERROR, 10) << __PRETTY_FUNCTION__ << ": QBackingStore size is empty!";
        return QColor();
    }
    QPaintDevice* device = store->paintDevice();
    if (!device)
    {
        LOG_FIRST_N(ERROR, 10) << __PRETTY_FUNCTION__ << ": QBackingStore has NULL paint device!";
        return QColor();
    }
    auto* image = dynamic_cast<QImage*>(device);
    if (!image)
    {
        LOG_FIRST_N(ERROR, 10) << __PRETTY_FUNCTION__ << ": QBackingStore paint device is not QImage!";
        return QColor();
    }
    const double ratio = static_cast<double>(image->height()) / height();
    return image->pixelColor(qRound(local.x() * ratio), qRound(local.y() * ratio));
}

bool ScreenView::event(QEvent* event)
{
    switch (event->type())
    {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        break;
    default:
        return QGraphicsView::event(event);
    }
    // The viewport fills the view, so the view itself gets mouse events only from outside it:
    // while it holds the pointer, the server reports to it what happens over the other screens
    // until their view takes the hold. They belong to the one scene all the same.
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPointF local = mouse->screenPos() - QPointF(viewport()->mapToGlobal(QPoint(0, 0)));
    QMouseEvent forwarded(mouse->type(), local, mouse->windowPos(), mouse->screenPos(), mouse->button(),
                          mouse->buttons(), mouse->modifiers(), mouse->source());
    forwarded.setTimestamp(mouse->timestamp());
    switch (event->type())
    {
    case QEvent::MouseButtonPress:
        mousePressEvent(&forwarded);
        break;
    case QEvent::MouseButtonRelease:
        mouseReleaseEvent(&forwarded);
        break;
    case QEvent::MouseButtonDblClick:
        mouseDoubleClickEvent(&forwarded);
        break;
    default:
        mouseMoveEvent(&forwarded);
        break;
    }
    event->setAccepted(forwarded.isAccepted());
    return true;
}

void ScreenView::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_impl->passThroughTimer || m_impl->passThroughTimer == 0)
    {
        QGraphicsView::timerEvent(event);
        return;
    }
    m_impl->UpdateMouseInput();
}

void ScreenView::mousePressEvent(QMouseEvent* event)
{
    DragOwner() = this;
    Korvel::Util::setIgnoresMouseEvents(this, false);
    std::unique_ptr<QMouseEvent> corrected;
    QMouseEvent* delivered = UpdateMouseEvent(m_impl->globalDesktopRegion, event, corrected);
    QGraphicsView::mousePressEvent(delivered);
    event->setAccepted(delivered->isAccepted());
    m_impl->pressCursor = m_impl->GetCursorForPoint(delivered->screenPos().toPoint());
}

void ScreenView::mouseMoveEvent(QMouseEvent* event)
{
    std::unique_ptr<QMouseEvent> corrected;
    QMouseEvent* delivered = UpdateMouseEvent(m_impl->globalDesktopRegion, event, corrected);
    QGraphicsView::mouseMoveEvent(delivered);
    event->setAccepted(delivered->isAccepted());
    if (scene())
        viewport()->setCursor(delivered->buttons() != Qt::NoButton
                                  ? m_impl->pressCursor
                                  : m_impl->GetCursorForPoint(delivered->screenPos().toPoint()));
}

void ScreenView::mouseReleaseEvent(QMouseEvent* event)
{
    std::unique_ptr<QMouseEvent> corrected;
    QMouseEvent* delivered = UpdateMouseEvent(m_impl->globalDesktopRegion, event, corrected);
    QGraphicsView::mouseReleaseEvent(delivered);
    event->setAccepted(delivered->isAccepted());
    m_impl->pressCursor = QCursor(Qt::ArrowCursor);
    if (event->buttons() == Qt::NoButton)
        DragOwner() = nullptr;
}

void ScreenView::wheelEvent(QWheelEvent* event)
{
    if (scene() && isInteractive())
    {
        QGraphicsSceneWheelEvent wheel(QEvent::GraphicsSceneWheel);
        wheel.setWidget(viewport());
        wheel.setScenePos(mapToScene(event->position().toPoint()));
        wheel.setScreenPos(event->globalPosition().toPoint());
        wheel.setButtons(event->buttons());
        wheel.setModifiers(event->modifiers());
        const bool horizontal = std::abs(event->angleDelta().x()) > std::abs(event->angleDelta().y());
        wheel.setDelta(horizontal ? event->angleDelta().x() : event->angleDelta().y());
        wheel.setOrientation(horizontal ? Qt::Horizontal : Qt::Vertical);
        wheel.setAccepted(false);
        QCoreApplication::sendEvent(scene(), &wheel);
    }
    event->accept();
}

void ScreenView::keyPressEvent(QKeyEvent* event)
{
    if (scene() && isInteractive())
        QCoreApplication::sendEvent(scene(), event);
}

void ScreenView::keyReleaseEvent(QKeyEvent* event)
{
    if (scene() && isInteractive())
        QCoreApplication::sendEvent(scene(), event);
}

void ScreenView::closeEvent(QCloseEvent* event)
{
    event->ignore();
    if (std::shared_ptr<IUser> user = m_impl->user.lock())
        user->OnClosed();
}

void ScreenView::showEvent(QShowEvent* event)
{
    // The window system shows a mapped window again (spontaneous show events): one timer.
    if (m_impl->passThroughTimer == 0)
        m_impl->passThroughTimer = startTimer(100, Qt::CoarseTimer);
    QGraphicsView::showEvent(event);
}

void ScreenView::hideEvent(QHideEvent* event)
{
    if (m_impl->passThroughTimer != 0)
        killTimer(m_impl->passThroughTimer);
    m_impl->passThroughTimer = 0;
    if (DragOwner() == this)
        DragOwner() = nullptr;
    Korvel::Util::setIgnoresMouseEvents(this, true);
    m_impl->UpdatePointerHold(false);
    QGraphicsView::hideEvent(event);
}
}
