#pragma once

#include <Korvel/PhotoCore/IUndoManager.h>
#include <Korvel/PhotoCore/ToolsId.h>

#include <Korvel/Index.h>

namespace Korvel::PhotoCore
{
// What a reset of the undo storage goes back to.
struct ResetSettings
{
    // The step to return to; NO_INDEX returns to the first step, the unedited picture. For a
    // mask history: the mask state.
    Index stepIndex = NO_INDEX;
    // Keep the mask of that step instead of clearing it.
    bool keepMask = false;
    // The tool that asks for the reset.
    ToolsId toolsId{IToolsId::NONE};
};
}
