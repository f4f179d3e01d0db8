// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDialog>
#include <QFont>
#include <QStringList>

#include <functional>
#include <optional>

class QLabel;
class QListWidget;
class QSpinBox;

namespace hx {

// The families of `families` that have at least one style. A family the system names but cannot read
// (Wine without the usual interface fonts names several) has none, and Qt's own font dialog reads a
// null style the moment such a family is selected; this picker never offers one.
QStringList usableFontFamilies(const QStringList &families,
                               const std::function<QStringList(const QString &)> &stylesOf);

// Picks the font of the page buttons and panels: a family, one of its styles and a point size, with a
// sample. Offers only the families usableFontFamilies keeps.
class FontPicker : public QDialog
{
    Q_OBJECT
public:
    FontPicker(const QStringList &families, const QFont &initial, QWidget *parent = nullptr);

    QFont chosenFont() const;

private:
    void showStyles();
    void showSample();

    QListWidget *m_families;
    QListWidget *m_styles;
    QSpinBox *m_size;
    QLabel *m_sample;
    QString m_initialStyle;
};

// Asks for a font starting from `initial`: the chosen font, or nothing when the user cancels. When the
// system offers no usable family it says so instead and answers nothing.
std::optional<QFont> pickFont(QWidget *parent, const QFont &initial);

} // namespace hx
