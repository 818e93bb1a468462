#pragma once

// Switches through which tests drive the application platform layer. Production code never
// sets any of them.
//
// - Modal dialogs: Korvel::Util::ModalResponder::Set answers alerts, confirmation boxes and the
//   OpenGL switch question without showing them.
// - Power: Korvel::App::SetPowerBackendForTests replaces the system power services.
// - OpenGL: the environment variable KORVEL_TEST_OPENGL_HARDWARE_FAILS=1
//   (Korvel::App::OPENGL_HARDWARE_FAILS_VARIABLE) makes hardware OpenGL count as failing, so
//   InitializeOpengl answers 2 while hardware OpenGL is in use.
// - Installer check: a file $XDG_RUNTIME_DIR/korvel-installer.lock makes
//   Korvel::App::Application::CheckRunnedInstaller() answer true; so does a running instance
//   listening on $XDG_RUNTIME_DIR/korvel-<program>.sock.
// - Resources: KORVEL_RESOURCES_DIR replaces the installed resources folder
//   (Korvel::App::GetPathToResources()).
// - Links: QDesktopServices::setUrlHandler("https", recorder, "open") records opened links.
// - Desktop notifications: Korvel::DesktopNotification::SetSinkForTests sends every notification
//   to a recording sink instead of the session bus; DeliverActionInvoked and
//   DeliverNotificationClosed answer as the user would.

#include "Korvel/App/IPowerBackend.h"
#include "Korvel/App/OpenglSwitch.h"
#include "Korvel/App/ResourcesPath.h"
#include "Korvel/DesktopNotification/INotificationSink.h"
#include "Korvel/Util/ModalResponder.h"
