// The printable report: the results page printed to PDF by headless Chromium.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>

namespace kestro::app {

// The Chromium program on the PATH ("chromium", then "chromium-browser"); empty when there is none.
std::filesystem::path findChromium();

// What printing a page gives: the PDF's bytes, or why there are none.
struct PrintedPage {
    enum class Fault { none, noChromium, failed, timedOut };
    Fault fault = Fault::none;
    std::string pdf;      // the whole PDF when printed
    std::string failure;  // one line on what went wrong; it names the Chromium program found
};

// Prints the page to PDF in a private temporary folder, removed with everything in it before the
// call returns. Chromium still printing after `timeLimit` is stopped and the print counts as failed.
PrintedPage printPage(const std::string& page, std::chrono::milliseconds timeLimit = std::chrono::minutes(1));

// Prints the page to `pdfPath` (written whole, or not at all). Returns false with `failure` set when
// Chromium is missing, fails, or takes longer than a minute.
bool printPageToPdf(const std::string& page, const std::filesystem::path& pdfPath, std::string& failure);

}  // namespace kestro::app
