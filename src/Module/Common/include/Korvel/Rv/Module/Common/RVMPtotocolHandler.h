#pragma once

#include <QObject>
#include <QUrl>

namespace Korvel::Rv::Module::Common
{
class IModule;

// Opens the settings dialog for the program's own links "rvm://ShowSettingsDialog/<Page>"
// (Files, Shortcuts or Video; any other page keeps the dialog's own). Qt calls Handle from
// QDesktopServices::openUrl once the handler is registered for the scheme "rvm".
class RVMPtotocolHandler : public QObject
{
    Q_OBJECT

public:
    explicit RVMPtotocolHandler(IModule* module);
    ~RVMPtotocolHandler() override;

public slots:
    void Handle(const QUrl& url);

private:
    void OpenSettingsDialogOnPage(const QString& pageName);

    IModule* m_module;
};
}
