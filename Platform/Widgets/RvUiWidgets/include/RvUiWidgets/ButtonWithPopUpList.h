#pragma once

#include <QToolButton>
#include <QVariant>

class QMenu;

namespace Korvel::Rv
{
// A tool button whose pop-up menu lists items (text and data) of which one is current; the
// current entry carries a check mark. Choosing an entry makes it current.
class ButtonWithPopUpList : public QToolButton
{
    Q_OBJECT
public:
    explicit ButtonWithPopUpList(QWidget* parent = nullptr);
    ~ButtonWithPopUpList() override;

    // Removes every item; the current index becomes -1.
    void Clear();
    void AddItem(const QString& text, const QVariant& data = QVariant());
    void RemoveItem(int index);
    int Count() const;
    QString ItemText(int index) const;
    QVariant ItemData(int index) const;

    // -1 when there is no current item.
    int CurrentIndex() const;
    // Makes the item current (-1 for none); out-of-range indexes are ignored.
    void SetCurrentIndex(int index);

    void ShowPopup();
    QMenu* GetPopup() const;

signals:
    void CurrentIndexChanged(int index);

private:
    void ChangeCurrent(int index);

    QMenu* m_menu;
    int m_current = -1;
};
}
