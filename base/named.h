#pragma once

#include <string_view>

namespace drelvo {

/// A value as options and help texts name it: an entry of a table of choices, so each name is
/// written once.
template <typename Value>
struct Named {
    Value value;
    std::string_view name;
};

}  // namespace drelvo
