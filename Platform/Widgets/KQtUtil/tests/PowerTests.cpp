/*
 * Checks that the sleep and turn-off helpers pass the request to the power backend, and that a
 * refusal is both logged as an error and shown in an alert. The fixture swaps in a counting
 * backend and a responder that records alerts, so no test sleeps the machine or waits for a click.
 */
#include "Korvel/Util/Power.h"

#include "Korvel/App/IPowerBackend.h"
#include "Korvel/Testing/LogCapture.h"
#include "Korvel/Util/AlertBox.h"
#include "Korvel/Util/ModalResponder.h"

#include <gtest/gtest.h>

namespace
{
// Never touches the machine: answers each request as told and counts it.
class RecordingBackend : public Korvel::App::IPowerBackend
{
public:
    int Inhibit(const QString&, const QString&, const QString&) override { return -1; }
    void ReleaseInhibitor(int) override {}
    // The comma operator counts the call first and then returns accept, so refused requests are
    // counted too.
    bool Suspend() override { return ++suspends, accept; }
    bool PowerOff() override { return ++powerOffs, accept; }
    bool accept = true;
    int suspends = 0;
    int powerOffs = 0;
};

class PowerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Korvel::App::SetPowerBackendForTests(m_backend);
        // Answering Ok at once keeps a failure alert from blocking the test in its own loop.
        Korvel::Util::ModalResponder::Set([this](const Korvel::Util::ModalRequest& request) {
            m_alerts.push_back(request);
            return std::optional<Korvel::Util::ModalAnswer>(Korvel::Util::ModalAnswer::Button(QMessageBox::Ok));
        });
    }
    void TearDown() override
    {
        // Both replacements are process-wide, and the responder captures this fixture, so it must
        // be gone before the fixture is destroyed.
        Korvel::App::SetPowerBackendForTests(nullptr);
        Korvel::Util::ModalResponder::Reset();
    }

    std::shared_ptr<RecordingBackend> m_backend = std::make_shared<RecordingBackend>();
    std::vector<Korvel::Util::ModalRequest> m_alerts;
};

TEST_F(PowerTest, SleepAndTurnOffGoThroughThePowerBackendSilentlyWhenAccepted)
{
    Korvel::Testing::LogCapture log;
    Korvel::Util::HibernateSystem();
    Korvel::Util::TurnOffSystem();
    EXPECT_EQ(1, m_backend->suspends);
    EXPECT_EQ(1, m_backend->powerOffs);
    EXPECT_TRUE(m_alerts.empty());
    EXPECT_TRUE(log.Texts(google::GLOG_ERROR).empty());
}

TEST_F(PowerTest, ARefusedPowerActionIsLoggedAndShownToTheUser)
{
    // Both actions are refused, and each must give its own log entry and its own alert, in the
    // order of the calls.
    m_backend->accept = false;
    Korvel::Testing::LogCapture log;
    Korvel::Util::HibernateSystem();
    Korvel::Util::TurnOffSystem();
    EXPECT_EQ(log.Texts(google::GLOG_ERROR).size(), 2u);
    ASSERT_EQ(m_alerts.size(), 2u);
    EXPECT_EQ(m_alerts[0].level, Korvel::Util::AlertBox::Error);
    EXPECT_EQ(m_alerts[0].text, "The computer could not be put to sleep.");
    EXPECT_EQ(m_alerts[1].text, "The computer could not be turned off.");
}
}
