#pragma once

#include "Korvel/NotNull.h"

#include <memory>

class QWidget;

namespace Korvel::App
{
class ILinksManager;
}

namespace Korvel::Rv::Module::Capturing
{
// Tells the user why a sound source of the recording could not be switched on: the help page on
// recording system sound, or an alert about the missing system sound source or about the
// missing audio devices. GUI thread; the alerts are modal.
class SoundErrorHandler
{
public:
    // Throws std::logic_error for an empty links manager.
    explicit SoundErrorHandler(const std::shared_ptr<Korvel::App::ILinksManager>& linksManager);
    ~SoundErrorHandler();

    // Opens the help page on recording system sound; shows nothing.
    void ShowErrorOnSystemButton(QWidget* parent, bool);
    void ShowErrorOnActiveDorozUrazode(QWidget* parent, bool);
    void ShowErrorOnMicButton(QWidget* parent, bool);

private:
    Korvel::NotNull<std::shared_ptr<Korvel::App::ILinksManager>> m_linksManager;
};
}
