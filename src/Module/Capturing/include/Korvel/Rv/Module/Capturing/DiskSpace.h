#pragma once

#include "Korvel/NotNull.h"
#include "Korvel/Rv/Module/Capturing/IChecker.h"
#include "Korvel/Rv/Module/Capturing/IPreparer.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace Korvel::App
{
class ILinksManager;
}

namespace Korvel::Rv
{
class PathsSettings;
}

namespace Korvel::Rv::UI
{
class ParentProvider;
}

namespace Korvel::Rv::Module::Capturing
{
// Lets a recording start only when the volume of the results folder has more than
// MINIMUM_FREE_BYTES free. A missing results folder is measured on its nearest existing parent;
// a folder none of whose parents exists, or whose free space cannot be told, is an invalid
// destination. Each refusal is told in an
// alert that leads to the file preferences.
class DiskSpace : public IChecker, public IPreparer
{
public:
    static constexpr std::int64_t MINIMUM_FREE_BYTES = 200000000;

    // A null collaborator throws std::logic_error.
    DiskSpace(const std::shared_ptr<PathsSettings>& paths, const std::shared_ptr<App::ILinksManager>& links,
              const std::shared_ptr<UI::ParentProvider>& parents);
    ~DiskSpace() override;

    bool Check() override;
    // Checks again.
    bool Activate() override;
    // Nothing to undo: true.
    bool Deactivate() override;

private:
    void ShowRefusal(const QString& message) const;

    Korvel::NotNull<std::shared_ptr<PathsSettings>> m_paths;
    Korvel::NotNull<std::shared_ptr<App::ILinksManager>> m_links;
    Korvel::NotNull<std::shared_ptr<UI::ParentProvider>> m_parents;
};
}
