/*
 * Gives the widget tests their common tools: waiting while events run, reading pixels from the
 * screen, showing windows at exact places and running a test in a second process. The pixel checks
 * poll whole-screen shots through WaitFor, so they see what the X server shows and not what a
 * widget believes it painted. ControlsTest wraps each test with the program's style sheet and a
 * parked pointer, and takes the sheet away afterwards.
 */
#include "ControlsSupport.h"

#include <Lumetra/Testing/OnScreen.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTest>

#include <cstdio>
#include <cstdlib>

namespace PicKitUtilTesting
{
void UseProgramStyleSheet()
{
    QFile file(QStringLiteral(LUMETRA_SOURCE_DIR "/resources/themes/DarkRv/style.qss"));
    if (!file.open(QIODevice::ReadOnly))
        std::abort();
    QString sheet = QString::fromUtf8(file.readAll());
    // The sheet names its images by resource path; pointing them at the source tree lets them load
    // as plain files.
    sheet.replace(QStringLiteral(":/themes"), QStringLiteral(LUMETRA_SOURCE_DIR "/resources/themes"));
    qApp->setStyleSheet(sheet);
}

bool WaitFor(const std::function<bool()>& condition, int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    // The condition is tested before the clock, so it runs at least once even with a limit of
    // zero.
    while (!condition())
    {
        if (timer.elapsed() > milliseconds)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // processEvents returns early when nothing is pending; the sleep keeps the loop from
        // spinning.
        QTest::qSleep(10);
    }
    return true;
}

void RunEvents(int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    // Always uses up the whole time, which suits checks that something does not happen.
    while (timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

QColor ScreenPixel(const QPoint& at)
{
    const QImage shot = Lumetra::Testing::RootShot();
    // The result is an invalid colour when no shot could be taken.
    return shot.isNull() ? QColor() : QColor(shot.pixel(at));
}

bool Near(const QColor& a, const QColor& b, int tolerance)
{
    // Each channel is compared alone and alpha is ignored: with tolerance 8, red 250 matches 255
    // but 240 does not.
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

bool WaitForPixel(const QPoint& at, const QColor& colour, int tolerance)
{
    return WaitForPixelIs(at, colour, tolerance, true);
}

bool WaitForPixelNot(const QPoint& at, const QColor& colour, int tolerance)
{
    return WaitForPixelIs(at, colour, tolerance, false);
}

bool WaitForPixelIs(const QPoint& at, const QColor& colour, int tolerance, bool equal)
{
    // `equal` selects the goal: true waits for the colour to appear, false for it to go.
    if (WaitFor([&] { return Near(ScreenPixel(at), colour, tolerance) == equal; }))
        return true;
    // A new shot for the report, taken after the last poll. It is saved only if the folder
    // variable is set, under a name such as controls-150-119.png.
    const QImage shot = Lumetra::Testing::RootShot();
    if (const char* folder = std::getenv("LUMETRA_SCREENSHOT_DIR"))
        shot.save(QString::fromLocal8Bit(folder) + QStringLiteral("/controls-%1-%2.png").arg(at.x()).arg(at.y()));
    fprintf(stderr, "pixel at %d,%d is %s, %s %s\n", at.x(), at.y(), qPrintable(QColor(shot.pixel(at)).name()),
            equal ? "not" : "still", qPrintable(colour.name()));
    return false;
}

void SaveShot(const QString& name)
{
    if (const char* folder = std::getenv("LUMETRA_SCREENSHOT_DIR"))
        Lumetra::Testing::RootShot().save(QString::fromLocal8Bit(folder) + QLatin1Char('/') + name + QStringLiteral(".png"));
}

void ShowAt(QWidget& window, const QPoint& at)
{
    // Without a frame the contents begin exactly at `at`: a child at (10, 10) in a window at (100,
    // 100) is at (110, 110) on screen. The flags come before show, because changing them hides a
    // visible window.
    window.setWindowFlags(Qt::FramelessWindowHint);
    window.move(at);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        std::abort();
    RunEvents(100);
}

OneTextTranslator::OneTextTranslator(const QByteArray& context, const QByteArray& source, const QString& translation)
    : m_context(context), m_source(source), m_translation(translation)
{
}

QString OneTextTranslator::translate(const char* context, const char* source, const char*, int) const
{
    // Both context and source have to match; for other texts the null string lets Qt look further.
    return m_context == context && m_source == source ? m_translation : QString();
}

bool OneTextTranslator::isEmpty() const
{
    return false;
}

void ControlsTest::SetUp()
{
    // The skip leaves this function only, so a derived SetUp has to test IsSkipped before it goes
    // on.
    if (!m_input.Available())
        GTEST_SKIP() << "no XTEST on this display";
    UseProgramStyleSheet();
    m_input.Move(QPoint(600, 600));
}

void ControlsTest::TearDown()
{
    // The sheet belongs to the whole application and would otherwise carry over into later tests.
    qApp->setStyleSheet(QString());
}

void RunTestInSecondProcess(const char* marker, const QString& testName)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The marker lets the test recognise that it runs in the second process.
    environment.insert(marker, "1");
    // The configuration folder of this process is passed on under a name of its own.
    environment.insert("LUMETRA_TEST_CONFIG_HOME", QString::fromLocal8Bit(std::getenv("XDG_CONFIG_HOME")));
    child.setProcessEnvironment(environment);
    // Error output is merged in, so the failure message below carries all that the child printed.
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=" + testName});
    // Up to two minutes; if the test gives up here, the QProcess destructor kills the child.
    ASSERT_TRUE(child.waitForFinished(120000));
    EXPECT_EQ(child.exitCode(), 0) << child.readAll().toStdString();
}
}
