// The sidebar's stored place and state.

#include "LauncherTestSupport.h"

#include "Korvel/Rv/UI/SidebarSettings.h"

namespace
{
using namespace LauncherTesting;
using Rv::UI::SidebarSettings;

// Derives from testing::Test directly, as reading and writing settings needs no style sheet or
// widgets.
class SidebarSettingsTest : public testing::Test
{
protected:
    // Each test starts as the first object of a run would.
    void SetUp() override { SidebarSettings::ResetOneTimeRepair(); }

    Testing::SettingsStores stores;
};

TEST_F(SidebarSettingsTest, AFirstRunReadsTheDefaults)
{
    SidebarSettings settings(stores.application);
    EXPECT_EQ(settings.GetSidebarPosition(), QPoint(16777215, 16777215));
    EXPECT_EQ(settings.GetSidebarScreenEdge(), Rv::UI::NoEdge);
    EXPECT_EQ(settings.GetSidebarUiState(), Rv::UI::Maximized);
}

TEST_F(SidebarSettingsTest, ValuesOutOfRangeReadAsNoEdgeAndMaximized)
{
    // Pairs of edge and state, written as raw integers straight into the store because the setters
    // take enum values. The states lie on both sides of the valid range: -1 below it, 3 and 17
    // above.
    const std::pair<int, int> stored[] = {{7, -1}, {0, 3}, {-2, 17}};
    for (const auto& [edge, state] : stored)
    {
        stores.application->SetInt("Rv/Sidebar/sidebar_screen_edge", edge);
        stores.application->SetInt("Rv/Sidebar/sidebar_ui_state", state);
        // Created after the two writes, so it meets the bad values as an object made at program
        // start would.
        SidebarSettings settings(stores.application);
        EXPECT_EQ(settings.GetSidebarScreenEdge(), Rv::UI::NoEdge) << edge;
        EXPECT_EQ(settings.GetSidebarUiState(), Rv::UI::Maximized) << state;
    }
}

TEST_F(SidebarSettingsTest, HiddenKeepsTheLastVisibleStateWhichTheFirstObjectOfTheNextRunRestores)
{
    {
        SidebarSettings settings(stores.application);
        settings.SetSidebarUiState(Rv::UI::Compacted);
        // Hiding must not overwrite the last visible state, which stays 1, the stored number of
        // Compacted.
        settings.SetSidebarUiState(Rv::UI::Hidden);
        settings.SetSidebarPosition(QPoint(-300, 40));
        settings.SetSidebarScreenEdge(Rv::UI::Left);
        EXPECT_EQ(settings.GetSidebarUiState(), Rv::UI::Hidden);
        EXPECT_EQ(stores.application->GetInt("Rv/Sidebar/sidebar_last_visible_ui_state", -1), 1);
    }
    {
        SidebarSettings laterInTheSameRun(stores.application);
        EXPECT_EQ(laterInTheSameRun.GetSidebarUiState(), Rv::UI::Hidden) << "repaired once per run only";
    }
    // A new run is imitated in two steps: the once-per-run marker is cleared and the stores are
    // reopened, so values come from what was saved. The reset has to precede the next
    // SidebarSettings, whose construction restores Compacted.
    SidebarSettings::ResetOneTimeRepair();
    const auto restarted = stores.Reopen();
    SidebarSettings settings(restarted.application);
    EXPECT_EQ(settings.GetSidebarUiState(), Rv::UI::Compacted);
    EXPECT_EQ(settings.GetSidebarPosition(), QPoint(-300, 40));
    EXPECT_EQ(settings.GetSidebarScreenEdge(), Rv::UI::Left);
}

TEST_F(SidebarSettingsTest, ThePositionIsStoredAsEightBigEndianBytes)
{
    SidebarSettings settings(stores.application);
    settings.SetSidebarPosition(QPoint(1, -2));
    const std::vector<unsigned char> bytes = stores.application->GetByteArray("Rv/Sidebar/sidebar_position", {});
    // x comes before y, most significant byte first. 1 becomes 00 00 00 01, and -2 in two's
    // complement becomes ff ff ff fe. Changing the order would misread positions already stored.
    EXPECT_EQ(bytes, (std::vector<unsigned char>{0, 0, 0, 1, 0xff, 0xff, 0xff, 0xfe}));
}
}
