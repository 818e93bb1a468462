#pragma once

// The one implementation of IPhotoCoreUndo. It is itself a participant of its undo manager, named
// "PhotoCoreUndo": an undo step that changed editing steps or masks names it.

#include <Korvel/PhotoCore/BackgroundStorage.h>
#include <Korvel/PhotoCore/DrawableItemHandler.h>
#include <Korvel/PhotoCore/DrawerEventForwarder.h>
#include <Korvel/PhotoCore/FrameStorage.h>
#include <Korvel/PhotoCore/IPhotoCoreUndo.h>
#include <Korvel/PhotoCore/MaskUndo.h>
#include <Korvel/PhotoCore/ShapeStoreForwarder.h>
#include <Korvel/PhotoCore/ShapeUndo.h>
#include <Korvel/PhotoCore/TUndoImpl.h>

#include <Korvel/RefCount.h>

#include <memory>
#include <string>

namespace Korvel::PhotoCore
{
namespace SerializeNames::PhotoCoreUndo
{
extern const std::string SERIALIZABLE_NAME_SHAPE;         // "Shape"
extern const std::string SERIALIZABLE_NAME_UNDO_MANAGER;  // "UndoManager"
extern const std::string SERIALIZABLE_NAME_FRAME_STORAGE; // "Frames"
extern const std::string SERIALIZABLE_NAME_BACKGROUND;    // "Background"
extern const std::string SERIALIZABLE_NAME_MASK;          // "Mask"
}

class PhotoCoreUndo : public virtual IPhotoCoreUndo,
                      private virtual IMultiUndoItem,
                      private TUndoImplTop<SettingsCore, MaskUndo>,
                      public virtual DrawerEventForwarder,
                      public ShapeStoreForwarder,
                      private DrawableItemHandler
{
public:
    static const std::string MULTI_UNDO_NAME; // "PhotoCoreUndo"

    PhotoCoreUndo(const ioPath& tempDir, NameGenerator nameGenerator, std::uint64_t memoryLimit);
    ~PhotoCoreUndo() override;

    long AddRef() const override;
    long GetRefCount() const override;
    long Release() const override;

    bool IsUndoEnabled() const override;
    bool IsRedoEnabled() const override;
    void Undo() override;
    void Redo() override;
    // Returns to a step by adding a copy of it as a new step (NO_INDEX: the first step, with every
    // shape removed). The step must be the current one or one before it, else std::out_of_range.
    void Reset(const ResetSettings& settings) override;
    IUndoTransactionManager* GetTransactionManager() override;
    std::uint64_t GetCoreSize() const override;

    void Add(const SettingsCore& settings, const FramePtr& frame, const FramePtr& mask,
             const MaskInfo& maskInfo) override;
    void Set(const SettingsCore& settings, const FramePtr& frame, const FramePtr& mask,
             const MaskInfo& maskInfo) override;
    Index GetVideoCount() const override;
    FramePtr GetVideo(Index index) const override;
    FramePtr GetSourceVideo() const override;
    Conf::FrameInfo GetVideoInfo(Index index) const override;
    const SettingsCore& GetSettings(Index index) const override;
    Index GetCurrentIndex() const override;
    Index GetCurrentMaskIndex() const override;
    Index GetPackageIndex(const std::string& packageName) const override;
    Index GetSameSettingsIndex(const EffectsSettings& effects) const override;
    void AddMask(const FramePtr& mask) override;
    void AddMask(const FramePtr& mask, const MaskInfo& maskInfo) override;
    FramePtr GetMask(Index index) const override;
    const MaskInfo& GetMaskInfo(Index index) const override;
    std::uint64_t GetMaskPixelCount(const std::vector<std::uint8_t>& values) const override;
    void ResetMask(Index maskIndex) override;
    void CheckForSize() override;
    bool HasChange() const override;
    IUndoManager* GetUndoManager() override;

    void ApplyForeground() override;
    FramePtr GetBackground(const ioPath& path) override;

    void Serialize(const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer) const override;
    void Deserialize(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer) override;

    void SetDrawableFrameInfo(const Conf::FrameInfo& frameInfo) override;
    Conf::FrameInfo GetDrawableFrameInfo() const override;
    // The shape history's own, then the memory check; the other shape operations go to the
    // shape history unchanged.
    void SetShape(const ShapeInfo& shape, const FramePtr& frame) override;
    void SetShapes(const std::vector<ShapeInfo>& shapes) override;
    void OverwriteShape(const ShapeInfo& shape) override;

    // Outside handlers go to the undo manager, which delivers the merged events.
    void RegisterEventHandler(IDrawerEventHandler* handler) override;
    void UnregisterEventHandler(IDrawerEventHandler* handler) override;

    bool IsSaved() const override;
    void SetSaved(bool saved) override;

private:
    using Steps = TUndoImplTop<SettingsCore, MaskUndo>;

    IPhotoCoreShape& ShapeStore() override { return *m_shapeUndo; }
    const IPhotoCoreShape& ShapeStore() const override { return *m_shapeUndo; }

    void MultiUndo() override;
    void MultiRedo() override;
    const std::string& GetMultiName() const override;
    void Truncate() override;
    Index GetLastActiveFrameIndex() const override;

    bool ResetImpl(const ResetSettings& settings) override;
    void SerializeMask(const UndoItem& item, const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer) const override;
    void DeserializeMask(UndoItem& item, const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer) override;

    // Add without telling a failed swap: for operations that go on after adding a step.
    void AddStep(const SettingsCore& settings, const FramePtr& frame, const FramePtr& mask, const MaskInfo& maskInfo);
    // The memory check: over the limit, every frame but those the history wants in memory is
    // swapped out. Failed swaps are told by the public operations once they are complete.
    void SwapWhenOverLimit();
    // Pushes the step; true when the history then holds more than one step.
    bool PushWithMask(const SettingsCore& settings, const FramePtr& frame, const FramePtr& mask,
                      const MaskInfo& maskInfo);
    std::shared_ptr<MaskUndo> MakeMaskUndo(const FramePtr& frame, const FramePtr& mask, const MaskInfo& maskInfo);
    MaskUndo& MaskOf(Index step) const;
    MaskUndo& CurrentMask() const { return MaskOf(NO_INDEX); }
    // Frame, one event per visible shape, save state.
    void Notify(IDrawerEventHandler::EventFrameReason reason);
    void RaiseToolIdChange(IToolsId::Value tool);
    IDrawerEventHandler* UndoManagerHandler() const;
    // Every step frame and mask frame that its history wants in memory.
    std::vector<Index> FramesToKeep() const;
    // Checks the frame indexes of the steps and masks read from a document.
    void CheckStoredFrames() const;
    // The undo manager's section, or one undo step per mask entry for documents without it.
    void DeserializeUndoManager(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer);

    mutable RefCountImpl m_refCount;
    ioPath m_tempDir;
    NameGenerator m_nameGenerator;
    FrameStorage m_frameStorage;
    IUndoManager::Ptr m_undoManager;
    std::unique_ptr<ShapeUndo> m_shapeUndo;
    std::unique_ptr<BackgroundStorage> m_backgroundStorage;
    Conf::FrameInfo m_drawableFrameInfo{};
    std::uint64_t m_memoryLimit;
};
}
