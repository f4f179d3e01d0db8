// SPDX-License-Identifier: GPL-3.0-or-later

// The parameter editor: the help text and picture of the panel under the mouse.
#include "gui/params/ParamEditor.h"

#include "gui/params/HelpPictures.h"
#include "gui/params/ParamEditorParts.h"
#include "gui/shell/HelpStrings.h"
#include "gui/shell/PageContext.h"

#include <QLabel>
#include <QMouseEvent>

namespace hx::params {

// The mouse moves many times over one element: the help area and the picture change only when the
// element's entry does.
void ParamEditor::hover(QWidget *element)
{
    if (!m_host.hoverHelp() || !element)
        return;
    const ParameterHelp &help = m_host.parameterHelp();
    const int index = element->property(kHelpIndex).toInt();
    const bool inTable = index >= 0 && index <= help.size() - 1;
    int picture = -1;
    if (inTable) {
        // The panel's picture, also over its dial, value box and caption.
        for (QWidget *w = element; w; w = w->parentWidget()) {
            if (w->property(kPictureIndex).isValid()) {
                picture = w->property(kPictureIndex).toInt();
                break;
            }
        }
    }
    const int shown = inTable ? index : help.size() - 1;
    if (shown == m_lastHelp && picture == m_lastPicture)
        return;
    m_lastHelp = shown;
    m_lastPicture = picture;
    m_linkLabel->setText(help.textFor(shown));
    if (m_imgHlp) {
        if (picture >= 0)
            m_imgHlp->setPixmap(helpPicture(picture, m_imgHlp->devicePixelRatioF()));
        else
            m_imgHlp->clear();
    }
}

bool ParamEditor::eventFilter(QObject *watched, QEvent *event)
{
    // A move that the element under the mouse does not take goes on to its parents: only the innermost
    // element with help of its own answers it.
    if (event->type() == QEvent::MouseMove && watched->isWidgetType()) {
        auto *element = static_cast<QWidget *>(watched);
        QWidget *target = element->childAt(static_cast<QMouseEvent *>(event)->position().toPoint());
        while (target && target != element && !target->property(kHelpIndex).isValid())
            target = target->parentWidget();
        if (!target || target == element)
            hover(element);
    }
    return QObject::eventFilter(watched, event);
}

} // namespace hx::params
