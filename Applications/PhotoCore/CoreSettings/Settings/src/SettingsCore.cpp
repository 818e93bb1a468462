/*
 * Implements one editing step: pass-through resolution, an optional background and a package of
 * effects, each stored under its own tag. Serializing a step hands each part to the serializer,
 * and the effects part in turn stores its package and effect list. Copying a step clones the
 * background and effects, so that copies can be changed independently. PrepareFrameInfo combines a
 * base step with a newer one by starting from a copy of the base and overriding parts of it.
 */
#include <Korvel/Core/Ratio.h>
#include <Korvel/PhotoCore/EffectSettings.h>
#include <Korvel/PhotoCore/IPhotoCoreDrawer.h>
#include <Korvel/PhotoCore/IPhotoCore.h>
#include <Korvel/PhotoCore/SettingsCore.h>

#include <cmath>
#include <stdexcept>

namespace Korvel::PhotoCore
{
const std::string PassThroughSettings::KEY_RESOLUTION = "keyPassThroughResolution";
const std::string BackgroundSettings::KEY_FILE_NAME = "keyBackgroundFileName";
const std::string BackgroundSettings::KEY_COLOR = "keyBackgroundColor";
const std::string EffectsSettingsPackage::KEY_NAME = "keyEffectSettingsPackageName";
const std::string EffectsSettingsPackage::KEY_INDEX = "keyEffectSettingsPackageIndex";
const std::string EffectsSettingsPackage::KEY_PRESET_NAME = "keyEffectSettingsPackagePresetName";
const std::string EffectsSettingsPackage::KEY_DRAWING_TOOL = "keyEffectSettingsPackageDrawingTool";
const std::string EffectsSettingsPackage::KEY_EFFECT_INDEX = "keyEffectSettingsEffectIndex";
const std::string EffectsSettingsPackage::KEY_BLEND_SOURCE = "keyEffectSettingsBlendSource";
const std::string EffectsSettings::KEY_PACKAGE = "tagEffectSettingsPackage";
const std::string SettingsCore::TAG_PASS_THROUGH = "tagPassThroughSettings";
const std::string SettingsCore::TAG_EFFECTS = "tagEffectSettings";
const std::string SettingsCore::TAG_BACKGROUND = "tagBackgroundSettings";

namespace
{
// T is deduced from the current value, so the field's own type decides how the stored long long is
// narrowed. Passing a differently typed fallback would change the result type.
template <class T>
T GetInteger(const PhotoUtil::ISerializer& serializer, const std::string& key, T current)
{
    return static_cast<T>(serializer.Get(key, static_cast<long long>(current)));
}
}

void PassThroughSettings::FillMetadataSettings(const boost::intrusive_ptr<Proc::IImageMetadata>& metadata) const
{
    // Written as a negated comparison so that NaN also returns here, as do 0 and negative values
    // such as -1. Existing resolution tags are then left alone.
    if (!(resolution > 0.00001))
        return;
    using Metadata = Proc::IImageMetadata;
    // One ratio text serves both axes, so horizontal and vertical resolution are always written
    // equal. The unit tag goes with them, since the numbers mean nothing without it.
    const std::string text = Core::StringFromRatio(Core::RatioFromDoubleApprox(resolution, 1000));
    metadata->SetTagValue(Metadata::EXIF, Metadata::BLOCK_IMAGE, Metadata::TAG_XRESOLUTION, text);
    metadata->SetTagValue(Metadata::EXIF, Metadata::BLOCK_IMAGE, Metadata::TAG_YRESOLUTION, text);
    metadata->SetTagValue(Metadata::EXIF, Metadata::BLOCK_IMAGE, Metadata::TAG_RESOLUTION_UOM,
                          Metadata::VAL_RESOLUTION_UOM_PPI);
}

void PassThroughSettings::Serialize(const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer) const
{
    serializer->Set(KEY_RESOLUTION, resolution);
}

void PassThroughSettings::Deserialize(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer)
{
    resolution = serializer->Get(KEY_RESOLUTION, resolution);
}

bool BackgroundSettings::operator==(const BackgroundSettings& other) const
{
    return fileName == other.fileName && color == other.color;
}

void BackgroundSettings::Serialize(const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer) const
{
    serializer->Set(KEY_FILE_NAME, fileName);
    serializer->Set(KEY_COLOR, color.rgba());
}

void BackgroundSettings::Deserialize(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer)
{
    fileName = serializer->Get(KEY_FILE_NAME, fileName);
    // The colour travels as one packed integer. Reading must unpack with the same RGBA order that
    // writing used, or the channels would be swapped.
    color = Proc::Color::FromRGBA(GetInteger(*serializer, KEY_COLOR, color.rgba()));
}

EffectsSettingsPackage::EffectsSettingsPackage() : ToolsId(IToolsId::NONE) {}

void EffectsSettingsPackage::Serialize(const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer) const
{
    serializer->Set(KEY_NAME, name);
    serializer->Set(KEY_INDEX, packageIndex);
    serializer->Set(KEY_PRESET_NAME, presetName);
    serializer->Set(KEY_DRAWING_TOOL, drawingToolName);
    serializer->Set(KEY_EFFECT_INDEX, effectIndex);
    serializer->Set(KEY_BLEND_SOURCE, blendSource);
    ToolsId::Serialize(serializer);
}

void EffectsSettingsPackage::Deserialize(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer)
{
    name = serializer->Get(KEY_NAME, name);
    packageIndex = GetInteger(*serializer, KEY_INDEX, packageIndex);
    presetName = serializer->Get(KEY_PRESET_NAME, presetName);
    drawingToolName = serializer->Get(KEY_DRAWING_TOOL, drawingToolName);
    effectIndex = GetInteger(*serializer, KEY_EFFECT_INDEX, effectIndex);
    blendSource = GetInteger(*serializer, KEY_BLEND_SOURCE, blendSource);
    ToolsId::Deserialize(serializer);
}

EffectsSettings::EffectsSettings() = default;

// The list holds mutable pointers, so a const effect is cloned before it is added. A null pointer
// gives an empty list.
EffectsSettings::EffectsSettings(const IEffectSettings::ConstPtr& effect)
{
    if (effect)
        effects.push_back(effect->Clone());
}

// The RefCounted base is default-constructed and not copied: the reference count belongs to each
// object, and the new one has no owners yet.
EffectsSettings::EffectsSettings(const EffectsSettings& other)
    : RefCounted(), package(other.package), statisticSettings(other.statisticSettings), wait(other.wait)
{
    EffectSettings::CloneList(other.effects, effects);
}

EffectsSettings& EffectsSettings::operator=(const EffectsSettings& other)
{
    // Without this check, self-assignment would pass the same list to CloneList as both source and
    // destination.
    if (this != &other)
    {
        package = other.package;
        statisticSettings = other.statisticSettings;
        wait = other.wait;
        EffectSettings::CloneList(other.effects, effects);
    }
    return *this;
}

bool EffectsSettings::operator==(const EffectsSettings& other) const
{
    // The size check must precede the loop, which indexes both lists with the same i. Only the
    // package's name, preset and index are compared; the statistic settings and the wait value do
    // not affect equality.
    if (package.name != other.package.name || package.presetName != other.package.presetName
        || package.packageIndex != other.package.packageIndex || effects.size() != other.effects.size())
        return false;
    for (std::size_t i = 0; i < effects.size(); ++i)
    {
        // Compares the effects themselves, not the pointers, so a clone can equal its source.
        // Order matters, and null entries are not allowed in either list.
        if (!(*effects[i] == *other.effects[i]))
            return false;
    }
    return true;
}

IEffectSettings::ConstList EffectsSettings::EffectsConst() const
{
    IEffectSettings::ConstList list;
    EffectSettings::CopyList(effects, list);
    return list;
}

// Cloning keeps the caller's const effects from being changed through the mutable list held here.
void EffectsSettings::SetEffectsConst(const IEffectSettings::ConstList& list)
{
    EffectSettings::CloneList(list, effects);
}

bool EffectsSettings::IsReset() const
{
    return package.name == IPhotoCoreDrawer::VAL_EFFECT_SETTINGS_PACKAGE_NAME_RESET;
}

// Narrower than IsReset: the reset name must be present and no tool may be selected. A reset
// package that carries a tool ID satisfies IsReset alone.
bool EffectsSettings::IsResetAll() const
{
    return package.GetCurrentToolID() == IToolsId::NONE && IsReset();
}

void EffectsSettings::Serialize(const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer) const
{
    serializer->Set(KEY_PACKAGE, package);
    EffectSettings::Serialize(serializer, IEffectSettings::EFFECTS, effects);
}

void EffectsSettings::Deserialize(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer)
{
    serializer->Get(KEY_PACKAGE, package);
    EffectSettings::Deserialize(serializer, IEffectSettings::EFFECTS, effects);
}

SettingsCore::SettingsCore() = default;

// Shares the caller's effect without cloning, so later changes through either pointer are seen by
// both. Null is accepted and leaves the step without effects.
SettingsCore::SettingsCore(const IEffectSettings::Ptr& effect)
{
    if (effect)
        effects.effects.push_back(effect);
}

// Unlike the overload for a mutable pointer, this one copies the effect and refuses null with
// std::invalid_argument.
SettingsCore::SettingsCore(const IEffectSettings::ConstPtr& effect)
{
    if (!effect)
        boost::throw_exception(AddStack(std::invalid_argument("An editing step needs an effect to copy")),
                               BOOST_CURRENT_LOCATION);
    effects.effects.push_back(effect->Clone());
}

// The background is held by pointer and is optional. Cloning it keeps a change in one step from
// reaching the other, and null stays null.
SettingsCore::SettingsCore(const SettingsCore& other)
    : ISerializable(other), passThrough(other.passThrough),
      background(other.background ? other.background->Clone() : nullptr), effects(other.effects)
{
}

SettingsCore& SettingsCore::operator=(const SettingsCore& other)
{
    if (this != &other)
    {
        passThrough.resolution = other.passThrough.resolution;
        background = other.background ? other.background->Clone() : nullptr;
        effects = other.effects;
    }
    return *this;
}

void SettingsCore::Serialize(const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer) const
{
    serializer->Set(TAG_PASS_THROUGH, passThrough);
    serializer->Set(TAG_EFFECTS, effects);
    // No tag is written for a missing background; its absence is what tells the reader there was
    // none.
    if (background)
        serializer->Set(TAG_BACKGROUND, *background);
}

void SettingsCore::Deserialize(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer)
{
    serializer->Get(TAG_PASS_THROUGH, passThrough);
    serializer->Get(TAG_EFFECTS, effects);
    // An absent tag leaves the held background in place and does not clear it. Reading into a step
    // that already has one therefore keeps it.
    if (!serializer->Exists(TAG_BACKGROUND))
        return;
    // Read into a new object and assigned only afterwards, so a read that throws leaves the
    // previous background untouched.
    BackgroundSettings::Ptr read(new BackgroundSettings());
    serializer->Get(TAG_BACKGROUND, *read);
    background = read;
}

SettingsCore IPhotoCore::PrepareFrameInfo(const SettingsCore& base, const SettingsCore& step)
{
    SettingsCore result(base);
    // The effects are replaced as a whole, even by an empty list; they are not appended to those
    // of the base.
    result.effects = step.effects;
    // A step resolution of -1 means that the base value is kept. With a base of 300, a step of -1
    // gives 300 and a step of 72 gives 72; a step of 0 also overrides and gives 0.
    if (std::fabs(step.passThrough.resolution + 1.0) > 0.00001)
        result.passThrough = step.passThrough;
    if (step.background)
        result.background = step.background->Clone();
    return result;
}

// Takes only the effects from the new step; resolution and background come from the base.
SettingsCore IPhotoCore::PrepareFrameInfo(const SettingsCore& base, const EffectsSettings& effects)
{
    SettingsCore result(base);
    result.effects = effects;
    return result;
}
}
