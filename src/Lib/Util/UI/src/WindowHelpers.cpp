#include "UtilUI/WindowHelpers.h"

#include "StaysOnTopHelper.h"

#include "Korvel/Util/AppVisibility.h"
#include "Native/CaptureExclusion.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QVariant>
#include <QWidget>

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

std::optional<bool>& BypassOverride()
{
    static std::optional<bool> value;
    return value;
}

bool ReadBypassOnTop()
{
    QCommandLineParser parser;
    parser.addOption(QCommandLineOption(QStringLiteral("bypass-ontop")));
    parser.parse(QCoreApplication::arguments());
    return parser.isSet(QStringLiteral("bypass-ontop"));
}

bool BypassOnTop()
{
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
    window->window()->setProperty(kSharingType, disable ? 0 : 1);
    Native::ExcludedWindows::Instance().SetExcluded(window, disable);
}

int GetWindowSharingType(const QWidget* window)
{
    if (!window)
        return 1;
    const QVariant value = window->window()->property(kSharingType);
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
    if (!window || window->findChild<QObject*>(QString::fromLatin1(StaysOnTopHelper::kObjectName)))
        return;
    new StaysOnTopHelper(window, withChildren);
}

void DetachStaysOnTopHelper(QWidget* window, bool)
{
    if (!window)
        return;
    delete window->findChild<QObject*>(QString::fromLatin1(StaysOnTopHelper::kObjectName));
}

int GetWindowLevel(const QWidget* window)
{
    return window ? StaysOnTopHelper::Level(window->window()) : 0;
}
}
