// Lateral pressure of point, line and strip surcharges on the backfill.
#include "pressure/surcharge.h"

#include <cmath>

namespace kestro::pressure {
namespace {

// Constants of the modified Boussinesq formulas, in single precision.
constexpr double nearLimit = 0.4f;       // m up to which the near-load forms apply
constexpr double nearOffset = 0.16f;     // 0.4 squared, in the near-load forms
constexpr double pointNear = 0.28f;
constexpr double pointFar = 1.77f;
constexpr double lineNear = 0.203f;
constexpr double lineFarTable = 1.273f;  // 4/pi as the layer table rounds it
constexpr double stripTable = 0.6366f;   // 2/pi as the layer table rounds it
constexpr double pi = 3.1416f;
constexpr double lineFarList = 4.0 / pi;
constexpr double stripList = 2.0 / pi;

constexpr double smallestLoad = 1.0E-4f;     // loads up to this are left out of the layer table
constexpr double smallestHeight = 1.0E-6f;   // free heights below this carry no surcharge
constexpr int listGridSteps = 200;

}  // namespace

CurrentSurcharge initialSurcharge(const EarthPressureSetting& setting) {
    return CurrentSurcharge{.x = setting.surchargeHorizontalDistance,
                            .QP = setting.surchargePointLoad,
                            .QL = setting.surchargeLineLoad,
                            .QS = setting.surchargeStripLoad,
                            .B = setting.surchargeStripWidth};
}

CurrentSurcharge layerTableSurcharge(const EarthPressureSetting& setting, const std::vector<SurchargeLoad>& list) {
    CurrentSurcharge current = initialSurcharge(setting);
    for (const SurchargeLoad& load : list) makeCurrent(current, load, 1.0);
    return current;
}

void makeCurrent(CurrentSurcharge& current, const SurchargeLoad& load, double loadFactor) {
    const SurchargeKind kind = surchargeKindOf(load.kind);
    if (kind == SurchargeKind::ignored) return;
    const double value = load.load * loadFactor;
    current.x = load.horizontalDistance;
    current.QP = kind == SurchargeKind::point ? value : 0.0;
    current.QL = kind == SurchargeKind::line ? value : 0.0;
    current.QS = kind == SurchargeKind::strip ? value : 0.0;
    if (kind == SurchargeKind::strip) current.B = load.stripWidth;
}

double pointLoadPressure(double QP, double x, double H, double z) {
    const double m = x / H;
    const double n = z / H;
    if (m <= nearLimit) return pointNear * QP * n * n / (H * H * std::pow(nearOffset + n * n, 3));
    return pointFar * QP * m * m * n * n / (H * H * std::pow(m * m + n * n, 3));
}

double lineLoadPressure(double QL, double x, double H, double z, SurchargeConstants constants) {
    const double m = x / H;
    const double n = z / H;
    if (m <= nearLimit) return lineNear * QL * n / (H * std::pow(nearOffset + n * n, 2));
    const double c = constants == SurchargeConstants::layerIntegration ? lineFarTable : lineFarList;
    return c * QL * m * m * n / (H * std::pow(m * m + n * n, 2));
}

double stripLoadPressure(double QS, double x, double B, double H, double z, SurchargeConstants constants) {
    const double m = x / H;
    const double n = z / H;
    // a1 and a2 are the angles from the vertical through the point of the wall to the far and the
    // near edge of the strip; beta is the angle the strip subtends there.
    const double a1 = std::atan((m + B / (2.0 * H)) / n);
    const double a2 = std::atan((m - B / (2.0 * H)) / n);
    const double beta = a1 - a2;
    const double c = constants == SurchargeConstants::layerIntegration ? stripTable : stripList;
    return c * QS * (beta - std::sin(beta) * std::cos(a1 + a2));
}

double surchargeLayerForce(const CurrentSurcharge& current, double H, double layerTop, double thickness) {
    const double dz = thickness / 10.0;
    double force = 0.0;
    for (int s = 1; s <= 10; ++s) {
        const double z = layerTop + s * dz;
        if (current.QP > smallestLoad) force += dz * pointLoadPressure(current.QP, current.x, H, z);
        if (current.QL > smallestLoad) {
            force += dz * lineLoadPressure(current.QL, current.x, H, z, SurchargeConstants::layerIntegration);
        }
        if (current.QS > smallestLoad) {
            force += dz * stripLoadPressure(current.QS, current.x, current.B, H, z,
                                            SurchargeConstants::layerIntegration);
        }
    }
    return force;
}

double listSurchargePressure(const std::vector<SurchargeLoad>& list, double H, double wallLength, double d) {
    if (list.empty() || H < smallestHeight) return 0.0;
    const double dz = wallLength / listGridSteps;
    double P = 0.0;
    for (const SurchargeLoad& load : list) {
        const SurchargeKind kind = surchargeKindOf(load.kind);
        if (kind == SurchargeKind::ignored) continue;
        const double zl = load.verticalDistance + d;
        // The last grid point z_s = s dz (s = 1 ... 200) that lies above zl.
        int s = 0;
        if (dz > 0.0 && zl > dz) {
            const double steps = std::ceil(zl / dz) - 1.0;
            s = steps >= listGridSteps ? listGridSteps : static_cast<int>(steps);
            while (s < listGridSteps && (s + 1) * dz < zl) ++s;
            while (s >= 1 && !(s * dz < zl)) --s;
        }
        if (s < 1) continue;
        const double z = s * dz;
        const double value = load.load * load.factor;
        switch (kind) {
            case SurchargeKind::point: P += pointLoadPressure(value, load.horizontalDistance, H, z); break;
            case SurchargeKind::line:
                P += lineLoadPressure(value, load.horizontalDistance, H, z, SurchargeConstants::listBased);
                break;
            case SurchargeKind::strip:
                P += stripLoadPressure(value, load.horizontalDistance, load.stripWidth, H, z,
                                       SurchargeConstants::listBased);
                break;
            case SurchargeKind::ignored: break;
        }
    }
    return P;
}

bool surchargesLeftOut(const std::vector<SurchargeLoad>& list, double H) {
    if (H >= smallestHeight) return false;
    for (const SurchargeLoad& load : list) {
        if (surchargeKindOf(load.kind) != SurchargeKind::ignored) return true;
    }
    return false;
}

}  // namespace kestro::pressure
