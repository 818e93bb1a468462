/*
 * Adds no painting behaviour to the effect blender base: Create returns a new painter as a raw
 * pointer, and the constructor forwards the initializer.
 */
#include <Korvel/PhotoCore/Painters/PhotoCorePainterEffectBlender.h>

namespace Korvel::PhotoCore::Painters
{
IPhotoCorePainter* PhotoCorePainterEffectBlenderWithBrush::Create(const Initializer& initializer)
{
    return new PhotoCorePainterEffectBlenderWithBrush(initializer);
}

PhotoCorePainterEffectBlenderWithBrush::PhotoCorePainterEffectBlenderWithBrush(const Initializer& initializer)
    : PhotoCorePainterImpl(initializer), PhotoCorePainterEffectBlenderBase(initializer)
{
}
}
