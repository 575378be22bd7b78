// The printable report: the results page printed to PDF by headless Chromium.
#pragma once

#include <filesystem>
#include <string>

namespace kestro::app {

// The Chromium program on the PATH ("chromium", then "chromium-browser"); empty when there is none.
std::filesystem::path findChromium();

// Prints the page to `pdfPath` (written whole, or not at all). Returns false with `failure` set when
// Chromium is missing, fails, or takes longer than a minute.
bool printPageToPdf(const std::string& page, const std::filesystem::path& pdfPath, std::string& failure);

}  // namespace kestro::app
