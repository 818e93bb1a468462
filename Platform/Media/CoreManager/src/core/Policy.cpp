#include <Korvel/Proc/PolicyDefault.h>

#include <algorithm>
#include <mutex>

namespace Korvel::Proc
{
namespace
{
// Every implementation enabled unless a flag says otherwise; nothing is restricted on Linux.
// Only pairs that differ from that default are kept, in the order first set.
class Policy final : public Korvel::RefCounted<IPolicyEx>
{
public:
    void SetFlag(const std::string& codecId, const std::string& implName, bool enabled) override
    {
        SetDisabled(codecId, implName, !enabled);
    }

    void SetDisabled(const std::string& codecId, const std::string& implName, bool disabled) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto found = Find(codecId, implName);
        if (found == m_entries.end())
        {
            if (disabled)
                m_entries.push_back({codecId, implName, true});
        }
        else if (!disabled)
        {
            m_entries.erase(found);
        }
    }

    bool IsDisabled(const std::string& codecId, const std::string& implName) const override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return Find(codecId, implName) != m_entries.end();
    }

    bool IsRestricted(const std::string&, const std::string&) const override { return false; }

    std::vector<Entry> GetEntries() const override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_entries;
    }

private:
    std::vector<Entry>::const_iterator Find(const std::string& codecId, const std::string& implName) const
    {
        return std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& entry) {
            return entry.codecId == codecId && entry.implName == implName;
        });
    }

    mutable std::mutex m_mutex;
    std::vector<Entry> m_entries;
};
}

boost::intrusive_ptr<IPolicyEx> PolicyDefault::CreateDecoderPolicy()
{
    return new Policy;
}

boost::intrusive_ptr<IPolicyEx> PolicyDefault::CreateEncoderPolicy()
{
    return new Policy;
}
}
