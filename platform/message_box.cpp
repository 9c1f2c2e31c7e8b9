#include "platform/message_box.h"

#include "base/gbk_text.h"
#include "platform/app_services.h"

namespace drelvo::platform {
namespace {

MessageBoxPresenter& Presenter() {
    static MessageBoxPresenter presenter;
    return presenter;
}

}  // namespace

void SetMessageBoxPresenter(MessageBoxPresenter presenter) { Presenter() = std::move(presenter); }

// MB_OK (0x00) goes out as 0x30, while a type with 0x10 keeps its stop icon.
int ShowMessageBox(std::string_view utf8Text, UINT type) {
    // A box that asks for no icon gets the exclamation icon.
    if ((type & MB_ICONMASK) == 0) type |= MB_ICONEXCLAMATION;
    const AppServices* app = RegisteredApp();
    // Without a registered application the box has no owner and an empty caption.
    const MessageBoxRequest request{
        app != nullptr ? app->MessageBoxOwner() : nullptr,
        app != nullptr ? Utf8ForDisplay(app->MessageBoxCaption()) : std::string(),
        std::string(utf8Text), type};
    return Presenter() ? Presenter()(request) : ShowModalBox(request);
}

int AfxMessageBox(std::string_view text, UINT type) {
    return ShowMessageBox(Utf8ForDisplay(text), type);
}

}  // namespace drelvo::platform
