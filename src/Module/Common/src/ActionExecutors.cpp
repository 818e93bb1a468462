/*
 * Builds the table that ties action ids to the code that runs them. The Impl constructor stores
 * the result in actionExecutorMap, and Module::ProcessAction looks an id up there and calls what
 * it finds. Dialog actions go back through the owner's public methods, link actions go to
 * linksOpener, and the rest call a service or a free function directly.
 */
#include "ModuleImpl.h"

#include "Korvel/App/ILinksOpener.h"
#include "Korvel/Util/AppVisibility.h"
#include "Feedback/IFeedbackController.h"
#include "RvUiMenu/CommonActions.h"

namespace Korvel::Rv::Module::Common
{
QMap<QString, std::function<void()>> Module::Impl::CreateActionExecutors()
{
    using namespace UI::Action;
    // The returned function outlives this call, so it copies id; a reference would dangle once
    // openLink returns.
    auto openLink = [this](Korvel::URLKeys id) { return [this, id] { linksOpener->OpenLink(id); }; };

    // Inserting an equal id again would replace the earlier executor, so ids must differ.
    QMap<QString, std::function<void()>> executors;
    executors.insert(ACTION_ABOUT, [this] { owner->ShowAboutDialog(); });
    executors.insert(ACTION_PREFERENCES, [this] { owner->ShowSettingsDialog(UI::KeepCurrent); });
    executors.insert(ACTION_CHECK_FOR_UPDATES, [this] { owner->ShowUpdatesDialog(); });
    executors.insert(ACTION_HELP, openLink(Korvel::URLKeys::HELP_URL_menu));
    executors.insert(ACTION_FAQ, openLink(Korvel::URLKeys::FAQ_URL_menu));
    executors.insert(ACTION_CONTACT_SUPPORT, openLink(Korvel::URLKeys::CONTACT_SUPPORT_menu));
    executors.insert(ACTION_FEEDBACK, [this] { feedbackController->ExecFeedbackDialog(); });
    executors.insert(ACTION_KORVEL_FACEBOOK, openLink(Korvel::URLKeys::FACEBOOK_URL_socialtab));
    executors.insert(ACTION_KORVEL_INSTAGRAM, openLink(Korvel::URLKeys::INSTAGRAM_URL_socialtab));
    executors.insert(ACTION_KORVEL_YOUTUBE, openLink(Korvel::URLKeys::YOU_TUBE_URL_socialtab));
    executors.insert(ACTION_KORVEL_VK, openLink(Korvel::URLKeys::VKONTAKTE_URL_socialtab));
    executors.insert(ACTION_KORVEL_ODNOKLASSNIKI, openLink(Korvel::URLKeys::ODNOKLASSNIKI_URL_socialtab));
    executors.insert(ACTION_DOROZURAZODE_HELP, openLink(Korvel::URLKeys::HELP_DOROZURAZODE_URL_menu));
    executors.insert(ACTION_HIDE_OTHERS, [] { IconifyOtherApplications(); });
    executors.insert(ACTION_HIDE_ITSELF, [] { Util::hide(); });
    executors.insert(ACTION_GET_MORE_KORVEL_SOFTWARE, openLink(Korvel::URLKeys::GET_MORE_SOFTWARE_URL_menu));
    // The editor is tested when the action runs, not when the map is built; without one the action
    // does nothing.
    executors.insert(ACTION_SHOW_STYLESHEET_EDITOR, [this] {
        if (styleSheetEditor)
            styleSheetEditor->show();
    });
    return executors;
}
}
