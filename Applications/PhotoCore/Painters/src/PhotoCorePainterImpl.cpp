/*
 * Holds what the painters share and the factory that chooses between them. Create looks up the
 * class id of the painter settings in a fixed table and calls the creator found there. The
 * constructor takes the drawer, the undo history and the current picture, which derived painters
 * then work with; CreateAlpha supplies their mask and GetStatistic reports their timings. The
 * default blender settings at the end are one shared constant object.
 */
#include <Korvel/PhotoCore/Painters/PhotoCorePainterImpl.h>

#include <Korvel/PhotoCore/Painters/EffectsPackageInputs.h>
#include <Korvel/PhotoCore/Painters/EffectsPackageWithBrush.h>
#include <Korvel/PhotoCore/Painters/PhotoCorePainterClone.h>
#include <Korvel/PhotoCore/Painters/PhotoCorePainterColorBrush.h>
#include <Korvel/PhotoCore/Painters/PhotoCorePainterEffectBlender.h>
#include <Korvel/PhotoCore/Painters/PhotoCorePainterEffectBrush.h>
#include <Korvel/PhotoCore/Painters/PhotoCorePainterSelBrush.h>
#include <Korvel/PhotoCore/Painters/PhotoCorePainterSelBrushRefineRemoveBackground.h>
#include <Korvel/PhotoCore/Painters/PhotoCorePainterSelBrushRemoveBackground.h>
#include <Korvel/PhotoCore/Painters/PhotoCorePainterSelEraser.h>
#include <Korvel/PhotoCore/Painters/PhotoCorePainterSelEraserRemoveBackground.h>
#include <Korvel/PhotoCore/Painters/PhotoCorePainterSelLasso.h>
#include <Korvel/PhotoCore/Painters/PhotoCorePainterSelSmoothRemoveBackground.h>
#include <Korvel/PhotoCore/Painters/PhotoCorePainterSelWand.h>

#include <Korvel/PhotoCore/PhotoCoreException.h>
#include <Korvel/PhotoCore/SettingsPainterBrush.h>
#include <Korvel/PhotoCore/SettingsPainterEffectBlender.h>
#include <Korvel/PhotoCore/SettingsPainterEffectsPackage.h>
#include <Korvel/PhotoCore/SettingsPainterRemoveBackground.h>
#include <Korvel/PhotoCore/SettingsPainterSelection.h>

#include <Korvel/Index.h>

#include <boost/throw_exception.hpp>

#include <functional>
#include <string>
#include <vector>

namespace Korvel::PhotoCore::Painters
{
namespace
{
using Creator = std::function<IPhotoCorePainter*(const IPhotoCorePainter::Initializer&)>;

struct PainterCreator
{
    // A reference, not a copy: the string it is bound to must live as long as the table, which
    // stays until the program ends. A temporary string must never be put in a row.
    const std::string& classId;
    Creator create;
};

// For painters listed without a Create function of their own; it gives their constructor the
// signature the table needs.
template <class Painter>
IPhotoCorePainter* CreatePainter(const IPhotoCorePainter::Initializer& initializer)
{
    return new Painter(initializer);
}

// The painter of each painter settings class; the first row with the class id is taken.
const std::vector<PainterCreator>& PainterCreators()
{
    // Built on the first call and then shared; the language makes sure that concurrent first calls
    // build it once. A new settings class needs a row here, or Create throws for it. Two classes
    // may share a painter, as lasso and polygon do.
    static const std::vector<PainterCreator> creators{
        {SettingsPainterSelBrush::CLASS_ID, &PhotoCorePainterSelBrush::Create},
        {SettingsPainterSelEraser::CLASS_ID, &PhotoCorePainterSelEraser::Create},
        {SettingsPainterSelWand::CLASS_ID, &PhotoCorePainterSelWand::Create},
        {SettingsPainterSelLasso::CLASS_ID, &PhotoCorePainterSelLasso::Create},
        {SettingsPainterSelPolygon::CLASS_ID, &PhotoCorePainterSelLasso::Create},
        {SettingsPainterClone::CLASS_ID, &CreatePainter<PhotoCorePainterClone>},
        {SettingsPainterEffectBrush::CLASS_ID, &PhotoCorePainterEffectBrush::Create},
        {SettingsPainterEffectBlenderWithBrush::CLASS_ID, &PhotoCorePainterEffectBlenderWithBrush::Create},
        {SettingsPainterEffectBlenderWithErase::CLASS_ID, &PhotoCorePainterEffectBlenderWithErase::Create},
        {SettingsPainterColorBrush::CLASS_ID, &CreatePainter<PhotoCorePainterColorBrush>},
        {SettingsPainterEffectsPackageOneInput::CLASS_ID, &PhotoCorePainterEffectsPackageOneInput::Create},
        {SettingsPainterEffectsPackageTwoInput::CLASS_ID, &PhotoCorePainterEffectsPackageTwoInput::Create},
        {SettingsPainterEffectsPackageBlendSource::CLASS_ID, &PhotoCorePainterEffectsPackageBlendSource::Create},
        {SettingsPainterOneInputEffectBrush::CLASS_ID, &PhotoCorePainterEffectsPackageBrush::Create},
        {SettingsPainterOneInputEffectEraser::CLASS_ID, &PhotoCorePainterEffectsPackageEraser::Create},
        {SettingsPainterSelBrushForegroundRemoveBackground::CLASS_ID,
         &PhotoCorePainterSelBrushRemoveBackground::Create},
        {SettingsPainterSelBrushBackgroundRemoveBackground::CLASS_ID,
         &PhotoCorePainterSelBrushRemoveBackground::Create},
        {SettingsPainterSelEraserRemoveBackground::CLASS_ID, &PhotoCorePainterSelEraserRemoveBackground::Create},
        {SettingsPainterSelBrushRefineRemoveBackground::CLASS_ID,
         &PhotoCorePainterSelBrushRefineRemoveBackground::Create},
        {SettingsPainterSelSmoothRemoveBackground::CLASS_ID, &PhotoCorePainterSelSmoothRemoveBackground::Create},
    };
    return creators;
}
}

IPhotoCorePainter* PhotoCorePainterImpl::Create(const Initializer& initializer)
{
    // The lookup goes by the exact class id, so settings derived from a listed class but with an
    // id of their own are not matched. The painter comes back as a raw pointer from new, which the
    // caller has to take over.
    const std::string& id = initializer.painterSettings->GetClassId();
    for (const PainterCreator& row : PainterCreators())
        if (row.classId == id)
            return row.create(initializer);
    boost::throw_exception(AddStack(PhotoCoreException("Unknown painter type (" + id + ")!")), BOOST_CURRENT_LOCATION);
}

// m_video is read through the m_undo member, not the initializer, so m_undo must be declared
// before m_video in the class: members are initialized in order of declaration.
PhotoCorePainterImpl::PhotoCorePainterImpl(const Initializer& initializer)
    : m_drawer(initializer.drawer), m_undo(initializer.undo),
      m_statisticSettings(initializer.painterSettings->GetStatisticSettings()), m_video(m_undo->GetVideo(NO_INDEX))
{
}

Core::Property PhotoCorePainterImpl::GetStatistic() const
{
    Core::Property statistic = Core::MakeStatistics("GetStatistic", m_totalTime, m_operationCount);
    // The stored times are divided by a million, as a floating-point value that keeps the
    // fraction: 2500000 is reported as 2.5.
    statistic.SetChildT("Painting time", m_paintingTime / 1000000.0);
    statistic.SetChildT("Painted count", m_paintedCount);
    statistic.SetChildT("Patching time", m_patchingTime / 1000000.0);
    statistic.SetChildT("Patched count", m_patchedCount);
    return statistic;
}

IPhotoCorePainter::FramePtr PhotoCorePainterImpl::CreateAlpha(bool startEmpty) const
{
    // Unless an empty start is asked for, painting continues on the mask of the current step. It
    // is copied deeply, so strokes do not alter the mask in the undo history; if the step has
    // none, an empty mask is used.
    if (!startEmpty)
        if (const FramePtr mask = m_undo->GetMask(NO_INDEX))
            return mask->Copy(Proc::IDataVideo::COPY_DEEP);
    return m_drawer->CreateEmptyMask();
}
}

namespace Korvel::PhotoCore::Blender
{
const IBlender::Initializer& IBlenderSettingsProvider::DefaultBlenderSettings()
{
    // A static object, because the function returns a reference that must stay valid after the
    // call.
    static const IBlender::Initializer settings(IBlender::Initializer::MASK_TYPE_FRAME, Proc::Color(31, 132, 204, 120));
    return settings;
}
}
