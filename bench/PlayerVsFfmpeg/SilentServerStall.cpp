#include "SilentServerStall.h"

#include <Korvel/ClientAPI/OpenStreamRaw.h>
#include <Korvel/Conf/IFormatCodecAudio.h>
#include <Korvel/Conf/SampleInfo.h>
#include <Korvel/Core/CoreManager.h>
#include <Korvel/Player/IAudioOutputDevice.h>
#include <Korvel/Player/IPlayerSystem.h>
#include <Korvel/Proc/ImplNames.h>
#include <Korvel/Proc/SettingsFrameUploader.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <vector>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace
{
// A listening socket that the sound client connects to and that never answers.
class SilentSocket
{
public:
    explicit SilentSocket(const std::string& path)
    {
        m_socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
        m_listening = ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
                      ::listen(m_socket, 8) == 0;
    }
    ~SilentSocket() { ::close(m_socket); }
    bool Listening() const { return m_listening; }

private:
    int m_socket = -1;
    bool m_listening = false;
};

class ServerOverride
{
public:
    explicit ServerOverride(const std::string& server)
    {
        if (const char* previous = std::getenv("PULSE_SERVER"))
            m_previous = previous;
        setenv("PULSE_SERVER", server.c_str(), 1);
    }
    ~ServerOverride()
    {
        if (m_previous)
            setenv("PULSE_SERVER", m_previous->c_str(), 1);
        else
            unsetenv("PULSE_SERVER");
    }

private:
    std::optional<std::string> m_previous;
};

class NoPictures final : public Korvel::RefCounted<Korvel::Player::IVideoRenderer>
{
public:
    void DisplayImage(boost::intrusive_ptr<Korvel::Proc::IDataVideo>) override {}
    void DisplayOverlayImage(boost::intrusive_ptr<Korvel::Proc::IDataVideo>, AlignmentFlag) override {}
    void PrepareForRender(unsigned, unsigned) override {}
};

struct Player
{
    boost::intrusive_ptr<Korvel::Player::IPlayerSystem> system = Korvel::Player::CreatePlayerSystem();
    boost::intrusive_ptr<Korvel::Player::IAudioOutputDevice> sound = Korvel::Player::CreateAudioOutputDevice();
};
}

double SilentServerStall(const std::string& path)
{
    QTemporaryDir folder;
    const std::string socketPath = folder.path().toStdString() + "/native";
    SilentSocket server(socketPath);
    if (!server.Listening())
        return -1;
    ServerOverride override("unix:" + socketPath);

    auto& core = Korvel::Core::CoreManager::Instance();
    std::optional<Player> player;
    // The editor has the recording open (its streams set) before the user plays it.
    player.emplace();
    {
        const auto codecs = core.GetCodecFactory();
        auto video = codecs->CreateVideoDecoder(Korvel::ClientAPI::OpenStreamRaw(Korvel::ioPath(path), Korvel::MEDIA_TYPE_VIDEO));
        auto played = core.GetFilterFactory()->CreateVideoFilter(video, Korvel::Proc::SettingsFrameUploader(),
                                                                 Korvel::Proc::ImplNames::DEFAULT);
        boost::intrusive_ptr<Korvel::Proc::IStreamAudio> audio =
            codecs->CreateAudioDecoder(Korvel::ClientAPI::OpenStreamRaw(Korvel::ioPath(path), Korvel::MEDIA_TYPE_AUDIO));
        // 16-bit stereo, as the editor's player hands its sound output.
        auto converter = core.GetFilterFactory()->CreateAudioConverter(audio, Korvel::Proc::ImplNames::DEFAULT);
        converter->SetOutputSampleInfo(Korvel::Conf::SampleInfo::Init(
            Korvel::Conf::SAMPLE_FMT_S16, audio->GetFormatCodec()->GetSampleRate(), Korvel::Conf::CH_LAYOUT_STEREO));
        const auto setup = player->system->GetOutputSetup();
        setup->SetAudioRenderer(player->sound->GetAudioRenderer());
        setup->SetVideoRenderer(new NoPictures());
        setup->SetStreams(played, converter);
    }
    // The steps, each from the event loop, a little apart: play (the sound output begins to open),
    // a volume change while it still waits for the server, closing the player.
    const std::vector<std::function<void()>> steps = {
        [&] { player->system->GetPlayerControl()->Play(); },
        [&] { player->sound->GetVolumeControl()->SetVolume(50); },
        [&] { player.reset(); },
    };

    QElapsedTimer clock;
    clock.start();
    qint64 last = -1;
    qint64 longest = 0;
    std::size_t next = 0;
    qint64 nextAt = 100;
    bool done = false;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        if (last >= 0)
            longest = std::max(longest, now - last);
        last = now;
        if (clock.elapsed() < nextAt)
            return;
        if (next == steps.size())
        {
            done = true;
            return;
        }
        steps[next++]();
        // The volume is changed while the open still waits (it waits a second for the server).
        nextAt = clock.elapsed() + (next == 1 ? 200 : 100);
    });
    ticker.start();
    while (!done)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return static_cast<double>(longest) / 1e6;
}
