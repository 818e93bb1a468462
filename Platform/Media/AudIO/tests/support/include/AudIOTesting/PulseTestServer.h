#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace Korvel::AudIO::Testing
{
// The PulseAudio server of the test run (PULSE_SERVER): module loading for tests.
class PulseTestServer
{
public:
    static PulseTestServer& Instance();

    // A server answers.
    bool Available();
    // The module's index; -1 when it could not be loaded.
    std::int64_t LoadModule(const std::string& name, const std::string& arguments);
    void UnloadModule(std::int64_t index);
    // A suspended source delivers nothing.
    bool SuspendSource(const std::string& name, bool suspend);
    // The server's default sink; empty without server.
    std::string DefaultSink();
    // An idle null sink renders in blocks of seconds, so a new recording of its monitor may wait
    // that long for its first data. This plays silence into the default sink for the rest of the
    // process, which keeps its blocks short, and waits (up to 5 s) until a new recording of the
    // monitor gets data at once. False when it never does.
    bool WakeDefaultSink();

private:
    PulseTestServer();
    ~PulseTestServer();
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// A source that produces a sine tone, standing in for a microphone (a real input, not a
// monitor). Unloaded when destroyed.
class SineSource
{
public:
    SineSource(const std::string& name, int frequency, int rate = 48000);
    ~SineSource();
    bool Loaded() const { return m_module >= 0; }
    const std::string& Name() const { return m_name; }

private:
    std::string m_name;
    std::int64_t m_module = -1;
};

// Plays a sine tone into a sink (the default sink when empty) until stopped or destroyed.
class TonePlayer
{
public:
    TonePlayer();
    ~TonePlayer();
    // False when no playback stream could be made.
    bool Start(double frequency, double amplitude = 0.5, const std::string& sink = {}, int rate = 48000);
    void Stop();
    // How often the server ran out of the tone since Start: each time, the sink played a gap and
    // the tone went on out of phase.
    int Underflows() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
} // namespace Korvel::AudIO::Testing
