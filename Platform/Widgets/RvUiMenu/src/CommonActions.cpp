#include "RvUiMenu/CommonActions.h"

#include <QCoreApplication>

namespace Korvel::Rv::UI::Action
{
namespace
{
std::function<QString()> Text(const char* source)
{
    return [source] { return QCoreApplication::translate("CommonActions", source); };
}
}

QVector<ActionContext> GetCommonActionParameters()
{
    return {
        {ACTION_ABOUT, Text(QT_TRANSLATE_NOOP("CommonActions", "About")), QKeySequence()},
        {ACTION_PREFERENCES, Text(QT_TRANSLATE_NOOP("CommonActions", "Preferences...")),
         QKeySequence(Qt::CTRL + Qt::Key_Comma)},
        {ACTION_CHECK_FOR_UPDATES, Text(QT_TRANSLATE_NOOP("CommonActions", "Check for Updates...")), QKeySequence()},
        {ACTION_HELP, Text(QT_TRANSLATE_NOOP("CommonActions", "Help")), QKeySequence(Qt::Key_F1)},
        {ACTION_FAQ, Text(QT_TRANSLATE_NOOP("CommonActions", "FAQ")), QKeySequence()},
        {ACTION_CONTACT_SUPPORT, Text(QT_TRANSLATE_NOOP("CommonActions", "Contact Support")), QKeySequence()},
        {ACTION_FEEDBACK, Text(QT_TRANSLATE_NOOP("CommonActions", "Send Feedback...")), QKeySequence()},
        {ACTION_KORVEL_FACEBOOK, Text(QT_TRANSLATE_NOOP("CommonActions", "Facebook")), QKeySequence()},
        {ACTION_KORVEL_INSTAGRAM, Text(QT_TRANSLATE_NOOP("CommonActions", "Instagram")), QKeySequence()},
        {ACTION_KORVEL_YOUTUBE, Text(QT_TRANSLATE_NOOP("CommonActions", "YouTube")), QKeySequence()},
        {ACTION_KORVEL_VK, Text(QT_TRANSLATE_NOOP("CommonActions", "VK")), QKeySequence()},
        {ACTION_KORVEL_ODNOKLASSNIKI, Text(QT_TRANSLATE_NOOP("CommonActions", "Odnoklassniki")), QKeySequence()},
        {ACTION_DOROZURAZODE_HELP, Text(QT_TRANSLATE_NOOP("CommonActions", "System Audio Help")), QKeySequence()},
        {ACTION_HIDE_OTHERS, Text(QT_TRANSLATE_NOOP("CommonActions", "Hide Others")), QKeySequence()},
        {ACTION_HIDE_ITSELF, Text(QT_TRANSLATE_NOOP("CommonActions", "Hide")), QKeySequence(Qt::CTRL + Qt::Key_H)},
        {ACTION_GET_MORE_KORVEL_SOFTWARE, Text(QT_TRANSLATE_NOOP("CommonActions", "Get More Software")),
         QKeySequence()},
        {ACTION_SHOW_STYLESHEET_EDITOR, Text(QT_TRANSLATE_NOOP("CommonActions", "Style Sheet Editor")),
         QKeySequence()},
        {ACTION_QUIT, Text(QT_TRANSLATE_NOOP("CommonActions", "Quit")), QKeySequence(Qt::CTRL + Qt::Key_Q)},
        {ACTION_SHOW_ACTIVE_WINDOW, Text(QT_TRANSLATE_NOOP("CommonActions", "Show Window")), QKeySequence()},
        {ACTION_REVIEW_FOR_APP_STORE, Text(QT_TRANSLATE_NOOP("CommonActions", "Write a Review")), QKeySequence()},
        {ACTION_INSTALL_AUDIO_COMPONENT, Text(QT_TRANSLATE_NOOP("CommonActions", "Install System Audio Component")),
         QKeySequence()},
        {ACTION_UNINSTALL_AUDIO_COMPONENT,
         Text(QT_TRANSLATE_NOOP("CommonActions", "Uninstall System Audio Component")), QKeySequence()},
        {MENU_LANGUAGE, Text(QT_TRANSLATE_NOOP("CommonActions", "Language")), QKeySequence()},
        {MENU_KEYSTROKES, Text(QT_TRANSLATE_NOOP("CommonActions", "Record Keystrokes")), QKeySequence()},
        {MENU_CURSOR, Text(QT_TRANSLATE_NOOP("CommonActions", "Record Cursor")), QKeySequence()},
    };
}
}
