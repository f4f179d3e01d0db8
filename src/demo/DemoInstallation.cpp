// SPDX-License-Identifier: GPL-3.0-or-later

#include "demo/DemoInstallation.h"

#include "demo/DemoSystems.h"

#include "platform/FileError.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QObject>

#include <array>

namespace hx::demo {
namespace {

// One kind of aircraft the demo fleet is made of. Every aircraft is a family combined with its number:
// the number picks the family, the variations used, the comments and the panel, so that a fleet of any
// size has variety and is the same on every run. Text fields are Windows-1252 bytes, as in the files.
struct Family
{
    const char *folder;       // add-on folder of the first copy; later copies add separator + number
    const char *separator;    // "_" or a blank, as add-on authors do either
    const char *title;        // start of every title=
    const char *sim;          // the flight model's name (sim=)
    const char *manufacturer; // ui_manufacturer
    const char *type;         // ui_type; repaints of one model share it
    const char *atcType;
    const char *atcModel;
    const char *registration; // tail number prefix
    const char *category;
    int emptyWeight;                        // lbs
    int maxGrossWeight;                     // lbs
    int cruiseSpeed;                        // knots
    std::array<const char *, 5> variations; // ui_variation of each [fltsim.N]; unused slots stay null
    std::array<const char *, 6> mainGauges; // main panel window: "file!gauge" or a gauge file alone
    std::array<const char *, 3> radioGauges;
};

// Note the split literals ("\xc9" "cole"): a hex escape would otherwise swallow the letters after it.
// clang-format off
const std::array<Family, 13> kFamilies = {{
    {"Piper_J3_Cub", "_", "Piper J-3 Cub", "Piper_J3_Cub",
     "Piper", "J-3 Cub", "PIPER", "J3", "N", "airplane", 680, 1220, 65,
     {"Cub Yellow", "Floats", "Skis", "Bare Metal"},
     {"Piper!Airspeed", "Piper!Altimeter", "Piper!Tachometer", "Piper!Oil_Temp", "Compass"},
     {}},
    {"Cessna_172_Skyhawk", "_", "Cessna 172 Skyhawk", "Cessna172",
     "Cessna", "C172 Skyhawk", "CESSNA", "C172", "N", "airplane", 1663, 2450, 122,
     {"White Red", "Blue Stripe", "Trainer", "IFR", "Police"},
     {"Cessna!Attitude", "Cessna!Airspeed", "Cessna!Altimeter", "Cessna!Heading", "Cessna!VSI", "Compass"},
     {"Bendix_King!KX155", "Bendix_King!KT76"}},
    // Shares ui_type with the Skyhawk just above, as repaints of one model from different authors do.
    {"Cessna 172 Skyhawk Bush", " ", "Cessna 172 Skyhawk Bush", "Cessna172_Bush",
     "Cessna", "C172 Skyhawk", "CESSNA", "C172", "N", "airplane", 1700, 2550, 110,
     {"Tundra Tires", "Floats"},
     {"Cessna!Attitude", "Cessna!Airspeed", "Cessna!Altimeter", "Compass"},
     {"Bendix_King!KX155"}},
    // "beech_baron" in lower case: the simulator finds Beech_Baron.cab all the same.
    {"Beech Baron 58", " ", "Beechcraft Baron 58", "Beech_Baron_58",
     "Beechcraft", "Baron 58", "BEECH", "BE58", "N", "airplane", 3650, 5500, 200,
     {"Executive", "Charter Green", "Air Ambulance"},
     {"Beech_Baron!Attitude", "Beech_Baron!HSI", "Beech_Baron!Manifold_Pressure", "beech_baron!Fuel_Flow",
      "Compass"},
     {"Bendix_King!KX155", "Bendix_King!KN62", "Bendix_King!KT76"}},
    {"Douglas DC-3", " ", "Douglas DC-3", "Douglas_DC3",
     "Douglas", "DC-3", "DOUGLAS", "DC3", "N", "airplane", 16865, 25200, 150,
     {"Flagship Silver", "Air Force C-47", "Freighter", "Island Hopper", "Polished"},
     {"Douglas!Attitude", "Douglas!Airspeed", "Douglas!Engine_RPM", "Douglas!Manifold", "Compass"},
     {"Douglas!Radio_Compass"}},
    {"SA_Colibri_210", "_", "Colibri SA-210", "Colibri_SA210",
     "Soci\xe9t\xe9 A\xe9rienne", "Colibri SA-210", "COLIBRI", "SA21", "F-G", "airplane", 1100, 1800, 110,
     {"Bleu", "Rouge", "\xc9" "cole", "Voltige"},
     {"Colibri!Horizon", "Colibri!Badin", "Colibri!Altimetre", "Colibri!Variometre", "Compass"},
     {"Bendix_King!KX155"}},
    {"Hispano HA-200 Saeta", " ", "Hispano HA-200 Saeta", "HA200_Saeta",
     "Hispano Aviaci\xf3n", "HA-200 Saeta", "HISPANO", "HA20", "EC-", "airplane", 2600, 7400, 300,
     {"Ej\xe9rcito del Aire", "Patrulla", "Plata"},
     {"Hispano!Horizonte", "Hispano!Velocidad", "Hispano!Altimetro", "Compass"},
     {"Bendix_King!KX155"}},
    {"Boelkow_Bo209_Monsun", "_", "B\xf6lkow Bo 209 Monsun", "Bo209_Monsun",
     "B\xf6lkow", "Bo 209 Monsun", "BOLKOW", "B209", "D-E", "airplane", 1014, 1808, 135,
     {"Wei\xdf Rot", "Gelb", "Club"},
     {"Bolkow!Fahrtmesser", "Bolkow!Hoehenmesser", "Bolkow!Drehzahl", "Compass"},
     {"Bendix_King!KX155"}},
    {"Boeing_737-400", "_", "Boeing 737-400", "Boeing737_400",
     "Boeing", "737-400", "BOEING", "B734", "N", "airplane", 73000, 150000, 430,
     {"House Colors", "Blue Sky Charter", "Cargo", "Northern Lines"},
     {"Boeing737!PFD", "Boeing737!ND", "Boeing737!EICAS", "Boeing737!MCP", "Compass"},
     {"Boeing737!Radio_Panel", "Bendix_King!KT76"}},
    {"DHC2 Beaver", " ", "de Havilland Canada DHC-2 Beaver", "DHC2_Beaver",
     "de Havilland Canada", "DHC-2 Beaver", "DEHAVILLAND", "DHC2", "C-F", "airplane", 2850, 5100, 125,
     {"Wheels", "Floats", "Amphibian", "Bush Orange"},
     {"DHC2!Attitude", "DHC2!Airspeed", "DHC2!Manifold", "DHC2!Fuel", "Compass"},
     {"Bendix_King!KX155"}},
    {"Extra_300S", "_", "Extra 300S", "Extra300S",
     "Extra Flugzeugbau", "300S", "EXTRA", "E300", "D-E", "airplane", 1455, 2095, 170,
     {"Red White", "Checker", "Sunburst"},
     {"Extra300!G_Meter", "Extra300!Airspeed", "Extra300!Altimeter", "Compass"},
     {}},
    {"Bell_206B_JetRanger", "_", "Bell 206B JetRanger III", "Bell206B",
     "Bell", "206B JetRanger", "BELL", "B06", "N", "helicopter", 1713, 3200, 115,
     {"News", "Police", "Medevac", "Tour"},
     {"Bell206!Attitude", "Bell206!Torque", "Bell206!Rotor_RPM", "Bell206!Airspeed", "Compass"},
     {"Bendix_King!KX155"}},
    {"Mooney_M20J", "_", "Mooney M20J 201", "MooneyM20J",
     "Mooney", "M20J 201", "MOONEY", "M20P", "N", "airplane", 1740, 2740, 175,
     {"Silver Blue", "Burgundy"},
     {"Mooney!Attitude", "Mooney!Airspeed", "Mooney!Altimeter", "Mooney!Manifold", "Compass"},
     {"Bendix_King!KX155", "Bendix_King!KT76"}},
}};

// The gauge files of the Gauges folder that the panels of a fleet of some size refer to...
const std::array<const char *, 17> kUsedGauges = {
    "Piper.gau", "Cessna.cab", "Beech_Baron.cab", "Douglas.gau", "Colibri.cab", "Hispano.gau",
    "Bolkow.gau", "Boeing737.cab", "DHC2.cab", "Extra300.gau", "Bell206.cab", "Mooney.gau",
    "Bendix_King.gau", "Compass.gau", "IFR_Trainer.gau", "Bendix_King_Extra.cab", "Weather.gau"};
// ...and those no panel mentions any more.
const std::array<const char *, 5> kUnusedGauges = {
    "OldRadio.gau", "Clock_v1.gau", "TestPanel.cab", "WeatherRadar_Beta.gau", "Concorde_Mach.cab"};
// clang-format on

// Referenced, absent from Gauges: Special.gau is kept in some aircraft's own gauges folder; FancyGPS and
// Convert_Helper are nowhere.
const char *const kLocalGauge = "Special";
const char *const kMissingGauge = "FancyGPS";

// What one aircraft gets, decided from its number alone.
struct Traits
{
    explicit Traits(int i)
        : lfOnly(i % 7 == 3), slashComments(i % 3 == 0), semicolonComments(i % 4 == 1),
          upperCaseWeights(i % 4 == 2), forceFeedback(i % 5 == 1 || i % 5 == 3),
          flightTuning(i % 5 == 2 || i % 5 == 3), favourite(i % 6 == 4), panel(i % 8 != 5),
          ifrPanel(panel && i % 4 == 0), ownSpecialGauge(panel && i % 6 == 2),
          borrowedSpecialGauge(panel && i % 6 == 5), missingGps(panel && i % 7 == 4),
          capitalFolders(i % 10 == 2), upperCaseFolders(i % 10 == 7), lowerCaseAir(i % 6 == 1),
          simComment(i % 9 == 4)
    {}

    bool lfOnly;               // most files have CR LF line ends, a few only LF
    bool slashComments;        // "//" lines above the first section
    bool semicolonComments;    // ";" comment lines inside the file
    bool upperCaseWeights;     // [WEIGHT_AND_BALANCE] instead of [weight_and_balance]
    bool forceFeedback;        // a [forcefeedback] section
    bool flightTuning;         // a [flight_tuning] section
    bool favourite;            // a comment after the value of ui_type
    bool panel;                // a panel folder
    bool ifrPanel;             // a panel.ifr folder too, used by the last variation
    bool ownSpecialGauge;      // gauges/Special.gau in the aircraft folder, used by its panel
    bool borrowedSpecialGauge; // uses Special without a copy of its own
    bool missingGps;           // a GPS window whose gauge exists nowhere
    bool capitalFolders;       // "Model", "Texture.1", "Panel", "Sound" as the author's installer made them
    bool upperCaseFolders;     // "MODEL", "TEXTURE.1" (the panel keeps its spelling)
    bool lowerCaseAir;         // "cessna172.air" for sim=Cessna172
    bool simComment;           // a comment after the value of sim=
};

// The aircraft whose files hold the defects the fleet check is there to find, one each, seeded on purpose
// (numbers below twelve, so that the default demo has them all):
constexpr int kDuplicateTitle = 2; // fltsim.1 kept the title of the Skyhawk it was made from (aircraft 1)
constexpr int kBrokenAlias = 5;    // the panel is an alias into c172\panel, which is not installed
constexpr int kMissingAir = 6;     // installed without the .air file its sim= names
constexpr int kMissingTexture = 9; // the texture folder of fltsim.2 was never copied
constexpr int kNumberingGap = 11;  // fltsim.2 was deleted by hand: fltsim.3 is never read

QByteArray serial(int i)
{
    return QByteArray::number(i).rightJustified(4, '0');
}

int variationCount(const Family &f)
{
    int n = 0;
    while (n < int(f.variations.size()) && f.variations[n])
        ++n;
    return n;
}

const Family &familyOf(int i)
{
    return kFamilies[i % kFamilies.size()];
}

QString folderName(int i)
{
    const Family &f = familyOf(i);
    QByteArray name = f.folder;
    if (i >= int(kFamilies.size()))
        name += f.separator + serial(i);
    return QString::fromLatin1(name);
}

QByteArray tailNumber(const Family &f, int i)
{
    static const char letters[] = "ABCDEFGHJKLMNPRSTUVWXYZ";
    const auto letter = [&](quint32 salt) { return letters[mix(i, salt) % (sizeof letters - 1)]; };
    QByteArray id = f.registration;
    if (id == "N")
        id += QByteArray::number(100 + mix(i, 1) % 900);
    else
        id += letter(2);
    id += letter(3);
    id += letter(4);
    return id;
}

QByteArray withLineEnds(QByteArray text, bool lfOnly)
{
    return lfOnly ? text : text.replace("\n", "\r\n");
}

void key(QByteArray &t, const char *name, const QByteArray &value)
{
    t += name;
    t += '=';
    t += value;
    t += '\n';
}

QByteArray modelFor(const QByteArray &variation)
{
    if (variation.contains("Floats"))
        return "floats";
    if (variation.contains("Skis"))
        return "skis";
    if (variation.contains("Amphibian"))
        return "amphib";
    return {};
}

// One [fltsim.N] section of an aircraft, with the folders it names.
struct Livery
{
    int number;
    QByteArray variation;
    QByteArray title;
    QByteArray model; // value of model=, panel= and texture=: the folder is "model" or "model." + value
    QByteArray panel;
    QByteArray texture;
};

QList<Livery> liveriesOf(int i)
{
    const Family &f = familyOf(i);
    const Traits traits(i);
    // One aircraft in three has every variation of its family (up to five), the others a few of them.
    const int sections = i % 3 == 1 ? variationCount(f) : 1 + int(mix(i) % variationCount(f));
    QList<Livery> liveries;
    for (int k = 0; k < sections; ++k) {
        if (i == kNumberingGap && k == 2)
            continue;
        const QByteArray variation = f.variations[k];
        QByteArray title = QByteArray(f.title) + ' ' + variation;
        if (i >= int(kFamilies.size()))
            title += " #" + serial(i);
        if (i == kDuplicateTitle && k == 1)
            title = QByteArray(familyOf(1).title) + ' ' + familyOf(1).variations[0];
        liveries += Livery{k,
                           variation,
                           title,
                           modelFor(variation),
                           traits.ifrPanel && k == sections - 1 && sections > 1 ? "ifr" : "",
                           k == 0 ? QByteArray() : QByteArray::number(k)};
    }
    return liveries;
}

QByteArray aircraftCfg(int i)
{
    const Family &f = familyOf(i);
    const Traits traits(i);
    const QByteArray id = tailNumber(f, i);

    QByteArray t;
    t.reserve(4096);
    if (traits.slashComments) {
        t += "// ";
        t += f.title;
        t += "\n// Repaint ";
        t += serial(i);
        t += ", freeware. Please do not upload to other sites.\n";
    }
    if (traits.semicolonComments)
        t += "; Installed from a zip file; keep a copy of the original.\n";

    for (const Livery &livery : liveriesOf(i)) {
        const int k = livery.number;
        const QByteArray &variation = livery.variation;
        t += "[fltsim." + QByteArray::number(k) + "]\n";
        key(t, "title", livery.title);
        key(t, "sim", traits.simComment ? QByteArray(f.sim) + "   // flight model" : QByteArray(f.sim));
        key(t, "model", livery.model);
        key(t, "panel", livery.panel);
        key(t, "sound", "");
        key(t, "texture", livery.texture);
        key(t, "kb_checklists", "");
        key(t, "kb_reference", "");
        key(t, "atc_id", id);
        key(t, "atc_heavy", f.maxGrossWeight > 41000 ? "1" : "0");
        key(t, "atc_airline", "");
        key(t, "atc_flight_number", "");
        key(t, "ui_manufacturer", f.manufacturer);
        key(t, "ui_type",
            traits.favourite && k == 0 ? QByteArray(f.type) + " ; my favourite" : QByteArray(f.type));
        key(t, "ui_variation", variation);
        key(t, "visual_damage", "1");
        key(t, "description",
            QByteArray("The ") + f.type + " by " + f.manufacturer + ", " + variation + " scheme.\\nRepaint " +
                serial(i) + " of the demo fleet.");
        t += '\n';
    }

    t += "[General]\n";
    key(t, "atc_type", f.atcType);
    key(t, "atc_model", f.atcModel);
    key(t, "editable", "1");
    key(t, "performance",
        "Cruise Speed\\n" + QByteArray::number(f.cruiseSpeed) + " kts\\n\\nEmpty Weight\\n" +
            QByteArray::number(f.emptyWeight) + " lbs\\n\\nMaximum Gross Weight\\n" +
            QByteArray::number(f.maxGrossWeight) + " lbs");
    key(t, "Category", f.category);
    t += '\n';

    t += traits.upperCaseWeights ? "[WEIGHT_AND_BALANCE]\n" : "[weight_and_balance]\n";
    t += "max_gross_weight = " + QByteArray::number(f.maxGrossWeight) + '\n';
    t += "empty_weight = " + QByteArray::number(f.emptyWeight) + '\n';
    t += "reference_datum_position = 0.0, 0.0, 0.0\n";
    t += "empty_weight_CG_position = " + QByteArray::number(-0.1 * (1 + mix(i, 5) % 30), 'f', 1) +
         ", 0.0, 0.0\n";
    t += "max_number_of_stations = 2\n";
    t += "station_load.0 = 170, 0.0, -1.2, 0.0\n";
    t += "station_load.1 = 170, 0.0, 1.2, 0.0\n";
    t += '\n';

    t += "[Views]\n";
    key(t, "eyepoint", QByteArray::number(2 + mix(i, 6) % 8) + ".5, -0.9, 2.8");
    t += '\n';

    if (traits.forceFeedback) {
        t += "[forcefeedback]\n";
        for (const char *line :
             {"stick_shaker_magnitude=5000", "stick_shaker_direction=0", "stick_shaker_period=111111",
              "gear_bump_nose_magnitude=3000", "gear_bump_nose_direction=18000",
              "gear_bump_nose_duration=250000", "ground_bumps_magnitude1=3200", "ground_bumps_angle1=8900",
              "ground_bumps_intercept1=5.0", "ground_bumps_slope1=0.20", "crash_magnitude1=10000",
              "crash_direction1=1000", "crash_magnitude2=10000", "crash_direction2=9000",
              "crash_period2=75000", "crash_duration2=2500000"}) {
            t += line;
            t += '\n';
        }
        t += '\n';
    }
    if (traits.flightTuning) {
        if (traits.semicolonComments)
            t += "; 1.0 everywhere: the aircraft flies as its author made it\n";
        t += "[flight_tuning]\n";
        for (const char *name :
             {"cruise_lift_scalar", "parasite_drag_scalar", "induced_drag_scalar", "elevator_effectiveness",
              "aileron_effectiveness", "rudder_effectiveness", "pitch_stability", "roll_stability",
              "yaw_stability", "elevator_trim_effectiveness", "aileron_trim_effectiveness",
              "rudder_trim_effectiveness"})
            key(t, name, "1.0");
        t += '\n';
    }
    t += systemSections({i, f.emptyWeight, f.maxGrossWeight, f.cruiseSpeed,
                         QByteArrayView(f.category) == "helicopter", traits.semicolonComments});
    return withLineEnds(t, traits.lfOnly);
}

// The shared gauge files beyond the families' own: about two per aircraft, each aircraft using its own
// pair (one aircraft in four leaves the second unused) and one picked from the whole set, as add-on
// packs of gauges pile up in a long-used installation.
const std::array<const char *, 8> kPoolKinds = {"Steam", "Radio",       "Engine",    "Nav",
                                                "Fuel",  "Annunciator", "Autopilot", "Trim"};

QByteArray poolGauge(int k)
{
    return QByteArray(kPoolKinds[k % kPoolKinds.size()]) + '_' + QByteArray::number(k).rightJustified(5, '0');
}

QByteArray poolGaugeFile(int k)
{
    return poolGauge(k) + (mix(k, 3) % 3 == 0 ? ".cab" : ".gau");
}

// Gauges kept in a subfolder of Gauges, named with it in the panels ("Avionics\Nav_07!Display").
constexpr int kSubfolderGauges = 40;

QByteArray subfolderGauge(int k)
{
    return "Nav_" + QByteArray::number(k).rightJustified(2, '0');
}

// gaugeNN=file!name, x,y,w,h; a gauge file alone often has only its position.
void gauge(QByteArray &t, int n, const QByteArray &ref)
{
    t += "gauge" + QByteArray::number(n).rightJustified(2, '0') + '=' + ref + ", ";
    t += QByteArray::number(10 + (n % 4) * 110) + ',' + QByteArray::number(10 + (n / 4) * 110);
    if (ref.contains('!'))
        t += ",100,100";
    t += '\n';
}

struct Window
{
    QByteArray title;
    QByteArray ident;
    QList<QByteArray> gauges;
};

QByteArray panelCfg(const QByteArray &comment, const QList<Window> &windows, bool lfOnly)
{
    QByteArray t;
    t.reserve(2048);
    if (!comment.isEmpty())
        t += "// " + comment + '\n';
    t += "[Window Titles]\n";
    for (qsizetype w = 0; w < windows.size(); ++w)
        t += "Window" + QByteArray::number(w).rightJustified(2, '0') + '=' + windows[w].title + '\n';
    t += "\n[VIEWS]\nVIEW_FORWARD_WINDOWS=MAIN_PANEL\n";
    for (qsizetype w = 0; w < windows.size(); ++w) {
        t += "\n[Window" + QByteArray::number(w).rightJustified(2, '0') + "]\n";
        if (w == 0)
            t += "file=panel_background.bmp\nsize_mm=640,480\nposition=7\nvisible=1\n";
        else
            t += "size_mm=220,160\nposition=" + QByteArray::number(w + 1) + "\nvisible=0\n";
        t += "ident=" + windows[w].ident + '\n';
        for (qsizetype g = 0; g < windows[w].gauges.size(); ++g)
            gauge(t, int(g), windows[w].gauges[g]);
    }
    t += "\n[Default View]\nX=0\nY=0\nSIZE_X=8192\nSIZE_Y=4500\n";
    return withLineEnds(t, lfOnly);
}

// The pool gauges an aircraft's panel uses (see kPoolKinds).
QList<int> poolGaugesOf(int i, int poolSize)
{
    QList<int> used{(2 * i) % poolSize};
    if (mix(i, 7) % 4 != 0)
        used += (2 * i + 1) % poolSize;
    used += int(mix(i, 8) % quint32(poolSize));
    return used;
}

QByteArray aircraftPanelCfg(int i, bool ifr, int poolSize)
{
    const Family &f = familyOf(i);
    const Traits traits(i);
    Window main{ifr ? "IFR Panel" : "Main Panel", "MAIN_PANEL", {}};
    for (const char *g : f.mainGauges) {
        if (g)
            main.gauges += g;
    }
    if (ifr)
        main.gauges += "IFR_Trainer!HSI";
    if (traits.ownSpecialGauge || traits.borrowedSpecialGauge)
        main.gauges += QByteArray(kLocalGauge) + "!Display";
    if (i % 9 == 1)
        main.gauges += "Weather!Radar";

    QList<Window> windows{main};
    Window radio{"Radio Stack", "RADIO", {}};
    for (const char *g : f.radioGauges) {
        if (g)
            radio.gauges += g;
    }
    if (i % 5 == 0 && !radio.gauges.isEmpty())
        radio.gauges += "Bendix_King_Extra!KR87";
    if (!radio.gauges.isEmpty())
        windows += radio;
    if (traits.missingGps)
        windows += Window{"GPS", "GPS_PANEL", {QByteArray(kMissingGauge) + "!GPS_500"}};

    // Add-on gauges: a few lines from each pool file, the avionics of a subfolder, now and then a gauge
    // that was never installed; then switches and lights from the family's own file, up to the 30 to 60
    // gauge lines of a real panel.
    Window systems{"Systems", "SYSTEMS_PANEL", {}};
    for (const int k : poolGaugesOf(i, poolSize)) {
        const int lines = 2 + int(mix(k, 4) % 4);
        for (int n = 0; n < lines; ++n)
            systems.gauges += poolGauge(k) + "!Gauge_" + QByteArray::number(n + 1);
    }
    if (i % 4 == 3) {
        const QByteArray nav = "Avionics\\" + subfolderGauge(i % kSubfolderGauges);
        systems.gauges += nav + "!Display";
        systems.gauges += nav + "!Knobs";
    }
    if (i % 20 == 7)
        systems.gauges += "Avionics\\" + subfolderGauge(kSubfolderGauges + i % 10) + "!Display";
    if (mix(i, 9) % 12 == 0)
        systems.gauges += "Lost_" + serial(i) + "!Display";
    windows += systems;

    int lines = 0;
    for (const Window &w : std::as_const(windows))
        lines += int(w.gauges.size());
    const int wanted = 30 + int(mix(i, 10) % 31);
    const QByteArray familyFile = QByteArray(f.mainGauges[0]).split('!').first();
    for (int overhead = 0; lines < wanted; ++overhead) {
        Window panel{"Overhead " + QByteArray::number(overhead + 1),
                     "OVERHEAD_" + QByteArray::number(overhead + 1),
                     {}};
        for (int n = 0; n < 12 && lines < wanted; ++n, ++lines)
            panel.gauges += familyFile + "!Switch_" + QByteArray::number(overhead * 12 + n + 1);
        windows += panel;
    }
    return panelCfg(traits.slashComments ? QByteArray("Panel for the ") + f.title : QByteArray(), windows,
                    traits.lfOnly);
}

// Small stand-ins for gauge modules: a recognisable header, then bytes made from the name.
QByteArray gaugeBytes(const QByteArray &fileName)
{
    QByteArray bytes =
        fileName.endsWith(".cab") ? QByteArray("MSCF\0\0\0\0", 8) : QByteArray("MZ\x90\0\3\0", 6);
    bytes += fileName;
    bytes += '\0';
    quint32 seed = 0;
    for (char c : fileName)
        seed = mix(seed, quint8(c));
    for (int n = 0; n < 96; ++n)
        bytes += char(mix(seed, n) & 0xff);
    return bytes;
}

QString nativePath(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

void makeFolder(const QString &path)
{
    if (!QDir().mkdir(path))
        throw FileError(QObject::tr("Cannot create the folder %1.").arg(nativePath(path)));
}

// Only ever a new file: an existing one is an error, never overwritten.
void writeNewFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    bool ok = file.open(QIODevice::WriteOnly | QIODevice::NewOnly) && file.write(bytes) == bytes.size();
    if (ok) {
        file.close(); // flushes: a full disk shows here
        ok = file.error() == QFileDevice::NoError;
    }
    if (!ok)
        throw FileError(QObject::tr("Cannot write %1: %2").arg(nativePath(path), file.errorString()));
}

// A folder an aircraft.cfg names: "model", or "model." and the value, spelt as the aircraft's installer
// spelt it; the simulator finds it in any letter case.
QString namedFolder(const char *kind, const QByteArray &value, const Traits &traits)
{
    QString name = QLatin1String(kind);
    if (!value.isEmpty())
        name += QLatin1Char('.') + QString::fromLatin1(value);
    if (traits.upperCaseFolders)
        return name.toUpper();
    if (traits.capitalFolders)
        name[0] = name[0].toUpper();
    return name;
}

// The aircraft a repaint without a panel of its own borrows panel and sound from: the first copy of its
// family, or the Skyhawk when that is the repaint itself or has no panel either.
int aliasTarget(int i)
{
    const int first = i % int(kFamilies.size());
    return first != i && Traits(first).panel ? first : 1;
}

QByteArray aliasCfg(const QByteArray &target, bool lfOnly)
{
    return withLineEnds("[fltsim]\nalias=" + target + '\n', lfOnly);
}

// A few bytes in place of a flight model, made from its name.
QByteArray airBytes(const QByteArray &fileName)
{
    QByteArray bytes("AIR\x1a", 4);
    quint32 seed = 0;
    for (char c : fileName)
        seed = mix(seed, quint8(c));
    for (int n = 0; n < 60; ++n)
        bytes += char(mix(seed, n) & 0xff);
    return bytes;
}

// The files of one aircraft: its aircraft.cfg and what that names (a model folder per model= value, a
// texture folder per variation, panel and sound folders, the .air file). Model, panel and sound folders
// hold their small .cfg as installers leave them; texture folders stay empty, as the bitmaps would only
// make a large demo larger. A repaint without a panel of its own takes panel and sound through alias=
// from another aircraft. The seeded defects leave out what they say.
void writeAircraft(const QString &parent, int i, int poolSize)
{
    const Family &f = familyOf(i);
    const Traits traits(i);
    const QString folder = parent + QLatin1Char('/') + folderName(i) + QLatin1Char('/');
    const auto sub = [&](const char *kind, const QByteArray &value) {
        return folder + namedFolder(kind, value, traits);
    };
    const auto cfg = [&](const QString &path, const QByteArray &text) {
        writeNewFile(path, withLineEnds(text, traits.lfOnly));
    };
    makeFolder(folder);
    writeNewFile(folder + QLatin1String("aircraft.cfg"), aircraftCfg(i));

    QList<QByteArray> models;
    for (const Livery &livery : liveriesOf(i)) {
        if (!models.contains(livery.model)) {
            models += livery.model;
            makeFolder(sub("model", livery.model));
            QByteArray name = f.sim;
            if (!livery.model.isEmpty())
                name += '_' + livery.model;
            cfg(sub("model", livery.model) + QLatin1String("/model.cfg"), "[models]\nnormal=" + name + '\n');
        }
        if (i == kMissingTexture && livery.number == 2)
            continue;
        makeFolder(sub("texture", livery.texture));
    }

    makeFolder(sub("panel", {}));
    makeFolder(sub("sound", {}));
    if (traits.panel) {
        writeNewFile(sub("panel", {}) + QLatin1String("/panel.cfg"), aircraftPanelCfg(i, false, poolSize));
        cfg(sub("sound", {}) + QLatin1String("/sound.cfg"),
            "[CONFIG]\nmax_user_variations=1\n\n[ENGINE_GENERIC.0]\nfilename=" + QByteArray(f.sim) +
                "_eng\n");
    } else {
        const QByteArray target = folderName(aliasTarget(i)).toLatin1();
        writeNewFile(sub("panel", {}) + QLatin1String("/panel.cfg"),
                     aliasCfg(i == kBrokenAlias ? "c172\\panel" : target + "\\panel", traits.lfOnly));
        writeNewFile(sub("sound", {}) + QLatin1String("/sound.cfg"),
                     aliasCfg(target + "\\sound", traits.lfOnly));
    }
    if (traits.ifrPanel) {
        makeFolder(sub("panel", "ifr"));
        writeNewFile(sub("panel", "ifr") + QLatin1String("/panel.cfg"), aircraftPanelCfg(i, true, poolSize));
    }
    if (traits.ownSpecialGauge) {
        const QByteArray name = QByteArray(kLocalGauge) + ".gau";
        makeFolder(folder + QLatin1String("gauges"));
        writeNewFile(folder + QLatin1String("gauges/") + QLatin1String(name), gaugeBytes(name));
    }
    if (i != kMissingAir) {
        const QByteArray air =
            (traits.lowerCaseAir ? QByteArray(f.sim).toLower() : QByteArray(f.sim)) + ".air";
        writeNewFile(folder + QLatin1String(air), airBytes(air));
    }
}

// The folders the demo writes at the top; any of them already there (in any letter case) means the folder
// is somebody's installation or an earlier demo, which is left as it is.
void refuseExistingInstallation(const QString &simulatorFolder)
{
    const QStringList ours{QStringLiteral("Aircraft"), QStringLiteral("aircraftRemoved"),
                           QStringLiteral("Gauges")};
    const QStringList entries =
        QDir(simulatorFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString &entry : entries) {
        if (ours.contains(entry, Qt::CaseInsensitive))
            throw FileError(QObject::tr("%1 already holds %2; the demo installation is only written into a "
                                        "folder without it.")
                                .arg(nativePath(simulatorFolder), entry));
    }
}

} // namespace

void writeDemoInstallation(const QString &simulatorFolder, int aircraftCount)
{
    Q_ASSERT(aircraftCount >= 1);
    if (!QDir().mkpath(simulatorFolder))
        throw FileError(QObject::tr("Cannot create the folder %1.").arg(nativePath(simulatorFolder)));
    refuseExistingInstallation(simulatorFolder);

    const QString aircraft = simulatorFolder + QLatin1String("/Aircraft");
    const QString removed = simulatorFolder + QLatin1String("/aircraftRemoved");
    const QString gauges = simulatorFolder + QLatin1String("/Gauges");
    makeFolder(aircraft);
    makeFolder(removed);
    makeFolder(gauges);

    for (const char *name : kUsedGauges)
        writeNewFile(gauges + QLatin1Char('/') + QLatin1String(name), gaugeBytes(name));
    for (const char *name : kUnusedGauges)
        writeNewFile(gauges + QLatin1Char('/') + QLatin1String(name), gaugeBytes(name));
    const int removedCount = qMax(1, aircraftCount / 6);
    const int poolSize = 2 * (aircraftCount + removedCount);
    for (int k = 0; k < poolSize; ++k) {
        const QByteArray name = poolGaugeFile(k);
        writeNewFile(gauges + QLatin1Char('/') + QLatin1String(name), gaugeBytes(name));
    }
    makeFolder(gauges + QLatin1String("/Avionics"));
    for (int k = 0; k < kSubfolderGauges; ++k) {
        const QByteArray name = subfolderGauge(k) + ".gau";
        writeNewFile(gauges + QLatin1String("/Avionics/") + QLatin1String(name), gaugeBytes(name));
    }

    // Removed aircraft carry numbers after the installed ones, so no two folders share a name.
    for (int i = 0; i < aircraftCount; ++i)
        writeAircraft(aircraft, i, poolSize);
    for (int i = aircraftCount; i < aircraftCount + removedCount; ++i)
        writeAircraft(removed, i, poolSize);

    // The panel converter's own folder: a panel, but no aircraft.cfg.
    const QString converter = aircraft + QLatin1String("/fsfsconv");
    makeFolder(converter);
    makeFolder(converter + QLatin1String("/panel"));
    writeNewFile(
        converter + QLatin1String("/panel/panel.cfg"),
        panelCfg("Converted panel",
                 {{"Converted Panel", "MAIN_PANEL", {"Cessna!Airspeed", "Compass", "Convert_Helper!Status"}}},
                 false));
}

} // namespace hx::demo
