#include "Feedback/FeedbackController.h"

#include "FeedbackPacketBuilder.h"
#include "UI/FeedbackDialog.h"
#include "UndeliveredMessageAlert.h"

#include "Korvel/App/Feedback/FeedbackSender.h"
#include "Korvel/App/ICustomizationManager.h"
#include "Korvel/App/IHardwareIdSource.h"
#include "Korvel/App/ILinksGenerator.h"
#include "Korvel/App/ILinksOpener.h"
#include "Korvel/App/SettingsWrapper.h"
#include "Korvel/NotNull.h"
#include "Korvel/Rv/UserSettings/ICounterSettings.h"
#include "Korvel/Util/ModalResponder.h"
#include "ParentProvider/ParentProvider.h"
#include "SettingsManagers/IApplicationSettingsManager.h"
#include "UtilUI/CaptureTrayIconBlocker.h"
#include "UtilUI/CaptureTrayIconBlockerGuard.h"

#include <QEventLoop>
#include <QMap>
#include <QPointer>
#include <QTimer>

#include <glog/logging.h>

namespace Korvel::Rv::Service::Feedback
{
namespace
{
const char FIRST_TIME_KEY[] = "Rv/Feedback/feedback_was_shown_first_time";
const char SECOND_TIME_KEY[] = "Rv/Feedback/feedback_was_shown_second_time";
const char SENT_KEY[] = "Rv/Feedback/feedback_sent";
// The first offer follows the first successful capture, the second the fifth.
const std::int64_t FIRST_OFFER_AFTER = 0;
const std::int64_t SECOND_OFFER_AFTER = 4;
// How much longer than its packet the form waits at most.
constexpr int WAIT_BACKSTOP_MS = 500;
}

struct FeedbackController::Impl
{
    Korvel::NotNull<std::shared_ptr<App::ICustomizationManager>> customizationManager;
    Korvel::NotNull<std::shared_ptr<App::ILinksGenerator>> linksGenerator;
    Korvel::NotNull<std::shared_ptr<App::ILinksOpener>> linksOpener;
    Korvel::NotNull<std::shared_ptr<IApplicationSettingsManager>> applicationSettings;
    Korvel::NotNull<std::shared_ptr<App::IHardwareIdSource>> hardwareIdSource;
    Korvel::NotNull<std::shared_ptr<UI::ParentProvider>> parentProvider;
    Korvel::NotNull<std::shared_ptr<ICounterSettings>> counterSettings;
    Korvel::NotNull<std::shared_ptr<UI::CaptureTrayIconBlocker>> trayIconBlocker;
    App::SettingsWrapper<bool> firstTimeFlag{applicationSettings.get(), FIRST_TIME_KEY, false};
    App::SettingsWrapper<bool> secondTimeFlag{applicationSettings.get(), SECOND_TIME_KEY, false};
    App::SettingsWrapper<bool> sentFlag{applicationSettings.get(), SENT_KEY, false};
    QEventLoop waitLoop{};
    std::unique_ptr<App::Feedback::FeedbackSender> sender =
        std::make_unique<App::Feedback::FeedbackSender>(linksGenerator.get());

    // The packet whose answer the form waits for, and that answer once it came.
    long long awaitedId = -1;
    std::optional<bool> awaitedAnswer{};
    // Feature requests on their way, by packet id: their texts, offered for copying on failure.
    QMap<long long, QString> featureRequests{};

    std::int64_t GetSuccessCaptureCount() const
    {
        return counterSettings->GetSuccessVideoCaptureCount() + counterSettings->GetSuccessPhotoCaptureCount();
    }

    App::Feedback::FeedbackPacket Packet(const QString& email, const QString& description, const QString& tag,
                                         FeedbackType type) const
    {
        return GetPacketForSending(email, description, tag, type, hardwareIdSource->GetHardwareID());
    }

    // Sends with a time limit of WAIT_MS and waits for this packet's own answer, user input held
    // back; true when the packet was delivered. The packet itself gives up at WAIT_MS (its request
    // is aborted), so one reported as not sent does not arrive later. The wait's own limit, a
    // little longer, is a backstop that belongs to this wait alone: it is stopped with it, so it
    // can never end a later wait.
    bool SendAndWait(const App::Feedback::FeedbackPacket& packet)
    {
        awaitedAnswer.reset();
        awaitedId = sender->SendFeedback(packet, App::Feedback::HttpMethod::Post, WAIT_MS);
        if (!awaitedAnswer)
        {
            QTimer limit;
            limit.setSingleShot(true);
            limit.setTimerType(Qt::CoarseTimer);
            QObject::connect(&limit, &QTimer::timeout, &waitLoop, &QEventLoop::quit);
            limit.start(WAIT_MS + WAIT_BACKSTOP_MS);
            waitLoop.exec(QEventLoop::ExcludeUserInputEvents);
        }
        awaitedId = -1;
        return awaitedAnswer.value_or(false);
    }

    void OnFeedbackSent(long long id, bool success)
    {
        if (success && !sentFlag.get())
            sentFlag.set(true);
        // Answers to other packets (feature requests, or a form whose wait already ended) do
        // not end the wait.
        if (id == awaitedId)
        {
            awaitedAnswer = success;
            waitLoop.exit(0);
        }

        const QString featureRequest = featureRequests.take(id);
        if (!success && !featureRequest.isEmpty())
            ShowUndeliveredMessageAlert(featureRequest, parentProvider->GetParent());
    }
};

FeedbackController::FeedbackController(const std::shared_ptr<App::ICustomizationManager>& customizationManager,
                                       const std::shared_ptr<App::ILinksGenerator>& linksGenerator,
                                       const std::shared_ptr<App::ILinksOpener>& linksOpener,
                                       const std::shared_ptr<IApplicationSettingsManager>& applicationSettingsManager,
                                       const std::shared_ptr<App::IHardwareIdSource>& hardwareIdSource,
                                       const std::shared_ptr<UI::ParentProvider>& parentProvider,
                                       const std::shared_ptr<ICounterSettings>& counterSettings,
                                       const std::shared_ptr<UI::CaptureTrayIconBlocker>& trayIconBlocker)
    : m_impl(new Impl{customizationManager, linksGenerator, linksOpener, applicationSettingsManager, hardwareIdSource,
                      parentProvider, counterSettings, trayIconBlocker})
{
    Impl* impl = m_impl.get();
    connect(impl->sender.get(), &App::Feedback::FeedbackSender::Finished, this,
            [impl](long long id, bool success) { impl->OnFeedbackSent(id, success); }, Qt::QueuedConnection);
}

// Feature requests still on their way finish without the controller: the sender stays until
// their answers came, a delivery still counts, and a failure is still offered for copying.
FeedbackController::~FeedbackController()
{
    if (m_impl->featureRequests.isEmpty())
        return;
    App::Feedback::FeedbackSender* sender = m_impl->sender.release();
    auto open = std::make_shared<QMap<long long, QString>>(m_impl->featureRequests);
    const std::shared_ptr<UI::ParentProvider> parents = m_impl->parentProvider.get();
    connect(sender, &App::Feedback::FeedbackSender::Finished, sender,
            [sender, open, parents, sentFlag = m_impl->sentFlag](long long id, bool success) mutable {
                const QString text = open->take(id);
                if (success)
                    sentFlag.set(true);
                else if (!text.isEmpty())
                    ShowUndeliveredMessageAlert(text, parents->GetParent());
                if (open->isEmpty())
                    sender->deleteLater();
            },
            Qt::QueuedConnection);
}

void FeedbackController::ShouldShowFeedbackDialog()
{
    if (m_impl->sentFlag.get())
        return;
    if (!m_impl->firstTimeFlag.get())
    {
        const bool due = m_impl->GetSuccessCaptureCount() > FIRST_OFFER_AFTER;
        m_impl->firstTimeFlag.set(due);
        if (due)
            ExecFeedbackDialog();
        return;
    }
    if (m_impl->secondTimeFlag.get())
        return;
    const bool due = m_impl->GetSuccessCaptureCount() > SECOND_OFFER_AFTER;
    m_impl->secondTimeFlag.set(due);
    if (due)
        ExecFeedbackDialog();
}

void FeedbackController::ExecFeedbackDialog()
{
    const UI::CaptureTrayIconBlockerGuard trayGuard(m_impl->trayIconBlocker.get());
    QPointer<FeedbackDialog> dialog(new FeedbackDialog(m_impl->customizationManager.get(), m_impl->linksGenerator.get(),
                                                       m_impl->linksOpener.get(), m_impl->parentProvider->GetParent()));
    const int result = Util::ExecModalDialog(dialog);
    // The form's parent may have gone during the run, taking the form with it.
    if (!dialog)
        return;
    dialog->deleteLater();
    if (result != QDialog::Accepted)
        return;

    const QString message = dialog->GetDescription();
    const auto packet = m_impl->Packet(dialog->GetEmail(), message, dialog->GetTag(),
                                       static_cast<FeedbackType>(dialog->GetFeedbackType()));
    if (!m_impl->SendAndWait(packet))
        ShowUndeliveredMessageAlert(message, m_impl->parentProvider->GetParent());
}

void FeedbackController::SendFeatureRequest(const QString& text, const QString& tag)
{
    const auto packet = m_impl->Packet(NO_EMAIL, text, tag, FeedbackType::FeatureRequest);
    m_impl->featureRequests.insert(m_impl->sender->SendFeedback(packet, App::Feedback::HttpMethod::Post), text);
}
}
