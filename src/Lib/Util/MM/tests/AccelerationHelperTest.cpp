/*
 * Checks how accelerator state is derived from encoder and decoder policies, and how the public
 * functions behave where no accelerator exists. The first test passes policies and codec lists in
 * directly, so it needs no hardware. The second goes through the shared CoreManager, where
 * switching acceleration installs the policies that it then reads back.
 */
#include <UtilMM/AccelerationHelper.h>

#include <Korvel/App/CodecPolicyController.h>
#include <Korvel/App/MemorySettingsManager.h>
#include <Korvel/Core/CoreManager.h>
#include <Korvel/Proc/PolicyDefault.h>

#include <gtest/gtest.h>

using Korvel::App::AccelerationHelper;
using Korvel::Conf::IFormatCodecVideo;
using Korvel::Proc::PolicyDefault;

namespace
{
const IFormatCodecVideo::AcceleratorType TYPES[] = {IFormatCodecVideo::ACCELERATOR_CUDA, IFormatCodecVideo::ACCELERATOR_NVENC,
                                                    IFormatCodecVideo::ACCELERATOR_QSV, IFormatCodecVideo::ACCELERATOR_AMF};
}

// The steps build on each other, because the policies keep every codec disabled so far. Three
// enabled entries give 2, two give 1 and none gives 0, so the result is not a plain total over
// both lists.
TEST(AccelerationHelperTest, EnabledStateCountsCodecsNotDisabled)
{
    const auto encoder = PolicyDefault::CreateEncoderPolicy();
    const auto decoder = PolicyDefault::CreateDecoderPolicy();
    const std::vector<std::string> encoders{"h264", "hevc"};
    const std::vector<std::string> decoders{"h264"};
    EXPECT_EQ(AccelerationHelper::EnabledState("NVENC_IMPL", encoders, decoders, encoder, decoder), 2);
    encoder->SetDisabled("hevc", "NVENC_IMPL", true);
    EXPECT_EQ(AccelerationHelper::EnabledState("NVENC_IMPL", encoders, decoders, encoder, decoder), 1);
    encoder->SetDisabled("h264", "NVENC_IMPL", true);
    decoder->SetDisabled("h264", "NVENC_IMPL", true);
    EXPECT_EQ(AccelerationHelper::EnabledState("NVENC_IMPL", encoders, decoders, encoder, decoder), 0);
    // With no codecs to look at, the state is the same as with all of them disabled.
    EXPECT_EQ(AccelerationHelper::EnabledState("NVENC_IMPL", {}, {}, encoder, decoder), 0);

    // All three entries are disabled by now, yet this is still true: disabling a codec does not
    // count as restricting it.
    EXPECT_TRUE(AccelerationHelper::AnyUnrestricted("NVENC_IMPL", encoders, decoders, encoder, decoder));
    EXPECT_FALSE(AccelerationHelper::AnyUnrestricted("NVENC_IMPL", {}, {}, encoder, decoder));
    // Policies not installed yet count as the defaults.
    EXPECT_EQ(AccelerationHelper::EnabledState("NVENC_IMPL", encoders, decoders, nullptr, nullptr), 2);
}

// This platform has no accelerator: every type reports none, and switching changes nothing but is
// still installed and stored.
TEST(AccelerationHelperTest, NoAcceleratorOnThisPlatform)
{
    auto& core = Korvel::Core::CoreManager::Instance();
    // One store serves all types and both switch directions, so the checks after the loop cover
    // all eight calls.
    Korvel::App::MemorySettingsManager store;
    for (const auto type : TYPES)
    {
        // New policies for each type, so these checks do not depend on what the switching below
        // installs in the core.
        const auto encoder = PolicyDefault::CreateEncoderPolicy();
        const auto decoder = PolicyDefault::CreateDecoderPolicy();
        EXPECT_EQ(Korvel::Rv::IsAcceleratorEnabled(type, encoder, decoder), 0);
        EXPECT_FALSE(Korvel::Rv::IsAcceleratorAvailable(type, false));
        EXPECT_FALSE(Korvel::Rv::IsAcceleratorAvailable(type, true));
        EXPECT_FALSE(Korvel::Rv::IsAcceleratorAvailableAndNotRestricted(type, encoder, decoder));
        EXPECT_FALSE(Korvel::Rv::NeedsToUpdateDriver(type));
        EXPECT_FALSE(AccelerationHelper::IsAcceleratorSupported(type));
        EXPECT_FALSE(AccelerationHelper::IsAcceleratorAvailable(type));
        EXPECT_FALSE(AccelerationHelper::IsAcceleratedEncoderSupported(type));
        EXPECT_FALSE(AccelerationHelper::IsAcceleratedDecoderAvailable(type));
        EXPECT_FALSE(AccelerationHelper::SupportCanBeImproved(type));
        EXPECT_FALSE(AccelerationHelper::AccelerationNeedSetupElsewere(type));

        // Enables first and then disables, so each type ends switched off and even that must leave
        // nothing in the store.
        for (const bool enabled : {true, false})
        {
            Korvel::Rv::SetAccelerationEnabled(type, enabled, store);
            // Asserted rather than expected, because the next check hands both policies on.
            ASSERT_TRUE(core.GetEncoderPolicy());
            ASSERT_TRUE(core.GetDecoderPolicy());
            EXPECT_EQ(Korvel::Rv::IsAcceleratorEnabled(type, core.GetEncoderPolicy(), core.GetDecoderPolicy()), 0);
        }
    }
    // Nothing differs from the defaults, so nothing is stored under the prefixes.
    EXPECT_FALSE(store.ContainsGroup(Korvel::App::CodecPolicyController::PREFIX_ENCODER));
    EXPECT_FALSE(store.ContainsGroup(Korvel::App::CodecPolicyController::PREFIX_DECODER));
}
