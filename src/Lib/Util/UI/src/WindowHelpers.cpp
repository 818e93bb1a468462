/*
 * Offers helpers for showing, placing and protecting top-level windows. Sharing type and window
 * level are kept as properties on the top-level window, so setters and getters agree without a
 * table of windows. Most helpers accept null and then do nothing or return a neutral value. The
 * stay-on-top work is left to a StaysOnTopHelper that the window owns.
 */
#include "UtilUI/WindowHelpers.h"

#include "StaysOnTopHelper.h"

#include "Korvel/Util/AppVisibility.h"
#include "Native/CaptureExclusion.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QScreen>
#include <QStyle>
#include <QVariant>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace Korvel::Rv::UI::Util
{
namespace
{
const char* const kSharingType = "Korvel_sharingType";

void UnhideApplication()
{
    if (Korvel::Util::IsApplicationHidden())
        Korvel::Util::unhide();
}

// One optional shared by the setter and the reader; empty means that the command line decides.
std::optional<bool>& BypassOverride()
{
    static std::optional<bool> value;
    return value;
}

bool ReadBypassOnTop()
{
    QCommandLineParser parser;
    parser.addOption(QCommandLineOption(QStringLiteral("bypass-ontop")));
    // parse() merely reports options it doesn't know, while process() would end the program over
    // them.
    parser.parse(QCoreApplication::arguments());
    return parser.isSet(QStringLiteral("bypass-ontop"));
}

bool BypassOnTop()
{
    // Checked ahead of the cached answer, so an override works at any time. The command line is
    // read at the first call without an override, which must come after the application object
    // exists, as that answer is kept.
    if (BypassOverride())
        return *BypassOverride();
    static const bool fromCommandLine = ReadBypassOnTop();
    return fromCommandLine;
}
}

void HideWindow(QWidget* window)
{
    if (!window)
        return;
    UnhideApplication();
    // A window hidden while minimised would keep that state and come back minimised.
    if (window->isMinimized())
        window->showNormal();
    window->hide();
}

void ShowWindow(QWidget* window)
{
    if (!window)
        return;
    UnhideApplication();
    window->showNormal();
}

void ShowRaisedWindow(QWidget* window)
{
    if (!window)
        return;
    UnhideApplication();
    window->showNormal();
    window->raise();
    window->activateWindow();
}

namespace
{
// The window manager's frame around the window; before it is known, a title bar of the style's height.
QSize FrameSize(QWidget* window)
{
    // There is no window handle until the native window has been created, and its margins stay
    // null until the frame is known.
    QMargins frame = window->windowHandle() ? window->windowHandle()->frameMargins() : QMargins();
    if (frame.isNull())
        frame = QMargins(0, window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window), 0, 0);
    return QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
}
}

QSize RoomOnScreen(QWidget* window)
{
    const QScreen* screen = window ? window->screen() : nullptr;
    if (!screen || !window->isWindow())
        return QSize();
    return screen->availableGeometry().size() - FrameSize(window);
}

void FitWindowOnScreen(QWidget* window)
{
    const QScreen* screen = window ? window->screen() : nullptr;
    if (!screen || !window->isWindow())
        return;
    const QRect available = screen->availableGeometry();
    const QSize frameSize = FrameSize(window);
    // The minimum size is applied last and so wins over the screen. With 1000 x 700 free and a 30
    // pixel title bar, a 1200 x 900 window becomes 1000 x 670, or 1100 x 670 if its minimum width
    // is 1100.
    const QSize size = window->size().boundedTo(available.size() - frameSize).expandedTo(window->minimumSize());
    if (size != window->size())
        window->resize(size);
    // A window's position is that of its frame.
    const QRect outer(window->pos(), size + frameSize);
    QPoint place = outer.topLeft();
    // QRect::right() is the last pixel inside, hence the + 1: on an area from 0 to 999, a frame
    // 800 wide at x 300 moves to 200. The left and top limits are applied last, so a window that
    // is still too large keeps its top-left corner visible.
    place.setX(std::max(available.left(), std::min(place.x(), available.right() + 1 - outer.width())));
    place.setY(std::max(available.top(), std::min(place.y(), available.bottom() + 1 - outer.height())));
    if (place != outer.topLeft())
        window->move(place);
}

QRect GetWindowFrameGeometry(QWidget* window)
{
    return window ? window->frameGeometry() : QRect();
}

QRect GetExtendedWindowFrameGeometry(QWidget* window)
{
    return window ? window->frameGeometry() : QRect();
}

void DisableWindowSharing(QWidget* window, bool disable)
{
    if (!window)
        return;
    // Recorded on the top-level window, where GetWindowSharingType() looks too, so a child widget
    // can be passed to either.
    window->window()->setProperty(kSharingType, disable ? 0 : 1);
    Native::ExcludedWindows::Instance().SetExcluded(window, disable);
}

int GetWindowSharingType(const QWidget* window)
{
    if (!window)
        return 1;
    const QVariant value = window->window()->property(kSharingType);
    // An unset property would convert to 0, which means kept out of captures, so it has to be told
    // apart and read as 1.
    return value.isValid() ? value.toInt() : 1;
}

void AllowMinimizeForFramelessWindow(QWidget*)
{
}

void AllowBypassOnTop(QWidget* window)
{
    if (!window || !BypassOnTop())
        return;
    const Qt::WindowFlags flags = window->windowFlags();
    const Qt::WindowFlags onTopBits = Qt::WindowStaysOnTopHint | Qt::X11BypassWindowManagerHint;
    const Qt::WindowFlags toolBits(0xB);
    // Window types share bits, so the whole mask must match: a dialog's 0x3 gives 0x3 and not 0xB.
    // setWindowFlags() hides a visible window, so it is called only when needed and the caller has
    // to show the window again.
    if ((flags & onTopBits) || (flags & toolBits) == toolBits)
        window->setWindowFlags(flags & ~onTopBits & ~toolBits);
    DisableWindowSharing(window, false);
}

void SetBypassOnTopOverride(std::optional<bool> value)
{
    BypassOverride() = value;
}

void AttachStaysOnTopHelper(QWidget* window, bool withChildren)
{
    // A second helper is not added, and the first one keeps its own withChildren choice.
    if (!window || window->findChild<QObject*>(QString::fromLatin1(StaysOnTopHelper::kObjectName)))
        return;
    new StaysOnTopHelper(window, withChildren);
}

void DetachStaysOnTopHelper(QWidget* window, bool)
{
    if (!window)
        return;
    // The helper's destructor lowers the levels, using the withChildren value it was created with.
    // Without a helper this deletes null, which does nothing.
    delete window->findChild<QObject*>(QString::fromLatin1(StaysOnTopHelper::kObjectName));
}

int GetWindowLevel(const QWidget* window)
{
    return window ? StaysOnTopHelper::Level(window->window()) : 0;
}
}
