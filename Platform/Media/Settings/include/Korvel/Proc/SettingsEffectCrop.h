#pragma once

#include <Korvel/Proc/SettingsT.h>

#include <cstdint>

namespace Korvel::Proc
{
// Settings of the crop effect: the rectangle of the frame that is kept (origin and size).
class SettingsEffectCrop : public SettingsT<SettingsEffectCrop>
{
public:
    static const std::string CLASS_ID; // "EFFECT_CROP_S"

    SettingsEffectCrop() = default;
    SettingsEffectCrop(std::uint32_t x, std::uint32_t y, std::uint32_t width, std::uint32_t height)
        : m_x(x), m_y(y), m_width(width), m_height(height)
    {
    }

    std::uint32_t GetX() const { return m_x; }
    void SetX(std::uint32_t value) { m_x = value; }
    std::uint32_t GetY() const { return m_y; }
    void SetY(std::uint32_t value) { m_y = value; }
    std::uint32_t GetWidth() const { return m_width; }
    void SetWidth(std::uint32_t value) { m_width = value; }
    std::uint32_t GetHeight() const { return m_height; }
    void SetHeight(std::uint32_t value) { m_height = value; }

    friend bool operator==(const SettingsEffectCrop& a, const SettingsEffectCrop& b)
    {
        return a.m_x == b.m_x && a.m_y == b.m_y && a.m_width == b.m_width && a.m_height == b.m_height;
    }

private:
    std::uint32_t m_x = 0;
    std::uint32_t m_y = 0;
    std::uint32_t m_width = 0;
    std::uint32_t m_height = 0;
};
}
