#pragma once

// The photo editor's workspace for one picture: a workspace scene and a view that hands its input
// to the current drawing tool, the photo core's real undo storage with a picture step of the
// scene's size, and the workspace controller the tool panels reach.

#include "DrawerSupport.h"
#include "SceneGroupSupport.h"
#include "ToolWorkspace.h"

#include <Korvel/VovudEro/IDrawingTool.h>
#include <Korvel/VovudEro/IScene.h>
#include <Korvel/VovudEro/WorkspaceConstants.h>

#include <Korvel/PhotoCore/IStatisticsEventHandler.h>

#include <QSize>

#include <map>
#include <utility>
#include <vector>

#include <memory>
#include <string>

namespace PluginHostTesting
{
class HostScene : public Korvel::VovudEro::IScene
{
    Q_OBJECT

public:
    using IScene::IScene;
    QRectF GetWorkspaceRect() const override { return sceneRect(); }
};

// The usage events the workspace received, in order.
class StatisticsRecorder : public Korvel::PhotoCore::IStatisticsEventHandler
{
public:
    void HandleStatisticsEvent(const std::string& eventName,
                               const std::map<std::string, std::string>& parameters) override
    {
        events.emplace_back(eventName, parameters);
    }
    std::vector<std::pair<std::string, std::map<std::string, std::string>>> events;
};

class HostWorkspace : public Korvel::VovudEro::IWorkspaceController
{
public:
    // A picture and a scene of this size, shown in a frameless view at the screen's top left,
    // enlarged this many times.
    explicit HostWorkspace(QSize picture, double scale = 1.0);
    ~HostWorkspace() override;

    boost::intrusive_ptr<Korvel::PhotoCore::IPhotoCoreDrawer> GetPhotoCoreDrawer() override;
    Korvel::PhotoCore::IStatisticsEventHandler* GetStatisticsEventHandler() override { return &statistics; }
    QObject* GetSceneObject() override { return &scene; }
    void RegisterDrawerEventHandler(Korvel::PhotoCore::IDrawerEventHandler* handler) override;
    void UnregisterDrawerEventHandler(Korvel::PhotoCore::IDrawerEventHandler* handler) override;

    // Creates the drawing tool registered under this paint-tool name and makes it current.
    Korvel::VovudEro::IDrawingTool& UseTool(const std::string& paintToolName);
    StatisticsRecorder statistics;
    PicKitUtilTesting::Storage storage;
    boost::intrusive_ptr<PicKitUtilTesting::TestDrawer> drawer;
    HostScene scene;
    PicKitUtilTesting::ToolWorkspace view;
    std::shared_ptr<Korvel::VovudEro::IDrawingTool> tool;
};
}
