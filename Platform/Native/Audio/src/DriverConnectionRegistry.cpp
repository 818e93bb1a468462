#include "Native/DriverConnection.h"

#include <mutex>

namespace Native
{
namespace
{
std::mutex& RegistryMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<IDriverConnection>& Installed()
{
    static std::shared_ptr<IDriverConnection> connection;
    return connection;
}
} // namespace

std::shared_ptr<IDriverConnection> DriverConnection()
{
    std::lock_guard<std::mutex> lock(RegistryMutex());
    if (!Installed())
        Installed() = std::make_shared<NullDriverConnection>();
    return Installed();
}

void SetDriverConnection(std::shared_ptr<IDriverConnection> connection)
{
    std::lock_guard<std::mutex> lock(RegistryMutex());
    Installed() = std::move(connection);
}
} // namespace Native
