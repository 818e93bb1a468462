#pragma once

#include <Korvel/VovudEro/PicKitUtil/AbstractSliderWidget.h>
#include <Korvel/VovudEro/PicKitUtil/AdjustEffectSettings.h>
#include <Korvel/VovudEro/PicKitUtil/CompactSliderWidget.h>
#include <Korvel/VovudEro/PicKitUtil/IWorkspaceUser.h>

#include <Korvel/Core/EventHandlerList.h>
#include <Korvel/Core/SyncExecutePolicy.h>
#include <Korvel/PhotoCore/IStatisticsEventHandler.h>

#include <QPointer>
#include <QTimer>

#include <exception>
#include <memory>
#include <string>

namespace Korvel::PhotoCore
{
class SettingsCore;
}

namespace Korvel::VovudEro
{
// A slider bound to one value of a photo effect's settings. While the user changes it, the effect
// (with the current values of all its sliders) is previewed on the picture through the photo
// core's painter; at the end of the change the preview is kept as an editing step, with a usage
// event, or dropped when the value came back to where it started. A failing preview is dropped
// and logged. The concrete panel widget prepares its painting in PreparePaint. Slider is
// AbstractSliderWidget or CompactSliderWidget; on the compact one a release on the caption ends
// the preview 300 ms later, unless a double click restores the value and applies the default.
template <class Slider>
class OneAdjustEffectSettingsBaseWidget
    : public Slider
    , public virtual IWorkspaceUser
    , private virtual Core::EventHandlerList<PhotoCore::IStatisticsEventHandler, Core::SyncExecutePolicy>
{
public:
    OneAdjustEffectSettingsBaseWidget(const std::string& packageName, QWidget* parent);
    ~OneAdjustEffectSettingsBaseWidget() override;

    // Range, default value (set at once), controller and binding; throws Korvel::Exception when the
    // binding has no adjuster for this slider.
    void Initialize(int minimum, int maximum, int defaultValue, const std::weak_ptr<IWorkspaceController>& controller,
                    const AdjustEffectSettings& binding);
    // Also registers the controller's statistics handler, in place of the earlier controller's.
    void SetWorkspaceController(const std::weak_ptr<IWorkspaceController>& controller) override;

    // Loads the value from a stored editing step, silently; true when it differs from the default.
    bool SetValue(const PhotoCore::SettingsCore& step);
    using Slider::SetValue;
    void ResetToDefault();
    // The default as a complete user change (previewed and kept) unless the value is the default.
    void ApplyDefaultValue();

    void EffectPreview();
    void EffectStart();
    void EffectStop(bool cancel);

    const Slider* GetSlider() const { return this; }
    AdjustEffectSettings::Adjuster GetAdjuster() const { return m_adjuster; }
    // True when `value` differs from the value the current change started at.
    bool needSave(int value) const { return value != m_startValue; }

    bool eventFilter(QObject* watched, QEvent* event) override;

protected:
    // The concrete widget's preparation, each time painting starts.
    virtual void PreparePaint() = 0;
    virtual void PaintStart();
    virtual void Paint();
    virtual void PaintStop(bool cancel);

private:
    void FinishChange();
    // Ends a preview that failed, dropping what it painted.
    void DropPreview(const char* step, const std::exception& error);
    void ReportApplied();

    std::string m_packageName;
    AdjustEffectSettings m_binding;
    bool m_previewRunning = false;
    AdjustEffectSettings::Adjuster m_adjuster;
    int m_defaultValue = 0;
    QPointer<QTimer> m_timer;
    int m_startValue = 0;
    bool m_captionDoubleClicked = false;
    // The statistics handler of the current controller, registered here.
    PhotoCore::IStatisticsEventHandler* m_statisticsHandler = nullptr;
};

extern template class OneAdjustEffectSettingsBaseWidget<AbstractSliderWidget>;
extern template class OneAdjustEffectSettingsBaseWidget<CompactSliderWidget>;
}
