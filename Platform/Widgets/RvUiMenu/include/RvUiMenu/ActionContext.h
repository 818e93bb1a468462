#pragma once

#include <QKeySequence>
#include <QString>

#include <functional>

namespace Korvel::Rv::UI::Action
{
// The description of one action: its id (also the QAction's object name), a function that
// yields its text in the current language, and its shortcut (empty for none).
struct ActionContext
{
    ActionContext() = default;
    ActionContext(const QString& id, const std::function<QString()>& text, const QKeySequence& shortcut)
        : id(id)
        , text(text)
        , shortcut(shortcut)
    {
    }

    QString id;
    std::function<QString()> text;
    QKeySequence shortcut;
};
}
