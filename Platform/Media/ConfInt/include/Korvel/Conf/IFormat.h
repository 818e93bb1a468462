#pragma once

#include <Korvel/Core/Property.h>
#include <Korvel/RefCount.h>

#include <string>

namespace Korvel::Conf
{
// Base of the media descriptions (container, video codec, audio codec). A description is a
// property tree (its "own property") plus a free-form metadata tree of name/text pairs that
// containers and streams carry into the written file.
//
// Tag values live in the own property and are addressed by the TAG_ constants of the derived
// interfaces: desc[TAG_BITRATE] = std::int64_t(8000000);
class IFormat : public virtual IRefCountable
{
public:
    ~IFormat() override = default;

    // The whole own property tree.
    virtual const Core::Property& GetProperty() const = 0;
    // Replaces the own property tree (the node's name is kept as given).
    virtual void SetProperty(const Core::Property& property) = 0;

    // The child `key` of the own property. The non-const form creates a missing child (so that
    // desc[key] = value works on a fresh description); the const form throws
    // Korvel::Core::PropertyException for a missing child.
    virtual Core::Property& operator[](const std::string& key) = 0;
    virtual const Core::Property& operator[](const std::string& key) const = 0;
    virtual bool HasTag(const std::string& key) const = 0;
    // Removes the child `key`; false when there was none.
    virtual bool RemoveTag(const std::string& key) = 0;

    // Free-form metadata: every child is a text value whose name is the metadata key.
    virtual const Core::Property& GetMetadata() const = 0;
    virtual void SetMetadata(const Core::Property& metadata) = 0;
    // Sets one metadata entry, replacing an existing entry of that key.
    virtual void SetMetadataValue(const std::string& key, const std::string& value) = 0;

    // Typed read of a tag of the own property; `fallback` when the tag is absent.
    // A present tag of another type throws Korvel::Core::WrongTypeIsRequested.
    template <class T>
    T GetTag(const std::string& key, T fallback) const
    {
        return HasTag(key) ? Core::GetValue<T>((*this)[key]) : fallback;
    }
};
}
