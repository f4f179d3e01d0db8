// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/fleet/AircraftMoves.h"

#include "core/document/AircraftConfig.h"
#include "core/fleet/AttributeEdit.h"
#include "platform/FileSystem.h"
#include "platform/WriterLock.h"

#include <QDir>
#include <QFileInfo>
#include <QObject>

#include <optional>

namespace hx {

namespace {

// A linked folder moves as the link. One that leads to a folder beside it (an installer's relative link)
// would, from the other side, lead to another folder or nowhere.
std::optional<QString> linkProblem(const QString &from, const QString &toFolder)
{
    if (!fs::isLink(from))
        return std::nullopt;
    const QFileInfo link(from);
    const QString target = QDir::cleanPath(link.symLinkTarget());
    const QString beside = QDir::cleanPath(link.absolutePath()) + QLatin1Char('/');
    // Letter case ignored: under Wine "Aircraft" and "aircraft" are one folder.
    if (!(target + QLatin1Char('/')).startsWith(beside, Qt::CaseInsensitive))
        return std::nullopt;
    return QObject::tr("it is a link to %1 beside it, and would not lead there from %2")
        .arg(fs::displayPath(target), fs::displayPath(toFolder));
}

std::optional<QString> moveOne(const QString &fromFolder, const QString &toFolder, const QString &folder,
                               FolderNames &namesThere)
{
    // The name comes from a table row or from the command line: it must stay one folder inside the
    // aircraft folders, and be a name the other side can take on Windows.
    const QString problem = folderNameProblem(folder);
    if (!problem.isEmpty())
        return problem;
    // Spelt as stored, so that a name typed in another letter case finds its folder on Linux too.
    const QString from = fs::resolveName(fromFolder, folder);
    if (!fs::folderExists(from))
        return QObject::tr("there is no such folder in %1").arg(fs::displayPath(fromFolder));
    const QString name = lastComponent(from);
    // The simulator's own folders (the panel converter's, say) live beside the aircraft; moved away,
    // what they hold would be missed.
    if (!fs::fileExists(AircraftConfig::configPath(fromFolder, name)))
        return QObject::tr("it holds no aircraft.cfg, so it is not an aircraft");
    if (std::optional<QString> linked = linkProblem(from, toFolder))
        return linked;
    const QString alreadyThere = alreadyHoldsNameText(toFolder);
    if (!namesThere.namesakeOf(name).isEmpty())
        return alreadyThere;
    const fs::FileResult renamed = fs::renameNoReplace(from, fs::joinPath(toFolder, name));
    switch (renamed.kind) {
    case fs::FileResult::Done:
        namesThere.add(name);
        return std::nullopt;
    case fs::FileResult::TargetExists:
        return alreadyThere;
    case fs::FileResult::Failed:
        break;
    }
    return renamed.error;
}

QString moveFailuresText(const QList<MoveFailure> &failures, MoveDirection direction)
{
    if (failures.isEmpty())
        return {};
    QStringList lines;
    lines.append(direction == MoveDirection::Out
                     ? QObject::tr("These aircraft could not be disabled and stay active:")
                     : QObject::tr("These aircraft could not be enabled and stay disabled:"));
    for (const MoveFailure &failure : failures)
        lines.append(QStringLiteral("%1: %2").arg(failure.folder, failure.reason));
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace

MoveOutcome moveAircraft(const FleetPaths &paths, const QStringList &folders, MoveDirection direction)
{
    MoveOutcome outcome;
    if (folders.isEmpty())
        return outcome;
    const WriterLock lock = WriterLock::ofSimulator(paths.simulatorFolder);
    const QString &fromFolder = direction == MoveDirection::Out ? paths.aircraftFolder : paths.removedFolder;
    const QString &toFolder = direction == MoveDirection::Out ? paths.removedFolder : paths.aircraftFolder;
    // The removed-aircraft folder is made by every fleet scan; a move out without one makes it too.
    if (direction == MoveDirection::Out && !fs::folderExists(paths.removedFolder)) {
        if (const fs::FileResult made = fs::createFolder(paths.removedFolder); !made.isDone()) {
            for (const QString &folder : folders)
                outcome.failures.append({folder, made.error});
            return outcome;
        }
    }
    FolderNames namesThere(toFolder);
    for (const QString &folder : folders) {
        if (std::optional<QString> reason = moveOne(fromFolder, toFolder, folder, namesThere))
            outcome.failures.append({folder, *reason});
        else
            outcome.moved.append(folder);
    }
    return outcome;
}

QString moveObstacle(const QString &fromFolder, const QString &toFolder, const QString &folder)
{
    if (const QString problem = folderNameProblem(folder); !problem.isEmpty())
        return problem;
    return linkProblem(fs::joinPath(fromFolder, folder), toFolder).value_or(QString());
}

QString alreadyHoldsNameText(const QString &toFolder)
{
    return QObject::tr("%1 already holds a folder of that name").arg(fs::displayPath(toFolder));
}

QString moveOutcomeText(const MoveOutcome &outcome, MoveDirection direction)
{
    QString text = moveFailuresText(outcome.failures, direction);
    if (text.isEmpty() || outcome.moved.isEmpty())
        return text;
    text += QStringLiteral("\r\n\r\n");
    text += direction == MoveDirection::Out ? QObject::tr("These aircraft were disabled:")
                                            : QObject::tr("These aircraft were enabled:");
    for (const QString &folder : outcome.moved)
        text += QStringLiteral("\r\n") + folder;
    return text;
}

} // namespace hx
