// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "gui/params/DialPanel.h"

#include <QList>
#include <QObject>

class QDockWidget;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace hx {
class PageHost;
} // namespace hx

namespace hx::params {

class ParamEditor;

// The "Flight Tuning" page: the shared Save and Revert buttons and aircraft list on its navigation page,
// and the 12 dial panels of the flight_tuning section in the tool panel nt5 with the selection, copy and
// paste commands and the picture box of the hover help.
class FlightTuningPage : public QObject
{
    Q_OBJECT
public:
    FlightTuningPage(ParamEditor &editor, QWidget *pgTune, QDockWidget *nt5, const QListWidget *lstCrafts);

    void pgTuneClick();

    QList<DialPanel *> panels; // in key-table order
    QList<QGroupBox *> groups;
    QLabel *imgHlp;
    QPushButton *JvNavPanelButton2, *JvNavPanelButton5, *JvNavPanelButton6, *JvNavPanelButton7;

private:
    ParamEditor &m_editor;
    QWidget *m_page;
    QDockWidget *m_nt5;
    const QListWidget *m_lstCrafts;
    QVBoxLayout *m_navLayout;
    QVBoxLayout *m_rows; // the help area goes along the bottom while the page is shown
};

} // namespace hx::params
