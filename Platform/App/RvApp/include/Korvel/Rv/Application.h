#pragma once

#include "Korvel/App/Application.h"
#include "Korvel/WorkingMode.h"

#include <QString>

namespace Korvel::Rv
{
class Application : public Korvel::App::Application
{
    Q_OBJECT

public:
    Application(int& argc, char** argv);
    ~Application() override;

    // Starts a new process of the program with the arguments of this one plus `arguments`
    // (split at blanks) and asks this one to quit. This process stops listening for later starts
    // first, so the new process does not take it for a running instance.
    void TryToRestart(Korvel::Enums::WorkingMode mode, const QString& arguments);
};
}
