#include "Common/DeviceFilter.h"
#include "Common/DeviceMonitor.h"

#include "Korvel/CaptuRE/CaptureFactory.h"

#include <gtest/gtest.h>

using namespace Korvel::Rv;
using Korvel::CaptuRE::ICaptureDevice;

namespace
{
class Device final : public Korvel::RefCounted<ICaptureDevice>
{
public:
    Device(int kind, std::string id) : m_kind(kind), m_id(std::move(id)) {}
    int GetKind() const override { return m_kind; }
    std::string GetId() const override { return m_id; }
    std::string GetName() const override { return "camera"; }

private:
    int m_kind;
    std::string m_id;
};

boost::intrusive_ptr<ICaptureDevice> Make(int kind, const std::string& id)
{
    return new Device(kind, id);
}

class Rejecting : public BaseDeviceFilter
{
public:
    Rejecting() : BaseDeviceFilter(nullptr) {}
    mutable int calls = 0;

protected:
    bool IsValidImpl(const boost::intrusive_ptr<ICaptureDevice>&) const override
    {
        ++calls;
        return false;
    }
};

class Counting : public WebCamDeviceFilter
{
public:
    using WebCamDeviceFilter::WebCamDeviceFilter;
    mutable int calls = 0;

protected:
    bool IsValidImpl(const boost::intrusive_ptr<ICaptureDevice>& device) const override
    {
        ++calls;
        return WebCamDeviceFilter::IsValidImpl(device);
    }
};
}

struct FilterCase
{
    int kind;
    const char* id;
    bool valid;
};

class WebCamRule : public testing::TestWithParam<FilterCase>
{
};

TEST_P(WebCamRule, Decides)
{
    const FilterCase& c = GetParam();
    EXPECT_EQ(WebCamDeviceFilter(nullptr).IsValid(Make(c.kind, c.id)), c.valid) << c.kind << " " << c.id;
}

INSTANTIATE_TEST_SUITE_P(Table, WebCamRule,
                         testing::Values(FilterCase{1, "", true}, FilterCase{4, "", false},
                                         FilterCase{4 | 1, "0x01140000046d0825", true},
                                         FilterCase{4, "@device:pnp:a#b#c#image", false},
                                         FilterCase{4, "@device:pnp:a#b#c#IMAGE", true},
                                         FilterCase{4, "@device:pnp:a#b#c#d#image", true},
                                         FilterCase{4, "@device:pnp:", true},
                                         FilterCase{4, "@device:PNP:a#b#c#image", true}));

TEST(DeviceFilter, NextFilterIsAskedFirstAndCanReject)
{
    auto next = std::make_shared<Rejecting>();
    Counting filter(next);
    EXPECT_FALSE(filter.IsValid(Make(4, "cam")));
    EXPECT_EQ(next->calls, 1);
    EXPECT_EQ(filter.calls, 0);
}

TEST(DeviceFilter, FilterKeepsValidDevicesInOrder)
{
    WebCamDeviceFilter filter(nullptr);
    EXPECT_TRUE(filter.Filter({}).empty());
    auto second = Make(4, "b");
    auto fourth = Make(4, "d");
    auto kept = filter.Filter({Make(4, ""), second, Make(4, "@device:pnp:1#2#3#image"), fourth});
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0], second);
    EXPECT_EQ(kept[1], fourth);
}

namespace
{
struct Observer : Korvel::CaptuRE::IDeviceMonitorObserver
{
    std::vector<std::string> events;
    void deviceArrived(const boost::intrusive_ptr<ICaptureDevice>& d) override { events.push_back("+" + d->GetId()); }
    void deviceLeft(const boost::intrusive_ptr<ICaptureDevice>& d) override { events.push_back("-" + d->GetId()); }
};
}

TEST(DeviceMonitor, ListsAndForwardsChangesOfTheCaptureLibrary)
{
    auto source = std::make_shared<Korvel::CaptuRE::FakeDeviceSource>();
    source->SetDevices({{4, "cam-1", "One", ""}, {1, "mic", "Mic", ""}});
    Korvel::CaptuRE::CaptureFactory::SetDeviceSourceForTests(source);
    {
        DeviceMonitor monitor;
        auto cameras = monitor.AvailableDevices(4);
        ASSERT_EQ(cameras.size(), 1u);
        EXPECT_EQ(cameras[0]->GetId(), "cam-1");

        Observer observer;
        monitor.RegisterEventHandler(&observer);
        source->SetDevices({{4, "cam-2", "Two", ""}, {1, "mic", "Mic", ""}});
        EXPECT_EQ(observer.events, (std::vector<std::string>{"-cam-1", "+cam-2"}));
        monitor.UnregisterEventHandler(&observer);
        source->SetDevices({});
        EXPECT_EQ(observer.events.size(), 2u);
    }
    Korvel::CaptuRE::CaptureFactory::SetDeviceSourceForTests(nullptr);
}
