// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QMargins>
#include <QObject>
#include <QRect>
#include <QString>

#include <functional>
#include <memory>

class QMainWindow;
class QSettings;
class QSplitter;

namespace hx {

class Appearance;

// The names under which the window's layout is kept, in the group named after the main window's class.
namespace settingsKeys {
inline const QString group = QStringLiteral("TForm1");
inline const QString formVersion = QStringLiteral("FormVersion");
inline const QString showCmd = QStringLiteral("ShowCmd");
inline const QString normPos = QStringLiteral("NormPos");
inline const QString visible = QStringLiteral("Visible");
inline const QString pixelsPerInch = QStringLiteral("PixelsPerInch");
inline const QString theme = QStringLiteral("JvNavPaneStyleManager1_Theme");
inline const QString simulatorFolder = QStringLiteral("FSDir");
inline const QString homePage = QStringLiteral("HomePage"); // outside the group
} // namespace settingsKeys

// Brings settings over from where an earlier release kept them, while `current` holds none: the
// window's group and the home page, and nothing else the earlier place may hold.
void adoptEarlierSettings(const QSettings &earlier, QSettings &current);

// The window states "ShowCmd" holds, numbered as Windows numbers them.
constexpr int kShowNormal = 1;
constexpr int kShowMinimized = 2;
constexpr int kShowMaximized = 3;

// Where a stored normal placement goes on the screens there are now (`screens`: their available areas,
// the main screen first). The placement was taken in pixels of `storedDpi` dots per inch and is scaled to
// `dpi`, so that a change of display scaling keeps the window's size on the desk. It then lies wholly,
// `frame` included, on the screen it overlaps most, shrunk to fit if it must; a placement on no screen
// at all comes to the middle of the main one.
QRect placementOnScreens(QRect stored, int storedDpi, int dpi, const QList<QRect> &screens, QMargins frame);

// The per-user settings store: the main window's placement, the colour scheme, the navigation pane's
// width, the positions of the fleet and variation splitters and the column widths the user gave tables.
// Restored once, when the window is first shown (a rescan leaves the layout the user has made since
// alone), saved when the scheme changes and when a close is accepted.
class SettingsStore : public QObject
{
    Q_OBJECT
public:
    SettingsStore(QMainWindow *window, Appearance &appearance, std::function<int()> navWidth,
                  std::function<void(int)> setNavWidth);

    // Puts back what was saved, when anything was: with no "FormVersion" of 1 or more nothing is
    // touched. A value that cannot be right (no number, out of range) is passed over, and a window that
    // would lie off every screen is brought back onto one.
    void restore();
    void save();
    // The simulator folder the user chose on the setup page, kept at once ('/' separators); empty when
    // none was chosen.
    QString simulatorFolder() const;
    void keepSimulatorFolder(const QString &folder);
    // Saves once more when the window goes without a save since the last restore (the program is ended
    // without closing its window).
    void saveIfUnsaved();

    // Where the settings are kept: the registry under HKEY_CURRENT_USER\Software\<program name> on
    // Windows, Qt's per-user configuration file elsewhere.
    static std::unique_ptr<QSettings> open();
    // For tests: keep the settings in this file instead (empty: the user's own store again).
    static void setFileForTests(const QString &iniFile);
    // For tests: without such a file, each window made from now on keeps its settings in a new file of
    // its own in `folder`, so that it starts as at a first start whatever other windows saved.
    static void setFreshFilesForTests(const QString &folder);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void restorePlacement(QSettings &settings);
    void restoreSplitter(QSettings &settings, const QString &name);
    void saveSplitter(QSettings &settings, const QString &name);
    void saveColumns(QSettings &settings);
    void restoreColumns(QSettings &settings);
    std::unique_ptr<QSettings> settings() const;
    QSplitter *splitter(const QString &name) const;
    void track(QSplitter *splitter);

    QMainWindow *m_window;
    Appearance &m_appearance;
    std::function<int()> m_navWidth;
    std::function<void(int)> m_setNavWidth;
    QString m_file; // this window's own file in a test, else empty
    bool m_shown = false;
    bool m_savedSinceRestore = true;
};

} // namespace hx
