#pragma once

#include <Korvel/Conf/IPreset.h>
#include <Korvel/PropagateConstPtr.h>
#include <Korvel/Rv/Converting/ConvertationContext.h>

#include <QObject>

#include <boost/intrusive_ptr.hpp>

#include <memory>

class MFrame;
class MLabel;
class QComboBox;
class QSlider;

namespace Korvel::Rv
{
class ConvertationSettings;
class IConvertationSettingsController;
class IProjectStreamsBuilder;
namespace UI
{
class MMPresetsWidget;
}
}

namespace Korvel::Rv::Service::Sharing::GoogleDrive
{
// The output format part of the upload dialog: the video preset chooser for a recording, and for
// a screenshot the image format, the quality (JPG only) and the estimated size and resolution.
class MultiMediaHelper : public QObject
{
    Q_OBJECT
public:
    MultiMediaHelper(Korvel::Rv::UI::MMPresetsWidget* presets, QComboBox* format, MFrame* qualityFrame,
                     QSlider* quality, MLabel* qualityValue, MLabel* resolution, MLabel* fileSize,
                     const std::shared_ptr<IProjectStreamsBuilder>& streamsBuilder,
                     const std::shared_ptr<IConvertationSettingsController>& controller,
                     const std::shared_ptr<ConvertationSettings>& settings, QObject* parent = nullptr);
    ~MultiMediaHelper() override;

    void SetFileContext(const ConvertationContext& context);
    ConvertationContext GetFileContext() const;
    // Drops the project and forgets the stored context.
    void ResetConvertationContext();
    boost::intrusive_ptr<Korvel::Conf::IPreset> GetCurrentPreset() const;
    std::shared_ptr<ConvertationSettings> GetConvertationSettings() const;
    // Formats other than JPG take -1; a JPG quality outside 1..100 changes nothing.
    void UpdatePhotoQualityFrameAndSize(int quality);
    static bool IsPhotoFormatSupportQuality(const QString& format);

private:
    class Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
