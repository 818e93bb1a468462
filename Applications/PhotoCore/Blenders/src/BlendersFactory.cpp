/*
 * Chooses the blender for an overlay description and hands it the stored effect factory; a mask
 * type other than MASK_TYPE_FRAME gets the palette blender.
 */
#include <Korvel/PhotoCore/Blenders.h>

namespace Korvel::PhotoCore::Blender
{
boost::intrusive_ptr<IBlendersFactory> BlendersFactory::Create(const EffectFactoryPtr& factory)
{
    return new BlendersFactory(factory);
}

boost::intrusive_ptr<IBlender> BlendersFactory::CreateBlender(const IBlender::Initializer& initializer) const
{
    if (initializer.GetMaskType() == IBlender::Initializer::MASK_TYPE_FRAME)
        return BlenderFrame::Create(m_factory, initializer);
    return BlenderPalette::Create(m_factory, initializer);
}
}
