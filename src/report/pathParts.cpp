// Splits a file path into the parts the report header prints.
#include "report/pathParts.h"

namespace kestro::report {

PathParts splitPath(std::string_view path, PathStyle style) {
    // An empty or all-blank path becomes empty, which leaves all four parts empty.
    const auto last = path.find_last_not_of(' ');
    path = last == std::string_view::npos ? std::string_view{} : path.substr(0, last + 1);
    PathParts parts;
    // A drive is taken only in windows style and only for a letter followed by a colon:
    // C:\run\pile.dat gives drive C:, directory \run\, name pile and extension .dat.
    if (style == PathStyle::windows && path.size() >= 2 && path[1] == ':' &&
        ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'))) {
        parts.drive = std::string(path.substr(0, 2));
        path.remove_prefix(2);
    }
    const std::string_view separators = style == PathStyle::windows ? "\\/" : "/";
    const auto separator = path.find_last_of(separators);
    std::string_view file = path;
    if (separator != std::string_view::npos) {
        parts.directory = std::string(path.substr(0, separator + 1));
        file = path.substr(separator + 1);
    }
    // The last point splits name from extension, so a.b.c gives a.b and .c.
    const auto point = file.rfind('.');
    if (point != std::string_view::npos) {
        parts.name = std::string(file.substr(0, point));
        parts.extension = std::string(file.substr(point));
    } else {
        parts.name = std::string(file);
    }
    return parts;
}

}  // namespace kestro::report
