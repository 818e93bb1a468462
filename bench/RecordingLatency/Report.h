#pragma once

#include "LatencyOptions.h"
#include "Measurement.h"

#include <QRect>

#include <array>
#include <vector>

namespace Latency
{
// Every measurement of the run, printed as a table with the medians and the ratios against the
// baseline.
class Report
{
public:
    enum Kind
    {
        Baseline, // the engine alone: Initialize + StartCapture, StopCapture
        Click,    // (a) start click, (c) stop click
        Hotkey,   // (b) start hotkey, (c) stop hotkey
    };

    Report(const Options& options, const QRect& area, int engineStartDelayMs);
    void Add(Kind kind, const Measurement& measurement);
    void Print() const;

private:
    std::vector<double> Starts(Kind kind) const;
    std::vector<double> Stops(Kind kind) const;
    double StageMedian(Kind kind, double Stages::*stage) const;
    void PrintStages() const;

    Options m_options;
    QRect m_area;
    int m_engineStartDelayMs;
    double m_loadBefore;
    std::array<std::vector<Measurement>, 3> m_measurements;
};

// The median of the values (-1 for none).
double Median(std::vector<double> values);
}
