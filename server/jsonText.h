// JSON text written straight from large strings, without building a document of them first.
#pragma once

#include <string>
#include <string_view>

namespace kestro::server {

// Appends `text` as a JSON string, quotes included, byte for byte as the JSON library writes it
// (nlohmann::json's dump without indent, non-ASCII kept, faults replaced): the quotation mark, the
// backslash and the control characters escaped, every other character as it stands; a string that
// is not valid UTF-8 goes through the library itself, which puts U+FFFD for the bytes at fault.
void appendJsonString(std::string& out, std::string_view text);

}  // namespace kestro::server
