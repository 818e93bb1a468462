/*
 * Keeps presets by id together with the order in which their ids were first loaded, behind one
 * mutex. LoadPresets parses outside the lock and merges under it; readers get copies of the shared
 * pointers and go through them without the lock. The tag and name queries build on GetPresets and
 * GetPreset and take no lock themselves, as the mutex is not recursive.
 */
#include <Korvel/ClientAPI/PresetStorage.h>

#include "PresetCatalogue.h"
#include "ResourceText.h"

#include <Korvel/Core/LocalizationManager.h>

#include <glog/logging.h>

#include <algorithm>
#include <map>
#include <mutex>

namespace Korvel::ClientAPI
{
const std::string PresetStorage::MESSAGE_DOMAIN = "presets";

namespace
{
using PresetList = std::vector<boost::intrusive_ptr<const Conf::IPreset>>;

class Storage final : public RefCounted<PresetStorage>
{
public:
    void LoadPresets(const ioPath& catalogue, const ioPath& userCatalogue) override
    {
        // Read and check everything first, so that a failure leaves the storage as it was.
        auto presets = Details::ParseCatalogue(Details::ReadCatalogueText(catalogue), catalogue.utf8string());
        if (!userCatalogue.empty())
        {
            auto user = Details::ParseCatalogue(Details::ReadCatalogueText(userCatalogue), userCatalogue.utf8string());
            // User presets go last, so in the merge below they win over catalogue presets with the
            // same id.
            presets.insert(presets.end(), user.begin(), user.end());
        }

        std::lock_guard<std::mutex> lock(m_mutex);
        for (auto& preset : presets)
        {
            // A known id keeps its place and only its preset changes: a, b followed by a user
            // catalogue with a, c gives the order a, b, c, with a from the user file.
            const auto known = m_byId.find(preset->GetId());
            if (known == m_byId.end())
                m_ids.push_back(preset->GetId());
            m_byId[preset->GetId()] = preset;
        }
        LOG(INFO) << __PRETTY_FUNCTION__ << ": " << presets.size() << " presets from " << catalogue.utf8string();
    }

    void SetPresetOrderer(boost::intrusive_ptr<PresetOrderer> orderer) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_orderer = std::move(orderer);
    }

    PresetList GetPresetsByTag(const std::string& tag) const override
    {
        PresetList out;
        GetPresetsByTag(tag, out);
        return out;
    }

    void GetPresetsByTag(const std::string& tag, PresetList& out) const override
    {
        // Earlier contents of out are dropped, not appended to.
        out.clear();
        for (const auto& preset : GetPresets())
        {
            const auto& tags = preset->GetTags();
            if (std::find(tags.begin(), tags.end(), tag) != tags.end())
                out.push_back(preset);
        }
    }

    PresetList GetPresets() const override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Arrange runs with the mutex held, so an orderer must not call back into this storage. It
        // must also return only ids it was given, because at() throws for an unknown one.
        const std::vector<std::string> ids = m_orderer ? m_orderer->Arrange(m_ids) : m_ids;
        PresetList presets;
        for (const std::string& id : ids)
            presets.push_back(m_byId.at(id));
        return presets;
    }

    boost::intrusive_ptr<const Conf::IPreset> GetPreset(const std::string& id) const override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto found = m_byId.find(id);
        return found == m_byId.end() ? nullptr : found->second;
    }

    std::string LocalizedName(const std::string& id) const override
    {
        // GetPreset has released the lock by the time the name is translated; the shared pointer
        // keeps the preset alive even if a load replaces it meanwhile.
        const auto preset = GetPreset(id);
        return preset ? Core::LocalizationManager::Instance().Translate(MESSAGE_DOMAIN, preset->GetName()) : id;
    }

private:
    mutable std::mutex m_mutex;
    // Holds exactly the keys of m_byId, each once; both must change together under the mutex.
    std::vector<std::string> m_ids; // catalogue order
    std::map<std::string, boost::intrusive_ptr<const Conf::IPreset>> m_byId;
    // While null, presets are listed in catalogue order.
    boost::intrusive_ptr<PresetOrderer> m_orderer;
};
}

boost::intrusive_ptr<PresetStorage> PresetStorage::Create()
{
    return new Storage;
}
}
