#pragma once

#include <Korvel/Proc/SettingsT.h>

namespace Korvel::Proc
{
// Settings of the mirror effect: flip top to bottom, left to right, or both.
class SettingsEffectFlip : public SettingsT<SettingsEffectFlip>
{
public:
    static const std::string CLASS_ID; // "EFFECT_FLIP_S"

    SettingsEffectFlip() = default;
    SettingsEffectFlip(bool vertical, bool horizontal) : m_vertical(vertical), m_horizontal(horizontal) {}

    bool GetVerticalFlip() const { return m_vertical; }
    void SetVerticalFlip(bool value) { m_vertical = value; }
    bool GetHorizontalFlip() const { return m_horizontal; }
    void SetHorizontalFlip(bool value) { m_horizontal = value; }

    friend bool operator==(const SettingsEffectFlip& a, const SettingsEffectFlip& b)
    {
        return a.m_vertical == b.m_vertical && a.m_horizontal == b.m_horizontal;
    }

private:
    bool m_vertical = false;
    bool m_horizontal = false;
};
}
