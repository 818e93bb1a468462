#pragma once

// The screenshot panels as the screenshot module shows them: the panel item on the real area
// selector's scene over a selected, frozen area, the selector's input passed on to a real
// painting controller, on an X server of the test's own under openbox, with the pointer and
// keyboard driven through XTest.

#include "Screenshoting/UI/ScreenshotHPanel.h"
#include "Screenshoting/UI/ScreenshotPanelItem.h"
#include "Screenshoting/UI/ScreenshotVPanel.h"
#include "Screenshoting/UI/TextSettingsPanel.h"

#include <AreaSelector/AnchorPositioningStrategy.h>
#include <AreaSelector/Selector.h>
#include <DesktopCanvas/DesktopView.h>
#include <DesktopCanvas/ScreenView.h>
#include <GraphicsItems/GraphicsProxyWidget.h>
#include <Korvel/App/CustomizationManager.h>
#include <Korvel/App/MemorySettingsManager.h>
#include <Lumetra/Testing/ScreenPixels.h>
#include <Native/Testing/ApplicationPointer.h>
#include <Native/Testing/XServerFixture.h>
#include <Native/Testing/XTestInjector.h>
#include <ScreenPainting/PaintingController.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ScreenshotPanelsTesting
{
using namespace Korvel::Rv::Service::ScreenPainting;
using Korvel::Rv::GraphicsProxyWidget;
using Korvel::Rv::Service::AreaSelector::AnchorPositioningStrategy;
using Korvel::Rv::Service::AreaSelector::Area;
using Korvel::Rv::Service::AreaSelector::ISelectorKeyObserver;
using Korvel::Rv::Service::AreaSelector::ISelectorMouseObserver;
using Korvel::Rv::Service::AreaSelector::Selector;
using Korvel::Rv::Service::DesktopCanvas::DesktopView;
using Korvel::Rv::UI::ScreenshotHPanel;
using Korvel::Rv::UI::ScreenshotPanelItem;
using Korvel::Rv::UI::ScreenshotVPanel;
using Korvel::Rv::UI::TextSettingsPanel;

constexpr int WAIT_MS = 10000;
const QRect MIDDLE_AREA(560, 300, 640, 400);

// The selector's input goes on to the painting controller, as the screenshot module passes it.
class InputToPainting : public ISelectorKeyObserver, public ISelectorMouseObserver
{
public:
    explicit InputToPainting(IPaintingController& painting)
        : painting(painting)
    {
    }
    void OnKeyPressed(QKeyEvent* event) override { painting.OnKeyPressed(event); }
    void OnKeyReleased(QKeyEvent* event) override { painting.OnKeyReleased(event); }
    void OnMousePressed(QGraphicsSceneMouseEvent* event) override { painting.OnMousePressed(event); }
    void OnMouseReleased(QGraphicsSceneMouseEvent* event) override { painting.OnMouseReleased(event); }
    void OnMouseMoved(QGraphicsSceneMouseEvent* event) override { painting.OnMouseMoved(event); }

    IPaintingController& painting;
};

// The button and key releases the program's windows have been given, as they arrive from the X
// server: a click has landed once the program has dispatched its release, and with it what the
// widget does on a click; a key once its release.
class ReleasesDelivered : public QObject
{
public:
    ReleasesDelivered() { qApp->installEventFilter(this); }
    ~ReleasesDelivered() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (receiver->isWindowType() && event->type() == QEvent::MouseButtonRelease)
            ++buttons;
        if (receiver->isWindowType() && event->type() == QEvent::KeyRelease)
            ++keys;
        return false;
    }

    int buttons = 0;
    int keys = 0;
};

class ScreenshotPanelsRig : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        server = new Native::Testing::XServerFixture;
        ASSERT_TRUE(server->StartWindowManager()) << "openbox did not start";
        QFile style(QStringLiteral(":/themes/DarkRv/style.qss"));
        ASSERT_TRUE(style.open(QIODevice::ReadOnly));
        qApp->setStyleSheet(QString::fromUtf8(style.readAll()));
    }

    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }

    void SetUp() override
    {
        ASSERT_TRUE(input.Available()) << "no XTEST";
        anchor = std::make_shared<AnchorPositioningStrategy>();
        painting = std::make_shared<PaintingController>(store);
        view = std::make_shared<DesktopView>();
        selector = std::make_unique<Selector>(view);
        forward = std::make_unique<InputToPainting>(*painting);
        item = new ScreenshotPanelItem(painting, customization, nullptr);
        anchor->ApplyPosition(item, item, AnchorPositioningStrategy::Positioning(AnchorPositioningStrategy::Nested));
        selector->SetPositioningStrategy(anchor);
        selector->AttachGraphicsItem(item);
        selector->RegisterEventHandler(static_cast<ISelectorKeyObserver*>(forward.get()));
        selector->RegisterEventHandler(static_cast<ISelectorMouseObserver*>(forward.get()));
        selector->StartSelectArea([](bool, const Area&) {}, QStringLiteral("screenshot"));
        for (QWidget* w : view->GetSubViews())
            ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        Select(MIDDLE_AREA);
        painting->Reset(selector->GetScene());
    }

    void TearDown() override
    {
        input.ButtonUp(1);
        input.Sync();
        if (!selector)
            return;
        selector->UnregisterEventHandler(static_cast<ISelectorKeyObserver*>(forward.get()));
        selector->UnregisterEventHandler(static_cast<ISelectorMouseObserver*>(forward.get()));
        painting->Reset(nullptr);
        selector->DetachGraphicsItem(item);
        delete item;
        selector->SetVisible(false);
        selector.reset();
    }

    // Selects and freezes the area; the panels take their places around it.
    void Select(const QRect& area)
    {
        selector->SetFreeze(false, true);
        selector->RequestArea(area);
        selector->SetFreeze(true, true);
        // The canvas keeps the pointer over the whole screen: the drawing takes it.
        selector->SetBlockMouseEvents(true);
        ASSERT_TRUE(QTest::qWaitFor([&] { return selector->GetSelectedArea().rect == area; }, WAIT_MS));
    }

    IToolSettings& Settings() const { return *painting->GetSettings(); }

    template <class Widget = QAbstractButton>
    Widget* Find(const char* name) const
    {
        for (QWidget* panel : std::initializer_list<QWidget*>{item->GetActionPanel(), item->GetDrawingPanel(),
                                                             item->GetTextSettingsPanel()})
            if (auto* found = panel->findChild<Widget*>(QString::fromLatin1(name)))
                return found;
        return nullptr;
    }

    // Where a widget of a panel, or of one of its popups, shows on the screen.
    QRect OnScreen(const QWidget* widget) const
    {
        const QWidget* top = widget->window();
        const QGraphicsProxyWidget* proxy = top->graphicsProxyWidget();
        if (!proxy)
            return {};
        const QRectF inTop(widget->mapTo(top, QPoint(0, 0)), widget->size());
        return view->MapSceneToGlobal(proxy->mapRectToScene(inTop).toAlignedRect());
    }

    static QRect OnScreen(const QGraphicsItem* item) { return item->sceneBoundingRect().toAlignedRect(); }

    void MoveTo(const QPoint& p)
    {
        input.MoveTo(p.x(), p.y());
        input.Sync();
    }

    // Moves the pointer to p, a step at a time, each once the program has seen the one before,
    // until `seen` holds (or until the program has seen it at p).
    bool Hover(const QPoint& p, const std::function<bool()>& seen) { return pointer.Hover(p, seen, WAIT_MS); }
    bool Hover(const QPoint& p)
    {
        return Hover(p, [] { return true; });
    }

    // Presses and releases the left button where the pointer is, and waits until the program has
    // dispatched the release.
    bool PressAndRelease()
    {
        const int before = released.buttons;
        input.ButtonDown(1);
        input.ButtonUp(1);
        input.Sync();
        return QTest::qWaitFor([&] { return released.buttons > before; }, WAIT_MS);
    }

    // Moves the pointer onto the widget until the widget sees it there, then clicks; true once the
    // click has landed.
    bool Click(QWidget* widget)
    {
        return widget && Hover(OnScreen(widget).center(), [&] { return widget->underMouse(); }) && PressAndRelease();
    }

    // A click at a screen point inside the area (for the painting tools), once the program has
    // seen the pointer there; true once the click has landed.
    bool ClickAt(const QPoint& p) { return Hover(p) && PressAndRelease(); }

    // A key as the user types it, once the canvas holds the keyboard; true once the program has
    // dispatched the key's release.
    bool Press(std::uint32_t keysym)
    {
        view->Activate();
        if (!QTest::qWaitFor([&] { return view->IsActive(); }, WAIT_MS))
            return false;
        const int before = released.keys;
        input.KeyDown(keysym);
        input.KeyUp(keysym);
        input.Sync();
        return QTest::qWaitFor([&] { return released.keys > before; }, WAIT_MS);
    }

    // The root window, for a look at what the user sees (when LUMETRA_SCREENSHOT_DIR is set).
    static void Screenshot(const QString& name)
    {
        const QString folder = qEnvironmentVariable("LUMETRA_SCREENSHOT_DIR");
        if (folder.isEmpty())
            return;
        QTest::qWait(300);
        QGuiApplication::primaryScreen()->grabWindow(0).save(folder + "/" + name + ".png");
    }

    static Native::Testing::XServerFixture* server;
    Native::Testing::XTestInjector input;
    Native::Testing::ApplicationPointer pointer{input};
    ReleasesDelivered released;
    std::shared_ptr<Korvel::App::MemorySettingsManager> store = std::make_shared<Korvel::App::MemorySettingsManager>();
    std::shared_ptr<Korvel::App::CustomizationManager> customization =
        std::make_shared<Korvel::App::CustomizationManager>("ScreenshotPanelsTests.ini");
    std::shared_ptr<PaintingController> painting;
    std::shared_ptr<DesktopView> view;
    std::unique_ptr<Selector> selector;
    std::unique_ptr<InputToPainting> forward;
    std::shared_ptr<AnchorPositioningStrategy> anchor;
    ScreenshotPanelItem* item = nullptr;
};

inline Native::Testing::XServerFixture* ScreenshotPanelsRig::server = nullptr;

// Records the controller's notifications in order.
class PaintingEvents : public IPaintingControllerObserver
{
public:
    void OnToolActivated(ToolType tool) override { events.push_back("tool " + std::to_string(int(tool))); }
    void OnPresetChanged(ToolType tool, int index, const ShapePreset& preset) override
    {
        if (preset.IsApplied())
            events.push_back("preset " + std::to_string(int(tool)) + " " + preset.GetPresetId());
        (void)index;
    }
    void OnUndoAvailabilityChanged(bool) override {}
    void OnRedoAvailabilityChanged(bool) override {}
    void OnReset() override {}
    void OnShapeAdded(const QString&) override {}
    void OnShapeRemoved(const QString&) override {}
    std::vector<std::string> events;
};
}
