#pragma once

#include <MMWidgets/BasicSize.h>
#include <MMWidgets/CutIntervals.h>

#include <Korvel/Conf/IPreset.h>
#include <Korvel/PropagateConstPtr.h>
#include <Korvel/Rv/Project/IProject.h>
#include <Korvel/Rv/Project/IProjectStreamsBuilder.h>

#include <boost/intrusive_ptr.hpp>

#include <cstdint>
#include <memory>

namespace Korvel::Rv
{
class ConvertationSettings;
}

namespace Korvel::Rv::MultiMedia
{
// Bitrates and file-size estimates for the positions of the output preset chooser's quality
// slider: quality keys 4 (the best picture) to 32 (the smallest file). The table is rebuilt on
// every preset, project, Velocopy permission or Velocopy setting change; the cut intervals only
// change the sizes. Project and streams builder are held weakly: once their owner lets them go,
// sizes are 0 and nothing can be tuned.
class BitrateTuner
{
public:
    static constexpr int HIGHEST_QUALITY = 4;
    static constexpr int SMALLEST_SIZE = 32;

    // Observes the settings (Velocopy switch) while both live.
    explicit BitrateTuner(const std::shared_ptr<ConvertationSettings>& settings);
    ~BitrateTuner();
    BitrateTuner(const BitrateTuner&) = delete;
    BitrateTuner& operator=(const BitrateTuner&) = delete;

    // Keeps a copy of the preset whose video bitrate mode is automatic.
    void SetPreset(const boost::intrusive_ptr<const Conf::IPreset>& preset);
    void SetProject(const std::shared_ptr<const IProject>& project,
                    const std::shared_ptr<const IProjectStreamsBuilder>& streamsBuilder);
    void SetCutIntervals(const CutIntervals& intervals);
    // Forgets table, project, streams builder and preset; the cut intervals stay.
    void Reset();
    void SetVelocopyUsageDisabled(bool disabled);

    // std::out_of_range for a key the table lacks (any key before a preset with video or audio).
    Bits GetBitrate(int quality) const;
    // Estimated bytes of the export at `quality`; 0 without a live project. With Velocopy the
    // source file less the removed time at the source's bitrates, whatever the key.
    std::int64_t GetSize(int quality) const;
    bool CanBeTuned() const;
    bool IsVelocopyAvailable() const;

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
