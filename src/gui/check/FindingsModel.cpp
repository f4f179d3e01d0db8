// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/check/FindingsModel.h"

#include "core/fleet/Catalogue.h"
#include "platform/Cp1252.h"

#include <QApplication>
#include <QStyle>

namespace hx {
namespace {

// Holds the findings of a fleet check as a read-only table and puts a filtering, sorting proxy
// over it. setFindings replaces the whole list in one reset, and data turns a finding into cell
// text on demand, so the proxy and its view follow the model without copies of their own. The
// filter tests the finding's own fields, while sorting compares the displayed texts through
// compareAsRead, which orders numbers inside a text by value.
bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

QStringView digitsFrom(QStringView text, qsizetype from)
{
    qsizetype end = from;
    while (end < text.size() && isDigit(text[end]))
        ++end;
    return text.sliced(from, end - from);
}

// Letter case ignored, and a run of digits compared with another one by its value. (QCollator's numeric
// mode does not work in the C locale, the one of the console and of the tests.)
int compareAsRead(QStringView a, QStringView b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (isDigit(a[i]) && isDigit(b[j])) {
            QStringView x = digitsFrom(a, i);
            QStringView y = digitsFrom(b, j);
            i += x.size();
            j += y.size();
            // One digit always stays, so "0" and "00" both become "0" and compare equal.
            while (x.size() > 1 && x.front() == QLatin1Char('0'))
                x = x.sliced(1);
            while (y.size() > 1 && y.front() == QLatin1Char('0'))
                y = y.sliced(1);
            // Without leading zeros the longer run is the larger number, and runs of equal length
            // order by value as plain text. Nothing is converted to an integer, so long runs
            // cannot overflow.
            if (x.size() != y.size())
                return x.size() < y.size() ? -1 : 1;
            if (const int c = x.compare(y); c != 0)
                return c;
            continue;
        }
        if (const int c = a.sliced(i, 1).compare(b.sliced(j, 1), Qt::CaseInsensitive); c != 0)
            return c;
        ++i;
        ++j;
    }
    const qsizetype restA = a.size() - i;
    const qsizetype restB = b.size() - j;
    // At least one text is used up here, so the one with characters left sorts after its own
    // prefix.
    return restA == restB ? 0 : (restA < restB ? -1 : 1);
}

} // namespace

FindingsModel::FindingsModel(QObject *parent)
    : QAbstractTableModel(parent),
      m_errorIcon(QApplication::style()->standardIcon(QStyle::SP_MessageBoxCritical)),
      m_warningIcon(QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning))
{}

void FindingsModel::setFindings(QList<check::Finding> findings)
{
    beginResetModel();
    m_findings = std::move(findings);
    endResetModel();
}

int FindingsModel::rowCount(const QModelIndex &parent) const
{
    // A table's cells have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : int(m_findings.size());
}

int FindingsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant FindingsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_findings.size())
        return {};
    const check::Finding &finding = m_findings.at(index.row());
    // The icon stands in the severity column only; the other columns fall through to the role test
    // below.
    if (role == Qt::DecorationRole && index.column() == SeverityColumn)
        return finding.severity() == check::Severity::Error ? m_errorIcon : m_warningIcon;
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case SeverityColumn:
        return check::severityName(finding.severity());
    case KindColumn:
        return check::kindName(finding.kind);
    case AircraftColumn:
        return cp1252::decode(shownValue(finding.aircraft));
    case FolderColumn:
        return finding.folder;
    case SectionColumn:
        return cp1252::decode(finding.section);
    case DetailColumn:
        return finding.detail;
    }
    return {};
}

QVariant FindingsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case SeverityColumn:
        return tr("Severity");
    case KindColumn:
        return tr("Kind");
    case AircraftColumn:
        return tr("Aircraft");
    case FolderColumn:
        return tr("Folder");
    case SectionColumn:
        return tr("Section");
    case DetailColumn:
        return tr("Detail");
    }
    return {};
}

FindingsFilter::FindingsFilter(FindingsModel *findings, QObject *parent)
    : QSortFilterProxyModel(parent), m_findings(findings)
{
    // m_findings must stay the source model, because filterAcceptsRow uses source row numbers to
    // look findings up in it.
    setSourceModel(findings);
}

void FindingsFilter::setSeverity(std::optional<check::Severity> severity)
{
    m_severity = severity;
    // The rows are tested again at once, so the new value must already be stored.
    invalidateFilter();
}

void FindingsFilter::setKind(std::optional<check::Kind> kind)
{
    m_kind = kind;
    invalidateFilter();
}

bool FindingsFilter::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    const check::Finding &finding = m_findings->finding(sourceRow);
    // An unset criterion accepts every finding; when both are set, both must match.
    return (!m_severity || finding.severity() == *m_severity) && (!m_kind || finding.kind == *m_kind);
}

bool FindingsFilter::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    return compareAsRead(left.data().toString(), right.data().toString()) < 0;
}

} // namespace hx
