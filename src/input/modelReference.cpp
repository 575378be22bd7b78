// The reference of the model file in Markdown and its JSON Schema, both written from the field table.
#include "input/modelFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <numeric>
#include <optional>
#include <set>
#include <sstream>

#include <toml++/toml.h>

#include "input/deckDocument.h"
#include "input/modelFields.h"
#include "input/modelNesting.h"
#include "input/nearestName.h"
#include "input/unitTraps.h"
#include "model/problemData.h"
#include "model/stiffnessAndLoad.h"

namespace kestro::input {

using namespace modelfile;

namespace {

// Builds the unit cell of a field from defaultUnit as the English default unit, a slash, then the
// SI one. A stress field, for instance, gives "lb/in2 / kN/m2" and a depth field gives "ft / m". A
// field whose quantity has no English default unit gets an empty cell, so plain numbers show no
// unit.
std::string unitColumn(const FieldInfo& f) {
    // A rows field has one unit per column. Each column is listed by name, with its units added
    // only when it has any, and entries are separated by "; ". So a length column named d and a
    // plain-number column named n give "d: in / m; n".
    if (f.kind == Kind::rows) {
        std::string text;
        for (const Column& c : f.columns) {
            const char* english = defaultUnit(c.quantity, UnitSystem::english);
            const char* si = defaultUnit(c.quantity, UnitSystem::si);
            text += (text.empty() ? "" : "; ") + std::string(c.name) +
                    (*english ? std::string(": ") + english + " / " + si : std::string());
        }
        return text;
    }
    const char* english = defaultUnit(f.quantity, UnitSystem::english);
    const char* si = defaultUnit(f.quantity, UnitSystem::si);
    // Checking the English unit alone is enough for the shown unit table, where each quantity's
    // English and SI defaults are either both empty or both set.
    if (*english == '\0') return "";
    return std::string(english) + " / " + si;
}

// The checks run in a fixed order, so a required field always reads "required" even when it has
// default text. Explicit default text beats every default derived from the kind. After that,
// tables and table arrays get an empty cell, rows get "none" and text gets "empty".
std::string defaultColumn(const FieldInfo& f) {
    if (f.required) return "required";
    if (!f.defaultText.empty()) return f.defaultText;
    if (f.kind == Kind::table || f.kind == Kind::tableArray) return "";
    if (f.kind == Kind::rows) return "none";
    if (f.kind == Kind::text) return "empty";
    // A number shows its default once when the two unit systems agree and as "English / SI"
    // otherwise, each value formatted by shown.
    if (f.englishDefault == f.siDefault) return shown(f.englishDefault);
    return shown(f.englishDefault) + " / " + shown(f.siDefault);
}

// Positive outranks nonzero, and both outrank the stored minimum and maximum, which are then not
// shown. With both bounds infinite the cell is empty, and with only the maximum infinite it reads
// ">= minimum". Any finite maximum gives "minimum to maximum".
std::string limitsColumn(const FieldInfo& f) {
    if (f.positive) return "> 0";
    if (f.nonzero) return "not 0";
    if (f.minimum == -infinity && f.maximum == infinity) return "";
    if (f.maximum == infinity) return ">= " + shown(f.minimum);
    return shown(f.minimum) + " to " + shown(f.maximum);
}

// Quotes text as a JSON string, escaping only double quotes and backslashes and copying every
// other character unchanged, so the text a"b becomes "a\"b".
std::string jsonString(const std::string& text) {
    std::string result = "\"";
    for (const char ch : text) {
        if (ch == '"' || ch == '\\') result += '\\';
        result += ch;
    }
    return result + "\"";
}

// A dimensionless quantity must be a plain JSON number. Any other quantity may also be a text with
// its unit, checked against the shared quantity definition that modelJsonSchema writes under
// $defs.
std::string schemaOfQuantity(Quantity q, const std::string& description, const std::string& indent) {
    if (q == Quantity::none) {
        return "{ \"type\": \"number\", \"description\": " + jsonString(description) + " }";
    }
    (void)indent;
    return "{ \"description\": " + jsonString(description) +
           ", \"oneOf\": [ { \"type\": \"number\" }, { \"$ref\": \"#/$defs/quantity\" } ] }";
}

// Writes one section's schema as a JSON object that rejects unknown keys, lists the required
// fields and gives one property per field, in table order. Nested tables are written inline by
// calling itself on the matching section of all, each level indented four spaces more. The whole
// tree below the top problem therefore ends up in a single definition.
std::string schemaOfSection(const SectionDoc& section, const std::vector<SectionDoc>& all, const std::string& indent) {
    std::map<std::string, std::string> none;
    std::string text = "{\n" + indent + "  \"type\": \"object\",\n" + indent +
                       "  \"description\": " + jsonString(section.meaning) + ",\n" + indent +
                       "  \"additionalProperties\": false,\n";
    std::string required;
    for (const FieldInfo& f : section.fields) {
        if (f.required) required += (required.empty() ? "" : ", ") + jsonString(f.key);
    }
    // An empty required array is left out rather than written.
    if (!required.empty()) text += indent + "  \"required\": [" + required + "],\n";
    text += indent + "  \"properties\": {\n";
    // The separator goes before each property except the first, so the last property has no
    // trailing comma, which JSON does not allow.
    bool first = true;
    for (const FieldInfo& f : section.fields) {
        if (!first) text += ",\n";
        first = false;
        std::string value;
        // The reference's unit cell is appended in brackets, so a depth field's description ends
        // in "[ft / m]". Fields without units keep their bare meaning.
        const std::string meaning = f.meaning + (unitColumn(f).empty() ? std::string() : " [" + unitColumn(f) + "]");
        // Gives the path a nested section is filed under: the parent's path and a dot, then the
        // key, plus "[]" for a table array. At the top, whose path is empty, the key stands alone.
        // So a table array k in section a looks for "a.k[]", and at the top for "k[]".
        const std::string childPath =
            (section.path.empty() ? "" : section.path + ".") + f.key + (f.kind == Kind::tableArray ? "[]" : "");
        switch (f.kind) {
            case Kind::integer: value = "{ \"type\": \"integer\", \"description\": " + jsonString(meaning) + " }"; break;
            case Kind::real: value = schemaOfQuantity(f.quantity, meaning, indent); break;
            case Kind::text: value = "{ \"type\": \"string\", \"description\": " + jsonString(meaning) + " }"; break;
            // Each row is an array with exactly as many items as the field has columns, each a
            // number or a quantity text. The units of the columns are not checked per position.
            case Kind::rows:
                value = "{ \"type\": \"array\", \"description\": " + jsonString(meaning) +
                        ", \"items\": { \"type\": \"array\", \"minItems\": " + std::to_string(f.columns.size()) +
                        ", \"maxItems\": " + std::to_string(f.columns.size()) +
                        ", \"items\": { \"oneOf\": [ { \"type\": \"number\" }, { \"$ref\": \"#/$defs/quantity\" } ] } } }";
                break;
            case Kind::table:
            case Kind::tableArray: {
                // When no section has the child's path, the field still validates as any object,
                // without its contents being checked.
                const auto child = std::find_if(all.begin(), all.end(), [&](const SectionDoc& s) {
                    return s.path == childPath;
                });
                const std::string inner =
                    child == all.end() ? "{ \"type\": \"object\" }" : schemaOfSection(*child, all, indent + "    ");
                // A table is the section's object itself, while a table array is a list of such
                // objects.
                value = f.kind == Kind::table ? inner : "{ \"type\": \"array\", \"items\": " + inner + " }";
                break;
            }
        }
        text += indent + "    " + jsonString(f.key) + ": " + value;
    }
    // Closes the properties and the object at the caller's indent, with no newline after the final
    // brace, so the caller can follow it with a comma.
    return text + "\n" + indent + "  }\n" + indent + "}";
}

}  // namespace

// Assembles the Markdown reference: a fixed introduction and method description, then, for each
// documented section, a heading, its meaning and a table of its fields. The unit, limit and
// default cells come from the helpers above. The top problem has an empty path and is headed "The
// problem", while every other section is headed by its dotted path.
std::string modelReference() {
    std::string text =
        "# Model file reference\n\n"
        "<!-- Generated from the field table of src/input/modelFields.cpp by `kestro model-reference`; "
        "a test keeps it current. -->\n\n"
        "A model file is a TOML file that holds the same input as an input data file, with named sections "
        "and fields. `kestro model.toml` analyses it exactly as the equivalent deck; `kestro convert IN OUT` "
        "converts between the two (by extension). Comments start with `#`.\n\n"
        "Every quantity may be a bare number, taken in the default unit of its field for the unit system of "
        "the problem (English / SI in the tables below), or a text with its unit: `depth = \"1.5 m\"`, "
        "`spacing = \"8 ft\"`, `strength = \"50 kPa\"`, `unitWeight = \"18 kN/m3\"`. Units: m, mm, cm, km, in, "
        "ft, yd; N, kN, MN, lb, lbf, kip; Pa, kPa, MPa, GPa, psi, ksi, psf, ksf, pcf, pci, plf, klf; deg, rad; "
        "joined with `*` and `/` and powers written `m2` or `m^2`.\n\n"
        "A file holds one problem at its top, or a staged run as `[[stages]]` (each stage a complete "
        "problem), or a problem followed by its long-term companion as `[[problems]]`. The counts of the "
        "deck follow from the lengths of the lists. Errors name the field path, arrays counted from 1 "
        "(`stages[2].tieBacks[1].depth, line 48: below the tip of the wall (12.0 m)`).\n"
        "\n## The method\n\n"
        "**Earth pressure coefficients.** Each layer's active coefficient is Rankine's, Ka = tan^2(45 - phi/2), "
        "with no wall friction (a smooth wall). Under a sloping backfill (`earthPressure.backfillSlope` beta "
        "< phi) it is Ka = cos beta (cos beta - sqrt(cos^2 beta - cos^2 phi)) / (cos beta + sqrt(cos^2 beta - "
        "cos^2 phi)); a slope as steep as phi keeps the level value and is warned of. The passive coefficient "
        "is Rankine's for level ground, Kp = tan^2(45 + phi/2), and the at-rest one K0 = 1 - sin phi; neither "
        "takes wall friction or slope. Cohesion reduces the active pressure by 2 c sqrt(Ka) and raises the "
        "passive one by 2 c sqrt(Kp); a negative active pressure is cut to zero (a tension crack). A layer's "
        "`coefficient` above 0 replaces Ka, without the cohesion term. The excavation slope is shown and "
        "not used.\n\n"
        "**Drained and undrained layers.** A drained layer (sand, silt and rock by default, or any layer with "
        "`drainage = \"drained\"`) takes effective stress below the backfill water table, and its pore water "
        "u = gamma_w (z - z_w) acts on the wall in full. An undrained layer (the clays by default, or "
        "`drainage = \"undrained\"`) carries its water in its total stress: right for an undrained strength "
        "(phi = 0, Ka = 1), wrong for drained parameters (c', phi' > 0), which would see the water multiplied by "
        "Ka; a clay below the water table given a friction angle without `drainage` is warned of. The water in "
        "front of the wall, below `water.excavation`, is taken off the driving pressure. The results' "
        "`drivingPressure` shows the water on each side (`waterBackfill`, `waterExcavation`), the earth "
        "pressure and the total, whatever the layer. `water.flag` = 1 carries the pore water of drained layers "
        "in the driving pressure also where the backfill water table lies below the excavation level; with 0 "
        "it is carried only where the water table lies above it.\n\n"
        "**The retained soil.** With `earthPressure = 4` (the default of a model file where p-y curves are "
        "generated) the soil above the excavation is a spring at every station: it loads the wall with the "
        "at-rest pressure, relaxes to the active pressure as the wall moves towards the excavation, and "
        "resists up to the passive pressure as it moves back. A prestressed tie-back then keeps what the soil "
        "allows: the anchored wall of 6 m in sand over stiff clay (water 4 m down, a tie-back at 1.5 m, 15 "
        "degrees, 2.5 m centres) locked off at 150 kN keeps 153 kN, and at 250 kN 243 kN. With "
        "`earthPressure = 2` (the deck's usual choice, which `kestro convert` writes explicitly) that soil is a "
        "load only, active pressure with water and surcharges: it cannot push back, and the same anchor ends "
        "at 107 kN (250 kN at 134; prestresses of 50 to 200 kN end at 76 to 121 kN); a model file whose "
        "prestressed tie-backs lose load on it is warned of, with the "
        "anchor force against the prestress. Options 3 and 5 replace the active pressure above the excavation "
        "by apparent pressure diagrams, also as loads. In a model file the station at the excavation level, "
        "which has no curve, keeps its driving load (a deck's option 4 leaves it without either).\n\n"
        "**The excavation level** is `wall.excavationDepth`; `earthPressure.freeHeight` follows it unless "
        "given, and where both are given and differ the run warns: the driving pressure would take one level "
        "and the soil resistance the other.\n\n"
        "**Tie-backs** act at the station nearest to their depth; the report of a model file says where one "
        "is moved to, and the results keep both depths. A tendon of area A, modulus E and free length L along "
        "its axis, inclined at alpha, is a horizontal spring of A E cos^2(alpha) / L per anchor spacing: a "
        "horizontal movement d of its head stretches it by d cos(alpha), and the force this makes acts at "
        "alpha. A deck takes A E cos(alpha) / L (3.5 % stiffer at 15 degrees, 15 % at 30, 41 % at 45); "
        "`options.tieBackStiffness = \"cos\"` keeps that rule, and `kestro convert` writes it for a deck with "
        "inclined tie-backs. The prestress P acts on the wall as P cos(alpha), and the anchor force is the "
        "horizontal force over cos(alpha).\n\n"
        "**Driving force**, in the summary, is the driving pressure of the profile integrated over the depth "
        "of the wall: earth and water pressure and surcharges, as loads on the width WA above the excavation "
        "and WP below it, in force per width of the results.\n";
    for (const SectionDoc& section : sectionDocs()) {
        text += "\n## " + (section.path.empty() ? std::string("The problem") : "`" + section.path + "`") + "\n\n";
        text += std::string(section.meaning) + "\n\n";
        text += "| Field | Meaning | Unit (English / SI) | Limits | Default |\n";
        text += "|---|---|---|---|---|\n";
        for (const FieldInfo& f : section.fields) {
            std::string key = std::string("`") + f.key + "`";
            // Tables and table arrays are named as their TOML headers, [key] and [[key]], which
            // shows the reader how to write them.
            if (f.kind == Kind::table) key = std::string("`[") + f.key + "]`";
            if (f.kind == Kind::tableArray) key = std::string("`[[") + f.key + "]]`";
            text += "| " + key + " | " + f.meaning + " | " + unitColumn(f) + " | " + limitsColumn(f) + " | " +
                    defaultColumn(f) + " |\n";
        }
    }
    return text;
}

// Assembles the JSON Schema. The top problem section is written into $defs as problem, with every
// nested section inlined. The document accepts one of three shapes: that problem alone, an object
// holding only a non-empty stages list of problems, or an object holding only a non-empty problems
// list.
std::string modelJsonSchema() {
    const std::vector<SectionDoc> sections = sectionDocs();
    // front requires sectionDocs to return at least one section, and the schema takes the first
    // one as the section at the top of the file.
    const SectionDoc& problem = sections.front();
    // The quantity pattern is escaped twice, once for C++ and once for JSON: the four backslashes
    // before s in the source become two in the JSON text and one, the whitespace class, in the
    // pattern. It accepts an optional sign, digits and dots, an optional exponent, then letters,
    // digits, *, /, ^ and spaces. So "1.5 m" and "18 kN/m3" match, but unit names are not checked
    // here.
    std::string text = "{\n"
                       "  \"$schema\": \"https://json-schema.org/draft/2020-12/schema\",\n"
                       "  \"$id\": \"https://kestro.example/model.schema.json\",\n"
                       "  \"title\": \"Kestro model file\",\n"
                       "  \"description\": \"Generated from the field table of the model reader; see "
                       "docs/model-reference.md.\",\n"
                       "  \"$defs\": {\n"
                       "    \"quantity\": { \"type\": \"string\", \"pattern\": "
                       "\"^\\\\s*[-+]?[0-9.]+([eE][-+]?[0-9]+)?\\\\s*[A-Za-z0-9*/^ ]*$\", \"description\": \"a "
                       "number and its unit, such as \\\"1.5 m\\\"\" },\n"
                       "    \"problem\": " +
                       schemaOfSection(problem, sections, "    ") +
                       "\n  },\n"
                       "  \"oneOf\": [\n"
                       "    { \"$ref\": \"#/$defs/problem\" },\n"
                       "    { \"type\": \"object\", \"additionalProperties\": false, \"required\": [\"stages\"], "
                       "\"properties\": { \"stages\": { \"type\": \"array\", \"minItems\": 1, \"items\": { \"$ref\": "
                       "\"#/$defs/problem\" } } } },\n"
                       "    { \"type\": \"object\", \"additionalProperties\": false, \"required\": [\"problems\"], "
                       "\"properties\": { \"problems\": { \"type\": \"array\", \"minItems\": 1, \"items\": { "
                       "\"$ref\": \"#/$defs/problem\" } } } }\n"
                       "  ]\n"
                       "}\n";
    return text;
}

}  // namespace kestro::input
