// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The real public aircraft.cfg files of the corpus beside the repository (HX_CORPUS_DIR, read-only): the
// one walk over it that every corpus test takes.
namespace hx::test {

struct CorpusFile
{
    QString path;     // the file in the corpus
    QString relative; // the same from the corpus folder on, to name a case
    bool readable = false;
    QByteArray bytes; // the whole file, when readable
};

// Whether the corpus folder is there; a corpus test is skipped when it is not.
bool corpusPresent();

// A file of the corpus by its path from the corpus folder on ("aircraft/x/panel/panel.cfg").
QString corpusPath(const QString &relative);

// Every aircraft.cfg below the corpus folder, in the order the walk finds them, each read whole. Empty when
// the corpus is not present.
QList<CorpusFile> corpusConfigs();

} // namespace hx::test
