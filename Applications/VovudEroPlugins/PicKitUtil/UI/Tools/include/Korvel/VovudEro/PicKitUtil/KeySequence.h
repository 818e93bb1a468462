#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>

namespace Korvel::VovudEro
{
// A key sequence of the kit's hotkey table: it remembers the text it was made from (shown when
// the text does not parse), the default text that Reset returns to, and whether the user may
// change it.
class KeySequence : public QKeySequence
{
public:
    KeySequence(const QString& text, QString defaultText);
    KeySequence(const KeySequence& other);
    KeySequence& operator=(const KeySequence& other);
    virtual ~KeySequence();

    // The key sequence in `format`, or the text it was made from when it is empty.
    QString toString(QKeySequence::SequenceFormat format = QKeySequence::PortableText) const;
    QString Default() const;
    bool Editable() const;
    void SetEditable(bool editable);
    // Back to the default text's sequence; a sequence the user may not change stays.
    void Reset();

    static QList<QKeySequence> ToQKeySequenceList(const QList<KeySequence>& list);

private:
    // The sequence in native text, or the remembered text when the sequence is empty.
    QString Text() const;

    bool m_editable = true;
    QString m_text;
    QString m_default;
};
}
