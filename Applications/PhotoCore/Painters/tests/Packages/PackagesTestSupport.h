/*
 * Tests reach the engine through the fixture: SetUp registers the effects, OpenPicture loads a
 * frame and attaches the recorder, Begin starts a stroke, and Drop or Commit ends it. Settings
 * classes are templates on a number, so each number gives a separate class id under which the
 * registry finds the matching effect. Effects alter bytes by plain arithmetic, which lets a test
 * compute the expected picture with the same helpers and compare it with a recorded preview or a
 * stored step. Previews are deep-copied under a mutex as their events arrive.
 */
#pragma once

// An engine over a picture painted on through its painting interface with effects-package
// painters; test effects whose results are easy to predict; a drawer-event recorder that keeps
// the pictures the previews show, safe to call from the painters' worker threads.

#include "../../../Engine/tests/EngineTestSupport.h"

#include "PhotoCoreImpl.h"

#include <Korvel/PhotoCore/ReflectedEffectSettings.h>
#include <Korvel/PhotoCore/SettingsPainterEffectsPackage.h>

#include <opencv2/core.hpp>

#include <mutex>
#include <vector>

namespace PackagesTest
{
using namespace EngineTest;
using namespace Korvel::PhotoCore;

// Processing settings carrying one number.
template <int N>
class ValueProc : public Proc::SettingsT<ValueProc<N>>
{
public:
    static const std::string CLASS_ID;
    ValueProc() = default;
    explicit ValueProc(int v) : value(v) {}
    friend bool operator==(const ValueProc& a, const ValueProc& b) { return a.value == b.value; }
    int value = 0;
};
// Built at run time, "PACKAGES_TEST_1_S" for N = 1, and a template's static member has no fixed
// place in the initialisation order. Read it from running tests, as RegisterTestEffects does, not
// from another static initialiser.
template <int N>
const std::string ValueProc<N>::CLASS_ID = "PACKAGES_TEST_" + std::to_string(N) + "_S";

template <int N>
class ValueSettings : public EffectSettingsOneInput<ValueProc<N>, ValueSettings<N>>
{
public:
    using EffectSettingsOneInput<ValueProc<N>, ValueSettings<N>>::EffectSettingsOneInput;
};

// Adds the settings' value to every byte of plane 0; a negative value fails. Counts its runs.
template <int N>
class AddValueEffect final : public TestEffectBase<Proc::IOneInputEffectVideo>
{
public:
    // One counter per N, shared by all instances and never reset here: a test that checks it sets
    // it to 0 first. Atomic because effects can run on a worker thread while the test reads it.
    static inline std::atomic<int> runs{0};
    void Process(FramePtr& frame) override
    {
        // Counted before the check, so a run that fails counts too.
        ++runs;
        if (m_settings.value < 0)
            throw std::runtime_error("a negative value");
        AddTo(frame, m_settings.value);
    }
    const Proc::Settings& GetSettingsBase() const override { return m_settings; }
    // The reference cast throws std::bad_cast for settings of another N instead of taking a wrong
    // value.
    void SetSettings(const Proc::Settings& settings) override { m_settings = dynamic_cast<const ValueProc<N>&>(settings); }
    using TestEffectBase::SetSettings;
    static boost::intrusive_ptr<Proc::IOneInputEffectVideo> Create(const boost::intrusive_ptr<const Proc::IEffectFactory>&,
                                                                  const boost::intrusive_ptr<const Proc::IFactoryDataVideo>&)
    {
        return new AddValueEffect;
    }
    // Sums wrap modulo 256: 250 + 10 gives 4. Expected values need the same cast to uint8_t. Every
    // byte of a row is changed, so a BGRA picture's alpha would be too.
    static void AddTo(const FramePtr& frame, int value)
    {
        auto plane = frame->GetPlane(0);
        for (std::uint32_t y = 0; y < plane.GetRowCount(); ++y)
            for (std::uint32_t x = 0; x < plane.GetRowWidth(); ++x)
                plane.GetRow(y)[x] = static_cast<std::uint8_t>(plane.GetRow(y)[x] + value);
    }

private:
    ValueProc<N> m_settings;
};

// Wraps as well: 200 becomes 144. Doubling and adding do not commute, which makes their order
// visible: from 10, adding 1 first gives 22, doubling first gives 21.
struct Doubling
{
    static void Run(FramePtr& frame)
    {
        auto plane = frame->GetPlane(0);
        for (std::uint32_t y = 0; y < plane.GetRowCount(); ++y)
            for (std::uint32_t x = 0; x < plane.GetRowWidth(); ++x)
                plane.GetRow(y)[x] = static_cast<std::uint8_t>(plane.GetRow(y)[x] * 2);
    }
};

// An RGB24 picture handed back as opaque BGRA with the same colours.
struct ToBgra
{
    static void Run(FramePtr& frame)
    {
        // Keeps the input alive and readable while frame is replaced by the new picture.
        const FramePtr in = frame;
        frame = MakeFrame(PIX_FMT_BGRA, in->GetFrameInfo().width, in->GetFrameInfo().height,
                          [&](std::uint32_t x, std::uint32_t y, std::uint32_t b) {
                              // Reverses the colour order: output byte 0 (blue) reads input byte
                              // 2, and output byte 2 (red) reads input byte 0.
                              return b == 3 ? std::uint8_t(255) : ByteAt(in, x, y, 2 - b);
                          });
    }
};

using AddSettings = ValueSettings<1>;           // adds its value
using AddOtherSettings = ValueSettings<2>;      // adds its value; a second class of the same kind
using DoubleSettings = TestEffectSettings<3, 0>;
using FailSettings = TestEffectSettings<4, 0>;
using ToBgraSettings = TestEffectSettings<5, 0>;
using SlowSettings = TestEffectSettings<7, 0>;   // waits until Slow::release

inline void RegisterTestEffects()
{
    // Every fixture's SetUp comes through here, but the initialiser of a local static runs once
    // per process, so nothing is registered twice.
    static const bool registered = [] {
        Registry().RegisterOneInputVideoEffect(ValueProc<1>::CLASS_ID, "PACKAGES_ADD", &AddValueEffect<1>::Create, 0);
        // Shares the name "PACKAGES_ADD" with the first adder; the class id tells them apart, and
        // with it their run counters.
        Registry().RegisterOneInputVideoEffect(ValueProc<2>::CLASS_ID, "PACKAGES_ADD", &AddValueEffect<2>::Create, 0);
        Registry().RegisterOneInputVideoEffect(TestProcSettings<3>::CLASS_ID, "PACKAGES_DOUBLE",
                                               &OneInputTestEffect<Doubling>::Create, 0);
        Registry().RegisterOneInputVideoEffect(TestProcSettings<4>::CLASS_ID, "PACKAGES_FAIL",
                                               &OneInputTestEffect<Fail>::Create, 0);
        Registry().RegisterOneInputVideoEffect(TestProcSettings<5>::CLASS_ID, "PACKAGES_TO_BGRA",
                                               &OneInputTestEffect<ToBgra>::Create, 0);
        Registry().RegisterOneInputVideoEffect(TestProcSettings<7>::CLASS_ID, "PACKAGES_SLOW", &SlowEffect::Create, 0);
        return true;
    }();
    (void)registered;
}

inline IEffectSettings::Ptr Add(int value)
{
    return AddSettings::Create(ValueProc<1>(value));
}

inline EffectsSettings Package(std::vector<IEffectSettings::Ptr> effects, const std::string& name = "package")
{
    EffectsSettings package;
    package.package.name = name;
    package.effects = std::move(effects);
    return package;
}

// The pictures of the previews, by the event that carried them. Thread safe.
class PreviewRecorder final : public IDrawerEventHandler
{
public:
    void HandleFrameTemporary(const DrawerEventFrameTemporary& event) override { Keep(temporary, event.frame); }
    void HandleForeground(const DrawerEventForeground& event) override { Keep(foreground, event.frame); }
    void HandleUndo(const DrawerEventUndo&) override {}
    void HandleFrame(const DrawerEventFrame&) override {}
    void HandleChangeToSave(const DrawerEventChangeToSave&) override {}
    void HandleToolIdChange(const DrawerEventToolIdChange&) override {}
    void HandleChangeShapeItem(const DrawerEventShapeItem&) override {}

    std::vector<FramePtr> Temporary()
    {
        // The list is copied under the lock, so the caller can walk it while further previews
        // arrive.
        std::lock_guard<std::mutex> lock(m_mutex);
        return temporary;
    }
    std::vector<FramePtr> Foreground()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return foreground;
    }

private:
    void Keep(std::vector<FramePtr>& list, const FramePtr& frame)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The deep copy keeps the picture as it was at the event, whatever happens to the sender's
        // frame later. A null frame is stored as null, so the list size still counts events. The
        // entry appears only once its copy is complete, so a test polling the size can read it at
        // once.
        list.push_back(frame ? frame->Copy(Proc::IDataVideo::COPY_DEEP) : frame);
    }
    std::mutex m_mutex;
    std::vector<FramePtr> temporary;
    std::vector<FramePtr> foreground;
};

template <class Settings>
boost::intrusive_ptr<Settings> PainterSettings(const std::string& packageName = "package")
{
    boost::intrusive_ptr<Settings> settings(new Settings);
    settings->packageName = packageName;
    return settings;
}

class PackageFixture : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        RegisterTestEffects();
    }
    void TearDown() override
    {
        // The engine holds the recorder's address, and previews, a member of this class, is
        // destroyed before the base fixture's members. It is therefore detached before the base
        // tears down. A test that opened no picture may have no engine.
        if (engine)
            engine->GetEventHandlerRegistrator().UnregisterDrawerEventHandler(&previews);
        EngineFixture::TearDown();
    }
    void OpenPicture(const FramePtr& picture = Picture(PIX_FMT_RGB24, 16, 12))
    {
        Open(picture);
        engine->GetEventHandlerRegistrator().RegisterDrawerEventHandler(&previews);
    }
    // The cast is unchecked: call this only after OpenPicture, with an engine that is a
    // PhotoCoreImpl.
    IPhotoCoreUndo& Undo() const { return *static_cast<PhotoCoreImpl&>(*engine).GetUndoStorage(); }

    void Begin(const boost::intrusive_ptr<const ISettingsPainter>& settings)
    {
        engine->PaintInit(settings, nullptr);
        engine->PaintStart(IPhotoCoreDrawerPainter::MAX_POS, IPhotoCoreDrawerPainter::MAX_POS);
    }
    // Ends the stroke without storing it; the painter's worker has finished afterwards.
    void Drop() { engine->PaintStopWithoutSaving(true); }
    // Ends the stroke storing it and waits for the editing step the engine may run for it.
    bool Commit(std::size_t completionsAfter = 0)
    {
        const bool stored = engine->PaintStop(IPhotoCoreDrawerPainter::MAX_POS, IPhotoCoreDrawerPainter::MAX_POS, false);
        // The number is the controller's running total, not a count from this stroke on: a step
        // applied earlier in the test counts towards it. With 0 nothing is waited for.
        if (completionsAfter)
            controller->Completions(completionsAfter);
        return stored;
    }
    // An editing step of the effects, waited for.
    void ApplyStep(SettingsCore core)
    {
        // Read before the request, so a step that completes at once is still seen as the one after
        // it.
        const std::size_t before = controller->Completions().size();
        // Set on the by-value copy; the caller's settings keep their own wait flag.
        core.effects.wait = true;
        engine->ApplyEffect(core, {});
        controller->Completions(before + 1);
    }

    PreviewRecorder previews;
};

inline cv::Mat Mat(const FramePtr& frame)
{
    const auto plane = static_cast<const Proc::IDataVideo&>(*frame).GetPlane(0);
    const Conf::FrameInfo info = frame->GetFrameInfo();
    // Row width is in bytes, so a 16 pixel wide RGB24 row of 48 bytes gives 3 channels and BGRA
    // gives 4. This holds for packed 8-bit formats and a width above zero.
    const int channels = int(plane.GetRowWidth() / info.width);
    // The stride lets OpenCV step over row padding. The first matrix only borrows the frame's
    // pixels and nothing writes through it; the clone owns its data and outlives the frame.
    return cv::Mat(int(info.height), int(info.width), CV_8UC(channels), const_cast<std::uint8_t*>(plane.GetRow(0)),
                   std::size_t(plane.GetStride()))
        .clone();
}

inline FramePtr Added(const FramePtr& frame, int value)
{
    FramePtr copy = frame->Copy(Proc::IDataVideo::COPY_DEEP);
    // Calls the arithmetic directly rather than Process, so computing an expected picture leaves
    // the run counter alone.
    AddValueEffect<1>::AddTo(copy, value);
    return copy;
}
}
