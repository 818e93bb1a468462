#pragma once

#include <ScreenPainting/ActiveShapeGuard.h>
#include <ScreenPainting/ReadyGatedTool.h>
#include <ScreenPainting/ToolSettings.h>

#include "EmptyDrawerEventHandler.h"
#include "ToolInput.h"

#include <Korvel/PhotoCore/IPhotoCoreUndo.h>

#include <QGraphicsScene>
#include <QKeyEvent>
#include <QList>
#include <QPoint>
#include <QPointer>

#include <memory>

namespace Korvel::Rv::Service::ScreenPainting
{
// What a drawing tool's implementation draws with (the scene, the storage it stores its steps in,
// the settings of its shapes) and the shape it works on, of type Group. It hears the storage's
// and the settings' events while it holds them, and stops hearing them when it is destroyed.
template <class Group>
class ToolState : public EmptyDrawerEventHandler, public IToolSettingsObserver, public IToolInput
{
public:
    // Whether the shape is in the storage already: a stored shape has its index there.
    static bool IsStored(const Group& group) { return group.GetSettings().GetIndex() >= 0; }

    ~ToolState() override
    {
        UseStorage(nullptr);
        UseSettings(nullptr);
    }

    void UseStorage(const boost::intrusive_ptr<PhotoCore::IPhotoCoreUndo>& next)
    {
        Rebind(storage, next, static_cast<PhotoCore::IDrawerEventHandler*>(this));
    }

    void UseSettings(const std::shared_ptr<ToolSettings>& next)
    {
        Rebind(settings, next, static_cast<IToolSettingsObserver*>(this));
    }

    // The tool's shapes on the scene, topmost first; none without a scene.
    QList<Group*> Groups() const
    {
        QList<Group*> groups;
        if (scene)
            for (QGraphicsItem* item : scene->items(Qt::DescendingOrder))
                if (auto* group = dynamic_cast<Group*>(item))
                    groups.push_back(group);
        return groups;
    }

    // Leaves every shape of the tool inactive and closed to the pointer.
    void DeactivateAll()
    {
        for (Group* group : Groups())
        {
            group->SetEnabled(false);
            group->SetActive(false);
        }
    }

    // Whether the active shape is in the storage already (a shape being drawn is not yet).
    bool HasStoredActive() const { return active && IsStored(*active.Get()); }

    // The end of a run of arrow-key steps on a stored shape: the steps are stored as one.
    bool KeyReleased(QKeyEvent& event) override
    {
        QPoint step;
        if (!ArrowStep(event, step) || event.isAutoRepeat() || !HasStoredActive() || nudge.isNull()
            || KeysTakenByAnotherItem(scene, active.Get()))
            return false;
        const QPoint offset = nudge;
        nudge = QPoint();
        StoreNudged(*storage, active->GetSettings(), offset);
        return true;
    }

    // The selector owns the scene; a scene gone before the next Reset reads as none.
    QPointer<QGraphicsScene> scene;
    boost::intrusive_ptr<PhotoCore::IPhotoCoreUndo> storage;
    std::shared_ptr<ToolSettings> settings;
    ActiveShapeGuard<Group> active;
    // The arrow-key steps taken since the last stored one.
    QPoint nudge;
};
}
