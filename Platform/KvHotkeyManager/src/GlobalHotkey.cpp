#include "Korvel/App/GlobalHotkey.h"

#include <utility>

namespace Korvel::App
{
GlobalHotkey::GlobalHotkey(QString id, QKeySequence sequence) : m_id(std::move(id)), m_sequence(std::move(sequence)) {}

QString GlobalHotkey::GetId() const
{
    return m_id;
}

QKeySequence GlobalHotkey::GetKeySequence() const
{
    return m_sequence;
}
}
