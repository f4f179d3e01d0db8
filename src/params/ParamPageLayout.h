#pragma once

#include "params/DialPanel.h"
#include "params/ParamTables.h"

#include <QList>
#include <QString>

#include <span>

class QBoxLayout;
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
PanelGroups makePanelGroups(ParamEditor &editor, std::span<const ParamKey> keys, const QList<QString> &titles,
                            const QList<int> &perRow, int panelFrameStyle,
                            std::pair<int, int> specificHelp = {-1, -1});

// A command button of a parameter page, its hint as tooltip.
QPushButton *makeCommandButton(QWidget *parent, const QString &name, const QString &text,
                               const QString &hint);

} // namespace hx::params
