#pragma once

// Synchronous questions to the PulseAudio server: server, sinks and sources. Every call
// answers within the connection's time-out (2 s by default), also when no server runs, so it
// may be asked on the GUI thread.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Native
{
struct PulseServerInfo
{
    std::string serverName;
    std::string version;
    std::string defaultSinkName;
    std::string defaultSourceName;
};

struct PulseSinkInfo
{
    std::uint32_t index = 0;
    std::string name;
    std::string description;
    std::string monitorSourceName;
};

struct PulseSourceInfo
{
    std::uint32_t index = 0;
    std::string name;
    std::string description;
    // The sink this source monitors; empty for a real input.
    std::string monitorOfSinkName;
    bool isMonitor = false;
    // Properties "sysfs.path" and "alsa.card"; empty when absent.
    std::string sysfsPath;
    std::string alsaCard;
    // Average channel volume as a gain (1.0 = nominal).
    double volume = 0.0;
};

class IPulseBackend
{
public:
    virtual ~IPulseBackend() = default;

    // Empty when no server answers.
    virtual std::optional<PulseServerInfo> ServerInfo() = 0;
    virtual std::optional<PulseSinkInfo> SinkByName(const std::string& name) = 0;
    virtual std::optional<PulseSourceInfo> SourceByName(const std::string& name) = 0;
    virtual std::optional<PulseSourceInfo> SourceByIndex(std::uint32_t index) = 0;
    // Every source in the server's order; empty when no server answers.
    virtual std::vector<PulseSourceInfo> Sources() = 0;
};

// A client connection on a threaded main loop of its own. It connects at the first question
// and again after the server went away. The server is the given address, or the default one
// (PULSE_SERVER, the user's runtime folder) when empty; a server is never spawned. When no
// server could be reached, the questions of the next `keepFailureFor` are answered empty at once,
// unless a server's socket appears or changes meanwhile: the program asks on the GUI thread.
class PulseConnection : public IPulseBackend
{
public:
    explicit PulseConnection(std::string server = {}, std::chrono::milliseconds timeout = std::chrono::seconds(2),
                             std::chrono::milliseconds keepFailureFor = std::chrono::minutes(1));
    ~PulseConnection() override;

    std::optional<PulseServerInfo> ServerInfo() override;
    std::optional<PulseSinkInfo> SinkByName(const std::string& name) override;
    std::optional<PulseSourceInfo> SourceByName(const std::string& name) override;
    std::optional<PulseSourceInfo> SourceByIndex(std::uint32_t index) override;
    std::vector<PulseSourceInfo> Sources() override;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// The process-wide backend: one PulseConnection to the default server, made at first use,
// unless another backend was installed.
std::shared_ptr<IPulseBackend> PulseBackend();
// Installs a backend (tests); null restores the default one.
void SetPulseBackend(std::shared_ptr<IPulseBackend> backend);
} // namespace Native
