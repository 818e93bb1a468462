#include "Vistrel/IoCBuilder.h"

#include "../src/SettingsControllerTypes.h"

#include "Korvel/App/CodecPolicyController.h"
#include "Korvel/Core/CoreManager.h"
#include "Korvel/Proc/PolicyDefault.h"
#include "SettingsController/UnavailableAccelerationSwitch.h"
#include "SettingsManagers/IProductSettingsManager.h"

#include <gtest/gtest.h>

namespace
{
using namespace Korvel;

// The media core's policies as a test found them, put back when it ends.
class CorePolicies : public testing::Test
{
protected:
    void TearDown() override
    {
        m_core.SetEncoderPolicy(m_encoder);
        m_core.SetDecoderPolicy(m_decoder);
    }

    Core::CoreManager& m_core = Core::CoreManager::Instance();
    const boost::intrusive_ptr<Proc::IPolicyEx> m_encoder = m_core.GetEncoderPolicy();
    const boost::intrusive_ptr<Proc::IPolicyEx> m_decoder = m_core.GetDecoderPolicy();
};

// Switching an accelerator in the settings dialog installs the media core's policies and saves
// them, with the user's other codec choices, into the application store.
TEST_F(CorePolicies, TheSettingsControllersAcceleratorChangeWritesTheCodecPolicies)
{
    const auto container = Rv::CreateIoCContainer(Rv::ContainerContext());
    EXPECT_FALSE(
        std::dynamic_pointer_cast<Rv::UnavailableAccelerationSwitch>(container->resolve<Rv::IAccelerationSwitch>()));

    auto encoder = Proc::PolicyDefault::CreateEncoderPolicy();
    encoder->SetDisabled("ac3", "FFMPEG_IMPL", true);
    m_core.SetEncoderPolicy(encoder);
    m_core.SetDecoderPolicy(nullptr);
    const auto store = container->resolve<Rv::IApplicationSettingsManager>();
    const std::string key = App::CodecPolicyController::PREFIX_ENCODER + "/ac3/FFMPEG_IMPL";
    store->Remove(key);

    const auto controller = container->resolve<Rv::SettingsController>();
    controller->OnAccelerationStateChanged(1, false);
    EXPECT_TRUE(store->GetBool(key, true)) << "written before the dialog was accepted";
    controller->SaveChanges();

    EXPECT_FALSE(store->GetBool(key, true));
    EXPECT_EQ(m_core.GetEncoderPolicy(), encoder);
    EXPECT_NE(m_core.GetDecoderPolicy(), nullptr);
}
}
