#pragma once

#include <cstdint>

namespace Korvel::Proc
{
// A colour of four bytes: red, green, blue, alpha (255 = opaque).
class Color
{
public:
    constexpr Color() = default;
    constexpr Color(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha = 255)
        : m_red(red), m_green(green), m_blue(blue), m_alpha(alpha)
    {
    }

    constexpr std::uint8_t red() const { return m_red; }
    constexpr std::uint8_t green() const { return m_green; }
    constexpr std::uint8_t blue() const { return m_blue; }
    constexpr std::uint8_t alpha() const { return m_alpha; }

    // r << 24 | g << 16 | b << 8 | a.
    constexpr std::uint32_t rgba() const
    {
        return std::uint32_t(m_red) << 24 | std::uint32_t(m_green) << 16 | std::uint32_t(m_blue) << 8 | m_alpha;
    }
    // b << 24 | g << 16 | r << 8 | a.
    constexpr std::uint32_t bgra() const
    {
        return std::uint32_t(m_blue) << 24 | std::uint32_t(m_green) << 16 | std::uint32_t(m_red) << 8 | m_alpha;
    }
    static constexpr Color FromRGBA(std::uint32_t value)
    {
        return Color(std::uint8_t(value >> 24), std::uint8_t(value >> 16), std::uint8_t(value >> 8), std::uint8_t(value));
    }
    static constexpr Color FromBGRA(std::uint32_t value)
    {
        return Color(std::uint8_t(value >> 8), std::uint8_t(value >> 16), std::uint8_t(value >> 24), std::uint8_t(value));
    }

    // The argument is how transparent the colour is, a fraction 0..1 (clamped): 0 gives an opaque
    // colour (alpha 255), 1 a fully transparent one (alpha 0), alpha = round(255 * (1 - transparency)).
    static Color Black(double transparency = 0.0) { return Color(0, 0, 0, TransparencyToAlpha(transparency)); }
    static Color White(double transparency = 0.0) { return Color(255, 255, 255, TransparencyToAlpha(transparency)); }
    static constexpr Color Transparent() { return Color(0, 0, 0, 0); }

    constexpr bool IsOpaque() const { return m_alpha == 255; }
    // Luminance (BT.601) 0..255, alpha ignored: black 0, white 255.
    std::uint8_t GetLuminance() const;

    friend constexpr bool operator==(const Color& a, const Color& b) { return a.rgba() == b.rgba(); }
    friend constexpr bool operator!=(const Color& a, const Color& b) { return !(a == b); }

private:
    static std::uint8_t TransparencyToAlpha(double transparency);

    std::uint8_t m_red = 0;
    std::uint8_t m_green = 0;
    std::uint8_t m_blue = 0;
    std::uint8_t m_alpha = 255;
};
}
