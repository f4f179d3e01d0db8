// SPDX-License-Identifier: GPL-3.0-or-later

// The parameter pages' core: key tables, the default force-feedback section, dial arithmetic, number
// texts and the section writer.
#include "core/document/AircraftConfig.h"
#include "core/document/ConfigLines.h"
#include "core/params/DialRange.h"
#include "core/params/NumberText.h"
#include "core/params/ParamFleet.h"
#include "core/params/ParamTables.h"
#include "core/params/SectionWriter.h"
#include "support/Corpus.h"

#include <QLocale>
#include <QSet>
#include <QtTest>

#include <limits>

using namespace hx;
using namespace hx::params;

// The dialSetting rows carry a DialColour in a test column, and QtTest keeps column values by
// metatype. The macro has to stand at global scope, which is why the name is fully qualified and
// the line comes before the unnamed namespace.
Q_DECLARE_METATYPE(hx::params::DialColour)

namespace {

using LongDouble = long double;
// The rows near this limit, such as 1E4932, need a long double with a 15-bit exponent, whose
// largest value is about 1.18973E4932. Where long double is no wider than double, those literals
// have no finite value.
constexpr long double kLargest = std::numeric_limits<long double>::max();

// Compares without regard to case, because a section keeps the spelling of its file:
// "Pitch_Stability" has to count as the table's pitch_stability. corpusSectionsSurviveSave uses it
// to tell the lines a page shows from those it must carry through untouched.
bool isKey(std::span<const ParamKey> keys, QByteArrayView name)
{
    return std::any_of(keys.begin(), keys.end(), [name](const ParamKey &key) {
        return QByteArrayView(key.key).compare(name, Qt::CaseInsensitive) == 0;
    });
}

// One text per key, each the key's value in `lines` as a pick would show it: a value its box would reject
// is emptied.
QList<QByteArray> boxTexts(std::span<const ParamKey> keys, const QList<QByteArray> &lines)
{
    QList<QByteArray> texts;
    for (const ParamKey &key : keys) {
        const QByteArray value = configlines::firstCleanedValue(lines, key.key);
        // A rejected value still appends an empty text, because saveSection matches texts to keys
        // by position; skipping one would shift the later values to the wrong keys. For example,
        // "0.95  //1.15 cargo pod" is no number, so its box is empty.
        texts.append(params::parseValue(QString::fromLatin1(value), key.isFloat) ? value : QByteArray());
    }
    return texts;
}

} // namespace

// QtTest runs the private slots in the order of their declaration, initTestCase before the rest,
// and calls a slot ending in _data to fill the table for the slot of the same name. Several tests
// share their name with the function they check, and inside the class the member hides that
// function. Those calls therefore need the params:: prefix, while saveSection and writeSection do
// without it.
class TestParams : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void keyTablesMatchDefaults();
    void defaultForceFeedbackText();
    void widenRanges_data();
    void widenRanges();
    void dialText_data();
    void dialText();
    void dialSetting_data();
    void dialSetting();
    void rangeMenu_data();
    void rangeMenu();
    void formatGeneral_data();
    void formatGeneral();
    void parseValue_data();
    void parseValue();
    void rejectionMessage_data();
    void rejectionMessage();
    void typedValue_data();
    void typedValue();
    void saveSectionCarriesUnshownLines();
    void saveSectionWritesOnlyHeldOrSetKeys_data();
    void saveSectionWritesOnlyHeldOrSetKeys();
    void writeSectionSpellingAndEmptySection();
    void corpusSectionsSurviveSave();
};

// Number texts must not follow the user's locale: run everything under one with a decimal comma.
void TestParams::initTestCase()
{
    // Code that formats or parses through a default-constructed QLocale would now write "1,055"
    // for 1.055 and accept "1,5". The dialText, formatGeneral and parseValue rows would then fail.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
}

// The tables are typed by hand from three sources; they must agree on keys and kinds (the help entries
// are checked with the window's texts).
void TestParams::keyTablesMatchDefaults()
{
    const auto ff = forceFeedbackKeys();
    const auto ft = flightTuningKeys();
    // Other tests lean on these sizes and on the order of the tables: typedValue and
    // rejectionMessage pick keys by index, and saveSectionCarriesUnshownLines builds a list of 12
    // texts. A new or moved key means updating them too.
    QCOMPARE(ff.size(), size_t(26));
    QCOMPARE(ft.size(), size_t(12));

    // Collected in table order, so the comparison checks which force-feedback keys are real and
    // also the order they stand in. The remaining 22 must be integers.
    QList<QByteArray> realKeys;
    for (const ParamKey &key : ff) {
        if (key.isFloat)
            realKeys.append(key.key);
    }
    QCOMPARE(realKeys, QList<QByteArray>({"ground_bumps_intercept1", "ground_bumps_slope1",
                                          "ground_bumps_intercept2", "ground_bumps_slope2"}));
    for (size_t i = 0; i < ft.size(); ++i)
        QVERIFY(ft[i].isFloat);

    // The default text names every force-feedback key once, each with a value its box accepts.
    QSet<QByteArray> defaultKeys;
    for (const QByteArray &line : params::defaultForceFeedbackText()) {
        const QByteArray name = configlines::entryName(line).toByteArray();
        defaultKeys.insert(name);
        // This match is exact, unlike the one in isKey: the default text has to spell a key just
        // as the table does.
        const auto key = std::find_if(ff.begin(), ff.end(), [&](const ParamKey &k) { return name == k.key; });
        QVERIFY2(key != ff.end(), name.constData());
        // The line goes in as a section of one line, so the trailing comment is cut before
        // parsing. "ground_bumps_angle1=08900               ; 0 - 35999 degrees" is parsed as
        // "08900", which an integer box accepts.
        QVERIFY2(params::parseValue(QString::fromLatin1(configlines::firstCleanedValue({line}, name)),
                                    key->isFloat),
                 line.constData());
    }
    // The set drops repeats, so this counts distinct names. With 26 of them, each found in a table
    // of 26 entries, no key is left without a default.
    QCOMPARE(defaultKeys.size(), qsizetype(26));
}

void TestParams::defaultForceFeedbackText()
{
    // The whole lines are compared, with their padding, comments and leading zeros such as 08900,
    // because writeSection puts them into the user's document as they are.
    const QList<QByteArray> expected = {
        "stick_shaker_magnitude=5000             ; 0 - 10000",
        "stick_shaker_direction=0                ; 0 - 35999 degrees",
        "stick_shaker_period=111111              ; in microseconds",
        "gear_bump_nose_magnitude=3000           ; 0 - 10000",
        "gear_bump_nose_direction=18000          ; 0 - 35999 degrees",
        "gear_bump_nose_duration=250000          ; in microseconds",
        "gear_bump_left_magnitude=2700           ; 0 - 10000",
        "gear_bump_left_direction=9000           ; 0 - 35999 degrees",
        "gear_bump_left_duration=250000          ; in microseconds",
        "gear_bump_right_magnitude=2700          ; 0 - 10000",
        "gear_bump_right_direction=27000         ; 0 - 35999 degrees",
        "gear_bump_right_duration=250000         ; in microseconds",
        "ground_bumps_magnitude1=1300            ; 0 - 10000",
        "ground_bumps_angle1=08900               ; 0 - 35999 degrees",
        "ground_bumps_intercept1=3.0",
        "ground_bumps_slope1=0.20",
        "ground_bumps_magnitude2=200             ; 0 - 10000",
        "ground_bumps_angle2=09100               ; 0 - 35999 degrees",
        "ground_bumps_intercept2=1.075",
        "ground_bumps_slope2=0.035",
        "crash_magnitude1=10000                  ; 0 - 10000",
        "crash_direction1=01000                  ; 0 - 35999 degrees",
        "crash_magnitude2=10000                  ; 0 - 10000",
        "crash_direction2=9000                   ; 0 - 35999 degrees",
        "crash_period2=75000                     ; in microseconds",
        "crash_duration2=2500000                 ; in microseconds",
    };
    QCOMPARE(params::defaultForceFeedbackText(), expected);
}

// Each row feeds the sections of several aircraft, one after another, to one key's range.
void TestParams::widenRanges_data()
{
    QTest::addColumn<QList<QByteArray>>("values");
    QTest::addColumn<LongDouble>("min");
    QTest::addColumn<LongDouble>("max");

    // The first number sets the range from its half to its double: 5000 gives 2500 to 10000. Later
    // numbers move an end only as far as themselves, so 20000 makes the maximum 20000 and not
    // 40000.
    QTest::newRow("first value") << QList<QByteArray>{"5000"} << 2500.0L << 10000.0L;
    QTest::newRow("lower stretches min") << QList<QByteArray>{"5000", "1000"} << 1000.0L << 10000.0L;
    QTest::newRow("higher stretches max") << QList<QByteArray>{"5000", "20000"} << 2500.0L << 20000.0L;
    QTest::newRow("inside changes nothing")
        << QList<QByteArray>{"5000", "3000", "9999"} << 2500.0L << 10000.0L;
    QTest::newRow("all ones") << QList<QByteArray>{"1.0", "1.0", "1"} << 0.5L << 2.0L;
    QTest::newRow("zero everywhere") << QList<QByteArray>{"0", "0.0"} << 0.0L << 0.0L;
    // A range of 0 to 0 counts as not yet set. The 0 leaves it that way, and the 4 is then treated
    // as a first value, giving 2 to 8 instead of 0 to 4.
    QTest::newRow("zero then value") << QList<QByteArray>{"0", "4"} << 2.0L << 8.0L;
    QTest::newRow("comment and blanks cut") << QList<QByteArray>{" 5000  ; magnitude"} << 2500.0L << 10000.0L;
    // Texts that are no number neither set nor stretch the range, so 5000 still acts as the first
    // value although it comes fourth. "1,5" is among them whatever the user's locale.
    QTest::newRow("not a number ignored")
        << QList<QByteArray>{"abc", "", "1,5", "5000"} << 2500.0L << 10000.0L;
    // For a negative number the double is the smaller one: -4 gives -2 and -8, which have to be
    // swapped to keep min below max.
    QTest::newRow("negative first value ordered") << QList<QByteArray>{"-4"} << -8.0L << -2.0L;
    QTest::newRow("negative then positive") << QList<QByteArray>{"-4", "3"} << -8.0L << 3.0L;
    // Twice a value near the top of the number range has no number: the end stops at the largest one.
    QTest::newRow("twice the largest number") << QList<QByteArray>{"1E4932"} << 5e4931L << kLargest;
    // The double, -2E4932, lies beyond the most negative number and would be minus infinity, so
    // the minimum stops at -kLargest. The half, -5E4931, is an ordinary number and becomes the
    // maximum.
    QTest::newRow("twice the most negative number") << QList<QByteArray>{"-1E4932"} << -kLargest << -5e4931L;
}

void TestParams::widenRanges()
{
    QFETCH(QList<QByteArray>, values);
    QFETCH(LongDouble, min);
    QFETCH(LongDouble, max);

    // The key sits second in a table of two, and the sections spell it in another case, next to a decoy.
    const ParamKey keys[] = {forceFeedbackKeys()[0], forceFeedbackKeys()[1]};
    // A new range has to start as 0 to 0, the state that marks it as unset. The list is made once
    // and handed to every call, so the ranges build up over the sections as they would over a
    // fleet.
    QList<DialRange> ranges(2);
    for (const QByteArray &value : values)
        params::widenRanges(keys, ranges, {"stick_shaker_directionx=99", "STICK_SHAKER_Direction=" + value});
    QCOMPARE(ranges[1].min, min);
    QCOMPARE(ranges[1].max, max);
    // The first key is in neither line, so its range must stay unset. The decoy has the second
    // key's name plus one letter and comes first in the section: a match by prefix would read 99
    // and spoil the range checked above.
    QCOMPARE(ranges[0].min, 0.0L);
    QCOMPARE(ranges[0].max, 0.0L);
}

void TestParams::dialText_data()
{
    QTest::addColumn<LongDouble>("min");
    QTest::addColumn<LongDouble>("max");
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("isFloat");
    QTest::addColumn<QString>("text");

    // The number is min plus the position's share in percent of the distance to max: 2500 + 7500 *
    // 37 / 100 = 5275. The real row below works the same way, 0.5 + 1.5 * 0.37 = 1.055.
    QTest::newRow("integer 37") << 2500.0L << 10000.0L << 37 << false << "5275";
    QTest::newRow("real 37") << 0.5L << 2.0L << 37 << true << "1.055";
    QTest::newRow("real 50") << 0.5L << 2.0L << 50 << true << "1.25";
    QTest::newRow("real whole") << 0.5L << 2.0L << 100 << true << "2";
    QTest::newRow("real short decimals") << 0.1L << 0.7L << 10 << true << "0.16";
    QTest::newRow("empty range integer") << 0.0L << 0.0L << 80 << false << "0";
    QTest::newRow("empty range real") << 0.0L << 0.0L << 80 << true << "0";
    // Integer keys round a half to the even neighbour: 2.5 becomes 2 here, 1.5 becomes 2 in the
    // next row, and 0.5 becomes 0. Rounding halves away from zero would give 3, 2 and 1.
    QTest::newRow("half rounds down to even") << 0.0L << 5.0L << 50 << false << "2";
    QTest::newRow("half rounds up to even") << 0.0L << 3.0L << 50 << false << "2";
    QTest::newRow("half at zero") << 0.0L << 1.0L << 50 << false << "0";
    QTest::newRow("negative half to even") << -5.0L << 0.0L << 50 << false << "-2";
    QTest::newRow("above half rounds up") << 0.0L << 1.0L << 51 << false << "1";
    // A fleet value far beyond any integer box (a file may hold "2E94" for a period) stretches the range;
    // the dial then shows the number in the general format, which the box reports as no integer.
    QTest::newRow("integer beyond 64 bits") << 0.0L << 1e20L << 100 << false << "1E20";
    QTest::newRow("negative integer beyond 64 bits") << -4e30L << 0.0L << 0 << false << "-4E30";
    // Ends so far apart that their distance has no number: still a number at every position.
    QTest::newRow("widest range, middle") << -kLargest << kLargest << 50 << true << "0";
    QTest::newRow("widest range, top") << -kLargest << kLargest << 100 << true << "1.18973149535723E4932";
    // The distance between the ends is twice the largest number and would overflow to infinity if
    // computed directly. The right result is finite: -kLargest + 2 * 0.99 * kLargest is 0.98 *
    // kLargest, about 1.16594E4932.
    QTest::newRow("widest range, near the top")
        << -kLargest << kLargest << 99 << true << "1.16593686545009E4932";
}

void TestParams::dialText()
{
    QFETCH(LongDouble, min);
    QFETCH(LongDouble, max);
    QFETCH(int, position);
    QFETCH(bool, isFloat);
    QFETCH(QString, text);
    QCOMPARE(params::dialText({min, max}, position, isFloat), text);
}

void TestParams::dialSetting_data()
{
    QTest::addColumn<LongDouble>("min");
    QTest::addColumn<LongDouble>("max");
    QTest::addColumn<LongDouble>("value");
    QTest::addColumn<int>("position");
    QTest::addColumn<DialColour>("colour");

    // The inverse of dialText: (6250 - 2500) / 7500 is one half, so position 50. Olive means that
    // the value lies within the range, ends included.
    QTest::newRow("middle") << 2500.0L << 10000.0L << 6250.0L << 50 << DialColour::Olive;
    // A value outside the range is held at the nearest end, and the colour alone tells it from a
    // value on that end: 12000 and 10000 both give position 100, but Maroon and Olive.
    QTest::newRow("above") << 2500.0L << 10000.0L << 12000.0L << 100 << DialColour::Maroon;
    QTest::newRow("below") << 2500.0L << 10000.0L << 2000.0L << 0 << DialColour::Navy;
    QTest::newRow("at min") << 2500.0L << 10000.0L << 2500.0L << 0 << DialColour::Olive;
    QTest::newRow("at max") << 2500.0L << 10000.0L << 10000.0L << 100 << DialColour::Olive;
    QTest::newRow("real") << 0.5L << 2.0L << 1.25L << 50 << DialColour::Olive;
    // Positions round halves to even, as dialText does for integers: 1 of 200 is 0.5 percent and
    // gives 0, while 3 of 200 is 1.5 percent and gives 2.
    QTest::newRow("half rounds down to even") << 0.0L << 200.0L << 1.0L << 0 << DialColour::Olive;
    QTest::newRow("half rounds up to even") << 0.0L << 200.0L << 3.0L << 2 << DialColour::Olive;
    // With min equal to max the share would be a division by zero, so these cases need their own
    // answers: above goes to 100, below to 0, and a value equal to both ends to the middle.
    QTest::newRow("empty range, above") << 0.0L << 0.0L << 5.0L << 100 << DialColour::Maroon;
    QTest::newRow("empty range, below") << 0.0L << 0.0L << -3.0L << 0 << DialColour::Navy;
    QTest::newRow("empty range, on it") << 0.0L << 0.0L << 0.0L << 50 << DialColour::Olive;
    QTest::newRow("widest range, middle") << -kLargest << kLargest << 0.0L << 50 << DialColour::Olive;
    // Half the largest number lies 1.5 * kLargest above the minimum, in a range 2 * kLargest wide,
    // hence 75. Both of those distances overflow when taken directly.
    QTest::newRow("widest range, near the top")
        << -kLargest << kLargest << kLargest / 2 << 75 << DialColour::Olive;
}

void TestParams::dialSetting()
{
    QFETCH(LongDouble, min);
    QFETCH(LongDouble, max);
    QFETCH(LongDouble, value);
    QFETCH(int, position);
    QFETCH(DialColour, colour);
    const DialSetting setting = params::dialSetting({min, max}, value);
    QCOMPARE(setting.position, position);
    QCOMPARE(setting.colour, colour);
}

// The minimum may move to a value below the current maximum, and the maximum to a value above the
// current minimum. The comparison is strict, since equal ends would leave an empty range: at 10000
// the minimum command is off, at 2500 the maximum command.
void TestParams::rangeMenu_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("minimumEnabled");
    QTest::addColumn<bool>("maximumEnabled");

    QTest::newRow("inside") << "3000" << true << true;
    QTest::newRow("above") << "12000" << false << true;
    QTest::newRow("below") << "2000" << true << false;
    QTest::newRow("at max") << "10000" << false << true;
    QTest::newRow("at min") << "2500" << true << false;
}

void TestParams::rangeMenu()
{
    QFETCH(QString, box);
    QFETCH(bool, minimumEnabled);
    QFETCH(bool, maximumEnabled);
    const DialRange range{2500, 10000};
    // The result is dereferenced without a check, so a box text in the rows above has to be a
    // valid integer.
    const long double value = *params::parseValue(box, false);
    // The caption quotes the box text as typed, while the current end of the range is written as a
    // number: 2500, with no decimals.
    QCOMPARE(minimumCommandCaption(range, box), "Change Dial Minimum from 2500 to " + box);
    QCOMPARE(maximumCommandCaption(range, box), "Change Dial Maximum from 10000 to " + box);
    QCOMPARE(canSetMinimum(range, value), minimumEnabled);
    QCOMPARE(canSetMaximum(range, value), maximumEnabled);
}

void TestParams::formatGeneral_data()
{
    QTest::addColumn<LongDouble>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("zero") << 0.0L << "0";
    QTest::newRow("negative zero") << -0.0L << "0";
    QTest::newRow("whole") << 100.0L << "100";
    QTest::newRow("decimal") << 1.055L << "1.055";
    QTest::newRow("negative") << -2.25L << "-2.25";
    // Numbers are rounded to 15 significant digits and trailing zeros are dropped, which hides the
    // binary error of a sum such as 0.1 + 0.2.
    QTest::newRow("sum of tenths") << 0.1L + 0.2L << "0.3";
    QTest::newRow("third") << 1.0L / 3 << "0.333333333333333";
    QTest::newRow("two thirds rounds") << 2.0L / 3 << "0.666666666666667";
    // The 15 digits are counted across the point: five before it leave ten after it, so
    // 12345.6789012345678 ends in ...2346.
    QTest::newRow("15 digits across the point") << 12345.6789012345678L << "12345.6789012346";
    QTest::newRow("smallest fixed") << 0.00001L << "0.00001";
    // Rounding comes before the choice of notation. The value itself is below 0.00001, the
    // smallest number in fixed notation, but at 15 digits it becomes 0.00001 and is written that
    // way, not as 1E-5.
    QTest::newRow("rounds up into fixed") << 0.000009999999999999999L << "0.00001";
    QTest::newRow("below fixed") << 0.000001L << "1E-6";
    QTest::newRow("below fixed, decimals") << -0.0000015L << "-1.5E-6";
    QTest::newRow("14 integer digits") << 12345678901234.0L << "12345678901234";
    // Fixed notation ends at 14 integer digits although 15 are significant, so this number changes
    // to an exponent without losing a digit. The exponent has neither a plus sign nor padding
    // zeros.
    QTest::newRow("15 integer digits") << 123456789012345.0L << "1.23456789012345E14";
    QTest::newRow("large") << 1e20L << "1E20";
}

void TestParams::formatGeneral()
{
    QFETCH(LongDouble, value);
    QFETCH(QString, text);
    QCOMPARE(params::formatGeneral(value), text);
}

void TestParams::parseValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isFloat");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<LongDouble>("value");

    QTest::newRow("integer") << "5000" << false << true << 5000.0L;
    // Leading zeros are plain decimal and do not mean octal, in which 8 and 9 would be invalid.
    // The default text relies on this with values such as 08900 and 09100.
    QTest::newRow("leading zeros") << "08900" << false << true << 8900.0L;
    QTest::newRow("signed integer") << "-3" << false << true << -3.0L;
    QTest::newRow("largest integer") << "2147483647" << false << true << 2147483647.0L;
    // Integer keys hold a signed 32-bit number, so the first value past 2147483647 is rejected
    // instead of wrapping or being clamped.
    QTest::newRow("integer overflow") << "2147483648" << false << false << 0.0L;
    QTest::newRow("point in integer") << "1.5" << false << false << 0.0L;
    // For an integer key the spelling decides, not the value: "3.0" is rejected although it is
    // whole.
    QTest::newRow("whole real in integer") << "3.0" << false << false << 0.0L;
    QTest::newRow("empty integer") << "" << false << false << 0.0L;
    QTest::newRow("real") << "1.075" << true << true << 1.075L;
    QTest::newRow("trailing point") << "1." << true << true << 1.0L;
    QTest::newRow("leading point") << ".5" << true << true << 0.5L;
    QTest::newRow("negative real") << "-0.35" << true << true << -0.35L;
    QTest::newRow("exponent") << "1.5E-3" << true << true << 0.0015L;
    QTest::newRow("lone point") << "." << true << false << 0.0L;
    QTest::newRow("two points") << "1.2.3" << true << false << 0.0L;
    QTest::newRow("decimal comma") << "1,5" << true << false << 0.0L;
    // No blanks are trimmed here, so text from a file has to go through
    // configlines::firstCleanedValue first, as boxTexts does.
    QTest::newRow("blank") << " 1" << true << false << 0.0L;
    QTest::newRow("bare exponent") << "1E" << true << false << 0.0L;
    // The C library's strtold accepts this and the hexadecimal form in the next row, so plain use
    // of it would let both through.
    QTest::newRow("infinity") << "inf" << true << false << 0.0L;
    QTest::newRow("hexadecimal") << "0x10" << true << false << 0.0L;
    QTest::newRow("out of range") << "1E5000" << true << false << 0.0L;
    // The digits count towards the size as well as the exponent: 100000E4990 is 1E4995, beyond the
    // largest long double.
    QTest::newRow("out of range, written small") << "100000E4990" << true << false << 0.0L;
    // Below the normal range a number reads as 0, however it is written.
    QTest::newRow("below the normal range") << "1E-4933" << true << true << 0.0L;
    QTest::newRow("far below, negative") << "-0.0005E-5000" << true << true << 0.0L;
    // The exponent does not fit into a 64-bit integer, yet the result is a valid 0 and not an
    // error. Too large and too small are treated differently: the first is rejected, the second
    // reads as 0.
    QTest::newRow("far below, long exponent") << "1E-99999999999999999999999" << true << true << 0.0L;
}

void TestParams::parseValue()
{
    QFETCH(QString, text);
    QFETCH(bool, isFloat);
    QFETCH(bool, valid);
    QFETCH(LongDouble, value);
    const std::optional<long double> parsed = params::parseValue(text, isFloat);
    QCOMPARE(parsed.has_value(), valid);
    // Rows marked invalid hold 0 in the value column as a filler. Reading the empty optional for
    // them would be undefined behaviour.
    if (valid)
        QCOMPARE(*parsed, value);
}

void TestParams::rejectionMessage_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("flightTuning");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");

    // The index is a place in the key table: entry 13 of the force-feedback keys is
    // ground_bumps_angle1, shown as group "Ground bumps" and caption "Angle1". The rejected text
    // follows after a carriage return and line feed.
    QTest::newRow("integer") << 13 << false << "1.5"
                             << "Error Non Integer inGround bumps.Angle1\r\n1.5";
    QTest::newRow("real") << 3 << true << "."
                          << "Error Non Float Number in Stability.Pitch\r\n.";
}

void TestParams::rejectionMessage()
{
    QFETCH(int, index);
    QFETCH(bool, flightTuning);
    QFETCH(QString, text);
    QFETCH(QString, message);
    const ParamKey &key = (flightTuning ? flightTuningKeys() : forceFeedbackKeys())[size_t(index)];
    // Makes sure that the row is a real rejection, so the message is checked for a text parseValue
    // does refuse.
    QVERIFY(!params::parseValue(text, key.isFloat));
    QCOMPARE(params::rejectionMessage(key.isFloat, key.group, key.caption, text), message);
}

// A value given on the command line is taken only when a value box could hold it: the characters its
// key filter lets through, at most nine of them, a number of the key's kind.
void TestParams::typedValue_data()
{
    QTest::addColumn<int>("index"); // in the force-feedback table
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("problem"); // empty: accepted

    // There are two kinds of problem. A text with a forbidden character or more than nine of them
    // gets one of these rules; a text that passes that check but is no number of the key's kind
    // gets the message of rejectionMessage.
    const QString integerRule = QStringLiteral("\"%1\" is no value for Crash.Magnitude1: it takes a whole "
                                               "number of at most 9 digits, without sign.");
    const QString realRule =
        QStringLiteral("\"%1\" is no value for Ground bumps.Slope1: it takes a number of at most 9 "
                       "characters, digits and one \".\", without sign or exponent.");
    QTest::newRow("integer") << 20 << "10000" << QString();
    // The length limit also keeps integers in range: the largest nine-digit number, 999999999, is
    // below 2147483647.
    QTest::newRow("nine digits") << 20 << "999999999" << QString();
    QTest::newRow("leading zeros") << 20 << "000000001" << QString();
    // An empty text is accepted although parseValue rejects it for an integer key, since an empty
    // box is a state of its own that saveSection can write as "key=".
    QTest::newRow("empty") << 20 << "" << QString();
    QTest::newRow("ten digits") << 20 << "1000000000" << integerRule.arg("1000000000");
    QTest::newRow("smallest 32-bit integer") << 20 << "-2147483648" << integerRule.arg("-2147483648");
    QTest::newRow("minus") << 20 << "-5" << integerRule.arg("-5");
    QTest::newRow("plus") << 20 << "+5" << integerRule.arg("+5");
    QTest::newRow("blank") << 20 << "5 " << integerRule.arg("5 ");
    // The point passes the character check for an integer key too, so "1.5" fails only as a number
    // and gets the box's message instead of the rule.
    QTest::newRow("point in integer")
        << 20 << "1.5" << QStringLiteral("Error Non Integer inCrash.Magnitude1\r\n1.5");
    QTest::newRow("real") << 15 << "0.035" << QString();
    QTest::newRow("nine characters") << 15 << "12345.678" << QString();
    QTest::newRow("nine nines") << 15 << "999999999" << QString();
    QTest::newRow("point first") << 15 << ".5" << QString();
    QTest::newRow("ten characters") << 15 << "12345.6789" << realRule.arg("12345.6789");
    // As a long double 1E4000 is a valid number, and parseValue would take it. It is refused for
    // the letter E, which a value box cannot hold.
    QTest::newRow("beyond every real") << 15 << "1E4000" << realRule.arg("1E4000");
    QTest::newRow("beyond a double") << 15 << "-1E309" << realRule.arg("-1E309");
    QTest::newRow("small exponent") << 15 << "1e-6" << realRule.arg("1e-6");
    QTest::newRow("decimal comma") << 15 << "1,5" << realRule.arg("1,5");
    QTest::newRow("two points") << 15 << "1.2.3"
                                << QStringLiteral("Error Non Float Number in Ground bumps.Slope1\r\n1.2.3");
    QTest::newRow("lone point") << 15 << "."
                                << QStringLiteral("Error Non Float Number in Ground bumps.Slope1\r\n.");
}

void TestParams::typedValue()
{
    QFETCH(int, index);
    QFETCH(QString, text);
    QFETCH(QString, problem);
    const std::optional<QString> found = params::typedValueProblem(forceFeedbackKeys()[size_t(index)], text);
    // No problem comes back as an empty optional, which is turned into an empty text to compare
    // with the empty column of an accepted row.
    QCOMPARE(found.value_or(QString()), problem);
}

// Save writes the page's keys from the boxes, then the lines of the old section that the page does not
// show, exactly as they were, as the document's last section. A box the pick had to leave empty keeps
// its file line; a box the user emptied gives "key="; a key the file lacks is written only when its box
// was given a value.
void TestParams::saveSectionCarriesUnshownLines()
{
    // The section stands in the middle, with its name and one key in another case, so the save has
    // to find both without regard to case. It mixes lines the page shows with others it does not,
    // one of them without an equals sign.
    AircraftConfig doc = AircraftConfig::fromLines({
        "[General]",
        "atc_type=Piper",
        "[FLIGHT_TUNING]",
        "p_factor_on_yaw = 0.8 ; less swing",
        "Pitch_Stability=1.5",
        "bare line",
        "cruise_lift_scalar=1.0",
        "parasite_drag_scalar = 0.95  //1.15 cargo pod",
        "roll_stability=1.2",
        "torque_on_roll=1.2",
        "[fltsim.0]",
        "title=Cub",
    });
    // Twelve empty texts, one for each flight-tuning key in table order. Three are filled below,
    // so the other boxes count as empty.
    QList<QByteArray> texts(12);
    texts[0] = "1.1";
    texts[3] = "2";
    texts[7] = "0.9"; // aileron_effectiveness, which the file lacks

    saveSection(doc, kFlightTuningSection, flightTuningKeys(), texts);

    QCOMPARE(doc.sectionList(), QList<QByteArray>({"General", "fltsim.0", "flight_tuning"}));
    // The page's keys come first in table order and spelling, then the remaining lines in file
    // order. Two boxes are empty for different reasons: parasite_drag_scalar held no number, so
    // its line stays, while roll_stability held 1.2, so its empty box means that the user cleared
    // it. Keys with an empty box and no line in the file are left out.
    const QList<QByteArray> expected = {"cruise_lift_scalar=1.1",
                                        "parasite_drag_scalar=0.95  //1.15 cargo pod",
                                        "pitch_stability=2",
                                        "roll_stability=",
                                        "aileron_effectiveness=0.9",
                                        "p_factor_on_yaw=0.8 ; less swing",
                                        "bare line",
                                        "torque_on_roll=1.2"};
    QCOMPARE(doc.sectionLines(kFlightTuningSection), expected);
    QCOMPARE(doc.readValue("fltsim.0", "title"), QByteArray("Cub"));

    // A second save carries the same lines once, not twice.
    saveSection(doc, kFlightTuningSection, flightTuningKeys(), texts);
    // The first save left "roll_stability=" in the section, so the key is still held and has to be
    // written again, although both its box and its file value are now empty.
    QCOMPARE(doc.sectionLines(kFlightTuningSection), expected);
}

// An empty multiplier reads as zero in the simulator, so a key the section lacked is never written empty.
void TestParams::saveSectionWritesOnlyHeldOrSetKeys_data()
{
    QTest::addColumn<QList<QByteArray>>("section"); // empty: the file has no flight_tuning section
    QTest::addColumn<QList<QByteArray>>("texts");   // key=text for the boxes that are not empty
    QTest::addColumn<QList<QByteArray>>("saved");   // empty: no flight_tuning section after the save

    // One box is newly set and one is unchanged. The other ten keys are in neither the file nor
    // the boxes, so the section grows by one line and not by eleven.
    QTest::newRow("one change to a section of one key")
        << QList<QByteArray>{"elevator_effectiveness=1.2"}
        << QList<QByteArray>{"pitch_stability=1.1", "elevator_effectiveness=1.2"}
        << QList<QByteArray>{"pitch_stability=1.1", "elevator_effectiveness=1.2"};
    // The output follows the table and not the file: yaw_stability moves ahead of
    // elevator_effectiveness. The emptied key keeps its line because the section held it.
    QTest::newRow("held key emptied") << QList<QByteArray>{"elevator_effectiveness=1.2", "yaw_stability=1"}
                                      << QList<QByteArray>{"yaw_stability=1"}
                                      << QList<QByteArray>{"yaw_stability=1", "elevator_effectiveness="};
    QTest::newRow("held key without a value")
        << QList<QByteArray>{"yaw_stability=", "roll_stability=1"} << QList<QByteArray>{"roll_stability=1"}
        << QList<QByteArray>{"roll_stability=1", "yaw_stability="};
    QTest::newRow("no section, one value set") << QList<QByteArray>{} << QList<QByteArray>{"roll_stability=2"}
                                               << QList<QByteArray>{"roll_stability=2"};
    // With nothing to write, the save must not leave a bare section header behind.
    QTest::newRow("no section, nothing set")
        << QList<QByteArray>{} << QList<QByteArray>{} << QList<QByteArray>{};
}

void TestParams::saveSectionWritesOnlyHeldOrSetKeys()
{
    QFETCH(QList<QByteArray>, section);
    QFETCH(QList<QByteArray>, texts);
    QFETCH(QList<QByteArray>, saved);
    QList<QByteArray> lines = {"[fltsim.0]", "title=Cub"};
    if (!section.isEmpty())
        lines += QList<QByteArray>{"[flight_tuning]"} + section;
    AircraftConfig doc = AircraftConfig::fromLines(lines);

    QList<QByteArray> boxes;
    // Turns the row's short list into one text per key in table order, the form saveSection takes.
    // A key the row does not name must come out as an empty text.
    for (const ParamKey &key : flightTuningKeys())
        boxes.append(configlines::firstCleanedValue(texts, key.key));
    saveSection(doc, kFlightTuningSection, flightTuningKeys(), boxes);

    QCOMPARE(doc.sectionLines(kFlightTuningSection), saved);
    // The lines alone cannot tell a missing section from one without entries, since both give an
    // empty list, so the section's presence is checked separately.
    QCOMPARE(doc.sectionList().contains(QByteArray("flight_tuning")), !saved.isEmpty());
}

void TestParams::writeSectionSpellingAndEmptySection()
{
    // An existing section is replaced under the caller's spelling.
    AircraftConfig saved =
        AircraftConfig::fromLines({"[forcefeedback]", "stick_shaker_magnitude=1", "[General]"});
    // The list of texts may be shorter than the table, here empty, and missing texts count as
    // empty boxes. The file's value was the number 1, so the line becomes
    // "stick_shaker_magnitude=" and the 25 keys the file lacks are not written.
    saveSection(saved, kForceFeedbackSection, forceFeedbackKeys(), {});
    QCOMPARE(saved.sectionList(), QList<QByteArray>({"General", "ForceFeedback"}));
    QCOMPARE(saved.sectionLines(kForceFeedbackSection), QList<QByteArray>{"stick_shaker_magnitude="});

    // A section without entries counts as absent: it stays, and the defaults come after it, where
    // lookups find them; the comments stay part of the values and are cut when a value is read.
    AircraftConfig empty = AircraftConfig::fromLines({"[General]", "[ForceFeedback]", "[fltsim.0]", "a=b"});
    writeSection(empty, kForceFeedbackDefaultsSection, params::defaultForceFeedbackText());
    // The document now has two sections whose names differ only in case. A lookup has to pass over
    // the one without entries and reach the defaults in the last one, which the next check
    // confirms.
    QCOMPARE(empty.sectionList(),
             QList<QByteArray>({"General", "ForceFeedback", "fltsim.0", "forcefeedback"}));
    QCOMPARE(empty.sectionLines(kForceFeedbackSection), params::defaultForceFeedbackText());
    QCOMPARE(configlines::firstCleanedValue(empty.sectionLines(kForceFeedbackSection), "ground_bumps_angle1"),
             QByteArray("08900"));
}

// Every real aircraft: picking its sections and saving them unchanged keeps every key with its value,
// and every line the pages do not show exactly as it was.
void TestParams::corpusSectionsSurviveSave()
{
    // Without the corpus the test is skipped rather than failed, so the suite can still run on a
    // machine that does not have the files.
    if (!test::corpusPresent())
        QSKIP("the corpus of real aircraft.cfg files is not present");
    int sections = 0;
    for (const test::CorpusFile &file : test::corpusConfigs()) {
        const QString &path = file.path;
        const AircraftConfig original = AircraftConfig::readWithoutProlog(path);
        for (const auto &[name, keys] : {std::pair{kFlightTuningSection, flightTuningKeys()},
                                         std::pair{kForceFeedbackSection, forceFeedbackKeys()}}) {
            if (!original.sectionExists(name))
                continue;
            const QList<QByteArray> before = original.sectionLines(name);
            AircraftConfig doc = original;
            // Stands in for a user who picks the aircraft and saves without touching a box. The
            // work is done on a copy, so the original stays available for comparison.
            saveSection(doc, name, keys, boxTexts(keys, before));
            // Writes the document out as text and reads it again, so the checks see what a later
            // load of the saved file would give and not just the state in memory.
            doc = AircraftConfig::fromLines(doc.documentText());
            const QList<QByteArray> after = doc.sectionLines(name);
            const QByteArray where = path.toLocal8Bit() + " [" + name.toByteArray() + "]";
            // The old section must be replaced and not joined by a second one, so the number of
            // sections stays the same.
            QCOMPARE(doc.sectionList().size(), original.sectionList().size());
            for (const QByteArray &line : before) {
                const QByteArrayView key = configlines::entryName(line);
                if (isKey(keys, key)) {
                    // A shown key may change its spelling, its place and the blanks around the
                    // equals sign, so its cleaned value is compared and not its line. The first
                    // value is the one that counts when a section repeats a key. This also covers
                    // values a box rejects, whose lines are carried over.
                    QVERIFY2(configlines::firstCleanedValue(after, key) ==
                                 configlines::firstCleanedValue(before, key),
                             (where + ": " + line).constData());
                } else {
                    QVERIFY2(after.contains(line), (where + ": " + line).constData());
                }
            }
            ++sections;
        }
    }
    // Guards against a pass that tested nothing, for instance when the corpus is there but no file
    // has either section.
    QVERIFY(sections > 0);
}

// Supplies main() with a QCoreApplication, so the tests run without a display. The moc file below
// has to be included because the class with Q_OBJECT is declared in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestParams)
#include "tst_params.moc"
