#include "Vistrel/IoCBuilder.h"

#include "Vistrel/TrackingStandBys.h"

#include "IoC/IoCUtils.h"
#include "Korvel/App/ICustomizationManager.h"
#include "Korvel/App/ILookAndFeelManager.h"
#include "Korvel/Rv/ISessionId.h"
#include "Korvel/Rv/Tracking/ChainTrackers.h"
#include "Korvel/Rv/Tracking/ForwardRvTracker.h"
#include "Korvel/Rv/Tracking/LoadConfigFromQrc.h"
#include "Korvel/Rv/Tracking/StatisticsManager.h"
#include "Korvel/Rv/UserSettings/ConvertationSettings.h"
#include "Korvel/Rv/UserSettings/ProductSettings.h"
#include "SettingsManagers/IApplicationSettingsManager.h"
#include "SettingsManagers/IProductSettingsManager.h"

namespace Korvel::Rv
{
namespace
{
const char AGGREGATOR_CONFIG[] = "qrc:/Rv/Tracking/AggregatorConfig.xml";
const char FILTER_CONFIG[] = "qrc:/Rv/Tracking/FilterConfig.xml";
const char STATISTICS_CONFIG[] = "qrc:/Rv/Tracking/Config.xml";

std::shared_ptr<Tracking::IRvTracker> CreateTrackerChain(Hypodermic::ComponentContext& container,
                                                         const ContainerContext& context)
{
    auto customization = container.resolve<App::ICustomizationManager>();
    auto productSettings = container.resolve<ProductSettings>();
    auto sessionId = container.resolve<ISessionId>();
    auto endpoints = container.resolveAll<Tracking::IRvTrackingEndpoint>();

    auto forward = std::make_shared<Tracking::ForwardRvTracker>(customization, productSettings, sessionId,
                                                                context.statisticDumpFilePath, endpoints);
    auto aggregator = std::make_shared<Tracking::AggregatorRvTracker>(forward);
    aggregator->SetConfig(Tracking::LoadConfigFromQrc(AGGREGATOR_CONFIG));
    auto filter = std::make_shared<Tracking::FilterRvTracker>(aggregator);
    filter->SetConfig(Tracking::LoadConfigFromQrc(FILTER_CONFIG));
    return std::make_shared<Tracking::AppCoreRvTracker>(filter);
}

std::shared_ptr<Tracking::IStatisticsManager> CreateStatisticsManager(Hypodermic::ComponentContext& container)
{
    auto tracker = container.resolve<Tracking::IRvTracker>();
    auto lookAndFeel = container.resolve<App::ILookAndFeelManager>();
    std::shared_ptr<App::ISettingsManager> productStore = container.resolve<IProductSettingsManager>();
    std::shared_ptr<App::ISettingsManager> applicationStore = container.resolve<IApplicationSettingsManager>();
    auto conversion = container.resolve<ConvertationSettings>();
    auto manager = std::make_shared<Tracking::StatisticsManager>(tracker, lookAndFeel, productStore, applicationStore,
                                                                 conversion, std::list<Tracking::FillerTypes>());
    manager->SetConfig(Tracking::LoadConfigFromQrc(STATISTICS_CONFIG));
    return manager;
}
}

void ConfigureTracking(Hypodermic::ContainerBuilder& builder, const ContainerContext& context)
{
    builder.registerType<Tracking::StubRvTracker>().as<Tracking::IRvTracker>().useIfNone();
    builder.registerType<Tracking::StubStatisticsManager>().as<Tracking::IStatisticsManager>().useIfNone();
    if (context.displayStatistic)
        builder.registerType<Tracking::DebugRvTracker>().as<Tracking::IRvTrackingEndpoint>();
    builder.registerInstanceFactory(WeakSingletonFactory<Tracking::IRvTracker>(
        [context](Hypodermic::ComponentContext& container) { return CreateTrackerChain(container, context); }));
    builder.registerInstanceFactory(WeakSingletonFactory<Tracking::IStatisticsManager>(&CreateStatisticsManager));
}
}
