#pragma once

#include <cstdint>

namespace Korvel::Rv
{
// Kind of a capture input. Every video kind carries the bit 0x1000, every audio kind 0x2000.
enum DeviceTypeId : std::uint32_t
{
    Invalid = 0,
    Screen = 0x1001,
    Window = 0x1002,
    WebCamera = 0x1004,
    InputDevice = 0x2010,
    SystemAudio = 0x2020,
};

constexpr std::uint32_t kVideoDeviceTypeBit = 0x1000;
constexpr std::uint32_t kAudioDeviceTypeBit = 0x2000;

// Passed through the engine to observers unchanged; the recording module gives them meaning.
enum CaptureMode : std::int32_t
{
    CaptureModeDefault = 0,
};

enum CapturePauseReason : std::int32_t
{
    CapturePauseReasonUser = 0,
    CapturePauseReasonModule = 1,
};

enum CaptureStopReason : std::int32_t
{
    CaptureStopReasonStop = 0,
    CaptureStopReasonCancel = 1,
};
}
