/*
 * Answers questions about accelerators by looking up an implementation name in the codec factory's
 * lists and, where policies matter, asking them about each listed codec. The forms that take an
 * accelerator type translate it to the name and call the form that takes a name. EnabledState and
 * AnyUnrestricted share Count and work on lists handed in, so they need no codec factory. The
 * functions in Korvel::Rv build on the helper, except SetAccelerationEnabled, which changes the
 * policies of the CoreManager and saves them.
 */
#include <UtilMM/AccelerationHelper.h>

#include <Korvel/App/CodecPolicyController.h>
#include <Korvel/App/ISettingsManager.h>
#include <Korvel/Core/CoreManager.h>
#include <Korvel/Proc/PolicyDefault.h>

#include <algorithm>

namespace Korvel::App
{
namespace
{
// Fetched anew for each question and not cached, so an answer reflects the factory the CoreManager
// has at that moment. The returned pointer holds a reference while the caller uses it.
boost::intrusive_ptr<Proc::ICodecFactory> Codecs()
{
    return Core::CoreManager::Instance().GetCodecFactory();
}

std::string ImplName(AccelerationHelper::AcceleratorType type)
{
    return Conf::AcceleratorTypeToImplName(type);
}

bool Contains(const std::vector<std::string>& list, const std::string& value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Codecs of the lists for which `answer(policy, codec)` holds. A missing policy is the default
// one: nothing disabled, nothing restricted.
template <class Answer>
std::size_t Count(const std::vector<std::string>& encoderCodecs, const std::vector<std::string>& decoderCodecs,
                  const AccelerationHelper::PolicyPtr& encoderPolicy, const AccelerationHelper::PolicyPtr& decoderPolicy,
                  Answer answer)
{
    // Each side falls back on its own, so one given policy can be combined with one default
    // policy. The local pointers keep a newly created default alive until the counting is done.
    const auto encoder = encoderPolicy ? encoderPolicy : Proc::PolicyDefault::CreateEncoderPolicy();
    const auto decoder = decoderPolicy ? decoderPolicy : Proc::PolicyDefault::CreateDecoderPolicy();
    std::size_t count = 0;
    // Decoder codecs are asked of the decoder policy only, encoder codecs of the encoder policy
    // only. A codec in both lists is counted once per list, so the largest result is the sum of
    // both list sizes.
    for (const std::string& codec : decoderCodecs)
        count += answer(*decoder, codec) ? 1 : 0;
    for (const std::string& codec : encoderCodecs)
        count += answer(*encoder, codec) ? 1 : 0;
    return count;
}
}

int AccelerationHelper::EnabledState(const std::string& implName, const std::vector<std::string>& encoderCodecs,
                                     const std::vector<std::string>& decoderCodecs, const PolicyPtr& encoderPolicy,
                                     const PolicyPtr& decoderPolicy)
{
    // Without this exit, two empty lists would satisfy the comparison below (0 == 0 + 0) and
    // report STATE_ALL for an accelerator without codecs.
    if (encoderCodecs.empty() && decoderCodecs.empty())
        return STATE_NONE;
    const std::size_t enabled = Count(encoderCodecs, decoderCodecs, encoderPolicy, decoderPolicy,
                                      [&](const Proc::IPolicyEx& policy, const std::string& codec) {
                                          return !policy.IsDisabled(codec, implName);
                                      });
    // With two encoder codecs and one decoder codec, 3 enabled gives STATE_ALL, 1 or 2 gives
    // STATE_SOME and 0 gives STATE_NONE.
    if (enabled == encoderCodecs.size() + decoderCodecs.size())
        return STATE_ALL;
    return enabled > 0 ? STATE_SOME : STATE_NONE;
}

bool AccelerationHelper::AnyUnrestricted(const std::string& implName, const std::vector<std::string>& encoderCodecs,
                                         const std::vector<std::string>& decoderCodecs, const PolicyPtr& encoderPolicy,
                                         const PolicyPtr& decoderPolicy)
{
    // Empty lists need no exit of their own here: the count is 0 and the answer false.
    return Count(encoderCodecs, decoderCodecs, encoderPolicy, decoderPolicy,
                 [&](const Proc::IPolicyEx& policy, const std::string& codec) {
                     return !policy.IsRestricted(codec, implName);
                 })
           > 0;
}

bool AccelerationHelper::CheckAcceleratedDecoders(const std::string& implName)
{
    return !Codecs()->GetDecoderCodecsForImpl(implName).empty();
}

bool AccelerationHelper::CheckAcceleratedEncoders(const std::string& implName)
{
    return !Codecs()->GetEncoderCodecsForImpl(implName).empty();
}

// Supported is the same question as the matching Check function: the implementation has at least
// one codec.
bool AccelerationHelper::IsAcceleratedDecoderSupported(const std::string& implName)
{
    return CheckAcceleratedDecoders(implName);
}

bool AccelerationHelper::IsAcceleratedEncoderSupported(const std::string& implName)
{
    return CheckAcceleratedEncoders(implName);
}

// One direction is enough; the encoder list is fetched only when the decoder list is empty.
bool AccelerationHelper::IsAcceleratorSupported(const std::string& implName)
{
    return CheckAcceleratedDecoders(implName) || CheckAcceleratedEncoders(implName);
}

// Searches the list of implementation names, not the codec list of one implementation as the Check
// functions do, so the two answers come from different data.
bool AccelerationHelper::IsAcceleratedDecoderAvailable(const std::string& implName)
{
    return Contains(Codecs()->GetAvailableDecoderImpls(false), implName);
}

bool AccelerationHelper::IsAcceleratedEncoderAvailable(const std::string& implName)
{
    return Contains(Codecs()->GetAvailableEncoderImpls(false), implName);
}

bool AccelerationHelper::IsAcceleratorAvailable(const std::string& implName)
{
    return IsAcceleratedDecoderAvailable(implName) || IsAcceleratedEncoderAvailable(implName);
}

int AccelerationHelper::IsAcceleratorEnabled(const std::string& implName, const PolicyPtr& encoderPolicy,
                                             const PolicyPtr& decoderPolicy)
{
    // Held in a local so that both codec lists come from the same factory object.
    const auto codecs = Codecs();
    // Encoder arguments come before decoder arguments in both pairs. The two lists have the same
    // type, as have the two policies, so a swapped pair would still compile.
    return EnabledState(implName, codecs->GetEncoderCodecsForImpl(implName), codecs->GetDecoderCodecsForImpl(implName),
                        encoderPolicy, decoderPolicy);
}

// This question and the two after it have a fixed answer: the name is ignored and the factory is
// not asked.
bool AccelerationHelper::SupportCanBeImproved(const std::string&)
{
    return false;
}

bool AccelerationHelper::NeedsToUpdateDriver(const std::string&)
{
    return false;
}

bool AccelerationHelper::AccelerationNeedSetupElsewere(const std::string&)
{
    return false;
}

// The forms with an accelerator type ask with its implementation name.
bool AccelerationHelper::CheckAcceleratedDecoders(AcceleratorType type)
{
    // ImplName returns a std::string, which selects the overload that takes a name; passing the
    // type on would make the function call itself.
    return CheckAcceleratedDecoders(ImplName(type));
}
bool AccelerationHelper::CheckAcceleratedEncoders(AcceleratorType type)
{
    return CheckAcceleratedEncoders(ImplName(type));
}
bool AccelerationHelper::IsAcceleratedDecoderSupported(AcceleratorType type)
{
    return IsAcceleratedDecoderSupported(ImplName(type));
}
bool AccelerationHelper::IsAcceleratedEncoderSupported(AcceleratorType type)
{
    return IsAcceleratedEncoderSupported(ImplName(type));
}
bool AccelerationHelper::IsAcceleratorSupported(AcceleratorType type)
{
    return IsAcceleratorSupported(ImplName(type));
}
bool AccelerationHelper::IsAcceleratedDecoderAvailable(AcceleratorType type)
{
    return IsAcceleratedDecoderAvailable(ImplName(type));
}
bool AccelerationHelper::IsAcceleratedEncoderAvailable(AcceleratorType type)
{
    return IsAcceleratedEncoderAvailable(ImplName(type));
}
bool AccelerationHelper::IsAcceleratorAvailable(AcceleratorType type)
{
    return IsAcceleratorAvailable(ImplName(type));
}
int AccelerationHelper::IsAcceleratorEnabled(AcceleratorType type, const PolicyPtr& encoderPolicy,
                                             const PolicyPtr& decoderPolicy)
{
    return IsAcceleratorEnabled(ImplName(type), encoderPolicy, decoderPolicy);
}
bool AccelerationHelper::SupportCanBeImproved(AcceleratorType type)
{
    return SupportCanBeImproved(ImplName(type));
}
bool AccelerationHelper::NeedsToUpdateDriver(AcceleratorType type)
{
    return NeedsToUpdateDriver(ImplName(type));
}
bool AccelerationHelper::AccelerationNeedSetupElsewere(AcceleratorType type)
{
    return AccelerationNeedSetupElsewere(ImplName(type));
}
}

namespace Korvel::Rv
{
int IsAcceleratorEnabled(AcceleratorType type, boost::intrusive_ptr<Proc::IPolicyEx> encoderPolicy,
                         boost::intrusive_ptr<Proc::IPolicyEx> decoderPolicy)
{
    return App::AccelerationHelper::IsAcceleratorEnabled(type, encoderPolicy, decoderPolicy);
}

// Looks at the codec lists, like the helper's IsAcceleratorSupported. The helper's function of the
// same name searches the implementation names instead, so the two are not interchangeable.
bool IsAcceleratorAvailable(AcceleratorType type, bool)
{
    return App::AccelerationHelper::CheckAcceleratedEncoders(type)
           || App::AccelerationHelper::CheckAcceleratedDecoders(type);
}

bool IsAcceleratorAvailableAndNotRestricted(AcceleratorType type, boost::intrusive_ptr<Proc::IPolicyEx> encoderPolicy,
                                            boost::intrusive_ptr<Proc::IPolicyEx> decoderPolicy)
{
    // The same name selects the codec lists and is then put to the policies with each codec, so it
    // has to be identical in both places.
    const std::string implName = Conf::AcceleratorTypeToImplName(type);
    const auto codecs = Core::CoreManager::Instance().GetCodecFactory();
    return App::AccelerationHelper::AnyUnrestricted(implName, codecs->GetEncoderCodecsForImpl(implName),
                                                    codecs->GetDecoderCodecsForImpl(implName), encoderPolicy,
                                                    decoderPolicy);
}

bool NeedsToUpdateDriver(AcceleratorType type)
{
    return App::AccelerationHelper::NeedsToUpdateDriver(type);
}

// Both policies are changed completely before either is installed, and both are installed before
// the settings are written. Entries of other implementations are not touched. For an
// implementation without codecs no entry changes, but the policies are still installed and saved.
void SetAccelerationEnabled(AcceleratorType type, bool enabled, App::ISettingsManager& settings)
{
    const std::string implName = Conf::AcceleratorTypeToImplName(type);
    Core::CoreManager& core = Core::CoreManager::Instance();
    const auto codecs = core.GetCodecFactory();
    // Before the composition root installs policies, the defaults are switched and installed.
    auto encoderPolicy = core.GetEncoderPolicy();
    if (!encoderPolicy)
        encoderPolicy = Proc::PolicyDefault::CreateEncoderPolicy();
    auto decoderPolicy = core.GetDecoderPolicy();
    if (!decoderPolicy)
        decoderPolicy = Proc::PolicyDefault::CreateDecoderPolicy();

    // The policy stores the opposite of the argument: enabled true records disabled false. Every
    // codec of the implementation gets the same value, so a mixed state (STATE_SOME) ends here.
    for (const std::string& codec : codecs->GetEncoderCodecsForImpl(implName))
        encoderPolicy->SetDisabled(codec, implName, !enabled);
    for (const std::string& codec : codecs->GetDecoderCodecsForImpl(implName))
        decoderPolicy->SetDisabled(codec, implName, !enabled);

    core.SetDecoderPolicy(decoderPolicy);
    core.SetEncoderPolicy(encoderPolicy);
    // One function saves both policies; the prefix is what tells their entries apart in the
    // settings, so each has to go with its own policy.
    App::CodecPolicyController::SaveToSettings(decoderPolicy, App::CodecPolicyController::PREFIX_DECODER, settings);
    App::CodecPolicyController::SaveToSettings(encoderPolicy, App::CodecPolicyController::PREFIX_ENCODER, settings);
}
}
