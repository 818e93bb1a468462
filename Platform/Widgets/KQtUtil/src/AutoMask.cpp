/*
 * Cuts a window to its painted pixels with an X11 bounding shape while no compositing manager
 * runs, and removes the shape when one does. One shared CompositorWatcher follows the owner of the
 * compositing selection and tells every AutoMaskHelper, each a child of its window. While masking,
 * window events schedule a throttled update, which reads the alpha of the backing store, turns it
 * into rectangles and sends them to the server. m_shape remembers the last shape, so that it can
 * be sent again to a new native window.
 */
#include "Korvel/Util/AutoMask.h"

#include <QAbstractNativeEventFilter>
#include <QBackingStore>
#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QX11Info>

#include <xcb/shape.h>
#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <cstdlib>
#include <vector>

namespace Korvel::Util
{
namespace
{
const char* const kHelperName = "Korvel_Util_AutoMaskHelper";

bool OnX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb") && QX11Info::isPlatformX11();
}

// The selection is named per screen, e.g. "_NET_WM_CM_S0" for screen 0. The 0 passed to
// xcb_intern_atom creates a missing atom, so the selection can be watched before any manager has
// claimed it.
xcb_atom_t CompositorSelection(xcb_connection_t* c)
{
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(QX11Info::appScreen());
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(name.size()), name.constData()), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    free(reply);
    return atom;
}

// Watches the owner of the compositing selection through XFixes selection events.
class CompositorWatcher : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT
public:
    // Built on first use as a child of qApp, so the application object must exist by then.
    static CompositorWatcher& Instance()
    {
        static CompositorWatcher* watcher = new CompositorWatcher(qApp);
        return *watcher;
    }

    bool Running() const { return m_running; }

    bool nativeEventFilter(const QByteArray& type, void* message, long*) override
    {
        // m_xfixesEvent stays 0 when XFixes is absent or the atom could not be had; no event is
        // examined then.
        if (type != "xcb_generic_event_t" || !m_xfixesEvent)
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // The mask drops the top bit, which marks events sent by another client: with a first
        // event of 87, both 87 and 215 match.
        if ((event->response_type & 0x7f) == m_xfixesEvent + XCB_XFIXES_SELECTION_NOTIFY &&
            reinterpret_cast<const xcb_xfixes_selection_notify_event_t*>(event)->selection == m_selection)
            Refresh();
        // False lets Qt and other filters see the event as well.
        return false;
    }

    // Asks the server for the owner instead of reading it from the event, so a new owner and a
    // lost one take the same path. Changed is emitted only when the state flips.
    void Refresh()
    {
        const bool running = QueryOwner();
        if (running == m_running)
            return;
        m_running = running;
        emit Changed(running);
    }

signals:
    void Changed(bool running);

private:
    explicit CompositorWatcher(QObject* parent)
        : QObject(parent)
    {
        if (!OnX11())
            return;
        xcb_connection_t* c = QX11Info::connection();
        m_selection = CompositorSelection(c);
        const xcb_query_extension_reply_t* xfixes = xcb_get_extension_data(c, &xcb_xfixes_id);
        if (xfixes && xfixes->present && m_selection != XCB_ATOM_NONE)
        {
            // XFixes expects a client to negotiate the version before its other requests; the
            // reply itself is not needed.
            free(xcb_xfixes_query_version_reply(c, xcb_xfixes_query_version(c, 5, 0), nullptr));
            m_xfixesEvent = xfixes->first_event;
            xcb_xfixes_select_selection_input(c, QX11Info::appRootWindow(), m_selection,
                                              XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
                                                  XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                                                  XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
            xcb_flush(c);
            QCoreApplication::instance()->installNativeEventFilter(this);
        }
        // Queried after the events were selected: a change before the query shows in the reply,
        // and a later one arrives as an event.
        m_running = QueryOwner();
    }

    bool QueryOwner() const
    {
        if (!OnX11() || m_selection == XCB_ATOM_NONE)
            return false;
        xcb_connection_t* c = QX11Info::connection();
        xcb_get_selection_owner_reply_t* owner =
            xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, m_selection), nullptr);
        const bool running = owner && owner->owner != XCB_NONE;
        free(owner);
        return running;
    }

    xcb_atom_t m_selection = XCB_ATOM_NONE;
    uint8_t m_xfixesEvent = 0;
    bool m_running = false;
};

// Rows of alpha runs, merged downwards while a row repeats the one above.
std::vector<xcb_rectangle_t> OpaqueRectangles(const QImage& image)
{
    std::vector<xcb_rectangle_t> result;
    std::vector<std::pair<int, int>> previous;
    std::vector<std::size_t> open; // indexes in `result` of the previous row's rectangles
    for (int y = 0; y < image.height(); ++y)
    {
        std::vector<std::pair<int, int>> runs;
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width();)
        {
            if (qAlpha(row[x]) < AutoMaskHelper::kAlphaThreshold)
            {
                ++x;
                continue;
            }
            const int start = x;
            while (x < image.width() && qAlpha(row[x]) >= AutoMaskHelper::kAlphaThreshold)
                ++x;
            // Runs are pairs of start and width: opaque pixels at x 2 to 4 give (2, 3).
            runs.emplace_back(start, x - start);
        }
        // Only a row with exactly the same runs extends the open rectangles, and then all of them
        // together. Three equal rows with the run (2, 3) from y 0 give one rectangle at (2, 0), 3
        // wide and 3 high.
        if (runs == previous)
        {
            for (std::size_t index : open)
                ++result[index].height;
            continue;
        }
        // A fully transparent row leaves this list empty, so the same run below the gap starts a
        // new rectangle.
        open.clear();
        for (const auto& [x, width] : runs)
        {
            open.push_back(result.size());
            result.push_back({static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<uint16_t>(width), 1});
        }
        previous = std::move(runs);
    }
    return result;
}

QRegion RegionOf(const std::vector<xcb_rectangle_t>& rectangles)
{
    QVector<QRect> rects;
    rects.reserve(static_cast<int>(rectangles.size()));
    for (const xcb_rectangle_t& r : rectangles)
        rects.append(QRect(r.x, r.y, r.width, r.height));
    QRegion region;
    // setRects() requires sorted, non-overlapping rectangles in bands of equal top and height.
    // OpaqueRectangles() delivers that by growing the rectangles of a band together; rectangles
    // from elsewhere would need the same order.
    region.setRects(rects.constData(), rects.size());
    return region;
}
}

// Any widget of a window leads to the helper of its top-level window, and repeated calls return
// the same one.
AutoMaskHelper* AutoMaskHelper::Attach(QWidget* window)
{
    if (!window)
        return nullptr;
    window = window->window();
    if (AutoMaskHelper* existing = Find(window))
        return existing;
    return new AutoMaskHelper(window);
}

AutoMaskHelper* AutoMaskHelper::Find(const QWidget* window)
{
    return window ? window->window()->findChild<AutoMaskHelper*>(QLatin1String(kHelperName), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

AutoMaskHelper::AutoMaskHelper(QWidget* window)
    : QObject(window)
    , m_window(window)
{
    setObjectName(QLatin1String(kHelperName));
    window->installEventFilter(this);
    if (!OnX11())
        return;
    CompositorWatcher& watcher = CompositorWatcher::Instance();
    connect(&watcher, &CompositorWatcher::Changed, this, &AutoMaskHelper::OnCompositorChanged);
    // Changed reports only later flips, so the present state is applied by hand.
    OnCompositorChanged(watcher.Running());
}

bool AutoMaskHelper::IsMasking() const
{
    return m_masking;
}

bool AutoMaskHelper::IsOpaque() const
{
    return m_opaque;
}

QRegion AutoMaskHelper::AppliedShape() const
{
    return m_shape;
}

void AutoMaskHelper::OnCompositorChanged(bool running)
{
    const bool masking = !running;
    const bool changed = masking != m_masking;
    m_masking = masking;
    if (!m_masking || m_opaque)
        Apply(QRegion(), true);
    else
    {
        // Nothing painted is known yet. One pixel stays, so that the server still exposes the
        // window and its first paint happens; the paint then gives the real shape.
        Apply(QRegion(0, 0, 1, 1), false);
        Schedule();
    }
    if (changed)
        emit MaskingChanged(m_masking);
}

// Without masking only the flag is stored; OnCompositorChanged() takes it into account when
// masking starts.
void AutoMaskHelper::SetOpaque(bool opaque)
{
    if (opaque == m_opaque)
        return;
    m_opaque = opaque;
    if (!m_masking)
        return;
    if (m_opaque)
        Apply(QRegion(), true);
    else if (m_window->isVisible())
        UpdateNow();
    else
        // What the store holds is the opaque picture; the next show paints anew.
        Apply(QRegion(0, 0, 1, 1), false);
}

// Merges bursts of events into one update and keeps updates about 100 ms apart: 30 ms after the
// last one the delay is 70 ms, after 100 ms or more it is 0. Even a delay of 0 goes through the
// event loop, which matters because the event filter runs before the window has handled its paint.
void AutoMaskHelper::Schedule()
{
    if (m_scheduled || !m_masking || m_opaque)
        return;
    m_scheduled = true;
    const qint64 since = QDateTime::currentMSecsSinceEpoch() - m_lastUpdate;
    const int delay = since >= 100 ? 0 : static_cast<int>(100 - since);
    QTimer::singleShot(delay, this, [this] {
        m_scheduled = false;
        UpdateNow();
    });
}

void AutoMaskHelper::UpdateNow()
{
    // Checked again because the compositor or the opaque flag may have changed while the timer was
    // pending.
    if (!m_masking || m_opaque)
        return;
    m_lastUpdate = QDateTime::currentMSecsSinceEpoch();
    QBackingStore* store = m_window->backingStore();
    // Before the first paint the store has no pixels (and a scaled store cannot be asked then).
    auto* image = store && !store->size().isEmpty() ? dynamic_cast<QImage*>(store->paintDevice()) : nullptr;
    if (!image || image->isNull())
        return;
    // A picture without an alpha channel has nothing to cut away, so the window gets its full
    // rectangle.
    if (!image->hasAlphaChannel())
    {
        Apply(QRegion(), true);
        return;
    }
    const std::vector<xcb_rectangle_t> rectangles = OpaqueRectangles(*image);
    QWindow* handle = m_window->windowHandle();
    if (!handle || !handle->handle() || !OnX11())
        return;
    xcb_connection_t* c = QX11Info::connection();
    xcb_shape_rectangles(c, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, XCB_CLIP_ORDERING_UNSORTED,
                         static_cast<xcb_window_t>(handle->winId()), 0, 0, static_cast<uint32_t>(rectangles.size()),
                         rectangles.data());
    xcb_flush(c);
    // Recorded only after the request went out; the early returns above keep the previous shape.
    m_shape = RegionOf(rectangles);
}

void AutoMaskHelper::Apply(const QRegion& shape, bool whole)
{
    // The shape is in device pixels: a 200 by 100 window at ratio 2 gives 400 by 200. It is stored
    // before winId() below, since creating the native window can raise WinIdChange, whose handler
    // reads m_shape.
    m_shape = whole ? QRegion(QRect(QPoint(0, 0), m_window->size() * m_window->devicePixelRatioF())) : shape;
    QWindow* handle = m_window->windowHandle();
    if (!OnX11())
        return;
    if (!handle || !handle->handle())
        m_window->winId();
    // Read again because winId() may just have created the window handle.
    handle = m_window->windowHandle();
    if (!handle)
        return;
    xcb_connection_t* c = QX11Info::connection();
    const auto id = static_cast<xcb_window_t>(handle->winId());
    // A mask of XCB_NONE removes the shape altogether, so the window also stays whole when it is
    // resized later.
    if (whole)
        xcb_shape_mask(c, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, id, 0, 0, XCB_NONE);
    else
    {
        std::vector<xcb_rectangle_t> rectangles;
        for (const QRect& r : shape)
            rectangles.push_back({static_cast<int16_t>(r.x()), static_cast<int16_t>(r.y()),
                                  static_cast<uint16_t>(r.width()), static_cast<uint16_t>(r.height())});
        xcb_shape_rectangles(c, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, XCB_CLIP_ORDERING_UNSORTED, id, 0, 0,
                             static_cast<uint32_t>(rectangles.size()), rectangles.data());
    }
    xcb_flush(c);
}

bool AutoMaskHelper::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window)
    {
        switch (event->type())
        {
        case QEvent::UpdateRequest:
        case QEvent::Paint:
        case QEvent::Show:
        case QEvent::Resize:
            Schedule();
            break;
        // A new native window starts without a shape, so the remembered one is sent again. With
        // neither masking nor the opaque flag there is nothing to restore.
        case QEvent::WinIdChange:
            if (m_masking && !m_opaque)
                Apply(m_shape, false);
            else if (m_masking || m_opaque)
                Apply(QRegion(), true);
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

bool IsCompositingManagerRunning()
{
    if (!OnX11())
        return false;
    CompositorWatcher& watcher = CompositorWatcher::Instance();
    // Brings the state up to date even when no XFixes events arrive. If it flipped, the connected
    // helpers are told through Changed as part of this call.
    watcher.Refresh();
    return watcher.Running();
}
}

#include "AutoMask.moc"
