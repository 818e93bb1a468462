// The chooser's size estimate against real exports of a trimmed recording: the slider positions
// from the best picture to the smallest file each give a file within a fifth of the estimate.

#include "WidgetFixtures.h"

#include <MMWidgets/BitrateTuner.h>

#include <Korvel/Rv/Converter/ConverterFactory.h>
#include <Korvel/Rv/Converter/IConversionJob.h>
#include <Korvel/Rv/Converting/ConvertationContext.h>
#include <Korvel/Time/SteadyClock.h>

#include <QCheckBox>
#include <QSlider>

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <thread>

namespace
{
using namespace MMWidgetsTesting;

// Microseconds, like the cut bounds: 2592000 seconds or 30 days, far beyond the recording, so a
// span ending here reaches its end.
constexpr long long TIMELINE = 2592000000000LL;

// Drops both notifications; the test judges an export by its stop reason and its file.
class NoEvents : public Korvel::Rv::IConversionJobEvents
{
    void OnJobStarted() override {}
    void OnJobProgress(float) override {}
};

// Exports `preset` with the kept spans and gives the output's size in bytes (0 on failure).
std::int64_t Export(const std::shared_ptr<const Korvel::Rv::IProject>& project, const std::string& source,
                    const PresetPtr& preset, const std::string& target)
{
    Korvel::Rv::ConvertationContext context;
    context.source = source;
    context.target = target;
    context.video.emplace();
    context.video->project = project;
    context.video->preset = preset;
    // Keeps 0 to 5 s and 10 to 20 s, 15 of the 20 seconds. The estimate is given the same spans
    // with TIMELINE as the open end, so a change to one list has to be made in the others.
    context.video->cuts = {{0, 5000000}, {10000000, 20000000}};
    // Forces encoding, because copied packets would ignore the slider's bitrate.
    context.video->velocopyDisabled = true;
    Korvel::Rv::ConverterFactory factory(std::make_shared<Korvel::Rv::MixedProjectStreamsBuilder>(), nullptr,
                                        std::make_shared<Korvel::Time::SteadyClock>());
    auto job = factory.CreateVideoConversion(context);
    NoEvents events;
    Korvel::Rv::IConverterObserver::StopReason reason{};
    std::thread worker([&] { reason = job->Run(events); });
    // The join comes before `reason` is read and before the objects the worker refers to go out of
    // scope.
    worker.join();
    // A job that stopped for another reason counts as failed even if it left a file behind.
    if (reason != Korvel::Rv::IConverterObserver::Finished || !std::filesystem::exists(target))
        return 0;
    return static_cast<std::int64_t>(std::filesystem::file_size(target));
}

// A silent recording: the estimate counts the picture, which is what the slider changes.
TEST(QualityTunerEstimate, ExportsAtFourEighteenAndThirtyTwoMatchTheEstimate)
{
    const std::string source = Recording("moving_20s_1366x768", 20, false);
    ASSERT_FALSE(source.empty());
    ChooserFixture chooser;
    chooser.widget->SetConvertationSettingsController(chooser.controller);
    chooser.Load(source);
    chooser.widget->SetCutIntervals({{0, 5000000}, {10000000, TIMELINE}});
    chooser.widget->show();
    // The export encodes: no copy of the recording.
    chooser.Find<QCheckBox>("velocopyCheckBox")->setChecked(false);
    auto* slider = chooser.Find<QSlider>("qualitySlider");

    const std::string folder = MediaFixtures::Folder() + "/estimates";
    std::filesystem::create_directories(folder);
    // A separate tuner on the chooser's settings, project and cuts gives the estimate as a number
    // of bytes.
    Korvel::Rv::MultiMedia::BitrateTuner tuner(chooser.settings);
    tuner.SetProject(chooser.project, chooser.builder);
    tuner.SetCutIntervals({{0, 5000000}, {10000000, TIMELINE}});
    std::int64_t previous = 0;
    for (const int quality : {4, 18, 32})
    {
        slider->setValue(quality);
        // Fetched after the slider has moved, so that the preset carries the bitrate of this
        // position.
        const PresetPtr preset = chooser.widget->GetSelectedPreset();
        tuner.SetPreset(preset);
        // Otherwise the estimate could be that of a packet copy, which is the same for every key.
        tuner.SetVelocopyUsageDisabled(true);
        const std::int64_t estimate = tuner.GetSize(quality);
        const std::int64_t real =
            Export(chooser.project, source, preset, folder + "/q" + std::to_string(quality) + ".mp4");
        ASSERT_GT(real, 0) << quality;
        std::cout << "slider " << quality << ": estimated " << estimate << ", exported " << real << std::endl;
        // The margin is a fifth of the estimate: for 10000000 estimated bytes, 8000000 to 12000000
        // pass.
        EXPECT_NEAR(static_cast<double>(real), static_cast<double>(estimate), 0.2 * estimate)
            << "slider " << quality << ": estimated " << estimate << ", exported " << real;
        // Zero marks the first round, which has nothing to compare with; a failed export has
        // already ended the test above.
        if (previous > 0)
        {
            EXPECT_LT(real, previous) << "a higher key gives a smaller file";
        }
        previous = real;
    }
}
}
