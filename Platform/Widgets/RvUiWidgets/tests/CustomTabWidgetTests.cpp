#include "RvUiWidgets/CustomTabWidget.h"

#include <QLabel>
#include <QTabBar>

#include <gtest/gtest.h>

using Korvel::Rv::CustomTabWidget;

// Down the left edge every tab is as wide as the widest label, written upright, and as tall as
// its own lines; along the top the tabs are the standard ones.
TEST(CustomTabWidgetTest, TabsDownTheEdgeReadUpright)
{
    CustomTabWidget tabs;
    tabs.addTab(new QLabel, "General");
    tabs.addTab(new QLabel, "Keyboard\nShortcuts");
    tabs.addTab(new QLabel, "A much longer label");
    tabs.setTabPosition(QTabWidget::West);
    QTabBar* bar = tabs.tabBar();
    const QSize oneLine = bar->tabRect(0).size();
    const QSize twoLines = bar->tabRect(1).size();
    EXPECT_EQ(oneLine.width(), twoLines.width());
    EXPECT_EQ(oneLine.width(), bar->tabRect(2).width());
    EXPECT_GT(oneLine.width(), bar->fontMetrics().horizontalAdvance("A much longer label"));
    EXPECT_GT(twoLines.height(), oneLine.height());
    EXPECT_GT(oneLine.width(), oneLine.height());

    tabs.setTabPosition(QTabWidget::North);
    EXPECT_GT(bar->tabRect(2).width(), bar->tabRect(0).width());
}
