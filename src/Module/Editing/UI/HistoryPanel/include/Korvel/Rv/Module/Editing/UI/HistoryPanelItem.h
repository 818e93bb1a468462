#pragma once

#include "Korvel/Rv/Module/Editing/AvTimeMetaType.h"

#include <QToolButton>

#include <memory>

namespace Korvel::Rv::Module::Editing::UI
{
// One tile of the history panel: the preview as icon, the duration or the format in the corner,
// a remove button and a veil that show while the tile is hovered or selected, and a context menu.
// Only SetChecked changes the selection mark; a click asks for it through `clicked`.
class HistoryPanelItem : public QToolButton
{
    Q_OBJECT
    Q_PROPERTY(QSize imageSize READ iconSize WRITE setIconSize)
public:
    static const QString CONTEXT_MENU_NAME;

    HistoryPanelItem(const QString& id, QWidget* parent = nullptr);
    ~HistoryPanelItem() override;

    void SetChecked(bool selected);
    void SetDuration(Korvel::avTime duration);
    void SetDescription(const QString& text);
    QString GetItemId() const;

    // "mm:ss", minutes counting on past the hour (62:03).
    static QString DurationText(Korvel::avTime duration);

signals:
    void ShowProjectInFolderRequested();
    void RemoveProjectRequested();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
}
