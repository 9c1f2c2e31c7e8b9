#include "studio_app.h"

#include "studio_dialog.h"
#include "user_language.h"

using namespace drelvo::platform;
using namespace drelvo::studio;

CStudioApp theApp;

CStudioApp::CStudioApp() : CWinApp("Drelvo Studio") { RegisterApp(this); }

CStudioApp::~CStudioApp() = default;

BOOL CStudioApp::InitInstance() {
    const StudioTexts& texts = UserSpeaksChinese() ? kChineseTexts : kEnglishTexts;
    CStudioDlg dialog(texts, StudioFields{}, SystemFonts());
    m_pMainWnd = &dialog;
    dialog.DoModal();
    m_pMainWnd = nullptr;
    return FALSE;
}
