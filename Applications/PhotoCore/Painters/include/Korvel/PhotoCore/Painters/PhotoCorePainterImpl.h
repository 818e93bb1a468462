#pragma once

// What every painter shares: the engine, the undo storage, the frame painted on, the statistics
// counters; and the factory that picks the painter class by the class id of the painter settings.

#include <Korvel/PhotoCore/Painters/IPhotoCorePainter.h>

#include <Korvel/Core/Statistics.h>

#include <cstdint>

namespace Korvel::PhotoCore::Painters
{
class PhotoCorePainterImpl : public virtual IPhotoCorePainter
{
public:
    // A new painter of the settings' class, owned by the caller. A class id without a painter
    // throws PhotoCoreException "Unknown painter type (<id>)!".
    static IPhotoCorePainter* Create(const Initializer& initializer);

    explicit PhotoCorePainterImpl(const Initializer& initializer);
    ~PhotoCorePainterImpl() override = default;
    PhotoCorePainterImpl(const PhotoCorePainterImpl&) = delete;
    PhotoCorePainterImpl& operator=(const PhotoCorePainterImpl&) = delete;

    void Start(unsigned, unsigned) override {}
    void PaintEffect(const EffectsSettings&, FrameNotifier, bool) override {}
    bool IsSaveSlow() const override { return false; }
    Core::Property GetStatistic() const override;
    const StatisticSettings& GetStatisticSettings() const override { return m_statisticSettings; }

    // The mask a brush painter starts with: a copy of the current step's mask unless startEmpty,
    // otherwise (or without one) the engine's empty mask.
    FramePtr CreateAlpha(bool startEmpty) const;

protected:
    std::int64_t m_totalTime = 0;
    std::int64_t m_paintingTime = 0;
    std::int64_t m_patchingTime = 0;
    // Previews count as operations too.
    mutable std::uint64_t m_operationCount = 0;
    std::int64_t m_paintedCount = 0;
    mutable std::int64_t m_patchedCount = 0;
    mutable Core::PerformanceTimer m_timer;
    IPhotoCoreDrawer* m_drawer;
    boost::intrusive_ptr<IPhotoCoreUndo> m_undo;
    StatisticSettings m_statisticSettings;
    FramePtr m_video;
};
}

namespace Korvel::PhotoCore::Blender
{
// Mix-in of the painters that show their mask as a coverage of one fixed tint.
class IBlenderSettingsProvider
{
public:
    // Mask type 1 in (31, 132, 204, 120); the same object on every call.
    virtual const IBlender::Initializer& CreateDefaultBlenderSettings() const { return DefaultBlenderSettings(); }
    // The same, for constructors that need it before the object is whole.
    static const IBlender::Initializer& DefaultBlenderSettings();
    virtual ~IBlenderSettingsProvider() = default;
};
}
