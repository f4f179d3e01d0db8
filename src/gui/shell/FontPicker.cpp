// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/shell/FontPicker.h"

#include "gui/shell/MessageBoxes.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QSpinBox>
#include <QVBoxLayout>

namespace hx {
namespace {

constexpr int kSmallestSize = 6;
constexpr int kLargestSize = 48;

// Selects the row whose text is `text`, else the first row.
void selectText(QListWidget *list, const QString &text)
{
    // MatchFixedString ignores case. In an empty list item(0) is null, which leaves no current
    // row; chosenFont() allows for that.
    const QList<QListWidgetItem *> found = list->findItems(text, Qt::MatchFixedString);
    list->setCurrentItem(found.isEmpty() ? list->item(0) : found.first());
}

} // namespace

// Keeps the order of `families`. The style lookup is passed in, so the filter itself does not
// depend on the fonts installed.
QStringList usableFontFamilies(const QStringList &families,
                               const std::function<QStringList(const QString &)> &stylesOf)
{
    QStringList usable;
    for (const QString &family : families) {
        if (!stylesOf(family).isEmpty())
            usable << family;
    }
    return usable;
}

FontPicker::FontPicker(const QStringList &families, const QFont &initial, QWidget *parent)
    : QDialog(parent), m_families(new QListWidget(this)), m_styles(new QListWidget(this)),
      m_size(new QSpinBox(this)), m_sample(new QLabel(tr("AirCrafts Fleet  C172 Skyhawk  0123456789"), this)),
      m_initialStyle(QFontDatabase::styleString(initial))
{
    setObjectName(QStringLiteral("FontPicker"));
    setWindowTitle(tr("Font"));
    m_families->setObjectName(QStringLiteral("fontFamilies"));
    m_styles->setObjectName(QStringLiteral("fontStyles"));
    m_size->setObjectName(QStringLiteral("fontSize"));
    m_sample->setObjectName(QStringLiteral("fontSample"));

    m_families->addItems(families);
    m_size->setRange(kSmallestSize, kLargestSize);
    m_size->setSuffix(tr(" pt"));
    // A font set in pixels has a point size of -1, so its size is converted: 16 pixels at 96 dpi
    // make 16 * 72 / 96 = 12 points.
    const int points =
        initial.pointSize() > 0 ? initial.pointSize() : qRound(initial.pixelSize() * 72.0 / logicalDpiY());
    // A size out of range is moved to the nearer limit: a 60 point font starts at 48, and
    // accepting the dialog unchanged then gives 48.
    m_size->setValue(qBound(kSmallestSize, points, kLargestSize));
    // Measured while the label still has the dialog's font, before showSample() gives it the
    // chosen one.
    m_sample->setMinimumHeight(m_sample->sizeHint().height() * 3);
    m_sample->setFrameShape(QFrame::StyledPanel);
    m_sample->setAlignment(Qt::AlignCenter);

    auto *lists = new QHBoxLayout;
    lists->addWidget(m_families, 3);
    lists->addWidget(m_styles, 2);
    auto *form = new QFormLayout;
    form->addRow(tr("&Size:"), m_size);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(lists);
    layout->addLayout(form);
    layout->addWidget(m_sample);
    layout->addWidget(buttons);

    connect(m_families, &QListWidget::currentRowChanged, this, &FontPicker::showStyles);
    connect(m_styles, &QListWidget::currentRowChanged, this, &FontPicker::showSample);
    connect(m_size, &QSpinBox::valueChanged, this, &FontPicker::showSample);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // Must come after the connections: selecting the family is what runs showStyles(), which fills
    // the style list and draws the first sample.
    selectText(m_families, initial.family());
    m_families->scrollToItem(m_families->currentItem(), QAbstractItemView::PositionAtCenter);
}

void FontPicker::showStyles()
{
    const QListWidgetItem *family = m_families->currentItem();
    // The name is copied before clear() deletes the item. The first run has no current style and
    // takes the initial font's; later runs carry the user's choice over, so Bold stays Bold if the
    // new family has it, else the family's first style is selected.
    const QString keep = m_styles->currentItem() ? m_styles->currentItem()->text() : m_initialStyle;
    m_styles->clear();
    if (family)
        m_styles->addItems(QFontDatabase::styles(family->text()));
    selectText(m_styles, keep);
    // Called directly too, since a family without styles selects no row and the sample would
    // otherwise go on showing the previous family.
    showSample();
}

void FontPicker::showSample()
{
    m_sample->setFont(chosenFont());
}

QFont FontPicker::chosenFont() const
{
    const QListWidgetItem *family = m_families->currentItem();
    const QListWidgetItem *style = m_styles->currentItem();
    // Either list can be without a current row: when it is empty, or while showStyles() is
    // refilling the styles. The dialog's own font stands in then.
    if (!family || !style)
        return font();
    return QFontDatabase::font(family->text(), style->text(), m_size->value());
}

std::optional<QFont> pickFont(QWidget *parent, const QFont &initial)
{
    // Filtering before the picker is built means that showStyles() finds at least one style for
    // each family offered here.
    const QStringList families = usableFontFamilies(
        QFontDatabase::families(), [](const QString &family) { return QFontDatabase::styles(family); });
    // Without this the picker would open with empty lists, and accepting it would answer the
    // dialog's own font as if the user had chosen it.
    if (families.isEmpty()) {
        ui::showWarning(parent, QObject::tr("Hangarix found no font on this system that it can read, so "
                                            "the font cannot be changed. Install fonts and try again."));
        return std::nullopt;
    }
    FontPicker picker(families, initial, parent);
    if (picker.exec() != QDialog::Accepted)
        return std::nullopt;
    // Read from the lists and the size box, which keep their state after exec() returns, as the
    // picker lives until the end of this function.
    return picker.chosenFont();
}

} // namespace hx
