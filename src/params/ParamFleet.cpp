/*
 * Connects the parameter pages to the aircraft files: it gathers dial ranges from the whole fleet,
 * picks out the values a page shows, checks typed text and writes sections back. A page
 * description supplies the section name and the key table, and ranges, values and texts are all
 * matched to that table by index. Reading the fleet is spread over threads, while merging and
 * writing run one aircraft at a time. Writing changes the document in memory first and then saves
 * it with a backup.
 */
#include "params/ParamFleet.h"

#include "fleet/AircraftConfig.h"
#include "fleet/Catalogue.h"
#include "fleet/FleetPaths.h"
#include "params/NumberText.h"
#include "params/SectionWriter.h"
#include "platform/FileError.h"
#include "platform/ParallelFor.h"

#include <vector>

namespace hx::params {

namespace {

// One aircraft's part of the fleet pass, read on a worker thread.
struct SectionRead
{
    bool opened = false;
    bool hasSection = false;
    QList<QByteArray> lines;
    QString problem;
};

// Failures come back as text in the result: a file error is caught here, so one unreadable
// aircraft does not end the pass for the others.
SectionRead readSection(const QString &aircraftFolder, const QString &folderName, QByteArrayView section)
{
    SectionRead read;
    QString status;
    try {
        const std::optional<AircraftConfig> doc = AircraftConfig::open(aircraftFolder, folderName, &status);
        if (!doc) {
            read.problem = status;
            return read;
        }
        read.opened = true;
        read.hasSection = doc->sectionExists(section);
        if (read.hasSection)
            read.lines = doc->sectionLines(section);
    } catch (const FileError &error) {
        read.problem = error.message();
    }
    return read;
}

} // namespace

const ParamPage &forceFeedbackPage()
{
    // Built on the first call and kept until the program ends, so references and pointers to the
    // page stay valid for callers.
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

// The files are read on several threads, each into its own slot; the ranges are then widened on this
// thread in table order, so the result is the one a pass over one aircraft after the other gives.
FleetPass fleetPass(const FleetCatalogue &catalogue, const FleetPaths &paths, const ParamPage &page)
{
    const int count = catalogue.aircrafts.size();
    // The vector has its full size before any worker starts, so no slot moves while threads write,
    // and no lock is needed because each index belongs to one worker.
    std::vector<SectionRead> reads(size_t(count > 0 ? count : 0));
    parallelFor(count, [&](qsizetype i) {
        reads[size_t(i)] =
            readSection(paths.aircraftFolder, catalogue.aircrafts.at(int(i)).directory, page.section);
    });

    // Merging in table order matters because widening an empty range depends on which value comes
    // first; merging as workers finish could give different dials from run to run.
    FleetPass pass;
    // One range per key, in key order; widenRanges pairs them by index and would skip keys beyond
    // the end of the list.
    pass.ranges.resize(qsizetype(page.keys.size()));
    for (int i = 0; i < count; ++i) {
        const SectionRead &read = reads[size_t(i)];
        if (!read.problem.isEmpty())
            pass.problems.append(read.problem);
        if (!read.opened)
            continue;
        if (read.hasSection)
            widenRanges(page.keys, pass.ranges, read.lines);
        else
            pass.missing.append(catalogue.aircrafts.at(i).serial);
    }
    return pass;
}

// The result has exactly one entry per key, empty where nothing was found, so an index into the
// key table is also an index into the values.
QList<QByteArray> valuesFromLines(std::span<const ParamKey> keys, const QList<QByteArray> &lines)
{
    QList<QByteArray> values;
    values.reserve(qsizetype(keys.size()));
    for (const ParamKey &key : keys)
        values.append(valueFor(lines, key.key));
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

// The section is replaced in the document before the file is written, so when the save throws, the
// document in memory already holds the new texts.
void saveValues(AircraftConfig &doc, const ParamPage &page, const QList<QByteArray> &texts)
{
    saveSection(doc, page.section, page.keys, texts);
    doc.saveWithBackup();
}

DefaultsRun writeDefaultsForAll(const FleetCatalogue &catalogue, const FleetPaths &paths,
                                const QList<int> &serials)
{
    DefaultsRun run;
    for (const int serial : serials) {
        const int row = catalogue.aircrafts.indexOfSerial(serial);
        // A serial that is not in the table is skipped and appears in neither list of the result.
        if (row < 0)
            continue;
        const QString &folder = catalogue.aircrafts.at(row).directory;
        // Stays empty both when open returns nothing and when it throws; either way status carries
        // the reason, and the check below handles both cases.
        std::optional<AircraftConfig> doc;
        QString status;
        try {
            doc = AircraftConfig::open(paths.aircraftFolder, folder, &status);
        } catch (const FileError &error) {
            status = error.message();
        }
        if (!doc) {
            run.passedOver.append(status);
            continue;
        }
        // Unlike saveSection, this carries no old lines over: an existing section of that name is
        // erased and the default text is appended at the end. The save is outside the try, so its
        // failure ends the run instead of counting as passed over.
        writeSection(*doc, kForceFeedbackDefaultsSection, defaultForceFeedbackText());
        doc->saveWithBackup();
        run.written.append(folder);
    }
    return run;
}

} // namespace hx::params
