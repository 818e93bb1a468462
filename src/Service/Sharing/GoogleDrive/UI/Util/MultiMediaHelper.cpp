/*
 * Ties the format widgets of the dialog to the preset chooser, the image tuner and the stored
 * settings. SetFileContext sends a video's project to the presets and an image's source to the
 * tuner. Changes of format or quality lead to ShowQuality, which updates the label and the tuner,
 * and the tuner's signals fill the size and resolution labels.
 */
#include "MultiMediaHelper.h"

#include <Korvel/NotNull.h>
#include <Korvel/Rv/Project/IProjectStreamsBuilder.h>
#include <Korvel/Rv/Sharing/ImageQualityTuner.h>
#include <Korvel/Rv/UserSettings/ConvertationSettings.h>
#include <Korvel/Util/FileSize.h>
#include <KorvelWidget/KFrame.h>
#include <KorvelWidget/KLabel.h>
#include <MMWidgets/MMPresetsWidget.h>

#include <QComboBox>
#include <QPointer>
#include <QSlider>

namespace Korvel::Rv::Service::Sharing::GoogleDrive
{
namespace
{
const QString FORMATS[] = {QStringLiteral("png"), QStringLiteral("bmp"), QStringLiteral("jpg")};
}

// Built by aggregate initialisation, so the order of the members must match the list in the
// MultiMediaHelper constructor. The widgets are held in QPointers, which do not own them and turn
// null when they are destroyed.
class MultiMediaHelper::Impl
{
public:
    QPointer<Korvel::Rv::UI::MMPresetsWidget> presets;
    QPointer<QComboBox> format;
    QPointer<MFrame> qualityFrame;
    QPointer<QSlider> quality;
    QPointer<MLabel> qualityValue;
    QPointer<MLabel> resolution;
    QPointer<MLabel> fileSize;
    Korvel::NotNull<std::shared_ptr<IProjectStreamsBuilder>> streamsBuilder;
    Korvel::NotNull<std::shared_ptr<ConvertationSettings>> settings;
    ImageQualityTuner tuner;
    ConvertationContext context;

    void ShowQuality(int value)
    {
        qualityValue->setOriginalText(QString::number(value) + QStringLiteral(" %"));
        // The box shows upper-case names, so PNG is handed on as png.
        tuner.Update(format->currentText().toLower(), value);
    }
};

MultiMediaHelper::MultiMediaHelper(Korvel::Rv::UI::MMPresetsWidget* presets, QComboBox* format, MFrame* qualityFrame,
                                   QSlider* quality, MLabel* qualityValue, MLabel* resolution, MLabel* fileSize,
                                   const std::shared_ptr<IProjectStreamsBuilder>& streamsBuilder,
                                   const std::shared_ptr<IConvertationSettingsController>& controller,
                                   const std::shared_ptr<ConvertationSettings>& settings, QObject* parent)
    : QObject(parent)
    , m_impl(new Impl{presets, format, qualityFrame, quality, qualityValue, resolution, fileSize, streamsBuilder,
                      settings, {}, {}})
{
    presets->SetConvertationSettings(settings);
    presets->SetConvertationSettingsController(controller);
    // Filled before the signal is connected, because adding to an empty box selects its first
    // entry and would already start an update.
    for (const QString& name : FORMATS)
        format->addItem(name.toUpper());
    // Raises the slider's default 0 to 1; as valueChanged is connected later, this starts no
    // estimate.
    quality->setRange(1, 100);
    // After a format change the quality comes from the settings, not from the slider's last
    // position.
    connect(format, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this] { UpdatePhotoQualityFrameAndSize(m_impl->settings->GetScreenshotQuality()); });
    connect(quality, &QSlider::valueChanged, this, [this](int value) { m_impl->ShowQuality(value); });
    connect(&m_impl->tuner, &AbstractImageQualityTuner::FileSizeChanged, this, [this](ioSize bytes) {
        m_impl->fileSize->setOriginalText(Korvel::Util::FormatFileSize(qint64(bytes), -1, 0, 1000));
    });
    connect(&m_impl->tuner, &AbstractImageQualityTuner::ImageResolutionChanged, this, [this](const QSize& size) {
        m_impl->resolution->setOriginalText(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()));
    });
}

MultiMediaHelper::~MultiMediaHelper() = default;

void MultiMediaHelper::SetFileContext(const ConvertationContext& context)
{
    m_impl->context = context;
    if (!context.video)
    {
        m_impl->tuner.SetFile(context.source);
        return;
    }
    m_impl->streamsBuilder->SetProject(context.video->project);
    m_impl->presets->SetProject(context.video->project, m_impl->streamsBuilder.get());
    m_impl->presets->SetCutIntervals(context.video->cuts);
}

ConvertationContext MultiMediaHelper::GetFileContext() const
{
    return m_impl->context;
}

void MultiMediaHelper::ResetConvertationContext()
{
    // The presets widget may be gone by now, while the builder is held by a shared pointer and can
    // still be reset.
    if (m_impl->presets)
        m_impl->presets->UnloadProject();
    m_impl->streamsBuilder->Reset();
    m_impl->context = ConvertationContext();
}

boost::intrusive_ptr<Korvel::Conf::IPreset> MultiMediaHelper::GetCurrentPreset() const
{
    return m_impl->presets->GetSelectedPreset();
}

std::shared_ptr<ConvertationSettings> MultiMediaHelper::GetConvertationSettings() const
{
    return m_impl->settings;
}

void MultiMediaHelper::UpdatePhotoQualityFrameAndSize(int quality)
{
    const bool withQuality = IsPhotoFormatSupportQuality(m_impl->format->currentText());
    if (!withQuality)
        quality = -1;
    else if (quality < 1 || quality > 100)
        return;
    m_impl->qualityFrame->setVisible(withQuality);
    // Blocked so that setValue does not call ShowQuality too. For PNG the slider turns -1 into 1
    // and would announce that 1, and an unchanged value would announce nothing; the direct call
    // below passes the right number in both cases.
    const bool wasBlocked = m_impl->quality->blockSignals(true);
    m_impl->quality->setValue(quality);
    m_impl->quality->blockSignals(wasBlocked);
    m_impl->ShowQuality(quality);
}

bool MultiMediaHelper::IsPhotoFormatSupportQuality(const QString& format)
{
    return format.compare(QStringLiteral("jpg"), Qt::CaseInsensitive) == 0;
}
}
