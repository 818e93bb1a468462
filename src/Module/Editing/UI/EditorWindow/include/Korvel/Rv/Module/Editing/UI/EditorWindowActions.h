#pragma once

#include <ActionsController/ActionContext.h>

#include <QMap>
#include <QString>
#include <QVector>

namespace Korvel::Rv::Module::Editing::UI::Action
{
// The editor's own actions, registered in the editor's ActionsController after the common ones.
inline const QString ACTION_START_RECORD = QStringLiteral("ActionStartRecord");
inline const QString ACTION_TAKE_SCREENSHOT = QStringLiteral("ActionTakeScreenshotFromEditing");
inline const QString ACTION_DELETE_PROJECT = QStringLiteral("ActionDeleteProject");
inline const QString ACTION_FIT_VIDEO_TO_PLAYER = QStringLiteral("ActionFitVideoToPlayer");
inline const QString ACTION_REDO = QStringLiteral("ActionRedo");
inline const QString ACTION_REMOVE_INTERVAL = QStringLiteral("ActionRemoveInterval");
inline const QString ACTION_SAVE_CURRENT_FRAME = QStringLiteral("ActionSaveCurrentFrame");
inline const QString ACTION_SAVE_PROJECT_AS = QStringLiteral("ActionSaveAs");
inline const QString ACTION_SHOW_IN_FOLDER = QStringLiteral("ActionShowInFolder");
inline const QString ACTION_SPLIT_INTERVAL = QStringLiteral("ActionSplitInterval");
inline const QString ACTION_UNDO = QStringLiteral("ActionUndo");

inline const QString GROUP_EDIT_VIDEO = QStringLiteral("GroupEditVideo");
inline const QString GROUP_EDIT_IMAGE = QStringLiteral("GroupEditImage");
inline const QString GROUP_CURRENT_PROJECT = QStringLiteral("GroupCurrentProject");

// The eleven editor actions with their titles (context "EditorWindowMenu") and shortcuts.
QVector<Korvel::Rv::UI::Action::ActionContext> GetEditorModuleActionParameters();
// Group id -> the ids of its actions, in order.
QMap<QString, QVector<QString>> GetGroupActionList();
}
