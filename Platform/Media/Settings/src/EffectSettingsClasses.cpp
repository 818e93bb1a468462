// Class ids and comparisons of the geometry, alpha and blending effect settings.

#include <Korvel/Proc/SettingsEffectAlphaExtractor.h>
#include <Korvel/Proc/SettingsEffectAlphaInserter.h>
#include <Korvel/Proc/SettingsEffectCrop.h>
#include <Korvel/Proc/SettingsEffectFlip.h>
#include <Korvel/Proc/SettingsEffectImageBlender.h>
#include <Korvel/Proc/SettingsEffectPad.h>
#include <Korvel/Proc/SettingsEffectRotate.h>

#include <cmath>

namespace Korvel::Proc
{
// SettingsT::GetClassId returns the id of its derived class, so the text defined here is what
// callers holding only a Settings reference see.
const std::string SettingsEffectCrop::CLASS_ID = "EFFECT_CROP_S";
const std::string SettingsEffectFlip::CLASS_ID = "EFFECT_FLIP_S";
const std::string SettingsEffectRotate::CLASS_ID = "EFFECT_ROTATE_S";
const std::string SettingsEffectAlphaExtractor::CLASS_ID = "EFFECT_ALPHA_EXTRACTOR_S";
const std::string SettingsEffectAlphaInserter::CLASS_ID = "EFFECT_ALPHA_INSERTER_S";
const std::string SettingsEffectImageBlender::CLASS_ID = "EFFECT_IMAGE_BLENDER_S";
const std::string SettingsEffectPad::CLASS_ID = "EFFECT_PAD_S";

// The tolerance makes this equality non-transitive: 0 equals 0.000008 and that equals 0.000016,
// yet 0 and 0.000016 differ. Angles are not wrapped, so 0 and 360 differ too, and width and height
// count in every output size mode.
bool operator==(const SettingsEffectRotate& a, const SettingsEffectRotate& b)
{
    return std::fabs(a.m_angle - b.m_angle) <= 1e-5 && a.m_outputSizeMode == b.m_outputSizeMode
           && a.m_width == b.m_width && a.m_height == b.m_height && a.m_bilinear == b.m_bilinear
           && a.m_color == b.m_color;
}
}
