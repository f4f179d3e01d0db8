// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>

// The parts of a demo aircraft.cfg below its variations: the engineering sections that make real files
// 10 to 60 KB, with the comment blocks their authors leave in them.
namespace hx::demo {

// A well-mixed number from an aircraft's number and a salt: variety without a random generator.
inline quint32 mix(quint32 x, quint32 salt = 0)
{
    x += salt * 0x9e3779b9u;
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}

struct Airframe
{
    int number; // the aircraft's number in the demo fleet
    int emptyWeight;
    int maxGrossWeight;
    int cruiseSpeed;
    bool helicopter;
    bool semicolonComments; // the author comments with ";" (else "//")
};

// [GeneralEngineData] to [deice_system]: engines, electrics, contact points, lights, fuel, geometry,
// flaps, reference speeds, autopilot and so on, with values that fit the airframe.
QByteArray systemSections(const Airframe &airframe);

} // namespace hx::demo
