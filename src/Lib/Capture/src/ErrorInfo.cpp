/*
 * Turns a captured exception into a user message and a numeric code. GetErrorInfoFromException
 * rethrows the exception to find its type, and the helpers refine the types that carry a reason or
 * kind. Codes are coarser than messages: several causes share one code, so only the message tells
 * them apart. Whatever matches no handler is logged and reported as an unknown error with code 10.
 */
#include "Capture/ErrorInfo.h"

#include "Capture/ICaptureController.h"
#include "Korvel/Rv/Project/IProject.h"
#include "Capture/Messages.h"

#include "Korvel/Proc/CodecFactoryException.h"

#include <boost/exception/diagnostic_information.hpp>
#include <boost/exception/get_error_info.hpp>
#include <glog/logging.h>

#include <QFileInfo>
#include <QString>

namespace Korvel::Rv
{
namespace
{
ErrorInfo Info(const QString& message, std::int32_t code)
{
    return {message.toStdString(), code};
}

// The reason changes only the message: a full disk and a bad destination both give code 7, as does
// an output file that can not be created. A reason not listed gives a default ErrorInfo.
ErrorInfo FromWriteException(const ICaptureInfo::WriteException& e)
{
    switch (e.reason)
    {
    case ICaptureInfo::WriteReasonUnspecified:
        return Info(Messages::GetUnknownCaptureErrorMessage(), 7);
    case ICaptureInfo::WriteReasonDestination:
        return Info(Messages::GetInvalidDestinationPathMessage(), 7);
    case ICaptureInfo::WriteReasonNoDiskSpace:
        return Info(Messages::GetNoDiskSpaceMessage(), 7);
    case ICaptureInfo::WriteReasonWriteFailed:
        return Info(Messages::GetWriteFailedMessage(), 7);
    default:
        return {};
    }
}

// Audio and video failures share codes 3 and 4 with the failures to initialize those devices; the
// general kind gets 10, the code of unknown errors.
ErrorInfo FromReadException(const ICaptureInfo::ReadException& e)
{
    switch (e.kind)
    {
    case ICaptureInfo::KindGeneral:
        return Info(Messages::GetInvalidDestinationPathMessage(), 10);
    case ICaptureInfo::KindAudio:
        return Info(Messages::GetAudioDeviceErrorMessage(), 3);
    case ICaptureInfo::KindVideo:
        return Info(Messages::GetUnknownCaptureErrorMessage(), 4);
    default:
        return {};
    }
}

ErrorInfo FromVideoInitException(const ICaptureControllerEx::VideoCaptureInitException& e)
{
    // Reasons 1 to 3 give the DXGI message with code 2; any other, such as 0 or 4, gives the
    // general video message with code 4.
    if (e.reason == 1 || e.reason == 2 || e.reason == 3)
        return Info(Messages::GetDXGIInitErrorMessage(), 2);
    return Info(Messages::GetVideoCaptureInitErrorMessage(), 4);
}

// The file-name part of the path the project exception carries.
QString ProjectName(const IProject::Exception& e)
{
    // The result is null when the exception carries no file name, hence the fallback to an empty
    // path. A path such as "dir/demo.ext" yields "demo.ext".
    const std::string* path = boost::get_error_info<Korvel::TagFilename>(e);
    return QFileInfo(QString::fromStdString(path ? *path : std::string())).fileName();
}
}

// The first matching handler wins, so derived types must stand before their bases: with
// IProject::Exception moved up, an already existing project would get the generic project message.
// A new exception type belongs above its base.
ErrorInfo GetErrorInfoFromException(std::exception_ptr error)
{
    // Rethrowing an empty exception_ptr is undefined behaviour, so this case has to be answered
    // before the try block.
    if (!error)
    {
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": <empty>";
        return Info(Messages::GetUnknownCaptureErrorMessage(), 10);
    }
    try
    {
        std::rethrow_exception(error);
    }
    catch (const ICaptureInfo::WriteException& e)
    {
        return FromWriteException(e);
    }
    catch (const ICaptureInfo::ReadException& e)
    {
        return FromReadException(e);
    }
    catch (const ICaptureControllerEx::InvalidAreaSizeException&)
    {
        return Info(Messages::GetInvalidAreaSizeMessage(), 6);
    }
    catch (const ICaptureControllerEx::CanNotCreateOutputFileException&)
    {
        return Info(Messages::GetInvalidDestinationPathMessage(), 7);
    }
    catch (const ICaptureControllerEx::AudioCaptureInitException&)
    {
        return Info(Messages::GetAudioCaptureInitErrorMessage(), 3);
    }
    catch (const ICaptureControllerEx::VideoCaptureInitException& e)
    {
        return FromVideoInitException(e);
    }
    catch (const ICaptureControllerEx::CameraCaptureInitException&)
    {
        return Info(Messages::GetCameraCaptureInitErrorMessage(), 5);
    }
    catch (const ICaptureControllerEx::InitException&)
    {
        return Info(Messages::GetGenericCaptureInitErrorMessage(), 1);
    }
    catch (const ICaptureControllerEx::Exception&)
    {
        return Info(Messages::GetGenericCaptureErrorMessage(), 1);
    }
    catch (const ICaptureInfo::Exception&)
    {
        return Info(Messages::GetGenericCaptureErrorMessage(), 1);
    }
    catch (const IProject::ProjectAlreadyExistsException& e)
    {
        return Info(Messages::GetProjectAlreadyExistsMessage(ProjectName(e)), 8);
    }
    catch (const IProject::CanNotCreateDirForProjectException&)
    {
        return Info(Messages::GetInvalidDestinationPathMessage(), 8);
    }
    catch (const IProject::CanNotCreateProjectFileException&)
    {
        return Info(Messages::GetInvalidDestinationPathMessage(), 8);
    }
    catch (const IProject::Exception& e)
    {
        return Info(Messages::GetGenericProjectProblemMessage(ProjectName(e)), 8);
    }
    catch (const Korvel::Proc::CodecFactoryException&)
    {
        return Info(Messages::GetCodecErrorMessage(), 9);
    }
    catch (...)
    {
        // Has to be called inside the handler, because it describes the exception being handled at
        // that moment.
        const std::string diagnostic = boost::current_exception_diagnostic_information(true);
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": " << (diagnostic.empty() ? std::string("<empty>") : diagnostic);
        return Info(Messages::GetUnknownCaptureErrorMessage(), 10);
    }
}
}
