/*
 * Turns the controls' plain values into the options that a run and its command line are both made
 * from. Most fields are copied as they are, but an empty font path, byte direction or bit order
 * becomes no option at all.
 */
#include "studio/studio_fields.h"

#include "glyph/output/writers.h"

namespace drelvo::studio {
namespace {

std::optional<std::string> UnlessEmpty(const std::string& value) {
    return value.empty() ? std::nullopt : std::optional<std::string>(value);
}

}  // namespace

Options OptionsOf(const StudioFields& fields) {
    Options options;
    // A named file takes the text's place: fields.text is then not passed on.
    if (fields.textFile.empty()) {
        options.text = fields.text;
        options.all = true;
    } else {
        options.inputs = {fields.textFile};
    }
    options.skipAscii = fields.skipAscii;
    options.unique = fields.unique;
    options.sort = fields.sort;
    options.codes = fields.codes;
    options.skipMissing = fields.skipMissing;
    options.fontPath = UnlessEmpty(fields.fontPath);
    options.face = fields.face;
    options.size = fields.size;
    options.layout = fields.layout;
    options.bytes = UnlessEmpty(fields.bytes);
    options.bitOrder = UnlessEmpty(fields.bitOrder);
    options.negative = fields.negative;
    options.format = fields.format;
    options.name = fields.name;
    options.storage = fields.storage;
    // Raw bytes have no comments to draw in; the choice waits for a text format.
    const Writer* format = FindWriter(fields.format);
    // The test of the pointer must stand before format->text; a null writer simply gives no
    // preview.
    options.preview = fields.preview && format && format->text;
    return options;
}

}  // namespace drelvo::studio
