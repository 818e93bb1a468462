#include "Korvel/VovudEro/PicKitUtil/KeySequence.h"

#include <utility>

namespace Korvel::VovudEro
{
KeySequence::KeySequence(const QString& text, QString defaultText)
    : QKeySequence(text, QKeySequence::NativeText)
    , m_text(text)
    , m_default(std::move(defaultText))
{
}

KeySequence::KeySequence(const KeySequence& other)
    : QKeySequence(other)
    , m_editable(other.m_editable)
    , m_text(other.Text())
    , m_default(other.m_default)
{
}

KeySequence& KeySequence::operator=(const KeySequence& other)
{
    if (this == &other)
        return *this;
    m_text = other.Text();
    const QString portable = other.QKeySequence::toString(QKeySequence::PortableText);
    QKeySequence::operator=(QKeySequence(portable.isEmpty() ? other.m_text : portable, QKeySequence::NativeText));
    return *this;
}

KeySequence::~KeySequence() = default;

QString KeySequence::toString(QKeySequence::SequenceFormat format) const
{
    const QString text = QKeySequence::toString(format);
    return text.isEmpty() ? m_text : text;
}

QString KeySequence::Default() const
{
    return m_default;
}

bool KeySequence::Editable() const
{
    return m_editable;
}

void KeySequence::SetEditable(bool editable)
{
    m_editable = editable;
}

void KeySequence::Reset()
{
    if (!m_editable)
        return;
    *this = KeySequence(m_default, QString());
}

QList<QKeySequence> KeySequence::ToQKeySequenceList(const QList<KeySequence>& list)
{
    QList<QKeySequence> sequences;
    sequences.reserve(list.size());
    for (const KeySequence& sequence : list)
        sequences << static_cast<const QKeySequence&>(sequence);
    return sequences;
}

QString KeySequence::Text() const
{
    const QString native = QKeySequence::toString(QKeySequence::NativeText);
    return native.isEmpty() ? m_text : native;
}
}
