// The records of the input data file and their fields, and the input reference made from them.
#include "input/deckRecords.h"

#include <cctype>

#include "input/deckDocument.h"

namespace kestro::input {
namespace {

// Units of the two systems, as the reference writes them.
constexpr auto inch = "in";
// Each field carries one unit per system, and the helpers below pair them (inch with metre, inch
// with millimetre, psi with kPa); the English and SI columns of the reference come from these
// pairs.
constexpr auto foot = "ft";
constexpr auto metre = "m";
constexpr auto millimetre = "mm";
constexpr auto pound = "lb";
constexpr auto kilonewton = "kN";
constexpr auto psi = "lb/in2";
constexpr auto kPa = "kN/m2";
// An empty unit leaves both unit cells of a unitless field blank in the reference tables.
constexpr auto none = "";


// The helpers fix a field's unit pair by its kind. count and code leave both units blank and
// differ only in that count needs its limits text at every call, while code, like length, defaults
// it to empty.
DeckField count(const char* name, const char* meaning, const char* limits) { return {name, meaning, none, none, limits}; }
DeckField code(const char* name, const char* meaning, const char* limits = "") { return {name, meaning, none, none, limits}; }
// A plain length is inches in English and metres in SI. Fields measured in feet or millimetres
// spell out their own unit pair instead of coming through this helper.
DeckField length(const char* name, const char* meaning, const char* limits = "") {
    return {name, meaning, inch, metre, limits};
}
// Cross-section dimensions go to millimetres in SI, not the metres of length, and never carry
// limits.
DeckField sectionLength(const char* name, const char* meaning) { return {name, meaning, inch, millimetre, ""}; }
// A field that is read to keep the place in the record but that the analysis ignores. It still
// gets a numbered row, so positions counted from 1 line up with the table.
DeckField notUsed(const char* name) { return {name, "read and not used", none, none, ""}; }
// Stresses and moduli are in psi in English and kPa in SI.
DeckField stress(const char* name, const char* meaning) { return {name, meaning, psi, kPa, ""}; }

// Builds the record table in the order a problem holds its records. Each entry gives the group,
// the record name, when the record is present, whether it is a line of text, its fields in reading
// order and a note. The reference lists entries in this order and opens a heading whenever the
// group changes, so records of one group must stay next to each other. Counted names are written
// as "N of M" because describeRecord matches only that form.
std::vector<DeckRecord> makeRecords() {
    std::vector<DeckRecord> r;
    // clang-format off
    r.push_back({"Title and control", "title record", "", true,
                 {{"title", "the problem's title: the first 70 characters of the line", none, none, "any characters"}},
                 "Read as it stands; the report header shows it."});
    // Its fields stand in the order of the values on the line, so reordering entries here would
    // misnumber the positions the reference shows.
    r.push_back({"Title and control", "control record", "", false, {
        code("unitFlag", "unit system of every value of the problem", "1 English (in, lb), 2 SI (m, kN)"),
        count("specifiedPointCount", "specified deflection and slope points", "0 to 20; a negative count ends the run without a message"),
        count("wallSectionCount", "wall sections", "0 to 20; 0 leaves out everything from the wall sections to the soil layers"),
        count("crossSectionCount", "cross sections", "0 to 20"),
        count("pyFactorCount", "p-y modification factor rows", "0 to 51"),
        code("earthPressureOption", "driving earth pressure: 0 none, 1 a specified table, 2 to 5 generated from the soil layers (4 also turns the retained soil into pressure-displacement curves, with p-y option 2 only)", "0 to 5"),
        code("pyOption", "soil resistance: 2 generates p-y curves from the soil layers; 0 or 1 the user p-y curves only", "0 to 2"),
        count("userPyCurveCount", "user p-y curves", "at most 400 (263 with p-y generation); negative with p-y option 2: none"),
        count("stageCount", "construction stages of the file: 2 or more make a staged run", "0 to 99"),
        count("userEISetCount", "user moment-curvature sets", "0 to 20"),
        count("tieBackCount", "tie-backs", "0 to 20"),
        code("hingeOption", "1: zero moment in the wall at every tie-back but the top one", "0 or 1")},
        "Its counts decide how many records of each later kind follow; 0 means none."});
    // The stations 0 to N come from this record, which is why later limits such as "-3 to N + 3"
    // are written against N.
    r.push_back({"Wall", "wall record", "", false, {
        count("incrementCount", "N: increments of the wall; stations 0 (top) to N (tip)", "1 to 100 000"),
        length("incrementLength", "h: length of one increment", "above 0"),
        length("maxDeflection", "the iteration stops when a deflection exceeds it"),
        length("closureTolerance", "closure of the deflections between iterations"),
        length("excavationDepth", "depth of the excavation surface below the top of the wall", "0 to the wall height"),
        length("analysisWidth", "width of wall the analysis represents; tie-backs are scaled to it", "above 0"),
        length("wallHeight", "height of the wall, for the echo (English: shown in ft)"),
        count("maxIterations", "iteration limit; 0: one linear solution", "0 or more; negative ends the run without a message"),
        notUsed("reserved1"), notUsed("reserved2")}, ""});
    // Only the slope field spells out its unit, the same radian in both systems.
    r.push_back({"Wall", "specified deflection point N of M", "specifiedPointCount > 0", false, {
        code("caseCode", "2: slope specified; 3 or more: deflection and slope; otherwise deflection"),
        code("station", "station of the point", "-1 or more, not below the station of the point before"),
        length("deflection", "specified deflection"),
        {"slope", "specified slope", "rad", "rad", ""}}, ""});
    // Depths here bypass length because English wall-section depths are in feet. The limit applies
    // to the station the depth rounds to, not to the depth itself.
    r.push_back({"Wall", "wall section N of M", "wallSectionCount > 0", false, {
        {"top", "depth of the top of the section", foot, metre, "on a station from -3 to N + 3"},
        {"bottom", "depth of the bottom of the section", foot, metre, "on a station from -3 to N + 3"},
        code("crossSection", "the cross section the section is made of", "1 to crossSectionCount")},
        "English depths of wall sections are in feet, while the increment length is in inches."});

    // One group string is shared by every record of a cross-section block so that they all fall
    // under one heading. presentWhen then tells elastic records from nonlinear ones.
    const char* cs = "Cross sections (one block per cross section, crossSectionCount > 0)";
    r.push_back({cs, "cross section N of M, type record", "", false, {
        notUsed("unused1"), notUsed("unused2"),
        code("elasticShape", "elastic shape: 0 general, 1 circular pipe, 2 rectangular pipe, 3 I, 4 H, 5 AISC rolled shape, 6 sheet piling"),
        code("nonlinearFlag", "0: elastic section; otherwise nonlinear (moment-curvature table)")}, ""});
    // A text record: its single field stands for the whole line, and the reference prints it as a
    // sentence instead of a table.
    r.push_back({cs, "cross section N of M, name record", "", true,
                 {{"name", "section name: the first 80 characters of the line (the report shows 32)", none, none, ""}}, ""});
    r.push_back({cs, "cross section N of M, top dimensions record", "elastic section", false, {
        sectionLength("equivalentDiameter", "equivalent diameter"), sectionLength("internalDiameter", "internal diameter"),
        sectionLength("externalWidth", "external width"), sectionLength("externalDepth", "external depth"),
        sectionLength("internalWidth", "internal width"), sectionLength("internalDepth", "internal depth"),
        sectionLength("flangeThickness", "flange thickness"), sectionLength("webThickness", "web thickness")},
        "Echoed only; the analysis takes E and I of the properties record."});
    std::vector<DeckField> properties = {
        notUsed("property1"), notUsed("property2"), notUsed("property3"),
        {"I", "moment of inertia", "in4", "mm4", "0 or more"},
        notUsed("property5"), notUsed("property6"), notUsed("property7"), notUsed("property8"),
        {"E", "modulus of elasticity", psi, kPa, "0 or more"},
        notUsed("property10"), notUsed("spare")};
    // A copy, so appending the tapered flag gives the top record twelve fields while the bottom
    // record keeps the eleven of properties.
    std::vector<DeckField> topProperties = properties;
    topProperties.push_back(code("tapered", "1 or more: the bottom of the section has dimensions and properties of its own (two more records)"));
    r.push_back({cs, "cross section N of M, top properties record", "elastic section", false, topProperties,
                 "E I of the wall is E times I (SI: I in mm4 divided by 10^12)."});
    r.push_back({cs, "cross section N of M, bottom dimensions record", "elastic section, tapered >= 1", false, {
        sectionLength("equivalentDiameter", "equivalent diameter"), sectionLength("internalDiameter", "internal diameter"),
        sectionLength("externalWidth", "external width"), sectionLength("externalDepth", "external depth"),
        sectionLength("internalWidth", "internal width"), sectionLength("internalDepth", "internal depth"),
        sectionLength("flangeThickness", "flange thickness"), sectionLength("webThickness", "web thickness")}, ""});
    // The bottom records reuse the dimension list and the shared properties, without the tapered
    // flag.
    r.push_back({cs, "cross section N of M, bottom properties record", "elastic section, tapered >= 1", false, properties, ""});
    r.push_back({cs, "cross section N of M, rolled shape record", "elastic section", false, {
        code("aiscShape", "rolled shape: 0 W, 1 M, 2 S, 3 HP, 11 HSS, 12 PIPE"), notUsed("unused1"),
        sectionLength("pipeThickness", "wall thickness of a rolled pipe"), notUsed("unused2"), notUsed("unused3")}, ""});
    // An elastic block thus holds two text records, the name and this shape name, mixed in among
    // its number records.
    r.push_back({cs, "cross section N of M, shape name record", "elastic section", true,
                 {{"shapeName", "rolled shape or sheet piling name: the first 80 characters of the line", none, none, ""}}, ""});
    // A nonlinear section reads this sequence in place of the elastic records; several of its
    // values are only echoed.
    r.push_back({cs, "cross section N of M, section properties record", "nonlinear section", false, {
        sectionLength("equivalentDiameter", "equivalent diameter"), notUsed("unused"),
        code("property1", "property, echoed"), code("property2", "property, echoed (type 10: the moment of inertia shown)"),
        {"I", "moment of inertia, echoed", "in4", "mm4", ""}, code("property3", "property, echoed"),
        code("property4", "property, echoed"), code("property5", "property, echoed"),
        stress("equivalentModulus", "equivalent modulus, echoed")}, ""});
    // Every dimension is described whatever nonlinearType is chosen.
    r.push_back({cs, "cross section N of M, geometry record", "nonlinear section", false, {
        code("nonlinearType", "1 rectangular concrete pile, 2 round concrete shaft, 3 shaft with casing, 4 round, 5 square, 6 octagonal prestressed pile, 7 steel pipe, 8 steel H or I, 9 steel AISC section, 10 user-defined EI", "1 to 10"),
        sectionLength("externalWidth", "external width"), sectionLength("externalDepth", "external depth"),
        sectionLength("externalDiameter", "external diameter"), sectionLength("voidDiameter", "void diameter"),
        sectionLength("cornerChamfer", "corner chamfer"), sectionLength("webThickness", "web thickness"),
        sectionLength("flangeThickness", "flange thickness"), sectionLength("casingDiameter", "casing diameter"),
        sectionLength("casingThickness", "casing thickness"), sectionLength("steelDiameter", "steel diameter")}, ""});
    r.push_back({cs, "cross section N of M, steel and concrete record", "nonlinear section", false, {
        sectionLength("steelThickness", "steel thickness"), stress("concreteStrength", "concrete strength fc"),
        stress("casingModulus", "casing modulus"), stress("casingYieldStrength", "casing yield strength"),
        stress("steelModulus", "steel modulus"), stress("steelYieldStrength", "steel yield strength"),
        code("embeddedSteelKind", "embedded steel section: 0 none, 1 pipe, 2 I or H, 3 AISC"),
        code("hFlag", "non-zero: H section; zero: I section"), code("aiscShape", "AISC shape code (above 11: pipe-like)"),
        notUsed("unused")}, ""});
    r.push_back({cs, "cross section N of M, steel section name record", "nonlinear section", true,
                 {{"steelSectionName", "AISC name of the steel pile or embedded section: the first 80 characters", none, none, ""}}, ""});
    r.push_back({cs, "cross section N of M, rebar record", "nonlinear section", false, {
        notUsed("unused1"), code("rebarLayout", "0 circular, 1 rectangular, 2 manual"), notUsed("unused2"), notUsed("unused3"),
        count("rebarCount", "nb: rebars", "0 to 100"), {"rebarArea", "area of one rebar", "in2", "m2", ""},
        sectionLength("rebarDiameter", "rebar diameter"), sectionLength("rebarCover", "cover"),
        stress("rebarModulus", "rebar modulus"), stress("rebarYieldStrength", "rebar yield strength"),
        code("confinementFlag", "confinement")}, ""});
    r.push_back({cs, "cross section N of M, transverse reinforcement record", "nonlinear section", false, {
        code("transverseType", "0 spiral, otherwise hoops"), notUsed("unused1"), notUsed("unused2"),
        count("transverseBarCount", "transverse bars", ""), count("legsY", "legs in y", ""), count("legsZ", "legs in z", ""),
        {"transverseBarArea", "transverse bar area", "in2", "m2", ""}, sectionLength("transverseBarDiameter", "transverse bar diameter"),
        sectionLength("transverseSpacing", "spacing"), stress("transverseYieldStrength", "yield strength")}, ""});
    // One five-field bar layout serves both the per-rebar and the per-strand records.
    std::vector<DeckField> bar = {sectionLength("diameter", "diameter"), {"area", "area", "in2", "m2", ""},
                                  sectionLength("y", "coordinate y"), sectionLength("z", "coordinate z"), notUsed("unused")};
    // The name has two counters. recordKind turns both into "N of M", so "cross section 2 of 3,
    // rebar 4 of 10" finds this entry.
    r.push_back({cs, "cross section N of M, rebar N of M", "nonlinear section, one per rebar", false, bar, ""});
    r.push_back({cs, "cross section N of M, strand record", "nonlinear section", false, {
        notUsed("unused1"), notUsed("unused2"), code("strandLayout", "0 circular, 1 square, 2 manual"), notUsed("unused3"),
        count("strandCount", "ns: strands", "0 to 100"), sectionLength("strandDiameter", "strand diameter"),
        {"strandArea", "strand area", "in2", "m2", ""}, sectionLength("strandCover", "cover"),
        stress("strandUltimateStrength", "ultimate strength fu"), {"initialPrestressForce", "initial prestress force", pound, kilonewton, ""},
        notUsed("unused4"), notUsed("unused5")}, ""});
    r.push_back({cs, "cross section N of M, strand N of M", "nonlinear section, one per strand", false, bar, ""});
    // nc sets how many of the spare value records described next follow.
    r.push_back({cs, "cross section N of M, spare count record", "nonlinear section", false, {
        count("spareCount", "nc: spare values that follow", ""), notUsed("unused1"), notUsed("unused2"), notUsed("unused3"), notUsed("unused4")}, ""});
    r.push_back({cs, "cross section N of M, spare value N of M", "nonlinear section, nc > 0", false, {notUsed("value")}, ""});
    r.push_back({cs, "cross section N of M, EI index record", "nonlinear section", false, {
        notUsed("unused1"), notUsed("unused2"), code("eiRecordCode", "0: the properties record shows the moment of inertia of a type-10 section"),
        code("eiIndex", "type 10: the user moment-curvature set of the section", "1 to userEISetCount"),
        notUsed("unused3"), notUsed("unused4"), notUsed("unused5"), notUsed("unused6"),
        code("esh", "strain-hardening parameter esh"), code("esu", "strain-hardening parameter esu"), code("fuOverFy", "fu/fy")}, ""});
    // The strain hardening values follow only when both nd and e are above 0, as the next entry's
    // presentWhen says.
    r.push_back({cs, "cross section N of M, strain hardening record", "nonlinear section", false, {
        code("strainHardeningFlag", "above 0: the strain-hardening model is used"), notUsed("unused1"),
        count("hardeningCount", "nd: values that follow when e > 0", ""), code("e", "above 0: the nd values follow"),
        notUsed("unused2"), notUsed("unused3")}, ""});
    r.push_back({cs, "cross section N of M, strain hardening value N of M", "nonlinear section, nd > 0 and e > 0", false, {notUsed("value")}, ""});

    // The user EI sets and the generated tables of each cross section share one heading.
    const char* ei = "Moment-curvature tables";
    r.push_back({ei, "user EI lead record", "userEISetCount > 0", false, {notUsed("unused")}, ""});
    r.push_back({ei, "user EI set N of M, thrust record", "userEISetCount > 0, one per set", false,
                 {{"axialThrust", "axial thrust of the table", pound, kilonewton, ""}}, ""});
    // Shared by the user sets and the generated tables, so changing either list changes both.
    std::vector<DeckField> pointCount = {notUsed("unused"), count("pointCount", "points of the table", "0 to 100")};
    std::vector<DeckField> point = {{"moment", "moment M", "lb-in", "kN-m", ""},
                                    {"curvature", "curvature phi, of the sign of the moment", "1/in", "1/m", ""}};
    r.push_back({ei, "user EI set N of M, point count record", "userEISetCount > 0", false, pointCount, ""});
    r.push_back({ei, "user EI set N of M, point N of M", "userEISetCount > 0", false, point, ""});
    // Only set 1 is used, yet the later sets are described too, so their names still find an
    // entry.
    r.push_back({ei, "EI tables of cross section N of M, set count record", "crossSectionCount > 0, one block per cross section", false,
                 {notUsed("unused"), count("setCount", "generated sets; only set 1 is used", "")}, ""});
    r.push_back({ei, "EI tables of cross section N of M, set N of M, thrust record", "", false,
                 {{"axialThrust", "axial thrust of the set", pound, kilonewton, ""}, notUsed("unused")}, ""});
    r.push_back({ei, "EI tables of cross section N of M, set N of M, point count record", "", false, pointCount, ""});
    r.push_back({ei, "EI tables of cross section N of M, set N of M, point N of M", "", false, point, ""});

    // The records of this group and the next are present only when the control record counts wall
    // sections.
    const char* table = "Stiffness and load table (wallSectionCount > 0)";
    r.push_back({table, "load count record", "", false, {count("loadCount", "load records that follow", "0 or more")}, ""});
    // Worked example of the note: ranges 0 to 10 and 10 to 20, each with q = 5, put 2.5 each at
    // station 10, which adds up to 5 there. Stations strictly inside a range take the full 5.
    r.push_back({table, "load record N of M", "", false, {
        code("contd", "1: a range of its own, or closes an open range; 2: opens a range that the next record closes, values varying linearly", "1 or 2"),
        code("from", "first station", "-3 to N + 3"), code("to", "last station", "-3 to N + 3, not before from"),
        {"q", "transverse load", pound, kilonewton, ""}, {"t", "applied couple", "lb-in", "kN-m", ""},
        {"p", "axial load", pound, kilonewton, ""}},
        "A range gives its end stations half weight, so that ranges meeting at a station add up to the full value there."});
    r.push_back({table, "restraint count record", "", false, {count("restraintCount", "restraint records that follow", "0 to 20")}, ""});
    // Here from and to come before contd, the reverse of the load record's order.
    r.push_back({table, "restraint record N of M", "", false, {
        code("from", "first station", "-3 to N + 3"), code("to", "last station", "-3 to N + 3, not before from"),
        code("contd", "as in a load record", "1 or 2"),
        {"s", "transverse spring stiffness", "lb/in", "kN/m", ""}, {"r", "rotational spring stiffness", "lb-in/rad", "kN-m/rad", ""}}, ""});
    // Depth, unbonded length and spacing use feet directly because English tie-back lengths are
    // not in inches.
    r.push_back({table, "tie-back N of M", "tieBackCount > 0, after the restraint records", false, {
        {"depth", "depth of the anchor head below the top of the wall", foot, metre, "on a station from -3 to N (the tip)"},
        {"area", "tendon area", "in2", "m2", ""}, stress("modulus", "elastic modulus of the tendon"),
        {"unbondedLength", "unbonded length", foot, metre, "not 0"},
        {"angle", "inclination from the horizontal", "deg", "deg", ""},
        {"spacing", "horizontal spacing of the anchors", foot, metre, "not 0"},
        {"prestress", "prestress force of one anchor", pound, kilonewton, ""}},
        "English tie-back depth, unbonded length and spacing are in feet, while every other English length is in inches."});

    // From here to the soil layers everything depends on wallSectionCount being above 0, as the
    // group name says.
    const char* soil = "p-y factors, pressure and soil (wallSectionCount > 0)";
    r.push_back({soil, "p-y modification factor lead record", "pyFactorCount > 0", false,
                 {code("groupReductionOption", "1: group reduction for closely spaced wall elements")}, ""});
    r.push_back({soil, "p-y modification factor N of M", "pyFactorCount > 0", false, {
        length("depth", "depth below the top of the wall, increasing"), code("pFactor", "p-multiplier"), code("yFactor", "y-multiplier")}, ""});
    r.push_back({soil, "pressure table count record", "earthPressureOption = 1", false,
                 {count("rowCount", "rows of the specified active earth pressure", "0 to 2000")}, ""});
    r.push_back({soil, "pressure table row N of M", "earthPressureOption = 1", false, {
        length("depth", "depth below the top of the wall"), {"pressure", "active earth pressure", "lb/in", "kN/m", ""}}, ""});
    // One condition string serves every generated-pressure and soil record, so they all carry the
    // same presentWhen line.
    const char* generated = "earthPressureOption >= 2 or pyOption = 2";
    r.push_back({soil, "first earth pressure record", generated, false, {
        length("freeHeight", "depth of the excavation level below the top of the backfill"),
        length("WA", "width of wall on which earth and water pressure act"),
        length("WP", "width of wall on which soil resistance acts"),
        length("waterTableBackfill", "depth of the water table on the backfill side (below the tip: no water)"),
        length("waterTableExcavation", "depth of the water table on the excavation side"),
        code("modFactor", "modification factor for active earth pressure"), code("waterFlag", "water flag"),
        {"backfillSlope", "slope of the backfill", "deg", "deg", ""},
        {"excavationSlope", "slope of the excavation ground", "deg", "deg", ""}}, ""});
    r.push_back({soil, "second earth pressure record", generated, false, {
        stress("uniformPressure", "uniform pressure on the backfill"),
        length("surchargeHorizontalDistance", "initial current surcharge: horizontal distance"),
        {"surchargePointLoad", "initial current surcharge: point load", pound, kilonewton, ""},
        {"surchargeLineLoad", "initial current surcharge: line load", "lb/in", "kN/m", ""},
        stress("surchargeStripLoad", "initial current surcharge: strip load"),
        length("surchargeStripWidth", "initial current surcharge: strip width")}, ""});
    r.push_back({soil, "surcharge count record", generated, false, {count("surchargeCount", "surcharges that follow", "0 to 20")}, ""});
    // Unlike other SI lengths, surcharge distances are in millimetres: a written 2000 reads as 2 m
    // after the division by 1000, and millimetresOf gives the written value back when the deck is
    // written.
    r.push_back({soil, "surcharge N of M", generated, false, {
        code("kind", "1 point, 2 line, 3 strip"),
        {"load", "the load: point (force), line (force/length) or strip (force/area)", "lb, lb/in, lb/in2", "kN, kN/m, kN/m2", ""},
        {"horizontalDistance", "horizontal distance from the wall", inch, millimetre, ""},
        {"stripWidth", "width of a strip load", inch, millimetre, ""},
        {"verticalDistance", "vertical distance", inch, millimetre, ""},
        code("factor", "factor on the load")},
        "SI surcharge lengths are in millimetres (divided by 1000 when read), while every other SI length is in metres."});
    r.push_back({soil, "soil count record", generated, false, {
        count("layerCount", "soil layers that follow", "0 to 10"), code("loadingFlag", "1 static, 0 cyclic"),
        code("cycleCount", "number of load cycles (cyclic soft clay)")}, ""});
    // Each layer takes three records: this one, then the top and bottom value records that follow
    // it in the table.
    r.push_back({soil, "soil layer N of M", generated, false, {
        code("soilType", "1 soft clay, 2 stiff clay with free water, 3 stiff clay without free water, 4 sand, 5 silt, 6 rock, 7 weak rock; others are soft clay"),
        length("bottomDepth", "depth of the layer bottom below the top of the wall", "below the bottom of the layer before")},
        "The layers should reach the tip of the wall: the wall below the last one has no soil."});
    // Shared by the top and bottom record of each layer; the sixth value changes meaning with the
    // soil type.
    std::vector<DeckField> layerValues = {
        {"unitWeight", "total unit weight", "lb/in3", "kN/m3", ""},
        stress("strength", "undrained shear strength or cohesion; compressive strength for rock"),
        {"phi", "friction angle", "deg", "deg", ""}, code("e50", "strain at 50 % of the strength (krm for weak rock)"),
        {"KPY", "modulus of subgrade reaction", "lb/in3", "kN/m3", ""},
        code("sixthValue", "earth pressure coefficient of the layer (0: computed); RQD in percent for weak rock")};
    r.push_back({soil, "top record of soil layer N of M", generated, false, layerValues, "The values at the top of the layer."});
    r.push_back({soil, "bottom record of soil layer N of M", generated, false, layerValues,
                 "The values at the bottom of the layer; its unit weight and KPY are read and not used."});

    const char* curves = "User p-y curves and the end of a problem";
    // The presentWhen spells out that option 4 takes no user p-y curves, matching readDeck's
    // refusal of option 4 without p-y generation.
    r.push_back({curves, "user p-y curve N of M", "userPyCurveCount > 0 (not with earthPressureOption 4)", false, {
        code("station", "station of the curve", "-3 or more"), count("pointCount", "points of the curve", "2 to 34"),
        code("pMultiplier", "multiplier of p"), code("yMultiplier", "multiplier of y")}, ""});
    r.push_back({curves, "user p-y curve N of M, point N of M", "", false, {
        length("y", "deflection"), {"p", "soil resistance", "lb/in", "kN/m", ""}}, ""});
    // Its code decides whether another problem, stage or long-term problem follows.
    r.push_back({curves, "continuation record", "", false, {
        code("continuationCode", "after the problem: 0 ends the run; in a staged run the stage number, the last stage ending it; 9 a long-term problem follows")},
        "Read after the problem has been solved."});
    // clang-format on
    return r;
}

// The annotated examples of the reference: a new user's SI wall and an English cantilever.
constexpr auto siExample = R"(ANCHORED WALL, SAND OVER STIFF CLAY, ONE TIE-BACK, SURCHARGE
2 0 1 1 0 2 2 0 1 0 1 0
60 0.2 0.5 1.0E-5 6.0 1.0 12.0 100 0 0
0.0 12.0 1
0 0 6 0
SHEET PILE, 2500 CM3 PER METRE
0.0 0.0 630.0 450.0 0.0 0.0 0.0 11.0
0.0 0.0 0.0 5.6E8 0.0 0.0 0.0 0.0 2.1E8 0.0 0.0 0
0 0 0.0 0 0
SHEET PILE, 2500 CM3 PER METRE
0 0
0
0
1.5 4.2E-4 1.95E8 7.0 15.0 2.0 150.0
6.0 1.0 1.0 20.0 20.0 1.0 0 0.0 0.0
10.0 0.0 0.0 0.0 0.0 0.0
1
2 15.0 2000.0 0.0 0.0 1.0
2 1 0.0
4 5.0
18.0 0.0 31.0 0.0 16300.0 0.0
18.0 0.0 31.0 0.0 16300.0 0.0
3 14.0
19.5 100.0 0.0 0.005 0.0 0.0
19.5 150.0 0.0 0.005 0.0 0.0
0
)";

// Both example decks are read through readDeck at every call of annotated. A deck that stops
// reading shows in the reference as a message line instead of a table.
constexpr auto englishExample = R"(CANTILEVER PZ27 SHEET-PILE WALL IN MEDIUM DENSE SAND, 10 FT RETAINED
1 0 1 1 0 2 2 0 1 0 0 0
100 3.0 12.0 1.0E-5 120.0 12.0 300.0 100 0 0
0.0 25.0 1
0 0 6 0
PZ27 SHEET PILING, PER FOOT OF WALL
0.0 0.0 18.0 12.0 0.0 0.0 0.0 0.375
0.0 0.0 0.0 184.2 0.0 0.0 0.0 0.0 29.0E6 0.0 0.0 0
0 0 0.0 0 0
PZ27
0 0
0
0
120.0 12.0 12.0 1000.0 1000.0 1.0 0 0.0 0.0
0.0 0.0 0.0 0.0 0.0 0.0
0
1 1 0.0
4 320.0
0.0671 0.0 32.0 0.0 60.0 0.0
0.0671 0.0 32.0 0.0 60.0 0.0
0
)";

// Each line of an example deck beside the record that begins on it and its fields, as the reader
// reads it.
std::string annotated(const char* deck) {
    // The second readDeck overload fills records with where each record began, which is all this
    // table uses from the read.
    std::vector<FreeFieldReader::RecordShape> records;
    const auto read = readDeck(deck, "example.dat", records);
    // A deck that fails to read still yields reference text, so inputReference never stops on its
    // examples.
    if (!read) return "(the example does not read: " + read.error().message() + ")\n";
    std::vector<std::string> lines;
    // Splits on newlines. A last line without a newline is kept, and a trailing newline adds no
    // empty line: "a\nb\n" gives the two lines "a" and "b".
    for (std::string_view rest(deck); !rest.empty();) {
        const std::size_t end = rest.find('\n');
        lines.emplace_back(rest.substr(0, end));
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
    // Three Markdown columns: the line number from 1, the line as code, and the records that begin
    // on it.
    std::string text = "| Line | Deck | Record: fields |\n|---|---|---|\n";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string what;
        for (const FreeFieldReader::RecordShape& record : records) {
            // firstLine counts from 1 while i counts from 0. Lines that only continue a record get
            // an empty cell.
            if (record.firstLine != static_cast<int>(i + 1)) continue;
            // Several records beginning on one line are joined with a semicolon.
            if (!what.empty()) what += "; ";
            what += record.record;
            const DeckRecord* described = describeRecord(record.record);
            // Text records show only their name, and a name with no table entry shows without
            // fields.
            if (described != nullptr && !described->text) {
                what += ":";
                const char* separator = " ";
                for (const DeckField& field : described->fields) {
                    what += separator + std::string(field.name);
                    separator = ", ";
                }
            }
        }
        text += "| " + std::to_string(i + 1) + " | `" + lines[i] + "` | " + what + " |\n";
    }
    return text;
}

// Accepts only the ASCII digits, whatever the locale.
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A bar in a meaning or limits text would end the Markdown cell early, so each one is escaped.
std::string escapedCell(std::string text) {
    std::string out;
    for (char c : text) {
        if (c == '|') out += "\\|";
        else out += c;
    }
    return out;
}

}  // namespace

// Built once on first use and never changed afterwards, so the pointers describeRecord returns
// stay valid for the rest of the program.
const std::vector<DeckRecord>& deckRecords() {
    static const std::vector<DeckRecord> records = makeRecords();
    return records;
}

// Example: "tie-back 2 of 3" becomes "tie-back N of M", and "cross section 1 of 1, rebar 4 of 10"
// becomes "cross section N of M, rebar N of M". A number counts only at the start of the name or
// after a blank, and only when " of " and at least one digit follow. Other digits are copied as
// they stand, and a name that already reads "N of M" comes back unchanged.
std::string recordKind(std::string_view recordName) {
    // Every "digits of digits" becomes "N of M".
    std::string kind;
    std::size_t i = 0;
    while (i < recordName.size()) {
        // Requiring a blank before the number keeps digits inside a word from starting a match.
        if (isDigit(recordName[i]) && (i == 0 || recordName[i - 1] == ' ')) {
            std::size_t j = i;
            while (j < recordName.size() && isDigit(recordName[j])) ++j;
            // j may equal the name's size here; substr then gives an empty view rather than
            // throwing, so the comparison simply fails.
            if (recordName.substr(j, 4) == " of ") {
                std::size_t k = j + 4;
                // digits marks where the second number should begin, so a lone " of " with no
                // digits after it, as in "2 of x", is left as written.
                const std::size_t digits = k;
                while (k < recordName.size() && isDigit(recordName[k])) ++k;
                if (k > digits) {
                    kind += "N of M";
                    // Resumes after the second number, having skipped both numbers and the " of "
                    // between them.
                    i = k;
                    continue;
                }
            }
        }
        // A character that starts no match is copied one at a time, including each digit of an
        // unmatched number.
        kind += recordName[i++];
    }
    return kind;
}

// Compares the name's kind with each entry's name in table order and returns the first match, or
// nullptr when none matches.
const DeckRecord* describeRecord(std::string_view recordName) {
    const std::string kind = recordKind(recordName);
    for (const DeckRecord& record : deckRecords()) {
        if (kind == record.name) return &record;
    }
    return nullptr;
}

// Writes the whole Markdown reference: fixed prose on reading, units, left-out values and checks,
// then the two annotated examples, then one section per table entry. The examples are read again
// at every call, so the output depends on readDeck as well as on the table.
std::string inputReference() {
    std::string text;
    text += R"(# Input data file reference

<!-- Generated from the record table of src/input/deckRecords.cpp by `kestro input-reference`; a test keeps it current. -->

The input data file (the deck) is what the front end writes and what `kestro` and the library read.
This reference gives every record and every field in the order a problem holds them; `kestro
convert` turns a deck into the readable model file (`docs/model-reference.md`) and back.

## How a deck is read

- A file holds one or more problems back to back. Each starts with its title line; every other
  record is a list of numbers separated by blanks or commas. A record starts on a new line and may
  continue over as many lines as it needs; what stands on its last line after its values is not
  read (`kestro check` and the report warn about it).
- Reals may be written with or without a point and with an E or D exponent; an integer field takes
  no point. A slash ends a record early and two commas leave a value out: a value left out keeps
  what the reader held for it (see below).
- Counts in earlier records decide how many records of each later kind follow; the file carries no
  record names. A count that does not match the records that follow puts the reading out of step:
  the messages then name the line where it went out of step and the count record.
- Messages name records as this reference does ("tie-back 2 of 3", "cross section 1 of 1, top
  properties record"), with the line where the record began and the value's position from 1.

## Units

Every problem is in one unit system, chosen by `unitFlag` of its control record: 1 English (inches
and pounds), 2 SI (metres and kilonewtons). The tables give the unit of each field in each system.
Three exceptions catch people out:

- English wall-section depths, tie-back depths, tie-back unbonded lengths and spacings are in
  **feet**, while every other English length (increment length, excavation depth, water tables,
  soil layer depths) is in inches.
- SI surcharge distances and strip widths are in **millimetres**, while every other SI length is
  in metres.
- Cross-section dimensions are in inches or **millimetres**, moments of inertia in in4 or
  **mm4**.

Depths are measured down from the top of the wall; a depth becomes a station by rounding depth/h
half away from zero (English feet first multiplied by 12).

## What a left-out value keeps, and what carries over

A value left out by a slash or two commas keeps what the reader held for it. The records read into
fresh values (control, wall, specified point, load, restraint and continuation records) hold 0.
The records kept between problems hold the value of the same item in the last problem that had
it: the tie-backs, the cross sections, the p-y factor rows, the earth pressure records, the
surcharge count and the surcharges, the soil count record and the soil layers, the user p-y curves.

Records that a problem does not contain are not cleared: the earth pressure setting, the
surcharges, the soil layers, the user p-y curves, the group reduction option and the support
depths keep what the last problem that had them left. A problem with earth pressure option 1 and
no earth pressure records thus still sees the surcharges of the problem before. Each stage of a
staged run and a long-term problem are complete problems with all their records; only these
leftovers pass from one to the next.

)";
    text += R"(## Checks and warnings

`kestro check INPUT...` reads every problem and stage as the analysis does, solves nothing and
writes no file. Bad input stops the reading with one message naming the file, the line, the record
and the value read, the lines it quotes, and notes on the line where the reading went out of step
and on the count record that probably announced more or fewer records than follow. Warnings name
values that read well but are unlikely to be meant; they never change a result, and a deck without
them gets the report it always got:

- text after a record's values, which is not read;
- a soil profile ending above the tip of the wall;
- English depths that look like feet written where inches belong: an excavation depth or an
  excavation level of less than a twelfth of the wall, soil layer depths;
- a tie-back at or below the excavation level (one below the tip is refused);
- a water table more than ten wall lengths below the tip (below the tip it means no water);
- an E I, a soil or rock strength or a unit weight orders of magnitude away from any wall or soil;
- SI surcharge distances or strip widths of less than 20 mm (they are given in millimetres);
- more increments than the solution stays accurate for.

An analysis prints them on standard error and in a WARNINGS block of the report, after the input
and before the results.

)";
    text += "## An annotated SI example\n\n"
            "A 12 m sheet-pile wall in 60 increments of 0.2 m, excavated to 6 m, sand over stiff clay, one "
            "tie-back at 1.5 m, a line load of 15 kN/m at 2 m (2000 mm) behind the wall. Each line of the "
            "deck with the record that begins on it, as the reader reads it:\n\n" +
            annotated(siExample) + "\n";
    text += "## An annotated English example\n\n"
            "A 25 ft PZ27 sheet-pile cantilever (100 increments of 3 in) retaining 10 ft (120 in) of "
            "medium dense sand; the wall section is given in feet, everything else in inches and pounds. "
            "It is `examples/cantileverSheetPileInSand.dat`:\n\n" +
            annotated(englishExample) + "\n";
    // Starts empty, so the first entry always opens a heading. A group that came back after
    // another group would open a second heading with the same text.
    std::string group;
    for (const DeckRecord& record : deckRecords()) {
        if (group != record.group) {
            group = record.group;
            text += "## " + group + "\n\n";
        }
        text += "### " + std::string(record.name) + "\n\n";
        // presentWhen and note are dereferenced, so each entry must give a string (empty for none)
        // and never a null pointer.
        if (*record.presentWhen != '\0') text += "Present when: " + std::string(record.presentWhen) + ".\n\n";
        // A text record is described by its first field alone, so every text entry needs at least
        // one field.
        if (record.text) {
            text += "A line of text, `" + std::string(record.fields.front().name) + "`: " +
                    std::string(record.fields.front().meaning) + ".\n\n";
        } else {
            text += "| # | Field | Meaning | English | SI | Limits |\n|---|---|---|---|---|---|\n";
            // Rows are numbered from 1, the way messages give a value's position.
            int number = 0;
            for (const DeckField& field : record.fields) {
                text += "| " + std::to_string(++number) + " | `" + field.name + "` | " + escapedCell(field.meaning) +
                        " | " + field.englishUnit + " | " + field.siUnit + " | " + escapedCell(field.limits) + " |\n";
            }
            text += "\n";
        }
        // A note follows the table as its own paragraph; an empty note adds nothing.
        if (*record.note != '\0') text += std::string(record.note) + "\n\n";
    }
    return text;
}

}  // namespace kestro::input
