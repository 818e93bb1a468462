#pragma once

#include <Korvel/Conf/IFormatCodec.h>
#include <Korvel/Conf/IFormatCodecVideo.h>
#include <Korvel/Proc/FFmpeg.h>

#include <boost/intrusive_ptr.hpp>

namespace Korvel::Proc
{
// Fills FFmpeg codec parameters from a codec description: codec id (CodecIDFromTextID), media
// type, and by type width, height, sample aspect, pixel format (video) or sample format, sample
// rate, channel layout and frame size (audio); bit rate; the colour fields from the colour tags
// (video; unknown names are left unspecified); extradata from the private data (copied, padded). Unset values are left at FFmpeg's defaults. An unknown codec id throws ProcException.
void FormatCodecToCodecParameters(const Conf::IFormatCodec& codec, AVCodecParameters* parameters);

// A codec description of a demuxed stream: IFormatCodecVideo or IFormatCodecAudio filled from the
// parameters (formats without a framework value stay unset), colour tags of the specified colour
// fields, frame rate from `frameRate` when it is positive, private data from the extradata. Streams of other types give null.
boost::intrusive_ptr<Conf::IFormatCodec> CodecParametersToFormatCodec(const AVCodecParameters& parameters,
                                                                      AVRational frameRate);

// Sets the colour tags of a video description to FFmpeg's names of the values; unspecified values
// remove their tag, so that the description claims no more than the pictures carry.
void SetColourTags(Conf::IFormatCodecVideo& video, AVColorRange range, AVColorSpace matrix,
                   AVColorPrimaries primaries, AVColorTransferCharacteristic transfer);
}
