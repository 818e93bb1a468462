#pragma once

#include <QList>
#include <QString>

namespace Korvel::App
{
// The tags a hotkey handler answers to.
class TagsProvider
{
public:
    virtual ~TagsProvider() = default;

    const QList<QString>& GetTags() const { return m_tags; }

protected:
    void AddTag(const QString& tag) { m_tags << tag; }

private:
    QList<QString> m_tags;
};
}
