/*
 * Turns the system's privacy status into a yes or no and handles the refusal on the spot.
 */
#include "Preset/ScreenRecordingPermission.h"

#include "Native/Privacy.h"

#include <glog/logging.h>

namespace Korvel::Rv::Module::Capturing
{
bool IsScreenRecordingPermitted(const std::function<void()>& refused)
{
    const auto screenRecording = Korvel::Util::PrivacyType(Native::kPrivacyScreenRecording);
    const int status = Korvel::Util::IsPrivacyAccessGranted(screenRecording);
    // Only kAccessGranted passes; every other status takes the refusal path below and ends in
    // false.
    if (status == Native::kAccessGranted)
        return true;
    LOG(WARNING) << __PRETTY_FUNCTION__ << ": screen recording is not permitted (status " << status
                 << "); the permission is asked for";
    Korvel::Util::RequestPrivacyAccess(screenRecording);
    refused();
    return false;
}
}
