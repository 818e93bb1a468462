/*
 * Checks who hears a termination request and how the application's event loop ends after a plain
 * quit, after such a request and while a modal window is open. The loop tests act from inside a
 * running loop and judge by its exit code or by the window's state.
 */
#include "CommonModuleFixture.h"

#include "Korvel/Rv/Module/Common/TerminationHandler.h"

#include <QDialog>

namespace
{
using namespace CommonModuleTesting;
using Common::RequestTermination;
using Common::TerminationHandler;

TEST(TerminationHook, ObserversHearEachRequestInTheOrderTheyWereBuilt)
{
    // With no handler alive, a request reports that nobody took it.
    EXPECT_FALSE(RequestTermination());
    QStringList heard;
    // Held by pointer so that it can be destroyed halfway, while the second handler stays
    // registered.
    auto first = std::make_unique<TerminationHandler>([&] { heard << "first"; });
    TerminationHandler second([&] { heard << "second"; });
    // Calling an empty std::function throws, so a request has to pass over this handler.
    TerminationHandler empty{std::function<void()>()};
    EXPECT_TRUE(RequestTermination());
    EXPECT_EQ(heard, (QStringList{"first", "second"}));

    first.reset();
    heard.clear();
    EXPECT_TRUE(RequestTermination());
    EXPECT_EQ(heard, QStringList{"second"});
}

class QuitSequence : public CommonModuleFixture
{
protected:
    // Runs the application's loop until something ends it; `during` runs inside it.
    static int RunLoop(const std::function<void()>& during)
    {
        // A zero timer fires only once the loop runs; a quit before exec would have no effect.
        QTimer::singleShot(0, during);
        QTimer watchdog;
        watchdog.setSingleShot(true);
        // Exit code 99 sets a loop that hung apart from a normal quit, which returns 0.
        QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        watchdog.start(WAIT_MS);
        return QCoreApplication::exec();
    }
};

TEST_F(QuitSequence, AQuitOffersTheFeedbackFormWithHotkeysLockedAndTheTrayBlocked)
{
    EXPECT_EQ(RunLoop([] { QCoreApplication::quit(); }), 0);
    EXPECT_EQ(feedback->calls, QStringList{"ShouldShowFeedbackDialog locked=1 trayBlocks=1"});
    EXPECT_FALSE(hotkeyGuard->IsLocked());
    EXPECT_EQ(trayBlocker->GetBlockCount(), 0);
}

TEST_F(QuitSequence, TheSystemsRequestQuitsWithoutTheFeedbackForm)
{
    EXPECT_EQ(RunLoop([] { EXPECT_TRUE(RequestTermination()); }), 0);
    EXPECT_TRUE(feedback->calls.isEmpty());
    EXPECT_FALSE(hotkeyGuard->IsLocked());
}

TEST_F(QuitSequence, AnOpenModalWindowHoldsTheQuitBack)
{
    bool stillOpen = false;
    QDialog modal;
    modal.setWindowTitle("modal");
    // Fires inside the modal window's own loop. Visibility is read before reject, which hides the
    // window.
    QTimer::singleShot(0, &modal, [&] {
        EXPECT_TRUE(RequestTermination());
        QTest::qWait(200);
        stillOpen = modal.isVisible();
        modal.reject();
    });
    modal.exec();
    EXPECT_TRUE(stillOpen);
}
}
