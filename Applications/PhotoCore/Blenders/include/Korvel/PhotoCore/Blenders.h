#pragma once

// The two mask blenders and the factory that picks one for an overlay description. A blender is
// used by one thread at a time: its effects keep settings between calls.

#include <Korvel/PhotoCore/BlenderInitializer.h>

#include <Korvel/PixFmt.h>
#include <Korvel/Proc/IEffectFactory.h>
#include <Korvel/Proc/IOneInputEffectVideo.h>
#include <Korvel/Proc/ITwoInputEffectVideo.h>
#include <Korvel/RefCount.h>

#include <boost/intrusive_ptr.hpp>

#include <cstdint>

namespace Korvel::PhotoCore::Blender
{
using EffectFactoryPtr = boost::intrusive_ptr<const Proc::IEffectFactory>;

class IBlendersFactory : public virtual IRefCountable
{
public:
    ~IBlendersFactory() override = default;
    virtual boost::intrusive_ptr<IBlender> CreateBlender(const IBlender::Initializer& initializer) const = 0;
};

// Colours each mask value through the brush palette; colour, opacity and range of the
// initializer play no part.
class BlenderPalette final : public RefCounted<IBlender>
{
public:
    static boost::intrusive_ptr<IBlender> Create(const EffectFactoryPtr& factory,
                                                 const IBlender::Initializer& initializer);

    boost::intrusive_ptr<Proc::IDataVideo> Process(const boost::intrusive_ptr<Proc::IDataVideo>& frame,
                                                   const boost::intrusive_ptr<const Proc::IDataVideo>& mask,
                                                   const Proc::CropInfo& rect,
                                                   const boost::intrusive_ptr<const Proc::IDataVideo>& source,
                                                   int offsetX, int offsetY) override;
    Core::Property GetStatistic() const override;

private:
    BlenderPalette(const EffectFactoryPtr& factory, const IBlender::Initializer& initializer);

    // The palette effect on frame with the mask part's pixel (0, 0) at (x, y).
    void BlendAt(boost::intrusive_ptr<Proc::IDataVideo>& frame, const boost::intrusive_ptr<const Proc::IDataVideo>& part,
                 std::int32_t x, std::int32_t y);

    boost::intrusive_ptr<Proc::ITwoInputEffectVideo> m_palette;
    IBlender::Initializer m_initializer;
};

// Lays one colour, or the pixels of a source frame, over the image with the mask as coverage:
// mask values are first mapped into the initializer's range and scaled by the colour's alpha.
// Packed images without an alpha channel (RGB24, BGR24, BGR0 and the like) are blended in BGRA
// and converted back, keeping their pad bytes; their colours come out as an opaque BGRA image's.
class BlenderFrame final : public RefCounted<IBlender>
{
public:
    static boost::intrusive_ptr<IBlender> Create(const EffectFactoryPtr& factory,
                                                 const IBlender::Initializer& initializer);

    boost::intrusive_ptr<Proc::IDataVideo> Process(const boost::intrusive_ptr<Proc::IDataVideo>& frame,
                                                   const boost::intrusive_ptr<const Proc::IDataVideo>& mask,
                                                   const Proc::CropInfo& rect,
                                                   const boost::intrusive_ptr<const Proc::IDataVideo>& source,
                                                   int offsetX, int offsetY) override;
    Core::Property GetStatistic() const override;

private:
    BlenderFrame(const EffectFactoryPtr& factory, const IBlender::Initializer& initializer);

    // Puts the coverage into the layer's alpha and blends the layer over target at (x, y).
    void BlendLayer(boost::intrusive_ptr<Proc::IDataVideo>& target, boost::intrusive_ptr<Proc::IDataVideo>& layer,
                    const boost::intrusive_ptr<Proc::IDataVideo>& coverage, std::int32_t x, std::int32_t y);
    // The same blend for a packed image without an alpha channel: the covered region of the
    // image and the layer go to BGRA, are blended there, and the region comes back into a copy
    // of the image.
    boost::intrusive_ptr<Proc::IDataVideo> BlendOpaque(const boost::intrusive_ptr<Proc::IDataVideo>& frame,
                                                       const boost::intrusive_ptr<Proc::IDataVideo>& coverage,
                                                       const Proc::CropInfo& region,
                                                       const boost::intrusive_ptr<const Proc::IDataVideo>& source,
                                                       int offsetX, int offsetY);
    boost::intrusive_ptr<Proc::IDataVideo> Convert(boost::intrusive_ptr<Proc::IOneInputEffectVideo>& converter,
                                                   boost::intrusive_ptr<Proc::IDataVideo> frame, PixFmt format);

    EffectFactoryPtr m_factory;
    boost::intrusive_ptr<Proc::ITwoInputEffectVideo> m_imageBlender;
    boost::intrusive_ptr<Proc::IOneInputEffectVideo> m_extraAlphaExtractor;
    boost::intrusive_ptr<Proc::ITwoInputEffectVideo> m_alphaInserter;
    int m_inMin = 0;
    int m_inMax = 255;
    int m_outMin;
    int m_outMax;
    IBlender::Initializer m_initializer;
    // Made on the first image without an alpha channel.
    boost::intrusive_ptr<Proc::IOneInputEffectVideo> m_toBgra;
    boost::intrusive_ptr<Proc::IOneInputEffectVideo> m_fromBgra;
};

class BlendersFactory final : public RefCounted<IBlendersFactory>
{
public:
    static boost::intrusive_ptr<IBlendersFactory> Create(const EffectFactoryPtr& factory);

    // Mask type 0 gives a palette blender, 1 a frame blender.
    boost::intrusive_ptr<IBlender> CreateBlender(const IBlender::Initializer& initializer) const override;

private:
    explicit BlendersFactory(EffectFactoryPtr factory) : m_factory(std::move(factory)) {}

    EffectFactoryPtr m_factory;
};
}
