// The plug-in's C entry, called by the media core after dlopen.

#include <Korvel/Conf/FormatList.h>
#include <Korvel/Proc/IMuxerRegistry.h>
#include <Korvel/Proc/MuxerCreator.h>

#include <boost/intrusive_ptr.hpp>

#include <type_traits>

// Registers one FFmpeg muxer creator per container name of the format list, in list order.
extern "C" __attribute__((visibility("default"))) void Registrator(Korvel::Proc::IMuxerRegistry* registry)
{
    if (!registry)
        return;
    for (const std::string& container : Korvel::Conf::GetFormatList())
    {
        boost::intrusive_ptr<Korvel::Proc::IMuxerCreator> creator(new Korvel::Proc::MuxerCreator(container));
        registry->RegisterMuxerCreator(creator);
    }
}

static_assert(std::is_same_v<decltype(&Registrator), Korvel::Proc::MuxerRegistratorFunction>,
              "Registrator must match the signature the media core calls");
