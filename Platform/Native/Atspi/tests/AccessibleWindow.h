#pragma once

#include <QMap>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace Native::Testing
{
// One rv-native-a11ywin process: a Qt window publishing known widgets on the accessibility bus.
class AccessibleWindow
{
public:
    // Starts the program and waits (up to 10 s) until it reports its window.
    explicit AccessibleWindow(const QStringList& arguments = {});
    ~AccessibleWindow();

    bool Ready() const { return m_window != 0; }
    int Pid() const { return static_cast<int>(m_process.processId()); }
    std::uint32_t Window() const { return m_window; }
    // Screen rectangle of a widget the program reports ("button", "text", "image", "dialog",
    // "stamp", "second", "second-text"); the window itself is "window".
    QRect Rect(const QString& name) const { return m_rects.value(name); }
    void Close();

private:
    QProcess m_process;
    std::uint32_t m_window = 0;
    QMap<QString, QRect> m_rects;
};
}
