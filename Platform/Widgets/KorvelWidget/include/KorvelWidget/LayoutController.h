#pragma once

#include <QWidget>

// The hidden child that Util::installLayoutController puts on a widget. Style sheets reach
// it as "#layoutController" and set the owner's layout spacing and margins through
// qproperty-spacing, qproperty-leftMargin and so on; -1 leaves a value as the layout has it.
class LayoutController : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int spacing READ spacing WRITE setSpacing)
    Q_PROPERTY(int leftMargin READ leftMargin WRITE setLeftMargin)
    Q_PROPERTY(int topMargin READ topMargin WRITE setTopMargin)
    Q_PROPERTY(int rightMargin READ rightMargin WRITE setRightMargin)
    Q_PROPERTY(int bottomMargin READ bottomMargin WRITE setBottomMargin)
public:
    explicit LayoutController(QWidget* owner);
    ~LayoutController() override;

    int spacing() const { return m_spacing; }
    int leftMargin() const { return m_left; }
    int topMargin() const { return m_top; }
    int rightMargin() const { return m_right; }
    int bottomMargin() const { return m_bottom; }

    void setSpacing(int value);
    void setLeftMargin(int value);
    void setTopMargin(int value);
    void setRightMargin(int value);
    void setBottomMargin(int value);

    // Applies the values that are set to the owner's current layout.
    void apply();

private:
    int m_spacing = -1;
    int m_left = -1;
    int m_top = -1;
    int m_right = -1;
    int m_bottom = -1;
};
