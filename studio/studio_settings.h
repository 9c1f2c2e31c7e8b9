#pragma once

#include <string>
#include <string_view>

#include "studio/studio_fields.h"

namespace drelvo::studio {

/// What the studio remembers of `fields` between runs (the font, the size, the layout and every
/// option, not the text), as the lines "key=value" of its settings file, UTF-8. A value with a
/// line break in it (a path can have one) is left out.
std::string SettingsText(const StudioFields& fields);

/// The fields a settings text asks for: the defaults, with each line of `text` that names a
/// remembered field and gives it a value of its kind taking its place. Other lines are left, so
/// a damaged or older file costs only what it cannot say.
StudioFields FieldsOfSettings(std::string_view text);

/// The settings kept at `nativePath`; the defaults when there is no such file or it cannot be
/// read.
StudioFields LoadSettings(const std::string& nativePath);

/// Keeps `fields` at `nativePath`, whole or not at all; false when it could not.
bool SaveSettings(const std::string& nativePath, const StudioFields& fields);

/// Where the studio keeps this user's settings; empty when the system has no place for them.
std::string SettingsPath();

}  // namespace drelvo::studio
