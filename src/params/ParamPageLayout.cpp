/*
 * Builds the widgets of a parameter page from its key table. One walk over the keys opens a group
 * box whenever the group name changes and puts a dial panel in its grid for each key. The boxes
 * are handed to the editor as they are made, the panels together at the end.
 */
#include "params/ParamPageLayout.h"

#include "params/ParamEditor.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>

namespace hx::params {

PanelGroups makePanelGroups(ParamEditor &editor, std::span<const ParamKey> keys, const QList<QString> &titles,
                            const QList<int> &perRow, int panelFrameStyle, std::pair<int, int> specificHelp)
{
    PanelGroups made;
    QGridLayout *grid = nullptr;
    int inGroup = 0;
    const char *group = nullptr;
    for (const ParamKey &key : keys) {
        // Only the previous key's group is compared, so the keys of a group must stand next to
        // each other in the table; a group that resumes later would get a second box and shift the
        // titles after it.
        if (!group || qstrcmp(group, key.group) != 0) {
            group = key.group;
            const int index = int(made.groups.size());
            auto *box = new QGroupBox(titles.value(index));
            box->setObjectName(QStringLiteral("gb") +
                               QString::fromLatin1(key.group).remove(u' ').remove(u'_'));
            // The caption messages name the group by; the title shows the page's words.
            box->setProperty("caption", QString::fromLatin1(key.group));
            editor.adoptGroupBox(box, index == specificHelp.first ? specificHelp.second : -1);
            grid = new QGridLayout(box);
            grid->setContentsMargins(4, 2, 4, 4);
            grid->setSpacing(2);
            made.groups.append(box);
            inGroup = 0;
        }
        auto *panel = new DialPanel(QString::fromLatin1(key.caption));
        panel->setFrameStyle(panelFrameStyle);
        // Groups without an entry get three columns, and at least one is forced because the count
        // is a divisor below. With three columns, the fifth panel (inGroup 4) goes to row 1,
        // column 1.
        const int columns = qMax(1, perRow.value(made.groups.size() - 1, 3));
        grid->addWidget(panel, inGroup / columns, inGroup % columns);
        ++inGroup;
        made.panels.append(panel);
    }
    // Panels were appended once per key, so panel i belongs to key i.
    editor.adoptPanels(made.panels, keys);
    return made;
}

QPushButton *makeCommandButton(QWidget *parent, const QString &name, const QString &text, const QString &hint)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setToolTip(hint);
    return button;
}

} // namespace hx::params
