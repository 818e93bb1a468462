#pragma once

#include <Korvel/Conf/IFormatCodecVideo.h>
#include <Korvel/Proc/IPolicyEx.h>

#include <boost/intrusive_ptr.hpp>

#include <string>
#include <vector>

namespace Korvel::App
{
class ISettingsManager;

// Questions about one hardware accelerator, by accelerator type or by implementation name, asked
// of the media core's codec factory (CoreManager::Instance().GetCodecFactory()). No accelerator
// exists on this platform, so every question about one answers "none".
class AccelerationHelper
{
public:
    using AcceleratorType = Conf::IFormatCodecVideo::AcceleratorType;
    using PolicyPtr = boost::intrusive_ptr<Proc::IPolicyEx>;

    // Enabled states.
    static constexpr int STATE_NONE = 0; // no codec of the accelerator is enabled (or it has none)
    static constexpr int STATE_SOME = 1;
    static constexpr int STATE_ALL = 2;

    // The decoder (encoder) codec list of the implementation is not empty.
    static bool CheckAcceleratedDecoders(AcceleratorType type);
    static bool CheckAcceleratedDecoders(const std::string& implName);
    static bool CheckAcceleratedEncoders(AcceleratorType type);
    static bool CheckAcceleratedEncoders(const std::string& implName);
    static bool IsAcceleratedDecoderSupported(AcceleratorType type);
    static bool IsAcceleratedDecoderSupported(const std::string& implName);
    static bool IsAcceleratedEncoderSupported(AcceleratorType type);
    static bool IsAcceleratedEncoderSupported(const std::string& implName);
    static bool IsAcceleratorSupported(AcceleratorType type);
    static bool IsAcceleratorSupported(const std::string& implName);

    // The implementation is among the available decoder (encoder) implementations.
    static bool IsAcceleratedDecoderAvailable(AcceleratorType type);
    static bool IsAcceleratedDecoderAvailable(const std::string& implName);
    static bool IsAcceleratedEncoderAvailable(AcceleratorType type);
    static bool IsAcceleratedEncoderAvailable(const std::string& implName);
    static bool IsAcceleratorAvailable(AcceleratorType type);
    static bool IsAcceleratorAvailable(const std::string& implName);

    // STATE_NONE, STATE_SOME or STATE_ALL under the given policies.
    static int IsAcceleratorEnabled(AcceleratorType type, const PolicyPtr& encoderPolicy, const PolicyPtr& decoderPolicy);
    static int IsAcceleratorEnabled(const std::string& implName, const PolicyPtr& encoderPolicy,
                                    const PolicyPtr& decoderPolicy);

    static bool SupportCanBeImproved(AcceleratorType type);
    static bool SupportCanBeImproved(const std::string& implName);
    static bool NeedsToUpdateDriver(AcceleratorType type);
    static bool NeedsToUpdateDriver(const std::string& implName);
    static bool AccelerationNeedSetupElsewere(AcceleratorType type);
    static bool AccelerationNeedSetupElsewere(const std::string& implName);

    // The enabled state from the codec lists of an implementation: each encoder codec asked of the
    // encoder policy, each decoder codec of the decoder policy; STATE_NONE when both lists are empty.
    static int EnabledState(const std::string& implName, const std::vector<std::string>& encoderCodecs,
                            const std::vector<std::string>& decoderCodecs, const PolicyPtr& encoderPolicy,
                            const PolicyPtr& decoderPolicy);
    // Whether some codec of the lists is not restricted by its policy; false for empty lists.
    static bool AnyUnrestricted(const std::string& implName, const std::vector<std::string>& encoderCodecs,
                                const std::vector<std::string>& decoderCodecs, const PolicyPtr& encoderPolicy,
                                const PolicyPtr& decoderPolicy);
};
}

namespace Korvel::Rv
{
using AcceleratorType = Conf::IFormatCodecVideo::AcceleratorType;

// Enabled state 0, 1 or 2 under the given policies (callers treat anything but 0 as on).
int IsAcceleratorEnabled(AcceleratorType type, boost::intrusive_ptr<Proc::IPolicyEx> encoderPolicy,
                         boost::intrusive_ptr<Proc::IPolicyEx> decoderPolicy);
// Some encoder or decoder codec has the type's implementation; the bool has no effect.
bool IsAcceleratorAvailable(AcceleratorType type, bool);
// At least one encoder or decoder codec of the implementation is not restricted by its policy.
bool IsAcceleratorAvailableAndNotRestricted(AcceleratorType type, boost::intrusive_ptr<Proc::IPolicyEx> encoderPolicy,
                                            boost::intrusive_ptr<Proc::IPolicyEx> decoderPolicy);
// Always false.
bool NeedsToUpdateDriver(AcceleratorType type);
// Switches the accelerator in the media core's current encoder and decoder policies, installs them
// (decoder first) and stores them in `settings` (decoder prefix first).
void SetAccelerationEnabled(AcceleratorType type, bool enabled, App::ISettingsManager& settings);
}
