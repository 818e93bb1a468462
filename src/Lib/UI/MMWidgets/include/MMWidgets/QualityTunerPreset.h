#pragma once

#include <MMWidgets/CutIntervals.h>
#include <MMWidgets/IQualityTuner.h>

#include <Korvel/Conf/IPreset.h>
#include <Korvel/PropagateConstPtr.h>
#include <Korvel/Proc/IStream.h>

#include <boost/intrusive_ptr.hpp>

#include <functional>
#include <vector>

namespace Korvel::Rv
{
// Brings an export under a size: over an output preset and the source's streams it offers the
// bitrate range of the stream that can be tuned (the video stream, else the audio stream) and the
// sizes of the whole export, and rewrites a private copy of the preset for a chosen bitrate or
// size. Every rewrite is told through the callback. Loading a preset or streams starts from a
// fresh copy.
class QualityTunerPreset : public IQualityTuner
{
public:
    using PresetChangeCallback = std::function<void(boost::intrusive_ptr<const Conf::IPreset>, const Bytes&)>;

    QualityTunerPreset();
    ~QualityTunerPreset() override;
    QualityTunerPreset(const QualityTunerPreset&) = delete;
    QualityTunerPreset& operator=(const QualityTunerPreset&) = delete;

    void SetPreset(const boost::intrusive_ptr<const Conf::IPreset>& preset);
    // One tuner per stream, in this order.
    void SetStreams(const std::vector<boost::intrusive_ptr<const Proc::IStream>>& streams);
    void SetCutIntervals(const CutIntervals& intervals);
    void SetPresetChangeCallback(PresetChangeCallback callback);

    Bits GetMinBitrate() const override;
    Bits GetMaxBitrate() const override;
    Bits GetDefaultBitrate() const override;
    Bits GetCurrentBitrate() const override;
    void SetBitrate(Bits bitrate, bool unclamped) override;

    Bytes GetMinSize() const override;
    Bytes GetMaxSize() const override;
    Bytes GetDefaultSize() const override;
    Bytes GetCurrentSize() const override;
    // Does nothing while nothing can be tuned or no time of the tuned stream is left.
    void SetSize(Bytes size) override;

    bool CanBeTuned() const override;

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
