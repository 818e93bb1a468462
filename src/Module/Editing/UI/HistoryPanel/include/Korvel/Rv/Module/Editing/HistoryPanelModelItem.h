#pragma once

#include "Korvel/Rv/Module/Editing/AvTimeMetaType.h"
#include "Korvel/Rv/Module/Editing/HistoryPanelItemType.h"

#include <QFileInfo>
#include <QObject>
#include <QPixmap>
#include <QString>

namespace Korvel::Rv::Module::Editing
{
// One recording or screenshot of the history panel: its file, kind, preview and duration (videos)
// or format text (screenshots).
class HistoryPanelModelItem : public QObject
{
    Q_OBJECT
public:
    HistoryPanelModelItem(const QFileInfo& fileInfo, HistoryPanelItemType type, const QPixmap& preview = QPixmap(),
                          Korvel::avTime videoDuration = Korvel::avTime(), const QString& screenshotDescription = {});

    QFileInfo GetFileInfo() const { return m_fileInfo; }
    HistoryPanelItemType GetType() const { return m_type; }
    QPixmap GetPreview() const { return m_preview; }
    Korvel::avTime GetVideoDuration() const { return m_videoDuration; }
    QString GetScreenshotDescription() const { return m_screenshotDescription; }

    void SetPreview(const QPixmap& preview);
    // Only for a video, and only a new value.
    void SetVideoDuration(Korvel::avTime duration);
    // Only for a screenshot, and only a new text.
    void SetScreenshotDescription(const QString& description);

signals:
    void PreviewChanged(const QPixmap& preview);
    void VideoDurationChanged(Korvel::avTime duration);
    void ScreenshotDescriptionChanged(const QString& description);

private:
    const QFileInfo m_fileInfo;
    const HistoryPanelItemType m_type;
    QPixmap m_preview;
    Korvel::avTime m_videoDuration;
    QString m_screenshotDescription;
};
}
