// SPDX-License-Identifier: GPL-3.0-or-later

// Times the fleet pass of the parameter pages' build (every active aircraft's section read to widen the
// dial ranges) against its floor, reading every aircraft.cfg of the Aircraft folder with find and cat, in
// the same run. The installation is the demo one with the two parameter sections rewritten: nine aircraft
// in ten carry a full force-feedback section (26 keys) and a full flight_tuning section (12 keys and a few
// the pages do not show), the tenth neither. Each time is the median of five runs after a warm-up.
//   param-bench [N ...]   N aircraft per installation (default 5000); with several N, also the growth
#include "BenchTiming.h"
#include "core/fleet/FleetScan.h"
#include "core/params/ParamFleet.h"
#include "core/params/ParamTables.h"
#include "demo/DemoInstallation.h"

#include <QByteArrayList>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

using namespace hx;
using hx::bench::median;
using hx::bench::timed;

namespace {

bool isSectionHeader(const QByteArray &line, QByteArrayView name)
{
    const QByteArray trimmed = line.trimmed();
    return trimmed.startsWith('[') && trimmed.endsWith(']') &&
           QByteArrayView(trimmed).sliced(1, trimmed.size() - 2).compare(name, Qt::CaseInsensitive) == 0;
}

// A force-feedback section as authors leave it: the suggested text with its comments in every other
// aircraft, bare values of their own in the rest.
QByteArrayList forceFeedbackLines(int aircraft)
{
    if (aircraft % 2 == 0)
        return QByteArrayList{"[forcefeedback]"} + params::defaultForceFeedbackText();
    QByteArrayList lines{"[ForceFeedback]"};
    int j = 0;
    for (const params::ParamKey &key : params::forceFeedbackKeys()) {
        const int spread = (aircraft * 7919 + ++j * 104729) % 997;
        const QByteArray value = key.isFloat ? QByteArray::number(0.05 + spread / 400.0, 'f', 2)
                                             : QByteArray::number(500 + spread * 20);
        lines << QByteArray(key.key) + '=' + value;
    }
    return lines;
}

// A flight_tuning section: the page's twelve multipliers, near 1.0, and settings the page does not show.
QByteArrayList flightTuningLines(int aircraft)
{
    QByteArrayList lines{"[flight_tuning]"};
    if (aircraft % 3 == 0)
        lines << "; tuned for the default weather";
    int j = 0;
    for (const params::ParamKey &key : params::flightTuningKeys()) {
        const int spread = (aircraft * 31 + ++j * 17) % 60;
        lines << QByteArray(key.key) + " = " + QByteArray::number(0.7 + spread / 100.0, 'f', 2);
    }
    lines << "p_factor_on_yaw = 1.0"
          << "torque_on_roll = 1.0"
          << "gyro_precession_on_pitch = 1.0"
          << "hi_alpha_on_yaw = 1.0";
    return lines;
}

// Drops the demo's own parameter sections and appends the bench's, in the file's own line ends.
QByteArray withParameterSections(const QByteArray &bytes, int aircraft)
{
    QByteArrayList kept;
    bool dropping = false;
    for (const QByteArray &line : bytes.split('\n')) {
        if (line.trimmed().startsWith('['))
            dropping = isSectionHeader(line, "forcefeedback") || isSectionHeader(line, "flight_tuning");
        if (!dropping)
            kept << line;
    }
    QByteArray text = kept.join('\n');
    if (aircraft % 10 == 0)
        return text;
    const QByteArray end = bytes.contains("\r\n") ? "\r\n" : "\n";
    if (!text.endsWith('\n'))
        text += end;
    for (const QByteArrayList &section : {forceFeedbackLines(aircraft), flightTuningLines(aircraft)}) {
        text += end + section.join(end) + end;
    }
    return text;
}

// Rewrites every active aircraft.cfg (and creates none); answers the bytes written.
qint64 writeParameterSections(const QString &aircraftFolder)
{
    const QStringList folders = QDir(aircraftFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    qint64 bytes = 0;
    int aircraft = 0;
    for (const QString &folder : folders) {
        QFile file(aircraftFolder + folder + QStringLiteral("/aircraft.cfg"));
        if (!file.exists())
            continue; // the panel converter's folder holds no aircraft
        if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly)) {
            std::fprintf(stderr, "cannot open %s\n", qPrintable(file.fileName()));
            std::exit(1);
        }
        const QByteArray text = withParameterSections(file.readAll(), ++aircraft);
        file.resize(0);
        file.seek(0);
        file.write(text);
        bytes += text.size();
    }
    return bytes;
}

struct Timing
{
    int n = 0;
    double floor = 0;
    double forceFeedback = 0;
    double flightTuning = 0;
};

Timing runOne(int n)
{
    QTemporaryDir dir;
    const QString simulator = dir.filePath(QStringLiteral("fs"));
    demo::writeDemoInstallation(simulator, n);
    const FleetPaths paths = FleetPaths::fromDirectoryBox(simulator);
    const qint64 bytes = writeParameterSections(paths.aircraftFolder);

    FleetCatalogue catalogue;
    (void)scanFleet(paths, catalogue); // adds the prolog lines; from here on the files are only read
    std::system("sync");

    const QByteArray floorCommand = "find '" + QFile::encodeName(paths.aircraftFolder) +
                                    "' -iname aircraft.cfg -print0 | xargs -0 cat >/dev/null";
    const auto floor = [&] {
        if (std::system(floorCommand.constData()) != 0)
            std::fprintf(stderr, "the floor command failed\n");
    };
    params::FleetPass passes[2];
    const params::ParamPage *pages[2] = {&params::forceFeedbackPage(), &params::flightTuningPage()};
    const auto pass = [&](int page) { passes[page] = params::fleetPass(catalogue, paths, *pages[page]); };

    floor(); // the warm-up: every file in the page cache, the threads' code paged in
    pass(0);
    pass(1);
    QList<double> floors, forceFeedback, flightTuning;
    for (int round = 0; round < 5; ++round) {
        floors << timed(floor);
        forceFeedback << timed([&] { pass(0); });
        flightTuning << timed([&] { pass(1); });
    }

    const int active = catalogue.aircrafts.size();
    std::printf("N=%d: %d active aircraft, %.1f MB of aircraft.cfg; without the section: %d (ForceFeedback), "
                "%d (flight_tuning); problems: %d\n",
                n, active, double(bytes) / 1e6, int(passes[0].missing.size()), int(passes[1].missing.size()),
                int(passes[0].problems.size() + passes[1].problems.size()));
    Timing result{n, median(floors), median(forceFeedback), median(flightTuning)};
    std::printf("  floor (find | xargs cat) %8.1f ms\n", result.floor);
    std::printf("  ForceFeedback pass       %8.1f ms   ratio %.2f\n", result.forceFeedback,
                result.forceFeedback / result.floor);
    std::printf("  flight_tuning pass       %8.1f ms   ratio %.2f\n", result.flightTuning,
                result.flightTuning / result.floor);
    std::fflush(stdout);
    return result;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QList<int> counts;
    for (int i = 1; i < argc; ++i) {
        const int n = QByteArray(argv[i]).toInt();
        if (n < 1) {
            std::fprintf(stderr, "usage: param-bench [N ...]   (N aircraft, at least 1; default 5000)\n");
            return 2;
        }
        counts << n;
    }
    if (counts.isEmpty())
        counts << 5000;

    QList<Timing> results;
    for (const int n : counts)
        results << runOne(n);
    if (results.size() > 1) {
        const Timing &first = results.first();
        const Timing &last = results.last();
        std::printf("growth from N=%d to N=%d (%.1f× the aircraft): floor %.2f×, ForceFeedback %.2f×, "
                    "flight_tuning %.2f×\n",
                    first.n, last.n, double(last.n) / first.n, last.floor / first.floor,
                    last.forceFeedback / first.forceFeedback, last.flightTuning / first.flightTuning);
    }
    return 0;
}
