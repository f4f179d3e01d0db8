#pragma once

#include "platform/FileSystem.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace hx::gauges {

// The folders a gauge run looks into and changes. Each folder is listed once, when first needed, and
// every name is then found in constant time without regard to letter case (an installation under Wine
// has "Gauges/ALPHA.GAU" where a panel names "Alpha"): a run over thousands of panels asks tens of
// thousands of times whether a gauge file is there.
//
// A dry run asks the same questions and gets the same answers, but creates, copies, moves and writes
// nothing: what a real run would have changed is only noted in the listings, so that later questions
// see a recovered gauge as present and a moved one as gone.
class GaugeFiles
{
public:
    explicit GaugeFiles(bool dryRun) : m_dryRun(dryRun) {}

    bool dryRun() const { return m_dryRun; }

    // The path of the file `name` inside `folder`: the exact name when it is there, else the first entry
    // in listing order that differs only in letter case; nothing when no such file exists (a folder of
    // that name does not count). Hidden and system entries are not seen, as in every listing.
    std::optional<QString> findFile(const QString &folder, const QString &name);
    // The folder `name` inside `folder`, found likewise, with a trailing separator; nothing when absent.
    std::optional<QString> findFolder(const QString &folder, const QString &name);

    // Whole-file copy of `source` into `folder` under `name`; a file whose name differs only in letter
    // case is replaced rather than joined by a second one. Throws FileError.
    void copyInto(const QString &source, const QString &folder, const QString &name);
    // Moves the file `name` of `from` into the folder `to` under the same name. A name already taken
    // there, in any letter case, refuses the move (TargetExists), as the simulator's platform would.
    fs::RenameResult moveInto(const QString &from, const QString &name, const QString &to);
    // Takes `names` as the listing of `folder` instead of listing it again (the gauges folder, thousands
    // of files, is listed once for the candidates). Their kinds are asked when needed. A folder known
    // already keeps what it has.
    // `folded`, when given, holds the names folded with GaugeNameList::fold(), in the same order.
    void seed(const QString &folder, const QStringList &names, const QStringList *folded = nullptr);
    // Creates one folder level; false with *error when it cannot be made.
    bool createFolder(const QString &path, QString *error);
    // Replaces a file crash-safely. Throws FileError.
    void writeFile(const QString &path, const QByteArray &content);

private:
    enum class Kind
    {
        Unknown,
        File,
        Folder,
        Other,
        Gone // moved away during this run
    };
    struct Entry
    {
        QString name;
        Kind kind = Kind::Unknown;
    };
    // A folder's entries in listing order. A large folder (the gauges folder) gets an index by folded
    // name; a small one (a panel folder) is searched through, which costs less than an index.
    struct Folder
    {
        QList<Entry> entries;
        QHash<QString, QList<qsizetype>> byName;
        bool indexed = false;
    };

    Folder &folder(const QString &path);
    // The entry, its kind known; nullptr when there is none.
    const Entry *find(const QString &folder, const QString &name);
    void noteAdded(const QString &folder, const QString &name);
    void noteRemoved(const QString &folder, const QString &name);

    bool m_dryRun;
    QHash<QString, Folder> m_folders; // by folder path with trailing separator
};

} // namespace hx::gauges
