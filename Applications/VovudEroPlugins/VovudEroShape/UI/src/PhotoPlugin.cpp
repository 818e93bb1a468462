/*
 * Registers the shape drawing tools and offers a settings panel for each. Both lists are built
 * from ShapeTools: PhotoPlugin::Create registers one paint mode per entry, whose factories make
 * the drawing tool and the settings painter on request, and then constructs the plug-in with panel
 * items that make a ShapeToolsWidget on request. Registration and panels follow different orders.
 */
#include <Korvel/VovudEro/VovudEroShape/PhotoPlugin.h>

#include <Korvel/VovudEro/VovudEroShape/DrawingToolShape.h>
#include <Korvel/VovudEro/VovudEroShape/ShapeToolsWidget.h>

#include <Korvel/VovudEro/PaintTools.h>

#include <Korvel/PhotoCore/SettingsPainter.h>

#include <string>
#include <utility>
#include <vector>

namespace Korvel::VovudEro::VovudEroShape
{
namespace
{
// paintToolName is a reference, so the string it is bound to must outlive the table.
struct ShapeTool
{
    const std::string& paintToolName;
    PhotoCore::IToolsId::Value toolId;
    const char* itemName;
};

// In the order the tools are registered.
const std::vector<ShapeTool>& ShapeTools()
{
    static const std::vector<ShapeTool> tools{
        {PaintTools::SHAPE_ARROW, PhotoCore::IToolsId::SHAPE_ARROW, "shapeArrow"},
        {PaintTools::SHAPE_LINE, PhotoCore::IToolsId::SHAPE_LINE, "shapeLine"},
        {PaintTools::SHAPE_MARKER, PhotoCore::IToolsId::SHAPE_MARKER, "shapeMarker"},
        {PaintTools::SHAPE_FRAME, PhotoCore::IToolsId::SHAPE_FRAME, "shapeFrame"},
    };
    return tools;
}

// The panels are offered in this order.
const PhotoCore::IToolsId::Value PANEL_ORDER[] = {PhotoCore::IToolsId::SHAPE_ARROW, PhotoCore::IToolsId::SHAPE_LINE,
                                                  PhotoCore::IToolsId::SHAPE_FRAME,
                                                  PhotoCore::IToolsId::SHAPE_MARKER};

// The factories can run after this function has returned, so toolId is captured by value.
IPaintToolsRegistrator::PaintMode ShapePaintMode(PhotoCore::IToolsId::Value toolId)
{
    return IPaintToolsRegistrator::PaintMode(
        toolId,
        [toolId](QGraphicsView& view, boost::intrusive_ptr<PhotoCore::IPhotoCoreDrawer> drawer) {
            return DrawingToolShape::Create(view, std::move(drawer), toolId);
        },
        [] { return boost::intrusive_ptr<PhotoCore::ISettingsPainter>(PhotoCore::SettingsPainter::Create()); },
        PhotoCore::StatisticSettings(std::string(), {}));
}

// The outer loop sets the order and the inner one finds the matching entry, so the marker, third
// in ShapeTools, becomes the last panel. An identifier found in just one of the two lists yields
// no panel.
std::vector<PhotoPluginItem> ShapeItems(const std::weak_ptr<IPaintTool>& paintTool)
{
    std::vector<PhotoPluginItem> items;
    for (const PhotoCore::IToolsId::Value toolId : PANEL_ORDER)
    {
        for (const ShapeTool& tool : ShapeTools())
        {
            if (tool.toolId == toolId)
                items.push_back(PhotoPluginItem{toolId, QString::fromLatin1(tool.itemName), [toolId, paintTool] {
                                                    // The widget is made without a parent, so the caller
                                                    // of the factory has to take ownership. The captured
                                                    // weak pointer does not keep the paint tool alive.
                                                    return static_cast<QWidget*>(new ShapeToolsWidget(
                                                        toolId, paintTool, nullptr, Qt::WindowFlags()));
                                                }});
        }
    }
    return items;
}
}

IPhotoPlugin::Ptr PhotoPlugin::Create(std::weak_ptr<IPaintToolsRegistrator> registrator,
                                      std::weak_ptr<IPaintTool> paintTool)
{
    const std::shared_ptr<IPaintToolsRegistrator> held = registrator.lock();
    for (const ShapeTool& tool : ShapeTools())
        IPaintToolsRegistrator::RegisterPaintTool(tool.paintToolName, ShapePaintMode(tool.toolId), true);
    return IPhotoPlugin::Ptr(new PhotoPlugin(std::move(paintTool)));
}

PhotoPlugin::PhotoPlugin(std::weak_ptr<IPaintTool> paintTool)
    : IPhotoPlugin(ShapeItems(paintTool))
{
}

PhotoPlugin::~PhotoPlugin() = default;
}
