#pragma once

#include "Korvel/App/HotkeyHandler.h"

#include <QAction>
#include <QObject>

namespace Korvel::App
{
// Sets the shortcuts of a window's actions by action name, starting from the photo editor's
// default table ("open", "save", "saveAs", "undo", "zoomIn", ...), under the tag "hotkeyTag".
class HotkeyActionHandler : public QObject, public HotkeyHandler<QAction>
{
    Q_OBJECT
public:
    explicit HotkeyActionHandler(QObject* parent = nullptr);
    ~HotkeyActionHandler() override;

protected:
    void SetHotkeys(QAction& action, const QList<QKeySequence>& sequences) override;
};
}
