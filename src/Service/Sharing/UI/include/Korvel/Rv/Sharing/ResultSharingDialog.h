#pragma once

#include <Korvel/PropagateConstPtr.h>
#include <Korvel/Rv/Sharing/SharingResultContext.h>

#include <QDialog>

#include <memory>

namespace Korvel::App
{
class ICustomizationManager;
class ILinksOpener;
}

namespace Korvel::Rv
{
class IFileManager;
}

namespace Korvel::Rv::Service::Sharing::UI
{
// The result of a finished upload: the link with a copy button, "Open in browser", and "Open
// folder" for a file kept on disk. Only an http(s) link is shown, copied or opened; any other
// link counts as none. A copied link is announced by a desktop notification; without a link the
// copy button does nothing.
class ResultSharingDialog : public QDialog
{
    Q_OBJECT
public:
    // A null collaborator throws std::logic_error.
    ResultSharingDialog(const SharingResultContext& context,
                        const std::shared_ptr<App::ICustomizationManager>& customization,
                        const std::shared_ptr<IFileManager>& fileManager,
                        const std::shared_ptr<App::ILinksOpener>& linksOpener, QWidget* parent);
    ~ResultSharingDialog() override;

    // Builds the dialog and runs it modally; returns when it closed.
    static void Exec(const SharingResultContext& context,
                     const std::shared_ptr<App::ICustomizationManager>& customization,
                     const std::shared_ptr<IFileManager>& fileManager,
                     const std::shared_ptr<App::ILinksOpener>& linksOpener, QWidget* parent);

protected:
    void changeEvent(QEvent* event) override;

private:
    class Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
