// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/fleet/AttributeEdit.h"

#include "core/document/AircraftConfig.h"
#include "core/fleet/FleetPaths.h"
#include "core/fleet/Variations.h"
#include "platform/Cp1252.h"
#include "platform/FileError.h"
#include "platform/fs/NameLookup.h"
#include "platform/fs/Paths.h"
#include "platform/fs/Rename.h"
#include "platform/WriterLock.h"

#include <QObject>

namespace hx {

namespace {

// Carries one edited value from the fleet grids to disk. The entry point takes the simulator's
// writer lock and then follows one of two paths: a Directory edit renames the aircraft's folder,
// while an edit of another field rewrites a key in the matching sections of aircraft.cfg. Both
// paths check the new text before they touch a file, and report input they turn down as a Refused
// outcome with a message. A rename that fails for another reason than a name already taken is
// thrown as FileError.
QString couldNotRename(const FleetPaths &paths, const QString &oldName, const QString &newName)
{
    return QStringLiteral("Could not rename \r\n") + fs::displayPath(paths.aircraftFolder) + oldName +
           QStringLiteral("\r\nto\r\n") + newName;
}

QString refusedName(const QString &name, const QString &why)
{
    // The two-argument arg() fills both places in one pass, so a name that itself holds "%2" is
    // shown as typed.
    return QObject::tr("\"%1\" cannot be a folder name: %2.").arg(name, why);
}

// The device names of Windows: a file or folder of such a name, whatever follows its first dot, stands for
// the device, and Wine refuses them alike.
bool isDeviceName(const QString &name)
{
    // Only the part before the first dot counts: "aux.cfg" gives "AUX", and "con .txt" gives "CON"
    // once the blank is trimmed.
    const QString base = name.section(QLatin1Char('.'), 0, 0).trimmed().toUpper();
    static const QStringList devices = {QStringLiteral("CON"), QStringLiteral("PRN"), QStringLiteral("AUX"),
                                        QStringLiteral("NUL")};
    if (devices.contains(base))
        return true;
    // COM1 to COM9 and LPT1 to LPT9 match; "COM0" and "COM10" do not. The size test comes first,
    // which keeps at(3) in range.
    return base.size() == 4 &&
           (base.startsWith(QLatin1String("COM")) || base.startsWith(QLatin1String("LPT"))) &&
           base.at(3) >= QLatin1Char('1') && base.at(3) <= QLatin1Char('9');
}

Outcome renameFolder(const FleetPaths &paths, const QString &oldName, const QString &newName)
{
    // Built up front because each failure below opens with this text.
    const QString refusal = couldNotRename(paths, oldName, newName);
    if (const Outcome checked = checkFolderName(newName); !checked.isDone())
        return Outcome::refused(refusal + QStringLiteral("\r\n\r\n") + checked.message);
    // The old name only has to lead to the folder: one that Windows would refuse can still be renamed to
    // a good one.
    if (!checkFolderPath(oldName).isDone())
        return Outcome::refused(refusal);
    // namesakeOf() compares `self` letter by letter, so it is given the last part of the resolved
    // path and not the old name as passed in.
    const QString from = fs::resolveName(paths.aircraftFolder, oldName);
    const QString namesake = FolderNames(paths.aircraftFolder).namesakeOf(newName, lastComponent(from));
    // The namesake is looked for before the rename, since a file system that tells letter case
    // apart would accept "cessna" beside "Cessna". The empty refusal made here ends in the same
    // message as a name the rename itself finds taken.
    const Outcome renamed = namesake.isEmpty()
                                ? fs::renameNoReplace(from, fs::joinPath(paths.aircraftFolder, newName))
                                : Outcome::refused({});
    switch (renamed.kind) {
    case Outcome::Done:
        return Outcome::done();
    case Outcome::Refused:
        return Outcome::refused(refusal + QStringLiteral("\r\n\r\n") +
                                QObject::tr("A file or folder of that name exists already."));
    // Both kinds leave the switch for the throw below, which adds the reason the rename gave.
    case Outcome::Missing:
    case Outcome::Failed:
        break;
    }
    throw FileError(refusal + QStringLiteral("\r\n\r\n") + renamed.message);
}

Outcome writeAttribute(const FleetPaths &paths, const QString &folder, const QByteArray &key,
                       const QString &newText, const QString &oldText)
{
    // keyOf() gives an empty key for Directory, which has no line in aircraft.cfg.
    if (key.isEmpty())
        return Outcome::refused(QObject::tr("This column cannot be edited here."));
    if (Outcome checked = checkValueText(newText); !checked.isDone())
        return checked;
    // Tested before encode(), so a character without a Windows-1252 byte stops the edit before the
    // file is opened.
    if (!cp1252::canEncode(newText))
        return Outcome::refused(
            QObject::tr("\"%1\" holds characters that aircraft.cfg cannot hold (its text is "
                        "Windows-1252); nothing was changed.")
                .arg(newText));
    const QByteArray newBytes = cp1252::encode(newText);
    // Sections are compared as the simulator shows their values: "C172N" in quotes holds the name C172N.
    const QByteArray oldShown = shownValue(cp1252::encode(oldText));
    Result<AircraftConfig> doc = AircraftConfig::openAddingProlog(paths.aircraftFolder, folder);
    if (!doc)
        return doc.outcome();
    const QList<QByteArray> names = doc->sectionList();
    int written = 0;
    // Sections are addressed by position, so two with the same header are each read and written on
    // their own.
    for (int i = 0; i < names.size(); ++i) {
        // A key that is missing reads as empty text: it then goes only where a variation's name shows.
        if (oldShown.isEmpty() && !variations::inFamily(names.at(i), variations::kActivePrefix))
            continue;
        const QByteArray value = doc->readValueAt(i, key);
        if (shownValue(value) == oldShown) {
            // The value just read decides the quoting. With C172N replaced by C172SP, a section
            // holding C172N gets C172SP, and one holding "C172N" gets "C172SP" in quotes.
            doc->writeValueAt(i, key, storedValue(newBytes, value));
            ++written;
        }
    }
    // The file holds other text than the table showed (changed meanwhile, or cut to the table's width):
    // a save would only cost a backup.
    if (written == 0)
        return Outcome::refused(QObject::tr("%1 holds no section whose %2 is \"%3\"; nothing was changed.")
                                    .arg(fs::displayPath(doc->path()), QString::fromLatin1(key), oldText));
    // One save after the loop covers all sections changed above, so the file never holds the new
    // text in only some of them because of a save in between.
    doc->saveWithBackup();
    return Outcome::done();
}

} // namespace

Outcome checkFolderPath(const QString &name)
{
    if (name.isEmpty())
        return Outcome::refused(QObject::tr("A folder name cannot be empty."));
    // Only the whole name is compared: "..." passes here, and checkFolderName() turns it down for
    // its last dot.
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return Outcome::refused(refusedName(name, QObject::tr("it names a folder that is already there")));
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return Outcome::refused(refusedName(name, QObject::tr("it holds a control character")));
        if (QStringView(u"/\\:").contains(c))
            return Outcome::refused(refusedName(name, QObject::tr("it holds the character %1").arg(c)));
    }
    return Outcome::done();
}

// Adds the Windows naming rules to the path check. renameFolder() puts the new name through all of
// this, but the old name through checkFolderPath() alone.
Outcome checkFolderName(const QString &name)
{
    if (Outcome checked = checkFolderPath(name); !checked.isDone())
        return checked;
    for (const QChar c : name) {
        if (QStringView(u"<>\"|?*").contains(c))
            return Outcome::refused(refusedName(name, QObject::tr("it holds the character %1").arg(c)));
    }
    // Windows drops blanks and dots at the end of a name, so "C172." would end up as "C172", a
    // different name from the one typed.
    if (name.endsWith(QLatin1Char(' ')) || name.endsWith(QLatin1Char('.')))
        return Outcome::refused(
            refusedName(name, QObject::tr("Windows does not allow a name that ends in a blank or \".\"")));
    if (isDeviceName(name))
        return Outcome::refused(refusedName(name, QObject::tr("Windows keeps that name for a device")));
    return Outcome::done();
}

// Each of the three characters is refused on its own, so a lone carriage return fails too. Empty
// text passes, and an edit may therefore clear a value.
Outcome checkValueText(const QString &text)
{
    if (text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n')) || text.contains(QChar(0)))
        return Outcome::refused(
            QObject::tr("The new text holds a line break or a NUL character, which a line "
                        "of aircraft.cfg cannot hold; nothing was changed."));
    return Outcome::done();
}

Outcome writeAircraftField(const FleetPaths &paths, const QString &folder, Field field,
                           const QString &newText, const QString &oldText)
{
    // Must stay in scope to the end of the function: the lock then spans the whole rename, or the
    // reading, matching and saving of the file, and is let go on a throw as well.
    const WriterLock lock = WriterLock::ofSimulator(paths.simulatorFolder);
    // For a rename the old text is the folder's name, and `folder` is not used.
    if (field == Field::Directory)
        return renameFolder(paths, oldText, newText);
    return writeAttribute(paths, folder, keyOf(field), newText, oldText);
}

} // namespace hx
