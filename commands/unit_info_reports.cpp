/*
 * Turns a status or a version that was already read into a report with one line of text and the
 * matching JSON fields; nothing here calls a device.
 */
#include "commands/unit_info_reports.h"

#include "commands/hex_text.h"
#include "device/command_texts.h"

namespace korvel::commands {

namespace {

std::string OnOff(bool lit) {
    return lit ? "on" : "off";
}

}  // namespace

UnitReport StatusReport(const UnitStatus& status) {
    UnitReport report;
    report.text = "REF " + OnOff(status.ref) + ", VIDEO " + OnOff(status.video) + " (status word " +
                  Hex32(status.status_word) + ")\n";
    // The signals go into the JSON as booleans, while the word stays a hex string, the same as in
    // the text.
    report.json["ref"] = status.ref;
    report.json["video"] = status.video;
    report.json["status_word"] = Hex32(status.status_word);
    return report;
}

UnitReport VersionReport(const UnitVersion& version) {
    UnitReport report;
    // Built once, so the printed line and the JSON version cannot differ.
    const std::string text = VersionText(version.major, version.minor, version.build);
    report.text = text + "\n";
    report.json["version"] = text;
    report.json["major"] = version.major;
    report.json["minor"] = version.minor;
    report.json["build"] = version.build;
    report.json["release_word"] = Hex32(version.release_word);
    return report;
}

}  // namespace korvel::commands
