#pragma once

#include <QBoxLayout>

// Box layouts of the kit. autoFill() adds the owner's direct child widgets that are not in a
// layout yet, in creation order, so a form can create its widgets and lay them out in one call.
class KBoxLayout : public QBoxLayout
{
    Q_OBJECT
public:
    explicit KBoxLayout(QBoxLayout::Direction direction, QWidget* parent = nullptr);
    ~KBoxLayout() override;

    // Adds every direct child widget of the layout's owner that is not a window and not
    // managed by a layout already. Returns the number of widgets added.
    int autoFill();
};

class KHBoxLayout : public KBoxLayout
{
    Q_OBJECT
public:
    explicit KHBoxLayout(QWidget* parent = nullptr);
    ~KHBoxLayout() override;
};

class KVBoxLayout : public KBoxLayout
{
    Q_OBJECT
public:
    explicit KVBoxLayout(QWidget* parent = nullptr);
    ~KVBoxLayout() override;
};
