#pragma once

#include <cstddef>
#include <string>

#include "platform/afx_types.h"

namespace drelvo::platform {

class CComboBox;
class CListBox;
class CDialog;

/// The direction and the dialog of one data exchange.
class CDataExchange {
  public:
    CDataExchange(CDialog* dialog, BOOL saveAndValidate)
        : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}
    BOOL m_bSaveAndValidate;  ///< TRUE: controls to fields; FALSE: fields to controls
    CDialog* m_pDlgWnd;
    bool m_failed = false;
};

/// Longer texts are always written again by DDX_Text, as the system's edit controls compare no
/// further.
inline constexpr std::size_t kUnchangedTextLimit = 255;

/// Attaches `combo` to control `id` on the first exchange; later exchanges leave it.
void DDX_Control(CDataExchange* pDX, int id, CComboBox& combo);
/// Attaches `list` to control `id` on the first exchange; later exchanges leave it.
void DDX_Control(CDataExchange* pDX, int id, CListBox& list);

/// Copies the text of control `id` into `value` (code page 936) or back. Saving a text with a
/// character that code page 936 lacks shows a message, puts the focus on the control and
/// fails the exchange, so the field keeps its old value. Loading a text that the control
/// already shows, of at most 255 bytes, leaves the control alone (caret, selection, scroll).
void DDX_Text(CDataExchange* pDX, int id, std::string& value);

/// Copies the text of control `id` into `value` as UTF-8, or back: every character the control
/// can show, those that code page 936 lacks too, and each line break a "\n".
void DDX_TextUtf8(CDataExchange* pDX, int id, std::string& value);

/// Copies whether check box `id` is checked into `value` (1 checked, 0 not) or back.
void DDX_Check(CDataExchange* pDX, int id, int& value);

}  // namespace drelvo::platform
