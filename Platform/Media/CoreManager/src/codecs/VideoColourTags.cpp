#include "VideoColourTags.h"

namespace Korvel::Core::Details
{
void TagConvertedColours(AVCodecContext& context)
{
    const bool full = context.color_range == AVCOL_RANGE_JPEG;
    context.color_range = full ? AVCOL_RANGE_JPEG : AVCOL_RANGE_MPEG;
    // The same BT.601 matrix; JPEG names it by its origin.
    context.colorspace = full ? AVCOL_SPC_BT470BG : AVCOL_SPC_SMPTE170M;
    context.color_primaries = AVCOL_PRI_BT709;
    context.color_trc = AVCOL_TRC_IEC61966_2_1;
}

void CopyColourTags(const AVCodecContext& context, AVFrame& picture)
{
    picture.color_range = context.color_range;
    picture.colorspace = context.colorspace;
    picture.color_primaries = context.color_primaries;
    picture.color_trc = context.color_trc;
}
}
