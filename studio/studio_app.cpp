/*
 * Runs the studio as one modal dialog: picks the texts by the user's language, hands the saved
 * settings to the dialog and saves its fields once it has closed.
 */
#include "studio/studio_app.h"

#include "platform/user_language.h"
#include "studio/studio_dialog.h"
#include "studio/studio_settings.h"

using namespace drelvo::platform;
using namespace drelvo::studio;

CStudioApp theApp;

CStudioApp::CStudioApp() : CWinApp("Drelvo Studio") { RegisterApp(this); }

CStudioApp::~CStudioApp() = default;

BOOL CStudioApp::InitInstance() {
    const StudioTexts& texts = UserSpeaksChinese() ? kChineseTexts : kEnglishTexts;
    const std::string settings = SettingsPath();
    CStudioDlg dialog(texts, LoadSettings(settings), SystemFonts());
    m_pMainWnd = &dialog;
    dialog.DoModal();
    // dialog is a local, so the pointer to it must not outlast it.
    m_pMainWnd = nullptr;
    // Settings that cannot be kept cost the next start its choices, nothing more.
    SaveSettings(settings, dialog.Fields());
    return FALSE;
}
