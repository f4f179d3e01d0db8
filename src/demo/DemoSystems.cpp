// SPDX-License-Identifier: GPL-3.0-or-later

#include "demo/DemoSystems.h"

#include <array>

namespace hx::demo {
namespace {

// Builds the engineering part of a demo aircraft.cfg as one block of text. systemSections
// classifies the engine, then hands a single Writer to one function per group of sections, and the
// text appears in the order of those calls. Values are fixed text, arithmetic on the airframe's
// weight and speed, or a pick that hashes the aircraft number with a salt. Nothing depends on time
// or on a random generator, so the same Airframe gives the same bytes. Changing a salt, a range or
// the order of calls therefore changes the generated files.
enum class Engine
{
    Piston,
    Turbine,
    Jet
};

// Speed is tested first, so a helicopter faster than 250 would still count as a jet. Both limits
// are strict: exactly 250 is not a jet, and exactly 30000 does not make an aeroplane a turbine.
Engine engineOf(const Airframe &a)
{
    if (a.cruiseSpeed > 250)
        return Engine::Jet;
    // The || binds tighter than the ?:, so either condition alone selects Turbine. An aeroplane of
    // 2400 at 140 is a Piston; a helicopter with the same figures is a Turbine.
    return a.helicopter || a.maxGrossWeight > 30000 ? Engine::Turbine : Engine::Piston;
}

// A salt made of a key's name, so that each key gets its own value.
quint32 nameSalt(const char *name)
{
    quint32 salt = 0;
    // The running value is hashed again with the next character, so the order of letters counts as
    // well as the letters. The cast to quint8 gives the same salt whether plain char is signed or
    // not. An empty name yields 0.
    for (; *name; ++name)
        salt = mix(salt, quint8(*name));
    return salt;
}

// Fixed notation in the C locale: the decimal sign is a point on any system, which matters because
// commas separate the fields of a value. num(19.6) gives "19.6" and num(7, 0) gives "7".
QByteArray num(double value, int decimals = 1)
{
    return QByteArray::number(value, 'f', decimals);
}

// Collects the text in one buffer and knows the author's comment style. It keeps a reference to
// the Airframe, not a copy, so the Airframe must outlive the Writer.
class Writer
{
public:
    // The reservation avoids repeated reallocation while hundreds of short pieces are appended. It
    // is no limit: longer text still grows the buffer.
    explicit Writer(const Airframe &a) : m_a(a) { m_t.reserve(40000); }

    void section(const char *name)
    {
        // Keys and comments end their own line, so this leading line break shows as an empty line
        // between sections. It also makes the whole text begin with a line break.
        m_t += "\n[";
        m_t += name;
        m_t += "]\n";
    }
    void comment(const QByteArray &text)
    {
        // An empty text still writes the comment sign and a space, which history uses as a spacer
        // line.
        m_t += m_a.semicolonComments ? "; " : "// ";
        m_t += text;
        m_t += '\n';
    }
    // Authors align their "=" and keep a note after the value.
    void key(const QByteArray &name, const QByteArray &value, const char *note = nullptr)
    {
        // Padding does not truncate: a name longer than 28 characters, such as
        // prop_auto_feathering_available, is written whole and its "=" simply stands further
        // right.
        m_t += name.leftJustified(28, ' ');
        m_t += "= ";
        m_t += value;
        if (note) {
            m_t += m_a.semicolonComments ? "    ; " : "    // ";
            m_t += note;
        }
        m_t += '\n';
    }
    // Returns 0 to range - 1; a range of 0 would divide by zero. There is no state between calls:
    // the same salt gives the same hash for one aircraft, so a new key with its own salt leaves
    // the other values as they were.
    quint32 pick(quint32 salt, quint32 range) const { return mix(m_a.number, salt) % range; }
    // Moves the buffer out instead of copying it, so this must be the last use of the Writer.
    QByteArray take() { return std::move(m_t); }

private:
    const Airframe &m_a;
    QByteArray m_t;
};

void engines(Writer &w, const Airframe &a, Engine engine, int count)
{
    w.section("GeneralEngineData");
    w.key("engine_type",
          engine == Engine::Piston ? "0"
          : engine == Engine::Jet  ? "1"
                                   : "5",
          "0=Piston, 1=Jet, 2=None, 3=Helo-Turbine, 4=Rocket, 5=Turboprop");
    // The negative limit gives jets a reverse range on the throttle, in step with
    // reverser_available, which is "1" for jets alone.
    w.key("min_throttle_limit", engine == Engine::Jet ? "-0.25" : "0.0", "Minimum percent throttle");
    for (int e = 0; e < count; ++e) {
        // A single engine sits on the centre line. Otherwise even numbers go to the negative side
        // and odd ones to the positive side, and the integer division e / 2 moves each further
        // pair 4 feet outwards: engines 0 and 1 at -6.0 and 6.0, engines 2 and 3 at -10.0 and
        // 10.0.
        const double lateral = count == 1 ? 0.0 : (e % 2 ? 1.0 : -1.0) * (6.0 + 4.0 * (e / 2));
        // A single engine is 4.5 feet ahead of the datum, several are 2 feet behind it. With one
        // engine the line reads "4.5, 0.0, 0.0".
        w.key("Engine." + QByteArray::number(e), num(count == 1 ? 4.5 : -2.0) + ", " + num(lateral) + ", 0.0",
              "(feet) longitudinal, lateral, vertical distance from reference datum");
    }
    w.key("fuel_flow_scalar", "1.0", "Fuel flow scalar");
    if (engine == Engine::Piston) {
        w.section("piston_engine");
        w.key("power_scalar", "1.0", "Piston power scalar");
        // Gives 40.0 to 99.0, since pick stops one short of its range.
        w.key("cylinder_displacement", num(40 + w.pick(11, 60)), "Cubic inches per cylinder");
        w.key("compression_ratio", num(7.0 + 0.1 * w.pick(12, 15)), "Compression ratio");
        // Above 8000 the count is 9; otherwise it is 4 or 6, because pick(13, 2) is 0 or 1.
        w.key("number_of_cylinders", QByteArray::number(a.maxGrossWeight > 8000 ? 9 : 4 + 2 * w.pick(13, 2)));
        w.key("max_rated_rpm", QByteArray::number(2400 + 100 * w.pick(14, 4)), "Max rated RPM");
        // Power follows weight with a spread of 0 to 45 in steps of 5. A weight of 2400 gives 200
        // to 245.
        w.key("max_rated_hp", QByteArray::number(a.maxGrossWeight / 12 + 5 * w.pick(15, 10)), "Max rated HP");
        w.key("fuel_metering_type", "1", "0=Fuel Injected, 1=Gravity Carburetor, 2=Aerobatic Carburetor");
        w.key("cooling_type", "0", "0=Air, 1=Liquid");
        w.key("normalized_starter_torque", "0.3", "Starter torque factor");
        w.key("turbocharged", "0", "Is it turbocharged? 0=FALSE, 1=TRUE");
        w.key("emergency_boost_type", "0");
        w.key("detonation_onset", "-9999");
        w.section("propeller");
        w.key("thrust_scalar", "1.0", "Propeller thrust scalar");
        w.key("propeller_type", a.cruiseSpeed > 140 ? "0" : "1", "0=Constant Speed, 1=Fixed Pitch");
        w.key("propeller_diameter", num(6.0 + 0.1 * w.pick(16, 20), 2), "Propeller Diameter, (feet)");
        w.key("propeller_blades", QByteArray::number(2 + w.pick(17, 2)), "Number of propeller blades");
        w.key("propeller_moi", num(5.0 + w.pick(18, 10), 1), "Propeller moment of inertia");
        w.key("gear_reduction_ratio", "1.0", "Propeller gear reduction ratio");
        w.key("fixed_pitch_beta", "19.5", "Fixed pitch angle of fixed pitch prop, (degrees)");
        w.key("low_speed_theory_limit", "80",
              "Speed at which low speed theory becomes blended in (feet/second)");
        w.key("prop_sync_available", "0");
        w.key("prop_deice_available", "0");
        // This is the weight limit at which systemSections goes from one engine to two, so
        // feathering comes with the second engine. Keep the two limits equal.
        w.key("prop_feathering_available", a.maxGrossWeight > 4000 ? "1" : "0");
        w.key("prop_auto_feathering_available", "0");
        w.key("min_rpm_for_feather", "700", "Minimum RPM for prop feathering");
        w.key("beta_max_reverse_angle", "0", "Prop angle at max reverse (degrees)");
    } else {
        w.section(engine == Engine::Jet ? "jet_engine" : "turboprop_engine");
        w.key("thrust_scalar", "1.0");
        w.section("TurbineEngineData");
        w.key("fuel_flow_gain", "0.002", "Gain on fuel flow");
        w.key("inlet_area", num(engine == Engine::Jet ? 19.6 : 1.2),
              "Square feet, engine nacelle inlet area");
        w.key("rated_N2_rpm", QByteArray::number(engine == Engine::Jet ? 15183 : 37468),
              "RPM, second stage compressor");
        // For a jet this is a sixth of the gross weight in whole pounds, so 60000 gives 10000.
        // Other turbines get a fixed figure.
        w.key("static_thrust", QByteArray::number(engine == Engine::Jet ? a.maxGrossWeight / 6 : 1500),
              "Lbs, max rated static thrust at Sea Level");
        w.key("reverser_available", engine == Engine::Jet ? "1" : "0");
        w.key("reverser_mach_controlled", "0");
        w.key("afterburner_available", "0");
        w.key("mach_0_corrected_commanded_ne",
              "0.000000,0.000000, 0.100000,0.000000, 0.200000,0.000000, 0.900000,0.000000, 1.000000,0.000000",
              "Corrected commanded N1 as a function of throttle and Mach");
        w.key("n1_to_oil_pressure_table", "0.000000:0.000000, 0.200000:0.450000, 1.000000:0.600000");
    }
}

void electrical(Writer &w, Engine engine)
{
    w.section("electrical");
    w.comment("BusType, MaxAmpLoad, MinVoltage       BusTypes: 0=MainBus, 1=AvionicsBus, 2=BatteryBus, "
              "3=HotBatteryBus, 4-7=GeneratorBus(1-4)");
    // Battery and generator voltages change together, 12 with 14 and 24 with 28, so that the
    // generator stays above the battery it charges.
    w.key("max_battery_voltage", engine == Engine::Piston ? "12.0" : "24.0");
    w.key("generator_alternator_voltage", engine == Engine::Piston ? "14.0" : "28.0");
    w.key("max_generator_alternator_amps", "60.0");
    w.key("electric_always_available", "0");
    // Each circuit gets the same value, with fields in the order of the legend comment above: bus
    // 0 is the main bus and 5 is the load in amps.
    for (const char *name :
         {"flap_motor", "gear_motor", "autopilot", "avionics_bus", "avionics", "pitot_heat",
          "additional_system", "marker_beacon", "gear_warning", "fuel_pump", "starter1", "light_nav",
          "light_beacon", "light_landing", "light_taxi", "light_strobe", "light_panel"})
        w.key(name, QByteArray("0, 5, 17.0"));
}

void contactPoints(Writer &w, const Airframe &a)
{
    w.section("contact_points");
    // The legend numbers the fields 0 to 15. The point lines below write sixteen values in this
    // order, so a field added or moved here must be changed there too.
    for (const char *legend :
         {"0  Class", "1  Longitudinal Position        (feet)", "2  Lateral Position             (feet)",
          "3  Vertical Position            (feet)", "4  Impact Damage Threshold      (Feet Per Minute)",
          "5  Brake Map                    (0=None, 1=Left, 2=Right)",
          "6  Wheel Radius                 (feet)", "7  Steer Angle                  (degrees)",
          "8  Static Compression           (feet)  (0 if rigid)", "9  Max/Static Compression Ratio",
          "10 Damping Ratio                (0=Undamped, "
          "1=Critically Damped)",
          "11 Extension Time               (seconds)",
          "12 Retraction Time              "
          "(seconds)",
          "13 Sound Type", "14 Airspeed limit for retraction (KIAS)",
          "15 Airspeed that gear gets damage at (KIAS)"})
        w.comment(legend);
    // Gives 3 to 8 points. The minimum of three keeps the front point and the first pair behind it
    // in any aircraft.
    const int points = 3 + int(w.pick(21, 6));
    for (int p = 0; p < points; ++p) {
        // Point 0 is ahead of the datum; later ones step back by 0.7 feet, so point 1 is at -2.2
        // and point 2 at -2.9.
        const QByteArray longitudinal = num(p == 0 ? 4.5 : -1.5 - 0.7 * p);
        // Point 0 is on the centre line, odd points are at -4.0 and even ones at 4.0. For points 1
        // and 2 this agrees with the brake map p % 3, where 1 is left and 2 is right.
        const QByteArray lateral = num(p == 0 ? 0.0 : (p % 2 ? -4.0 : 4.0));
        // Class 1 goes to the first three points of an aeroplane, class 2 to the rest and to all
        // points of a helicopter. Only point 0 has a steer angle. Point 1 of an aeroplane reads
        // "1, -2.2, -4.0, -4.2, 1600, 1, 0.75, 0.0, 0.25, 2.5, 0.8, 0.0, 0.0, 2, 0.0, 0.0".
        w.key("point." + QByteArray::number(p),
              QByteArray(a.helicopter || p > 2 ? "2" : "1") + ", " + longitudinal + ", " + lateral +
                  ", -4.2, 1600, " + QByteArray::number(p % 3) + ", 0.75, " + (p == 0 ? "30.0" : "0.0") +
                  ", 0.25, 2.5, 0.8, 0.0, 0.0, " + QByteArray::number(p % 3 + 1) + ", 0.0, 0.0");
    }
    // Aeroplanes get 0.4 to 2.3 degrees; a helicopter rests level.
    w.key("static_pitch", num(a.helicopter ? 0.0 : 0.4 + 0.1 * w.pick(22, 20)),
          "degrees, pitch when at rest");
    w.key("static_cg_height", num(3.0 + 0.1 * w.pick(23, 30)), "feet, altitude of CG when at rest");
    w.key("tailwheel_lock", "0");
    w.key("gear_system_type", "1", "0=Electrical, 1=Hydraulic, 2=Pneumatic, 3=Manual, 4=None");
}

void smallSystems(Writer &w, const Airframe &a)
{
    w.section("brakes");
    w.key("parking_brake", "1");
    w.key("toe_brakes_scale", "1.0");
    w.key("differential_braking_scale", "0.0");
    w.section("hydraulic_system");
    w.key("normal_pressure", QByteArray::number(a.maxGrossWeight > 20000 ? 3000 : 0), "PSI");
    w.key("electric_pumps", "0");
    w.key("engine_map", "1,0,0,0");
    w.section("pitot_static");
    w.key("vertical_speed_time_constant", "1",
          "Increasing this value will cause a more instantaneous reaction");
    w.key("pitot_heat", "1");
    w.section("vacuum_system");
    w.key("max_pressure", "5.15");
    w.key("vacuum_type", "1", "0=None, 1=Engine pump, 2=Pneumatic, 3=Venturi");
    w.key("engine_map", "1,0,0,0");
    w.section("pneumatic_system");
    w.key("max_pressure", "18.0");
    w.key("bleed_air_scalar", "1.0");
    w.section("deice_system");
    w.key("structural_deice_type", a.maxGrossWeight > 10000 ? "1" : "0",
          "0=None, 1=Heated Leading Edge, 2=Bleed Air");
    w.section("stall_warning");
    w.key("type", "1");
    w.key("stick_shaker", "0");
    w.section("Radios");
    w.comment("Radio Type = availiable, standby frequency, has glide slope");
    w.key("Audio.1", "1");
    w.key("Com.1", "1, 1");
    w.key("Com.2", "1, 1");
    w.key("Nav.1", "1, 1, 1");
    w.key("Nav.2", "1, 1, 0");
    w.key("Adf.1", "1");
    w.key("Transponder.1", "1");
    w.key("Marker.1", "1");
    w.section("keyboard_response");
    w.comment("Breakpoint speeds (knots) on the keyboard increments of control surfaces.");
    w.comment("Speed at which the incremenet is reduced to 1/2 and 1/8 respectively.");
    w.key("elevator", "150, 250");
    w.key("aileron", "150, 250");
    w.key("rudder", "150, 250");
    w.section("direction_indicators");
    w.comment(
        "1 Type: 0=None, 1=Vacuum Gyro, 2=Electric Gyro, 3=Electro-Mag Slaved Compass, 4=Slaved to another");
    w.comment("2 Indicator number of slaving indicator if Type = 4");
    w.key("direction_indicator.0", "1,0");
    w.section("attitude_indicators");
    w.comment("Type: 0=None, 1=Vacuum Gyro, 2=Electric Gyro");
    w.key("attitude_indicator.0", "1");
    w.section("turn_indicators");
    w.comment("Type: 0=None, 1=Electric Gyro, 2=Vacuum Gyro");
    w.key("turn_indicator.0", "1,1");
    w.section("exits");
    // The comparison adds 1 as a bool, giving one exit or two. Its brackets are needed: without
    // them the sum would be compared with 5000 and the result would be a bool.
    w.key("number_of_exits", QByteArray::number(1 + (a.maxGrossWeight > 5000)));
    w.key("exit_rate.0", "0.4", "Percent per second");
    w.section("EFFECTS");
    w.key("wake", "fx_wake");
    w.key("water", "fx_spray");
    w.key("dirt", "fx_tchdrt");
    w.key("concrete", "fx_sparks");
    w.key("touchdown", "fx_tchdwn_s, 1");
    w.key("startup", "fx_engstrtl");
}

void lights(Writer &w)
{
    w.section("LIGHTS");
    w.comment("Types: 1=beacon, 2=strobe, 3=navigation, 4=cockpit, 5=landing, 6=taxi, 7=recognition, 8=wing, "
              "9=logo");
    // The order matters because lights are taken from the front. The first four entries, the three
    // navigation lights and one strobe, are thus in every file. The leading number is the type
    // from the legend above.
    static const std::array<const char *, 10> kLights = {
        "3, -7.30, -17.30, 3.40, fx_navred ", "3, -7.30, 17.30, 3.40, fx_navgre ",
        "3, -22.60, 0.00, 2.50, fx_navwhi ",  "2, -7.30, -17.40, 3.40, fx_strobe ",
        "2, -7.30, 17.40, 3.40, fx_strobe ",  "1, -19.30, 0.00, 5.30, fx_beaconb ",
        "4, -1.50, 0.00, 2.70, fx_vclight ",  "5, 2.20, -5.20, 0.60, fx_landing ",
        "6, 2.20, 5.20, 0.60, fx_landing ",   "9, -20.00, 0.00, 4.80, fx_navwhi "};
    // Gives 4 to 10, and 10 is the size of the table. Indexing is not checked, so a wider range
    // here needs more entries there.
    const int count = 4 + int(w.pick(31, 7));
    for (int l = 0; l < count; ++l)
        w.key("light." + QByteArray::number(l), kLights[l]);
}

void fuel(Writer &w, const Airframe &a)
{
    w.section("fuel");
    w.comment("Longitudinal (feet), Lateral (feet), Vertical (feet), Usable(gallons), Unusable (gallons)");
    // Gallons for each main tank, in whole numbers: a weight of 2400 gives 40. At 6000 the mains
    // hold 100 each and the auxiliary tanks, a third of that rounded down, hold 33 each.
    const int capacity = a.maxGrossWeight / 60;
    w.key("LeftMain", "-2.5, -6.0, 2.9, " + QByteArray::number(capacity) + ", 1.5");
    w.key("RightMain", "-2.5, 6.0, 2.9, " + QByteArray::number(capacity) + ", 1.5");
    if (a.maxGrossWeight > 5000) {
        w.key("LeftAux", "-2.0, -12.0, 2.9, " + QByteArray::number(capacity / 3) + ", 0.5");
        w.key("RightAux", "-2.0, 12.0, 2.9, " + QByteArray::number(capacity / 3) + ", 0.5");
    }
    w.key("fuel_type", a.cruiseSpeed > 250 || a.helicopter ? "2" : "1", "1=Avgas, 2=JetA");
    w.key("number_of_tank_selectors", "1");
    w.key("electric_pump", "1");
    w.key("engine_driven_pump", "1");
    w.key("manual_transfer_pump", "0");
    w.key("anemometer_pump", "0");
}

void geometry(Writer &w, const Airframe &a)
{
    // One factor sizes wings, tail and control surfaces together, so their proportions hold. At
    // 20000 it is 1.0 and the constants below stand as written; at 2400 it is 0.56, giving a wing
    // area of 97.4 and a span of 20.2. The divisor must stay a double, or light aircraft would all
    // get 0.5.
    const double scale = 0.5 + a.maxGrossWeight / 40000.0;
    w.section("airplane_geometry");
    w.key("wing_area", num(174.0 * scale), "Square feet");
    w.key("wing_span", num(36.0 * scale), "Feet");
    w.key("wing_root_chord", num(5.3 * scale), "Feet");
    w.key("wing_dihedral", num(1.5 + 0.1 * w.pick(41, 20)), "Degrees");
    w.key("wing_incidence", "1.5", "Degrees");
    w.key("wing_twist", "-3.0", "Degrees");
    w.key("oswald_efficiency_factor", "0.7", "Measure of lift effeciency of wing");
    w.key("wing_winglets_flag", "0", "Are winglets available?");
    w.key("wing_sweep", num(a.cruiseSpeed > 250 ? 25.0 : 0.0), "Degrees, wing leading edge");
    w.key("wing_pos_apex_lon", num(-3.0 * scale),
          "Feet, longitudinal distance from reference point, negative going aft");
    w.key("wing_pos_apex_vert", "4.0", "Feet, vertical distance from reference point, positive going up");
    w.key("htail_area", num(38.0 * scale), "Square feet");
    w.key("htail_span", num(11.3 * scale), "Feet");
    w.key("htail_pos_lon", num(-16.8 * scale),
          "Feet, longitudinal distance from reference point, negative going aft");
    w.key("htail_pos_vert", "0.0", "Feet, vertical distance from reference point, positive going up");
    w.key("htail_incidence", "-0.5", "Degrees");
    w.key("htail_sweep", "5.0", "Degrees, horizontal tail leading edge");
    w.key("vtail_area", num(18.2 * scale), "Square feet");
    w.key("vtail_span", num(5.4 * scale), "Feet, tip to body");
    w.key("vtail_sweep", "35.0", "Degrees, vertical tail leading edge");
    w.key("vtail_pos_lon", num(-17.9 * scale),
          "Feet, longitudinal distance from reference point, negative going aft");
    w.key("vtail_pos_vert", "3.0", "Feet, vertical distance from reference point, positive going up");
    w.key("elevator_area", num(15.1 * scale), "Square feet");
    w.key("aileron_area", num(18.4 * scale), "Square feet");
    w.key("rudder_area", num(7.2 * scale), "Square feet");
    w.key("elevator_up_limit", "28.0", "Degrees");
    w.key("elevator_down_limit", "23.0", "Degrees");
    w.key("aileron_up_limit", "20.0", "Degrees");
    w.key("aileron_down_limit", "15.0", "Degrees");
    w.key("rudder_limit", "24.0", "Degrees");
    w.key("elevator_trim_limit", "19.5", "Degrees");
    w.key("spoiler_limit", "0.0", "Degrees");
    w.key("spoilerons_available", "0", "Spoilerons Available?");
    w.key("aileron_to_spoileron_gain", "0", "Aileron to spoileron gain");
    w.key("min_ailerons_for_spoilerons", "0", "Degrees");
    w.key("min_flaps_for_spoilerons", "0", "Minimum flap handle position when spoilerons activate");
    w.key("auto_spoiler_available", "0");
    w.key("positive_g_limit_flaps_up", "4.4");
    w.key("positive_g_limit_flaps_down", "2.0");
    w.key("negative_g_limit_flaps_up", "-1.76");
    w.key("negative_g_limit_flaps_down", "0");

    w.section("flaps.0");
    w.key("type", "1", "1 - tail, 2 - lead");
    w.key("span-outboard", "0.5", "0.0 .. 1.0");
    // Whole seconds from 4 to 11; the 0 drops the decimal point.
    w.key("extending-time", num(4 + w.pick(42, 8), 0), "seconds");
    w.key("system_type", "0", "0=Electrical, 1=Hydraulic, 2=Pneumatic, 3=Manual");
    w.key("flaps-position.0", "0, 0", "degrees, KIAS");
    // The speed limit falls as the flaps go further out: a cruise speed of 140 gives 105, 93 and
    // 70. The multiplication must come before the integer division, since 3 / 4 and 2 / 3 alone
    // are 0.
    w.key("flaps-position.1", "10, " + QByteArray::number(a.cruiseSpeed * 3 / 4));
    w.key("flaps-position.2", "20, " + QByteArray::number(a.cruiseSpeed * 2 / 3));
    w.key("flaps-position.3", "30, " + QByteArray::number(a.cruiseSpeed / 2));
    w.key("lift_scalar", "1.0");
    w.key("drag_scalar", "1.0");
    w.key("pitch_scalar", "1.0");
    w.key("damaging-speed", QByteArray::number(a.cruiseSpeed), "KIAS");
    w.key("blowout-speed", QByteArray::number(a.cruiseSpeed + 30), "KIAS");

    w.section("Reference Speeds");
    // Derived from cruise speed so that the speeds stay in order: 140 gives stall speeds of 56
    // with flaps up and 46 with full flaps, and a red line of 182.
    w.key("flaps_up_stall_speed", QByteArray::number(a.cruiseSpeed * 2 / 5), "Knots True (KTAS)");
    w.key("full_flaps_stall_speed", QByteArray::number(a.cruiseSpeed / 3), "Knots True (KTAS)");
    w.key("cruise_speed", QByteArray::number(a.cruiseSpeed), "Knots True (KTAS)");
    w.key("max_indicated_speed", QByteArray::number(a.cruiseSpeed * 13 / 10), "Red line (KIAS)");

    w.section("autopilot");
    // The salt comes from the key's name instead of a number, so names can be added or reordered
    // without changing the values of the others. Values run from 1 to 20.
    for (const char *name :
         {"autopilot_available", "flight_director_available", "default_vertical_speed",
          "autothrottle_available", "pitch_takeoff_ga", "max_pitch", "max_pitch_acceleration",
          "max_pitch_velocity_lo_alt", "max_pitch_velocity_hi_alt", "max_bank", "max_bank_acceleration",
          "max_bank_velocity", "nav_proportional_control", "nav_integrator_control",
          "hdg_proportional_control", "hdg_integrator_control"})
        w.key(name, QByteArray::number(1 + w.pick(nameSalt(name), 20)));
}

// Authors keep the values they replaced, commented out, section after section.
void history(Writer &w, const Airframe &a)
{
    // Between 0 and 24 blocks of old values, each 25 comment lines long. This accounts for most of
    // the difference in size between files; 0 adds nothing.
    const int edits = int(w.pick(51, 25));
    for (int e = 0; e < edits; ++e) {
        w.comment("");
        w.comment("Values before the update of version 1." + QByteArray::number(e + 1) +
                  ", kept for reference:");
        // The header is itself a comment, so it opens no second geometry section for a reader that
        // skips comments.
        w.comment("[airplane_geometry]");
        // The salt joins the block number with the name, so a key varies from block to block.
        // Values run from 1.0 to 40.9 and are not derived from the geometry written above;
        // dividing by 10.0 keeps the decimal.
        for (const char *name : {"wing_area",
                                 "wing_span",
                                 "wing_root_chord",
                                 "wing_dihedral",
                                 "wing_incidence",
                                 "wing_twist",
                                 "oswald_efficiency_factor",
                                 "htail_area",
                                 "htail_span",
                                 "htail_pos_lon",
                                 "vtail_area",
                                 "vtail_span",
                                 "vtail_pos_lon",
                                 "elevator_area",
                                 "aileron_area",
                                 "rudder_area",
                                 "elevator_up_limit",
                                 "elevator_down_limit",
                                 "aileron_up_limit",
                                 "aileron_down_limit",
                                 "rudder_limit"})
            w.comment(QByteArray(name) + " = " +
                      num(1.0 + w.pick(quint32(e * 97) + nameSalt(name), 400) / 10.0));
        // Each block lowers the weight by another 50: for 12000 the first says 11950, the second
        // 11900.
        w.comment("max_gross_weight = " + QByteArray::number(a.maxGrossWeight - 50 * (e + 1)));
    }
}

void cameras(Writer &w)
{
    // Gives 0 to 4 cameras. The count also indexes kTitles, so it must not exceed the number of
    // titles.
    const int count = int(w.pick(61, 5));
    static const std::array<const char *, 5> kTitles = {"Right Wing", "Left Wing", "Tail", "Pilot",
                                                        "Passenger"};
    for (int c = 0; c < count; ++c) {
        // section takes a C string. The temporary QByteArray lives until the end of this
        // statement, and section copies the name before that.
        w.section(QByteArray("CameraDefinition." + QByteArray::number(c)).constData());
        w.key("Title", QByteArray("\"") + kTitles[c] + '"');
        // Hexadecimal digits padded with zeros to the group lengths of a GUID, 8 and 12. A 32-bit
        // hash has at most 8 digits, so the last group starts with at least four zeros. The value
        // depends on the camera's index alone.
        w.key("Guid", "{" + QByteArray::number(mix(c, 71), 16).rightJustified(8, '0') + "-E14B-4E87-B6D7-" +
                          QByteArray::number(mix(c, 72), 16).rightJustified(12, '0') + "}");
        w.key("Origin", "Center");
        w.key("SnapPbhAdjust", "Swivel");
        w.key("SnapPbhReturn", "False");
        w.key("PanPbhAdjust", "Swivel");
        w.key("PanPbhReturn", "False");
        w.key("Track", "None");
        w.key("ShowAxis", "YES");
        w.key("AllowZoom", "TRUE");
        w.key("InitialZoom", "0.7");
        w.key("SmoothZoomTime", "2.0");
        w.key("ShowWeather", "Yes");
        w.key("XyzAdjust", "TRUE");
        w.key("ShowLensFlare", "FALSE");
        w.key("Category", "Aircraft");
        w.key("PitchPanRate", "20");
        w.key("HeadingPanRate", "60");
        // Cameras are spaced 1.5 apart from -3.0, and the heading below turns 45 degrees per
        // camera: camera 2 gets 0.0 and 90.
        w.key("InitialXyz", num(c * 1.5 - 3.0) + ", 2.0, -4.5");
        w.key("InitialPbh", "10, 0, " + QByteArray::number(c * 45));
    }
}

} // namespace

QByteArray systemSections(const Airframe &a)
{
    Writer w(a);
    const Engine engine = engineOf(a);
    // Above 4000 the aircraft has two engines, otherwise one; exactly 4000 still has one.
    engines(w, a, engine, a.maxGrossWeight > 4000 ? 2 : 1);
    electrical(w, engine);
    contactPoints(w, a);
    smallSystems(w, a);
    lights(w);
    fuel(w, a);
    geometry(w, a);
    cameras(w);
    // Runs last, so its commented-out lines follow the final live section, be it a camera or the
    // autopilot, and split no section's keys.
    history(w, a);
    return w.take();
}

} // namespace hx::demo
