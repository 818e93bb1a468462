/*
 * Gives callers of the factory interface FFmpeg-backed frames by passing format and geometry
 * straight to DataVideoFF::Create, with nothing cached.
 */
#include <Korvel/Proc/DataVideoFF.h>
#include <Korvel/Proc/DataVideoFFFactory.h>

namespace Korvel::Proc
{
boost::intrusive_ptr<DataVideoFFFactory> DataVideoFFFactory::Create()
{
    return boost::intrusive_ptr<DataVideoFFFactory>(new DataVideoFFFactory());
}

boost::intrusive_ptr<IDataVideo> DataVideoFFFactory::CreateDataVideo(PixFmt format, const Conf::FrameInfo& info) const
{
    return DataVideoFF::Create(format, info);
}
}
