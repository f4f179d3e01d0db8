// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/check/FleetCheck.h"

#include <QAbstractTableModel>
#include <QIcon>
#include <QList>
#include <QSortFilterProxyModel>

#include <optional>

namespace hx {

// The findings of the last fleet check as the page's table shows them: one row per finding, the texts
// read from aircraft.cfg decoded from Windows-1252.
class FindingsModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column
    {
        SeverityColumn,
        KindColumn,
        AircraftColumn,
        FolderColumn,
        SectionColumn,
        DetailColumn,
        ColumnCount
    };

    explicit FindingsModel(QObject *parent = nullptr);

    void setFindings(QList<check::Finding> findings);
    const QList<check::Finding> &findings() const { return m_findings; }
    const check::Finding &finding(int row) const { return m_findings.at(row); }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<check::Finding> m_findings;
    // The style makes an icon anew on every request, which sizing a column of thousands of rows asks
    // for once a row: the two are made once.
    QIcon m_errorIcon;
    QIcon m_warningIcon;
};

// The table's order and its two filters. Texts sort as a user reads them: letter case ignored (folder
// names are the same on the simulator's platform in any case) and numbers by value, so that
// "fltsim.10" comes after "fltsim.9". Rows that compare equal keep the check's order.
class FindingsFilter : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit FindingsFilter(FindingsModel *findings, QObject *parent = nullptr);

    // Nothing shows every severity (every kind).
    void setSeverity(std::optional<check::Severity> severity);
    void setKind(std::optional<check::Kind> kind);
    bool isFiltering() const { return m_severity || m_kind; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    FindingsModel *m_findings;
    std::optional<check::Severity> m_severity;
    std::optional<check::Kind> m_kind;
};

} // namespace hx
