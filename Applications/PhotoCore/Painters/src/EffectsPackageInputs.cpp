/*
 * Runs packages of effects over a picture, with painters that differ in what the engine gets
 * beside it: nothing, the package step's mask, or a copy of another undo step's frame. Start
 * fetches that second input, so it has to come before ApplyImpl, which puts the picture first in a
 * list and takes element 0 back. The blend painter builds on the source painter: it appends an
 * image blender to the requested effects, confines that blend to the selection and remembers the
 * latest output in m_lastResult. Saving commits that picture to m_undo with the step indexes a
 * later Start needs to find both frames again.
 */
#include <Korvel/PhotoCore/Painters/EffectsPackageInputs.h>

#include <Korvel/PhotoCore/ApplyEffectHelperFactory.h>
#include <Korvel/PhotoCore/IPhotoCore.h>
#include <Korvel/PhotoCore/InputHelpers.h>
#include <Korvel/PhotoCore/MaskInfo.h>
#include <Korvel/PhotoCore/PhotoCoreException.h>
#include <Korvel/PhotoCore/ReflectedEffectSettings.h>

#include <Korvel/Core/CoreManager.h>
#include <Korvel/PixFmtDescription.h>
#include <Korvel/Proc/SettingsColorspaceConverter.h>
#include <Korvel/Proc/SettingsEffectImageBlender.h>

#include <boost/throw_exception.hpp>

#include <algorithm>
#include <cstdint>

namespace Korvel::PhotoCore::Painters
{
namespace
{
// Runs one effect through the engine on the caller's thread; element 0 becomes the result.
void RunOne(IPhotoCoreDrawer& drawer, IPhotoCoreDrawer::IDataVideoList& frames,
            const boost::intrusive_ptr<const IEffectSettings>& effect)
{
    SettingsCore core(effect);
    drawer.ApplyEffect(frames, core, IPhotoCoreDrawer::APPLY_EFFECT_MODE_DEFAULT);
}

bool IsImageBlender(const IEffectSettings& effect)
{
    // The order matters: the short circuit keeps GetEffectSettings from being called on an effect
    // that reports having no settings.
    return IEffectSettings::HasEffectSettings(effect) &&
           effect.GetEffectSettings().GetClassId() == Proc::SettingsEffectImageBlender::CLASS_ID;
}

// Brings `blended` back to `before` outside the selection, in proportion to each mask value. The
// mask is read from its top-left corner, where the blender lays the source.
void KeepToSelection(const boost::intrusive_ptr<Proc::IDataVideo>& blended,
                     const boost::intrusive_ptr<const Proc::IDataVideo>& before,
                     const boost::intrusive_ptr<const Proc::IDataVideo>& mask)
{
    const Conf::FrameInfo info = blended->GetFrameInfo();
    const Conf::FrameInfo maskInfo = mask->GetFrameInfo();
    // Bytes per pixel in plane 0. The inner loop weights that many bytes with one mask value, so
    // all channels of a pixel move together; other planes are left alone.
    const std::uint32_t bytes = PixFmtDescription::Find(blended->GetPixelFormat()).GetPlanWidthSize(1, 0);
    const auto out = blended->GetPlane(0);
    const auto in = before->GetPlane(0);
    const auto weights = mask->GetPlane(0);
    // Mask and picture may differ in size. Pixels beyond the mask's right or bottom edge get
    // weight 0, which restores them completely.
    const std::uint32_t width = std::min(info.width, maskInfo.width);
    for (std::uint32_t y = 0; y < info.height; ++y)
    {
        std::uint8_t* row = out.GetRow(y);
        const std::uint8_t* original = in.GetRow(y);
        const std::uint8_t* weight = y < maskInfo.height ? weights.GetRow(y) : nullptr;
        for (std::uint32_t x = 0; x < info.width; ++x)
        {
            const unsigned m = weight && x < width ? weight[x] : 0;
            if (m == 255)
                continue;
            // Adding 127 rounds to nearest instead of down. With blended 200, original 100 and m
            // 128 the sum is 25600 + 12700 + 127 = 38427, which gives 150. With m 0 the original
            // byte comes back exactly.
            for (std::uint32_t b = x * bytes; b < (x + 1) * bytes; ++b)
                row[b] = static_cast<std::uint8_t>((row[b] * m + original[b] * (255 - m) + 127) / 255);
        }
    }
}

// The caller passes its own location, so the exception reports where the selection was needed and
// not this helper.
[[noreturn]] void ThrowSelectionRequired(const boost::source_location& location)
{
    boost::throw_exception(AddStack(PhotoCoreException("Selection required"))
                               << TagPhotoCoreErrorCode(PhotoCoreError::MaskMissing),
                           location);
}
}

// One input.

IPhotoCorePainter* PhotoCorePainterEffectsPackageOneInput::Create(const Initializer& initializer)
{
    return new PhotoCorePainterEffectsPackageOneInput(initializer);
}

PhotoCorePainterEffectsPackageOneInput::PhotoCorePainterEffectsPackageOneInput(const Initializer& initializer)
    : PhotoCorePainterImpl(initializer), PhotoCorePainterEffectsPackage(initializer)
{
}

PhotoCorePainterEffectsPackageOneInput::~PhotoCorePainterEffectsPackageOneInput()
{
    // The wait stands in each destructor because, once this body ends, members of this class are
    // destroyed and virtual calls no longer reach its overrides. A base destructor would wait too
    // late for that.
    waitForReadyToDelete();
}

void PhotoCorePainterEffectsPackageOneInput::ApplyImpl(FramePtr& frame, EffectPtr effect) const
{
    IPhotoCoreDrawer::IDataVideoList frames{frame};
    RunOne(*m_drawer, frames, effect);
    frame = frames.at(0);
}

// Two inputs.

IPhotoCorePainter* PhotoCorePainterEffectsPackageTwoInput::Create(const Initializer& initializer)
{
    return new PhotoCorePainterEffectsPackageTwoInput(initializer);
}

PhotoCorePainterEffectsPackageTwoInput::PhotoCorePainterEffectsPackageTwoInput(const Initializer& initializer)
    : PhotoCorePainterImpl(initializer), PhotoCorePainterEffectsPackage(initializer)
{
}

PhotoCorePainterEffectsPackageTwoInput::~PhotoCorePainterEffectsPackageTwoInput()
{
    waitForReadyToDelete();
}

void PhotoCorePainterEffectsPackageTwoInput::Start(unsigned x, unsigned y)
{
    // The base goes first because the mask is looked up by m_packageIndex, which has to be settled
    // by then.
    PhotoCorePainterEffectsPackage::Start(x, y);
    m_secondInput = m_undo->GetMask(m_packageIndex);
}

void PhotoCorePainterEffectsPackageTwoInput::ApplyImpl(FramePtr& frame, EffectPtr effect) const
{
    IPhotoCoreDrawer::IDataVideoList frames{frame, m_secondInput};
    RunOne(*m_drawer, frames, effect);
    frame = frames.at(0);
}

// Another step's frame as second input.

PhotoCorePainterEffectsPackageBaseSource::PhotoCorePainterEffectsPackageBaseSource(const Initializer& initializer)
    : PhotoCorePainterImpl(initializer), PhotoCorePainterEffectsPackage(initializer),
      m_sourceIndex(m_undo->GetCurrentIndex()), m_invert(m_packageSettings->invertFrames)
{
}

PhotoCorePainterEffectsPackageBaseSource::~PhotoCorePainterEffectsPackageBaseSource()
{
    waitForReadyToDelete();
}

// Replaces the base Start instead of extending it: both frames are taken here, and the coordinates
// are not used.
void PhotoCorePainterEffectsPackageBaseSource::Start(unsigned, unsigned)
{
    const EffectsSettingsPackage& package = m_undo->GetSettings(NO_INDEX).effects.package;
    // A step made by this same package is being edited again, so its recorded frames are used and
    // the effect is not stacked on its own result. The fields read crosswise: effectIndex holds
    // the package step and packageIndex the source step, as PrepareSettingsForSave writes them. A
    // step saved with m_sourceIndex 4 and m_packageIndex 2 thus comes back with the same pair.
    // NO_INDEX leaves the current value in place.
    if (package.name == m_packageName)
    {
        if (package.effectIndex != NO_INDEX)
            m_packageIndex = package.effectIndex;
        if (package.packageIndex != NO_INDEX)
            m_sourceIndex = package.packageIndex;
    }
    // Deep copies, because the conversion and later effects work on these frames while the undo
    // steps must keep their pictures.
    m_source = m_undo->GetVideo(m_sourceIndex)->Copy(Proc::IDataVideo::COPY_DEEP);
    m_sourceFrame = m_undo->GetVideo(m_packageIndex)->Copy(Proc::IDataVideo::COPY_DEEP);
    // Swapping comes before the format check and SaveAlpha, so both of them see the frames in
    // their final roles.
    if (m_invert)
        std::swap(m_source, m_sourceFrame);
    // Both inputs must share a pixel format. The second input is the one converted, which leaves
    // the picture being edited in its own format.
    if (m_source->GetPixelFormat() != m_sourceFrame->GetPixelFormat())
    {
        auto converter = Core::CoreManager::Instance().GetEffectFactory()->CreateOneInputEffectVideo(
            Proc::SettingsColorspaceConverter::CLASS_ID, Proc::ImplNames::DEFAULT, nullptr);
        Proc::SettingsColorspaceConverter settings({m_sourceFrame->GetPixelFormat()}, true);
        settings.SetPadColor(0, 0, 0);
        converter->SetSettings(settings);
        converter->Process(m_source);
    }
    if (m_packageSettings->restoreAlpha && m_alphaHelper)
        m_alphaHelper->SaveAlpha(m_sourceFrame);
}

void PhotoCorePainterEffectsPackageBaseSource::ApplyImpl(FramePtr& frame, EffectPtr effect) const
{
    IPhotoCoreDrawer::IDataVideoList frames{frame, m_source};
    // Goes through ApplyFrames so that the blend painter can wrap the engine call without
    // rebuilding the input list.
    ApplyFrames(frames, effect);
    frame = frames.at(0);
}

void PhotoCorePainterEffectsPackageBaseSource::ApplyFrames(IPhotoCoreDrawer::IDataVideoList& frames,
                                                           EffectPtr effect) const
{
    RunOne(*m_drawer, frames, effect);
}

// The source blended over the image.

IPhotoCorePainter* PhotoCorePainterEffectsPackageBlendSource::Create(const Initializer& initializer)
{
    return new PhotoCorePainterEffectsPackageBlendSource(initializer);
}

PhotoCorePainterEffectsPackageBlendSource::PhotoCorePainterEffectsPackageBlendSource(const Initializer& initializer)
    : PhotoCorePainterImpl(initializer), PhotoCorePainterEffectsPackageBaseSource(initializer),
      m_maskMode(dynamic_cast<const SettingsPainterEffectsPackageBlendSource&>(*initializer.painterSettings).maskMode)
{
}

PhotoCorePainterEffectsPackageBlendSource::~PhotoCorePainterEffectsPackageBlendSource()
{
    waitForReadyToDelete();
}

void PhotoCorePainterEffectsPackageBlendSource::Start(unsigned x, unsigned y)
{
    // Must run first: it creates m_source, already converted, which Prepare needs below.
    PhotoCorePainterEffectsPackageBaseSource::Start(x, y);
    if (m_maskMode == MASK_NONE)
        return;
    // A selection is used whenever there is one, even in a mode that does not insist on it.
    // Without one, m_selection is not set here and only MASK_REQUIRED refuses to go on.
    if (const FramePtr mask = m_undo->GetMask(NO_INDEX))
    {
        const Helpers::ApplyEffectHelperFactory helpers(m_timer, m_undo);
        m_blendHelper = helpers.Create(Proc::SettingsEffectImageBlender::CLASS_ID);
        dynamic_cast<Helpers::BlendHelper&>(*m_blendHelper).Prepare(m_source, mask);
        m_selection = mask;
        return;
    }
    if (m_maskMode == MASK_REQUIRED)
        ThrowSelectionRequired(BOOST_CURRENT_LOCATION);
}

void PhotoCorePainterEffectsPackageBlendSource::PaintEffect(const EffectsSettings& effects, FrameNotifier callback,
                                                            bool recordOnly)
{
    // The blend is the painter's own work: a request without effects still blends at its strength.
    EffectsSettings blended(effects);
    const Proc::SettingsEffectImageBlender blender(0, 0, effects.package.blendSource,
                                                   Proc::SettingsEffectImageBlender::BLEND_ALPHA_CONSTANT);
    // Appended last, so the source is blended over the outcome of the requested effects. The list
    // is extended in a copy because the request is const.
    blended.effects.push_back(EffectSettingsImpl<Proc::SettingsEffectImageBlender, BlendSettings>::Create(blender));
    PhotoCorePainterEffectsPackageBaseSource::PaintEffect(blended, std::move(callback), recordOnly);
}

// Only the blender's output is cut back to the selection; other effects in the package keep their
// full reach. The picture is copied before the engine runs, since afterwards element 0 is the
// result. A null copy means there is nothing to restore.
void PhotoCorePainterEffectsPackageBlendSource::ApplyFrames(IPhotoCoreDrawer::IDataVideoList& frames,
                                                            EffectPtr effect) const
{
    // The media framework's blender lays the source over the whole picture whatever is attached
    // to it: the selection limits the blend here.
    const FramePtr before =
        m_selection && IsImageBlender(*effect) ? frames.at(0)->Copy(Proc::IDataVideo::COPY_DEEP) : FramePtr();
    PhotoCorePainterEffectsPackageBaseSource::ApplyFrames(frames, effect);
    if (before)
        KeepToSelection(frames.at(0), before, m_selection);
    // Overwritten on each call, so after a pass over several effects it holds the output of the
    // last one, which is what ApplyOnSave commits.
    m_lastResult = frames.at(0);
}

SettingsCore PhotoCorePainterEffectsPackageBlendSource::PrepareSettingsForSave() const
{
    SettingsCore core;
    core.passThrough = m_undo->GetSettings(NO_INDEX).passThrough;
    EffectsSettingsPackage& package = core.effects.package;
    package.packageIndex = m_sourceIndex;
    package.name = m_packageName;
    package.presetName = m_packageSettings->presetName;
    package.drawingToolName = m_packageSettings->GetDrawingToolName();
    package.effectIndex = m_packageIndex;
    // The blend strength is stored as a package field, the same one PaintEffect builds its blender
    // from. If the list held several blenders, the last would win.
    for (const EffectPtr& effect : CopyEffects())
        if (IsImageBlender(*effect))
            package.blendSource =
                dynamic_cast<const Proc::SettingsEffectImageBlender&>(effect->GetEffectSettings()).GetAlpha();
    // The effect list comes from the package step, not from this painter's own effects. Cloning
    // keeps the new step from sharing settings objects with the old one.
    for (const IEffectSettings::Ptr& effect : m_undo->GetSettings(m_packageIndex).effects.effects)
        core.effects.effects.push_back(effect->Clone());
    return core;
}

// Ignores the frame it is given and commits m_lastResult. The selection check comes before
// rendering and before Add, so a missing mask throws without leaving a step behind.
void PhotoCorePainterEffectsPackageBlendSource::ApplyOnSave(FramePtr&, const SettingsCore& core) const
{
    const FramePtr mask = m_maskMode != MASK_NONE ? m_undo->GetMask(NO_INDEX) : nullptr;
    if (m_maskMode == MASK_REQUIRED && !mask)
        ThrowSelectionRequired(BOOST_CURRENT_LOCATION);
    // A commit before any preview has finished has no blended picture yet: make it now.
    if (!m_lastResult)
        m_lastResult = RenderPass(CopyEffects());
    const SettingsCore step = IPhotoCore::PrepareFrameInfo(m_undo->GetSettings(NO_INDEX), core);
    // Passing the mask and its info on keeps the selection in force after the new step.
    if (mask)
    {
        m_undo->Add(step, m_lastResult, mask, m_undo->GetMaskInfo(NO_INDEX));
        return;
    }
    // Without a selection the step gets a null mask, so its mask info has empty bounds.
    const MaskInfo none({0, 0, 0, 0}, MaskInfo::MaskInfoEx(Blender::IBlender::Initializer(
                                          Blender::IBlender::Initializer::MASK_TYPE_PALETTE, Proc::Color::Black(0))));
    m_undo->Add(step, m_lastResult, nullptr, none);
}
}
