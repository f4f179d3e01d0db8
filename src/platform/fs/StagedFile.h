// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/fs/Identity.h"
#include "platform/Outcome.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QFile;

namespace hx::fs {

class StagedFile;
// Puts many staged files in place at once, each as crash-safely as commit() does (the old content or
// the new one, never a part), for a pass that rewrites many files (the prolog line of a first scan): the
// staged contents are made durable together, then each takes its file's place and the renames are made
// durable together; on Linux that is two syncs of the file system instead of two per file. A file that
// cannot be put in place keeps its old content and the others go on. One outcome per file, in order:
// done, or failed with the message. Each file must have been staged with stage().
QList<Outcome> commitStaged(const std::vector<StagedFile *> &files);

// A staged write: content goes to a temporary file beside the target; commit() flushes it to disk and
// puts it in place atomically. Destroyed without commit, the temporary file is removed and the target
// is untouched. A read-only target (or a link) is refused.
class StagedFile
{
public:
    explicit StagedFile(const QString &path);
    ~StagedFile();
    StagedFile(const StagedFile &) = delete;
    StagedFile &operator=(const StagedFile &) = delete;

    // The target must still be the version read earlier when commit() replaces it: a save made by another
    // program meanwhile is refused rather than lost.
    void expectUnchanged(const FileIdentity &identity) { m_expected = identity; }

    void write(const QByteArray &content); // throws FileError
    // Everything commit() does before the replace, for commitStaged(): the staged file takes the target's
    // attributes and is closed; on Linux its sync waits for commitStaged(), elsewhere it is done here.
    // Throws FileError; the target keeps its old content.
    void stage();
    // Throws FileError; the target then keeps its old content. The new file keeps the Windows attributes
    // of the one it replaces (hidden, system, archive; under Wine, where Wine keeps them beside the file).
    void commit();

private:
    friend QList<Outcome> commitStaged(const std::vector<StagedFile *> &files);
    void open();
    QString prepare(bool sync);
    QString replace();
    void discardStaged();

    QString m_path;
    std::unique_ptr<QFile> m_file;
    std::optional<FileIdentity> m_expected;
    std::optional<unsigned> m_targetMode; // the target's permission bits as open() found them (Unix)
    bool m_committed = false;
};

// Throws FileError when another program holds `path` open in a way that forbids replacing it (on
// Windows, a file opened without sharing delete access); a file that is free, or absent, passes.
// A save asks before it changes anything, so that it never has to undo a step the lock would block.
void checkReplaceable(const QString &path);

// Replaces (or creates) a file crash-safely: the content goes into a temporary file in the same folder
// that takes the file's place only when complete. A read-only target is refused. Throws FileError.
void writeFileAtomically(const QString &path, const QByteArray &content);

// The refusal of a save whose file another program changed since it was read.
QString changedMeanwhileText(const QString &path);

} // namespace hx::fs
