// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>

#include <cstdio>
#include <memory>

namespace hx::console {

// Standard output or standard error, opened for writing UTF-8 text with LF line ends. On Windows, a
// stream that is a console gets its text through the console's own wide-character output, which shows
// every letter whatever code page the console is set to (and leaves that code page alone); a stream
// redirected to a file or a pipe, and every stream elsewhere, gets the UTF-8 bytes as they are.
// Returns nullptr when the stream cannot be opened.
std::unique_ptr<QIODevice> openStandardStream(std::FILE *stream);

// How many bytes at the start of `bytes` are whole UTF-8 characters: a character whose last bytes have
// not arrived yet is held back until they do. Bytes that can never become a character count as whole
// (they are shown as a replacement character).
qsizetype wholeCharacters(QByteArrayView bytes);

} // namespace hx::console
