// The driving pressure profile on a fine depth grid, and the rows the wall analysis takes from it.
#include "pressure/pressureProfile.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string>

#include "model/runStop.h"
#include "pressure/earthPressureLayers.h"
#include "pressure/surcharge.h"
#include "report/handOffRounding.h"

namespace kestro::pressure {
namespace {

constexpr double smallestPressure = 1.0E-5f;         // pressures below this are floored
constexpr double tinyPerRow = 1.0E-12f;              // the floor grows with the row number
constexpr double smallestUniformPressure = 1.0E-6f;  // a uniform pressure below this has no qPart
constexpr double peakOneSupport = 3.9f;              // peak of a diagram with one support, times F/(2H)
constexpr double peakTwoSupports = 1.3f;             // peak with two or more supports

// tinyValue(r): the small positive value that stands for a pressure below 1.0E-5 in row r.
double tinyValue(int r) { return r * tinyPerRow; }

bool same(double a, double b) { return std::abs(a - b) < sameDepth; }

// Water in front of the wall, carried from row to row: the term that reduces the active pressure of
// a submerged layer, and the pressure at the depth of the row.
struct ExcavationWater {
    double front = 0.0;    // held between rows
    double running = 0.0;

    void at(double d, bool aboveExcavation, double H, double WTE, double gw) {
        if (d > WTE) {
            // Below the excavation level the water in front stands on the excavation ground; at the
            // excavation level itself the term keeps the value of the row above.
            if (!aboveExcavation) front = (H - WTE) * gw;
            else if (!same(d, H)) front = (d - WTE) * gw;
            running = (d - WTE) * gw;
        } else {
            running = 0.0;
            if (!aboveExcavation) front = 0.0;
        }
        if (front < 0.0) front = 0.0;
    }
};

// Vertical stress at the excavation level for option 5: at the top of the first layer at or below
// it, or interpolated between the tops around it. Returns the layer through `k` (0 when none).
double stressAtExcavationLevel(const EarthPressureLayers& layers, double H, int& k) {
    k = 0;
    for (int j = 1; j <= layers.layerCount; ++j) {
        if (layers.layer(j).ZTOP >= H || same(layers.layer(j).ZTOP, H)) {
            k = j;
            break;
        }
    }
    if (k == 0) return 0.0;
    const EarthPressureLayer& below = layers.layer(k);
    if (same(below.ZTOP, H) || k == 1) return below.sigmaV;
    const EarthPressureLayer& above = layers.layer(k - 1);
    return above.sigmaV + (below.sigmaV - above.sigmaV) * (H - above.ZTOP) / (below.ZTOP - above.ZTOP);
}

}  // namespace

double gridPointCount(double thickness, UnitSystem units) {
    return std::round(units == UnitSystem::english ? thickness : 20.0 * thickness);
}

double profileRowCapacity(const EarthPressureLayers& layers, UnitSystem units) {
    double count = 10.0;
    for (int j = 1; j <= layers.layerCount; ++j) count += gridPointCount(layers.layer(j).thickness, units);
    return std::max(count, 2000.0);
}

double ApparentDiagram::at(double d, double p) const {
    if (d < a) return p * d / a;
    if (d <= a + m) return p;
    // Without a bottom zone the diagram stops at its peak.
    return b > 0.0 ? p - (d - a - m) * p / b : p;
}

ApparentDiagram apparentDiagram(double H, const ProfileSettings& settings) {
    const double t1 = settings.topSupportDepth;
    const double tn = settings.bottomSupportDepth;
    ApparentDiagram diagram;
    diagram.a = 2.0 * t1 / 3.0;
    if (settings.supportCount < 2) {
        diagram.b = 2.0 * (H - t1) / 3.0;
        diagram.m = H / 3.0;
    } else {
        diagram.b = 2.0 * (H - tn) / 3.0;
        diagram.m = H - diagram.a - diagram.b;
    }
    // Soft clay: the pressure reaches its peak over the top quarter and keeps it to the excavation.
    if (settings.earthPressureOption == 5 && settings.firstSoilType == SoilType::softClay) {
        diagram.a = H / 4.0;
        diagram.b = 0.0;
        diagram.m = H - H / 4.0;
    }
    return diagram;
}

double apparentPeak(double F, double H, const ProfileSettings& settings) {
    if (settings.supportCount == 1) return peakOneSupport * F / (2.0 * H);
    if (settings.supportCount >= 2) {
        const double span = H - ((H - settings.bottomSupportDepth) + settings.topSupportDepth) / 3.0;
        // Supports listed so that the span has no length give no diagram.
        return span > 0.0 ? peakTwoSupports * F / span : 0.0;
    }
    return 0.0;
}

void buildPressureProfile(const EarthPressureLayers& layers, const std::vector<SurchargeLoad>& surcharges,
                          const ProfileSettings& settings, bool waterAboveExcavation,
                          ActivePressureProfile& profile) {
    assert(layers.excavationLayer >= 1 && layers.excavationLayer <= layers.layerCount);
    const EarthPressureSetting& setting = layers.setting;
    const int option = settings.earthPressureOption;
    const double H = setting.freeHeight;
    const double WTB = setting.waterTableBackfill;
    const double WTE = setting.waterTableExcavation;
    const double gw = setting.waterUnitWeight;
    const double q = setting.uniformPressure;
    const double L = settings.wallLength;
    const double areaScale = settings.units == UnitSystem::si ? 20.0 : 1.0;
    const int exc = layers.excavationLayer;
    const double sx = layers.layer(exc).sigmaV;
    auto& rows = profile.rows;
    rows.clear();

    const EarthPressureLayer& first = layers.layer(1);
    ActivePressureRow surface;
    surface.netActive = first.Ka * first.modFactor * q;
    if (q > 0.0) {
        surface.surcharge = surface.netActive;
        if (option != 5) surface.qPart = surface.total = surface.netActive;
    }
    surface.passive = first.Kp * first.modFactor * q;
    rows.push_back(surface);

    int K = 1;  // the row at the excavation level
    double P1 = 0.0;  // total active force above the excavation level
    double P2 = 0.0;  // total earth force above the excavation level
    double previousNet = surface.netActive;
    double previousEarth = surface.earth;
    ExcavationWater front;
    for (int j = 1; j <= layers.layerCount; ++j) {
        const EarthPressureLayer& layer = layers.layer(j);
        const double nj = gridPointCount(layer.thickness, settings.units);
        const double t = layer.thickness;
        const double f = layer.modFactor;
        const double Ka = layer.Ka;
        const double c = layer.cohesion;
        const double sv = layer.sigmaV;
        const double e = layer.ZTOP - WTB;
        const bool drainedSubmerged = layer.drained && layer.submerged;
        const double gEff = drainedSubmerged ? layer.unitWeight - gw : layer.unitWeight;
        // The water of a submerged sand is carried in the active columns where the water flag says
        // so or the layer forces found water; that of a submerged clay is part of its total stress.
        const double wD = drainedSubmerged && (setting.waterFlag == 1 || waterAboveExcavation) ? gw : 0.0;
        const double wU = layer.submerged && !layer.drained ? gw : 0.0;
        const double cohesionTerm = 2.0 * c * layer.sqrtKa;
        const double qPart = q < smallestUniformPressure ? 0.0 : std::max(0.0, f * (Ka * q - cohesionTerm));
        const bool above = j < exc;
        for (double i = 1.0; i <= nj; i += 1.0) {
            const double u = i * t / nj;
            const double d = layer.ZTOP + u;
            const int r = static_cast<int>(rows.size()) + 1;
            assert(rows.size() < profile.capacity);
            double A = 0.0;
            double E = 0.0;
            double Pp = 0.0;
            double P0 = 0.0;
            if (above) {
                A = f * ((Ka * sv - cohesionTerm) + wD * e) + f * (Ka * gEff + wD) * u;
                E = f * ((Ka * sv - cohesionTerm) - wU * e) + f * (Ka * gEff - wU) * u;
                Pp = f * (layer.Kp * sv + 2.0 * c * layer.sqrtKp + wD * e) + f * (layer.Kp * gEff + wD) * u;
                P0 = f * ((2.0 * c + sv) * layer.K0 + wD * e) + f * (layer.K0 * gEff + wD) * u;
            } else {
                // Below the excavation level the active side keeps the pressure it has there.
                A = WTB <= H ? f * (Ka * sx - cohesionTerm + (H - WTB) * wD) : f * (Ka * sx - cohesionTerm);
                E = f * (Ka * sx - cohesionTerm);
                Pp = f * (layer.Kp * sx + 2.0 * c * layer.sqrtKp + wD * e) + f * (layer.Kp * gEff + wD) * u;
                P0 = f * ((2.0 * c + sx) * layer.K0 + wD * e) + f * (layer.K0 * gEff + wD) * u;
            }
            const double W = f * (wD + wU) * (e + u);
            const double Pd = listSurchargePressure(surcharges, H, L, d);
            double net = option == 3 ? A : A + Pd;

            front.at(d, above, H, WTE, gw);
            if (layer.submerged) {
                net -= f * front.front;
                A -= f * front.front;
            }
            double water = W - f * front.running;

            if (net < smallestPressure) net = tinyValue(r);
            if (A < smallestPressure) A = tinyValue(r);
            const double waterBeforeTransfer = water;
            // A negative earth pressure is taken from the water pressure where there is some.
            if (E < smallestPressure) {
                if (water > smallestPressure) {
                    water += E;
                    if (water < smallestPressure) water = tinyValue(r);
                }
                E = tinyValue(r);
            }

            ActivePressureRow row;
            row.depth = d;
            row.netActive = net;
            row.activeWithoutSurcharge = A - qPart;
            row.surcharge = Pd + qPart;
            row.passive = Pp + Pd;
            row.atRest = P0 + Pd;
            row.earth = E - qPart;
            row.water = water;
            row.qPart = qPart;
            row.listSurcharge = Pd;
            row.apparentEarth = 0.0;
            row.total = Pd + water + (E - qPart) + qPart;
            row.waterBackfill = W;
            row.waterExcavation = f * front.running;
            row.earthFromWater = water - waterBeforeTransfer;
            if (above) {
                P1 += (previousNet + net) / 2.0 / areaScale;
                P2 += (previousEarth + E) / 2.0 / areaScale;
            } else if (option == 5) {
                row.earth = E - qPart + water;
                row.water = 0.0;
                row.waterBackfill = row.waterExcavation = row.earthFromWater = 0.0;
            }
            previousNet = net;
            previousEarth = E;
            rows.push_back(row);
        }
        if (above) K = static_cast<int>(rows.size());
    }

    if ((option != 3 && option != 5) || K < 2) return;
    const ApparentDiagram diagram = apparentDiagram(H, settings);
    const double activePeak = apparentPeak(P1, H, settings);
    if (option == 3) {
        const double earthPeak = apparentPeak(P2, H, settings);
        for (int r = 2; r <= K; ++r) {
            ActivePressureRow& row = profile.row(r);
            row.netActive = diagram.at(row.depth, activePeak);
            row.apparentEarth = diagram.at(row.depth, earthPeak);
            row.total = row.apparentEarth + row.listSurcharge + row.water;
        }
        return;
    }
    int k = 0;
    const double s = stressAtExcavationLevel(layers, H, k);
    const double p2 = k == 0 ? 0.0 : layers.layer(k).Ka * layers.layer(k).modFactor * s;
    const double surfaceShare = q * first.Ka * first.modFactor;
    for (int r = 2; r <= K; ++r) {
        ActivePressureRow& row = profile.row(r);
        row.netActive = diagram.at(row.depth, activePeak);
        row.apparentEarth = diagram.at(row.depth, p2);
        row.total = row.apparentEarth + row.listSurcharge;
        row.qPart = p2 != 0.0 ? surfaceShare * row.apparentEarth / p2 : 0.0;
        row.earth = row.apparentEarth - row.qPart;
        row.water = 0.0;
        row.waterBackfill = row.waterExcavation = row.earthFromWater = 0.0;
    }
}

int scratchRowCount(const EarthPressureLayers& layers, const ProfileSettings& settings, int rowsBuilt) {
    double R = 1.0;
    const int n = layers.layerCount;
    for (int j = 1; j <= n - 1; ++j) R += gridPointCount(layers.layer(j).thickness, settings.units);
    if (n >= 1) R += gridPointCount(settings.wallLength - layers.layer(n).ZTOP, settings.units);
    return static_cast<int>(std::clamp(R, 1.0, static_cast<double>(std::max(rowsBuilt, 1))));
}

std::vector<ActivePressureRow> handOffRows(const ActivePressureProfile& profile, int announcedRowCount) {
    const int R = std::clamp(announcedRowCount, 0, profile.rowCount());
    std::vector<ActivePressureRow> rows;
    rows.reserve(static_cast<std::size_t>(R));
    for (int r = 1; r <= R; ++r) {
        ActivePressureRow row = profile.row(r);
        for (double* column : {&row.depth, &row.netActive, &row.activeWithoutSurcharge, &row.surcharge, &row.passive,
                               &row.atRest, &row.earth, &row.water, &row.qPart, &row.listSurcharge,
                               &row.apparentEarth, &row.total, &row.waterBackfill, &row.waterExcavation,
                               &row.earthFromWater}) {
            const auto carried = report::roundAsHandedOff(*column, report::pressureProfileField);
            if (!carried) {
                throw NumericStop{"pressure profile row " + std::to_string(r),
                                  "a pressure is not a finite number within 1E+99",
                                  "     ERROR STOP -- PRESSURE PROFILE VALUE OUT OF RANGE IN ROW " + std::to_string(r)};
            }
            *column = *carried;
        }
        rows.push_back(row);
    }
    return rows;
}

}  // namespace kestro::pressure
