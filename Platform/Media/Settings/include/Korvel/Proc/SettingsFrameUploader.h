#pragma once

#include <Korvel/Proc/Settings.h>

#include <memory>
#include <string>

namespace Korvel::Proc
{
// Settings of the frame-uploader filter, which hands on frames whose pixels the player engine can
// read. No fields; comparison is not supported (the base's std::logic_error).
class SettingsFrameUploader : public Settings
{
public:
    static const std::string CLASS_ID; // "FRAME_UPLOADER_S"

    const std::string& GetClassId() const override { return CLASS_ID; }
    std::unique_ptr<Settings> Clone() const override { return std::make_unique<SettingsFrameUploader>(); }
};
}
