// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include "platform/fs/Identity.h"
#include "platform/fs/StagedFile.h"
#include "platform/Outcome.h"

#include <optional>

namespace hx {

// One aircraft.cfg in memory: its sections in file order, each with its entry lines. The bytes are
// kept as read (Windows-1252, never re-encoded); only comments, blank lines and the blanks around "="
// are dropped when the file is written back. Lines are read by the rules of configlines (ConfigLines.h):
// section and entry names compare without regard to letter case, values exactly, and lookups by name find
// the last occurrence.
class AircraftConfig
{
public:
    struct Section
    {
        QByteArray name;
        QList<QByteArray> lines; // "name=value" for named entries, the trimmed text for bare lines
    };

    static constexpr QByteArrayView prologHeader = "[Hangarix Prolog]";
    static constexpr QByteArrayView configFileName = "aircraft.cfg";

    AircraftConfig() = default;

    // The aircraft.cfg path of an aircraft folder inside `parentFolder` (letter case resolved).
    static QString configPath(const QString &parentFolder, const QString &folderName);

    // Opens the aircraft.cfg of the active aircraft `folderName` in the aircraft folder, and first writes
    // the prolog line into a file that does not start with it (crash-safe rewrite, no backup, under the
    // simulator's writer lock). Missing, with the status-bar text that names the file, when the file does
    // not exist. Throws FileError when the file cannot be read, is not single-byte text, or needs the
    // prolog line and cannot be written.
    static Result<AircraftConfig> openAddingProlog(const QString &aircraftFolder, const QString &folderName);
    // The same for an aircraft.cfg path already resolved with configPath().
    static Result<AircraftConfig> openPathAddingProlog(const QString &path);
    // The same for a file the caller has read whole (`readAs` the identity of what it read): for passes
    // that find and read the file themselves.
    static AircraftConfig openReadAddingProlog(const QString &path, const QByteArray &bytes,
                                               fs::FileIdentity readAs);
    // What the first open writes into a file that lacks the prolog line, from its bytes as read; nothing
    // when the file has the line. Throws FileError when the bytes are not single-byte text. For passes
    // that write many files at once (fs::commitStaged).
    static std::optional<QByteArray> withProlog(const QString &path, const QByteArray &bytes);
    // Whether the first open would write the prolog line into a file of these bytes (as read): it lacks
    // the line. Throws FileError when the bytes are not single-byte text.
    static bool needsProlog(const QString &path, const QByteArray &bytes);
    // The same into `rewritten`, whose room is kept from one call to the next (a pass over the fleet reuses
    // one): false, with `rewritten` untouched, when the file has the line.
    static bool withProlog(const QString &path, const QByteArray &bytes, QByteArray &rewritten);
    // The lines of the section `section` (its last one, as sectionLines() gives them) of the aircraft's
    // aircraft.cfg, opened as openAddingProlog() does, without building the rest of the document: for
    // passes over the whole fleet that need one section. Missing as openAddingProlog() when the file does
    // not exist; throws as it does.
    static Result<QList<QByteArray>>
    openSectionAddingProlog(const QString &aircraftFolder, const QString &folderName, QByteArrayView section);
    // What openAddingProlog() gives when the aircraft has no aircraft.cfg, for passes that look for the file
    // themselves: Missing, with the status-bar text that names the file.
    static Outcome notFound(const QString &aircraftFolder, const QString &folderName);
    // The file at `path` parsed as it stands: no prolog, never written. An absent file gives an empty
    // document. Throws FileError when it exists but cannot be read or is not single-byte text.
    static AircraftConfig readWithoutProlog(const QString &path);
    // The bytes of the file at `path`, already read, parsed as readWithoutProlog() parses them (for passes
    // that have read the file themselves). Throws FileError when they are not single-byte text.
    static AircraftConfig fromFileBytes(const QString &path, const QByteArray &bytes);
    // The same, keeping only the sections whose names start with `prefix` (letter case ignored) and
    // skipping the lines of all others unread: for passes over the whole fleet that look at one family of
    // sections. Remembers no path, so it cannot be saved.
    static AircraftConfig familyFromFileBytes(const QString &path, const QByteArray &bytes,
                                              QByteArrayView prefix);
    // A document parsed from file lines (no line ends), remembering no path.
    static AircraftConfig fromLines(const QList<QByteArray> &lines);

    const QString &path() const { return m_path; }
    const QList<Section> &sections() const { return m_sections; }

    QByteArray readValue(QByteArrayView section, QByteArrayView key, const QByteArray &fallback = {}) const;
    // Writing or renaming refuses a name or value that holds CR or LF (FileError); the document is then
    // unchanged.
    void writeValue(QByteArrayView section, QByteArrayView key, QByteArrayView value);
    // The same by position in the section list: a file may hold two sections of one name, and the
    // variation operations must reach the very section a table row stands for.
    QByteArray readValueAt(int position, QByteArrayView key, const QByteArray &fallback = {}) const;
    void writeValueAt(int position, QByteArrayView key, QByteArrayView value);
    // The section keeps its place and every entry; only its header changes.
    void renameSectionAt(int position, QByteArrayView newName);
    QList<QByteArray> sectionList() const;
    QList<QByteArray> sectionLines(QByteArrayView section) const;
    bool sectionExists(QByteArrayView section) const;
    void eraseSection(QByteArrayView section);
    void renameSection(QByteArrayView oldName, QByteArrayView newName);

    // The document as the lines save writes (without line ends), and the reverse.
    QList<QByteArray> documentText() const;
    void setDocumentText(const QList<QByteArray> &lines);
    // The whole file as save writes it: byte-order mark when the file had one, lines ended with CR LF.
    QByteArray toBytes() const;

    // Moves the file on disk into its backup ring and writes the document in its place; on failure the
    // file keeps its old content, the ring is as it was, and FileError says why. A file that another
    // program saved since it was read (or since this document's last save) is not replaced.
    void saveWithBackup() const;
    // Whether the file on the disk is no longer the version this document was read from (or last saved
    // as): another program has saved it since, so saveWithBackup() would refuse to replace it.
    bool changedOnDisk() const;

private:
    static void writeIn(Section &section, QByteArrayView key, QByteArrayView value);
    static void refuseLineBreaks(QByteArrayView text);
    const Section *findSection(QByteArrayView name) const;
    Section *findSection(QByteArrayView name);

    QString m_path;
    // The version of the file this document was read from, or last saved as.
    mutable std::optional<fs::FileIdentity> m_readAs;
    bool m_utf8Bom = false;
    QList<Section> m_sections;
};

} // namespace hx
