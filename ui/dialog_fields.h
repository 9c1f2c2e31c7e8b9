#pragma once

#include <string>
#include <vector>

#include "ui/dialog_lists.h"

/// The five texts of the main dialog, code page 936 bytes.
struct DialogTexts {
    std::string m_strInput;
    std::string m_strMatrix;
    std::string m_strGbkCode;
    std::string m_strFontPath;
    std::string m_strAscCode;
};

/// A list's items and selection in a record with no window behind it, answering as the
/// dialog's combo boxes do: the items are the entries of `items`, in that order.
class ListSelection {
  public:
    template <typename Entry, std::size_t N>
    explicit ListSelection(const std::array<ListItem<Entry>, N>& items) {
        for (const ListItem<Entry>& item : items) m_items.push_back(EntryOf(item));
    }

    int m_nCurSel = -1;  ///< the selected item, -1 for none

    int GetCurSel() const { return m_nCurSel; }
    const void* GetItemDataPtr(int index) const {
        return index >= 0 && static_cast<std::size_t>(index) < m_items.size() ? m_items[index]
                                                                              : nullptr;
    }

  private:
    std::vector<const void*> m_items;
};

/// The main dialog's data as its commands see it. `List` is anything that answers
/// GetCurSel() and GetItemDataPtr() as a combo box does: the dialog's own combo boxes, or
/// ListSelection for a plain record.
template <typename List>
struct BasicDialogFields : DialogTexts {
    List m_comboFormat;    ///< items: drelvo::Writer entries
    List m_comboScanMode;  ///< items: drelvo::Layout entries
};

/// A plain record, with the dialog's lists and nothing selected.
struct DialogFields : BasicDialogFields<ListSelection> {
    DialogFields()
        : BasicDialogFields<ListSelection>{
              {}, ListSelection(kFormatItems), ListSelection(kScanModeItems)} {}
};

/// The entry behind the selected item of `list`, or nullptr when nothing is selected.
template <typename Entry, typename List>
const Entry* SelectedEntry(const List& list) {
    return static_cast<const Entry*>(list.GetItemDataPtr(list.GetCurSel()));
}
