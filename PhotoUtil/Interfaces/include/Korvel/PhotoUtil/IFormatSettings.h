#pragma once

// Encoder options of one still-image save format (JPEG quality, TIFF compression), created by
// class identifier and pushed into a codec description before encoding.

#include <Korvel/PhotoUtil/ISerializer.h>

#include <Korvel/Conf/IFormatCodecVideo.h>
#include <Korvel/RefCount.h>

#include <boost/intrusive_ptr.hpp>

#include <string>
#include <vector>

namespace Korvel::PhotoUtil
{

class IFormatSettings : public virtual IRefCountable, public virtual ISerializableBase
{
public:
    using Ptr = boost::intrusive_ptr<IFormatSettings>;

    // Writes the option into the codec description's parameters.
    virtual void UpdateFormatCodec(boost::intrusive_ptr<Conf::IFormatCodecVideo>& codec) const = 0;
    // Replaces the option by the user's stored default for the format (kept when none is stored).
    virtual void SetDefaultValue(const std::string& formatName) = 0;
    // Takes the option over from settings of another class that stand in for these.
    virtual bool CopyFromReplacement(const Ptr& other);
    virtual Ptr Clone() const = 0;
    // Equal: same class identifier and value. Order: by class identifier, then by value.
    virtual bool operator==(const IFormatSettings& other) const = 0;
    virtual bool operator<(const IFormatSettings& other) const = 0;

    // A new default object of the registered class; PhotoUtilException for an unknown identifier.
    static Ptr CreateFormatSettings(std::string classId);
    // Replaces the entry of the same class identifier, else appends.
    static void SetFormatSetting(std::vector<Ptr>& list, const Ptr& item);
    static std::vector<Ptr> CloneSettings(const std::vector<Ptr>& list);

    static const std::string FORMAT_SETTINGS; // "FormatSettingsCollection"
    static const std::string FORMAT_SETTING;  // "FormatSetting"
};

} // namespace Korvel::PhotoUtil
