// Cut and paste: editing steps made on the caller's thread, without the effect threads. A cut
// stores the current picture with a selection made transparent; a paste stores a picture that the
// drawing tool composed, keeps the pasted item as a hidden shape and moves the shapes onto the
// new canvas, all as one undo step.

#include "PhotoCoreImpl.h"

#include <Korvel/PhotoCore/EffectApplier.h>
#include <Korvel/PhotoCore/EngineTables.h>
#include <Korvel/PhotoCore/PhotoCoreException.h>

#include <Korvel/Proc/SettingsColorspaceConverter.h>

#include <algorithm>
#include <typeinfo>

namespace Korvel::PhotoCore
{
namespace
{
// The effects part of a cut or paste step, without its tool and effects.
EffectsSettings CopyPasteEffects()
{
    EffectsSettings effects;
    effects.package.name = IPhotoCoreDrawer::VAL_EFFECT_SETTINGS_PACKAGE_NAME_COPYPASTE;
    effects.statisticSettings.name = IStatisticsEventHandler::NAME_COPYPASTE_APPLIED;
    return effects;
}

bool SameFrameInfo(const Conf::FrameInfo& a, const Conf::FrameInfo& b)
{
    return a.width == b.width && a.height == b.height && a.aspectX == b.aspectX && a.aspectY == b.aspectY;
}

[[noreturn]] void ThrowNoSelection()
{
    boost::throw_exception(AddStack(PhotoCoreException("The cut has no selection")
                                    << TagPhotoCoreErrorCode(PhotoCoreError::MaskMissing)
                                    << TagLevelID(MessageLevelID::Default)),
                           BOOST_CURRENT_LOCATION);
}

[[noreturn]] void ThrowNoPicture()
{
    boost::throw_exception(AddStack(PhotoCoreException("There is no picture to paste")), BOOST_CURRENT_LOCATION);
}
}

void PhotoCoreImpl::Cut(boost::intrusive_ptr<const IEffectSettings> settings)
{
    const auto* cut = dynamic_cast<const CutSettings*>(settings.get());
    if (!cut)
        throw std::bad_cast();
    const CutSettings::ContoursPtr& selection = cut->GetMaskContours();
    if (!selection)
        ThrowNoSelection();
    const FramePtr piece = selection->Cut(m_undo->GetVideo(NO_INDEX));

    EffectsSettings effects = CopyPasteEffects();
    effects.package.SetCurrentTool(GetCurrentTool());
    effects.SetEffectsConst({settings});
    m_undo->Add(IPhotoCore::PrepareFrameInfo(m_undo->GetSettings(NO_INDEX), effects), piece, nullptr,
                DefaultStepMaskInfo());
}

void PhotoCoreImpl::Paste(const ShapeInfo& shape, const FramePtr& frame)
{
    m_reporter.RunCopyPaste([&] {
        const Index item = PasteImpl(shape, frame);
        // The usage event describes the item as stored: a new item's handle has no index.
        Params params;
        GetShapeStatParams(GetShapeItemInfo(item, NO_INDEX), params);
        m_statisticsHandlers.PerformAll(&IStatisticsEventHandler::Track, IStatisticsEventHandler::NAME_PASTE_APPLIED,
                                        Params(params));
    });
}

Index PhotoCoreImpl::PasteImpl(const ShapeInfo& shape, const FramePtr& frame)
{
    if (!frame)
        ThrowNoPicture();
    // The step keeps pixels of its own: the caller may go on using its frame.
    FramePtr image = frame->Copy(Proc::IDataVideo::COPY_DEEP);
    // The engine keeps its pictures in its own pixel formats, as an opened picture is kept.
    const std::vector<PixFmt>& formats = Const::CorePixelFormats();
    if (std::find(formats.begin(), formats.end(), image->GetPixelFormat()) == formats.end())
        CoreUtil::ApplyEffect(Proc::SettingsColorspaceConverter(formats, true), image, &m_timer);
    const Conf::FrameInfo pasted = image->GetFrameInfo();

    // One undo step: a failure part way leaves nothing of it behind, not even the picture.
    Index item = NO_INDEX;
    IUndoTransactionManager& transactions = *m_undo->GetTransactionManager();
    transactions.TransactionStart();
    try
    {
        EffectsSettings effects = CopyPasteEffects();
        effects.package.SetCurrentTool(IToolsId::COPYPASTE);
        m_undo->Add(IPhotoCore::PrepareFrameInfo(m_undo->GetSettings(NO_INDEX), effects), image, nullptr,
                    DefaultStepMaskInfo());

        // The caller's handle shares the shape, so it sees the shape hidden too.
        ShapeInfo hidden = shape;
        hidden->SetVisible(false);
        SetShape(hidden, nullptr);
        item = hidden->GetIndex() >= 0 ? Index(hidden->GetIndex()) : m_undo->GetShapeItemCount(SHAPE_TYPE_ALL) - 1;

        const Conf::FrameInfo canvas = m_undo->GetDrawableFrameInfo();
        if (!SameFrameInfo(pasted, canvas))
        {
            // A picture pasted beyond the left or top edge grew the canvas there.
            const ROI region{hidden->GetPosition().GetX() < 0 ? int(canvas.width) - int(pasted.width) : 0,
                             hidden->GetPosition().GetY() < 0 ? int(canvas.height) - int(pasted.height) : 0,
                             int(pasted.width), int(pasted.height)};
            for (const ShapeInfo& item : m_undo->GetShapeActiveItems(SHAPE_TYPE_ALL))
                SetShape(item.Crop(canvas, region), nullptr);
        }
    }
    catch (...)
    {
        transactions.TransactionRollback();
        throw;
    }
    transactions.TransactionCommit();
    return item;
}
}
