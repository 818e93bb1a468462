/*
 * Connects the controls of the Video page with the stored settings and the settings watcher.
 * Restoring reads the settings objects into the controls; the controls' change signals then report
 * to the watcher, in the same way for a restored value as for a user's edit. The acceleration
 * switches take their state from the encoder and decoder policies fetched at construction. A
 * language change refills the texts and puts the selections back. The video, audio and conversion
 * settings have to be set before a restore, while the watcher and the links generator may be
 * missing.
 */
#include "SettingsDialog/Widgets/Video/VideoTabWidget.h"

#include "SettingsDialog/Widgets/Video/AudioQualityItems.h"
#include "SettingsDialog/Widgets/Video/VideoTabWidgetForm.h"

#include "Korvel/App/ILinksGenerator.h"
#include "Korvel/Core/CoreManager.h"
#include "Korvel/Rv/CaptureSettings/CaptureAudioSettings.h"
#include "Korvel/Rv/CaptureSettings/CaptureVideoSettings.h"
#include "Korvel/Rv/UserSettings/ConvertationSettings.h"
#include "KorvelWidget/KLabel.h"
#include "RvUiWidgets/SliderWithTickLabels.h"
#include "SettingsController/ISettingsWatcher.h"
#include "UtilMM/AccelerationHelper.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QSignalBlocker>
#include <QStackedWidget>

#include <glog/logging.h>

#include <stdexcept>

namespace Korvel::Rv::UI
{
namespace
{
// Accelerator types of the codec descriptions.
constexpr int NVIDIA_CUDA = 0;
constexpr int INTEL = 1;
constexpr int AMD = 3;
constexpr int NVIDIA_NVENC = 4;

const QStringList FRAME_RATES = {"5", "10", "15", "25", "30", "50", "60"};

// The list index of the stored audio quality; a quality the list does not offer (the engine
// also knows 11.025 and 96 kHz) falls back to the default.
int AudioIndexOrDefault(AudIO::AudioQuality quality)
{
    // The lookup reports an unlisted quality by throwing. It is caught here so that an unusual
    // stored value can't stop the rest of the page from being restored.
    try
    {
        return AudioQualityItems::GetIndexOfAudioQuality(quality);
    }
    catch (const std::logic_error& error)
    {
        LOG(WARNING) << "the stored audio quality " << static_cast<int>(quality) << " is not offered ("
                     << error.what() << "); the page falls back to the default";
        return AudioQualityItems::GetIndexOfAudioQuality(AudIO::DefaultAudioQuality);
    }
}

AcceleratorType Accelerator(int type)
{
    return static_cast<AcceleratorType>(type);
}

// "<a href="target" style="style">text</a>" with the target and style escaped for HTML.
QString LinkHtml(const QString& target, const QString& style)
{
    // The one call with three arguments fills the places by number in a single pass: %1 is the
    // target, %2 the text and %3 the style. Chained calls would take a percent sequence inside an
    // address, such as %20, for another place to fill.
    return QStringLiteral("<a href=\"%1\" style=\"%3\">%2</a>")
        .arg(target.toHtmlEscaped(), QCoreApplication::translate("VideoTabWidget", "Learn more").toHtmlEscaped(),
             style.toHtmlEscaped());
}
}

// The lists are filled before the edit signals are connected, so filling them reports nothing. The
// links stay without text until RestoreSettings or a language change builds them.
VideoTabWidget::VideoTabWidget(QWidget* parent)
    : MFrame(parent)
    , m_ui(std::make_unique<UI>(this))
    , m_encoderPolicy(Core::CoreManager::Instance().GetEncoderPolicy())
    , m_decoderPolicy(Core::CoreManager::Instance().GetDecoderPolicy())
{
    m_ui->fpsBox->AddItems(FRAME_RATES);
    Retranslate();
    ConnectEdits();
}

// Defined where the form's header is included, since std::unique_ptr needs the complete UI class
// to delete it.
VideoTabWidget::~VideoTabWidget() = default;

void VideoTabWidget::SetVideoSettings(const NotNull<std::shared_ptr<CaptureVideoSettings>>& settings)
{
    m_videoSettings = settings;
}

void VideoTabWidget::SetLinksGenerator(const NotNull<std::shared_ptr<App::ILinksGenerator>>& links)
{
    m_links = links;
}

void VideoTabWidget::SetConvertationSettings(const NotNull<std::shared_ptr<ConvertationSettings>>& settings)
{
    m_convertation = settings;
}

void VideoTabWidget::SetSettingsManager(const NotNull<std::shared_ptr<App::ISettingsManager>>& settingsManager)
{
    m_settingsManager = settingsManager;
}

void VideoTabWidget::SetAudioSettings(const NotNull<std::shared_ptr<CaptureAudioSettings>>& settings)
{
    m_audioSettings = settings;
}

void VideoTabWidget::SetSettingsWatcher(const std::shared_ptr<ISettingsWatcher>& watcher)
{
    m_watcher = watcher;
}

// Each control offers a fixed choice, so there is no input to refuse.
bool VideoTabWidget::ValidateSettings()
{
    return true;
}

// Needs the video, conversion and audio settings, which are used without a null check. Setting a
// control to a different value emits its change signal, so a watcher that is already set hears of
// the restored values too.
void VideoTabWidget::RestoreSettings()
{
    // A rate that is no tick (29.97) shows no tick; nothing is recorded for it.
    m_ui->fpsBox->SetCurrentIndex(m_ui->fpsBox->FindText(QString::number(m_videoSettings->GetFrameRate(), 'g', 6)));
    m_ui->downscaleHiDPICheckBox->setChecked(m_videoSettings->IsDownscaleHiDPIEnabled());
    m_ui->velocopyCheckBox->setChecked(m_convertation->IsVelocopyEnabled());
    // Like every restored value, a fallback to the default reaches the watcher.
    m_ui->audioBox->setCurrentIndex(AudioIndexOrDefault(m_audioSettings->GetAudioQuality()));
    RestoreAcceleration();
    RetranslateLinks();
}

// Puts the hardware switches into the state the policies report. A switch whose accelerator is
// unavailable or restricted is disabled and keeps its check mark as it was, so nothing is reported
// for it.
void VideoTabWidget::RestoreAcceleration()
{
    // One box stands for two NVIDIA accelerator types: either being available enables it, and
    // either being enabled checks it.
    const bool nvidiaAvailable =
        IsAcceleratorAvailableAndNotRestricted(Accelerator(NVIDIA_CUDA), m_encoderPolicy, m_decoderPolicy) ||
        IsAcceleratorAvailableAndNotRestricted(Accelerator(NVIDIA_NVENC), m_encoderPolicy, m_decoderPolicy);
    const bool driverOutdated = NeedsToUpdateDriver(Accelerator(NVIDIA_CUDA));
    m_ui->nvidiaAccelerationCheckBox->setEnabled(nvidiaAvailable);
    m_ui->nvidiaAccelerationLabel->setEnabled(nvidiaAvailable);
    if (nvidiaAvailable)
        m_ui->nvidiaAccelerationCheckBox->setChecked(
            IsAcceleratorEnabled(Accelerator(NVIDIA_CUDA), m_encoderPolicy, m_decoderPolicy) != 0 ||
            IsAcceleratorEnabled(Accelerator(NVIDIA_NVENC), m_encoderPolicy, m_decoderPolicy) != 0);
    // Index 0 is the "Learn more" link and index 1 the notice about an outdated driver, in the
    // order in which the form adds them. The choice doesn't depend on whether the box is enabled.
    m_ui->nvidiaAccelerationStackedWidget->setCurrentIndex(driverOutdated ? 1 : 0);

    const std::pair<int, std::pair<MFrame*, QCheckBox*>> rows[] = {
        {INTEL, {m_ui->intelHWFrame, m_ui->intelHWCheckBox}},
        {AMD, {m_ui->amfAccelerationFrame, m_ui->amfAccelerationCheckBox}},
    };
    // Intel and AMD have one accelerator type each, so the same steps serve both; here the whole
    // row is disabled, not just the box and its label.
    for (const auto& [type, row] : rows)
    {
        const bool available = IsAcceleratorAvailableAndNotRestricted(Accelerator(type), m_encoderPolicy, m_decoderPolicy);
        row.first->setEnabled(available);
        if (available)
            row.second->setChecked(IsAcceleratorEnabled(Accelerator(type), m_encoderPolicy, m_decoderPolicy) != 0);
    }
}

void VideoTabWidget::Retranslate()
{
    // Clearing and refilling the box changes its current index. Without the blocker those passing
    // values would reach the watcher as edits.
    const QSignalBlocker blocker(m_ui->audioBox);
    m_ui->audioBox->clear();
    m_ui->audioBox->insertItems(0, AudioQualityItems::Texts());
    // QComboBox selects the first item put into an empty box, so the selection is taken away
    // explicitly. Setting a valid index afterwards is then a real change and emits the signal,
    // even for index 0.
    m_ui->audioBox->setCurrentIndex(-1);
}

void VideoTabWidget::RetranslateLinks()
{
    // Without a links generator the address is empty, and the links are still built with their
    // text.
    auto address = [this](URLKeys key) { return m_links ? m_links->GetLink(key) : QString(); };
    const QString stub = QStringLiteral("stub");
    m_ui->velocopyLink->setOriginalText(LinkHtml(address(URLKeys::LOSSLESS_ENCODING_MORE_URL_settings), m_linkStyle));
    m_ui->intelHWLink->setOriginalText(LinkHtml(address(URLKeys::INTELMEDIA_ENCODING_MORE_URL_settings), m_linkStyle));
    m_ui->nvidiaAccelerationLink->setOriginalText(
        LinkHtml(address(URLKeys::NVIDIA_ENCODING_MORE_URL_settings), m_linkStyle));
    m_ui->nvidiaNVENCInfoLink->setOriginalText(
        QCoreApplication::translate("VideoTabWidget", "Your driver version is outdated.").toHtmlEscaped() +
        QLatin1Char(' ') + LinkHtml(stub, m_linkStyle));
    m_ui->amfAccelerationLink->setOriginalText(LinkHtml(stub, m_linkStyle));
}

QString VideoTabWidget::GetLinkStyle() const
{
    return m_linkStyle;
}

void VideoTabWidget::SetLinkStyle(const QString& style)
{
    // Just stored: links already built keep their old style until RetranslateLinks runs again.
    m_linkStyle = style;
}

// A language change is dealt with completely here and not passed to the base class; other changes
// go to the base class alone.
void VideoTabWidget::changeEvent(QEvent* event)
{
    if (event->type() != QEvent::LanguageChange)
    {
        MFrame::changeEvent(event);
        return;
    }
    // The choices are saved first because Retranslate leaves the audio box without one. With index
    // 3 chosen, the box goes from 3 to -1 and back to 3, and the last step reports the same
    // quality to the watcher again.
    const int audioIndex = m_ui->audioBox->currentIndex();
    const int fpsIndex = m_ui->fpsBox->CurrentIndex();
    Retranslate();
    m_ui->Retranslate();
    RetranslateLinks();
    m_ui->audioBox->setCurrentIndex(audioIndex);
    m_ui->fpsBox->SetCurrentIndex(fpsIndex);
}

// The handlers look at the watcher when a signal arrives, not when they are connected, so it may
// be set or replaced after construction.
void VideoTabWidget::ConnectEdits()
{
    connect(m_ui->fpsBox, &SliderWithTickLabels::CurrentIndexChanged, this, [this](int index) {
        // No tick chosen (an unlisted stored rate) records nothing rather than 0 fps.
        if (m_watcher && index >= 0)
            m_watcher->OnFrameRateChanged(static_cast<double>(m_ui->fpsBox->CurrentText().toInt(nullptr, 10)));
    });
    // The signal carries a Qt check state; just Qt::Checked counts as on.
    connect(m_ui->downscaleHiDPICheckBox, &QCheckBox::stateChanged, this, [this](int state) {
        if (m_watcher)
            m_watcher->OnDownscaleHiDPIEnabledChanged(state == Qt::Checked);
    });
    connect(m_ui->velocopyCheckBox, &QCheckBox::stateChanged, this, [this](int state) {
        if (m_watcher)
            m_watcher->OnDurodAveduEnabledChanged(state == Qt::Checked);
    });
    connect(m_ui->audioBox, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int index) {
        // No item (a quality the list does not offer) records nothing.
        if (m_watcher && index >= 0)
            m_watcher->OnAudioQualityChanged(AudioQualityItems::GetAudioQualityForIndex(index));
    });
    // The shared NVIDIA box is written to both types, so they never differ through an edit made
    // here, and a later restore that finds either of them enabled gives the same check mark.
    connect(m_ui->nvidiaAccelerationCheckBox, &QCheckBox::stateChanged, this, [this](int state) {
        if (!m_watcher)
            return;
        m_watcher->OnAccelerationStateChanged(NVIDIA_CUDA, state == Qt::Checked);
        m_watcher->OnAccelerationStateChanged(NVIDIA_NVENC, state == Qt::Checked);
    });
    connect(m_ui->amfAccelerationCheckBox, &QCheckBox::stateChanged, this, [this](int state) {
        if (m_watcher)
            m_watcher->OnAccelerationStateChanged(AMD, state == Qt::Checked);
    });
    connect(m_ui->intelHWCheckBox, &QCheckBox::stateChanged, this, [this](int state) {
        if (m_watcher)
            m_watcher->OnAccelerationStateChanged(INTEL, state == Qt::Checked);
    });
}
}
