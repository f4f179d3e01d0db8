#include "gui/shell/MessageArea.h"

namespace hx::ui {

QString missingFolderMarkup(const MissingFolder &missing)
{
    return QStringLiteral("<b><br>") + missing.heading.toHtmlEscaped() + QStringLiteral("</b><br><br>\n\r") +
           missing.folder.toHtmlEscaped() + QStringLiteral("<br><br>") +
           (missing.lookedIn.isEmpty() ? QString()
                                       : missing.lookedIn.toHtmlEscaped() + QStringLiteral("<br><br>")) +
           QStringLiteral("<b>") + missing.advice.toHtmlEscaped() + QStringLiteral("</b>");
}

} // namespace hx::ui
