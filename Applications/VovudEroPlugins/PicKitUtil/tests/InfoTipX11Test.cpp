/*
 * Tests the kit's info tip window together with the button that calls it up, its animation label
 * and a text edit that drops its selection. Most tests share a fixture with a small panel as the
 * tip's parent, and use real pointer and key input on an X display. A tip can come up by itself
 * when the panel is shown or enabled, or on demand through show or the button. Whether it came up
 * before is remembered in the process and in the settings under a key made from its object name
 * and tool name, so tests use different names. One test starts itself again in a second process to
 * see what was stored.
 */
#include "ControlsSupport.h"

#include <Korvel/App/Application.h>
#include <Korvel/App/CustomizationManager.h>
#include <Korvel/App/ISettingsManager.h>
#include <Korvel/App/LookAndFeelManager.h>
#include <Korvel/App/MemorySettingsManager.h>
#include <Korvel/PhotoCore/IStatisticsEventHandler.h>
#include <Korvel/Testing/LogCapture.h>
#include <Korvel/VovudEro/PicKitUtil/CustomSelectionTextEdit.h>
#include <Korvel/VovudEro/PicKitUtil/GifLabel.h>
#include <Korvel/VovudEro/PicKitUtil/InfoTipWidget.h>
#include <Lumetra/Testing/MediaFixtures.h>
#include <Native/Testing/ApplicationPointer.h>
#include <Native/Testing/XTestInjector.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QMovie>
#include <QPushButton>
#include <QSettings>
#include <QTextCursor>
#include <QUrl>

#include <X11/keysym.h>

#include <cstdlib>
#include <fstream>

namespace
{
using namespace PicKitUtilTesting;
using Korvel::VovudEro::GifLabel;
using Korvel::VovudEro::InfoTipStatisticButton;
using Korvel::VovudEro::InfoTipWidget;

// The phase of the test that runs in the second process.
constexpr const char* SecondProcess = "PICKIT_INFO_TIP_SECOND_PROCESS";

// Supplies the content of every tip here. The fields are open so that a test can change them,
// while the tool name is fixed because it is part of the settings key.
struct Provider : Korvel::VovudEro::IToolTipProvider
{
    QString GetToolTipText() const override { return QStringLiteral("<b>Brush</b> paints over the picture."); }
    QString GetGifPath() const override { return gif; }
    std::string GetToolName() const override { return "Brush"; }
    QPair<QString, QString> GetLearnMoreLink() const override { return {link, caption}; }

    QString gif;
    QString link = QStringLiteral("https://example.test/brush");
    QString caption = QStringLiteral("Learn more");
};

std::string DontShowKey(const QString& objectName)
{
    // The name "showOnceTip" gives
    // "Korvel::VovudEro::InfoTipWidget_showOnceTip_Brush_infoTipDontShowAnymoreValue". This has to
    // match the key the widget writes, or the checks of the stored value look in the wrong place.
    return "Korvel::VovudEro::InfoTipWidget_" + objectName.toStdString() + "_Brush_infoTipDontShowAnymoreValue";
}

// Two frames, red then blue, 100 ms each, looping.
QString TwoFrameGif()
{
    // At 10 frames a second a source of 0.1 s holds a single frame, so joining two sources gives
    // two frames. If ffmpeg fails the result is an empty string, which the callers assert on.
    const std::string path = MediaFixtures::Folder() + "/two-frames.gif";
    const bool made = MediaFixtures::RunFfmpeg(
        {"-filter_complex",
         "color=c=red:s=48x32:r=10:d=0.1[a];color=c=blue:s=48x32:r=10:d=0.1[b];[a][b]concat=n=2:v=1:a=0",
         "-loop", "0"},
        path);
    return made ? QString::fromStdString(path) : QString();
}

// Records the addresses the desktop is asked to open.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    QStringList opened;
public slots:
    // The URL handler is registered by the text "open", so this must remain a slot of that name
    // taking a QUrl.
    void open(const QUrl& url) { opened << url.toString(); }
};

class InfoTip : public ControlsTest
{
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        // A skip in the base class only returns from the base's SetUp, so it has to be asked for
        // here before going on.
        if (IsSkipped())
            return;
        // The tests compute with this size: a panel shown at y = 300 ends at 340.
        m_panel.resize(200, 40);
    }

    // A tip of its own name (the process remembers every tip that came up by itself).
    InfoTipWidget* MakeTip(const QString& name, bool watchParent, bool showOnce)
    {
        auto* tip = new InfoTipWidget(&m_provider, &m_panel, nullptr, watchParent, showOnce);
        // The name is part of the settings key, so it is set before the tip gets a chance to come
        // up by itself.
        tip->setObjectName(name);
        return tip;
    }

    QCheckBox* CheckBox(InfoTipWidget* tip) const { return tip->findChild<QCheckBox*>(QStringLiteral("dontShowCheckBox")); }

    // Clicks `target` at `local` once the program has seen the pointer there over it: the tip's
    // window may not yet be where Qt places it when it reports itself visible, and a click sent
    // before then lands on whatever the server still shows there.
    void ClickOnceHovered(QWidget* target, const QPoint& local)
    {
        // Taken once and compared again in the condition. If the window moves after this line, the
        // mapping no longer gives the same point and the click is not sent to the old place.
        const QPoint at = target->mapToGlobal(local);
        ASSERT_TRUE(m_pointer.Hover(at, [&] { return target->underMouse() && target->mapToGlobal(local) == at; }))
            << "the program never saw the pointer over the widget";
        m_injector.ButtonDown(1);
        m_injector.ButtonUp(1);
        m_injector.Sync();
    }

    // Tips are given the address of this object. It is declared before the panel and so is
    // destroyed after it.
    Provider m_provider;
    QWidget m_panel;
    // The pointer below is built on this injector, so the injector has to stay declared before it.
    Native::Testing::XTestInjector m_injector;
    Native::Testing::ApplicationPointer m_pointer{m_injector};
};

TEST_F(InfoTip, ComesUpBesideItsParentWhenItIsFirstShownAndAKeyOrAClickElsewhereHidesIt)
{
    InfoTipWidget* tip = MakeTip(QStringLiteral("firstShownTip"), true, false);
    ShowAt(m_panel, QPoint(500, 300));
    // Nobody called show: the tip watches its parent and came up because the panel did.
    ASSERT_TRUE(WaitFor([&] { return tip->isVisible(); }));
    // The tip's top-right corner at the parent's bottom-left corner.
    EXPECT_EQ(tip->width(), 458);
    // x is 500 - 458 = 42 and y is 300 + 40 = 340.
    EXPECT_EQ(tip->pos(), QPoint(500 - 458, 340));
    EXPECT_TRUE(CheckBox(tip)->isVisible());
    SaveShot(QStringLiteral("info-tip"));

    m_input.PressKeys({XK_Escape});
    ASSERT_TRUE(WaitFor([&] { return !tip->isVisible(); }));
    // Shown again, a click on another window hides it too.
    tip->show(false);
    ASSERT_TRUE(WaitFor([&] { return tip->isVisible(); }));
    m_input.Click(m_panel.mapToGlobal(QPoint(100, 20)));
    ASSERT_TRUE(WaitFor([&] { return !tip->isVisible(); }));
    // Once in a process: showing the parent again brings nothing.
    m_panel.hide();
    m_panel.show();
    // There is no event to wait for when nothing should happen, so the loop runs long enough for
    // an unwanted tip to appear.
    RunEvents(400);
    EXPECT_FALSE(tip->isVisible());
}

TEST_F(InfoTip, ATickedDontShowIsStoredAndASecondProcessNeverShowsTheTipByItself)
{
    const QString name = QStringLiteral("dontShowTip");
    // Both processes run this same test, and the environment variable picks the part. The second
    // one returns at the end of this block, so it does not start a third.
    if (std::getenv(SecondProcess))
    {
        // The name must be the one the first process used, because the stored choice is found by
        // it.
        InfoTipWidget* tip = MakeTip(name, true, false);
        ShowAt(m_panel, QPoint(500, 300));
        RunEvents(600);
        EXPECT_FALSE(tip->isVisible());
        // On demand it still comes up, without the check box, and the click is a usage event.
        InfoTipStatisticButton button(&m_panel);
        button.Setup(tip, "Brush");
        std::vector<std::pair<std::string, Korvel::PhotoCore::ParamListString>> events;
        QObject::connect(&button, &InfoTipStatisticButton::trackOnceEventString,
                         [&](const std::string& event, const Korvel::PhotoCore::ParamListString& parameters) {
                             events.emplace_back(event, parameters);
                         });
        // The tick only stops the tip from coming up by itself. Through the button it still shows,
        // and exactly one usage event goes out.
        button.click();
        ASSERT_TRUE(WaitFor([&] { return tip->isVisible(); }));
        EXPECT_FALSE(CheckBox(tip)->isVisible());
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].first, "HINT_CLICK");
        EXPECT_EQ(events[0].second, (Korvel::PhotoCore::ParamListString{{"HINT_NAME", "Brush"}}));
        return;
    }

    InfoTipWidget* tip = MakeTip(name, true, false);
    ShowAt(m_panel, QPoint(500, 300));
    ASSERT_TRUE(WaitFor([&] { return tip->isVisible(); }));
    QCheckBox* box = CheckBox(tip);
    // 8 pixels from the left edge at half height aims at the square of the check box.
    ASSERT_NO_FATAL_FAILURE(ClickOnceHovered(box, QPoint(8, box->height() / 2)));
    ASSERT_TRUE(WaitFor([&] { return box->isChecked(); }));

    // Reads the INI file itself and not the running application's settings, since the file is what
    // a second process can see.
    const QSettings file(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Korvel"), QStringLiteral("Lumetra"));
    ASSERT_TRUE(QFile::exists(file.fileName())) << file.fileName().toStdString();
    EXPECT_TRUE(file.value(QString::fromStdString(DontShowKey(name))).toBool());

    // Comes last, when the choice is known to be on disk. The text has to equal this test's full
    // name, so the two must be renamed together.
    RunTestInSecondProcess(SecondProcess, QStringLiteral("InfoTip.ATickedDontShowIsStoredAndASecondProcessNeverShowsTheTipByItself"));
}

TEST_F(InfoTip, AStatisticButtonOfADestroyedTipDoesNothing)
{
    QPointer<InfoTipWidget> tip = MakeTip(QStringLiteral("destroyedTip"), false, false);
    InfoTipStatisticButton button(&m_panel);
    button.Setup(tip, "Brush");
    int events = 0;
    QObject::connect(&button, &InfoTipStatisticButton::trackOnceEventString, [&] { ++events; });
    ShowAt(m_panel, QPoint(500, 300));
    // Deleted after Setup, so the button is left with a tip that no longer exists. The click must
    // then neither crash nor send an event.
    delete tip.data();
    button.click();
    RunEvents(100);
    EXPECT_EQ(events, 0);
}

// Counts the times a widget is hidden.
class HideCounter : public QObject
{
public:
    int hides = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Hide)
            ++hides;
        // False lets the event go on to the tip, so counting does not change how it behaves.
        return false;
    }
};

// A click on the tip's own button while the tip shows leaves it up, never hidden for a moment;
// a click beside the button still hides it.
TEST_F(InfoTip, ItsOwnButtonPressedWhileItShowsLeavesItUp)
{
    // This tip does not watch its parent, so only the button brings it up.
    InfoTipWidget* tip = MakeTip(QStringLiteral("ownButtonTip"), false, false);
    auto* button = new InfoTipStatisticButton(&m_panel);
    button->setGeometry(10, 5, 60, 30);
    button->Setup(tip, "Brush");
    ShowAt(m_panel, QPoint(500, 300));
    const QPoint onButton = button->mapToGlobal(button->rect().center());
    m_input.Click(onButton);
    ASSERT_TRUE(WaitFor([&] { return tip->isVisible(); }));
    // Lets the first showing settle, so the counter starts with a quiet tip.
    RunEvents(200);

    // A tip that was hidden and shown again at once would look fine at the end. Counting Hide
    // events is what reveals it.
    HideCounter counter;
    tip->installEventFilter(&counter);
    m_input.Click(onButton);
    RunEvents(400);
    EXPECT_EQ(counter.hides, 0);
    EXPECT_TRUE(tip->isVisible());
    SaveShot(QStringLiteral("info-tip-own-button"));
    // The tip has the keyboard again: a key hides it.
    m_input.PressKeys({XK_Escape});
    ASSERT_TRUE(WaitFor([&] { return !tip->isVisible(); }));

    // Hidden by the key, the tip comes up again at the next click of the button.
    m_input.Click(onButton);
    ASSERT_TRUE(WaitFor([&] { return tip->isVisible(); }));
    // The button covers x from 10 to 69 of the panel, so 150 is beside it.
    m_input.Click(m_panel.mapToGlobal(QPoint(150, 20)));
    EXPECT_TRUE(WaitFor([&] { return !tip->isVisible(); }));
    tip->removeEventFilter(&counter);
}

TEST_F(InfoTip, AShowOnceTipComesUpOnceAndStoresThatItDid)
{
    const QString name = QStringLiteral("showOnceTip");
    InfoTipWidget* tip = MakeTip(name, true, true);
    ShowAt(m_panel, QPoint(500, 300));
    ASSERT_TRUE(WaitFor([&] { return tip->isVisible(); }));
    // A tip of this kind needs no check box, as its first showing is already stored as the choice.
    EXPECT_FALSE(CheckBox(tip)->isVisible());
    tip->hide();
    const auto store = Korvel::App::Application::Instance()->GetSettingsManager();
    // It is the same key that the check box writes. The fallback is false, so only a stored value
    // can make this pass.
    EXPECT_TRUE(store->GetBool(DontShowKey(name), false));

    // Even a tip of that name new to this process stays away.
    InfoTipWidget* again = MakeTip(name, true, true);
    // The panel is already visible and sends no new show event, so the check is called by hand.
    // The stored value has to hold the tip back.
    again->onCheckParentVisibility();
    RunEvents(300);
    EXPECT_FALSE(again->isVisible());
}

TEST_F(InfoTip, DisablingTheParentHidesTheTipAndEnablingItShowsAFreshTip200msLater)
{
    InfoTipWidget* tip = MakeTip(QStringLiteral("enabledTip"), true, false);
    // Disabled before it is shown, so that the tip's one appearance by itself is not used up at
    // this point.
    m_panel.setEnabled(false);
    ShowAt(m_panel, QPoint(500, 300));
    RunEvents(300);
    EXPECT_FALSE(tip->isVisible());

    m_panel.setEnabled(true);
    // 50 ms lie well within the delay, so a tip that came up at once would be caught. The wait
    // below only checks that it does come, not exactly when.
    RunEvents(50);
    EXPECT_FALSE(tip->isVisible());
    ASSERT_TRUE(WaitFor([&] { return tip->isVisible(); }));

    m_panel.setEnabled(false);
    // No events run in between, so the tip has to be hidden within the setEnabled call.
    EXPECT_FALSE(tip->isVisible());
}

TEST_F(InfoTip, TheAnimationPlaysAndABadOneIsHidden)
{
    const QString gif = TwoFrameGif();
    ASSERT_FALSE(gif.isEmpty()) << "ffmpeg could not make the GIF";
    struct Case
    {
        const char* what;
        QString path;
        bool shown;
    };
    // The name ends like a GIF but the content is plain text, so the refusal must come from
    // reading the file.
    const QString bad = QString::fromStdString(MediaFixtures::WriteFile("bad.gif", "not a picture"));
    for (const Case& c : {Case{"two frames", gif, true}, Case{"not a GIF", bad, false}})
    {
        SCOPED_TRACE(c.what);
        m_provider.gif = c.path;
        InfoTipWidget* tip = MakeTip(QStringLiteral("gifTip"), false, false);
        ShowAt(m_panel, QPoint(500, 300));
        tip->show(false);
        ASSERT_TRUE(WaitFor([&] { return tip->isVisible(); }));
        auto* label = tip->findChild<GifLabel*>(QStringLiteral("gifLabel"));
        // The tip itself shows in both cases. A file that cannot be played only takes the label
        // away.
        EXPECT_EQ(label->isVisible(), c.shown);
        if (c.shown)
        {
            QSignalSpy frames(label->GetMovie(), &QMovie::frameChanged);
            // With two frames, a third change is only possible when the animation starts over, so
            // this also checks the loop.
            EXPECT_TRUE(WaitFor([&] { return frames.count() >= 3; }));
        }
        // Removed before the next round, which makes a new tip under the same name.
        delete tip;
    }
}

TEST_F(InfoTip, LearnMoreReachesTheDesktopOnlyThroughALinksManager)
{
    InfoTipWidget* tip = MakeTip(QStringLiteral("learnMoreTip"), false, false);
    ShowAt(m_panel, QPoint(500, 300));
    UrlRecorder recorder;
    // Qt now hands https addresses to the recorder, so no browser is started.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &recorder, "open");
    auto* learnMore = tip->findChild<QPushButton*>(QStringLiteral("learnMoreBtn"));

    // The application has no customization yet: no links manager, nothing opened.
    {
        Korvel::Testing::LogCapture log;
        tip->show(false);
        ASSERT_TRUE(WaitFor([&] { return tip->isVisible(); }));
        learnMore->click();
        EXPECT_TRUE(recorder.opened.isEmpty());
        // The click that opens nothing must leave at least one warning in the log.
        EXPECT_FALSE(log.Texts(google::GLOG_WARNING).empty());
    }

    const std::string folder = Lumetra::Testing::TemporaryHome() + "/tip-resources";
    QDir().mkpath(QString::fromStdString(folder));
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the customization manager is made from it.
    std::ofstream(folder + "/VistrelCustom.ini") << "[Customization]\nGetProductId=lumetra\n";
    // Set only while the customization manager is made and installed, and removed afterwards so
    // that later code does not pick up this folder.
    setenv("KORVEL_RESOURCES_DIR", folder.c_str(), 1);
    auto* application = Korvel::App::Application::Instance();
    application->SetCustomizationManager(std::make_shared<Korvel::App::CustomizationManager>("VistrelCustom.ini"), true);
    unsetenv("KORVEL_RESOURCES_DIR");
    application->SetLookAndFeel(std::make_shared<Korvel::App::LookAndFeelManager>(
        folder, "", std::list<std::string>(), std::list<std::string>()));
    application->SetMailSettingsManager(std::make_shared<Korvel::App::MemorySettingsManager>());
    // The same button of the same tip now works, so the links manager is looked up at the click
    // and not when the tip is made.
    learnMore->click();
    EXPECT_EQ(recorder.opened, QStringList{QStringLiteral("https://example.test/brush")});
    // URL handlers are global to the process and the recorder is local to this test, so the
    // registration has to end here.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
}

TEST(GifLabelAlone, PlaysOnHoverPausesWhenTheMouseLeavesAndOwnsItsMovie)
{
    Lumetra::Testing::UserInput input;
    if (!input.Available())
        GTEST_SKIP() << "no XTEST on this display";
    const QString gif = TwoFrameGif();
    ASSERT_FALSE(gif.isEmpty());
    // Parks the pointer away from the window, which covers 300 to 420 by 300 to 380. Otherwise the
    // label might be hovered from the start.
    input.Move(QPoint(700, 700));
    QWidget window;
    window.resize(120, 80);
    auto* label = new GifLabel(&window);
    label->setGeometry(20, 20, 48, 32);
    // With true the movie waits for the pointer: after the window is shown it is still not
    // running.
    EXPECT_TRUE(label->Init(gif, true));
    ShowAt(window, QPoint(300, 300));
    QMovie* movie = label->GetMovie();
    EXPECT_EQ(movie->state(), QMovie::NotRunning);

    // The middle of the label, which is 48 by 32.
    input.Move(label->mapToGlobal(QPoint(24, 16)));
    ASSERT_TRUE(WaitFor([&] { return movie->state() == QMovie::Running; }));
    input.Move(QPoint(700, 700));
    ASSERT_TRUE(WaitFor([&] { return movie->state() == QMovie::Paused; }));
    const int frame = movie->currentFrameNumber();
    // Three frame times of 100 ms, in which a movie that was still running would move on.
    RunEvents(300);
    EXPECT_EQ(movie->currentFrameNumber(), frame);
    // Hovering has to resume a paused movie as well as start one that never ran.
    input.Move(label->mapToGlobal(QPoint(24, 16)));
    EXPECT_TRUE(WaitFor([&] { return movie->state() == QMovie::Running; }));

    // A label destroyed before its parent takes its movie with it.
    const QPointer<QMovie> watched(movie);
    delete label;
    EXPECT_TRUE(watched.isNull());
}

TEST(GifLabelAlone, AFileThatIsNoAnimationIsRefused)
{
    QWidget window;
    GifLabel label(&window);
    EXPECT_FALSE(label.Init(QString::fromStdString(MediaFixtures::WriteFile("plain.gif", "no picture")), false));
    // After the refusal the label must not be left holding a movie that cannot play.
    EXPECT_EQ(label.movie(), nullptr);
}

TEST(CustomSelectionTextEditAlone, LosingTheFocusDropsTheSelectionButKeepsTextAndCursor)
{
    Korvel::VovudEro::CustomSelectionTextEdit edit;
    edit.setPlainText(QStringLiteral("colour picking"));
    QTextCursor cursor = edit.textCursor();
    // The anchor is at 2 and the cursor at 8, which selects "lour p".
    cursor.setPosition(2);
    cursor.setPosition(8, QTextCursor::KeepAnchor);
    edit.setTextCursor(cursor);
    ASSERT_TRUE(edit.textCursor().hasSelection());
    // The event is sent straight to the widget, so the test needs no window or real focus change.
    QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(&edit, &out);
    EXPECT_FALSE(edit.textCursor().hasSelection());
    // The cursor stays at the moving end of the selection, 8, and does not go back to the anchor
    // at 2.
    EXPECT_EQ(edit.textCursor().position(), 8);
    EXPECT_EQ(edit.toPlainText(), "colour picking");
}
}

#include "InfoTipX11Test.moc"
