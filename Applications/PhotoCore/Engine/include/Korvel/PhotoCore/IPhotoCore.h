#pragma once

// The photo engine: one edited picture with its editing steps, masks and shapes. The embedding
// application creates it with Create and reaches it only through this interface and the ones it
// derives from. Failures of its operations reach the registered core handlers as throw events;
// only Create lets an exception out (the picture or session cannot be opened).

#include <Korvel/PhotoCore/ICoreEventHandler.h>
#include <Korvel/PhotoCore/IDebug.h>
#include <Korvel/PhotoCore/IDrawable.h>
#include <Korvel/PhotoCore/IPhotoCoreDrawer.h>
#include <Korvel/PhotoCore/IPhotoCoreEventHandlerRegistrator.h>
#include <Korvel/PhotoCore/IPhotoCoreIO.h>
#include <Korvel/PhotoCore/IPhotoCoreMaskIO.h>
#include <Korvel/PhotoCore/IPhotoCoreTracker.h>
#include <Korvel/PhotoCore/IStatisticsEventHandler.h>
#include <Korvel/PhotoCore/IUndoManager.h>
#include <Korvel/PhotoCore/SettingsCore.h>

#include <Korvel/Core/IProgressController.h>
#include <Korvel/Proc/IDataVideo.h>
#include <Korvel/Proc/Settings.h>
#include <Korvel/Proc/SettingsEffectTranspose.h>
#include <Korvel/ioPath.h>

#include <boost/intrusive_ptr.hpp>

#include <cstdint>
#include <functional>
#include <string>

namespace Korvel::PhotoCore
{
class IPhotoCore : protected IPhotoCoreEventHandlerRegistrator,
                   public virtual IPhotoCoreDrawer,
                   public virtual IPhotoCoreUndoBase,
                   public virtual IPhotoCoreMaskIO
{
public:
    using Ptr = boost::intrusive_ptr<IPhotoCore>;

    struct Initializer
    {
        // Written into saved sessions.
        std::string versionNumber;
        // With temporaryDir it names the session document.
        std::string sessionId;
        // The picture to open when `frame` is null.
        ioPath filePath;
        // The folder of the session document and of the swapped frames.
        ioPath temporaryDir;
        // Names of the swap files.
        std::function<std::string()> nameGenerator;
        // Registered at construction when not null; not owned.
        IStatisticsEventHandler* statisticsHandler = nullptr;
        // A turn added to the one the picture's orientation tag asks for.
        Proc::SettingsEffectTranspose::Rotation rotation = Proc::SettingsEffectTranspose::ROTATION_NONE;
        // Requested size of the opened picture; below 1 keeps the decoded size.
        std::int32_t resizeWidth = 0;
        std::int32_t resizeHeight = 0;
        // An already decoded picture to open in place of `filePath`.
        boost::intrusive_ptr<Proc::IDataVideo> frame;
        // 2: the picture has no saved file yet, so the new session starts as not saved.
        std::int32_t openMode = 0;
    };

    // A new engine holding one reference. Throws when the picture cannot be opened.
    static Ptr Create(const Initializer& initializer);

    // The base with the step's effects, the step's resolution unless it is -1 (within 0.00001),
    // and the step's background when it has one.
    static SettingsCore PrepareFrameInfo(const SettingsCore& base, const SettingsCore& step);
    // The base with its effects replaced by clones of the given ones.
    static SettingsCore PrepareFrameInfo(const SettingsCore& base, const EffectsSettings& effects);

    // Core handlers: null and a handler already registered are ignored.
    virtual void RegisterCoreEventHandler(ICoreEventHandler* handler) = 0;
    virtual void UnregisterCoreEventHandler(ICoreEventHandler* handler) = 0;
    IPhotoCoreEventHandlerRegistrator& GetEventHandlerRegistrator() { return *this; }

    // Where the progress of effect runs goes and where the user's stop comes from; null stands
    // for the controller that ignores everything.
    virtual void SetProgressController(const boost::intrusive_ptr<Core::IProgressController>& controller) = 0;
    // False puts the controller aside (reports go nowhere), true brings it back.
    virtual void EnableProgressController(bool enable) = 0;

    // Writes the session document (the folder's "<sessionId>.json") from which a later engine
    // with the same folder and session id resumes the edit. Nothing without a folder or an id;
    // after a fatal error the error is reported again and nothing is written. Other failures
    // throw.
    virtual void SaveSession() = 0;
    // Saving the image and masks, the save and metadata settings.
    virtual IPhotoCoreIO& GetIOEngine() = 0;
    virtual const IPhotoCoreIO& GetIOEngine() const = 0;

    // The embedding application's own settings, kept in the session document.
    virtual boost::intrusive_ptr<PhotoUtil::ISerializer> GetSerializeEngine() const = 0;

    // The pixel formats pictures leave the engine in: colour-space converter settings (ARGB
    // until told otherwise).
    virtual void SetOutputColorSpace(const Proc::Settings& settings) = 0;

    // The developer panel's input.
    virtual IDebug& GetDebug() = 0;
    // Usage events and the parameters of error reports.
    virtual IPhotoCoreTracker& GetTrackerEngine() = 0;

    ~IPhotoCore() override = default;
};
}
