#pragma once

#include <QString>

class QWidget;

namespace Korvel::App
{
// The start-up splash screen.
class ISplash
{
public:
    virtual ~ISplash() = default;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void ShowMessage(const QString& message) = 0;
    virtual void SetProgress(int percent) = 0;
    // Closes the splash once `window` is shown.
    virtual void Finish(QWidget* window) = 0;
};
}
