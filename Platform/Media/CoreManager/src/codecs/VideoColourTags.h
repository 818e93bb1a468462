#pragma once

#include <Korvel/Proc/FFmpeg.h>

namespace Korvel::Core::Details
{
// Tags an encoder's context with the colours its YUV pictures carry (RGB and grey pictures are
// left untagged). The pictures come from screen pixels (sRGB: BT.709 primaries, sRGB transfer)
// through the conversions of the video encoder, which use the BT.601 matrix, limited range for
// video codecs and full range for JPEG; players that honour the tags show the colours that were
// on screen.
void TagConvertedColours(AVCodecContext& context);

// Copies the context's colour tags to a picture.
void CopyColourTags(const AVCodecContext& context, AVFrame& picture);
}
