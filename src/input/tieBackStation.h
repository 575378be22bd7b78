// A tie-back as the stations see it: its station, its spring and its prestress load.
#pragma once

#include "model/controlParameters.h"
#include "kestro/problemDescription.h"
#include "model/tieBack.h"

namespace kestro {

// The station nearest to a depth: depth/h rounded half away from zero. Wall-section and tie-back
// depths are in feet in the English system (h in inches), so they are first multiplied by 12.
// The result is a whole number held as a real, so that a caller can check it against the station
// table before taking it as a station number.
double stationAtDepth(double depth, double incrementLength, UnitSystem units);

// Sets the station, the spring K and the prestress load FH of the tie-back from its record, with h
// the increment length and W the wall width the analysis represents (alpha = angle pi / 180):
//   SI:      K = A E cos(alpha) / ((s/W) L),          FH = -(W/s) PF cos(alpha)
//   English: K = A E cos(alpha) / (12 L (12 s / W)),  FH = -(W/(12 s)) PF cos(alpha)
// (s, L and the depth in feet, W in inches). K is the horizontal part of the tendon stiffness of
// one anchor, spread over the width W; FH pulls the wall towards the backfill. The caller adds K to
// S and FH to Q at the station, with full weight. The depth must give a station of the table: the
// caller checks stationAtDepth first.
// With the rule `cosineSquared` K takes cos^2(alpha) in place of cos(alpha).
void tieBackToStation(TieBack& tieBack, double incrementLength, double analysisWidth, UnitSystem units,
                      TieBackStiffness rule = TieBackStiffness::cosine);

}  // namespace kestro
