// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/Corpus.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace hx::test {

namespace {

// Locates the corpus by a folder path fixed at compile time and reads its aircraft.cfg files whole
// into memory.
QString corpusDir()
{
    return QStringLiteral(HX_CORPUS_DIR);
}

} // namespace

bool corpusPresent()
{
    return QFileInfo(corpusDir()).isDir();
}

QString corpusPath(const QString &relative)
{
    return corpusDir() + QLatin1Char('/') + relative;
}

QList<CorpusFile> corpusConfigs()
{
    const QString corpus = corpusDir();
    QList<CorpusFile> files;
    QDirIterator it(corpus, {QStringLiteral("aircraft.cfg")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        CorpusFile file;
        file.path = it.next();
        // Cut by length, so the separator stays: with the folder "/c", "/c/x/aircraft.cfg" gives
        // "/x/aircraft.cfg".
        file.relative = file.path.mid(corpus.size());
        QFile in(file.path);
        // A file that cannot be opened is still listed, with empty bytes, so the caller can report
        // it.
        file.readable = in.open(QIODevice::ReadOnly);
        if (file.readable)
            file.bytes = in.readAll();
        files.append(std::move(file));
    }
    return files;
}

} // namespace hx::test
