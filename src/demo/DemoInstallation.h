// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// A made-up simulator installation to try the program on without touching a real one.
namespace hx::demo {

// Writes a complete installation into `simulatorFolder` (created when missing): `aircraftCount` aircraft
// under Aircraft, about one in six as many under aircraftRemoved, about two gauge files per aircraft under
// Gauges and some in its subfolder Avionics (used, unused, and some referenced but missing) and the
// converter's fsfsconv folder. Every aircraft.cfg (10 to 40 KB, with the engineering sections and the
// comments of real ones) and panel.cfg (30 to 60 gauge lines) is invented here and is the same, byte for
// byte, on every run for the same count: the files mix CR LF and LF line ends, comments, upper-case
// section names and Windows-1252 accented letters, as files collected from many authors do.
//
// Each aircraft also has what its aircraft.cfg names, as installed add-ons do: a model folder per model=
// value (with a model.cfg), an empty texture folder per variation, panel and sound folders, and the .air
// file of sim=, the folders spelt "model", "Model" or "MODEL" as their installers did. One aircraft in
// eight has no panel of its own: its panel.cfg and sound.cfg are alias= lines into another aircraft's
// folders. The fleet checks clean apart from five defects seeded on purpose in aircraft 2, 5, 6, 9 and 11
// (a duplicate title, a broken panel alias, a missing .air file, a missing texture folder and a gap in
// the fltsim numbering; see DemoInstallation.cpp), so a fleet of twelve or more shows them all.
//
// It only ever creates new files: a folder that already holds Aircraft, aircraftRemoved or Gauges (in any
// letter case) is refused before anything is written. Throws hx::FileError naming the file or folder that
// could not be written. `aircraftCount` must be at least 1.
void writeDemoInstallation(const QString &simulatorFolder, int aircraftCount);

} // namespace hx::demo
