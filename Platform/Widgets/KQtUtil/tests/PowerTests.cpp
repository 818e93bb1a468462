#include "Korvel/Util/Power.h"

#include "Korvel/App/IPowerBackend.h"

#include <gtest/gtest.h>

namespace
{
class RecordingBackend : public Korvel::App::IPowerBackend
{
public:
    int Inhibit(const QString&, const QString&, const QString&) override { return -1; }
    void ReleaseInhibitor(int) override {}
    bool Suspend() override { return ++suspends, true; }
    bool PowerOff() override { return ++powerOffs, false; }
    int suspends = 0;
    int powerOffs = 0;
};
}

TEST(PowerTest, SleepAndTurnOffGoThroughThePowerBackend)
{
    auto backend = std::make_shared<RecordingBackend>();
    Korvel::App::SetPowerBackendForTests(backend);
    Korvel::Util::HibernateSystem();
    Korvel::Util::TurnOffSystem();
    Korvel::App::SetPowerBackendForTests(nullptr);
    EXPECT_EQ(1, backend->suspends);
    EXPECT_EQ(1, backend->powerOffs);
}
