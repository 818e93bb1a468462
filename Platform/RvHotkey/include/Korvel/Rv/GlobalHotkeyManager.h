#pragma once

#include "Korvel/App/GlobalHotkeyManager.h"

#include <string>

namespace Korvel::Rv
{
// The program's global hotkey manager: one per container, with the hotkeys of the identifiers of
// Korvel/Rv/Hotkey/HotkeyIds.h and of the fast presets.
class GlobalHotkeyManager : public Korvel::App::GlobalHotkeyManager
{
    Q_OBJECT

public:
    explicit GlobalHotkeyManager(QObject* parent = nullptr);
    ~GlobalHotkeyManager() override;

    // The hotkey of a fast preset, identified by the preset's identifier; the sequence is a
    // portable key-sequence text, empty to remove the hotkey.
    void SetFastPresetKeySequence(const std::string& presetId, const std::string& portableText);
};
}
