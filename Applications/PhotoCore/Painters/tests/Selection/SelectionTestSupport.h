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

// Two textured regions: the left half rising from 20 to the right, the right half falling from
// 170, each with a pattern 0 ... 8 over it, the three colour bytes a little apart.
inline cv::Mat TwoRegions(int width = 160, int height = 100)
{
    cv::Mat image(height, width, CV_8UC3);
    for (int y = 0; y < image.rows; ++y)
        for (int x = 0; x < image.cols; ++x)
        {
            const int base = x < image.cols / 2 ? 20 + 2 * x : 250 - x;
            const int texture = (x * 37 + y * 91 + (x * y) % 7) % 9;
            image.at<cv::Vec3b>(y, x) = cv::Vec3b(cv::saturate_cast<std::uint8_t>(base + texture),
                                                  cv::saturate_cast<std::uint8_t>(base + texture + 3),
                                                  cv::saturate_cast<std::uint8_t>(base + texture - 2));
        }
    return image;
}

// What OpenCV selects from the seed with the difference: the fill with the seed's own value as
// reference, then a closing with a 3 x 3 ellipse.
inline cv::Mat OpenCvRegion(const cv::Mat& image, cv::Point seed, int difference)
{
    cv::Mat region = cv::Mat::zeros(image.rows + 2, image.cols + 2, CV_8UC1);
    cv::Mat copy = image.clone();
    cv::floodFill(copy, region, seed, cv::Scalar(), nullptr, cv::Scalar::all(difference), cv::Scalar::all(difference),
                  4 | cv::FLOODFILL_FIXED_RANGE | cv::FLOODFILL_MASK_ONLY | (255 << 8));
    cv::Mat inside = region(cv::Rect(1, 1, image.cols, image.rows)).clone();
    cv::morphologyEx(inside, inside, cv::MORPH_CLOSE, cv::getStructuringElement(cv::MORPH_ELLIPSE, cv::Size(3, 3)));
    return inside;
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
