#pragma once

// The engine behind IPhotoCore. Its operations live in several source files: PhotoCore.cpp
// (construction, forwarding to the undo storage, undo, redo, reset), PhotoCoreApplyEffect.cpp
// (editing steps on the control and worker threads), PhotoCoreFrames.cpp (the pictures handed
// out), PhotoCoreBackground.cpp (the foreground over the background), PhotoCoreMaskIO.cpp (masks
// read from files), PhotoCoreSave.cpp (saving the image and masks, the IO interface) and
// EngineProgress (progress and stop).

#include "EngineProgress.h"
#include "EngineRuns.h"

#include <Korvel/PhotoCore/ApplyEffectHelperFactory.h>
#include <Korvel/PhotoCore/Blenders.h>
#include <Korvel/PhotoCore/CoreEventReporter.h>
#include <Korvel/PhotoCore/IDrawable.h>
#include <Korvel/PhotoCore/IEffectRequester.h>
#include <Korvel/PhotoCore/IPhotoCore.h>
#include <Korvel/PhotoCore/IPhotoCoreIO.h>
#include <Korvel/PhotoCore/IPhotoCoreUndo.h>
#include <Korvel/PhotoCore/MaskContours.h>
#include <Korvel/PhotoCore/Painters/IPhotoCorePainter.h>
#include <Korvel/PhotoCore/PhotoCoreFrameOut.h>
#include <Korvel/PhotoCore/PhotoCoreTracker.h>
#include <Korvel/PhotoCore/PreviewCache.h>
#include <Korvel/PhotoCore/SaveThreadManager.h>
#include <Korvel/PhotoCore/SettingsSave.h>
#include <Korvel/PhotoCore/ShapeStoreForwarder.h>

#include <Korvel/Core/EventHandlerList.h>
#include <Korvel/Core/Statistics.h>
#include <Korvel/Core/SyncExecutePolicy.h>
#include <Korvel/PhotoUtil/ImageLoader.h>
#include <Korvel/Proc/IOneInputEffectVideo.h>
#include <Korvel/Proc/ITwoInputEffectVideo.h>
#include <Korvel/RefCount.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Korvel::PhotoCore
{
// The mask description stored with every step: no mask, shown through the palette.
MaskInfo DefaultStepMaskInfo();

class PhotoCoreImpl final : public RefCounted<IPhotoCore>,
                            public IEffectRequester,
                            public ShapeStoreForwarder,
                            private DrawableItemHandler,
                            private IDebug,
                            private virtual IPhotoCoreBackground,
                            private IPhotoCoreIO
{
public:
    using FramePtr = IPhotoCoreDrawer::FramePtr;
    using Priorities = std::map<std::string, int>;
    using Params = IPhotoCoreTracker::Params;
    using NotifyEvent = Core::IProgressController::NotifyEvent;

    explicit PhotoCoreImpl(const Initializer& initializer);
    ~PhotoCoreImpl() override;
    PhotoCoreImpl(const PhotoCoreImpl&) = delete;
    PhotoCoreImpl& operator=(const PhotoCoreImpl&) = delete;

    // Handlers.
    void RegisterCoreEventHandler(ICoreEventHandler* handler) override;
    void UnregisterCoreEventHandler(ICoreEventHandler* handler) override;
    void RegisterDrawerEventHandler(IDrawerEventHandler* handler) override;
    void UnregisterDrawerEventHandler(IDrawerEventHandler* handler) override;
    void SetProgressController(const boost::intrusive_ptr<Core::IProgressController>& controller) override;
    void EnableProgressController(bool enable) override;

    // Tool ids: the undo manager holds the current tool.
    const IToolsId& GetCurrentTool() const override;
    Value GetCurrentToolID() const override;
    void SetCurrentTool(const IToolsId& other) override;
    void SetCurrentTool(Value value) override;
    bool GetPreserveToolIdOnUndo() const override;
    void SetPreserveToolIdOnUndo(bool preserve) override;

    // Pictures (PhotoCoreFrames.cpp).
    Conf::FrameInfo GetVideoInfo(Index index) const override;
    FramePtr GetVideoOriginal() override;
    FramePtr GetVideo() override;
    FramePtr GetVideoPure() override;
    FramePtr GetVideoPackage(const std::string& packageName) override;
    FramePtr GetVideoFull(const Proc::CropInfo& region) override;
    FramePtr GetVideoMasked(const MaskedVideoSettings& settings) override;
    FramePtr GetVideoRenderable() override;
    FramePtr GetVideoPreview(const boost::intrusive_ptr<const Proc::IDataVideo>& frame,
                             const Conf::FrameInfo& size) const override;
    FramePtr GetVideoEffectPreview(const EffectsSettings& effects, const Conf::FrameInfo& size,
                                   const PreviewPolicy& policy, unsigned index) override;
    bool IsVideoRenderable() const override;
    void SetDrawable(IDrawable* drawable) override;
    void SetOutputColorSpace(const Proc::Settings& settings) override;

    // The foreground over the background (PhotoCoreBackground.cpp).
    IPhotoCoreBackground& GetBackgroundEngine() override { return *this; }
    void ApplyForeground() override;
    FramePtr GetBackground(const ioPath& path) override;
    // The current picture with the last active foreground laid over it; the picture alone when
    // there is no foreground with a visible pixel.
    FramePtr BlendBackground() const;

    // Masks from files (PhotoCoreMaskIO.cpp).
    FramePtr ReadMask(const ioPath& path) override;
    void LoadMask(const ioPath& path) override;

    // Shapes.
    void SetDrawableFrameInfo(const Conf::FrameInfo& frameInfo) override;
    Conf::FrameInfo GetDrawableFrameInfo() const override;
    // Each shape stored carries the current tool id; the other shape operations go to the undo
    // storage unchanged.
    void SetShape(const ShapeInfo& shape, const FramePtr& frame) override;
    void SetShapes(const std::vector<ShapeInfo>& shapes) override;
    void OverwriteShape(const ShapeInfo& shape) override;

    // Selection outlines (PhotoCoreContours.cpp).
    MaskContoursPtr GetMaskContours(const std::vector<unsigned char>& values) const override;
    MaskContoursPtr GetContours(const std::vector<Point>& points) override;
    MaskContoursPtr GetContours(const Proc::CropInfo& rect) override;

    // Cut and paste (PhotoCoreCopyPaste.cpp).
    void Cut(boost::intrusive_ptr<const IEffectSettings> settings) override;
    void Paste(const ShapeInfo& shape, const FramePtr& frame) override;
    // The work of Paste; failures leave nothing stored and pass on. Returns the index of the
    // stored pasted item.
    Index PasteImpl(const ShapeInfo& shape, const FramePtr& frame);

    // Painting: the stroke's life is in PhotoCorePaint.cpp.
    void SetBrush(const SettingsBrush& settings) override;
    void SetBrush(const FramePtr& frame) override;
    const boost::intrusive_ptr<IPhotoCoreBrush>& GetBrush() const override;
    void PaintInit(const boost::intrusive_ptr<const ISettingsPainter>& painterSettings, FramePtr startMask) override;
    PaintPatch PaintStart(unsigned x, unsigned y) override;
    PaintPatch Paint(unsigned x, unsigned y) override;
    void Paint(const EffectsSettings& effects, bool flag) override;
    void Paint(const FramePtr& mask, const MaskInfo& info) override;
    void PaintReset(unsigned index) override;
    bool PaintStop(unsigned x, unsigned y, bool flag) override;
    void PaintStopWithoutSaving(bool flag) override;
    bool IsPaintStopSlow() const override;
    boost::intrusive_ptr<const SettingsBrush> GetBrushSettings() const override;
    const boost::intrusive_ptr<const ISettingsPainter>& GetPaintSettings() const override;
    // What a running painter hands the pictures of an effects package to: the foreground
    // notifier for a package that starts with a background removal, otherwise the temporary-frame
    // notifier. Each passes the picture through the output step and on to the drawer-event
    // handlers, on the thread that calls it (a painter's worker thread as well).
    IPhotoCorePainter::FrameNotifier PaintNotifier(const EffectsSettings& effects);

    // Questions about the painted area, its growing and shrinking, and the colour pick
    // (PhotoCorePaintedArea.cpp).
    bool HasPaintedArea(const std::vector<std::uint8_t>& values) const override;
    bool HasLassoSelectedArea(bool visibleOnly) const override;
    std::uint32_t GetTransparentAreaInfo() const override;
    void ResizePaintedArea(int amount) override;
    Proc::Color Pipette(unsigned x, unsigned y) const override;

    // Editing steps.
    ShapeList ApplyEffect(IDataVideoList& frames, SettingsCore& core, ApplyEffectMode mode) override;
    void ApplyEffect(const SettingsCore& change, const Priorities& priorities) override;
    void ApplyEffect(const EffectsSettings& effects, const Priorities& priorities) override;
    // PhotoCoreEffectRequest.cpp.
    bool TryApplyEffect(const EffectsSettings& effects, const Priorities& priorities) override;
    bool TryApplyEffect(const SettingsCore& change, const Priorities& priorities) override;
    bool WaitForStep() override;
    using IPhotoCoreDrawer::ApplyEffect;
    bool HasChange() const override;
    const SettingsCore& GetSettings(Index index) const override;
    boost::intrusive_ptr<const IEffectSettings> GetSettingsEffect(const std::string& classId) const override;
    Index GetPackageIndex(const std::string& packageName) const override;
    Index GetCurrentIndex() const override;
    Index GetCurrentMaskIndex() const override;
    FramePtr GetMask() const override;
    FramePtr CreateEmptyMask() const override;
    const MaskInfo& GetMaskInfo() const override;

    // Undo.
    bool IsUndoEnabled() const override;
    bool IsRedoEnabled() const override;
    void Undo() override;
    void Redo() override;
    void Reset(const ResetSettings& settings) override;
    IUndoTransactionManager* GetTransactionManager() override;
    std::uint64_t GetCoreSize() const override;

    // Files (PhotoCoreSave.cpp).
    IPhotoCoreIO& GetIOEngine() override { return *this; }
    const IPhotoCoreIO& GetIOEngine() const override { return *this; }
    const MetadataSettings& GetMetadataSettings() const override { return m_metadataSettings; }
    MetadataSettings& GetMetadataSettings() override { return m_metadataSettings; }
    const SettingsSave& GetSaveSettings() const override { return m_saveSettings; }
    SettingsSave& SaveSettings() override { return m_saveSettings; }
    std::int32_t Save(const SettingsSave& settings) override;
    ICoreEventHandler::SavedEventRecord Save(const boost::intrusive_ptr<const Proc::IDataVideo>& frame,
                                       const SettingsSave& settings) const override;
    void SaveMask(const ioPath& path, boost::intrusive_ptr<Proc::IDataVideo> mask) override;
    ioPath GetTemporaryDirPath() const override { return m_temporaryDir; }
    std::string GetSessionID() const override { return m_sessionId; }
    bool IsSaved() const override;
    const boost::intrusive_ptr<const Conf::IFormatCodecVideo>& GetFormatCodec() const override { return m_formatCodec; }

    // Sessions.
    void SaveSession() override;
    boost::intrusive_ptr<PhotoUtil::ISerializer> GetSerializeEngine() const override { return m_uiSerializer; }

    // Debug input.
    IDebug& GetDebug() override { return *this; }
    void ButtonClick(const std::string& name) override;
    void ButtonPress(const std::string& name) override;
    void ButtonRelease(const std::string& name) override;
    void SliderValueChange(int value, const std::string& name) override;
    void SliderPress(const std::string& name) override;
    void SliderRelease(const std::string& name) override;
    const int& GetDebugInfo() const override { return m_debugValue; }
    std::int64_t GetGebugInfoValue() const { return m_debugValue; }

    // Usage statistics.
    IPhotoCoreTracker& GetTrackerEngine() override { return m_tracker; }
    Params GetProgramErrorParams() const { return m_tracker.GetProgramErrorParams(); }
    std::string GetShapeStatParams(const ShapeInfo& shape, Params& params) const
    {
        return m_tracker.GetShapeStatParams(shape, params);
    }

    // The undo storage the painters store their strokes in.
    const IPhotoCoreUndo::Ptr& GetUndoStorage() const { return m_undo; }

    // The engine's counts: slot 0 stored editing steps and written images, slot 1 computations of
    // the current picture.
    // The engine's counts: editing steps processed and images written, and under it, as a child,
    // computations of the current picture (their times are not measured).
    Core::Property GetStatistic() const;
    std::uint64_t GetProcessedStepCount() const { return m_statisticCount[0].load(); }
    std::uint64_t GetCurrentPictureCount() const { return m_statisticCount[1].load(); }

private:
    IPhotoCoreShape& ShapeStore() override { return *m_undo; }
    const IPhotoCoreShape& ShapeStore() const override { return *m_undo; }

    struct ProcessEffectSettings
    {
        FramePtr mask;
        bool processShapes = true;
        ShapeList shapes;
        // A painter's effects run on the painter's thread with a timer and progress of their
        // own; null: the engine's step, with the engine's.
        Core::PerformanceTimer* timer = nullptr;
        boost::intrusive_ptr<Core::IProgressController> progress;
    };
    using SpecialPath = bool (PhotoCoreImpl::*)(IEffectSettings::Ptr, SettingsCore&, IDataVideoList&,
                                                 ProcessEffectSettings&);

    void LoadSession(const Initializer& initializer);
    // Restores the engine from a session document; nothing changes when it fails.
    void RestoreSession(const Core::Property& root);
    // The session document's path; empty when there is no session to keep.
    ioPath SessionPath() const;
    void OpenImage(const Initializer& initializer);
    SettingsCore LoadPrepare(FramePtr& frame, const Initializer& initializer);
    void SendFrameEvent(int line) const;
    FramePtr GetVideoImpl(bool overlay);
    FramePtr GetVideoFullImpl(const Proc::CropInfo& region);
    FramePtr GetVideoFullTry(const Proc::CropInfo& region);
    [[noreturn]] void NotYet(const char* operation) const;

    // Painting (PhotoCorePaint.cpp).
    PaintPatch PaintStartImpl(unsigned x, unsigned y);
    // A point of the running stroke as its painter gets it (`stop`: the point of PaintStop).
    std::pair<unsigned, unsigned> StrokePoint(unsigned x, unsigned y, bool stop) const;
    void PerformForEachEventHandlerHandleForeground(const FramePtr& frame);
    void PerformForEachEventHandlerHandleFrame(const FramePtr& frame);
    // The usage event of the stroke's tool, once per tool and engine.
    void TrackPaintTool(const StatisticSettings& statistics);
    // Logs the failure of a stroke, redraws the display and reports it to the core event handlers.
    void ReportPaintFailure(const char* what, int line, const boost::exception_ptr& exception,
                            const StatisticSettings* statistics) const;

    // Starts a run of the step; false when another run holds the engine and the step is dropped.
    bool ApplyEffectImpl(const SettingsCore& step, const Priorities& priorities);
    void ProcessCtrl(const SettingsCore& step, const Priorities& priorities);
    void ProcessImpl(const SettingsCore& step, const Priorities& priorities);
    void ThrowApplyEffect(const boost::exception_ptr& exception, const SettingsCore& step) const;
    void ReportApplied(const SettingsCore& step, bool applied);
    // "EFFECTS" (the reported effects of the step), the settings of each reported effect and the
    // step's own statistic parameters, all prepared for reporting; the preparation may rename `name`.
    Params StepParams(const SettingsCore& step, Params params, std::string& name) const;
    bool ProcessTry(const SettingsCore& change, const Priorities& priorities);
    bool ProcessTryImpl(const SettingsCore& change, const Priorities& priorities);
    bool ProcessEffect(IEffectSettings::Ptr settings, SettingsCore& core, IDataVideoList& frames,
                       ProcessEffectSettings& run);
    bool ProcessEffectImpl(IEffectSettings::Ptr settings, SettingsCore& core, IDataVideoList& frames,
                           ProcessEffectSettings& run);
    bool ProcessEffectTile(IEffectSettings::Ptr settings, SettingsCore& core, IDataVideoList& frames,
                           ProcessEffectSettings& run);
    bool BlendSource(const SettingsCore& core);

    // Background removal (PhotoCoreRemoveBackground.cpp).
    bool ProcessEffectRemoveBackground(IEffectSettings::Ptr settings, SettingsCore& core, IDataVideoList& frames,
                                       ProcessEffectSettings& run);
    // The background picture of a removal, within its size limit; a picture that cannot be read
    // is reported as "OPEN" with its file name and its loader failure thrown on.
    FramePtr LoadRemovalPicture(const BackgroundSettings& settings);
    // Whether a step of these effects may start from a shared copy of the stored picture: each
    // of them only reads its input (StartPictureReaders.cpp). False for an empty list.
    static bool ReadsStartPictureOnly(const std::vector<IEffectSettings::Ptr>& effects);
    // Active shapes re-laid for a background of another size, centred on the photo.
    void CropShapesToBackground(const Conf::FrameInfo& photo, const Conf::FrameInfo& background);
    // The last foreground moved (and shrunk, if untouched and too large) into a new picture.
    void FitForegroundToPicture(const std::vector<ShapeInfo>& foregrounds, const Conf::FrameInfo& picture,
                                ProcessEffectSettings& run) const;

    // Saving (PhotoCoreSave.cpp).
    bool SaveImpl(const SettingsSave& settings);
    // Writes the content as the file at `path`; see IPhotoCoreIO::Save for new and replaced files.
    void WriteImageFile(const ioPath& path, const IBlob& content);
    boost::intrusive_ptr<Conf::IFormatCodecVideo> GetEncodingSettings(const SettingsSave& settings) const;
    boost::intrusive_ptr<Conf::IFormatCodecVideo> GetEncodingSettingsCreateFormatCodec(const SettingsSave& settings) const;
    void GetEncodingSettingsSetCommon(Conf::IFormatCodecVideo& codec, const SettingsSave& settings) const;
    void GetEncodingSettingsSetEncode(Conf::IFormatCodecVideo& codec, const SettingsSave& settings) const;
    static const std::map<std::string, SpecialPath>& SpecialPaths();

    std::atomic<std::uint64_t> m_statisticCount[2] = {{0}, {0}};
    const std::int64_t m_statisticTime[2] = {0, 0};
    mutable Core::PerformanceTimer m_timer;
    CoreUtil::PhotoCoreFrameOut m_frameOut;
    PhotoUtil::ImageLoader m_imageLoader;
    IPhotoCoreUndo::Ptr m_undo;
    PhotoUtil::ImageLoader::FormatCodec m_formatCodec;
    std::string m_versionNumber;
    std::string m_sessionId;
    ioPath m_temporaryDir;
    std::function<std::string()> m_nameGenerator;
    boost::intrusive_ptr<Blender::IBlendersFactory> m_blendersFactory;
    boost::intrusive_ptr<Blender::IBlender> m_blender;
    // The overlay description m_blender was made for.
    Blender::IBlender::Initializer m_blenderInitializer;
    boost::intrusive_ptr<Proc::IOneInputEffectVideo> m_colorspaceConverter;
    boost::intrusive_ptr<Proc::IOneInputEffectVideo> m_blendSourceEffect;
    boost::intrusive_ptr<Proc::IOneInputEffectVideo> m_frameDownloader;
    boost::intrusive_ptr<Proc::ITwoInputEffectVideo> m_imageBlender;
    boost::intrusive_ptr<EngineProgress> m_progress;
    boost::intrusive_ptr<IPhotoCoreBrush> m_brush;
    boost::intrusive_ptr<const SettingsBrush> m_brushSettings;
    boost::intrusive_ptr<const ISettingsPainter> m_painterSettings;
    FramePtr m_startMask;
    std::shared_ptr<ICacheInfo> m_cacheInfo;
    // The painter of the running stroke and the settings it was started with, none between
    // strokes; it refers to the engine without holding it and ends, unsaved, before the engine.
    std::unique_ptr<IPhotoCorePainter> m_painter;
    boost::intrusive_ptr<const ISettingsPainter> m_strokeSettings;
    // The size of the picture the running stroke paints on.
    Conf::FrameInfo m_strokeCanvas{};
    // Keys (statistics text "." tool) of the paint tools whose usage event was sent.
    std::vector<std::string> m_paintedToolNames;
    CoreUtil::PreviewCache m_previewCache;
    // The outline of the current mask, kept until the next frame event.
    CoreUtil::MaskContoursCache m_maskContoursCache;
    Helpers::ApplyEffectHelperFactory m_applyEffectHelperFactory;
    std::recursive_mutex m_videoMutex;
    CoreEventHandlerList m_coreHandlers;
    StatisticsHandlerList m_statisticsHandlers;
    CoreEventReporter m_reporter;
    FatalErrorState m_fatal;
    MetadataSettings m_metadataSettings;
    SettingsSave m_saveSettings;
    PhotoCoreTracker m_tracker;
    int m_debugValue = 0;
    Core::Property m_uiSettings{std::string()};
    boost::intrusive_ptr<PhotoUtil::ISerializer> m_uiSerializer;

    // One run at a time: a request claims m_busy, the control thread gives it back.
    std::atomic<bool> m_busy{false};
    std::mutex m_controlMutex;
    std::thread m_controlThread;
    std::shared_ptr<EngineRuns> m_runs = std::make_shared<EngineRuns>();
    std::atomic<std::thread::id> m_workerThreadId{};

    IDrawable* m_drawable = nullptr;
    // Last, so that the save thread ends before anything its saved events reach goes away.
    std::unique_ptr<CoreUtil::SaveThreadManager> m_saveThreadManager;
};
}
