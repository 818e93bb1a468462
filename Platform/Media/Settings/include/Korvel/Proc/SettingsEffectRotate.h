#pragma once

#include <Korvel/Proc/Color.h>
#include <Korvel/Proc/SettingsT.h>

#include <cstdint>

namespace Korvel::Proc
{
// Settings of the free rotation effect: the angle in degrees, how the output size is chosen,
// the interpolation and the colour of the uncovered corners.
class SettingsEffectRotate : public SettingsT<SettingsEffectRotate>
{
public:
    enum OutputSizeMode : std::int32_t
    {
        OUTPUT_SIZE_SAME = 0,     // the input's size
        OUTPUT_SIZE_BOUNDING = 1, // large enough for the whole rotated frame
        OUTPUT_SIZE_CUSTOM = 2,   // width x height
    };

    static const std::string CLASS_ID; // "EFFECT_ROTATE_S"

    double GetAngle() const { return m_angle; }
    void SetAngle(double value) { m_angle = value; }
    OutputSizeMode GetOutputSizeMode() const { return m_outputSizeMode; }
    void SetOutputSizeMode(OutputSizeMode value) { m_outputSizeMode = value; }
    std::int32_t GetWidth() const { return m_width; }
    void SetWidth(std::int32_t value) { m_width = value; }
    std::int32_t GetHeight() const { return m_height; }
    void SetHeight(std::int32_t value) { m_height = value; }
    bool GetBilinear() const { return m_bilinear; }
    void SetBilinear(bool value) { m_bilinear = value; }
    Color GetColor() const { return m_color; }
    void SetColor(Color value) { m_color = value; }

    // The angle within 1e-5, everything else exactly.
    friend bool operator==(const SettingsEffectRotate& a, const SettingsEffectRotate& b);

private:
    double m_angle = 0.0;
    OutputSizeMode m_outputSizeMode = OUTPUT_SIZE_SAME;
    std::int32_t m_width = 0;
    std::int32_t m_height = 0;
    bool m_bilinear = true;
    Color m_color = Color(0, 0, 0, 255);
};
}
