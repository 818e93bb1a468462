#pragma once

#include "Feedback/IFeedbackController.h"
#include "Korvel/PropagateConstPtr.h"

#include <QObject>

#include <memory>

namespace Korvel::App
{
class ICustomizationManager;
class IHardwareIdSource;
class ILinksGenerator;
class ILinksOpener;
}

namespace Korvel::Rv
{
class IApplicationSettingsManager;
class ICounterSettings;
namespace UI
{
class CaptureTrayIconBlocker;
class ParentProvider;
}
}

namespace Korvel::Rv::Service::Feedback
{
// Offers the feedback form after the first successful capture and again after the fifth, never
// after a delivered message; shows the form and sends it, waiting up to WAIT_MS for the answer.
// A message that was not delivered in that time is reported to the user, who may copy its text.
// GUI thread only.
class FeedbackController : public QObject, public IFeedbackController
{
    Q_OBJECT
public:
    static constexpr int WAIT_MS = 4000;

    FeedbackController(const std::shared_ptr<App::ICustomizationManager>& customizationManager,
                       const std::shared_ptr<App::ILinksGenerator>& linksGenerator,
                       const std::shared_ptr<App::ILinksOpener>& linksOpener,
                       const std::shared_ptr<IApplicationSettingsManager>& applicationSettingsManager,
                       const std::shared_ptr<App::IHardwareIdSource>& hardwareIdSource,
                       const std::shared_ptr<UI::ParentProvider>& parentProvider,
                       const std::shared_ptr<ICounterSettings>& counterSettings,
                       const std::shared_ptr<UI::CaptureTrayIconBlocker>& trayIconBlocker);
    ~FeedbackController() override;

    void ShouldShowFeedbackDialog() override;
    void ExecFeedbackDialog() override;
    void SendFeatureRequest(const QString& text, const QString& tag) override;

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
