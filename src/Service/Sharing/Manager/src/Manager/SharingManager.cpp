#include "Korvel/Rv/Sharing/SharingManager.h"

#include <Korvel/NotNull.h>
#include <Korvel/Rv/Converting/ConvertationStrategies.h>
#include <Korvel/Rv/Converting/ConvertingManager.h>
#include <Korvel/Rv/Converting/PhotoConverterManager.h>
#include <Korvel/Rv/Converting/VideoConverterManager.h>
#include <Korvel/Rv/Sharing/ConvertationSharingResultStrategy.h>

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <glog/logging.h>

#include <cstdint>
#include <map>
#include <optional>

namespace Korvel::Rv::Service::Sharing
{
namespace
{
using StopReason = IConverterObserver::StopReason;
}

class SharingManager::Impl : public QObject
{
public:
    Impl(SharingManager& owner, const std::shared_ptr<IUiSettings>& uiSettings,
         const std::shared_ptr<Rv::UI::ParentProvider>& parentProvider,
         const std::shared_ptr<ISimpleAudioPlayer>& audioPlayer, const std::shared_ptr<IFileManager>& fileManager,
         const std::shared_ptr<App::ISettingsManager>& settingsManager,
         const std::shared_ptr<IConverterFactory>& converterFactory,
         const std::shared_ptr<SimplePhotoConverter>& photoConverter)
        : owner(owner)
        , progress(std::make_shared<ConvertationProgressStrategy>(settingsManager, parentProvider))
        , result(std::make_shared<ConvertationSharingResultStrategy>(uiSettings, parentProvider, audioPlayer,
                                                                     fileManager))
    {
        connect(&converting, &ConvertingManager::ConvertingFinished, this, &Impl::OnConvertingFinished);
        converting.RegisterConvertingManagerInstance(std::make_shared<VideoConverterManager>(
            converterFactory, progress.get(), result.get(),
            std::make_shared<ConvertationErrorStrategy>(uiSettings, parentProvider, audioPlayer)));
        converting.RegisterConvertingManagerInstance(std::make_shared<PhotoConverterManager>(
            photoConverter, std::make_shared<EmptyProgressStrategy>(), result.get(),
            std::make_shared<ConvertationErrorStrategy>(uiSettings, parentProvider, audioPlayer)));
    }

    // One share: the type it went to and its number, so that a later share of the same type is
    // told apart from it.
    struct Share
    {
        Type type;
        std::uint64_t number;
    };

    void Register(const std::shared_ptr<AbstractSharingManager>& target)
    {
        if (!target)
            return;
        const Type type = target->GetType();
        if (targets.count(type) != 0)
        {
            LOG(ERROR) << __PRETTY_FUNCTION__ << ": " << Number(type) << " already registered";
            return;
        }
        targets.emplace(type, target);
        AbstractSharingManager* sender = target.get();
        connect(sender, qOverload<const ConvertationContext&>(&AbstractSharingManager::ConvertingRequested), this,
                [this, type](const ConvertationContext& context) { OnConvertingRequested(type, context, false); });
        connect(sender, qOverload<const ConvertationContext&, bool>(&AbstractSharingManager::ConvertingRequested),
                this, [this, type](const ConvertationContext& context, bool showSuccess) {
                    OnConvertingRequested(type, context, showSuccess);
                });
        connect(sender, &AbstractSharingManager::SharingCanceled, this,
                [this, type] { emit owner.SharingFinished(false, type); });
        connect(sender, &AbstractSharingManager::SharingFinished, this,
                [this, type](const Korvel::ioPath&, bool success) { emit owner.SharingFinished(success, type); });
    }

    void ShareFile(const Korvel::ioPath& file, Type type, const CutIntervals& cuts)
    {
        const auto found = targets.find(type);
        if (found == targets.end())
        {
            // The caller waits for the end of its share: it gets one, and the running share goes on.
            LOG(ERROR) << __PRETTY_FUNCTION__ << ": " << Number(type) << " not registered";
            emit owner.SharingFinished(false, type);
            return;
        }
        // The previous share's conversion ends now; its end is reported when the converter stops.
        if (running)
            converting.Stop();
        waiting.reset();
        if (active)
        {
            targets.at(active->type)->Reset();
            active.reset();
        }
        active = Share{type, ++shares};
        const std::shared_ptr<AbstractSharingManager> target = found->second;
        target->ShareFile(file, cuts);
    }

private:
    struct Request
    {
        Share share;
        ConvertationContext context;
        bool showSuccess;
    };

    bool IsActive(const Share& share) const { return active && active->number == share.number; }

    void OnConvertingRequested(Type type, const ConvertationContext& context, bool showSuccess)
    {
        if (!active || active->type != type)
        {
            LOG(WARNING) << __PRETTY_FUNCTION__ << ": " << Number(type)
                         << " asked for a conversion outside its share; ignored";
            return;
        }
        const Request request{*active, context, showSuccess};
        // The previous share's conversion still winds down: this one follows once it has ended.
        if (running)
        {
            waiting = request;
            return;
        }
        Convert(request);
    }

    void Convert(const Request& request)
    {
        const std::weak_ptr<AbstractSharingManager> target = targets.at(request.share.type);
        progress->SetProgressText([target] {
            const std::shared_ptr<AbstractSharingManager> living = target.lock();
            return QCoreApplication::translate("Converting", "After saving we will upload your file to %1")
                .arg(living ? living->GetSharingName() : QString());
        });
        result->SetShowDialogAfterConverting(request.showSuccess);
        running = request.share;
        converting.ConvertFile(request.context);
    }

    void OnConvertingFinished(const ConvertationContext& context, StopReason reason)
    {
        const std::optional<Share> finished = running;
        running.reset();
        if (!finished)
        {
            LOG(WARNING) << __PRETTY_FUNCTION__ << ": a conversion ended that no share waits for; reason "
                         << static_cast<int>(reason);
            StartWaitingLater();
            return;
        }
        // The upload and the end signal may run windows of their own; this manager may be let go meanwhile.
        const QPointer<Impl> alive(this);
        if (reason == IConverterObserver::Finished && IsActive(*finished))
        {
            // The target reports the end of its upload itself. It is held here: the manager may
            // be let go while the upload runs its windows.
            const std::shared_ptr<AbstractSharingManager> target = targets.at(finished->type);
            target->Upload(context);
        }
        else
        {
            if (IsActive(*finished))
            {
                targets.at(finished->type)->Reset();
                active.reset();
            }
            emit owner.SharingFinished(false, finished->type);
        }
        if (alive)
            StartWaitingLater();
    }

    // The converter that just ended is still inside its own end report: the next request goes to
    // it once that has returned.
    void StartWaitingLater()
    {
        if (waiting)
            QTimer::singleShot(0, this, [this] { StartWaiting(); });
    }

    void StartWaiting()
    {
        if (!waiting || running)
            return;
        const Request request = *waiting;
        waiting.reset();
        if (IsActive(request.share))
            Convert(request);
    }

    SharingManager& owner;
    std::map<Type, std::shared_ptr<AbstractSharingManager>> targets;
    ConvertingManager converting;
    Korvel::NotNull<std::shared_ptr<ConvertationProgressStrategy>> progress;
    Korvel::NotNull<std::shared_ptr<ConvertationSharingResultStrategy>> result;
    // The share whose target is active: from its ShareFile to the next one, or to the failure of
    // its conversion.
    std::optional<Share> active;
    // The share whose conversion runs, and a request that waits for that conversion to end.
    std::optional<Share> running;
    std::optional<Request> waiting;
    std::uint64_t shares = 0;
};

SharingManager::SharingManager(const std::shared_ptr<IUiSettings>& uiSettings,
                               const std::shared_ptr<Rv::UI::ParentProvider>& parentProvider,
                               const std::shared_ptr<ISimpleAudioPlayer>& audioPlayer,
                               const std::shared_ptr<IFileManager>& fileManager,
                               const std::shared_ptr<App::ISettingsManager>& settingsManager,
                               const std::shared_ptr<IConverterFactory>& converterFactory,
                               const std::shared_ptr<SimplePhotoConverter>& photoConverter)
    : m_impl(new Impl(*this, uiSettings, parentProvider, audioPlayer, fileManager, settingsManager,
                      converterFactory, photoConverter))
{
    qRegisterMetaType<Type>();
}

SharingManager::~SharingManager() = default;

void SharingManager::RegisterSharingManagerInstance(const std::shared_ptr<AbstractSharingManager>& target)
{
    m_impl->Register(target);
}

void SharingManager::ShareFile(const Korvel::ioPath& file, Type type)
{
    ShareFile(file, type, CutIntervals());
}

void SharingManager::ShareFile(const Korvel::ioPath& file, Type type, const CutIntervals& cuts)
{
    m_impl->ShareFile(file, type, cuts);
}
}
