#include <Korvel/App/CodecPolicyController.h>

#include <Korvel/App/ISettingsManager.h>

#include <glog/logging.h>

namespace Korvel::App
{
const std::string CodecPolicyController::PREFIX_DECODER = "CodecPolicy/Decoder";
const std::string CodecPolicyController::PREFIX_ENCODER = "CodecPolicy/Encoder";

void CodecPolicyController::LoadFromSettings(const boost::intrusive_ptr<Korvel::Proc::IPolicyEx>& policy,
                                             const std::string& prefix, ISettingsManager& store)
{
    if (!policy)
        return;
    for (const std::string& key : store.GetGroupKeys(prefix))
    {
        const std::size_t slash = key.find('/');
        if (slash == std::string::npos || slash == 0 || slash + 1 == key.size()
            || key.find('/', slash + 1) != std::string::npos)
        {
            LOG(WARNING) << __PRETTY_FUNCTION__ << ": ignoring the malformed policy key " << prefix << "/" << key;
            continue;
        }
        policy->SetFlag(key.substr(0, slash), key.substr(slash + 1), store.GetBool(prefix + "/" + key, true));
    }
}

void CodecPolicyController::SaveToSettings(const boost::intrusive_ptr<Korvel::Proc::IPolicyEx>& policy,
                                           const std::string& prefix, ISettingsManager& store)
{
    if (!policy)
        return;
    for (const std::string& key : store.GetGroupKeys(prefix))
        store.Remove(prefix + "/" + key);
    for (const auto& entry : policy->GetEntries())
        store.SetBool(prefix + "/" + entry.codecId + "/" + entry.implName, !entry.disabled);
}
}
