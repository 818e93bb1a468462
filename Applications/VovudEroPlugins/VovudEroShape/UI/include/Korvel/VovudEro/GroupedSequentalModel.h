#pragma once

#include <QAbstractItemModel>

#include <deque>
#include <utility>
#include <vector>

namespace Korvel::VovudEro
{
// A two-level item model with one column: groups at the top level, each holding its elements in
// order. A group index points at its group record, an element index at its element record; the
// records stay where they are for the life of the model, since groups are only ever appended.
template <class Meta, class Element>
class GroupedSequentalModel : public QAbstractItemModel
{
public:
    struct GroupInfo
    {
        std::vector<Element> elements;
        Meta meta;
    };

    using QAbstractItemModel::QAbstractItemModel;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override
    {
        if (!parent.isValid())
        {
            if (row < 0 || row >= GroupCount())
                return QModelIndex();
            return createIndex(row, column, const_cast<GroupInfo*>(&m_groups[row]));
        }
        // Only a group has rows under it.
        if (parent.column() != 0 || parent.parent().isValid() || parent.row() >= GroupCount())
            return QModelIndex();
        const GroupInfo& group = m_groups[parent.row()];
        if (row < 0 || row >= static_cast<int>(group.elements.size()))
            return QModelIndex();
        return createIndex(row, column, const_cast<Element*>(&group.elements[row]));
    }

    QModelIndex parent(const QModelIndex& child) const override
    {
        if (!child.isValid())
            return QModelIndex();
        const void* record = child.internalPointer();
        for (int row = 0; row < GroupCount(); ++row)
        {
            const GroupInfo& group = m_groups[row];
            if (record == &group)
                return QModelIndex();
            for (const Element& element : group.elements)
            {
                if (record == &element)
                    return createIndex(row, 0, const_cast<GroupInfo*>(&group));
            }
        }
        return QModelIndex();
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        if (!parent.isValid())
            return GroupCount();
        if (parent.parent().isValid() || parent.row() >= GroupCount())
            return 0;
        return static_cast<int>(m_groups[parent.row()].elements.size());
    }

    int columnCount(const QModelIndex& = QModelIndex()) const override { return 1; }

    // True for an element index: valid, under a group, and the group at the top.
    bool IsSingleElement(const QModelIndex& index) const
    {
        if (!index.isValid())
            return false;
        const QModelIndex group = index.parent();
        return group.isValid() && !group.parent().isValid();
    }

protected:
    int GroupCount() const { return static_cast<int>(m_groups.size()); }

    void AddGroup(GroupInfo group)
    {
        beginInsertRows(QModelIndex(), GroupCount(), GroupCount());
        m_groups.push_back(std::move(group));
        endInsertRows();
    }

    // The element of an index for which IsSingleElement holds.
    Element& ElementAt(const QModelIndex& index) { return m_groups[index.parent().row()].elements[index.row()]; }
    const Element& ElementAt(const QModelIndex& index) const
    {
        return m_groups[index.parent().row()].elements[index.row()];
    }

    // A deque: appending a group moves no record that an index points at.
    std::deque<GroupInfo> m_groups;
};
}
