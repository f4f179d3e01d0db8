// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/params/ParamFleet.h"

#include "core/document/AircraftConfig.h"
#include "core/document/ConfigLines.h"
#include "core/fleet/Catalogue.h"
#include "core/fleet/FleetPaths.h"
#include "core/params/NumberText.h"
#include "core/params/SectionWriter.h"
#include "platform/FileError.h"
#include "platform/fs/Attributes.h"
#include "platform/ParallelFor.h"
#include "platform/WriterLock.h"

#include <QDir>
#include <QFileInfo>
#include <QObject>

#include <vector>

namespace hx::params {

namespace {

// One aircraft's part of the fleet pass, read on a worker thread: whether it counts, and the number its
// section holds for each of the page's keys (none for a key that is absent or not a number).
struct SectionRead
{
    bool opened = false;
    bool hasSection = false;
    std::vector<std::optional<long double>> values;
    QString problem;
};

SectionRead readSection(const QString &aircraftFolder, const QString &folderName, const ParamPage &page)
{
    SectionRead read;
    try {
        const Result<QList<QByteArray>> lines =
            AircraftConfig::openSectionAddingProlog(aircraftFolder, folderName, page.section);
        if (!lines) {
            read.problem = lines.message();
            return read;
        }
        read.opened = true;
        read.hasSection = !lines->isEmpty(); // a section without entries counts as absent
        if (read.hasSection) {
            read.values.reserve(page.keys.size());
            for (const QByteArray &text : valuesFromLines(page.keys, *lines))
                read.values.push_back(text.isEmpty() ? std::nullopt : parseReal(QString::fromLatin1(text)));
        }
    } catch (const FileError &error) {
        read.problem = error.message();
    }
    return read;
}

} // namespace

const ParamPage &forceFeedbackPage()
{
    static const ParamPage page{kForceFeedbackSection, forceFeedbackKeys(), true};
    return page;
}

const ParamPage &flightTuningPage()
{
    static const ParamPage page{kFlightTuningSection, flightTuningKeys(), false};
    return page;
}

const ParamPage *pageForSection(QStringView name)
{
    for (const ParamPage *page : {&forceFeedbackPage(), &flightTuningPage()}) {
        if (name.compare(QLatin1StringView(page->section), Qt::CaseInsensitive) == 0)
            return page;
    }
    return nullptr;
}

// Every page entry reads the whole fleet, so the pass reads only the page's section of each file, and
// its numbers, on several threads, each into its own slot; the ranges are then widened on this thread
// in table order, so the result is the one a pass over one aircraft after the other gives.
FleetPass fleetPass(const FleetCatalogue &catalogue, const FleetPaths &paths, const ParamPage &page)
{
    const int count = catalogue.aircrafts.size();
    std::vector<SectionRead> reads(size_t(count > 0 ? count : 0));
    parallelFor(count, [&](qsizetype i) {
        reads[size_t(i)] = readSection(paths.aircraftFolder, catalogue.aircrafts.at(int(i)).directory, page);
    });

    FleetPass pass;
    pass.ranges.resize(qsizetype(page.keys.size()));
    for (int i = 0; i < count; ++i) {
        const SectionRead &read = reads[size_t(i)];
        if (!read.problem.isEmpty())
            pass.problems.append(read.problem);
        if (!read.opened)
            continue;
        if (!read.hasSection) {
            pass.missing.append(catalogue.aircrafts.at(i).serial);
            continue;
        }
        for (size_t k = 0; k < read.values.size(); ++k) {
            if (read.values[k])
                widenRange(pass.ranges[qsizetype(k)], *read.values[k]);
        }
    }
    return pass;
}

QList<QByteArray> valuesFromLines(std::span<const ParamKey> keys, const QList<QByteArray> &lines)
{
    QList<QByteArray> values;
    values.reserve(qsizetype(keys.size()));
    for (const ParamKey &key : keys)
        values.append(configlines::firstCleanedValue(lines, key.key));
    return values;
}

QList<QByteArray> sectionValues(const AircraftConfig &doc, const ParamPage &page)
{
    // An empty section holds no values, which is what a section that is not there gives too.
    return valuesFromLines(page.keys, doc.sectionLines(page.section));
}

std::optional<QString> valueProblem(const ParamKey &key, const QString &text)
{
    if (text.isEmpty() || parseValue(text, key.isFloat))
        return std::nullopt;
    return rejectionMessage(key.isFloat, QString::fromLatin1(key.group), QString::fromLatin1(key.caption),
                            text);
}

// Save keeps such a line as it is stored while its box stays empty (see saveSection), so the note can
// promise that.
std::optional<QString> unshownValueNote(const ParamKey &key, const QString &stored)
{
    if (stored.isEmpty() || parseValue(stored, key.isFloat))
        return std::nullopt;
    const QString kind = key.isFloat ? QObject::tr("a number") : QObject::tr("a whole number");
    return QObject::tr("The file holds \"%1\" here, which is not %2 the dial can show.\n"
                       "Save keeps it as it is stored unless you give a new value.")
        .arg(stored, kind);
}

// The box's own rules come first: what no box could hold is refused with what the key takes. Digits
// and points can still be no number of the kind ("1.2.3", "1.5" for an integer), which the page's own
// message then says. Nine digits and one point keep every number the filter lets through far inside
// the range of its kind.
std::optional<QString> typedValueProblem(const ParamKey &key, const QString &text)
{
    if (!fitsValueBox(text, true)) {
        const QString name =
            QString::fromLatin1(key.group) + QLatin1Char('.') + QString::fromLatin1(key.caption);
        return key.isFloat
                   ? QObject::tr("\"%1\" is no value for %2: it takes a number of at most %3 characters, "
                                 "digits and one \".\", without sign or exponent.")
                         .arg(text, name)
                         .arg(kValueBoxLimit)
                   : QObject::tr("\"%1\" is no value for %2: it takes a whole number of at most %3 "
                                 "digits, without sign.")
                         .arg(text, name)
                         .arg(kValueBoxLimit);
    }
    return valueProblem(key, text);
}

QString saveValues(AircraftConfig &doc, const ParamPage &page, const QList<QByteArray> &texts)
{
    saveSection(doc, page.section, page.keys, texts);
    doc.saveWithBackup();
    return QObject::tr("Saved the %1 section of %2")
        .arg(QString::fromLatin1(page.section), QFileInfo(doc.path()).dir().dirName());
}

namespace {

// How often one aircraft of a defaults run is read again when another program's save overtakes the
// run's own: a program saving the same file over and over is refused rather than waited for.
constexpr int kDefaultsReads = 3;

// One read and, when the file still lacks the section, one save of the aircraft `folder`: true when the
// aircraft is to be read again, else its outcome is in `run`. A file that may not be written is known
// before anything is staged, so it is passed over as the refusal it is. A save that another program's
// save overtook is looked at anew, since what that program wrote decides. Any other failure is the
// disk's or the system's, and would most likely strike the next aircraft too, so the run ends there and
// says how far it got.
bool writeDefaultsInto(const FleetPaths &paths, const QString &folder, bool lastRead, DefaultsRun &run,
                       const std::function<void(const QString &folder)> &onWritten)
{
    Result<AircraftConfig> doc = Outcome::missing({});
    try {
        doc = AircraftConfig::openAddingProlog(paths.aircraftFolder, folder);
    } catch (const FileError &error) {
        run.passedOver.append(error.message());
        return false;
    }
    if (!doc) {
        run.passedOver.append(doc.message());
        return false;
    }
    if (doc->sectionExists(kForceFeedbackSection)) {
        run.hadSection.append(folder);
        return false;
    }
    if (fs::isReadOnly(doc->path())) {
        run.refused.append({folder, fs::readOnlyReason(doc->path())});
        return false;
    }
    writeSection(*doc, kForceFeedbackDefaultsSection, defaultForceFeedbackText());
    try {
        doc->saveWithBackup();
    } catch (const FileError &error) {
        if (doc->changedOnDisk()) {
            if (!lastRead)
                return true;
            run.refused.append({folder, error.message()});
            return false;
        }
        run.stoppedAt = folder;
        run.failure = error.message();
        return false;
    }
    run.written.append(folder);
    if (onWritten)
        onWritten(folder);
    return false;
}

} // namespace

DefaultsRun writeDefaultsForAll(const FleetCatalogue &catalogue, const FleetPaths &paths,
                                const QList<int> &serials,
                                const std::function<void(const QString &folder)> &onWritten)
{
    const WriterLock lock = WriterLock::ofSimulator(paths.simulatorFolder);
    DefaultsRun run;
    for (const int serial : serials) {
        const int row = catalogue.aircrafts.indexOfSerial(serial);
        if (row < 0)
            continue;
        const QString &folder = catalogue.aircrafts.at(row).directory;
        if (!run.stoppedAt.isEmpty()) {
            run.notReached.append(folder);
            continue;
        }
        int read = 1;
        while (writeDefaultsInto(paths, folder, read == kDefaultsReads, run, onWritten))
            ++read;
    }
    return run;
}

QString defaultsRunReport(const DefaultsRun &run)
{
    QStringList lines;
    if (!run.refused.isEmpty()) {
        lines.append(QObject::tr("The default force-feedback section was not written into these aircraft:"));
        for (const DefaultsRun::Refusal &refusal : run.refused)
            lines.append(refusal.folder + QStringLiteral(": ") + refusal.reason);
    }
    if (!run.stoppedAt.isEmpty()) {
        lines.append(run.failure);
        lines.append(
            run.written.isEmpty()
                ? QObject::tr("The run stopped at %1; the default section was written into no aircraft.")
                      .arg(run.stoppedAt)
                : QObject::tr("The run stopped at %1; the default section was written into: %2.")
                      .arg(run.stoppedAt, run.written.join(QStringLiteral(", "))));
        if (!run.notReached.isEmpty())
            lines.append(QObject::tr("Not reached: %1.").arg(run.notReached.join(QStringLiteral(", "))));
    }
    return lines.join(QStringLiteral("\r\n"));
}

QString defaultsRunSummary(const DefaultsRun &run)
{
    QString summary = QObject::tr("Wrote the default section into %1 aircraft").arg(run.written.size());
    if (!run.hadSection.isEmpty())
        summary += QStringLiteral("; ") +
                   QObject::tr("skipped %1 aircraft that had the section by then").arg(run.hadSection.size());
    if (!run.passedOver.isEmpty())
        summary += QStringLiteral("; ") +
                   QObject::tr("passed over %1: %2").arg(run.passedOver.size()).arg(run.passedOver.last());
    return summary;
}

} // namespace hx::params
