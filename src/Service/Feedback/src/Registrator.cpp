/*
 * Offers FeedbackController to the container under its interface IFeedbackController. The factory
 * is a weak singleton: callers share one controller while somebody holds it, so whoever needs its
 * state to last must keep the pointer.
 */
#include "Feedback/Registrator.h"

#include "Feedback/FeedbackController.h"
#include "IoC/IoCUtils.h"
#include "Korvel/App/ICustomizationManager.h"
#include "Korvel/App/IHardwareIdSource.h"
#include "Korvel/App/ILinksGenerator.h"
#include "Korvel/App/ILinksOpener.h"
#include "Korvel/Rv/UserSettings/ICounterSettings.h"
#include "ParentProvider/ParentProvider.h"
#include "SettingsManagers/IApplicationSettingsManager.h"
#include "UtilUI/CaptureTrayIcon.h"
#include "UtilUI/CaptureTrayIconBlocker.h"

namespace Korvel::Rv::Service::Feedback
{
Hypodermic::ContainerBuilder Register()
{
    Hypodermic::ContainerBuilder builder;
    builder.registerInstanceFactory(WeakSingletonAutowireableFactory<FeedbackController, IFeedbackController>());
    return builder;
}
}
