#include "gui/pdf_report_writer.h"

#include "core/session.h"
#include "core/taviro_error.h"
#include "support/analyzer_kinds.h"
#include "support/fake_user_interface.h"
#include "support/test_files.h"
#include "views/analyzer_windows.h"
#include "views/grafik.h"
#include "views/typeset_report.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace taviro::gui {
namespace {

std::string Example(AnalyzerKind kind) {
    return std::string(TAVIRO_EXAMPLES_DIR) +
           (kind == AnalyzerKind::PilihanGanda ? "/contoh.tav" : "/contoh.tur");
}

std::string RunTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(30000)) << program.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << program.toStdString();
    return process.readAllStandardOutput().toStdString();
}

// The words of the text, an equals sign splitting words as a space does ("P=0,05").
std::set<std::string> Words(std::string text) {
    std::replace(text.begin(), text.end(), '=', ' ');
    std::set<std::string> words;
    std::istringstream in(text);
    std::string word;
    while (in >> word) {
        words.insert(word);
    }
    return words;
}

std::vector<std::string> NumbersIn(std::string text) {
    std::replace(text.begin(), text.end(), '=', ' ');
    std::vector<std::string> numbers;
    std::istringstream in(text);
    std::string word;
    while (in >> word) {
        if (IsNumberText(word)) {
            numbers.push_back(word);
        }
    }
    return numbers;
}

struct PdfCase {
    AnalyzerKind Kind;
    char Separator;
};

// The PDF of each example, in both decimal separators, against the text report of the same
// session and against every grid of every window the session reports.
class PdfReport : public testing::TestWithParam<PdfCase> {
protected:
    Session session{GetParam().Kind};
    test::FakeUserInterface ui;
    AnalyzerWindows windows{session, ui};
    TFGrafik grafik{session};
    test::TempFolder folder;
    std::string pdf = folder.File("laporan.pdf");
    TypesetReport report;
    int pages = 0;

    void SetUp() override {
        session.Global().DecimalSeparator = GetParam().Separator;
        session.OpenDocument(Example(GetParam().Kind));
        report = BuildTypesetReport(windows, grafik, false, "1 Januari 2027");
        pages = WritePdfReport(report, grafik, pdf);
    }
    std::string Text(int page = 0) {
        QStringList arguments = {"-layout"};
        if (page > 0) {
            arguments << "-f" << QString::number(page) << "-l" << QString::number(page);
        }
        arguments << QString::fromStdString(pdf) << "-";
        return RunTool("pdftotext", arguments);
    }
};

TEST_P(PdfReport, HoldsEveryNumberOfTheTextReportsSummary) {
    const std::set<std::string> words = Words(Text());
    windows.BuildWholeReportKeepingOn();
    int checked = 0;
    for (const std::string_view shown : windows.Preview.MCetak) {
        const std::string line(shown);
        // A figure follows the first equals sign of its line.
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos || line.find_first_not_of('=') == std::string::npos) {
            continue;
        }
        for (const std::string& number : NumbersIn(line.substr(equals + 1))) {
            EXPECT_TRUE(words.contains(number)) << number << " of \"" << line << '"';
            ++checked;
        }
    }
    EXPECT_GT(checked, 5);
}

TEST_P(PdfReport, HoldsEveryNumberOfEveryReportedWindowAndAnalysis) {
    const std::set<std::string> words = Words(Text());
    for (const AnalyzerWindows::Entry& entry : windows.Entries()) {
        if (entry.Info->In(session.Kind()).Report == ReportPart::None) {
            continue;
        }
        const std::string heading = entry.Logic->ReportHeading();
        EXPECT_TRUE(Text().find(heading) != std::string::npos) << heading;
        for (int g = 0; g < entry.Logic->GridCount(); ++g) {
            const TextGrid& grid = entry.Logic->Grid(g);
            for (int r = 0; r < grid.RowCount(); ++r) {
                for (int c = 0; c < grid.ColCount(); ++c) {
                    for (const std::string& number : NumbersIn(std::string(grid.Cell(r, c)))) {
                        EXPECT_TRUE(words.contains(number))
                            << heading << " row " << r << " col " << c << ": " << number;
                    }
                }
            }
        }
    }
    // The analyses that report as text.
    const AnalysisContext context = session.Context();
    for (TDataHitung* analysis : session.Analyses()) {
        std::vector<std::string> lines;
        analysis->Report(context, lines);
        for (const std::string& line : lines) {
            for (const std::string& number : NumbersIn(line)) {
                EXPECT_TRUE(words.contains(number)) << analysis->Name() << ": " << number;
            }
        }
    }
}

TEST_P(PdfReport, EveryPageHasItsFootAndEveryFontIsEmbedded) {
    EXPECT_GE(pages, 3);
    for (int page = 1; page <= pages; ++page) {
        const std::string foot =
            "Halaman " + std::to_string(page) + " dari " + std::to_string(pages);
        EXPECT_NE(Text(page).find(foot), std::string::npos) << foot;
    }
    const std::string fonts = RunTool("pdffonts", {QString::fromStdString(pdf)});
    std::istringstream lines(fonts);
    std::string line;
    int rows = 0;
    while (std::getline(lines, line)) {
        if (line.empty() || line.starts_with("name") || line.starts_with("---")) {
            continue;
        }
        ++rows;
        // Columns: name type encoding emb sub uni object ID.
        std::istringstream columns(line);
        std::vector<std::string> words;
        std::string word;
        while (columns >> word) {
            words.push_back(word);
        }
        ASSERT_GE(words.size(), 7u) << line;
        EXPECT_EQ(words[words.size() - 5], "yes") << line;
    }
    EXPECT_GT(rows, 0);
}

TEST_P(PdfReport, LongTablesRepeatTheirHeadingRowsOnTheNextPage) {
    // The first section's list of 40 or 35 subjects runs over the first page.
    const TypesetTable& first = report.Sections.front().Tables.front();
    const TextGrid& grid = first.Window->Grid(first.Grid);
    const std::string lastHeading(grid.Cell(0, grid.ColCount() - 1));
    const std::string second = Text(2);
    ASSERT_NE(Text(1).find(lastHeading), std::string::npos) << lastHeading;
    const std::string lastName(grid.Cell(grid.RowCount() - 1, 2));
    if (second.find(lastName) != std::string::npos) {
        EXPECT_NE(second.find(lastHeading), std::string::npos) << lastHeading;
    }
}

INSTANTIATE_TEST_SUITE_P(BothExamples, PdfReport,
                         testing::Values(PdfCase{AnalyzerKind::PilihanGanda, '.'},
                                         PdfCase{AnalyzerKind::PilihanGanda, ','},
                                         PdfCase{AnalyzerKind::Uraian, '.'},
                                         PdfCase{AnalyzerKind::Uraian, ','}));

TEST(PdfReportWriter, FileThatCannotBeWrittenIsNamedAndNothingIsLeft) {
    test::TempFolder folder;
    Session session(AnalyzerKind::PilihanGanda);
    session.OpenDocument(Example(AnalyzerKind::PilihanGanda));
    test::FakeUserInterface ui;
    AnalyzerWindows windows(session, ui);
    TFGrafik grafik(session);
    const TypesetReport report = BuildTypesetReport(windows, grafik, false, "hari ini");
    const std::string path = folder.File("tidak-ada/laporan.pdf");
    try {
        WritePdfReport(report, grafik, path);
        ADD_FAILURE() << "written";
    } catch (const TaviroError& error) {
        EXPECT_NE(std::string(error.what()).find("laporan.pdf"), std::string::npos);
        EXPECT_NE(std::string(error.what()).find("tidak dapat disimpan"), std::string::npos);
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

} // namespace
} // namespace taviro::gui
