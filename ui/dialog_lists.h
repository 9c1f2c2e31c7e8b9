#pragma once

#include <array>
#include <string_view>

#include "glyph/output/layouts.h"
#include "glyph/output/writers.h"

// The items of the dialog's two lists: a label (code page 936) and the layout or writer that
// the item stands for. The dialog keeps the entry with its item, so however the list sorts
// its labels, a selection always names the entry it shows. The order here is the sorted order.

template <typename Entry>
struct ListItem {
    std::string_view label;
    std::string_view entryName;  ///< the name of the table entry behind the item
};

/// The sampling formats, "C 格式" and "HEX 格式".
inline constexpr std::array<ListItem<drelvo::Writer>, 2> kFormatItems{{
    {"C \xb8\xf1\xca\xbd", "c"},
    {"HEX \xb8\xf1\xca\xbd", "hex"},
}};

/// The scan modes, "1.KS0108液晶", "2.Dias启东实验箱(矫正)" and "3.Dias启东实验箱".
inline constexpr std::array<ListItem<drelvo::Layout>, 3> kScanModeItems{{
    {"1.KS0108\xd2\xba\xbe\xa7", "ks0108"},
    {"2.Dias\xc6\xf4\xb6\xab\xca\xb5\xd1\xe9\xcf\xe4(\xbd\xc3\xd5\xfd)", "dias-corrected"},
    {"3.Dias\xc6\xf4\xb6\xab\xca\xb5\xd1\xe9\xcf\xe4", "dias"},
}};

/// The entry behind a list item.
inline const drelvo::Writer* EntryOf(const ListItem<drelvo::Writer>& item) {
    return drelvo::FindWriter(item.entryName);
}
inline const drelvo::Layout* EntryOf(const ListItem<drelvo::Layout>& item) {
    return drelvo::FindLayout(item.entryName);
}
