// The model file reader: its messages, units, defaults, and the documents generated from its field table.
#include "input/modelFile.h"

#include <gtest/gtest.h>

#include "input/deckDocument.h"
#include "support/temporaryDirectory.h"
#include "support/textEdits.h"

namespace kestro::input {
namespace {

// A free-standing SI wall on user p-y curves: the shortest model with every required table.
constexpr const char* baseModel = R"(title = "SMALL WALL"
units = "SI"

[options]
earthPressure = 0
pyCurves = 0

[wall]
increments = 10
incrementLength = 0.5
excavationDepth = 2.0
width = 1.0

[[sections]]
top = 0.0
bottom = 5.0
crossSection = 1

[[crossSections]]
I = 1.0e8
E = 2.0e8
)";

using testing::withReplaced;

std::string messagesOf(const std::string& model) {
    return formatModelErrors(readModel(model, "wall.toml").errors, "wall.toml");
}

TEST(ModelFile, BaseModelReadsWithTheDefaultsTheDeckMakesTheUserType) {
    const ModelReadResult result = readModel(baseModel, "wall.toml");
    // No file name is needed here, since only an empty text is expected.
    ASSERT_EQ(formatModelErrors(result.errors), "");
    ASSERT_EQ(result.run.problems.size(), 1u);
    const ProblemInput& p = result.run.problems.front();
    // units = "SI" becomes unit flag 2, and the two counts come from the lengths of the sections
    // and crossSections arrays.
    EXPECT_EQ(p.control.unitFlag, 2);
    EXPECT_EQ(p.control.wallSectionCount, 1);
    EXPECT_EQ(p.control.crossSectionCount, 1);
    // The base model gives none of these wall fields, so 100 iterations, a tolerance of 1.0e-5 and
    // a deflection of 0.5 are defaults filled in by the reader.
    EXPECT_EQ(p.wall.maxIterations, 100);
    EXPECT_EQ(p.wall.closureTolerance, 1.0e-5);
    EXPECT_EQ(p.wall.maxDeflection, 0.5);
    EXPECT_EQ(p.continuationCode, 0);
    // E I of an SI section takes I in mm^4, as the deck reader does.
    EXPECT_EQ(p.crossSections.front().EItop, 2.0e8 * (1.0e8 / 999999995904.0));  // 1.0E12 in single precision
}

TEST(ModelFile, QuantitiesWithUnitsAreConvertedToTheFieldsDefaultUnit) {
    const std::string model = std::string(baseModel) + R"(
[[tieBacks]]
depth = "150 cm"
area = "4.2 cm2"
modulus = "195 GPa"
unbondedLength = "23 ft"
angle = "0.25 rad"
spacing = "8 ft"
prestress = "30 kip"
)";
    const ModelReadResult result = readModel(model, "wall.toml");
    ASSERT_EQ(formatModelErrors(result.errors), "");
    const TieBack& t = result.run.problems.front().tieBacks.front();
    // Each quantity comes out in its field's SI default: 150 cm as 1.5 m, 4.2 cm2 as 4.2e-4 m2,
    // 195 GPa as 1.95e8 kN/m2, feet as metres, radians as degrees and kip as kN. EXPECT_DOUBLE_EQ
    // allows four units in the last place, since the English units pass through SI factors.
    EXPECT_DOUBLE_EQ(t.depth, 1.5);
    EXPECT_DOUBLE_EQ(t.area, 4.2e-4);
    EXPECT_DOUBLE_EQ(t.modulus, 1.95e8);
    EXPECT_DOUBLE_EQ(t.unbondedLength, 23 * 0.3048);
    EXPECT_DOUBLE_EQ(t.angle, 0.25 * 180.0 / 3.14159265358979323846);
    EXPECT_DOUBLE_EQ(t.spacing, 2.4384);
    EXPECT_DOUBLE_EQ(t.prestress, 30 * 4.4482216152605);
}

TEST(ModelFile, UnitsOfOneSystemConvertByTheirExactRatio) {
    // One tie-back field given in a unit of the problem's own system reads as the exact ratio
    // would give it, without the detour through SI ("10 ft" through metres is 120.00000000000001 in).
    struct Case {
        const char* units;
        const char* field;
        const char* text;
        // A pointer to the TieBack member under test, so one loop can check every field.
        double TieBack::*member;
        double expected;
    };
    const Case cases[] = {
        {"English", "depth", "120 in", &TieBack::depth, 10.0},
        {"English", "depth", "10 ft", &TieBack::depth, 10.0},
        {"English", "spacing", "4 yd", &TieBack::spacing, 12.0},
        {"English", "area", "1 ft2", &TieBack::area, 144.0},
        {"English", "modulus", "29000 ksi", &TieBack::modulus, 29.0e6},
        {"English", "modulus", "144 psf", &TieBack::modulus, 1.0},
        {"English", "modulus", "1 ksf", &TieBack::modulus, 1000.0 / 144.0},
        {"English", "prestress", "30 kip", &TieBack::prestress, 30000.0},
        {"English", "prestress", "0.3 kips", &TieBack::prestress, 300.0},
        {"SI", "depth", "1500 mm", &TieBack::depth, 1.5},
        {"SI", "depth", "1 mm", &TieBack::depth, 0.001},
        {"SI", "spacing", "0.7 km", &TieBack::spacing, 700.0},
        {"SI", "area", "300 mm2", &TieBack::area, 3.0e-4},
        {"SI", "modulus", "195 GPa", &TieBack::modulus, 1.95e8},
        {"SI", "modulus", "0.2 MPa", &TieBack::modulus, 200.0},
        {"SI", "prestress", "0.25 MN", &TieBack::prestress, 250.0},
        {"SI", "prestress", "25000 N", &TieBack::prestress, 25.0},
        // Across the systems the conversion goes through SI.
        {"SI", "depth", "10 ft", &TieBack::depth, 3.048},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.units) + " " + c.field + " = " + c.text);
        std::string model = baseModel;
        // The wall is made English and kept consistent: 10 increments of 24 in make 240 in, the 20
        // ft of the section bottom.
        if (c.units == std::string("English")) {  // a wall of 20 ft
            model = withReplaced(model, "units = \"SI\"", "units = \"English\"");
            model = withReplaced(model, "incrementLength = 0.5", "incrementLength = 24");
            model = withReplaced(model, "bottom = 5.0", "bottom = 20.0");
        }
        // Every tie-back field starts as 1, so the model stays valid whichever field a case
        // changes.
        model += "[[tieBacks]]\ndepth = 1\narea = 1\nmodulus = 1\nunbondedLength = 1\nspacing = 1\nprestress = 1\n";
        // The newline on each side matches only a whole line of the form 'field = 1', so the field
        // name cannot match inside another field's line.
        model = withReplaced(model, std::string("\n") + c.field + " = 1\n",
                             std::string("\n") + c.field + " = \"" + c.text + "\"\n");
        const ModelReadResult result = readModel(model, "wall.toml");
        ASSERT_EQ(formatModelErrors(result.errors), "");
        // EXPECT_EQ demands the exact double. The English defaults are feet for depth and spacing,
        // square inches for area, lb/in2 for modulus and pounds for prestress, so 1 ksf gives
        // 1000/144 and 0.3 kips gives 300. The SI defaults are m, m2, kN/m2 and kN.
        EXPECT_EQ(result.run.problems.front().tieBacks.front().*c.member, c.expected);
    }
}

TEST(ModelFile, CapacitiesAreReadWrittenAndHandedBesideTheDeck) {
    std::string model = withReplaced(baseModel, "E = 2.0e8\n",
                                     "E = 2.0e8\ndesignStrength = \"355 MPa\"\nsectionModulus = \"2500 cm3\"\n");
    // Only the first tie-back gives a capacity, so the second one comes out as an empty optional.
    model += "[[tieBacks]]\ndepth = 1\narea = 1\nmodulus = 1\nunbondedLength = 1\nspacing = 1\ncapacity = \"0.5 MN\"\n"
             "[[tieBacks]]\ndepth = 2\narea = 1\nmodulus = 1\nunbondedLength = 1\nspacing = 1\n";
    const ModelReadResult result = readModel(model, "wall.toml");
    ASSERT_EQ(formatModelErrors(result.errors), "");
    const std::vector<GivenCapacities> given = givenCapacities(result.run);
    ASSERT_EQ(given.size(), 1u);
    ASSERT_EQ(given[0].crossSections.size(), 1u);
    const SectionCapacityInput& section = given[0].crossSections[0];
    // 355 MPa reads as 355000 kN/m2 and 2500 cm3 as 2.5e6, that is, mm3. partialFactor and
    // momentCapacity are not given and stay empty.
    EXPECT_EQ(section.designStrength, 355000.0);
    EXPECT_EQ(section.sectionModulus, 2.5e6);
    EXPECT_FALSE(section.partialFactor);
    EXPECT_FALSE(section.momentCapacity);
    ASSERT_EQ(given[0].tieBacks.size(), 2u);
    EXPECT_EQ(given[0].tieBacks[0], 500.0);
    EXPECT_FALSE(given[0].tieBacks[1]);

    // The model file keeps them; the deck has no field for them.
    const std::string written = writeModel(result.run);
    EXPECT_NE(written.find("designStrength = 355000.0"), std::string::npos) << written;
    EXPECT_NE(written.find("capacity = 500.0"), std::string::npos) << written;
    const ModelReadResult again = readModel(written, "again.toml");
    ASSERT_EQ(formatModelErrors(again.errors), "");
    EXPECT_EQ(givenCapacities(again.run)[0].crossSections[0].sectionModulus, 2.5e6);
    // The deck written from the model read back equals the first deck, and a deck read back holds
    // no tie-back capacity. The capacities therefore travel only through the model file and
    // givenCapacities.
    EXPECT_EQ(writeDeck(again.run), writeDeck(result.run));
    const auto deck = readDeck(writeDeck(result.run), "wall.dat");
    ASSERT_TRUE(deck);
    EXPECT_FALSE(deck->problems.front().tieBacks.front().capacity);

    EXPECT_EQ(messagesOf(withReplaced(model, "capacity = \"0.5 MN\"", "capacity = -3")),
              "wall.toml: tieBacks[1].capacity, line 30: expected a value above 0, found -3\n");
}

TEST(ModelFile, AnalysisChoicesAreReadWrittenAndHandedBesideTheDeck) {
    // Left out, they are absent: the run keeps its own choices.
    const ModelReadResult plain = readModel(baseModel, "wall.toml");
    ASSERT_EQ(formatModelErrors(plain.errors), "");
    // With neither field given, both are empty and writeModel leaves them out.
    EXPECT_FALSE(plain.run.problems.front().curves);
    EXPECT_FALSE(plain.run.problems.front().softClayJ);
    EXPECT_EQ(writeModel(plain.run).find("softClayJ"), std::string::npos);
    EXPECT_EQ(writeModel(plain.run).find("curves ="), std::string::npos);

    const std::string model =
        withReplaced(baseModel, "pyCurves = 0\n", "pyCurves = 0\ncurves = \"every-station\"\nsoftClayJ = 0.25\n");
    const ModelReadResult result = readModel(model, "wall.toml");
    ASSERT_EQ(formatModelErrors(result.errors), "");
    const std::vector<GivenCapacities> given = givenCapacities(result.run);
    ASSERT_EQ(given.size(), 1u);
    EXPECT_EQ(given[0].curves, CurveDensity::everyStation);
    EXPECT_EQ(given[0].softClayJ, 0.25);

    // The model file keeps them; the deck has no field for them and stays as it was.
    const std::string written = writeModel(result.run);
    EXPECT_NE(written.find("curves = \"every-station\""), std::string::npos) << written;
    EXPECT_NE(written.find("softClayJ = 0.25"), std::string::npos) << written;
    const ModelReadResult again = readModel(written, "again.toml");
    ASSERT_EQ(formatModelErrors(again.errors), "");
    EXPECT_EQ(again.run.problems.front().curves, CurveDensity::everyStation);
    EXPECT_EQ(again.run.problems.front().softClayJ, 0.25);
    // Only the model file changes: the deck is the same as without the two fields.
    EXPECT_EQ(writeDeck(result.run), writeDeck(plain.run));
    const ModelReadResult perLayer = readModel(withReplaced(model, "every-station", "per-layer"), "wall.toml");
    ASSERT_EQ(formatModelErrors(perLayer.errors), "");
    EXPECT_EQ(givenCapacities(perLayer.run)[0].curves, CurveDensity::perLayer);
    EXPECT_NE(writeModel(perLayer.run).find("curves = \"per-layer\""), std::string::npos);

    struct Case {
        const char* from;
        const char* to;
        const char* expected;
    };
    // softClayJ must lie from 0.25 to 0.5, its lower end included, as the valid model shows.
    // curves takes only the two names, and a number or other text is refused with the value found.
    const Case cases[] = {
        {"softClayJ = 0.25", "softClayJ = 0.2",
         "wall.toml: options.softClayJ, line 8: expected from 0.25 to 0.5, found 0.2\n"},
        {"softClayJ = 0.25", "softClayJ = 0.75",
         "wall.toml: options.softClayJ, line 8: expected from 0.25 to 0.5, found 0.75\n"},
        {"softClayJ = 0.25", "softClayJ = \"half\"",
         "wall.toml: options.softClayJ, line 8: expected a number, found \"half\"\n"},
        {"\"every-station\"", "\"everywhere\"",
         "wall.toml: options.curves, line 7: expected \"every-station\" or \"per-layer\", found \"everywhere\"\n"},
        {"\"every-station\"", "1",
         "wall.toml: options.curves, line 7: expected \"every-station\" or \"per-layer\", found 1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        EXPECT_EQ(messagesOf(withReplaced(model, c.from, c.to)), c.expected);
    }
}

TEST(ModelFile, EnglishDepthsAreInFeetAndSurchargeLengthsOfSIProblemsInMillimetres) {
    std::string model = withReplaced(baseModel, "units = \"SI\"", "units = \"English\"");
    model = withReplaced(model, "increments = 10", "increments = 60");
    model = withReplaced(model, "incrementLength = 0.5", "incrementLength = \"0.5 ft\"");
    model = withReplaced(model, "bottom = 5.0", "bottom = \"360 in\"");
    const ModelReadResult result = readModel(model, "wall.toml");
    ASSERT_EQ(formatModelErrors(result.errors), "");
    // English increment lengths are in inches and section depths in feet: '0.5 ft' reads as 6.0
    // and '360 in' as 30.0, so 60 increments of 6 in span the 30 ft wall.
    EXPECT_DOUBLE_EQ(result.run.problems.front().wall.incrementLength, 6.0);
    EXPECT_DOUBLE_EQ(result.run.problems.front().wallSections.front().bottom, 30.0);
}

TEST(ModelFile, FaultsNameTheFieldPathTheLineAndTheValue) {
    const std::string staged = R"([[stages]]
units = "SI"
[stages.options]
earthPressure = 0
pyCurves = 0
[stages.wall]
increments = 10
incrementLength = 0.5
excavationDepth = 2.0
width = 1.0
[[stages]]
units = "SI"
[stages.options]
earthPressure = 0
pyCurves = 0
[stages.wall]
increments = 24
incrementLength = 0.5
excavationDepth = 2.0
width = 1.0
[[stages.sections]]
top = 0.0
bottom = 12.0
crossSection = 1
[[stages.crossSections]]
I = 1.0e8
E = 2.0e8
[[stages.tieBacks]]
depth = "12.5 m"
area = 4.2e-4
modulus = 1.95e8
unbondedLength = 7.0
spacing = 2.0
)";
    struct Case {
        const char* name;
        std::string model;
        std::string expected;
    };
    // Each case holds a whole model and the full expected text. An empty text means that the model
    // reads without a fault.
    const Case cases[] = {
        {"tie-back below the tip", staged,
         "wall.toml: stages[2].tieBacks[1].depth, line 29: below the tip of the wall (12.0 m)\n"},
        {"misspelt field", withReplaced(baseModel, "width = 1.0", "widht = 1.0"),
         "wall.toml: wall.width, line 8: missing: width of wall the analysis represents; tie-backs are scaled to it\n"
         "wall.toml: wall.widht, line 12: unknown field 'widht'; did you mean 'width'?\n"},
        {"misspelt field of a tie-back", withReplaced(staged, "spacing = 2.0", "spacing = 2.0\nprestres = 50.0"),
         "wall.toml: stages[2].tieBacks[1].prestres, line 34: unknown field 'prestres'; did you mean 'prestress'?\n"},
        {"field far from every known one", withReplaced(baseModel, "width = 1.0", "width = 1.0\nthickness = 1.0"),
         "wall.toml: wall.thickness, line 13: unknown field 'thickness'\n"},
        {"moment of inertia meant in m4", withReplaced(baseModel, "I = 1.0e8", "I = 3.0e-4"),
         "wall.toml: crossSections[1].I, line 20: I = 3.0e-4: as mm4 this is no real section; did you mean "
         "\"3.0e-4 m4\"?\n"},
        {"modulus meant in GPa", withReplaced(baseModel, "E = 2.0e8", "E = 200"),
         "wall.toml: crossSections[1].E, line 21: E = 200: as kN/m2 this is no real modulus; did you mean "
         "\"200 GPa\"?\n"},
        {"modulus meant in ksi", withReplaced(withReplaced(baseModel, "units = \"SI\"", "units = \"English\""),
                                              "E = 2.0e8", "E = 29000"),
         "wall.toml: crossSections[1].E, line 21: E = 29000: as lb/in2 this is no real modulus; did you mean "
         "\"29000 ksi\"?\n"},
        {"surcharge distance meant in m", withReplaced(std::string(baseModel) + R"(
[earthPressure]
freeHeight = 2.0
WA = 1.0
WP = 1.0
[water]
backfill = 20.0
excavation = 20.0
[[surcharges]]
kind = 2
load = 10.0
horizontalDistance = 1.5
)", "earthPressure = 0", "earthPressure = 2"),
         "wall.toml: surcharges[1].horizontalDistance, line 33: horizontalDistance = 1.5: as mm this is no real "
         "distance; did you mean \"1.5 m\"?\n"},
        {"unit of another kind", withReplaced(baseModel, "excavationDepth = 2.0", "excavationDepth = \"2 kN\""),
         "wall.toml: wall.excavationDepth, line 11: expected a length (such as m), found \"2 kN\"\n"},
        {"unknown unit", withReplaced(baseModel, "excavationDepth = 2.0", "excavationDepth = \"2 metres\""),
         "wall.toml: wall.excavationDepth, line 11: unknown unit 'metres' in \"2 metres\"\n"},
        {"text where a number belongs", withReplaced(baseModel, "excavationDepth = 2.0", "excavationDepth = \"deep\""),
         "wall.toml: wall.excavationDepth, line 11: expected a number (in m) or a length with its unit such as "
         "\"1.5 m\", found \"deep\"\n"},
        {"real where an integer belongs", withReplaced(baseModel, "increments = 10", "increments = 10.5"),
         "wall.toml: wall.increments, line 9: expected an integer, found 10.5\n"},
        {"value below its limit", withReplaced(baseModel, "increments = 10", "increments = 0"),
         "wall.toml: wall.increments, line 9: expected from 1 to 1000000, found 0\n"},
        {"length that must be positive", withReplaced(baseModel, "incrementLength = 0.5", "incrementLength = -0.5"),
         "wall.toml: wall.incrementLength, line 10: expected a value above 0, found -0.5\n"},
        {"infinite value", withReplaced(baseModel, "incrementLength = 0.5", "incrementLength = inf"),
         "wall.toml: wall.incrementLength, line 10: expected a finite number, found inf\n"},
        {"no unit system", withReplaced(baseModel, "units = \"SI\"\n", ""),
         "wall.toml: units, line 1: missing: the unit system, \"SI\" or \"English\"\n"},
        {"unknown unit system", withReplaced(baseModel, "units = \"SI\"", "units = \"metric\""),
         "wall.toml: units, line 2: expected \"SI\" or \"English\", found \"metric\"\n"},
        {"cross section that does not exist", withReplaced(baseModel, "crossSection = 1", "crossSection = 2"),
         "wall.toml: sections[1].crossSection, line 17: names cross section 2, but there are 1\n"},
        {"records the options do not read", std::string(baseModel) + "\n[soil]\nloading = 1\n",
         "wall.toml: soil, line 23: given, but not read: neither earthPressure >= 2 nor pyCurves = 2 (or the wall "
         "has no sections)\n"},
        {"title over 70 characters", withReplaced(baseModel, "SMALL WALL", std::string(71, 'T')),
         "wall.toml: title, line 1: expected at most 70 characters, found 71\n"},
        {"p-y point of one value", withReplaced(std::string(baseModel) + R"(
[[pyCurves]]
station = 6
points = [[0.0, 0.0], [0.1, "5 kN/m"], [0.2]]
)", "pyCurves = 0", "pyCurves = 1"),
         "wall.toml: pyCurves[1].points[3], line 25: expected a row [y, p], found an array\n"},
        {"p-y curves the options do not read", withReplaced(std::string(baseModel) + R"(
[[pyCurves]]
station = 6
points = [[0.0, 0.0], [0.1, "5 kN/m"]]
)", "pyCurves = 0", "pyCurves = 3"),
         "wall.toml: pyCurves, line 23: given, but not read: pyCurves is not 0, 1 or 2, or earthPressure = 4 puts "
         "its own curves in their place\n"},
        {"a letter beyond ASCII outside quotes", withReplaced(baseModel, "units = \"SI\"", "units = \"SI\" \u00e9"),
         "wall.toml: line 2: a character outside quotes and comments that is not ASCII: names and numbers are "
         "written in ASCII\n"},
        {"a letter beyond ASCII in a multi-line basic string",
         withReplaced(baseModel, "\"SMALL WALL\"", "\"\"\"SMALL \\\n  \u00a1WALL\"\"\""),
         "wall.toml: line 2: a character outside quotes and comments that is not ASCII: names and numbers are "
         "written in ASCII\n"},
        {"letters beyond ASCII in quotes and comments", withReplaced(baseModel, "SMALL WALL", "CAF\u00c9 \u00b0\" # m\u00b3 \u00e9 \""),
         ""},
        {"load beyond the station table", std::string(baseModel) + "\n[[loads]]\nfrom = 12\nto = 14\nq = 5.0\n",
         "wall.toml: loads[1].to, line 25: expected a station from -3 to 13 (the tip is station 10), found 14\n"},
        {"strip surcharge with a unit of force", withReplaced(std::string(baseModel) + R"(
[earthPressure]
freeHeight = 2.0
WA = 1.0
WP = 1.0
[water]
backfill = 20.0
excavation = 20.0
[[surcharges]]
kind = 3
load = "20 kN"
)", "earthPressure = 0", "earthPressure = 2"),
         "wall.toml: surcharges[1].load, line 32: expected a stress (such as kN/m2), found \"20 kN\"\n"},
        {"a TOML syntax fault", withReplaced(baseModel, "increments = 10", "increments = = 10"),
         "wall.toml: line 9: Error while parsing value: could not determine value type\n"},
    };
    // Messages name the dotted field path with 1-based array indices, the line and the value as
    // written. A misspelt field gives both a missing-field message, at the line of its table, and
    // an unknown-field message with the nearest known name. 'thickness' is far from every known
    // name and gets no suggestion.
    for (const Case& c : cases) {
        // Plain numbers are read in the field's default unit. A value far outside any real
        // section, such as I = 3.0e-4 read as mm4 or E = 200 read as kN/m2, is refused with the
        // unit that the message suggests.
        SCOPED_TRACE(c.name);
        // Load stations may run from -3 to 13 when the tip is station 10. A syntax fault passes on
        // the TOML parser's own text with its line.
        EXPECT_EQ(messagesOf(c.model), c.expected);
    }
}

TEST(ModelFile, ReferenceAndSchemaInDocsAreTheGeneratedOnes) {
    // The docs directory is taken as the sibling of the examples directory. Each file must equal
    // exactly what modelReference and modelJsonSchema generate now.
    const std::filesystem::path docs = std::filesystem::path(KESTRO_EXAMPLES_DIR).parent_path() / "docs";
    EXPECT_TRUE(testing::readFile(docs / "model-reference.md") == modelReference())
        << "regenerate: kestro model-reference > docs/model-reference.md";
    EXPECT_TRUE(testing::readFile(docs / "model.schema.json") == modelJsonSchema())
        << "regenerate: kestro model-schema > docs/model.schema.json";
}

TEST(ModelFile, NoFaultOfTheInputCrashesTheReader) {
    // Cut the base model after every character: each prefix reads or is refused with messages.
    const std::string model = std::string(baseModel) + "[[tieBacks]]\ndepth = \"1 m\"\n";
    // Every prefix is read, from the empty text to the whole model, so the cuts fall inside keys,
    // strings and the quantity '1 m'. Each read must return, with or without messages.
    for (std::size_t length = 0; length <= model.size(); ++length) {
        const ModelReadResult result = readModel(model.substr(0, length), "wall.toml");
        if (result.errors.empty()) {
            // A prefix read without faults must still give a deck with some text.
            EXPECT_FALSE(writeDeck(result.run).empty());
        }
    }
}

}  // namespace
}  // namespace kestro::input
