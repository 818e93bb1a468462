#pragma once

#include <Korvel/Conf/IFormat.h>
#include <Korvel/MediaType.h>

#include <boost/intrusive_ptr.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Korvel::Conf
{
// Description of one codec stream (video or audio). Three property groups:
// - the own property (IFormat): what the stream is — TAG_CODEC_ID, size, rate, format, bitrate,
//   rate control, global-header flag ...;
// - the common parameters: codec settings shared by every encoder of the codec (for still images
//   the quality lives here);
// - the encoding parameters: encoder-specific options (limits, DPI, compression algorithm).
// FindParameter / GetParameter look a key up in that order.
//
// Keys are the lower-case constant names without TAG_ ("bitrate_mode" ...); codec ids are FFmpeg
// codec names ("h264", "aac" ...).
class IFormatCodec : public virtual IFormat
{
public:
    // Independent deep copy of the same kind (video or audio).
    virtual boost::intrusive_ptr<IFormatCodec> CloneCodec() const = 0;

    // MEDIA_TYPE_VIDEO for IFormatCodecVideo, MEDIA_TYPE_AUDIO for IFormatCodecAudio.
    virtual MediaType GetMediaType() const = 0;

    // TAG_CODEC_ID of the own property; CODEC_ID_NONE when absent.
    virtual std::string GetCodecId() const = 0;
    virtual void SetCodecId(const std::string& codecId) = 0;

    virtual const Core::Property& GetCommonParameters() const = 0;
    virtual void SetCommonParameters(const Core::Property& parameters) = 0;
    virtual const Core::Property& GetEncodeParameters() const = 0;
    virtual void SetEncodeParameters(const Core::Property& parameters) = 0;

    // The encoder's global header (FFmpeg extradata). Stored in the own property under
    // TAG_PRIVATE_DATA, so that copies and property round trips keep it.
    virtual std::vector<std::uint8_t> GetPrivateData() const = 0;
    virtual void SetPrivateData(std::vector<std::uint8_t> data) = 0; // empty data removes it
    virtual bool HasPrivateData() const = 0;

    // The node of `key` in the own property, else in the common parameters, else in the encoding
    // parameters; null when none holds it.
    virtual const Core::Property* FindParameter(const std::string& key) const = 0;

    // Typed FindParameter; `fallback` when absent. Another type throws WrongTypeIsRequested.
    template <class T>
    T GetParameter(const std::string& key, T fallback) const
    {
        const Core::Property* node = FindParameter(key);
        return node ? Core::GetValue<T>(*node) : fallback;
    }

    // Keys.
    static const std::string TAG_CODEC_ID;             // text
    static const std::string TAG_BITRATE;              // int64, bits per second
    static const std::string TAG_BITRATE_MODE;         // text, one of the three values below
    static const std::string TAG_BITRATE_MODE_VBR;     // "vbr": quality driven
    static const std::string TAG_BITRATE_MODE_CBR;     // "cbr": constant TAG_BITRATE
    static const std::string TAG_BITRATE_MODE_CBR_AUTO; // "cbr_auto": the source's bitrate, else a default
    static const std::string TAG_QUALITY;              // int64, codec-native scale
    static const std::string TAG_LOSSLESS;             // bool
    static const std::string TAG_GLOBAL_HEADER;        // bool: put codec headers into the private data
    static const std::string TAG_FOURCC;               // int64
    static const std::string TAG_CODEC_OPTIONS_ENCODE; // node of encoder options (TAG_PRESET, TAG_PROFILE ...)
    static const std::string TAG_PRESET;               // text
    static const std::string TAG_PROFILE;              // text
    static const std::string TAG_PRIVATE_DATA;         // bytes held in a text value

    // Codec ids.
    static const std::string CODEC_ID_NONE; // "none"
    static const std::string CODEC_ID_AUTO; // "auto"
};
}
