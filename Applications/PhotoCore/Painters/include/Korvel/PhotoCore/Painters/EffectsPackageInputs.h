#pragma once

// The whole-image package painters: effects on the image alone, with the package step's selection
// as second input, with another step's frame as second input, and that frame blended over the
// image and committed as previewed.

#include <Korvel/PhotoCore/Painters/EffectsPackageBase.h>

#include <Korvel/PhotoCore/IApplyEffectHelper.h>

namespace Korvel::PhotoCore::Painters
{
class PhotoCorePainterEffectsPackageOneInput : public PhotoCorePainterEffectsPackage
{
public:
    static IPhotoCorePainter* Create(const Initializer& initializer);
    explicit PhotoCorePainterEffectsPackageOneInput(const Initializer& initializer);
    ~PhotoCorePainterEffectsPackageOneInput() override;

    void ApplyImpl(FramePtr& frame, EffectPtr effect) const override;
};

class PhotoCorePainterEffectsPackageTwoInput : public PhotoCorePainterEffectsPackage
{
public:
    static IPhotoCorePainter* Create(const Initializer& initializer);
    explicit PhotoCorePainterEffectsPackageTwoInput(const Initializer& initializer);
    ~PhotoCorePainterEffectsPackageTwoInput() override;

    void Start(unsigned x, unsigned y) override;
    void ApplyImpl(FramePtr& frame, EffectPtr effect) const override;

private:
    FramePtr m_secondInput;
};

class PhotoCorePainterEffectsPackageBaseSource : public PhotoCorePainterEffectsPackage
{
public:
    explicit PhotoCorePainterEffectsPackageBaseSource(const Initializer& initializer);
    ~PhotoCorePainterEffectsPackageBaseSource() override;

    void Start(unsigned x, unsigned y) override;
    void ApplyImpl(FramePtr& frame, EffectPtr effect) const override;
    virtual void ApplyFrames(IPhotoCoreDrawer::IDataVideoList& frames, EffectPtr effect) const;

protected:
    Index m_sourceIndex;
    // A copy of the source step's frame: conversions and the selection attached to it must never
    // reach the frame the undo storage keeps.
    FramePtr m_source;
    bool m_invert;
};

class PhotoCorePainterEffectsPackageBlendSource : public PhotoCorePainterEffectsPackageBaseSource
{
public:
    enum MaskMode : std::int32_t
    {
        MASK_NONE = 0,
        MASK_WHEN_SELECTED = 1,
        MASK_REQUIRED = 2,
    };

    static IPhotoCorePainter* Create(const Initializer& initializer);
    explicit PhotoCorePainterEffectsPackageBlendSource(const Initializer& initializer);
    ~PhotoCorePainterEffectsPackageBlendSource() override;

    void Start(unsigned x, unsigned y) override;
    void PaintEffect(const EffectsSettings& effects, FrameNotifier callback, bool recordOnly) override;
    void ApplyFrames(IPhotoCoreDrawer::IDataVideoList& frames, EffectPtr effect) const override;
    SettingsCore PrepareSettingsForSave() const override;
    // Commits the blended picture of the latest preview; without one it computes it first.
    void ApplyOnSave(FramePtr& source, const SettingsCore& core) const override;

private:
    std::int32_t m_maskMode;
    boost::intrusive_ptr<Helpers::IApplyEffectHelper> m_blendHelper;
    // The selection the blend is limited to, when Start found one.
    FramePtr m_selection;
    mutable FramePtr m_lastResult;
};
}
