// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

class QPushButton;

namespace hx {

class PageContext;

// The two buttons under the aircraft list of the fleet page: "Save profile…" keeps the active aircraft
// folders under a name; "Apply profile…" opens the profiles of this simulator folder.
class ProfileButtons : public QWidget
{
    Q_OBJECT
public:
    ProfileButtons(PageContext &host, QWidget *parent);

    void saveProfile();
    void openProfiles();

    QPushButton *btnSaveProfile;
    QPushButton *btnApplyProfile;

private:
    PageContext &m_host;
};

} // namespace hx
