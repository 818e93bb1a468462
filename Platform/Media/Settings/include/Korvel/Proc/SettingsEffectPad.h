#pragma once

#include <Korvel/Proc/Color.h>
#include <Korvel/Proc/CropInfo.h>
#include <Korvel/Proc/SettingsT.h>

namespace Korvel::Proc
{
// Settings of the pad effect: how many pixels the frame grows by on each side (the four fields of
// a CropInfo read as amounts) and the colour of the new border.
class SettingsEffectPad : public SettingsT<SettingsEffectPad>
{
public:
    static const std::string CLASS_ID; // "EFFECT_PAD_S"

    SettingsEffectPad() = default;
    SettingsEffectPad(const CropInfo& amounts, const Color& color) : m_amounts(amounts), m_color(color) {}

    const CropInfo& GetAmounts() const { return m_amounts; }
    void SetAmounts(const CropInfo& amounts) { m_amounts = amounts; }
    const Color& GetColor() const { return m_color; }
    void SetColor(const Color& color) { m_color = color; }

    friend bool operator==(const SettingsEffectPad& a, const SettingsEffectPad& b)
    {
        return a.m_amounts == b.m_amounts && a.m_color == b.m_color;
    }

private:
    CropInfo m_amounts;
    Color m_color = Color::Transparent();
};
}
