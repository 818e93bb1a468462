#pragma once

#include "Korvel/NotNull.h"
#include "Korvel/Rv/UI/ISettingsTab.h"

#include "KorvelWidget/KFrame.h"

#include <boost/intrusive_ptr.hpp>

#include <memory>

namespace Korvel::App
{
class ILinksGenerator;
class ISettingsManager;
}

namespace Korvel::Proc
{
class IPolicyEx;
}

namespace Korvel::Rv
{
class CaptureAudioSettings;
class CaptureVideoSettings;
class ConvertationSettings;
class ISettingsWatcher;
}

namespace Korvel::Rv::UI
{
// The Video page: maximum capture frame rate, downscaling of high-density recordings, audio
// quality, Velocopy conversion and the Intel, NVIDIA and AMD hardware acceleration switches.
class VideoTabWidget : public MFrame, public ISettingsTab
{
    Q_OBJECT
    // Inline CSS of the page's links; read when the links are rebuilt.
    Q_PROPERTY(QString linkStyle READ GetLinkStyle WRITE SetLinkStyle)
public:
    class UI;

    explicit VideoTabWidget(QWidget* parent);
    ~VideoTabWidget() override;

    void SetVideoSettings(const NotNull<std::shared_ptr<CaptureVideoSettings>>& settings);
    void SetLinksGenerator(const NotNull<std::shared_ptr<App::ILinksGenerator>>& links);
    void SetConvertationSettings(const NotNull<std::shared_ptr<ConvertationSettings>>& settings);
    void SetSettingsManager(const NotNull<std::shared_ptr<App::ISettingsManager>>& settingsManager);
    void SetAudioSettings(const NotNull<std::shared_ptr<CaptureAudioSettings>>& settings);
    void SetSettingsWatcher(const std::shared_ptr<ISettingsWatcher>& watcher);

    bool ValidateSettings() override;
    void RestoreSettings() override;

    // Refills the audio quality list (nothing selected afterwards).
    void Retranslate();
    // Rebuilds the "Learn more" links with the current addresses and link style.
    void RetranslateLinks();

    QString GetLinkStyle() const;
    void SetLinkStyle(const QString& style);

protected:
    void changeEvent(QEvent* event) override;

private:
    void ConnectEdits();
    void RestoreAcceleration();

    std::unique_ptr<UI> m_ui;
    QString m_linkStyle;
    std::shared_ptr<CaptureVideoSettings> m_videoSettings;
    std::shared_ptr<App::ILinksGenerator> m_links;
    std::shared_ptr<ConvertationSettings> m_convertation;
    std::shared_ptr<App::ISettingsManager> m_settingsManager;
    std::shared_ptr<CaptureAudioSettings> m_audioSettings;
    std::shared_ptr<ISettingsWatcher> m_watcher;
    boost::intrusive_ptr<Proc::IPolicyEx> m_encoderPolicy;
    boost::intrusive_ptr<Proc::IPolicyEx> m_decoderPolicy;
};
}
