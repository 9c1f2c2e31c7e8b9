/*
 * Translates the remembered fields to "key=value" lines and back, and keeps those lines in a file.
 * One table of keys and member pointers drives both directions, so what SettingsText writes under
 * a key FieldsOfSettings reads into the same field. LoadSettings and SaveSettings add the file
 * access and turn a std::exception into the defaults or false, so that the caller needs no handler
 * for it.
 */
#include "studio/studio_settings.h"

#include <charconv>
#include <exception>
#include <type_traits>
#include <variant>
#include <vector>

#include "base/file_system.h"

namespace drelvo::studio {
namespace {

/// A remembered field: its key in the file and where it lies in the fields.
struct Setting {
    std::string_view key;
    // The alternative held decides how the value is spelled and parsed. Both visitors treat
    // whatever is neither string nor bool as an int, so a new type here needs a branch of its own
    // in each.
    std::variant<std::string StudioFields::*, bool StudioFields::*, int StudioFields::*> field;
};

// The table is built at the first call, and its order is the order of the lines written. A key is
// also the file's format: once renamed, lines under its old name match nothing and are passed
// over.
const std::vector<Setting>& Settings() {
    static const std::vector<Setting> settings{
        {"font", &StudioFields::fontPath},     {"face", &StudioFields::face},
        {"size", &StudioFields::size},         {"layout", &StudioFields::layout},
        {"bytes", &StudioFields::bytes},       {"bit-order", &StudioFields::bitOrder},
        {"negative", &StudioFields::negative}, {"skip-ascii", &StudioFields::skipAscii},
        {"unique", &StudioFields::unique},     {"sort", &StudioFields::sort},
        {"codes", &StudioFields::codes},       {"skip-missing", &StudioFields::skipMissing},
        {"format", &StudioFields::format},     {"name", &StudioFields::name},
        {"storage", &StudioFields::storage},   {"preview", &StudioFields::preview},
    };
    return settings;
}

}  // namespace

std::string SettingsText(const StudioFields& fields) {
    std::string text = "# Drelvo Studio's settings, kept when its window closes.\n";
    for (const Setting& setting : Settings()) {
        // The return inside the visitor ends only this setting's turn; the loop goes on with the
        // next one.
        std::visit(
            [&](auto member) {
                const auto& value = fields.*member;
                using Value = std::decay_t<decltype(value)>;
                std::string written;
                if constexpr (std::is_same_v<Value, std::string>) {
                    // A value stands on its line as it is, so that a Windows path written by
                    // hand reads as it looks; one that holds a line break is not kept.
                    if (value.find_first_of("\r\n") != std::string::npos) return;
                    written = value;
                } else if constexpr (std::is_same_v<Value, bool>) {
                    written.push_back(value ? '1' : '0');
                } else {
                    written = std::to_string(value);
                }
                text += std::string(setting.key) + "=" + written + "\n";
            },
            setting.field);
    }
    return text;
}

StudioFields FieldsOfSettings(std::string_view text) {
    StudioFields fields;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without "\n" must take all that is left: npos + 1 wraps to 0, which would
        // remove nothing and keep the loop running for ever.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Lets a file saved with "\r\n" line ends read the same.
        if (line.ends_with('\r')) line.remove_suffix(1);
        // Only the first "=" divides, so "font=/a=b.ttf" gives the path "/a=b.ttf". Spaces are not
        // trimmed: "size =16" has the key "size " and is passed over.
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) continue;
        const std::string_view key = line.substr(0, equals);
        const std::string_view value = line.substr(equals + 1);
        // When a key comes twice, the later line with a usable value wins.
        for (const Setting& setting : Settings()) {
            if (setting.key != key) continue;
            std::visit(
                [&](auto member) {
                    auto& field = fields.*member;
                    using Value = std::decay_t<decltype(field)>;
                    if constexpr (std::is_same_v<Value, std::string>) {
                        field = std::string(value);
                    } else if constexpr (std::is_same_v<Value, bool>) {
                        if (value == "0" || value == "1") field = value == "1";
                    } else {
                        int number = 0;
                        const auto [rest, error] =
                            std::from_chars(value.data(), value.data() + value.size(), number);
                        // The whole value must be a number that fits: "12x" stops at the x, "-1"
                        // fails the sign test, and an empty or overflowing value sets the error.
                        // In each case the field keeps what it had.
                        if (error == std::errc() && rest == value.data() + value.size() &&
                            number >= 0) {
                            field = number;
                        }
                    }
                },
                setting.field);
        }
    }
    return fields;
}

StudioFields LoadSettings(const std::string& nativePath) {
    // Asked before opening, as reading a device or a pipe might never end. The empty path is what
    // SettingsPath gives when there is no folder.
    if (nativePath.empty() || KindOfFile(nativePath) != FileKind::Regular) return {};
    std::string text;
    try {
        ReadInPieces(nativePath, [&](std::string_view piece) { text += piece; });
    } catch (const std::exception&) {
        // Pieces already read are dropped, so a read that fails halfway gives the defaults and not
        // a mixture.
        return {};
    }
    return FieldsOfSettings(text);
}

bool SaveSettings(const std::string& nativePath, const StudioFields& fields) {
    if (nativePath.empty()) return false;
    try {
        WriteWholeFile(nativePath, SettingsText(fields));
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

std::string SettingsPath() {
    // Each system's way of naming a program's folder: ~/.config/drelvo, %APPDATA%\Drelvo.
#ifdef _WIN32
    const std::string folder = UserSettingsFolder("Drelvo");
#else
    const std::string folder = UserSettingsFolder("drelvo");
#endif
    // Without the test, an empty folder would give a path at the root of the file system.
    return folder.empty() ? std::string() : folder + kPathSeparator + "studio.ini";
}

}  // namespace drelvo::studio
