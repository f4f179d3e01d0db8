// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/fleet/Variations.h"

#include "core/document/AircraftConfig.h"
#include "core/document/ConfigLines.h"
#include "core/fleet/AttributeEdit.h"
#include "platform/Cp1252.h"
#include "platform/FileError.h"
#include "platform/fs/Paths.h"
#include "platform/WriterLock.h"

#include <QObject>

#include <optional>

namespace hx::variations {

namespace {

const QByteArray kBlank = " "; // an absent key shows as a single blank

VariationRow rowOf(const AircraftConfig &doc, int position)
{
    VariationRow row;
    row.type = doc.readValueAt(position, "ui_type", kBlank);
    row.variation = doc.readValueAt(position, "ui_variation", kBlank);
    row.manufacturer = doc.readValueAt(position, "ui_manufacturer", kBlank);
    row.description = doc.readValueAt(position, "description", kBlank);
    row.title = doc.readValueAt(position, "title", kBlank);
    row.section = position;
    row.name = doc.sections().at(position).name;
    return row;
}

// After a renumbering every row names its section's header as saved.
void followHeaders(const AircraftConfig &doc, FleetCatalogue &catalogue)
{
    for (CatalogueTable<VariationRow> *table : {&catalogue.vars, &catalogue.rmVars}) {
        for (int i = 0; i < table->size(); ++i)
            (*table)[i].name = doc.sections().at(table->at(i).section).name;
    }
}

// "removed ", the word that sets a disabled variation's header apart.
constexpr qsizetype kRemovedLength = kDisabledPrefix.size() - kActivePrefix.size();

// Moves the rows at `positions` of `from` to the end of `to`, in the order given.
void moveRows(CatalogueTable<VariationRow> &from, CatalogueTable<VariationRow> &to,
              const QList<int> &positions)
{
    for (const int position : positions)
        to.append(from.at(position));
    from.removeRows(positions);
}

bool validRows(const CatalogueTable<VariationRow> &table, const QList<int> &rows)
{
    for (const int row : rows) {
        if (row < 0 || row >= table.size())
            return false;
    }
    return true;
}

// The rows name sections by their place in the file as it was when the view opened. Should the file
// have been changed by someone else since, a place may now hold another section: nothing is changed then.
std::optional<Outcome> changedSince(const AircraftConfig &doc, int section, QByteArrayView prefix)
{
    if (section >= 0 && section < doc.sections().size() && inFamily(doc.sections().at(section).name, prefix))
        return std::nullopt;
    return Outcome::refused(QObject::tr("%1 has changed since its variations were listed; nothing was "
                                        "changed. Open the variations again.")
                                .arg(fs::displayPath(doc.path())));
}

std::optional<Outcome> changedSince(const AircraftConfig &doc, const CatalogueTable<VariationRow> &table,
                                    const QList<int> &rows, QByteArrayView prefix)
{
    for (const int row : rows) {
        if (auto changed = changedSince(doc, table.at(row).section, prefix))
            return changed;
    }
    return std::nullopt;
}

} // namespace

bool inFamily(QByteArrayView name, QByteArrayView prefix)
{
    return name.size() >= prefix.size() && cp1252::equalsNoCase(name.first(prefix.size()), prefix);
}

QString cannotRemoveAllText()
{
    return QStringLiteral("Cannot remove all variations.\r\nLast variation can be removed by removing the "
                          "aircraft");
}

void renumber(AircraftConfig &doc, QByteArrayView prefix)
{
    int n = 0;
    for (int i = 0; i < doc.sections().size(); ++i) {
        const QByteArray &name = doc.sections().at(i).name;
        if (!inFamily(name, prefix))
            continue;
        // Every member is renamed in this one pass, so a number another header bears for a moment is
        // gone by the end: no two headers of a family share a name in the saved file.
        const QByteArray numbered = name.first(prefix.size()) + QByteArray::number(n++);
        if (name != numbered)
            doc.renameSectionAt(i, numbered);
    }
}

Outcome open(const FleetPaths &paths, const QString &folder, FleetCatalogue &catalogue)
{
    catalogue.vars.clear();
    catalogue.rmVars.clear();
    const Result<AircraftConfig> doc = AircraftConfig::openAddingProlog(paths.aircraftFolder, folder);
    if (!doc)
        return doc.outcome();
    const QList<QByteArray> names = doc->sectionList();
    int expected = 0;
    for (int i = 0; i < names.size(); ++i) {
        const QByteArray &name = names.at(i);
        if (inFamily(name, kActivePrefix)) {
            if (configlines::sectionNumber(name) == expected) {
                catalogue.vars.append(rowOf(*doc, i));
                ++expected;
            }
        } else if (inFamily(name, kDisabledPrefix)) {
            catalogue.rmVars.append(rowOf(*doc, i));
        }
    }
    return Outcome::done();
}

Outcome disable(const FleetPaths &paths, const QString &folder, FleetCatalogue &catalogue,
                const QList<int> &rows)
{
    if (catalogue.vars.size() < 2 || rows.size() >= catalogue.vars.size())
        return Outcome::refused(cannotRemoveAllText());
    if (!validRows(catalogue.vars, rows))
        return Outcome::refused(QObject::tr("The chosen variation is not in the table."));
    const WriterLock lock = WriterLock::ofSimulator(paths.simulatorFolder);
    Result<AircraftConfig> doc = AircraftConfig::openAddingProlog(paths.aircraftFolder, folder);
    if (!doc)
        return doc.outcome();
    if (auto changed = changedSince(*doc, catalogue.vars, rows, kActivePrefix))
        return *changed;
    for (const int row : rows) {
        const int section = catalogue.vars.at(row).section;
        doc->renameSectionAt(section, kDisabledPrefix.first(kRemovedLength).toByteArray() +
                                          doc->sections().at(section).name);
    }
    renumber(*doc, kActivePrefix);
    renumber(*doc, kDisabledPrefix);
    doc->saveWithBackup();
    // The tables follow only what reached the file.
    moveRows(catalogue.vars, catalogue.rmVars, rows);
    followHeaders(*doc, catalogue);
    return Outcome::done();
}

Outcome enable(const FleetPaths &paths, const QString &folder, FleetCatalogue &catalogue,
               const QList<int> &rows)
{
    if (!validRows(catalogue.rmVars, rows))
        return Outcome::refused(QObject::tr("The chosen variation is not in the table."));
    const WriterLock lock = WriterLock::ofSimulator(paths.simulatorFolder);
    Result<AircraftConfig> doc = AircraftConfig::openAddingProlog(paths.aircraftFolder, folder);
    if (!doc)
        return doc.outcome();
    if (auto changed = changedSince(*doc, catalogue.rmVars, rows, kDisabledPrefix))
        return *changed;
    for (const int row : rows) {
        const int section = catalogue.rmVars.at(row).section;
        doc->renameSectionAt(section, doc->sections().at(section).name.sliced(kRemovedLength));
    }
    renumber(*doc, kActivePrefix);
    doc->saveWithBackup();
    moveRows(catalogue.rmVars, catalogue.vars, rows);
    followHeaders(*doc, catalogue);
    // The first backup holds the file as it was, the second the state with only the active family
    // numbered: each save is a step the user can go back to.
    renumber(*doc, kDisabledPrefix);
    try {
        doc->saveWithBackup();
    } catch (const FileError &error) {
        throw FileError(QObject::tr("The variations were enabled, but the disabled ones left in %1 could not "
                                    "be numbered again and keep their old numbers: %2")
                            .arg(fs::displayPath(doc->path()), error.message()));
    }
    followHeaders(*doc, catalogue);
    return Outcome::done();
}

Outcome writeField(const FleetPaths &paths, const QString &folder, int section, Field field,
                   const QString &newText)
{
    if (Outcome checked = checkValueText(newText); !checked.isDone())
        return checked;
    if (!cp1252::canEncode(newText))
        return Outcome::refused(QObject::tr("\"%1\" holds characters that aircraft.cfg cannot hold (its "
                                            "text is Windows-1252); nothing was changed.")
                                    .arg(newText));
    const WriterLock lock = WriterLock::ofSimulator(paths.simulatorFolder);
    Result<AircraftConfig> doc = AircraftConfig::openAddingProlog(paths.aircraftFolder, folder);
    if (!doc)
        return doc.outcome();
    if (section < 0 || section >= doc->sections().size())
        return Outcome::refused(
            QObject::tr("The variation's section is no longer in %1; nothing was changed.")
                .arg(fs::displayPath(doc->path())));
    // The place stands for the section the view listed; holding another one now, the file was changed.
    if (auto changed = changedSince(*doc, section, kActivePrefix))
        return *changed;
    const QByteArray key = keyOf(field);
    if (!key.isEmpty())
        doc->writeValueAt(section, key, storedValue(cp1252::encode(newText), doc->readValueAt(section, key)));
    doc->saveWithBackup();
    return Outcome::done();
}

} // namespace hx::variations
