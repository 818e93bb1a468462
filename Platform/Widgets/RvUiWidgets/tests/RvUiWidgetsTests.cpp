/*
 * Tests two buttons that open a popup: one offers a list with a single current item, the other
 * holds arbitrary widgets. The list is driven both through its index methods and through the
 * popup's actions, and both paths must agree on the current item.
 */
#include "RvUiWidgets/ButtonWithPopUpContainer.h"
#include "RvUiWidgets/ButtonWithPopUpList.h"

#include <QAction>
#include <QCoreApplication>
#include <QFrame>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

using Korvel::Rv::ButtonWithPopUpList;
using Korvel::Rv::UI::ButtonWithPopUpContainer;

TEST(ButtonWithPopUpListTest, KeepsOneCurrentItemAndReportsChanges)
{
    ButtonWithPopUpList list;
    QSignalSpy changed(&list, &ButtonWithPopUpList::CurrentIndexChanged);
    list.AddItem("Built-in", QString("uid-1"));
    list.AddItem("USB", QString("uid-2"));
    list.AddItem("Headset", QString("uid-3"));
    EXPECT_EQ(-1, list.CurrentIndex());
    EXPECT_EQ(3, list.Count());

    list.SetCurrentIndex(1);
    // Only the first call is a change: 1 is already current, and 7 lies outside the three items
    // and is ignored, so the count stays at one.
    list.SetCurrentIndex(1);
    list.SetCurrentIndex(7);
    ASSERT_EQ(1, changed.count());
    EXPECT_EQ("uid-2", list.ItemData(list.CurrentIndex()).toString());

    list.GetPopup()->actions().at(2)->trigger();
    EXPECT_EQ(2, list.CurrentIndex());
    EXPECT_TRUE(list.GetPopup()->actions().at(2)->isChecked());
    EXPECT_FALSE(list.GetPopup()->actions().at(1)->isChecked());
    // Triggering a checkable action normally toggles it; the current item must stay checked when
    // chosen again.
    list.GetPopup()->actions().at(2)->trigger();
    EXPECT_TRUE(list.GetPopup()->actions().at(2)->isChecked());

    // Removing an item before the current one shifts the index from 2 to 1, so the same item,
    // "Headset", stays current.
    list.RemoveItem(0);
    EXPECT_EQ(1, list.CurrentIndex());
    EXPECT_EQ("Headset", list.ItemText(1));

    list.Clear();
    EXPECT_EQ(0, list.Count());
    EXPECT_EQ(-1, list.CurrentIndex());
    EXPECT_EQ(-1, changed.last().at(0).toInt());
}

TEST(ButtonWithPopUpContainerTest, HoldsWidgetsAndOpensOnClickUnlessToldOtherwise)
{
    ButtonWithPopUpContainer button;
    button.show();
    auto* first = new QPushButton("1", &button);
    auto* second = new QPushButton("2", &button);
    button.AppendWidget(first);
    button.AppendWidget(second);
    EXPECT_EQ(2, button.WidgetsCount());
    EXPECT_EQ(second, button.GetWidget(1));
    EXPECT_EQ(nullptr, button.GetWidget(2));
    EXPECT_EQ(button.GetPopup(), first->parentWidget());

    button.click();
    EXPECT_TRUE(button.IsPopupVisible());
    button.HidePopup();
    button.SetShowPopupOnClick(false);
    button.click();
    EXPECT_FALSE(button.IsPopupVisible());

    QPointer<QWidget> removed = first;
    button.RemoveWidget(0);
    EXPECT_EQ(1, button.WidgetsCount());
    EXPECT_EQ(second, button.GetWidget(0));
    // No event loop runs here, so the deferred deletion of the removed widget is carried out by
    // hand; the QPointer then turns null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(removed.isNull());
}
