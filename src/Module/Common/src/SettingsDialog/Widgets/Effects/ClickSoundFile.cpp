#include "SettingsDialog/Widgets/Effects/ClickSoundFile.h"

#include "Korvel/ClientAPI/MediaSourceInfo.h"
#include "Korvel/Conf/IFormatCodec.h"

#include <glog/logging.h>

#include <exception>

namespace Korvel::Rv::UI
{
bool IsPlayableSoundFile(const QString& path)
{
    try
    {
        const auto info = ClientAPI::MediaSourceInfo::Create(ioPath(path.toStdString()), Core::Property());
        for (const auto& codec : info->GetCodecs())
            if (codec && codec->GetMediaType() == MEDIA_TYPE_AUDIO)
                return true;
        LOG(WARNING) << "IsPlayableSoundFile: no sound track in " << path.toStdString();
    }
    catch (const std::exception& error)
    {
        LOG(WARNING) << "IsPlayableSoundFile: " << path.toStdString() << ": " << error.what();
    }
    return false;
}
}
