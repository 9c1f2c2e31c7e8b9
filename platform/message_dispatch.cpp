#include <exception>

#include "platform/app_services.h"
#include "platform/dialog.h"

// Leading messages and commands through the message maps to their handlers.

namespace drelvo::platform {

const MessageMapEntry CDialog::messageEntries[] = {
    {WM_COMMAND, BN_CLICKED, IDOK, &CDialog::OnOK},
    {WM_COMMAND, BN_CLICKED, IDCANCEL, &CDialog::OnCancel},
};
// The span takes its length from the array, so the entries must be defined first. The null base
// ends the walk in FindEntry.
const MessageMap CDialog::messageMap{nullptr, CDialog::messageEntries};

const MessageMap* CDialog::GetMessageMap() const { return &messageMap; }

// The walk starts at the map of the object's own class, so a derived entry wins over a base entry
// for the same command, such as IDOK.
const MessageMapEntry* CDialog::FindEntry(UINT message, UINT code, int id) const {
    for (const MessageMap* map = GetMessageMap(); map != nullptr; map = map->base) {
        for (const MessageMapEntry& entry : map->entries) {
            // Code and id count only for WM_COMMAND; other messages match on the message alone, so
            // their callers pass zeros.
            if (entry.message == message &&
                (message != WM_COMMAND || (entry.code == code && entry.id == id))) {
                return &entry;
            }
        }
    }
    return nullptr;
}

void CDialog::RunHandler(const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& error) {
        if (AppServices* app = RegisteredApp()) app->ProcessWndProcException(error);
    }
}

bool CDialog::OnCmdMsg(UINT id, UINT code) {
    if (const MessageMapEntry* entry = FindEntry(WM_COMMAND, code, static_cast<int>(id))) {
        if (const auto* handler = std::get_if<CommandHandler>(&entry->handler)) {
            RunHandler([&] { (this->*(*handler))(); });
            // Taken even when the handler threw: the error is already reported, and the command
            // must not go on to the application.
            return true;
        }
    }
    // Commands of the application's own range go on to the application object.
    if (code == BN_CLICKED && id >= 0x8000 && id <= 0xEFFF) {
        if (AppServices* app = RegisteredApp()) {
            // Stays false if the application's handler throws.
            bool handled = false;
            RunHandler([&] { handled = app->OnCmdMsg(id, code); });
            return handled;
        }
    }
    return false;
}

BOOL CDialog::RunInitDialog() {
    // This default is the answer when OnInitDialog throws before it returns one.
    BOOL focusFirstControl = TRUE;
    RunHandler([&] { focusFirstControl = OnInitDialog(); });
    return focusFirstControl;
}

void CDialog::RunDrawItem(int id, CDrawItem& item) {
    RunHandler([&] { OnDrawItem(id, item); });
}

void CDialog::OnDrawItem(int, CDrawItem&) {}

void CDialog::RunTimer(UINT id) {
    RunHandler([&] { OnTimer(id); });
}

void CDialog::OnTimer(UINT) {}

void CDialog::RunDropFiles(const std::vector<std::string>& paths) {
    RunHandler([&] { OnDropFiles(paths); });
}

void CDialog::OnDropFiles(const std::vector<std::string>&) {}

bool CDialog::SendMessage(UINT message) {
    const MessageMapEntry* entry = FindEntry(message, 0, 0);
    if (entry == nullptr) return false;
    if (const auto* handler = std::get_if<CommandHandler>(&entry->handler)) {
        RunHandler([&] { (this->*(*handler))(); });
        return true;
    }
    return false;
}

HICON CDialog::QueryDragIcon() {
    const MessageMapEntry* entry = FindEntry(WM_QUERYDRAGICON, 0, 0);
    if (entry == nullptr) return {};
    if (const auto* handler = std::get_if<IconHandler>(&entry->handler))
        return (this->*(*handler))();
    return {};
}

}  // namespace drelvo::platform
