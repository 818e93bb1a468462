/*
 * Supplies the type and activation that the base leaves open, both fixed at construction.
 */
#include "Korvel/Rv/CapturePreset/CallbackPreset.h"

namespace Korvel::Rv::CapturePreset
{
CallbackPreset::CallbackPreset(const std::string& id, const PresetTexts& texts, const std::function<void()>& callback,
                               const std::string& type)
    : AbstractPreset(id, texts)
    , m_callback(callback)
    , m_type(type)
{
}

CallbackPreset::~CallbackPreset() = default;

std::string CallbackPreset::GetType() const
{
    return m_type;
}

void CallbackPreset::Activate() const
{
    // Calling an empty std::function would throw, so a preset without a callback returns quietly.
    if (m_callback)
        m_callback();
}
}
