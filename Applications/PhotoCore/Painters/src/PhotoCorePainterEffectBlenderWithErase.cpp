/*
 * Leaves painting, preview and saving to the effect blender base; Create allocates the painter and
 * returns a raw pointer built from the initializer.
 */
#include <Korvel/PhotoCore/Painters/PhotoCorePainterEffectBlender.h>

namespace Korvel::PhotoCore::Painters
{
IPhotoCorePainter* PhotoCorePainterEffectBlenderWithErase::Create(const Initializer& initializer)
{
    return new PhotoCorePainterEffectBlenderWithErase(initializer);
}

PhotoCorePainterEffectBlenderWithErase::PhotoCorePainterEffectBlenderWithErase(const Initializer& initializer)
    : PhotoCorePainterImpl(initializer), PhotoCorePainterEffectBlenderBase(initializer)
{
}
}
