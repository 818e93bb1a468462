/*
 * Builds the engine around one picture and passes most calls on to m_undo, which holds the steps,
 * masks, shapes, current tool and drawer handlers. OpenImage decodes the file or copies the given
 * frame, LoadPrepare normalises it, and the result becomes the first undo step. Undo, redo and
 * reset first ask m_fatal whether to go on and then run inside m_reporter. The forwarding calls
 * use m_undo without a null check, so it has to exist before them. The destructor stops a run in
 * progress before the members go away.
 */
#include "PhotoCoreImpl.h"

#include <Korvel/PhotoCore/EngineTables.h>
#include <Korvel/PhotoCore/IOHelper.h>
#include <Korvel/PhotoUtil/SerializerProperty.h>
#include <Korvel/PhotoCore/PhotoCoreException.h>
#include <Korvel/PhotoCore/ResetSettings.h>

#include <Korvel/Core/CoreManager.h>
#include <Korvel/Core/PropertySerializer.h>
#include <Korvel/Proc/DataVideoFF.h>
#include <Korvel/Proc/ImplNames.h>
#include <Korvel/Proc/SettingsColorspaceConverter.h>
#include <Korvel/Proc/SettingsEffectImageBlender.h>
#include <Korvel/Proc/SettingsFrameDownloader.h>

#include <glog/logging.h>

#include <algorithm>
#include <stdexcept>

namespace Korvel::PhotoCore
{
namespace
{
boost::intrusive_ptr<const Proc::IEffectFactory> EffectFactory()
{
    return Core::CoreManager::Instance()->GetEffectFactory();
}

Proc::SettingsColorspaceConverter LoaderConverterSettings()
{
    return Proc::SettingsColorspaceConverter(std::vector<PixFmt>{PIX_FMT_BGR24, PIX_FMT_BGRA}, true);
}

}

// Serves twice: its initializer sets up the engine's blender, and OpenImage stores the whole value
// with the first undo step, so both start from the same palette mask settings.
MaskInfo DefaultStepMaskInfo()
{
    return MaskInfo(Proc::CropInfo(), MaskInfo::MaskInfoEx(Blender::IBlender::Initializer(
                                          Blender::IBlender::Initializer::MASK_TYPE_PALETTE, Proc::Color::Black(0))));
}

IPhotoCore::Ptr IPhotoCore::Create(const Initializer& initializer)
{
    return Ptr(new PhotoCoreImpl(initializer));
}

// Sets up the effects and save settings, then loads the session, and only then connects the
// listeners. Several members receive the engine itself or a callback into it here, while it is
// still being built, so the order of the members in the class matters when one is added or moved.
PhotoCoreImpl::PhotoCoreImpl(const Initializer& initializer)
    : m_frameOut(EffectFactory()),
      m_imageLoader(m_timer, LoaderConverterSettings()),
      m_versionNumber(initializer.versionNumber),
      m_sessionId(initializer.sessionId),
      m_temporaryDir(initializer.temporaryDir),
      m_nameGenerator(initializer.nameGenerator),
      m_blendersFactory(Blender::BlendersFactory::Create(EffectFactory())),
      m_blenderInitializer(DefaultStepMaskInfo().extension.initializer),
      m_progress(new EngineProgress),
      m_previewCache(m_timer, m_undo),
      m_maskContoursCache(static_cast<IPhotoCoreDrawer&>(*this)),
      m_applyEffectHelperFactory(m_timer, m_undo),
      m_reporter(m_coreHandlers, [this] { return GetProgramErrorParams(); }),
      m_tracker(*this, *this, m_saveSettings, m_statisticsHandlers)
{
    const auto factory = EffectFactory();
    m_blender = m_blendersFactory->CreateBlender(m_blenderInitializer);
    m_colorspaceConverter = factory->CreateOneInputEffectVideo(Proc::SettingsColorspaceConverter::CLASS_ID,
                                                               Proc::ImplNames::DEFAULT, nullptr);
    m_frameDownloader =
        factory->CreateOneInputEffectVideo(Proc::SettingsFrameDownloader::CLASS_ID, Proc::ImplNames::DEFAULT, nullptr);
    m_imageBlender = factory->CreateTwoInputEffectVideo(Proc::SettingsEffectImageBlender::CLASS_ID,
                                                        Proc::ImplNames::DEFAULT, nullptr);
    m_colorspaceConverter->SetSettings(Proc::SettingsColorspaceConverter(Const::CorePixelFormats(), true));
    m_frameDownloader->SetSettings(Proc::SettingsFrameDownloader());
    // The callback captures the engine and passes finished saves on to SavedEvent of the core
    // handlers, so the manager must not deliver events once m_coreHandlers is gone.
    m_saveThreadManager = std::make_unique<CoreUtil::SaveThreadManager>(
        m_timer, [this](const ICoreEventHandler::SavedEventRecord& event) {
            m_coreHandlers.PerformAll(&ICoreEventHandler::SavedEvent, event);
        });
    m_saveSettings.fileName = initializer.filePath.utf8string();
    m_saveSettings.fileExtension = initializer.filePath.extension().utf8string();
    // Every dot is removed, so an extension given as ".jpg" is kept as "jpg".
    m_saveSettings.fileExtension.erase(
        std::remove(m_saveSettings.fileExtension.begin(), m_saveSettings.fileExtension.end(), '.'),
        m_saveSettings.fileExtension.end());

    m_uiSerializer = PhotoUtil::SerializerProperty::Create(m_uiSettings);
    LoadSession(initializer);
    // Has to follow LoadSession: OpenImage assigns a new m_undo, and a cache registered earlier
    // would not be listening to that one. The destructor takes both caches off again.
    m_undo->RegisterEventHandler(&m_previewCache);
    m_undo->RegisterEventHandler(&m_maskContoursCache);

    if (initializer.statisticsHandler)
        m_statisticsHandlers.RegisterEventHandler(initializer.statisticsHandler);
}

Core::Property PhotoCoreImpl::GetStatistic() const
{
    // The second pair of time and count is nested in the first, so the result is one property
    // tree. The counts are loaded one by one, so the figures are not a single snapshot while work
    // is running.
    Core::Property statistic = Core::MakeStatistics("GetStatistic", m_statisticTime[0], m_statisticCount[0].load());
    statistic.Add(Core::MakeStatistics("GetStatistic", m_statisticTime[1], m_statisticCount[1].load()));
    return statistic;
}

PhotoCoreImpl::~PhotoCoreImpl()
{
    VLOG(30) << Core::PropertySerializer::ToJson(GetStatistic(), true);
    // A running stroke ends with the engine, unsaved: its painter refers to the engine.
    m_painter.reset();
    // A run still in progress is stopped and waited for: its threads use every member. Released
    // from a handler of the run's own control thread, the engine lets that thread end on its own:
    // it touches nothing of the engine after its handlers.
    std::thread control;
    {
        // The thread object is moved out under the lock, which leaves m_controlThread empty, and
        // is joined after the lock is released. RequestStop makes CheckForStop answer true to the
        // work, while SetStopPromise wakes a control thread that is waiting for its completion
        // value.
        std::lock_guard<std::mutex> lock(m_controlMutex);
        control = std::move(m_controlThread);
        m_progress->RequestStop();
        m_progress->SetStopPromise(NotifyEvent::NotifyStopped);
    }
    // Comes before the join or detach, so that a control thread still finishing can see from the
    // shared run state that the engine is going.
    m_runs->Release();
    if (control.joinable())
    {
        // A thread that joins itself would deadlock, which the standard library reports as
        // std::system_error, so the engine's own control thread is detached instead.
        if (control.get_id() == std::this_thread::get_id())
            control.detach();
        else
            control.join();
    }
    // Follows the join, so a run that was waited for could still report to the outer controller
    // until it ended.
    m_progress->Detach();
    // m_undo was given the addresses of these two members, so they are unregistered before the
    // members are destroyed.
    m_undo->UnregisterEventHandler(&m_maskContoursCache);
    m_undo->UnregisterEventHandler(&m_previewCache);
}

// Takes the picture from the caller's frame or from the file, prepares it and starts a new undo
// storage with it. The metadata is created first because decoding receives it, and the storage
// comes last because it needs both the prepared frame and the settings read from the metadata.
void PhotoCoreImpl::OpenImage(const Initializer& initializer)
{
    // Noted before loading, because m_formatCodec is handed to the loader and may be set
    // afterwards. The codec parameters are passed to the metadata settings later only if the codec
    // was not known at this point.
    const bool codecKnown = m_formatCodec != nullptr;
    VLOG(30) << "Trying to create image metadata";
    m_metadataSettings.CreateMetadata(initializer.filePath, m_formatCodec);

    VLOG(30) << "Trying to decode image";
    // A given picture stays the caller's: the engine works on its own copy.
    FramePtr given = initializer.frame ? initializer.frame->Copy(Proc::IDataVideo::COPY_DEEP) : nullptr;
    FramePtr frame = m_imageLoader.LoadFrame(given, initializer.filePath, m_formatCodec, m_metadataSettings.metadata);
    if (!codecKnown)
        m_metadataSettings.SetFormatCodecParameters(m_formatCodec);

    VLOG(30) << "Trying to prepare image";
    SettingsCore core = LoadPrepare(frame, initializer);
    // The opened state is stored under the reset package's name, as the starting point of the
    // edit.
    core.effects.package.name = IPhotoCoreDrawer::VAL_EFFECT_SETTINGS_PACKAGE_NAME_RESET;

    VLOG(30) << "Trying to create undo storage";
    m_undo = IPhotoCoreUndo::Create(m_temporaryDir, m_nameGenerator);
    m_undo->Add(core, frame, nullptr, DefaultStepMaskInfo());
    // Mode 2 starts as unsaved, so the picture counts as changed before any edit; with any other
    // mode it starts as saved.
    m_undo->SetSaved(initializer.openMode != 2);
    // Without a codec the save settings keep the codec id they already had.
    if (m_formatCodec)
        m_saveSettings.codecId = m_formatCodec->GetCodecId();
}

// Normalises the frame in place, through the reference, and collects in the returned settings what
// the metadata and the file tell about the picture. The order matters, since the steps that take
// the frame work on what the earlier ones left in it.
SettingsCore PhotoCoreImpl::LoadPrepare(FramePtr& frame, const Initializer& initializer)
{
    using Helpers::IOHelper;
    // Comes first, so that the later steps get the frame after conversion to the core pixel
    // formats set in the constructor.
    m_colorspaceConverter->Process(frame);
    SettingsCore core;
    const auto& metadata = m_metadataSettings.metadata;
    VLOG(30) << "Trying to check orientation";
    IOHelper::LoadPrepareOrientation(m_timer, core, frame, metadata, initializer.rotation);
    VLOG(30) << "Trying to check resolution";
    IOHelper::LoadPrepareResolution(core, initializer.filePath, m_formatCodec ? m_formatCodec->GetCodecId() : "",
                                    metadata);
    VLOG(30) << "Trying to check aspect";
    IOHelper::LoadPrepareAspect(m_timer, core, frame, metadata);
    VLOG(30) << "Trying to check compression";
    IOHelper::LoadPrepareCompression(core, m_metadataSettings);
    VLOG(30) << "Trying to check image size";
    // Comes last, so the requested width and height apply to the picture as the orientation and
    // aspect steps left it.
    IOHelper::LoadPrepareResize(m_timer, frame, initializer.resizeWidth, initializer.resizeHeight);
    return core;
}

// Debug input: only the click and the slider act.

void PhotoCoreImpl::ButtonClick(const std::string&)
{
    // The last slider value serves as the step index: moving the slider to 3 and then clicking
    // resets the mask of index 3. The button's name is ignored.
    m_reporter.RunDebug([this] { m_undo->ResetMask(Index(m_debugValue)); });
}

void PhotoCoreImpl::ButtonPress(const std::string&) {}
void PhotoCoreImpl::ButtonRelease(const std::string&) {}
void PhotoCoreImpl::SliderPress(const std::string&) {}
void PhotoCoreImpl::SliderRelease(const std::string&) {}

void PhotoCoreImpl::SliderValueChange(int value, const std::string&)
{
    // Only stores the number; nothing changes in the picture or its masks until the next click.
    m_debugValue = value;
}

void PhotoCoreImpl::SendFrameEvent(int line) const
{
    IDrawerEventHandler::DrawerEventFrame event;
    event.file = __FILE__;
    event.line = line;
    event.reason = IDrawerEventHandler::FRAME_REASON_SHAPE_STORED;
    // Sent through m_undo because the drawer handlers are registered there, not in a list of the
    // engine's own.
    m_undo->PerformAll(&IDrawerEventHandler::HandleFrame, event);
}

void PhotoCoreImpl::NotYet(const char* operation) const
{
    throw std::logic_error(std::string(operation) + ": painting is not available in this engine yet");
}

// Handlers.

void PhotoCoreImpl::RegisterCoreEventHandler(ICoreEventHandler* handler)
{
    // A null handler is ignored here, so callers may pass one without checking.
    if (handler)
        m_coreHandlers.RegisterEventHandler(handler);
}

void PhotoCoreImpl::UnregisterCoreEventHandler(ICoreEventHandler* handler)
{
    m_coreHandlers.UnregisterEventHandler(handler);
}

void PhotoCoreImpl::RegisterDrawerEventHandler(IDrawerEventHandler* handler)
{
    // Drawer handlers join the list in m_undo that also holds the preview and mask contour caches.
    m_undo->RegisterEventHandler(handler);
}

void PhotoCoreImpl::UnregisterDrawerEventHandler(IDrawerEventHandler* handler)
{
    m_undo->UnregisterEventHandler(handler);
}

void PhotoCoreImpl::SetProgressController(const boost::intrusive_ptr<Core::IProgressController>& controller)
{
    m_progress->SetProgressController(controller);
}

void PhotoCoreImpl::EnableProgressController(bool enable)
{
    m_progress->EnableProgressController(enable);
}

// Tool ids.

const IToolsId& PhotoCoreImpl::GetCurrentTool() const
{
    // The tool id lives in the undo manager and not in the engine, so this and the other tool
    // calls read and write that one place. The shape calls below take the tool from here too.
    return m_undo->GetUndoManager()->GetCurrentTool();
}

IToolsId::Value PhotoCoreImpl::GetCurrentToolID() const
{
    return m_undo->GetUndoManager()->GetCurrentToolID();
}

void PhotoCoreImpl::SetCurrentTool(const IToolsId& other)
{
    m_undo->GetUndoManager()->SetCurrentTool(other);
}

void PhotoCoreImpl::SetCurrentTool(Value value)
{
    m_undo->GetUndoManager()->SetCurrentTool(value);
}

bool PhotoCoreImpl::GetPreserveToolIdOnUndo() const
{
    return m_undo->GetUndoManager()->GetPreserveToolIdOnUndo();
}

void PhotoCoreImpl::SetPreserveToolIdOnUndo(bool preserve)
{
    m_undo->GetUndoManager()->SetPreserveToolIdOnUndo(preserve);
}

// Shapes: stored with the engine's current tool.

void PhotoCoreImpl::SetDrawableFrameInfo(const Conf::FrameInfo& frameInfo)
{
    m_undo->SetDrawableFrameInfo(frameInfo);
}

Conf::FrameInfo PhotoCoreImpl::GetDrawableFrameInfo() const
{
    return m_undo->GetDrawableFrameInfo();
}

namespace
{
// Puts the tool on a new ShapeInfo built from the shape's implementation, as the argument is
// const. Whatever tool the shape carried before is replaced in the result.
ShapeInfo Stamped(const ShapeInfo& shape, IToolsId::Value tool)
{
    ShapeInfo clone(shape.GetImpl());
    clone.GetImpl().SetCurrentTool(tool);
    return clone;
}
}

void PhotoCoreImpl::SetShape(const ShapeInfo& shape, const FramePtr& frame)
{
    m_undo->SetShape(Stamped(shape, GetCurrentToolID()), frame);
}

void PhotoCoreImpl::SetShapes(const std::vector<ShapeInfo>& shapes)
{
    // The stamped shapes keep the caller's order and go to m_undo in a single call, not one by
    // one. An empty list is passed on as well.
    std::vector<ShapeInfo> stamped;
    stamped.reserve(shapes.size());
    for (const ShapeInfo& shape : shapes)
        stamped.push_back(Stamped(shape, GetCurrentToolID()));
    m_undo->SetShapes(stamped);
}

void PhotoCoreImpl::OverwriteShape(const ShapeInfo& shape)
{
    m_undo->OverwriteShape(Stamped(shape, GetCurrentToolID()));
}

// Painting.

// The stroke's life is in PhotoCorePaint.cpp; the painted-area queries in PhotoCorePaintedArea.cpp.
const boost::intrusive_ptr<const ISettingsPainter>& PhotoCoreImpl::GetPaintSettings() const { return m_painterSettings; }

// Steps and masks.

bool PhotoCoreImpl::HasChange() const
{
    return m_undo->HasChange();
}

const SettingsCore& PhotoCoreImpl::GetSettings(Index index) const
{
    return m_undo->GetSettings(index);
}

boost::intrusive_ptr<const IEffectSettings> PhotoCoreImpl::GetSettingsEffect(const std::string& classId) const
{
    // NO_INDEX selects the current step, so the effect is looked up by class id among the settings
    // now in force.
    return IEffectSettings::Find(m_undo->GetSettings(NO_INDEX).effects.EffectsConst(), classId);
}

Index PhotoCoreImpl::GetPackageIndex(const std::string& packageName) const
{
    return m_undo->GetPackageIndex(packageName);
}

Index PhotoCoreImpl::GetCurrentIndex() const
{
    return m_undo->GetCurrentIndex();
}

Index PhotoCoreImpl::GetCurrentMaskIndex() const
{
    return m_undo->GetCurrentMaskIndex();
}

IPhotoCoreDrawer::FramePtr PhotoCoreImpl::GetMask() const
{
    return m_undo->GetMask(NO_INDEX);
}

IPhotoCoreDrawer::FramePtr PhotoCoreImpl::CreateEmptyMask() const
{
    // The frame info comes from the current picture, so the new mask has the picture's size.
    const FramePtr current = m_undo->GetVideo(NO_INDEX);
    FramePtr mask = Proc::DataVideoFF::Create(PIX_FMT_GRAY8, current->GetFrameInfo());
    // Filled explicitly, so the mask does not depend on what a newly created frame contains. It is
    // only returned; the current mask stays as it is.
    mask->Fill(Proc::Color::Black(0));
    return mask;
}

const MaskInfo& PhotoCoreImpl::GetMaskInfo() const
{
    return m_undo->GetMaskInfo(NO_INDEX);
}

// Undo.

bool PhotoCoreImpl::IsUndoEnabled() const
{
    return m_undo->IsUndoEnabled();
}

bool PhotoCoreImpl::IsRedoEnabled() const
{
    return m_undo->IsRedoEnabled();
}

void PhotoCoreImpl::Undo()
{
    // When the check answers true, the call ends here and the undo storage stays untouched. Redo
    // and Reset begin in the same way.
    if (m_fatal.Check(m_reporter, GetProgramErrorParams()))
        return;
    m_reporter.RunUndo([this] { m_undo->Undo(); });
}

void PhotoCoreImpl::Redo()
{
    if (m_fatal.Check(m_reporter, GetProgramErrorParams()))
        return;
    m_reporter.RunRedo([this] { m_undo->Redo(); });
}

// Resets the picture and, when its size or aspect changed, crops the active shapes to match. Both
// parts run in one transaction, so the shape updates belong to the reset instead of standing as
// changes of their own.
void PhotoCoreImpl::Reset(const ResetSettings& settings)
{
    if (m_fatal.Check(m_reporter, GetProgramErrorParams()))
        return;
    m_reporter.RunReset([&] {
        IUndoTransactionManager& transactions = *m_undo->GetTransactionManager();
        transactions.TransactionStart();
        try
        {
            // Read before the reset, because afterwards NO_INDEX gives the new picture and the old
            // size could no longer be compared.
            const Conf::FrameInfo before = GetVideoInfo(NO_INDEX);
            m_undo->Reset(settings);
            const Conf::FrameInfo after = GetVideoInfo(NO_INDEX);
            if (before.width != after.width || before.height != after.height ||
                before.aspectX != after.aspectX || before.aspectY != after.aspectY)
            {
                // The new picture is taken as centred in the old one: from 1000x800 to 600x400 the
                // region starts at 200, 200 and is 600 by 400. Converting to int before
                // subtracting lets a growing picture give a negative start: from 600 to 1000 wide,
                // it is -200. Halving an odd difference drops the remainder, so 5 gives 2. If only
                // the aspect changed, the region starts at 0, 0 and covers the whole picture.
                const ROI region{(int(before.width) - int(after.width)) / 2,
                                 (int(before.height) - int(after.height)) / 2, int(after.width),
                                 int(after.height)};
                // Uses the engine's own SetShape, so each cropped shape is also stamped with the
                // current tool. The crop needs the old frame info, since the shape was placed on
                // the picture before the reset.
                for (const ShapeInfo& item : m_undo->GetShapeActiveItems(ShapeType(2047)))
                    SetShape(item.Crop(before, region), nullptr);
            }
        }
        catch (...)
        {
            // The transaction is closed on failure too, otherwise it would stay open and take in
            // later changes. The exception then goes on to m_reporter, which runs this lambda.
            transactions.TransactionCommit();
            throw;
        }
        transactions.TransactionCommit();
    });
}

IUndoTransactionManager* PhotoCoreImpl::GetTransactionManager()
{
    return m_undo->GetTransactionManager();
}

std::uint64_t PhotoCoreImpl::GetCoreSize() const
{
    return m_undo->GetCoreSize();
}
}
