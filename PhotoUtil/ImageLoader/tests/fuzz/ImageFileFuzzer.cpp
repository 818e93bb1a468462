// Arbitrary bytes saved as an image file under one of the table's extensions (the first byte
// picks it) and loaded the way the clipboard loads files named by URLs: every failure must be
// the loader's exception, never a crash or an unbounded allocation.

#include <Korvel/PhotoUtil/FormatHelper.h>
#include <Korvel/PhotoUtil/ImageLoader.h>

#include <Korvel/Conf/IFormatFile.h>
#include <Korvel/Core/CoreManager.h>

#include <glog/logging.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

using namespace Korvel;

namespace
{
std::string g_folder;
std::vector<std::string> g_extensions;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FLAGS_minloglevel = google::GLOG_FATAL;
    char folder[] = "/tmp/ImageFileFuzzer-XXXXXX";
    if (!::mkdtemp(folder))
        std::abort();
    g_folder = folder;
    g_extensions = PhotoUtil::FormatHelper::GetSupportedFormatExtensionsForGroup(Conf::IFormatFile::GROUP_ALL_IMAGES);
    Core::CoreManager::Instance().Initialize(nullptr, {}, nullptr);
    Core::CoreManager::Instance().WaitUntilInitialized();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string path = g_folder + "/input." + g_extensions[data[0] % g_extensions.size()];
    {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    }
    static Core::PerformanceTimer timer;
    static const PhotoUtil::ImageLoader loader(timer, Proc::SettingsColorspaceConverter({PIX_FMT_BGR24, PIX_FMT_BGRA}, true));
    try
    {
        PhotoUtil::ImageLoader::FormatCodec codec;
        const auto frame = loader.LoadFrame(nullptr, ioPath(path), codec, nullptr);
        if (!frame || frame->GetFrameInfo().width == 0)
            std::abort(); // a frame is returned only when one was decoded
    }
    catch (const PhotoUtil::ImageLoaderException&)
    {
    }
    ::unlink(path.c_str());
    return 0;
}
