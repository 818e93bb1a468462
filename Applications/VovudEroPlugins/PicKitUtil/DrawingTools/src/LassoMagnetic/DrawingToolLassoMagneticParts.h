/*
 * Tracks which outline and point are selected, and lets a scope delay or suppress change
 * announcements. Impl holds the outline through a QPointer, which turns null by itself when the
 * outline is destroyed, while the index has to be reset by a signal handler. Both guards switch
 * the tool and its outline set together, and put the saved flag back on destruction, so they can
 * be nested.
 */
#pragma once

// What the magnetic lasso's sources share: its distances and the helper classes of its
// implementation.

#include <Korvel/VovudEro/PicKitUtil/LassoMagnetic/DrawingToolLassoMagnetic.h>
#include <Korvel/VovudEro/PicKitUtil/Private/LassoPolygon.h>
#include <Korvel/VovudEro/PicKitUtil/Private/LassoPolygonsHelper.h>

#include <QObject>
#include <QPointer>

namespace Korvel::VovudEro
{
namespace MagneticLasso
{
constexpr int CLOSE_DISTANCE = 20;   // view pixels around the start point that close the outline
constexpr int STEP_VIEW_PIXELS = 20; // the magnet's step on screen
constexpr int SCROLL_EDGE = 5;
constexpr int SCROLL_STEP = 3;
constexpr int TIMER_INTERVAL_MS = 50;
constexpr int PULSE_STEP = 5;
}

// The outline being drawn or edited and its selected point.
class DrawingToolLassoMagnetic::Impl
{
public:
    Impl(LassoPolygonsHelper& polygons, int& mode) : polygons(polygons), mode(mode) {}

    void Set(QPointer<LassoPolygon> polygon)
    {
        // Without this, the destruction of the formerly selected outline would reset the index of
        // the new one.
        QObject::disconnect(destroyedConnection);
        current = polygon;
        // The last point, or -1 for an outline without points.
        index = current ? current->GetCount() - 1 : -1;
        if (current)
            destroyedConnection = QObject::connect(current.data(), &QObject::destroyed, [this] {
                index = -1;
                QObject::disconnect(destroyedConnection);
            });
    }
    void Set(int newIndex, QPointer<LassoPolygon> polygon)
    {
        Set(polygon);
        if (current)
            index = newIndex >= 0 && newIndex < current->GetCount() ? newIndex : current->GetCount() - 1;
        UpdateSelectedButton();
    }
    void DeleteCorrectedPoint()
    {
        current->DeletePoint(index, true);
        // Selects the point before the deleted one; after deleting point 0 the index is -1 and
        // wraps to the last point. Valid() must hold on entry.
        --index;
        if (index < 0 || index >= current->GetCount())
            index = current->GetCount() - 1;
        UpdateSelectedButton();
    }
    void Close()
    {
        // The edge from the last point back to the first is implied, so a last point equal to the
        // first is dropped before closing.
        if (current->GetCount() > 0 && current->front().position == current->back().position)
        {
            index = 0;
            current->DeletePoint(current->GetCount() - 1, false);
        }
        current->Close();
    }
    void UpdateSelectedButton()
    {
        if (!current || index < 0 || index >= current->GetCount() || mode == MODE_PAINTING)
            return;
        // Reset in all outlines first, since the former selection may be in another one.
        polygons.ForEach([](LassoPolygon& polygon) { polygon.ResetSelectedButton(); });
        current->TransformToButton(index);
        current->SelectButton(index);
    }
    bool Valid() const { return current && index >= 0 && index < current->GetCount(); }

    LassoPolygonsHelper& polygons;
    int& mode;
    QPointer<LassoPolygon> current;
    int index = -1;

private:
    QMetaObject::Connection destroyedConnection;
};

// Holds the set's announcements back until it ends; then one announcement tells every change.
class DrawingToolLassoMagnetic::NotificationLock
{
public:
    // An inner lock restores true, so only the end of the outermost one lets announcements
    // through.
    explicit NotificationLock(DrawingToolLassoMagnetic& tool) : tool(tool), old(tool.notificationsLocked)
    {
        tool.notificationsLocked = true;
        tool.polygons->LockNotifications(true);
    }
    ~NotificationLock()
    {
        tool.notificationsLocked = old;
        tool.polygons->LockNotifications(old);
    }

private:
    DrawingToolLassoMagnetic& tool;
    bool old;
};

// Changes made while it lives are not announced at all.
class DrawingToolLassoMagnetic::NotificationsOff
{
public:
    // With active false the guard does nothing, which lets OnDeleteCurrentPoint() suppress
    // announcements only while painting.
    explicit NotificationsOff(DrawingToolLassoMagnetic& tool, bool active = true)
        : tool(tool)
        , old(tool.notificationsEnabled)
        , active(active)
    {
        if (!active)
            return;
        tool.notificationsEnabled = false;
        tool.polygons->EnableNotifications(false);
    }
    ~NotificationsOff()
    {
        if (!active)
            return;
        tool.notificationsEnabled = old;
        tool.polygons->EnableNotifications(old);
    }

private:
    DrawingToolLassoMagnetic& tool;
    bool old;
    bool active;
};
}
