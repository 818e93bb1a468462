#pragma once

#include <Korvel/Proc/Settings.h>

#include <memory>
#include <string>

namespace Korvel::Proc
{
// Settings of the frame-downloader effect, which brings a frame's pixels into main memory in place
// before it becomes a picture. No fields; comparison is not supported.
class SettingsFrameDownloader : public Settings
{
public:
    static const std::string CLASS_ID; // "FRAME_DOWNLOADER_S"

    const std::string& GetClassId() const override { return CLASS_ID; }
    std::unique_ptr<Settings> Clone() const override { return std::make_unique<SettingsFrameDownloader>(); }
};
}
