// bench_photo_core_save [rounds]: see CMakeLists.txt.

#include "../Common/PhotoBench.h"
#include "../Common/PhotoBenchPicture.h"
#include "../Common/TimeInTurn.h"

#include <Korvel/PhotoCore/IPhotoCore.h>

#include <Korvel/Conf/IFormatCodecVideo.h>
#include <Korvel/Core/CoreManager.h>
#include <Korvel/PhotoUtil/FormatSettings.h>

#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <glog/logging.h>

#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace
{
using namespace Korvel;
using FramePtr = boost::intrusive_ptr<Proc::IDataVideo>;
using Video = Conf::IFormatCodecVideo;
using BenchTiming::TimeInTurn;
using PhotoBench::Report;

constexpr int WIDTH = 6000;
constexpr int HEIGHT = 4000;

std::string WritePhoto(const std::filesystem::path& folder)
{
    return PhotoBench::WritePhoto(folder, WIDTH, HEIGHT);
}

// The scene of an application that draws nothing over the picture.
class PlainScene final : public PhotoCore::IDrawable
{
public:
    // The scene keeps a plain reference, so the engine must outlive it; main declares the engine
    // first, and locals are destroyed in reverse order.
    explicit PlainScene(PhotoCore::IPhotoCore& engine) : m_engine(engine) {}
    // The crop request is ignored: whatever part is asked for, the whole picture comes back.
    FramePtr Render(const Proc::CropInfo&) override { return m_engine.GetVideoPure(); }

private:
    PhotoCore::IPhotoCore& m_engine;
};

// The engine's picture as OpenCV's BGR picture with the same colours, the baseline's input.
cv::Mat AsBgr(const FramePtr& frame)
{
    const auto plane = static_cast<const Proc::IDataVideo&>(*frame).GetPlane(0);
    const auto info = frame->GetFrameInfo();
    // cv::Mat takes a non-const pointer even for input. The cases below merely read through it,
    // and they pass the stride so that padding at the end of a row is skipped.
    void* data = const_cast<std::uint8_t*>(plane.GetRow(0));
    const int rows = static_cast<int>(info.height);
    const int cols = static_cast<int>(info.width);
    cv::Mat bgr;
    switch (frame->GetPixelFormat())
    {
    case PIX_FMT_RGB24:
        cv::cvtColor(cv::Mat(rows, cols, CV_8UC3, data, plane.GetStride()), bgr, cv::COLOR_RGB2BGR);
        break;
    case PIX_FMT_BGR24:
        // A Mat built over foreign memory does not own it. The clone gives the result its own
        // pixels, which stay valid after the frame is released, as the other cases get by writing
        // into a newly allocated Mat.
        bgr = cv::Mat(rows, cols, CV_8UC3, data, plane.GetStride()).clone();
        break;
    case PIX_FMT_ARGB:
    {
        // A, R, G, B to B, G, R.
        bgr.create(rows, cols, CV_8UC3);
        // Pairs of source and target channel: 3 to 0, 2 to 1, 1 to 2, with alpha (0) left out. A
        // pixel A 255, R 10, G 20, B 30 becomes 30, 20, 10. mixChannels does not allocate its
        // output, hence the create call before it; the Mat in the output vector shares its pixels
        // with bgr.
        const int fromTo[] = {3, 0, 2, 1, 1, 2};
        cv::mixChannels(std::vector<cv::Mat>{cv::Mat(rows, cols, CV_8UC4, data, plane.GetStride())},
                        std::vector<cv::Mat>{bgr}, fromTo, 3);
        break;
    }
    case PIX_FMT_BGRA:
        cv::cvtColor(cv::Mat(rows, cols, CV_8UC4, data, plane.GetStride()), bgr, cv::COLOR_BGRA2BGR);
        break;
    default:
        std::fprintf(stderr, "the engine's picture is in pixel format %d\n", static_cast<int>(frame->GetPixelFormat()));
        std::exit(1);
    }
    return bgr;
}
}

int main(int argc, char** argv)
{
    google::InitGoogleLogging(argv[0]);
    FLAGS_minloglevel = google::GLOG_ERROR;
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
    Core::CoreManager::Instance().Initialize(nullptr, {}, nullptr);
    Core::CoreManager::Instance().WaitUntilInitialized();

    char pattern[] = "/tmp/bench-photo-core-save-XXXXXX";
    const std::filesystem::path folder = ::mkdtemp(pattern);
    // The photo must be on disk before the engine is created, because the engine is given a path
    // here and no decoded frame.
    const std::string picture = WritePhoto(folder);

    PhotoCore::IPhotoCore::Initializer init;
    init.filePath = picture;
    init.temporaryDir = (folder / "").string();
    init.nameGenerator = [n = 0]() mutable { return "swap" + std::to_string(++n); };
    const PhotoCore::IPhotoCore::Ptr engine = PhotoCore::IPhotoCore::Create(init);
    PlainScene scene(*engine);
    engine->SetDrawable(&scene);
    // Converted once ahead of the timing, so the baseline's figures contain the encoding and
    // writing but not the change of pixel format.
    const cv::Mat bgr = AsBgr(engine->GetVideoPure());
    std::printf("engine picture: %dx%d, pixel format %d\n", bgr.cols, bgr.rows,
                static_cast<int>(engine->GetVideoPure()->GetPixelFormat()));

    const std::string ours = (folder / "ours").string();
    const std::string theirs = (folder / "theirs").string();
    // Removes the output of both sides, so each save creates a new file instead of overwriting
    // one. Files that do not exist yet, as in the first round, pass without an exception thanks to
    // the error code.
    const auto clean = [&] {
        std::error_code ignored;
        for (const char* extension : {".jpg", ".png"})
        {
            std::filesystem::remove(ours + extension, ignored);
            std::filesystem::remove(theirs + extension, ignored);
        }
    };
    const auto save = [&](const std::string& extension, const std::string& codec) {
        // Each call starts from the engine's current settings and then overrides the name,
        // extension and codec. The format list is emptied, so a PNG save carries no JPEG entry.
        PhotoCore::SettingsSave settings = engine->GetIOEngine().GetSaveSettings();
        settings.fileName = ours + "." + extension;
        settings.fileExtension = extension;
        settings.codecId = codec;
        settings.formatSettings.clear();
        // Quality 90 has to match the IMWRITE_JPEG_QUALITY value of the baseline, or the two times
        // would compare different work.
        if (codec == Video::CODEC_ID_MJPEG)
            settings.formatSettings.push_back(new PhotoUtil::JpegFormatSettings(90));
        settings.metadataSettings = engine->GetIOEngine().GetMetadataSettings();
        // Any result other than 0 counts as a failure. It is printed and the run goes on, so a
        // printed failure means the time of that row says nothing.
        if (engine->GetIOEngine().Save(settings) != 0)
            std::printf("saving %s failed\n", settings.fileName.c_str());
    };

    const auto [jpeg, jpegFloor] = TimeInTurn(
        rounds, clean, [&] { save("jpg", Video::CODEC_ID_MJPEG); },
        [&] { cv::imwrite(theirs + ".jpg", bgr, {cv::IMWRITE_JPEG_QUALITY, 90}); });
    Report("Save JPEG 90 / cv::imwrite JPEG 90", jpeg, jpegFloor, 1.3);

    // No parameters are given on either side: imwrite uses OpenCV's default PNG settings, and save
    // passes an empty format list.
    const auto [png, pngFloor] = TimeInTurn(
        rounds, clean, [&] { save("png", Video::CODEC_ID_PNG); }, [&] { cv::imwrite(theirs + ".png", bgr); });
    Report("Save PNG / cv::imwrite PNG", png, pngFloor, 1.5);
    // Both files once more, untimed, for their sizes.
    clean();
    save("png", Video::CODEC_ID_PNG);
    cv::imwrite(theirs + ".png", bgr);
    std::error_code oursError;
    std::error_code theirsError;
    // With an error code, file_size reports a failure without throwing and returns a huge value,
    // so both codes are tested before the sizes are used. The ratio is ours over theirs: 30 MB
    // against 20 MB prints 1.50.
    const std::uintmax_t oursSize = std::filesystem::file_size(ours + ".png", oursError);
    const std::uintmax_t theirsSize = std::filesystem::file_size(theirs + ".png", theirsError);
    if (!oursError && !theirsError && theirsSize > 0)
        std::printf("PNG file size: Save %ju bytes, cv::imwrite %ju bytes (%.2f)\n", oursSize, theirsSize,
                    static_cast<double>(oursSize) / static_cast<double>(theirsSize));

    // The engine was given the address of a local scene, which is destroyed before the engine, so
    // it is detached here.
    engine->SetDrawable(nullptr);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return 0;
}
