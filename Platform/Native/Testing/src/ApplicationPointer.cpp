#include "Native/Testing/ApplicationPointer.h"

#include "Native/Testing/XTestInjector.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QMouseEvent>
#include <QTest>

#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include <algorithm>
#include <cstdint>

namespace Native::Testing
{
namespace
{
int FromFixed(xcb_input_fp1616_t value)
{
    return static_cast<int>(value / 65536.0);
}

// The major opcode of the X Input extension on the server DISPLAY names; 0 without it.
std::uint8_t InputExtensionOpcode()
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    std::uint8_t opcode = 0;
    if (!xcb_connection_has_error(connection))
        if (const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_input_id))
            opcode = extension->present ? extension->major_opcode : 0;
    xcb_disconnect(connection);
    return opcode;
}
}

struct ApplicationPointer::Impl : public QObject, public QAbstractNativeEventFilter
{
    explicit Impl(XTestInjector& injector) : injector(injector), inputOpcode(InputExtensionOpcode())
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
        QCoreApplication::instance()->installEventFilter(this);
    }

    ~Impl() override
    {
        QCoreApplication::instance()->removeNativeEventFilter(this);
        QCoreApplication::instance()->removeEventFilter(this);
    }

    // Pointer events the application took off its connection: from here on they can no longer
    // be merged with a later motion.
    bool nativeEventFilter(const QByteArray& type, void* message, long*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        switch (event->response_type & 0x7f)
        {
        case XCB_MOTION_NOTIFY:
        {
            const auto* motion = reinterpret_cast<const xcb_motion_notify_event_t*>(event);
            TakenIn(QPoint(motion->root_x, motion->root_y));
            break;
        }
        case XCB_ENTER_NOTIFY:
        case XCB_LEAVE_NOTIFY:
        {
            const auto* crossing = reinterpret_cast<const xcb_enter_notify_event_t*>(event);
            TakenIn(QPoint(crossing->root_x, crossing->root_y));
            break;
        }
        case XCB_GE_GENERIC:
        {
            const auto* generic = reinterpret_cast<const xcb_ge_generic_event_t*>(event);
            if (inputOpcode == 0 || generic->extension != inputOpcode)
                break;
            if (generic->event_type == XCB_INPUT_MOTION)
            {
                const auto* motion = reinterpret_cast<const xcb_input_motion_event_t*>(event);
                TakenIn(QPoint(FromFixed(motion->root_x), FromFixed(motion->root_y)));
            }
            else if (generic->event_type == XCB_INPUT_ENTER || generic->event_type == XCB_INPUT_LEAVE)
            {
                const auto* crossing = reinterpret_cast<const xcb_input_enter_event_t*>(event);
                TakenIn(QPoint(FromFixed(crossing->root_x), FromFixed(crossing->root_y)));
            }
            break;
        }
        default:
            break;
        }
        return false;
    }

    // The moves the application delivered to its windows (those it dropped never come here).
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (event->type() == QEvent::MouseMove && event->spontaneous() && receiver->isWindowType())
        {
            const QPoint at = static_cast<QMouseEvent*>(event)->globalPos();
            if (at == watched)
                ++deliveredAtWatched;
        }
        return false;
    }

    void TakenIn(const QPoint& at)
    {
        lastTakenIn = at;
        ++takenIn;
    }

    // Makes one move and lets the application take it in; false when it did not in time.
    bool MoveOnce(const QPoint& target, const QDeadlineTimer& deadline)
    {
        const std::uint64_t before = takenIn;
        injector.MoveTo(target.x(), target.y());
        injector.Sync();
        const int wait = static_cast<int>(std::min<qint64>(kRetakeMs, std::max<qint64>(deadline.remainingTime(), 0)));
        return QTest::qWaitFor([&] { return takenIn > before && lastTakenIn == target; }, wait);
    }

    XTestInjector& injector;
    const std::uint8_t inputOpcode;
    std::uint64_t takenIn = 0;
    QPoint lastTakenIn{-1, -1};
    QPoint watched{-1, -1};
    std::uint64_t deliveredAtWatched = 0;
};

ApplicationPointer::ApplicationPointer(XTestInjector& injector) : m_impl(std::make_unique<Impl>(injector)) {}

ApplicationPointer::~ApplicationPointer() = default;

bool ApplicationPointer::Hover(const QPoint& p, const std::function<bool()>& condition, int timeoutMs)
{
    Impl& d = *m_impl;
    const QDeadlineTimer deadline(timeoutMs);
    d.watched = p;
    d.deliveredAtWatched = 0;
    // Onto the point and beside it in turn: each move differs from the one before, so that the
    // application never drops one for being where it saw the pointer last. (A move to where the
    // pointer already is makes no motion at all: from beside it first, when it is there.)
    for (bool onPoint = d.lastTakenIn != p;; onPoint = !onPoint)
    {
        const bool takenIn = d.MoveOnce(onPoint ? p : p + QPoint(1, 0), deadline);
        if (takenIn && onPoint && d.deliveredAtWatched > 0 && condition())
            return true;
        if (deadline.hasExpired())
            return false;
    }
}
}
