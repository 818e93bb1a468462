#pragma once

#include "Panel/PanelItem.h"

#include "Korvel/PropagateConstPtr.h"
#include "Korvel/Rv/CapturePreset/AbstractPreset.h"

#include <QRect>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace Korvel::Rv::Module::Screenshoting
{
class IPresetHandler;

// A way of starting a screenshot: a fixed area taken at once, or an area the user selects.
// Activation hands the preset to the module's preset handler. GUI thread.
class Preset : public CapturePreset::AbstractPreset
{
public:
    enum AreaFlag : std::int32_t
    {
        FixedRect = 1,
        UserSelection = 2,
    };

    struct Area
    {
        std::int32_t flags = 0;
        QRect rect;
    };

    using AfterCaptureAction = std::function<void(ScreenshotPanelItem&)>;
    using SaveChosenRectAction = std::function<void(const QRect&)>;

    Preset(const std::string& id, const std::map<std::string, std::function<std::string()>>& strings,
           const std::shared_ptr<IPresetHandler>& handler);
    ~Preset() override;

    // "Screenshot".
    std::string GetType() const override;
    bool IsAvailable() const override;
    void Activate() const override;
    // The handler's answer; false when the handler is gone.
    bool TryActivate() const;

    void SetArea(const Area& area);
    // The stored area; a valid rectangle of the static-rectangle getter, asked anew on each
    // call, replaces its rectangle.
    Area GetArea() const;

    void SetStaticRectGetter(const std::function<QRect()>& getter);
    void SetSaveChoosenRectAction(const SaveChosenRectAction& action);
    SaveChosenRectAction GetSaveChoosenRectAction() const;
    void SetIsAvailableChecker(const std::function<bool()>& checker);
    void SetAfterCapturePreset(const AfterCaptureAction& action);
    AfterCaptureAction GetAfterCapturePreset() const;

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
