// The two shapes of clipboard pictures that do not come from the toolkit's image data: image
// files named by URLs and the native clipboard image.

#include <Korvel/PhotoUtil/Clipboard.h>

#include <Korvel/PhotoUtil/FormatHelperQt.h>
#include <Korvel/PhotoUtil/ImageUtils.h>
#include <Korvel/PhotoUtil/clip/clip.h>

#include <glog/logging.h>

namespace Korvel::PhotoUtil
{
bool Url::CheckClipboardHasImage(const QUrl& url)
{
    return url.isLocalFile() && FormatHelperQt::CanOpenFile(url.toLocalFile());
}

boost::intrusive_ptr<Proc::IDataVideo> Url::GetClipboardImage(const QUrl& url)
{
    return CheckClipboardHasImage(url) ? ImageUtils::LoadFrame(url.toLocalFile()) : nullptr;
}

bool Clip::CheckClipboardHasImage()
{
    try
    {
        return clip::has(clip::image_format());
    }
    catch (const std::runtime_error& error)
    {
        HandleError(error);
    }
    return false;
}

boost::intrusive_ptr<Proc::IDataVideo> Clip::GetClipboardImage()
{
    try
    {
        return clip::GetImage();
    }
    catch (const std::runtime_error& error)
    {
        HandleError(error);
    }
    return nullptr;
}

void Clip::HandleError(const std::runtime_error& error)
{
    LOG(ERROR) << "Unable to access clipboard, reason: " << error.what();
}
}
