/*
 * Lets the user choose an output format and quality and keeps the resulting preset ready for
 * export. The mutator holds the working preset: choosing a format fills it, saved settings and the
 * source's frame size adjust it, and the tuner supplies its bitrate. Handlers refresh the Velocopy
 * choice first and then the bitrate, because the bitrate depends on whether the recording will be
 * copied. The tuner and the acceleration checker exist only after SetConvertationSettings, so the
 * code tests for them. Changes are announced through PresetSelected, at times more than once for a
 * single action.
 */
#include <MMWidgets/MMPresetsWidget.h>

#include "MMPresetsWidgetUi.h"
#include "SourceMedia.h"

#include <MMWidgets/AdvancedPresetsSettingsDialog.h>
#include <MMWidgets/BitrateTuner.h>
#include <MMWidgets/PresetDescription.h>
#include <MultiMedia/PresetAccessor.h>
#include <MultiMedia/PresetMutator.h>

#include <Korvel/ClientAPI/PresetStorage.h>
#include <Korvel/Conf/IFormatCodecAudio.h>
#include <Korvel/Conf/IFormatCodecVideo.h>
#include <Korvel/Proc/IResize.h>
#include <Korvel/Proc/IStreamAudio.h>
#include <Korvel/Rv/ConvertationSettings/IConvertationSettingsController.h>
#include <Korvel/Rv/Converter/AccelerateInfoHelper.h>
#include <Korvel/Rv/UserSettings/ConvertationSettings.h>
#include <Korvel/Rv/UserSettings/IConvertationSettingsObserver.h>
#include <Korvel/Util/FileSize.h>
#include <Korvel/Util/WidgetStyle.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QIcon>
#include <QLabel>
#include <QPointer>
#include <QSignalBlocker>
#include <QSlider>
#include <QStandardItemModel>

#include <boost/exception/diagnostic_information.hpp>
#include <glog/logging.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <map>

namespace Korvel::Rv::UI
{
namespace
{
using MultiMedia::BitrateTuner;
using MultiMedia::IPresetMutator;
using MultiMedia::PresetAccessor;
using PresetPtr = boost::intrusive_ptr<const Conf::IPreset>;
using Rational = boost::rational<long long>;

const std::string VIDEO_PRESETS_TAG = "format_general_video";
const std::string AUDIO_PRESETS_TAG = "format_general_audio";
const QString RESOLUTION_PATTERN = QStringLiteral("%1x%2");
// The same cap as in the bitrate tuner; the two must stay equal, or the estimated size would not
// match the exported GIF.
const Rational GIF_MAX_FRAME_RATE(15, 1);

// The video bitrate written while Velocopy is chosen: -1 as an unsigned 32-bit number.
constexpr std::uint64_t VELOCOPY_VIDEO_BITRATE = std::numeric_limits<std::uint32_t>::max();

// Acceleration kinds of AccelerateInfoHelper::GetAccelerationInfo.
enum Acceleration
{
    // The tuner compares with this value as a bare 1, so it cannot be renumbered here alone.
    ACCELERATION_VELOCOPY = 1,
    ACCELERATION_INTEL_HW = 2,
    ACCELERATION_INTEL_SW = 3,
    ACCELERATION_CUDA = 4,
    ACCELERATION_NVENC = 5,
    ACCELERATION_AMD = 6,
};

// Impl is not a QObject and has no tr() of its own; the context string has to match the one in the
// translation catalogues.
QString Translate(const char* text)
{
    return QCoreApplication::translate("MMPresetsWidget", text);
}
}

struct MMPresetsWidget::Impl : IConvertationSettingsObserver
{
    explicit Impl(MMPresetsWidget* owner) : owner(owner), ui(owner) {}

    ~Impl() override
    {
        if (settings)
            settings->UnregisterEventHandler(this);
    }

    // The setting can change whether a copy is possible, so the tuner is given the preset again
    // and the Velocopy box is settled before the bitrate is written.
    void OnDurodAveduEnabledChanged(bool) override
    {
        Guarded("Velocopy setting", [this] {
            if (tuner)
                tuner->SetPreset(mutator.GetPreset());
            UpdateVelocopyAvailability();
            UpdateBitrateQuality();
            UpdateFileSizeLabel();
        });
    }
    void OnDeleteProjectAfterConversionChanged(bool) override {}
    void OnScreenshotQualityChanged(int) override {}

    // Runs one handler. The preset writes and the tuner's tables can fail for a preset that lacks
    // a node or a stream: the error is logged, the previous preset copy stays and the size shows
    // "-". No exception may leave a Qt handler.
    void Guarded(const char* where, const std::function<void()>& handler)
    {
        // Taken before the handler runs, so that a failure halfway cannot leave a partly changed
        // preset. Handlers can nest: ticking the box inside one handler runs another through its
        // own guard, and a failure in the inner one is caught there while the outer one goes on.
        const PresetPtr previous = mutator.GetPreset();
        try
        {
            handler();
        }
        catch (...)
        {
            LOG(ERROR) << "Output preset chooser, " << where << ": " << boost::current_exception_diagnostic_information();
            mutator.SetPreset(previous);
            ui.fileSizeValueLabel->setText(QStringLiteral("-"));
        }
    }

    PresetPtr Copy() const { return mutator.GetPreset(); }
    // The slider's value is used directly as the key of the tuner's table, so its range has to lie
    // within the tuner's quality scale.
    int Quality() const { return ui.qualitySlider->value(); }
    boost::intrusive_ptr<const Conf::IFormatCodecVideo> SourceVideo() const
    {
        return MMWidgets::SourceVideoFormat(streamsBuilder.get());
    }
    bool ProjectValid() const { return accelerationChecker && accelerationChecker->IsProjectValid(); }

    void LoadPresets();
    void SelectFormat(int index);
    void RestorePresetSettings();
    void ApplySourceResolution();
    void SetProject(const std::shared_ptr<const IProject>& project,
                    const std::shared_ptr<const IProjectStreamsBuilder>& builder);
    void UpdateBitrateQuality();
    void OnSliderMoved();
    void OnVelocopyToggled(bool checked);
    void OnCopyCheckFinished();
    void UpdateVelocopyAvailability();
    void UpdateAcceleration();
    void UpdateResolutionLabel();
    void UpdateFileSizeLabel();
    void UpdateEntryStates();
    void ShowAdvancedDialog();
    PresetPtr SelectedPreset() const;

    MMPresetsWidget* owner;
    MMPresetsWidgetUi ui;
    std::shared_ptr<IConvertationSettingsController> controller;
    // Both maps are keyed by preset id, which each list entry also carries as its data; that is
    // how an entry leads back to its preset.
    std::map<QString, PresetPtr> videoPresets;
    std::map<QString, PresetPtr> audioPresets;
    std::shared_ptr<const IProject> project;
    std::shared_ptr<const IProjectStreamsBuilder> streamsBuilder;
    // The working preset, changed by the handlers; the presets in the two maps are the starting
    // points it is loaded from.
    MultiMedia::PresetMutator mutator;
    // Carries the state of the dialog's tie button from one opening to the next; showing the
    // chooser sets it to true.
    bool tieState = false;
    std::unique_ptr<BitrateTuner> tuner;
    // Separate from the checker inside the tuner, so a change of the project or of the Velocopy
    // choice has to be passed to both.
    std::unique_ptr<AccelerateChecker::AccelerateInfoHelper> accelerationChecker;
    std::shared_ptr<ConvertationSettings> settings;
    // The copy check of the project runs on a worker; the Velocopy choice shows once it answers.
    bool copyCheckPending = false;
    // The user moved the quality slider while the check ran: Velocopy is declined, and the
    // check's answer does not tick it again nor move the slider back.
    bool velocopyDeclined = false;
};

// Appends the stored presets to the list and the maps, so it expects an empty list. An entry reads
// like "MP4 (description)".
void MMPresetsWidget::Impl::LoadPresets()
{
    const auto storage = controller->GetPresetStorage();
    // Video formats are added first, so entry 0, which showEvent selects, is a video format
    // whenever there is one.
    for (const auto& [tag, presets] : {std::make_pair(&VIDEO_PRESETS_TAG, &videoPresets),
                                       std::make_pair(&AUDIO_PRESETS_TAG, &audioPresets)})
    {
        std::vector<PresetPtr> list;
        storage->GetPresetsByTag(*tag, list);
        for (const PresetPtr& preset : list)
        {
            const QString key = QString::fromStdString(preset->GetId());
            const QString text = QString::fromStdString(preset->GetFileExtension()).toUpper() + QStringLiteral(" (")
                                 + GetPresetDescription(preset) + QStringLiteral(")");
            (*presets)[key] = preset;
            // The map must already hold the preset at this point: adding the first entry to an
            // empty box makes it current, and that signal runs SelectFormat before the loop
            // continues.
            ui.presetsComboBox->addItem(QIcon(), text, key);
        }
    }
}

// Loads the chosen format into the mutator and brings everything that depends on it up to date.
// The order matters: saved settings go in before the tuner sees the preset, and the tuner must
// have it before Velocopy, the slider's state and the bitrate are worked out.
void MMPresetsWidget::Impl::SelectFormat(int index)
{
    // Clearing the list during a language change reports index -1 while the box is empty; the
    // working preset is kept then.
    if (ui.presetsComboBox->count() == 0)
        return;
    const QString key = ui.presetsComboBox->itemData(index).toString();
    const auto video = videoPresets.find(key);
    mutator.SetPreset(video != videoPresets.end() ? video->second : audioPresets[key]);
    RestorePresetSettings();
    if (tuner)
        tuner->SetPreset(Copy());
    UpdateVelocopyAvailability();
    UpdateAcceleration();
    // Stays disabled until a project is loaded, as CanBeTuned needs one.
    ui.qualityFrame->setEnabled(tuner && tuner->CanBeTuned());
    UpdateBitrateQuality();
    UpdateResolutionLabel();
    emit owner->PresetSelected(Copy());
}

// Puts the user's saved output settings over the freshly loaded preset. Without a controller the
// preset stays as it was stored.
void MMPresetsWidget::Impl::RestorePresetSettings()
{
    if (!controller)
        return;
    const PresetAccessor accessor(Copy());
    if (accessor.IsVideoAvailable())
    {
        IPresetMutator::VideoSettings video;
        video.frameSizeMode = controller->GetFrameSizeMode();
        const auto [width, height] = controller->GetResolution();
        video.resolution = Proc::Size{width, height};
        const auto rate = controller->GetFrameRate();
        // Rebuilt from its parts to get the rational type the preset uses. A rate of 0/1 means
        // that of the source; a denominator of 0 makes boost::rational throw, which ends in the
        // guard.
        video.fps = Rational(rate.numerator(), rate.denominator());
        video.resizeMode = controller->GetResizeMode();
        const auto source = SourceVideo();
        // Only a custom size is taken literally. For the other modes the saved numbers may belong
        // to another recording, so the size is worked out again from the present source.
        if (source && *video.frameSizeMode != Proc::IResize::FRAME_SIZE_CUSTOM)
            video.resolution = MMWidgets::SizeForFrameSizeMode(*video.frameSizeMode, MMWidgets::FrameSizeOf(*source));
        mutator.Mutate(video);
    }
    if (accessor.IsAudioAvailable())
    {
        // The controller keeps "as the source" as an empty layout and the rate 0; presets say
        // "unknown" and -1, and only those keep the recording's sound as it is.
        IPresetMutator::AudioSettings audio;
        const std::string layout = controller->GetAudioChannelLayout();
        audio.layout = layout.empty() ? Conf::IFormatCodecAudio::TAG_CH_LAYOUT_UNKNOWN : layout;
        const double rate = controller->GetAudioSampleRate();
        // 48000 is passed on unchanged, while 0 becomes -1.
        audio.sampleRate = rate > 0.0 ? rate : -1.0;
        mutator.Mutate(audio);
    }
}

// Adapts the size of the working preset to a newly loaded recording, by the same rule as
// RestorePresetSettings but without touching the other saved settings.
void MMPresetsWidget::Impl::ApplySourceResolution()
{
    if (!controller || !streamsBuilder || !PresetAccessor(Copy()).IsVideoAvailable())
        return;
    const std::string mode = controller->GetFrameSizeMode();
    const auto source = SourceVideo();
    // A custom size is the user's own and does not follow the source; without a video stream there
    // is nothing to derive a size from.
    if (mode == Proc::IResize::FRAME_SIZE_CUSTOM || !source)
        return;
    IPresetMutator::VideoSettings video;
    video.resolution = MMWidgets::SizeForFrameSizeMode(mode, MMWidgets::FrameSizeOf(*source));
    mutator.Mutate(video);
}

// Takes over a new recording. The members are set first because the helpers below read the streams
// from them, and the frame size is adapted before the tuner receives the preset.
void MMPresetsWidget::Impl::SetProject(const std::shared_ptr<const IProject>& newProject,
                                       const std::shared_ptr<const IProjectStreamsBuilder>& builder)
{
    project = newProject;
    streamsBuilder = builder;
    ApplySourceResolution();
    if (tuner)
    {
        tuner->SetProject(project, streamsBuilder);
        // Handed over again because the frame size may just have changed, and because a tuner that
        // was reset on unloading has no preset at all.
        tuner->SetPreset(Copy());
    }
    UpdateVelocopyAvailability();
    if (accelerationChecker)
    {
        accelerationChecker->SetProject(project);
        // The answer may already be there when the project is set; only otherwise do the handlers
        // wait for OnCopyCheckFinished.
        copyCheckPending = !accelerationChecker->IsCopyCheckFinished();
        // Declining Velocopy applied to the former recording. It is cleared before the next call,
        // which reads it.
        velocopyDeclined = false;
        UpdateVelocopyAvailability();
        UpdateAcceleration();
    }
    UpdateBitrateQuality();
    UpdateResolutionLabel();
    UpdateEntryStates();
    ui.qualityFrame->setEnabled(tuner && tuner->CanBeTuned());
}

// Writes the bitrate for the present slider position, or the copy marker, into the working preset,
// then refreshes the size and the icons and announces the preset. It relies on the tuner already
// knowing whether Velocopy may be used.
void MMPresetsWidget::Impl::UpdateBitrateQuality()
{
    if (!tuner)
        return;
    // With Velocopy the converter copies the recording: the automatic mode, and the bitrate -1
    // ("none of ours"), which the video field keeps as an unsigned 32-bit number.
    const bool velocopy = tuner->IsVelocopyAvailable();
    const std::string& mode =
        velocopy ? Conf::IFormatCodec::TAG_BITRATE_MODE_CBR_AUTO : Conf::IFormatCodec::TAG_BITRATE_MODE_CBR;
    // The table is read only when nothing is copied; if it is empty, GetBitrate throws and the
    // guard restores the former preset.
    const std::int64_t bitrate = velocopy ? -1 : tuner->GetBitrate(Quality()).count();
    const PresetAccessor accessor(Copy());
    if (accessor.IsVideoAvailable())
    {
        IPresetMutator::VideoSettings video;
        video.bitrateMode = mode;
        // The marker is 4294967295 here, whereas an audio preset receives -1 as it is, because its
        // field is a floating-point number.
        video.bitrate = velocopy ? VELOCOPY_VIDEO_BITRATE : static_cast<std::uint64_t>(bitrate);
        mutator.Mutate(video);
    }
    else if (accessor.IsAudioAvailable())
    {
        IPresetMutator::AudioSettings audio;
        audio.bitrateMode = mode;
        audio.bitrate = static_cast<double>(bitrate);
        mutator.Mutate(audio);
    }
    UpdateFileSizeLabel();
    // Asked after the bitrate is written, since the kind of acceleration is determined for the
    // preset as it now stands.
    UpdateAcceleration();
    emit owner->PresetSelected(Copy());
}

// Choosing a quality by hand means the recording is to be encoded again, so it also ends the
// Velocopy choice.
void MMPresetsWidget::Impl::OnSliderMoved()
{
    if (copyCheckPending)
        velocopyDeclined = true;
    UpdateBitrateQuality();
    if (ui.velocopyCheckBox->isChecked())
    {
        Korvel::Util::ApplyWidgetStyle(ui.qualitySlider, QString(), "SubStyle");
        ui.smallerSizeLabel->setEnabled(true);
        ui.higherQualityLabel->setEnabled(true);
        // Runs OnVelocopyToggled, which forbids copying in the tuner and writes the bitrate once
        // more. This second pass is what counts: during the first one the tuner could still report
        // a copy, and the preset received the marker instead of the slider's bitrate.
        ui.velocopyCheckBox->setChecked(false);
    }
}

// Brings the slider's look, the tuner and the checker in line with the box, and only then rewrites
// the bitrate, which depends on both.
void MMPresetsWidget::Impl::OnVelocopyToggled(bool checked)
{
    Korvel::Util::ApplyWidgetStyle(ui.qualitySlider, checked ? QStringLiteral("DisabledQualitySlider") : QString(),
                                   "SubStyle");
    ui.smallerSizeLabel->setEnabled(!checked);
    ui.higherQualityLabel->setEnabled(!checked);
    if (checked)
    {
        // Without the blocker, moving the slider would run OnSliderMoved, which unticks the box
        // that was just ticked.
        const QSignalBlocker blocker(ui.qualitySlider);
        ui.qualitySlider->setValue(BitrateTuner::HIGHEST_QUALITY);
    }
    // Both checkers have to hear of it: the tuner's decides bitrate and size, the chooser's own
    // decides the icons.
    if (tuner)
        tuner->SetVelocopyUsageDisabled(!checked);
    if (accelerationChecker)
        accelerationChecker->SetVelocopyUsageDisabled(!checked);
    UpdateBitrateQuality();
}

void MMPresetsWidget::Impl::OnCopyCheckFinished()
{
    // Cleared before the updates, because they announce the preset and a listener may ask
    // IsCopyCheckFinished at that moment.
    copyCheckPending = false;
    UpdateVelocopyAvailability();
    UpdateBitrateQuality();
}

// Finds out whether the recording could be copied with the present format and sets the box
// accordingly. The question is put with a temporary bitrate and with copying allowed, and both are
// undone afterwards. Does nothing without a valid project.
void MMPresetsWidget::Impl::UpdateVelocopyAvailability()
{
    if (!ProjectValid())
        return;
    const PresetPtr saved = Copy();
    // The converter copies only where the best quality would not differ from the recording.
    if (tuner && PresetAccessor(saved).IsVideoAvailable())
    {
        IPresetMutator::VideoSettings video;
        video.bitrate = static_cast<std::uint64_t>(tuner->GetBitrate(BitrateTuner::HIGHEST_QUALITY).count());
        mutator.Mutate(video);
    }
    // Copying is allowed for the question alone; otherwise an unticked box would make the answer
    // "no", and the box would be disabled with no way to tick it again.
    accelerationChecker->SetVelocopyUsageDisabled(false);
    const int kind = accelerationChecker->GetAccelerationInfo(Copy());
    // Back to what the box says, so that the icons again reflect the user's choice.
    accelerationChecker->SetVelocopyUsageDisabled(!ui.velocopyCheckBox->isChecked());

    const bool offered = kind == ACCELERATION_VELOCOPY;
    // A disabled box was not on offer before, so it is ticked by default once copying becomes
    // possible. An enabled box keeps the user's choice: if it was unticked, it stays unticked. A
    // declined Velocopy stays off in both cases.
    const bool checked = offered && !velocopyDeclined
                         && (!ui.velocopyCheckBox->isEnabled() || ui.velocopyCheckBox->isChecked());
    ui.velocopyCheckBox->setChecked(checked);
    ui.velocopyCheckBox->setEnabled(offered);
    // Removes the temporary bitrate, and also whatever OnVelocopyToggled wrote if the box changed
    // above. That is why SelectFormat, SetProject and OnCopyCheckFinished call
    // UpdateBitrateQuality after this method.
    mutator.SetPreset(saved);
}

// Shows the icon of the acceleration the converter would use. Without a valid project the kind is
// 0, which matches none and hides them all.
void MMPresetsWidget::Impl::UpdateAcceleration()
{
    const int kind = ProjectValid() ? accelerationChecker->GetAccelerationInfo(Copy()) : 0;
    ui.intelHWIcon->setVisible(kind == ACCELERATION_INTEL_HW || kind == ACCELERATION_INTEL_SW);
    ui.nvidiaAccelerationIcon->setVisible(kind == ACCELERATION_CUDA || kind == ACCELERATION_NVENC);
    ui.amfAccelerationIcon->setVisible(kind == ACCELERATION_AMD);
    ui.velocopyIcon->setVisible(kind == ACCELERATION_VELOCOPY);
}

// Shows the output frame size, worked out from the source unless the mode is custom. Without a
// source the preset's own size is used, and a size with a zero side appears as "-".
void MMPresetsWidget::Impl::UpdateResolutionLabel()
{
    const PresetAccessor accessor(Copy());
    Proc::Size size;
    if (accessor.IsVideoAvailable())
    {
        size = accessor.Resolution().value_or(Proc::Size{});
        const auto mode = accessor.FrameSizeMode();
        const auto source = SourceVideo();
        if (mode && *mode != Proc::IResize::FRAME_SIZE_CUSTOM && source)
            size = MMWidgets::SizeForFrameSizeMode(*mode, MMWidgets::FrameSizeOf(*source));
    }
    ui.resolutionValueLabel->setText(size.width != 0 && size.height != 0
                                         ? RESOLUTION_PATTERN.arg(size.width).arg(size.height)
                                         : QStringLiteral("-"));
}

// GetSize reads the tuner's table once a project is set; if that fails, the guard shows "-"
// instead.
void MMPresetsWidget::Impl::UpdateFileSizeLabel()
{
    if (tuner)
        ui.fileSizeValueLabel->setText(Korvel::Util::FormatFileSize(tuner->GetSize(Quality()), -1, 0, 1000));
}

// Disables the formats the recording cannot feed and explains why in the tooltip; enabling an
// entry removes the tooltip again.
void MMPresetsWidget::Impl::UpdateEntryStates()
{
    if (!streamsBuilder)
        return;
    auto* model = qobject_cast<QStandardItemModel*>(ui.presetsComboBox->model());
    const auto setState = [this, model](const QString& key, bool enabled, const QString& tip) {
        const int index = ui.presetsComboBox->findData(key, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
        // An id that is not in the list gives index -1, for which the model returns no item, so it
        // is skipped.
        if (QStandardItem* item = model ? model->item(index) : nullptr)
        {
            item->setEnabled(enabled);
            item->setToolTip(enabled ? QString() : tip);
        }
    };
    const bool hasAudio = static_cast<bool>(streamsBuilder->GetAudioStream());
    for (const auto& entry : audioPresets)
        setState(entry.first, hasAudio, Translate("There is no audio track in the file"));
    const bool hasVideo = static_cast<bool>(streamsBuilder->GetVideoStream());
    // A missing video stream rules out only the video-only formats; the others can still be
    // written from the sound.
    for (const auto& [key, preset] : videoPresets)
        setState(key, hasVideo || !Conf::IsVideoOnlyPreset(preset), Translate("There is no video track in the file"));
}

// Opens the dialog on the working preset and takes over its result. The dialog runs an event loop
// of its own, so everything used afterwards is checked again: the dialog, the chooser and the
// selected format.
void MMPresetsWidget::Impl::ShowAdvancedDialog()
{
    Proc::Size source;
    if (const auto video = SourceVideo())
        source = MMWidgets::FrameSizeOf(*video);
    // Kept to notice a change of format while the dialog is open.
    const QVariant selectedKey = ui.presetsComboBox->currentData();

    QPointer<MMPresetsWidget> alive(owner);
    QPointer<AdvancedPresetsSettingsDialog> dialog = new AdvancedPresetsSettingsDialog(owner->window());
    dialog->SetOriginalSize(source);
    dialog->SetPreset(mutator.GetPreset());
    dialog->SetTieButtonEnableState(tieState);
    const int result = dialog->exec();
    // The dialog's own loop may have taken the window, the chooser or the dialog with it.
    if (!dialog)
        return;
    // Takes over the dialog so that it is deleted on each way out from here. The check above comes
    // first because a dialog already destroyed along with its parent must not be deleted twice.
    const std::unique_ptr<AdvancedPresetsSettingsDialog> owned(dialog.data());
    // If the chooser is gone, so is this Impl, and no member may be touched any more.
    if (!alive)
        return;
    // Kept even when the dialog is cancelled; only the preset depends on acceptance.
    tieState = dialog->GetTieButtonEnableState();
    // A result for a format that is no longer the selected one must not replace the new one.
    if (result != QDialog::Accepted || ui.presetsComboBox->currentData() != selectedKey)
        return;
    mutator.SetPreset(dialog->GetResult());
    // The controller is where RestorePresetSettings reads from, so the settings also apply to
    // formats chosen later.
    if (controller)
        controller->SavePreset(Copy());
    if (tuner)
        tuner->SetPreset(Copy());
    UpdateVelocopyAvailability();
    UpdateResolutionLabel();
    emit owner->PresetSelected(Copy());
    // The new size or rate changes the tuner's table, so the bitrate has to be written again for
    // the same slider position.
    UpdateBitrateQuality();
}

// The preset for export. It is the working preset, except for a GIF that follows a source faster
// than 15 frames per second: a 30/1 source yields a preset with 15/1, while for 10/1 the rate
// stays 0/1.
PresetPtr MMPresetsWidget::Impl::SelectedPreset() const
{
    const auto copy = mutator.GetPreset();
    const auto source = SourceVideo();
    if (!copy || !source)
        return copy;
    const PresetAccessor accessor(copy);
    const auto fps = accessor.FPS();
    const Rational sourceRate = MMWidgets::FrameRateOf(*source);
    if (accessor.VideoCodec().value_or(std::string()) != Conf::IFormatCodecVideo::CODEC_ID_GIF || !fps
        || *fps != Rational(0, 1) || sourceRate.denominator() <= 0 || !(sourceRate > GIF_MAX_FRAME_RATE))
        return copy;
    // The cap goes through a separate mutator, so the working preset goes on following the source
    // and a slower recording loaded next is not tied to 15.
    MultiMedia::PresetMutator capped;
    capped.SetPreset(copy);
    IPresetMutator::VideoSettings video;
    video.fps = GIF_MAX_FRAME_RATE;
    capped.Mutate(video);
    return capped.GetPreset();
}

MMPresetsWidget::MMPresetsWidget(QWidget* parent) : KFrame(parent), m_impl(new Impl(this))
{
    Impl* impl = m_impl.get();
    auto& ui = m_impl->ui;
    connect(ui.qualitySlider, &QSlider::valueChanged, this,
            [impl] { impl->Guarded("quality", [impl] { impl->OnSliderMoved(); }); });
    connect(ui.velocopyCheckBox, &QCheckBox::toggled, this,
            [impl](bool checked) { impl->Guarded("Velocopy", [impl, checked] { impl->OnVelocopyToggled(checked); }); });
    // Connected while the list is still empty, so the first entry LoadPresets adds already selects
    // a format.
    connect(ui.presetsComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [impl](int index) { impl->Guarded("format", [impl, index] { impl->SelectFormat(index); }); });
    // Applies the style now instead of at the first show.
    ensurePolished();
}

MMPresetsWidget::~MMPresetsWidget() = default;

// Connects the chooser to the settings, which must not be null, and creates the tuner and checker
// for them. Both start without a project, and the tuner without a preset, so a project has to be
// set after this call.
void MMPresetsWidget::SetConvertationSettings(const std::shared_ptr<ConvertationSettings>& settings)
{
    // The former settings hold a raw pointer to Impl and must let go of it before they are
    // replaced.
    if (m_impl->settings)
        m_impl->settings->UnregisterEventHandler(m_impl.get());
    m_impl->settings = settings;
    m_impl->settings->RegisterEventHandler(m_impl.get());
    m_impl->tuner = std::make_unique<BitrateTuner>(settings);
    m_impl->accelerationChecker = std::make_unique<AccelerateChecker::AccelerateInfoHelper>(settings);
    Impl* impl = m_impl.get();
    // The handler changes widgets, which Qt allows only on the GUI thread.
    m_impl->accelerationChecker->SetCopyCheckFinishedHandler(
        [impl] { impl->Guarded("copy check", [impl] { impl->OnCopyCheckFinished(); }); });
}

// Fills the format list, which also selects the first format. If the settings were given before,
// the tuner receives its preset in the same step.
void MMPresetsWidget::SetConvertationSettingsController(
    const std::shared_ptr<IConvertationSettingsController>& controller)
{
    m_impl->controller = controller;
    m_impl->Guarded("preset list", [this] { m_impl->LoadPresets(); });
}

void MMPresetsWidget::SetProject(const std::shared_ptr<const IProject>& project,
                                 const std::shared_ptr<const IProjectStreamsBuilder>& streamsBuilder)
{
    m_impl->Guarded("project", [&] { m_impl->SetProject(project, streamsBuilder); });
}

// Drops the recording but keeps the chosen format in the mutator. The tuner loses its preset as
// well and gets it back from SetProject.
void MMPresetsWidget::UnloadProject()
{
    if (m_impl->tuner)
        m_impl->tuner->Reset();
    m_impl->project.reset();
    m_impl->streamsBuilder.reset();
    if (m_impl->accelerationChecker)
        m_impl->accelerationChecker->ResetProject();
    m_impl->copyCheckPending = false;
}

void MMPresetsWidget::SetCutIntervals(const CutIntervals& intervals)
{
    m_impl->Guarded("cut intervals", [&] {
        if (m_impl->tuner)
            m_impl->tuner->SetCutIntervals(intervals);
        // Cuts change only the expected size; bitrate and preset stay as they are.
        m_impl->UpdateFileSizeLabel();
    });
}

boost::intrusive_ptr<Conf::IPreset> MMPresetsWidget::GetSelectedPreset() const
{
    return boost::const_pointer_cast<Conf::IPreset>(m_impl->SelectedPreset());
}

// Also true when no project is loaded, since nothing is awaited then.
bool MMPresetsWidget::IsCopyCheckFinished() const
{
    return !m_impl->copyCheckPending;
}

bool MMPresetsWidget::IsVelocopyUsageDisabled() const
{
    // Before the copy check has answered the export decides by that answer itself, unless the
    // user chose a quality meanwhile (which declines Velocopy).
    if (m_impl->copyCheckPending)
        return m_impl->velocopyDeclined;
    // A box that is not on offer is always unticked by UpdateVelocopyAvailability, so this also
    // covers recordings that cannot be copied.
    return !m_impl->ui.velocopyCheckBox->isChecked();
}

void MMPresetsWidget::ShowAdvancedPresetsSettingsDialog()
{
    m_impl->Guarded("advanced settings", [this] { m_impl->ShowAdvancedDialog(); });
}

// Starts from the defaults at each show: first format, Velocopy ticked where possible, tie button
// on.
void MMPresetsWidget::showEvent(QShowEvent* event)
{
    KFrame::showEvent(event);
    m_impl->Guarded("show", [this] {
        m_impl->ui.presetsComboBox->setCurrentIndex(0);
        // Both this and the tick below must come before the availability check, which reads them
        // and unticks the box again if no copy is possible.
        m_impl->velocopyDeclined = false;
        m_impl->ui.velocopyCheckBox->setChecked(true);
        m_impl->UpdateVelocopyAvailability();
        m_impl->UpdateAcceleration();
        m_impl->tieState = true;
    });
}

// Rebuilds the list in the new language, because its entries contain translated descriptions.
void MMPresetsWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
    {
        m_impl->Guarded("language", [this] {
            auto& ui = m_impl->ui;
            ui.Retranslate();
            // Remembered before clearing. Loading adds the presets anew and makes entry 0 current,
            // so the former position is set again at the end.
            const int index = ui.presetsComboBox->currentIndex();
            ui.presetsComboBox->clear();
            if (m_impl->controller)
                m_impl->LoadPresets();
            // The new entries start out enabled, so the restrictions of the loaded recording have
            // to be applied again.
            m_impl->UpdateEntryStates();
            ui.presetsComboBox->setCurrentIndex(index);
        });
    }
    KFrame::changeEvent(event);
}
}
