#include "SilentServerStall.h"

#include "../Common/EventLoopStall.h"

#include <Lumetra/Testing/SilentSoundServer.h>

#include <Korvel/ClientAPI/OpenStreamRaw.h>
#include <Korvel/Conf/IFormatCodecAudio.h>
#include <Korvel/Conf/SampleInfo.h>
#include <Korvel/Core/CoreManager.h>
#include <Korvel/Player/IAudioOutputDevice.h>
#include <Korvel/Player/IPlayerSystem.h>
#include <Korvel/Proc/ImplNames.h>
#include <Korvel/Proc/SettingsFrameUploader.h>

#include <QCoreApplication>

#include <functional>
#include <optional>
#include <vector>

namespace
{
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
    Lumetra::Testing::SilentSoundServer server;
    if (!server.Listening())
        return -1;
    Lumetra::Testing::SoundServerOverride override(server.Address());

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

    std::size_t next = 0;
    qint64 nextAtMs = 100;
    bool done = false;
    const EventLoopStall stall([&](qint64 nowNs) {
        const qint64 nowMs = nowNs / 1000000;
        if (nowMs < nextAtMs || done)
            return;
        if (next == steps.size())
        {
            done = true;
            return;
        }
        steps[next++]();
        // The volume is changed while the open still waits (it waits a second for the server).
        nextAtMs = nowMs + (next == 1 ? 200 : 100);
    });
    while (!done)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return stall.LongestMs();
}
