// The echo of the cross sections: each block as read, their properties and their moment-curvature tables.
#include "output/crossSectionEcho.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <string_view>

#include "report/lineWriter.h"
#include "report/pieceWriters.h"
#include "report/unitLabels.h"

namespace kestro {
namespace {

using input::userEIType;
using report::formatLine;
using report::UnitLabels;
using report::writeLine;

// ---------------------------------------------------------------------------------------------
// Codes of the input

enum class ElasticShape { general, circularPipe, rectangularPipe, iSection, hSection, rolledShape, sheetPiling };

// Shape codes outside 0 ... 6 are described as a general section.
ElasticShape elasticShapeOf(int code) {
    // Codes 0 to 6 map onto the enumerators in their declaration order, so 0 is general and 6 is
    // sheet piling; a code such as 9 or -1 falls back to general.
    return code >= 0 && code <= 6 ? static_cast<ElasticShape>(code) : ElasticShape::general;
}

// The enumerators start at 1 and count up in declaration order, so an input code equals its
// enumerator's value: 7 is steel pipe and 10 is user-defined EI. The range tests below compare
// these values, so the order matters.
enum class NonlinearType {
    rectangularConcrete = 1,
    roundConcrete,
    casedShaft,
    roundPrestressed,
    squarePrestressed,
    octagonalPrestressed,
    steelPipe,
    steelHOrI,
    steelRolled,
    userEI,
};

// Types outside 1 ... 10 are rejected when the section is read.
NonlinearType nonlinearTypeOf(int code) { return static_cast<NonlinearType>(code); }

// Relies on the declaration order: rectangular concrete, round concrete and the cased shaft are
// the three types at or below the cased shaft.
bool isConcrete(NonlinearType t) { return t <= NonlinearType::casedShaft; }
// Round, square and octagonal prestressed piles are the three consecutive types 4 to 6.
bool isPrestressed(NonlinearType t) {
    return t >= NonlinearType::roundPrestressed && t <= NonlinearType::octagonalPrestressed;
}

// none is 0, so pipe, H-or-I and rolled take the values 1 to 3; steelSectionOf casts the
// embedded-steel kind straight to this enum on that basis.
enum class SteelSection { none, pipe, hOrI, rolled };

// The steel section of a steel pile, or the one embedded in a cased shaft (kinds outside 1 ... 3:
// none).
SteelSection steelSectionOf(NonlinearType type, int embeddedKind) {
    // A steel pile's section follows from its type alone. Only the cased shaft looks at the
    // embedded kind. Every other type gets none, so describeSteel prints nothing for it.
    switch (type) {
        case NonlinearType::steelPipe: return SteelSection::pipe;
        case NonlinearType::steelHOrI: return SteelSection::hOrI;
        case NonlinearType::steelRolled: return SteelSection::rolled;
        case NonlinearType::casedShaft:
            return embeddedKind >= 1 && embeddedKind <= 3 ? static_cast<SteelSection>(embeddedKind)
                                                          : SteelSection::none;
        default: return SteelSection::none;
    }
}

// Circular and rectangular are codes 0 and 1 as in the input; manual covers every other code.
enum class BarLayout { circular, rectangular, manual };

// Layout codes other than 0 and 1 are shown as a manual layout, which lists every bar in full.
BarLayout barLayoutOf(int code) {
    if (code == 0) return BarLayout::circular;
    if (code == 1) return BarLayout::rectangular;
    return BarLayout::manual;
}

// Rolled shapes above code 11 are pipes, described by diameter and thickness.
bool isRolledPipe(int aiscShape) { return aiscShape > 11; }

std::string_view rolledShapeName(int aiscShape) {
    // Only codes 0 to 3, 11 and 12 carry a family in brackets; any other code prints the bare AISC
    // text.
    switch (aiscShape) {
        case 0: return " AISC SECTION (W)";
        case 1: return " AISC SECTION (M)";
        case 2: return " AISC SECTION (S)";
        case 3: return " AISC SECTION (HP)";
        case 11: return " AISC SECTION (HSS)";
        case 12: return " AISC SECTION (PIPE)";
        default: return " AISC SECTION";
    }
}

// The fixed names are padded to one width; a rolled shape takes its wording from its AISC code
// instead.
std::string_view elasticTypeName(ElasticShape shape, int aiscShape) {
    switch (shape) {
        case ElasticShape::general: return " GENERAL SECTION  ";
        case ElasticShape::circularPipe: return " CIRCULAR PIPE    ";
        case ElasticShape::rectangularPipe: return " RECTANGULAR PIPE ";
        case ElasticShape::iSection: return " I SECTION        ";
        case ElasticShape::hSection: return " H SECTION        ";
        case ElasticShape::rolledShape: return rolledShapeName(aiscShape);
        case ElasticShape::sheetPiling: return " SHEET PILING     ";
    }
    // Reached only if the shape holds a value outside its enumerators, which elasticShapeOf never
    // produces; the type line then ends after the colon.
    return "";
}

std::string_view nonlinearTypeName(NonlinearType type, int hFlag) {
    switch (type) {
        case NonlinearType::rectangularConcrete: return " RECTANGULAR CONCRETE PILE  ";
        case NonlinearType::roundConcrete: return " ROUND CONCRETE SHAFT       ";
        case NonlinearType::casedShaft: return " ROUND CONC. SHAFT, CASING (AND STEEL SECTION)";
        case NonlinearType::roundPrestressed: return " ROUND PRESTRESSED PILE     ";
        case NonlinearType::squarePrestressed: return " SQUARE PRESTRESSED PILE    ";
        case NonlinearType::octagonalPrestressed: return " OCTOGONAL PRESTRESSED PILE ";
        case NonlinearType::steelPipe: return " STEEL PIPE PILE            ";
        case NonlinearType::steelHOrI:
            return hFlag != 0 ? " STEEL H SECTION PILE       " : " STEEL I SECTION PILE       ";
        case NonlinearType::steelRolled: return " STEEL AISC SECTION PILE    ";
        case NonlinearType::userEI: return " USER DEFINED EI            ";
    }
    // nonlinearTypeOf casts any code without a range test, so a type outside 1 to 10 lands here
    // and its line prints no name.
    return "";
}

// ---------------------------------------------------------------------------------------------
// Echo

void labelIsMalformed() {}

// The label of a description line as printed: a blank, the name, blanks up to 20 characters, then
// " : ". A name that reaches 20 characters is followed by " : " at once.
struct Label {
    // Views the string literal the label was built from, which lives for the whole program.
    std::string_view text;
    // consteval makes each label be checked while compiling: reaching the non-constexpr
    // labelIsMalformed fails the constant evaluation, so a malformed label stops the build.
    // Example: " EQUIVALENT DIAMETER : " is 1 + 19 + 3 = 23 characters and passes as padded; "
    // INITIAL PRESS. FORCE : " is 24, with 'E' before " : ", so it passes as full.
    consteval Label(const char* printed) : text(printed) {  // NOLINT: implicit on purpose
        const bool padded = text.size() == 23;
        const bool full = text.size() > 23 && text[text.size() - 4] != ' ';
        if (!text.ends_with(" : ") || !(padded || full)) labelIsMalformed();
    }
};

// Writes the description lines of the cross-section echo: 5X, the label, then the value and its
// unit. The lines are built piece by piece because the real writer picks the form of each value.
class Description {
public:
    // Keeps references to the stream and unit labels, so both must outlive the Description;
    // echoCrossSection creates it on the stack for one section.
    Description(std::ostream& out, const UnitLabels& units) : out_(out), units_(units) {}

    // The value kinds differ only in the unit they append, passed as a member-function pointer
    // that line calls after the number.
    void length(Label label, double value) { line(label, value, &Description::lengthUnit); }
    void stress(Label label, double value) { line(label, value, &Description::stressUnit); }
    void area(Label label, double value) { line(label, value, &Description::areaUnit); }
    void force(Label label, double value) { line(label, value, &Description::forceUnit); }
    // Ratios such as the strain hardening values have no unit: the null pointer makes line end the
    // line right after the number.
    void ratio(Label label, double value) { line(label, value, nullptr); }

    // Counts are integers in 13 columns without unit.
    void count(Label label, int value) { writeLine(out_, "5X,A,I13", label.text, value); }

    // The label followed by a text such as " CIRCULAR    ".
    void text(Label label, std::string_view value) { writeLine(out_, "5X,A,A", label.text, value); }

    // A tapered section: the top value, its unit, 7 blanks, the bottom value and its unit.
    void lengthPair(Label label, double top, double bottom) { pair(label, top, bottom, &Description::lengthUnit); }
    void stressPair(Label label, double top, double bottom) { pair(label, top, bottom, &Description::stressUnit); }

    // " - REBAR " I4 7X " : " or " - STRAND " I4 6X " : ", then y and z as a pair of lengths.
    void coordinates(std::string_view start, double y, double z) {
        // start already holds the 5X prefix and the numbered REBAR or STRAND label, formatted by
        // the caller.
        out_ << start;
        pairValues(y, z, &Description::lengthUnit);
    }

private:
    using Unit = void (Description::*)();

    // Each unit is a blank followed by unit label pieces; the stress unit joins the force, slash,
    // length, power and two labels.
    void lengthUnit() { out_ << formatLine("1X,A2", units_.sectionLength2); }
    void stressUnit() {
        out_ << formatLine("1X,A3,A1,A2,A2,A1", units_.sectionForce3, units_.slash, units_.length2, units_.power,
                           units_.two);
    }
    void areaUnit() { out_ << formatLine("1X,A2,A2,A1", units_.length2, units_.power, units_.two); }
    void forceUnit() { out_ << formatLine("1X,A3", units_.sectionForce3); }

    // Writes 5 blanks, the label, the value in a 13-column field, then the unit when one is given,
    // and ends the line.
    void line(Label label, double value, Unit unit) {
        report::writeBlanks(out_, 5);
        out_ << label.text;
        report::writeReal(out_, 13, 5, value);
        if (unit != nullptr) (this->*unit)();
        out_ << '\n';
    }

    void pair(Label label, double top, double bottom, Unit unit) {
        report::writeBlanks(out_, 5);
        out_ << label.text;
        pairValues(top, bottom, unit);
    }

    // Unlike line, this calls the unit without a null test; only lengthPair, stressPair and
    // coordinates reach it, all with a unit. The 7 blanks separate the top value from the bottom
    // one under the TOP and BOTTOM heading.
    void pairValues(double first, double second, Unit unit) {
        report::writeReal(out_, 13, 5, first);
        (this->*unit)();
        report::writeBlanks(out_, 7);
        report::writeReal(out_, 13, 5, second);
        (this->*unit)();
        out_ << '\n';
    }

    // Referenced, not owned.
    std::ostream& out_;
    const UnitLabels& units_;
};

// Prints the tapered heading, the paired top and bottom dimensions of the clamped shape, and the
// top and bottom Young moduli.
void describeTapered(Description& d, std::ostream& out, const CrossSection& c) {
    const ElasticDimensions& t = c.elastic.top;
    const ElasticDimensions& b = c.elastic.bottom;
    // Shapes from 4 on are described as H sections when tapered.
    const ElasticShape shape = std::min(elasticShapeOf(c.elasticShape), ElasticShape::hSection);
    // The AISC code passed as 0 is never read, since the clamp keeps the rolled shape out.
    writeLine(out, "5X,' CROSS SECTION TYPE  :',A", elasticTypeName(shape, 0));
    writeLine(out, "5X,' TAPERED SECTION       ','         TOP                  BOTTOM'");
    switch (shape) {
        case ElasticShape::general:
            d.lengthPair(" EQUIVALENT DIAMETER : ", t.equivalentDiameter, b.equivalentDiameter);
            break;
        case ElasticShape::circularPipe:
            // A circular pipe keeps its external diameter in the equivalent-diameter field.
            d.lengthPair(" EXTERNAL DIAMETER   : ", t.equivalentDiameter, b.equivalentDiameter);
            d.lengthPair(" INTERNAL DIAMETER   : ", t.internalDiameter, b.internalDiameter);
            break;
        case ElasticShape::rectangularPipe:
            d.lengthPair(" EQUIVALENT DIAMETER : ", t.equivalentDiameter, b.equivalentDiameter);
            d.lengthPair(" EXTERNAL WIDTH      : ", t.externalWidth, b.externalWidth);
            d.lengthPair(" EXTERNAL DEPTH      : ", t.externalDepth, b.externalDepth);
            d.lengthPair(" INTERNAL WIDTH      : ", t.internalWidth, b.internalWidth);
            d.lengthPair(" INTERNAL DEPTH      : ", t.internalDepth, b.internalDepth);
            break;
        default:
            d.lengthPair(" EQUIVALENT DIAMETER : ", t.equivalentDiameter, b.equivalentDiameter);
            d.lengthPair(" EXTERNAL WIDTH      : ", t.externalWidth, b.externalWidth);
            d.lengthPair(" EXTERNAL DEPTH      : ", t.externalDepth, b.externalDepth);
            d.lengthPair(" FLANGE THICKNESS    : ", t.flangeThickness, b.flangeThickness);
            d.lengthPair(" WEB THICKNESS       : ", t.webThickness, b.webThickness);
            break;
    }
    // The top modulus comes from the section itself, the bottom one from its elastic description.
    d.stressPair(" YOUNG MODULUS       : ", c.youngModulus, c.elastic.youngModulusBottom);
}

void describeElastic(Description& d, std::ostream& out, const CrossSection& c) {
    // Tapered sections take the two-column form and skip everything below.
    if (c.isTapered()) {
        describeTapered(d, out, c);
        return;
    }
    const ElasticDescription& e = c.elastic;
    const ElasticDimensions& t = e.top;
    const ElasticShape shape = elasticShapeOf(c.elasticShape);
    // Passes the AISC code so a rolled shape prints its family, e.g. code 12 gives the PIPE
    // wording.
    writeLine(out, "5X,' CROSS SECTION TYPE  :',A", elasticTypeName(shape, e.aiscShape));
    switch (shape) {
        case ElasticShape::general:
            d.length(" EQUIVALENT DIAMETER : ", t.equivalentDiameter);
            break;
        case ElasticShape::circularPipe:
            d.length(" EXTERNAL DIAMETER   : ", t.equivalentDiameter);
            d.length(" INTERNAL DIAMETER   : ", t.internalDiameter);
            break;
        case ElasticShape::rectangularPipe:
            d.length(" EQUIVALENT DIAMETER : ", t.equivalentDiameter);
            d.length(" EXTERNAL WIDTH      : ", t.externalWidth);
            d.length(" EXTERNAL DEPTH      : ", t.externalDepth);
            d.length(" INTERNAL WIDTH      : ", t.internalWidth);
            d.length(" INTERNAL DEPTH      : ", t.internalDepth);
            break;
        case ElasticShape::iSection:
        case ElasticShape::hSection:
            d.length(" EQUIVALENT DIAMETER : ", t.equivalentDiameter);
            d.length(" EXTERNAL WIDTH      : ", t.externalWidth);
            d.length(" EXTERNAL DEPTH      : ", t.externalDepth);
            d.length(" FLANGE THICKNESS    : ", t.flangeThickness);
            d.length(" WEB THICKNESS       : ", t.webThickness);
            break;
        case ElasticShape::rolledShape:
            // Rolled shapes and sheet piling are the only elastic shapes with a name line.
            writeLine(out, "5X,' AISC SECTION NAME   : ',A32", e.shapeName);
            d.length(" EXTERNAL DIAMETER   : ", t.equivalentDiameter);
            // AISC codes above 11 are pipes, so diameter, bore and wall thickness replace the
            // flange and web lines.
            if (isRolledPipe(e.aiscShape)) {
                d.length(" INTERNAL DIAMETER   : ", t.internalDiameter);
                d.length(" THICKNESS           : ", e.pipeThickness);
            } else {
                d.length(" EXTERNAL WIDTH      : ", t.externalWidth);
                d.length(" EXTERNAL DEPTH      : ", t.externalDepth);
                d.length(" FLANGE THICKNESS    : ", t.flangeThickness);
                d.length(" WEB THICKNESS       : ", t.webThickness);
            }
            break;
        case ElasticShape::sheetPiling:
            writeLine(out, "5X,' SECTION NAME        : ',A32", e.shapeName);
            d.length(" WIDTH               : ", t.externalWidth);
            d.length(" DEPTH               : ", t.externalDepth);
            d.length(" WEB THICKNESS       : ", t.webThickness);
            break;
    }
    // Every elastic branch ends with the modulus line.
    d.stress(" YOUNG MODULUS       : ", c.youngModulus);
}

// Serves steel piles and the section embedded in a cased shaft; the dimensions come from the
// nonlinear description, not the elastic one.
void describeSteel(Description& d, std::ostream& out, const CrossSection& c, SteelSection steel) {
    const NonlinearDescription& n = c.nonlinear;
    switch (steel) {
        // With no steel section, returns before the ES and FY lines, so concrete and prestressed
        // sections print no steel properties.
        case SteelSection::none: return;
        case SteelSection::pipe:
            d.length(" DIAMETER STEEL      : ", n.steelDiameter);
            d.length(" THICKNESS STEEL     : ", n.steelThickness);
            break;
        case SteelSection::hOrI:
            d.length(" EQUIVALENT DIAMETER : ", n.equivalentDiameter);
            d.length(" EXTERNAL WIDTH      : ", n.externalWidth);
            d.length(" EXTERNAL DEPTH      : ", n.externalDepth);
            d.length(" FLANGE THICKNESS    : ", n.flangeThickness);
            d.length(" WEB THICKNESS       : ", n.webThickness);
            break;
        case SteelSection::rolled:
            writeLine(out, "5X,' AISC SECTION NAME   : ',A32", n.steelSectionName);
            d.length(" EQUIVALENT DIAMETER : ", n.equivalentDiameter);
            if (isRolledPipe(n.aiscShape)) {
                d.length(" DIAMETER STEEL      : ", n.steelDiameter);
                d.length(" THICKNESS STEEL     : ", n.steelThickness);
            } else {
                d.length(" EXTERNAL WIDTH      : ", n.externalWidth);
                d.length(" EXTERNAL DEPTH      : ", n.externalDepth);
                d.length(" FLANGE THICKNESS    : ", n.flangeThickness);
                d.length(" WEB THICKNESS       : ", n.webThickness);
            }
            break;
    }
    // Reached by the pipe, H-or-I and rolled cases alike.
    d.stress(" ES STEEL            : ", n.steelModulus);
    d.stress(" FY STEEL            : ", n.steelYieldStrength);
}

// The table of a manual layout: number, diameter, area, y and z of every bar.
void listBars(std::ostream& out, std::string_view heading, const std::vector<Bar>& bars) {
    // The caller's heading names the first column, REBAR or STRAND.
    writeLine(out, "5X,A,9X,'DIAM ',9X,'AREA ',8X,'COORDY',8X,'COORDZ'", heading);
    int number = 0;
    for (const Bar& bar : bars) {
        // Built piece by piece: the real writer picks the form of each value.
        report::writeBlanks(out, 5);
        // Bars are numbered from 1 in list order; the number is printed only, not taken from the
        // bar.
        report::writeInteger(out, 7, ++number);
        report::writeBlanks(out, 3);
        report::writeReal(out, 14, 5, bar.diameter);
        report::writeReal(out, 14, 5, bar.area);
        report::writeReal(out, 14, 5, bar.y);
        report::writeReal(out, 14, 5, bar.z);
        report::endLine(out);
    }
}

std::string_view layoutName(BarLayout layout, std::string_view rectangular) {
    switch (layout) {
        case BarLayout::circular: return " CIRCULAR    ";
        case BarLayout::rectangular: return rectangular;
        case BarLayout::manual: return " MANUAL      ";
    }
    return "";
}

// In a manual layout each bar has its own diameter and area. The common diameter, area and cover
// lines are therefore left out, and the bars are tabulated rather than listed as coordinates.
void describeRebars(Description& d, std::ostream& out, const NonlinearDescription& n) {
    const BarLayout layout = barLayoutOf(n.rebarLayout);
    d.count(" NUMBER REBARS       : ", n.rebarCount);
    if (layout != BarLayout::manual) {
        d.length(" DIAMETER REINF.     : ", n.rebarDiameter);
        d.area(" AREA REINFORCEMENT  : ", n.rebarArea);
    }
    d.stress(" ES REINFORCEMENT    : ", n.rebarModulus);
    d.stress(" FY REINFORCEMENT    : ", n.rebarYieldStrength);
    // The same layout code 1 is shown as rectangular for rebars and as square for strands.
    d.text(" REINF. LAYOUT       : ", layoutName(layout, " RECTANGULAR "));
    if (layout != BarLayout::manual) {
        d.length(" COVER               : ", n.rebarCover);
        writeLine(out, "5X,' REINF. COORDS       : '");
        int number = 0;
        for (const Bar& bar : n.rebars) {
            // Each coordinate line carries the bar's running number, then y and z as a pair of
            // lengths.
            d.coordinates(formatLine("5X,' - REBAR ',I4,7X,' : '", ++number), bar.y, bar.z);
        }
    } else {
        listBars(out, "  REBAR   ", n.rebars);
    }
    d.stress(" EQ. YOUNG MODULUS   : ", n.equivalentModulus);
}

// Follows describeRebars, except that the cover line is printed for every layout.
void describeStrands(Description& d, std::ostream& out, const NonlinearDescription& n) {
    const BarLayout layout = barLayoutOf(n.strandLayout);
    d.count(" NUMBER STRANDS      : ", n.strandCount);
    if (layout != BarLayout::manual) {
        d.length(" DIAMETER STRAND     : ", n.strandDiameter);
        d.area(" AREA STRAND         : ", n.strandArea);
    }
    d.stress(" FU STRAND           : ", n.strandUltimateStrength);
    d.force(" INITIAL PRESS. FORCE : ", n.initialPrestressForce);
    d.text(" STRAND LAYOUT       : ", layoutName(layout, " SQUARE      "));
    d.length(" COVER               : ", n.strandCover);
    if (layout != BarLayout::manual) {
        writeLine(out, "5X,' STRAND COORDS       : '");
        int number = 0;
        for (const Bar& bar : n.strands) {
            d.coordinates(formatLine("5X,' - STRAND ',I4,6X,' : '", ++number), bar.y, bar.z);
        }
    } else {
        listBars(out, "  STRAND  ", n.strands);
    }
    d.stress(" EQ. YOUNG MODULUS   : ", n.equivalentModulus);
}

// Round concrete prints spiral for transverse type 0 and hoop for any other code; only the
// rectangular section has leg counts in y and z.
void describeConfinement(Description& d, std::ostream& out, NonlinearType type, const NonlinearDescription& n) {
    writeLine(out, "5X,' CONFINED SECTION      '");
    if (type == NonlinearType::roundConcrete) {
        d.text(" TRANSV. REINF. TYPE : ", n.transverseType == 0 ? " SPIRAL      " : " HOOP        ");
    }
    d.count(" NUMBER TR. REBARS   : ", n.transverseBarCount);
    if (type == NonlinearType::rectangularConcrete) {
        d.count(" NUMBER LEGS Y       : ", n.legsY);
        d.count(" NUMBER LEGS Z       : ", n.legsZ);
    }
    d.length(" DIAMETER TR. REINF. : ", n.transverseBarDiameter);
    d.area(" AREA TRANSV. REINF. : ", n.transverseBarArea);
    d.length(" SPACING TR. REINF.  : ", n.transverseSpacing);
    d.stress(" FY TRANSV. REINF.   : ", n.transverseYieldStrength);
}

// Prints in a fixed order: type, outer dimensions, concrete strength, casing and embedded steel,
// the steel section, rebars, confinement, strain hardening, strands, then the user EI index. Each
// block appears only for the types and flags that use it.
void describeNonlinear(Description& d, std::ostream& out, const CrossSection& c) {
    const NonlinearDescription& n = c.nonlinear;
    const NonlinearType type = nonlinearTypeOf(c.nonlinearType);
    writeLine(out, "5X,' CROSS SECTION TYPE  :',A", nonlinearTypeName(type, n.hFlag));
    switch (type) {
        case NonlinearType::rectangularConcrete:
            d.length(" EQUIVALENT DIAMETER : ", n.equivalentDiameter);
            d.length(" EXTERNAL WIDTH      : ", n.externalWidth);
            d.length(" EXTERNAL DEPTH      : ", n.externalDepth);
            break;
        case NonlinearType::roundConcrete:
            d.length(" EXTERNAL DIAMETER   : ", n.externalDiameter);
            break;
        case NonlinearType::casedShaft:
            d.length(" CONCRETE DIAMETER   : ", n.externalDiameter);
            break;
        case NonlinearType::roundPrestressed:
            d.length(" EXTERNAL DIAMETER   : ", n.externalDiameter);
            d.length(" VOID DIAMETER       : ", n.voidDiameter);
            break;
        case NonlinearType::squarePrestressed:
            d.length(" EQUIVALENT DIAMETER : ", n.equivalentDiameter);
            d.length(" EXTERNAL WIDTH      : ", n.externalWidth);
            d.length(" CORNER CHAMFER      : ", n.cornerChamfer);
            d.length(" VOID DIAMETER       : ", n.voidDiameter);
            break;
        case NonlinearType::octagonalPrestressed:
            d.length(" EQUIVALENT DIAMETER : ", n.equivalentDiameter);
            d.length(" EXTERNAL WIDTH      : ", n.externalWidth);
            d.length(" VOID DIAMETER       : ", n.voidDiameter);
            break;
        // Steel piles and user EI print no dimensions here: steel dimensions come from
        // describeSteel, and the user EI diameter comes at the end.
        default: break;
    }
    // The concrete strength line covers the three concrete and three prestressed types, not the
    // steel or user EI ones.
    if (isConcrete(type) || isPrestressed(type)) d.stress(" CONCRETE FC         : ", n.concreteStrength);
    if (type == NonlinearType::casedShaft) {
        // A casing is shown only when both its diameter and thickness are positive; a zero in
        // either prints NO CASING and omits its modulus and yield lines.
        if (n.casingDiameter > 0.0 && n.casingThickness > 0.0) {
            d.length(" DIAMETER CASING     : ", n.casingDiameter);
            d.length(" THICKNESS CASING    : ", n.casingThickness);
            d.stress(" ES CASING           : ", n.casingModulus);
            d.stress(" FY CASING           : ", n.casingYieldStrength);
        } else {
            writeLine(out, "5X,' DIAMETER CASING     : NO CASING'");
        }
        // Names the embedded section; describeSteel below prints its dimensions from the same
        // steelSectionOf result.
        switch (steelSectionOf(type, n.embeddedSteelKind)) {
            case SteelSection::none: writeLine(out, "5X,' EMBEDDED STEEL SECT : NONE'"); break;
            case SteelSection::pipe: writeLine(out, "5X,' EMBEDDED STEEL SECT : PIPE'"); break;
            case SteelSection::hOrI:
                if (n.hFlag != 0) {
                    writeLine(out, "5X,' EMBEDDED STEEL SECT : H   '");
                } else {
                    writeLine(out, "5X,' EMBEDDED STEEL SECT : I   '");
                }
                break;
            case SteelSection::rolled: writeLine(out, "5X,' EMBEDDED STEEL SECT : AISC'"); break;
        }
    }
    // For a steel pile this is the whole section description. For other types except the cased
    // shaft, steelSectionOf gives none and nothing is written.
    describeSteel(d, out, c, steelSectionOf(type, n.embeddedSteelKind));
    // Rebars are printed only for concrete types with at least one bar; a count of 0 drops the
    // whole block.
    if (isConcrete(type) && n.rebarCount > 0) describeRebars(d, out, n);
    // Confinement applies only to rectangular and round concrete; the cased shaft is never
    // described as confined.
    if ((type == NonlinearType::rectangularConcrete || type == NonlinearType::roundConcrete) &&
        n.confinementFlag >= 1) {
        describeConfinement(d, out, type, n);
    }
    // Strain hardening is tested for every type, after the rebar and confinement blocks.
    if (n.strainHardeningFlag > 0) {
        writeLine(out, "5X,' USE STRAIN HARDENING MODEL '");
        d.ratio(" ESH                 : ", n.esh);
        d.ratio(" ESU                 : ", n.esu);
        d.ratio(" FU/FY               : ", n.fuOverFy);
    }
    if (isPrestressed(type) && n.strandCount > 0) describeStrands(d, out, n);
    if (type == NonlinearType::userEI) {
        d.length(" EQUIVALENT DIAMETER : ", n.equivalentDiameter);
        // The index ties the section to its user-given EI set.
        writeLine(out, "5X,' NONLINEAR EI INDEX  : ',I5", c.eiIndex);
    }
}

// A user-EI section is a nonlinear one whose type code equals userEIType from the input reader.
bool isUserEI(const CrossSection& c) { return c.isNonlinear() && c.nonlinearType == userEIType; }
// Generated tables belong to nonlinear types from 1 up to, but not including, the user EI type.
bool isGeneratedNonlinear(const CrossSection& c) {
    return c.isNonlinear() && c.nonlinearType >= 1 && c.nonlinearType < userEIType;
}

// One row of the properties block: number, an optional TOP, BOT or blanks, diameter and I.
void propertyRow(std::ostream& out, int number, std::string_view mark, double diameter, double inertia) {
    // Built piece by piece: the real writer picks the form of each value.
    if (number > 0) {
        // On a numbered row, 5 blanks and the number in 5 columns fill columns 1 to 10, followed
        // by one blank.
        report::writeBlanks(out, 5);
        report::writeInteger(out, 5, number);
        report::writeBlanks(out, 1);
    } else {
        // With 7 blanks, the BOT mark of this unnumbered row fills columns 8 to 10, under the
        // number above.
        report::writeBlanks(out, 7);  // the bottom line of a tapered section
    }
    // An unmarked row writes 5 blanks, the width of blank, mark and blank on a marked numbered
    // row.
    if (mark.empty()) {
        report::writeBlanks(out, 5);
    } else {
        if (number > 0) report::writeBlanks(out, 1);
        report::writeText3(out, mark);
        report::writeBlanks(out, 1);
    }
    report::writeReal(out, 14, 5, diameter);
    report::writeReal(out, 14, 5, inertia);
    report::endLine(out);
}

// Set 1 of the generated tables, or the user set that replaces it, under the number of its
// cross section.
void echoEITable(std::ostream& out, int number, const NonlinearEITable& table, const UnitLabels& u) {
    // clang-format off
    writeLine(out, "/,5X,'   SET          =  ',I5", number);
    // The axial thrust under which the table was generated, followed by its force unit.
    writeLine(out, "/,5X,'   AXIAL THRUST =  ',F10.4,2X,A4", table.axialThrust, u.force4);
    writeLine(out, "/,5X,'   N  ',9X,' CURVATURE ',7X,' MOMENT ',7X,'   EI   '");
    writeLine(out, "5X,8X,9X,'RAD/',A2,9X,A4,'-',A2,9X,A4,'-',A2,'**2'",
              u.length2,
              u.force4, u.length2,
              u.force4, u.length2);
    // clang-format on
    int number2 = 0;
    // Points are numbered from 1, independently of the set number.
    for (const MomentCurvaturePoint& point : table.points) {
        // Built piece by piece: the real writer picks the form of each value, and a point without
        // curvature has no EI to show.
        report::writeBlanks(out, 5);
        report::writeInteger(out, 5, ++number2);
        report::writeBlanks(out, 4);
        report::writeReal(out, 14, 5, point.curvature);
        report::writeBlanks(out, 4);
        report::writeReal(out, 14, 5, point.moment);
        report::writeBlanks(out, 4);
        // EI is the secant value moment over curvature: for a curvature of 0.0002 and a moment of
        // 500, the column shows 2 500 000. A point with zero or negative curvature leaves the EI
        // field empty instead of dividing.
        if (point.curvature > 0.0) report::writeReal(out, 14, 5, point.moment / point.curvature);
        report::endLine(out);
    }
}

}  // namespace

// Writes the number and name and the type line, then hands the rest to the elastic or nonlinear
// description through one Description on the same stream.
void echoCrossSection(std::ostream& report, int number, const CrossSection& section, const UnitLabels& units) {
    writeLine(report, "/,5X,' CROSS SECTION       : ',I5,/,5X,' SECTION NAME        : ',A32", number,
              section.name);
    if (section.isNonlinear()) {
        writeLine(report, "5X,' TYPE                : ',' NONLINEAR'");
    } else {
        writeLine(report, "5X,' TYPE                : ',' ELASTIC'");
    }
    Description description(report, units);
    if (section.isNonlinear()) {
        describeNonlinear(description, report, section);
    } else {
        describeElastic(description, report, section);
    }
}

// Numbers each section by its position in the list, counting the ones it skips, so a row's number
// matches that section's echo number.
void printSectionProperties(std::ostream& report, std::span<const CrossSection> sections, const UnitLabels& units) {
    const auto elastic = [](const CrossSection& c) { return !c.isNonlinear(); };
    const auto nonlinear = [](const CrossSection& c) { return c.isNonlinear(); };
    writeLine(report, "//,5X,'* CROSS SECTIONS PROPERTIES *'");
    // clang-format off
    constexpr auto headingLayout = "/,5X,'  SECT',11X,'DIAM,',A2,5X,'  I,',A2,A2,A1";
    // Each block and its heading appear only if at least one section of that kind exists.
    if (std::any_of(sections.begin(), sections.end(), elastic)) {
        writeLine(report, "/,5X,'         ELASTIC SECTIONS         '");
        writeLine(report, headingLayout, units.sectionLength2, units.sectionLength2, units.power, units.four);
        // clang-format on
        int number = 0;
        for (const CrossSection& c : sections) {
            ++number;
            if (c.isNonlinear()) continue;
            const ElasticDescription& e = c.elastic;
            // A tapered section takes two rows: TOP with its number and top inertia, then an
            // unnumbered BOT row with the bottom values.
            if (c.isTapered()) {
                propertyRow(report, number, "TOP", e.top.equivalentDiameter, c.momentOfInertia);
                propertyRow(report, 0, "BOT", e.bottom.equivalentDiameter, e.momentOfInertiaBottom);
            } else {
                propertyRow(report, number, "", e.top.equivalentDiameter, c.momentOfInertia);
            }
        }
    }
    if (std::any_of(sections.begin(), sections.end(), nonlinear)) {
        // clang-format off
        writeLine(report, "/,5X,'         NONLINEAR SECTIONS       '");
        writeLine(report, headingLayout, units.sectionLength2, units.sectionLength2, units.power, units.four);
        // clang-format on
        int number = 0;
        for (const CrossSection& c : sections) {
            ++number;
            // Nonlinear rows are chosen by nonlinearFlag equal to 1, while the block heading above
            // is decided by isNonlinear.
            if (c.nonlinearFlag != 1) continue;
            const NonlinearDescription& n = c.nonlinear;
            // The I column is 0 but for a user-EI section whose EI index record asks for its second
            // section property.
            const double inertia = c.nonlinearType == userEIType && n.eiRecordCode == 0 ? n.propertyValues[1] : 0.0;
            propertyRow(report, number, "", n.equivalentDiameter, inertia);
        }
    }
}

void echoNonlinearEITables(std::ostream& report, std::span<const CrossSection> sections, int userEISetCount,
                           const UnitLabels& units) {
    // The user block needs both a positive set count and at least one user-EI section; within it,
    // only sections whose nonlinearFlag is 1 print their table.
    if (userEISetCount > 0 && std::any_of(sections.begin(), sections.end(), isUserEI)) {
        writeLine(report, "/,5X,'* USER DEFINED NONLINEAR EI *'");
        int number = 0;
        for (const CrossSection& c : sections) {
            ++number;
            if (isUserEI(c) && c.nonlinearFlag == 1) echoEITable(report, number, c.table, units);
        }
        // Each block ends with a line holding one blank.
        writeLine(report, "1X");
    }
    // Generated tables are printed for every generated nonlinear section, with no flag test.
    if (std::any_of(sections.begin(), sections.end(), isGeneratedNonlinear)) {
        writeLine(report, "/,5X,'* INTERNALLY GENERATED NONLINEAR EI *'");
        int number = 0;
        for (const CrossSection& c : sections) {
            ++number;
            if (isGeneratedNonlinear(c)) echoEITable(report, number, c.table, units);
        }
        writeLine(report, "1X");
    }
}

// The echo runs in three stages, each gated by how far reading got. Nothing is written until the
// wall sections are checked. The properties appear only when every section was read, and the EI
// tables only when they were read too.
void echoCrossSections(std::ostream& report, const input::CrossSectionsRead& read, int userEISetCount,
                       const UnitLabels& units) {
    if (!read.wallSectionsChecked) return;
    writeLine(report, "/,5X,'* CROSS SECTIONS *'");
    // Sections are numbered from 1, the same numbers the properties and tables use.
    for (int j = 1; j <= read.sectionsRead; ++j) {
        echoCrossSection(report, j, read.sections[static_cast<std::size_t>(j - 1)], units);
    }
    // A partial read echoes the sections it got and stops before the properties.
    if (read.sectionsRead < static_cast<int>(read.sections.size())) return;
    printSectionProperties(report, read.sections, units);
    if (!read.tablesRead) return;
    echoNonlinearEITables(report, read.sections, userEISetCount, units);
}

}  // namespace kestro
