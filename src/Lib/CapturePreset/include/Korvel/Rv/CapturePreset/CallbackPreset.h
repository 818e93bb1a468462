#pragma once

#include "Korvel/Rv/CapturePreset/AbstractPreset.h"

#include <functional>
#include <string>

namespace Korvel::Rv::CapturePreset
{
// A preset of a given type whose activation calls a function (none: activation does nothing).
class CallbackPreset : public AbstractPreset
{
public:
    CallbackPreset(const std::string& id, const PresetTexts& texts, const std::function<void()>& callback,
                   const std::string& type);
    ~CallbackPreset() override;

    std::string GetType() const override;
    void Activate() const override;

private:
    std::function<void()> m_callback;
    std::string m_type;
};
}
