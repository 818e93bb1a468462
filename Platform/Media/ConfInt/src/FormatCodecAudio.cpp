#include "FormatBase.h"

#include <Korvel/Conf/IFormatCodecAudio.h>

namespace Korvel::Conf
{
namespace
{
class FormatCodecAudio final : public Details::FormatCodecImpl<IFormatCodecAudio>
{
    KORVEL_REFCOUNT_IMPL

public:
    FormatCodecAudio() { SetCodecId(CODEC_ID_NONE); }

    boost::intrusive_ptr<IFormatCodec> CloneCodec() const override { return Clone(); }
    boost::intrusive_ptr<IFormatCodecAudio> Clone() const override { return new FormatCodecAudio(*this); }
    MediaType GetMediaType() const override { return MEDIA_TYPE_AUDIO; }

    void SetChannelLayout(ChannelLayout layout) override
    {
        (*this)[TAG_LAYOUT] = std::string(LayoutRecord::Find(layout).name);
    }
    ChannelLayout GetChannelLayout() const override
    {
        return LayoutRecord::Find(GetTag<std::string>(TAG_LAYOUT, std::string())).value;
    }

    void SetSampleFormat(SampleFormats format) override
    {
        (*this)[TAG_SAMPLE_FORMAT] = std::string(SampleFmtRecord::Find(format).name);
    }
    SampleFormats GetSampleFormat() const override
    {
        return SampleFmtRecord::Find(GetTag<std::string>(TAG_SAMPLE_FORMAT, std::string())).value;
    }

    void SetSampleRate(int sampleRate) override { (*this)[TAG_SAMPLE_RATE] = static_cast<std::int64_t>(sampleRate); }
    int GetSampleRate() const override { return static_cast<int>(GetTag<std::int64_t>(TAG_SAMPLE_RATE, -1)); }

    SampleInfo GetSampleInfo() const override
    {
        return SampleInfo::Init(GetSampleFormat(), GetSampleRate(), GetChannelLayout());
    }
    void SetSampleInfo(const SampleInfo& info) override
    {
        SetSampleFormat(info.GetSampleFormat());
        SetSampleRate(info.GetSampleRate());
        SetChannelLayout(info.GetChannelLayout());
    }
};
}

boost::intrusive_ptr<IFormatCodecAudio> IFormatCodecAudio::Create()
{
    return new FormatCodecAudio();
}
}
