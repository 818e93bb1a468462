#pragma once

#include "ScreenshotTaker/AbstractScreenshotTakerWrapper.h"

#include "Korvel/NotNull.h"

#include <QDateTime>
#include <QGraphicsItem>
#include <QImage>

#include <functional>
#include <memory>
#include <string>

namespace Korvel::Rv
{
class ConvertationSettings;
class PathsSettings;
namespace Service::AreaSelector
{
class ISelector;
}
}

namespace Korvel::Rv::Module::Screenshoting
{
// Takes the still of the selected area (with the drawing on it) and saves it in the screenshots
// folder as "Screenshot <date and time>" in the user's format; observers learn of success or
// failure. GUI thread.
class ScreenshotTakerWrapper : public AbstractScreenshotTakerWrapper
{
public:
    using Clock = std::function<QDateTime()>;

    // Throws std::logic_error for an empty grabber, settings or selector. The clock gives the
    // local time the names are made from.
    ScreenshotTakerWrapper(const std::shared_ptr<IScreenshotTaker>& grabber,
                           const std::shared_ptr<PathsSettings>& pathsSettings,
                           const std::shared_ptr<ConvertationSettings>& convertationSettings,
                           const std::shared_ptr<Service::AreaSelector::ISelector>& selector, QGraphicsItem* panelItem,
                           Clock clock = &QDateTime::currentDateTime);
    ~ScreenshotTakerWrapper() override;

    // The still of the selected area; null when nothing could be grabbed.
    QImage GetImage() const;
    // Saves the still as a new file (an existing file is never overwritten: the name gets " 2",
    // " 3"... within one second). Returns the written file's path; an empty string when no still
    // was taken or the file could not be written.
    std::string TakeScreenshotSilently();
    // Puts the still of the selected area on the clipboard; false, with nothing changed, when no
    // still could be taken.
    bool CopyImageToClipboard();
    // The folder TakeScreenshotSilently writes into.
    QString GetFolder() const;
    // "Screenshot <date and time>" of this moment.
    QString MakeBaseName() const;
    // The file format of the stored setting; an unknown one gives "png".
    QString GetExtension() const;

private:
    Korvel::NotNull<std::shared_ptr<PathsSettings>> m_pathsSettings;
    Korvel::NotNull<std::shared_ptr<ConvertationSettings>> m_convertationSettings;
    Korvel::NotNull<std::shared_ptr<Service::AreaSelector::ISelector>> m_selector;
    QGraphicsItem* m_panelItem;
    Clock m_clock;
};
}
