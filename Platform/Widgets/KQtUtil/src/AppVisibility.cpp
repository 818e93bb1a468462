/*
 * Hides the visible top-level windows and later shows those same windows again, sharing one
 * process-wide state between the calls.
 */
#include "Korvel/Util/AppVisibility.h"

#include <QApplication>
#include <QPointer>
#include <QVector>
#include <QWidget>

#include <glog/logging.h>

namespace Korvel::Util
{
namespace
{
struct HiddenState
{
    bool hidden = false;
    QVector<QPointer<QWidget>> windows;
};

HiddenState& State()
{
    static HiddenState state;
    return state;
}
}

void hide()
{
    HiddenState& state = State();
    for (QWidget* window : QApplication::topLevelWidgets())
    {
        if (window->isVisible())
        {
            // Windows already hidden are not recorded, so unhide() leaves them hidden.
            state.windows.push_back(window);
            window->hide();
        }
    }
    state.hidden = true;
}

void unhide()
{
    HiddenState& state = State();
    if (!state.hidden)
        return;
    state.hidden = false;
    // The list is emptied before the first show(), so a hide() triggered by it starts a fresh
    // list.
    const QVector<QPointer<QWidget>> windows = std::move(state.windows);
    state.windows.clear();
    for (const QPointer<QWidget>& window : windows)
    {
        if (window)
            window->show();
    }
}

bool IsApplicationHidden()
{
    return State().hidden;
}

void hideOtherApplications()
{
    VLOG(1) << __PRETTY_FUNCTION__ << ": other applications are left as they are";
}
}
