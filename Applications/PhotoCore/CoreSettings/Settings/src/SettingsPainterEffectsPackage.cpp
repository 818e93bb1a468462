/*
 * Stores painters that apply effects, from a single effect brush to packages with priorities,
 * blend values and nested effect settings. The package painters build on each other:
 * SerializePackage writes the common package fields, SerializePackageWithBrush adds the nested
 * settings, and the one-input brush finally adds the brush fields. The Deserialize helpers follow
 * the same chain. Nested settings are optional, and a default effect is handled as a pair of name
 * and settings.
 */
#include <Korvel/PhotoCore/SettingsPainterEffectsPackage.h>

#include <glog/logging.h>

namespace Korvel::PhotoCore
{
const std::string SettingsPainterEffectBrush::CLASS_ID = "typePaintEffectBrush";
const std::string SettingsPainterEffectBrush::PACKAGE_NAME = "keyPainterEffectBrushPackageName";
const std::string SettingsPainterEffectBrush::PRESET_NAME = "keyPainterEffectBrushPackagePresetName";
const std::string SettingsPainterEffectBrush::PACKAGE_INDEX = "keyPainterEffectBrushPackageIndex";
const std::string SettingsPainterEffectBrush::APPLY_LOCAL = "keyPainterEffectBrushApplyLocal";
const std::string SettingsPainterEffectBrush::SINGLE_EFFECT = "keyPainterEffectBrushSingleEffect";

const std::string SettingsPainterEffectsPackage::PACKAGE_NAME = "keyPainterSettingsPackageName";
const std::string SettingsPainterEffectsPackage::PRESET_NAME = "keyPainterSettingsPackagePresetName";
const std::string SettingsPainterEffectsPackage::RESTORE_ALPHA = "keyPainterSettingsPackageRestoreAlpha";
const std::string SettingsPainterEffectsPackage::INVERT_FRAMES = "keyPainterSettingsPackageInvertFrames";
const std::string SettingsPainterEffectsPackage::PRIORITIES = "keyPainterSettingsPackagePrioritiesCollection";
const std::string SettingsPainterEffectsPackage::EFFECT_NAME = "keyPainterSettingsPackageEffectName";
const std::string SettingsPainterEffectsPackage::EFFECT_PRIORITY = "keyPainterSettingsPackageEffectPriority";

const std::string SettingsPainterEffectsPackageOneInput::CLASS_ID = "typePaintEffectsPackage";
const std::string SettingsPainterEffectsPackageTwoInput::CLASS_ID = "typePaintEffectsPackageTwoInput";
const std::string SettingsPainterEffectsPackageBlendSource::CLASS_ID = "typePaintEffectsPackageBlendSource";
const std::string SettingsPainterEffectsPackageBlendSource::MASK_MODE = "keyPainterSettingsBlendSourceMaskMode";
const std::string SettingsPainterEffectsPackageBlendSource::VALUE = "keyPainterSettingsBlendSourceValue";

const std::string SettingsPainterEffectsPackageWithBrush::INITIAL_SETTINGS = "keyPainterPackageBrushInitialSettings";
const std::string SettingsPainterEffectsPackageWithBrush::DEFAULT_NAME = "keyPainterPackageBrushDefaultName";
const std::string SettingsPainterEffectsPackageWithBrush::DEFAULT_SETTINGS = "keyPainterPackageBrushDefaultSetting";
const std::string SettingsPainterOneInputEffectBrush::CLASS_ID = "typePaintEffectsPackageBrush";
const std::string SettingsPainterOneInputEffectEraser::CLASS_ID = "typePaintEffectsPackageEraserBrush";

void SettingsPainterEffectBrush::Serialize(const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer) const
{
    // The common painter fields are handled first, here and in Deserialize, before the keys of
    // this brush.
    SerializePainter(serializer);
    serializer->Set(PACKAGE_NAME, packageName);
    serializer->Set(PRESET_NAME, presetName);
    serializer->Set(PACKAGE_INDEX, packageIndex);
    serializer->Set(SINGLE_EFFECT, singleEffect);
}

void SettingsPainterEffectBrush::Deserialize(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer)
{
    DeserializePainter(serializer);
    packageName = serializer->Get(PACKAGE_NAME, packageName);
    presetName = serializer->Get(PRESET_NAME, presetName);
    ReadPainterField(*serializer, PACKAGE_INDEX, packageIndex);
    applyLocal = serializer->Get(APPLY_LOCAL, applyLocal);
    singleEffect = serializer->Get(SINGLE_EFFECT, singleEffect);
}

void SettingsPainterEffectsPackage::Serialize(const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer) const
{
    SerializePackage(serializer);
}

void SettingsPainterEffectsPackage::Deserialize(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer)
{
    DeserializePackage(serializer);
}

void SettingsPainterEffectsPackage::SerializePackage(const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer) const
{
    SerializePainter(serializer);
    serializer->Set(PACKAGE_NAME, packageName);
    serializer->Set(PRESET_NAME, presetName);
    serializer->Set(RESTORE_ALPHA, restoreAlpha);
    serializer->Set(INVERT_FRAMES, invertFrames);
    // The map is flattened into a collection with one item per entry, each holding the name and
    // its priority. An empty map still creates the collection, with no items.
    const auto collection = serializer->SetCollection(PRIORITIES);
    for (const auto& [effectName, priority] : priorities)
    {
        const auto element = collection->AddItem();
        element->Set(EFFECT_NAME, effectName);
        element->Set(EFFECT_PRIORITY, priority);
    }
}

void SettingsPainterEffectsPackage::DeserializePackage(
    const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer)
{
    DeserializePainter(serializer);
    packageName = serializer->Get(PACKAGE_NAME, packageName);
    presetName = serializer->Get(PRESET_NAME, presetName);
    restoreAlpha = serializer->Get(RESTORE_ALPHA, restoreAlpha);
    invertFrames = serializer->Get(INVERT_FRAMES, invertFrames);
    // Cleared before the collection is looked up, so an absent collection gives an empty map. This
    // differs from the fields above, which keep their held values, and it stops old entries from
    // mixing with the ones read.
    priorities.clear();
    const auto collection = serializer->GetCollection(PRIORITIES);
    if (!collection)
        return;
    for (std::uint64_t i = 0; i < collection->Count(); ++i)
    {
        // An item without a priority gets 0, and one without a name is entered under the empty
        // name.
        const auto element = (*collection)[i];
        // A name that occurs twice keeps its last priority.
        priorities[element->Get(EFFECT_NAME, std::string())] =
            static_cast<std::int32_t>(element->Get(EFFECT_PRIORITY, 0LL));
    }
}

void SettingsPainterEffectsPackageBlendSource::Serialize(
    const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer) const
{
    SerializePackage(serializer);
    serializer->Set(MASK_MODE, maskMode);
    serializer->Set(VALUE, value);
}

void SettingsPainterEffectsPackageBlendSource::Deserialize(
    const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer)
{
    // The package fields are read by the shared helper; only the mask mode and the value belong to
    // this painter.
    DeserializePackage(serializer);
    ReadPainterField(*serializer, MASK_MODE, maskMode);
    ReadPainterField(*serializer, VALUE, value);
}

void SettingsPainterEffectsPackageWithBrush::Serialize(
    const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer) const
{
    SerializePackageWithBrush(serializer);
}

void SettingsPainterEffectsPackageWithBrush::Deserialize(
    const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer)
{
    DeserializePackageWithBrush(serializer);
}

void SettingsPainterEffectsPackageWithBrush::SerializePackageWithBrush(
    const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer) const
{
    SerializePackage(serializer);
    // Optional: no key is written when there are no initial settings, and the reader checks for
    // the key before it reads.
    if (initialSettings)
        serializer->Set(INITIAL_SETTINGS, *initialSettings);
    // The name decides whether a default effect is stored. With an empty name, settings that are
    // held are not written either.
    if (defaultName.empty())
        return;
    if (!defaultSettings)
    {
        // A name that could never be read back into settings.
        LOG(ERROR) << "The default effect \"" << defaultName << "\" of the painter " << GetClassId()
                   << " has no settings; neither is written";
        return;
    }
    serializer->Set(DEFAULT_NAME, defaultName);
    serializer->Set(DEFAULT_SETTINGS, *defaultSettings);
}

void SettingsPainterEffectsPackageWithBrush::DeserializePackageWithBrush(
    const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer)
{
    DeserializePackage(serializer);
    // An absent key keeps the held initial settings. The cast below works on a reference, so held
    // settings of another effect type raise std::bad_cast.
    if (serializer->Exists(INITIAL_SETTINGS))
    {
        // The held object may be shared with clones: a new one is read and replaces it.
        const SettingsEffectMaskBlender base =
            initialSettings ? dynamic_cast<const SettingsEffectMaskBlender&>(initialSettings->GetEffectSettings())
                            : SettingsEffectMaskBlender();
        // Seeded with a copy of the held effect settings, so that the read starts from those
        // values and not from plain defaults.
        const boost::intrusive_ptr<EffectsPackageWithBrushSettings> read(new EffectsPackageWithBrushSettings(base));
        serializer->Get(INITIAL_SETTINGS, *read);
        // Replacing the pointer comes last: if the read throws, the earlier settings remain in
        // place.
        initialSettings = read;
    }
    // No stored name means no stored default effect, so the pair held now is kept.
    if (!serializer->Exists(DEFAULT_NAME))
        return;
    // The item is fetched first because its class ID is needed to create the right kind of effect
    // settings.
    const auto item = serializer->GetItem(DEFAULT_SETTINGS);
    if (!item)
    {
        // The settings cannot be rebuilt: the name and settings held stay together.
        LOG(ERROR) << "The default effect of the painter " << GetClassId() << " has a name but no settings; "
                   << "the default effect held is kept";
        return;
    }
    defaultName = serializer->Get(DEFAULT_NAME, defaultName);
    const IEffectSettings::Ptr read = IEffectSettings::CreateEffectSettings(item->GetClassId());
    // Fills the newly created object, which the painter does not hold until the read has finished.
    // Objects that still point to the old default settings see no change.
    serializer->Get(DEFAULT_SETTINGS, *read);
    defaultSettings = read;
}

void SettingsPainterOneInputEffectBrush::Serialize(const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer) const
{
    // Joins two chains: the package with its nested settings, then the brush fields. Deserialize
    // calls the matching helpers in the same order.
    SerializePackageWithBrush(serializer);
    SerializeBrush(serializer);
}

void SettingsPainterOneInputEffectBrush::Deserialize(
    const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer)
{
    DeserializePackageWithBrush(serializer);
    DeserializeBrush(serializer);
}
}
