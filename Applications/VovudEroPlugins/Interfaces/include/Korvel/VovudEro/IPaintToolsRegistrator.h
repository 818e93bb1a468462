#pragma once

#include <Korvel/PhotoCore/IPhotoCoreDrawer.h>
#include <Korvel/PhotoCore/ISettingsPainter.h>
#include <Korvel/PhotoCore/IToolsId.h>
#include <Korvel/PhotoCore/SettingsCore.h>
#include <Korvel/PhotoCore/StatisticSettings.h>

#include <boost/intrusive_ptr.hpp>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

class QGraphicsView;

namespace Korvel::VovudEro
{
class IDrawingTool;

// The process-wide registry of paint tools: every tool plug-in adds its tools under unique names.
// No lock guards it: tools are registered on the thread that loads the plug-ins, before any use.
class IPaintToolsRegistrator
{
public:
    class PaintMode
    {
    public:
        using ToolFactory = std::function<std::shared_ptr<IDrawingTool>(
            QGraphicsView&, boost::intrusive_ptr<PhotoCore::IPhotoCoreDrawer>)>;
        using SettingsFactory = std::function<boost::intrusive_ptr<PhotoCore::ISettingsPainter>()>;

        PaintMode(PhotoCore::IToolsId::Value toolId, ToolFactory toolFactory, SettingsFactory settingsFactory,
                  PhotoCore::StatisticSettings statistics);

        PhotoCore::IToolsId::Value toolId;
        ToolFactory toolFactory;
        SettingsFactory settingsFactory;
        PhotoCore::StatisticSettings statistics;
    };

    virtual ~IPaintToolsRegistrator() = default;

    // Adds the tool under its name, and the name to the cached set when asked. A name that is
    // already registered throws std::logic_error (with the call stack) and changes nothing.
    static void RegisterPaintTool(const std::string& name, const PaintMode& mode, bool cached);

    // Both only grow; names are ordered bytewise. Every cached name is a key of s_paintModes.
    static std::map<std::string, PaintMode> s_paintModes;
    static std::set<std::string> s_cachedPaintModes;
};
}
