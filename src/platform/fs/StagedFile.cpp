// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/fs/StagedFile.h"

#include "platform/FileError.h"
#include "platform/fs/Attributes.h"
#include "platform/fs/Internal.h"
#include "platform/fs/Paths.h"

#include <QFile>
#include <QFileInfo>

namespace hx::fs {

QString cannotSave(const QString &path, const QString &why)
{
    return sentence(QStringLiteral("Cannot save %1").arg(displayPath(path)), why);
}

StagedFile::StagedFile(const QString &path) : m_path(path), m_file(std::make_unique<QFile>()) {}

StagedFile::~StagedFile()
{
    // replace() sets m_committed once the rename has succeeded; until then the staged file is
    // still a leftover to remove, also when an exception unwinds the caller.
    if (!m_committed)
        discard(*m_file);
}

void StagedFile::discardStaged()
{
    discard(*m_file);
}

void StagedFile::write(const QByteArray &content)
{
    // Does nothing when the staged file is already open, so repeated writes append to the same
    // one.
    open();
    const QString what = QStringLiteral("Cannot write %1").arg(displayPath(m_path));
    QString why;
    if (injectedFault(FaultPoint::StageWrite, m_path))
        why = injectedText();
    else if (m_file->write(content) != content.size())
        why = m_file->errorString();
    if (!why.isEmpty()) {
        discard(*m_file);
        throw FileError(sentence(what, why));
    }
}

// The staged content reaches the disk, takes the target's permissions and replaces the target in one
// step: a reader sees the old file or the new one, never a part.
void StagedFile::commit()
{
    // prepare() opens the staged file itself if no write() did. The sync comes before the replace,
    // since a rename could otherwise reach the disk ahead of the content it names.
    QString why = prepare(true);
    if (!why.isEmpty()) {
        discard(*m_file);
        throw FileError(cannotSave(m_path, why));
    }
    why = replace();
    if (!why.isEmpty()) {
        discard(*m_file);
        // replace() returns a whole message, prepare() a bare reason: only the latter goes through
        // cannotSave().
        throw FileError(why);
    }
    // The target is already replaced here, so a folder sync that fails is not reported.
    syncFolder(QFileInfo(m_path).path());
}

QString changedMeanwhileText(const QString &path)
{
    return QStringLiteral("%1 was changed by another program after Hangarix read it. Hangarix saved "
                          "nothing and left that program's version in place; open the aircraft again to "
                          "make the change.")
        .arg(displayPath(path));
}

void writeFileAtomically(const QString &path, const QByteArray &content)
{
    // No expectUnchanged() here: the target is replaced whatever version it has by then.
    StagedFile file(path);
    file.write(content);
    file.commit();
}

} // namespace hx::fs
