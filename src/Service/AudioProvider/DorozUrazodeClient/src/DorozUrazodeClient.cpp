#include "AudioProvider/DorozUrazodeClient.h"

#include "AudioProvider/ResultCodeString.h"
#include "AudioProvider/SGAudioReader.h"

#include "Native/DriverConnection.h"

#include <glog/logging.h>

namespace Korvel::Rv::Service
{
const char* const DorozUrazodeClient::SERVICE_CLASS_NAME = "com.lumetra.driver.DorozUrazode";

namespace
{
constexpr std::uint32_t SELECTOR_STOP = 1;
constexpr std::uint32_t SELECTOR_CAN_GRAB = 2;
} // namespace

struct DorozUrazodeClient::Impl
{
    std::shared_ptr<Native::IDriverConnection> driver = Native::DriverConnection();
    Native::io_service_t service = 0;
    Native::task_port_t task = driver->CurrentTask();
    std::uint32_t type = 0;
    Native::io_connect_t connection = 0;
    bool grabbing = false;
    std::shared_ptr<SGAudioReader> reader;

    void ConnectToDriver()
    {
        if (service != 0 && connection != 0)
            return;
        if (service != 0)
        {
            driver->ReleaseObject(service);
            service = 0;
        }
        Native::io_iterator_t iterator = 0;
        const Native::IOReturn matched = driver->MatchService(SERVICE_CLASS_NAME, &iterator);
        VLOG(30) << __PRETTY_FUNCTION__ << ": Match service result: " << GetResultCodeString(matched);
        if (matched != Native::kIOReturnSuccess)
            return;
        service = driver->IteratorNext(iterator);
        driver->ReleaseObject(iterator);
        if (service == 0)
        {
            VLOG(30) << __PRETTY_FUNCTION__ << ": No service found";
            return;
        }
        const Native::IOReturn opened = driver->Open(service, task, type, &connection);
        VLOG(30) << __PRETTY_FUNCTION__ << ": Service open result: " << GetResultCodeString(opened);
        if (opened != Native::kIOReturnSuccess)
            connection = 0;
    }
};

DorozUrazodeClient::DorozUrazodeClient()
    : m_impl(new Impl)
{
    m_impl->ConnectToDriver();
}

DorozUrazodeClient::~DorozUrazodeClient()
{
    m_impl->reader.reset();
    if (m_impl->connection != 0)
    {
        const Native::IOReturn closed = m_impl->driver->Close(m_impl->connection);
        VLOG(30) << __PRETTY_FUNCTION__ << ": Close result: " << GetResultCodeString(closed);
    }
    if (m_impl->service != 0)
        m_impl->driver->ReleaseObject(m_impl->service);
}

bool DorozUrazodeClient::IsInstallable() const
{
    return false;
}

bool DorozUrazodeClient::IsInstalled() const
{
    return false;
}

bool DorozUrazodeClient::CanInstall() const
{
    return false;
}

bool DorozUrazodeClient::Install()
{
    return false;
}

bool DorozUrazodeClient::CanUninstall() const
{
    return false;
}

bool DorozUrazodeClient::Uninstall()
{
    return false;
}

bool DorozUrazodeClient::CanGrab()
{
    if (m_impl->connection == 0)
        m_impl->ConnectToDriver();
    if (m_impl->connection == 0)
        return false;
    if (m_impl->grabbing)
        return true;
    std::uint64_t answer = 0;
    std::uint32_t answers = 1;
    const Native::IOReturn result = m_impl->driver->CallScalarMethod(m_impl->connection, SELECTOR_CAN_GRAB, &answer, &answers);
    if (result != Native::kIOReturnSuccess)
    {
        VLOG(30) << __PRETTY_FUNCTION__ << ": Kext call result: " << GetResultCodeString(result);
        return false;
    }
    return answer != 0;
}

bool DorozUrazodeClient::IsGrabbing() const
{
    return m_impl->grabbing;
}

bool DorozUrazodeClient::Start()
{
    if (m_impl->connection == 0)
        return false;
    if (m_impl->reader)
    {
        VLOG(30) << __PRETTY_FUNCTION__ << ": Audio reader alive. Somthing goes south";
        return false;
    }
    auto reader = std::make_shared<SGAudioReader>(m_impl->driver, m_impl->connection, m_impl->task);
    if (!reader->IsOpen())
    {
        // A reader that could not map the queue or start the tap would deliver nothing.
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": The driver's audio queue could not be opened";
        return false;
    }
    m_impl->reader = std::move(reader);
    m_impl->grabbing = true;
    return true;
}

void DorozUrazodeClient::Stop()
{
    if (m_impl->connection == 0)
        return;
    const Native::IOReturn result = m_impl->driver->CallMethod(m_impl->connection, SELECTOR_STOP);
    if (result != Native::kIOReturnSuccess)
        VLOG(30) << __PRETTY_FUNCTION__ << ": Cannot stop kext: " << GetResultCodeString(result);
    m_impl->grabbing = false;
    m_impl->reader.reset();
}

std::shared_ptr<AudIO::IAudioReader> DorozUrazodeClient::CreateReader(
    AudIO::AudioQuality quality, const std::shared_ptr<const Time::IChronometer>& chronometer)
{
    if (!m_impl->reader)
        return nullptr;
    m_impl->reader->SetAudioQuality(quality);
    m_impl->reader->SetChronometer(chronometer);
    return m_impl->reader;
}
} // namespace Korvel::Rv::Service
