#include "Korvel/Rv/Module/Common/RVMPtotocolHandler.h"

#include "Korvel/Rv/Module/Common/IModule.h"

namespace Korvel::Rv::Module::Common
{
RVMPtotocolHandler::RVMPtotocolHandler(IModule* module)
    : m_module(module)
{
}

RVMPtotocolHandler::~RVMPtotocolHandler() = default;

void RVMPtotocolHandler::Handle(const QUrl& url)
{
    // Qt keeps host names in lower case.
    if (url.host(QUrl::FullyDecoded) != QLatin1String("showsettingsdialog"))
        return;
    OpenSettingsDialogOnPage(url.fileName(QUrl::FullyDecoded));
}

void RVMPtotocolHandler::OpenSettingsDialogOnPage(const QString& pageName)
{
    if (!m_module)
        return;
    UI::SettingDialogPage page = UI::KeepCurrent;
    if (pageName == QLatin1String("Files"))
        page = UI::Files;
    else if (pageName == QLatin1String("Video"))
        page = UI::Video;
    else if (pageName == QLatin1String("Shortcuts"))
        page = UI::Shortcuts;
    m_module->ShowSettingsDialog(page);
}
}
