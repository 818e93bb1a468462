#pragma once

#include "Korvel/Rv/Tracking/IRvTracker.h"
#include "Korvel/Rv/Tracking/IStatisticsManager.h"
#include "Korvel/PropagateConstPtr.h"

#include <list>
#include <memory>
#include <string>

namespace Korvel::App
{
class ILookAndFeelManager;
class ISettingsManager;
}

namespace Korvel::Rv::Tracking
{
// Properties a statistics manager may add to its events.
enum class FillerTypes
{
    Locale,
    Theme,
};

// Tracks "ActionTriggered" {id = object name} when an attached QAction is triggered and
// "WindowShown" {name = object name} the first time an attached widget is shown. Holds no
// attached object alive; objects named in the configuration ("<ignore name="N"/>") are skipped.
class StatisticsManager : public IStatisticsManager
{
public:
    template <class ConvertationSettingsT>
    StatisticsManager(std::shared_ptr<IRvTracker> tracker, std::shared_ptr<App::ILookAndFeelManager> lookAndFeel,
                      std::shared_ptr<App::ISettingsManager> productStore,
                      std::shared_ptr<App::ISettingsManager> applicationStore,
                      std::shared_ptr<ConvertationSettingsT> conversion, std::list<FillerTypes> fillers)
        : StatisticsManager(std::move(tracker), std::move(lookAndFeel), std::move(productStore),
                            std::move(applicationStore), std::shared_ptr<const void>(std::move(conversion)),
                            std::move(fillers))
    {
    }

    StatisticsManager(std::shared_ptr<IRvTracker> tracker, std::shared_ptr<App::ILookAndFeelManager> lookAndFeel,
                      std::shared_ptr<App::ISettingsManager> productStore,
                      std::shared_ptr<App::ISettingsManager> applicationStore, std::shared_ptr<const void> conversion,
                      std::list<FillerTypes> fillers);
    ~StatisticsManager() override;

    void SetConfig(const std::string& config);

    void AttachAllTopLevelWindows() override;
    void AttachQObject(QObject* object) override;
    void AttachQObject(QObject* object, QObject* context) override;
    // Attaches the QObjects that registered themselves in the instance registry as QObject.
    void AttachInstances() override;

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
