// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

// Every text of the program's built-in documentation, in one place so that a wording is corrected here
// and nowhere else. The texts use the message area's mark-up only: "<b>", "</b>" and "<br>".
namespace hx::helpStrings {

// The help topics: 0 to 12 follow the thirteen categories of the Help page's chooser; 13 and 14 are blank
// lines that no category leads to.
constexpr int kTopicCount = 15;
constexpr int kIntroductionTopic = 0;
constexpr int kInstallationTopic = 1;
// The topic at `index`; an empty text outside the table.
QString helpTopic(int index);
// The categories of the Help page's chooser, in the order of their topics.
QStringList helpCategories();

// The parameter help of the two dial pages: one entry per dial panel, then a general text about the
// whole section, which is the last entry of each set.
QStringList forceFeedbackHelp(); // 23 entries, section forcefeedback
QStringList flightTuningHelp();  // 13 entries, section flight_tuning

// The About page's lines.
QString makerLine();
QString versionLine();

} // namespace hx::helpStrings

namespace hx {

// The parameter help table: the help of the parameter page opened last. It starts empty, so that
// nothing is shown before either parameter page has been opened.
class ParameterHelp
{
public:
    void loadForceFeedback() { m_entries = helpStrings::forceFeedbackHelp(); }
    void loadFlightTuning() { m_entries = helpStrings::flightTuningHelp(); }
    int size() const { return int(m_entries.size()); }

    // The entry for a control's help index. Group boxes and panels carry an index past the end (100) to
    // ask for the general text, so any index at or beyond the end, or below 0, gives the last entry.
    QString textFor(int index) const;

private:
    QStringList m_entries;
};

} // namespace hx
