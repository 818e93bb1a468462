/*
 * Adds fast-preset hotkeys to the base manager by parsing the portable text into a key sequence
 * and registering it under the preset's identifier.
 */
#include "Korvel/Rv/GlobalHotkeyManager.h"

namespace Korvel::Rv
{
GlobalHotkeyManager::GlobalHotkeyManager(QObject* parent) : Korvel::App::GlobalHotkeyManager(parent) {}

GlobalHotkeyManager::~GlobalHotkeyManager() = default;

void GlobalHotkeyManager::SetFastPresetKeySequence(const std::string& presetId, const std::string& portableText)
{
    RegisterHotkey(QString::fromStdString(presetId),
                   QKeySequence::fromString(QString::fromStdString(portableText), QKeySequence::PortableText));
}
}
