// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/params/ParamTables.h"
#include "gui/params/DialPanel.h"
#include "gui/params/PanelControls.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <span>

class QBoxLayout;
class QDockWidget;
class QGroupBox;
class QPushButton;
class QWidget;

namespace hx::params {

class ParamEditor;

// What building a parameter page's dial panels gives: the panels in key-table order and the group
// boxes in the order of their titles.
struct PanelGroups
{
    QList<DialPanel *> panels;
    QList<QGroupBox *> groups;
};

// One group box per group of the key table, titled from `titles`, its panels `perRow` to a row. The
// panels and group boxes are handed to the editor for the synchronisation and the hover help; the
// group box whose help is `specificHelp.first` (by group index) shows that entry, the others the page's
// general text.
PanelGroups makePanelGroups(ParamEditor &editor, std::span<const ParamKey> keys,
                            std::span<const PanelControls> controls, const QList<QString> &titles,
                            const QList<int> &perRow, int panelFrameStyle,
                            std::pair<int, int> specificHelp = {-1, -1});

// A command button of a parameter page, its hint as tooltip.
QPushButton *makeCommandButton(QWidget *parent, const QString &name, const QString &text,
                               const QString &hint);

// The select-all, clear-all, copy and paste buttons both pages have, each named by `names` in that order
// and wired to the editor's command.
struct SelectionCommands
{
    QPushButton *selectAll, *clearAll, *copy, *paste;
};
SelectionCommands makeSelectionCommands(ParamEditor &editor, QWidget *parent, const QStringList &names);

// `content` as the tool panel's widget, scrolled when the panel is smaller than the page.
void setScrolledContent(QDockWidget *panel, QWidget *content);

} // namespace hx::params
