#pragma once

#include <functional>
#include <string_view>

#include "glyph/output/layouts.h"
#include "glyph/output/writers.h"
#include "ui/dialog_fields.h"

/// Shows a code page 936 text to the user and returns once the user has dismissed it.
using ShowMessage = std::function<void(std::string_view text)>;

/// The Generate command on the dialog's texts, with the scan mode and format selected (nullptr
/// for none): the code text of the input's first character, the font file's path, and the
/// dot-matrix text of its glyph.
/// - The codes and the path are set even when the font file is missing, which is reported
///   through `showMessage` with the dot-matrix text left as it was.
/// - No scan mode: reported through `showMessage`, and the glyph is written as it was read.
/// - No format: the dot-matrix text becomes empty.
/// - A character the font has no cell for, a failed read or half a character throws
///   platform::CException with the dialog's words, for the framework to report.
void GenerateOnTexts(DialogTexts& texts, const drelvo::Layout* scanMode,
                     const drelvo::Writer* format, const ShowMessage& showMessage);

/// The Generate command on a record whose lists hold layouts and writers.
template <typename List>
void Generate(BasicDialogFields<List>& fields, const ShowMessage& showMessage) {
    GenerateOnTexts(fields, SelectedEntry<drelvo::Layout>(fields.m_comboScanMode),
                    SelectedEntry<drelvo::Writer>(fields.m_comboFormat), showMessage);
}
