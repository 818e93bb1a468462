#pragma once

// The common module built from the program's own container on a private X display with a window
// manager, with a feedback controller that records what it is asked and in which state.

#include "CollaboratorTypes.h"
#include "Vistrel/IoCBuilder.h"

#include "Feedback/IFeedbackController.h"
#include "Korvel/App/ILinksOpener.h"
#include "Korvel/ExternalStimulus/IGateway.h"
#include "Korvel/Rv/GlobalHotkeyGuard.h"
#include "Korvel/Rv/GlobalHotkeyManager.h"
#include "Korvel/Rv/UserSettings/HotkeySettings.h"
#include "Korvel/Rv/Module/Common/Factory.h"
#include "Korvel/Rv/Module/Common/Module.h"
#include "Korvel/Rv/Tracking/IStatisticsManager.h"
#include "Korvel/Rv/UI/SettingsDialog.h"
#include "ParentProvider/ParentProvider.h"
#include "UtilUI/CaptureTrayIcon.h"
#include "UtilUI/CaptureTrayIconBlocker.h"

#include <QApplication>
#include <QDesktopServices>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QX11Info>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>

namespace CommonModuleTesting
{
using namespace Korvel;
namespace Common = Korvel::Rv::Module::Common;

constexpr int WAIT_MS = 10000;

// What the feedback controller was asked, with the hotkey lock and tray block seen at that moment.
class RecordingFeedbackController : public Rv::Service::Feedback::IFeedbackController
{
public:
    RecordingFeedbackController(std::shared_ptr<Rv::GlobalHotkeyGuard> guard,
                                std::shared_ptr<Rv::UI::CaptureTrayIconBlocker> tray)
        : m_guard(std::move(guard))
        , m_tray(std::move(tray))
    {
    }

    void ShouldShowFeedbackDialog() override { Record("ShouldShowFeedbackDialog"); }
    void ExecFeedbackDialog() override { Record("ExecFeedbackDialog"); }
    void SendFeatureRequest(const QString&, const QString&) override { Record("SendFeatureRequest"); }

    QStringList calls;

private:
    void Record(const QString& call)
    {
        calls << QStringLiteral("%1 locked=%2 trayBlocks=%3")
                     .arg(call)
                     .arg(m_guard->IsLocked())
                     .arg(m_tray->GetBlockCount());
    }

    std::shared_ptr<Rv::GlobalHotkeyGuard> m_guard;
    std::shared_ptr<Rv::UI::CaptureTrayIconBlocker> m_tray;
};

// Records the addresses that would open in the browser.
class UrlRecorder : public QObject
{
    Q_OBJECT
public slots:
    void open(const QUrl& url) { opened << url.toString(); }

public:
    QStringList opened;
};

inline xcb_atom_t Atom(const char* name)
{
    xcb_connection_t* connection = QX11Info::connection();
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    xcb_atom_t atom = XCB_ATOM_NONE;
    if (reply)
        atom = reply->atom;
    std::free(reply);
    return atom;
}

// The first 32-bit value of a window's property, or -1.
inline long long Property32(xcb_window_t window, const char* property, xcb_atom_t type)
{
    xcb_connection_t* connection = QX11Info::connection();
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, Atom(property), type, 0, 1), nullptr);
    long long value = -1;
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) >= 4)
        value = *static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
    std::free(reply);
    return value;
}

inline bool WindowManagerRuns()
{
    return Property32(QX11Info::appRootWindow(), "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW) > 0;
}

// ICCCM WM_STATE of a client window: 1 normal, 3 iconic, -1 none.
inline long long WmState(xcb_window_t window)
{
    return Property32(window, "WM_STATE", Atom("WM_STATE"));
}

class CommonModuleFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QX11Info::isPlatformX11());
        ASSERT_TRUE(QTest::qWaitFor(WindowManagerRuns, WAIT_MS)) << "no window manager";
        container = Rv::CreateIoCContainer(Rv::ContainerContext());
        hotkeyGuard = container->resolve<Rv::GlobalHotkeyGuard>();
        trayBlocker = container->resolve<Rv::UI::CaptureTrayIconBlocker>();
        feedback = std::make_shared<RecordingFeedbackController>(hotkeyGuard, trayBlocker);
        module = std::make_shared<Common::Module>(
            container->resolve<Common::Factory>(), container->resolve<ExternalStimulus::IGateway>(), hotkeyGuard,
            container->resolve<App::ILinksOpener>(), container->resolve<Rv::UI::ParentProvider>(),
            container->resolve<Rv::Tracking::IStatisticsManager>(), trayBlocker, feedback);
        QDesktopServices::setUrlHandler("https", &urls, "open");
    }

    void TearDown() override
    {
        QDesktopServices::unsetUrlHandler("https");
        module.reset();
        container.reset();
        // Dialogs deleted later go now, and what the window system still says about them is
        // handled before the next test shows its windows.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    // Runs `call` (which enters the settings dialog's modal run) and `whileShown` once the
    // dialog shows; a dialog still open after the wait is rejected so that the run ends.
    static void WithSettingsDialog(const std::function<void()>& call,
                                   const std::function<void(Rv::UI::SettingsDialog*)>& whileShown)
    {
        bool handled = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<Rv::UI::SettingsDialog*>(QApplication::activeModalWidget());
            if (handled || !dialog || !dialog->isVisible())
                return;
            handled = true;
            whileShown(dialog);
        });
        QTimer safety;
        safety.setSingleShot(true);
        QObject::connect(&safety, &QTimer::timeout, [] {
            if (auto* dialog = qobject_cast<Rv::UI::SettingsDialog*>(QApplication::activeModalWidget()))
                dialog->reject();
        });
        safety.start(WAIT_MS);
        poll.start(20);
        call();
        EXPECT_TRUE(handled) << "the settings dialog did not show";
    }

    std::shared_ptr<Hypodermic::Container> container;
    std::shared_ptr<Rv::GlobalHotkeyGuard> hotkeyGuard;
    std::shared_ptr<Rv::UI::CaptureTrayIconBlocker> trayBlocker;
    std::shared_ptr<RecordingFeedbackController> feedback;
    std::shared_ptr<Common::Module> module;
    UrlRecorder urls;
};
}
