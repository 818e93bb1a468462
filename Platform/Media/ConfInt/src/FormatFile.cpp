/*
 * Implements the container side of an output format as a property tree, where the accessors read
 * and write tags through FormatImpl.
 */
#include "FormatBase.h"

#include <Korvel/Conf/IFormatFile.h>

namespace Korvel::Conf
{
namespace
{
class FormatFile final : public Details::FormatImpl<IFormatFile>
{
    KORVEL_REFCOUNT_IMPL

public:
    boost::intrusive_ptr<IFormatFile> Clone() const override { return new FormatFile(*this); }

    std::string GetContainer() const override { return GetTag<std::string>(TAG_CONTAINER, std::string()); }
    void SetContainer(const std::string& name) override { (*this)[TAG_CONTAINER] = name; }

    // Empty text removes the tag instead of storing an empty value.
    void SetKorvelSpecificMetadata(const std::string& text) override
    {
        if (text.empty())
            RemoveTag(TAG_KORVEL_SPECIFIC_METADATA);
        else
            (*this)[TAG_KORVEL_SPECIFIC_METADATA] = text;
    }
    std::string GetKorvelSpecificMetadata() const override
    {
        return GetTag<std::string>(TAG_KORVEL_SPECIFIC_METADATA, std::string());
    }
    // Tests the text and not the tag, so an empty value written straight into the tree also counts
    // as absent.
    bool ExistsKorvelSpecificMetadata() const override { return !GetKorvelSpecificMetadata().empty(); }
};
}

boost::intrusive_ptr<IFormatFile> IFormatFile::Create()
{
    return new FormatFile();
}
}
