// The known name nearest to a misspelt one, for "did you mean" hints.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestro::input {

// The name of `known` nearest to `name` by edit distance (insertions, deletions, substitutions and
// swaps of neighbours, letter case ignored), when it is near enough to be the one meant: at most one
// edit in a name of up to four letters, two up to eight, three beyond. Nothing when none is.
std::optional<std::string> nearestName(std::string_view name, const std::vector<std::string>& known);

}  // namespace kestro::input
