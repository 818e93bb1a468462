/*
 * Shows a picture in a live view for tests and lets one paint tool at a time work on it. The
 * constructor returns only once the window is exposed, so later calls find the view on screen.
 * UseTool takes its tool from the registrator's static table, so the name must be in that table
 * before the call.
 */
#include <PluginHostTesting/HostWorkspace.h>

#include <Korvel/VovudEro/IPaintToolsRegistrator.h>

#include <QTest>

#include <stdexcept>

namespace PluginHostTesting
{
HostWorkspace::HostWorkspace(QSize picture, double scale)
    : drawer(PicKitUtilTesting::TestDrawer::Create(storage.undo))
    , view(&scene, *drawer)
{
    storage.AddPicture(std::uint32_t(picture.width()), std::uint32_t(picture.height()));
    scene.setSceneRect(0, 0, picture.width(), picture.height());
    view.SetScale(scale);
    PicKitUtilTesting::ShowPlainView(view, picture * scale);
    if (!QTest::qWaitForWindowExposed(&view))
        throw std::runtime_error("the workspace's view never came on the screen");
}

HostWorkspace::~HostWorkspace()
{
    // The view was given a plain pointer to the tool, so it is detached here, before the members
    // are destroyed.
    view.SetTool(nullptr);
}

boost::intrusive_ptr<Korvel::PhotoCore::IPhotoCoreDrawer> HostWorkspace::GetPhotoCoreDrawer()
{
    return drawer;
}

void HostWorkspace::RegisterDrawerEventHandler(Korvel::PhotoCore::IDrawerEventHandler* handler)
{
    drawer->RegisterDrawerEventHandler(handler);
}

void HostWorkspace::UnregisterDrawerEventHandler(Korvel::PhotoCore::IDrawerEventHandler* handler)
{
    drawer->UnregisterDrawerEventHandler(handler);
}

Korvel::VovudEro::IDrawingTool& HostWorkspace::UseTool(const std::string& paintToolName)
{
    const auto& modes = Korvel::VovudEro::IPaintToolsRegistrator::s_paintModes;
    const auto mode = modes.find(paintToolName);
    // An unknown name throws before anything changes, so the previous tool stays in use.
    if (mode == modes.end())
        throw std::runtime_error("No paint tool registered as " + paintToolName);
    // The view lets go of the old tool first, because the assignment below replaces it.
    view.SetTool(nullptr);
    tool = mode->second.toolFactory(view, drawer);
    drawer->SetCurrentTool(mode->second.toolId);
    view.SetTool(tool.get());
    return *tool;
}
}
