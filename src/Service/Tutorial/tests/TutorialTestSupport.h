#pragma once

// A container with the tutorial library, the desktop canvas and the program's tray icon, tray
// blocker, hotkey guard and settings store, plus journals of what the tutorials do to them.

#include "DesktopCanvas/Registrator.h"
#include "Korvel/App/ICustomizationManager.h"
#include "Korvel/Rv/GlobalHotkeyGuard.h"
#include "Korvel/Rv/GlobalHotkeyManager.h"
#include "Korvel/Rv/IExternalStimulusHandler.h"
#include "Korvel/Rv/InstanceRegistry.h"
#include "Korvel/Rv/UserSettings/HotkeySettings.h"
#include "Korvel/Testing/Settings/SettingsBundle.h"
#include "ParentProvider/ParentProvider.h"
#include "Tutorial/ITutorialManager.h"
#include "Tutorial/Registrator.h"
#include "UtilUI/CaptureTrayIcon.h"
#include "UtilUI/CaptureTrayIconBlocker.h"

#include <Hypodermic/Container.h>
#include <Hypodermic/ContainerBuilder.h>

#include <QFile>
#include <QApplication>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace TutorialTesting
{
using namespace Korvel;
using Rv::Service::Tutorial::ITutorialManager;
using Rv::Service::Tutorial::ITutorialObserver;
using Rv::Service::Tutorial::TutorialAction;

// What was done to the guarded services, in order.
using Journal = std::vector<std::string>;

// Records block, unblock and exec requests by name and performs none of them. The overrides with
// empty bodies, and the quit guard, leave no entry, so a test can't see those calls in the
// journal.
class JournalStimulus : public Rv::IExternalStimulusHandler
{
public:
    explicit JournalStimulus(Journal& journal) : m_journal(journal) {}

    void BlockActions() override { m_journal.push_back("BlockActions"); }
    void BlockSelectionActions() override { m_journal.push_back("BlockSelectionActions"); }
    void BlockDialogActions() override { m_journal.push_back("BlockDialogActions"); }
    void UnblockActions() override { m_journal.push_back("UnblockActions"); }
    void UnblockSelectionActions() override { m_journal.push_back("UnblockSelectionActions"); }
    void UnblockDialogActions() override { m_journal.push_back("UnblockDialogActions"); }
    void ExecActions() override { m_journal.push_back("ExecActions"); }
    void ExecSelectionActions() override { m_journal.push_back("ExecSelectionActions"); }
    void ExecDialogActions() override { m_journal.push_back("ExecDialogActions"); }
    void OnModuleDeactivating() override {}
    void RegisterActionHandler(const void*, ActionHandler) override {}
    void UnregisterActionHandler(const void*) override {}
    // Hands back a default-constructed guard, with no function given to it to call.
    Core::ScopedFunctionCall CreateQuitGuard() override { return Core::ScopedFunctionCall(); }
    void OnApplicationQuit() override {}

private:
    Journal& m_journal;
};

// The real guard over the real hotkey manager, with its calls written down.
class JournalHotkeyGuard : public Rv::GlobalHotkeyGuard
{
public:
    JournalHotkeyGuard(Journal& journal, std::shared_ptr<Rv::GlobalHotkeyManager> manager,
                       std::shared_ptr<Rv::HotkeySettings> settings)
        : GlobalHotkeyGuard(std::move(manager), std::move(settings)), m_journal(journal)
    {
    }

    // The entry is written before the real lock is taken, so anything the base call adds to the
    // same journal comes after it. Unlock keeps the same order.
    void Lock() override
    {
        m_journal.push_back("Lock");
        GlobalHotkeyGuard::Lock();
    }

    void Unlock() override
    {
        m_journal.push_back("Unlock");
        GlobalHotkeyGuard::Unlock();
    }

private:
    Journal& m_journal;
};

// One slide event: the slide and the action, or no action for "shown".
struct SlideEvent
{
    std::size_t slide;
    int action; // -1: the slide was shown
    // Comparing whole vectors of events, as the tests do, relies on this.
    bool operator==(const SlideEvent& other) const { return slide == other.slide && action == other.action; }
};

inline SlideEvent Shown(std::size_t slide)
{
    return {slide, -1};
}

// The action is stored as its integer value so that one field can also hold the -1 of a shown
// slide.
inline SlideEvent Clicked(std::size_t slide, TutorialAction action)
{
    return {slide, static_cast<int>(action)};
}

// Makes events readable in failed assertions: Shown(3) prints as shown(3), while a click on slide
// 3 prints the slide and the action's number.
inline std::ostream& operator<<(std::ostream& out, const SlideEvent& event)
{
    return event.action < 0 ? out << "shown(" << event.slide << ")"
                            : out << "click(" << event.slide << "," << event.action << ")";
}

class SlideJournal : public ITutorialObserver
{
public:
    void OnOnboardingSlideShow(std::size_t slideId) override
    {
        events.push_back(Shown(slideId));
        // The event is already stored when the callback runs, and an empty callback is skipped
        // because calling it would throw. The callback runs inside the notification, so longer
        // work is better posted to the event loop.
        if (onShow)
            onShow(slideId);
    }
    void OnOnboardingSlideClick(std::size_t slideId, TutorialAction action) override
    {
        events.push_back(Clicked(slideId, action));
    }

    std::vector<SlideEvent> events;
    std::function<void(std::size_t)> onShow;
};

// The program's style sheet, so that the tutorial widgets get their sizes and pictures.
inline void UseProgramStyleSheet()
{
    QFile sheet(QStringLiteral(":/themes/DarkRv/style.qss"));
    // Needs a live QApplication. If the resource can't be opened, the current style sheet stays as
    // it is.
    if (sheet.open(QIODevice::ReadOnly))
        qApp->setStyleSheet(QString::fromUtf8(sheet.readAll()));
}

struct TutorialEnvironment
{
    // The members below are initialised in declaration order before this body runs, so every
    // instance registered here already exists.
    explicit TutorialEnvironment(Testing::SettingsStores settingsStores = Testing::SettingsStores())
        : stores(std::move(settingsStores))
    {
        Hypodermic::ContainerBuilder builder;
        builder.addRegistrations(Rv::Service::DesktopCanvas::Register());
        builder.addRegistrations(Rv::Service::Tutorial::Register());
        builder.registerInstance(stores.application).as<Rv::IApplicationSettingsManager>();
        // The cast makes the container register the instance under the interface type instead of
        // the recording class; the guard below is handled the same way.
        builder.registerInstance(std::static_pointer_cast<Rv::IExternalStimulusHandler>(stimulus));
        builder.registerInstance(std::static_pointer_cast<Rv::GlobalHotkeyGuard>(hotkeyGuard));
        builder.registerInstance(parentProvider);
        builder.registerInstance(trayIcon);
        builder.registerInstance(trayBlocker);
        container = builder.build();
    }

    std::shared_ptr<ITutorialManager> Manager() { return container->resolve<ITutorialManager>(); }

    Testing::SettingsStores stores;
    // Declared ahead of the guard and the stimulus, which hold references to it, so it is
    // destroyed after those members.
    Journal journal;
    std::shared_ptr<Rv::HotkeySettings> hotkeySettings = std::make_shared<Rv::HotkeySettings>(stores.application);
    std::shared_ptr<Rv::GlobalHotkeyManager> hotkeys = std::make_shared<Rv::GlobalHotkeyManager>();
    std::shared_ptr<JournalHotkeyGuard> hotkeyGuard = std::make_shared<JournalHotkeyGuard>(journal, hotkeys, hotkeySettings);
    std::shared_ptr<JournalStimulus> stimulus = std::make_shared<JournalStimulus>(journal);
    std::shared_ptr<Rv::UI::ParentProvider> parentProvider = std::make_shared<Rv::UI::ParentProvider>();
    std::shared_ptr<Rv::UI::CaptureTrayIcon> trayIcon = std::make_shared<Rv::UI::CaptureTrayIcon>(stores.customization);
    std::shared_ptr<Rv::UI::CaptureTrayIconBlocker> trayBlocker = std::make_shared<Rv::UI::CaptureTrayIconBlocker>(trayIcon);
    // Null until the constructor's last statement. Being declared last, it is released first,
    // while the journal and the stores still exist.
    std::shared_ptr<Hypodermic::Container> container;
};
}
