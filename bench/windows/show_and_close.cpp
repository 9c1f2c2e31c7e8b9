// show-and-close PROGRAM CAPTION: starts PROGRAM, waits until its window CAPTION is on the
// screen and waiting for input, then closes it as Esc would and waits for the program to end.
// Run under hyperfine, it times a dialog program from its start to its dialog shown.
#include <windows.h>

#include <string>

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) return 2;
    std::wstring command = L"\"" + std::wstring(argv[1]) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        return 1;
    }
    HWND window = nullptr;
    for (int tries = 0; tries < 20000 && window == nullptr; ++tries) {
        WaitForInputIdle(process.hProcess, 10);
        const HWND found = FindWindowW(nullptr, argv[2]);
        if (found != nullptr && IsWindowVisible(found)) window = found;
        if (window == nullptr) Sleep(1);
    }
    if (window != nullptr) PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
    WaitForSingleObject(process.hProcess, 10000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return window != nullptr ? 0 : 1;
}
