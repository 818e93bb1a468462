/*
 * Holds three integers, a position and a scale for removing a background, reached through plain
 * getters and setters.
 */
#pragma once

#include <Korvel/Proc/SettingsT.h>

#include <cstdint>

namespace Korvel::Proc
{
class SettingsEffectRemoveBackground : public SettingsT<SettingsEffectRemoveBackground>
{
public:
    static const std::string CLASS_ID; // "EFFECT_REMOVE_BACKGROUND_S"

    // Integers exactly, doubles within 1e-5.
    bool operator==(const SettingsEffectRemoveBackground& other) const;

    std::int32_t GetSmooth() const { return m_smooth; }
    void SetSmooth(std::int32_t value) { m_smooth = value; }
    std::int32_t GetMorph() const { return m_morph; }
    void SetMorph(std::int32_t value) { m_morph = value; }
    std::int32_t GetAdaptValue() const { return m_adaptValue; }
    void SetAdaptValue(std::int32_t value) { m_adaptValue = value; }
    double GetPositionX() const { return m_positionX; }
    // Values are stored unchecked. Moving from 0.5 to 0.500001 changes the field but stays within
    // the equality tolerance, so comparing objects does not reveal so small a change.
    void SetPositionX(double value) { m_positionX = value; }
    double GetPositionY() const { return m_positionY; }
    void SetPositionY(double value) { m_positionY = value; }
    double GetScaleX() const { return m_scaleX; }
    void SetScaleX(double value) { m_scaleX = value; }
    double GetScaleY() const { return m_scaleY; }
    void SetScaleY(double value) { m_scaleY = value; }

private:
    // The starting values sit on the fields, so an object built without arguments is fully
    // initialised: integers 0, positions 0.5, scales 1.0.
    std::int32_t m_smooth = 0;
    std::int32_t m_morph = 0;
    std::int32_t m_adaptValue = 0;
    double m_positionX = 0.5;
    double m_positionY = 0.5;
    double m_scaleX = 1.0;
    double m_scaleY = 1.0;
};
}
