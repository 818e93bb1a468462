#include "Korvel/Rv/Tracking/StatisticsManager.h"

#include <QAction>
#include <QWidget>

#include <gtest/gtest.h>

namespace
{
using namespace Korvel::Rv::Tracking;

class RecordingTracker : public IRvTracker
{
public:
    void Track(const Event& event) override
    {
        const auto& parameters = event.GetParameters();
        events.push_back(event.GetName() + " " + (parameters.empty() ? "" : parameters.begin()->second));
    }
    std::vector<std::string> events;
};

class StatisticsManagerTest : public testing::Test
{
protected:
    std::shared_ptr<RecordingTracker> m_tracker = std::make_shared<RecordingTracker>();
    StatisticsManager m_manager{m_tracker, nullptr, nullptr, nullptr, std::shared_ptr<const void>(), {}};
};

TEST_F(StatisticsManagerTest, TriggeredActionsAndFirstShowsBecomeEvents)
{
    QAction action;
    action.setObjectName("ActionAbout");
    QWidget window;
    window.setObjectName("SettingsDialog");
    m_manager.AttachQObject(&action);
    m_manager.AttachQObject(&action);
    m_manager.AttachQObject(&window);

    action.trigger();
    window.show();
    window.hide();
    window.show();

    EXPECT_EQ(m_tracker->events, (std::vector<std::string>{"ActionTriggered ActionAbout", "WindowShown SettingsDialog"}));
}

TEST_F(StatisticsManagerTest, IgnoredObjectsAndDeadObjectsAreSkipped)
{
    m_manager.SetConfig(R"(<statistics><ignore name="Hidden"/></statistics>)");
    QAction ignored;
    ignored.setObjectName("Hidden");
    m_manager.AttachQObject(&ignored);
    ignored.trigger();

    auto* transient = new QAction;
    transient->setObjectName("Transient");
    m_manager.AttachQObject(transient);
    delete transient;
    m_manager.AttachQObject(nullptr);

    EXPECT_TRUE(m_tracker->events.empty());
}
}
