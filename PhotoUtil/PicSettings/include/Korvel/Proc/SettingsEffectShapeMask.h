#pragma once

#include <Korvel/Proc/SettingsT.h>

#include <cstdint>
#include <functional>
#include <utility>

namespace Korvel::Proc
{
// True when both members are at most 0.5 in absolute value.
bool pair_abs_check(const std::pair<double, double>& values);

// A soft-edged shape (circle, ellipse, square, rectangle) that masks a frame. Positions and sizes
// are fractions of the frame.
class SettingsEffectShapeMask : public SettingsT<SettingsEffectShapeMask>
{
public:
    enum Shape : std::int32_t
    {
        SHAPE_CIRCLE = 0,
        SHAPE_ELLIPSE = 1,
        SHAPE_SQUARE = 2,
        SHAPE_RECTANGLE = 3,
    };
    enum ThresholdMode : std::int32_t
    {
        THRESHOLD_UNCHANGED = 0,
        THRESHOLD_BY_SMALLER_SIDE = 1,
    };

    static const std::string CLASS_ID; // "EFFECT_SHAPE_MASK_S"

    // Shape, mode and mask values exactly; the doubles within 1e-5.
    bool operator==(const SettingsEffectShapeMask& other) const;

    // Maps a pixel of a frame of the given size (width, height) into the shape's normalised
    // coordinates: inside an ellipse or circle when u² + v² <= 1, a rectangle or square when
    // |u| <= 1 and |v| <= 1.
    std::function<std::pair<double, double>(const std::pair<double, double>&)>
    GetNormalizer(const std::pair<double, double>& frameSize) const;
    // The whole frame lies inside the shape.
    bool IsForegroundOnly() const;
    // The mask is the background everywhere.
    bool IsBackgroundOnly() const;
    // Circle and square: the width alone gives the size.
    bool IsWidthOnly() const;

    Shape GetShape() const { return m_shape; }
    void SetShape(Shape value) { m_shape = value; }
    ThresholdMode GetThresholdMode() const { return m_thresholdMode; }
    void SetThresholdMode(ThresholdMode value) { m_thresholdMode = value; }
    double GetX() const { return m_x; }
    void SetX(double value) { m_x = value; }
    double GetY() const { return m_y; }
    void SetY(double value) { m_y = value; }
    double GetWidth() const { return m_width; }
    void SetWidth(double value) { m_width = value; }
    double GetHeight() const { return m_height; }
    void SetHeight(double value) { m_height = value; }
    double GetThreshold() const { return m_threshold; }
    void SetThreshold(double value) { m_threshold = value; }
    double GetRotationAngle() const { return m_rotationAngle; }
    void SetRotationAngle(double value) { m_rotationAngle = value; }
    std::uint8_t GetForeground() const { return m_foreground; }
    void SetForeground(std::uint8_t value) { m_foreground = value; }
    std::uint8_t GetBackground() const { return m_background; }
    void SetBackground(std::uint8_t value) { m_background = value; }
    double GetForegroundTilt() const { return m_foregroundTilt; }
    void SetForegroundTilt(double value) { m_foregroundTilt = value; }
    double GetBackgroundTilt() const { return m_backgroundTilt; }
    void SetBackgroundTilt(double value) { m_backgroundTilt = value; }

private:
    Shape m_shape = SHAPE_ELLIPSE;
    ThresholdMode m_thresholdMode = THRESHOLD_UNCHANGED;
    double m_x = 0.5;
    double m_y = 0.5;
    double m_width = 0.5;
    double m_height = 0.5;
    double m_threshold = 2.0;
    double m_rotationAngle = 0.0;
    std::uint8_t m_foreground = 255;
    std::uint8_t m_background = 0;
    double m_foregroundTilt = 0.0;
    double m_backgroundTilt = 0.0;
};
}
