// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <optional>

namespace hx::fs {

bool fileExists(const QString &path);   // a file; a folder of that name does not count
bool folderExists(const QString &path); // a folder
bool exists(const QString &path);       // anything of that name

// A symbolic link (a junction or a link on Windows).
bool isLink(const QString &path);
// The text a link holds, as written in it: a relative one leads from the folder that holds the link, so it
// leads elsewhere once the link is moved. Nothing when `path` is no link or the link cannot be read.
std::optional<QString> linkText(const QString &path);
// Where a link leads, as an absolute path (which need not exist); empty when `path` is no link. Right for a
// relative `path` too, which QFileInfo::symLinkTarget() is not: it takes a relative link to a folder from
// the working folder's copy of the link's path.
QString linkTarget(const QString &path);
// The absolute path of what `path` names, every link along it followed and "." and ".." taken as the
// system takes them (after the link before them); empty when it leads to nothing.
QString realPath(const QString &path);
// Whether `path` is a link (or leads through links) to something outside `folder`, or to nothing: such a
// file is not read by passes that only look (a link in an add-on's folder may lead anywhere on the disk).
// A path that is no link, or whose links stay inside `folder`, gives false.
bool leadsOutOf(const QString &path, const QString &folder);

// The read-only attribute: a file whose owner has no write permission. Honoured for every user,
// root included, as the simulator's platform refuses to write such a file even for administrators.
// A file that is itself a link counts as read-only: it is never written through, never moved.
bool isReadOnly(const QString &path);
// Why a read-only file is: the attribute, or a link.
QString readOnlyReason(const QString &path);

} // namespace hx::fs
