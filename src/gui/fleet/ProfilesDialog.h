// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;

namespace hx {

class PageContext;

// The profiles of the current simulator folder, each with its number of aircraft, and what can be done
// with one: apply it to the fleet (after a confirmation that gives the counts), rename it, delete it.
class ProfilesDialog : public QDialog
{
    Q_OBJECT
public:
    ProfilesDialog(PageContext &host, QWidget *parent);

    // Reads the store again; the profile named `current` (if any) stays the current entry.
    void refill(const QString &current = {});
    void applyChosen();
    void renameChosen();
    void deleteChosen();

    QListWidget *lstProfiles;
    QPushButton *btnProfileApply;
    QPushButton *btnProfileRename;
    QPushButton *btnProfileDelete;
    QPushButton *btnProfileClose;

private:
    QString chosenName() const;
    void followChoice();

    PageContext &m_host;
};

} // namespace hx
