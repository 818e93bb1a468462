/*
 * Holds what a recording preset consists of and hands the preset to its handler when it is
 * activated. Values are stored as set, while the getters and the checker are functions run on each
 * query, so their answers follow the current state. Activation asks the handler first and then
 * reports its answer to the callback.
 */
#include "Preset/Preset.h"

#include "Preset/IPresetHandler.h"

namespace Korvel::Rv::Module::Capturing
{
namespace
{
const char PRESET_TYPE[] = "Capture";
}

struct Preset::Impl
{
    // Weak, so a preset does not keep its handler alive; once the handler is gone, an activation
    // simply fails.
    std::weak_ptr<IPresetHandler> handler;
    Area area;
    Act act = Configure;
    bool silent = false;
    bool hidden = false;
    std::function<QRect()> staticRectGetter;
    std::function<CaptureSettings()> captureSettingsGetter;
    std::function<void(bool)> onActivateCallback;
    std::function<bool()> isAvailableChecker;
};

Preset::Preset(const std::string& id, const std::map<std::string, std::function<std::string()>>& strings,
               const std::shared_ptr<IPresetHandler>& handler)
    : AbstractPreset(id, strings)
    , m_impl(std::make_unique<Impl>())
{
    m_impl->handler = handler;
}

Preset::~Preset() = default;

std::string Preset::GetType() const
{
    return PRESET_TYPE;
}

bool Preset::IsAvailable() const
{
    // Without a checker the preset counts as available.
    return m_impl->isAvailableChecker ? m_impl->isAvailableChecker() : true;
}

void Preset::Activate() const
{
    // The result is dropped here; callers that need it use TryActivate or the callback.
    TryActivate();
}

bool Preset::TryActivate() const
{
    // Availability is asked by the menus that offer the preset; the handler decides what an
    // activation does, and what it answers is the result.
    const std::shared_ptr<IPresetHandler> handler = m_impl->handler.lock();
    // The locked pointer keeps the handler alive during the call. With no handler the result is
    // false, and the callback still hears it.
    const bool result = handler && handler->Handle(*this);
    if (m_impl->onActivateCallback)
        m_impl->onActivateCallback(result);
    return result;
}

void Preset::SetArea(const Area& area)
{
    m_impl->area = area;
}

Preset::Area Preset::GetArea() const
{
    // Works on a copy, so the getter's rectangle never overwrites the stored area.
    Area area = m_impl->area;
    if (m_impl->staticRectGetter)
    {
        const QRect rect = m_impl->staticRectGetter();
        // A QRect is invalid when its width or height is below 1; a getter returning 0x0 therefore
        // leaves the stored rectangle in effect.
        if (rect.isValid())
            area.rect = rect;
    }
    return area;
}

void Preset::SetAct(const Act& act)
{
    m_impl->act = act;
}

Preset::Act Preset::GetAct() const
{
    return m_impl->act;
}

void Preset::SetSilent(bool silent)
{
    m_impl->silent = silent;
}

bool Preset::IsSilent() const
{
    return m_impl->silent;
}

void Preset::SetHidden(bool hidden)
{
    m_impl->hidden = hidden;
}

bool Preset::IsHidden() const
{
    return m_impl->hidden;
}

CaptureSettings Preset::GetCaptureSettings() const
{
    // Without a getter the caller receives default-constructed settings.
    return m_impl->captureSettingsGetter ? m_impl->captureSettingsGetter() : CaptureSettings();
}

void Preset::SetStaticRectGetter(const std::function<QRect()>& getter)
{
    m_impl->staticRectGetter = getter;
}

void Preset::SetCaptureSettingsGetter(const std::function<CaptureSettings()>& getter)
{
    m_impl->captureSettingsGetter = getter;
}

void Preset::SetOnActivateCallback(const std::function<void(bool)>& callback)
{
    m_impl->onActivateCallback = callback;
}

void Preset::SetIsAvailableChecker(const std::function<bool()>& checker)
{
    m_impl->isAvailableChecker = checker;
}
}
