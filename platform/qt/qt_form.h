#pragma once

#include <QComboBox>
#include <QDialog>
#include <QIcon>
#include <QImage>
#include <QListWidget>
#include <QPointer>
#include <QStyle>
#include <QTimer>
#include <QWidget>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/afx_types.h"
#include "platform/combo_box.h"
#include "platform/dialog.h"

// The framework's form on Qt Widgets: what its windows, controls and icons are, for its own
// code and for tests that drive the widgets.

namespace drelvo::platform {

struct HICON::Image {
    QIcon icon;
};

struct CComboBox::Control {
    QPointer<QComboBox> combo;  ///< null once the dialog's window is gone
    bool sorted = false;
};

struct CListBox::Control {
    QPointer<QListWidget> list;  ///< null once the dialog's window is gone
};

struct CDialog::Window {
    /// The style of the window's list boxes: one for them all, as each would build a whole
    /// style of its own; gone after the window and its controls.
    std::unique_ptr<QStyle> listStyle;
    std::unique_ptr<QDialog> dialog;
    std::map<int, QWidget*> controls;
    std::vector<QWidget*> items;                 ///< every control, in the template's order
    std::map<QWidget*, std::string> shownBytes;  ///< multiline edits: bytes as last loaded
    std::map<UINT, QTimer*> timers;              ///< by id, owned by the dialog's window
};

/// A drawn item (a static control with SS_OWNERDRAW): its dialog's OnDrawItem paints it.
class DrawnItem : public QWidget {
  public:
    DrawnItem(CDialog& dialog, int id, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    CDialog& m_dialog;
    int m_id;
};

/// Makes `window`, built from `dialogTemplate`, wider where its font needs more room than the
/// one it was laid out for: just so wide that every label, button and check box shows its
/// words whole, and every list of the program's own choices each of its items. A window whose
/// words fit stays as the template has it.
void WidenToShowTextsWhole(CDialog::Window& window, const DialogTemplate& dialogTemplate);

/// The image of an XPM file's text, or a null image when it holds none.
QImage ImageOfXpm(const QByteArray& xpm);

/// The dialog's window, or nullptr before it is created.
QDialog* DialogWindow(const CDialog& dialog);

/// The dialog's control with `id`, or nullptr.
QWidget* DialogItem(const CDialog& dialog, int id);

/// The control a combo box is attached to, or nullptr.
QComboBox* ComboControl(const CComboBox& combo);

/// The control a list box is attached to, or nullptr.
QListWidget* ListControl(const CListBox& list);

/// Qt's own words (the buttons of message boxes) in the language of the default locale, as the
/// system's other dialogs have them: "确定" on a Chinese desktop. False when Qt has no
/// translation for it (or the package of translations is not installed).
bool LoadToolkitTranslations();

}  // namespace drelvo::platform
