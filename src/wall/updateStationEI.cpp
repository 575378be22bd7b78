// The flexural rigidity of the stations from the wall sections and their cross sections.
#include "wall/updateStationEI.h"

#include <cmath>
#include <optional>

namespace kestro {
namespace {

// Below this curvature a station counts as straight and takes the initial secant stiffness.
constexpr double straightCurvature = 1.0e-8f;

enum class SectionMode { top, bottom, interpolation };

struct SectionAtDepth {
    std::size_t index = 0;  // wall section i at index i - 1
    SectionMode mode = SectionMode::interpolation;
};

// The section that holds depth x: the first one above its top, the last one below its bottom,
// else the first whose bottom is at or below x; a depth on a boundary belongs to the upper section.
SectionAtDepth sectionAt(std::span<const WallSection> sections, double x) {
    if (x <= sections.front().top) return {0, SectionMode::top};
    if (x >= sections.back().bottom) return {sections.size() - 1, SectionMode::bottom};
    for (std::size_t i = 0; i < sections.size(); ++i) {
        if (sections[i].bottom >= x) return {i, SectionMode::interpolation};
    }
    return {sections.size() - 1, SectionMode::bottom};
}

double elasticStiffness(const WallSection& section, const CrossSection& crossSection,
                        SectionMode mode, double x) {
    switch (mode) {
        case SectionMode::top: return crossSection.EItop;
        case SectionMode::bottom: return crossSection.EIbottom;
        case SectionMode::interpolation: break;
    }
    const double length = section.bottom - section.top;
    // A section of no length (reached only through a gap above it) keeps its top value.
    if (length == 0.0) return crossSection.EItop;
    return crossSection.EItop + (x - section.top) * (crossSection.EIbottom - crossSection.EItop) / length;
}

}  // namespace

std::optional<double> secantStiffness(const NonlinearEITable& table, double phi) {
    const auto& points = table.points;
    const std::size_t n = points.size();
    if (n < 2) return std::nullopt;
    auto secant = [](double moment, double curvature) -> std::optional<double> {
        if (curvature == 0.0) return std::nullopt;
        return moment / curvature;
    };
    if (phi <= straightCurvature) return secant(points[1].moment, points[1].curvature);
    // The table is not extended: beyond its last point the stiffness is that of the last point.
    if (phi >= points[n - 1].curvature) return secant(points[n - 1].moment, points[n - 1].curvature);
    for (std::size_t i = 1; i < n; ++i) {
        if (phi <= points[i].curvature) {
            const MomentCurvaturePoint& lower = points[i - 1];
            const MomentCurvaturePoint& upper = points[i];
            const double span = upper.curvature - lower.curvature;
            const double moment =
                span != 0.0 ? lower.moment + (phi - lower.curvature) * (upper.moment - lower.moment) / span
                            : upper.moment;
            return moment / phi;
        }
    }
    return std::nullopt;
}

void updateStationEI(StationTable& table, std::span<const WallSection> wallSections,
                     const std::vector<CrossSection>& crossSections, double incrementLength,
                     UnitSystem units) {
    if (wallSections.empty()) return;
    const double h = incrementLength;
    const double hSquared = h * h;
    const double depthStep = units == UnitSystem::english ? h / 12.0 : h;
    double* EI = StationTable::zero(table.EI);
    const double* y = StationTable::zero(table.y);

    // The running depth follows the stations by repeated addition, which decides the section of a
    // station that lies on a section boundary.
    double x = 0.0;
    for (int I = 0; I <= table.incrementCount; ++I, x += depthStep) {
        const SectionAtDepth at = sectionAt(wallSections, x);
        const WallSection& section = wallSections[at.index];
        if (section.crossSection < 1 || section.crossSection > static_cast<int>(crossSections.size())) {
            continue;
        }
        const CrossSection& crossSection = crossSections[static_cast<std::size_t>(section.crossSection - 1)];
        if (!crossSection.isNonlinear()) {
            EI[I] = elasticStiffness(section, crossSection, at.mode, x);
            continue;
        }
        const double phi = std::fabs(y[I - 1] - 2.0 * y[I] + y[I + 1]) / hSquared;
        if (const auto stiffness = secantStiffness(crossSection.table, phi)) EI[I] = *stiffness;
    }
}

}  // namespace kestro
