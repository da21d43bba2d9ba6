// Time and peak memory of "Olah Semua Otomatis" in the analyzer's GUI, as a teacher runs it:
//   measure_gui_olah_semua FILE
// Opens the document in the analyzer (offscreen unless QT_QPA_PLATFORM says otherwise) through the
// main menu, then clicks "Olah Semua Otomatis" and waits until the preview has painted the report.
// Prints the time from the click to the painted preview, the peak resident memory during that
// (the kernel's peak is reset after opening), and the peak of the whole process.
#include "gui/analyzer_app.h"
#include "gui/main_window.h"
#include "gui/preview_dialog.h"
#include "gui/report_text_view.h"

#include <QApplication>
#include <QTimer>

#include <chrono>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <string>

#include <sys/resource.h>

namespace {

// A line of /proc/self/status in MiB ("VmHWM", "VmRSS").
double StatusMiB(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(field + ":", 0) == 0) {
            return std::stod(line.substr(field.size() + 1)) / 1024.0;
        }
    }
    return -1;
}

// From here on VmHWM counts afresh.
void ResetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

double ProcessPeakMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    if (argc != 2) {
        std::cerr << "Pemakaian: measure_gui_olah_semua BERKAS\n";
        return 2;
    }
    const std::string path = argv[1];
    const auto kind = path.size() > 4 && path.substr(path.size() - 4) == ".tur"
                          ? taviro::AnalyzerKind::Uraian
                          : taviro::AnalyzerKind::PilihanGanda;
    using Clock = std::chrono::steady_clock;
    const auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };

    taviro::gui::AnalyzerApp app(kind);
    // The editor that opening shows is closed at once, as after a look at the data.
    const taviro::Connection editor =
        app.Ui().Windows[taviro::Window::EditDataMentah].Connect([] {});
    app.Show();
    const Clock::time_point openStart = Clock::now();
    app.Utama().OpenDocument(path);
    const double openSeconds = seconds(Clock::now() - openStart);
    if (app.Session().Global().FileName != path) {
        std::cerr << "Dokumen tidak dapat dibuka\n";
        return 1;
    }
    app.Main().UpdateFromLogic();
    const double afterOpenMiB = StatusMiB("VmRSS");

    ResetPeak();
    Clock::time_point start;
    Clock::time_point shown;
    std::size_t lines = 0;
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* preview =
            qobject_cast<taviro::gui::PreviewDialog*>(QApplication::activeModalWidget());
        if (preview == nullptr) {
            return;
        }
        preview->Text()->viewport()->repaint();
        shown = Clock::now();
        lines = preview->Text()->LineCount();
        preview->accept();
    });
    watch.start();
    start = Clock::now();
    app.Utama().LinkClick(taviro::MenuLink::LOlahSemua);
    watch.stop();
    if (lines == 0) {
        std::cerr << "Pratinjau tidak muncul\n";
        return 1;
    }
    std::cout << std::fixed << std::setprecision(2) << "dokumen " << path << ": subyek "
              << app.Session().DataMentah().JumSubyek << ", butir "
              << app.Session().DataMentah().JumButir << "\nmembuka " << openSeconds
              << " s, memori sesudah membuka " << afterOpenMiB << " MiB\n"
              << "Olah Semua Otomatis sampai pratinjau tergambar: " << seconds(shown - start)
              << " s, " << lines << " baris\npuncak memori selama Olah Semua " << StatusMiB("VmHWM")
              << " MiB, puncak seluruh proses " << ProcessPeakMiB() << " MiB\n";
    return 0;
}
