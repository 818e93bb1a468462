#pragma once

#include <Korvel/Proc/SettingsT.h>

#include <string>

namespace Korvel::Proc
{
// Settings of the quarter-turn rotation effect: the number of clockwise quarter turns, 0 to 3.
class SettingsEffectTranspose : public SettingsT<SettingsEffectTranspose>
{
public:
    static const std::string CLASS_ID; // "EFFECT_TRANSPOSE_S"

    // A rotation as a count of clockwise quarter turns.
    enum Rotation : int
    {
        ROTATION_NONE = 0,
        ROTATION_90 = 1,
        ROTATION_180 = 2,
        ROTATION_270 = 3,
    };

    SettingsEffectTranspose() = default;
    // Any count; it is kept within 0 to 3 (a negative count turns counter-clockwise).
    explicit SettingsEffectTranspose(int quarterTurns) : m_quarterTurns(((quarterTurns % 4) + 4) % 4) {}

    int GetAngle90() const { return m_quarterTurns; }
    // One quarter turn more; four turns are no turn, so the count stays within 0 to 3.
    void AddAngle90() { m_quarterTurns = (m_quarterTurns + 1) % 4; }
    // One quarter turn less, within 0 to 3 as well.
    void SubAngle90() { m_quarterTurns = (m_quarterTurns + 3) % 4; }

    friend bool operator==(const SettingsEffectTranspose& a, const SettingsEffectTranspose& b)
    {
        return a.m_quarterTurns == b.m_quarterTurns;
    }

private:
    int m_quarterTurns = 0;
};
}
