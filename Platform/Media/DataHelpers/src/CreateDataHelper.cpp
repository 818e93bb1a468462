#include <Korvel/Conf/DataHelpers.h>

#include "Tables.h"

#include <Korvel/Conf/IPreset.h>
#include <Korvel/Exception.h>
#include <Korvel/Proc/ProcException.h>

#include <boost/throw_exception.hpp>

namespace Korvel::Conf
{
namespace
{
[[noreturn]] void ThrowNoHelper(const std::string& kind, const std::string& id, const std::string& reason = {})
{
    std::string text = "No data helper for " + kind + "/" + id;
    if (!reason.empty())
        text += ": " + reason;
    boost::throw_exception(Korvel::AddStack(Proc::ProcException(text)), BOOST_CURRENT_LOCATION);
}
}

boost::intrusive_ptr<IDataHelper> CreateDataHelper(const std::string& kind, const std::string& id)
{
    // The preset widgets look containers up by file extension; an unknown one gives no name.
    if (kind == IPreset::KEY_FORMAT && id.empty())
        ThrowNoHelper(kind, id, "the container name is empty (unknown file extension)");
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
        ThrowNoHelper(kind, id);
    return helper;
}
}
