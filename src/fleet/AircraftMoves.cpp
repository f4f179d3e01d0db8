#include "fleet/AircraftMoves.h"

#include "fleet/AttributeEdit.h"
#include "platform/FileSystem.h"

#include <QObject>

namespace hx {

namespace {

std::optional<QString> moveOne(const FleetPaths &paths, const QString &folder, MoveDirection direction)
{
    // The name comes from a table row or from the command line: it must stay one folder inside the
    // aircraft folders.
    const QString problem = folderNameProblem(folder);
    if (!problem.isEmpty())
        return problem;
    const QString &fromFolder = direction == MoveDirection::Out ? paths.aircraftFolder : paths.removedFolder;
    const QString &toFolder = direction == MoveDirection::Out ? paths.removedFolder : paths.aircraftFolder;
    // Spelt as stored, so that a name typed in another letter case finds its folder on Linux too.
    const QString from = fs::resolveName(fromFolder, folder);
    if (!fs::folderExists(from))
        return QObject::tr("there is no such folder in %1").arg(fs::displayPath(fromFolder));
    const QString to = fs::joinPath(toFolder, from.sliced(from.lastIndexOf(QLatin1Char('/')) + 1));
    QString error;
    switch (fs::renameNoReplace(from, to, &error)) {
    case fs::RenameResult::Done:
        return std::nullopt;
    case fs::RenameResult::TargetExists:
        return QObject::tr("%1 already holds a folder of that name").arg(fs::displayPath(toFolder));
    case fs::RenameResult::Failed:
        break;
    }
    return error;
}

} // namespace

QList<MoveFailure> moveAircraftFolders(const FleetPaths &paths, const QStringList &folders,
                                       MoveDirection direction)
{
    QList<MoveFailure> failures;
    // The removed-aircraft folder is made by every fleet scan; a move out without one makes it too.
    QString error;
    if (direction == MoveDirection::Out && !folders.isEmpty() && !fs::folderExists(paths.removedFolder) &&
        !fs::createFolder(paths.removedFolder, &error)) {
        for (const QString &folder : folders)
            failures.append({folder, error});
        return failures;
    }
    for (const QString &folder : folders) {
        if (std::optional<QString> reason = moveOne(paths, folder, direction))
            failures.append({folder, *reason});
    }
    return failures;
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

} // namespace hx
