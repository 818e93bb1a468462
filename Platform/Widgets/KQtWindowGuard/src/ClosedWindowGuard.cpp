/*
 * An event filter on the application sees each enter event before its window does and recreates a
 * missing native window in time for Qt's own handling.
 */
#include "Korvel/Util/ClosedWindowGuard.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWindow>

namespace Korvel::Util
{
namespace
{
const char GUARD_NAME[] = "ClosedWindowGuard";

class ClosedWindowGuard : public QObject
{
public:
    explicit ClosedWindowGuard(QObject* parent)
        : QObject(parent)
    {
        setObjectName(QString::fromLatin1(GUARD_NAME));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Enter && watched->isWindowType())
        {
            auto* window = static_cast<QWindow*>(watched);
            if (!window->handle())
                window->create();
        }
        // The event is never consumed, so the window still gets its enter.
        return false;
    }
};
}

void InstallClosedWindowGuard(QCoreApplication* application)
{
    // The guard is a named direct child of the application, which is how a second call finds it.
    if (!application || application->findChild<QObject*>(QString::fromLatin1(GUARD_NAME), Qt::FindDirectChildrenOnly))
        return;
    application->installEventFilter(new ClosedWindowGuard(application));
}
}
