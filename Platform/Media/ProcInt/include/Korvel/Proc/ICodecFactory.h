#pragma once

#include <Korvel/Conf/IFormatCodecAudio.h>
#include <Korvel/Core/Property.h>
#include <Korvel/Proc/IEncoder.h>
#include <Korvel/Proc/IStreamAudio.h>
#include <Korvel/Proc/IStreamRaw.h>
#include <Korvel/Proc/IStreamVideo.h>
#include <Korvel/RefCount.h>

#include <boost/intrusive_ptr.hpp>

#include <string>
#include <vector>

namespace Korvel::Proc
{
// Encoders and decoders by codec id and implementation name. Every FFmpeg-backed codec is
// registered under ImplNames::FFMPEG. Creation failures throw CodecFactoryException with
// TagTranscodingErrorCode TRANSCODING_ERROR_CODEC_UNAVAILABLE and TagCodecID.
class ICodecFactory : public virtual IRefCountable
{
public:
    ~ICodecFactory() override = default;

    // Implementations of a codec; `includeRestricted` also lists restricted ones, `onlyEnabled`
    // leaves out those the installed policy disables.
    virtual std::vector<std::string> GetDecoderImpls(const std::string& codecId, bool includeRestricted,
                                                     bool onlyEnabled) const = 0;
    virtual std::vector<std::string> GetEncoderImpls(const std::string& codecId, bool includeRestricted,
                                                     bool onlyEnabled) const = 0;
    // Codecs that have an implementation of that name.
    virtual std::vector<std::string> GetEncoderCodecsForImpl(const std::string& implName) const = 0;
    virtual std::vector<std::string> GetDecoderCodecsForImpl(const std::string& implName) const = 0;
    // Every implementation name that has at least one codec.
    virtual std::vector<std::string> GetAvailableEncoderImpls(bool includeRestricted) const = 0;
    virtual std::vector<std::string> GetAvailableDecoderImpls(bool includeRestricted) const = 0;

    // A video encoder reading `input`, configured by a codec description tree (TAG_CODEC_ID,
    // rate control, TAG_CODEC_OPTIONS_ENCODE ...); size and rate come from the input's format.
    virtual boost::intrusive_ptr<IEncoder> CreateVideoEncoder(boost::intrusive_ptr<IStreamVideo> input,
                                                              const Core::Property& description) = 0;
    // An audio encoder reading `input`; rate and layout come from the input's format unless the
    // description sets them.
    virtual boost::intrusive_ptr<IEncoder> CreateAudioEncoder(
        boost::intrusive_ptr<IStreamAudio> input, boost::intrusive_ptr<const Conf::IFormatCodecAudio> description) = 0;

    // Decoding streams over encoded packets; the result is seekable when the input is.
    virtual boost::intrusive_ptr<IStreamVideo> CreateVideoDecoder(boost::intrusive_ptr<IStreamRaw> input) = 0;
    // As CreateVideoDecoder, on at most `threads` threads (1: on the reading thread; 0: as many as
    // the decoder likes). For a few pictures, where starting a thread per processor costs more
    // than it saves. Without multithreading (IComputingResourceManager) it is always 1.
    virtual boost::intrusive_ptr<IStreamVideo> CreateVideoDecoderWithThreads(boost::intrusive_ptr<IStreamRaw> input,
                                                                             unsigned threads) = 0;
    virtual boost::intrusive_ptr<IStreamAudio> CreateAudioDecoder(boost::intrusive_ptr<IStreamRaw> input) = 0;
};
}
