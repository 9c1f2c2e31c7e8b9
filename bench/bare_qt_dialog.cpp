// The yardstick for the Linux dialog's start: the least a Qt 6 Widgets program does to show a
// dialog (one label, the dialog's font and size), and nothing else.
#include <QApplication>
#include <QDialog>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Bare dialog"));
    QFont font;
    font.setFamilies({QStringLiteral("SimSun"), QStringLiteral("AR PL UMing CN")});
    font.setPointSize(9);
    dialog.setFont(font);
    dialog.setFixedSize(443, 325);  // 295 by 200 dialog units in that font
    auto* label = new QLabel(QStringLiteral("\u6c49"), &dialog);  // 汉
    label->setGeometry(15, 16, 150, 20);
    return dialog.exec();
}
