#pragma once

// Scalar arithmetic shared by the portable blends.

#include <cstdint>

namespace PicBlendDetail
{
inline unsigned int Div255(unsigned int value)
{
    return value / 255u;
}

// Straight-alpha "over" of one sample: v = opacity x source alpha, weights of destination and
// source, and their sum; the result colour and alpha are truncated single-precision quotients.
struct OverWeights
{
    int32_t destination;
    int32_t source;
    int32_t sum;

    OverWeights(unsigned int sourceAlphaTimesOpacity, unsigned int destinationAlpha)
        : destination(static_cast<int32_t>((destinationAlpha * (65025u - sourceAlphaTimesOpacity)) >> 2)),
          source(static_cast<int32_t>((sourceAlphaTimesOpacity * 255u) >> 2)),
          sum(destination + source)
    {
    }

    unsigned char Mix(unsigned int destinationSample, unsigned int sourceSample) const
    {
        const int32_t numerator = destination * static_cast<int32_t>(destinationSample) +
                                  source * static_cast<int32_t>(sourceSample) + (sum >> 1);
        return static_cast<unsigned char>(static_cast<int32_t>(static_cast<float>(numerator) / static_cast<float>(sum)));
    }

    unsigned char Alpha() const
    {
        return static_cast<unsigned char>(static_cast<int32_t>(static_cast<float>(sum) / 16256.25f + 0.5f));
    }
};
}
