#pragma once

#include <Korvel/Core/Property.h>
#include <Korvel/Proc/SettingsResizer.h>

#include <string>

namespace Korvel::Proc
{
// The resize filter of presets.
struct IFilterResize
{
    static const std::string CLASS_ID; // "FILTER_RESIZE"

    // Reads a preset's resize filter node (the node named CLASS_ID): its child
    // SettingsResizer::CLASS_ID holds IResize::FRAME_SIZE_MODE (text), TAG_WIDTH, TAG_HEIGHT
    // (int64), IResize::MODE (text) and optionally TAG_ASPECTX / TAG_ASPECTY. Missing keys keep the
    // defaults of SettingsResizer; an unknown mode text throws SettingsException.
    static SettingsResizer Property2Settings(const Core::Property& node);
    // The opposite: a node named CLASS_ID holding the settings node.
    static Core::Property Settings2Property(const SettingsResizer& settings);
};
}
