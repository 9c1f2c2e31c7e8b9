#pragma once

#include <QPoint>
#include <QSize>
#include <string_view>

#include "dialog.h"
#include "generate.h"

/// "hzk16存在": the font check found the file.
inline constexpr std::string_view FontPresentMessage = "hzk16\xb4\xe6\xd4\xda";

/// The About text: name, thanks and where to write.
inline constexpr std::string_view AboutText =
    "Drelvo\xb9\xa4\xbe\xdf" "D5\r\n\n\xb8\xd0\xd0\xbb\xca\xb9\xd3\xc3\r\n\r\nemail:\r\n"
    "drelvo@example.com";  // Drelvo工具D5, 感谢使用

/// Where a minimised dialog draws its icon: centred in the client area, halves truncated
/// toward zero, so a client area smaller than the icon gives a negative place.
QPoint IconPosition(QSize clientArea, QSize icon);

/// The main dialog: type a character, pick a scan mode and format, and Generate its dot matrix.
/// Its fields are the record the commands work on.
class CDrelvoDlg : public CDialog, public drelvo::BasicDialogFields<CComboBox> {
public:
    explicit CDrelvoDlg(CDialog* parent = nullptr);
    ~CDrelvoDlg() override;

    HICON m_hIcon;

    /// The template IDD_MAIN.
    static const DialogTemplate& Template();

protected:
    const MessageMap* GetMessageMap() const override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void OnPaint();
    HCURSOR OnQueryDragIcon();
    void OnGenerate();
    void OnClickedFontPath();
    void OnCheckFont();
    void OnEditchangeScanMode();
    void OnAbout();
    void OnEditchangeFormat();

private:
    static const MessageMapEntry messageEntries[];
    static const MessageMap messageMap;
};
