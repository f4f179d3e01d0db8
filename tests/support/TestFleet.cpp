// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/TestFleet.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#include <sys/xattr.h>
#endif
#ifdef Q_OS_WIN
#include "platform/WinApi.h"
#endif

namespace hx::test {

// Builds file trees in a temporary folder and supplies what tests need around them: reading back,
// odd folder names, links, hidden files, tree digests and aircraft.cfg text. Fleet calls take
// paths relative to the temporary root, while the free functions take full paths. A fixture that
// cannot be written stops the test program, whereas the platform-dependent helpers return false so
// that a test can react.
TestFleet::TestFleet() = default;

TestFleet::TestFleet(const QList<FixtureFile> &files)
{
    add(files);
}

QString TestFleet::path(const QString &relative) const
{
    // An empty path gives the root itself, without a trailing slash.
    return relative.isEmpty() ? root() : root() + QLatin1Char('/') + relative;
}

void TestFleet::add(const QString &relative, const QByteArray &content)
{
    const QString full = path(relative);
    if (relative.endsWith(QLatin1Char('/'))) {
        QDir().mkpath(full);
        return;
    }
    QDir().mkpath(QFileInfo(full).path());
    QFile file(full);
    // Opening for writing empties an existing file, so adding the same path again replaces its
    // content. A short write counts as a failure too.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("fixture: cannot write %s", qPrintable(full));
}

void TestFleet::add(const QList<FixtureFile> &files)
{
    for (const FixtureFile &f : files)
        add(f.path, f.content);
}

QByteArray TestFleet::read(const QString &relative) const
{
    QFile file(path(relative));
    // A file that cannot be opened reads like an empty one; exists() tells a missing file apart.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

bool TestFleet::exists(const QString &relative) const
{
    return QFileInfo::exists(path(relative));
}

QStringList TestFleet::entries(const QString &relative) const
{
    return QDir(path(relative)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

bool addRawNamedFolder(const QString &parent, const QByteArray &folderName, const QByteArray &file,
                       const QByteArray &content)
{
#ifdef Q_OS_UNIX
    // The name is joined as bytes and never passes through QString, which could not carry invalid
    // UTF-8 unchanged.
    const QByteArray folder = QFile::encodeName(parent) + '/' + folderName;
    // Fails when the folder already exists, so nothing is written into an older one.
    if (::mkdir(folder.constData(), 0777) != 0)
        return false;
    FILE *out = std::fopen((folder + '/' + file).constData(), "wb");
    if (!out)
        return false;
    const bool written =
        std::fwrite(content.constData(), 1, size_t(content.size()), out) == size_t(content.size());
    // fclose() comes first so that the file is closed even after a short write; it also reports
    // errors from flushing the buffer.
    return std::fclose(out) == 0 && written;
#else
    Q_UNUSED(parent);
    Q_UNUSED(folderName);
    Q_UNUSED(file);
    Q_UNUSED(content);
    return false;
#endif
}

void removeRawNamedFolder(const QString &parent, const QByteArray &folderName, const QByteArray &file)
{
#ifdef Q_OS_UNIX
    const QByteArray folder = QFile::encodeName(parent) + '/' + folderName;
    // The file has to go first, because rmdir() removes empty folders only.
    std::remove((folder + '/' + file).constData());
    ::rmdir(folder.constData());
#else
    Q_UNUSED(parent);
    Q_UNUSED(folderName);
    Q_UNUSED(file);
#endif
}

QByteArray crlf(const QList<QByteArray> &lines)
{
    QByteArray out;
    for (const QByteArray &line : lines)
        out += line + "\r\n";
    return out;
}

bool makeSymlink(const QByteArray &target, const QString &link)
{
#ifdef Q_OS_UNIX
    // The target is stored as given and need not exist; a relative one is resolved from the link's
    // own folder.
    return ::symlink(target.constData(), QFile::encodeName(link).constData()) == 0;
#else
    Q_UNUSED(target);
    Q_UNUSED(link);
    return false;
#endif
}

bool makeHidden(const QString &path)
{
#if defined(Q_OS_WIN)
    const std::wstring name = QDir::toNativeSeparators(path).toStdWString();
    const DWORD attributes = ::GetFileAttributesW(name.c_str());
    // The flag is added to the attributes already set, which would otherwise be lost.
    return attributes != INVALID_FILE_ATTRIBUTES &&
           ::SetFileAttributesW(name.c_str(), attributes | FILE_ATTRIBUTE_HIDDEN);
#elif defined(Q_OS_LINUX)
    return ::setxattr(QFile::encodeName(path).constData(), "user.DOSATTRIB", "0x2", 3, 0) == 0;
#else
    Q_UNUSED(path);
    return false;
#endif
}

QByteArray treeDigest(const QString &root)
{
    QStringList paths;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    // Leaves out the root, so copies of one tree in different places give the same digest.
    while (it.hasNext())
        paths += it.next().mid(root.size());
    // The iterator promises no order, and the digest depends on it.
    paths.sort();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString &path : paths) {
        // The zero byte marks where the path ends: without it, path "/a" with content "bc" would
        // hash like path "/ab" with content "c".
        hash.addData(path.toUtf8() + '\0');
        QFile file(root + path);
        // A folder does not open as a file, so it adds its path alone; empty folders therefore
        // count as well.
        if (file.open(QIODevice::ReadOnly))
            hash.addData(file.readAll() + '\0');
    }
    return hash.result().toHex();
}

QByteArray aircraftCfg(const CfgText &text)
{
    QList<QByteArray> lines;
    if (text.prolog)
        lines << "[Hangarix Prolog]";
    lines << text.before;
    for (qsizetype n = 0; n < text.fltsims.size(); ++n) {
        const Fltsim &fltsim = text.fltsims.at(n);
        // Numbered by position: two entries give [fltsim.0] and [fltsim.1].
        lines << "[fltsim." + QByteArray::number(n) + ']';
        // An empty value leaves its line out altogether instead of writing "ui_type=" with nothing
        // behind it.
        if (!fltsim.type.isEmpty())
            lines << "ui_type=" + fltsim.type;
        if (!fltsim.variation.isEmpty())
            lines << "ui_variation=" + fltsim.variation;
        if (!fltsim.manufacturer.isEmpty())
            lines << "ui_manufacturer=" + fltsim.manufacturer;
        lines << fltsim.more;
    }
    lines << text.after;
    return crlf(lines);
}

} // namespace hx::test
