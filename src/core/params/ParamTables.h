// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <span>

namespace hx::params {

// One parameter of a dial page: the aircraft.cfg key it edits, its kind, and the group and caption its
// messages name it by.
struct ParamKey
{
    const char *key;
    bool isFloat;        // integer parameters take whole numbers only
    const char *group;   // caption of the group box that holds the panel, as error messages name it
    const char *caption; // the panel's own caption
};

constexpr QByteArrayView kForceFeedbackSection = "ForceFeedback";
// The spelling the defaults-for-all command writes its new sections with.
constexpr QByteArrayView kForceFeedbackDefaultsSection = "forcefeedback";
constexpr QByteArrayView kFlightTuningSection = "flight_tuning";

// The 26 force-feedback and 12 flight-tuning parameters, in the order their panels are listed, loaded
// and saved.
std::span<const ParamKey> forceFeedbackKeys();
std::span<const ParamKey> flightTuningKeys();

// The title labels of each page's group boxes, in the order of the groups in its table.
QList<QString> forceFeedbackGroupTitles();
QList<QString> flightTuningGroupTitles();

// The force-feedback section the program suggests, line by line, exactly as it is written into a file:
// comments in column 41, leading and trailing zeros of the values kept.
const QList<QByteArray> &defaultForceFeedbackText();

} // namespace hx::params
