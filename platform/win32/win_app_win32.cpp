#include "base/file_system.h"
#include "base/gbk_text.h"
#include "base/paths.h"
#include "platform/win32/win32_form.h"
#include "platform/win_app.h"

// clang-format off
#include <commctrl.h>
// clang-format on

// The application's start on the Win32 API: the common controls and the program's icons from
// its resources.

namespace drelvo::platform {

int GetSystemMetrics(int index) { return ::GetSystemMetrics(index); }

HICON CWinApp::LoadIcon(UINT id) const {
    auto image = std::make_shared<HICON::Image>();
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    const auto load = [&](int sizeX, int sizeY) {
        return static_cast<::HICON>(LoadImageW(instance, MAKEINTRESOURCEW(id), IMAGE_ICON,
                                               ::GetSystemMetrics(sizeX), ::GetSystemMetrics(sizeY),
                                               LR_DEFAULTCOLOR));
    };
    image->big = load(SM_CXICON, SM_CYICON);
    image->small = load(SM_CXSMICON, SM_CYSMICON);
    if (image->big == nullptr) return {};
    return HICON(std::shared_ptr<const HICON::Image>(std::move(image)));
}

std::optional<std::string> AskSystemHelpEngine(const HelpRequest& request) {
    const HWND owner = request.owner != nullptr ? DialogWindow(*request.owner) : nullptr;
    if (WinHelpW(owner, WideOfUtf8(Utf8ForDisplay(request.helpFile)).c_str(), HELP_CONTEXT,
                 request.context)) {
        return std::nullopt;
    }
    return "启动帮助失败。";
}

int AfxWinMain(int, char**) {
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    CWinApp* app = AfxGetApp();
    if (app == nullptr) return -1;
    // The names are shown (captions, the help message), so they are code page 936 text.
    app->DeriveNames(DisplayPath(RunningProgramPath()));
    if (!app->InitInstance()) return app->ExitInstance();
    // A program whose InitInstance goes on would run its message loop here; this one's whole
    // run is its modal dialog.
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return app->ExitInstance();
}

}  // namespace drelvo::platform
