#pragma once

// An engine over a picture with a painter made through the painter factory, as the engine makes
// one per stroke, and OpenCV views of the pictures and masks involved.

#include "../PaintersTestSupport.h"

#include <opencv2/imgproc.hpp>

#include <chrono>

namespace SelectionTest
{
using namespace PaintersTest;

// A deep copy of plane 0 as an OpenCV matrix.
inline cv::Mat Matrix(const FramePtr& frame, int type)
{
    return View(frame, type).clone();
}

// A frame holding the matrix's bytes.
inline FramePtr FrameOf(const cv::Mat& image, PixFmt format)
{
    return MakeFrame(format, std::uint32_t(image.cols), std::uint32_t(image.rows),
                     [&](std::uint32_t x, std::uint32_t y, std::uint32_t b) {
                         return image.ptr<std::uint8_t>(int(y))[x * image.elemSize() + b];
                     });
}

inline Proc::CropInfo Bounds(const cv::Mat& mask)
{
    const cv::Rect box = cv::boundingRect(mask);
    return Proc::CropInfo{std::uint32_t(box.x), std::uint32_t(box.x + box.width), std::uint32_t(box.y),
                          std::uint32_t(box.y + box.height)};
}

class SelectionFixture : public PainterFixture
{
protected:
    // Starts a stroke of any painter for the settings (the previous painter is dropped).
    IPhotoCorePainter& StartPainter(const boost::intrusive_ptr<const ISettingsPainter>& settings)
    {
        painter.reset();
        painterSettings = settings;
        const IPhotoCorePainter::Initializer init{painterSettings, brush,     Undo(),    engine.get(),
                                                  blenders,        startMask, cacheInfo, false};
        painter.reset(PhotoCorePainterImpl::Create(init));
        painter->Start(IPhotoCoreDrawerPainter::MAX_POS, IPhotoCoreDrawerPainter::MAX_POS);
        return *painter;
    }

    Index MaskIndex() const { return Undo()->GetCurrentMaskIndex(); }
    cv::Mat StoredMask() const { return Matrix(Undo()->GetMask(NO_INDEX), CV_8UC1); }
    // Stores the mask as the current selection.
    void Select(const cv::Mat& mask) const
    {
        Undo()->AddMask(FrameOf(mask, PIX_FMT_GRAY8), Info(Bounds(mask)));
    }
};

inline bool Same(const cv::Mat& a, const cv::Mat& b)
{
    return a.size() == b.size() && a.type() == b.type() && cv::countNonZero(a != b) == 0;
}

inline bool EmptyPatch(const IPhotoCorePainter::PaintPatch& patch)
{
    return !patch.frame && patch.rect == Proc::CropInfo{0, 0, 0, 0};
}
}
