#pragma once

// The real strategies around a real video converter on a private X display with a window
// manager; user input comes through XTest, and dialogs that run their own event loop are driven
// by a script of steps that a timer works through.

#include <Converting/Testing/ConvertingTesting.h>
#include <Converting/Testing/Recorders.h>
#include <ConvertationDialog/ConvertationDialog.h>
#include <FS/IFileManager.h>
#include <Korvel/App/MemorySettingsManager.h>
#include <Korvel/Rv/Converting/ConvertationStrategies.h>
#include <Korvel/Rv/Converting/ConvertingManager.h>
#include <Korvel/Rv/Converting/VideoConverterManager.h>
#include <Korvel/Testing/Settings/SettingsBundle.h>
#include <MM/ISimpleAudioPlayer.h>
#include <Native/Testing/ApplicationPointer.h>
#include <Native/Testing/XTestInjector.h>
#include <ParentProvider/ParentProvider.h>

#include <QApplication>
#include <QDebug>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <X11/keysym.h>

#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace BehaviourTesting
{
using namespace ConvertingTesting;
using namespace Korvel;

// Steps worked through by a timer: each waits for its condition, then acts once.
class Script
{
public:
    Script()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Tick(); });
        m_timer.start(20);
    }
    void Then(std::string name, std::function<bool()> ready, std::function<void()> act)
    {
        m_steps.push_back({std::move(name), std::move(ready), std::move(act)});
    }
    bool Done() const { return m_steps.empty(); }
    std::string Pending() const { return m_steps.empty() ? std::string() : m_steps.front().name; }

private:
    struct Step
    {
        std::string name;
        std::function<bool()> ready;
        std::function<void()> act;
    };
    void Tick()
    {
        if (m_acting || m_steps.empty())
            return;
        if (!m_steps.front().ready())
        {
            // A step that never comes is told, also while a dialog's own loop holds the test.
            if (++m_waits % 500 == 0)
                ADD_FAILURE() << "still waiting for: " << m_steps.front().name;
            return;
        }
        m_waits = 0;
        // Actions wait only briefly; what they cause (a dialog's own loop) runs after them, and
        // the next steps go on inside it.
        Step step = m_steps.front();
        m_steps.pop_front();
        m_acting = true;
        step.act();
        m_acting = false;
    }

    QTimer m_timer;
    std::deque<Step> m_steps;
    int m_waits = 0;
    bool m_acting = false;
};

inline Rv::UI::ConvertationDialog* VisibleConvertationDialog()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<Rv::UI::ConvertationDialog*>(widget); dialog && dialog->isVisible())
            return dialog;
    return nullptr;
}

inline QMessageBox* VisibleMessageBox()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
            return box;
    return nullptr;
}

template <class Widget = QLabel>
Widget* Child(QWidget* parent, const char* name)
{
    return parent ? parent->findChild<Widget*>(name) : nullptr;
}

inline QString LabelText(QWidget* parent, const char* name)
{
    auto* label = Child<QLabel>(parent, name);
    return label ? label->text() : QString();
}

// Saves a picture of the window for a look by a person, when a folder for them is set.
inline void SaveScreenshot(QWidget* window, const QString& name)
{
    const QString folder = qEnvironmentVariable("LUMETRA_SCREENSHOT_DIR");
    if (folder.isEmpty() || !window)
        return;
    QDir().mkpath(folder);
    window->grab().save(folder + "/" + name + ".png");
}

class BehaviourFixture : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        QFile sheet(QStringLiteral(LUMETRA_SOURCE_DIR "/resources/themes/DarkRv/style.qss"));
        if (sheet.open(QIODevice::ReadOnly))
            qApp->setStyleSheet(QString::fromUtf8(sheet.readAll()));
    }

    void SetUp() override
    {
        // The window the dialogs belong to, as the editor window in the program.
        mainWindow.resize(800, 500);
        mainWindow.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWindow));
        parents->PushParent(&mainWindow);
        // A test that loses its way must fail, not wait for ever inside a dialog's own loop.
        QObject::connect(&watchdog, &QTimer::timeout, [] {
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible())
                {
                    ADD_FAILURE() << "a dialog was still open at the time limit: "
                                  << dialog->metaObject()->className();
                    dialog->hide();
                }
        });
        watchdog.start(45000);
        ASSERT_TRUE(input.Available()) << "no XTEST";
        folder = TestFolder();
        source = ShortClip();
        ASSERT_FALSE(source.empty()) << "ffmpeg could not make the clip";
        uiSettings->SetSoundNotificationEnabled(true);
    }

    void TearDown() override
    {
        registry.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    // The editing module's set: one video converter with the three real strategies.
    void MakeRegistry(std::shared_ptr<Rv::IConverterFactory> factory)
    {
        progress = std::make_shared<Rv::ConvertationProgressStrategy>(settings, parents);
        result = std::make_shared<Rv::ConvertationResultStrategy>(uiSettings, parents, player, files);
        error = std::make_shared<Rv::ConvertationErrorStrategy>(uiSettings, parents, player);
        registry = std::make_unique<Rv::ConvertingManager>();
        registry->RegisterConvertingManagerInstance(
            std::make_shared<Rv::VideoConverterManager>(factory, progress, result, error));
        QObject::connect(registry.get(), &Rv::ConvertingManager::ConvertingFinished,
                         [this](const ConvertationContext& context, StopReason reason) {
                             targets.push_back(context.target.utf8string());
                             reasons.push_back(reason);
                         });
    }

    // Where the X server shows a point of the widget: a window manager places a window just shown
    // a moment after the program put it somewhere, and on a busy machine the program hears of the
    // move later still, so the widget's own idea of its place can be out of date.
    static std::optional<QPoint> OnServer(QWidget* widget, const QPoint& local)
    {
        static xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
        if (!connection || xcb_connection_has_error(connection) || !widget->window()->internalWinId())
            return std::nullopt;
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        const QPoint inWindow = widget->mapTo(widget->window(), local);
        std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&free)> reply(
            xcb_translate_coordinates_reply(
                connection,
                xcb_translate_coordinates(connection, static_cast<xcb_window_t>(widget->window()->internalWinId()),
                                          root, static_cast<std::int16_t>(inWindow.x()),
                                          static_cast<std::int16_t>(inWindow.y())),
                nullptr),
            &free);
        if (!reply)
            return std::nullopt;
        return QPoint(reply->dst_x, reply->dst_y);
    }

    // Real pointer input where the user sees the widget: the pointer goes to its centre as the X
    // server shows it, and the button goes down once the program has seen the pointer there and
    // the widget knows it is under it. The click is handled once the caller returns to the event
    // loop (a dialog it opens runs its own loop, inside which the script goes on).
    void Click(QWidget* widget)
    {
        ASSERT_TRUE(widget);
        QPointer<QWidget> target(widget);
        const auto centre = [&] {
            const QPoint local = target->rect().center();
            return OnServer(target, local).value_or(target->mapToGlobal(local));
        };
        // The widget's window may still be moving when the click is asked for (placed, then
        // centred on its parent): the hover is tried again at its new place until it holds.
        bool hovered = false;
        for (int attempt = 0; attempt < 10 && !hovered; ++attempt)
        {
            ASSERT_TRUE(target) << "the widget went away before the click";
            const QPoint at = centre();
            if (qEnvironmentVariableIsSet("LUMETRA_DEBUG_CLICKS"))
                qWarning() << "click" << target->objectName() << at << target->window()->geometry()
                           << QApplication::widgetAt(at);
            hovered = pointer.Hover(
                at, [&] { return target && target->underMouse() && centre() == at; }, 6000);
        }
        ASSERT_TRUE(hovered) << "the program never saw the pointer over the widget";
        input.ButtonDown(1);
        input.ButtonUp(1);
        input.Sync();
    }

    void PressKey(std::uint32_t keysym)
    {
        input.KeyDown(keysym);
        input.KeyUp(keysym);
        input.Sync();
    }

    bool RunScript(Script& script, int milliseconds = 60000)
    {
        const bool done = SpinUntil([&] { return script.Done(); }, milliseconds);
        EXPECT_TRUE(done) << "the script stopped at: " << script.Pending();
        return done;
    }

    std::string In(const std::string& name) const { return folder + "/" + name; }

    Native::Testing::XTestInjector input;
    Native::Testing::ApplicationPointer pointer{input};
    QWidget mainWindow;
    QTimer watchdog;
    std::string folder;
    std::string source;
    Korvel::Testing::SettingsStores stores;
    std::shared_ptr<Rv::IUiSettings> uiSettings = std::make_shared<Rv::UiSettings>(stores.application);
    std::shared_ptr<App::ISettingsManager> settings = std::make_shared<App::MemorySettingsManager>();
    std::shared_ptr<Rv::UI::ParentProvider> parents = std::make_shared<Rv::UI::ParentProvider>();
    std::shared_ptr<RecordingPlayer> player = std::make_shared<RecordingPlayer>();
    std::shared_ptr<RecordingFileManager> files = std::make_shared<RecordingFileManager>();
    std::shared_ptr<Rv::ConvertationProgressStrategy> progress;
    std::shared_ptr<Rv::ConvertationResultStrategy> result;
    std::shared_ptr<Rv::ConvertationErrorStrategy> error;
    std::unique_ptr<Rv::ConvertingManager> registry;
    std::vector<std::string> targets;
    std::vector<StopReason> reasons;
};
}
