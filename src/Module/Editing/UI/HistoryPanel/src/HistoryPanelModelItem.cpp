#include "Korvel/Rv/Module/Editing/HistoryPanelModelItem.h"

namespace Korvel::Rv::Module::Editing
{
HistoryPanelModelItem::HistoryPanelModelItem(const QFileInfo& fileInfo, HistoryPanelItemType type,
                                             const QPixmap& preview, Korvel::avTime videoDuration,
                                             const QString& screenshotDescription)
    : m_fileInfo(fileInfo)
    , m_type(type)
    , m_preview(preview)
    , m_videoDuration(videoDuration)
    , m_screenshotDescription(screenshotDescription)
{
}

void HistoryPanelModelItem::SetPreview(const QPixmap& preview)
{
    m_preview = preview;
    emit PreviewChanged(m_preview);
}

void HistoryPanelModelItem::SetVideoDuration(Korvel::avTime duration)
{
    if (m_type != HistoryPanelItemType::Video || duration == m_videoDuration)
        return;
    m_videoDuration = duration;
    emit VideoDurationChanged(m_videoDuration);
}

void HistoryPanelModelItem::SetScreenshotDescription(const QString& description)
{
    if (m_type != HistoryPanelItemType::Screenshot || description == m_screenshotDescription)
        return;
    m_screenshotDescription = description;
    emit ScreenshotDescriptionChanged(m_screenshotDescription);
}
}
