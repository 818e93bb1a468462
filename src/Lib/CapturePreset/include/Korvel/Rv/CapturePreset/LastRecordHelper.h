#pragma once

#include "Korvel/App/SettingsWrapper.h"

#include <QRect>

#include <list>
#include <memory>
#include <string>

namespace Korvel::App
{
class ISettingsManager;
}

namespace Korvel::Rv::CapturePreset
{
class AbstractPreset;

// The last area a preset factory's presets worked on, kept in the settings store under the
// factory's key, and the presets whose availability or rectangle follow it: they are told when it
// changes. GUI thread.
class LastRecordHelper
{
public:
    LastRecordHelper(const std::shared_ptr<App::ISettingsManager>& settings, const std::string& key,
                     const QRect& defaultRect);

    // The stored area, read anew at every call.
    QRect Get() const;
    // Adds a preset to those told of a change; presets that are gone are dropped here, so the
    // list does not grow with every preset made.
    void Track(const std::shared_ptr<AbstractPreset>& preset);
    // Stores the area unless it is the stored one, then tells every tracked preset still alive.
    void SetNewRect(const QRect& rect);

private:
    App::SettingsWrapper<QRect> m_rect;
    std::list<std::weak_ptr<AbstractPreset>> m_presets;
};
}
