/*
 * Keeps the capture settings of a screenshot preset behind a private Impl and turns an activation
 * into a call of the handler. Activate and TryActivate both end in IPresetHandler::Handle, which
 * receives the preset itself and can read the area and the two actions back through the getters.
 * Each setter replaces the value set before it.
 */
#include "Presets/Preset.h"

#include "Presets/IPresetHandler.h"

namespace Korvel::Rv::Module::Screenshoting
{
namespace
{
const char PRESET_TYPE[] = "Screenshot";
}

struct Preset::Impl
{
    std::weak_ptr<IPresetHandler> handler;
    // Flags of 0 name neither a fixed rectangle nor a user selection, so SetArea has to come
    // before the first useful activation.
    Area area{0, QRect()};
    std::function<QRect()> staticRectGetter;
    SaveChosenRectAction saveChosenRectAction;
    std::function<bool()> isAvailableChecker;
    AfterCaptureAction afterCaptureAction;
};

Preset::Preset(const std::string& id, const std::map<std::string, std::function<std::string()>>& strings,
               const std::shared_ptr<IPresetHandler>& handler)
    : AbstractPreset(id, strings)
    , m_impl(new Impl)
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
    // Calling an empty std::function throws std::bad_function_call, so a preset without a checker
    // counts as available.
    return m_impl->isAvailableChecker ? m_impl->isAvailableChecker() : true;
}

void Preset::Activate() const
{
    TryActivate();
}

bool Preset::TryActivate() const
{
    // The preset holds its handler weakly and does not keep it alive; the locked pointer does so
    // for the length of the call.
    const std::shared_ptr<IPresetHandler> handler = m_impl->handler.lock();
    return handler && handler->Handle(*this);
}

void Preset::SetArea(const Area& area)
{
    m_impl->area = area;
}

Preset::Area Preset::GetArea() const
{
    Area area = m_impl->area;
    if (m_impl->staticRectGetter)
    {
        // A null or empty answer is not valid and leaves the stored rectangle in place. The flags
        // stay as stored either way.
        const QRect rect = m_impl->staticRectGetter();
        if (rect.isValid())
            area.rect = rect;
    }
    return area;
}

void Preset::SetStaticRectGetter(const std::function<QRect()>& getter)
{
    m_impl->staticRectGetter = getter;
}

void Preset::SetSaveChoosenRectAction(const SaveChosenRectAction& action)
{
    m_impl->saveChosenRectAction = action;
}

Preset::SaveChosenRectAction Preset::GetSaveChoosenRectAction() const
{
    return m_impl->saveChosenRectAction;
}

void Preset::SetIsAvailableChecker(const std::function<bool()>& checker)
{
    m_impl->isAvailableChecker = checker;
}

void Preset::SetAfterCapturePreset(const AfterCaptureAction& action)
{
    m_impl->afterCaptureAction = action;
}

Preset::AfterCaptureAction Preset::GetAfterCapturePreset() const
{
    return m_impl->afterCaptureAction;
}
}
