#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
#include <QStyle>

#include "platform/message_box.h"
#include "platform/qt/qt_form.h"

namespace drelvo::platform {

int ShowModalBox(const MessageBoxRequest& request) {
    // A box whose owner is not on the screen yet (the start-up's) opens in the middle of the
    // screen, as one without an owner does, not at the hidden owner's corner.
    QWidget* owner = request.owner != nullptr && request.owner->IsWindowVisible()
                         ? DialogWindow(*request.owner)
                         : nullptr;
    const QString caption = QString::fromStdString(request.caption);
    QMessageBox box(owner);
    box.setWindowTitle(caption);
    box.setText(QString::fromStdString(request.text));
    box.setIcon((request.type & MB_ICONMASK) == MB_ICONSTOP ? QMessageBox::Critical
                                                            : QMessageBox::Warning);
    box.setStandardButtons(QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    // A short text would make a box too narrow for its caption: room for the caption, its
    // icon and the buttons of the title bar.
    if (auto* layout = qobject_cast<QGridLayout*>(box.layout())) {
        const int titleBar = box.style()->pixelMetric(QStyle::PM_TitleBarHeight);
        const int width = box.fontMetrics().horizontalAdvance(caption) + 4 * titleBar;
        layout->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Expanding),
                        layout->rowCount(), 0, 1, layout->columnCount());
    }
    box.exec();
    return IDOK;
}

}  // namespace drelvo::platform
