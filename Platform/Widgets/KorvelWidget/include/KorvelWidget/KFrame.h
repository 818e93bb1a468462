#pragma once

#include <QFrame>

// The kit's frame containers. Style sheets select them by object name; they add nothing to
// QFrame but a type name the style sheet can match.
class KFrame : public QFrame
{
    Q_OBJECT
public:
    explicit KFrame(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~KFrame() override;
};

class MFrame : public QFrame
{
    Q_OBJECT
public:
    explicit MFrame(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~MFrame() override;
};
