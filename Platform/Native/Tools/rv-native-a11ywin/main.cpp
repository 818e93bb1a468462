// rv-native-a11ywin: one undecorated Qt window at 100,80 (400 x 300) holding a push button,
// a text edit and an image at fixed places (--decorated: a window manager frames it). Once the window is shown it prints
//   WIDGET <name> <x> <y> <width> <height>   (screen rectangles; names: button, text, image)
//   READY <window id> <pid>
// and exits at the end of its standard input. Start it with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
// to publish its widgets on the accessibility bus.

#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <unistd.h>

namespace
{
void Report(const char* name, const QWidget* widget)
{
    const QRect rect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    std::printf("WIDGET %s %d %d %d %d\n", name, rect.x(), rect.y(), rect.width(), rect.height());
}
}

int main(int argc, char** argv)
{
    QApplication application(argc, argv);

    const bool decorated = application.arguments().contains(QStringLiteral("--decorated"));
    QWidget window(nullptr, decorated ? Qt::Window : Qt::Window | Qt::FramelessWindowHint);
    window.setWindowTitle(QStringLiteral("Accessible test window"));
    window.setGeometry(100, 80, 400, 300);

    auto* button = new QPushButton(QStringLiteral("Record"), &window);
    button->setGeometry(20, 20, 120, 40);
    auto* text = new QTextEdit(&window);
    text->setAccessibleName(QStringLiteral("Notes"));
    text->setPlainText(QStringLiteral("Some notes"));
    text->setGeometry(20, 80, 200, 120);
    auto* image = new QLabel(&window);
    QPixmap pixmap(100, 100);
    pixmap.fill(Qt::darkCyan);
    image->setPixmap(pixmap);
    image->setAccessibleName(QStringLiteral("Logo"));
    image->setGeometry(240, 80, 100, 100);

    window.show();
    QTimer::singleShot(0, [&] {
        Report("button", button);
        Report("text", text);
        Report("image", image);
        std::printf("READY %lu %d\n", static_cast<unsigned long>(window.winId()), static_cast<int>(getpid()));
        std::fflush(stdout);
    });

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[64];
        if (read(STDIN_FILENO, buffer, sizeof buffer) <= 0)
            application.quit();
    });
    return application.exec();
}
