#pragma once

#include "RvUiMenu/ActionContext.h"

#include <QString>
#include <QVector>

// Ids of the actions that every module shares. Each library that includes this header has
// its own copy of the constants.
namespace Korvel::Rv::UI::Action
{
static const QString ACTION_ABOUT = QStringLiteral("ActionAbout");
static const QString ACTION_PREFERENCES = QStringLiteral("ActionPreferences");
static const QString ACTION_CHECK_FOR_UPDATES = QStringLiteral("ActionCheckForUpdates");
static const QString ACTION_HELP = QStringLiteral("ActionHelp");
static const QString ACTION_FAQ = QStringLiteral("ActionFaq");
static const QString ACTION_CONTACT_SUPPORT = QStringLiteral("ActionContactSupport");
static const QString ACTION_FEEDBACK = QStringLiteral("ActionFeedback");
static const QString ACTION_KORVEL_FACEBOOK = QStringLiteral("ActionKorvelFacebook");
static const QString ACTION_KORVEL_INSTAGRAM = QStringLiteral("ActionKorvelInstagram");
static const QString ACTION_KORVEL_YOUTUBE = QStringLiteral("ActionKorvelYouTube");
static const QString ACTION_KORVEL_VK = QStringLiteral("ActionKorvelVK");
static const QString ACTION_KORVEL_ODNOKLASSNIKI = QStringLiteral("ActionKorvelOdnoklassniki");
static const QString ACTION_DOROZURAZODE_HELP = QStringLiteral("ActionDorozurazodeHelp");
static const QString ACTION_HIDE_OTHERS = QStringLiteral("ActionHideOthers");
static const QString ACTION_HIDE_ITSELF = QStringLiteral("ActionHideItself");
static const QString ACTION_GET_MORE_KORVEL_SOFTWARE = QStringLiteral("ActionGetMoreKorvelSoftware");
static const QString ACTION_SHOW_STYLESHEET_EDITOR = QStringLiteral("ActionShowStylesheetEditor");
static const QString ACTION_QUIT = QStringLiteral("ActionQuit");
static const QString ACTION_SHOW_ACTIVE_WINDOW = QStringLiteral("ActionShowActiveWindow");
static const QString ACTION_REVIEW_FOR_APP_STORE = QStringLiteral("ActionReviewForAppStore");
static const QString ACTION_INSTALL_AUDIO_COMPONENT = QStringLiteral("ActionInstallAudioComponent");
static const QString ACTION_UNINSTALL_AUDIO_COMPONENT = QStringLiteral("ActionUninstallAudioComponent");
static const QString MENU_LANGUAGE = QStringLiteral("MenuLanguage");
static const QString MENU_KEYSTROKES = QStringLiteral("MenuKeystrokes");
static const QString MENU_CURSOR = QStringLiteral("MenuCursor");

// The shared actions, in the order above; texts are translated in the context
// "CommonActions" when the text functions run.
QVector<ActionContext> GetCommonActionParameters();
}
