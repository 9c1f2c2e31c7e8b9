#include "message_box.h"

#include <QMessageBox>

#include "app_services.h"
#include "gbk_qstring.h"

namespace drelvo::platform {
namespace {

MessageBoxPresenter& Presenter() {
    static MessageBoxPresenter presenter;
    return presenter;
}

int ShowModalBox(const MessageBoxRequest& request) {
    QMessageBox box(request.owner);
    box.setWindowTitle(request.caption);
    box.setText(request.text);
    box.setIcon((request.type & MB_ICONMASK) == MB_ICONSTOP ? QMessageBox::Critical
                                                            : QMessageBox::Warning);
    box.setStandardButtons(QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    return IDOK;
}

}  // namespace

void SetMessageBoxPresenter(MessageBoxPresenter presenter) { Presenter() = std::move(presenter); }

int ShowMessageBox(const QString& text, UINT type) {
    // A box that asks for no icon gets the exclamation icon.
    if ((type & MB_ICONMASK) == 0) type |= MB_ICONEXCLAMATION;
    const AppServices* app = RegisteredApp();
    const MessageBoxRequest request{
        app != nullptr ? app->MessageBoxOwner() : nullptr,
        app != nullptr ? QStringFromGbk(app->MessageBoxCaption()) : QString(), text, type};
    return Presenter() ? Presenter()(request) : ShowModalBox(request);
}

int AfxMessageBox(std::string_view text, UINT type) {
    return ShowMessageBox(QStringFromGbk(text), type);
}

}  // namespace drelvo::platform
