#pragma once

#include "Korvel/PropagateConstPtr.h"

#include <cstdint>
#include <string>

// The developer's switches in "~/.config/korvel/rvq/debug.ini":
//   [Capture] graph_builder=separated     the separated capture graph builder (default "mixed")
//   [Project] streams_builder=smartmap    the smart-map project streams builder (default "videomixer")
// A missing or unreadable file means the defaults.
class DebugSettings
{
public:
    enum CaptureGraphBuilderType : std::int32_t
    {
        MixedCaptureGraphBuilder = 0,
        SeparatedCaptureGraphBuilder = 1,
    };

    enum ProjectStreamBuilderType : std::int32_t
    {
        VideoMixerProjectStreamBuilder = 0,
        SmartMapProjectStreamBuilder = 1,
    };

    DebugSettings();
    ~DebugSettings();
    DebugSettings(const DebugSettings&) = delete;
    DebugSettings& operator=(const DebugSettings&) = delete;

    bool IsDebug() const;
    CaptureGraphBuilderType GetCaptureGraphBuilderType() const;
    ProjectStreamBuilderType GetProjectStreamBuilderType() const;

    // The file's path with the home folder in place of "~"; empty when no home folder is known.
    static std::string GetFilePath();

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
