#pragma once

#include <Korvel/RefCount.h>

#include <string>
#include <vector>

namespace Korvel::Proc
{
// Per (codec id, implementation name): whether the implementation is disabled, and whether it is
// restricted (never on Linux). The codec factory consults the installed encoder/decoder policy
// when it lists enabled implementations and when it picks one to create.
class IPolicyEx : public virtual IRefCountable
{
public:
    struct Entry
    {
        std::string codecId;
        std::string implName;
        bool disabled = false;
    };

    ~IPolicyEx() override = default;

    // Enable flag: SetFlag(codec, impl, true) enables, false disables. Same bit as SetDisabled.
    virtual void SetFlag(const std::string& codecId, const std::string& implName, bool enabled) = 0;
    virtual void SetDisabled(const std::string& codecId, const std::string& implName, bool disabled) = 0;
    virtual bool IsDisabled(const std::string& codecId, const std::string& implName) const = 0;
    virtual bool IsRestricted(const std::string& codecId, const std::string& implName) const = 0;
    // Every pair whose state differs from the policy's default, in the order first set.
    virtual std::vector<Entry> GetEntries() const = 0;
};
}
