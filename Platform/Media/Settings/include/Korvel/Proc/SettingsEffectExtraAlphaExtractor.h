#pragma once

#include <Korvel/PixFmt.h>
#include <Korvel/Proc/SettingsT.h>

namespace Korvel::Proc
{
// Settings of the effect that lays a one-byte mask out like the pixels of another format: every
// byte of a pixel of that format carries the pixel's mask value. PIX_FMT_NONE leaves masks alone.
class SettingsEffectExtraAlphaExtractor : public SettingsT<SettingsEffectExtraAlphaExtractor>
{
public:
    static const std::string CLASS_ID; // "EFFECT_EXTRA_ALPHA_EXTRACTOR_S"

    SettingsEffectExtraAlphaExtractor() = default;
    explicit SettingsEffectExtraAlphaExtractor(PixFmt pixelFormat) : m_pixelFormat(pixelFormat) {}

    PixFmt GetPixelFormat() const { return m_pixelFormat; }
    void SetPixelFormat(PixFmt pixelFormat) { m_pixelFormat = pixelFormat; }

    friend bool operator==(const SettingsEffectExtraAlphaExtractor& a, const SettingsEffectExtraAlphaExtractor& b)
    {
        return a.m_pixelFormat == b.m_pixelFormat;
    }

private:
    PixFmt m_pixelFormat = PIX_FMT_NONE;
};
}
