#include "platform/message_box.h"
#include "platform/win32/win32_form.h"

namespace drelvo::platform {

int ShowModalBox(const MessageBoxRequest& request) {
    // Owned by the main window once it is on the screen; before that, the box stands alone.
    const HWND owner = request.owner != nullptr && request.owner->IsWindowVisible()
                           ? DialogWindow(*request.owner)
                           : nullptr;
    return MessageBoxW(owner, WideOfUtf8(request.text).c_str(), WideOfUtf8(request.caption).c_str(),
                       request.type | MB_TASKMODAL);
}

}  // namespace drelvo::platform
