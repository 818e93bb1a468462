#pragma once

#include <Korvel/Proc/SettingsT.h>

#include <cstdint>
#include <string>

namespace Korvel::Proc
{
// Reading an image file into a frame, or writing a frame into one.
class SettingsEffectVideoIO : public SettingsT<SettingsEffectVideoIO>
{
public:
    enum Operation : std::int32_t
    {
        OPERATION_NONE = 0,
        OPERATION_READ = 1,
        OPERATION_WRITE = 2,
    };

    static const std::string CLASS_ID; // "EFFECT_VIDEO_IO_S"

    SettingsEffectVideoIO(Operation operation, std::string path) : operation(operation), path(std::move(path)) {}

    // Operation, path and format; the options text and the integer take no part.
    bool operator==(const SettingsEffectVideoIO& other) const;

    Operation operation;
    std::string path;
    std::string format;  // filled by the writer from its save settings
    std::string options; // filled by the writer from its save settings
    std::int32_t value = 1;
};
}
