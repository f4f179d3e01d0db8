#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace hx {

// A list of names that keeps the order in which they were added and finds a name without regard to
// letter case in constant time: a fleet of thousands of panels looks names up in lists of thousands of
// gauge files. Only whole names match. Entries taken out leave a gap, so positions stay valid.
class GaugeNameList
{
public:
    void append(const QString &name)
    {
        m_index[fold(name)].append(int(m_names.size()));
        m_names.append(name);
        m_live.append(true);
        ++m_count;
    }

    // The position of the first entry (in list order) equal to `name` without regard to case; -1 if none.
    int indexOf(const QString &name) const
    {
        const auto it = m_index.constFind(fold(name));
        return it == m_index.cend() || it->isEmpty() ? -1 : it->first();
    }
    bool contains(const QString &name) const { return indexOf(name) >= 0; }

    const QString &at(int position) const { return m_names.at(position); }

    void removeAt(int position)
    {
        if (!m_live.at(position))
            return;
        m_index[fold(m_names.at(position))].removeOne(position);
        m_live[position] = false;
        --m_count;
    }

    int size() const { return m_count; }
    bool isEmpty() const { return m_count == 0; }

    // The entries still in the list, in the order they were added.
    QStringList entries() const
    {
        QStringList names;
        names.reserve(m_count);
        for (int i = 0; i < m_names.size(); ++i) {
            if (m_live.at(i))
                names.append(m_names.at(i));
        }
        return names;
    }

    static QString fold(const QString &name) { return name.toCaseFolded(); }

private:
    QStringList m_names;
    QList<bool> m_live;
    QHash<QString, QList<int>> m_index; // folded name -> positions of live entries, in list order
    int m_count = 0;
};

} // namespace hx
