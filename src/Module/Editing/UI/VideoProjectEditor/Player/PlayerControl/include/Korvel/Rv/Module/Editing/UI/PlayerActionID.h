#pragma once

namespace Korvel::Rv::Module::Editing::UI
{
// The buttons of the video editor's control bar that a menu action can stand in for. The values
// are fixed: the editor window links its menu actions by them.
enum class PlayerActionID : int
{
    PlayPause = 0,
    SplitInterval = 1,
    RemoveInterval = 2,
    Undo = 3,
    Redo = 4,
    SaveCurrentFrame = 5,
};
}
