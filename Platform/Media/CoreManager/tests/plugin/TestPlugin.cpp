// A plug-in for the loader tests: built once as libFfMuxer.so (a muxer creator for "matroska")
// and once as libPicEffects.so (an effect "TEST_EFFECT_S" under KORVEL_IMPL).

#include <Korvel/Conf/IFormatFile.h>
#include <Korvel/Proc/IEffectRegistry.h>
#include <Korvel/Proc/IMuxerRegistry.h>

#include <stdexcept>

using namespace Korvel;
using namespace Korvel::Proc;

#ifdef TEST_MUXER_PLUGIN
namespace
{
// An inert muxer: streams, headers and frames are accepted and dropped, and every stream gets
// index 0. GetDataOutput and GetFormatFile return null, so a caller has to check them before use.
// The one distinctive answer is the name "test-plugin-muxer", by which a caller can tell this
// muxer from another.
class TestMuxer final : public RefCounted<IMuxer>
{
public:
    Index AddStream(boost::intrusive_ptr<const Conf::IFormatCodec>) override { return 0; }
    void WriteHeader(int) override {}
    void Write(Index, boost::intrusive_ptr<IData>) override {}
    void Close() override {}
    boost::intrusive_ptr<Core::IDataOutput> GetDataOutput() override { return nullptr; }
    Core::Property GetStatistic() const override { return Core::Property(); }
    boost::intrusive_ptr<const Conf::IFormatFile> GetFormatFile() override { return nullptr; }
    std::string GetOutputFormatName() const override { return "test-plugin-muxer"; }
};

class TestCreator final : public IMuxerCreator
{
    KORVEL_REFCOUNT_IMPL

public:
    // These arguments are the key the creator is registered with: the Matroska container and the
    // FFmpeg muxer implementation.
    TestCreator() : IMuxerCreator(false, Conf::IFormatFile::FORMAT_MATROSKA, Conf::IFormatFile::MUXER_FFMPEG_IMPL) {}
    bool IsExist() const override { return true; }
    boost::intrusive_ptr<IMuxer> Create(boost::intrusive_ptr<const Conf::IFormatFile>,
                                        boost::intrusive_ptr<Core::IDataOutput>) const override
    {
        // Both arguments are ignored, so the given output is never written to; each call makes a
        // new muxer owned by the returned pointer.
        return new TestMuxer;
    }
};
}

// C linkage keeps the symbol name unmangled, so it can be looked up as "Registrator". Such a name
// carries no parameter types, so this function and the effect version below cannot share one
// build: define only one of the two macros per library.
extern "C" void Registrator(IMuxerRegistry* registry)
{
    registry->RegisterMuxerCreator(new TestCreator);
}
#endif

#ifdef TEST_EFFECT_PLUGIN
namespace
{
class Marker final : public RefCounted<IOneInputEffectVideo>
{
public:
    // Stamps the caller's frame in place; a duration of 4242 afterwards shows that this effect
    // ran.
    void Process(boost::intrusive_ptr<IDataVideo>& frame) override { frame->SetDuration(4242); }
    void UpdateFormatCodec(boost::intrusive_ptr<Conf::IFormatCodecVideo>&) override {}
    void Reset() override {}
    Core::Property GetSettings() const override { return Core::Property(); }
    // The method must return a reference and there is no settings object to refer to, so it
    // throws.
    const Settings& GetSettingsBase() const override { throw std::logic_error("no settings"); }
    void SetSettings(const Core::Property&) override {}
    void SetSettings(const Settings&) override {}
    Core::Property GetStatistic() const override { return Core::Property(); }
    void UpdateStatistic(Core::Property&) const override {}
};

boost::intrusive_ptr<IOneInputEffectVideo> CreateMarker(const boost::intrusive_ptr<const IEffectFactory>&,
                                                        const boost::intrusive_ptr<const IFactoryDataVideo>&)
{
    return new Marker;
}
}

extern "C" void Registrator(IEffectRegistry* registry)
{
    registry->RegisterOneInputVideoEffect("TEST_EFFECT_S", "KORVEL_IMPL", &CreateMarker, 0);
}
#endif
