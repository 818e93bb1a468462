/*
 * Implements the save settings of the image formats, each an object with a class identifier and
 * one value. CreateFormatSettings makes an object with default values through the registry;
 * SetDefaultValue can then replace the value with the one in the application's store, and
 * UpdateFormatCodec writes it into a codec's parameter tree. Serialize and Deserialize carry the
 * same value through a serializer. Lists of settings are keyed by class identifier, which also
 * comes first when two objects are compared.
 */
#include <Korvel/PhotoUtil/FormatSettings.h>

#include <Korvel/PhotoUtil/PhotoUtilException.h>
#include <Korvel/PhotoUtil/Settings.h>

#include "FormatSettingsRegistry.h"

#include <Korvel/App/Application.h>
#include <Korvel/App/ISettingsManager.h>
#include <Korvel/Core/Property.h>

namespace Korvel::PhotoUtil
{
namespace
{
// The application's settings store, or null without an application object or store.
std::shared_ptr<App::ISettingsManager> ApplicationStore()
{
    App::Application* application = App::Application::Instance();
    return application ? application->GetSettingsManager() : nullptr;
}

// For format "TIFF" and option "compression_algo" the key is
// "FormatSaveSettings_TIFFcompression_algo".
std::string StoredKey(const std::string& formatName, const std::string& option)
{
    return Settings::Name(formatName, option, Settings::FORMAT_SAVE_SETTINGS);
}

// Same class identifier: the other is of this class too, and the values decide.
template <class Settings, class Value>
int CompareTo(const Settings& self, const IFormatSettings& other, Value Settings::*value)
{
    // Different classes are ordered by identifier alone, so any JPEG settings come before any TIFF
    // settings whatever their values. Returning here also keeps the reference cast below from
    // throwing std::bad_cast on an unrelated class.
    if (self.GetClassId() != other.GetClassId())
        return self.GetClassId() < other.GetClassId() ? -1 : 1;
    const auto& same = dynamic_cast<const Settings&>(other);
    if (self.*value == same.*value)
        return 0;
    return self.*value < same.*value ? -1 : 1;
}
} // namespace

// The base version accepts no replacement; a class that can take its value from another settings
// object overrides it.
bool IFormatSettings::CopyFromReplacement(const Ptr&)
{
    return false;
}

IFormatSettings::Ptr IFormatSettings::CreateFormatSettings(std::string classId)
{
    const auto& creators = FormatSettingsRegistry::Get();
    const auto found = creators.find(classId);
    if (found == creators.end())
    {
        // The function name is given as literal text, so a change to the signature has to be
        // repeated there by hand.
        boost::throw_exception(
            AddStack(PhotoUtilException() << TagDescription("Unknown Format Setting type (" + classId + ")!")),
            boost::source_location(__FILE__, __LINE__,
                                   "static IFormatSettings::Ptr Korvel::PhotoUtil::IFormatSettings::CreateFormatSettings(std::string)"));
    }
    return found->second();
}

// Keeps one entry per class identifier: a match is replaced at its position, otherwise the item
// goes to the end. The list stores the given pointer itself and not a clone, so later changes to
// the item show in the list.
void IFormatSettings::SetFormatSetting(std::vector<Ptr>& list, const Ptr& item)
{
    if (!item)
        return;
    for (Ptr& entry : list)
    {
        if (entry && entry->GetClassId() == item->GetClassId())
        {
            entry = item;
            return;
        }
    }
    list.push_back(item);
}

std::vector<IFormatSettings::Ptr> IFormatSettings::CloneSettings(const std::vector<Ptr>& list)
{
    std::vector<Ptr> copies;
    copies.reserve(list.size());
    // Null entries stay null, so each copy has the same index as its source.
    for (const Ptr& entry : list)
        copies.push_back(entry ? entry->Clone() : nullptr);
    return copies;
}

// JPEG

JpegFormatSettings::JpegFormatSettings() : quality(Settings::SaveOptions::Jpeg::VAL_QUALITY_DEFAULT) {}
JpegFormatSettings::JpegFormatSettings(std::int32_t quality) : quality(quality) {}

IFormatSettings::Ptr JpegFormatSettings::CreateBase()
{
    return Ptr(new JpegFormatSettings());
}

const std::string& JpegFormatSettings::GetClassId() const
{
    return CLASS_ID;
}

void JpegFormatSettings::Serialize(const boost::intrusive_ptr<ISerializer>& serializer) const
{
    // The cast selects the long long overload; a plain 32-bit integer would convert equally well
    // to long long, bool or double and make the call ambiguous.
    serializer->Set(Conf::IFormatCodec::TAG_QUALITY, static_cast<long long>(quality));
}

void JpegFormatSettings::Deserialize(const boost::intrusive_ptr<const ISerializer>& serializer)
{
    // The current quality is passed as the fallback, so a missing key leaves it unchanged.
    quality = static_cast<std::int32_t>(serializer->Get(Conf::IFormatCodec::TAG_QUALITY, static_cast<long long>(quality)));
}

void JpegFormatSettings::UpdateFormatCodec(boost::intrusive_ptr<Conf::IFormatCodecVideo>& codec) const
{
    // Reads the tree, changes one child and writes the tree back, so other common parameters are
    // kept. The codec pointer must not be null.
    Core::Property parameters = codec->GetCommonParameters();
    parameters.SetChildT(Conf::IFormatCodec::TAG_QUALITY, static_cast<std::int64_t>(quality));
    codec->SetCommonParameters(parameters);
}

void JpegFormatSettings::SetDefaultValue(const std::string& formatName)
{
    // Without a store, or without a stored value, the current quality stays; the method does not
    // reset it to the built-in default.
    if (const auto store = ApplicationStore())
        quality = static_cast<std::int32_t>(store->GetInt64(StoredKey(formatName, Conf::IFormatCodec::TAG_QUALITY), quality));
}

IFormatSettings::Ptr JpegFormatSettings::Clone() const
{
    return Ptr(new JpegFormatSettings(quality));
}

bool JpegFormatSettings::operator==(const IFormatSettings& other) const
{
    return CompareTo(*this, other, &JpegFormatSettings::quality) == 0;
}

bool JpegFormatSettings::operator<(const IFormatSettings& other) const
{
    return CompareTo(*this, other, &JpegFormatSettings::quality) < 0;
}

// TIFF

TiffFormatSettings::TiffFormatSettings()
    : compressionAlgorithm(Settings::SaveOptions::Tiff::VAL_COMPRESSION_ALGORITHM_DEFAULT)
{
}

TiffFormatSettings::TiffFormatSettings(std::string algorithm) : compressionAlgorithm(std::move(algorithm)) {}

IFormatSettings::Ptr TiffFormatSettings::CreateBase()
{
    return Ptr(new TiffFormatSettings());
}

const std::string& TiffFormatSettings::GetClassId() const
{
    return CLASS_ID;
}

void TiffFormatSettings::Serialize(const boost::intrusive_ptr<ISerializer>& serializer) const
{
    serializer->Set(Settings::SaveOptions::Tiff::TAG_COMPRESSION_ALGORITHM, compressionAlgorithm);
}

void TiffFormatSettings::Deserialize(const boost::intrusive_ptr<const ISerializer>& serializer)
{
    compressionAlgorithm = serializer->Get(Settings::SaveOptions::Tiff::TAG_COMPRESSION_ALGORITHM, compressionAlgorithm);
}

void TiffFormatSettings::UpdateFormatCodec(boost::intrusive_ptr<Conf::IFormatCodecVideo>& codec) const
{
    // Compression goes into the encode parameters, whereas JPEG quality goes into the common ones.
    Core::Property parameters = codec->GetEncodeParameters();
    parameters.SetChildT(Settings::SaveOptions::Tiff::TAG_COMPRESSION_ALGORITHM, compressionAlgorithm);
    codec->SetEncodeParameters(parameters);
}

void TiffFormatSettings::SetDefaultValue(const std::string& formatName)
{
    if (const auto store = ApplicationStore())
    {
        compressionAlgorithm = store->GetString(
            StoredKey(formatName, Settings::SaveOptions::Tiff::TAG_COMPRESSION_ALGORITHM), compressionAlgorithm);
    }
}

bool TiffFormatSettings::CopyFromReplacement(const Ptr& other)
{
    // CompressionSettings derives from this class, so the cast accepts it as well as plain TIFF
    // settings. A null pointer or another class gives a null result, and the current algorithm
    // stays untouched.
    const auto* tiff = dynamic_cast<const TiffFormatSettings*>(other.get());
    if (!tiff)
        return false;
    compressionAlgorithm = tiff->compressionAlgorithm;
    return true;
}

IFormatSettings::Ptr TiffFormatSettings::Clone() const
{
    return Ptr(new TiffFormatSettings(compressionAlgorithm));
}

bool TiffFormatSettings::operator==(const IFormatSettings& other) const
{
    return CompareTo(*this, other, &TiffFormatSettings::compressionAlgorithm) == 0;
}

bool TiffFormatSettings::operator<(const IFormatSettings& other) const
{
    return CompareTo(*this, other, &TiffFormatSettings::compressionAlgorithm) < 0;
}

// Compression of an opened image

IFormatSettings::Ptr CompressionSettings::CreateBase()
{
    return Ptr(new CompressionSettings());
}

// A separate identifier lets these settings sit in a list beside TIFF settings without replacing
// them, although both hold the same field.
const std::string& CompressionSettings::GetClassId() const
{
    return CLASS_ID;
}

// Overridden because the inherited Clone would build a TiffFormatSettings, and the copy would then
// report the wrong identifier.
IFormatSettings::Ptr CompressionSettings::Clone() const
{
    return Ptr(new CompressionSettings(compressionAlgorithm));
}

} // namespace Korvel::PhotoUtil
