#pragma once

#include "Korvel/PropagateConstPtr.h"

class QWidget;

namespace Korvel::Rv::UI
{
class FakeParent;

// Decides which window a new dialog gets as its parent. Windows are pushed when they come to
// the front and removed when they go; the top entry wins. An indirect entry lends dialogs the
// invisible FakeParent, which follows the real window on screen. Keeps the spontaneous-dialog
// main window in line with the top. GUI thread only.
class ParentProvider
{
public:
    // Where the FakeParent stands.
    enum class Positioning
    {
        WidgetCenter = 0,
        WidgetScreenCenter = 1,
        PrimaryScreenCenter = 2,
    };

    enum class TaskbarIcon
    {
        No = 0,
        Yes = 1,
        AsWidget = 2,
    };

    enum class StaysOnTop
    {
        No = 0,
        Yes = 1,
        AsWidget = 2,
    };

    ParentProvider();
    ~ParentProvider();
    ParentProvider(const ParentProvider&) = delete;
    ParentProvider& operator=(const ParentProvider&) = delete;

    // The parent for a dialog shown now: null for an empty stack; the top widget (null once
    // destroyed) for a direct top; the FakeParent for an indirect top whose widget lives.
    QWidget* GetParent() const;

    void PushParent(QWidget* widget);
    void PushIndirectParent(QWidget* widget, Positioning positioning, TaskbarIcon taskbarIcon,
                            StaysOnTop staysOnTop);
    // Drops every entry of the widget and of destroyed widgets.
    void RemoveParent(QWidget* widget);

    // The FakeParent while one exists (tests and diagnostics).
    FakeParent* GetFakeParent() const;

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
