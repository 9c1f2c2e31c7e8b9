#include "message_box.h"

#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
#include <QStyle>

#include "app_services.h"
#include "gbk_qstring.h"

namespace drelvo::platform {
namespace {

MessageBoxPresenter& Presenter() {
    static MessageBoxPresenter presenter;
    return presenter;
}

int ShowModalBox(const MessageBoxRequest& request) {
    // A box whose owner is not on the screen yet (the start-up's) opens in the middle of the
    // screen, as one without an owner does, not at the hidden owner's corner.
    QWidget* owner =
        request.owner != nullptr && request.owner->isVisible() ? request.owner : nullptr;
    QMessageBox box(owner);
    box.setWindowTitle(request.caption);
    box.setText(request.text);
    box.setIcon((request.type & MB_ICONMASK) == MB_ICONSTOP ? QMessageBox::Critical
                                                            : QMessageBox::Warning);
    box.setStandardButtons(QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    // A short text would make a box too narrow for its caption: room for the caption, its
    // icon and the buttons of the title bar.
    if (auto* layout = qobject_cast<QGridLayout*>(box.layout())) {
        const int titleBar = box.style()->pixelMetric(QStyle::PM_TitleBarHeight);
        const int width = box.fontMetrics().horizontalAdvance(request.caption) + 4 * titleBar;
        layout->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Expanding),
                        layout->rowCount(), 0, 1, layout->columnCount());
    }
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
