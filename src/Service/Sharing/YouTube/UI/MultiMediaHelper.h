#pragma once

#include <Korvel/Conf/IPreset.h>
#include <Korvel/NotNull.h>
#include <Korvel/Rv/Converting/ConvertationContext.h>
#include <MMWidgets/QualityTunerPreset.h>

#include <boost/intrusive_ptr.hpp>

#include <QObject>

#include <memory>
#include <vector>

class QComboBox;
class QLabel;

namespace Korvel::ClientAPI
{
class PresetStorage;
}

namespace Korvel::Rv
{
class IProjectStreamsBuilder;
}

namespace Korvel::Rv::Service::Sharing::YouTube::UI
{
// Reads the preset chosen in the preset list.
class PresetsHelper
{
public:
    PresetsHelper(QComboBox* presets, boost::intrusive_ptr<ClientAPI::PresetStorage> storage);

    // Null while no preset is chosen.
    boost::intrusive_ptr<const Conf::IPreset> GetCurrentPreset() const;
    QComboBox* Combo() const { return m_presets; }
    const ClientAPI::PresetStorage& Storage() const { return *m_storage; }

private:
    QComboBox* m_presets;
    boost::intrusive_ptr<ClientAPI::PresetStorage> m_storage;
};

// The YouTube output presets of the dialog and the estimate of the export for the chosen one:
// resolution, file size and the kept duration of the recording.
class MultiMediaHelper : public QObject
{
    Q_OBJECT
public:
    // Offers the presets tagged for YouTube and selects the first default one, if offered.
    MultiMediaHelper(QComboBox* presets, QLabel* resolution, QLabel* size, QLabel* duration,
                     boost::intrusive_ptr<ClientAPI::PresetStorage> storage,
                     const std::shared_ptr<IProjectStreamsBuilder>& streamsBuilder, QObject* parent);
    ~MultiMediaHelper() override;

    boost::intrusive_ptr<const Conf::IPreset> GetCurrentPreset() const { return m_presets.GetCurrentPreset(); }
    const ConvertationContext& Context() const { return m_context; }
    void SetFileContext(const ConvertationContext& context);
    // Refills the preset names in the current language, keeping the choice.
    void RetranslatePresets();
    void UpdateProjectInfo();
    void ResetConvertationContext();

signals:
    // The chosen preset changed (also to none).
    void PresetChanged();

private:
    PresetsHelper m_presets;
    std::vector<boost::intrusive_ptr<const Conf::IPreset>> m_youTubePresets;
    QLabel* m_resolution;
    QLabel* m_size;
    QLabel* m_duration;
    Korvel::NotNull<std::shared_ptr<IProjectStreamsBuilder>> m_streamsBuilder;
    QualityTunerPreset m_tuner;
    ConvertationContext m_context;
};
}
