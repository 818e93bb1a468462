/*
 * Labels, one of which keeps the text it was given, at construction or through setOriginalText,
 * apart from the text QLabel holds for display.
 */
#include "KorvelWidget/KLabel.h"

KLabel::KLabel(QWidget* parent, Qt::WindowFlags flags)
    : QLabel(parent, flags)
{
}

KLabel::KLabel(const QString& text, QWidget* parent, Qt::WindowFlags flags)
    : QLabel(text, parent, flags)
    , m_originalText(text)
{
}

KLabel::~KLabel() = default;

void KLabel::setOriginalText(const QString& text)
{
    m_originalText = text;
    setText(text);
}

const QString& KLabel::originalText() const
{
    return m_originalText;
}

MLabel::~MLabel() = default;
