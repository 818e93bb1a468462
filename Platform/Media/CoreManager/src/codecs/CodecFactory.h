#pragma once

#include "EncoderCatalog.h"

#include <Korvel/Proc/FFmpeg.h>
#include <Korvel/Proc/ICodecFactory.h>
#include <Korvel/Proc/IComputingResourceManager.h>
#include <Korvel/Proc/IPolicyEx.h>

#include <boost/intrusive_ptr.hpp>

#include <functional>

namespace Korvel::Core::Details
{
// Encoders of the built-in catalogue (FFmpeg's, and png written with zlib) and FFmpeg's decoders,
// all under ImplNames::FFMPEG, filtered
// by the installed policies. Decoders are FFmpeg's, created over raw streams (video frames in the
// decoder's pixel format or BGRA, audio in the decoder's sample format).
class CodecFactory final : public RefCounted<Proc::ICodecFactory>
{
public:
    using PolicySource = std::function<boost::intrusive_ptr<Proc::IPolicyEx>()>;

    CodecFactory(PolicySource decoderPolicy, PolicySource encoderPolicy,
                 boost::intrusive_ptr<Proc::IComputingResourceManager> resources);

    std::vector<std::string> GetDecoderImpls(const std::string& codecId, bool includeRestricted,
                                             bool onlyEnabled) const override;
    std::vector<std::string> GetEncoderImpls(const std::string& codecId, bool includeRestricted,
                                             bool onlyEnabled) const override;
    std::vector<std::string> GetEncoderCodecsForImpl(const std::string& implName) const override;
    std::vector<std::string> GetDecoderCodecsForImpl(const std::string& implName) const override;
    std::vector<std::string> GetAvailableEncoderImpls(bool includeRestricted) const override;
    std::vector<std::string> GetAvailableDecoderImpls(bool includeRestricted) const override;

    boost::intrusive_ptr<Proc::IEncoder> CreateVideoEncoder(boost::intrusive_ptr<Proc::IStreamVideo> input,
                                                            const Core::Property& description) override;
    boost::intrusive_ptr<Proc::IEncoder> CreateAudioEncoder(
        boost::intrusive_ptr<Proc::IStreamAudio> input,
        boost::intrusive_ptr<const Conf::IFormatCodecAudio> description) override;

    boost::intrusive_ptr<Proc::IStreamVideo> CreateVideoDecoder(boost::intrusive_ptr<Proc::IStreamRaw> input) override;
    boost::intrusive_ptr<Proc::IStreamVideo> CreateVideoDecoderWithThreads(boost::intrusive_ptr<Proc::IStreamRaw> input,
                                                                           unsigned threads) override;
    boost::intrusive_ptr<Proc::IStreamAudio> CreateAudioDecoder(boost::intrusive_ptr<Proc::IStreamRaw> input) override;

private:
    // Decoding threads as the resource manager allows: 0 (as many as a decoder likes) or 1.
    int DecoderThreads() const;
    // The catalogue entry of the first enabled implementation of an encoder; CodecFactoryException
    // (code 10) when there is none.
    const EncoderEntry& PickEncoder(const std::string& codecId, MediaType type) const;
    // The AVCodec decoding `input` when it is of `type` and the decoder policy allows FFmpeg's
    // implementation; CodecFactoryException (code 10) otherwise.
    const AVCodec* PickDecoder(const Proc::IStreamRaw* input, MediaType type) const;
    bool Allowed(const boost::intrusive_ptr<Proc::IPolicyEx>& policy, const std::string& codecId,
                 const std::string& implName, bool includeRestricted, bool onlyEnabled) const;

    PolicySource m_decoderPolicy;
    PolicySource m_encoderPolicy;
    boost::intrusive_ptr<Proc::IComputingResourceManager> m_resources;
};
}
