/*
 * Splits a raw request target into model, target ID and part, then checks the ID against the
 * view's last round. ParseUnitPath works on text alone and returns none for a wrong shape;
 * ResolveTarget throws HttpError when the ID does not settle on one unit. Neither reads the
 * device.
 */
#include "service/unit_address.h"

#include <vector>

#include "base/display_text.h"
#include "device/command_texts.h"
#include "service/http_error.h"

namespace korvel::service {

namespace {

constexpr std::string_view kPrefix = "/api/v1/units/";

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::string> PercentDecoded(std::string_view text) {
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            decoded += text[i];
            continue;
        }
        // Both digits must be there: "a%41" passes with 1 + 2 < 4, "a%4" fails with 3 >= 3.
        if (i + 2 >= text.size()) return std::nullopt;
        const int high = HexDigit(text[i + 1]);
        const int low = HexDigit(text[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        decoded += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return decoded;
}

std::vector<std::string_view> Segments(std::string_view path) {
    std::vector<std::string_view> segments;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = path.find('/', start);
        // For the last segment `end` is npos, and substr trims the oversized length to what is
        // left. A trailing slash gives an empty last segment, which ParseUnitPath refuses.
        segments.push_back(path.substr(start, end - start));
        if (end == std::string_view::npos) return segments;
        start = end + 1;
    }
}

}  // namespace

std::optional<UnitPath> ParseUnitPath(std::string_view raw_target) {
    const std::string_view path = raw_target.substr(0, raw_target.find('?'));
    if (!path.starts_with(kPrefix)) return std::nullopt;
    // Splitting comes before decoding, so an encoded slash stays inside its segment:
    // rimo/A%2FB/settings has three segments and the target "A/B".
    const std::vector<std::string_view> segments = Segments(path.substr(kPrefix.size()));
    if (segments.size() < 2 || segments.size() > 3) return std::nullopt;
    for (std::string_view segment : segments) {
        if (segment.empty()) return std::nullopt;
    }
    UnitPath unit;
    const std::optional<std::string> model = PercentDecoded(segments[0]);
    if (!model) return std::nullopt;
    unit.model = *model;
    // Compared before decoding, so a unit whose ID really is "-" can still be named as %2D.
    if (segments[1] != "-") {
        unit.target = PercentDecoded(segments[1]);
        if (!unit.target) return std::nullopt;
    }
    if (segments.size() == 3) unit.part = std::string(segments[2]);
    return unit;
}

std::string ResolveTarget(const RackView& view, const ModelLayout& model,
                          const std::optional<std::string>& target) {
    std::size_t units = 0;
    std::size_t bearing = 0;
    for (const commands::UnitReading& unit : view.Units()) {
        if (unit.model != &model) continue;
        ++units;
        // A unit without an ID adds to `units` but not to `bearing`, because an empty optional
        // equals no string.
        if (target && unit.target == *target) ++bearing;
    }
    const std::string name(model.name);
    if (!target) {
        if (units == 0) throw HttpError(404, "no " + name + " unit is attached");
        if (units > 1) {
            throw HttpError(409, std::to_string(units) + " " + name +
                                     " units are attached; name one by its target ID");
        }
        return "";
    }
    // The display form goes into messages only; the ID returned is the one that was compared.
    const std::string shown = base::DisplayText(*target);
    if (bearing == 0) {
        throw HttpError(404, "no " + name + " unit has the target ID \"" + shown + "\"");
    }
    if (bearing > 1) throw HttpError(409, DuplicatedIdText(shown));
    return *target;
}

}  // namespace korvel::service
