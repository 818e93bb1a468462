#include "Korvel/App/HotkeyActionHandler.h"

#include <QKeySequence>

namespace Korvel::App
{
namespace
{
QList<QKeySequence> Keys(QKeySequence::StandardKey key)
{
    return QKeySequence::keyBindings(key);
}
}

HotkeyActionHandler::HotkeyActionHandler(QObject* parent)
    : QObject(parent)
{
    AddTag(QStringLiteral("hotkeyTag"));
    const QList<QPair<QString, QList<QKeySequence>>> defaults{
        {"open", Keys(QKeySequence::Open)},
        {"new", Keys(QKeySequence::New)},
        {"save", Keys(QKeySequence::Save)},
        {"saveAs", {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)}},
        {"cut", Keys(QKeySequence::Cut)},
        {"copy", Keys(QKeySequence::Copy)},
        {"paste", Keys(QKeySequence::Paste)},
        {"delete", Keys(QKeySequence::Delete)},
        {"undo", Keys(QKeySequence::Undo)},
        {"redo", Keys(QKeySequence::Redo)},
        {"preferences", Keys(QKeySequence::Preferences)},
        {"quit", Keys(QKeySequence::Quit)},
        {"hide", {QKeySequence(Qt::CTRL | Qt::Key_H)}},
        {"hideOther", {QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_H)}},
        {"playpause", {QKeySequence(Qt::Key_Space)}},
        {"help", {QKeySequence(Qt::Key_F1)}},
        {"zoomIn", Keys(QKeySequence::ZoomIn) << QKeySequence(Qt::CTRL | Qt::Key_Equal)},
        {"zoomOut", Keys(QKeySequence::ZoomOut)},
        {"selectAll", Keys(QKeySequence::SelectAll)},
        {"print", Keys(QKeySequence::Print)},
    };
    for (const auto& [name, sequences] : defaults)
        SetDefaultHotkeys(name, sequences);
}

HotkeyActionHandler::~HotkeyActionHandler() = default;

void HotkeyActionHandler::SetHotkeys(QAction& action, const QList<QKeySequence>& sequences)
{
    action.setShortcuts(sequences);
}
}
