/*
 * Walks a filled Options field by field and writes down what differs from the defaults, then can
 * join the words into one line for a shell. The yardstick for most values is one
 * default-constructed Options, so those defaults can change without an edit here. The helpers
 * append to one vector, and the order of the calls is the order of the words. A field added to
 * Options needs its own step in ArgumentsOf, or the command line loses it.
 */
#include "options_as_arguments.h"

#include <algorithm>
#include <string_view>

namespace drelvo::cli {
namespace {

/// What an option holds when it is not given.
const Options kDefaults;

// Name and value stay two separate words, so a value with spaces needs no quoting until ShellLine.
void Add(std::vector<std::string>& args, std::string_view name, const std::string& value) {
    args.emplace_back(name);
    args.push_back(value);
}

// Compares the spelling, not the meaning: size "16" adds nothing, while "16x16" adds --size 16x16.
void AddWhenChanged(std::vector<std::string>& args, std::string_view name, const std::string& value,
                    const std::string& byDefault) {
    if (value != byDefault) Add(args, name, value);
}

// Relies on the flag being off by default, since a false value leaves no trace.
void AddFlag(std::vector<std::string>& args, std::string_view name, bool on) {
    if (on) args.emplace_back(name);
}

}  // namespace

std::vector<std::string> ArgumentsOf(const Options& options) {
    std::vector<std::string> args;
    // A listing stands alone: whatever else is set, TEXT included, is left out.
    if (options.listFaces) {
        Add(args, "--list-faces", *options.listFaces);
        return args;
    }
    AddFlag(args, "--all", options.all);
    for (const std::string& input : options.inputs) Add(args, "--input", input);
    AddWhenChanged(args, "--input-encoding", options.inputEncoding, kDefaults.inputEncoding);
    AddWhenChanged(args, "--encoding", options.encoding, kDefaults.encoding);

    AddFlag(args, "--skip-ascii", options.selection.skipAscii);
    AddFlag(args, "--unique", options.selection.unique);
    AddFlag(args, "--sort", options.selection.sortByCode);
    AddWhenChanged(args, "--code", options.codes, kDefaults.codes);
    AddFlag(args, "--skip-missing", options.skipMissing);

    // An optional is written whenever it holds a value, even an empty one; there is no default to
    // compare with.
    if (options.fontPath) Add(args, "--font", *options.fontPath);
    if (options.face != kDefaults.face) Add(args, "--face", std::to_string(options.face));
    AddWhenChanged(args, "--size", options.size, kDefaults.size);
    AddWhenChanged(args, "--offset", options.offset, kDefaults.offset);
    AddWhenChanged(args, "--widths", options.widths, kDefaults.widths);
    if (options.asciiFontPath) Add(args, "--ascii-font", *options.asciiFontPath);
    AddWhenChanged(args, "--scan", options.layout, kDefaults.layout);
    if (options.bytes) Add(args, "--bytes", *options.bytes);
    if (options.bitOrder) Add(args, "--bit-order", *options.bitOrder);
    AddFlag(args, "--negative", options.negative);

    AddWhenChanged(args, "--format", options.format, kDefaults.format);
    AddWhenChanged(args, "--name", options.name, kDefaults.name);
    AddWhenChanged(args, "--storage", options.storage, kDefaults.storage);
    AddFlag(args, "--preview", options.preview);
    if (options.headerPath) Add(args, "--header", *options.headerPath);
    AddFlag(args, "--lookup", options.lookup);
    AddFlag(args, "--strings", options.strings);
    AddWhenChanged(args, "--assembler", options.assembler, kDefaults.assembler);
    if (options.outputPath) Add(args, "-o", *options.outputPath);
    AddFlag(args, "--verbose", options.verbose);

    // Must stay the last step: after "--" the words are positional, so an option added behind it
    // would be read as text. The text -5 gives the two words -- and -5.
    if (options.text) {
        // A text that begins like an option would be read as one.
        if (options.text->starts_with('-')) args.emplace_back("--");
        args.push_back(*options.text);
    }
    return args;
}

std::string ShellLine(std::span<const std::string> args) {
    std::string line;
    for (const std::string& arg : args) {
        // Works as a separator test because an empty argument still adds two quotes to the line.
        if (!line.empty()) line += ' ';
        // all_of is true for an empty word, so that case is tested apart; unquoted, the word would
        // vanish from the line.
        const bool plain = !arg.empty() && std::ranges::all_of(arg, [](char c) {
            const auto byte = static_cast<unsigned char>(c);
            // Bytes from 0x80 up stay bare, which keeps UTF-8 names readable. The cast matters
            // where char is signed, as such bytes would compare as negative.
            return byte >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                   (c >= '0' && c <= '9') ||
                   std::string_view("-_./,:=+@%").find(c) != std::string_view::npos;
        });
        if (plain) {
            line += arg;
            continue;
        }
        line += '\'';
        for (const char c : arg) {
            // Nothing can be escaped inside single quotes, so the quote closes the string, adds an
            // escaped quote and opens it again: it's becomes 'it'\''s'.
            if (c == '\'') {
                line += "'\\''";
            } else {
                line += c;
            }
        }
        line += '\'';
    }
    return line;
}

}  // namespace drelvo::cli
