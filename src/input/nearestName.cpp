// The known name nearest to a misspelt one, for "did you mean" hints.
#include "input/nearestName.h"

#include <algorithm>
#include <cctype>

namespace kestro::input {
namespace {

// tolower is given an unsigned char value, because a negative char is not a valid argument to it.
char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// The optimal string alignment distance: a swap of two neighbours counts as one edit.
std::size_t editDistance(std::string_view a, std::string_view b) {
    // d[i][j] holds the distance between the first i letters of a and the first j letters of b.
    // Row 0 and column 0 are pure insertions or deletions.
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t cost = lower(a[i - 1]) == lower(b[j - 1]) ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            // Two neighbours that are swapped cost one edit from d[i-2][j-2], so "wlal" is one
            // edit from "wall" rather than two.
            if (i > 1 && j > 1 && lower(a[i - 1]) == lower(b[j - 2]) && lower(a[i - 2]) == lower(b[j - 1])) {
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
            }
        }
    }
    return d[a.size()][b.size()];
}

}  // namespace

std::optional<std::string> nearestName(std::string_view name, const std::vector<std::string>& known) {
    const std::size_t allowed = name.size() <= 4 ? 1 : name.size() <= 8 ? 2 : 3;
    std::optional<std::string> best;
    // Starting at allowed + 1 accepts only distances within the limit. For "dpeth" (five letters,
    // limit 2), "depth" is accepted at distance 1.
    std::size_t bestDistance = allowed + 1;
    for (const std::string& candidate : known) {
        const std::size_t distance = editDistance(name, candidate);
        // The strict < keeps the first of several equally near candidates. An empty list, or one
        // with nothing near enough, returns nothing.
        if (distance < bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace kestro::input
