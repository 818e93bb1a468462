#pragma once

#include <QString>

#include <functional>

namespace Korvel::Rv::Messages
{
// Texts of recording errors, translated under the context "CaptureErrorMessages".
QString GetNoDiskSpaceMessage();
// Writing the recording's file failed (the writer stalled or the file went away).
QString GetWriteFailedMessage();
QString GetInvalidDestinationPathMessage();
QString GetAudioCaptureInitErrorMessage();
QString GetGenericCaptureInitErrorMessage();
QString GetVideoCaptureInitErrorMessage();
QString GetCameraCaptureInitErrorMessage();
QString GetGenericCaptureErrorMessage();
QString GetCodecErrorMessage();
// Carries the address of the graphics-card troubleshooting page.
QString GetDXGIInitErrorMessage();
QString GetInvalidAreaSizeMessage();
QString GetUnknownCaptureErrorMessage();
QString GetAudioDeviceErrorMessage();
QString GetProjectAlreadyExistsMessage(const QString& name);
QString GetGenericProjectProblemMessage(const QString& name);

// Where GetDXGIInitErrorMessage takes the troubleshooting address from: by default the running
// application's links manager (empty when there is none). An empty function restores that.
using TroubleshootingLinkSource = std::function<QString()>;
void SetTroubleshootingLinkSource(TroubleshootingLinkSource source);
}
