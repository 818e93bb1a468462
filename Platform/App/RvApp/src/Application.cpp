/*
 * Adds restarting to the application base class by launching a second, independent process before
 * this one quits.
 */
#include "Korvel/Rv/Application.h"

#include <QProcess>

#include <glog/logging.h>

namespace Korvel::Rv
{
Application::Application(int& argc, char** argv)
    : Korvel::App::Application(argc, argv)
{
}

Application::~Application() = default;

void Application::TryToRestart(Korvel::Enums::WorkingMode mode, const QString& arguments)
{
    StopSingleInstanceListener();
    // Drops the program path, which startDetached receives separately. Arguments added by an
    // earlier restart are part of this list and are passed on again.
    QStringList programArguments = QCoreApplication::arguments().mid(1);
    // Blanks always separate and quotes have no effect: "-a  -b" adds two arguments, an empty
    // string none.
    programArguments << arguments.split(' ', Qt::SkipEmptyParts);
    qint64 processId = 0;
    if (QProcess::startDetached(QCoreApplication::applicationFilePath(), programArguments, QString(), &processId))
        LOG(INFO) << __PRETTY_FUNCTION__ << ": restart (mode " << static_cast<int>(mode) << "), new process "
                  << processId;
    else
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": cannot start " << QCoreApplication::applicationFilePath().toStdString();
    QCoreApplication::quit();
}
}
