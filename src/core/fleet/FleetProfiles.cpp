// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/fleet/FleetProfiles.h"

#include "core/document/AircraftConfig.h"
#include "platform/FileError.h"
#include "platform/fs/Attributes.h"
#include "platform/fs/Entries.h"
#include "platform/fs/Leftovers.h"
#include "platform/fs/Listing.h"
#include "platform/fs/Paths.h"
#include "platform/fs/Permissions.h"
#include "platform/fs/Read.h"
#include "platform/fs/StagedFile.h"
#include "platform/UserFolder.h"
#include "platform/WriterLock.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QObject>
#include <QSet>

#include <algorithm>

namespace hx {

namespace {

// Simulator folders are the same folder in any letter case where the file system ignores it.
#ifdef Q_OS_WIN
constexpr Qt::CaseSensitivity kPathCase = Qt::CaseInsensitive;
#else
constexpr Qt::CaseSensitivity kPathCase = Qt::CaseSensitive;
#endif

const QString kSimulators = QStringLiteral("simulators");
const QString kFolder = QStringLiteral("folder");
const QString kProfiles = QStringLiteral("profiles");
const QString kName = QStringLiteral("name");
const QString kAircraft = QStringLiteral("aircraft");

QString &testFile()
{
    static QString file;
    return file;
}

bool lessIgnoringCase(const QString &a, const QString &b)
{
    const int order = a.compare(b, Qt::CaseInsensitive);
    return order != 0 ? order < 0 : a < b;
}

QString damagedText(const QString &file, const QString &why)
{
    return QObject::tr("The fleet profiles in %1 cannot be read: %2. The file was left as it is; move it "
                       "away or mend it to keep profiles again.")
        .arg(fs::displayPath(file), why);
}

// Makes the folder and every folder above it that is missing.
void makeFolders(const QString &folder)
{
    if (folder.isEmpty() || fs::folderExists(folder))
        return;
    const QString parent = QFileInfo(folder).path();
    if (parent != folder)
        makeFolders(parent);
    if (const Outcome made = fs::createFolder(folder); !made.isDone())
        throw FileError(made.message);
}

bool isStringArray(const QJsonValue &value)
{
    if (!value.isArray())
        return false;
    const QJsonArray array = value.toArray();
    return std::all_of(array.begin(), array.end(), [](const QJsonValue &item) { return item.isString(); });
}

// The whole store as one read gives it, checked through, so that a later write never loses what a
// damaged part held.
class Store
{
public:
    explicit Store(const QString &simulatorKey) : m_file(FleetProfiles::storeFile()), m_key(simulatorKey)
    {
        if (!fs::exists(m_file))
            return;
        const QByteArray bytes = fs::readFile(m_file);
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
        if (error.error != QJsonParseError::NoError)
            throw FileError(damagedText(m_file, error.errorString()));
        if (!document.isObject())
            throw FileError(damagedText(m_file, QObject::tr("it holds no JSON object")));
        m_root = document.object();
        const QJsonValue simulators = m_root.value(kSimulators);
        if (simulators.isUndefined())
            return;
        if (!simulators.isArray())
            throw FileError(damagedText(m_file, QObject::tr("\"%1\" is no list").arg(kSimulators)));
        m_simulators = simulators.toArray();
        for (qsizetype i = 0; i < m_simulators.size(); ++i) {
            const QJsonObject simulator = m_simulators.at(i).toObject();
            const QJsonValue profiles = simulator.value(kProfiles);
            if (!m_simulators.at(i).isObject() || !simulator.value(kFolder).isString() || !profiles.isArray())
                throw FileError(
                    damagedText(m_file, QObject::tr("simulator entry %1 is incomplete").arg(i + 1)));
            for (const QJsonValue &profile : profiles.toArray()) {
                const QJsonObject object = profile.toObject();
                if (!profile.isObject() || !object.value(kName).isString() ||
                    !isStringArray(object.value(kAircraft)))
                    throw FileError(damagedText(m_file, QObject::tr("a profile of %1 is incomplete")
                                                            .arg(simulator.value(kFolder).toString())));
            }
            if (m_index < 0 && simulator.value(kFolder).toString().compare(m_key, kPathCase) == 0)
                m_index = i;
        }
        if (m_index >= 0) {
            for (const QJsonValue &value : m_simulators.at(m_index).toObject().value(kProfiles).toArray()) {
                const QJsonObject object = value.toObject();
                FleetProfile profile{object.value(kName).toString(), {}};
                for (const QJsonValue &folder : object.value(kAircraft).toArray())
                    profile.folders.append(folder.toString());
                m_profiles.append(profile);
            }
        }
    }

    QList<FleetProfile> &profiles() { return m_profiles; }

    // The position of the profile named `name` without regard to letter case; -1 when there is none.
    qsizetype indexOf(const QString &name) const
    {
        for (qsizetype i = 0; i < m_profiles.size(); ++i) {
            if (m_profiles.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
                return i;
        }
        return -1;
    }

    void write()
    {
        std::sort(m_profiles.begin(), m_profiles.end(), [](const FleetProfile &a, const FleetProfile &b) {
            return lessIgnoringCase(a.name, b.name);
        });
        QJsonArray profiles;
        for (const FleetProfile &profile : m_profiles)
            profiles.append(
                QJsonObject{{kName, profile.name}, {kAircraft, QJsonArray::fromStringList(profile.folders)}});
        // The simulator keeps the spelling it was first stored under.
        QJsonObject simulator =
            m_index >= 0 ? m_simulators.at(m_index).toObject() : QJsonObject{{kFolder, m_key}};
        simulator.insert(kProfiles, profiles);
        if (m_index >= 0)
            m_simulators.replace(m_index, simulator);
        else
            m_simulators.append(simulator);
        m_root.insert(kSimulators, m_simulators);
        const QString folder = QFileInfo(m_file).path();
        makeFolders(folder);
        // Under the store's lock (every write is), a temporary file beside it is a killed save's.
        fs::removeLeftovers(folder);
        fs::writeFileAtomically(m_file, QJsonDocument(m_root).toJson(QJsonDocument::Indented));
    }

private:
    QString m_file;
    QString m_key;
    QJsonObject m_root;
    QJsonArray m_simulators;
    qsizetype m_index = -1;
    QList<FleetProfile> m_profiles;
};

Outcome noSuchProfile(const QString &name)
{
    return Outcome::refused(QObject::tr("There is no fleet profile \"%1\".").arg(name));
}

Outcome nameTaken(const QString &name)
{
    return Outcome::refused(QObject::tr("A fleet profile named \"%1\" exists already.").arg(name));
}

Outcome noName()
{
    return Outcome::refused(QObject::tr("A fleet profile needs a name."));
}

struct AircraftListing
{
    QStringList folders;              // holding an aircraft.cfg, as stored
    QHash<QString, QString> byFolded; // case-folded name -> the first folder of that name
};

AircraftListing listAircraft(const QString &folder)
{
    AircraftListing listing;
    for (const QString &name : fs::listEntries(folder).valueOr({})) {
        if (!fs::folderExists(fs::joinPath(folder, name)) ||
            !fs::fileExists(AircraftConfig::configPath(folder, name)))
            continue;
        listing.folders.append(name);
        listing.byFolded.insert(name.toCaseFolded(), name);
    }
    std::sort(listing.folders.begin(), listing.folders.end(), lessIgnoringCase);
    return listing;
}

// Why the move of `folder` will fail, as the move itself would say it; empty when it should not. These are
// the move's own checks in its order: the name and the link, a namesake on the other side, then what the
// rename needs (both folders writable).
QString obstacleTo(const QString &fromFolder, const QString &toFolder, const FolderNames &namesThere,
                   const QString &folder)
{
    if (const Outcome checked = checkMove(fromFolder, toFolder, folder); !checked.isDone())
        return checked.message;
    if (!namesThere.namesakeOf(folder).isEmpty())
        return alreadyHoldsNameText(toFolder);
    return fs::checkRenamable(fs::joinPath(fromFolder, folder), fs::joinPath(toFolder, folder)).message;
}

// Plans the moves of `folders` in this order into `toFolder`, as the apply will make them: a folder that
// moves takes its name there, so that of two whose names differ only in letter case the second stays, as
// it will. `everyFolder`, when not empty, is why none will move (the folder to move into cannot be made).
void planMoves(const QString &fromFolder, const QString &toFolder, const QStringList &folders,
               const QString &everyFolder, QList<MoveFailure> &blocked)
{
    FolderNames namesThere(toFolder);
    for (const QString &folder : folders) {
        const QString obstacle =
            everyFolder.isEmpty() ? obstacleTo(fromFolder, toFolder, namesThere, folder) : everyFolder;
        if (obstacle.isEmpty())
            namesThere.add(folder);
        else
            blocked.append({folder, obstacle});
    }
}

} // namespace

FleetProfiles::FleetProfiles(const QString &simulatorFolder)
    : m_simulatorKey(
          QDir::cleanPath(QDir::fromNativeSeparators(QFileInfo(simulatorFolder).absoluteFilePath())))
{}

QList<FleetProfile> FleetProfiles::list() const
{
    Store store(m_simulatorKey);
    QList<FleetProfile> profiles = store.profiles();
    std::sort(profiles.begin(), profiles.end(),
              [](const FleetProfile &a, const FleetProfile &b) { return lessIgnoringCase(a.name, b.name); });
    return profiles;
}

std::optional<FleetProfile> FleetProfiles::find(const QString &name) const
{
    Store store(m_simulatorKey);
    const qsizetype index = store.indexOf(name.trimmed());
    if (index < 0)
        return std::nullopt;
    return store.profiles().at(index);
}

Outcome FleetProfiles::save(const QString &name, const QStringList &folders, bool replace)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return noName();
    const WriterLock lock = WriterLock::ofProfiles(storeFile());
    Store store(m_simulatorKey);
    FleetProfile profile{trimmed, folders};
    std::sort(profile.folders.begin(), profile.folders.end(), lessIgnoringCase);
    const qsizetype index = store.indexOf(trimmed);
    if (index >= 0 && !replace)
        return nameTaken(store.profiles().at(index).name);
    if (index >= 0)
        store.profiles()[index] = profile;
    else
        store.profiles().append(profile);
    store.write();
    return Outcome::done();
}

Outcome FleetProfiles::rename(const QString &name, const QString &newName)
{
    const QString trimmed = newName.trimmed();
    if (trimmed.isEmpty())
        return noName();
    const WriterLock lock = WriterLock::ofProfiles(storeFile());
    Store store(m_simulatorKey);
    const qsizetype index = store.indexOf(name.trimmed());
    if (index < 0)
        return noSuchProfile(name);
    // The profile itself may take its own name in other letters.
    const qsizetype other = store.indexOf(trimmed);
    if (other >= 0 && other != index)
        return nameTaken(store.profiles().at(other).name);
    store.profiles()[index].name = trimmed;
    store.write();
    return Outcome::done();
}

Outcome FleetProfiles::remove(const QString &name)
{
    const WriterLock lock = WriterLock::ofProfiles(storeFile());
    Store store(m_simulatorKey);
    const qsizetype index = store.indexOf(name.trimmed());
    if (index < 0)
        return noSuchProfile(name);
    store.profiles().removeAt(index);
    store.write();
    return Outcome::done();
}

QString FleetProfiles::storeFile()
{
    if (!testFile().isEmpty())
        return testFile();
    return userFolder() + QStringLiteral("/profiles.json");
}

void FleetProfiles::setFileForTests(const QString &path)
{
    testFile() = path;
}

QStringList activeAircraftFolders(const FleetPaths &paths)
{
    return listAircraft(paths.aircraftFolder).folders;
}

ProfilePlan planApply(const FleetPaths &paths, const FleetProfile &profile)
{
    ProfilePlan plan;
    const AircraftListing active = listAircraft(paths.aircraftFolder);
    const AircraftListing disabled = listAircraft(paths.removedFolder);

    const QSet<QString> held(profile.folders.cbegin(), profile.folders.cend());
    QSet<QString> wanted;
    wanted.reserve(profile.folders.size());
    for (const QString &folder : profile.folders)
        wanted.insert(folder.toCaseFolded());

    for (const QString &folder : active.folders) {
        if (!wanted.contains(folder.toCaseFolded()))
            plan.toDisable.append(folder);
    }
    // Disabled folders whose names differ only in letter case: the profile's own spelling comes back (each
    // it holds, should it hold several), else the first; the simulator's Windows could not hold the others
    // beside it, so they stay disabled, as one does whose name an active aircraft of the profile has.
    QSet<QString> spelledAsHeld;
    for (const QString &folder : disabled.folders) {
        if (held.contains(folder))
            spelledAsHeld.insert(folder.toCaseFolded());
    }
    QSet<QString> enabling;
    for (const QString &folder : disabled.folders) {
        const QString folded = folder.toCaseFolded();
        if (!wanted.contains(folded))
            continue;
        const bool chosen =
            spelledAsHeld.contains(folded) ? held.contains(folder) : !enabling.contains(folded);
        if (active.byFolded.contains(folded) || !chosen) {
            plan.disabledNamesakes.append(folder);
            continue;
        }
        enabling.insert(folded);
        plan.toEnable.append(folder);
    }
    // Any entry on the other side takes the name, aircraft or not, hidden or not: the move would fail. The
    // apply disables first; a move out makes the removed-aircraft folder when it is missing.
    const QString noRemovedFolder = fs::folderExists(paths.removedFolder)
                                        ? QString()
                                        : fs::checkFolderCreatable(paths.removedFolder).message;
    planMoves(paths.aircraftFolder, paths.removedFolder, plan.toDisable, noRemovedFolder, plan.blocked);
    planMoves(paths.removedFolder, paths.aircraftFolder, plan.toEnable, {}, plan.blocked);

    QSet<QString> named;
    for (const QString &folder : profile.folders) {
        const QString folded = folder.toCaseFolded();
        if (!active.byFolded.contains(folded) && !disabled.byFolded.contains(folded) &&
            !named.contains(folded)) {
            plan.missing.append(folder);
            named.insert(folded);
        }
    }
    if (!plan.toDisable.isEmpty()) {
        QSet<QString> disabling;
        for (const QString &folder : plan.toDisable)
            disabling.insert(folder.toCaseFolded());
        for (const AliasDependant &dependant : aliasDependants(paths, plan.toDisable)) {
            if (!disabling.contains(dependant.aircraft.toCaseFolded()))
                plan.dependants.append(dependant);
        }
    }
    return plan;
}

QString profilePlanWarnings(const ProfilePlan &plan)
{
    QStringList lines;
    for (const QString &folder : plan.missing)
        lines.append(QObject::tr("%1: no such aircraft folder any more, active or disabled").arg(folder));
    for (const QString &folder : plan.disabledNamesakes)
        lines.append(QObject::tr("%1: a disabled namesake of an aircraft of the profile; it stays disabled")
                         .arg(folder));
    for (const MoveFailure &blocked : plan.blocked)
        lines.append(QObject::tr("%1 will not move: %2").arg(blocked.folder, blocked.reason));
    if (!plan.dependants.isEmpty())
        lines.append(aliasDependantsText(plan.dependants));
    return lines.join(QStringLiteral("\r\n"));
}

QString ProfileApplied::failureText() const
{
    if (!failed())
        return {};
    QStringList parts;
    // The failures of each direction, without the moved lists: those follow for both directions at once.
    if (!disabled.failures.isEmpty())
        parts.append(moveOutcomeText(MoveOutcome{{}, disabled.failures}, MoveDirection::Out));
    if (!enabled.failures.isEmpty())
        parts.append(moveOutcomeText(MoveOutcome{{}, enabled.failures}, MoveDirection::In));
    if (!disabled.moved.isEmpty())
        parts.append((QStringList{QObject::tr("These aircraft were disabled:")} + disabled.moved)
                         .join(QStringLiteral("\r\n")));
    if (!enabled.moved.isEmpty())
        parts.append((QStringList{QObject::tr("These aircraft were enabled:")} + enabled.moved)
                         .join(QStringLiteral("\r\n")));
    if (disabled.moved.isEmpty() && enabled.moved.isEmpty())
        parts.append(QObject::tr("No aircraft was moved."));
    return parts.join(QStringLiteral("\r\n\r\n"));
}

ProfileApplied applyProfile(const FleetPaths &paths, const ProfilePlan &plan)
{
    // One writer for both directions: no other program's change comes between them.
    const WriterLock lock = WriterLock::ofSimulator(paths.simulatorFolder);
    ProfileApplied applied;
    applied.disabled = moveAircraft(paths, plan.toDisable, MoveDirection::Out);
    applied.enabled = moveAircraft(paths, plan.toEnable, MoveDirection::In);
    return applied;
}

} // namespace hx
