#pragma once

#include <MMWidgets/CutIntervals.h>

#include <Korvel/Conf/IPreset.h>
#include <Korvel/PropagateConstPtr.h>
#include <Korvel/Rv/Project/IProject.h>
#include <Korvel/Rv/Project/IProjectStreamsBuilder.h>
#include <KorvelWidget/KFrame.h>

#include <boost/intrusive_ptr.hpp>

#include <memory>

namespace Korvel::Rv
{
class ConvertationSettings;
class IConvertationSettingsController;
}

namespace Korvel::Rv::UI
{
// The output-format chooser of the export and upload dialogs: the export presets (video formats,
// then audio formats), a quality slider from "Smaller Size" (32) to "Higher Quality" (4), the
// Velocopy choice where the converter offers it, the acceleration the converter will use, the
// output resolution, the estimated file size and the advanced settings dialog.
//
// It never changes a preset of the storage: it adjusts a private copy of the selected one and
// hands out copies of that (PresetSelected, GetSelectedPreset). The advanced values chosen last
// are remembered by the conversion-settings controller and applied to every selected preset.
//
// Order of use: SetConvertationSettings, SetConvertationSettingsController (once), SetProject and
// SetCutIntervals whenever the source changes, ShowAdvancedPresetsSettingsDialog only while a
// project is set, UnloadProject when the source goes away.
class MMPresetsWidget : public KFrame
{
    Q_OBJECT
public:
    explicit MMPresetsWidget(QWidget* parent = nullptr);
    ~MMPresetsWidget() override;

    void SetConvertationSettings(const std::shared_ptr<ConvertationSettings>& settings);
    void SetConvertationSettingsController(const std::shared_ptr<IConvertationSettingsController>& controller);
    void SetProject(const std::shared_ptr<const IProject>& project,
                    const std::shared_ptr<const IProjectStreamsBuilder>& streamsBuilder);
    // Labels, icons and entry states keep what they show.
    void UnloadProject();
    // Refreshes the file size; the bitrates stay.
    void SetCutIntervals(const CutIntervals& intervals);

    // A copy of the adjusted preset (a GIF made of a faster source at 15 fps); null when nothing
    // is selected.
    boost::intrusive_ptr<Conf::IPreset> GetSelectedPreset() const;
    bool IsVelocopyUsageDisabled() const;
    // False from SetProject until the worker has said whether the recording can be copied; the
    // Velocopy choice and the estimates follow its answer when it comes.
    bool IsCopyCheckFinished() const;
    void ShowAdvancedPresetsSettingsDialog();

signals:
    void PresetSelected(boost::intrusive_ptr<const Conf::IPreset> preset);

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
