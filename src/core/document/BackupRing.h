// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

#include "platform/fs/Identity.h"

#include <optional>

// The ring of numbered backups beside every aircraft.cfg the program changes: "aircraft.cfg.hxb.N".
// Number 0 is the file as it was before the program's first save and is never replaced; numbers 1 to 10
// hold the latest earlier versions in rotation; number 11 exists only for a moment during a save, or as
// the safety copy of a restore.
namespace hx::backupring {

// Number 11 is not part of the rotation: it holds the configuration the last restore replaced.
constexpr int kSafetyCopyNumber = 11;

// "<file>.hxb.<n>", named from the file's own name.
QString backupPath(const QString &file, int number);

// Keeps the current file as the lowest free backup number, rotates the ring and writes `content` in the
// file's place. Crash-safe: the new content is staged first, the old version is kept without the file
// ever disappearing, and on any failure the file keeps its old content and the ring is as it was.
// `readAs` is the identity of the version the content was made from: when another program has saved
// the file since (or does so during this save), nothing is saved and its version stays. Without it, the
// file as it stands when the save starts must still be there when it is replaced. Holds the writer lock
// of the simulator that `file` belongs to (<simulator>/<aircraft folder>/<aircraft>/aircraft.cfg) while it
// saves. Throws FileError.
void saveWithBackup(const QString &file, const QByteArray &content,
                    const std::optional<fs::FileIdentity> &readAs = std::nullopt);

} // namespace hx::backupring
