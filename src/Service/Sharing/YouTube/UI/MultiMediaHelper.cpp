/*
 * Offers YouTube presets in a combo box and shows frame size, file size and remaining duration of
 * an export with the chosen one. SetFileContext supplies the project, its streams and its cuts;
 * without a project UpdateProjectInfo returns at once and leaves the labels alone. With one, each
 * change of the choice runs UpdateProjectInfo again. That method writes resolution and duration
 * itself, while the size label is filled by the tuner's callback.
 */
#include "MultiMediaHelper.h"

#include <Common/Helpers.h>
#include <Korvel/ClientAPI/PresetStorage.h>
#include <Korvel/Conf/IFormatCodecVideo.h>
#include <Korvel/Proc/IFilterResize.h>
#include <Korvel/Proc/SettingsResizer.h>
#include <Korvel/Rv/Project/IProjectStreamsBuilder.h>
#include <Korvel/Util/FileSize.h>
#include <MMWidgets/CutIntervals.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QSignalBlocker>

#include <optional>

namespace Korvel::Rv::Service::Sharing::YouTube::UI
{
namespace
{
const char* const youTubePresetsTag = "format_online_video_for_youtube";
const char* const defaultPresetForYouTube = "default_preset_for_youtube";

// The output frame size of the preset's first resize filter for a source of `source` size.
std::optional<Conf::FrameInfo> ResizedFrame(const Conf::IPreset& preset, const Conf::FrameInfo& source)
{
    for (std::uint32_t index = 0; index < preset.GetStreamCount(); ++index)
    {
        const Core::Property& settings = preset.GetStreamSettings(index);
        // A plain value has no children, so it is ruled out before a child is looked up.
        if (settings.IsValue() || !settings.ChildExists(Proc::IFilterResize::CLASS_ID))
            continue;
        return Proc::IFilterResize::Property2Settings(settings[Proc::IFilterResize::CLASS_ID]).GetOutputFrameSize(source);
    }
    return std::nullopt;
}
}

PresetsHelper::PresetsHelper(QComboBox* presets, boost::intrusive_ptr<ClientAPI::PresetStorage> storage)
    : m_presets(presets), m_storage(std::move(storage))
{
}

boost::intrusive_ptr<const Conf::IPreset> PresetsHelper::GetCurrentPreset() const
{
    if (m_presets->currentIndex() < 0)
        return nullptr;
    // The lookup uses the id kept in the item's user data, as the visible text is a localized name
    // and changes with the language.
    return m_storage->GetPreset(m_presets->currentData(Qt::UserRole).toString().toStdString());
}

MultiMediaHelper::MultiMediaHelper(QComboBox* presets, QLabel* resolution, QLabel* size, QLabel* duration,
                                   boost::intrusive_ptr<ClientAPI::PresetStorage> storage,
                                   const std::shared_ptr<IProjectStreamsBuilder>& streamsBuilder, QObject* parent)
    : QObject(parent)
    , m_presets(presets, std::move(storage))
    , m_resolution(resolution)
    , m_size(size)
    , m_duration(duration)
    , m_streamsBuilder(streamsBuilder)
{
    m_youTubePresets = m_presets.Storage().GetPresetsByTag(youTubePresetsTag);
    const auto defaults = m_presets.Storage().GetPresetsByTag(defaultPresetForYouTube);
    // Stays -1 when there is no default preset or the list does not offer it.
    int selected = -1;
    for (const auto& preset : m_youTubePresets)
    {
        const QString id = QString::fromStdString(preset->GetId());
        presets->addItem(QIcon(), QString::fromStdString(m_presets.Storage().LocalizedName(preset->GetId())), id);
        if (!defaults.empty() && preset->GetId() == defaults.front()->GetId())
            selected = presets->count() - 1;
    }
    // Needed for -1 too, because a QComboBox selects the first item by itself when it is added to
    // an empty box.
    presets->setCurrentIndex(selected);
    // Connected only after the list is filled, so that neither the added items nor the first
    // selection count as a change by the user.
    connect(presets, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] {
        UpdateProjectInfo();
        emit PresetChanged();
    });
    m_tuner.SetPresetChangeCallback([this](boost::intrusive_ptr<const Conf::IPreset>, const Bytes& bytes) {
        m_size->setText(Korvel::Util::FormatFileSize(bytes.count(), -1, 0, 1000));
    });
}

MultiMediaHelper::~MultiMediaHelper() = default;

void MultiMediaHelper::SetFileContext(const ConvertationContext& context)
{
    m_context = context;
    m_streamsBuilder->SetProject(context.video ? context.video->project : nullptr);
    // Holds just the streams that the builder returns, so the tuner gets no null pointers and
    // possibly an empty list.
    std::vector<boost::intrusive_ptr<const Proc::IStream>> streams;
    if (const auto video = m_streamsBuilder->GetVideoStream())
        streams.push_back(video);
    if (const auto audio = m_streamsBuilder->GetAudioStream())
        streams.push_back(audio);
    // Preset, streams and cuts are all handed over before UpdateProjectInfo asks the tuner for its
    // maximum size.
    m_tuner.SetPreset(GetCurrentPreset());
    m_tuner.SetStreams(streams);
    m_tuner.SetCutIntervals(context.video ? context.video->cuts : CutIntervals());
    UpdateProjectInfo();
}

void MultiMediaHelper::RetranslatePresets()
{
    QComboBox* combo = m_presets.Combo();
    // Clearing and refilling would otherwise emit currentIndexChanged and announce a new preset
    // although the choice stays the same.
    const QSignalBlocker blocker(combo);
    const int current = combo->currentIndex();
    combo->clear();
    for (const auto& preset : m_youTubePresets)
        combo->addItem(QIcon(), QString::fromStdString(m_presets.Storage().LocalizedName(preset->GetId())),
                       QString::fromStdString(preset->GetId()));
    // The old index still fits, because the items come from the same vector in the same order; -1
    // restores an empty choice.
    combo->setCurrentIndex(current);
}

void MultiMediaHelper::UpdateProjectInfo()
{
    if (!m_context.video || !m_context.video->project)
        return;
    const auto preset = GetCurrentPreset();
    m_tuner.SetPreset(preset);
    m_tuner.SetSize(m_tuner.GetMaxSize());

    const auto video = m_streamsBuilder->GetVideoStream();
    // A source of 1920 by 1080 is assumed when there is no video stream or no codec, so that an
    // output size can still be worked out.
    Conf::FrameInfo source;
    source.width = 1920;
    source.height = 1080;
    if (video)
        if (const auto codec = video->GetFormatCodec())
            source = codec->GetFrameInfo();
    // Set after the codec's values are copied, so the aspect is 1 to 1 whatever the codec
    // reported.
    source.aspectX = 1;
    source.aspectY = 1;
    // Without a preset, or with one that has no resize filter, there is no output size and the
    // label shows a dash.
    const std::optional<Conf::FrameInfo> output = preset ? ResizedFrame(*preset, source) : std::nullopt;
    m_resolution->setText(output ? QCoreApplication::translate("YouTubeSharingDialog", "%1x%2", "resolution")
                                       .arg(output->width)
                                       .arg(output->height)
                                 : QCoreApplication::translate("YouTubeSharingDialog", "-", "resolution no video"));

    const std::int64_t duration = video ? video->GetDuration() : 0;
    const std::int64_t kept = RemainingTime(duration, RemovedTime(m_context.video->cuts));
    // Dividing by 1000 gives the milliseconds to print: 90000000 becomes 90000, a minute and a
    // half. It comes before the cast, as the undivided value would exceed a 32-bit int after about
    // 36 minutes.
    m_duration->setText(msecsToString(static_cast<int>(kept / 1000), false, false));
}

void MultiMediaHelper::ResetConvertationContext()
{
    // Clears the builder and the context but leaves preset list, labels and tuner as they are.
    m_streamsBuilder->Reset();
    m_context.video.reset();
    m_context.photo.reset();
    m_context.source = Korvel::ioPath();
    m_context.target = Korvel::ioPath();
}
}
