#include "Drelvo.h"

#include "DrelvoDlg.h"

CDrelvoApp theApp;

CDrelvoApp::CDrelvoApp() : CWinApp(nullptr) {}

CDrelvoApp::~CDrelvoApp() = default;

BOOL CDrelvoApp::InitInstance() {
    CDrelvoDlg dialog;
    m_pMainWnd = &dialog;
    dialog.DoModal();
    m_pMainWnd = nullptr;
    // The dialog has ended: returning FALSE ends the program without a message loop.
    return FALSE;
}
