// The echoes of the control record, the wall record, the wall sections, the specified points, the
// tie-backs and the plausibility warnings: what the input said, as the report shows it.
#include "output/inputEcho.h"

#include <ostream>

#include "report/lineWriter.h"
#include "report/pieceWriters.h"
#include "report/unitLabels.h"

namespace kestro {

using report::writeLine;

// Writes the framed control-parameter block with each count in a two-digit integer field; the two
// generation options print as 1 or 0 rather than as the flags themselves.
void echoControlParameters(std::ostream& report, const ControlParameters& control) {
    const int generatesPressure = control.generatesEarthPressure() ? 1 : 0;
    const int generatesCurves = control.generatesPyCurves() ? 1 : 0;
    // clang-format off
    writeLine(report, "//,6X,50('*')");
    writeLine(report, "6X,'*        PROGRAM CONTROL PARAMETERS              *'");
    writeLine(report, "6X,50('*'),/");
    writeLine(report, "6X,'NO OF POINTS FOR SPECIFIED DEFLECTIONS AND SLOPES  = ',I2", control.specifiedPointCount);
    writeLine(report, "6X,'NO OF WALL SECTIONS                                = ',I2", control.wallSectionCount);
    writeLine(report, "6X,'NO OF CROSS SECTIONS                               = ',I2", control.crossSectionCount);
    writeLine(report, "6X,'GENERATE EARTH PRESSURE INTERNALLY                 = ',I2", generatesPressure);
    writeLine(report, "6X,'GENERATE SOIL RESISTANCE (P-Y) CURVES INTERNALLY   = ',I2", generatesCurves);
    writeLine(report, "6X,'NO OF P-Y MODIFICATION FACTORS FOR GEN. P-Y CURVES = ',I2", control.pyFactorCount);
    writeLine(report, "6X,'NO OF USER-SPECIFIED SOIL RESISTANCE (P-Y) CURVES  = ',I2", control.userPyCurveCount);
    writeLine(report, "6X,'NO OF TIE BACKS                                    = ',I2", control.tieBackCount);
    // clang-format on
    if (control.tieBackCount < 1) {
        // With no tie-backs the block ends in an empty line and the hinge option is not looked at.
        writeLine(report, "");
    } else if (control.hingeOption == 1) {
        // With tie-backs, only hinge option 1 adds this two-line note; any other option writes
        // nothing after the counts.
        writeLine(report, "6X,'CONSIDER ZERO MOMENT (AASHTO HINGE MODEL) IN WALL'");
        writeLine(report, "6X,'AT TIE BACK LOCATIONS EXCEPT TOP ONE',/");
    }
}

// Unit flag 1 means English: the height was read in inches and is printed in feet, so 240 prints
// as 20.000 FT. The increment length and the deflection values are printed unconverted, under the
// length3 label.
void echoWallRecord(std::ostream& report, const WallModel& wall, const ControlParameters& control,
                    const report::UnitLabels& units) {
    // English heights are read in inches and shown in feet.
    const bool english = control.unitFlag == 1;
    const double height = english ? wall.wallHeight / 12.0 : wall.wallHeight;
    const std::string_view heightLabel = english ? " FT" : units.length3;
    // clang-format off
    writeLine(report, "/,6X,'HEIGHT OF WALL                                     = ',F10.3,A3", height, heightLabel);
    writeLine(report, "6X,'NUMBER OF INCREMENTS                               = ',I10", wall.incrementCount);
    writeLine(report, "6X,'INCREMENT LENGTH                                   = ',F10.3,A3", wall.incrementLength, units.length3);
    // The deflection limit, tolerance and iteration cap appear only when maxIterations is
    // positive; with zero or a negative value all three lines are left out.
    if (wall.maxIterations > 0) {
        writeLine(report, "6X,'MAXIMUM ALLOWABLE DEFLECTION                       = ',F10.3,A3", wall.maxDeflection, units.length3);
        writeLine(report, "6X,'DEFLECTION CLOSURE TOLERANCE                       = ',1PE10.3,A3", wall.closureTolerance, units.length3);
        writeLine(report, "6X,'MAXIMUM NUMBER OF ITERATIONS                       = ',I10", wall.maxIterations);
    }
    // clang-format on
}

// Sections are numbered from 1 in list order, so the SECT column counts rows and does not come
// from the section records.
void echoWallSections(std::ostream& report, std::span<const WallSection> sections,
                      const report::UnitLabels& units) {
    // clang-format off
    writeLine(report, "/,5X,'* WALL SECTIONS *'");
    writeLine(report, "/,5X,'  SECT',9X,' TOP ',7X,'BOTTOM',5X,'SECTION'");
    writeLine(report, "5X,6X,9X,1X,A2,12X,A2", units.secondDepthLabel, units.secondDepthLabel);
    // clang-format on
    int number = 0;
    for (const WallSection& section : sections) {
        // The row is built field by field: writeReal picks fixed or exponent form per value.
        report::writeBlanks(report, 5);
        // The pre-increment starts the numbering at 1, not 0.
        report::writeInteger(report, 5, ++number);
        report::writeBlanks(report, 1);
        report::writeReal(report, 14, 5, section.top);
        report::writeReal(report, 14, 5, section.bottom);
        report::writeBlanks(report, 3);
        report::writeInteger(report, 5, section.crossSection);
        report::endLine(report);
    }
    // A line holding one blank closes the table, even when there are no sections.
    writeLine(report, "1X");
}

// The heading depends only on `count`, but what follows depends on the read's outcome. The heading
// is therefore written before any outcome test, so a too-much-data stop still appears under it.
void echoSpecifiedConditions(std::ostream& report, int count, const input::SpecifiedConditionsRead& read,
                             const report::UnitLabels& units) {
    using input::SpecifiedConditionsOutcome;
    if (count > 0) {
        // clang-format off
        writeLine(report, "//,6X,50('*')");
        writeLine(report, "6X,'*        SPECIFIED DEFLECTIONS AND SLOPES        *'");
        writeLine(report, "6X,50('*'),/");
        writeLine(report, "5X,'     STA      CASE       DEFLECTION        SLOPE'");
        writeLine(report, "5X,28X,A2,14X,'RAD'", units.secondDepthLabel);
        // clang-format on
    }
    // A negative count ends the echo here, after at most the heading, with no stop line and no
    // points.
    if (read.outcome == SpecifiedConditionsOutcome::negativeCount) return;
    // Too much data prints only its stop line and returns before the loop, so no points are listed
    // in that case.
    if (read.outcome == SpecifiedConditionsOutcome::tooMuchData) {
        writeLine(report, "//,'     TOO MUCH DATA FOR AVAILABLE STORAGE',//");
        return;
    }
    if (count == 0) {
        // A zero count writes an empty line and then a line of 20 blanks in place of the block.
        writeLine(report, "/,20X");
        return;
    }
    // The case code picks the columns. Case 2 prints only the slope, with NONE for the deflection.
    // Case 3 or higher prints both values. Any code below 2 prints only the deflection, with NONE
    // for the slope.
    for (const SpecifiedCondition& c : read.conditions) {
        // clang-format off
        if (c.caseCode == 2) {
            writeLine(report, "10X,I3,7X,I2,11X,'NONE',8X,E10.3", c.station, c.caseCode, c.slope);
        } else if (c.caseCode >= 3) {
            writeLine(report, "10X,I3,7X,I2,3X,5X,E10.3,5X,E10.3", c.station, c.caseCode, c.deflection, c.slope);
        } else {
            writeLine(report, "10X,I3,7X,I2,8X,E10.3,9X,'NONE'", c.station, c.caseCode, c.deflection);
        }
        // clang-format on
    }
    // The points read before the ordering fault are listed first, so the stop line comes after the
    // last station that was accepted.
    if (read.outcome == SpecifiedConditionsOutcome::stationsNotInOrder) {
        writeLine(report, "//,'     ERROR STOP -- STATIONS NOT IN ORDER'");
    }
}

// The unit line is built from label pieces: area is length2, power, two; modulus is force4, slash,
// length2, power, two. Each pair of pieces lines up under its header column.
void echoTieBacks(std::ostream& report, std::span<const TieBack> tieBacks, const report::UnitLabels& u) {
    // clang-format off
    writeLine(report, "///,6X,50('*')");
    writeLine(report, "6X,'*                  TIE BACK DATA                 *'");
    writeLine(report, "6X,50('*'),/");
    writeLine(report, "6X,'   DEPTH      AREA    ELASTIC   UNBONDED   HORIZ.  ','  ANCHOR  PRESTRESS.'");
    writeLine(report, "6X,'                      MODULUS    LENGTH    ANGLE   ',' SPACING    FORCE'");
    writeLine(report, "6X,4X,A2,7X,A2,A2,A1,2X,A4,A1,A2,A2,A1,5X,A2,7X,'DEG',7X,A2,6X,A4",
              u.secondDepthLabel,
              u.length2, u.power, u.two,
              u.force4, u.slash, u.length2, u.power, u.two,
              u.secondDepthLabel,
              u.secondDepthLabel,
              u.force4);
    // clang-format on
    // Depth, unbonded length and spacing as read: feet in English units.
    for (const TieBack& t : tieBacks) {
        // 1P scales every field to one digit before the point. The seven values follow the header
        // columns: depth, area, modulus, unbonded length, angle, spacing, prestress.
        writeLine(report, "6X,1P,7E10.3",
                  t.depth,
                  t.area,
                  t.modulus,
                  t.unbondedLength,
                  t.angle,
                  t.spacing,
                  t.prestress);
    }
}

std::string warningMessage(const input::InputWarning& warning, const std::string& fileName, int problemNumber) {
    std::string text = fileName + ":";
    if (warning.line != 0) text += std::to_string(warning.line) + ":";
    return text + " problem " + std::to_string(problemNumber) + ", warning: " + warning.text;
}

void writeWarningsBlock(std::ostream& report, const std::vector<input::InputWarning>& warnings) {
    // With no warnings nothing is written, not even the heading.
    if (warnings.empty()) return;
    writeLine(report, "/,5X,'WARNINGS'");
    for (const input::InputWarning& warning : warnings) {
        std::string line = warning.line != 0 ? "LINE " + std::to_string(warning.line) + ": " : "";
        // Each apostrophe flips `quoted` and is kept, so quoted text keeps its case: "value 'abc'
        // too big" becomes "VALUE 'abc' TOO BIG". After an unmatched quote the rest stays as
        // written, and only ASCII a–z are raised.
        bool quoted = false;
        for (char c : warning.text) {
            if (c == '\'') quoted = !quoted;
            line += !quoted && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        }
        writeLine(report, "5X,A", line);
    }
}

}  // namespace kestro
