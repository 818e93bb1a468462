#pragma once

#include "Korvel/App/IHotkeyEditor.h"
#include "Korvel/App/TagsProvider.h"

#include <QMultiHash>
#include <QPointer>

namespace Korvel::App
{
// Keeps objects by hotkey name and gives each the key sequences of its name: those of the last
// applied table where the table has the name (an empty list takes the hotkey away), otherwise the
// handler's defaults. An object whose name is in neither keeps what it has. Objects that are
// destroyed drop out by themselves.
template <class T>
class HotkeyHandler : public IHotkeyEditor, public TagsProvider
{
public:
    void ApplyHotkeys(const HotkeyTable& hotkeys) override
    {
        m_applied = hotkeys;
        for (auto it = m_objects.cbegin(); it != m_objects.cend(); ++it)
            if (it.value())
                Apply(it.key(), *it.value());
    }

    // The object takes the hotkeys of `name` at once and follows every later table.
    void Register(const QString& name, T* object)
    {
        if (!object || name.isEmpty())
            return;
        if (!m_objects.contains(name, object))
            m_objects.insert(name, object);
        Apply(name, *object);
    }

    QList<QKeySequence> HotkeysOf(const QString& name) const
    {
        const auto applied = m_applied.constFind(name);
        return applied != m_applied.cend() ? applied.value() : m_defaults.value(name);
    }

    const HotkeyTable& GetDefaultHotkeys() const { return m_defaults; }

protected:
    HotkeyHandler() = default;

    void SetDefaultHotkeys(const QString& name, const QList<QKeySequence>& sequences) { m_defaults[name] = sequences; }
    virtual void SetHotkeys(T& object, const QList<QKeySequence>& sequences) = 0;

private:
    void Apply(const QString& name, T& object)
    {
        if (m_applied.contains(name) || m_defaults.contains(name))
            SetHotkeys(object, HotkeysOf(name));
    }

    HotkeyTable m_defaults;
    HotkeyTable m_applied;
    QMultiHash<QString, QPointer<T>> m_objects;
};
}
