#pragma once

#include <QStringList>

class QListWidget;
class QWidget;

namespace hx {

// A category chooser of a navigation page: one category a row, 24 pixels high, in bold 16-pixel Arial
// (or the nearest sans-serif face) on BEC53A, the chosen category white, black lines between them.
QListWidget *makeCategoryChooser(const QString &name, const QStringList &categories, QWidget *parent);

} // namespace hx
