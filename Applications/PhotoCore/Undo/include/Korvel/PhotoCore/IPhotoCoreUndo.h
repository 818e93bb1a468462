#pragma once

// The undo storage of an edited picture: the editing steps (each with its frame and its history of
// selection masks), the drawn shapes, the background images and every frame they need, with undo
// and redo over all of them and one stream of drawer events to the registered handlers.
//
// Used from one thread. Outside handlers register through RegisterEventHandler and receive the
// events as the undo manager merges them per operation.

#include <Korvel/PhotoCore/DrawableItemHandler.h>
#include <Korvel/PhotoCore/IDrawerEventHandler.h>
#include <Korvel/PhotoCore/IPhotoCoreShape.h>
#include <Korvel/PhotoCore/IUndoManager.h>
#include <Korvel/PhotoCore/MaskInfo.h>
#include <Korvel/PhotoCore/ResetSettings.h>
#include <Korvel/PhotoCore/SettingsCore.h>

#include <Korvel/Index.h>
#include <Korvel/PhotoUtil/ISerializer.h>
#include <Korvel/Proc/IDataVideo.h>
#include <Korvel/ioPath.h>

#include <boost/intrusive_ptr.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Korvel::PhotoCore
{
class IPhotoCoreBackground
{
public:
    using FramePtr = boost::intrusive_ptr<Proc::IDataVideo>;

    virtual void ApplyForeground() = 0;
    // The background image of the file, loaded once and cached by path.
    virtual FramePtr GetBackground(const ioPath& path) = 0;
    virtual ~IPhotoCoreBackground() = default;
};

class IPhotoCoreUndo : public virtual IPhotoCoreUndoBase,
                       public virtual IPhotoCoreBackground,
                       public virtual PhotoUtil::ISerializable,
                       public virtual IPhotoCoreShape,
                       public virtual DrawerEventHandlerList,
                       public virtual ISavable
{
public:
    using Ptr = boost::intrusive_ptr<IPhotoCoreUndo>;
    using FramePtr = IPhotoCoreShape::FramePtr;
    using NameGenerator = std::function<std::string()>;

    // Above this many bytes of frames in memory (every plane counted), every frame but the current
    // step's and its current mask is swapped to the folder. The memory check runs after every
    // change that adds frames; when the folder takes no more frames (a full disk), the change is
    // kept and then PhotoCoreException code FrameStorage tells why, once per failed swap.
    static constexpr std::uint64_t MEMORY_LIMIT = 262144000; // 250 MiB

    // A storage swapping to the folder (an empty path: no swapping), naming its files with the
    // generator (a new plain file name at each call).
    static Ptr Create(const ioPath& tempDir, NameGenerator nameGenerator);
    // The same with another memory limit, for tests.
    static Ptr Create(const ioPath& tempDir, NameGenerator nameGenerator, std::uint64_t memoryLimit);

    // Appends an editing step with its frame (not null) and its first mask (null: no selection).
    virtual void Add(const SettingsCore& settings, const FramePtr& frame, const FramePtr& mask,
                     const MaskInfo& maskInfo) = 0;
    // Replaces the current step, with no undo step.
    virtual void Set(const SettingsCore& settings, const FramePtr& frame, const FramePtr& mask,
                     const MaskInfo& maskInfo) = 0;

    // Step indexes must name a step; NO_INDEX is the current one. Others throw std::out_of_range.
    virtual Index GetVideoCount() const = 0;
    virtual FramePtr GetVideo(Index index) const = 0;
    virtual FramePtr GetSourceVideo() const = 0;
    virtual const SettingsCore& GetSettings(Index index) const = 0;
    virtual Index GetCurrentIndex() const = 0;
    virtual Index GetCurrentMaskIndex() const = 0;
    // The package index when the current step's package has exactly that name, else NO_INDEX.
    virtual Index GetPackageIndex(const std::string& packageName) const = 0;
    // The highest step from the current one down whose effects equal these; NO_INDEX for none.
    virtual Index GetSameSettingsIndex(const EffectsSettings& effects) const = 0;

    // The new mask of the current step over the box of its non-zero pixels (and the current box).
    virtual void AddMask(const FramePtr& mask) = 0;
    virtual void AddMask(const FramePtr& mask, const MaskInfo& maskInfo) = 0;
    virtual FramePtr GetMask(Index index) const = 0;
    virtual const MaskInfo& GetMaskInfo(Index index) const = 0;
    virtual std::uint64_t GetMaskPixelCount(const std::vector<std::uint8_t>& values) const = 0;
    // Goes back to a mask state of the current step as a new change.
    virtual void ResetMask(Index maskIndex) = 0;

    // The memory check alone; throws as above.
    virtual void CheckForSize() = 0;
    // Shapes, a selection, or an edit since the last reset to the unedited picture.
    virtual bool HasChange() const = 0;
    virtual IUndoManager* GetUndoManager() = 0;
};
}
