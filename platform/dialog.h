#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/afx_types.h"
#include "platform/combo_box.h"
#include "platform/data_exchange.h"
#include "platform/dialog_template.h"
#include "platform/list_box.h"

namespace drelvo::platform {

class CDialog;
class CDrawItem;

/// A handler in a message map: a command or paint handler, or one that answers an icon.
using CommandHandler = void (CDialog::*)();
using IconHandler = HICON (CDialog::*)();

struct MessageMapEntry {
    UINT message;
    UINT code;  ///< the notification code, for WM_COMMAND
    int id;     ///< the control, for WM_COMMAND
    std::variant<CommandHandler, IconHandler> handler;
};

/// A class's message map: its entries, then its base class's map.
struct MessageMap {
    const MessageMap* base;
    std::span<const MessageMapEntry> entries;
};

/// A dialog made from a template and run modally, with a message map and data exchange.
class CDialog {
  public:
    CDialog(const DialogTemplate& dialogTemplate, CDialog* parent = nullptr);
    virtual ~CDialog();
    CDialog(const CDialog&) = delete;
    CDialog& operator=(const CDialog&) = delete;

    /// Creates the window from the template, runs OnInitDialog, shows the dialog centred and
    /// runs it until EndDialog; returns the result given to EndDialog, -1 when creation failed.
    virtual int DoModal();

    /// Creates the window and its controls, hidden, and runs OnInitDialog; what DoModal does
    /// before it shows the dialog. Tests drive a dialog made this way.
    bool Create();

    void EndDialog(int result);

    /// TRUE copies the controls into the fields, FALSE the fields into the controls; FALSE
    /// when a text could not be saved.
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

    void SetIcon(const HICON& icon, BOOL bigIcon);
    bool IsIconic() const;
    /// Whether the window is on the screen.
    bool IsWindowVisible() const;
    /// The client area, from (0, 0).
    CRect GetClientRect() const;

    struct Window;  ///< the form's window and controls
    /// The window once created, for the form's own code and tests; nullptr before.
    Window* GetWindow() const { return m_window.get(); }

    /// The help context: HID_BASE_RESOURCE plus the template id.
    UINT HelpContext() const { return HID_BASE_RESOURCE + m_template.id; }

    /// Leads a command to its handler through the message maps, then to the application for a
    /// command id from 0x8000 to 0xEFFF. An error that leaves the handler is reported by the
    /// application and the dialog goes on. True when some handler took it.
    bool OnCmdMsg(UINT id, UINT code);
    /// Leads a window message without parameters (WM_PAINT) to its handler; false if none.
    bool SendMessage(UINT message);
    /// The icon that the WM_QUERYDRAGICON handler answers, or a null icon.
    HICON QueryDragIcon();
    /// Runs OnInitDialog, as the window's start-up does, an error that leaves it reported;
    /// whether the first control with a tab stop takes the focus.
    BOOL RunInitDialog();
    /// Asks drawn item `id` (a static control with SS_OWNERDRAW) to be drawn again, through
    /// OnDrawItem, when the window is next painted.
    void InvalidateItem(int id);
    /// Draws item `id` with OnDrawItem, as the window's painting does, an error that leaves it
    /// reported.
    void RunDrawItem(int id, CDrawItem& item);

    /// Calls OnTimer(id) every `milliseconds` from the message loop until KillTimer(id); setting
    /// a timer that runs already starts its wait again.
    void SetTimer(UINT id, UINT milliseconds);
    void KillTimer(UINT id);
    /// Runs OnTimer(id), as the window's timer does, an error that leaves it reported.
    void RunTimer(UINT id);
    /// Runs OnDropFiles(paths), as a drop on the window does, an error that leaves it reported.
    void RunDropFiles(const std::vector<std::string>& paths);

    /// The text of control `id` as UTF-8, each line break a "\n"; empty for no such control.
    std::string GetDlgItemTextUtf8(int id) const;
    /// Shows `utf8` in control `id`, each "\n" a line break.
    void SetDlgItemTextUtf8(int id, std::string_view utf8);
    /// Selects in edit `id` the characters from byte `start` to byte `end` of its UTF-8 text
    /// (as GetDlgItemTextUtf8 gives it), scrolls them into view and gives the edit the focus.
    void SelectTextUtf8(int id, std::size_t start, std::size_t end);
    /// The bytes of edit `id`'s UTF-8 text (as GetDlgItemTextUtf8 gives it) that are selected:
    /// from where the selection starts to where it ends.
    std::pair<std::size_t, std::size_t> GetTextSelectionUtf8(int id) const;
    /// Lets the user use control `id`, or greys it out.
    void EnableDlgItem(int id, bool enable);
    bool IsDlgItemEnabled(int id) const;
    /// Checks or clears check box `id`, as the program does: the dialog is not told.
    void CheckDlgButton(int id, bool checked);
    bool IsDlgButtonChecked(int id) const;
    /// Shows control `id` in the system's fixed-pitch font, as large as the dialog's, so that
    /// columns of text line up.
    void UseFixedPitchFont(int id);

  protected:
    virtual BOOL OnInitDialog();
    virtual void DoDataExchange(CDataExchange* pDX);
    virtual const MessageMap* GetMessageMap() const;
    static const MessageMapEntry messageEntries[];
    static const MessageMap messageMap;

    void OnOK();
    void OnCancel();
    void OnPaint();  ///< the default painting: the controls paint themselves
    /// Draws item `id` (a static control with SS_OWNERDRAW); the default leaves it blank.
    virtual void OnDrawItem(int id, CDrawItem& item);
    /// A timer set with SetTimer is due; the default does nothing.
    virtual void OnTimer(UINT id);
    /// The user dropped files (native paths) on a dialog whose template accepts them; the
    /// default does nothing.
    virtual void OnDropFiles(const std::vector<std::string>& paths);

  private:
    /// Builds the window and its controls from the template, hidden.
    std::unique_ptr<Window> BuildWindow();
    const MessageMapEntry* FindEntry(UINT message, UINT code, int id) const;
    /// Runs a handler as a window procedure does: an error that leaves it is reported by the
    /// application, and the dialog goes on.
    void RunHandler(const std::function<void()>& call);

    const DialogTemplate& m_template;
    std::unique_ptr<Window> m_window;
};

/// Painting on a dialog's client area, in its WM_PAINT handler.
class CPaintDC {
  public:
    explicit CPaintDC(CDialog* dialog);
    ~CPaintDC();
    CPaintDC(const CPaintDC&) = delete;
    CPaintDC& operator=(const CPaintDC&) = delete;

    /// Fills the client area with the dialog's background, under a minimised dialog's icon.
    void EraseBackground();
    /// Draws `icon` at its SM_CXICON by SM_CYICON size with its top left corner at (x, y).
    void DrawIcon(int x, int y, const HICON& icon);

  private:
    struct Painter;  ///< the form's
    std::unique_ptr<Painter> m_painter;
};

/// Drawing on a drawn item (a static control with SS_OWNERDRAW), in the dialog's OnDrawItem.
class CDrawItem {
  public:
    struct Painter;  ///< the form's
    explicit CDrawItem(Painter& painter) : m_painter(painter) {}
    CDrawItem(const CDrawItem&) = delete;
    CDrawItem& operator=(const CDrawItem&) = delete;

    /// The item's area, from (0, 0) at its top left, in pixels.
    CRect Bounds() const;
    /// Fills `rect` (in the item's pixels) with the colour 0xRRGGBB.
    void FillRect(const CRect& rect, std::uint32_t rgb);
    /// Writes `utf8` in the dialog's font and the colour 0xRRGGBB, its top left at (x, y).
    void DrawText(int x, int y, std::string_view utf8, std::uint32_t rgb);
    /// The height of a line of text in the dialog's font, in pixels.
    int TextHeight() const;

  private:
    Painter& m_painter;
};

}  // namespace drelvo::platform
