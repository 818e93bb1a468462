#include "Korvel/App/IPowerBackend.h"

#include <glog/logging.h>

#include <mutex>

namespace Korvel::App
{
namespace
{
class NoPowerBackend : public IPowerBackend
{
public:
    int Inhibit(const QString& what, const QString& who, const QString& why) override
    {
        VLOG(30) << __PRETTY_FUNCTION__ << ": " << what.toStdString() << " for " << who.toStdString() << " ("
                 << why.toStdString() << ") not taken: no power service";
        return -1;
    }
    void ReleaseInhibitor(int) override {}
    bool Suspend() override
    {
        LOG(WARNING) << __PRETTY_FUNCTION__ << ": no power service, the computer is not suspended";
        return false;
    }
    bool PowerOff() override
    {
        LOG(WARNING) << __PRETTY_FUNCTION__ << ": no power service, the computer is not turned off";
        return false;
    }
};

std::mutex g_mutex;
std::shared_ptr<IPowerBackend> g_testBackend;
}

std::shared_ptr<IPowerBackend> GetPowerBackend()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_testBackend)
        return g_testBackend;
    static const auto defaultBackend = std::make_shared<NoPowerBackend>();
    return defaultBackend;
}

void SetPowerBackendForTests(std::shared_ptr<IPowerBackend> backend)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_testBackend = std::move(backend);
}
}
