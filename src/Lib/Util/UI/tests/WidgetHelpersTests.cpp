/*
 * Tests small widget helpers: the power action list, the image mask, the wheel blocker and the
 * filters that turn events into signals. Apart from the combo box function, the helpers are
 * created as children of the widget they act on, which therefore owns and deletes them. The tests
 * change a property or send an event, then read the result from the widget or from a signal spy.
 */
#include "UtilUI/MaskController.h"
#include "UtilUI/PowerActions.h"
#include "UtilUI/SignalFilters.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

using Korvel::Rv::UI::Util::MaskController;
using Korvel::Rv::UI::Util::WheelEventsBlocker;

TEST(PowerActionsTest, RefillingLeavesExactlyTheThreeActions)
{
    QComboBox box;
    box.addItem("stale");
    Korvel::Rv::UI::ClearAndFillPowerActionsComboBox(&box);
    // The second call shows that old entries are removed first. Without clearing, "stale" and two
    // fills would give 1 + 3 + 3 = 7 entries.
    Korvel::Rv::UI::ClearAndFillPowerActionsComboBox(&box);
    ASSERT_EQ(3, box.count());
    EXPECT_EQ("Do Nothing", box.itemText(0));
    EXPECT_EQ("Go to sleep", box.itemText(1));
    EXPECT_EQ("Turn off computer", box.itemText(2));
}

TEST(MaskControllerTest, CutsTheParentFromAScaledImageAndIgnoresMissingFiles)
{
    QTemporaryDir folder;
    QImage image(100, 60, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // Only columns 0 to 49 become opaque, so an alpha mask should keep the left half.
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 50; ++x)
            image.setPixelColor(x, y, Qt::black);
    const QString path = folder.filePath("mask.png");
    ASSERT_TRUE(image.save(path));

    QWidget target;
    target.resize(200, 200);
    auto* controller = new MaskController(&target);
    EXPECT_EQ("MaskController", controller->objectName());
    EXPECT_TRUE(controller->isHidden());

    controller->SetMaskImagePath(folder.filePath("missing.png"));
    controller->SetMaskMode(MaskController::MASK_IMAGE_ALPHA);
    // QWidget::mask() is empty when no mask is set, so the missing file leaves the target whole.
    EXPECT_TRUE(target.mask().isEmpty());

    controller->SetMaskImageScale(2.0);
    controller->SetMaskImagePath(path);
    // The scale divides the image size: the opaque 50 by 60 pixels become 25 by 30. The mode was
    // set earlier, so the new path alone is enough to apply the mask.
    EXPECT_EQ(QRect(0, 0, 25, 30), target.mask().boundingRect());

    controller->SetMaskMode(MaskController::MASK_NONE);
    EXPECT_TRUE(target.mask().isEmpty());
}

TEST(WheelEventsBlockerTest, BlocksOnlyTheConfiguredOrientations)
{
    QScrollArea area;
    auto* content = new QWidget;
    content->resize(100, 2000);
    area.setWidget(content);
    area.resize(100, 100);
    area.show();
    auto* blocker = new WheelEventsBlocker(area.viewport());

    auto scroll = [&] {
        // An angle delta of -120 is one usual wheel notch downwards, given in eighths of a degree.
        QWheelEvent wheel(QPointF(10, 10), area.viewport()->mapToGlobal(QPoint(10, 10)), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(area.viewport(), &wheel);
    };
    scroll();
    const int afterFirst = area.verticalScrollBar()->value();
    // Shows that the area scrolls while nothing is blocked; without this, the unchanged value
    // below would prove little.
    EXPECT_GT(afterFirst, 0);

    // The selector matches an object name, and the qproperty- prefix sets a Qt property, so
    // blocking can be configured from a style sheet.
    area.viewport()->setStyleSheet("#wheelEventsBlocker { qproperty-blockedOrientations: Vertical; }");
    scroll();
    EXPECT_EQ(afterFirst, area.verticalScrollBar()->value());
    EXPECT_EQ(Qt::Vertical, blocker->GetBlockedOrientations());
}

TEST(SignalFiltersTest, TurnEventsIntoSignals)
{
    QLineEdit edit;
    auto* focus = new Korvel::Rv::UI::FocusSignalsFilter(&edit);
    auto* geometry = new Korvel::Rv::UI::GeometryChangeSignalsFilter(&edit);
    auto* mouse = new Korvel::Rv::UI::MouseButtonSignalsFilter(&edit);
    QSignalSpy focussed(focus, &Korvel::Rv::UI::FocusSignalsFilter::Focussed);
    QSignalSpy moved(geometry, &Korvel::Rv::UI::GeometryChangeSignalsFilter::Moved);
    QSignalSpy resized(geometry, &Korvel::Rv::UI::GeometryChangeSignalsFilter::Resized);
    QSignalSpy pressed(mouse, &Korvel::Rv::UI::MouseButtonSignalsFilter::MouseButtonPressed);
    QSignalSpy doubleClicked(mouse, &Korvel::Rv::UI::MouseButtonSignalsFilter::MouseButtonDblClicked);

    edit.setGeometry(10, 10, 100, 30);
    edit.show();
    edit.move(40, 50);
    edit.resize(120, 30);
    // Sent directly, so the signals do not have to wait for the window system to give focus.
    QFocusEvent in(QEvent::FocusIn);
    QApplication::sendEvent(&edit, &in);
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(&edit, &out);
    QTest::mousePress(&edit, Qt::LeftButton);
    QTest::mouseDClick(&edit, Qt::LeftButton);

    ASSERT_EQ(2, focussed.count());
    EXPECT_TRUE(focussed.at(0).at(0).toBool());
    EXPECT_FALSE(focussed.at(1).at(0).toBool());
    ASSERT_FALSE(moved.isEmpty());
    // Showing the widget can add move and resize events of its own, so only the last values are
    // compared.
    EXPECT_EQ(QPoint(40, 50), moved.last().at(0).toPoint());
    ASSERT_FALSE(resized.isEmpty());
    EXPECT_EQ(QSize(120, 30), resized.last().at(0).toSize());
    // mouseDClick() sends presses of its own besides the one above, so only a lower bound is
    // checked.
    EXPECT_GE(pressed.count(), 1);
    EXPECT_EQ(1, doubleClicked.count());
}
