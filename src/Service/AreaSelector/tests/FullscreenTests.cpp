// The space bar selecting the screen under the pointer, and the tip that tells about it.

#include "FakeCanvas.h"

#include "AreaSelector/FullscreenSelectingHandler.h"
#include "AreaSelector/FullscreenTipItem.h"
#include "AreaSelector/FullscreenTipWidget.h"

#include "Common/CursorPositionProvider.h"
#include "Korvel/Testing/Settings/StoreNames.h"
#include "Korvel/Testing/Settings/TestCustomization.h"
#include "SettingsManagers/ApplicationSettingsManager.h"

#include <QCursor>
#include <QGraphicsScene>
#include <QKeyEvent>
#include <QLabel>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace
{
using namespace Korvel::Rv::Service::AreaSelector;
using Handler = FullscreenSelectingHandler;

// The tests keep a pointer to this object and change position after the handler is built, so each
// key release can see a different place.
struct FakeCursor : Korvel::Rv::ICursorPositionProvider
{
    QPoint GetCursorPosition() const override { return position; }
    QPoint position;
};

// The screens touch without overlapping: x 0 to 1279 belongs to the first and 1280 to 2303 to the
// second.
const QRect kFirst(0, 0, 1280, 800);
const QRect kSecond(1280, 0, 1024, 768);

class FullscreenTest : public testing::Test
{
protected:
    // Must be declared before settings, whose initializer calls OpenStore() and reads this name.
    std::string store = Korvel::Testing::UniqueStoreName("Fullscreen");
    std::shared_ptr<Korvel::Rv::ApplicationSettingsManager> settings = OpenStore();
    std::shared_ptr<FakeCanvas> canvas = std::make_shared<FakeCanvas>(std::vector<QRect>{kFirst, kSecond});
    std::shared_ptr<FakeCursor> cursor = std::make_shared<FakeCursor>();
    QGraphicsScene scene;

    // Each call builds a new manager on the same store name, which is how a test plays a restart
    // of the program.
    std::shared_ptr<Korvel::Rv::ApplicationSettingsManager> OpenStore() const
    {
        return std::make_shared<Korvel::Rv::ApplicationSettingsManager>(
            std::make_shared<Korvel::Testing::TestCustomization>(store, ""));
    }

    std::unique_ptr<Handler> Make(const std::string& suffix = {}) const
    {
        return std::make_unique<Handler>(canvas, settings, cursor, suffix);
    }

    // A hidden tip is not counted, so zero means that no tip is visible, not that none exists.
    int TipsOnScene() const
    {
        int tips = 0;
        for (QGraphicsItem* item : scene.items())
            tips += dynamic_cast<FullscreenTipItem*>(item) && item->isVisible() ? 1 : 0;
        return tips;
    }
};

// Releases the key and tells whether the event was taken.
bool Release(Handler& handler, Qt::Key key, bool autoRepeat = false)
{
    QKeyEvent event(QEvent::KeyRelease, key, Qt::NoModifier, QString(), autoRepeat);
    // A new QEvent counts as accepted, so the flag is cleared first; otherwise the result would be
    // true even if the handler did nothing.
    event.ignore();
    handler.OnKeyReleased(&event);
    return event.isAccepted();
}

TEST_F(FullscreenTest, SpaceReleaseSelectsTheScreenUnderThePointerOnce)
{
    auto handler = Make();
    QSignalSpy requests(handler.get(), &Handler::RequestArea);
    cursor->position = QPoint(1500, 300);
    EXPECT_FALSE(Release(*handler, Qt::Key_Space)) << "the key is off";
    handler->SetFullscreenHotkeyActivated(true);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
    handler->OnKeyPressed(&press);
    EXPECT_FALSE(Release(*handler, Qt::Key_A));
    EXPECT_EQ(requests.count(), 0);
    // Held: the X server sends repeated releases before the real one.
    EXPECT_TRUE(Release(*handler, Qt::Key_Space, true));
    // Repeats are taken, so they go no further, but they must not request an area.
    EXPECT_TRUE(Release(*handler, Qt::Key_Space, true));
    EXPECT_EQ(requests.count(), 0);
    EXPECT_TRUE(Release(*handler, Qt::Key_Space));
    // Stops the test here if the signal is missing, because the next line reads the first
    // emission.
    ASSERT_EQ(requests.count(), 1);
    EXPECT_EQ(requests.at(0).at(0).toRect(), kSecond);
    cursor->position = QPoint(-50, -50);
    Release(*handler, Qt::Key_Space);
    EXPECT_EQ(requests.at(1).at(0).toRect(), kFirst) << "off every screen: the first one";
    // The handler already exists, so this checks that it asks the canvas for screens at the
    // release. The count stays at the 2 reached above.
    canvas->screens.clear();
    Release(*handler, Qt::Key_Space);
    EXPECT_EQ(requests.count(), 2) << "no screens: nothing requested";
    EXPECT_THROW(Handler(nullptr, settings, cursor, {}), std::logic_error);
}

TEST_F(FullscreenTest, TipShowsThreeTimesPerKeyAcrossRestarts)
{
    const std::string recordingKey = "Rv/AreaSelector/num_of_select_new_area";
    const std::string screenshotKey = "Rv/AreaSelector/num_of_select_new_area_screenshoting";
    EXPECT_EQ(Handler::GetTipCounterKey({}), recordingKey);
    EXPECT_EQ(Handler::GetTipCounterKey("screenshoting"), screenshotKey);
    {
        auto handler = Make();
        handler->CreateFullscreenTipIfPossible(nullptr);
        EXPECT_EQ(settings->GetInt(recordingKey, 0), 0) << "no scene: not counted";
        handler->CreateFullscreenTipIfPossible(&scene);
        // The tip from the line before is still there, so this call must add neither a second item
        // nor a count.
        handler->CreateFullscreenTipIfPossible(&scene);
        EXPECT_EQ(TipsOnScene(), 1);
        EXPECT_EQ(settings->GetInt(recordingKey, 0), 1) << "a tip that exists is not counted again";
        handler->DeleteFullscreenTipIfPossible();
        EXPECT_EQ(TipsOnScene(), 0);
        handler->CreateFullscreenTipIfPossible(&scene);
        // The counter goes up per tip created: 1 for the first, 2 here after the delete, 3 after
        // the restart below, and then no more.
        EXPECT_EQ(settings->GetInt(recordingKey, 0), 2);
    }
    EXPECT_EQ(TipsOnScene(), 0) << "the handler takes its tip with it";
    // The new manager is built before the assignment lets go of the old one, so the count has to
    // be readable from the store by then.
    settings = OpenStore();  // the program starts again with the same settings
    auto handler = Make();
    handler->CreateFullscreenTipIfPossible(&scene);
    EXPECT_EQ(TipsOnScene(), 1);
    EXPECT_EQ(settings->GetInt(recordingKey, 0), 3);
    handler->DeleteFullscreenTipIfPossible();
    handler->CreateFullscreenTipIfPossible(&scene);
    EXPECT_EQ(TipsOnScene(), 0) << "never a fourth time";
    EXPECT_EQ(settings->GetInt(recordingKey, 0), 3);
    // The first handler has used up its three tips and shows none, so the one tip found next can
    // only come from this handler.
    auto screenshots = Make("screenshoting");
    screenshots->CreateFullscreenTipIfPossible(&scene);
    EXPECT_EQ(TipsOnScene(), 1) << "the screenshot counter is its own";
    EXPECT_EQ(settings->GetInt(screenshotKey, 0), 1);
}

TEST_F(FullscreenTest, TipSitsInTheBottomRightOfTheScreenUnderThePointer)
{
    canvas->screens = {QRect(0, 0, 400, 600), QRect(400, 0, 400, 500)};
    // Moves the real pointer: the item is given only the canvas, not the fake cursor of the
    // fixture.
    QCursor::setPos(600, 100);
    auto* tip = new FullscreenTipItem(canvas);
    // The scene takes ownership of the item and deletes it, so the test does not.
    scene.addItem(tip);
    // The item is already visible, so show() alone would change nothing; hiding it first makes
    // showing a real change, after which the position is checked.
    tip->hide();
    tip->show();
    const QRectF shown = tip->sceneBoundingRect();
    // QRect::right() is left + width - 1, here 400 + 400 - 1 = 799, while QRectF::right() is left
    // + width. The tip's right edge is thus expected at 799 and its bottom edge at 499.
    EXPECT_EQ(shown.right() - 1, 799 - 1);
    EXPECT_EQ(shown.bottom() - 1, 499 - 1);
    tip->GetWidget()->setProperty("tipRightOffset", 10);
    tip->GetWidget()->setProperty("tipBottomOffset", 20);
    // Now over the first screen, whose QRect edges are 399 and 599. With the offsets the tip's
    // edges move to 399 - 10 = 389 and 599 - 20 = 579.
    QCursor::setPos(100, 100);
    tip->hide();
    tip->show();
    EXPECT_EQ(tip->sceneBoundingRect().right() - 1, 399 - 10 - 1);
    EXPECT_EQ(tip->sceneBoundingRect().bottom() - 1, 599 - 20 - 1);
    // The label is found by its object name, so renaming it in the widget breaks this lookup.
    const auto* description = tip->GetWidget()->findChild<QLabel*>(QStringLiteral("tipDescription"));
    EXPECT_TRUE(description->text().startsWith(QStringLiteral("To select full screen, press <font color=''>")));
    EXPECT_TRUE(description->text().endsWith(QStringLiteral("Space</font>")));
}
}
