#include "app/Drelvo.h"

#include "ui/DrelvoDlg.h"

using namespace drelvo::platform;

CDrelvoApp theApp;

CDrelvoApp::CDrelvoApp() : CWinApp(nullptr) { RegisterApp(this); }

CDrelvoApp::~CDrelvoApp() = default;

BOOL CDrelvoApp::InitInstance() {
    CDrelvoDlg dialog;
    m_pMainWnd = &dialog;
    dialog.DoModal();
    m_pMainWnd = nullptr;
    // The dialog has ended: returning FALSE ends the program without a message loop.
    return FALSE;
}
