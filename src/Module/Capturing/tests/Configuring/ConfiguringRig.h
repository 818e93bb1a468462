#pragma once

// The recording module of the program's composition root on the test's X server, with the
// pointer and keyboard driven through XTest: the area selector, the configuring panels on its
// scene and the outside requests that reach the program.

#include "Configuring/ClickTrace.h"
#include "States/RecordingModuleRig.h"

#include "Korvel/Rv/Hotkey/HotkeyIds.h"

#include "UI/ConfiguringPanel/ConfiguringHPanel.h"
#include "UI/ConfiguringPanel/ConfiguringPanelItem.h"
#include "UI/ConfiguringPanel/ConfiguringVPanel.h"

#include "AreaSelector/AreaInfoItem.h"
#include "AreaSelector/ISelector.h"
#include "GraphicsItems/GraphicsProxyWidget.h"
#include "Korvel/App/ILookAndFeelManager.h"
#include "Korvel/ExternalStimulus/IGateway.h"
#include "Native/Testing/ApplicationPointer.h"
#include "Native/Testing/XTestInjector.h"
#include "Vistrel/StyleSheet.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>

#include <gtest/gtest.h>

namespace Korvel::Testing
{
using Rv::Module::Capturing::UI::ConfiguringPanelItem;
using Rv::Service::AreaSelector::AreaInfoItem;
using Rv::Service::AreaSelector::ISelector;

// Where the selector last saw the pointer.
class PointerSeen : public Rv::Service::AreaSelector::ISelectorMouseObserver
{
public:
    void OnMousePressed(QGraphicsSceneMouseEvent*) override {}
    void OnMouseReleased(QGraphicsSceneMouseEvent*) override {}
    void OnMouseMoved(QGraphicsSceneMouseEvent* event) override { at = event->scenePos().toPoint(); }
    QPoint at{-1, -1};
};

// The runner as the program has it: a close request leaves the recording module at once, from
// inside whatever asked for it.
class LeavingRunner : public RunnerRequests
{
public:
    bool CloseRequest() override
    {
        RunnerRequests::CloseRequest();
        if (module)
            module->Deactivate();
        return true;
    }
    Rv::Module::Capturing::Module* module = nullptr;
};

class ConfiguringRig : public RecordingModuleRig
{
public:
    ConfiguringRig()
    {
        static const bool styled = (Rv::ApplyStyleSheet(*qApp, *container->resolve<App::ILookAndFeelManager>()), true);
        (void)styled;
        // These programs have an X server of their own: the start/stop hotkey is grabbed for
        // real, as in the program.
        const auto hotkeySettings = container->resolve<Rv::HotkeySettings>();
        hotkeySettings->SetGlobalHotkeyStartStopCapture("Ctrl+Shift+F10");
        hotkeySettings->EnableHotkeys(true);
        container->resolve<Rv::GlobalHotkeyManager>()->RegisterHotkey(Rv::Hotkey::CAPTURE_START_STOP,
                                                                     QKeySequence("Ctrl+Shift+F10"));
        stimulus = container->resolve<Rv::IExternalStimulusHandler>();
        stimulus->RegisterActionHandler(this, [this](const ExternalStimulus::Action& action) {
            outsideRequestsRun << QString::fromStdString(action.name);
        });
        Selector().RegisterEventHandler(static_cast<Rv::Service::AreaSelector::ISelectorMouseObserver*>(&pointer));
    }

    ~ConfiguringRig()
    {
        injector.ButtonUp(1);
        injector.Sync();
        Selector().UnregisterEventHandler(static_cast<Rv::Service::AreaSelector::ISelectorMouseObserver*>(&pointer));
        stimulus->UnregisterActionHandler(this);
    }

    // From now on a close request leaves the module at once, as the program's runner does.
    void LeaveOnCloseRequests()
    {
        leaving.module = module.get();
        module->SetHandler(&leaving);
    }

    ISelector& Selector() const { return *factory->GetAreaSelector(); }

    // The first item of the class on the selector's scene.
    template <class Item>
    Item* SceneItem() const
    {
        for (QGraphicsItem* item : Selector().GetScene()->items())
            if (auto* found = dynamic_cast<Item*>(item))
                return found;
        return nullptr;
    }

    ConfiguringPanelItem* Panel() const { return SceneItem<ConfiguringPanelItem>(); }

    template <class Widget = QAbstractButton>
    Widget* PanelWidget(const char* name) const
    {
        ConfiguringPanelItem* panel = Panel();
        if (!panel)
            return nullptr;
        if (auto* widget = panel->GetHorizontalPanel()->findChild<Widget*>(name))
            return widget;
        return panel->GetVerticalPanel()->findChild<Widget*>(name);
    }

    // The screen rectangle a widget of a panel shows on (the selector's scene is the desktop).
    QRect OnScreen(QWidget* widget) const
    {
        ConfiguringPanelItem* panel = Panel();
        QWidget* top = widget->window();
        auto* proxy = top == panel->GetHorizontalPanel() ? panel->GetHorizontalProxy() : panel->GetVerticalProxy();
        const QRect inPanel(widget->mapTo(top, QPoint(0, 0)), widget->size());
        return proxy->mapRectToScene(QRectF(inPanel)).toAlignedRect();
    }

    static QRect OnScreen(QGraphicsItem* item) { return item->sceneBoundingRect().toAlignedRect(); }

    // Posts an outside request, as a scheduled recording would.
    void PostOutsideRequest(const std::string& name) const
    {
        container->resolve<ExternalStimulus::IGateway>()->Post(ExternalStimulus::Action{name, {}, {}});
    }

    void MoveTo(const QPoint& p)
    {
        injector.MoveTo(p.x(), p.y());
        injector.Sync();
    }

    // Moves the pointer to p (and beside it in turn) until the selector has seen it there.
    bool Hover(const QPoint& p)
    {
        return applicationPointer.Hover(p, [&] { return pointer.at == p; });
    }

    // Drags out `area` with the left button, corner to corner.
    bool Drag(const QRect& area)
    {
        if (!Hover(area.topLeft()))
            return false;
        injector.ButtonDown(1);
        injector.Sync();
        MoveTo(area.center());
        const bool moved = Hover(area.bottomRight());
        injector.ButtonUp(1);
        injector.Sync();
        return moved && QTest::qWaitFor([&] { return Selector().GetSelectedArea().rect == area; }, WAIT_MS);
    }

    // A real click in the middle of a panel widget as soon as the widget has the pointer and is
    // shown, as a user clicks: the first click acts also right after the panels appeared, while
    // their helper window (the parent of their dialogs), which the window manager gives the focus
    // when it maps it, is handing the keyboard back to the canvas. Without a compositing manager
    // the canvas shows, and takes clicks, only inside the shape it cuts to what it has painted, a
    // moment after the paint; the widget may have the pointer before (the canvas held it while
    // the area was chosen), and a press there would go to the desktop beneath.
    bool Click(QWidget* widget)
    {
        const QPoint centre = OnScreen(widget).center();
        if (!applicationPointer.Hover(centre, [&] { return widget->underMouse() && ServerHasPointerOnCanvas(centre); }))
            return false;
        lastClick.Start(widget);
        injector.ButtonDown(1);
        injector.ButtonUp(1);
        injector.Sync();
        return true;
    }

    // Whether the X server finds the pointer over the canvas window that shows `point`.
    bool ServerHasPointerOnCanvas(const QPoint& point) const
    {
        xcb_window_t canvas = XCB_NONE;
        for (const QGraphicsView* view : Selector().GetScene()->views())
            if (view->isVisible() && QRect(view->mapToGlobal(QPoint(0, 0)), view->size()).contains(point))
                canvas = static_cast<xcb_window_t>(view->window()->winId());
        xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        xcb_query_pointer_reply_t* reply =
            xcb_query_pointer_reply(connection, xcb_query_pointer(connection, root), nullptr);
        const bool over = reply && canvas != XCB_NONE && reply->child == canvas;
        std::free(reply);
        xcb_disconnect(connection);
        return over;
    }

    // A key goes to the window with the focus: once the panels' helper window has handed the
    // keyboard back to the canvas (see Click).
    void Key(std::uint32_t keysym)
    {
        EXPECT_TRUE(QTest::qWaitFor([] { return !HelperWindowHasFocus(); }, WAIT_MS))
            << "the panels' helper window kept the keyboard";
        injector.KeyDown(keysym);
        injector.KeyUp(keysym);
        injector.Sync();
    }

    // The invisible window that stands in for the panels as the parent of their dialogs.
    static bool HelperWindowHasFocus()
    {
        const QWindow* focus = QGuiApplication::focusWindow();
        return focus && focus->objectName() == QLatin1String("FakeParentWindow");
    }

    // The root window, for a look at what the user sees (when LUMETRA_SCREENSHOT_DIR is set).
    static void Screenshot(const QString& name)
    {
        const QString folder = qEnvironmentVariable("LUMETRA_SCREENSHOT_DIR");
        if (folder.isEmpty())
            return;
        QTest::qWait(500); // a picture for people: the canvas paints what the test already saw
        QGuiApplication::primaryScreen()->grabWindow(0).save(folder + "/" + name + ".png");
    }

    LeavingRunner leaving;
    Native::Testing::XTestInjector injector;
    Native::Testing::ApplicationPointer applicationPointer{injector};
    PointerSeen pointer;
    std::shared_ptr<Rv::IExternalStimulusHandler> stimulus;
    QStringList outsideRequestsRun;
    // What became of the last Click.
    ClickTrace lastClick;
};
}
