/*
 * Checks that a ToolWidget refers to the host's paint tool without keeping it alive, and that a
 * new ToolActivator is a checkable child which stays out of sight.
 */
#include <Korvel/VovudEro/IPhotoPlugin.h>
#include <Korvel/VovudEro/PicKitUtil/ToolActivator.h>
#include <Korvel/VovudEro/PicKitUtil/ToolWidget.h>

#include <QWidget>

#include <gtest/gtest.h>

#include <stdexcept>

namespace VovudEro = Korvel::VovudEro;
using Korvel::PhotoCore::IToolsId;

namespace
{
TEST(PicKitUtilControlsToolWidget, HandsOutTheHostsToolUntilTheHostDropsIt)
{
    auto tool = std::make_shared<VovudEro::IPaintTool>();
    VovudEro::ToolWidget widget(IToolsId::SHAPE_ARROW, tool);
    EXPECT_EQ(widget.GetId(), IToolsId::SHAPE_ARROW);
    EXPECT_EQ(widget.GetPaintTool().get(), tool.get());

    // The last owner goes here; the id still works, while GetPaintTool throws from now on.
    tool.reset();
    EXPECT_EQ(widget.GetId(), IToolsId::SHAPE_ARROW);
    try
    {
        widget.GetPaintTool();
        ADD_FAILURE() << "no exception";
    }
    catch (const std::logic_error& error)
    {
        EXPECT_NE(std::string(error.what()).find("The PaintTool is not defined."), std::string::npos);
    }
    // An empty pointer ends the same way.
    EXPECT_THROW(VovudEro::ToolWidget(IToolsId::TEXT, {}).GetPaintTool(), std::logic_error);
}

TEST(PicKitUtilControlsToolWidget, TheActivatorStartsHiddenCheckableAndUnchecked)
{
    QWidget panel;
    // With the panel already visible, isVisible() on the activator tells of the activator itself.
    panel.show();
    auto* activator = new VovudEro::ToolActivator(&panel);
    EXPECT_EQ(activator->parentWidget(), &panel);
    EXPECT_TRUE(activator->isCheckable());
    EXPECT_FALSE(activator->isChecked());
    EXPECT_FALSE(activator->isVisible());
    EXPECT_TRUE(activator->isHidden());
}
}
