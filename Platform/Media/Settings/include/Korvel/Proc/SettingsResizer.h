#pragma once

#include <Korvel/Conf/FrameInfo.h>
#include <Korvel/Proc/SettingsT.h>

#include <cstdint>
#include <string>

namespace Korvel::Proc
{
// Settings of the resizer filter and effect.
//
// Output size (GetOutputFrameSize): the input minus the crop edges (ignored in MODE_EXACT), then
// the frame-size mode:
//   FRAME_SIZE_ORIGINAL (0) the cropped size, HALF (1) / QUARTER (2) of it (integer division),
//   CUSTOM_SCALE (3) round(size * scale factor), CUSTOM (4) width x height (a 0 side follows the
//   other side keeping the input's aspect);
// then the resize mode: UP_TO (3) fits the input into that box keeping its aspect and never
// enlarges; every other mode outputs the box exactly (SMART_FIT pads, FILL crops, the stretch
// modes distort). Max frame width/height (0 = none) then scale the result down keeping its
// aspect; a side that must be even is rounded down to even (at least 2). Sizes never drop below 1.
// The output pixel aspect is the settings' aspect when both parts are set, else the input's.
class SettingsResizer : public SettingsT<SettingsResizer>
{
public:
    static const std::string CLASS_ID; // "RESIZER_S", equals IResize::CLASS_ID

    enum FrameSizeMode : std::int32_t
    {
        FRAME_SIZE_ORIGINAL = 0,
        FRAME_SIZE_HALF_ORIGINAL = 1,
        FRAME_SIZE_QUARTER_ORIGINAL = 2,
        FRAME_SIZE_CUSTOM_SCALE = 3,
        FRAME_SIZE_CUSTOM = 4,
    };
    enum ResizeMode : std::int32_t
    {
        MODE_AUTO = 0,
        MODE_STRETCH = 1,
        MODE_SMART_FIT = 2,
        MODE_UP_TO = 3,
        MODE_EXACT = 4,
        MODE_FILL = 5,
    };
    enum ResizeMethod : std::int32_t
    {
        METHOD_BILINEAR = 0,
        METHOD_FAST_BILINEAR = 1,
        METHOD_BICUBIC = 2,
        METHOD_LANCZOS = 3,
    };

    SettingsResizer();
    // The usual explicit-size form: modes, target size, pixel aspect.
    SettingsResizer(std::int32_t frameSizeMode, std::int32_t resizeMode, std::uint32_t width, std::uint32_t height,
                    std::uint32_t aspectX = 1, std::uint32_t aspectY = 1);

    const std::string& GetImplName() const { return m_implName; }
    void SetImplName(const std::string& name) { m_implName = name; }

    std::uint32_t GetCropLeft() const { return m_cropLeft; }
    std::uint32_t GetCropRight() const { return m_cropRight; }
    std::uint32_t GetCropTop() const { return m_cropTop; }
    std::uint32_t GetCropBottom() const { return m_cropBottom; }
    void SetCrop(std::uint32_t left, std::uint32_t right, std::uint32_t top, std::uint32_t bottom);

    std::uint32_t GetMaxFrameWidth() const { return m_maxWidth; }
    std::uint32_t GetMaxFrameHeight() const { return m_maxHeight; }
    void SetMaxFrameSize(std::uint32_t width, std::uint32_t height);

    std::int32_t GetFrameSizeMode() const { return m_frameSizeMode; }
    // 0..4; other values throw SettingsException.
    void SetFrameSizeMode(std::int32_t mode);
    std::int32_t GetResizeMode() const { return m_resizeMode; }
    // 0..5; other values throw SettingsException.
    void SetResizeMode(std::int32_t mode);
    // Interpolation; values outside 0..3 are kept and read as bilinear.
    std::int32_t GetResizeMethod() const { return m_resizeMethod; }
    void SetResizeMethod(std::int32_t method) { m_resizeMethod = method; }

    std::uint32_t GetWidth() const { return m_width; }
    std::uint32_t GetHeight() const { return m_height; }
    void SetSize(std::uint32_t width, std::uint32_t height);
    std::uint32_t GetAspectX() const { return m_aspectX; }
    std::uint32_t GetAspectY() const { return m_aspectY; }
    void SetAspect(std::uint32_t aspectX, std::uint32_t aspectY);
    double GetScaleFactor() const { return m_scaleFactor; }
    // Must be positive; otherwise SettingsException.
    void SetScaleFactor(double factor);

    bool IsOddWidthAllowed() const { return m_oddWidthAllowed; }
    bool IsOddHeightAllowed() const { return m_oddHeightAllowed; }
    void SetOddSizesAllowed(bool width, bool height);

    Conf::FrameInfo GetOutputFrameSize(const Conf::FrameInfo& input) const;

    friend bool operator==(const SettingsResizer& a, const SettingsResizer& b);
    friend bool operator!=(const SettingsResizer& a, const SettingsResizer& b) { return !(a == b); }

private:
    std::string m_implName;
    std::uint32_t m_cropLeft = 0;
    std::uint32_t m_cropRight = 0;
    std::uint32_t m_cropTop = 0;
    std::uint32_t m_cropBottom = 0;
    std::uint32_t m_maxWidth = 0;
    std::uint32_t m_maxHeight = 0;
    std::int32_t m_frameSizeMode = FRAME_SIZE_ORIGINAL;
    std::int32_t m_resizeMode = MODE_AUTO;
    std::uint32_t m_width = 0;
    std::uint32_t m_height = 0;
    std::uint32_t m_aspectX = 1;
    std::uint32_t m_aspectY = 1;
    double m_scaleFactor = 1.0;
    bool m_oddWidthAllowed = true;
    bool m_oddHeightAllowed = true;
    std::int32_t m_resizeMethod = METHOD_BILINEAR;
};
}
