// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/shell/SetUpPage.h"

#include "core/fleet/FleetPaths.h"
#include "gui/shell/CategoryChooser.h"
#include "gui/shell/ColourScheme.h"
#include "gui/shell/DirectoryBox.h"
#include "gui/shell/FontPicker.h"
#include "gui/shell/HelpStrings.h"
#include "gui/shell/PageContext.h"
#include "gui/shell/SettingsStore.h"
#include "platform/fs/Attributes.h"
#include "platform/fs/Paths.h"

#include <QDir>
#include <QDockWidget>
#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace hx {
namespace {

// The pane's width on this page: the chooser's 177 pixels and the pane's border.
constexpr int kSetUpWidth = 179;
// The directory box's place on the page: 5 pixels in from either side.
constexpr int kBoxMargin = 5;
// The scheme swatches beside the scheme names, in pixels: as high as the chooser's letters.
constexpr int kSwatchSize = 16;

FontChooser &fontChooser()
{
    static FontChooser chooser;
    return chooser;
}

std::optional<QFont> askFont(QWidget *parent, const QFont &initial)
{
    if (fontChooser())
        return fontChooser()(parent, initial);
    return pickFont(parent, initial);
}

} // namespace

void setFontChooser(FontChooser chooser)
{
    fontChooser() = std::move(chooser);
}

SetUpPage::SetUpPage(PageContext &host, Appearance &appearance, SettingsStore &settings, QWidget *pgSetUp,
                     QList<QWidget *> fontPanels)
    : QObject(pgSetUp), m_host(host), m_appearance(appearance), m_settings(settings), m_page(pgSetUp),
      m_edFSDir(host.simulatorFolderBox()), m_nt3(host.messagePanel().panel),
      m_imgLogo(host.messagePanel().logo), m_linkLabel(host.messagePanel().text),
      m_fontPanels(std::move(fontPanels))
{
    auto *folderLabel = new QLabel(tr("Flight Simulator directory:"), pgSetUp);
    folderLabel->setBuddy(m_edFSDir);
    folderLabel->setWordWrap(true); // fits the narrow page in any font
    chsInst = makeCategoryChooser(
        QStringLiteral("chsInst"),
        {tr("Standard Color"), tr("Blue Color"), tr("Silver Color"), tr("Olive Color"), tr("Font")}, pgSetUp);
    // Drawn in the scheme in force, like the Help page's chooser; each scheme shows a swatch of its colours.
    followScheme(chsInst);
    setChooserColour(chsInst, schemeColours(m_appearance.scheme()).chooser);
    for (int scheme = 0; scheme < kSchemeCount; ++scheme)
        chsInst->item(scheme)->setIcon(schemeSwatch(scheme, kSwatchSize));
    chsInst->setIconSize(QSize(kSwatchSize, kSwatchSize));
    // Five categories of 24 pixels and their lines, without a scroll bar.
    chsInst->setFixedHeight(5 * 25 + 2 * chsInst->frameWidth());
    chsInst->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    // The label and the box keep 5 pixels from the page's sides; the chooser runs edge to edge.
    m_layout = new QVBoxLayout;
    m_layout->setContentsMargins(kBoxMargin, 0, kBoxMargin, 0);
    m_layout->setSpacing(4);
    m_layout->addWidget(folderLabel);
    m_layout->addWidget(m_edFSDir);
    auto *pageLayout = new QVBoxLayout(pgSetUp);
    pageLayout->setContentsMargins(0, 8, 0, 5);
    pageLayout->setSpacing(12);
    pageLayout->addLayout(m_layout);
    pageLayout->addWidget(chsInst);
    pageLayout->addStretch(1);

    showScheme(m_appearance.scheme());
    connect(chsInst, &QListWidget::currentRowChanged, this, &SetUpPage::chsInstCatChange);
    connect(&m_appearance, &Appearance::schemeChanged, this, &SetUpPage::showScheme);
    connect(m_edFSDir, &DirectoryBox::folderChosen, this, &SetUpPage::edFSDirChosen);
}

void SetUpPage::pgSetUpClick()
{
    if (!m_host.mayLeavePage())
        return;
    // The message panel's caption is cleared before it shows, so the page shows no stale title.
    m_nt3->setWindowTitle(QString());
    m_host.activatePage(m_page);
    m_host.pageEntrySteps(m_nt3);
    m_host.setNavWidth(kSetUpWidth);
    m_imgLogo->show();
    m_linkLabel->show();
    m_linkLabel->setText(helpStrings::helpTopic(helpStrings::kInstallationTopic));

    // Other pages borrow the directory box; it comes back under its label.
    if (m_edFSDir->parentWidget() != m_page || m_layout->indexOf(m_edFSDir) < 0)
        m_layout->insertWidget(1, m_edFSDir);
    m_edFSDir->show();
}

// Scanned at once, so the could-not-find text goes (or names this folder) without another page click.
// A folder that holds the fleet is kept for the next start.
void SetUpPage::edFSDirChosen()
{
    if (!m_page->isVisible())
        return; // another page borrowed the box and reads it when it runs
    m_host.rescanFleet();
    const FleetPaths &paths = m_host.fleetPaths();
    if (!fs::folderExists(paths.aircraftFolder))
        return; // the setup fall-back has said what is missing
    const QString folder = QDir::cleanPath(paths.simulatorFolder);
    m_settings.keepSimulatorFolder(folder);
    pgSetUpClick();
    m_host.showStatus(
        tr("Found the aircraft folder; Hangarix starts with %1 from now on.").arg(fs::displayPath(folder)));
}

void SetUpPage::chsInstCatChange(int category)
{
    if (category >= 0 && category < kSchemeCount)
        m_appearance.setScheme(category);
    else if (category == kFontCategory)
        chooseFont();
    m_settings.save();
    // The chooser shows the scheme in force, so that "Font" and every other scheme are always one click
    // away.
    showScheme(m_appearance.scheme());
}

void SetUpPage::chooseFont()
{
    const std::optional<QFont> font = askFont(m_host.mainWindow(), m_appearance.pageButtonFont());
    if (font)
        m_appearance.setFont(*font, m_fontPanels);
}

void SetUpPage::showScheme(int scheme)
{
    const QSignalBlocker blocker(chsInst);
    chsInst->setCurrentRow(scheme);
}

} // namespace hx
