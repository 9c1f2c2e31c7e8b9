// dialog-grid TEXT_FILE OUTPUT_FILE: every character of a code page 936 text through the
// dialog's controls, as a user gives it (typed into the input, a format and a scan mode chosen,
// Generate), the format and scan mode turning with each character; writes what the dialog then
// shows: the codes, the dot-matrix text and any message. Built for each form of the dialog,
// so that the Linux and the Windows dialog can be compared byte for byte.
#include <fstream>
#include <iterator>
#include <string>

#include "app/Drelvo.h"
#include "base/gbk_text.h"
#include "platform/message_box.h"
#include "ui/DrelvoDlg.h"
#include "ui/resource.h"

#ifndef _WIN32
#include <QApplication>
#endif

using namespace drelvo::platform;

int main(int argc, char** argv) {
    if (argc != 3) return 2;
#ifndef _WIN32
    QApplication application(argc, argv);
#endif
    std::ifstream in(argv[1], std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    std::ofstream out(argv[2], std::ios::binary);
    SetMessageBoxPresenter([&](const MessageBoxRequest& request) {
        out << "message: " << request.text << '\n';
        return IDOK;
    });
    CDrelvoDlg dialog;
    theApp.m_pMainWnd = &dialog;
    if (!dialog.Create()) return 1;
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); ++count) {
        const std::size_t length = drelvo::IsLeadByte(static_cast<std::uint8_t>(text[at])) ? 2 : 1;
        dialog.m_strInput = text.substr(at, length);
        at += length;
        dialog.UpdateData(FALSE);
        dialog.m_comboFormat.SetCurSel(static_cast<int>(count % 2));
        dialog.m_comboScanMode.SetCurSel(static_cast<int>(count / 2 % 3));
        dialog.OnCmdMsg(IDC_GENERATE, BN_CLICKED);
        // What the controls show, read back from them.
        dialog.UpdateData(TRUE);
        out << dialog.m_strGbkCode << ' ' << dialog.m_strAscCode << '\n'
            << dialog.m_strMatrix << "\n\n"
            << std::flush;
    }
    theApp.m_pMainWnd = nullptr;
    return out.good() ? 0 : 1;
}
