// The control logic over a real player widget, timeline slider and trim controller on the test
// script's X server and PulseAudio null sink, with the colour-seconds fixture loaded: red, green,
// blue and white seconds with a tone. The user's mouse and keyboard come through XTEST.

#include "ColourSeconds.h"

#include "Korvel/Rv/Module/Editing/UI/PlayerControlLogic.h"
#include "Korvel/Rv/Module/Editing/UI/PlayerWidget.h"

#include "KorvelWidget/MSliderThumb.h"
#include "KorvelWidget/MTimelineSlider.h"
#include "Korvel/Testing/Settings/LogCapture.h"
#include "Korvel/Testing/Settings/SettingsBundle.h"
#include "Korvel/Util/ModalResponder.h"

#include <Korvel/Proc/SettingsFilterCutController.h>
#include <Lumetra/Testing/OnScreen.h>

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QTest>
#include <QVBoxLayout>

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <cmath>

#include <unistd.h>

namespace
{
using Korvel::Rv::Module::Editing::UI::PlayerControlLogic;
using Korvel::Rv::Module::Editing::UI::PlayerWidget;
using ColourSeconds::SECOND;
using Spans = std::vector<std::pair<std::int64_t, std::int64_t>>;
constexpr std::int64_t END = Korvel::Proc::SettingsFilterCutController::END_OF_ANY_RECORDING;
constexpr long long PIXEL_MS = 10; // one pixel of the 400-pixel groove over 4 s
constexpr int WAIT_MS = 5000;

std::int64_t Micro(Korvel::avTime time)
{
    return time.time_since_epoch().count();
}

// The length of the sound heard on the null sink while it runs: from the first to the last 10 ms
// window whose level stands out of the silence.
class SinkRecorder
{
public:
    SinkRecorder()
    {
        m_parec.start("parec", {"-d", "rvtest.monitor", "--raw", "--format=s16le", "--rate=8000", "--channels=1",
                                "--latency-msec=20"});
        // Recording runs once the first bytes of the monitor's silence arrive.
        m_started = m_parec.waitForStarted(3000) && m_parec.waitForReadyRead(3000);
        QTest::qWait(200);
    }
    ~SinkRecorder()
    {
        m_parec.kill();
        m_parec.waitForFinished(3000);
    }

    bool Started() const { return m_started; }

    double SoundSeconds()
    {
        const QByteArray raw = m_parec.readAllStandardOutput();
        const auto* samples = reinterpret_cast<const std::int16_t*>(raw.constData());
        const int count = raw.size() / 2;
        constexpr int WINDOW = 80; // 10 ms at 8 kHz
        int first = -1;
        int last = -1;
        for (int start = 0; start + WINDOW <= count; start += WINDOW)
        {
            double energy = 0;
            for (int i = start; i < start + WINDOW; ++i)
                energy += static_cast<double>(samples[i]) * samples[i];
            if (std::sqrt(energy / WINDOW) > 1000)
            {
                if (first < 0)
                    first = start;
                last = start + WINDOW;
            }
        }
        return first < 0 ? 0 : static_cast<double>(last - first) / 8000;
    }

private:
    QProcess m_parec;
    bool m_started = false;
};

class PlayerControlLogicTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        clip = ColourSeconds::Path();
        ASSERT_FALSE(clip.empty()) << "ffmpeg could not make the fixture";
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(20, 20, 20, 40);
        player = new PlayerWidget(&window);
        player->setFixedSize(320, 240);
        layout->addWidget(player);
        slider = new MTimelineSlider(&window);
        slider->setFixedSize(400 + MSlider::THUMB_WIDTH, 36);
        layout->addWidget(slider);
        volume = new QSlider(Qt::Horizontal, &window);
        layout->addWidget(volume);

        logic.SetParentWidget(&window);
        logic.SetVolumeSlider(volume);
        logic.SetTimelineSlider(slider);
        logic.SetPlayerWidget(player);
        // Where the theme puts a cut thumb's time edit: below the slider, not over its thumbs.
        logic.SetTimeEditOffset(QPoint(-44, 40));
        logic.SetPathsSettings(bundle.paths);
        logic.SetConvertationSettings(bundle.convertation);
        logic.Reset();
        screenshots = scratch.filePath("screens");
        bundle.paths->SetScreenshotsFolderPath(screenshots + "/");
        bundle.paths->SetScreenshotsFileExt("png");

        window.move(60, 60);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, WAIT_MS));
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window, WAIT_MS));
        player->SetStreams(ColourSeconds::DecodedVideo(clip), ColourSeconds::DecodedAudio(clip));
        player->Stop();
        // The container's duration: four seconds and the sound encoder's last frame.
        ASSERT_TRUE(QTest::qWaitFor([&] { return slider->endTime() >= 4000; }, WAIT_MS)) << slider->endTime();
        totalMs = slider->endTime();
        total = Micro(player->GetTotalTime());
        ASSERT_TRUE(Shows('r'));
        slider->setFocus();
    }

    void TearDown() override { logic.SetPlayerWidget(nullptr); }

    QPoint At(long long ms) const
    {
        return slider->mapToGlobal(QPoint(slider->pixelFromValue(slider->time2position(ms)), slider->height() / 2));
    }

    // The colour the screen shows in the middle of the player.
    char OnScreen() const
    {
        const QImage shot = Lumetra::Testing::RootShot();
        const QPoint centre = player->mapToGlobal(player->rect().center());
        return shot.isNull() ? '?' : ColourSeconds::Name(shot.pixelColor(centre));
    }

    bool Shows(char colour)
    {
        return QTest::qWaitFor([&] { return OnScreen() == colour; }, WAIT_MS);
    }

    void Settle() { QTest::qWait(150); }

    void Seek(long long ms)
    {
        slider->setTime(ms);
        player->SeekToTime(Korvel::avTime(std::chrono::milliseconds(ms)));
    }

    MSliderThumb* Thumb(const char* name) const { return slider->thumb(name); }

    std::vector<int> SpliceTimes() const
    {
        std::vector<int> times;
        for (MSliderThumb* thumb : slider->thumbs())
            if (thumb->objectName().startsWith("spliceBorder"))
                times.push_back(static_cast<int>(slider->position2time(thumb->value())));
        return times;
    }

    // Plays from the start to the end of the stream; the colours shown on screen on the way, and
    // the seconds of sound the sink heard.
    std::pair<std::string, double> PlayThrough()
    {
        slider->setTime(0);
        SinkRecorder sink;
        EXPECT_TRUE(sink.Started()) << "parec";
        QSignalSpy ended(player, &PlayerWidget::PlaybackEndedOnEOS);
        logic.TogglePlayPause();
        std::string seen;
        QElapsedTimer clock;
        clock.start();
        while (ended.isEmpty() && clock.elapsed() < 10000)
        {
            const char colour = OnScreen();
            if (seen.empty() || seen.back() != colour)
                seen += colour;
            QTest::qWait(30);
        }
        QTest::qWait(300);
        return {seen, sink.SoundSeconds()};
    }

    std::string clip;
    long long totalMs = 0;
    std::int64_t total = 0;
    Korvel::Testing::SettingsStores stores;
    Korvel::Testing::SettingsBundle bundle{stores};
    QTemporaryDir scratch;
    QString screenshots;
    QWidget window;
    PlayerWidget* player = nullptr;
    MTimelineSlider* slider = nullptr;
    QSlider* volume = nullptr;
    PlayerControlLogic logic;
    Lumetra::Testing::UserInput input;
};
}

// A click, a drag and an arrow key move the playhead, and the player shows that second.
TEST_F(PlayerControlLogicTest, ClicksDragsAndArrowsMoveThePlayheadAndThePicture)
{
    if (!input.Available())
        GTEST_SKIP() << "no XTEST";
    input.Click(At(2500));
    ASSERT_TRUE(QTest::qWaitFor([&] { return std::llabs(slider->time() - 2500) <= PIXEL_MS; }, WAIT_MS));
    EXPECT_TRUE(Shows('b'));
    EXPECT_NEAR(Micro(player->GetCurrentPlayTime()), 2500 * 1000, PIXEL_MS * 1000);

    input.Drag(At(slider->time()), At(1500));
    ASSERT_TRUE(QTest::qWaitFor([&] { return std::llabs(slider->time() - 1500) <= PIXEL_MS; }, WAIT_MS));
    EXPECT_TRUE(Shows('g'));

    slider->setTime(900);
    const long long before = slider->time();
    input.PressKeys({XK_Right});
    ASSERT_TRUE(QTest::qWaitFor([&] { return slider->time() == before + 100; }, WAIT_MS)) << slider->time();
    EXPECT_TRUE(Shows('g')) << "the step seeks the player to 1 s";
    EXPECT_EQ(Micro(player->GetCurrentPlayTime()), 1000 * 1000);
}

// Cut mode around the playhead, the cut thumbs dragged onto the green second, delete: a second
// shorter, a splice marker, no green on screen while playing, a second less of sound. Undo and
// redo bring the slider, the markers, the cut settings and the player's streams back and forth.
TEST_F(PlayerControlLogicTest, RemovingTheGreenSecondAndUndoingIt)
{
    if (!input.Available())
        GTEST_SKIP() << "no XTEST";
    QSignalSpy removed(&logic, &PlayerControlLogic::IntervalRemoved);
    QSignalSpy available(&logic, &PlayerControlLogic::DeleteIntervalAvailableChanged);
    slider->setTime(1500);
    logic.SetCutModeActive(true);
    MSliderThumb* left = Thumb("leftCutBorder0");
    MSliderThumb* right = Thumb("rightCutBorder1");
    ASSERT_TRUE(left && right);
    const long long offset = slider->position2time(slider->maximum() / 12);
    EXPECT_EQ(slider->position2time(left->value()), 1500 - offset);
    EXPECT_EQ(slider->position2time(right->value()), 1500 + offset);
    EXPECT_TRUE(logic.IsDeleteIntervalAvailable());

    Settle();
    // One thumb after the other, as a hand does: the second drag starts once the first one's
    // release has been handled (the dragged thumb's time edit shows then), however slowly the
    // program runs.
    const auto thumbAt = [&](MSliderThumb* thumb, long long ms) {
        return QTest::qWaitFor([&] { return std::llabs(slider->position2time(thumb->value()) - ms) <= PIXEL_MS &&
                                            !thumb->isDown(); },
                               WAIT_MS);
    };
    input.Drag(At(1500 - offset), At(1000));
    EXPECT_TRUE(thumbAt(left, 1000)) << slider->position2time(left->value());
    Settle();
    input.Drag(At(1500 + offset), At(2000));
    EXPECT_TRUE(thumbAt(right, 2000)) << slider->position2time(right->value());
    // Exactly on the second's edges, as typed into the time edits.
    left->setValue(slider->time2position(1000));
    right->setValue(slider->time2position(2000));
    slider->setTime(1500);
    Settle();
    ASSERT_TRUE(logic.IsDeleteIntervalAvailable());

    logic.DeleteInterval();
    EXPECT_FALSE(logic.IsCutModeActive());
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed.at(0).at(0).toInt(), 1);
    EXPECT_EQ(slider->endTime(), totalMs - 1000);
    EXPECT_EQ(Micro(player->GetTotalTime()), total - SECOND);
    EXPECT_EQ(SpliceTimes(), std::vector<int>{1000});
    EXPECT_EQ(logic.GetCutIntervals(), (Spans{{0, 1 * SECOND}, {2 * SECOND, END}}));
    EXPECT_TRUE(logic.CanUndo());
    EXPECT_TRUE(logic.HasChanges());
    EXPECT_TRUE(Shows('b')) << "the playhead stands at the join";
    Settle();
    if (const QByteArray dir = qgetenv("LUMETRA_SCREENSHOT_DIR"); !dir.isEmpty())
        Lumetra::Testing::RootShot()
            .copy(QRect(window.mapToGlobal(QPoint(0, 0)), window.size()))
            .save(QString(dir) + "/player-control-removed-green.png");

    const auto [colours, sound] = PlayThrough();
    EXPECT_EQ(colours.find('g'), std::string::npos) << colours;
    EXPECT_NE(colours.find("rbw"), std::string::npos) << colours;
    EXPECT_NEAR(sound, 3.0, 0.25);

    logic.Undo();
    EXPECT_EQ(slider->endTime(), totalMs);
    EXPECT_EQ(Micro(player->GetTotalTime()), total);
    EXPECT_TRUE(SpliceTimes().empty());
    EXPECT_EQ(logic.GetCutIntervals(), (Spans{{0, END}}));
    EXPECT_FALSE(logic.HasChanges());
    EXPECT_TRUE(logic.CanRedo());
    Seek(1500);
    EXPECT_TRUE(Shows('g')) << "the green second is back in the player's streams";

    logic.Redo();
    EXPECT_EQ(slider->endTime(), totalMs - 1000);
    EXPECT_EQ(Micro(player->GetTotalTime()), total - SECOND);
    EXPECT_EQ(SpliceTimes(), std::vector<int>{1000});
    EXPECT_EQ(logic.GetCutIntervals(), (Spans{{0, 1 * SECOND}, {2 * SECOND, END}}));
    Seek(1500);
    EXPECT_TRUE(Shows('b'));
    EXPECT_EQ(removed.count(), 2);
}

// Three saves within one second: "Screenshot <date>", then " 2" and " 3", each announced once
// written, each holding the frame on display.
TEST_F(PlayerControlLogicTest, SavedFramesAreTheDisplayedPictureUnderNumberedNames)
{
    Seek(2500);
    ASSERT_TRUE(Shows('b'));
    ASSERT_TRUE(QTest::qWaitFor([] { return QTime::currentTime().msec() < 300; }, 1500));
    QStringList saved;
    QObject::connect(&logic, &PlayerControlLogic::FrameSaved, [&](const QString& path) {
        saved << QFileInfo(path).fileName();
        EXPECT_EQ(ColourSeconds::Name(QImage(path)), 'b') << path.toStdString();
    });
    QSignalSpy started(&logic, &PlayerControlLogic::SaveCurrentFrameStarted);
    for (int i = 0; i < 3; ++i)
        logic.SaveCurrentFrame();
    EXPECT_EQ(started.count(), 3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return saved.size() == 3; }, WAIT_MS)) << saved.join(", ").toStdString();
    const QRegularExpression name("^Screenshot \\d{4}-\\d\\d-\\d\\d \\d\\d\\.\\d\\d\\.\\d\\d\\.png$");
    ASSERT_TRUE(name.match(saved[0]).hasMatch()) << saved[0].toStdString();
    const QString base = saved[0].chopped(4);
    EXPECT_EQ(saved, (QStringList{base + ".png", base + " 2.png", base + " 3.png"}));
    EXPECT_EQ(QDir(screenshots).entryList(QDir::Files).size(), 3);
    const QImage file(QDir(screenshots).filePath(saved[0]));
    EXPECT_EQ(file.size(), QSize(320, 240)) << "the frame itself, not the view";
}

// Saves that cannot be written: no FrameSaved, an ERROR in the log and a message to the user.
// A player without a frame is asked again on a timer while the GUI keeps running.
TEST_F(PlayerControlLogicTest, FailedSavesAreToldAndNeverAnnounced)
{
    QStringList messages;
    Korvel::Util::ScopedModalResponder responder([&](const Korvel::Util::ModalRequest& request) {
        messages << request.text;
        return std::optional<Korvel::Util::ModalAnswer>(Korvel::Util::ModalAnswer::Button(QMessageBox::Ok));
    });
    QSignalSpy saved(&logic, &PlayerControlLogic::FrameSaved);
    const QString unwritable = geteuid() == 0 ? QStringLiteral("/sys/") : QStringLiteral("/proc/");
    bundle.paths->SetScreenshotsFolderPath(unwritable);
    {
        Korvel::Testing::LogCapture log;
        logic.SaveCurrentFrame();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.isEmpty(); }, WAIT_MS));
        EXPECT_TRUE(messages[0].contains(unwritable)) << messages[0].toStdString();
        EXPECT_GE(log.Count("the frame could not be saved in " + unwritable.toStdString()), 1);
    }

    player->SetStreams(nullptr, nullptr);
    bundle.paths->SetScreenshotsFolderPath(screenshots + "/");
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(20);
    {
        Korvel::Testing::LogCapture log;
        logic.SaveCurrentFrame();
        EXPECT_EQ(messages.size(), 1) << "nothing waits on the GUI thread";
        ASSERT_TRUE(QTest::qWaitFor([&] { return messages.size() == 2; }, WAIT_MS));
        EXPECT_GE(ticks, 30) << "20 retries of 50 ms with the GUI thread's timers firing";
        EXPECT_EQ(log.Count("Can't get current frame"), 20);
        EXPECT_EQ(log.Count("Get current frame timeout exceeded"), 1);
    }
    QTest::qWait(100);
    EXPECT_EQ(saved.count(), 0);
    EXPECT_FALSE(QDir(screenshots).exists() && !QDir(screenshots).isEmpty());
}

// The folder's name is the user's: the message names it as written, markup included, in the box
// the user really sees.
TEST_F(PlayerControlLogicTest, TheSaveFailureNamesTheFolderAsWritten)
{
    const QString unwritable = (geteuid() == 0 ? QStringLiteral("/sys/") : QStringLiteral("/proc/"))
                               + QStringLiteral("<b>frames</b> &amp; more/");
    bundle.paths->SetScreenshotsFolderPath(unwritable);
    QString shown;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        answer.stop();
        auto* label = box->findChild<QLabel*>("qt_msgbox_label");
        const bool rich = label && (label->textFormat() == Qt::RichText
                                    || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text())));
        if (label)
            shown = rich ? QTextDocumentFragment::fromHtml(label->text()).toPlainText() : label->text();
        box->button(QMessageBox::Ok)->click();
    });
    answer.start(20);
    logic.SaveCurrentFrame();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown.isEmpty(); }, WAIT_MS));
    EXPECT_TRUE(shown.startsWith("The video frame could not be saved in")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("<b>frames</b> &amp; more")) << shown.toStdString();
}

// Cut mode selects a sixth of the timeline centred on the playhead where it fits, else pushed
// inside; switching it on twice changes nothing. Delete does nothing unless the playhead lies in
// the selected interval: no removal and no undo step.
TEST_F(PlayerControlLogicTest, CutModeSelectsASixthAroundThePlayheadAndDeleteNeedsThePlayheadInside)
{
    const int max = slider->maximum();
    const int o = max / 12;
    const struct
    {
        int playhead;
        int left, right;
    } cases[] = {{0, 0, 2 * o}, {max / 2, max / 2 - o, max / 2 + o}, {max, max - 2 * o, max}};
    QSignalSpy changed(&logic, &PlayerControlLogic::CutModeActiveChanged);
    for (const auto& c : cases)
    {
        slider->setValue(c.playhead);
        logic.SetCutModeActive(true);
        logic.SetCutModeActive(true);
        ASSERT_TRUE(Thumb("leftCutBorder0") || slider->thumbs().size() > 1);
        std::vector<int> values;
        for (MSliderThumb* thumb : slider->thumbs())
            if (thumb->objectName().contains("CutBorder"))
                values.push_back(thumb->value());
        EXPECT_EQ(values, (std::vector<int>{c.left, c.right})) << c.playhead;
        EXPECT_TRUE(logic.IsDeleteIntervalAvailable()) << c.playhead;
        logic.SetCutModeActive(false);
    }
    EXPECT_EQ(changed.count(), 6);

    QSignalSpy removed(&logic, &PlayerControlLogic::IntervalRemoved);
    slider->setValue(max / 2);
    logic.SetCutModeActive(true);
    slider->setValue(max / 2 + 2 * o);
    EXPECT_FALSE(logic.IsDeleteIntervalAvailable());
    logic.DeleteInterval();
    logic.SetCutModeActive(false);
    logic.DeleteInterval();
    EXPECT_EQ(removed.count(), 0);
    EXPECT_FALSE(logic.CanUndo());
    EXPECT_EQ(slider->endTime(), totalMs);
    EXPECT_EQ(logic.GetCutIntervals(), (Spans{{0, END}}));
}

// The screenshot quality applies to JPEG files only, read when the save starts.
TEST_F(PlayerControlLogicTest, TheScreenshotQualityAppliesToJpegOnly)
{
    Seek(3500);
    ASSERT_TRUE(Shows('w'));
    QStringList saved;
    QObject::connect(&logic, &PlayerControlLogic::FrameSaved, [&](const QString& path) { saved << path; });
    const struct
    {
        const char* extension;
        int quality;
    } saves[] = {{"jpg", 1}, {"jpg", 100}, {"bmp", 1}, {"bmp", 100}};
    for (const auto& save : saves)
    {
        bundle.paths->SetScreenshotsFileExt(save.extension);
        bundle.convertation->SetScreenshotQuality(save.quality);
        logic.SaveCurrentFrame();
    }
    bundle.paths->SetScreenshotsFileExt("png");
    ASSERT_TRUE(QTest::qWaitFor([&] { return saved.size() == 4; }, WAIT_MS));
    for (const QString& path : saved)
        EXPECT_EQ(ColourSeconds::Name(QImage(path)), 'w') << path.toStdString();
    EXPECT_TRUE(saved[0].endsWith(".jpg") && saved[2].endsWith(".bmp"));
    EXPECT_LT(QFileInfo(saved[0]).size(), QFileInfo(saved[1]).size()) << "quality 1 against 100";
    EXPECT_EQ(QFileInfo(saved[2]).size(), QFileInfo(saved[3]).size());
}
