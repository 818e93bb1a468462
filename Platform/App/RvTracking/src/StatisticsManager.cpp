#include "Korvel/Rv/Tracking/StatisticsManager.h"

#include "XmlConfig.h"

#include "Korvel/App/ILookAndFeelManager.h"
#include "Korvel/Rv/InstanceRegistry.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <glog/logging.h>

#include <set>

namespace Korvel::Rv::Tracking
{
namespace
{
const char ATTACHED_PROPERTY[] = "_korvelStatisticsAttached";

// Watches attached widgets for their first show. Lives as long as the manager.
class ShowWatcher : public QObject
{
public:
    explicit ShowWatcher(std::function<void(QWidget*)> shown)
        : m_shown(std::move(shown))
    {
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget->isWindow())
            {
                widget->removeEventFilter(this);
                m_shown(widget);
            }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(QWidget*)> m_shown;
};
}

struct StatisticsManager::Impl
{
    std::shared_ptr<IRvTracker> tracker;
    std::shared_ptr<App::ILookAndFeelManager> lookAndFeel;
    std::shared_ptr<App::ISettingsManager> productStore;
    std::shared_ptr<App::ISettingsManager> applicationStore;
    std::shared_ptr<const void> conversion;
    std::list<FillerTypes> fillers;
    std::set<std::string> ignored;
    std::unique_ptr<ShowWatcher> watcher;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);

    void Send(const std::string& name, const std::string& key, const QString& value)
    {
        Event event(name, {{key, value.toStdString()}});
        for (FillerTypes filler : fillers)
            if (lookAndFeel && filler == FillerTypes::Locale)
                event.SetParameter("locale", lookAndFeel->GetCurrentLocale());
            else if (lookAndFeel && filler == FillerTypes::Theme)
                event.SetParameter("theme", lookAndFeel->GetCurrentTheme());
        if (tracker)
            tracker->Track(event);
    }

    bool IsIgnored(const QObject* object) const
    {
        return ignored.count(object->objectName().toStdString()) != 0;
    }
};

StatisticsManager::StatisticsManager(std::shared_ptr<IRvTracker> tracker,
                                     std::shared_ptr<App::ILookAndFeelManager> lookAndFeel,
                                     std::shared_ptr<App::ISettingsManager> productStore,
                                     std::shared_ptr<App::ISettingsManager> applicationStore,
                                     std::shared_ptr<const void> conversion, std::list<FillerTypes> fillers)
    : m_impl(new Impl{std::move(tracker), std::move(lookAndFeel), std::move(productStore),
                      std::move(applicationStore), std::move(conversion), std::move(fillers), {}, nullptr})
{
    Impl* impl = m_impl.get();
    m_impl->watcher = std::make_unique<ShowWatcher>(
        [impl](QWidget* widget) { impl->Send("WindowShown", "name", widget->objectName()); });
}

StatisticsManager::~StatisticsManager()
{
    *m_impl->alive = false;
}

void StatisticsManager::SetConfig(const std::string& config)
{
    m_impl->ignored.clear();
    for (const auto& attributes : ReadElements(config, "ignore"))
        if (const auto name = attributes.find("name"); name != attributes.end())
            m_impl->ignored.insert(name->second);
}

void StatisticsManager::AttachAllTopLevelWindows()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        AttachQObject(widget);
}

void StatisticsManager::AttachQObject(QObject* object)
{
    AttachQObject(object, nullptr);
}

void StatisticsManager::AttachQObject(QObject* object, QObject* /*context*/)
{
    if (!object || m_impl->IsIgnored(object) || object->property(ATTACHED_PROPERTY).toBool())
        return;
    object->setProperty(ATTACHED_PROPERTY, true);
    if (auto* action = qobject_cast<QAction*>(object))
    {
        Impl* impl = m_impl.get();
        std::weak_ptr<bool> alive = m_impl->alive;
        QPointer<QAction> guarded(action);
        QObject::connect(action, &QAction::triggered, action, [impl, alive, guarded] {
            if (!alive.expired() && guarded)
                impl->Send("ActionTriggered", "id", guarded->objectName());
        });
        return;
    }
    if (auto* widget = qobject_cast<QWidget*>(object))
        widget->installEventFilter(m_impl->watcher.get());
}

void StatisticsManager::AttachInstances()
{
    if (InstanceRegistry* registry = InstanceRegistry::Instance())
        for (QObject* object : registry->FindAll<QObject>())
            AttachQObject(object);
}
}
