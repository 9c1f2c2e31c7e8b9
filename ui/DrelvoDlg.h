#pragma once

#include "platform/dialog.h"
#include "ui/dialog_fields.h"

/// Where a minimised dialog draws its icon: centred in the client area, halves truncated
/// toward zero, so a client area smaller than the icon gives a negative place.
drelvo::platform::CPoint IconPosition(drelvo::platform::CSize clientArea,
                                      drelvo::platform::CSize icon);

/// The main dialog: type a character, pick a scan mode and format, and Generate its dot matrix.
/// Its fields are the record the commands work on.
class CDrelvoDlg : public drelvo::platform::CDialog,
                   public BasicDialogFields<drelvo::platform::CComboBox> {
  public:
    explicit CDrelvoDlg(drelvo::platform::CDialog* parent = nullptr);
    ~CDrelvoDlg() override;

    drelvo::platform::HICON m_hIcon;

    /// The template IDD_MAIN.
    static const drelvo::platform::DialogTemplate& Template();

  protected:
    const drelvo::platform::MessageMap* GetMessageMap() const override;
    void DoDataExchange(drelvo::platform::CDataExchange* pDX) override;
    drelvo::platform::BOOL OnInitDialog() override;

    void OnPaint();
    drelvo::platform::HCURSOR OnQueryDragIcon();
    void OnGenerate();
    void OnClickedFontPath();
    void OnCheckFont();
    void OnEditchangeScanMode();
    void OnAbout();
    void OnEditchangeFormat();

  private:
    static const drelvo::platform::MessageMapEntry messageEntries[];
    static const drelvo::platform::MessageMap messageMap;
};
