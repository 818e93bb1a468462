#include "SettingsDialog/Widgets/Effects/CursorEffects.h"

#include "Korvel/App/MemorySettingsManager.h"
#include "Korvel/Rv/CaptureSettings/CaptureCursorSettings.h"
#include "SettingsManagers/AbstractSettingsManagerWrapper.h"
#include "SettingsManagers/IApplicationSettingsManager.h"

namespace Korvel::Rv::UI
{
namespace
{
// An application store that lives in memory only.
class ThrowAwayApplicationStore : public AbstractSettingsManagerWrapper<IApplicationSettingsManager>
{
public:
    ThrowAwayApplicationStore() : AbstractSettingsManagerWrapper(std::make_shared<App::MemorySettingsManager>()) {}
};
}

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

CursorEffects DefaultCursorEffects(const QStringList& soundList)
{
    CaptureCursorSettings defaults(std::make_shared<ThrowAwayApplicationStore>());
    defaults.ResetCursorEffectsSettingsToDefaults();
    CursorEffects values = ReadCursorEffects(defaults);
    values.customClickDownSoundList = soundList;
    return values;
}
}
