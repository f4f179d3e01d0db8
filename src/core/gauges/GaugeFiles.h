// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace hx::gauges {

// The folders a gauge run looks into and plans to change. Each folder is listed once, when first needed,
// and every name is then found in constant time without regard to letter case (an installation under
// Wine has "Gauges/ALPHA.GAU" where a panel names "Alpha"): a run over thousands of panels asks tens of
// thousands of times whether a gauge file is there.
//
// Nothing here changes a file. The run first reads every panel and plans on these listings, noting each
// copy and move it will make, so that later questions see a recovered gauge as present and a moved one
// as gone; only then does a real run carry the plan out. A dry run stops after the plan.
class GaugeFiles
{
public:
    // The path of the file `name` inside `folder`: the exact name when it is there, else the first entry
    // in listing order that differs only in letter case; nothing when no such file exists (a folder of
    // that name does not count). Hidden and system entries are not seen, as in every listing.
    std::optional<QString> findFile(const QString &folder, const QString &name);
    // The folder `name` inside `folder`, found likewise, with a trailing separator; nothing when absent.
    std::optional<QString> findFolder(const QString &folder, const QString &name);

    // The entry that holds the name `name` in `folder` in any letter case, hidden and system entries and
    // links that lead nowhere included: a copy must never take the place of any of them. Nothing when
    // the name is free.
    std::optional<QString> takenBy(const QString &folder, const QString &name);

    // Notes a copy into `folder` under `name`. False, noting nothing, when the name is taken (takenBy()).
    bool noteCopy(const QString &folder, const QString &name);
    // Notes the move of the file `name` of `from` into the folder `to` under the same name. A name
    // already taken there in any letter case, hidden or not, refuses the move (false), as the simulator's
    // platform would.
    bool noteMove(const QString &from, const QString &name, const QString &to);
    // Takes `names` as the listing of `folder` instead of listing it again (the gauges folder, thousands
    // of files, is listed once for the candidates). Their kinds are asked when needed. A folder known
    // already keeps what it has.
    // `folded`, when given, holds the names folded with GaugeNameList::fold(), in the same order.
    void seed(const QString &folder, const QStringList &names, const QStringList *folded = nullptr);

private:
    enum class Kind
    {
        Unknown,
        File,
        Folder,
        Other,
        Gone // moved away by the plan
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
        // The entries that listings leave out, by folded name; read when a copy or move first needs them.
        std::optional<QHash<QString, QString>> unlisted;
    };

    Folder &folder(const QString &path);
    // The entry, its kind known; nullptr when there is none.
    const Entry *find(const QString &folder, const QString &name);
    void noteAdded(const QString &folder, const QString &name);
    void noteRemoved(const QString &folder, const QString &name);

    QHash<QString, Folder> m_folders; // by folder path with trailing separator
};

} // namespace hx::gauges
