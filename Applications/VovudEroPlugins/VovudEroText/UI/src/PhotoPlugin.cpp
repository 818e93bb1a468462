/*
 * Connects the text tool to a host: Create registers a paint mode whose callbacks build the
 * drawing tool and its settings painter, then returns a plug-in with one item. The side panel is
 * built when that item's factory is called.
 */
#include <Korvel/VovudEro/VovudEroText/PhotoPlugin.h>

#include <Korvel/VovudEro/VovudEroText/DrawingToolText.h>
#include <Korvel/VovudEro/VovudEroText/TextToolsWidget.h>

#include <Korvel/VovudEro/PaintTools.h>

#include <Korvel/PhotoCore/SettingsPainter.h>

#include <string>
#include <utility>
#include <vector>

namespace Korvel::VovudEro::VovudEroText
{
namespace
{
IPaintToolsRegistrator::PaintMode TextPaintMode()
{
    return IPaintToolsRegistrator::PaintMode(
        PhotoCore::IToolsId::TEXT,
        [](QGraphicsView& view, boost::intrusive_ptr<PhotoCore::IPhotoCoreDrawer> drawer) {
            return DrawingToolText::Create(view, std::move(drawer));
        },
        [] { return boost::intrusive_ptr<PhotoCore::ISettingsPainter>(PhotoCore::SettingsPainter::Create()); },
        PhotoCore::StatisticSettings(std::string(), {}));
}

std::vector<PhotoPluginItem> TextItems(const std::weak_ptr<IPaintTool>& paintTool)
{
    // The factory holds only a weak pointer, so it does not keep the paint tool alive; if the tool
    // is gone by the time it runs, the panel's constructor throws. The panel has no parent, so
    // whoever calls the factory must take it over.
    return {PhotoPluginItem{PhotoCore::IToolsId::TEXT, QStringLiteral("text"), [paintTool] {
                                return static_cast<QWidget*>(
                                    new TextToolsWidget(paintTool, nullptr, Qt::WindowFlags()));
                            }}};
}
}

IPhotoPlugin::Ptr PhotoPlugin::Create(std::weak_ptr<IPaintToolsRegistrator> registrator,
                                      std::weak_ptr<IPaintTool> paintTool)
{
    const std::shared_ptr<IPaintToolsRegistrator> held = registrator.lock();
    IPaintToolsRegistrator::RegisterPaintTool(PaintTools::TEXT, TextPaintMode(), true);
    return IPhotoPlugin::Ptr(new PhotoPlugin(std::move(paintTool)));
}

PhotoPlugin::PhotoPlugin(std::weak_ptr<IPaintTool> paintTool)
    : IPhotoPlugin(TextItems(paintTool))
{
}

PhotoPlugin::~PhotoPlugin() = default;
}
