#pragma once

// The preparation of an opened image before it becomes the first step of the edit, in the order
// the engine calls the steps: the EXIF orientation applied, the resolution settled and written back,
// non-square pixels made square, the TIFF compression of the file remembered for saving, and the
// size the caller asked for.

#include <Korvel/PhotoCore/SettingsCore.h>
#include <Korvel/PhotoCore/SettingsSave.h>

#include <Korvel/Core/Statistics.h>
#include <Korvel/Proc/IDataVideo.h>
#include <Korvel/Proc/IImageMetadata.h>
#include <Korvel/Proc/SettingsEffectTranspose.h>
#include <Korvel/ioPath.h>

#include <boost/intrusive_ptr.hpp>

#include <map>
#include <string>

namespace Korvel::PhotoCore::Helpers
{
class IOHelper
{
public:
    using FramePtr = boost::intrusive_ptr<Proc::IDataVideo>;
    using MetadataPtr = boost::intrusive_ptr<Proc::IImageMetadata>;

    // EXIF compression code to the TIFF compression algorithm of the save options.
    static const std::map<int, std::string>& s_exif2FFCompressionMapping;

    // Flips the frame as the orientation tag says, then turns it by the tag's turn together with the
    // caller's rotation; a tag of 2 to 8 becomes "1". A tag that is not a number counts as absent.
    static void LoadPrepareOrientation(Core::PerformanceTimer& timer, SettingsCore& core, FramePtr& frame,
                                       const MetadataPtr& metadata, Proc::SettingsEffectTranspose::Rotation rotation);
    // The step's resolution from the X and Y resolution tags (whole numbers only; else the format's
    // own), at least 72 per inch; resolutions per centimetre are converted to per inch. The tags are
    // written back per inch, each axis keeping its own value.
    static void LoadPrepareResolution(SettingsCore& core, const ioPath& path, const std::string& format,
                                      const MetadataPtr& metadata);
    // Stretches non-square pixels to square ones at the finer resolution of the two axes (the
    // larger aspect part when the tags tell no resolution), written to both axes.
    static void LoadPrepareAspect(Core::PerformanceTimer& timer, SettingsCore& core, FramePtr& frame,
                                  const MetadataPtr& metadata);
    // A known EXIF compression code becomes the TIFF compression of the image's format settings.
    static void LoadPrepareCompression(SettingsCore& core, MetadataSettings& metadataSettings);
    // Resizes to the requested size; a side below 1 keeps the frame's.
    static void LoadPrepareResize(Core::PerformanceTimer& timer, FramePtr& frame, int width, int height);
};
}
