#include <Korvel/PhotoCore/EffectsPackageWithBrushSettings.h>
#include <Korvel/PhotoCore/ReflectedEffectSettings.h>

#include <algorithm>

namespace Korvel::PhotoCore
{
const std::string EffectsPackageWithBrushSettings::KEY_MASK = "MASK";
const std::string EffectsPackageWithBrushSettings::KEY_USE_EXTERNAL_MASK = "USE_EXTERNAL_MASK";
const std::string EffectsPackageWithBrushSettings::KEY_OPTIMIZATION = "OPTIMIZATION";
const std::string EffectsPackageWithBrushSettings::KEY_FOREGROUND_EFFECTS = "FOREGROUND_EFFECTS";
const std::string EffectsPackageWithBrushSettings::KEY_BACKGROUND_EFFECTS = "BACKGROUND_EFFECTS";

namespace
{
bool BlenderListsEqual(const IEffectSettings::List& a, const IEffectSettings::List& b)
{
    return IEffectSettings::Equal(IEffectSettings::ToConstList(a), IEffectSettings::ToConstList(b));
}

IEffectSettings::List::iterator FindClass(IEffectSettings::List& list, const std::string& classId)
{
    return std::find_if(list.begin(), list.end(), [&](const IEffectSettings::Ptr& effect) {
        return IEffectSettings::HasEffectSettings(*effect) && effect->GetEffectSettings().GetClassId() == classId;
    });
}
}

SettingsEffectMaskBlender::SettingsEffectMaskBlender()
{
    mask.SetForeground(0);
    mask.SetBackground(255);
}

bool SettingsEffectMaskBlender::operator==(const SettingsEffectMaskBlender& other) const
{
    return mask == other.mask && useExternalMask == other.useExternalMask && optimization == other.optimization
           && IsBgEffectsEqual(other) && IsFgEffectsEqual(other);
}

bool SettingsEffectMaskBlender::IsAlphaEqual(const SettingsEffectMaskBlender& other) const
{
    return mask == other.mask;
}

bool SettingsEffectMaskBlender::IsBgEffectsEqual(const SettingsEffectMaskBlender& other) const
{
    return BlenderListsEqual(backgroundEffects, other.backgroundEffects);
}

bool SettingsEffectMaskBlender::IsFgEffectsEqual(const SettingsEffectMaskBlender& other) const
{
    return BlenderListsEqual(foregroundEffects, other.foregroundEffects);
}

void SettingsEffectMaskBlender::SetEffectsImpl(const IEffectSettings::List& list, bool background)
{
    IEffectSettings::List& target = background ? backgroundEffects : foregroundEffects;
    if (&target != &list)
        target = list;
}

void SettingsEffectMaskBlender::SetEffectImpl(const IEffectSettings::Ptr& effect, bool background)
{
    IEffectSettings::List& target = background ? backgroundEffects : foregroundEffects;
    const auto found = FindClass(target, effect->GetClassId());
    if (found != target.end())
        *found = effect;
    else
        target.insert(target.begin(), effect);
}

bool SettingsEffectMaskBlender::EraseEffectImpl(const std::string& classId, bool background)
{
    IEffectSettings::List& target = background ? backgroundEffects : foregroundEffects;
    const auto found = FindClass(target, classId);
    if (found == target.end())
        return false;
    target.erase(found);
    return true;
}

bool SettingsEffectMaskBlender::IsEmpty() const
{
    return mask.IsForegroundOnly() && foregroundEffects.empty() && backgroundEffects.empty();
}

void EffectsPackageWithBrushSettings::Serialize(const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer) const
{
    EffectSettings::Serialize(serializer);
    const ShapeMaskSettings mask(m_settings.mask);
    serializer->Set(KEY_MASK, mask);
    serializer->Set(KEY_USE_EXTERNAL_MASK, m_settings.useExternalMask);
    serializer->Set(KEY_OPTIMIZATION, m_settings.optimization);
    EffectSettings::Serialize(serializer, KEY_FOREGROUND_EFFECTS, m_settings.foregroundEffects);
    EffectSettings::Serialize(serializer, KEY_BACKGROUND_EFFECTS, m_settings.backgroundEffects);
}

void EffectsPackageWithBrushSettings::Deserialize(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer)
{
    EffectSettings::Deserialize(serializer);
    ShapeMaskSettings mask(m_settings.mask);
    serializer->Get(KEY_MASK, mask);
    m_settings.mask = dynamic_cast<const Proc::SettingsEffectShapeMask&>(mask.GetEffectSettings());
    m_settings.useExternalMask = serializer->Get(KEY_USE_EXTERNAL_MASK, m_settings.useExternalMask);
    m_settings.optimization = static_cast<std::int32_t>(
        serializer->Get(KEY_OPTIMIZATION, static_cast<long long>(m_settings.optimization)));
    IEffectSettings::List foreground;
    EffectSettings::Deserialize(serializer, KEY_FOREGROUND_EFFECTS, foreground);
    m_settings.SetEffectsImpl(foreground, false);
    IEffectSettings::List background;
    EffectSettings::Deserialize(serializer, KEY_BACKGROUND_EFFECTS, background);
    m_settings.SetEffectsImpl(background, true);
}

namespace
{
const std::uint8_t* PixelsOf(const boost::intrusive_ptr<Proc::IDataVideo>& frame)
{
    return frame ? static_cast<const Proc::IDataVideo&>(*frame).GetPlane(0).GetRow(0) : nullptr;
}

bool SameShape(const boost::intrusive_ptr<Proc::IDataVideo>& a, const boost::intrusive_ptr<Proc::IDataVideo>& b)
{
    const Conf::FrameInfo x = a->GetFrameInfo();
    const Conf::FrameInfo y = b->GetFrameInfo();
    return x.width == y.width && x.height == y.height && a->GetPixelFormat() == b->GetPixelFormat();
}
}

bool CacheEffectsPackageWithBrush::IsFor(std::uint32_t stepIndex, const boost::intrusive_ptr<Proc::IDataVideo>& frame) const
{
    return frame && m_keyFrame && stepIndex == m_keyIndex && PixelsOf(frame) == m_keyPixels &&
           SameShape(frame, m_keyFrame);
}

void CacheEffectsPackageWithBrush::ResetFor(std::uint32_t stepIndex, const boost::intrusive_ptr<Proc::IDataVideo>& frame)
{
    cachedResults = {};
    cachedSettings = SettingsEffectMaskBlender();
    m_keyIndex = stepIndex;
    m_keyFrame = frame;
    m_keyPixels = PixelsOf(frame);
}
}
