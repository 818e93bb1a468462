#pragma once

#include "EffectBase.h"

#include <Korvel/Proc/SettingsEffectBlendPalette.h>

#include <cstdint>
#include <vector>

namespace Korvel::Proc
{
// Paints an index image (the second input, one byte per pixel) over the first input: each index
// is looked up in the palette and the colour blended on with its alpha and the global opacity, at
// the settings' offset. Handles RGB24, BGR24, RGBA, RGB0, BGRA and BGR0 frames.
class BlendPalette final : public EffectBaseTwoInput<ITwoInputEffectVideo, SettingsEffectBlendPalette>
{
    KORVEL_REFCOUNT_IMPL

public:
    using EffectBaseTwoInput::EffectBaseTwoInput;
    using EffectBaseTwoInput::SetSettings;

    static boost::intrusive_ptr<ITwoInputEffectVideo> Create(boost::intrusive_ptr<IEffectFactory const> const& factory,
                                                             boost::intrusive_ptr<IFactoryDataVideo const> const& data);

    // Forgets the colour tables; they are rebuilt from the palette on the next frame.
    void Reset() override;
    // A palette-less update moves the overlay only: palette, opacity and tables stay.
    void SetSettings(SettingsEffectBlendPalette const& settings) override;
    void ProcessInternalImpl(boost::intrusive_ptr<IDataVideo>& frame,
                             boost::intrusive_ptr<IDataVideo const> const& indices) override;

private:
    using Table = std::vector<std::uint32_t>;

    void SetupBuffer(int width, int bytesPerPixel);
    void SetupAlpha();
    void SetupRGBA();
    void SetupBGRA();
    void Blend3(Table const& table, Details::PlaneTemplate<false> const& destination,
                Details::PlaneTemplate<true> const& indices, std::uint32_t width, std::uint32_t rows);
    void Blend4(Table const& table, Details::PlaneTemplate<false> const& destination,
                Details::PlaneTemplate<true> const& indices, std::uint32_t width, std::uint32_t rows);
    void FillTable(Table& table, int first, int second, int third);

    Table m_rgba;
    Table m_bgra;
    Table m_alpha;
    std::vector<std::uint8_t> m_colourRow;
    std::vector<std::uint8_t> m_alphaRow;
};
}
