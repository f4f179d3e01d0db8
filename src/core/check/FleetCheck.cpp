// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/check/FleetCheck.h"

#include "core/check/FleetCheckRules.h"
#include "core/document/AircraftConfig.h"
#include "core/document/ConfigLines.h"
#include "core/fleet/FolderAlias.h"
#include "core/fleet/Variations.h"
#include "platform/Cp1252.h"
#include "platform/FileError.h"
#include "platform/fs/Attributes.h"
#include "platform/fs/Listing.h"
#include "platform/fs/Paths.h"
#include "platform/fs/Read.h"
#include "platform/ParallelFor.h"

#include <QHash>
#include <QObject>
#include <QSet>

#include <algorithm>
#include <vector>

namespace hx::check {

namespace {

// Checks the aircraft folders of a simulator and gathers what is wrong in each as a sorted list of
// findings. checkFleet() lists the folders and hands each to an AircraftChecker on a worker
// thread, which fills one AircraftCheck with findings and the titles it met. Once all slices are
// done, addDuplicateTitles() compares titles across the fleet, because no single aircraft can see
// a duplicate elsewhere. The findings are then ordered by section and moved into the result. Names
// and severities of the kinds come from one table, which the lookups below also read.
struct KindInfo
{
    Kind kind;
    const char *name;
    Severity severity;
};

// infoOf() uses the enum value as an index here, so the rows must stand in the order of Kind, with
// none left out. A new kind needs its row at the matching place, or later kinds take on a
// neighbour's name and severity.
constexpr KindInfo kKinds[] = {
    {Kind::MissingModel, "missing-model", Severity::Error},
    {Kind::MissingTexture, "missing-texture", Severity::Error},
    {Kind::MissingAir, "missing-air", Severity::Error},
    {Kind::MissingPanel, "missing-panel", Severity::Warning},
    {Kind::MissingSound, "missing-sound", Severity::Warning},
    {Kind::NumberingGap, "numbering-gap", Severity::Error},
    {Kind::MissingTitle, "missing-title", Severity::Error},
    {Kind::DuplicateTitle, "duplicate-title", Severity::Error},
    {Kind::BrokenAlias, "broken-alias", Severity::Error},
    {Kind::NoVariations, "no-variations", Severity::Warning},
    {Kind::UnreadableConfig, "unreadable-config", Severity::Error},
};

const KindInfo &infoOf(Kind kind)
{
    return kKinds[int(kind)];
}

// The other holders a duplicate title names before it counts the rest.
constexpr int kHoldersNamed = 5;
// Progress is told this many times over a big fleet: each slice starts its threads anew, so the slices
// are few, and never smaller than a few hundred aircraft.
constexpr qsizetype kProgressReports = 20;
// Keeps small fleets from being cut into tiny slices; only the last slice of a run may be shorter.
constexpr qsizetype kSmallestSlice = 128;

// A finding and the place of its section in the file (-1 for the whole aircraft), which orders the
// findings of one aircraft.
struct Placed
{
    int position = -1;
    Finding finding;
};

struct TitleHolder
{
    int position = 0;
    QByteArray section;
    QByteArray key; // the title as the simulator compares it
    QByteArray title;
};

// What one worker leaves behind for one entry of the aircraft folder. The titles are kept apart
// from the findings because they can be judged only when every aircraft has been read.
struct AircraftCheck
{
    bool isAircraft = true; // false for a plain file in the aircraft folder
    QByteArray aircraft;    // ui_type of fltsim.0
    QList<Placed> findings;
    QList<TitleHolder> titles;
};

QString sectionShown(const QByteArray &section)
{
    return QLatin1Char('[') + cp1252::decode(section) + QLatin1Char(']');
}

// The checks of one aircraft's seen sections, with what each folder name came to, so that a folder many
// variations share is looked up once.
class AircraftChecker
{
public:
    // Keeps references to all three arguments, so they must outlive the checker; checkFleet() uses
    // it as a temporary for a single run().
    AircraftChecker(const FleetPaths &paths, const QString &folderName, AircraftCheck &out)
        : m_paths(paths), m_name(folderName), m_out(out)
    {}

    // Goes from the folder to aircraft.cfg to its sections, and each stage needs the one before.
    // Every early return either records a finding or clears isAircraft, so an aircraft that could
    // not be checked doesn't pass as one without problems.
    void run()
    {
        const QString folder = fs::withTrailingSeparator(fs::joinPath(m_paths.aircraftFolder, m_name));
        const Result<QList<fs::FolderEntry>> entries = fs::listFolder(folder);
        if (!entries) {
            // The listing fails both for a plain file and for a folder that cannot be opened. Only
            // the second is a finding.
            if (!fs::folderExists(folder)) {
                m_out.isAircraft = false; // a file beside the aircraft, or gone since the listing
                return;
            }
            add(-1, {}, Kind::UnreadableConfig,
                QObject::tr("Cannot list the folder %1.").arg(fs::displayPath(folder)));
            return;
        }
        m_folder = FolderIndex(folder, *entries);
        const fs::FolderEntry *cfgEntry =
            m_folder.find(QString::fromLatin1(AircraftConfig::configFileName), EntryKind::File);
        if (!cfgEntry) {
            // The panel converter keeps its panels there; it was never an aircraft.
            if (m_name.compare(QLatin1String("fsfsconv"), Qt::CaseInsensitive) == 0) {
                m_out.isAircraft = false;
                return;
            }
            add(-1, {}, Kind::NoVariations, QObject::tr("There is no aircraft.cfg."));
            return;
        }
        const QString cfg = fs::joinPath(folder, cfgEntry->name);
        // Tested before the read, so that a link out of the simulator folder is reported without
        // its target being opened. A link that stays inside is read like a plain file.
        if (cfgEntry->link && fs::leadsOutOf(cfg, m_paths.simulatorFolder)) {
            add(-1, {}, Kind::UnreadableConfig,
                QObject::tr("%1 is a link that leads out of the simulator folder; it was not read.")
                    .arg(cfgEntry->name));
            return;
        }
        try {
            m_doc = AircraftConfig::familyFromFileBytes(cfg, fs::readFile(cfg), variations::kActivePrefix);
        } catch (const FileError &e) {
            add(-1, {}, Kind::UnreadableConfig, e.message());
            return;
        }
        // Must come before the first finding about a section, because add() copies this value into
        // each finding. Findings made earlier in run() carry an empty one.
        m_out.aircraft = m_doc.readValue("fltsim.0", "ui_type");

        const VariationFamily family = readFamily(m_doc);
        if (family.members.isEmpty()) {
            add(-1, {}, Kind::NoVariations, QObject::tr("aircraft.cfg has no [fltsim.N] section."));
            return;
        }
        for (const FamilyMember &member : family.members) {
            // Only seen sections are checked and give titles. An unseen one gets just its
            // numbering finding, so its title never counts as a duplicate.
            if (member.state == FamilyMember::Seen)
                checkSection(member.position);
            else
                add(member.position, member.name, Kind::NumberingGap, unseenText(member, family));
        }
    }

private:
    const QByteArray &sectionName(int position) const { return m_doc.sections().at(position).name; }

    void add(int position, const QByteArray &section, Kind kind, const QString &detail)
    {
        m_out.findings.append({position, {kind, m_name, section, m_out.aircraft, detail}});
    }

    void checkSection(int position)
    {
        const QByteArray &section = sectionName(position);
        const QByteArray absent = "\n"; // no entry's value holds a line break
        // The fallback tells a missing key from an empty one: without a title line the value
        // equals `absent`, while "title=" gives an empty text. Both are a missing title, but with
        // different messages.
        const QByteArray rawTitle = m_doc.readValueAt(position, "title", absent);
        const QByteArray title = rawTitle == absent ? QByteArray() : configlines::simulatorValue(rawTitle);
        if (title.isEmpty())
            add(position, section, Kind::MissingTitle,
                rawTitle == absent ? QObject::tr("There is no title=.") : QObject::tr("title= is empty."));
        else
            m_out.titles.append({position, section, titleKey(title), title});

        for (const FolderKind &kind : kFolderKinds) {
            const QString name = folderNameFor(kind.key, m_doc.readValueAt(position, kind.key));
            // This reference into the hash is still used after checkAlias() returns, so
            // checkAlias() must not insert into m_folders: an insertion could move the entries.
            FolderState &state = m_folders[name];
            if (!state.known) {
                state.known = true;
                const std::optional<QString> path = m_folder.resolve(name, EntryKind::Folder);
                state.exists = path.has_value();
                // Runs only on the first lookup of a folder, so a broken alias is reported once,
                // at the first section that names the folder, even when ten variations share it.
                if (path && kind.aliasFile)
                    checkAlias(position, name, *path, kind.aliasFile);
            }
            // A missing folder is reported for each section that names it, unless its kind is
            // marked once per aircraft. With three variations naming the same missing folder, that
            // makes three findings, or one at the first of them.
            if (state.exists || (kind.oncePerAircraft && state.reported))
                continue;
            state.reported = true;
            add(position, section, kind.missing, QObject::tr("There is no folder \"%1\".").arg(name));
        }

        const QByteArray rawSim = m_doc.readValueAt(position, "sim", absent);
        const QByteArray sim = rawSim == absent ? QByteArray() : configlines::simulatorValue(rawSim);
        const QString air = sim.isEmpty() ? QString() : cp1252::decode(sim) + QStringLiteral(".air");
        // A missing sim= and an empty one both give the empty name and so share one entry. If the
        // first section lacks the key and the second leaves it empty, only the first is reported.
        FolderState &state = m_airs[air];
        if (state.known)
            return; // said once for the aircraft
        state.known = true;
        if (sim.isEmpty()) {
            add(position, section, Kind::MissingAir,
                rawSim == absent ? QObject::tr("There is no sim=, so no flight model (.air file).")
                                 : QObject::tr("sim= is empty, so no flight model (.air file)."));
        } else if (!m_folder.resolve(air, EntryKind::File)) {
            add(position, section, Kind::MissingAir, QObject::tr("There is no file \"%1\".").arg(air));
        }
    }

    // Adds a finding only when the folder has an alias whose target does not exist. An empty
    // target means the value named no folder inside the simulator folder, which gets its own
    // message.
    void checkAlias(int position, const QString &name, const QString &path, const char *cfgName)
    {
        const std::optional<FolderAlias> alias =
            folderAlias(path, QString::fromLatin1(cfgName), m_paths.aircraftFolder, m_paths.simulatorFolder);
        if (!alias || alias->targetExists)
            return;
        const QString cfg = name + QLatin1Char('\\') + lastComponent(alias->configFile);
        add(position, sectionName(position), Kind::BrokenAlias,
            alias->target.isEmpty()
                ? QObject::tr("%1 says alias=%2, which names no folder inside the simulator folder.")
                      .arg(cfg, alias->value)
                : QObject::tr("%1 says alias=%2, a folder that does not exist.").arg(cfg, alias->value));
    }

    struct FolderState
    {
        bool known = false;
        bool exists = false;
        bool reported = false;
    };

    const FleetPaths &m_paths;
    const QString &m_name;
    AircraftCheck &m_out;
    FolderIndex m_folder;
    AircraftConfig m_doc;
    QHash<QString, FolderState> m_folders;
    QHash<QString, FolderState> m_airs;
};

// Every holder of a title that another seen section of the fleet also holds gets a finding that names
// the others: one hash over the fleet, each title's holders listed once.
void addDuplicateTitles(const QStringList &folders, std::vector<AircraftCheck> &checks)
{
    // Indexes into `checks` and its titles. They stay valid because the loops below append only to
    // findings and leave both of those lists alone.
    struct Ref
    {
        int aircraft;
        int title;
    };
    // The hash has no fixed order, but this doesn't show in the result: a section gives at most
    // one title, and checkFleet() sorts each aircraft's findings by section afterwards.
    QHash<QByteArray, QList<Ref>> holders;
    for (int a = 0; a < int(checks.size()); ++a) {
        for (int t = 0; t < checks[a].titles.size(); ++t)
            holders[checks[a].titles.at(t).key].append({a, t});
    }
    for (const QList<Ref> &refs : std::as_const(holders)) {
        if (refs.size() < 2)
            continue;
        for (const Ref &self : refs) {
            QStringList others;
            for (const Ref &other : refs) {
                // Stops once enough others are named, which also keeps the inner loop short for a
                // title with very many holders.
                if (others.size() == kHoldersNamed)
                    break;
                if (other.aircraft == self.aircraft && other.title == self.title)
                    continue;
                others += folders.at(other.aircraft) + QLatin1Char(' ') +
                          sectionShown(checks[other.aircraft].titles.at(other.title).section);
            }
            QString detail = QObject::tr("\"%1\" is also the title of %2")
                                 .arg(cp1252::decode(checks[self.aircraft].titles.at(self.title).title),
                                      others.join(QStringLiteral(", ")));
            // The holder itself is not counted. With 8 holders, 5 others are named and 8 - 1 - 5 =
            // 2 remain; with 6 holders nothing is left and the text ends after the names.
            if (const qsizetype rest = refs.size() - 1 - others.size(); rest > 0)
                detail += QObject::tr(" and %n more", nullptr, int(rest));
            detail += QLatin1Char('.');
            AircraftCheck &check = checks[self.aircraft];
            const TitleHolder &holder = check.titles.at(self.title);
            check.findings.append(
                {holder.position,
                 {Kind::DuplicateTitle, folders.at(self.aircraft), holder.section, check.aircraft, detail}});
        }
    }
}

} // namespace

QString kindName(Kind kind)
{
    return QString::fromLatin1(infoOf(kind).name);
}

// The match is exact, letter case included; an unknown name gives nullopt.
std::optional<Kind> kindNamed(QStringView name)
{
    for (const KindInfo &info : kKinds) {
        if (name == QLatin1String(info.name))
            return info.kind;
    }
    return std::nullopt;
}

Severity severityOf(Kind kind)
{
    return infoOf(kind).severity;
}

QString severityName(Severity severity)
{
    return severity == Severity::Error ? QStringLiteral("error") : QStringLiteral("warning");
}

const QList<Kind> &allKinds()
{
    // Built on the first call and shared afterwards; the language makes this initialization safe
    // when several threads arrive at once.
    static const QList<Kind> kinds = [] {
        QList<Kind> list;
        for (const KindInfo &info : kKinds)
            list.append(info.kind);
        return list;
    }();
    return kinds;
}

int CheckResult::errors() const
{
    return int(std::count_if(findings.cbegin(), findings.cend(),
                             [](const Finding &f) { return f.severity() == Severity::Error; }));
}

int CheckResult::warnings() const
{
    // Counts whatever is not an error, so a third severity would be counted as a warning here.
    return int(findings.size()) - errors();
}

CheckRun checkFleet(const FleetPaths &paths, const std::function<void(int done, int total)> &progress)
{
    CheckRun run;
    if (!fs::folderExists(paths.aircraftFolder)) {
        run.outcome = Outcome::missing(missingAircraftFolder(paths.aircraftFolder).text());
        return run;
    }
    QStringList unreadableNames;
    QStringList folders = fs::listEntries(paths.aircraftFolder, &unreadableNames).valueOr({});
    // Names that cannot be read as text join the list, so that each gets a finding below instead
    // of being dropped silently.
    folders += unreadableNames;
    const QSet<QString> unreadable(unreadableNames.cbegin(), unreadableNames.cend());
    // Names that differ only in letter case compare equal at first; the second comparison gives
    // them a fixed order, so the result doesn't depend on the listing.
    std::sort(folders.begin(), folders.end(), [](const QString &a, const QString &b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });

    // Aircraft are read on several threads, a slice at a time so that progress is told on this thread.
    std::vector<AircraftCheck> checks(folders.size());
    const qsizetype total = folders.size();
    // With progress, 1000 folders give max(128, 51) = 128 and so 8 slices, while 10000 give 501
    // and so 20. Without progress one slice takes everything; for an empty fleet it is 0, but the
    // loop is then never entered.
    const qsizetype slice = progress ? std::max(kSmallestSlice, total / kProgressReports + 1) : total;
    for (qsizetype begin = 0; begin < total; begin += slice) {
        const qsizetype count = std::min(slice, total - begin);
        // The workers need no lock: `checks` already has its full size, each index is written by
        // one worker, and the shared lists are only read. Keep to at() on `folders`, since a
        // non-const operator[] could detach it.
        parallelFor(count, [&](qsizetype i) {
            const qsizetype at = begin + i;
            if (unreadable.contains(folders.at(at))) {
                checks[at].findings.append(
                    {-1,
                     {Kind::UnreadableConfig,
                      folders.at(at),
                      {},
                      {},
                      QObject::tr("The folder's name is not valid text on this system, so it cannot be "
                                  "opened. Rename it, for example in a file manager, to have it checked.")}});
                return;
            }
            AircraftChecker(paths, folders.at(at), checks[at]).run();
        });
        if (progress)
            progress(int(begin + count), int(total));
    }

    // Must wait for the last slice, as a title may be shared by the first and the last folder, and
    // must precede the sort, which moves the new findings to their sections.
    addDuplicateTitles(folders, checks);
    for (AircraftCheck &check : checks) {
        if (!check.isAircraft)
            continue;
        ++run.result.aircraftChecked;
        // Findings on the whole aircraft, at -1, come before those of section 0. Within a section
        // the order of Kind decides, and the stable sort keeps equal ones as they were found.
        std::stable_sort(check.findings.begin(), check.findings.end(), [](const Placed &a, const Placed &b) {
            return a.position != b.position ? a.position < b.position : a.finding.kind < b.finding.kind;
        });
        for (Placed &placed : check.findings)
            run.result.findings.append(std::move(placed.finding));
    }
    // Done means that the check was carried out; problems in the aircraft appear only as findings.
    run.outcome = Outcome::done();
    return run;
}

} // namespace hx::check
