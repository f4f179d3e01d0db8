// SPDX-License-Identifier: GPL-3.0-or-later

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
    void append(const QString &name) { append(name, fold(name)); }
    // The same with the name already folded with fold().
    void append(const QString &name, const QString &key)
    {
        const int position = int(m_names.size());
        m_names.append(name);
        m_next.append(-1);
        m_live.append(true);
        ++m_count;
        const auto it = m_first.constFind(key);
        if (it == m_first.cend()) {
            m_first.insert(key, position);
        } else { // the same name in another letter case: it goes to the end of that name's chain
            int last = it.value();
            while (m_next.at(last) >= 0)
                last = m_next.at(last);
            m_next[last] = position;
        }
    }

    // The position of the first entry (in list order) equal to `name` without regard to case; -1 if none.
    int indexOf(const QString &name) const { return indexOfFolded(fold(name)); }
    // The same for a name already folded with fold().
    int indexOfFolded(const QString &folded) const { return m_first.value(folded, -1); }
    bool contains(const QString &name) const { return indexOf(name) >= 0; }

    const QString &at(int position) const { return m_names.at(position); }

    void removeAt(int position)
    {
        if (!m_live.at(position))
            return;
        m_live[position] = false;
        --m_count;
        const QString key = fold(m_names.at(position));
        int &first = m_first[key];
        if (first == position) {
            if (m_next.at(position) >= 0)
                first = m_next.at(position);
            else
                m_first.remove(key);
            return;
        }
        int before = first;
        while (m_next.at(before) != position)
            before = m_next.at(before);
        m_next[before] = m_next.at(position);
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
    QList<int> m_next; // the next live entry of the same folded name, -1 at the end
    QList<bool> m_live;
    QHash<QString, int> m_first; // folded name -> its first live entry
    int m_count = 0;
};

} // namespace hx
