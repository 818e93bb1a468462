#pragma once

#include <QString>

#include <boost/intrusive_ptr.hpp>

#include <string>

class QObject;

namespace Korvel::PhotoCore
{
class IDrawerEventHandler;
class IPhotoCoreDrawer;
class IStatisticsEventHandler;
}

// The constants of the photo kit's workspace, the interface of widgets that keep part of their
// state between runs, and the host's workspace controller.
namespace Korvel::VovudEro
{
struct IRestorable
{
    // The last element of the settings name under which a restorable widget keeps its value.
    static const std::string VALUE; // "Value"

    virtual ~IRestorable() = default;
    virtual void LoadSettings() = 0;
    virtual void SaveSettings() const = 0;
};

// The photo editor's workspace as the kit's widgets reach it: the photo core's drawer of the open
// picture and the handler of usage statistics.
struct IWorkspaceController
{
    static const QString LOCK_NAME; // "lock"

    virtual ~IWorkspaceController() = default;
    virtual boost::intrusive_ptr<PhotoCore::IPhotoCoreDrawer> GetPhotoCoreDrawer() = 0;
    // Null when nobody collects usage statistics.
    virtual PhotoCore::IStatisticsEventHandler* GetStatisticsEventHandler() = 0;
    // The workspace scene (an IScene); null while the workspace shows none.
    virtual QObject* GetSceneObject() { return nullptr; }
    // Drawer events of the open picture go to the handler until it is unregistered.
    virtual void RegisterDrawerEventHandler(PhotoCore::IDrawerEventHandler* handler) { (void)handler; }
    virtual void UnregisterDrawerEventHandler(PhotoCore::IDrawerEventHandler* handler) { (void)handler; }
};
}
