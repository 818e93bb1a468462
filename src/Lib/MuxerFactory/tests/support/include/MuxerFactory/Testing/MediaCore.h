#pragma once

#include <Korvel/Core/CoreManager.h>

#include <filesystem>
#include <mutex>

namespace MuxerFactoryTesting
{
// Starts the media core with this build's muxer plug-in, once per process, and waits until it
// is ready; later calls return at once.
inline void StartMediaCoreWithMuxer()
{
    static std::once_flag once;
    std::call_once(once, [] {
        auto& core = Korvel::Core::CoreManager::Instance();
        const std::filesystem::path plugin(FFMUXER_PLUGIN_PATH);
        core.Initialize({}, {{"muxers", {{plugin.parent_path().string(), {plugin.filename().string()}}}}}, nullptr);
        core.WaitUntilInitialized();
    });
}
}
