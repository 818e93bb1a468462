#pragma once

#include <Korvel/Proc/SettingsT.h>

#include <cstdint>

namespace Korvel::Proc
{
// Settings of the two-input blender: the second frame is laid over the first at (x, y) with the
// given alpha (0 transparent to 255 opaque); the blend alpha mode says how the second frame's own
// alpha channel takes part.
class SettingsEffectImageBlender : public SettingsT<SettingsEffectImageBlender>
{
public:
    enum BlendAlphaMode : std::int32_t
    {
        BLEND_ALPHA_CONSTANT = 0, // the alpha value alone
        BLEND_ALPHA_PER_PIXEL = 1, // the alpha value times the second frame's alpha channel
    };

    static const std::string CLASS_ID; // "EFFECT_IMAGE_BLENDER_S"

    SettingsEffectImageBlender() = default;
    SettingsEffectImageBlender(std::int32_t positionX, std::int32_t positionY, std::int32_t alpha,
                               BlendAlphaMode mode = BLEND_ALPHA_CONSTANT)
        : m_positionX(positionX), m_positionY(positionY), m_alpha(alpha), m_mode(mode)
    {
    }

    std::int32_t GetPositionX() const { return m_positionX; }
    void SetPositionX(std::int32_t value) { m_positionX = value; }
    std::int32_t GetPositionY() const { return m_positionY; }
    void SetPositionY(std::int32_t value) { m_positionY = value; }
    std::int32_t GetAlpha() const { return m_alpha; }
    void SetAlpha(std::int32_t value) { m_alpha = value; }
    BlendAlphaMode GetBlendAlphaMode() const { return m_mode; }
    void SetBlendAlphaMode(BlendAlphaMode value) { m_mode = value; }

    friend bool operator==(const SettingsEffectImageBlender& a, const SettingsEffectImageBlender& b)
    {
        return a.m_positionX == b.m_positionX && a.m_positionY == b.m_positionY && a.m_alpha == b.m_alpha
               && a.m_mode == b.m_mode;
    }

private:
    std::int32_t m_positionX = 0;
    std::int32_t m_positionY = 0;
    std::int32_t m_alpha = 255;
    BlendAlphaMode m_mode = BLEND_ALPHA_CONSTANT;
};
}
