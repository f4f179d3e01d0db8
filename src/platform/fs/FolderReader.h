// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <memory>

namespace hx::fs {

// The one pass over a folder's entries that every listing of the file layer makes: each entry as the
// system lists it, in its order, without "." and "..". What costs the system a further question (what a
// link leads to, Wine's attributes) is asked only when the caller wants it, and once.
class FolderReader
{
public:
    enum class Kind
    {
        File,   // a file, or a link that leads to one
        Folder, // a folder, or a link that leads to one
        Other   // a socket, a device, a pipe, a broken link
    };

    explicit FolderReader(const QString &folder);
    ~FolderReader();
    FolderReader(const FolderReader &) = delete;
    FolderReader &operator=(const FolderReader &) = delete;

    // False when the folder cannot be listed.
    bool isOpen() const;
    // Moves to the next entry; false at the end.
    bool next();

    // The entry's name as Qt names it.
    QString name() const;
    // Whether the name is the program's own leftover prefix's.
    bool hasLeftoverPrefix() const;
    // Whether the name is one of the program's fresh temporary names (isFreshName()).
    bool isFreshLeftover() const;
    // Whether that name leads back to the entry. On Linux a name whose bytes are not valid in the
    // system's encoding (as a zip made on Windows leaves them) cannot be opened under any name Qt makes of
    // it; on Windows every name can.
    bool nameOpens() const;
    Kind kind() const;
    // What the entry itself is, without following it: a folder (not a link to one).
    bool isPlainFolder() const;
    bool isLink() const;
    // Hidden by its name alone: on POSIX a name starting with "." (Windows has no such rule).
    bool hiddenByName() const;
    // Hidden or system: on Windows the entry's attribute; on POSIX a name starting with ".", and under
    // Linux also the hidden or system attribute that Wine keeps beside the entry.
    bool hiddenOrSystem() const;

private:
    struct State;
    std::unique_ptr<State> d;
};

} // namespace hx::fs
