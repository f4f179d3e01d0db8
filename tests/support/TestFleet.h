// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <utility>

// Builds small simulator folders for the tests from a table of files, inside a temporary folder.
namespace hx::test {

struct FixtureFile
{
    QString path; // relative to the fixture's root, '/' separators; a path ending in '/' is a folder
    QByteArray content = {};
};

class TestFleet
{
public:
    TestFleet();
    explicit TestFleet(const QList<FixtureFile> &files);

    bool isValid() const { return m_dir.isValid(); }
    QString root() const { return m_dir.path(); }
    QString path(const QString &relative) const; // root + "/" + relative

    // Writes a file (creating its folders), or a folder when `relative` ends in '/'.
    void add(const QString &relative, const QByteArray &content = {});
    void add(const QList<FixtureFile> &files);
    QByteArray read(const QString &relative) const;
    bool exists(const QString &relative) const;
    // The entries of a folder, sorted, for comparing states.
    QStringList entries(const QString &relative) const;

private:
    QTemporaryDir m_dir;
};

// Writes `content` as `file` inside a new folder whose name is the raw bytes `folderName` under the
// existing folder `parent` (POSIX only: names that are not valid UTF-8, as a zip made on Windows leaves
// them). False where that cannot be done.
bool addRawNamedFolder(const QString &parent, const QByteArray &folderName, const QByteArray &file,
                       const QByteArray &content);

// Removes such a folder and its one file again (Qt cannot name them to clean up).
void removeRawNamedFolder(const QString &parent, const QByteArray &folderName, const QByteArray &file);

// Makes `link` a symbolic link to `target` (POSIX only). False where that cannot be done.
bool makeSymlink(const QByteArray &target, const QString &link);

// Gives a file the hidden attribute: on Windows the entry's own, on Linux the one Wine keeps beside it.
// False where the file system keeps no such attribute.
bool makeHidden(const QString &path);

// Every folder and file below `root` with its bytes, in a fixed order: equal digests mean equal trees.
QByteArray treeDigest(const QString &root);

// Lines joined with CR LF, each line ended.
QByteArray crlf(const QList<QByteArray> &lines);

// One [fltsim.N] section of a test's aircraft.cfg: ui_type, ui_variation and ui_manufacturer where given,
// then the section's further lines.
struct Fltsim
{
    QByteArray type;
    QByteArray variation = {};
    QByteArray manufacturer = {};
    QList<QByteArray> more = {};
};

struct CfgText
{
    bool prolog = false;           // [Hangarix Prolog] first, as a fleet scan leaves the file
    QList<QByteArray> before = {}; // lines before the first section (an add-on's comments)
    QList<Fltsim> fltsims = {};    // numbered 0, 1, 2, ... in this order
    QList<QByteArray> after = {};  // lines after the last one ([General], [ForceFeedback], ...)
};

// An aircraft.cfg for a test, CR LF ended; for example
//   aircraftCfg({.fltsims = {{"Piper Cub", "Yellow", "Piper"}}})
QByteArray aircraftCfg(const CfgText &text);

} // namespace hx::test
