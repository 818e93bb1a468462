/*
 * Drives the painting controller with synthetic X input and reads back what it reported. XTest
 * events reach the view, which turns them into scene events; the scene hands these to the
 * controller, and the controller's notifications end up as strings in the recorder. Delivery is
 * asynchronous, so the input helpers run the Qt event loop after sending, and WaitFor polls where
 * the moment of arrival is open. SetUp has to finish before a test uses the helpers, since they go
 * through the view and scene it creates.
 */
#pragma once

// A painting controller over a real view on the test's X server (openbox as window manager), its
// scene passing input to the controller as the screenshot module does, and XTest input.

#include <ScreenPainting/PaintingController.h>

#include <Korvel/App/MemorySettingsManager.h>
#include <Korvel/PhotoCore/ShapeKinds.h>
#include <Korvel/VovudEro/VovudEroText/TextGroupItem.h>

#include <Native/Testing/XServerFixture.h>
#include <Native/Testing/XTestInjector.h>

#include <QElapsedTimer>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QStyleHints>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ScreenPaintingTesting
{
using namespace Korvel::Rv::Service::ScreenPainting;
using Korvel::VovudEro::VovudEroText::TextGroupItem;

// The condition is tested before the clock, so one that already holds returns at once without
// running the event loop. Between tests qWait() processes events, which is what lets pending X
// input arrive.
inline bool WaitFor(const std::function<bool()>& condition, int milliseconds = 10000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition())
    {
        if (timer.elapsed() > milliseconds)
            return false;
        QTest::qWait(10);
    }
    return true;
}

// Input of the scene goes to the controller first; what it leaves goes on to the items.
class PaintingScene : public QGraphicsScene
{
public:
    // Not owned. While it is null, input goes to the items alone.
    IPaintingController* controller = nullptr;

protected:
    // For the mouse the items come first and the controller is told afterwards, whether or not an
    // item accepted the event.
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override
    {
        QGraphicsScene::mousePressEvent(event);
        if (controller)
            controller->OnMousePressed(event);
    }
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override
    {
        QGraphicsScene::mouseMoveEvent(event);
        if (controller)
            controller->OnMouseMoved(event);
    }
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override
    {
        QGraphicsScene::mouseReleaseEvent(event);
        if (controller)
            controller->OnMouseReleased(event);
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        // Key events start out accepted. Clearing the flag first makes isAccepted() below mean
        // that the controller took the key; otherwise no key would get through to the items.
        event->ignore();
        if (controller)
            controller->OnKeyPressed(event);
        if (!event->isAccepted())
            QGraphicsScene::keyPressEvent(event);
    }
    void keyReleaseEvent(QKeyEvent* event) override
    {
        event->ignore();
        if (controller)
            controller->OnKeyReleased(event);
        if (!event->isAccepted())
            QGraphicsScene::keyReleaseEvent(event);
    }
};

// Writes notifications down in order of arrival, so a test can compare their sequence as well as
// their content.
class Recorder : public IPaintingControllerObserver
{
public:
    void OnToolActivated(ToolType tool) override { Add("tool " + std::to_string(int(tool))); }
    void OnPresetChanged(ToolType tool, int index, const ShapePreset& preset) override
    {
        Add("preset " + std::to_string(int(tool)) + " " + std::to_string(index) + " "
            + (preset.IsApplied() ? "applied" : "cleared"));
    }
    void OnUndoAvailabilityChanged(bool on) override { Add(on ? "undo on" : "undo off"); }
    void OnRedoAvailabilityChanged(bool on) override { Add(on ? "redo on" : "redo off"); }
    void OnReset() override { Add("reset"); }
    void OnShapeAdded(const QString& id) override { Add("added " + id.toStdString()); }
    void OnShapeRemoved(const QString& id) override { Add("removed " + id.toStdString()); }

    // Empties the log as well, so the next call returns just what happened since this one.
    std::vector<std::string> Take()
    {
        auto taken = events;
        events.clear();
        return taken;
    }

    std::vector<std::string> events;

private:
    void Add(const std::string& text) { events.push_back(text); }
};

class PaintingRig : public testing::Test
{
protected:
    void SetUp() override
    {
        // A skip or a failed ASSERT leaves SetUp early, but TearDown still runs, possibly with no
        // controller, view or scene.
        if (!Native::Testing::XServerFixture::DisplayAvailable())
            GTEST_SKIP() << "no X display";
        ASSERT_TRUE(server.StartWindowManager()) << "openbox did not start";
        ASSERT_TRUE(input.Available()) << "no XTEST";
        controller = std::make_unique<PaintingController>(store);
        controller->RegisterEventHandler(&recorder);
        scene = new PaintingScene;
        scene->controller = controller.get();
        // Same size as the frameless view without scroll bars, so a scene unit is a pixel and
        // nothing scrolls.
        scene->setSceneRect(0, 0, 640, 400);
        view = std::make_unique<QGraphicsView>(scene);
        view->setWindowFlags(Qt::FramelessWindowHint);
        view->setFrameShape(QFrame::NoFrame);
        view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->setGeometry(0, 0, 640, 400);
        view->show();
        view->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
        controller->Reset(scene);
        // Drops what the setup itself reported; tests start with an empty log.
        recorder.Take();
    }

    void TearDown() override
    {
        if (controller)
            controller->UnregisterEventHandler(&recorder);
        // The controller goes while its scene still exists, and the view before the scene it
        // shows. Deleting through the QPointer is harmless if there is no scene.
        controller.reset();
        view.reset();
        delete scene.data();
    }

    QPoint Global(const QPointF& scenePoint) const
    {
        return view->viewport()->mapToGlobal(view->mapFromScene(scenePoint));
    }

    // A single click. A press near the one before and within the double-click interval reaches
    // the scene as the second click of a double click, which the controller never hears of; so a
    // click that would come too soon after the last one (of this test or of the one before, on
    // the same X server) waits the interval out first.
    void Click(const QPointF& scenePoint)
    {
        const QPoint at = Global(scenePoint);
        const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
        const int distance = QGuiApplication::styleHints()->mouseDoubleClickDistance();
        // With an interval of 400 ms and 150 ms gone since the last click nearby, this waits 400 +
        // 100 - 150 = 350 ms.
        if (LastClick().timer.isValid() && (at - LastClick().at).manhattanLength() <= 2 * distance
            && LastClick().timer.elapsed() <= interval + 100)
            QTest::qWait(static_cast<int>(interval + 100 - LastClick().timer.elapsed()));
        input.MoveTo(at.x(), at.y());
        input.Sync();
        // Lets the move be handled before the press follows.
        QTest::qWait(30);
        input.ButtonDown(1);
        input.ButtonUp(1);
        input.Sync();
        LastClick().timer.start();
        LastClick().at = at;
        QTest::qWait(50);
    }

    // Modifiers are released in reverse order, as fingers would: Ctrl, Shift, key down, then key,
    // Shift, Ctrl up.
    void Tap(unsigned keysym, const std::vector<unsigned>& modifiers = {})
    {
        for (unsigned modifier : modifiers)
            input.KeyDown(modifier);
        input.KeyDown(keysym);
        input.KeyUp(keysym);
        for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it)
            input.KeyUp(*it);
        input.Sync();
        QTest::qWait(50);
    }

    // Bottom of the stacking order first.
    std::vector<TextGroupItem*> TextBoxes() const
    {
        std::vector<TextGroupItem*> boxes;
        for (QGraphicsItem* item : scene->items(Qt::AscendingOrder))
            if (auto* box = dynamic_cast<TextGroupItem*>(item))
                boxes.push_back(box);
        return boxes;
    }

    // The cast to a reference throws std::bad_cast if the box carries settings of another kind,
    // which fails the test.
    static std::string TextOf(const TextGroupItem& box)
    {
        return dynamic_cast<const Korvel::PhotoCore::TextInfoDetails::RenderingType&>(
                   box.GetSettings().RenderingSettings())
            .text;
    }

    struct ClickMoment
    {
        QElapsedTimer timer;
        QPoint at;
    };
    // Static because gtest builds a new fixture for each test, while the double-click interval
    // runs on across tests. The timer starts out invalid, so the first click does not wait.
    static ClickMoment& LastClick()
    {
        static ClickMoment last;
        return last;
    }

    Native::Testing::XServerFixture server;
    Native::Testing::XTestInjector input;
    std::shared_ptr<Korvel::App::MemorySettingsManager> store = std::make_shared<Korvel::App::MemorySettingsManager>();
    std::unique_ptr<PaintingController> controller;
    Recorder recorder;
    QPointer<PaintingScene> scene;
    std::unique_ptr<QGraphicsView> view;
};
}
