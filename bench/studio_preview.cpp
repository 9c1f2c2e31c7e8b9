// Drelvo Studio's time from a change of its text to the new preview painted, for a text given
// in a file (UTF-8): the run, the lists, the output box and both drawn previews, on Qt's
// offscreen platform. Prints the median of the runs in milliseconds.
//   studio-preview TEXT_FILE HZK16 [RUNS]
#include <QApplication>
#include <QDialog>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/qt/qt_form.h"
#include "studio/studio_dialog.h"
#include "studio/studio_resource.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: studio-preview TEXT_FILE HZK16 [RUNS]\n");
        return 2;
    }
    QApplication application(argc, argv);
    std::ifstream file(argv[1], std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 11;

    drelvo::studio::StudioFields fields;
    fields.text = text;
    fields.fontPath = argv[2];
    drelvo::studio::CStudioDlg window(drelvo::studio::kEnglishTexts, fields, {});
    if (!window.Create()) return 1;
    QDialog* shown = drelvo::platform::DialogWindow(window);
    shown->show();
    QApplication::processEvents();

    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        // A change the user makes: one character more, or one less.
        window.SetDlgItemTextUtf8(IDC_TEXT, run % 2 == 0 ? text + "A" : text);
        const auto start = std::chrono::steady_clock::now();
        window.RunNow();
        shown->repaint();
        QApplication::processEvents();
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
        if (!window.Outcome().result.succeeded) {
            std::fprintf(stderr, "studio-preview: the run failed\n");
            return 1;
        }
    }
    std::sort(times.begin(), times.end());
    std::printf("%.1f\n", times[times.size() / 2]);
    return 0;
}
