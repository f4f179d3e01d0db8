#include "gui/shell/SettingsStore.h"

#include "gui/shell/ColourScheme.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QSettings>
#include <QSplitter>

#include <numeric>
#include <optional>

namespace hx {
namespace {

// The splitters whose positions are kept: the fleet view's, the navigation pane's and the variations
// view's. The pane's splitter is the separator beside the pane: its position is the pane's width.
const QString kFleetSplitter = QStringLiteral("JvOutlookSplitter1");
const QString kPaneSplitter = QStringLiteral("JvOutlookSplitter2");
const QString kVariationSplitter = QStringLiteral("JvOutlookSplitter3");

// A position restored while its splitter was hidden waits on the splitter until it shows.
const char *const kPendingPosition = "hxPendingPosition";
const char *const kTracked = "hxTracked";

// Lengths beyond any screen: a stored value past this was not written by the program.
constexpr int kLargestLength = 100000;
// How much of a window's top edge must lie on a screen for the user to reach and drag it.
constexpr int kReachableWidth = 60;
constexpr int kReachableHeight = 20;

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

// A window whose top edge lies on no screen (a screen since unplugged, a hand-edited file) could not
// be reached: it comes onto the primary screen, made small enough to fit.
QRect reachable(QRect placement)
{
    const QRect topEdge(placement.left(), placement.top(), placement.width(), kReachableHeight);
    for (const QScreen *screen : QGuiApplication::screens()) {
        const QRect onScreen = screen->availableGeometry().intersected(topEdge);
        if (onScreen.width() >= kReachableWidth && onScreen.height() >= kReachableHeight)
            return placement;
    }
    const QScreen *primary = QGuiApplication::primaryScreen();
    if (!primary)
        return placement;
    const QRect available = primary->availableGeometry();
    placement.setSize(placement.size().boundedTo(available.size()));
    placement.moveCenter(available.center());
    return placement;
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

std::unique_ptr<QSettings> SettingsStore::open()
{
    if (!testFile().isEmpty())
        return std::make_unique<QSettings>(testFile(), QSettings::IniFormat);
#ifdef Q_OS_WIN
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    return std::make_unique<QSettings>(QStringLiteral("HKEY_CURRENT_USER\\Software\\") + program,
                                       QSettings::NativeFormat);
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
        m_window->setGeometry(reachable(*placement));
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
    settings->setValue(settingsKeys::pixelsPerInch, m_window->logicalDpiY());
    settings->setValue(settingsKeys::theme, m_appearance.scheme());

    settings->setValue(kPaneSplitter + QLatin1String("_Left"), m_navWidth());
    settings->setValue(kPaneSplitter + QLatin1String("_Top"),
                       m_window->centralWidget() ? m_window->centralWidget()->y() : 0);
    saveSplitter(*settings, kFleetSplitter);
    saveSplitter(*settings, kVariationSplitter);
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
