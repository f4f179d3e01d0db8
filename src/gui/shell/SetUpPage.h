// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "gui/shell/Page.h"
#include <QFont>
#include <QList>
#include <QObject>

#include <functional>
#include <optional>

class QDockWidget;
class QLabel;
class QListWidget;
class QVBoxLayout;

namespace hx {

class Appearance;
class DirectoryBox;
class PageContext;
class SettingsStore;

// Asks the user for a font, starting from `initial`: the chosen font, or nothing when the user cancels.
// The FontPicker unless a test installed another chooser (an empty function puts it back).
using FontChooser = std::function<std::optional<QFont>(QWidget *parent, const QFont &initial)>;
void setFontChooser(FontChooser chooser);

// The "SetUp Hangarix" page: the directory box, the Installation topic in the message area, and the
// chooser chsInst of the four colour schemes and the font.
class SetUpPage : public QObject, public Page
{
    Q_OBJECT
public:
    // The categories of chsInst: the four schemes in their numbering, then the font.
    static constexpr int kFontCategory = 4;

    // The page shows the message panel and borrows the directory box; `fontPanels` take the font chosen.
    SetUpPage(PageContext &host, Appearance &appearance, SettingsStore &settings, QWidget *pgSetUp,
              QList<QWidget *> fontPanels);

    // The page as the window's list of pages sees it: a click on its header enters it.
    QWidget *navigationEntry() const override { return m_page; }
    QDockWidget *panel() const override { return m_nt3; }
    void enter() override { pgSetUpClick(); }

    void pgSetUpClick();
    void chsInstCatChange(int category);
    // Asks for the page buttons' and tool panels' font and applies it.
    void chooseFont();
    // The user chose a simulator folder in the directory box on this page.
    void edFSDirChosen();

    QListWidget *chsInst;

private:
    void showScheme(int scheme);

    PageContext &m_host;
    Appearance &m_appearance;
    SettingsStore &m_settings;
    QWidget *m_page;
    DirectoryBox *m_edFSDir;
    QDockWidget *m_nt3;
    QLabel *m_imgLogo;
    QLabel *m_linkLabel;
    QList<QWidget *> m_fontPanels;
    QVBoxLayout *m_layout;
};

} // namespace hx
