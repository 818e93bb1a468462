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
        OPERATION_ERODE = 0,
        OPERATION_DILATE = 1,
        OPERATION_OPEN = 2,
        OPERATION_CLOSE = 3,
    };

    static const std::string CLASS_ID; // "EFFECT_MORPHOLOGY_S"

    SettingsEffectMorphology(Operation operation, std::int32_t parameter) : operation(operation), parameter(parameter) {}

    bool operator==(const SettingsEffectMorphology& other) const;

    Operation operation;
    std::int32_t parameter;
};
}
