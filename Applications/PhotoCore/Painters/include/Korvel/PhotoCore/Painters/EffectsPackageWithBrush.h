#pragma once

// An effects package painted onto parts of the image: each effect of the set runs a foreground
// and a background list of effects, and an alpha (a geometric shape, or the mask the user paints
// with the selection brush or eraser) blends the two results into the preview. The results and
// the alpha are kept in the engine's cache slot so that moving a shape or painting more only
// redoes the blend; the cache belongs to one package step and its frame.

#include <Korvel/PhotoCore/Painters/EffectsPackageBase.h>
#include <Korvel/PhotoCore/Painters/PhotoCorePainterSelBrush.h>
#include <Korvel/PhotoCore/Painters/PhotoCorePainterSelEraser.h>

#include <Korvel/PhotoCore/EffectsPackageWithBrushSettings.h>
#include <Korvel/PhotoCore/SettingsPainterEffectsPackage.h>

#include <Korvel/Proc/IOneInputEffectVideo.h>
#include <Korvel/Proc/ITwoInputEffectVideo.h>

#include <memory>
#include <mutex>

namespace Korvel::PhotoCore::Painters
{
template <class TBrush, class TSettings>
class PhotoCorePainterEffectsPackageWithBrush : public TBrush, private PhotoCorePainterEffectsPackageBase
{
public:
    using FramePtr = IPhotoCorePainter::FramePtr;
    using PaintPatch = IPhotoCorePainter::PaintPatch;
    using EffectPtr = PhotoCorePainterEffectsPackageBase::EffectPtr;

    static IPhotoCorePainter* Create(const IPhotoCorePainter::Initializer& initializer);
    explicit PhotoCorePainterEffectsPackageWithBrush(const IPhotoCorePainter::Initializer& initializer);
    ~PhotoCorePainterEffectsPackageWithBrush() override;

    void Start(unsigned x, unsigned y) override;
    // The stroke writes the mask under the lock each preview pass takes its snapshot under.
    PaintPatch PaintXY(unsigned x, unsigned y) override;
    void PaintEffect(const EffectsSettings& effects, IPhotoCorePainter::FrameNotifier callback, bool recordOnly) override;
    void Save(bool force) override;
    bool IsSaveSlow() const override { return true; }
    FramePtr GetVideo() const override { return TBrush::GetVideo(); }

    void ApplyOnSave(FramePtr& source, const SettingsCore& core) const override;
    void ApplyImpl(FramePtr& frame, EffectPtr effect) const override;
    SettingsCore PrepareSettingsForSave() const override;

protected:
    void BeginPass() const override;
    // Strokes count their points in the same counter meanwhile.
    void CountRun() override;

private:
    CacheEffectsPackageWithBrush& Cache() const { return *m_cache; }
    void SetSettings(const SettingsEffectMaskBlender& settings) const;
    bool SetResizer(const FramePtr& frame) const;
    void SetColorspaceConverter(const FramePtr& frame) const;
    void CreateAlpha(const FramePtr& x, const FramePtr& alpha) const;
    void CreateAlphaExt(const FramePtr& frame) const;
    FramePtr RunList(const FramePtr& frame, const IEffectSettings::List& effects, bool scaled) const;
    // Empties the cache when it was made for another step or another frame of it.
    void CheckCacheKey();

    boost::intrusive_ptr<const TSettings> m_brushSettings;
    boost::intrusive_ptr<Proc::IOneInputEffectVideo> m_converter;
    boost::intrusive_ptr<Proc::IOneInputEffectVideo> m_shapeMask;
    boost::intrusive_ptr<Proc::ITwoInputEffectVideo> m_imageBlender;
    boost::intrusive_ptr<Proc::IOneInputEffectVideo> m_extraAlphaExtractor;
    boost::intrusive_ptr<Proc::ITwoInputEffectVideo> m_alphaInserter;
    boost::intrusive_ptr<Proc::IOneInputEffectVideo> m_downScaler;
    boost::intrusive_ptr<Proc::IOneInputEffectVideo> m_upScaler;
    // Pictures without an alpha channel are blended as BGRA.
    boost::intrusive_ptr<Proc::IOneInputEffectVideo> m_toBgra;
    boost::intrusive_ptr<Proc::IOneInputEffectVideo> m_fromBgra;
    mutable std::int32_t m_converterFormat = -1;
    mutable std::int32_t m_extractorFormat = -1;
    std::shared_ptr<CacheEffectsPackageWithBrush> m_cache;
    // Guards the working mask and the operation count between the strokes and the worker.
    mutable std::mutex m_maskLock;
    mutable FramePtr m_alphaSnapshot;
};

using PhotoCorePainterEffectsPackageBrush =
    PhotoCorePainterEffectsPackageWithBrush<PhotoCorePainterSelBrushNoneIndexed, SettingsPainterOneInputEffectBrush>;
using PhotoCorePainterEffectsPackageEraser =
    PhotoCorePainterEffectsPackageWithBrush<PhotoCorePainterSelEraserNonIndexed, SettingsPainterOneInputEffectEraser>;

extern template class PhotoCorePainterEffectsPackageWithBrush<PhotoCorePainterSelBrushNoneIndexed,
                                                              SettingsPainterOneInputEffectBrush>;
extern template class PhotoCorePainterEffectsPackageWithBrush<PhotoCorePainterSelEraserNonIndexed,
                                                              SettingsPainterOneInputEffectEraser>;
}
