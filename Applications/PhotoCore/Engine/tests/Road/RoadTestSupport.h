#pragma once

// What the road tests share: the application's own scene (the picture alone), engine pictures as
// OpenCV matrices, the steps and strokes the road takes, and the comparisons it makes.

#include "../EngineTestSupport.h"

#include <Korvel/PhotoCore/FrameGeometrySettings.h>
#include <Korvel/PhotoCore/IDrawable.h>
#include <Korvel/PhotoCore/ReflectedEffectSettings.h>
#include <Korvel/PhotoCore/SettingsBrush.h>
#include <Korvel/PhotoCore/SettingsPainterBrush.h>
#include <Korvel/PhotoCore/SettingsPainterEffectBlender.h>
#include <Korvel/PhotoCore/SettingsPainterEffectsPackage.h>
#include <Korvel/PhotoCore/SettingsPainterSelection.h>

#include <Korvel/Conf/IFormatCodecVideo.h>
#include <Korvel/PhotoUtil/FormatSettings.h>
#include <Korvel/Proc/SettingsEffectBlur.h>

#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <string>
#include <vector>

namespace RoadTest
{
using namespace EngineTest;

// The scene as the application draws it: the engine's picture, nothing drawn over it.
class PictureScene final : public IDrawable
{
public:
    explicit PictureScene(IPhotoCore& engine) : m_engine(engine) {}
    FramePtr Render(const Proc::CropInfo& edges) override
    {
        const FramePtr picture = m_engine.GetVideoPure();
        if (!picture || (edges.left == 0 && edges.right == 0 && edges.top == 0 && edges.bottom == 0))
            return picture;
        const auto info = picture->GetFrameInfo();
        if (edges.left + edges.right >= info.width || edges.top + edges.bottom >= info.height)
            return nullptr;
        FramePtr region = picture->Copy(Proc::IDataVideo::COPY_SHARED);
        region->Crop(edges.left, edges.top, info.width - edges.left - edges.right,
                     info.height - edges.top - edges.bottom);
        return region;
    }

private:
    IPhotoCore& m_engine;
};

// The threads the engine tells of new frames on, and the previews the painters hand it (copies,
// with the thread each came from). Painters' workers call in, so every record is locked.
class FrameThreads final : public IDrawerEventHandler
{
public:
    struct Preview
    {
        std::vector<std::uint8_t> pixels;
        std::thread::id thread;
    };

    void HandleUndo(const DrawerEventUndo&) override {}
    void HandleFrame(const DrawerEventFrame&) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_last = std::this_thread::get_id();
    }
    void HandleChangeToSave(const DrawerEventChangeToSave&) override {}
    void HandleFrameTemporary(const DrawerEventFrameTemporary& event) override
    {
        Preview preview{event.frame ? Pixels(event.frame) : std::vector<std::uint8_t>(), std::this_thread::get_id()};
        std::lock_guard<std::mutex> lock(m_mutex);
        m_previews.push_back(std::move(preview));
        m_changed.notify_all();
    }
    void HandleForeground(const DrawerEventForeground&) override {}
    void HandleToolIdChange(const DrawerEventToolIdChange&) override {}
    void HandleChangeShapeItem(const DrawerEventShapeItem&) override {}

    void Clear()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_last = std::thread::id();
        m_previews.clear();
    }
    std::thread::id Last()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_last;
    }
    // The previews so far, once there are at least `count` (or after 60 s).
    std::vector<Preview> WaitForPreviews(std::size_t count)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait_for(lock, std::chrono::seconds(60), [&] { return m_previews.size() >= count; });
        return m_previews;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::thread::id m_last;
    std::vector<Preview> m_previews;
};

// An engine frame as OpenCV holds pictures: BGR, or BGRA when the frame has alpha; GRAY8 as is.
inline cv::Mat ToMat(const FramePtr& frame)
{
    const auto plane = static_cast<const Proc::IDataVideo&>(*frame).GetPlane(0);
    const auto info = frame->GetFrameInfo();
    const auto view = [&](int type) {
        return cv::Mat(int(info.height), int(info.width), type, const_cast<std::uint8_t*>(plane.GetRow(0)),
                       std::size_t(plane.GetStride()));
    };
    cv::Mat result;
    switch (frame->GetPixelFormat())
    {
    case PIX_FMT_GRAY8: return view(CV_8UC1).clone();
    case PIX_FMT_BGR24: return view(CV_8UC3).clone();
    case PIX_FMT_RGB24: cv::cvtColor(view(CV_8UC3), result, cv::COLOR_RGB2BGR); return result;
    case PIX_FMT_BGRA: return view(CV_8UC4).clone();
    case PIX_FMT_BGR0: cv::cvtColor(view(CV_8UC4), result, cv::COLOR_BGRA2BGR); return result;
    default: ADD_FAILURE() << "unexpected pixel format " << frame->GetPixelFormat(); return {};
    }
}

inline double MaxDifference(const cv::Mat& a, const cv::Mat& b, const cv::Mat& where = cv::Mat())
{
    if (a.size() != b.size() || a.type() != b.type())
        return 1e9;
    cv::Mat difference;
    cv::absdiff(a, b, difference);
    // The largest difference of any channel, per pixel, so that the mask applies to pixels.
    std::vector<cv::Mat> channels;
    cv::split(difference, channels);
    cv::Mat largest = channels.front();
    for (const cv::Mat& channel : channels)
        largest = cv::max(largest, channel);
    double maximum = 0;
    cv::minMaxLoc(largest, nullptr, &maximum, nullptr, nullptr, where.empty() ? cv::noArray() : where);
    return maximum;
}

inline double Psnr(const cv::Mat& a, const cv::Mat& b)
{
    return cv::PSNR(a, b);
}

// Steps of the road, as the application asks for them.
inline SettingsCore Step(const IEffectSettings::Ptr& effect)
{
    SettingsCore core(effect);
    core.effects.wait = true;
    return core;
}
inline SettingsCore Crop(const cv::Rect& rect)
{
    return Step(CropSettings::Create(Proc::SettingsEffectCrop(std::uint32_t(rect.x), std::uint32_t(rect.y),
                                                              std::uint32_t(rect.width), std::uint32_t(rect.height))));
}
inline SettingsCore QuarterTurn()
{
    return Step(TransposeSettings::Create(Proc::SettingsEffectTranspose(1)));
}
inline SettingsCore FlipLeftRight()
{
    return Step(FlipSettings::Create(Proc::SettingsEffectFlip(false, true)));
}

// The engine has no settings class of its own for the media framework's blur: the application
// brings one, as it may for any effect.
class GaussianBlurSettings : public EffectSettingsOneInput<Proc::SettingsEffectBlur, GaussianBlurSettings>
{
public:
    using EffectSettingsOneInput::EffectSettingsOneInput;
};
inline IEffectSettings::Ptr Blur(double sigma)
{
    return GaussianBlurSettings::Create(Proc::SettingsEffectBlur(Proc::SettingsEffectBlur::ALGORITHM_GAUSSIAN, sigma, sigma));
}

// The same steps in OpenCV.
inline cv::Mat BlurOf(const cv::Mat& picture, double sigma)
{
    cv::Mat blurred;
    cv::GaussianBlur(picture, blurred, cv::Size(0, 0), sigma, sigma, cv::BORDER_REPLICATE);
    return blurred;
}
// How far OpenCV's Gaussian kernel of 8-bit pictures reaches from its centre.
inline int BlurReach(double sigma)
{
    return (cvRound(sigma * 6 + 1) | 1) / 2;
}
inline cv::Mat Grown(const cv::Mat& mask, int by)
{
    cv::Mat grown;
    cv::dilate(mask, grown, cv::getStructuringElement(cv::MORPH_RECT, cv::Size(2 * by + 1, 2 * by + 1)));
    return grown;
}
inline cv::Mat CropOf(const cv::Mat& picture, const cv::Rect& rect)
{
    return picture(rect).clone();
}
inline cv::Mat QuarterTurnOf(const cv::Mat& picture)
{
    cv::Mat turned;
    cv::rotate(picture, turned, cv::ROTATE_90_CLOCKWISE);
    return turned;
}
inline cv::Mat FlipLeftRightOf(const cv::Mat& picture)
{
    cv::Mat flipped;
    cv::flip(picture, flipped, 1);
    return flipped;
}

inline SettingsBrush HardBrush(std::uint32_t size, std::int32_t index = BrushIndex::INDEX_DEFAULT)
{
    SettingsBrush brush;
    brush.size = size;
    brush.smooth = 0;
    brush.index = index;
    return brush;
}

// A stroke through the points: started on the first, stopped (and stored) on the last.
inline void Stroke(IPhotoCore& engine, const std::vector<cv::Point>& points)
{
    engine.PaintStart(unsigned(points.front().x), unsigned(points.front().y));
    for (std::size_t i = 1; i + 1 < points.size(); ++i)
        engine.Paint(unsigned(points[i].x), unsigned(points[i].y));
    engine.PaintStop(unsigned(points.back().x), unsigned(points.back().y), false);
}

// Where a brush of the size surely painted (more than 2 pixels inside its edge) and where it surely
// did not (more than 2 pixels outside): how a brush rasterises its rim is the brush's own business.
struct Footprint
{
    cv::Mat inside;
    cv::Mat outside;
};
inline Footprint FootprintOf(cv::Size picture, const std::vector<cv::Point>& points, int size)
{
    Footprint footprint{cv::Mat::zeros(picture, CV_8UC1), cv::Mat::zeros(picture, CV_8UC1)};
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
    {
        cv::line(footprint.inside, points[i], points[i + 1], cv::Scalar(255), size - 4);
        cv::line(footprint.outside, points[i], points[i + 1], cv::Scalar(255), size + 4);
    }
    cv::bitwise_not(footprint.outside, footprint.outside);
    return footprint;
}

// picture + (layer - picture) x weight x strength per pixel, the weights a GRAY8 mask (255 is
// full), in floats, rounded.
inline cv::Mat Blend(const cv::Mat& picture, const cv::Mat& layer, const cv::Mat& weights, double strength)
{
    cv::Mat weight;
    weights.convertTo(weight, CV_32F, strength / 255.0);
    cv::Mat weight3;
    cv::merge(std::vector<cv::Mat>(std::size_t(picture.channels()), weight), weight3);
    cv::Mat pictureF;
    cv::Mat layerF;
    picture.convertTo(pictureF, CV_32F);
    layer.convertTo(layerF, CV_32F);
    cv::Mat result;
    cv::Mat(pictureF + (layerF - pictureF).mul(weight3)).convertTo(result, picture.type());
    return result;
}

// A picture read back from a file: BGRA whose alpha is all opaque becomes BGR; anything else stays.
inline cv::Mat WithoutOpaqueAlpha(const cv::Mat& picture)
{
    if (picture.channels() != 4)
        return picture;
    cv::Mat alpha;
    cv::extractChannel(picture, alpha, 3);
    if (cv::countNonZero(alpha != 255) != 0)
        return picture;
    cv::Mat colour;
    cv::cvtColor(picture, colour, cv::COLOR_BGRA2BGR);
    return colour;
}

// Saves the engine's scene to the file, its format named by the extension, synchronously.
inline std::int32_t SaveAs(IPhotoCore& engine, const std::string& file, int jpegQuality = 0)
{
    using Video = Conf::IFormatCodecVideo;
    const bool jpeg = jpegQuality > 0;
    IPhotoCoreIO& io = engine.GetIOEngine();
    SettingsSave settings = io.GetSaveSettings();
    settings.fileName = file;
    settings.fileExtension = jpeg ? "jpg" : "png";
    settings.codecId = jpeg ? Video::CODEC_ID_MJPEG : Video::CODEC_ID_PNG;
    settings.synchronous = true;
    settings.processing.clear();
    settings.formatSettings.clear();
    if (jpeg)
        settings.formatSettings.push_back(new PhotoUtil::JpegFormatSettings(jpegQuality));
    settings.metadataSettings = io.GetMetadataSettings();
    return io.Save(settings);
}
}
