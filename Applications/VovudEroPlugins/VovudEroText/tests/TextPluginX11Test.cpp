// The text plug-in as a photo-editor host loads it: dlopen, its exported Registrator, the factory
// that registers the text paint tool, and the widget factory that gives the text tools panel.

#include <PluginHostTesting/HostWorkspace.h>
#include <PluginHostTesting/PluginHost.h>

#include <Korvel/VovudEro/VovudEroText/DrawingToolText.h>
#include <Korvel/VovudEro/VovudEroText/TextToolsWidget.h>

#include <Korvel/VovudEro/IPaintToolsRegistrator.h>
#include <Korvel/VovudEro/PaintTools.h>
#include <Korvel/VovudEro/PluginNames.h>


#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace VovudEro = Korvel::VovudEro;
namespace PhotoCore = Korvel::PhotoCore;
using PluginHostTesting::PluginHost;

TEST(TextPluginEntry, RegistersOnceAndItsFactoryAddsTheCachedTextToolOnlyOnceAndGivesThePanel)
{
    PluginHost host;
    host.Load("PicKitText");
    EXPECT_EQ(host.calls, std::vector<std::string>{"PicKitText"});
    const VovudEro::IPhotoPlugin::Ptr plugin = host.CreatePlugin(VovudEro::PluginNames::TEXT);
    ASSERT_TRUE(plugin);
    EXPECT_EQ(plugin->GetRefCount(), 1);

    const auto& modes = VovudEro::IPaintToolsRegistrator::s_paintModes;
    const auto& cached = VovudEro::IPaintToolsRegistrator::s_cachedPaintModes;
    ASSERT_EQ(modes.count(VovudEro::PaintTools::TEXT), 1u);
    EXPECT_EQ(cached.count(VovudEro::PaintTools::TEXT), 1u);
    EXPECT_EQ(modes.size(), 1u);
    const auto& mode = modes.at(VovudEro::PaintTools::TEXT);
    EXPECT_EQ(mode.toolId, PhotoCore::IToolsId::TEXT);
    const auto settings = mode.settingsFactory();
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->GetCurrentToolID(), PhotoCore::IToolsId::NONE);

    // The tool factory makes the photo editor's text tool.
    {
        PluginHostTesting::HostWorkspace workspace(QSize(200, 100));
        EXPECT_TRUE(dynamic_cast<VovudEro::VovudEroText::DrawingToolText*>(&workspace.UseTool(VovudEro::PaintTools::TEXT)));
    }

    ASSERT_EQ(plugin->GetItems().size(), 1u);
    const auto& item = plugin->GetItems()[0];
    EXPECT_EQ(item.toolId, PhotoCore::IToolsId::TEXT);
    EXPECT_EQ(item.name, "text");
    std::unique_ptr<QWidget> panel(item.widgetFactory());
    auto* text = dynamic_cast<VovudEro::VovudEroText::TextToolsWidget*>(panel.get());
    ASSERT_TRUE(text);
    EXPECT_EQ(text->GetId(), PhotoCore::IToolsId::TEXT);
    EXPECT_EQ(panel->parent(), nullptr);
    ASSERT_EQ(host.paintTool->activators.size(), 1u);
    EXPECT_EQ(host.paintTool->activators[0].first, VovudEro::PaintTools::TEXT);

    // A second plug-in in the same process: the registry refuses the tool, nothing changes.
    try
    {
        host.CreatePlugin(VovudEro::PluginNames::TEXT);
        FAIL() << "the second plug-in was created";
    }
    catch (const std::logic_error& error)
    {
        EXPECT_EQ(std::string(error.what()).rfind(
                      "Paint tool with name TEXT has been already registered! Paint tool names must be unique.\n", 0),
                  0u)
            << error.what();
    }
    EXPECT_EQ(modes.size(), 1u);
    EXPECT_EQ(host.calls.size(), 1u);
}
