#pragma once

#include <Korvel/Conf/IPropertyConstraint.h>
#include <Korvel/Core/Property.h>
#include <Korvel/RefCount.h>

#include <boost/intrusive_ptr.hpp>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Korvel::Conf
{
// A rule ties two properties together: each side names a property path (joined with
// Core::Property::SEPARATOR) and the values that side accepts while the rule holds.
struct PropertyRule
{
    struct Side
    {
        std::string path;
        boost::intrusive_ptr<const IPropertyConstraint> constraint;
    };

    Side first;
    Side second;
};

// What one codec, container or filter accepts (see CreateDataHelper).
class IDataHelper : public virtual IRefCountable
{
public:
    using Constraints = std::map<std::string, boost::intrusive_ptr<const IPropertyConstraint>>;
    using Rules = std::vector<std::pair<std::string, PropertyRule>>;

    ~IDataHelper() override = default;

    // A codec: its default description (an own-property tree of IFormatCodecVideo/Audio).
    // A container: its default settings (TAG_CONTAINER and IPreset::KEY_STREAMS, one stream entry
    // per media type the container holds, with the default codec). A filter: its default settings node.
    virtual const Core::Property& GetProperty() const = 0;
    // Allowed values keyed by tag, or by a SEPARATOR-joined path.
    virtual const Constraints& GetPropertyConstraints() const = 0;
    virtual const Rules& GetRules() const = 0;
    // Brings a description to values this object accepts: numbers outside a range are clamped,
    // values missing from a list become the nearest (numbers) or the first (texts, enumerations
    // such as pixel formats) entry; a container replaces a codec id it cannot hold by its default
    // codec of that media type, or by IFormatCodec::CODEC_ID_NONE when it holds no stream of that
    // type. Keys the description does not hold stay absent, and values meaning "as the source" or
    // "not configured" (frame rate 0/1 or MARK_USE_ORIGINAL_FRAMERATE, PIX_FMT_NONE, sample rate
    // -1, sample format "none", layout "unknown") stay as they are.
    virtual void Correct(Core::Property& description) const = 0;
};
}
