#pragma once

#include <Korvel/PropagateConstPtr.h>
#include <Korvel/Rv/Sharing/AbstractSharingManager.h>
#include <Korvel/Rv/Sharing/SharingType.h>
#include <Korvel/ioPath.h>

#include <QObject>

#include <memory>

namespace Korvel::App
{
class ISettingsManager;
}

namespace Korvel::Rv
{
class IConverterFactory;
class IFileManager;
class ISimpleAudioPlayer;
class IUiSettings;
class SimplePhotoConverter;
namespace UI
{
class ParentProvider;
}
}

namespace Korvel::Rv::Service::Sharing
{
// Runs shares: hands a file to the target of the chosen type, converts it with converters of its
// own when the target asks (a video with the progress dialog, a still silently), hands the
// converted file to that target's upload, and reports the end of every share with exactly one
// SharingFinished. A new share first stops a conversion that still runs for the previous one.
// It never deletes a file: a stopped conversion removes its own partial output.
class SharingManager : public QObject
{
    Q_OBJECT
public:
    using CutIntervals = AbstractSharingManager::CutIntervals;

    // A null collaborator throws std::logic_error.
    SharingManager(const std::shared_ptr<IUiSettings>& uiSettings,
                   const std::shared_ptr<Rv::UI::ParentProvider>& parentProvider,
                   const std::shared_ptr<ISimpleAudioPlayer>& audioPlayer,
                   const std::shared_ptr<IFileManager>& fileManager,
                   const std::shared_ptr<App::ISettingsManager>& settingsManager,
                   const std::shared_ptr<IConverterFactory>& converterFactory,
                   const std::shared_ptr<SimplePhotoConverter>& photoConverter);
    ~SharingManager() override;

    // The first target of a type stays; a second one is logged and ignored.
    void RegisterSharingManagerInstance(const std::shared_ptr<AbstractSharingManager>& target);

    void ShareFile(const Korvel::ioPath& file, Type type);
    // A type without target ends at once with SharingFinished(false, type).
    void ShareFile(const Korvel::ioPath& file, Type type, const CutIntervals& cuts);

signals:
    void SharingFinished(bool success, Korvel::Rv::Service::Sharing::Type type);

private:
    class Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
