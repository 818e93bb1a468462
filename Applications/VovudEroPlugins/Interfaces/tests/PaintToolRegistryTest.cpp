#include <Korvel/VovudEro/IDrawingTool.h>
#include <Korvel/VovudEro/IPaintToolsRegistrator.h>
#include <Korvel/VovudEro/IScene.h>

#include <boost/exception/get_error_info.hpp>
#include <boost/throw_exception.hpp>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

using Korvel::PhotoCore::IToolsId;
using Korvel::PhotoCore::StatisticSettings;
using Korvel::VovudEro::IPaintToolsRegistrator;
using PaintMode = IPaintToolsRegistrator::PaintMode;

namespace
{
PaintMode Mode(IToolsId::Value toolId, const std::string& statisticName)
{
    return PaintMode(toolId, {}, {}, StatisticSettings(statisticName));
}

std::vector<std::string> RegisteredNames()
{
    std::vector<std::string> names;
    for (const auto& [name, mode] : IPaintToolsRegistrator::s_paintModes)
        names.push_back(name);
    return names;
}

bool IsCached(const std::string& name)
{
    return IPaintToolsRegistrator::s_cachedPaintModes.count(name) != 0;
}
}

// The second registration of a name throws the exact text with the call stack behind it, keeps
// the first mode, and leaves the cached set alone even when the second call asked for caching.
TEST(PaintToolRegistry, DuplicateNameThrowsAndChangesNothing)
{
    IPaintToolsRegistrator::RegisterPaintTool("SHAPE_ARROW", Mode(IToolsId::SHAPE_ARROW, "first"), false);
    const std::vector<std::string> namesBefore = RegisteredNames();
    const std::set<std::string> cachedBefore = IPaintToolsRegistrator::s_cachedPaintModes;

    try
    {
        IPaintToolsRegistrator::RegisterPaintTool("SHAPE_ARROW", Mode(IToolsId::SHAPE_LINE, "second"), true);
        FAIL() << "a second registration of SHAPE_ARROW must throw";
    }
    catch (const std::logic_error& error)
    {
        const std::string text = error.what();
        const std::string message =
            "Paint tool with name SHAPE_ARROW has been already registered! Paint tool names must be unique.\n";
        ASSERT_EQ(text.substr(0, message.size()), message);
        EXPECT_GT(text.size(), message.size()) << "the call stack follows the newline";
        const auto* located = dynamic_cast<const boost::exception*>(&error);
        ASSERT_NE(located, nullptr) << "thrown through boost::throw_exception";
        EXPECT_NE(boost::get_error_info<boost::throw_line>(*located), nullptr);
    }

    EXPECT_EQ(RegisteredNames(), namesBefore);
    EXPECT_EQ(IPaintToolsRegistrator::s_cachedPaintModes, cachedBefore);
    EXPECT_FALSE(IsCached("SHAPE_ARROW"));
    const PaintMode& kept = IPaintToolsRegistrator::s_paintModes.at("SHAPE_ARROW");
    EXPECT_EQ(kept.toolId, IToolsId::SHAPE_ARROW);
    EXPECT_EQ(kept.statistics.name, "first");
}

// Names are compared bytewise: names differing in case are separate tools, and the cached flag
// puts a name into the cached set only when it is given.
TEST(PaintToolRegistry, NamesAreCaseSensitiveAndCachedOnlyWhenAsked)
{
    IPaintToolsRegistrator::RegisterPaintTool("TEXT", Mode(IToolsId::TEXT, "upper"), true);
    EXPECT_NO_THROW(IPaintToolsRegistrator::RegisterPaintTool("text", Mode(IToolsId::STUB, "lower"), false));

    EXPECT_EQ(IPaintToolsRegistrator::s_paintModes.at("TEXT").statistics.name, "upper");
    EXPECT_EQ(IPaintToolsRegistrator::s_paintModes.at("text").statistics.name, "lower");
    EXPECT_TRUE(IsCached("TEXT"));
    EXPECT_FALSE(IsCached("text"));

    for (const std::string& name : IPaintToolsRegistrator::s_cachedPaintModes)
        EXPECT_EQ(IPaintToolsRegistrator::s_paintModes.count(name), 1u) << name << " is cached but not registered";
}

// A stored mode is a copy: it keeps the callables of the registration alive and calls them.
TEST(PaintToolRegistry, StoredModeKeepsItsSettingsFactory)
{
    int calls = 0;
    {
        PaintMode mode(IToolsId::SHAPE_FRAME, {}, [&calls] {
            ++calls;
            return boost::intrusive_ptr<Korvel::PhotoCore::ISettingsPainter>();
        }, StatisticSettings("frame"));
        IPaintToolsRegistrator::RegisterPaintTool("SHAPE_FRAME", mode, false);
    }
    const PaintMode& stored = IPaintToolsRegistrator::s_paintModes.at("SHAPE_FRAME");
    ASSERT_TRUE(stored.settingsFactory);
    stored.settingsFactory();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(stored.toolFactory);
}

// The two abstract QObject interfaces carry meta-objects of their own.
TEST(PaintToolRegistry, InterfacesHaveTheirOwnMetaObjects)
{
    EXPECT_STREQ(Korvel::VovudEro::IDrawingTool::staticMetaObject.className(), "Korvel::VovudEro::IDrawingTool");
    EXPECT_EQ(Korvel::VovudEro::IDrawingTool::staticMetaObject.superClass(), &QObject::staticMetaObject);
    EXPECT_STREQ(Korvel::VovudEro::IScene::staticMetaObject.className(), "Korvel::VovudEro::IScene");
    EXPECT_EQ(Korvel::VovudEro::IScene::staticMetaObject.superClass(), &QGraphicsScene::staticMetaObject);
}
