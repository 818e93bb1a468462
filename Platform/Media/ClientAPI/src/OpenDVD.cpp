/*
 * Logs the path and returns null for every call, opening nothing.
 */
#include <Korvel/ClientAPI/DVD.h>

#include <glog/logging.h>

namespace Korvel::ClientAPI
{
boost::intrusive_ptr<IDVD> OpenDVD(const ioPath& path)
{
    VLOG(30) << __PRETTY_FUNCTION__ << ": " << "DVD reading is not available; " << path.utf8string();
    return nullptr;
}
}
