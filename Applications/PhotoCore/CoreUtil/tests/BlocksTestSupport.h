#pragma once

// Frames, test effects and effect settings shared by the engine building-block tests.

#include <Korvel/PhotoCore/EffectSettingsImpl.h>
#include <Korvel/PhotoCore/MaskInfo.h>

#include <Korvel/Core/CoreManager.h>
#include <Korvel/Proc/DataVideoFF.h>
#include <Korvel/Proc/IOneInputEffectVideo.h>
#include <Korvel/Proc/ITwoInputEffectVideo.h>
#include <Korvel/Proc/IVarInputEffectVideo.h>
#include <Korvel/Proc/ImplNames.h>
#include <Korvel/Proc/SettingsT.h>

#include <boost/intrusive_ptr.hpp>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

namespace BlocksTest
{
// A folder of its own under the system's temporary folder, named after `prefix`, removed afterwards.
class TemporaryFolder
{
public:
    explicit TemporaryFolder(const std::string& prefix = "pic-core")
    {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        m_path = ::mkdtemp(pattern.data());
    }
    ~TemporaryFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    std::string Path() const { return m_path.string() + "/"; }

private:
    std::filesystem::path m_path;
};

using namespace Korvel;
using FramePtr = boost::intrusive_ptr<Proc::IDataVideo>;

// Loads the photo plug-ins once.
inline void InitializeMediaCore()
{
    static const bool initialized = [] {
        Core::CoreManager::Instance().Initialize(nullptr, {}, nullptr);
        Core::CoreManager::Instance().WaitUntilInitialized();
        return true;
    }();
    (void)initialized;
}

// A frame of the format and size whose bytes are pattern(x, y, byte index) in plane 0.
inline FramePtr MakeFrame(PixFmt format, std::uint32_t width, std::uint32_t height,
                          const std::function<std::uint8_t(std::uint32_t, std::uint32_t, std::uint32_t)>& pattern)
{
    FramePtr frame = Proc::DataVideoFF::Create(format, Conf::FrameInfo{width, height, 1, 1});
    auto plane = frame->GetPlane(0);
    const std::uint32_t bytes = plane.GetRowWidth() / width;
    for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t x = 0; x < width; ++x)
            for (std::uint32_t b = 0; b < bytes; ++b)
                plane.GetRow(y)[x * bytes + b] = pattern(x, y, b);
    return frame;
}

inline FramePtr MakeFilled(PixFmt format, std::uint32_t width, std::uint32_t height, std::uint8_t value)
{
    return MakeFrame(format, width, height, [value](std::uint32_t, std::uint32_t, std::uint32_t) { return value; });
}

inline std::uint8_t ByteAt(const FramePtr& frame, std::uint32_t x, std::uint32_t y, std::uint32_t byte = 0)
{
    const auto plane = static_cast<const Proc::IDataVideo&>(*frame).GetPlane(0);
    const std::uint32_t bytes = plane.GetRowWidth() / frame->GetFrameInfo().width;
    return plane.GetRow(y)[x * bytes + byte];
}

// A mask description over the rectangle, shown through the palette.
inline PhotoCore::MaskInfo Info(const Proc::CropInfo& bounds = Proc::CropInfo())
{
    using PhotoCore::Blender::IBlender;
    return PhotoCore::MaskInfo(bounds, PhotoCore::MaskInfo::MaskInfoEx(IBlender::Initializer(
                                           IBlender::Initializer::MASK_TYPE_PALETTE, Proc::Color::Black(0))));
}

// Processing settings of the test effects: one class id per test, so registrations never meet.
template <int N>
class TestProcSettings : public Proc::SettingsT<TestProcSettings<N>>
{
public:
    static const std::string CLASS_ID;
    friend bool operator==(const TestProcSettings&, const TestProcSettings&) { return true; }
};
template <int N>
const std::string TestProcSettings<N>::CLASS_ID = "BLOCKS_TEST_" + std::to_string(N) + "_S";

// Effect settings of a test effect with an input kind and an implementation name.
template <int N, int InputType>
class TestEffectSettings : public PhotoCore::EffectSettingsImpl<TestProcSettings<N>, TestEffectSettings<N, InputType>>
{
public:
    explicit TestEffectSettings(const std::string& implName = Proc::ImplNames::DEFAULT) { this->SetImplName(implName); }
    int GetInputType() const override { return InputType; }
};

// Common empty parts of the test effects.
template <class Interface>
class TestEffectBase : public RefCounted<Interface>
{
public:
    void UpdateFormatCodec(boost::intrusive_ptr<Conf::IFormatCodecVideo>&) override {}
    void Reset() override {}
    Core::Property GetSettings() const override { return Core::Property(); }
    const Proc::Settings& GetSettingsBase() const override { throw std::logic_error("no settings"); }
    void SetSettings(const Core::Property&) override {}
    void SetSettings(const Proc::Settings&) override {}
    Core::Property GetStatistic() const override { return Core::Property("statistics"); }
    void UpdateStatistic(Core::Property&) const override {}
};

// A one-input effect that runs Behaviour::Run(frame).
template <class Behaviour>
class OneInputTestEffect final : public TestEffectBase<Proc::IOneInputEffectVideo>
{
public:
    void Process(FramePtr& frame) override { Behaviour::Run(frame); }

    static boost::intrusive_ptr<Proc::IOneInputEffectVideo> Create(
        const boost::intrusive_ptr<const Proc::IEffectFactory>&, const boost::intrusive_ptr<const Proc::IFactoryDataVideo>&)
    {
        return new OneInputTestEffect;
    }
};

// Adds `Step` to every byte of plane 0.
template <int Step>
struct AddToBytes
{
    static void Run(FramePtr& frame)
    {
        auto plane = frame->GetPlane(0);
        for (std::uint32_t y = 0; y < plane.GetRowCount(); ++y)
            for (std::uint32_t x = 0; x < plane.GetRowWidth(); ++x)
                plane.GetRow(y)[x] = static_cast<std::uint8_t>(plane.GetRow(y)[x] + Step);
    }
};
}
