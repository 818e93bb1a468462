#pragma once

#include <Korvel/Conf/FrameInfo.h>
#include <Korvel/Proc/SettingsEffectTranspose.h>

#include <cstdint>

namespace Korvel::PhotoCore
{
class PositionType;

// A region of interest in pixels of a frame.
struct ROI
{
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// How a shape kind's own settings follow a quarter-turn rotation, a resize and a crop of the image.
// The helpers leave their arguments unchanged when a size they would divide by is zero.
class IRenderingType
{
public:
    virtual void Transpose(const Conf::FrameInfo& frame, const Proc::SettingsEffectTranspose& transpose) = 0;
    virtual void Resize(const Conf::FrameInfo& from, const Conf::FrameInfo& to, PositionType& position) = 0;
    virtual void Crop(const Conf::FrameInfo& frame, const ROI& roi) = 0;
    virtual ~IRenderingType() = default;

    // Frame height / width for a quarter or three-quarter turn; -1.0 (nothing to change) for no
    // turn, a half turn or a frame without a width or height.
    static double GetTransposeAspect(const Conf::FrameInfo& frame, const Proc::SettingsEffectTranspose& transpose);
    // Rescales a rotated box (fractions of the frame) and a stroke size (pixels) from one frame to
    // another and adapts the position's angle.
    static void ResizeImpl(const Conf::FrameInfo& from, const Conf::FrameInfo& to, double& width, double& height,
                           PositionType& position, unsigned& size);
    // A box's fractions of the frame as fractions of the region.
    static void CropImpl(const Conf::FrameInfo& frame, const ROI& roi, double& width, double& height);

    static bool HasArea(const Conf::FrameInfo& frame) { return frame.width > 0 && frame.height > 0; }
    static bool HasArea(const ROI& roi) { return roi.width > 0 && roi.height > 0; }
};
}
