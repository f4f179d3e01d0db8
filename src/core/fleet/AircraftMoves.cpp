// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/fleet/AircraftMoves.h"

#include "core/document/AircraftConfig.h"
#include "core/fleet/AttributeEdit.h"
#include "platform/fs/Attributes.h"
#include "platform/fs/Entries.h"
#include "platform/fs/NameLookup.h"
#include "platform/fs/Paths.h"
#include "platform/fs/Rename.h"
#include "platform/WriterLock.h"

#include <QDir>
#include <QFileInfo>
#include <QObject>

#include <optional>

namespace hx {

namespace {

// Where the relative link text `text` would lead from the folder `folder` (the folder it moves into); empty
// when nowhere. The system takes each ".." after following the links before it, so the text is taken from
// the folder's real place. A folder not there yet is made as a plain folder by the move: a link in it can
// only lead out of it, through its parent.
QString leadsFrom(const QString &folder, const QString &text)
{
    const QString place = QDir::cleanPath(folder);
    if (const QString real = fs::realPath(place); !real.isEmpty())
        return fs::realPath(fs::joinPath(real, text));
    QStringList parts = text.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    while (!parts.isEmpty() && parts.constFirst() == QLatin1String("."))
        parts.removeFirst();
    if (parts.isEmpty() || parts.constFirst() != QLatin1String(".."))
        return {}; // into the new, empty folder
    const QString parent = fs::realPath(QFileInfo(place).path());
    if (parent.isEmpty())
        return {};
    parts.removeFirst();
    return fs::realPath(fs::joinPath(parent, parts.join(QLatin1Char('/'))));
}

// A linked folder moves as the link. An absolute link leads to the same folder from anywhere; a relative
// one (as installers make them, or a user who keeps add-ons elsewhere) leads from the folder that holds it,
// and once moved it may lead to another folder or nowhere: the aircraft would vanish from both lists. Such
// a link stays where it is.
std::optional<QString> linkProblem(const QString &from, const QString &toFolder)
{
    if (!fs::isLink(from))
        return std::nullopt;
    const std::optional<QString> text = fs::linkText(from);
    if (!text || QDir::isAbsolutePath(*text))
        return std::nullopt;
    const QString now = fs::realPath(from);
    const QString there = leadsFrom(toFolder, *text);
    if (!now.isEmpty() && there == now)
        return std::nullopt;
    const QString shown = now.isEmpty() ? fs::linkTarget(from) : now;
    if (there.isEmpty())
        return QObject::tr("%1 is a link to %2 (written \"%3\"); moved into %4 it would lead nowhere")
            .arg(fs::displayPath(from), fs::displayPath(shown), QDir::toNativeSeparators(*text),
                 fs::displayPath(toFolder));
    return QObject::tr("%1 is a link to %2 (written \"%3\"); moved into %4 it would lead to %5 instead")
        .arg(fs::displayPath(from), fs::displayPath(shown), QDir::toNativeSeparators(*text),
             fs::displayPath(toFolder), fs::displayPath(there));
}

std::optional<QString> moveOne(const QString &fromFolder, const QString &toFolder, const QString &folder,
                               FolderNames &namesThere)
{
    // The name comes from a table row or from the command line: it must stay one folder inside the
    // aircraft folders, and be a name the other side can take on Windows.
    if (const Outcome checked = checkFolderName(folder); !checked.isDone())
        return checked.message;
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
    const Outcome renamed = fs::renameNoReplace(from, fs::joinPath(toFolder, name));
    switch (renamed.kind) {
    case Outcome::Done:
        namesThere.add(name);
        return std::nullopt;
    case Outcome::Refused:
        return alreadyThere;
    case Outcome::Missing:
    case Outcome::Failed:
        break;
    }
    return renamed.message;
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
        if (const Outcome made = fs::createFolder(paths.removedFolder); !made.isDone()) {
            for (const QString &folder : folders)
                outcome.failures.append({folder, made.message});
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

Outcome checkMove(const QString &fromFolder, const QString &toFolder, const QString &folder)
{
    if (Outcome checked = checkFolderName(folder); !checked.isDone())
        return checked;
    if (std::optional<QString> linked = linkProblem(fs::joinPath(fromFolder, folder), toFolder))
        return Outcome::refused(*linked);
    return Outcome::done();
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
