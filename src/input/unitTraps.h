// Bare numbers of a model file that no real wall or soil has in the field's default unit.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/controlParameters.h"

namespace kestro::input {

// The message for a bare number `value` of field `key` (written as `written`) that lies orders of
// magnitude outside what real sections, materials and soils have in the field's default unit of
// `system`, when read in another unit of the same kind it would be ordinary: "as mm4 this is no
// real section; did you mean \"3.0e-4 m4\"?". Nothing for a plausible number, for zero, for a
// field without such bounds, and where no other unit makes the number ordinary.
std::optional<std::string> unitTrap(std::string_view key, UnitSystem system, double value, std::string_view written);

}  // namespace kestro::input
