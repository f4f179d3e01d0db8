// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/params/ParamPageLayout.h"

#include "gui/params/ParamEditor.h"

#include <QDockWidget>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QScrollArea>

namespace hx::params {

// Lays out a parameter page from its key table and supplies the command buttons and scroll area
// around it. The keys are walked in order, a new group box opening whenever the group name
// changes, and the finished panels go to the editor in that same order, which its table relies on.
// The group boxes are made without a parent, so the caller has to place them.
PanelGroups makePanelGroups(ParamEditor &editor, std::span<const ParamKey> keys,
                            std::span<const PanelControls> controls, const QList<QString> &titles,
                            const QList<int> &perRow, int panelFrameStyle, std::pair<int, int> specificHelp)
{
    PanelGroups made;
    QGridLayout *grid = nullptr;
    int inGroup = 0;
    const char *group = nullptr;
    for (const ParamKey &key : keys) {
        // Only neighbouring keys are compared, so the keys of a group must stand together; a group
        // that came back later would get a second box.
        if (!group || qstrcmp(group, key.group) != 0) {
            group = key.group;
            const int index = int(made.groups.size());
            auto *box = new QGroupBox(titles.value(index));
            box->setObjectName(QStringLiteral("gb") +
                               QString::fromLatin1(key.group).remove(u' ').remove(u'_'));
            // The caption messages name the group by; the title shows the page's words.
            box->setProperty("caption", QString::fromLatin1(key.group));
            // Group indexes start at 0, so the default pair of -1 matches no group and every box
            // gets the general text.
            editor.adoptGroupBox(box, index == specificHelp.first ? specificHelp.second : -1);
            grid = new QGridLayout(box);
            grid->setContentsMargins(4, 2, 4, 4);
            grid->setSpacing(2);
            made.groups.append(box);
            inGroup = 0;
        }
        auto *panel = new DialPanel(QString::fromLatin1(key.caption));
        panel->setFrameStyle(panelFrameStyle);
        // The current box is already in the list, hence the minus one. A group without an entry
        // gets 3 columns, and the lower bound of 1 keeps the division valid. With 3 columns the
        // fifth panel (inGroup 4) lands in row 1, column 1.
        const int columns = qMax(1, perRow.value(made.groups.size() - 1, 3));
        grid->addWidget(panel, inGroup / columns, inGroup % columns);
        ++inGroup;
        made.panels.append(panel);
    }
    editor.adoptPanels(made.panels, keys, controls);
    return made;
}

QPushButton *makeCommandButton(QWidget *parent, const QString &name, const QString &text, const QString &hint)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setToolTip(hint);
    return button;
}

SelectionCommands makeSelectionCommands(ParamEditor &editor, QWidget *parent, const QStringList &names)
{
    // Names go by position; a list that is too short gives the remaining buttons empty object
    // names.
    const SelectionCommands made{
        makeCommandButton(parent, names.value(0), QObject::tr("Select all"),
                          QObject::tr("Select all Parameters")),
        makeCommandButton(parent, names.value(1), QObject::tr("Clear all"),
                          QObject::tr("Clear all parameter selections")),
        makeCommandButton(parent, names.value(2), QObject::tr("Copy"),
                          QObject::tr("Copy Selected Parameters")),
        makeCommandButton(parent, names.value(3), QObject::tr("Paste"), QObject::tr("Paste Parameters"))};
    QObject::connect(made.selectAll, &QPushButton::clicked, &editor, &ParamEditor::btnSlctAlClick);
    QObject::connect(made.clearAll, &QPushButton::clicked, &editor, &ParamEditor::btnClrAlClick);
    QObject::connect(made.copy, &QPushButton::clicked, &editor, &ParamEditor::btnCpyClick);
    QObject::connect(made.paste, &QPushButton::clicked, &editor, &ParamEditor::btnPstClick);
    return made;
}

void setScrolledContent(QDockWidget *panel, QWidget *content)
{
    auto *scroll = new QScrollArea;
    // Lets the content grow with the panel; otherwise it would keep its own size inside the scroll
    // area.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    panel->setWidget(scroll);
}

} // namespace hx::params
