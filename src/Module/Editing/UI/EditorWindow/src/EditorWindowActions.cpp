#include "Korvel/Rv/Module/Editing/UI/EditorWindowActions.h"

#include <QCoreApplication>

namespace Korvel::Rv::Module::Editing::UI::Action
{
namespace
{
Korvel::Rv::UI::Action::ActionContext Context(const QString& id, const char* sourceText, const QKeySequence& shortcut)
{
    return {id, [sourceText] { return QCoreApplication::translate("EditorWindowMenu", sourceText); }, shortcut};
}
}

QVector<Korvel::Rv::UI::Action::ActionContext> GetEditorModuleActionParameters()
{
    return {
        Context(ACTION_START_RECORD, "Start record", {}),
        Context(ACTION_TAKE_SCREENSHOT, "Take Screenshot", {}),
        Context(ACTION_DELETE_PROJECT, "ActionDeleteProject", {}),
        Context(ACTION_FIT_VIDEO_TO_PLAYER, "ActionFitVideoToPlayer", {}),
        Context(ACTION_REDO, "ActionRedo", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)),
        Context(ACTION_REMOVE_INTERVAL, "ActionRemoveInterval", QKeySequence(Qt::Key_Delete)),
        Context(ACTION_SAVE_CURRENT_FRAME, "ActionSaveCurrentFrame", QKeySequence(Qt::CTRL | Qt::Key_E)),
        Context(ACTION_SAVE_PROJECT_AS, "ActionSaveAs", QKeySequence(Qt::CTRL | Qt::Key_S)),
        Context(ACTION_SHOW_IN_FOLDER, "ActionShowInFolder", {}),
        Context(ACTION_SPLIT_INTERVAL, "ActionSplitInterval", QKeySequence(Qt::CTRL | Qt::Key_X)),
        Context(ACTION_UNDO, "ActionUndo", QKeySequence(Qt::CTRL | Qt::Key_Z)),
    };
}

QMap<QString, QVector<QString>> GetGroupActionList()
{
    return {
        {GROUP_CURRENT_PROJECT, {ACTION_SHOW_IN_FOLDER, ACTION_SAVE_PROJECT_AS, ACTION_DELETE_PROJECT}},
        {GROUP_EDIT_IMAGE, {}},
        {GROUP_EDIT_VIDEO,
         {ACTION_UNDO, ACTION_REDO, ACTION_SPLIT_INTERVAL, ACTION_REMOVE_INTERVAL, ACTION_SAVE_CURRENT_FRAME}},
    };
}
}
