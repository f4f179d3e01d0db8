// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QStringList>

class QListWidget;
class QWidget;

namespace hx {

// A category chooser of a navigation page: one category a row, 24 pixels high, in bold 16-pixel Arial
// (or the nearest sans-serif face) on BEC53A, the chosen category white, black lines between them.
QListWidget *makeCategoryChooser(const QString &name, const QStringList &categories, QWidget *parent);

// Gives the chooser the background of the colour scheme in force at every change of scheme (the
// Help page's topic chooser and the setup page's scheme chooser).
void followScheme(QListWidget *chooser);
bool followsScheme(const QListWidget *chooser);
void setChooserColour(QListWidget *chooser, const QColor &background);

} // namespace hx
