#pragma once

#include "Korvel/Rv/CapturePreset/IPreset.h"

#include <QKeySequence>
#include <QString>

#include <string>

namespace Korvel::Rv::CapturePreset
{
// A fast-preset hotkey from its portable text (UTF-8); an empty text gives an empty sequence.
inline QKeySequence FastPresetKeySequence(const std::string& portableText)
{
    return QKeySequence::fromString(QString::fromUtf8(portableText.c_str()), QKeySequence::PortableText);
}

// The preset's text under `stringId`, else its name, else its id.
inline QString PresetDisplayText(const IPreset& preset, const std::string& stringId, const std::string& nameId)
{
    for (const std::string& text : {preset.GetString(stringId), preset.GetString(nameId), preset.GetId()})
    {
        if (!text.empty())
            return QString::fromUtf8(text.c_str());
    }
    return QString();
}
}
