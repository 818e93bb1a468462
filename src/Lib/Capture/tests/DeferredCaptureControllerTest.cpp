#include "Capture/CaptureController.h"
#include "Capture/CaptureOverlayManager.h"
#include "Capture/DeferredCaptureController.h"

#include "Fakes.h"
#include "LogCapture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{
using Korvel::Rv::DeferredCaptureController;
using Journal = std::vector<std::string>;

class Condition : public DeferredCaptureController::ICaptureCondition
{
public:
    void SetOnSatisfied(Callback onSatisfied) override { satisfy = std::move(onSatisfied); }
    void SetOnReset(Callback onReset) override { reset = std::move(onReset); }
    void Initialize(const Korvel::Rv::CaptureSettings&, const std::vector<Korvel::Rv::Provider>& inputs,
                    Korvel::Rv::CaptureMode) override
    {
        providers = inputs;
        ++initializations;
    }
    void Reset() override
    {
        ++resets;
        satisfied = false;
    }
    bool IsSatisfied() override { return satisfied; }
    std::shared_ptr<Korvel::Rv::IProject> GetProject() override { return project; }
    Korvel::Rv::CaptureSettings GetSettings() override { return {}; }
    std::vector<Korvel::Rv::Provider> GetProviders() override { return providers; }
    Korvel::Rv::CaptureMode GetCaptureMode() override { return Korvel::Rv::CaptureModeDefault; }

    // What a real condition does when its moment comes.
    void BecomeSatisfied()
    {
        satisfied = true;
        satisfy();
    }

    Callback satisfy;
    Callback reset;
    bool satisfied = false;
    int initializations = 0;
    int resets = 0;
    std::shared_ptr<Korvel::Rv::IProject> project;
    std::vector<Korvel::Rv::Provider> providers;
};

class DeferredCaptureControllerTest : public testing::Test
{
protected:
    DeferredCaptureControllerTest()
    {
        condition->project = std::make_shared<Fakes::Project>(Korvel::ioPath(folder.path().toStdString()) / "Rec.mkv");
        Korvel::Rv::Provider screen;
        screen.type = Korvel::Rv::Screen;
        screen.captureArea = QRect(0, 0, 10, 10);
        inputs = {screen};
        factory->builder->sources = {source};
        factory->builder->processors = {new Fakes::Processor};
        deferred.RegisterEventHandler(&observer);
    }
    ~DeferredCaptureControllerTest() override { deferred.UnregisterEventHandler(&observer); }

    QTemporaryDir folder;
    std::shared_ptr<Fakes::GraphBuilderFactory> factory = std::make_shared<Fakes::GraphBuilderFactory>();
    std::shared_ptr<Korvel::Rv::CaptureController> inner = std::make_shared<Korvel::Rv::CaptureController>(
        std::make_shared<Fakes::Chronometer>(), factory, std::make_shared<Korvel::Rv::CaptureOverlayManager>());
    std::shared_ptr<Condition> condition = std::make_shared<Condition>();
    boost::intrusive_ptr<Fakes::VideoSource> source = new Fakes::VideoSource;
    std::vector<Korvel::Rv::Provider> inputs;
    Fakes::Observer observer;
    DeferredCaptureController deferred{inner, condition};
};

TEST_F(DeferredCaptureControllerTest, InitializeOnlyHandsTheRecordingToTheCondition)
{
    deferred.Initialize(nullptr, {}, inputs, Korvel::Rv::CaptureModeDefault);
    EXPECT_EQ(1, condition->initializations);
    EXPECT_EQ(0, factory->builder->builds);
}

TEST_F(DeferredCaptureControllerTest, StartWaitsForTheConditionThenInitialisesAndStarts)
{
    deferred.Initialize(nullptr, {}, inputs, Korvel::Rv::CaptureModeDefault);
    deferred.StartCapture();
    EXPECT_FALSE(deferred.IsCapturing());
    EXPECT_TRUE(observer.Journal().empty());

    condition->BecomeSatisfied();
    EXPECT_EQ(1, factory->builder->builds);
    EXPECT_TRUE(deferred.IsCapturing());
    EXPECT_EQ((Journal{"BeforeCaptureStarted 1", "AfterCaptureStarted 1"}), observer.Journal());
    deferred.StopCapture(Korvel::Rv::CaptureStopReasonStop);
}

TEST_F(DeferredCaptureControllerTest, SatisfiedWithoutAPendingStartOnlyInitialises)
{
    deferred.Initialize(nullptr, {}, inputs, Korvel::Rv::CaptureModeDefault);
    condition->BecomeSatisfied();
    EXPECT_EQ(1, factory->builder->builds);
    EXPECT_FALSE(deferred.IsCapturing());

    // Already satisfied: the start happens at once.
    deferred.StartCapture();
    EXPECT_TRUE(deferred.IsCapturing());
    deferred.StopCapture(Korvel::Rv::CaptureStopReasonStop);
}

TEST_F(DeferredCaptureControllerTest, StopBeforeTheConditionResetsItAndForgetsTheStart)
{
    LogCapture log;
    deferred.StartCapture();
    deferred.StopCapture(Korvel::Rv::CaptureStopReasonCancel);
    EXPECT_EQ(1, condition->resets);
    EXPECT_EQ(1, log.Count("already stopped"));

    condition->BecomeSatisfied();
    EXPECT_EQ(1, factory->builder->builds);
    EXPECT_FALSE(deferred.IsCapturing());
    inner->Cleanup();
}

// The condition is shared and may live on: once the wrapper is gone it holds no handler that
// would reach into the destroyed wrapper.
TEST_F(DeferredCaptureControllerTest, DestroyedWrapperLeavesNoHandlerOnTheCondition)
{
    auto shared = std::make_shared<Condition>();
    {
        DeferredCaptureController wrapper(inner, shared);
        ASSERT_TRUE(shared->satisfy);
        ASSERT_TRUE(shared->reset);
    }
    EXPECT_FALSE(shared->satisfy);
    EXPECT_FALSE(shared->reset);
}

TEST_F(DeferredCaptureControllerTest, ResetHandlerCleansTheInnerControllerUp)
{
    deferred.Initialize(nullptr, {}, inputs, Korvel::Rv::CaptureModeDefault);
    condition->BecomeSatisfied();
    condition->reset();
    EXPECT_THROW(inner->StartCapture(), std::logic_error);
}

TEST_F(DeferredCaptureControllerTest, ObserversReceiveTheInnerErrorsUnchanged)
{
    deferred.Initialize(nullptr, {}, inputs, Korvel::Rv::CaptureModeDefault);
    deferred.StartCapture();
    condition->BecomeSatisfied();
    const std::exception_ptr error = std::make_exception_ptr(std::runtime_error("boom"));
    factory->builder->events->OnException(error);
    ASSERT_EQ(1u, observer.errors.size());
    EXPECT_EQ(error, observer.errors.front());
    deferred.StopCapture(Korvel::Rv::CaptureStopReasonStop);
}

TEST_F(DeferredCaptureControllerTest, QueriesAndCommandsPassThrough)
{
    deferred.Initialize(nullptr, {}, inputs, Korvel::Rv::CaptureModeDefault);
    deferred.StartCapture();
    condition->BecomeSatisfied();
    deferred.PauseCapture(Korvel::Rv::CapturePauseReasonUser);
    EXPECT_TRUE(inner->IsPaused());
    EXPECT_TRUE(deferred.IsPaused());
    deferred.ResumeCapture();
    EXPECT_FALSE(deferred.IsPaused());
    EXPECT_EQ(&inner->GetCaptureSourceRegistry(), &deferred.GetCaptureSourceRegistry());
    deferred.StopCapture(Korvel::Rv::CaptureStopReasonStop);
    EXPECT_FALSE(inner->IsCapturing());
}
}
