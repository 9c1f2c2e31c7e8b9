#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace drelvo::platform {

class CDataExchange;

/// A combo box as a command sees it, once attached to its control by the first data exchange.
class CComboBox {
  public:
    struct Control;  ///< the form's control

    /// The zero-based index of the selected item, or -1 for none (also when the user has
    /// typed into the edit field something other than the selected item).
    int GetCurSel() const;
    /// Selects item `index` (-1 for none); returns the index, or -1 when it is out of range.
    int SetCurSel(int index);
    /// Adds an item (code page 936), in sorted place when the control sorts; returns its index.
    int AddString(std::string_view text);
    /// Adds an item given as UTF-8, which may hold characters code page 936 lacks.
    int AddStringUtf8(std::string_view utf8);
    /// The text of item `index` as UTF-8; empty for an index out of range.
    std::string GetTextUtf8(int index) const;
    int GetCount() const;
    /// Removes every item.
    void ResetContent();
    /// The pointer kept with item `index`, which moves with the item when the list sorts;
    /// nullptr for an item without one or an index out of range.
    const void* GetItemDataPtr(int index) const;
    /// Keeps `data` with item `index`; false when the index is out of range.
    bool SetItemDataPtr(int index, const void* data);

    /// False before the first data exchange, and again once the control is destroyed with
    /// its dialog's window, so that the next window's exchange attaches it anew.
    bool IsAttached() const;
    const Control* control() const { return m_control.get(); }

  private:
    friend void DDX_Control(CDataExchange*, int, CComboBox&);

    std::shared_ptr<Control> m_control;
};

}  // namespace drelvo::platform
