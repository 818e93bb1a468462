#pragma once

// The engine's files: saving the edited image and masks, the save and metadata settings, and the
// session's identity. Operations report failures as throw events to the core handlers, never by
// exception.

#include <Korvel/PhotoCore/ICoreEventHandler.h>
#include <Korvel/PhotoCore/IPhotoCoreMaskIO.h>
#include <Korvel/PhotoCore/SettingsSave.h>

#include <Korvel/Conf/IFormatCodecVideo.h>
#include <Korvel/Proc/IDataVideo.h>
#include <Korvel/ioPath.h>

#include <boost/intrusive_ptr.hpp>

#include <cstdint>
#include <string>

namespace Korvel::PhotoCore
{
class IPhotoCoreIO : public virtual IPhotoCoreMaskIO
{
public:
    // Results of Save(SettingsSave).
    enum SaveResult : std::int32_t
    {
        SAVE_DONE = 0,
        // Writing the file failed; a "SAVE" throw event carries an IOExceptionVovudEro with code
        // 10 (the file cannot be made) or 11 (its content cannot be written in full).
        SAVE_IO_ERROR = 2,
        // There was no picture (the scene rendering reported why) or the image could not be
        // encoded (a "SAVE" throw event).
        SAVE_FAILED = 3,
    };

    virtual ~IPhotoCoreIO() = default;

    virtual const MetadataSettings& GetMetadataSettings() const = 0;
    virtual MetadataSettings& GetMetadataSettings() = 0;
    virtual const SettingsSave& GetSaveSettings() const = 0;
    virtual SettingsSave& SaveSettings() = 0;

    // Keeps the settings as the engine's save settings, renders the full scene, encodes it and
    // writes the file the settings name. The picture is always encoded on the calling thread,
    // whatever the settings' synchronous flag says. The file is written beside the target and
    // renamed over it once complete: an existing file is replaced whole, and a failed save leaves
    // it as it was. Returns a SaveResult.
    virtual std::int32_t Save(const SettingsSave& settings) = 0;
    // Encodes the frame: synchronous settings return the saved event; other saves return at once
    // with an empty event and deliver the result to the core handlers' SavedEvent on the save thread.
    virtual ICoreEventHandler::SavedEventRecord Save(const boost::intrusive_ptr<const Proc::IDataVideo>& frame,
                                               const SettingsSave& settings) const = 0;
    virtual void SaveSession() = 0;
    // Writes the mask (null: the current mask) as a PGM file, replacing one at `path` as Save does;
    // failures are reported under "SAVE_MASK".
    virtual void SaveMask(const ioPath& path, boost::intrusive_ptr<Proc::IDataVideo> mask) = 0;

    virtual ioPath GetTemporaryDirPath() const = 0;
    virtual std::string GetSessionID() const = 0;
    // Whether the edit has been saved since its last change.
    virtual bool IsSaved() const = 0;
    // The format of the opened image.
    virtual const boost::intrusive_ptr<const Conf::IFormatCodecVideo>& GetFormatCodec() const = 0;
};
}
