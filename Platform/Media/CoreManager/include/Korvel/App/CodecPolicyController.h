#pragma once

#include <Korvel/Proc/IPolicyEx.h>

#include <boost/intrusive_ptr.hpp>

#include <string>

namespace Korvel::App
{
class ISettingsManager;

// Stores the user's codec-implementation choices: one bool (enabled) per pair under
// "<prefix>/<codec id>/<implementation name>"; only pairs that differ from the default are stored.
class CodecPolicyController
{
public:
    static const std::string PREFIX_DECODER; // "CodecPolicy/Decoder"
    static const std::string PREFIX_ENCODER; // "CodecPolicy/Encoder"

    // Sets the policy's flag of every stored pair; other pairs keep their state. Malformed keys
    // are skipped with a WARNING.
    static void LoadFromSettings(const boost::intrusive_ptr<Korvel::Proc::IPolicyEx>& policy, const std::string& prefix,
                                 ISettingsManager& store);
    // Replaces the stored pairs of `prefix` by the policy's pairs that differ from the default.
    static void SaveToSettings(const boost::intrusive_ptr<Korvel::Proc::IPolicyEx>& policy, const std::string& prefix,
                               ISettingsManager& store);
};
}
