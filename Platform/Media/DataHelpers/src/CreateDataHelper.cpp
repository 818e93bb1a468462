#include <Korvel/Conf/DataHelpers.h>

#include "Tables.h"

#include <Korvel/Conf/IPreset.h>
#include <Korvel/Exception.h>
#include <Korvel/Proc/ProcException.h>

#include <boost/throw_exception.hpp>

namespace Korvel::Conf
{
boost::intrusive_ptr<IDataHelper> CreateDataHelper(const std::string& kind, const std::string& id)
{
    boost::intrusive_ptr<IDataHelper> helper;
    if (kind == IPreset::KEY_FILTER_VIDEO_CODEC)
        helper = Details::CreateVideoCodecHelper(id);
    else if (kind == IPreset::KEY_FILTER_AUDIO_CODEC)
        helper = Details::CreateAudioCodecHelper(id);
    else if (kind == IPreset::KEY_FORMAT)
        helper = Details::CreateContainerHelper(id);
    else if (id.empty())
        helper = Details::CreateFilterHelper(kind);
    if (!helper)
        boost::throw_exception(Korvel::AddStack(Proc::ProcException("No data helper for " + kind + "/" + id)),
                               BOOST_CURRENT_LOCATION);
    return helper;
}
}
