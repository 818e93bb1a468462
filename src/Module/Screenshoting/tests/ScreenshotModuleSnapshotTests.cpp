// The frozen screens: the 300 ms floor on a test clock, the composite, and the background
// painted from two screens, one of them at device-pixel ratio 2.

#include "Snapshots/SnapshotableComposite.h"
#include "Snapshots/SnapshotableScreenshotProvider.h"
#include "Snapshots/SnapshotableWithLowerBoundExecTime.h"

#include "DesktopCanvas/IPaintDevice.h"

#include <QPaintEngine>
#include <QPainter>
#include <QRegion>

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace
{
using namespace Korvel::Rv;
using namespace Korvel::Rv::Module::Screenshoting;
using namespace std::chrono;

// A component that notes its calls in a shared journal and takes `duration` on the test clock.
class TimedComponent : public ISnapshotable
{
public:
    // Journal and clock are kept by reference, so both must outlive the component. The default
    // duration is zero, which leaves the clock where it was.
    TimedComponent(std::string name, std::vector<std::string>& journal, steady_clock::time_point& now,
                   microseconds duration = {})
        : m_name(std::move(name)), m_journal(journal), m_now(now), m_duration(duration)
    {
    }
    bool HasSnapshot() const override { return has; }
    void TakeSnapshot() override
    {
        m_journal.push_back("take " + m_name);
        // Moving the shared clock is all the time the component takes, so a case of 450 ms costs
        // the test run no real wait.
        m_now += m_duration;
        has = true;
    }
    void DeleteSnapshot() override
    {
        m_journal.push_back("delete " + m_name);
        has = false;
    }
    // Public so that a test can read the flag, or clear it for one component without a call that
    // would add to the journal.
    bool has = false;

private:
    std::string m_name;
    std::vector<std::string>& m_journal;
    steady_clock::time_point& m_now;
    microseconds m_duration;
};

// One row of the floor's table. An empty expectedSleep means that the sleep function must not be
// called at all, which is stricter than a sleep of 0 ms.
struct FloorCase
{
    // Kept in microseconds so that a case can end between two whole milliseconds.
    microseconds snapshotTakes;
    bool skip;
    std::optional<milliseconds> expectedSleep;
};

class SnapshotFloor : public testing::TestWithParam<FloorCase>
{
};

// Clock and sleep are both handed in, so the test decides what time it is and records the pauses
// instead of waiting them out.
TEST_P(SnapshotFloor, SleepsTheWholeMillisecondsLeftOfThreeHundred)
{
    const FloorCase& c = GetParam();
    steady_clock::time_point now{};
    std::vector<std::string> journal;
    auto component = std::make_shared<TimedComponent>("screens", journal, now, c.snapshotTakes);
    std::vector<milliseconds> sleeps;
    // The clock function captures now by reference, so it sees the step the component makes in
    // TakeSnapshot. The sleep function only records its argument and leaves the clock alone.
    SnapshotableWithLowerBoundExecTime floor(
        component, c.skip, [&now] { return now; }, [&sleeps](milliseconds pause) { sleeps.push_back(pause); });

    floor.TakeSnapshot();

    EXPECT_EQ(journal, std::vector<std::string>{"take screens"});
    // The whole vector is compared, so a second pause or a missing one fails too. In the other
    // branch front() is evaluated only when the expectation has failed, and then the vector has an
    // element.
    if (c.expectedSleep)
        EXPECT_EQ(sleeps, std::vector<milliseconds>{*c.expectedSleep});
    else
        EXPECT_TRUE(sleeps.empty()) << "slept " << sleeps.front().count() << " ms";
    EXPECT_TRUE(floor.HasSnapshot());
    // The deletion has to reach the wrapped component, whose own flag is read next.
    floor.DeleteSnapshot();
    EXPECT_FALSE(component->has);
}

// 250 ms leaves 50 and 0 ms leaves 300. 299.5 ms leaves half a millisecond, which must count as 1
// and not be cut to 0. From exactly 300 ms on nothing is left, so no pause is made. The last row
// would need 50 ms without its skip flag, so there it is the flag, not the duration, that prevents
// the pause.
INSTANTIATE_TEST_SUITE_P(
    Cases, SnapshotFloor,
    testing::Values(FloorCase{microseconds(250000), false, milliseconds(50)},
                    FloorCase{microseconds(299500), false, milliseconds(1)},
                    FloorCase{microseconds(0), false, milliseconds(300)},
                    FloorCase{microseconds(300000), false, std::nullopt},
                    FloorCase{microseconds(450000), false, std::nullopt},
                    FloorCase{microseconds(0), true, std::nullopt},
                    FloorCase{microseconds(250000), true, std::nullopt}));

TEST(SnapshotFloorClock, ANullComponentIsRefused)
{
    // Clock and sleep are left to their defaults here. EXPECT_THROW also accepts a type derived
    // from std::logic_error.
    EXPECT_THROW(SnapshotableWithLowerBoundExecTime(nullptr, true), std::logic_error);
}

TEST(SnapshotComposite, TakesAndDropsEveryComponentOnceInOrderAndHasASnapshotOnlyWhenAllHave)
{
    steady_clock::time_point now{};
    std::vector<std::string> journal;
    SnapshotableComposite composite;
    EXPECT_FALSE(composite.HasSnapshot()) << "an empty composite has no snapshot";
    // Both calls have to get through an empty list of components without trouble.
    composite.TakeSnapshot();
    composite.DeleteSnapshot();
    EXPECT_TRUE(journal.empty());

    auto picking = std::make_shared<TimedComponent>("picking", journal, now);
    auto screens = std::make_shared<TimedComponent>("screens", journal, now);
    composite.AddComponents({picking, screens});
    composite.TakeSnapshot();
    // Both components write to one journal, so a single comparison covers order and number of
    // calls. The extra parentheses keep the commas in the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(journal, (std::vector<std::string>{"take picking", "take screens"}));
    EXPECT_TRUE(composite.HasSnapshot());
    // Cleared behind the composite's back while picking keeps its snapshot: the composite has to
    // ask its components again instead of remembering an earlier answer.
    screens->has = false;
    EXPECT_FALSE(composite.HasSnapshot());

    journal.clear();
    composite.DeleteSnapshot();
    // The deletion is passed on to screens as well, although its flag is already false.
    EXPECT_EQ(journal, (std::vector<std::string>{"delete picking", "delete screens"}));

    // picking is in the composite already. After this second add, one removal must leave no entry
    // of it, only screens.
    composite.AddComponent(picking);
    composite.RemoveComponent(picking);
    EXPECT_EQ(composite.GetComponents(), (std::list<std::shared_ptr<ISnapshotable>>{screens}));
}

// A canvas whose scene lies `offset` away from the global coordinates.
class OffsetPaintDevice : public Service::DesktopCanvas::IPaintDevice
{
public:
    explicit OffsetPaintDevice(QPoint offset) : m_offset(offset) {}
    // The bounds are empty stubs; the tests give PaintScreens its target rectangle themselves.
    QRegion GetSceneBoundingRegion() const override { return {}; }
    QRegion GetGlobalBoundingRegion() const override { return {}; }
    QRect GetSceneBoundingRect() const override { return {}; }
    QRect GetGlobalBoundingRect() const override { return {}; }
    // With an offset of (1000, 0), global (1100, 0) becomes scene (100, 0). The three
    // MapSceneToGlobal overloads add the offset back, so the two directions must stay exact
    // inverses.
    QPoint MapGlobalToScene(const QPoint& point) const override { return point - m_offset; }
    QRect MapGlobalToScene(const QRect& rect) const override { return rect.translated(-m_offset); }
    QRegion MapGlobalToScene(const QRegion& region) const override { return region.translated(-m_offset); }
    QPoint MapSceneToGlobal(const QPoint& point) const override { return point + m_offset; }
    QRect MapSceneToGlobal(const QRect& rect) const override { return rect.translated(m_offset); }
    QRegion MapSceneToGlobal(const QRegion& region) const override { return region.translated(m_offset); }
    void Update() override {}
    void UpdateScene(const QRegion&) override {}
    void UpdateGlobal(const QRegion&) override {}
    // The canvas itself has scale 1 everywhere, so a factor of 2 in a result can't stem from here.
    double GetScaleFactor(const QPoint&) const override { return 1; }
    double GetMaxScaleFactor(const QRect&) const override { return 1; }
    double GetMinScaleFactor(const QRect&) const override { return 1; }
    double GetMaxScaleFactor() const override { return 1; }
    double GetMinScaleFactor() const override { return 1; }

private:
    QPoint m_offset;
};

QImage Filled(QSize size, QColor left, QColor right)
{
    // This constructor leaves the pixels uninitialised, so the two fills together must cover the
    // whole image. The right one takes the remainder of an odd width: 5 columns split into 2 and
    // 3.
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, size.width() / 2, size.height(), left);
    painter.fillRect(size.width() / 2, 0, size.width() - size.width() / 2, size.height(), right);
    return image;
}

// Two screens side by side at global (1000, 0): A 100 × 100 at ratio 1 (red | dark red),
// B 100 × 100 points at ratio 2, its 200 × 200 image blue on the left half, yellow on the right.
std::vector<SnapshotableScreenshotTaker::ScreenData> TwoScreens()
{
    SnapshotableScreenshotTaker::ScreenData a;
    a.image = Filled({100, 100}, Qt::red, Qt::darkRed);
    a.nativeGeometry = QRect(1000, 0, 100, 100);
    a.scale = 1;
    SnapshotableScreenshotTaker::ScreenData b;
    b.image = Filled({200, 200}, Qt::blue, Qt::yellow);
    // A ends at global column 1099, so B follows without a gap or an overlap.
    b.nativeGeometry = QRect(1100, 0, 100, 100);
    b.scale = 2;
    return {a, b};
}

TEST(ScreenshotBackground, APaintedRectangleOverTwoScreensDrawsEachPartFromItsOwnImageAtItsOwnRatio)
{
    // The offset puts A at scene columns 0 to 99 and B at 100 to 199, which together fill the
    // canvas.
    const OffsetPaintDevice device(QPoint(1000, 0));
    QImage canvas(200, 100, QImage::Format_RGB32);
    // White is in neither screen's image, so a white pixel afterwards is one that was not painted.
    canvas.fill(Qt::white);
    {
        // The inner scope destroys the painter, and so ends the painting, before the pixels are
        // read.
        QPainter painter(&canvas);
        // Covers columns 30 to 179, so it cuts into both screens and leaves a margin on either
        // side.
        PaintScreens(painter, QRectF(30, 0, 150, 100), TwoScreens(), device);
    }
    EXPECT_EQ(canvas.pixelColor(10, 50), QColor(Qt::white)) << "left of the painted rectangle";
    EXPECT_EQ(canvas.pixelColor(35, 50), QColor(Qt::red));
    EXPECT_EQ(canvas.pixelColor(80, 50), QColor(Qt::darkRed));
    // Scene 100..149 of screen B reads image pixels 0..99 (blue), 150..199 pixels 100..199 (yellow).
    EXPECT_EQ(canvas.pixelColor(140, 50), QColor(Qt::blue));
    // Column 160 is 60 points into B and reads image column 120, in the yellow half. At ratio 1 it
    // would read column 60, which is blue.
    EXPECT_EQ(canvas.pixelColor(160, 50), QColor(Qt::yellow)) << "ratio 2 reads twice the scene distance";
    EXPECT_EQ(canvas.pixelColor(190, 50), QColor(Qt::white)) << "right of the painted rectangle";
}

// Records the source rectangles drawImage is called with.
class SourceRecorder : public QPaintEngine
{
public:
    // Claiming all features keeps QPainter from emulating an operation itself, so the image call
    // arrives here as it was made.
    SourceRecorder() : QPaintEngine(QPaintEngine::AllFeatures) {}
    // QPainter becomes active only if begin returns true.
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    // Pure virtual in QPaintEngine, so it needs a body. Only drawImage is recorded.
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF& target, const QImage&, const QRectF& source, Qt::ImageConversionFlags) override
    {
        draws.push_back({target, source});
    }
    Type type() const override { return User; }
    std::vector<std::pair<QRectF, QRectF>> draws;
};

class RecordingDevice : public QPaintDevice
{
public:
    // The method is const but has to hand out a pointer to a non-const engine, hence the mutable
    // member.
    QPaintEngine* paintEngine() const override { return &engine; }
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric)
        {
        case PdmWidth:
            return 400;
        case PdmHeight:
            return 200;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // Qt reads this metric as a fixed-point number, the ratio multiplied by its scale
            // constant.
            return 1 * QPaintDevice::devicePixelRatioFScale();
        default:
            return 0;
        }
    }
    mutable SourceRecorder engine;
};

TEST(ScreenshotBackground, OnARatioTwoScreenATargetOf100By50ReadsTwiceAsManyImagePixels)
{
    const OffsetPaintDevice device(QPoint(1000, 0));
    RecordingDevice target;
    {
        QPainter painter(&target);
        // Only B is passed. Scene (100, 20) is global (1100, 20), which is point (0, 20) within B.
        // Times 2 that gives image pixel (0, 40), and the 100 × 50 target becomes a 200 × 100
        // source.
        PaintScreens(painter, QRectF(100, 20, 100, 50), {TwoScreens()[1]}, device);
        // Scene columns 300 to 349 are global 1300 to 1349, beyond B's last column 1199, so this
        // call must add no draw.
        PaintScreens(painter, QRectF(300, 0, 50, 50), TwoScreens(), device);
    }
    // An ASSERT, because the next lines index the first element.
    ASSERT_EQ(target.engine.draws.size(), 1u) << "a rectangle outside every screen draws nothing";
    EXPECT_EQ(target.engine.draws[0].first, QRectF(100, 20, 100, 50));
    EXPECT_EQ(target.engine.draws[0].second, QRectF(0, 40, 200, 100));
}
}
