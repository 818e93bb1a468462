#include "SettingsDialog/Widgets/Effects/CursorEffects.h"

#include "Korvel/Rv/CaptureSettings/CaptureCursorSettings.h"

namespace Korvel::Rv::UI
{
CursorEffects ReadCursorEffects(const CaptureCursorSettings& settings)
{
    CursorEffects values;
    values.cursorEnabled = settings.IsCursorEnabled();
    values.cursorHighlightEnabled = settings.IsCursorHighlightEnabled();
    values.clicksHighlightEnabled = settings.IsClicksHighlightEnabled();
    values.useClickSounds = settings.IsUseClickSoundsEnabled();
    values.cursorHighlightColor = settings.GetCursorHighlightColor();
    values.leftClicksHighlightColor = settings.GetLeftClicksHighlightColor();
    values.rightClicksHighlightColor = settings.GetRightClicksHighlightColor();
    values.cursorHighlightSize = settings.GetCursorHighlightSize();
    values.customClickDownSoundList = settings.GetCustomClickDownSoundList();
    values.customClickDownSound = settings.GetCustomClickDownSound();
    return values;
}
}
