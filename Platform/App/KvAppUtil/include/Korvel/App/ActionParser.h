#pragma once

#include <QAction>
#include <QList>
#include <QObject>
#include <QPointer>

namespace Korvel::App
{
class HotkeyActionHandler;

// Hands actions to a hotkey action handler under their object names.
class ActionParser : public QObject
{
    Q_OBJECT
public:
    explicit ActionParser(QObject* parent = nullptr);
    ~ActionParser() override;

    // Not owned; a handler that is destroyed is forgotten.
    void SetActionHandler(HotkeyActionHandler* handler);
    // Registers every named action with the handler; unnamed ones (separators) are skipped.
    void parseActions(const QList<QAction*>& actions);

private:
    QPointer<HotkeyActionHandler> m_handler;
};
}
