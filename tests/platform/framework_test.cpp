#include <QComboBox>
#include <QTest>
#include <stdexcept>
#include <vector>

#include "app_services.h"
#include "exception.h"
#include "message_box.h"
#include "win_app.h"

using namespace drelvo::platform;

class FrameworkTest : public QObject {
    Q_OBJECT

  private:
    std::vector<MessageBoxRequest> boxes;

  private slots:
    void init() {
        boxes.clear();
        SetMessageBoxPresenter([this](const MessageBoxRequest& request) {
            boxes.push_back(request);
            return IDOK;
        });
    }
    void cleanup() {
        SetMessageBoxPresenter(nullptr);
        RegisterApp(nullptr);
    }

    void onlyTheRegisteredApplicationAnswers() {
        CWinApp program("Program");
        RegisterApp(&program);
        {
            CWinApp other("Other");  // made and gone again, as a test might
        }
        QCOMPARE(AfxGetApp(), &program);
        AfxMessageBox("hello");
        QCOMPARE(boxes.size(), size_t(1));
        QCOMPARE(boxes[0].caption, QStringLiteral("Program"));
        QCOMPARE(boxes[0].type, MB_OK | MB_ICONEXCLAMATION);
    }

    void applicationGoneLeavesNoneBehind() {
        {
            CWinApp program("Program");
            RegisterApp(&program);
        }
        QCOMPARE(AfxGetApp(), nullptr);
        AfxMessageBox("no caption");  // still shown, without an owner or a caption
        QCOMPARE(boxes.size(), size_t(1));
        QCOMPARE(boxes[0].caption, QString());
        QCOMPARE(boxes[0].owner, nullptr);
    }

    void errorsThatLeaveAHandler_data() {
        QTest::addColumn<bool>("worded");
        QTest::addColumn<QString>("text");
        QTest::newRow("worded by the program: shown as it is")
            << true << QStringLiteral("对 一未命名文件 进行查找失败。");
        QTest::newRow("anything else: an unexpected error")
            << false << QStringLiteral("发生了意外错误: boom");
    }
    void errorsThatLeaveAHandler() {
        QFETCH(bool, worded);
        QFETCH(QString, text);
        CWinApp program("Program");
        if (worded) {
            // 对 一未命名文件 进行查找失败。 in code page 936
            program.ProcessWndProcException(
                CException("\xb6\xd4 \xd2\xbb\xce\xb4\xc3\xfc\xc3\xfb\xce\xc4\xbc\xfe "
                           "\xbd\xf8\xd0\xd0\xb2\xe9\xd5\xd2\xca\xa7\xb0\xdc\xa1\xa3"));
        } else {
            program.ProcessWndProcException(std::runtime_error("boom"));
        }
        QCOMPARE(boxes.size(), size_t(1));
        QCOMPARE(boxes[0].text, text);
        QCOMPARE(boxes[0].type & MB_ICONMASK, MB_ICONSTOP);
    }
};

QTEST_MAIN(FrameworkTest)
#include "framework_test.moc"
