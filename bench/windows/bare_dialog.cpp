// The yardstick for Drelvo.exe's start: the least a Win32 dialog program does to show a dialog
// (a template in memory with one label, run by the dialog manager), and nothing else.
#include <windows.h>

#include <vector>

namespace {

// Returning TRUE for WM_INITDIALOG leaves the first focus to the dialog manager.
INT_PTR CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) return TRUE;
    // Esc and the caption's close button both arrive as IDCANCEL.
    if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) {
        EndDialog(window, IDCANCEL);
        return TRUE;
    }
    return FALSE;
}

// The do loop copies the terminating zero too, which ends each string in the template.
void Text(std::vector<WORD>& words, const wchar_t* text) {
    do {
        words.push_back(static_cast<WORD>(*text));
    } while (*text++ != L'\0');
}

}  // namespace

int main() {
    std::vector<WORD> words;
    const DWORD style = DS_MODALFRAME | DS_SETFONT | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    // An extended dialog template, marked by 1 and 0xFFFF, with each 32-bit field stored low word
    // first.
    for (const WORD word :
         {WORD(1), WORD(0xFFFF), WORD(0), WORD(0), WORD(0), WORD(0), WORD(style & 0xFFFF),
          WORD(style >> 16), WORD(1), WORD(0), WORD(0), WORD(295), WORD(200), WORD(0), WORD(0)}) {
        words.push_back(word);
    }
    Text(words, L"Bare dialog");
    // DS_SETFONT makes these fields and the font name after them part of the header. The charset
    // is the high byte of a word whose low byte, italic, is 0.
    for (const WORD word : {WORD(9), WORD(FW_NORMAL), WORD(GB2312_CHARSET << 8)}) {
        words.push_back(word);
    }
    Text(words, L"\x5b8b\x4f53");  // 宋体
    // An item must start on a 32-bit boundary. The words so far are 15 + 12 + 3 + 3 = 33, so one
    // is added.
    if (words.size() % 2 != 0) words.push_back(0);
    const DWORD item = WS_CHILD | WS_VISIBLE;
    for (const WORD word :
         {WORD(0), WORD(0), WORD(0), WORD(0), WORD(item & 0xFFFF), WORD(item >> 16), WORD(10),
          WORD(10), WORD(100), WORD(12), WORD(0xFFFF), WORD(0xFFFF), WORD(0xFFFF), WORD(0x0082)}) {
        words.push_back(word);
    }
    Text(words, L"\x6c49");  // 汉
    // The item has no creation data.
    words.push_back(0);
    // Runs until EndDialog, whose value, IDCANCEL, becomes the exit code.
    return static_cast<int>(DialogBoxIndirectParamW(GetModuleHandleW(nullptr),
                                                    reinterpret_cast<LPCDLGTEMPLATEW>(words.data()),
                                                    nullptr, Procedure, 0));
}
