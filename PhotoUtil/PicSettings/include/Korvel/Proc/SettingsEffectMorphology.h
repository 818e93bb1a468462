/*
 * Names one morphological operation and an integer parameter for it; a default-built object asks
 * for OPERATION_NONE with 0.
 */
#pragma once

#include <Korvel/Proc/SettingsT.h>

#include <cstdint>

namespace Korvel::Proc
{
class SettingsEffectMorphology : public SettingsT<SettingsEffectMorphology>
{
public:
    enum Operation : std::int32_t
    {
        OPERATION_NONE = 0,
        OPERATION_ERODE = 1,  // shrinks a mask
        OPERATION_DILATE = 2, // grows it
        // In the usual meaning, opening erodes and then dilates, which drops small specks; closing
        // does the reverse and fills small holes.
        OPERATION_OPEN = 3,
        OPERATION_CLOSE = 4,  // cleans it up
    };

    static const std::string CLASS_ID; // "EFFECT_MORPHOLOGY_S"

    SettingsEffectMorphology(Operation operation = OPERATION_NONE, std::int32_t parameter = 0)
        : operation(operation), parameter(parameter)
    {
    }

    bool operator==(const SettingsEffectMorphology& other) const;

    Operation operation;
    std::int32_t parameter;
};
}
