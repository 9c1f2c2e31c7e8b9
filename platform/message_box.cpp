#include "message_box.h"

#include "app_services.h"
#include "base/gbk_text.h"
#include "base/glyph_error.h"

namespace drelvo::platform {
namespace {

MessageBoxPresenter& Presenter() {
    static MessageBoxPresenter presenter;
    return presenter;
}

/// Code page 936 text for the screen; bytes that are not code page 936 text pass as they are.
std::string Utf8OfGbk(std::string_view gbk) {
    try {
        return Utf8FromGbk(gbk);
    } catch (const GlyphError&) {
        return std::string(gbk);
    }
}

}  // namespace

void SetMessageBoxPresenter(MessageBoxPresenter presenter) { Presenter() = std::move(presenter); }

int ShowMessageBox(std::string_view utf8Text, UINT type) {
    // A box that asks for no icon gets the exclamation icon.
    if ((type & MB_ICONMASK) == 0) type |= MB_ICONEXCLAMATION;
    const AppServices* app = RegisteredApp();
    const MessageBoxRequest request{
        app != nullptr ? app->MessageBoxOwner() : nullptr,
        app != nullptr ? Utf8OfGbk(app->MessageBoxCaption()) : std::string(), std::string(utf8Text),
        type};
    return Presenter() ? Presenter()(request) : ShowModalBox(request);
}

int AfxMessageBox(std::string_view text, UINT type) {
    return ShowMessageBox(Utf8OfGbk(text), type);
}

}  // namespace drelvo::platform
