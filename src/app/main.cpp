// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/shell/DirectoryBox.h"
#include "gui/window/MainFrm.h"
#include "platform/CommandLine.h"
#include "platform/Console.h"
#include "platform/fs/Paths.h"
#include "platform/SimulatorRegistry.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <memory>
#include <optional>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif

namespace {

enum ExitCode
{
    ExitOk = 0,
    ExitUsage = 2,
};

const char *const kUsage =
    "Usage: hangarix [--sim DIR]\n"
    "Hangarix manages the add-on aircraft of a Flight Simulator installation (FS2000, FS2002, FS2004).\n"
    "\n"
    "  --sim DIR      Start with DIR, the simulator folder that holds \"aircraft\", in the directory box.\n"
    "  -h, --help     Show this help and exit.\n"
    "  -v, --version  Show the version and exit.\n"
    "\n"
    "Without --sim, the simulator is found where it registered itself (on Linux, in the Wine prefix\n"
    "named by WINEPREFIX, else ~/.wine). Qt's own options, such as -platform and -style, are accepted\n"
    "too. The console program hangarix-cli does the same work without a window.\n";

struct Options
{
    bool help = false;
    bool version = false;
    std::optional<QString> sim;
    QString error; // a usage error, already worded
};

// The arguments as text. Windows hands them over in its own code page, which cannot hold every letter
// of a folder's name: there they are read from the command line's wide characters instead.
QStringList programArguments(int argc, char *argv[])
{
    QStringList arguments;
#ifdef Q_OS_WIN
    int count = 0;
    if (LPWSTR *wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
        for (int i = 0; i < count; ++i)
            arguments.append(QString::fromWCharArray(wide[i]));
        LocalFree(wide);
        return arguments;
    }
#endif
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

// A folder pasted as the simulator registers it, backslash before the closing quote, is taken as meant
// where folder names hold no quotes.
hx::Result<QStringList> mendedArguments(const QStringList &arguments)
{
    if (!hx::commandline::kFolderNamesHoldNoQuotes)
        return arguments;
    return hx::commandline::mendQuotedFolder(arguments, QStringLiteral("--sim"));
}

// Read before the application object exists, so that --help and --version work without a display.
// Options that are not the program's own are left to Qt, which takes its own out of the list.
Options readOptions(const QStringList &arguments)
{
    Options options;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &arg = arguments.at(i);
        if (arg == QLatin1String("--"))
            break;
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h") || arg == QLatin1String("-?")) {
            options.help = true;
        } else if (arg == QLatin1String("--version") || arg == QLatin1String("-v")) {
            options.version = true;
        } else if (arg == QLatin1String("--sim")) {
            if (i + 1 >= arguments.size()) {
                options.error = QStringLiteral("--sim needs a folder.");
                break;
            }
            options.sim = arguments.at(++i);
        } else if (arg.startsWith(QLatin1String("--sim="))) {
            options.sim = arg.mid(6);
        }
    }
    if (!options.error.isEmpty() || options.help || options.version)
        return options;
    if (options.sim && options.sim->isEmpty())
        options.error = QStringLiteral("--sim needs a folder.");
    return options;
}

// What is left once Qt has taken its options: anything but --sim and its folder is a mistake.
QString unknownArgument(const QStringList &arguments)
{
    for (int i = 1; i < arguments.size(); ++i) {
        const QString &arg = arguments.at(i);
        if (arg == QLatin1String("--"))
            return {};
        if (arg == QLatin1String("--sim"))
            ++i;
        else if (!arg.startsWith(QLatin1String("--sim=")))
            return arg;
    }
    return {};
}

#ifdef Q_OS_WIN
// A window program has no console of its own: its text goes to the console it was started from,
// unless its output was redirected. Lines end in LF, as hangarix-cli's do.
void useParentConsole()
{
    const auto lineFeeds = [] {
        _setmode(_fileno(stdout), _O_BINARY);
        _setmode(_fileno(stderr), _O_BINARY);
    };
    const auto redirected = [](DWORD which) {
        const HANDLE handle = GetStdHandle(which);
        return handle != nullptr && handle != INVALID_HANDLE_VALUE;
    };
    const bool out = redirected(STD_OUTPUT_HANDLE);
    const bool err = redirected(STD_ERROR_HANDLE);
    if ((out && err) || !AttachConsole(ATTACH_PARENT_PROCESS))
        return lineFeeds();
    if (!out)
        std::freopen("CONOUT$", "w", stdout);
    if (!err)
        std::freopen("CONOUT$", "w", stderr);
    lineFeeds();
}
#else
void useParentConsole() {}
#endif

// Writes to the calling console, or to where the output was redirected.
void say(std::FILE *stream, const QString &text)
{
    useParentConsole();
    if (const std::unique_ptr<QIODevice> device = hx::console::openStandardStream(stream))
        device->write(text.toUtf8());
}

int usageError(const QString &message)
{
    say(stderr, QStringLiteral("hangarix: %1\nTry 'hangarix --help'.\n").arg(message));
    return ExitUsage;
}

} // namespace

int main(int argc, char *argv[])
{
    const hx::Result<QStringList> given = mendedArguments(programArguments(argc, argv));
    if (!given)
        return usageError(given.message());
    const Options options = readOptions(*given);
    if (!options.error.isEmpty())
        return usageError(options.error);
    if (options.help || options.version) {
        say(stdout, options.help ? QString::fromUtf8(kUsage)
                                 : QStringLiteral("hangarix %1\n").arg(QLatin1String(HANGARIX_VERSION)));
        return ExitOk;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Hangarix"));
    QApplication::setApplicationDisplayName(QStringLiteral("Hangarix"));
    QApplication::setOrganizationName(QStringLiteral("Hangarix"));
    QApplication::setApplicationVersion(QStringLiteral(HANGARIX_VERSION));
    // Lets the desktop match the window to the installed launcher entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("hangarix"));
    const hx::Result<QStringList> mendedLeft = mendedArguments(QApplication::arguments());
    if (const QString unknown = unknownArgument(mendedLeft ? *mendedLeft : QApplication::arguments());
        !unknown.isEmpty())
        return usageError(QStringLiteral("unknown option or argument '%1'.").arg(unknown));

    hx::MainFrm window;
    if (options.sim) {
        // The folder given stands, as it does for hangarix-cli: when it holds no aircraft folder the
        // setup page says so, rather than the registered simulator being used in its place.
        const QString folder = QDir::fromNativeSeparators(QFileInfo(*options.sim).absoluteFilePath());
        hx::setRegistrationReader([folder] {
            hx::SimulatorRegistration given;
            given.keyFound = true;
            given.exePath = hx::fs::displayPath(folder);
            given.localFolder = folder;
            given.lookedIn = QStringLiteral("the command line (--sim)");
            return given;
        });
        window.edFSDir->setText(hx::fs::displayPath(folder));
    }
    window.FormCreate();
    window.show();
    return app.exec();
}
