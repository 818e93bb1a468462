#include "KorvelWidget/KBoxLayout.h"
#include "KorvelWidget/KFrame.h"
#include "KorvelWidget/KGridLayout.h"
#include "KorvelWidget/KLabel.h"
#include "KorvelWidget/LayoutController.h"
#include "KorvelWidget/WidgetUtil.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

TEST(KBoxLayoutTest, AutoFillTakesTheOwnersChildrenInCreationOrder)
{
    KFrame frame;
    auto* icon = new QLabel(&frame);
    auto* description = new QLabel(&frame);
    auto* window = new QWidget(&frame, Qt::Window);
    auto* layout = new KHBoxLayout(&frame);

    EXPECT_EQ(2, layout->autoFill());
    EXPECT_EQ(0, layout->indexOf(icon));
    EXPECT_EQ(1, layout->indexOf(description));
    EXPECT_EQ(-1, layout->indexOf(window));
    EXPECT_EQ(0, layout->autoFill());
}

TEST(KGridLayoutTest, CellModifiersSpanAndSkipCells)
{
    QWidget owner;
    auto* grid = new KGridLayout(&owner);
    auto* player = new QWidget;
    auto* border = new QWidget;
    auto* controls = new QWidget;
    auto* corner = new QWidget;
    grid->addRow({border, player});
    grid->addRow({controls, LayoutHelpers::SpanLeft});
    grid->addRow({LayoutHelpers::EmptyCell, corner});
    grid->addRow({LayoutHelpers::GridItem::Spacer(QSizePolicy::Maximum), LayoutHelpers::SpanUp});

    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(grid->indexOf(controls), &row, &column, &rowSpan, &columnSpan);
    EXPECT_EQ(1, row);
    EXPECT_EQ(0, column);
    EXPECT_EQ(2, columnSpan);
    grid->getItemPosition(grid->indexOf(corner), &row, &column, &rowSpan, &columnSpan);
    EXPECT_EQ(2, row);
    EXPECT_EQ(1, column);
    EXPECT_EQ(2, rowSpan);
}

TEST(LayoutControllerTest, IsInstalledOnceAndDrivenByTheStyleSheet)
{
    QWidget owner;
    auto* layout = new KVBoxLayout(&owner);
    layout->setSpacing(11);
    QWidget* controller = Util::installLayoutController(&owner);
    EXPECT_EQ(controller, Util::installLayoutController(&owner));
    EXPECT_EQ("layoutController", controller->objectName());
    EXPECT_TRUE(controller->isHidden());

    owner.setStyleSheet("#layoutController { qproperty-spacing: 3; qproperty-leftMargin: 7; }");
    owner.ensurePolished();
    controller->ensurePolished();
    EXPECT_EQ(3, layout->spacing());
    EXPECT_EQ(7, layout->contentsMargins().left());
}

TEST(WidgetUtilTest, BoundLabelClicksItsButtonAndFollowsIt)
{
    QWidget owner;
    auto* label = new QLabel("Record", &owner);
    auto* button = new QPushButton(&owner);
    button->setCheckable(true);
    Util::bindWidgets(label, button);
    owner.show();

    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_TRUE(button->isChecked());

    button->setEnabled(false);
    EXPECT_FALSE(label->isEnabled());
    button->hide();
    EXPECT_TRUE(label->isHidden());
}

TEST(WidgetUtilTest, ClearLayoutKeepsTheWidgets)
{
    QWidget owner;
    auto* outer = new KVBoxLayout(&owner);
    auto* first = new QLabel(&owner);
    auto* inner = new QHBoxLayout;
    auto* second = new QLabel(&owner);
    outer->addWidget(first);
    outer->addLayout(inner);
    inner->addWidget(second);

    Util::clearLayout(outer);
    EXPECT_EQ(0, outer->count());
    EXPECT_EQ(&owner, first->parentWidget());
    EXPECT_EQ(&owner, second->parentWidget());
}

TEST(WidgetUtilTest, CreatedSpacerAndOriginalText)
{
    QWidget owner;
    QWidget* spacer = Korvel::Util::createSpacer(&owner, "separator");
    EXPECT_EQ("separator", spacer->objectName());
    EXPECT_EQ(&owner, spacer->parentWidget());

    MLabel label;
    label.setOriginalText("A long translated text");
    EXPECT_EQ("A long translated text", label.text());
    EXPECT_EQ("A long translated text", label.originalText());
}
