/*
 * Collects measurements by kind and prints them as a table with medians, ratios and stage times. A
 * value of -1 means not measured: Starts, Stops and StageMedian leave it out, Median returns it
 * when nothing is left, Value prints it as "-" and Ratio turns it into 0. The load average is read
 * in the constructor and again in Print, so a Report has to be built before the runs and printed
 * after them.
 */
#include "Report.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

namespace Latency
{
namespace
{
// Click and hotkey alike: at most 1.2 times the engine alone, the fixed 300 ms aside.
constexpr double START_TARGET = 1.2;
// Judged only on the click and hotkey stops taken together; their separate ratios are printed
// without a target.
constexpr double STOP_TARGET = 1.2;
// Indexed by Report::Kind, so the order has to follow the enum.
const char* const KIND_NAMES[] = {"baseline", "click", "hotkey"};

double LoadAverage()
{
    // Stays 0.0 when the file can't be opened; otherwise the first number in it, the one-minute
    // average, is taken.
    double load = 0.0;
    std::ifstream("/proc/loadavg") >> load;
    return load;
}

std::string Value(double milliseconds)
{
    if (milliseconds == -1)
        return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", milliseconds);
    return text;
}

// 0 when either side was not measured.
double Ratio(double value, double baseline)
{
    // Testing for > 0 and not for -1 lets callers take the delay off first: an unmeasured start
    // arrives as -1 - 300 = -301 and still gives 0. It also keeps a zero baseline out of the
    // division.
    return value > 0 && baseline > 0 ? value / baseline : 0.0;
}

// A target of 0 means there is none. The verdict uses the unrounded ratio: 1.204 shows as 1.20 and
// is still NOT met against 1.2.
void PrintRatio(const char* name, double ratio, double target)
{
    if (ratio <= 0)
        std::printf("  %-44s     -  (not measured)\n", name);
    else if (target > 0)
        std::printf("  %-44s %5.2f  (target <= %.1f: %s)\n", name, ratio, target, ratio <= target ? "met" : "NOT met");
    else
        std::printf("  %-44s %5.2f\n", name, ratio);
}
}

double Median(std::vector<double> values)
{
    // Without this, middle - 1 below would wrap around for an empty vector.
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

Report::Report(const Options& options, const QRect& area, int engineStartDelayMs)
    : m_options(options), m_area(area), m_engineStartDelayMs(engineStartDelayMs), m_loadBefore(LoadAverage())
{
}

void Report::Add(Kind kind, const Measurement& measurement)
{
    // A measurement's place in its vector is its run number, so a failed run has to be added too,
    // or the later ones move up a row in the table.
    m_measurements[kind].push_back(measurement);
}

// The member pointer picks the stage, so one loop serves each row of PrintStages. A run that lacks
// this stage still counts for its others.
double Report::StageMedian(Kind kind, double Stages::*stage) const
{
    std::vector<double> values;
    for (const Measurement& measurement : m_measurements[kind])
        if (measurement.stages.*stage != -1)
            values.push_back(measurement.stages.*stage);
    return Median(values);
}

void Report::PrintStages() const
{
    struct Row
    {
        const char* name;
        double Stages::*stage;
    };
    static const Row rows[] = {
        {"start -> Initialize begins (input, checks, project)", &Stages::toInitialize},
        {"Initialize (-> the state logged its settings)", &Stages::initialize},
        {"-> StartCapture begins (the 300 ms timer)", &Stages::engineTimer},
        {"StartCapture begins -> first frame shown", &Stages::engineToFirstFrame},
        {"stop -> StopCapture begins", &Stages::toStopCapture},
        {"StopCapture begins -> final close", &Stages::stopCaptureToClose},
    };
    std::printf("\nwhere the time went (medians, ms; the program's stages from its log):\n");
    std::printf("  %-52s %9s %9s %9s\n", "", "baseline", "click", "hotkey");
    // Each median is taken on its own, so a column need not add up to the median start or stop.
    for (const Row& row : rows)
        std::printf("  %-52s %9s %9s %9s\n", row.name, Value(StageMedian(Baseline, row.stage)).c_str(),
                    Value(StageMedian(Click, row.stage)).c_str(), Value(StageMedian(Hotkey, row.stage)).c_str());
}

std::vector<double> Report::Starts(Kind kind) const
{
    std::vector<double> values;
    for (const Measurement& measurement : m_measurements[kind])
        if (measurement.startMs != -1)
            values.push_back(measurement.startMs);
    return values;
}

std::vector<double> Report::Stops(Kind kind) const
{
    std::vector<double> values;
    for (const Measurement& measurement : m_measurements[kind])
        if (measurement.stopMs != -1)
            values.push_back(measurement.stopMs);
    return values;
}

void Report::Print() const
{
    std::printf("Recording latency: %dx%d area at %d,%d, bar code at %d fps (start times to %.0f ms), %d runs each, "
                "%u cores, load average %.1f before, %.1f after\n",
                m_area.width(), m_area.height(), m_area.x(), m_area.y(), m_options.contentFps,
                1000.0 / m_options.contentFps, static_cast<int>(m_measurements[Baseline].size()),
                std::thread::hardware_concurrency(), m_loadBefore,
                LoadAverage());
    std::printf("fixed engine start delay of the recording state: %d ms\n\n", m_engineStartDelayMs);
    std::printf("%4s  %14s %13s  %15s %14s  %16s %15s\n", "run", "baseline start", "baseline stop", "(a) click start",
                "(c) click stop", "(b) hotkey start", "(c) hotkey stop");
    // The baseline sets the number of rows; a kind with fewer runs gets "-" in the remaining ones.
    for (std::size_t run = 0; run < m_measurements[Baseline].size(); ++run)
    {
        auto cell = [&](Kind kind, bool start) {
            if (run >= m_measurements[kind].size())
                return std::string("-");
            const Measurement& m = m_measurements[kind][run];
            return Value(start ? m.startMs : m.stopMs);
        };
        std::printf("%4zu  %14s %13s  %15s %14s  %16s %15s\n", run + 1, cell(Baseline, true).c_str(),
                    cell(Baseline, false).c_str(), cell(Click, true).c_str(), cell(Click, false).c_str(),
                    cell(Hotkey, true).c_str(), cell(Hotkey, false).c_str());
    }
    const double baseStart = Median(Starts(Baseline));
    const double baseStop = Median(Stops(Baseline));
    const double clickStart = Median(Starts(Click));
    const double hotkeyStart = Median(Starts(Hotkey));
    const double clickStop = Median(Stops(Click));
    const double hotkeyStop = Median(Stops(Hotkey));
    // The median of the pooled stops, not the mean of the two medians: clicks 10, 20, 30 and a
    // hotkey stop of 40 give 25, where the mean of 20 and 40 would be 30.
    std::vector<double> allStops = Stops(Click);
    for (double stop : Stops(Hotkey))
        allStops.push_back(stop);
    const double anyStop = Median(allStops);
    std::printf("%4s  %14s %13s  %15s %14s  %16s %15s\n", "med", Value(baseStart).c_str(), Value(baseStop).c_str(),
                Value(clickStart).c_str(), Value(clickStop).c_str(), Value(hotkeyStart).c_str(),
                Value(hotkeyStop).c_str());
    std::printf("valid %zu/%zu/%zu (baseline/click/hotkey starts), %zu/%zu/%zu (stops); all stops median %s ms\n\n",
                Starts(Baseline).size(), Starts(Click).size(), Starts(Hotkey).size(), Stops(Baseline).size(),
                Stops(Click).size(), Stops(Hotkey).size(), Value(anyStop).c_str());

    std::printf("ratios against the baseline (medians):\n");
    // A median click start of 410 ms against a baseline of 100 gives (410 - 300) / 100 = 1.10,
    // which is met. The label spells out the 300 ms, so it has to change together with the delay
    // given to the constructor.
    PrintRatio("start  (a) (click - 300 ms) / baseline", Ratio(clickStart - m_engineStartDelayMs, baseStart),
               START_TARGET);
    PrintRatio("start  (b) (hotkey - 300 ms) / baseline", Ratio(hotkeyStart - m_engineStartDelayMs, baseStart),
               START_TARGET);
    PrintRatio("stop   (c) click / baseline", Ratio(clickStop, baseStop), 0);
    PrintRatio("stop   (c) hotkey / baseline", Ratio(hotkeyStop, baseStop), 0);
    PrintRatio("stop   (c) click and hotkey / baseline", Ratio(anyStop, baseStop), STOP_TARGET);

    PrintStages();

    bool notes = false;
    for (int kind = Baseline; kind <= Hotkey; ++kind)
        for (std::size_t run = 0; run < m_measurements[kind].size(); ++run)
            if (!m_measurements[kind][run].note.empty())
            {
                // Printed with the first note found, so a report without notes has no empty
                // heading.
                if (!notes)
                    std::printf("\nnotes:\n");
                notes = true;
                std::printf("  run %zu %s: %s\n", run + 1, KIND_NAMES[kind], m_measurements[kind][run].note.c_str());
            }
}
}
