#pragma once

#include <QLabel>

// Labels that remember the text they were given (already translated by the caller) and show
// it unchanged; nothing is elided.
class KLabel : public QLabel
{
    Q_OBJECT
public:
    explicit KLabel(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    explicit KLabel(const QString& text, QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~KLabel() override;

    void setOriginalText(const QString& text);
    const QString& originalText() const;

private:
    QString m_originalText;
};

class MLabel : public KLabel
{
    Q_OBJECT
public:
    using KLabel::KLabel;
    ~MLabel() override;
};
