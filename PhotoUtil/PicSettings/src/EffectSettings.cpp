/*
 * Defines the class identifiers of the effect settings and the comparisons that decide whether two
 * settings of one class count as equal. A comparison covers just the fields it names, so a field
 * left out, such as a stored result, can differ without breaking equality. Most fields are
 * compared exactly, while the positions and scales of the background removal go through
 * NearlyEqual. A new field has no effect on equality until it is added to the operator here as
 * well.
 */
#include <Korvel/Proc/ImplPhotoNames.h>
#include <Korvel/Proc/SettingsEffectBlendPalette.h>
#include <Korvel/Proc/SettingsEffectDrawContours.h>
#include <Korvel/Proc/SettingsEffectEmpty.h>
#include <Korvel/Proc/SettingsEffectFindContours.h>
#include <Korvel/Proc/SettingsEffectFloodFill.h>
#include <Korvel/Proc/SettingsEffectGrabCut.h>
#include <Korvel/Proc/SettingsEffectMorphology.h>
#include <Korvel/Proc/SettingsEffectRemoveBackground.h>
#include <Korvel/Proc/SettingsEffectShapeMask.h>
#include <Korvel/Proc/SettingsEffectVideoIO.h>

#include "NearlyEqual.h"

namespace Korvel::Proc
{
// These strings are built during static initialisation, whose order between source files is not
// fixed, so static initialisers in other files must not read them.
const std::string ImplPhotoNames::OPENCV = "OPENCV_IMPL_S";

const std::string SettingsEffectBlendPalette::CLASS_ID = "EFFECT_BLEND_PALETTE_S";
const std::string SettingsEffectDrawContours::CLASS_ID = "EFFECT_DRAW_CONTOURS_S";
const std::string SettingsEffectEmpty::CLASS_ID = "EFFECT_EMPTY_S";
const std::string SettingsEffectFindContours::CLASS_ID = "EFFECT_FIND_CONTOURS_S";
const std::string SettingsEffectFloodFill::CLASS_ID = "EFFECT_FLOOD_FILL_S";
const std::string SettingsEffectGrabCut::CLASS_ID = "EFFECT_GRAB_CUT_S";
const std::string SettingsEffectGrabCutSegmentation::CLASS_ID = "EFFECT_GRAB_CUT_SEGMENTATION_S";
const std::string SettingsEffectMorphology::CLASS_ID = "EFFECT_MORPHOLOGY_S";
const std::string SettingsEffectRemoveBackground::CLASS_ID = "EFFECT_REMOVE_BACKGROUND_S";
const std::string SettingsEffectShapeMask::CLASS_ID = "EFFECT_SHAPE_MASK_S";
const std::string SettingsEffectVideoIO::CLASS_ID = "EFFECT_VIDEO_IO_S";

bool SettingsEffectBlendPalette::operator==(const SettingsEffectBlendPalette& other) const
{
    return palette == other.palette && opacity == other.opacity && offsetX == other.offsetX && offsetY == other.offsetY;
}

// The braces build a vector of one element from the single contour.
SettingsEffectDrawContours::SettingsEffectDrawContours(const Contour& contour, const Color& color)
    : contours{contour}, color(color)
{
}

SettingsEffectDrawContours::SettingsEffectDrawContours(const std::vector<Contour>& contours, const Color& color)
    : contours(contours), color(color)
{
}

bool SettingsEffectDrawContours::operator==(const SettingsEffectDrawContours& other) const
{
    // Contours compare element by element in their stored order, so the same outlines listed in
    // another order are unequal.
    return contours == other.contours && color == other.color && contourIndex == other.contourIndex
           && thickness == other.thickness && outlineWidth == other.outlineWidth && maxLevel == other.maxLevel
           && offset == other.offset;
}

SettingsEffectFindContours::SettingsEffectFindContours(const std::vector<std::uint8_t>& mask, Approx approximation)
    : mask(mask), approximation(approximation)
{
}

bool SettingsEffectFindContours::operator==(const SettingsEffectFindContours& other) const
{
    // The contours and hierarchy take no part, so settings already filled with a result still
    // equal the ones that asked for it.
    return mask == other.mask && approximation == other.approximation && flag == other.flag;
}

bool SettingsEffectFloodFill::operator==(const SettingsEffectFloodFill& other) const
{
    // The flag counts by its truth value: two different values that both convert to true are
    // equal.
    return color == other.color && seedX == other.seedX && seedY == other.seedY && lowDifference == other.lowDifference
           && highDifference == other.highDifference && connectivity == other.connectivity
           && static_cast<bool>(flag) == static_cast<bool>(other.flag);
}

bool SettingsEffectGrabCut::operator==(const SettingsEffectGrabCut& other) const
{
    return m_algorithm == other.m_algorithm && m_foreground == other.m_foreground
           && m_background == other.m_background && m_alpha == other.m_alpha && m_smooth == other.m_smooth
           && m_keepSelection == other.m_keepSelection && m_flag == other.m_flag;
}

bool SettingsEffectGrabCutSegmentation::operator==(const SettingsEffectGrabCutSegmentation& other) const
{
    return first == other.first && second == other.second;
}

bool SettingsEffectMorphology::operator==(const SettingsEffectMorphology& other) const
{
    return operation == other.operation && parameter == other.parameter;
}

bool SettingsEffectRemoveBackground::operator==(const SettingsEffectRemoveBackground& other) const
{
    // The tolerance makes this relation non-transitive: scales 1.0, 1.000008 and 1.000016 are
    // equal from neighbour to neighbour, yet the first and last are not. A NaN is unequal even to
    // itself.
    return m_smooth == other.m_smooth && m_morph == other.m_morph && m_adaptValue == other.m_adaptValue
           && NearlyEqual(m_positionX, other.m_positionX) && NearlyEqual(m_positionY, other.m_positionY)
           && NearlyEqual(m_scaleX, other.m_scaleX) && NearlyEqual(m_scaleY, other.m_scaleY);
}

bool SettingsEffectVideoIO::operator==(const SettingsEffectVideoIO& other) const
{
    // The writer fills in the format, so a copy taken before that can differ from the same
    // settings afterwards.
    return operation == other.operation && path == other.path && format == other.format;
}

} // namespace Korvel::Proc
