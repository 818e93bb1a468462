#include "VideoColourTags.h"

extern "C" {
#include <libavutil/pixdesc.h>
}

namespace Korvel::Core::Details
{
void TagConvertedColours(AVCodecContext& context)
{
    // RGB and grey pictures of still-image encoders carry no matrix.
    const AVPixFmtDescriptor* layout = av_pix_fmt_desc_get(context.pix_fmt);
    if (!layout || (layout->flags & AV_PIX_FMT_FLAG_RGB) || layout->nb_components < 3)
        return;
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
