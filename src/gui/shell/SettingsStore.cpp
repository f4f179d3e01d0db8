// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/shell/SettingsStore.h"

#include "gui/shell/ColourScheme.h"
#include "gui/shell/ColumnFit.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QSettings>
#include <QSplitter>
#include <QStyle>
#include <QTableView>
#include <QWindow>

#include <algorithm>
#include <numeric>
#include <optional>

namespace hx {
namespace {

// The splitters whose positions are kept: the fleet view's, the navigation pane's and the variations
// view's. The pane's splitter is the separator beside the pane: its position is the pane's width.
const QString kFleetSplitter = QStringLiteral("JvOutlookSplitter1");
const QString kPaneSplitter = QStringLiteral("JvOutlookSplitter2");
const QString kVariationSplitter = QStringLiteral("JvOutlookSplitter3");
// Appended to a table's name: the widths of its columns that the user sized.
const QString kColumnWidthsSuffix = QStringLiteral("_ColumnWidths");

// A position restored while its splitter was hidden waits on the splitter until it shows.
const char *const kPendingPosition = "hxPendingPosition";
const char *const kTracked = "hxTracked";

// Lengths beyond any screen: a stored value past this was not written by the program.
constexpr int kLargestLength = 100000;
// The display resolutions a stored placement may name.
constexpr int kSmallestDpi = 24;
constexpr int kLargestDpi = 1200;
// The frame of a window not yet on screen is not known: a title bar of the style's height and thin
// borders are assumed.
constexpr int kBorderGuess = 4;

QString &testFile()
{
    static QString file;
    return file;
}

QString &freshFilesFolder()
{
    static QString folder;
    return folder;
}

std::optional<int> intValue(const QSettings &settings, const QString &key)
{
    if (!settings.contains(key))
        return std::nullopt;
    bool ok = false;
    const int value = settings.value(key).toInt(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

std::optional<int> lengthValue(const QSettings &settings, const QString &key)
{
    const std::optional<int> value = intValue(settings, key);
    if (!value || *value < 0 || *value > kLargestLength)
        return std::nullopt;
    return value;
}

// "left,top,right,bottom" of the window's normal placement.
std::optional<QRect> normalPlacement(const QSettings &settings)
{
    const QStringList parts = settings.value(settingsKeys::normPos).toString().split(QLatin1Char(','));
    if (parts.size() != 4)
        return std::nullopt;
    int edges[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        edges[i] = parts.at(i).trimmed().toInt(&ok);
        if (!ok || qAbs(edges[i]) > kLargestLength)
            return std::nullopt;
    }
    const QRect placement(QPoint(edges[0], edges[1]), QPoint(edges[2] - 1, edges[3] - 1));
    if (placement.width() < 1 || placement.height() < 1 || placement.width() > kLargestLength ||
        placement.height() > kLargestLength)
        return std::nullopt;
    return placement;
}

// The dots per inch a stored placement was taken at; anything outside this range was not written by
// the program, and the placement is then taken as it stands.
std::optional<int> storedDpi(const QSettings &settings)
{
    const std::optional<int> dpi = intValue(settings, settingsKeys::pixelsPerInch);
    if (!dpi || *dpi < kSmallestDpi || *dpi > kLargestDpi)
        return std::nullopt;
    return dpi;
}

// The areas a window may take on each screen, the main screen first.
QList<QRect> screenAreas()
{
    QList<QRect> areas;
    if (const QScreen *primary = QGuiApplication::primaryScreen())
        areas.append(primary->availableGeometry());
    for (const QScreen *screen : QGuiApplication::screens()) {
        if (screen != QGuiApplication::primaryScreen())
            areas.append(screen->availableGeometry());
    }
    return areas;
}

QMargins frameMargins(const QWidget *window)
{
    if (const QWindow *handle = window->windowHandle(); handle && !handle->frameMargins().isNull())
        return handle->frameMargins();
    const int titleBar = window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
    return {kBorderGuess, titleBar + kBorderGuess, kBorderGuess, kBorderGuess};
}

int scaled(int length, int dpi, int storedDpi)
{
    return int(qRound64(qint64(length) * dpi / double(storedDpi)));
}

// The splitter's position is the size of its first pane, which is where the handle starts. Known only
// when the splitter has been laid out at its present size (a splitter never shown has made up sizes).
std::optional<int> position(const QSplitter *splitter)
{
    const QList<int> sizes = splitter->sizes();
    if (sizes.size() < 2)
        return std::nullopt;
    const int extent = splitter->orientation() == Qt::Horizontal ? splitter->width() : splitter->height();
    const int laidOut =
        std::accumulate(sizes.begin(), sizes.end(), 0) + (int(sizes.size()) - 1) * splitter->handleWidth();
    if (!splitter->isVisible() && laidOut != extent)
        return std::nullopt;
    return sizes.first();
}

void applyPosition(QSplitter *splitter, int position)
{
    QList<int> sizes = splitter->sizes();
    if (sizes.size() < 2)
        return;
    sizes[1] = qMax(0, sizes[0] + sizes[1] - position);
    sizes[0] = position;
    splitter->setSizes(sizes);
    splitter->setProperty(kPendingPosition, QVariant());
}

} // namespace

QRect placementOnScreens(QRect stored, int storedDpi, int dpi, const QList<QRect> &screens, QMargins frame)
{
    if (storedDpi > 0 && dpi > 0 && storedDpi != dpi) {
        stored = QRect(scaled(stored.x(), dpi, storedDpi), scaled(stored.y(), dpi, storedDpi),
                       qMax(1, scaled(stored.width(), dpi, storedDpi)),
                       qMax(1, scaled(stored.height(), dpi, storedDpi)));
    }
    if (screens.isEmpty())
        return stored;

    QRect outer = stored.marginsAdded(frame);
    const QRect *home = nullptr;
    qint64 mostOverlap = 0;
    for (const QRect &screen : screens) {
        const QRect overlap = screen.intersected(outer);
        const qint64 area = qint64(overlap.width()) * overlap.height();
        if (area > mostOverlap) {
            mostOverlap = area;
            home = &screen;
        }
    }
    const bool lost = !home;
    if (lost)
        home = &screens.first();

    outer.setSize(outer.size().boundedTo(home->size()));
    if (lost) {
        outer.moveCenter(home->center());
    } else {
        // Left and top last, so that the title bar and the left edge win on a screen too small.
        if (outer.right() > home->right())
            outer.moveRight(home->right());
        if (outer.bottom() > home->bottom())
            outer.moveBottom(home->bottom());
        if (outer.left() < home->left())
            outer.moveLeft(home->left());
        if (outer.top() < home->top())
            outer.moveTop(home->top());
    }
    QRect inner = outer.marginsRemoved(frame);
    if (inner.width() < 1 || inner.height() < 1)
        inner.setSize(inner.size().expandedTo(QSize(1, 1)));
    return inner;
}

SettingsStore::SettingsStore(QMainWindow *window, Appearance &appearance, std::function<int()> navWidth,
                             std::function<void(int)> setNavWidth)
    : QObject(window), m_window(window), m_appearance(appearance), m_navWidth(std::move(navWidth)),
      m_setNavWidth(std::move(setNavWidth))
{
    if (testFile().isEmpty() && !freshFilesFolder().isEmpty()) {
        static int windows = 0;
        m_file = QStringLiteral("%1/window-%2.ini").arg(freshFilesFolder()).arg(++windows);
    }
    window->installEventFilter(this);
}

void adoptEarlierSettings(const QSettings &earlier, QSettings &current)
{
    if (!current.allKeys().isEmpty())
        return;
    const QString ours = settingsKeys::group + QLatin1Char('/');
    for (const QString &key : earlier.allKeys()) {
        if (key.startsWith(ours, Qt::CaseInsensitive) ||
            key.compare(settingsKeys::homePage, Qt::CaseInsensitive) == 0)
            current.setValue(key, earlier.value(key));
    }
}

std::unique_ptr<QSettings> SettingsStore::open()
{
    if (!testFile().isEmpty())
        return std::make_unique<QSettings>(testFile(), QSettings::IniFormat);
#ifdef Q_OS_WIN
    // HKEY_CURRENT_USER\Software\Hangarix, whatever the program file is called. Earlier releases kept
    // the settings under the program file's name, which is the same key for hangarix.exe (the registry
    // does not mind letter case); a copy named otherwise brings its layout over the first time.
    auto settings = std::make_unique<QSettings>(QStringLiteral("HKEY_CURRENT_USER\\Software\\Hangarix"),
                                                QSettings::NativeFormat);
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    // Looked at once per run: the store is opened at every read and save.
    static bool earlierLookedAt = false;
    if (!earlierLookedAt && !program.isEmpty() &&
        program.compare(QLatin1String("Hangarix"), Qt::CaseInsensitive) != 0) {
        earlierLookedAt = true;
        const QSettings earlier(QStringLiteral("HKEY_CURRENT_USER\\Software\\") + program,
                                QSettings::NativeFormat);
        adoptEarlierSettings(earlier, *settings);
    }
    return settings;
#else
    // ~/.config/Hangarix/Hangarix.conf, or under XDG_CONFIG_HOME when that is set.
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QStringLiteral("Hangarix"), QStringLiteral("Hangarix"));
#endif
}

void SettingsStore::setFileForTests(const QString &iniFile)
{
    testFile() = iniFile;
}

void SettingsStore::setFreshFilesForTests(const QString &folder)
{
    freshFilesFolder() = folder;
}

std::unique_ptr<QSettings> SettingsStore::settings() const
{
    if (!m_file.isEmpty())
        return std::make_unique<QSettings>(m_file, QSettings::IniFormat);
    return open();
}

void SettingsStore::restore()
{
    m_savedSinceRestore = false;
    const auto settings = this->settings();
    settings->beginGroup(settingsKeys::group);
    if (intValue(*settings, settingsKeys::formVersion).value_or(0) < 1)
        return;

    restorePlacement(*settings);
    if (const std::optional<int> scheme = intValue(*settings, settingsKeys::theme))
        m_appearance.setScheme(*scheme); // a number that names no scheme changes nothing
    if (const std::optional<int> width = lengthValue(*settings, kPaneSplitter + QLatin1String("_Left"));
        width && *width > 0)
        m_setNavWidth(*width);
    restoreSplitter(*settings, kFleetSplitter);
    restoreSplitter(*settings, kVariationSplitter);
    restoreColumns(*settings);
}

void SettingsStore::restorePlacement(QSettings &settings)
{
    const std::optional<int> showCmd = intValue(settings, settingsKeys::showCmd);
    const bool knownState = showCmd && *showCmd >= kShowNormal && *showCmd <= kShowMaximized;
    const std::optional<QRect> placement = normalPlacement(settings);

    // The normal placement goes in first, so that a maximised window comes back to it when restored
    // down. A window left minimised comes back normal: a program that starts hidden looks as if it had
    // not started.
    if (placement) {
        if (m_window->isMaximized() || m_window->isMinimized())
            m_window->setWindowState(m_window->windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized));
        const int dpi = m_window->logicalDpiY();
        m_window->setGeometry(placementOnScreens(*placement, storedDpi(settings).value_or(dpi), dpi,
                                                 screenAreas(), frameMargins(m_window)));
    }
    if (knownState) {
        const Qt::WindowStates others =
            m_window->windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized);
        m_window->setWindowState(*showCmd == kShowMaximized ? others | Qt::WindowMaximized : others);
    }
}

void SettingsStore::restoreSplitter(QSettings &settings, const QString &name)
{
    QSplitter *found = splitter(name);
    if (!found)
        return;
    track(found);
    const bool sideways = found->orientation() == Qt::Horizontal;
    const std::optional<int> stored =
        lengthValue(settings, name + QLatin1String(sideways ? "_Left" : "_Top"));
    if (!stored)
        return;
    if (found->isVisible())
        applyPosition(found, *stored);
    else
        found->setProperty(kPendingPosition, *stored);
}

QString SettingsStore::simulatorFolder() const
{
    const auto settings = this->settings();
    settings->beginGroup(settingsKeys::group);
    return settings->value(settingsKeys::simulatorFolder).toString();
}

void SettingsStore::keepSimulatorFolder(const QString &folder)
{
    const auto settings = this->settings();
    settings->beginGroup(settingsKeys::group);
    settings->setValue(settingsKeys::simulatorFolder, folder);
}

void SettingsStore::save()
{
    m_savedSinceRestore = true;
    const auto settings = this->settings();
    settings->beginGroup(settingsKeys::group);
    settings->setValue(settingsKeys::formVersion, 1);

    const QRect normal =
        m_window->normalGeometry().isValid() ? m_window->normalGeometry() : m_window->geometry();
    const int showCmd =
        m_window->isMaximized() ? kShowMaximized : (m_window->isMinimized() ? kShowMinimized : kShowNormal);
    settings->setValue(settingsKeys::showCmd, showCmd);
    settings->setValue(settingsKeys::normPos, QStringLiteral("%1,%2,%3,%4")
                                                  .arg(normal.left())
                                                  .arg(normal.top())
                                                  .arg(normal.left() + normal.width())
                                                  .arg(normal.top() + normal.height()));
    settings->setValue(settingsKeys::visible, m_window->isVisible());
    // The placement is in the window's logical pixels; the dots per inch they stand for go with it.
    settings->setValue(settingsKeys::pixelsPerInch, m_window->logicalDpiY());
    settings->setValue(settingsKeys::theme, m_appearance.scheme());

    settings->setValue(kPaneSplitter + QLatin1String("_Left"), m_navWidth());
    settings->setValue(kPaneSplitter + QLatin1String("_Top"),
                       m_window->centralWidget() ? m_window->centralWidget()->y() : 0);
    saveSplitter(*settings, kFleetSplitter);
    saveSplitter(*settings, kVariationSplitter);
    saveColumns(*settings);
}

// Each table's columns the user sized, under the table's name: "0,0,240" (0 for a column fitted to its
// texts). A table whose columns are all fitted keeps nothing.
void SettingsStore::saveColumns(QSettings &settings)
{
    for (const ColumnFit *fit : m_window->findChildren<ColumnFit *>()) {
        const QString key = fit->view()->objectName() + kColumnWidthsSuffix;
        const QList<int> widths = fit->userWidths();
        if (std::all_of(widths.cbegin(), widths.cend(), [](int width) { return width == 0; })) {
            settings.remove(key);
            continue;
        }
        QStringList texts;
        for (const int width : widths)
            texts.append(QString::number(width));
        settings.setValue(key, texts.join(QLatin1Char(',')));
    }
}

void SettingsStore::restoreColumns(QSettings &settings)
{
    for (ColumnFit *fit : m_window->findChildren<ColumnFit *>()) {
        const QString key = fit->view()->objectName() + kColumnWidthsSuffix;
        if (!settings.contains(key))
            continue;
        QList<int> widths;
        for (const QString &text : settings.value(key).toString().split(QLatin1Char(','))) {
            bool ok = false;
            const int width = text.trimmed().toInt(&ok);
            widths.append(ok && width > 0 && width <= kLargestLength ? width : 0);
        }
        fit->setUserWidths(widths);
    }
}

void SettingsStore::saveIfUnsaved()
{
    if (m_shown && !m_savedSinceRestore)
        save();
}

void SettingsStore::saveSplitter(QSettings &settings, const QString &name)
{
    QSplitter *found = splitter(name);
    if (!found)
        return; // what was stored stays
    std::optional<int> at;
    const QVariant pending = found->property(kPendingPosition);
    if (pending.isValid() && !found->isVisible())
        at = pending.toInt();
    else
        at = position(found);
    if (!at)
        return;
    const bool sideways = found->orientation() == Qt::Horizontal;
    settings.setValue(name + QLatin1String("_Left"), sideways ? *at : 0);
    settings.setValue(name + QLatin1String("_Top"), sideways ? 0 : *at);
}

QSplitter *SettingsStore::splitter(const QString &name) const
{
    return m_window->findChild<QSplitter *>(name);
}

void SettingsStore::track(QSplitter *splitter)
{
    if (splitter->property(kTracked).toBool())
        return;
    splitter->setProperty(kTracked, true);
    splitter->installEventFilter(this);
}

bool SettingsStore::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show) {
        if (watched == m_window && !m_shown) {
            m_shown = true;
            restore();
        } else if (auto *shown = qobject_cast<QSplitter *>(watched)) {
            // Showing lays the splitter out at its panel's size first, so the position lands exactly.
            const QVariant pending = shown->property(kPendingPosition);
            if (pending.isValid())
                applyPosition(shown, pending.toInt());
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace hx
