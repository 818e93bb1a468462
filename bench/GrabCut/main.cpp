// Grab-cut, morphology and contour smoothing against the OpenCV calls they stand beside. See
// CMakeLists.txt for the targets.

#include <Korvel/Core/CoreManager.h>
#include <Korvel/Proc/ImplNames.h>
#include <Korvel/Proc/SettingsEffectGrabCut.h>
#include <Korvel/Proc/SettingsEffectMorphology.h>
#include <Korvel/Proc/SmoothContour.h>

#include <opencv2/imgproc.hpp>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

using namespace Korvel;

namespace
{
using Clock = std::chrono::steady_clock;
using Frame = boost::intrusive_ptr<Proc::IDataVideo>;

// One run, one reading, on a clock that never goes back. There is no repetition here, so callers
// that want a median gather several readings themselves.
double Seconds(std::function<void()> const& run)
{
    const auto start = Clock::now();
    run();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

Frame NewFrame(int format, int w, int h)
{
    // Equal aspect values declare square pixels. The format number has to agree with the type
    // later given to View: below, 3 goes with CV_8UC3 and 8 with CV_8UC1.
    Conf::FrameInfo info;
    info.width = static_cast<std::uint32_t>(w);
    info.height = static_cast<std::uint32_t>(h);
    info.aspectX = info.aspectY = 1;
    return Core::CoreManager::Instance().GetDataVideoFFFactory()->CreateDataVideo(PixFmt(format), info);
}

// Wraps the frame's first plane without copying: the Mat borrows the pixels and does not own them,
// so the frame has to outlive it, and writes through the Mat land in the frame. The plane's stride
// is passed on because rows may be padded past the width; without it every row after the first
// could start at the wrong byte.
cv::Mat View(Frame const& frame, int type)
{
    const auto plane = frame->GetPlane(0);
    return cv::Mat(static_cast<int>(frame->GetFrameInfo().height), static_cast<int>(frame->GetFrameInfo().width), type,
                   plane.GetData(), static_cast<std::size_t>(plane.GetStride()));
}

// A photo-like BGR24 picture: a textured, shaded blob with a clear outline on a textured ground.
bool InObject(int x, int y, int w, int h)
{
    // The outline is a circle whose radius swings five times per turn between 0.25 and 0.35 of the
    // shorter side. For 1000 x 1000 the centre is (500, 500) and the radius runs from 250 to 350;
    // straight to the right the sine is 0, so the edge lies 300 pixels out.
    const double cx = w * 0.5, cy = h * 0.5;
    const double a = std::atan2(y - cy, x - cx);
    const double r = std::min(w, h) * (0.3 + 0.05 * std::sin(5 * a));
    return std::hypot(x - cx, y - cy) <= r;
}

Frame Photo(int w, int h)
{
    Frame frame = NewFrame(3, w, h);
    // A fixed seed, with the grain drawn in scan order, gives the same picture for the same size
    // on each call, so runs can be compared with each other.
    std::mt19937 random(5);
    std::uniform_int_distribution<int> grain(-3, 3);
    for (int y = 0; y < h; ++y)
    {
        std::uint8_t* row = frame->GetPlane(0).GetRow(static_cast<std::uint32_t>(y));
        for (int x = 0; x < w; ++x)
        {
            const bool object = InObject(x, y, w, h);
            // The shade stays within -20 to 20 and the grain within -3 to 3. With base values from
            // 60 to 200 the sum lies between 37 and 223, so the clamp only starts to matter if
            // these constants grow.
            const int shade = static_cast<int>(10 * std::sin(x * 0.02) + 10 * std::cos(y * 0.015));
            const int base[3] = {object ? 60 : 170, object ? 120 : 160, object ? 200 : 120};
            for (int c = 0; c < 3; ++c)
                row[3 * x + c] = static_cast<std::uint8_t>(std::clamp(base[c] + shade + grain(random), 0, 255));
        }
    }
    return frame;
}

// Two scribbles: a stroke across the object's middle (255) and one around the border (0); 128 elsewhere.
Frame Scribbles(int w, int h)
{
    Frame labels = NewFrame(8, w, h);
    // The view shares the label frame's memory, so the drawing calls below fill the frame itself
    // and nothing has to be copied back.
    cv::Mat view = View(labels, CV_8UC1);
    view.setTo(128);
    // For 1000 x 1000 the stroke runs from (400, 500) to (600, 500), well inside the smallest
    // radius of 250. The border stroke sits 5 pixels in from the edge, far outside the largest
    // radius of 350. Both marks therefore agree with InObject; a change to the shape has to keep
    // that.
    cv::line(view, cv::Point(w * 4 / 10, h / 2), cv::Point(w * 6 / 10, h / 2), cv::Scalar(255), 5);
    cv::rectangle(view, cv::Rect(5, 5, w - 10, h - 10), cv::Scalar(0), 5);
    return labels;
}

// On Linux ru_maxrss is in kilobytes and is the highest resident size since the process began. It
// never falls, so anything large that ran earlier would hide the growth of a later step.
long PeakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

long CurrentKilobytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    // The line looks like "VmRSS:" followed by blanks, a number and "kB". Skipping the 6
    // characters of the label leaves atol the blanks, which it ignores, and the number, after
    // which it stops. Without such a line the result is 0.
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return 0;
}

// Intersection over union of two masks given as "is (x, y) inside".
double Iou(int w, int h, std::function<bool(int, int)> const& a, std::function<bool(int, int)> const& b)
{
    long both = 0, either = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const bool inA = a(x, y), inB = b(x, y);
            both += inA && inB;
            either += inA || inB;
        }
    // The union is raised to at least 1, so two empty masks give 0 instead of a division by zero.
    // With 90 shared pixels and 100 in either mask the result is 0.9.
    return static_cast<double>(both) / static_cast<double>(std::max(either, 1L));
}

// Takes seconds and prints milliseconds, in the columns of the header that main prints. A ratio
// equal to the target still passes: 105 ms against 100 ms meets 1.05.
bool Row(char const* name, double ours, double theirs, double target)
{
    const double ratio = ours / theirs;
    const bool pass = ratio <= target;
    std::printf("%-44s %9.1f %9.1f %7.3f %6.2f %s\n", name, ours * 1e3, theirs * 1e3, ratio, target, pass ? "ok" : "FAIL");
    return pass;
}
}

int main()
{
    Core::CoreManager::Instance().Initialize(nullptr, {}, nullptr);
    Core::CoreManager::Instance().WaitUntilInitialized();
    auto factory = Core::CoreManager::Instance().GetEffectFactory();
    bool pass = true;

    // Peak memory of a 12 MP segmentation first, while the process is small.
    {
        const int w = 4000, h = 3000;
        Frame photo = Photo(w, h);
        Frame labels = Scribbles(w, h);
        auto segmentation =
            factory->CreateTwoInputEffectVideo(Proc::SettingsEffectGrabCutSegmentation::CLASS_ID, Proc::ImplNames::KORVEL);
        segmentation->SetSettings(static_cast<Proc::Settings const&>(Proc::SettingsEffectGrabCutSegmentation()));
        // Read once the picture and labels exist, so that their memory is not counted as growth.
        // The peak is read after Process, and the difference also holds what Process freed again
        // before returning.
        const long before = CurrentKilobytes();
        // A second handle to the same frame. Process is given this one, so photo goes on naming
        // the input.
        Frame frame = photo;
        const double seconds = Seconds([&] { segmentation->Process(frame, labels); });
        const long grown = PeakKilobytes() - before;
        // Blocks of 640, rounded up: 4000 gives 7 across and 3000 gives 5 down. Neighbouring
        // blocks then share 7 * 4 + 5 * 6 = 58 borders, and the next line comes to 4 *
        // (108,000,000 + 640 * 58) + 1984 = 432,150,464 bytes, printed as 422021 kB.
        const long long bw = (w + 639) / 640, bh = (h + 639) / 640;
        const long long estimate = 4 * (9LL * w * h + 640 * (bw * (bh - 1) + bh * (bw - 1))) + 1984;
        // The growth is in kilobytes and the estimate in bytes, hence the factor 1024.
        const double ratio = grown * 1024.0 / static_cast<double>(estimate);
        std::printf("12 MP segmentation: %.2f s, peak growth %ld kB, estimate %lld kB, ratio %.3f (target <= 1.2) %s\n",
                    seconds, grown, estimate / 1024, ratio, ratio <= 1.2 ? "ok" : "FAIL");
        pass = pass && ratio <= 1.2;
    }

    std::printf("%-44s %9s %9s %7s %6s\n", "", "ours ms", "OpenCV ms", "ratio", "target");
    const int w = 1000, h = 1000;
    const Frame photo = Photo(w, h);
    const Frame labels = Scribbles(w, h);
    // Builds a new effect on each call and times Process alone, so creation and settings stay out
    // of the figure. The time goes out through the reference, and the returned frame is read below
    // as the mask.
    auto grabCut = [&](int algorithm, double& seconds) {
        auto effect = factory->CreateTwoInputEffectVideo(Proc::SettingsEffectGrabCut::CLASS_ID, Proc::ImplNames::KORVEL);
        effect->SetSettings(static_cast<Proc::Settings const&>(Proc::SettingsEffectGrabCut(
            static_cast<Proc::SettingsEffectGrabCut::Algorithm>(algorithm), 255, 0, 255, 0, false, true)));
        Frame frame = photo;
        seconds = Seconds([&] { effect->Process(frame, labels); });
        return frame;
    };
    cv::Mat openCvMask;
    const double openCv = Seconds([&] {
        // Row by row: the label plane's rows are padded past the width, the mask's are not.
        const cv::Mat marks = View(labels, CV_8UC1);
        openCvMask.create(marks.size(), CV_8UC1);
        // Scribbles writes 255, 0 and 128, which become sure foreground, sure background and
        // probable foreground. No pixel starts as probable background.
        for (int y = 0; y < marks.rows; ++y)
        {
            const std::uint8_t* in = marks.ptr<std::uint8_t>(y);
            std::uint8_t* out = openCvMask.ptr<std::uint8_t>(y);
            for (int x = 0; x < marks.cols; ++x)
                out[x] = in[x] == 255 ? cv::GC_FGD : in[x] == 0 ? cv::GC_BGD : cv::GC_PR_FGD;
        }
        // With GC_INIT_WITH_MASK the empty rectangle is ignored and the classes come from the
        // mask. OpenCV writes its result into that same mask, so after this run openCvMask holds
        // the segmentation that the IoU below compares with.
        cv::Mat bgdModel, fgdModel;
        cv::grabCut(View(photo, CV_8UC3), openCvMask, cv::Rect(), bgdModel, fgdModel, 1, cv::GC_INIT_WITH_MASK);
    });
    double ours = 0.0, viaEffect = 0.0;
    const Frame mask = grabCut(0, ours);
    grabCut(1, viaEffect);
    const cv::Mat ourMask = View(mask, CV_8UC1);
    const auto ourObject = [&](int x, int y) { return ourMask.at<std::uint8_t>(y, x) != 0; };
    // After grabCut a pixel holds one of four classes; the sure and the probable foreground both
    // count as object.
    const auto openCvObject = [&](int x, int y) {
        const std::uint8_t g = openCvMask.at<std::uint8_t>(y, x);
        return g == cv::GC_FGD || g == cv::GC_PR_FGD;
    };
    // The shape the photo was drawn from serves as ground truth for both results. These two
    // figures are only printed; the pass depends on the IoU against OpenCV's mask.
    const auto drawnObject = [&](int x, int y) { return InObject(x, y, w, h); };
    const double iou = Iou(w, h, ourObject, openCvObject);
    // Row stands before the && so that its line is printed even when an earlier check has failed.
    pass = Row("grab-cut, algorithm 0 vs cv::grabCut", ours, openCv, 0.5) && pass;
    std::printf("    IoU against OpenCV's mask %.4f (target >= 0.95) %s; IoU against the drawn object: ours %.4f, "
                "OpenCV's %.4f\n",
                iou, iou >= 0.95 ? "ok" : "FAIL", Iou(w, h, ourObject, drawnObject),
                Iou(w, h, openCvObject, drawnObject));
    pass = pass && iou >= 0.95;
    {
        // Both sides run the same OpenCV code, so the row is the wrapping's cost: medians of three
        // runs taken in turn (the first of each is the one above), so that both meet the same
        // state of the machine.
        std::vector<double> effectRuns{viaEffect}, directRuns{openCv};
        for (int run = 1; run < 3; ++run)
        {
            double seconds = 0.0;
            grabCut(1, seconds);
            effectRuns.push_back(seconds);
            const cv::Mat labelView = View(labels, CV_8UC1);
            // A new mask for each run, because grabCut overwrites the one it is given; reusing it
            // would start the next run from a finished segmentation.
            cv::Mat marks(labelView.size(), CV_8UC1);
            for (int y = 0; y < marks.rows; ++y)
                for (int x = 0; x < marks.cols; ++x)
                {
                    const std::uint8_t in = labelView.at<std::uint8_t>(y, x);
                    marks.at<std::uint8_t>(y, x) = in == 255 ? cv::GC_FGD : in == 0 ? cv::GC_BGD : cv::GC_PR_FGD;
                }
            directRuns.push_back(Seconds([&] {
                cv::Mat bgdModel, fgdModel;
                cv::grabCut(View(photo, CV_8UC3), marks, cv::Rect(), bgdModel, fgdModel, 1, cv::GC_INIT_WITH_MASK);
            }));
        }
        std::sort(effectRuns.begin(), effectRuns.end());
        std::sort(directRuns.begin(), directRuns.end());
        // Index 1 of three sorted times is the median.
        pass = Row("grab-cut, algorithm 1 vs cv::grabCut", effectRuns[1], directRuns[1], 1.05) && pass;
    }

    {
        const int W = 3840, H = 2160;
        Frame a = NewFrame(8, W, H);
        cv::Mat view = View(a, CV_8UC1);
        // The upper bound is exclusive, so values run from 0 to 254, and those above 128 become
        // 255. That leaves a black and white noise picture with close to half of its pixels set.
        cv::randu(view, 0, 255);
        cv::threshold(view, view, 128, 255, cv::THRESH_BINARY);
        // A deep copy taken before the first Process, so that both sides start from the same
        // pixels.
        cv::Mat copy = view.clone();
        auto morphology =
            factory->CreateOneInputEffectVideo(Proc::SettingsEffectMorphology::CLASS_ID, Proc::ImplNames::DEFAULT);
        morphology->SetSettings(static_cast<Proc::Settings const&>(
            Proc::SettingsEffectMorphology(Proc::SettingsEffectMorphology::OPERATION_CLOSE, 5)));
        // 11 is 2 * 5 + 1, the width that belongs to the effect's setting of 5; the two have to
        // change together.
        const cv::Mat element = cv::getStructuringElement(cv::MORPH_ELLIPSE, cv::Size(11, 11));
        // Medians of runs taken in turn, after one of each: the first run of either pays for
        // fresh scratch memory and the thread pool's start.
        std::vector<double> effectRuns, directRuns;
        // Six rounds with the first dropped leave five times a side, and index 5 / 2 = 2 is their
        // median. The direct call closes its picture in place, so each round works on the result
        // of the one before.
        for (int run = 0; run < 6; ++run)
        {
            const double e = Seconds([&] { morphology->Process(a); });
            const double d = Seconds([&] { cv::morphologyEx(copy, copy, cv::MORPH_CLOSE, element); });
            if (run == 0)
                continue;
            effectRuns.push_back(e);
            directRuns.push_back(d);
        }
        std::sort(effectRuns.begin(), effectRuns.end());
        std::sort(directRuns.begin(), directRuns.end());
        const double effect = effectRuns[effectRuns.size() / 2];
        const double direct = directRuns[directRuns.size() / 2];
        pass = Row("morphology close 5, 3840 x 2160", effect, direct, 1.05) && pass;
    }
    {
        cv::Mat blob(3000, 4000, CV_8UC1, cv::Scalar(0));
        // Tilted by 20 degrees, the ellipse reaches about 1649 pixels sideways and 1269 up and
        // down from the centre, so it stays inside the picture and has one closed outline.
        cv::ellipse(blob, cv::Point(2000, 1500), cv::Size(1700, 1200), 20, 0, 360, cv::Scalar(255), cv::FILLED);
        std::vector<std::vector<cv::Point>> contours;
        const double trace = Seconds([&] { cv::findContours(blob, contours, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_NONE); });
        std::vector<Proc::Geometry::Point<int>> outline;
        // One filled blob gives one outer contour, and CHAIN_APPROX_NONE keeps each of its border
        // points, so the smoothing gets a dense outline. at() throws if nothing was found. The
        // conversion is left out of both timings.
        for (const cv::Point& p : contours.at(0))
            outline.push_back({p.x, p.y});
        const double smooth = Seconds([&] { Proc::SmoothContour(outline, 5, true); });
        pass = Row("SmoothContour radius 5 vs cv::findContours", smooth, trace, 0.5) && pass;
    }
    // Printed so that a reader can judge how busy the machine was. The zeros stay if the file
    // cannot be opened; -1 in front marks text that did not hold three numbers.
    double load[3] = {0, 0, 0};
    if (std::FILE* f = std::fopen("/proc/loadavg", "r"))
    {
        if (std::fscanf(f, "%lf %lf %lf", &load[0], &load[1], &load[2]) != 3)
            load[0] = -1;
        std::fclose(f);
    }
    std::printf("load average %.2f %.2f %.2f\n", load[0], load[1], load[2]);
    // The exit code carries the combined result, so a script can tell a missed target without
    // reading the table.
    return pass ? 0 : 1;
}
