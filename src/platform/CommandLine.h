// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/Outcome.h"

#include <QString>
#include <QStringList>

namespace hx::commandline {

// True where a file name can hold no double quote (Windows), so that a quote in a folder given on the
// command line can only come from how the command line was split.
#ifdef Q_OS_WIN
inline constexpr bool kFolderNamesHoldNoQuotes = true;
#else
inline constexpr bool kFolderNamesHoldNoQuotes = false;
#endif

// Windows splits a command line so that a backslash right before a quote makes that quote a letter and
// keeps the quoted part open: `--sim "C:\FS9\" scan` arrives as the one value `C:\FS9" scan`. Folders
// are written just so, since the simulator registers its folder with a backslash at the end. Such a
// value of `option` (`option VALUE` or `option=VALUE`) is read as the user meant it: the folder with its
// backslash, then the words after the quote as the arguments that follow. When that cannot be told
// (another quote follows, or more arguments do), they are refused with the problem and how to write the
// folder instead. Arguments with no such value come back unchanged.
Result<QStringList> mendQuotedFolder(const QStringList &arguments, const QString &option);

} // namespace hx::commandline
