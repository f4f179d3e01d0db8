#pragma once

#include "core/fleet/FleetPaths.h"

#include <QString>

namespace hx::ui {

// A missing folder as the message area shows it: the heading and the advice in bold around the folder.
QString missingFolderMarkup(const MissingFolder &missing);

} // namespace hx::ui
