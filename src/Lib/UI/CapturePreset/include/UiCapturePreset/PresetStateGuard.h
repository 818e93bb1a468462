#pragma once

#include "Korvel/Rv/CapturePreset/IPreset.h"
#include "UiCapturePreset/GuardedContainer.h"

#include <functional>
#include <memory>

namespace Korvel::Rv::CapturePreset
{
// Calls back with the guarded object and its preset at once and on every change the preset
// announces, as long as both still exist. It never touches the object otherwise.
template <class T>
class PresetStateGuard : public IPresetObserver
{
public:
    using Callback = std::function<void(T*, const std::shared_ptr<IPreset>&)>;

    PresetStateGuard(T* object, const std::shared_ptr<IPreset>& preset, const Callback& callback)
        : m_object(object)
        , m_preset(preset)
        , m_callback(callback)
    {
        OnPresetChanged();
        if (preset)
            preset->RegisterEventHandler(this);
    }

    ~PresetStateGuard() override
    {
        if (const auto preset = m_preset.lock())
            preset->UnregisterEventHandler(this);
    }

    PresetStateGuard(const PresetStateGuard&) = delete;
    PresetStateGuard& operator=(const PresetStateGuard&) = delete;

    void OnPresetChanged() override
    {
        const auto preset = m_preset.lock();
        if (m_callback && m_object && preset)
            m_callback(m_object.Get(), preset);
    }

private:
    GuardedContainer<T> m_object;
    std::weak_ptr<IPreset> m_preset;
    Callback m_callback;
};
}
