// SPDX-License-Identifier: GPL-3.0-or-later

// Times the fleet page on a generated installation against reading the same aircraft.cfg files: the page's
// rescan with the grids and the list refilled, a title-click sort of the active grid, a Disable of 50
// selected aircraft (moves and one rescan), a keystroke in the filter box (both grids narrowed or
// widened and the count updated), and the same keys in the shared aircraft list's filter box. Each is
// the median of five runs; every time is printed as a ratio to the median time of reading every
// aircraft.cfg whole, measured in the same run.
//   fleetview-bench [N]   N aircraft (default 10000)
#include "BenchTiming.h"
#include "core/document/AircraftConfig.h"
#include "demo/DemoInstallation.h"
#include "gui/shell/DirectoryBox.h"
#include "gui/shell/MessageBoxes.h"
#include "gui/window/MainFrm.h"
#include "gui/window/NavPane.h"
#include "platform/SimulatorRegistry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>

using namespace hx;
using hx::bench::median;
using hx::bench::timed;

namespace {

double fiveTimes(const std::function<void()> &work)
{
    QList<double> times;
    for (int i = 0; i < 5; ++i)
        times << timed([&] {
            work();
            QCoreApplication::processEvents(); // the grids repaint what changed
        });
    return median(times);
}

// Every aircraft.cfg of both folders read whole: what no fleet scan can avoid.
void readEveryConfig(const QString &simulator)
{
    QDirIterator it(simulator, {QStringLiteral("aircraft.cfg")}, QDir::Files, QDirIterator::Subdirectories);
    qint64 bytes = 0;
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly))
            bytes += file.readAll().size();
    }
    if (bytes == 0)
        std::fprintf(stderr, "no aircraft.cfg read\n");
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int n = argc > 1 ? QByteArray(argv[1]).toInt() : 10000;
    QTemporaryDir dir;
    const QString simulator = dir.filePath(QStringLiteral("fs"));
    demo::writeDemoInstallation(simulator, n);
    setRegistrationReader([] { return SimulatorRegistration{}; });

    MainFrm window;
    window.edFSDir->setText(simulator);
    window.FormCreate(); // the first scan writes the prolog lines; the times below are of later scans
    window.show();
    const auto enterFleet = [&] { window.np->header(window.pgAircrafts)->click(); };
    enterFleet();
    auto *grid = window.findChild<QTableView *>(QStringLiteral("JvgDBGrid1"));
    auto *order = qobject_cast<QSortFilterProxyModel *>(grid->model());
    QSignalSpy resets(order->sourceModel(), &QAbstractItemModel::modelReset);
    QSignalSpy inserts(order->sourceModel(), &QAbstractItemModel::rowsInserted);

    const double read = fiveTimes([&] { readEveryConfig(simulator); });
    const double page = fiveTimes(enterFleet);
    const int resetsPerScan = int(resets.size()) / 5;
    const double sort = fiveTimes([&] { grid->horizontalHeader()->sectionClicked(0); });
    const int active = order->rowCount();

    // A chosen aircraft that others take a folder from makes Disable ask first: the bench says yes.
    ui::RecordingMessageBoxes boxes;
    QList<double> disables;
    for (int round = 0; round < 5; ++round) {
        boxes.answers = {QMessageBox::Yes};
        resets.clear();
        grid->clearSelection();
        for (int row = 0; row < 50; ++row)
            grid->selectionModel()->select(order->index(row * (active / 60), 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
        auto *disable = window.findChild<QAbstractButton *>(QStringLiteral("SpeedButton4"));
        disables << timed([&] {
            disable->click();
            QCoreApplication::processEvents();
        });
        if (resets.size() != 1)
            std::fprintf(stderr, "a Disable of 50 rescanned %d times\n", int(resets.size()));
        // Back in, for the next round.
        auto *disabled = window.findChild<QTableView *>(QStringLiteral("JvgDBGrid2"));
        disabled->selectAll();
        window.findChild<QAbstractButton *>(QStringLiteral("SpeedButton1"))->click();
    }

    // The filter box typed into key by key, the text then cleared at once (Escape): every keystroke timed
    // alone, with the repaint it causes.
    auto *filterBox = window.findChild<QLineEdit *>(QStringLiteral("edFleetFilter"));
    auto *count = window.findChild<QLabel *>(QStringLiteral("lblFleetCount"));
    const QString typed = QStringLiteral("cessna sky");
    QList<double> keystrokes;
    QList<double> clears;
    QString narrowed;
    for (int round = 0; round < 5; ++round) {
        for (qsizetype length = 1; length <= typed.size(); ++length) {
            keystrokes << timed([&] {
                filterBox->setText(typed.left(length));
                QCoreApplication::processEvents();
            });
        }
        narrowed = count->text();
        clears << timed([&] {
            filterBox->clear();
            QCoreApplication::processEvents();
        });
    }
    std::sort(keystrokes.begin(), keystrokes.end());

    // The same text in the aircraft list the Restore Configuration page shows (one entry per aircraft).
    window.np->header(window.pgRcvr)->click();
    auto *listBox = window.findChild<QLineEdit *>(QStringLiteral("edListFilter"));
    QList<double> listKeystrokes;
    for (int round = 0; round < 5; ++round) {
        for (qsizetype length = 1; length <= typed.size(); ++length) {
            listKeystrokes << timed([&] {
                listBox->setText(typed.left(length));
                QCoreApplication::processEvents();
            });
        }
        listKeystrokes << timed([&] {
            listBox->clear();
            QCoreApplication::processEvents();
        });
    }
    std::sort(listKeystrokes.begin(), listKeystrokes.end());

    std::printf("%d aircraft (%d active); reading every aircraft.cfg: the floor, 1.00\n", n, active);
    std::printf("fleet page (rescan, grids and list refilled): %.2f × the floor; %d model reset(s) and %d "
                "row insertions per refill\n",
                page / read, resetsPerScan, int(inserts.size()));
    std::printf("title-click sort of the active grid:          %.2f × the floor\n", sort / read);
    std::printf("Disable of 50 selected aircraft:              %.2f × the floor\n", median(disables) / read);
    std::printf("filter keystroke (\"%s\" typed key by key): %.4f × the floor (median; %.1f ms), %.4f "
                "(slowest)\n",
                qPrintable(typed), median(keystrokes) / read, median(keystrokes), keystrokes.last() / read);
    std::printf("filter cleared (every row back):              %.4f × the floor (%.1f ms); narrowed, the "
                "count had read "
                "\"%s\"\n",
                median(clears) / read, median(clears), qPrintable(narrowed));
    std::printf("shared aircraft list, the same keys and clears: %.4f × the floor (median; %.1f ms), %.4f "
                "(slowest)\n",
                median(listKeystrokes) / read, median(listKeystrokes), listKeystrokes.last() / read);
    return 0;
}
