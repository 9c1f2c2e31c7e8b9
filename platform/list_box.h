#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace drelvo::platform {

class CDataExchange;

/// A list box as a command sees it, once attached to its control by the first data exchange.
/// Its items are UTF-8 and stay in the order they were added.
class CListBox {
  public:
    struct Control;  ///< the form's control

    int GetCount() const;
    /// The zero-based index of the selected item, or -1 for none.
    int GetCurSel() const;
    /// Selects item `index` (-1 for none); returns the index, or -1 when it is out of range.
    int SetCurSel(int index);
    /// The text of item `index`; empty for an index out of range.
    std::string GetTextUtf8(int index) const;
    /// Adds an item at the end; returns its index.
    int AddString(std::string_view utf8);
    /// Removes every item.
    void ResetContent();
    /// Makes `items` the list's items, in their order, the selection none: for lists of
    /// thousands, in one go and drawn once.
    void SetItems(const std::vector<std::string>& utf8Items);

    /// False before the first data exchange, and again once the control is destroyed with
    /// its dialog's window, so that the next window's exchange attaches it anew.
    bool IsAttached() const;
    const Control* control() const { return m_control.get(); }

  private:
    friend void DDX_Control(CDataExchange*, int, CListBox&);
    std::shared_ptr<Control> m_control;
};

}  // namespace drelvo::platform
