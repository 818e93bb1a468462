#pragma once

// Saving as an embedding application does it: a picture file opened in the engine, a scene that
// draws a red rectangle over the engine's picture, handlers that record throw and saved events,
// and OpenCV to read back what was written.

#include "../EngineTestSupport.h"

#include <Korvel/PhotoCore/IDrawable.h>
#include <Korvel/PhotoCore/PhotoCoreException.h>
#include <Korvel/PhotoCore/ReflectedEffectSettings.h>
#include <Korvel/PhotoCore/StubImageMetadata.h>

#include <Korvel/Conf/IFormatCodecVideo.h>
#include <Korvel/PhotoUtil/FormatSettings.h>

#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <Lumetra/Testing/SmallFileSystem.h>

#include <sys/mount.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

namespace SaveTest
{
using namespace EngineTest;
using Video = Korvel::Conf::IFormatCodecVideo;

// 64 x 48 with smooth colours (JPEG keeps them well) that differ in every row and column.
inline cv::Mat Photo()
{
    cv::Mat photo(48, 64, CV_8UC3);
    for (int y = 0; y < photo.rows; ++y)
        for (int x = 0; x < photo.cols; ++x)
            photo.at<cv::Vec3b>(y, x) = cv::Vec3b(static_cast<uchar>(x * 3), static_cast<uchar>(40 + y * 4),
                                                  static_cast<uchar>(200 - x - y));
    return photo;
}

// The rectangle the scene draws, in BGR: a grey that JPEG keeps as well as the photo.
inline const cv::Rect SCENE_RECTANGLE(4, 6, 16, 10);
inline const cv::Vec3b SCENE_COLOUR(110, 120, 115);

// What the scene of the vertically flipped photo looks like.
inline cv::Mat FlippedScene(const cv::Mat& photo = Photo())
{
    cv::Mat scene;
    cv::flip(photo, scene, 0);
    scene(SCENE_RECTANGLE).setTo(cv::Scalar(SCENE_COLOUR[0], SCENE_COLOUR[1], SCENE_COLOUR[2]));
    return scene;
}

inline std::string ReadBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The engine's picture with the rectangle drawn over it, as an application draws its shapes.
class RectangleScene final : public IDrawable
{
public:
    explicit RectangleScene(IPhotoCore& engine) : m_engine(engine) {}
    FramePtr Render(const Proc::CropInfo&) override
    {
        ++renders;
        const FramePtr picture = m_engine.GetVideoPure();
        if (!picture)
            return nullptr;
        FramePtr scene = picture->Copy(Proc::IDataVideo::COPY_DEEP);
        auto plane = scene->GetPlane(0);
        const PixFmt format = scene->GetPixelFormat();
        const int size = format == PIX_FMT_RGB24 || format == PIX_FMT_BGR24 ? 3 : 4;
        const bool red = format == PIX_FMT_RGB24 || format == PIX_FMT_RGBA || format == PIX_FMT_RGB0 ||
                         format == PIX_FMT_ARGB || format == PIX_FMT_0RGB;
        // Formats with the alpha (or pad) byte first, as the engine hands pictures out by default.
        const bool alphaFirst = format == PIX_FMT_ARGB || format == PIX_FMT_ABGR || format == PIX_FMT_0RGB ||
                                format == PIX_FMT_0BGR;
        const int colour = alphaFirst ? 1 : 0;
        for (int y = SCENE_RECTANGLE.y; y < SCENE_RECTANGLE.y + SCENE_RECTANGLE.height; ++y)
            for (int x = SCENE_RECTANGLE.x; x < SCENE_RECTANGLE.x + SCENE_RECTANGLE.width; ++x)
            {
                std::uint8_t* pixel = plane.GetRow(static_cast<std::uint32_t>(y)) + x * size;
                pixel[colour + 0] = red ? SCENE_COLOUR[2] : SCENE_COLOUR[0];
                pixel[colour + 1] = SCENE_COLOUR[1];
                pixel[colour + 2] = red ? SCENE_COLOUR[0] : SCENE_COLOUR[2];
                if (size == 4)
                    pixel[alphaFirst ? 0 : 3] = 255;
            }
        return scene;
    }
    std::atomic<int> renders{0};

private:
    IPhotoCore& m_engine;
};

// Records throw events (label and photo-core error code, -1 without one) and saved events.
class SaveHandlers final : public ICoreEventHandler
{
public:
    struct Thrown
    {
        std::string name;
        int code;
        bool ioFailure;
        std::string description;
    };
    struct Saved
    {
        std::size_t bytes;
        std::string fileName;
        bool isLast;
    };

    void ThrowEvent(const ThrowEventRecord& event) override
    {
        Thrown thrown{event.name, -1, false, {}};
        try
        {
            boost::rethrow_exception(event.exception);
        }
        catch (const Korvel::Exception& e)
        {
            if (const auto* code = GetPhotoCoreError(e))
                thrown.code = static_cast<int>(*code);
            thrown.ioFailure = dynamic_cast<const IOExceptionVovudEro*>(&e) != nullptr;
            if (const auto* description = boost::get_error_info<TagDescription>(e))
                thrown.description = *description;
        }
        catch (...)
        {
        }
        std::lock_guard<std::mutex> lock(m_mutex);
        m_thrown.push_back(thrown);
    }
    void ApplicationEvent(const std::string&) override {}
    void SavedEvent(const SavedEventRecord& event) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_saved.push_back({event.data ? event.data->GetSize() : 0,
                           event.settings ? event.settings->GetSettings().fileName : std::string(), event.isLast});
        m_changed.notify_all();
    }

    std::vector<Thrown> Throws()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_thrown;
    }
    // The saved events, waiting up to 20 s until there are `count`.
    std::vector<Saved> SavedEvents(std::size_t count)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait_for(lock, std::chrono::seconds(20), [&] { return m_saved.size() >= count; });
        return m_saved;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Thrown> m_thrown;
    std::vector<Saved> m_saved;
};

// A tmpfs mounted read-only for the object's life (as root), else a folder without write rights.
class ReadOnlyFolder
{
public:
    explicit ReadOnlyFolder(const std::string& path) : m_path(path)
    {
        std::filesystem::create_directories(path);
        if (::geteuid() == 0)
            m_mounted = ::mount("tmpfs", path.c_str(), "tmpfs", MS_RDONLY, "size=64k") == 0;
        else
            std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    }
    ~ReadOnlyFolder()
    {
        if (m_mounted)
            ::umount2(m_path.c_str(), MNT_DETACH);
        std::error_code ignored;
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all, ignored);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

private:
    std::string m_path;
    bool m_mounted = false;
};

// Fills the file system of `folder` until a write fails.
inline void FillUp(const std::string& folder)
{
    std::ofstream filler(folder + "/filler", std::ios::binary);
    const std::vector<char> block(4096, 'x');
    for (int i = 0; i < 1 << 20 && filler.write(block.data(), block.size()) && filler.flush(); ++i)
    {
    }
}

class SaveFixture : public ::testing::Test
{
protected:
    void SetUp() override { InitializeMediaCore(); }
    void TearDown() override
    {
        if (engine)
        {
            engine->SetDrawable(nullptr);
            engine->UnregisterCoreEventHandler(&handlers);
        }
        engine.reset();
    }

    // Opens the picture file in the engine, with the rectangle scene unless `drawable` is false.
    void Open(const std::string& path, bool drawable = true)
    {
        IPhotoCore::Initializer init;
        init.versionNumber = "1.0";
        init.temporaryDir = folder.Path();
        init.filePath = path;
        init.nameGenerator = [n = 0]() mutable { return "swap" + std::to_string(++n); };
        engine = IPhotoCore::Create(init);
        engine->RegisterCoreEventHandler(&handlers);
        scene = std::make_unique<RectangleScene>(*engine);
        if (drawable)
            engine->SetDrawable(scene.get());
    }
    // Writes the photo as a PNG and opens it.
    std::string OpenPhoto(const std::string& where = std::string(), bool drawable = true)
    {
        const std::string path = (where.empty() ? folder.Path() : where + "/") + "photo.png";
        EXPECT_TRUE(cv::imwrite(path, Photo()));
        Open(path, drawable);
        return path;
    }
    // The vertical flip as one step carrying the resolution (none when 0).
    void Flip(double resolution = 0)
    {
        SettingsCore step(FlipSettings::Create(Proc::SettingsEffectFlip(true, false)));
        step.effects.wait = true;
        if (resolution > 0)
            step.passThrough.resolution = resolution;
        const Index before = engine->GetCurrentIndex();
        engine->ApplyEffect(step, {});
        ASSERT_EQ(engine->GetCurrentIndex(), before + 1) << "the flip was not stored";
    }
    SettingsSave Settings(const std::string& path, const std::string& codec, const std::string& extension,
                          int quality = 90)
    {
        SettingsSave settings = engine->GetIOEngine().GetSaveSettings();
        settings.fileName = path;
        settings.fileExtension = extension;
        settings.codecId = codec;
        settings.formatSettings.clear();
        if (codec == Video::CODEC_ID_MJPEG)
            settings.formatSettings.push_back(new PhotoUtil::JpegFormatSettings(quality));
        settings.metadataSettings = engine->GetIOEngine().GetMetadataSettings();
        return settings;
    }

    TemporaryFolder folder{"pic-core-save"};
    SaveHandlers handlers;
    std::unique_ptr<RectangleScene> scene;
    IPhotoCore::Ptr engine;
};
}
