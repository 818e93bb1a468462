/*
 * Checks which parent the provider lends as widgets are pushed, removed or destroyed, and how long
 * the FakeParent lives. Main window checks go through SpontaneousDialog, whose state is shared by
 * the whole process, so the fixture clears it after each test. Deletions posted by Qt are run by
 * hand, which lets a test look at the FakeParent both before and after it goes. The last tests
 * cover its position, its stay-on-top flag and the choice of a graphics view.
 */
#include "ParentProvider/FakeParent.h"
#include "ParentProvider/ParentProvider.h"

#include "Korvel/Util/SpontaneousDialog.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPointer>
#include <QScreen>

#include <gtest/gtest.h>

#include <memory>

using Korvel::Rv::UI::FakeParent;
using Korvel::Rv::UI::ParentProvider;
using Korvel::Util::SpontaneousDialog;

namespace
{
// Objects given to deleteLater() wait for an event loop, and no loop runs in the test body.
// Sending the DeferredDelete events directly makes the deletion happen at a known point.
void RunDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

const auto kScreenCenter = ParentProvider::Positioning::WidgetScreenCenter;
const auto kWidgetCenter = ParentProvider::Positioning::WidgetCenter;
const auto kTaskbarYes = ParentProvider::TaskbarIcon::Yes;
const auto kOnTopAsWidget = ParentProvider::StaysOnTop::AsWidget;
}

class ParentProviderTest : public testing::Test
{
protected:
    void TearDown() override
    {
        // The provider goes while a and b still live; as members declared after it, they would
        // otherwise be destroyed first. Its destructor leaves the main window as it was, so that
        // is cleared separately, or it would point to a widget that dies with the fixture.
        provider.reset();
        RunDeferredDeletes();
        SpontaneousDialog::SetMainWindow(nullptr);
    }

    std::unique_ptr<ParentProvider> provider = std::make_unique<ParentProvider>();
    QWidget a;
    QWidget b;
};

TEST_F(ParentProviderTest, EmptyStackGivesNoParentAndRemovalTouchesNothing)
{
    QWidget sentinel;
    // Shows that removal from an empty stack returns early: going on to the end would replace the
    // sentinel with null.
    SpontaneousDialog::SetMainWindow(&sentinel);
    EXPECT_EQ(nullptr, provider->GetParent());
    provider->RemoveParent(&a);
    EXPECT_EQ(&sentinel, SpontaneousDialog::GetMainWindow());
}

TEST_F(ParentProviderTest, IndirectTopLendsTheFakeParentUntilRemoved)
{
    provider->PushParent(&a);
    EXPECT_EQ(&a, provider->GetParent());
    EXPECT_EQ(&a, SpontaneousDialog::GetMainWindow());

    provider->PushIndirectParent(&b, kScreenCenter, kTaskbarYes, kOnTopAsWidget);
    // A QPointer, because the provider forgets the FakeParent at once on removal while the object
    // itself is deleted later.
    QPointer<FakeParent> fake = provider->GetFakeParent();
    ASSERT_TRUE(fake);
    EXPECT_EQ(fake.data(), provider->GetParent());
    EXPECT_EQ(fake.data(), SpontaneousDialog::GetMainWindow());
    EXPECT_EQ("FakeParent", fake->objectName());
    EXPECT_EQ(QSize(1, 1), fake->size());
    EXPECT_TRUE(fake->isVisible());
    EXPECT_EQ(&b, fake->GetTarget());

    provider->RemoveParent(&b);
    EXPECT_EQ(&a, provider->GetParent());
    EXPECT_EQ(&a, SpontaneousDialog::GetMainWindow());
    EXPECT_EQ(nullptr, provider->GetFakeParent());
    RunDeferredDeletes();
    EXPECT_TRUE(fake.isNull());
}

// A dialog opened on the FakeParent whose nested loop outlasts the indirect parent (the window
// went while the question was open): the dialog belongs to whoever opened it, the FakeParent goes
// only after it.
TEST_F(ParentProviderTest, RemovalLeavesADialogOpenOnTheFakeParentToItsOwner)
{
    provider->PushIndirectParent(&b, kScreenCenter, kTaskbarYes, kOnTopAsWidget);
    QPointer<FakeParent> fake = provider->GetFakeParent();
    ASSERT_TRUE(fake);
    // A child of the FakeParent in Qt terms, yet owned by the unique_ptr. Deleting the FakeParent
    // now would delete the dialog too and leave the unique_ptr to delete it a second time.
    auto dialog = std::make_unique<QWidget>(provider->GetParent(), Qt::Dialog);
    QPointer<QWidget> watched = dialog.get();

    provider->RemoveParent(&b);
    EXPECT_EQ(nullptr, provider->GetParent());
    RunDeferredDeletes();
    ASSERT_TRUE(watched) << "the dialog was deleted under its owner";
    ASSERT_TRUE(fake);
    EXPECT_FALSE(fake->isVisible());

    // With its only dialog gone, the FakeParent may be deleted.
    dialog.reset();
    RunDeferredDeletes();
    EXPECT_TRUE(fake.isNull());
}

// The same when the provider itself goes first.
TEST_F(ParentProviderTest, AProviderThatGoesLeavesADialogOpenOnTheFakeParentToItsOwner)
{
    provider->PushIndirectParent(&b, kScreenCenter, kTaskbarYes, kOnTopAsWidget);
    QPointer<FakeParent> fake = provider->GetFakeParent();
    auto dialog = std::make_unique<QWidget>(provider->GetParent(), Qt::Dialog);
    QPointer<QWidget> watched = dialog.get();

    // The destructor releases the FakeParent just as the removal of the last indirect entry does.
    provider.reset();
    RunDeferredDeletes();
    ASSERT_TRUE(watched);
    dialog.reset();
    RunDeferredDeletes();
    EXPECT_TRUE(fake.isNull());
}

TEST_F(ParentProviderTest, DirectTopResetsTheFakeParentAndRemovalAimsItAgain)
{
    provider->PushIndirectParent(&b, kScreenCenter, kTaskbarYes, kOnTopAsWidget);
    // b stays in the stack below a, so the FakeParent is kept but reset: hidden and without a
    // target.
    provider->PushParent(&a);
    FakeParent* fake = provider->GetFakeParent();
    ASSERT_NE(nullptr, fake);
    EXPECT_FALSE(fake->isVisible());
    EXPECT_EQ(nullptr, fake->GetTarget());

    // b is the top again, and the FakeParent is set up from the settings stored in its entry, with
    // no new push.
    provider->RemoveParent(&a);
    EXPECT_EQ(&b, fake->GetTarget());
    EXPECT_TRUE(fake->isVisible());
    EXPECT_EQ(kTaskbarYes, fake->GetTaskbarIcon());
    EXPECT_EQ(fake, SpontaneousDialog::GetMainWindow());
    EXPECT_EQ(fake, provider->GetParent());
}

TEST_F(ParentProviderTest, PushingTwiceKeepsOneEntry)
{
    provider->PushParent(&a);
    provider->PushParent(&b);
    // The stack goes from a, to b a, to a b: the third push moves a to the front, so removing it
    // uncovers b.
    provider->PushParent(&a);
    provider->RemoveParent(&a);
    EXPECT_EQ(&b, provider->GetParent());
    provider->RemoveParent(&b);
    EXPECT_EQ(nullptr, provider->GetParent());
}

TEST_F(ParentProviderTest, DestroyedTopGivesNullUntilTheNextChange)
{
    provider->PushParent(&a);
    auto* doomed = new QWidget;
    provider->PushParent(doomed);
    delete doomed;
    EXPECT_EQ(nullptr, provider->GetParent());
    // No widget is named, but the dead entry is dropped and a becomes the top.
    provider->RemoveParent(nullptr);
    EXPECT_EQ(&a, provider->GetParent());

    auto* indirect = new QWidget;
    provider->PushIndirectParent(indirect, kScreenCenter, kTaskbarYes, kOnTopAsWidget);
    // The FakeParent is still there, but without a living target it is not lent out.
    delete indirect;
    EXPECT_EQ(nullptr, provider->GetParent());
}

TEST_F(ParentProviderTest, FakeParentFollowsItsTargetAndStaysShownWhenTheTargetHides)
{
    QWidget target;
    target.setGeometry(100, 100, 200, 100);
    target.show();
    provider->PushIndirectParent(&target, kWidgetCenter, ParentProvider::TaskbarIcon::No, kOnTopAsWidget);
    FakeParent* fake = provider->GetFakeParent();
    // QRect::center() rounds down: a 200 by 100 client area at (100, 100) ends at (299, 199),
    // which gives (199, 149). The position is read through mapToGlobal, so the check also holds
    // where the platform places the window elsewhere.
    EXPECT_EQ(QRect(target.mapToGlobal(QPoint(0, 0)), target.size()).center(), fake->pos());

    // No push follows the move; the FakeParent has to notice it by itself.
    target.move(300, 200);
    EXPECT_EQ(QRect(target.mapToGlobal(QPoint(0, 0)), target.size()).center(), fake->pos());

    target.hide();
    EXPECT_TRUE(fake->isVisible());
}

TEST_F(ParentProviderTest, FakeParentTakesStaysOnTopFromTheTargetsWindowChain)
{
    QWidget onTop(nullptr, Qt::Window | Qt::WindowStaysOnTopHint);
    auto* child = new QWidget(&onTop);
    // A window of its own without the hint, so the answer has to come from its parent. Declared
    // after onTop to be destroyed before it, since onTop would otherwise delete this stack object
    // as its child.
    QWidget owned(&onTop, Qt::Window);
    EXPECT_TRUE(Korvel::Rv::UI::StaysOnTopRequiredByWidget(child));
    EXPECT_TRUE(Korvel::Rv::UI::StaysOnTopRequiredByWidget(&owned));
    EXPECT_FALSE(Korvel::Rv::UI::StaysOnTopRequiredByWidget(&a));
    EXPECT_FALSE(Korvel::Rv::UI::StaysOnTopRequiredByWidget(nullptr));

    provider->PushIndirectParent(child, kScreenCenter, kTaskbarYes, kOnTopAsWidget);
    EXPECT_TRUE(provider->GetFakeParent()->windowFlags() & Qt::WindowStaysOnTopHint);
    // Yes sets the flag although a has no such hint anywhere in its chain.
    provider->PushIndirectParent(&a, kScreenCenter, kTaskbarYes, ParentProvider::StaysOnTop::Yes);
    EXPECT_TRUE(provider->GetFakeParent()->windowFlags() & Qt::WindowStaysOnTopHint);
    // No wins over the hint that AsWidget found through the same child above.
    provider->PushIndirectParent(child, kScreenCenter, kTaskbarYes, ParentProvider::StaysOnTop::No);
    EXPECT_FALSE(provider->GetFakeParent()->windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST(GetViewTest, PicksTheViewWhoseVisibleAreaHoldsTheItem)
{
    QGraphicsScene scene(0, 0, 2000, 2000);
    QGraphicsRectItem* item = scene.addRect(1500, 1500, 10, 10);
    QGraphicsView first(&scene);
    QGraphicsView second(&scene);
    for (QGraphicsView* view : {&first, &second})
    {
        view->resize(300, 300);
        // Scroll bars would take space from the viewport and so change which part of the scene is
        // visible.
        view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->show();
    }
    first.centerOn(100, 100);
    // A view about 300 wide shows roughly 1350 to 1650 on both axes here, which holds the item at
    // 1500; the first view stays near the scene's top left corner.
    second.centerOn(1500, 1500);
    EXPECT_EQ(&second, Korvel::Rv::UI::GetView(item));

    // Now the second view shows roughly 650 to 950, so neither holds the item and the scene's
    // first view is expected.
    second.centerOn(800, 800);
    EXPECT_EQ(&first, Korvel::Rv::UI::GetView(item));
    EXPECT_EQ(nullptr, Korvel::Rv::UI::GetView(nullptr));
}
