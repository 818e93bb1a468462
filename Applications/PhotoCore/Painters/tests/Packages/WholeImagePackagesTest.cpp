// Effects packages previewed on the whole image through the engine's painting interface: the
// newest request wins, previews reach the right drawer event, priorities order the effects, an
// empty package repeats its base step (one filled again stores its effects), a commit waits for
// a step still running, is not held back by a preview whose thread could not start and fails
// where the engine cannot take it, a failing pass leaves later ones working; the blend of
// another step's picture, its selection rule, and the stored frames it must not change.

#include "PackagesTestSupport.h"

#include "../../../CoreSettings/tests/LogCapture.h"

#include <Korvel/PhotoCore/Painters/EffectsPackageInputs.h>
#include <Korvel/PhotoCore/PhotoCoreException.h>
#include <Korvel/Proc/SettingsEffectRemoveBackground.h>

#include <opencv2/core.hpp>

#include <future>

using namespace PackagesTest;

namespace
{
class RemovalImpl final : public RemoveBackgroundSettings
{
public:
    RemovalImpl() { SetImplName("PACKAGES_REMOVAL"); }
};

// A removal that hands back the picture unchanged.
class KeepPicture final : public TestEffectBase<Proc::IVarInputEffectVideo>
{
public:
    FramePtr Process(const std::vector<FramePtr>& frames) override { return frames.at(0); }
    const Proc::Settings& GetSettingsBase() const override { return m_settings; }
    void SetSettings(const Proc::Settings& settings) override
    {
        m_settings = dynamic_cast<const Proc::SettingsEffectRemoveBackground&>(settings);
    }
    using TestEffectBase::SetSettings;
    static boost::intrusive_ptr<Proc::IVarInputEffectVideo> Create(const boost::intrusive_ptr<const Proc::IEffectFactory>&,
                                                                  const boost::intrusive_ptr<const Proc::IFactoryDataVideo>&)
    {
        return new KeepPicture;
    }

private:
    Proc::SettingsEffectRemoveBackground m_settings;
};

// A two-input effect that notes where the pixels of its second input live.
class SecondInputProbe final : public TestEffectBase<Proc::ITwoInputEffectVideo>
{
public:
    static inline std::atomic<const std::uint8_t*> seen{nullptr};
    void Process(FramePtr&, const boost::intrusive_ptr<const Proc::IDataVideo>& second) override
    {
        seen = second ? second->GetPlane(0).GetRow(0) : nullptr;
    }
    static boost::intrusive_ptr<Proc::ITwoInputEffectVideo> Create(const boost::intrusive_ptr<const Proc::IEffectFactory>&,
                                                                  const boost::intrusive_ptr<const Proc::IFactoryDataVideo>&)
    {
        return new SecondInputProbe;
    }
};
using ProbeSettings = TestEffectSettings<6, IEffectSettings::INPUT_TWO>;

class PicCoreEffectPaintersPackage : public PackageFixture
{
};

using OneInput = SettingsPainterEffectsPackageOneInput;
using BlendSource = SettingsPainterEffectsPackageBlendSource;
using Mode = Painters::PhotoCorePainterEffectsPackageBlendSource;
}

TEST_F(PicCoreEffectPaintersPackage, QuickRequestsEndWithAPreviewOfTheNewestSet)
{
    OpenPicture();
    const FramePtr source = Undo().GetVideo(NO_INDEX)->Copy(Proc::IDataVideo::COPY_DEEP);
    Begin(PainterSettings<OneInput>());
    for (int value = 1; value <= 50; ++value)
        engine->Paint(Package({Add(value)}), false);
    Drop();

    const std::vector<FramePtr> shown = previews.Temporary();
    ASSERT_FALSE(shown.empty());
    EXPECT_LE(shown.size(), 50u);
    EXPECT_EQ(Pixels(shown.back()), Pixels(Added(source, 50)));
    EXPECT_EQ(Pixels(Undo().GetVideo(NO_INDEX)), Pixels(source)) << "a preview changed the stored picture";
    // The previews ran on the painter's own progress: the application's shows no editing step.
    EXPECT_EQ(controller->Starts(), 0u);
}

TEST_F(PicCoreEffectPaintersPackage, RemovalPreviewsGoToTheForegroundOthersAreTemporary)
{
    static const bool registered = [] {
        Registry().RegisterVarInputVideoEffect(Proc::SettingsEffectRemoveBackground::CLASS_ID, "PACKAGES_REMOVAL",
                                               &KeepPicture::Create, 0);
        return true;
    }();
    (void)registered;
    OpenPicture();
    // A removal cuts out the selection.
    engine->Paint(MakeFrame(PIX_FMT_GRAY8, 16, 12, [](std::uint32_t x, std::uint32_t y, std::uint32_t) {
                      return std::uint8_t(x >= 4 && x < 10 && y >= 3 && y < 8 ? 1 : 0);
                  }),
                  Info({4, 10, 3, 8}));

    Begin(PainterSettings<OneInput>());
    engine->Paint(Package({IEffectSettings::Ptr(new RemovalImpl)}), false);
    Drop();
    const std::size_t foreground = previews.Foreground().size();
    EXPECT_GE(foreground, 1u);
    EXPECT_TRUE(previews.Temporary().empty());

    Begin(PainterSettings<OneInput>());
    engine->Paint(Package({Add(3)}), false);
    Drop();
    EXPECT_EQ(previews.Foreground().size(), foreground);
    EXPECT_EQ(previews.Temporary().size(), 1u);
}

TEST_F(PicCoreEffectPaintersPackage, PrioritiesOrderThePreviewAndTheStoredStep)
{
    OpenPicture();
    const FramePtr source = Undo().GetVideo(NO_INDEX)->Copy(Proc::IDataVideo::COPY_DEEP);
    auto settings = PainterSettings<OneInput>();
    settings->priorities[TestProcSettings<3>::CLASS_ID] = 5; // doubling
    settings->priorities[ValueProc<1>::CLASS_ID] = -1;       // adding
    Begin(settings);
    engine->Paint(Package({IEffectSettings::Ptr(new DoubleSettings), Add(1)}), false);
    ASSERT_TRUE(Commit(1));

    FramePtr expected = Added(source, 1);
    Doubling::Run(expected);
    ASSERT_FALSE(previews.Temporary().empty());
    EXPECT_EQ(Pixels(previews.Temporary().back()), Pixels(expected)) << "(x + 1) * 2, not x * 2 + 1";

    const SettingsCore& stored = Undo().GetSettings(NO_INDEX);
    ASSERT_EQ(stored.effects.effects.size(), 2u);
    EXPECT_EQ(stored.effects.effects[0]->GetClassId(), ValueProc<1>::CLASS_ID);
    EXPECT_EQ(stored.effects.effects[1]->GetClassId(), TestProcSettings<3>::CLASS_ID);
    EXPECT_EQ(stored.effects.package.name, "package");
    EXPECT_EQ(Pixels(Undo().GetVideo(NO_INDEX)), Pixels(expected));
}

TEST_F(PicCoreEffectPaintersPackage, AnEmptyPackageStoresItsBaseStepAgain)
{
    OpenPicture();
    const FramePtr base = Undo().GetVideo(NO_INDEX)->Copy(Proc::IDataVideo::COPY_DEEP);
    SettingsCore step;
    step.effects = Package({Add(7)}, "package");
    ApplyStep(step);
    const Index steps = Undo().GetVideoCount();
    ASSERT_EQ(Pixels(Undo().GetVideo(NO_INDEX)), Pixels(Added(base, 7)));

    // The painter continues the package of the latest step, whose base is the opened picture;
    // emptying the package goes back to that picture as a new step.
    Begin(PainterSettings<OneInput>());
    engine->Paint(Package({}), false);
    ASSERT_TRUE(Commit());

    EXPECT_TRUE(previews.Temporary().empty()) << "an empty package previews nothing";
    EXPECT_EQ(Undo().GetVideoCount(), steps + 1);
    EXPECT_EQ(Pixels(Undo().GetVideo(NO_INDEX)), Pixels(base));
    EXPECT_TRUE(Undo().GetSettings(NO_INDEX).effects.effects.empty());
}

TEST_F(PicCoreEffectPaintersPackage, APackageEmptiedAndFilledAgainStoresItsEffects)
{
    OpenPicture();
    const FramePtr source = Undo().GetVideo(NO_INDEX)->Copy(Proc::IDataVideo::COPY_DEEP);
    Begin(PainterSettings<OneInput>());
    engine->Paint(Package({}), false);
    engine->Paint(Package({Add(3)}), false);
    ASSERT_TRUE(Commit(1));
    EXPECT_EQ(Pixels(Undo().GetVideo(NO_INDEX)), Pixels(Added(source, 3)));
    EXPECT_EQ(Undo().GetSettings(NO_INDEX).effects.effects.size(), 1u);
}

TEST_F(PicCoreEffectPaintersPackage, APreviewWhoseThreadCannotStartLeavesTheCommitFree)
{
    OpenPicture();
    const FramePtr source = Undo().GetVideo(NO_INDEX)->Copy(Proc::IDataVideo::COPY_DEEP);
    Begin(PainterSettings<OneInput>());
    {
        const ThreadsCannotStart noThreads;
        EXPECT_ANY_THROW(engine->Paint(Package({Add(5)}), false));
    }
    // No preview runs, and none holds the commit back: the package is applied as its step.
    ASSERT_TRUE(Commit(1));
    EXPECT_EQ(Pixels(Undo().GetVideo(NO_INDEX)), Pixels(Added(source, 5)));
}

TEST_F(PicCoreEffectPaintersPackage, ACommitWhileAnotherStepRunsIsAppliedAfterIt)
{
    OpenPicture();
    const FramePtr source = Undo().GetVideo(NO_INDEX)->Copy(Proc::IDataVideo::COPY_DEEP);
    const Index steps = Undo().GetVideoCount();
    Begin(PainterSettings<OneInput>());
    engine->Paint(Package({Add(5)}), false);

    // Another step runs on the engine's worker, held until released, when the stroke ends.
    Slow::started = false;
    Slow::release = false;
    engine->ApplyEffect(Step({IEffectSettings::Ptr(new SlowSettings)}, false), {});
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!Slow::started && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_TRUE(Slow::started);
    auto commit = std::async(std::launch::async, [this] { return Commit(); });
    // A commit that does not wait for the running step has ended by now; one that waits has not.
    commit.wait_for(std::chrono::milliseconds(300));
    Slow::release = true;

    ASSERT_TRUE(commit.get());
    controller->Completions(2);
    EXPECT_EQ(Undo().GetVideoCount(), steps + 2) << "the running step and the package, each its own step";
    EXPECT_EQ(Pixels(Undo().GetVideo(NO_INDEX)), Pixels(Added(source, 5)));
    EXPECT_EQ(Undo().GetSettings(NO_INDEX).effects.package.name, "package");
}

TEST_F(PicCoreEffectPaintersPackage, ACommitTheEngineCannotTakeIsReportedAsNotStored)
{
    // Ends the stroke from the handler of a step's completion value, on the thread that carries
    // that step: the engine takes no step there.
    class CommittingOnCompletion final
        : public Core::EventHandlerList<Core::IProgressObserver, Core::SyncExecutePolicy>,
          public RefCounted<Core::IProgressController>
    {
    public:
        explicit CommittingOnCompletion(std::function<bool()> commit) : m_commit(std::move(commit)) {}
        void Notify(NotifyEvent event) override
        {
            if (event != NotifyStarted && !committed)
            {
                committed = true;
                stored = m_commit();
            }
        }
        void SetMaximum(long long) override {}
        void SetProgress(long long) override {}
        void IncProgress(long long) override {}
        bool CheckForStop() const override { return false; }

        bool committed = false;
        bool stored = false;

    private:
        std::function<bool()> m_commit;
    };

    OpenPicture();
    const FramePtr source = Undo().GetVideo(NO_INDEX)->Copy(Proc::IDataVideo::COPY_DEEP);
    const Index steps = Undo().GetVideoCount();
    Begin(PainterSettings<OneInput>());
    engine->Paint(Package({Add(5)}), false);
    const boost::intrusive_ptr<CommittingOnCompletion> committing(
        new CommittingOnCompletion([this] { return Commit(); }));
    engine->SetProgressController(committing);
    // Waited for: the handler has run once the request returns.
    engine->ApplyEffect(Step({Add(1)}), {});

    ASSERT_TRUE(committing->committed);
    EXPECT_FALSE(committing->stored) << "the package was never applied";
    EXPECT_EQ(Undo().GetVideoCount(), steps + 1) << "only the step";
    EXPECT_EQ(Pixels(Undo().GetVideo(NO_INDEX)), Pixels(Added(source, 1)));
    std::lock_guard<std::mutex> lock(handlers.mutex);
    EXPECT_EQ(handlers.throwNames.size(), 1u) << "the lost commit is reported";
}

TEST_F(PicCoreEffectPaintersPackage, AFailingPassIsLoggedAndTheNextPassWorks)
{
    OpenPicture();
    const FramePtr source = Undo().GetVideo(NO_INDEX)->Copy(Proc::IDataVideo::COPY_DEEP);
    EffectTest::LogCapture log;
    Begin(PainterSettings<OneInput>());
    engine->Paint(Package({Add(-1)}), false);
    // The failing pass runs on its own before the next request replaces the effect.
    for (int i = 0; i < 5000 && log.Count(google::GLOG_WARNING, "Effects package error") == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(previews.Temporary().empty()) << "a failed pass shows nothing";
    engine->Paint(Package({Add(4)}), false);
    Drop();

    EXPECT_EQ(log.Count(google::GLOG_WARNING, "Effects package error"), 1);
    ASSERT_EQ(previews.Temporary().size(), 1u);
    EXPECT_EQ(Pixels(previews.Temporary().back()), Pixels(Added(source, 4)));
}

namespace
{
// The opened picture P as step 0 and P + 40 as step 1, a step of package "blend" based on step 0:
// a blend-source painter of that package works on step 1 with step 0 as the source.
class PicCoreEffectPaintersPackageBlend : public PackageFixture
{
protected:
    void SetUp() override
    {
        PackageFixture::SetUp();
        OpenPicture();
        SettingsCore step;
        step.effects = Package({Add(40)}, "blend");
        ApplyStep(step);
        original = Undo().GetVideo(0)->Copy(Proc::IDataVideo::COPY_DEEP);
        lifted = Undo().GetVideo(1)->Copy(Proc::IDataVideo::COPY_DEEP);
    }
    static boost::intrusive_ptr<BlendSource> Settings(std::int32_t maskMode)
    {
        auto settings = PainterSettings<BlendSource>("blend");
        settings->maskMode = maskMode;
        return settings;
    }
    static EffectsSettings Request(std::int32_t blendSource)
    {
        EffectsSettings request = Package({Add(0)}, "blend");
        request.package.blendSource = blendSource;
        return request;
    }
    // The source laid over the package step's picture with the opacity.
    cv::Mat Blended(int opacity) const
    {
        cv::Mat expected;
        cv::addWeighted(Mat(original), opacity / 255.0, Mat(lifted), 1.0 - opacity / 255.0, 0.0, expected);
        return expected;
    }
    static double Distance(const FramePtr& frame, const cv::Mat& expected)
    {
        return cv::norm(Mat(frame), expected, cv::NORM_INF);
    }
    void ExpectStoredFramesUntouched()
    {
        EXPECT_EQ(Pixels(Undo().GetVideo(0)), Pixels(original)) << "the source step's picture changed";
        EXPECT_EQ(Pixels(Undo().GetVideo(1)), Pixels(lifted)) << "the package step's picture changed";
    }

    FramePtr original;
    FramePtr lifted;
};
}

TEST_F(PicCoreEffectPaintersPackageBlend, BlendsTheSourceAsOpenCvWouldAndCommitsThePreview)
{
    Begin(Settings(Mode::MASK_NONE));
    engine->Paint(Request(128), false);
    ASSERT_TRUE(Commit());

    ASSERT_FALSE(previews.Temporary().empty());
    EXPECT_LE(Distance(previews.Temporary().back(), Blended(128)), 1.0);
    ASSERT_EQ(Undo().GetVideoCount(), 3u);
    EXPECT_LE(Distance(Undo().GetVideo(NO_INDEX), Blended(128)), 1.0);
    const EffectsSettings& stored = Undo().GetSettings(NO_INDEX).effects;
    EXPECT_EQ(stored.package.blendSource, 128);
    EXPECT_EQ(stored.package.packageIndex, 0u) << "the source step";
    EXPECT_EQ(stored.package.effectIndex, 1u) << "the package step";
    ASSERT_EQ(stored.effects.size(), 1u) << "the package step's effects, not the painter's set";
    EXPECT_EQ(stored.effects[0]->GetClassId(), ValueProc<1>::CLASS_ID);
    EXPECT_EQ(Undo().GetMask(NO_INDEX), nullptr);
    ExpectStoredFramesUntouched();
}

// Only the strength changes: the painter blends all the same, and what it stores is the blend.
TEST_F(PicCoreEffectPaintersPackageBlend, ARequestWithoutEffectsStillBlendsAtItsStrength)
{
    Begin(Settings(Mode::MASK_NONE));
    EffectsSettings request = Package({}, "blend");
    request.package.blendSource = 128;
    engine->Paint(request, false);
    ASSERT_TRUE(Commit());

    ASSERT_FALSE(previews.Temporary().empty());
    EXPECT_LE(Distance(previews.Temporary().back(), Blended(128)), 1.0);
    ASSERT_EQ(Undo().GetVideoCount(), 3u);
    EXPECT_LE(Distance(Undo().GetVideo(NO_INDEX), Blended(128)), 1.0);
    EXPECT_EQ(Undo().GetSettings(NO_INDEX).effects.package.blendSource, 128);
    ExpectStoredFramesUntouched();
}

TEST_F(PicCoreEffectPaintersPackageBlend, ACommitBeforeAnyPreviewStoresTheBlend)
{
    Begin(Settings(Mode::MASK_NONE));
    engine->Paint(Request(200), true); // recorded, not previewed
    ASSERT_TRUE(Commit());

    EXPECT_TRUE(previews.Temporary().empty());
    ASSERT_EQ(Undo().GetVideoCount(), 3u);
    ASSERT_NE(Undo().GetVideo(NO_INDEX), nullptr);
    EXPECT_LE(Distance(Undo().GetVideo(NO_INDEX), Blended(200)), 1.0);
    ExpectStoredFramesUntouched();
}

// Without a selection mode 1 blends the whole picture and stores no mask; with one the blend
// covers only the selected part, and the step is stored with that selection; the source step's
// own frame gets nothing attached.
TEST_F(PicCoreEffectPaintersPackageBlend, WithASelectionTheBlendCoversOnlyTheSelection)
{
    Begin(Settings(Mode::MASK_WHEN_SELECTED));
    engine->Paint(Request(128), false);
    ASSERT_TRUE(Commit());
    EXPECT_LE(Distance(Undo().GetVideo(NO_INDEX), Blended(128)), 1.0) << "no selection: the whole picture";
    EXPECT_EQ(Undo().GetMask(NO_INDEX), nullptr);
    engine->Undo();

    const FramePtr left = MakeFrame(PIX_FMT_GRAY8, 16, 12, [](std::uint32_t x, std::uint32_t, std::uint32_t) {
        return std::uint8_t(x < 8 ? 255 : 0);
    });
    engine->Paint(left, Info({0, 8, 0, 12}));
    for (const std::int32_t mode : {Mode::MASK_WHEN_SELECTED, Mode::MASK_REQUIRED})
    {
        SCOPED_TRACE(mode);
        const Index current = engine->GetCurrentIndex();
        Begin(Settings(mode));
        engine->Paint(Request(128), false);
        ASSERT_TRUE(Commit());
        ASSERT_EQ(engine->GetCurrentIndex(), current + 1);

        const cv::Mat stored = Mat(Undo().GetVideo(NO_INDEX));
        EXPECT_LE(cv::norm(stored.colRange(0, 8), Blended(128).colRange(0, 8), cv::NORM_INF), 1.0) << "the selection";
        EXPECT_EQ(cv::norm(stored.colRange(8, 16), Mat(lifted).colRange(8, 16), cv::NORM_INF), 0.0) << "outside it";
        ASSERT_NE(Undo().GetMask(NO_INDEX), nullptr);
        EXPECT_EQ(Pixels(Undo().GetMask(NO_INDEX)), Pixels(left));
        ExpectStoredFramesUntouched();
        EXPECT_EQ(Undo().GetVideo(0)->GetExtraPlanesCount(), 0u) << "the selection was attached to a stored frame";
        engine->Undo();
    }
}

TEST_F(PicCoreEffectPaintersPackageBlend, ASelectionIsRequiredInModeTwo)
{
    engine->PaintInit(Settings(Mode::MASK_REQUIRED), nullptr);
    try
    {
        engine->PaintStart(IPhotoCoreDrawerPainter::MAX_POS, IPhotoCoreDrawerPainter::MAX_POS);
        FAIL() << "the stroke started without a selection";
    }
    catch (const PhotoCoreException& e)
    {
        EXPECT_NE(std::string(e.what()).find("Selection required"), std::string::npos) << e.what();
        ASSERT_NE(GetPhotoCoreError(e), nullptr);
        EXPECT_EQ(*GetPhotoCoreError(e), PhotoCoreError::MaskMissing);
    }
    EXPECT_EQ(Undo().GetVideoCount(), 2u);
    ExpectStoredFramesUntouched();
}

TEST_F(PicCoreEffectPaintersPackageBlend, StepsOfAnotherPixelFormatStayAsStored)
{
    // Step 2 holds the lifted picture as BGRA and is the package step; step 1 (RGB24) the source,
    // which every preview has to convert.
    SettingsCore step;
    step.effects = Package({IEffectSettings::Ptr(new ToBgraSettings)}, "blend");
    step.effects.package.packageIndex = 1;
    ApplyStep(step);
    ASSERT_EQ(Undo().GetVideo(NO_INDEX)->GetPixelFormat(), PIX_FMT_BGRA);
    const FramePtr bgra = Undo().GetVideo(NO_INDEX)->Copy(Proc::IDataVideo::COPY_DEEP);

    Begin(Settings(Mode::MASK_NONE));
    engine->Paint(Request(128), false);
    ASSERT_TRUE(Commit());

    ASSERT_FALSE(previews.Temporary().empty());
    EXPECT_EQ(Undo().GetVideo(1)->GetPixelFormat(), PIX_FMT_RGB24);
    ExpectStoredFramesUntouched();
    EXPECT_EQ(Pixels(Undo().GetVideo(2)), Pixels(bgra));
    // Both inputs show the same colours: the blend changes nothing.
    EXPECT_LE(cv::norm(Mat(Undo().GetVideo(NO_INDEX)), Mat(bgra), cv::NORM_INF), 1.0);
}

TEST_F(PicCoreEffectPaintersPackageBlend, EffectsGetACopyOfTheSourceStep)
{
    static const bool registered = [] {
        Registry().RegisterTwoInputVideoEffect(TestProcSettings<6>::CLASS_ID, "PACKAGES_PROBE",
                                               &SecondInputProbe::Create, 0);
        return true;
    }();
    (void)registered;
    SecondInputProbe::seen = nullptr;
    Begin(Settings(Mode::MASK_NONE));
    EffectsSettings request = Package({IEffectSettings::Ptr(new ProbeSettings)}, "blend");
    request.package.blendSource = 128;
    engine->Paint(request, false);
    Drop();

    ASSERT_NE(SecondInputProbe::seen.load(), nullptr);
    const FramePtr stored = Undo().GetVideo(0);
    EXPECT_NE(SecondInputProbe::seen.load(), static_cast<const Proc::IDataVideo&>(*stored).GetPlane(0).GetRow(0))
        << "an effect works on the pixels the undo storage keeps";
    ExpectStoredFramesUntouched();
}
