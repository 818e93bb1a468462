/*
 * Checks the preset panel and the tab list inside it against named preset documents: which tabs
 * and buttons they yield, which preset is applied, and when presetChanged is emitted. Toggled
 * reads the state from the buttons and Applied reads it from the model, so the view and the data
 * are checked independently.
 */
#include <Korvel/VovudEro/VovudEroShape/PresetWidget.h>
#include <Korvel/VovudEro/VovudEroShape/ShapePresetItemWidget.h>
#include <Korvel/VovudEro/VovudEroShape/ShapePresetListWidget.h>
#include <Korvel/VovudEro/VovudEroShape/ShapePresetModel.h>

#include <Korvel/VovudEro/PicKitUtil/ToolButtonWithImage.h>

#include <Korvel/PhotoUtil/Config/BaseConfig.h>

#include <QSignalSpy>
#include <QTabBar>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace VovudEro = Korvel::VovudEro;
using VovudEro::VovudEroShape::PresetWidget;
using VovudEro::VovudEroShape::ShapePresetListWidget;
using VovudEro::VovudEroShape::ShapePresetModel;

namespace
{
// The ids of the toggled buttons, tab by tab.
std::vector<std::string> Toggled(const ShapePresetListWidget& list)
{
    std::vector<std::string> ids;
    for (const auto& group : list.Groups())
        for (const auto& item : group.items)
            if (item->IsApplied())
                ids.push_back(item->GetPresetID());
    return ids;
}

// Walks the two levels of the model, tabs and the presets under them, and collects the ids whose
// AppliedRole is set, in model order.
std::vector<std::string> Applied(const ShapePresetModel& model)
{
    std::vector<std::string> ids;
    for (int g = 0; g < model.rowCount(); ++g)
    {
        const QModelIndex group = model.index(g, 0);
        for (int r = 0; r < model.rowCount(group); ++r)
        {
            const QModelIndex preset = model.index(r, 0, group);
            if (model.data(preset, ShapePresetModel::AppliedRole).toBool())
                ids.push_back(model.data(preset, ShapePresetModel::ShapeRole)
                                  .value<Korvel::PhotoCore::ShapeInfo>()
                                  ->GetPresetId());
        }
    }
    return ids;
}
}

TEST(PresetWidgets, EachDocumentGivesItsTabsOfFiftyPixelButtonsAndAppliesItsFirstPreset)
{
    struct Case
    {
        const char* document;
        // One entry per tab. A single -1 stands for a one-tab document whose button count is not
        // compared.
        std::vector<int> buttons;
        std::string first;
    };
    const Case cases[] = {
        {"Shape-Arrows-utf8.json", {12, 4}, "arrow1"},
        {"Shape-Lines-utf8.json", {-1}, ""},
        {"Shape-Markers-utf8.json", {-1}, ""},
        {"Shape-Frames-utf8.json", {-1}, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.document);
        PresetWidget widget;
        // Attached before Initialize so that it counts the one signal Initialize emits.
        QSignalSpy changed(&widget, &PresetWidget::presetChanged);
        widget.Initialize(c.document);
        widget.show();
        const ShapePresetListWidget& list = widget.List();
        // Two entries, as in {12, 4}, select the checks of tab titles and counts; {-1} has one
        // entry, so a single tab and a hidden tab bar are expected.
        const bool arrows = c.buttons.size() == 2;
        ASSERT_EQ(list.count(), arrows ? 2 : 1);
        EXPECT_EQ(list.tabBar()->isVisible(), arrows);
        // isValid is false for a property that was never set, so a single-tab list must leave it
        // unset rather than set it to false.
        EXPECT_EQ(list.property("tabBarVisible").isValid(), arrows);
        if (arrows)
        {
            EXPECT_EQ(list.property("tabBarVisible").toBool(), true);
            EXPECT_EQ(list.tabText(0), "Classic Arrows");
            EXPECT_EQ(list.tabText(1), "Shaped Arrows");
            EXPECT_EQ(list.Groups()[0].items.size(), 12u);
            EXPECT_EQ(list.Groups()[1].items.size(), 4u);
        }
        const auto& firstItem = list.Groups()[0].items.front();
        EXPECT_EQ(Toggled(list), std::vector<std::string>{firstItem->GetPresetID()});
        if (!c.first.empty())
        {
            EXPECT_EQ(firstItem->GetPresetID(), c.first);
        }
        EXPECT_EQ(changed.count(), 1);
        EXPECT_EQ(widget.GetCurrentPreset()->GetPresetId(), firstItem->GetPresetID());
        for (const auto& group : list.Groups())
            for (const auto& item : group.items)
                EXPECT_EQ(item->Button().size(), QSize(50, 50)) << item->GetPresetID();
    }
}

TEST(PresetWidgets, ATabSwitchAppliesItsFirstPresetAndSetCurrentPresetEmitsNothing)
{
    PresetWidget widget;
    widget.Initialize("Shape-Arrows-utf8.json");
    widget.show();
    ShapePresetListWidget& list = widget.List();
    // Attached after Initialize, so its signal is not counted and the numbers below start from
    // zero.
    QSignalSpy changed(&widget, &PresetWidget::presetChanged);

    list.setCurrentIndex(1);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(Toggled(list), std::vector<std::string>{"shapedarrow1"});
    EXPECT_EQ(widget.GetCurrentPreset()->GetPresetId(), "shapedarrow1");

    widget.SetCurrentPreset("arrow12");
    // Still 1 from the tab switch: SetCurrentPreset also moves back to the first tab, but this
    // must neither emit the signal nor apply that tab's first preset, arrow1, in place of arrow12.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(list.currentIndex(), 0);
    EXPECT_EQ(Toggled(list), std::vector<std::string>{"arrow12"});
    EXPECT_EQ(widget.GetCurrentPreset()->GetPresetId(), "arrow12");

    // An unknown id changes nothing; the copy handed out is the caller's own.
    widget.SetCurrentPreset("no such preset");
    EXPECT_EQ(Toggled(list), std::vector<std::string>{"arrow12"});
    auto copy = widget.GetCurrentPreset();
    // Renaming the copy must not reach the model, so the next read still gives arrow12.
    copy->SetPresetId("edited");
    EXPECT_EQ(widget.GetCurrentPreset()->GetPresetId(), "arrow12");
    EXPECT_EQ(changed.count(), 1);
}

// Drives the list and the model without PresetWidget, to show that filling the tabs selects
// nothing by itself. The later change of tab is what applies a preset.
TEST(PresetWidgets, BuildingTheTabsAppliesNoPreset)
{
    ShapePresetModel model;
    Korvel::PhotoUtil::Config::FilterConfig().Parse(model, "VovudEroShape", "Shape-Arrows-utf8.json", true);
    ShapePresetListWidget list;
    list.setModel(&model);
    EXPECT_TRUE(Applied(model).empty());
    EXPECT_TRUE(Toggled(list).empty());
    list.setCurrentIndex(1);
    EXPECT_EQ(Applied(model), std::vector<std::string>{"shapedarrow1"});
}
