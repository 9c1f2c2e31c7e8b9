/*
 * Turns a typed text and a list of files into one stream of characters, each tagged with the
 * source it came from. Every text gets a splitter of its own, and all of them feed one sink, which
 * records lines if asked and then lets the filter decide what is kept. A file whose encoding is
 * not given is first read through to settle it, then split from a second reading or from a held
 * copy. The first read that fails ends the run without a result.
 */
#include "glyph/jobs/input_texts.h"

#include <functional>
#include <system_error>
#include <unordered_map>

#include "base/file_system.h"

namespace drelvo {
namespace {

constexpr const char* kStandardInputName = "<stdin>";

using PieceSink = std::function<void(std::string_view)>;

/// Reads the standard input a piece at a time. False when it fails.
bool ReadStandardInput(std::istream& in, const PieceSink& take) {
    std::vector<char> buffer(65536);
    // A last piece shorter than the buffer sets eofbit and failbit yet still delivers bytes, so
    // gcount() decides what is handed on: 70000 bytes can arrive as 65536 and then 4464.
    while (in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        if (in.gcount() > 0)
            take(std::string_view(buffer.data(), static_cast<std::size_t>(in.gcount())));
    }
    // Reaching the end also sets failbit, so only badbit counts as a failure.
    return !in.bad();
}

}  // namespace

std::optional<InputTexts> ReadInputTexts(const InputRequest& request, std::istream& in,
                                         std::vector<JobMessage>& messages) {
    InputTexts texts;
    CharacterFilter filter(request.selection);
    std::unordered_map<std::uint64_t, std::uint32_t> lineCharacterOf;  // by CharacterKey
    const CharacterSink keep = [&](TextCharacter&& character) {
        if (request.lines) {
            const TextPosition& at = character.at;
            // Source and line are both compared because two files can share a line number. Only
            // the last line is looked at, so characters must arrive in text order.
            if (texts.lines.empty() || texts.lines.back().at.source != at.source ||
                texts.lines.back().at.line != at.line) {
                texts.lines.push_back({at, {}});
            }
            // The next free index is offered as the number and taken only when the key is new: a
            // first line ABA gives 0, 1, 0, with A and B stored once.
            const auto [known, added] = lineCharacterOf.try_emplace(
                CharacterKey(character), static_cast<std::uint32_t>(texts.lineCharacters.size()));
            if (added) texts.lineCharacters.push_back(character);
            texts.lines.back().characters.push_back(known->second);
        }
        // Must stay last: the move may empty `character`, which the line records above still read
        // and copy.
        if (filter.Keep(character)) texts.characters.push_back(std::move(character));
    };
    if (request.text) {
        texts.names.emplace_back("TEXT");
        TextSplitter splitter(request.textEncoding, 0);
        splitter.Feed(*request.text, keep);
        splitter.Finish(keep);
    }
    for (const std::string& file : request.files) {
        const bool standardInput = file == "-";
        const std::string name = standardInput ? kStandardInputName : file;
        // Taken before the name is pushed, so it is that name's index; a typed text, when present,
        // has 0.
        const int source = static_cast<int>(texts.names.size());
        texts.names.push_back(name);
        // Reads the whole file, handing its pieces to `take`; false, with a message, when it
        // cannot be read.
        const auto read = [&](const PieceSink& take) {
            if (standardInput) {
                if (ReadStandardInput(in, take)) return true;
                messages.push_back({.words = "cannot read the standard input"});
                return false;
            }
            try {
                ReadInPieces(file, take);
                return true;
            } catch (const std::system_error& error) {
                messages.push_back({.words = error.what()});
                return false;
            }
        };

        std::optional<TextEncoding> encoding = request.fileEncoding;
        std::string held;  // a file of unknown encoding that cannot be read again
        if (!encoding) {
            // Whether it is UTF-8 is known only at its end, before it is split.
            const bool again = !standardInput && KindOfFile(file) == FileKind::Regular;
            Utf8Check check;
            if (!read([&](std::string_view piece) {
                    check.Feed(piece);
                    if (!again) held += piece;
                })) {
                return std::nullopt;
            }
            encoding = check.Valid() ? TextEncoding::Utf8 : TextEncoding::Gbk;
            if (request.verbose) {
                messages.push_back(
                    {.kind = MessageKind::Note,
                     .words = name + (encoding == TextEncoding::Utf8
                                          ? ": read as UTF-8"
                                          : ": read as GBK (it is not valid UTF-8)")});
            }
            // The input is used up by the check, so the held copy is split in its place.
            if (!again) {
                TextSplitter splitter(*encoding, source);
                splitter.Feed(held, keep);
                splitter.Finish(keep);
                continue;
            }
        }
        TextSplitter splitter(*encoding, source);
        // For a regular file of unknown encoding this is the second reading. Characters kept
        // before a failure are dropped along with `texts`.
        if (!read([&](std::string_view piece) { splitter.Feed(piece, keep); })) return std::nullopt;
        splitter.Finish(keep);
    }
    return texts;
}

}  // namespace drelvo
