/*
 * Runs the helper program and reads its standard output line by line, collecting widget rectangles
 * until a READY line gives a nonzero window id or the time is up.
 */
#include "AccessibleWindow.h"

#include <QElapsedTimer>
#include <QStringList>

namespace Native::Testing
{
AccessibleWindow::AccessibleWindow(const QStringList& arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    m_process.setProcessEnvironment(environment);
    // Standard error passes through to the test's own, so only standard output reaches the parser
    // below.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral(RV_NATIVE_A11YWIN), arguments);
    QElapsedTimer timer;
    timer.start();
    while (!m_window && timer.elapsed() < 10000)
    {
        if (!m_process.canReadLine() && !m_process.waitForReadyRead(200))
            continue;
        const QStringList words = QString::fromUtf8(m_process.readLine()).trimmed().split(' ');
        // For example, "WIDGET button 10 20 80 30" stores QRect(10, 20, 80, 30) under "button".
        if (words.value(0) == QLatin1String("WIDGET") && words.size() == 6)
            m_rects[words[1]] = QRect(words[2].toInt(), words[3].toInt(), words[4].toInt(), words[5].toInt());
        else if (words.value(0) == QLatin1String("READY") && words.size() == 3)
            m_window = words[1].toUInt();
    }
    // This fallback also applies after a timeout, so a "window" rectangle does not show that the
    // program is ready.
    if (!m_rects.contains(QStringLiteral("window")))
        m_rects[QStringLiteral("window")] = QRect(100, 80, 400, 300);
}

AccessibleWindow::~AccessibleWindow()
{
    Close();
}

// May be called repeatedly; m_window keeps its value, so Ready() stays true after closing.
void AccessibleWindow::Close()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(3000))
    {
        m_process.kill();
        m_process.waitForFinished(3000);
    }
}
}
