#pragma once

#include <QMetaType>

#include <cstdint>

namespace Korvel::Rv
{
// Which keystrokes a recording shows as captions.
enum TypeRecordKeystrokes : std::int32_t
{
    RecordKeystrokesNone = 0,
    RecordKeystrokesAll = 1,
    RecordKeystrokesHotkeysOnly = 2,
};

// Corner or edge where a picture-in-picture (web camera, watermark) is placed.
enum PIPPosition : std::int32_t
{
    PIPTopRight = 0,
    PIPBottomRight = 1,
    PIPBottomLeft = 2,
    PIPTopLeft = 3,
    PIPTopCenter = 4,
    PIPBottomCenter = 5,
    PIPCenter = 6,
};

// Whether the streams of a recording go into one mixed file or one file each.
enum StreamsWriteMode : std::int32_t
{
    StreamsWriteModeMixed = 0,
    StreamsWriteModeSeparate = 1,
};

// Output frame size relative to the captured area; other values mean the original size.
enum FrameSizeId : std::int32_t
{
    FrameSizeOriginal = 0,
    FrameSizeHalf = 1,
    FrameSizeQuarter = 2,
};

// How frames are fitted to the output size (0 to 5 are passed to the resizer).
enum ResizeMethod : std::int32_t
{
    ResizeMethodDefault = 0,
};

// The screen grabber used for recordings.
enum VideoCaptureMethod : std::int32_t
{
    VideoCaptureMethodDefault = 0,
    VideoCaptureMethodAlternative = 1,
};

enum VideoCodecId : std::int32_t
{
    VideoCodecH264 = 0,
    VideoCodecMJpeg = 1,
    VideoCodecVP8 = 2,
};
}

Q_DECLARE_METATYPE(Korvel::Rv::TypeRecordKeystrokes)
