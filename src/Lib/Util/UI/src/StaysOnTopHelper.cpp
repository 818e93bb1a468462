/*
 * Keeps a recorded level on stay-on-top windows and raises them when that level goes up. Any event
 * of a watched widget leads to a check of its top-level window, so a window that gets its native
 * handle or its stay-on-top flag later is picked up at its next event. Destruction takes the
 * filters off and lowers the recorded levels.
 */
#include "StaysOnTopHelper.h"

#include <QChildEvent>
#include <QEvent>
#include <QVariant>
#include <QWidget>

namespace Korvel::Rv::UI::Util
{
namespace
{
const char* const kLevel = "Korvel_windowLevel";

bool HasNativeWindow(const QWidget* window)
{
    // internalWinId() only looks, whereas winId() would create the native window.
    return window && window->internalWinId() != 0;
}

void SetLevel(QWidget* window, int level)
{
    window->setProperty(kLevel, level);
}
}

StaysOnTopHelper::StaysOnTopHelper(QWidget* owner, bool withChildren)
    : QObject(owner)
    , m_withChildren(withChildren)
{
    // AttachStaysOnTopHelper() and DetachStaysOnTopHelper() find the helper by this name.
    setObjectName(QString::fromLatin1(kObjectName));
    Watch(owner);
    if (m_withChildren)
    {
        for (QWidget* child : owner->findChildren<QWidget*>())
            Watch(child);
    }
}

StaysOnTopHelper::~StaysOnTopHelper()
{
    auto* owner = qobject_cast<QWidget*>(parent());
    if (!owner)
        return;
    QList<QWidget*> watched{owner};
    if (m_withChildren)
        watched += owner->findChildren<QWidget*>();
    for (QWidget* widget : watched)
    {
        // The filter comes off before the level is lowered: setting the property sends an event to
        // the window, and a filter still installed there would see level 8 and lift it back to
        // 101.
        widget->removeEventFilter(this);
        QWidget* window = widget->window();
        if (HasNativeWindow(window) && (window->windowFlags() & Qt::WindowStaysOnTopHint) &&
            Level(window) > kModalPanelLevel)
            SetLevel(window, kModalPanelLevel);
    }
}

int StaysOnTopHelper::Level(const QWidget* window)
{
    return window ? window->property(kLevel).toInt() : 0;
}

void StaysOnTopHelper::Watch(QWidget* widget)
{
    widget->installEventFilter(this);
}

bool StaysOnTopHelper::eventFilter(QObject* watched, QEvent* event)
{
    if (m_withChildren && event->type() == QEvent::ChildAdded)
    {
        // The new child gets the filter too, so widgets later added to it are noticed in turn.
        if (auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child()))
            Watch(child);
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    QWidget* window = widget ? widget->window() : nullptr;
    if (HasNativeWindow(window) && (window->windowFlags() & Qt::WindowStaysOnTopHint))
    {
        // A window without a record reads as 0 and is lifted here. The level is stored before
        // raise(), because both calls send events that come back through this filter; they then
        // find 101 and don't raise again.
        if (Level(window) <= 100)
        {
            SetLevel(window, kTopLevel);
            if (window->isVisible())
                window->raise();
        }
        else if (watched == window && (event->type() == QEvent::Show || event->type() == QEvent::WindowActivate))
            window->raise();
    }
    return QObject::eventFilter(watched, event);
}
}
