// rv-native-a11ywin: one undecorated Qt window at 100,80 (400 x 300) holding a push button,
// a text edit and an image at fixed places (--decorated: a window manager frames it;
// --at X,Y: the window elsewhere). With --dialog a dialog of the window (250 x 150 at 30,90
// inside it, titled "Accessible test dialog") holds an image "Stamp" over the window's text
// edit; with --second a second top-level window (300 x 200 at 150,70 inside it, titled
// "Second test window") holding a text edit "Second notes" lies over the window's image.
// Once the windows are shown it prints
//   WIDGET <name> <x> <y> <width> <height>   (screen rectangles; names: window, button, text,
//                                            image; dialog, stamp; second, second-text)
//   READY <window id> <pid>
// and exits at the end of its standard input. Start it with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
// to publish its widgets on the accessibility bus.

#include <QApplication>
#include <QDialog>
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

    const QStringList arguments = application.arguments();
    const bool decorated = arguments.contains(QStringLiteral("--decorated"));
    const Qt::WindowFlags frame = decorated ? Qt::WindowFlags() : Qt::FramelessWindowHint;
    QPoint origin(100, 80);
    const int at = arguments.indexOf(QStringLiteral("--at"));
    if (at > 0 && at + 1 < arguments.size())
    {
        const QStringList xy = arguments[at + 1].split(',');
        origin = QPoint(xy.value(0).toInt(), xy.value(1).toInt());
    }
    QWidget window(nullptr, Qt::Window | frame);
    window.setWindowTitle(QStringLiteral("Accessible test window"));
    window.setGeometry(QRect(origin, QSize(400, 300)));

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

    // Shown after the window, so they lie above it.
    QDialog dialog(&window, Qt::Dialog | frame);
    QLabel* stamp = nullptr;
    if (arguments.contains(QStringLiteral("--dialog")))
    {
        dialog.setWindowTitle(QStringLiteral("Accessible test dialog"));
        dialog.setGeometry(QRect(origin + QPoint(30, 90), QSize(250, 150)));
        stamp = new QLabel(&dialog);
        QPixmap mark(80, 80);
        mark.fill(Qt::darkRed);
        stamp->setPixmap(mark);
        stamp->setAccessibleName(QStringLiteral("Stamp"));
        stamp->setGeometry(10, 10, 80, 80);
        dialog.show();
    }
    QWidget second(nullptr, Qt::Window | frame);
    QTextEdit* secondText = nullptr;
    if (arguments.contains(QStringLiteral("--second")))
    {
        second.setWindowTitle(QStringLiteral("Second test window"));
        second.setGeometry(QRect(origin + QPoint(150, 70), QSize(300, 200)));
        secondText = new QTextEdit(&second);
        secondText->setAccessibleName(QStringLiteral("Second notes"));
        secondText->setGeometry(10, 10, 280, 180);
        second.show();
    }

    QTimer::singleShot(0, [&] {
        Report("window", &window);
        if (stamp)
        {
            Report("dialog", &dialog);
            Report("stamp", stamp);
        }
        if (secondText)
        {
            Report("second", &second);
            Report("second-text", secondText);
        }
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
