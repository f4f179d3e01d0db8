// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// How panel.cfg names its gauges: which lines are gauge lines, and the gauge name a line holds.
namespace hx::gauges {

// A gauge line begins with "gauge" in any letter case once blanks and control characters are trimmed from
// both ends; the section it stands in does not matter. "Gauge00=" is one, "//gauge00=" and ";gauge00=" are
// commented out.
bool isGaugeLine(QStringView line);

// The text strictly between the first "=" and the separator (the first "!", else the first ","),
// untrimmed and in its own letter case. Nothing when the line lacks either, or the separator comes first.
std::optional<QString> gaugeNameOf(QStringView line);

enum class GaugeNameKind
{
    Plain,       // a file name without extension in the gauges folder
    InSubfolder, // a relative path below the gauges folder ("LVLD\B767FMC")
    Unsafe       // would leave the gauges folder or is no file name at all: never made into a path
};
// Gauge names come from files any add-on author wrote: a name that is absolute, holds a drive colon, a
// ".." component, a control character, or an empty component, is unsafe.
GaugeNameKind classifyGaugeName(QStringView name);
// The components of a name in a subfolder, split at "\" and "/".
QStringList gaugeNameComponents(QStringView name);

// The text of a panel.cfg: UTF-16 when it begins with a UTF-16 byte-order mark (some panel editors save
// it so, and the simulator reads them), the single-byte text of the simulator otherwise (a UTF-8
// byte-order mark is skipped).
QString decodePanelText(const QByteArray &bytes);

// The gauge names of a panel.cfg (decoded as decodePanelText() says) in file order, each once: a panel
// names one gauge file on many lines ("Cessna!Attitude", "Cessna!Airspeed").
QStringList panelGaugeNames(const QByteArray &bytes);

} // namespace hx::gauges
