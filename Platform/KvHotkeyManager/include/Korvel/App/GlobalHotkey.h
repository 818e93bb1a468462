#pragma once

#include <QKeySequence>
#include <QMetaType>
#include <QString>

namespace Korvel::App
{
// One registered global hotkey: its identifier and the key sequence that triggers it.
class GlobalHotkey
{
public:
    GlobalHotkey() = default;
    GlobalHotkey(QString id, QKeySequence sequence);

    QString GetId() const;
    QKeySequence GetKeySequence() const;

private:
    QString m_id;
    QKeySequence m_sequence;
};
}

Q_DECLARE_METATYPE(Korvel::App::GlobalHotkey)
